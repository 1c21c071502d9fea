#pragma once
// Durations of task quests by name (saved, several at once).
#include "sdk/duration/VarkelDuration.h"

namespace jambry {

class VarkelTaskQuestDuration : public VarkelDuration, public DurationSingleton<VarkelTaskQuestDuration> {
public:
    VarkelTaskQuestDuration() : VarkelDuration("varkel_task_duration", VarkelDurationMode::MultipleKey, true) {}
    static void StartTask(const std::string& taskname) { GetInstance().Start(taskname); }
    // The task keeps running.
    static int GetTaskDuration(const std::string& taskname) { return GetInstance().GetDuration(taskname); }
    static void RemoveTask(const std::string& taskname) { GetInstance().RemoveKey(taskname); }
};

}  // namespace jambry
