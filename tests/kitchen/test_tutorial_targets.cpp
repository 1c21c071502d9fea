// Every step of the level lessons and of the level explanations, met in its real scene as a new
// player meets it: the step's highlight is found from what it draws (its ring, and the kitchen
// object the ring sits on), that target is tapped at its centre through the real hit test, and the
// step must move on. A step that highlights nothing goes on at a tap anywhere.
#include "core/BackLock.h"
#include "core/DataController.h"
#include "core/EventManager.h"
#include "core/MessageManager.h"
#include "core/TimeFreeze.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/TapArea.h"
#include "engine/Time.h"
#include "kitchen/GameController.h"
#include "kitchen/GoalsTarget.h"
#include "kitchen/SeatController.h"
#include "kitchen/tutorials/FirstPlayScenes.h"
#include "kitchen/tutorials/FoodTossTutorialPanel.h"
#include "kitchen/tutorials/ScriptedTutorial.h"
#include "kitchen/tutorials/StationTutorialScenes.h"
#include "kitchen/tutorials/TutorialOverlay.h"
#include "kitchen/tutorials/TutorialTriggers.h"
#include "stations/Machine.h"
#include "stations/WaterMachine.h"
#include "tests/kitchen/SceneFixture.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace jambry;

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kAnywhere{170, 1650};  // a spot away from the message boxes and the middle

class TutorialTargets : public scenetest::SceneTest {
protected:
    TutorialTargets() {
        FirstPlayScenes::Register();
        StationTutorialScenes::Register();
        engine::Time::SetTimeScale(1);
    }
    ~TutorialTargets() override {
        TimeFreeze::Reset();
        BackLock::Reset();
    }

    // The point a person taps for the highlight ring mask (a world sprite): the centre of the
    // tappable kitchen object the ring sits on, else the ring's own centre; what names it.
    static Vec2 TargetOf(const engine::GameObject* mask, std::string& what) {
        const Vec3 at = mask->transform().position();
        engine::TapArea* best = nullptr;
        float bestDistance = 0.9f;  // inside the ring
        for (auto* area : engine::FindObjectsOfType<engine::TapArea>()) {
            const Vec3 c = area->WorldCentre();
            const float d = std::hypot(c.x - at.x, c.y - at.y);
            if (d < bestDistance) {
                bestDistance = d;
                best = area;
            }
        }
        what = best ? best->gameObject()->name() : "its ring";
        return engine::Camera::WorldToScreen(best ? best->WorldCentre() : at);
    }

    // Follows the scene's lesson by tapping each step's target: the steps, as "step on target".
    std::vector<std::string> FollowLesson(int maxSeconds = 90) {
        std::vector<std::string> steps;
        world().Advance(2);  // the lessons whose start test fails stay idle
        engine::Ref<ScriptedTutorial> tut;
        for (auto* t : engine::FindObjectsOfType<ScriptedTutorial>())
            if (t->running()) tut = engine::Ref<ScriptedTutorial>(t);
        EXPECT_TRUE(tut) << "no lesson runs";
        for (int f = 0; f < 60 * maxSeconds && tut; ++f) {
            world().Advance(1);
            if (!tut || !tut->showing()) continue;
            engine::Ref<engine::GameObject> step(tut->shown());
            std::string what = "anywhere";
            const auto* mask = step->Find("Mask");
            const Vec2 p = mask ? TargetOf(mask, what) : kAnywhere;
            const std::string name = step->name() + " on " + what;
            engine::Input::TapAt(p);
            world().Advance(2);
            EXPECT_FALSE(step) << name << ": the tap at (" << p.x << ", " << p.y << ") reached "
                               << (engine::Input::Raycast(p).element ? engine::Input::Raycast(p).element->Path() : "nothing");
            if (step) return steps;
            steps.push_back(name);
        }
        EXPECT_FALSE(tut) << "the lesson did not end; steps: " << steps.size();
        return steps;
    }
};

struct LessonRow {
    std::string scene;
    int chapter, level;
    std::string lesson;
    std::vector<std::string> steps;  // expected in order (empty: any, at least two)
};

std::vector<LessonRow> Lessons() {
    std::vector<LessonRow> rows{
        {"Restaurant1_1", 1, 1, "first play",
         {"CharacterTut on anywhere", "BreadTut on ToastHolder", "BreadMachineTut on Toaster1", "SandwichJamTut on Plate1",
          "ColaTut on TapArea1", "CoinTut on anywhere"}},
        {"Restaurant1_1", 1, 2, "second play",
         {"BreadTut on ToastHolder", "BreadMachineTut on Toaster1", "JamTut on JamTopping", "SandwichJamTut on Plate1"}},
        {"Restaurant1_2", 1, 3, "combo", {}},
    };
    for (const auto& e : StationTutorialScenes::Entries()) rows.push_back({e.scene, e.chapter, e.level, e.lesson, {}});
    return rows;
}

// Every lesson of the first-play and station scenes, step by step through its targets.
TEST_F(TutorialTargets, EveryLessonStepGoesOnAtATapOnWhatItHighlights) {
    for (const auto& row : Lessons()) {
        SCOPED_TRACE(row.scene + " (" + row.lesson + ")");
        std::string error;
        ASSERT_TRUE(RestaurantScenes::PrepareLevel(row.chapter, row.level, &error)) << error;
        for (int id = 1; id < row.level; ++id) dc->SetLevelState(row.chapter, id, 1);
        if (row.lesson == "Pudding") dc->AddItem(101000, 3);  // the hub's gift for this lesson
        ASSERT_TRUE(engine::SceneManager::LoadScene(row.scene, engine::LoadSceneMode::Single));
        const auto steps = FollowLesson();
        if (!row.steps.empty()) EXPECT_EQ(steps, row.steps);
        else EXPECT_GE(steps.size(), row.lesson == "Pudding" ? 1u : 2u);
        for (int id = 1; id < row.level; ++id) dc->SetLevelState(row.chapter, id, 0);
        TimeFreeze::Reset();
        BackLock::Reset();
    }
}

// The explanations over a running level (restaurant 1's level 1-7), each opened by its trigger on
// the message its sender sends, at real places of the kitchen: the rule at the game start, the time
// limit, ready to cook, the heart's two pages, a new dish, a new drink, the burned dish (a double
// tap on its station) and a breach.
TEST_F(TutorialTargets, EveryExplanationGoesOnAtATapOnWhatItHighlights) {
    auto* obj = engine::GameObject::Create("Events");
    engine::DontDestroyOnLoad(obj);
    auto* events = obj->AddComponent<EventManager>();
    events->registerEvents = TutorialTriggers::Definitions();
    events->InitiateGameEvent();
    ASSERT_TRUE(Open(1, 7));
    for (int f = 0; f < 60 * 10 && GoalsTarget::Showing(); ++f) world().Advance(1);
    auto* toaster = engine::FindObjectOfType<Machine>();
    auto* seat = engine::FindObjectOfType<SeatController>();
    ASSERT_TRUE(toaster && seat && seat->heartIcon);
    const Vec3 station = toaster->gameObject()->transform().position();
    const Vec3 heart = seat->heartIcon->transform().position();
    int dish = 0, drink = 0;
    for (const auto& d : TutorialTriggers::NewDishes()) {
        int& first = d.drink ? drink : dish;
        if (!first) first = d.foodId;
    }
    ASSERT_TRUE(dish && drink);
    auto send = [](CookingMessageType type, std::vector<MessageValue> data) {
        MessageManager::instance()->SendMessage(Message(type, std::move(data)));
    };
    struct Row {
        const char* what;
        std::function<void()> open;  // null: already open
        int taps;
    };
    const Row rows[] = {
        {"the rule, at the game start", nullptr, 1},
        {"the time limit", [&] { send(CookingMessageType::OnGameStart, {1, 1, 0, 1, 6}); }, 1},
        {"ready to cook", [&] { send(CookingMessageType::OnGameStart, {1, 0, 0, 3, 1}); }, 1},
        {"the heart", [&] { send(CookingMessageType::HeartGoal, {heart}); }, 2},
        {"a new dish", [&] { send(CookingMessageType::OnFoodOrder, {dish, heart}); }, 1},
        {"a new drink", [&] { send(CookingMessageType::OnFoodOrder, {drink, heart}); }, 1},
        {"the burned dish", [&] { send(CookingMessageType::OnFoodBurned, {1, station, engine::Ref<engine::Object>(toaster)}); }, 2},
        {"a breach", [&] { send(CookingMessageType::OnConditionViolate, {1, station}); }, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.open) row.open();
        world().Advance(1);
        TutorialOverlay* shown = nullptr;
        for (auto* o : engine::FindObjectsOfType<TutorialOverlay>())
            if (o->showing()) shown = o;
        ASSERT_TRUE(shown) << "nothing opened";
        engine::Ref<TutorialOverlay> overlay(shown);
        world().AdvanceSeconds(0.6);  // past the tap guards
        for (int i = 0; i < row.taps; ++i) {
            ASSERT_TRUE(overlay);
            std::string what = "anywhere";
            const auto* mask = overlay->gameObject()->Find("Mask");
            const Vec2 p = mask && mask->activeInHierarchy() ? TargetOf(mask, what) : kAnywhere;
            SCOPED_TRACE(std::string("tap ") + std::to_string(i + 1) + " on " + what);
            const auto hit = engine::Input::Raycast(p);
            EXPECT_TRUE(hit.element && hit.element->IsChildOf(overlay->gameObject()))
                << "the tap lands on " << (hit.element ? hit.element->Path() : "nothing");
            engine::Input::TapAt(p);
            world().Advance(i + 1 < row.taps ? 12 : 2);  // a double tap: 0.2 s apart
        }
        world().AdvanceSeconds(0.3);
        EXPECT_FALSE(overlay) << "still open";
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    }
}

}  // namespace
