#pragma once
// The task-quest timer demo: "quest_1" started, read while it runs, and done, each logged as a
// task-quest event once the client is logged in; by key (S, C, E) or by their buttons.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace jambry::sample {

class VarkelDurationSample : public engine::Component {
public:
    std::string currentLevel = "1";
    std::vector<std::string> taskNames{"quest_1", "quest_2", "quest_3"};
    engine::Ref<engine::Text> txtQuest;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void Update() override;
    void StartQuest();    // S
    void CandoneQuest();  // C
    void DoneQuest();     // E

private:
    engine::Routine WaitForLogin();
    void Show(const std::string& text);
};

}  // namespace jambry::sample
