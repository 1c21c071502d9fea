/*
 * Runs a timed quest by hand: each of the three actions logs a task-quest event and then shows a
 * line of text. All of them work on the first entry of taskNames, so that list must not be empty,
 * and on the level held in currentLevel.
 */
#include "sample/VarkelDurationSample.h"

#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "sdk/VarkelAnalytics.h"
#include "sdk/VarkelCore.h"
#include "sdk/duration/VarkelTaskQuestDuration.h"

namespace jambry::sample {

void VarkelDurationSample::Awake() { engine::Log::Info("{}", engine::Files::DataPath().string()); }

void VarkelDurationSample::Start() { StartRoutine(WaitForLogin()); }

engine::Routine VarkelDurationSample::WaitForLogin() {
    auto logged = [] {
        auto* c = VarkelCore::ExistingInstance();
        return c && c->IsLoggedIn();
    };
    co_await engine::WaitUntil(logged);
}

void VarkelDurationSample::Update() {
    using engine::Input;
    using engine::Key;
    // The chain runs one action per frame at most; with S and E pressed in the same frame, only S
    // counts.
    if (Input::GetKeyDown(Key::S)) StartQuest();
    else if (Input::GetKeyDown(Key::C)) CandoneQuest();
    else if (Input::GetKeyDown(Key::E)) DoneQuest();
}

void VarkelDurationSample::OnApplicationPause(bool paused) { engine::Log::Info("{}", paused ? "True" : "False"); }

void VarkelDurationSample::Show(const std::string& text) {
    engine::Log::Info("{}", text);
    // The text is logged before this check, so it is still recorded when no label is set.
    if (txtQuest) txtQuest->text = text;
}

void VarkelDurationSample::StartQuest() {
    VarkelAnalytics::TaskQuestLog(currentLevel, taskNames[0], 1, TaskQuestStatus::start, "", "", "");
    Show("Start Quest: " + taskNames[0]);
}

void VarkelDurationSample::CandoneQuest() {
    VarkelAnalytics::TaskQuestLog(currentLevel, taskNames[0], 1, TaskQuestStatus::candone, "", "", "");
    // The duration is read after the candone event is logged, in whole seconds: 12 gives "quest_1
    // - 12s".
    Show("Done Quest: " + taskNames[0] + " - " + std::to_string(VarkelTaskQuestDuration::GetTaskDuration(taskNames[0])) + "s");
}

void VarkelDurationSample::DoneQuest() {
    // The seconds are read before the done event goes out, so the figure shown doesn't depend on
    // what logging that event does to the timer. Keep this order.
    const int seconds = VarkelTaskQuestDuration::GetTaskDuration(taskNames[0]);
    VarkelAnalytics::TaskQuestLog(currentLevel, taskNames[0], 1, TaskQuestStatus::done, "", "", "");
    Show("Done Quest: " + taskNames[0] + " - " + std::to_string(seconds) + "s");
}

}  // namespace jambry::sample
