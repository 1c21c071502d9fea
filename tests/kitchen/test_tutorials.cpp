// Tutorial triggers and the in-level explanation overlays: each trigger opens its overlay on its bus
// code once and records itself; overlays freeze and lock through holds and take turns, so overlays
// due together show one at a time and keep the level frozen and the back key locked until the last
// one closes.
#include "tests/kitchen/KitchenFixture.h"
#include "core/BackLock.h"
#include "core/EventManager.h"
#include "core/TimeFreeze.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "kitchen/tutorials/CommonFoodTutorialPanel.h"
#include "kitchen/tutorials/ConditionTutorialPanelController.h"
#include "kitchen/tutorials/ConditionViolatePanelController.h"
#include "kitchen/tutorials/FoodTossTutorialPanel.h"
#include "kitchen/tutorials/FoodTutorial.h"
#include "kitchen/tutorials/HeartTutorialPanel.h"
#include "kitchen/tutorials/ReadyCookingTutorial.h"
#include "kitchen/tutorials/TutorialOverlaysBuilder.h"
#include "kitchen/tutorials/TutorialTriggers.h"
#include "kitchen/tutorials/WaterFoodTutorialPanel.h"
#include "stations/WaterMachine.h"

#include <algorithm>
#include <functional>

using namespace jambry;

namespace {

using engine::Vec3;

class Tutorials : public kitchentest::KitchenTest {
protected:
    Tutorials() {
        engine::Time::SetTimeScale(1);
        events = services->AddComponent<EventManager>();
        events->registerEvents = TutorialTriggers::Definitions();
        events->InitiateGameEvent();
        ui = UIController::Instance();
    }
    ~Tutorials() override {
        TimeFreeze::Reset();
        BackLock::Reset();
        engine::Time::SetTimeScale(1);
    }
    bool Recorded(int id) {
        const auto& done = dc->GetTutorialData();
        return std::count(done.begin(), done.end(), id) == 1;
    }
public:
    template <class T>
    int Open() {
        return static_cast<int>(engine::FindObjectsOfType<T>().size());
    }
protected:
    void Send(CookingMessageType type, std::vector<MessageValue> data) { bus->SendMessage(Message(type, std::move(data))); }

    EventManager* events = nullptr;
    UIController* ui = nullptr;
};

struct TriggerRow {
    const char* what;
    CookingMessageType type;
    std::vector<MessageValue> data;
    int id;  // recorded id, 0 for none
    std::function<int(Tutorials&)> overlays;
};

TEST_F(Tutorials, EachTriggerOpensItsOverlayOnItsCodeOnceAndRecordsItself) {
    auto* station = engine::GameObject::Create("Cola")->AddComponent<WaterMachine>();
    station->id = 1000;
    const std::vector<TriggerRow> rows{
        {"condition 2", CookingMessageType::OnGameStart, {1, 0, 2, 1, 5}, TutorialTriggers::ConditionBase + 2,
         [](Tutorials& t) { return t.Open<ConditionTutorialPanelController>(); }},
        {"time limit", CookingMessageType::OnGameStart, {1, 1, 0, 1, 6}, TutorialTriggers::TimeLimitBase + 1,
         [](Tutorials& t) { return t.Open<ConditionTutorialPanelController>(); }},
        {"heart", CookingMessageType::HeartGoal, {Vec3{1, 2, 0}}, TutorialTriggers::HeartGoal,
         [](Tutorials& t) { return t.Open<HeartTutorialPanel>(); }},
        {"ready cooking", CookingMessageType::OnGameStart, {1, 0, 0, 3, 1}, TutorialTriggers::ReadyCooking,
         [](Tutorials& t) { return t.Open<ReadyCookingTutorial>(); }},
        {"burned dish", CookingMessageType::OnFoodBurned,
         {1, Vec3{0, 0, 0}, engine::Ref<engine::Object>(station)}, TutorialTriggers::FoodToss,
         [](Tutorials& t) { return t.Open<FoodTossTutorialPanel>(); }},
        {"play button (no hub pointer: skipped)", CookingMessageType::OnOpenLevelSelect, {1, 2},
         TutorialTriggers::PlayBtn, [](Tutorials&) { return 1; }},
        {"new dish: the burger", CookingMessageType::OnFoodOrder, {2106, Vec3{1, 1, 0}}, TutorialTriggers::FoodBase + 2106,
         [](Tutorials& t) { return t.Open<CommonFoodTutorialPanel>(); }},
        {"new drink: the soda", CookingMessageType::OnFoodOrder, {2000, Vec3{1, 1, 0}}, TutorialTriggers::FoodBase + 2000,
         [](Tutorials& t) { return t.Open<WaterFoodTutorialPanel>(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_FALSE(Recorded(row.id));
        Send(row.type, {});  // no payload: ignored, still waiting
        EXPECT_FALSE(Recorded(row.id));
        Send(row.type, row.data);
        Frames(1);
        EXPECT_EQ(row.overlays(*this), 1);
        EXPECT_TRUE(Recorded(row.id));
        for (auto* o : engine::FindObjectsOfType<TutorialOverlay>()) engine::DestroyImmediate(o->gameObject());
        Send(row.type, row.data);  // completed: never again
        Frames(1);
        EXPECT_EQ(engine::FindObjectsOfType<TutorialOverlay>().size(), 0u);
        TimeFreeze::Reset();
        BackLock::Reset();
        ui->SetCanBack(true);
    }
    // The breach overlay opens at every breach of its condition and records nothing.
    for (int i = 0; i < 2; ++i) {
        Send(CookingMessageType::OnConditionViolate, {3, Vec3{0, 1, 0}});
        Frames(1);
        EXPECT_EQ(Open<ConditionViolatePanelController>(), 1);
        Seconds(3.2);
        EXPECT_EQ(Open<ConditionViolatePanelController>(), 0);
    }
    EXPECT_FALSE(Recorded(TutorialTriggers::ConditionViolateBase + 3));
}

// The dishes explained at their first order: every orderable dish of the kitchens, once, but
// those the first-play scenes of restaurant 1 teach; drinks of a drink station get the drink
// overlay (which serves them).
TEST_F(Tutorials, NewDishListCoversTheKitchensButTheDishesTheFirstPlayScenesTeach) {
    const auto dishes = TutorialTriggers::NewDishes();
    auto find = [&](int id) -> const TutorialTriggers::NewDish* {
        for (const auto& d : dishes)
            if (d.foodId == id) return &d;
        return nullptr;
    };
    for (int taught : {1000, 1100, 1105}) EXPECT_FALSE(find(taught)) << taught;
    struct Row {
        int foodId;
        bool drink;
    } rows[] = {{1115, false}, {2106, false}, {2000, true}, {3112, false}, {3000, true}, {10400, true}, {14426, false}};
    for (const auto& r : rows) {
        const auto* d = find(r.foodId);
        ASSERT_TRUE(d) << r.foodId;
        EXPECT_EQ(d->drink, r.drink) << r.foodId;
    }
    std::vector<int> ids;
    for (const auto& d : dishes) ids.push_back(d.foodId);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());  // each dish once
}

TEST_F(Tutorials, ConditionTriggerWaitsForItsConditionAndDishTriggerIgnoresDish1000) {
    Send(CookingMessageType::OnGameStart, {1, 0, 1, 1, 5});
    ASSERT_EQ(Open<ConditionTutorialPanelController>(), 1);
    EXPECT_EQ(engine::FindObjectOfType<ConditionTutorialPanelController>()->tutorialMessage->text,
              engine::Localization::Get("tut_burned_condidtion"));
    EXPECT_FALSE(Recorded(TutorialTriggers::ConditionBase + 3));  // a different condition: still waiting

    FoodTutorial food(900, CookingMessageType::OnFoodOrder, "FoodTutorialTest");
    food.foodId = 1000;
    food.overlay = TutorialOverlaysBuilder::CommonFoodTemplate();
    food.Register();
    Send(CookingMessageType::OnFoodOrder, {1000, Vec3{}});
    EXPECT_EQ(Open<CommonFoodTutorialPanel>(), 0);
    EXPECT_FALSE(food.isCompleted);
    food.UnRegister();
}

// Two explanations due at once take turns: the second waits with its parts hidden (the first's
// tap at the centre of the screen reaches only the first) and shows when the first has gone; the
// level stays frozen and the back key locked (also against the goals card's unlock) until the last
// one closes.
TEST_F(Tutorials, ExplanationsDueTogetherShowOneAfterTheOther) {
    const engine::Vec2 centre{540, 960};
    auto shadeOf = [](TutorialOverlay* o) { return o->gameObject()->Find("Shade"); };
    for (bool heartFirst : {true, false}) {
        SCOPED_TRACE(heartFirst ? "heart first" : "rule first");
        HeartTutorialPanel* heart = nullptr;
        ConditionTutorialPanelController* rule = nullptr;
        auto spawnHeart = [&] { heart = HeartTutorialPanel::Spawn(TutorialOverlaysBuilder::HeartTemplate(), {2, 3, 0}); };
        auto spawnRule = [&] { rule = ConditionTutorialPanelController::Spawn(TutorialOverlaysBuilder::ConditionTemplate(), "rule"); };
        if (heartFirst) { spawnHeart(); spawnRule(); } else { spawnRule(); spawnHeart(); }
        ASSERT_TRUE(rule && heart);
        TutorialOverlay* first = heartFirst ? static_cast<TutorialOverlay*>(heart) : rule;
        TutorialOverlay* second = heartFirst ? static_cast<TutorialOverlay*>(rule) : heart;
        const engine::Ref<TutorialOverlay> firstLeft(first);
        EXPECT_TRUE(first->showing());
        EXPECT_TRUE(second->waiting());
        EXPECT_FALSE(shadeOf(second)->activeInHierarchy());  // nothing of it drawn
        EXPECT_EQ(engine::Input::Raycast(centre).element, shadeOf(first));
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
        ui->SetCanBack(true);  // the goals card handing over to play
        EXPECT_FALSE(ui->CanBack());
        Seconds(0.6);
        const int firstTaps = heartFirst ? 2 : 1;
        for (int i = 0; i < firstTaps; ++i) {
            engine::Input::TapAt(centre);
            Frames(1);
            if (heartFirst && i == 0) {
                EXPECT_FLOAT_EQ(heart->mask->transform().position().x, 2);  // page 2 on the heart
            }
        }
        // The first may already be gone (an overlay destroys itself once closed).
        EXPECT_TRUE(!firstLeft.get() || firstLeft.get()->closed());
        Frames(1);
        ASSERT_TRUE(second->showing());
        EXPECT_EQ(engine::Input::Raycast(centre).element, shadeOf(second));
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
        EXPECT_FALSE(ui->CanBack());
        Seconds(0.6);  // the rule's tap guard counts from its showing
        for (int i = 0; i < (heartFirst ? 1 : 2); ++i) {
            engine::Input::TapAt(centre);
            Frames(1);
        }
        Frames(1);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
        EXPECT_TRUE(ui->CanBack());
        EXPECT_EQ(engine::FindObjectsOfType<TutorialOverlay>().size(), 0u);
    }
    // An offer's freeze outlives the overlay's close.
    auto offer = TimeFreeze::Hold("continue offer");
    auto* rule = ConditionTutorialPanelController::Spawn(TutorialOverlaysBuilder::ConditionTemplate(), "rule");
    Frames(1);
    engine::Input::TapAt(centre);  // inside the guard: ignored
    Frames(1);
    EXPECT_FALSE(rule->closed());
    Seconds(0.6);
    engine::Input::TapAt(centre);
    Frames(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    TimeFreeze::Release(offer);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(Tutorials, BurnedDishOverlayNeedsADoubleTapAndReadyCookingAddsAnIngredient) {
    auto* station = engine::GameObject::Create("Cola")->AddComponent<WaterMachine>();
    station->gameObject()->transform().SetPosition({3, -1, 0});
    auto* toss = FoodTossTutorialPanel::Spawn(TutorialOverlaysBuilder::FoodTossTemplate(), station);
    ASSERT_TRUE(toss);
    EXPECT_FLOAT_EQ(toss->mask->transform().position().x, 3);
    EXPECT_FLOAT_EQ(toss->focusBtn->transform().position().y, -1);
    EXPECT_TRUE(ui->CanBack());  // left as it was
    EXPECT_FALSE(toss->gameObject()->Find("MessageBox/TapHint")) << "one tap does not go on: no such hint";
    // The shade over the whole screen takes the taps, the station's place included.
    const engine::Vec2 centre{540, 960};
    const engine::Ref<FoodTossTutorialPanel> tossLeft(toss);
    engine::Input::TapAt(centre);
    Seconds(1.0);
    engine::Input::TapAt(centre);  // 1 s later: restarts the window
    Frames(1);
    EXPECT_FALSE(toss->closed());
    Seconds(0.4);
    engine::Input::TapAt(centre);
    Frames(1);
    EXPECT_TRUE(!tossLeft.get() || tossLeft.get()->closed());
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

    // Without a holder in the scene the ready-to-cook overlay only closes.
    auto* ready = ReadyCookingTutorial::Spawn(TutorialOverlaysBuilder::ReadyCookingTemplate());
    ASSERT_TRUE(ready);
    EXPECT_EQ(ready->tutorialMessage->text, engine::Localization::Get("tut_ready_cooking"));
    Seconds(0.6);
    engine::Input::TapAt({540, 1700});  // on the shade, above the message
    Frames(2);
    EXPECT_TRUE(ui->CanBack());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

    // A missing template is skipped with a log line, locking and freezing nothing.
    engine::Log::Capture log;
    EXPECT_FALSE(HeartTutorialPanel::Spawn({}, {}));
    EXPECT_TRUE(log.Contains("no template"));
    EXPECT_TRUE(ui->CanBack());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
