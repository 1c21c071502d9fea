/*
 * Runs level 1-1 as a chain of taps. Each OnClick handler first asks TakeTap for its step and
 * stops if refused, then does the step's work and passes the next step with its handler to
 * ShowAfter. Start holds the level back, and StartLoop is called once the first dish is served, so
 * the drink and coin steps come after the loop has started. The coin tap ends the chain by
 * destroying the tutorial's object.
 */
#include "kitchen/tutorials/FirstPlayTutorial.h"

#include "core/DataController.h"
#include "core/ServiceLinks.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "kitchen/CurrentLevel.h"
#include "kitchen/LevelSeams.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "stations/MultiWaterMachine.h"

namespace jambry {
namespace {

// The log is an optional hook; while none is set, the step is simply not reported.
void Funnel(int step, const char* action) {
    if (const auto& log = LevelSeams::Get().funnelLog) log("Level 1&2", step, action);
}

}  // namespace

void FirstPlayTutorial::Start() {
    const LevelData& level = CurrentLevel::Get();
    auto* dc = DataController::Instance.get();
    // Plays only in level 1-1 while its stored state is 0. Without a DataController there is no
    // state to check, and the tutorial plays.
    if (level.chapter != 1 || level.id != 1 || (dc && dc->GetLevelState(1, 1) != 0)) return;
    if (auto* other = secondTut.get()) other->SetActive(false);
    HoldBack();
    StartRoutine(Begin());
}

engine::Routine FirstPlayTutorial::Begin() {
    co_await engine::WaitForSeconds(0.5f);
    HoldBack();  // the level scene's start forgets earlier holds
    auto& analytics = platform::Services::analytics();
    analytics.LogEvent("tutorial_begin");
    // The stored flag lets this happen once: a missing value reads as 0, and after it is set to 1
    // later runs skip both properties.
    if (engine::PlayerPrefs::GetInt("user_property_level", 0) == 0) {
        analytics.SetUserProperty("Level", "1_1_0");
        analytics.SetUserProperty("Chapter", "0");
        engine::PlayerPrefs::SetInt("user_property_level", 1);
    }
    ShowAfter("characterTut", characterTut, 0, [this] { OnClickCharacterPanel(); });
    Funnel(3, "Tut food begin");
}

void FirstPlayTutorial::OnClickCharacterPanel() {
    if (!TakeTap("OnClickCharacterPanel", characterTut)) return;
    ShowAfter("DelayBreadTut", breadTut, 0.25f, [this] { OnClickBreadTut(); });
    if (ServiceLinks::logEventTutStart) ServiceLinks::logEventTutStart();
}

void FirstPlayTutorial::OnClickOrderTut() {
    if (!TakeTap("OnClickOrderTut", orderTut)) return;
    ShowAfter("DelayBreadTut", breadTut, 0.25f, [this] { OnClickBreadTut(); });
}

void FirstPlayTutorial::OnClickBreadTut() {
    if (!TakeTap("OnClickBreadTut", breadTut)) return;
    if (auto* h = breadHolder.get()) h->AddIngredient();
    else engine::Log::Warning("FirstPlayTutorial: no bread holder");
    StartRoutine(DelayBreadMachineTut());
}

engine::Routine FirstPlayTutorial::DelayBreadMachineTut() {
    engine::Log::Info("DelayBreadMachineTut");
    // The hint covers the time in which no step is waiting for a tap, and goes away before the
    // station step is shown.
    if (auto* w = waitTut.get()) w->SetActive(true);
    co_await engine::WaitForSeconds(BreadWait);
    if (auto* w = waitTut.get()) w->SetActive(false);
    ShowAfter("breadMachineTut", breadMachineTut, 0, [this] { OnClickBreadMachineTut(); });
}

void FirstPlayTutorial::OnClickBreadMachineTut() {
    if (!TakeTap("OnClickBreadMachineTut", breadMachineTut)) return;
    if (auto* m = breadMachine.get()) m->ServeFood();
    ShowAfter("DelaySandwichJamTut", sandwichJamTut, 0.25f, [this] { OnClickSandwichJameTut(); });
}

void FirstPlayTutorial::OnClickSandwichJameTut() {
    if (!TakeTap("OnClickSandwichJameTut", sandwichJamTut)) return;
    Funnel(4, "Tut food complete");
    if (auto* p = servePlate.get()) p->ServeFood();
    platform::Services::analytics().LogEvent("tut_level_1", {{"first_food", 1}});
    // Comes after the plate is served, so the first dish is handed over before the loop starts.
    StartLoop();
    ShowAfter("DelayColaTut", colaTut, 0.25f, [this] { OnClickColaTut(); });
}

void FirstPlayTutorial::OnClickColaTut() {
    if (!TakeTap("OnClickColaTut", colaTut)) return;
    if (auto* drinks = engine::FindObjectOfType<MultiWaterMachine>()) drinks->ServeFood();
    ShowAfter("DelayCoinTut", coinTut, 0.75f, [this] { OnClickCoinTut(); });
}

void FirstPlayTutorial::OnClickCoinTut() {
    if (!TakeTap("OnClickCoinTut", coinTut)) return;
    engine::Destroy(gameObject());
}

}  // namespace jambry
