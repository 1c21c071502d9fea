// The energy refill popup: a refill for 40 rubies, one unit for a rewarded video within the slot's
// quota, the ruby shop when rubies are short, and a close that leaves the popup stack as it was.
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "shop/energy/EnergyPanelController.h"
#include "tests/support/Taps.h"
#include "tests/shop/OfferFixture.h"

#include <optional>
#include <vector>

using jambry::EnergyPanelController;
using jambry::UIType;

namespace {

// Replaces the popup's links to the outside with recorders, so that a test decides whether a video
// is ready, whether quota is left and at what moment the reward arrives. The vectors keep what the
// popup asked for, in order.
class EnergyPanel : public shoptest::OfferTest {
protected:
    EnergyPanel() {
        jambry::OfferLinks::openShopPanel = [this](int tab) { shopTabs.push_back(tab); };
        jambry::PopupLinks::isRewardVideoAdsReady = [this] { return videoReady; };
        // The slot name is recorded and the answer is the same for every slot. OfferTest's
        // destructor undoes this with LevelSeams::Reset.
        jambry::LevelSeams::Get().canShowAds = [this](const std::string& slot) {
            slots.push_back(slot);
            return quotaLeft;
        };
        // Stores the reward instead of running it, which leaves the popup in its waiting state
        // until the test calls pendingReward. The second callback is dropped, so no test here
        // plays a video that ends without a reward.
        jambry::PopupLinks::showVideoReward = [this](std::function<void()> reward, std::function<void()>,
                                                     const std::string& place, engine::GameObject*, bool) {
            places.push_back(place);
            pendingReward = std::move(reward);
        };
        jambry::PopupLinks::onWatchAdsCompleted = [this](const std::string& slot) { views.push_back(slot); };
    }

    // Without a callback the popup gets an empty function, as in the replay popup case of the
    // refill table. Two frames pass before the popup is returned to the caller.
    EnergyPanelController* Open(bool withCallback) {
        std::function<void()> onBuy;
        if (withCallback) onBuy = [this] { ++callbacks; };
        auto* p = EnergyPanelController::Spawn(EnergyPanelController::Template(), canvas, onBuy);
        Frames(2);
        return p;
    }
    // Searches the scene instead of keeping a pointer, because the popup may already be destroyed
    // when a test asks.
    bool Open() const { return engine::FindObjectOfType<EnergyPanelController>() != nullptr; }

    bool videoReady = true;
    bool quotaLeft = true;
    int callbacks = 0;
    std::vector<int> shopTabs;
    std::vector<std::string> slots, places, views;
    std::function<void()> pendingReward;
};

TEST_F(EnergyPanel, RefillForRubies) {
    struct Case {
        int rubies, energy;
        bool callback;
        int rubiesAfter, energyAfter;
        bool shopOpened, stillOpen;
    };
    // The price is 40, so 39 is the nearest miss and 40 the exact fit: 40 - 40 leaves 0 rubies and
    // energy goes from 2 to 5. With 100 rubies and full energy, 60 are left and energy stays 5.
    const Case cases[] = {
        {39, 0, true, 39, 0, true, true},     // short: the shop's ruby tab, nothing charged
        {39, 0, false, 39, 0, false, true},   // short, from the replay popup: no shop tab
        {40, 2, true, 0, 5, false, false},    // refilled to the maximum, saved, closed
        {100, 5, false, 60, 5, false, false}, // already full: still costs 40
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rubies << " rubies, energy " << c.energy);
        dc->SetRuby(c.rubies);
        dc->gameData.energy = c.energy;
        // The counters belong to the fixture and outlive a row, so they are cleared before each
        // popup opens.
        callbacks = 0;
        shopTabs.clear();
        auto* p = Open(c.callback);
        ASSERT_TRUE(p);
        ASSERT_TRUE(testsupport::TapOn(p->refillBtn->gameObject()));
        // Closing takes some time, so the popup is given half a second before the test looks
        // whether it is gone.
        Seconds(0.5);
        EXPECT_EQ(dc->Ruby(), c.rubiesAfter);
        EXPECT_EQ(dc->Energy(), c.energyAfter);
        // Tab 3 is expected only when rubies are short and a callback was given.
        EXPECT_EQ(shopTabs, c.shopOpened ? std::vector<int>{3} : std::vector<int>{});
        EXPECT_EQ(Open(), c.stillOpen);
        if (!c.stillOpen) {
            EXPECT_EQ(callbacks, c.callback ? 1 : 0);
            EXPECT_EQ(Saved().ruby, c.rubiesAfter);
            EXPECT_EQ(Saved().energy, c.energyAfter);
        } else {
            // A popup that could not sell must not report a purchase. It is then closed by hand,
            // so that the next row starts without one.
            EXPECT_EQ(callbacks, 0);
            if (auto* o = engine::FindObjectOfType<EnergyPanelController>()) {
                EXPECT_TRUE(testsupport::TapOn(testsupport::ShownNamed(o->gameObject(), "CloseBtn")));
            }
            Seconds(0.5);
        }
    }
    // Covers all four rows together: neither closing by purchase nor closing by button may leave
    // an entry behind.
    EXPECT_EQ(ui->StackLenght(), 0);
}

TEST_F(EnergyPanel, VideoGivesOneSavedUnitWithinTheQuota) {
    // 2 shows the normal step to 3; 5 shows the cap, where min(5 + 1, 5) keeps 5.
    for (int energy : {2, 5}) {
        SCOPED_TRACE(energy);
        dc->gameData.energy = energy;
        views.clear();
        auto* p = Open(true);
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->videoRewardBtn->gameObject()->activeSelf());
        ASSERT_TRUE(testsupport::TapOn(p->videoRewardBtn->gameObject()));
        Frames(1);
        EXPECT_FALSE(p->videoRewardBtn->interactable);
        EXPECT_FALSE(p->refillBtn->interactable) << "both buttons wait for the video";
        ASSERT_TRUE(pendingReward);
        pendingReward();
        // Emptied so that the check in the next pass proves a new video was requested and doesn't
        // find the old reward.
        pendingReward = {};
        Seconds(0.5);
        EXPECT_EQ(dc->Energy(), std::min(energy + 1, 5));
        EXPECT_EQ(Saved().energy, dc->Energy()) << "the unit paid by the video is in the save";
        EXPECT_EQ(views, std::vector<std::string>{"energy_panel"}) << "the view counts, capped or not";
        EXPECT_FALSE(Open());
    }
    EXPECT_EQ(places, (std::vector<std::string>{"energy_panel", "energy_panel"}));
    // The count is not reset between the two passes, so 2 means one call per video, the capped one
    // included.
    EXPECT_EQ(callbacks, 2);

    // A reward that arrives after the popup was closed is still granted and saved.
    dc->gameData.energy = 1;
    // The popup is closed while the reward is still pending and has half a second to go, so the
    // grant must not depend on the popup object. The steps are 1 to 2, in memory and in the save.
    auto* p = Open(false);
    ASSERT_TRUE(testsupport::TapOn(p->videoRewardBtn->gameObject()));
    Frames(1);
    ASSERT_TRUE(testsupport::TapOn(testsupport::ShownNamed(p->gameObject(), "CloseBtn")));
    Seconds(0.5);
    ASSERT_TRUE(pendingReward);
    pendingReward();
    EXPECT_EQ(dc->Energy(), 2);
    EXPECT_EQ(Saved().energy, 2);
}

TEST_F(EnergyPanel, NoVideoWithoutAnAdOrQuota) {
    // One condition fails at a time, which shows that either alone is enough to hide the button.
    for (auto [ready, quota] : {std::pair{false, true}, std::pair{true, false}}) {
        videoReady = ready;
        quotaLeft = quota;
        auto* p = Open(false);
        ASSERT_TRUE(p);
        EXPECT_FALSE(p->videoRewardBtn->gameObject()->activeSelf());
        EXPECT_FALSE(p->videoRewardBtn->interactable);
        // With the video button hidden, the refill button is expected at this position.
        auto pos = p->refillBtn->GetComponent<engine::RectTransform>()->anchoredPosition();
        EXPECT_FLOAT_EQ(pos.x, 0);
        EXPECT_FLOAT_EQ(pos.y, -112);
        ASSERT_TRUE(testsupport::TapOn(testsupport::ShownNamed(p->gameObject(), "CloseBtn")));
        Seconds(0.5);
    }
}

TEST_F(EnergyPanel, ClosingTakesOutOnlyItsOwnStackEntryOnce) {
    ui->PushUitoStack(UIType::SelectLevelPanel);
    auto* p = Open(false);
    ASSERT_EQ(ui->GetCurrentUi(), UIType::EnergyPanel);
    // The stack is now SelectLevelPanel, EnergyPanel, ShopPanel, so the popup's own entry is in
    // the middle and popping the top would remove the wrong one.
    ui->PushUitoStack(UIType::ShopPanel);  // the ruby shop opened over it
    Frames(2);
    // A second tap that was handled again would take out another entry and leave a length of 1
    // instead of 2.
    ASSERT_TRUE(testsupport::TapTwice(testsupport::ShownNamed(p->gameObject(), "CloseBtn")));  // the second during the closing step
    Seconds(0.5);
    EXPECT_FALSE(Open());
    ASSERT_EQ(ui->StackLenght(), 2);
    EXPECT_EQ(ui->GetCurrentUi(), UIType::ShopPanel);
    // Taking off the shop must uncover the level panel, which proves that the energy entry was the
    // one removed.
    ui->PopUiOutStack();
    EXPECT_EQ(ui->GetCurrentUi(), UIType::SelectLevelPanel);
}

}  // namespace
