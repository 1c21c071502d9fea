/*
 * Forwards each ad call to its link when that std::function is set, and otherwise takes a fallback
 * that needs no client: a log line, or an error text from SetMaxInfo. The links are static and
 * shared by the whole program, so they have to be set before the calls that should reach the
 * client. Clear returns the calls to their fallbacks.
 */
#include "sdk/SdkAdLinks.h"

#include "engine/Log.h"

namespace jambry {

const char* ToString(AdPlatform p) {
    switch (p) {
        case AdPlatform::Ironsource: return "Ironsource";
        case AdPlatform::Applovin: return "Applovin";
        case AdPlatform::GoogleMobileAds: return "GoogleMobileAds";
    }
    // For a number that matches no enumerator, such as 0.
    return "Unknown";
}

const char* ToString(AdType t) {
    switch (t) {
        case AdType::interstitial: return "interstitial";
        case AdType::videoReward: return "videoReward";
        case AdType::banner: return "banner";
        case AdType::interstitialReward: return "interstitialReward";
        case AdType::native: return "native";
        case AdType::appOpenAd: return "appOpenAd";
        case AdType::collapsibleBanner: return "collapsibleBanner";
        case AdType::MREC: return "MREC";
        case AdType::offerWall: return "offerWall";
        case AdType::banner300x250: return "banner300x250";
    }
    return "unknown";
}

std::optional<std::string> MediationSettings::UnitId(const std::string& name) const {
    // Exact, case-sensitive match in list order; when two units share a name, the first one's id
    // is returned.
    for (const auto& [n, id] : units)
        if (n == name) return id;
    return std::nullopt;
}

std::optional<MediationSettings> SdkAdLinks::Settings() {
    if (settings) return settings();
    engine::Log::Info("Ads: no SDK settings link; no ad units");
    // The same answer as for a missing settings asset, so callers need only one path for having no
    // units.
    return std::nullopt;
}

void SdkAdLinks::AnnounceAdPause() {
    if (announceAdPause) announceAdPause();
    else engine::Log::Info("Ads: an ad takes the screen (no SDK link)");
}

void SdkAdLinks::EndAdPause() {
    if (endAdPause) endAdPause();
    else engine::Log::Info("Ads: the ad gave the screen back (no SDK link)");
}

void SdkAdLinks::AdTracking(AdPlatform platform, AdType type, const std::string& adUnitId, const std::string& what) {
    if (adTracking) adTracking(platform, type, adUnitId, what);
    else engine::Log::Info("Ads: ads_tracking {} {} {} {} (no SDK link)", ToString(platform), ToString(type), adUnitId, what);
}

void SdkAdLinks::CounterLog(const std::string& name, std::int64_t value, const std::string& counterType) {
    if (counterLog) counterLog(name, value, counterType);
    else engine::Log::Info("Ads: counter_log {} {}={} (no SDK link)", counterType, name, value);
}

std::optional<std::string> SdkAdLinks::SetMaxInfo(const std::string& sdkVersion) {
    if (setMaxInfo) return setMaxInfo(sdkVersion);
    // Success is nullopt, so an unset link has to answer with a text or it would pass for a report
    // that was made.
    return std::string("the SDK client is missing");
}

void SdkAdLinks::Clear() {
    // Assigning {} leaves an empty std::function, which tests false in the calls above.
    settings = {};
    announceAdPause = {};
    endAdPause = {};
    adTracking = {};
    counterLog = {};
    setMaxInfo = {};
}

}  // namespace jambry
