#include "kitchen/tutorials/TutorialTriggers.h"

#include "kitchen/panels/LevelPanelsBuilder.h"
#include "kitchen/tutorials/ConditionTutorial.h"
#include "kitchen/tutorials/ConditionViolateTutorial.h"
#include "kitchen/tutorials/FoodTossTutorial.h"
#include "kitchen/tutorials/HeartGoalTutorial.h"
#include "kitchen/tutorials/Level3ReadyCookingTutorial.h"
#include "kitchen/tutorials/PlayBtnTutorial.h"
#include "kitchen/tutorials/TimeLimitTutorial.h"
#include "kitchen/tutorials/TutorialOverlaysBuilder.h"

#include <fmt/format.h>

namespace jambry {

std::vector<std::unique_ptr<GameEvent>> TutorialTriggers::Definitions() {
    using T = CookingMessageType;
    std::vector<std::unique_ptr<GameEvent>> out;
    for (int c = 1; c <= 3; ++c) {
        auto e = std::make_unique<ConditionTutorial>(ConditionBase + c, T::OnGameStart, fmt::format("ConditionTutorial{}", c));
        e->condition = c;
        e->overlay = TutorialOverlaysBuilder::ConditionTemplate();
        out.push_back(std::move(e));
        auto v = std::make_unique<ConditionViolateTutorial>(ConditionViolateBase + c, T::OnConditionViolate,
                                                            fmt::format("ConditionViolateTutorial{}", c));
        v->condition = c;
        v->overlay = LevelPanelsBuilder::ConditionViolateTemplate();
        out.push_back(std::move(v));
    }
    auto limit = std::make_unique<TimeLimitTutorial>(TimeLimitBase + 1, T::OnGameStart, "TimeLimitTutorial");
    limit->limit = 1;
    limit->overlay = TutorialOverlaysBuilder::ConditionTemplate();
    out.push_back(std::move(limit));

    auto toss = std::make_unique<FoodTossTutorial>(FoodToss, T::OnFoodBurned, "FoodTossTutorial");
    toss->overlay = TutorialOverlaysBuilder::FoodTossTemplate();
    out.push_back(std::move(toss));

    auto heart = std::make_unique<HeartGoalTutorial>(HeartGoal, T::HeartGoal, "HeartGoalTutorial");
    heart->overlay = TutorialOverlaysBuilder::HeartTemplate();
    out.push_back(std::move(heart));

    auto ready = std::make_unique<Level3ReadyCookingTutorial>(ReadyCooking, T::OnGameStart, "Level3ReadyCookingTutorial");
    ready->chapter = 3;
    ready->level = 1;
    ready->overlay = TutorialOverlaysBuilder::ReadyCookingTemplate();
    out.push_back(std::move(ready));

    auto play = std::make_unique<PlayBtnTutorial>(PlayBtn, T::OnOpenLevelSelect, "PlayBtnTutorial");
    play->chapter = 1;
    play->level = 2;
    play->overlay = playButtonPointer;
    out.push_back(std::move(play));
    return out;
}

}  // namespace jambry
