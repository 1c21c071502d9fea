// The goals card and the flying reward props.
#include "tests/kitchen/KitchenFixture.h"

#include "core/ItemType.h"
#include "engine/Localization.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "kitchen/GoalsTarget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace jambry;
using kitchentest::MakeLevel;

namespace {

// Builds a goals card by hand, with the level's rules as input. Codes in the rules count from one:
// code 2 in a three-entry list picks the second entry, so the sprite and term lists must keep
// their order.
class GoalsCard : public kitchentest::KitchenTest {
protected:
    // Fills every icon, text, list and template before returning, and the tests step the first
    // frame only afterwards, so the card's first frame finds them all set.
    GoalsTarget* Build(const LevelData& l) {
        // Comes before the game and card components are created, so the rules are already in place
        // when they start.
        levels->currentLevel = l;
        canvas = engine::GameObject::Create("Canvas");
        level = engine::GameObject::Create("Level");
        game = level->AddComponent<GameController>();
        game->isTut = true;
        game->objectiveIcon = engine::GameObject::Create("TopGoal", level);
        game->limitIcon = engine::GameObject::Create("TopLimit", level);
        game->conditionIcon = engine::GameObject::Create("TopCondition", level);
        auto* cardObj = engine::GameObject::Create("Card", level);
        auto* card = cardObj->AddComponent<GoalsTarget>();
        auto image = [&](const char* name) { return engine::GameObject::Create(name, cardObj)->AddComponent<engine::Image>(); };
        auto text = [&](const char* name) { return engine::GameObject::Create(name, cardObj)->AddComponent<engine::Text>(); };
        card->objectiveIcon = image("Goal");
        card->limitIcon = image("Limit");
        card->conditionIcon = image("Condition");
        card->objectiveText = text("GoalAmount");
        card->goalText = text("GoalText");
        card->limitText = text("LimitText");
        card->conditionText = text("ConditionText");
        card->objectiveSprites = {"gold", "heart", "dish"};
        card->limitSprites = {"clock", "people"};
        card->conditionSprites = {"burn", "trash", "angry"};
        card->goalterms = {"goal_gold", "goal_heart", "goal_dish"};
        card->limitTerms = {"limit_time", "limit_customers"};
        card->conditionTerms = {"condition_first", "condition_second", "condition_third"};
        // The glow is the copy's only child, which lets the tests reach it as GetChild(0). Another
        // child created ahead of it would break that check.
        engine::Template flying = [](engine::GameObject* parent) {
            auto* o = engine::GameObject::Create("Flying", parent);
            o->AddComponent<engine::Image>();
            engine::GameObject::Create("Glow", o);
            return o;
        };
        // One template serves all three slots, so the copies differ only in what the card does to
        // them.
        card->objectiveTemplate = card->limitTemplate = card->conditionTemplate = flying;
        return card;
    }
    // Null until Build runs. Everything else Build makes hangs under the level, so the children
    // here are the flying copies alone and their count is the number of flights.
    engine::GameObject* canvas = nullptr;
};

// A factory whose coins are made by a small template, and a target at (2, 6) for them to fly to. A
// coin shows the first sprite while the Double_Coin item is held and the second otherwise.
class Props : public kitchentest::KitchenTest {
protected:
    void SetUp() override {
        auto* obj = engine::GameObject::Create("Props");
        factory = obj->AddComponent<PropFactory>();
        factory->coinTemplate = [](engine::GameObject* parent) {
            auto* o = engine::GameObject::Create("Coin", parent);
            auto* coin = o->AddComponent<CoinPropController>();
            coin->doubleCoinSprite = o->AddComponent<engine::SpriteRenderer>();
            coin->sprites = {"coin_double", "coin"};
            return o;
        };
        target = engine::GameObject::Create("Target");
        target->transform().localPosition = {2, 6, 0};
    }
    PropFactory* factory = nullptr;
    engine::GameObject* target = nullptr;
};

}  // namespace

// The rules read as objective code 2 with amount 12, limit code 1 with 90, and condition code 2,
// giving "heart", "clock" and "trash". The checks then walk one timeline, so each wait adds to
// those before it.
TEST_F(GoalsCard, ShowsTheRulesFliesTheIconsAndAnnouncesTheStartAfterFourPointTwoSeconds) {
    kitchentest::MessageLog rec;
    bus->AddSubcriber(CookingMessageType::OnGameStart, &rec);
    auto* card = Build(MakeLevel(2, 12, 1, 90, 2));
    Frames(1);
    EXPECT_EQ(card->objectiveIcon->sprite, "heart");
    EXPECT_EQ(card->objectiveText->text, "12");
    EXPECT_EQ(card->goalText->text, engine::Localization::Get("goal_heart"));
    EXPECT_EQ(card->limitIcon->sprite, "clock");
    EXPECT_EQ(card->limitText->text, "Within 90 seconds");
    EXPECT_EQ(card->conditionIcon->sprite, "trash");
    EXPECT_EQ(card->conditionText->text, engine::Localization::Get("condition_second"));
    EXPECT_TRUE(game->isShowAds);
    EXPECT_FALSE(UIController::Instance()->CanBack());
    Seconds(1.1);
    EXPECT_FALSE(game->isShowAds);
    EXPECT_EQ(canvas->childCount(), 3);
    Seconds(3.0);
    // About 4.1 s have passed here and 4.3 s after the next wait, which brackets the announcement
    // at 4.2 s. The back key stays locked until the same moment.
    EXPECT_TRUE(rec.got.empty());
    EXPECT_FALSE(UIController::Instance()->CanBack());
    Seconds(0.2);
    ASSERT_EQ(rec.got.size(), 1u);
    std::vector<int> data;
    // std::get throws when an entry holds another type, so this also checks that the message
    // carries only ints.
    for (auto& v : *rec.got[0].data) data.push_back(std::get<int>(v));
    EXPECT_EQ(data, (std::vector<int>{2, 1, 2, 1, 7}));
    EXPECT_TRUE(UIController::Instance()->CanBack());
    // The card switches off while its copies are still in the air; they go on because they are
    // children of the canvas, not of the card.
    EXPECT_FALSE(card->gameObject()->activeSelf());
    // Each flight lasts 2 + 1.2 + 0.8 + 0.83 s and ends on its top-bar icon, drawn behind, glow hidden.
    game->objectiveIcon->transform().localPosition = {1, 2, 0};
    Seconds(0.5);
    // At about 4.8 s the third copy is still on its way. Flights begun by 1.1 s and lasting 4.83 s
    // are over by about 5.93 s, just before the last check at 6.0 s.
    EXPECT_NE(canvas->GetChild(2)->transform().position(), engine::Vec3::Zero());
    Seconds(1.2);
    for (auto* copy : canvas->children()) {
        EXPECT_FALSE(copy->GetChild(0)->activeSelf());
        EXPECT_EQ(copy->transform().position(), engine::Vec3::Zero());  // ends read at the start of the flight
    }
    bus->RemoveSubcriber(CookingMessageType::OnGameStart, &rec);
}

// Objective code 9 lies beyond the three entries, so the sprite stays empty and the log names the
// code. Condition 0 means none: its icon and text are hidden and only two copies fly.
TEST_F(GoalsCard, ALevelWithoutConditionFliesTwoIconsAndCodesWithoutEntriesShowNothing) {
    engine::Log::Capture log;
    auto* card = Build(MakeLevel(9, 5, 1, 60, 0));
    Frames(1);
    EXPECT_FALSE(card->conditionIcon->gameObject()->activeSelf());
    EXPECT_FALSE(card->conditionText->gameObject()->activeSelf());
    EXPECT_EQ(card->objectiveIcon->sprite, "");
    EXPECT_TRUE(log.Contains("no entry for code 9"));
    Seconds(1.1);
    EXPECT_EQ(canvas->childCount(), 2);
}

// Follows one coin through two lives: to a target, into the pool, then out again without a target.
TEST_F(Props, ACoinFliesToItsTargetOnceAndIsReused) {
    levels->items = {ItemId(ItemType::Double_Coin)};
    int arrived = 0;
    auto* coin = factory->SpawnCoin(60, {-3, 0, 0}, target, [&] { ++arrived; });
    ASSERT_NE(coin, nullptr);
    // The held item changes the coin's picture, not its value: 60 stays 60.
    EXPECT_EQ(coin->value, 60);
    EXPECT_EQ(coin->doubleCoinSprite->sprite, "coin_double");
    Seconds(0.7);
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    ASSERT_EQ(factory->coinsPool.size(), 1u);
    // Dropping the item between the spawns shows that the sprite is chosen anew for a reused coin
    // as well.
    levels->items.clear();
    auto* again = factory->SpawnCoin(10, {0, 0, 0}, nullptr, [&] { ++arrived; });
    EXPECT_EQ(again, coin);
    EXPECT_TRUE(factory->coinsPool.empty());
    EXPECT_EQ(again->doubleCoinSprite->sprite, "coin");
    Seconds(0.9);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    // The first flight ended at the target, so the origin here proves that the spawn moved the
    // reused coin.
    EXPECT_EQ(again->transform().position(), engine::Vec3::Zero());
    Seconds(0.2);
    EXPECT_FALSE(again->gameObject()->activeSelf());
    // Without a target the coin waits where it spawned and vanishes between 0.9 and 1.1 s, and its
    // callback never runs: the count is still the first flight's.
    EXPECT_EQ(arrived, 1);
}

TEST_F(Props, TheCurveEndsOnItsTarget) {
    // A coin flown from (-4, -2) to the target at (2, 6): it bends away from the straight line and
    // is on the target when it arrives.
    const engine::Vec3 from{-4, -2, 0}, to = target->transform().position();
    std::optional<engine::Vec3> arrivedAt;
    // Declared ahead of the spawn because the callback reads it by reference, and it must hold the
    // returned coin by the time of arrival.
    CoinPropController* coin = nullptr;
    coin = factory->SpawnCoin(5, from, target, [&] { arrivedAt = coin->transform().position(); });
    ASSERT_NE(coin, nullptr);
    float farthestFromLine = 0;
    const engine::Vec3 chord = to - from;
    const float chordLength = std::hypot(chord.x, chord.y);
    for (int frame = 0; frame < 120 && !arrivedAt; ++frame) {
        Frames(1);
        const engine::Vec3 d = coin->transform().position() - from;
        // Distance from the straight line: the cross product of offset and chord over the chord's
        // length. The chord is (6, 8) with length 10, so an offset of (3, 5) gives |24 - 30| / 10
        // = 0.6, and (3, 4), on the line, gives 0.
        farthestFromLine = std::max(farthestFromLine, std::fabs(d.x * chord.y - d.y * chord.x) / chordLength);
    }
    ASSERT_TRUE(arrivedAt) << "the coin arrives within two seconds";
    EXPECT_NEAR(arrivedAt->x, to.x, 1e-4f);
    EXPECT_NEAR(arrivedAt->y, to.y, 1e-4f);
    EXPECT_GT(farthestFromLine, 0.1f) << "the flight is a curve, not a straight line";
}
