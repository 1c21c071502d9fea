// The hub's feature buttons keep clear of each other: no two of their places overlap, so no set of
// features that shows at once has one button covering another.
#include "core/scenes/HubButtonSlots.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace S = jambry::HubButtonSlots;

TEST(HubButtonSlots, NoTwoButtonsOverlap) {
    constexpr float kSide = 150;  // the largest of the buttons
    const struct {
        const char* name;
        engine::Vec2 at;
    } slots[] = {{"quests", S::kQuest},        {"awards", S::kAchivement},  {"christmas", S::kChristmas},
                 {"season pass", S::kEventPass}, {"free rubies", S::kFreeRuby}, {"gacha", S::kGacha},
                 {"starter pack", S::kStarterPack}, {"sale pack", S::kSalePack}, {"piggy bank", S::kPiggyBank},
                 {"no ads", S::kNoAds},        {"customer shop", S::kCustomerShop}};
    for (const auto& a : slots)
        for (const auto& b : slots)
            if (&a < &b) {
                EXPECT_TRUE(std::abs(a.at.x - b.at.x) >= kSide || std::abs(a.at.y - b.at.y) >= kSide)
                    << a.name << " and " << b.name << " overlap";
            }
}

}  // namespace
