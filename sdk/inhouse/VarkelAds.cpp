/*
 * Builds the ads service's requests and turns each reply into a value the callers can use
 * directly. Each call takes the shared client, wraps the caller's callback and starts the request
 * as a routine on that client, so results arrive through callbacks and not as return values.
 * Failed settings and source requests still answer, with defaults; campaign loads and action
 * reports pass failures to the caller's own error callback.
 */
#include "sdk/inhouse/VarkelAds.h"

#include "sdk/DomainHelper.h"
#include "sdk/net/VarkelRequestResolver.h"

#include <charconv>

namespace jambry {

std::string ToName(VarkelAdsType type) {
    switch (type) {
        case VarkelAdsType::Icon: return "Icon";
        case VarkelAdsType::Banner: return "Banner";
        case VarkelAdsType::Square: return "Square";
        case VarkelAdsType::AdFullPortrait: return "AdFullPortrait";
        case VarkelAdsType::AdFullLandscape: return "AdFullLandscape";
        case VarkelAdsType::VideoAdPortrait: return "VideoAdPortrait";
        case VarkelAdsType::VideoAdLandscape: return "VideoAdLandscape";
    }
    // Reached by a number cast to the type without a matching enumerator, since the switch has no
    // default; 42 gives "42".
    return std::to_string(static_cast<int>(type));
}

std::string VarkelAds::GetConfigUrl() { return DomainHelper::FormatUrl(DomainHelper::domainAds, "/api/ads/config"); }
std::string VarkelAds::LoadAdsUrl() { return DomainHelper::FormatUrl(DomainHelper::domainAds, "/api/ads/load?type={0}"); }
std::string VarkelAds::ActionAdUrl() { return DomainHelper::FormatUrl(DomainHelper::domainAds, "/api/ads/interact"); }
std::string VarkelAds::GetAdSourceUrl() { return DomainHelper::FormatUrl(DomainHelper::domainAds, "/api/ads/getAdSource"); }

void VarkelAds::GetConfig(std::function<void(const AdsConfig&)> callBack) {
    auto* client = VarkelClientCore::GetInstance();
    if (!client) return;
    std::function<void(std::optional<AdsConfig>)> success = [callBack](std::optional<AdsConfig> config) {
        if (!callBack) return;
        try {
            // Thrown into the handler just below, so an empty reply takes the same road to the
            // defaults as a failure.
            if (!config) throw std::runtime_error("the ads settings reply decoded to nothing");
            callBack(*config);
        } catch (const std::exception&) {
            // The try also covers the caller's own callback, so one that throws is called a second
            // time, with defaults; it must tolerate that.
            callBack(AdsConfig{});
        }
    };
    ErrorCallback failure = [callBack](std::int64_t, const std::string&) {
        if (callBack) callBack(AdsConfig{});
    };
    client->StartRoutine(client->SendRequest<AdsConfig>(RequestInfo(GetConfigUrl(), "GET"), success, failure, true));
}

void VarkelAds::LoadAds(int type, std::function<void(const std::optional<Campaign>&)> onComplete, ErrorCallback errorCallback) {
    auto* client = VarkelClientCore::GetInstance();
    if (!client) return;
    std::string url = LoadAdsUrl();
    // Type 4 turns "load?type={0}" into "load?type=4". The placeholder must survive FormatUrl,
    // because replace throws std::out_of_range when find has no match.
    url.replace(url.find("{0}"), 3, std::to_string(type));
    std::function<void(std::optional<Campaign>)> success = [onComplete](std::optional<Campaign> campaign) {
        if (onComplete) onComplete(campaign);
    };
    client->StartRoutine(client->SendRequest<Campaign>(RequestInfo(url, "GET"), success, std::move(errorCallback), true));
}

void VarkelAds::ActionAds(ActionAdsData::AdsActionType act, int type, const std::string& campId, std::function<void()> onComplete,
                          ErrorCallback errorCallback) {
    auto* client = VarkelClientCore::GetInstance();
    if (!client) return;
    RequestInfo request(ActionAdUrl(), "POST");
    VarkelRequestResolver::ResolveJson(request, ActionAdsData{campId, static_cast<std::int32_t>(act), type});
    // The reply's content is ignored; its arrival alone counts as completion.
    std::function<void(std::optional<std::string>)> success = [onComplete](std::optional<std::string>) {
        if (onComplete) onComplete();
    };
    client->StartRoutine(client->SendRequest<std::string>(std::move(request), success, std::move(errorCallback), true));
}

void VarkelAds::GetAdSource(int type, std::function<void(AdSourceType)> onComplete) {
    auto* client = VarkelClientCore::GetInstance();
    if (!client) return;
    RequestInfo request(GetAdSourceUrl() + "?type=" + std::to_string(type), "GET");
    request.SetTimeout(1);
    std::function<void(std::optional<std::string>)> success = [onComplete](std::optional<std::string> text) {
        const std::string t = text.value_or("");
        // 1 is the fallback for a reply that is not a plain number.
        std::int32_t v = 1;
        auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        // The whole text must be one number. "2" gives 2, while "2x" parses as 2 but stops before
        // the end and is put back to 1; empty text, a leading space and a value beyond 32 bits
        // also give 1.
        if (t.empty() || ec != std::errc() || p != t.data() + t.size()) v = 1;
        if (onComplete) onComplete(static_cast<AdSourceType>(v));
    };
    // A failed request still answers, so the waiting show call can go on to pick a source.
    ErrorCallback failure = [onComplete](std::int64_t, const std::string&) {
        if (onComplete) onComplete(AdSourceType::OutHouse);
    };
    client->StartRoutine(client->SendRequest<std::string>(std::move(request), success, failure, true));
}

}  // namespace jambry
