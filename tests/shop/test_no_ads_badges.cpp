// The no-ads badges: they live while the remove-ads flag is unset and all go within 0.5 s of game
// time once it is set; the registry's watch ends when it empties and stops with the game clock.
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "shop/badges/RemoveAdsIcon.h"
#include "shop/badges/RemoveAdsIconController.h"
#include "tests/shop/OfferFixture.h"

using jambry::RemoveAdsIcon;
using jambry::RemoveAdsIconController;

namespace {

class NoAdsBadges : public shoptest::OfferTest {
protected:
    NoAdsBadges() {
        registry = engine::GameObject::Create("Registry")->AddComponent<RemoveAdsIconController>();
        for (auto* name : {"BuyA", "BuyB"}) buttons.push_back(engine::GameObject::Create(name, canvas));
    }
    ~NoAdsBadges() override { engine::Time::SetTimeScale(1); }
    static std::size_t Live() { return engine::FindObjectsOfType<RemoveAdsIcon>().size(); }

    RemoveAdsIconController* registry = nullptr;
    std::vector<engine::GameObject*> buttons;
};

TEST_F(NoAdsBadges, AllGoOnceAdsAreRemovedAndNotWhileTheClockStands) {
    for (auto* b : buttons) ASSERT_TRUE(registry->SpawnIcon(b));
    EXPECT_EQ(buttons[0]->children().back()->name(), "RemoveAdsIcon") << "on top of the button's children";
    Seconds(2);
    EXPECT_EQ(Live(), 2u);
    EXPECT_TRUE(registry->_checking);

    engine::Time::SetTimeScale(0);
    dc->SetRemoveAds(1);
    Seconds(2);
    EXPECT_EQ(Live(), 2u) << "the watch waits on the game clock";
    engine::Time::SetTimeScale(1);
    Seconds(0.55);
    EXPECT_EQ(Live(), 0u);
    EXPECT_FALSE(registry->_checking);

    // A badge made while the flag is set goes at the first test.
    registry->SpawnIcon(buttons[0]);
    Frames(1);
    EXPECT_EQ(Live(), 0u);
}

TEST_F(NoAdsBadges, AnInactiveBadgeLeavesAndAnEmptyRegistryStopsWatching) {
    auto* badge = registry->SpawnIcon(buttons[0]);
    ASSERT_TRUE(registry->_checking);
    buttons[0]->SetActive(false);
    EXPECT_TRUE(registry->_removeAdsIcons.empty());
    Seconds(1);
    EXPECT_FALSE(registry->_checking) << "the loop ends with the list empty";
    EXPECT_TRUE(engine::Ref<engine::GameObject>(badge)) << "a badge that only went inactive is kept";
    buttons[0]->SetActive(true);
    EXPECT_TRUE(registry->_checking) << "a badge that comes back starts the watch again";
    dc->SetRemoveAds(1);
    Seconds(0.6);
    EXPECT_EQ(Live(), 0u);
}

}  // namespace
