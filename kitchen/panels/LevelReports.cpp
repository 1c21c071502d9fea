/*
 * Gives the level's end popups one place to read the level and player state, send reports and
 * leave the level. Data, scene and report hooks are looked up on each call, so a missing one
 * yields a default or a skipped report instead of a crash. Leaving runs through LoadHub, which
 * clears time freezes before it changes scene. ShowInterstitial puts an ad before that step and
 * hands the caller's next move to one of three callbacks.
 */
#include "kitchen/panels/LevelReports.h"

#include "core/DataController.h"
#include "core/FirebaseServiceController.h"
#include "core/TimeFreeze.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "core/LevelDataController.h"
#include "core/PopupLinks.h"
#include "core/SceneController.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "kitchen/LevelSeams.h"
#include "platform/Device.h"
#include "platform/Services.h"

namespace jambry {

LevelData LevelReports::Current() {
    auto* store = LevelDataController::instance.get();
    return store && store->currentLevel ? *store->currentLevel : LevelData{};
}

// Chapter 3, level 7 with two finished sub-levels gives "3_7_2"; without a DataController the last
// part is 0.
std::string LevelReports::LevelString() {
    const LevelData level = Current();
    auto* dc = DataController::Instance.get();
    const int state = dc ? dc->GetLevelState(level.chapter, level.id) : 0;
    return std::to_string(level.chapter) + "_" + std::to_string(level.id) + "_" + std::to_string(state);
}

int LevelReports::HighestLevel() {
    auto* dc = DataController::Instance.get();
    return dc ? dc->GetMaxPassedLevelToInt() : 0;
}

std::string LevelReports::ItemName(int itemId) {
    auto* dc = DataController::Instance.get();
    return dc ? dc->GetItemName(itemId) : std::to_string(itemId);
}

void LevelReports::LogBooster(int itemId) {
    if (auto& log = LevelSeams::Get().logEventBooster) log(ItemName(itemId), LevelString());
}

void LevelReports::LogResourceSpend(const std::string& currency, const std::string& source, int amount) {
    if (auto& log = LevelSeams::Get().logResourceSpend) log(HighestLevel(), currency, source, amount);
}

void LevelReports::LogResourceEarn(const std::string& currency, const std::string& source, int amount) {
    if (PopupLinks::logResourceEarn) PopupLinks::logResourceEarn(HighestLevel(), currency, source, amount);
}

bool LevelReports::HasInternet() { return platform::Services::device().isReachable(); }

void LevelReports::Save() {
    if (auto* dc = DataController::Instance.get()) dc->SaveData();
    engine::PlayerPrefs::Save();
}

void LevelReports::LoadHub() {
    // Leaving the level drops every freeze it held.
    TimeFreeze::Reset();
    // The panel may have opened over stopped time, and the next scene must not start at that
    // scale.
    engine::Time::SetTimeScale(1);
    if (auto* scenes = SceneController::Instance()) {
        scenes->LoadScene("MainMenu", true, false);
        return;
    }
    engine::Log::Warning("Level: no scene controller; the hub is not loaded");
    Save();
}

void LevelReports::LeaveLosePanelForHub(bool& closed, bool report) {
    if (closed) return;
    if (report)
        if (auto& log = LevelSeams::Get().adsLogInterstitial) log(HighestLevel(), "lose_panel");
    // Set before the load, so a second close callback returns at the top and neither reports nor
    // loads again.
    closed = true;
    LoadHub();
}

namespace {

// Both parameters are taken by value because the coroutine outlives the call that started it. Real
// time keeps the wait running while the level is frozen.
engine::Routine CloseAfter(float seconds, std::function<void()> close) {
    co_await engine::WaitForSecondsRealtime(seconds);
    close();
}

}  // namespace

bool LevelReports::ShowInterstitial(engine::Component& host, int kind, const std::string& placement,
                                    std::function<void()> onClosed, std::function<void()> onRefused,
                                    std::function<void()> onOffline) {
    const LevelData level = Current();
    auto& seams = LevelSeams::Get();
    // The gate comes first, so a refused ad runs onRefused even when the device is offline. An
    // unset gate counts as a refusal.
    if (!(seams.canShowIntersAds && seams.canShowIntersAds(level.chapter, level.id, kind))) {
        if (onRefused) onRefused();
        return false;
    }
    if (!HasInternet() || !seams.showInterstitial) {
        if (onOffline) onOffline();
        return false;
    }
    Save();
    // The flag is shared on the heap because the ad callback and the timer both outlive this call;
    // whichever comes first sets it and the other does nothing.
    auto done = std::make_shared<bool>(false);
    auto once = [done, onClosed, placement](const char* why) {
        if (*done) return;
        *done = true;
        if (why) engine::Log::Warning("Interstitial {}: {}; going on", placement, why);
        if (onClosed) onClosed();
    };
    const std::string mode = FirebaseServiceController::GetShowInterstitial();
    if (mode != "0" && mode != "1") {
        // This switch value shows nothing and never calls back.
        once("the interstitial switch is off");
        // Here onClosed has already run, so the caller must not go on by itself.
        return true;
    }
    // The timer starts before the ad is asked for, so a request that never answers still ends.
    host.StartRoutine(CloseAfter(InterstitialTimeout, [once] { once("no close within the time-out"); }));
    seams.showInterstitial([once] { once(nullptr); }, placement);
    return true;
}

}  // namespace jambry
