/*
 * Creates the full list of tutorial triggers, giving each its id, message type, test values and
 * overlay template. Most entries are written out by hand, while the dish entries come from
 * NewDishes, which scans the restaurant scenes' layouts. Definitions hands ownership of the
 * triggers to its caller and registers nothing itself. The hub pointers are read while the list is
 * built, so they have to be set before that call.
 */
#include "kitchen/tutorials/TutorialTriggers.h"

#include "engine/Assets.h"
#include "kitchen/panels/LevelPanelsBuilder.h"
#include "kitchen/scene/RestaurantLayout.h"
#include "kitchen/tutorials/ConditionTutorial.h"
#include "kitchen/tutorials/ConditionViolateTutorial.h"
#include "kitchen/tutorials/FoodTossTutorial.h"
#include "kitchen/tutorials/FoodTutorial.h"
#include "kitchen/tutorials/HeartGoalTutorial.h"
#include "kitchen/tutorials/Level3ReadyCookingTutorial.h"
#include "kitchen/tutorials/PlayBtnTutorial.h"
#include "kitchen/tutorials/TimeLimitTutorial.h"
#include "kitchen/tutorials/TutorialOverlaysBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <set>

namespace jambry {

namespace {

// The toast and the jam toast are taught by the first-play scenes of levels 1-1 and 1-2.
constexpr int kTaughtByFirstPlay[] = {1100, 1105};

bool IsDrinkStation(const std::string& kind) { return kind == "WaterMachine" || kind == "WineMachine"; }

}  // namespace

std::vector<TutorialTriggers::NewDish> TutorialTriggers::NewDishes() {
    std::vector<NewDish> out;
    // The set starts with the dishes that get no explanation, so the duplicate check further down
    // skips them too.
    std::set<int> seen{1000};
    seen.insert(std::begin(kTaughtByFirstPlay), std::end(kTaughtByFirstPlay));
    std::vector<std::pair<int, std::string>> kitchens;
    for (const auto& name : engine::Assets::List("Scenes")) {
        int n = 0;
        // sscanf accepts anything that merely starts with the pattern, so the name is rebuilt and
        // compared: "Restaurant2Old" yields 2 but differs from "Restaurant2", and "Restaurant02"
        // is dropped the same way.
        if (std::sscanf(name.c_str(), "Restaurant%d", &n) == 1 && name == fmt::format("Restaurant{}", n))
            kitchens.emplace_back(n, name);
    }
    // Sorts by number, so Restaurant2 comes before Restaurant10, which a sort by name would
    // reverse. The order matters because the first kitchen with a dish decides its drink flag.
    std::sort(kitchens.begin(), kitchens.end());
    for (const auto& [n, name] : kitchens) {
        auto layout = RestaurantLayout::Load(name);
        // A scene whose layout does not load adds no dishes, and the scan goes on.
        if (!layout) continue;
        for (const auto& dish : layout->dishes) {
            // The orderable test comes first, so a dish that is not orderable in one kitchen is
            // not marked as seen and can still be added from a later one.
            if (!dish.orderable || !seen.insert(dish.foodId).second) continue;
            bool drink = false;
            // A drink is a dish with exactly one ingredient, and that ingredient must come from a
            // drink station of the same kitchen. A dish that adds anything to a drink gets the
            // common dish overlay.
            if (dish.ingredientIds.size() == 1)
                for (const auto& st : layout->stations)
                    if (st.foodId == dish.ingredientIds[0] && IsDrinkStation(st.kind)) drink = true;
            out.push_back({dish.foodId, drink});
        }
    }
    return out;
}

std::vector<std::unique_ptr<GameEvent>> TutorialTriggers::Definitions() {
    using T = CookingMessageType;
    std::vector<std::unique_ptr<GameEvent>> out;
    // Each condition code gets two triggers, one for the level start and one for a violation: code
    // 2 gives ids 102 and 122.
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
    // The id is built from the same code that goes into limit, here 110 + 1 = 111; the two must be
    // changed together.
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
    // Takes the pointer's value at this moment; setting playButtonPointer afterwards does not
    // reach a trigger already built.
    play->overlay = playButtonPointer;
    out.push_back(std::move(play));

    // Uses the same class and message as the play-button trigger; the id, the level and the
    // overlay tell them apart.
    auto tools = std::make_unique<PlayBtnTutorial>(ToolPanel, T::OnOpenLevelSelect, "ToolPanelTutorial");
    tools->chapter = 1;
    tools->level = 6;
    tools->overlay = toolPanelPointer;
    out.push_back(std::move(tools));

    for (const auto& dish : NewDishes()) {
        // The dish id is part of the saved id, so dish 1205 gets 1001205. Renumbering a dish would
        // make its explanation count as new.
        auto food = std::make_unique<FoodTutorial>(FoodBase + dish.foodId, T::OnFoodOrder, fmt::format("FoodTutorial{}", dish.foodId));
        food->foodId = dish.foodId;
        food->overlay = dish.drink ? TutorialOverlaysBuilder::WaterFoodTemplate() : TutorialOverlaysBuilder::CommonFoodTemplate();
        out.push_back(std::move(food));
    }
    return out;
}

}  // namespace jambry
