#pragma once
// What the level's popups share: the current level and its report key, the player's highest passed
// level for the in-house reports, item names, the booster report, internet reachability, the save,
// and the hub load at the end of a level.
#include "core/LevelData.h"

#include <functional>
#include <string>

namespace engine {
class Component;
}

namespace jambry {

class LevelReports {
public:
    // The level being played (an empty record when none is set).
    static LevelData Current();
    // chapter_id_state of the level being played (state: its finished sub-levels).
    static std::string LevelString();
    static int HighestLevel();
    static std::string ItemName(int itemId);
    // The analytics report of a booster or continue item in use.
    static void LogBooster(int itemId);
    static void LogResourceSpend(const std::string& currency, const std::string& source, int amount);
    static void LogResourceEarn(const std::string& currency, const std::string& source, int amount);
    static bool HasInternet();
    static void Save();
    // Loads the hub through the loading screen, saving first; without a scene controller (tests
    // of a bare level) it only saves.
    static void LoadHub();
    // The lose panel's way back to the hub after its interstitial: once only (closed is the panel's
    // own flag, set here), with the interstitial report of "lose_panel" when report is set.
    static void LeaveLosePanelForHub(bool& closed, bool report);

    // The interstitial road of the level's end panels. When the gate allows the ad of this kind
    // and the device is online, what the level gave is saved and the ad shows; onClosed runs once,
    // when the ad closes or, should it never call back (or the interstitial switch has a value that
    // shows nothing), after InterstitialTimeout of real time. Refused by the gate: onRefused;
    // offline: onOffline. Returns whether the ad was asked for.
    static constexpr float InterstitialTimeout = 30.0f;
    static bool ShowInterstitial(engine::Component& host, int kind, const std::string& placement,
                                 std::function<void()> onClosed, std::function<void()> onRefused,
                                 std::function<void()> onOffline);
};

}  // namespace jambry
