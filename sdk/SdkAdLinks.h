#pragma once
// What a game's ad code asks of the service SDK: the ad units and key of the SDK settings asset,
// the client's ad announcement and ad end hooks, the "ads_tracking" and "counter_log" writers and
// the mediation report. The SDK points them at its client when it registers (VarkelAdLinks); a
// call made before that logs what it would have done (never the key), so a game's ad code runs in
// its own tests without a client.
#include "sdk/ISdkEventSink.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace jambry {

enum class AdPlatform : int { Ironsource = 1, Applovin = 2, GoogleMobileAds = 3 };
const char* ToString(AdPlatform p);
const char* ToString(AdType t);

// What the SDK settings asset says about the mediation service.
struct MediationSettings {
    std::string sdkKey;                                       // a secret: never logged
    std::vector<std::pair<std::string, std::string>> units;  // ad name ("Reward", "Inter") and unit id
    std::optional<std::string> UnitId(const std::string& name) const;
};

class SdkAdLinks {
public:
    // The settings asset's mediation part; nullopt when the asset is missing.
    inline static std::function<std::optional<MediationSettings>()> settings;
    // The client's no-argument ad announcement (an ad takes the screen) and ad end hooks.
    inline static std::function<void()> announceAdPause;
    inline static std::function<void()> endAdPause;
    // One "ads_tracking" event; type: "load", "load_success", "load_failed", "show_success",
    // "show_failed", "hidden", "click", "revenue_paid".
    inline static std::function<void(AdPlatform, AdType, const std::string& adUnitId, const std::string& type)>
        adTracking;
    // One "counter_log" event with one counter (name, value) of this counter type.
    inline static std::function<void(const std::string& name, std::int64_t value, const std::string& counterType)>
        counterLog;
    // Hands the mediation key, this version and the unit list of the settings to the SDK client.
    // An error text when that failed.
    inline static std::function<std::optional<std::string>(const std::string& sdkVersion)> setMaxInfo;

    // The calls, each logging when its link is not set.
    static std::optional<MediationSettings> Settings();
    static void AnnounceAdPause();
    static void EndAdPause();
    static void AdTracking(AdPlatform platform, AdType type, const std::string& adUnitId, const std::string& what);
    static void CounterLog(const std::string& name, std::int64_t value, const std::string& counterType);
    static std::optional<std::string> SetMaxInfo(const std::string& sdkVersion);

    static void Clear();
};

}  // namespace jambry
