#pragma once
// The card that opens every restaurant level: shows the goal, limit and condition, sends copies
// of their icons flying to the top bar, and 4.2 s after the scene started unlocks back navigation,
// announces the game start and hides itself. Customers' patience holds while it shows, and the
// icons fly on the real clock, so an explanation that freezes the level at the game start never
// leaves them hanging over the kitchen.
#include "core/LevelData.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace jambry {

class GoalsTarget : public engine::Component {
public:
    engine::Ref<engine::Image> objectiveIcon, conditionIcon, limitIcon;
    engine::Ref<engine::Text> objectiveText, conditionText, limitText, goalText;
    std::vector<std::string> objectiveSprites, limitSprites, conditionSprites;  // index: code - 1
    engine::Ref<engine::GameObject> blankLayer;
    // Builders of the three flying icons (an Image at the root and at least one child object).
    engine::Template objectiveTemplate, conditionTemplate, limitTemplate;
    std::vector<std::string> goalterms, limitTerms, conditionTerms;  // localisation keys
    LevelData levelData;
    engine::Ref<engine::Animator> anim;
    float scaleDownFactor = 0.8f;
    float scaleDuration = 2;
    float moveDuration = 0.83f;

    // One flying copy of the template, from start's position to end's (read when it starts).
    engine::GameObject* StartMove(const engine::Template& t, engine::GameObject* start, engine::GameObject* end);

    void Start() override;
    // A goals card of the loaded scenes shows and has not handed over to play yet.
    static bool Showing();

private:
    engine::Routine CanBackBasePanel();
    // The sprite each template's copy shows.
    std::string objectiveSprite_, conditionSprite_, limitSprite_;
    bool handedOver_ = false;
};

}  // namespace jambry
