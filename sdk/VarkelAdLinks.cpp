/*
 * Fills the six SdkAdLinks slots with lambdas that look up the settings and the client when they
 * are called, not when Register runs. Registering can therefore come before either exists, and a
 * second Register only replaces the slots with equal ones.
 */
#include "sdk/VarkelAdLinks.h"

#include "sdk/SdkAdLinks.h"
#include "sdk/VarkelAnalytics.h"
#include "sdk/VarkelCore.h"
#include "sdk/analytics/VarkelAdTracking.h"
#include "sdk/VarkelInitialization.h"
#include "sdk/wire/MAXInfo.h"

namespace jambry {

void VarkelAdLinks::Register() {
    SdkAdLinks::settings = []() -> std::optional<MediationSettings> {
        const auto& settings = VarkelInitialization::Settings();
        if (!settings) return std::nullopt;
        MediationSettings m;
        m.sdkKey = settings->maxSdkKey;
        for (const auto& unit : settings->androidMAXUnitIds) m.units.emplace_back(unit.adName, unit.adUnitId);
        return m;
    };
    SdkAdLinks::announceAdPause = [] {
        // Without a client the call is dropped silently: the link is set, so the fallback log line
        // of SdkAdLinks does not appear either.
        if (auto* client = VarkelCore::ExistingInstance()) client->AnnounceAdPause();
    };
    SdkAdLinks::endAdPause = [] {
        if (auto* client = VarkelCore::ExistingInstance()) client->EndAdPause();
    };
    SdkAdLinks::adTracking = [](AdPlatform platform, AdType type, const std::string& unit, const std::string& what) {
        VarkelAdTracking::Track(platform, type, unit, what);
    };
    SdkAdLinks::counterLog = [](const std::string& name, std::int64_t value, const std::string& counterType) {
        // The four empty texts are group, subGroup, userType and mainLevel, in that order.
        VarkelAnalytics::CounterLog({CounterItem(name, value)}, counterType, "", "", "", "");
    };
    SdkAdLinks::setMaxInfo = [](const std::string& version) -> std::optional<std::string> {
        const auto& settings = VarkelInitialization::Settings();
        if (!settings) return std::string("VarkelSettings not found");
        auto* client = VarkelCore::ExistingInstance();
        if (!client) return std::string("the SDK client is missing");
        // A copy, so that the settings keep their own list when this one is moved into the report.
        std::vector<MAXAdUnit> units = settings->androidMAXUnitIds;
        client->SetMAXInfo(MAXInfo(settings->maxSdkKey, version, std::move(units)));
        return std::nullopt;
    };
}

}  // namespace jambry
