// The combo bar: bonuses, the wrap after 5, and the window.
#include "tests/kitchen/KitchenFixture.h"


#include <gtest/gtest.h>

using namespace jambry;

namespace {

// Drives the combo bar by calling OnFoodServed directly, so no customer or plate takes part. The
// game's isTut keeps the level loop out, and time moves only where a test steps it.
class ComboBar : public kitchentest::KitchenTest {
protected:
    void SetUp() override {
        BuildLevel(1, false);
        game = level->AddComponent<GameController>();
        game->isTut = true;
        Frames(1);
    }
};

}  // namespace

TEST_F(ComboBar, ServesWithinTheWindowPayBonusesAndWrapAfterFive) {
    kitchentest::MessageLog codes;
    for (auto t : {CookingMessageType::OnCombo3, CookingMessageType::OnCombo4, CookingMessageType::OnCombo5})
        bus->AddSubcriber(t, &codes);
    const std::vector<int> combos{1, 2, 3, 4, 5, 1, 2, 3};
    // Running totals: the third serve in a row adds 5, the fourth 10 and the fifth 20, which makes
    // 35. The sixth starts again at 1, and the eighth, a third once more, brings 40.
    const std::vector<int> gold{0, 0, 5, 15, 35, 35, 35, 40};
    for (size_t i = 0; i < combos.size(); ++i) {
        game->OnFoodServed(1100);
        EXPECT_EQ(combo->Combo(), combos[i]) << "serve " << i + 1;
        EXPECT_EQ(game->comboGold, gold[i]) << "serve " << i + 1;
        Seconds(1);
    }
    // Equal to the combo gold alone, because this hook adds no dish price.
    EXPECT_EQ(game->totalGold, 40);
    std::vector<CookingMessageType> types;
    for (auto& m : codes.got) types.push_back(m.type);
    EXPECT_EQ(types, (std::vector<CookingMessageType>{CookingMessageType::OnCombo3, CookingMessageType::OnCombo4,
                                                          CookingMessageType::OnCombo5, CookingMessageType::OnCombo3}));
    for (auto t : {CookingMessageType::OnCombo3, CookingMessageType::OnCombo4, CookingMessageType::OnCombo5})
        bus->RemoveSubcriber(t, &codes);
}

TEST_F(ComboBar, TheWindowIsTwoSecondsAndOneAndAHalfForStrongPlayers) {
    struct Row {
        bool pro;
        double gap;
        int combo;  // after the gap
    };
    // Each gap lies 0.05 s to one side of its limit, 2 s or 1.5 s.
    const std::vector<Row> rows{{false, 1.95, 1}, {false, 2.05, 0}, {true, 1.45, 1}, {true, 1.55, 0}};
    for (const auto& r : rows) {
        combo->isPro = r.pro;
        combo->SetCombo(0);
        game->OnFoodServed(1100);
        Seconds(r.gap);
        EXPECT_EQ(combo->Combo(), r.combo) << r.pro << " " << r.gap;
    }
}

TEST_F(ComboBar, ATutorialBarHoldsUntilItsFirstComboOfThree) {
    combo->isTut = true;
    game->OnFoodServed(1100);
    game->OnFoodServed(1100);
    // Far past either window, yet the count stays at 2; the third serve clears isTut and the usual
    // window applies again.
    Seconds(5);
    EXPECT_EQ(combo->Combo(), 2);
    game->OnFoodServed(1100);
    EXPECT_FALSE(combo->isTut);
    Seconds(2.1);
    EXPECT_EQ(combo->Combo(), 0);
}
