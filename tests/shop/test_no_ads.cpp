// The no-ads menu button's visibility over the clock and the save, and its popup: buying removes
// ads for good and saves, a watched video pauses interstitials on its slot and closes the popup.
#include "shop/offers/NoAdsBtnController.h"
#include "shop/offers/NoAdsPanelController.h"
#include "tests/support/Taps.h"
#include "tests/shop/ShopFixture.h"

#include "core/PopupLinks.h"
#include "engine/Preferences.h"

using jambry::NoAdsPanelController;

namespace {

class NoAds : public shoptest::ShopTest {
protected:
    // ShopTest clears the shop and service links but not the popup links. The video test sets some
    // that capture its locals, so they are dropped here before the next test.
    ~NoAds() override { jambry::PopupLinks::Clear(); }
    // Two frames pass before the button is returned, so its visibility has been worked out when a
    // test reads it.
    jambry::NoAdsBtnController* Button() {
        auto* b = jambry::NoAdsBtnController::Build(canvas, {0, 0}, canvas);
        Frames(2);
        return b;
    }
    double Now() const { return jambry::DataController::NowUtc(); }
};

}  // namespace

TEST_F(NoAds, TheMenuButtonShowsByTheSaveAndADayAfterTheLastVideo) {
    // The video time is stored as a float, which has 24 significant bits: between about 1.07 and
    // 2.15 billion it moves in steps of 128, an error of up to 64 seconds. The 200 seconds beyond
    // the day are more than that error. The last row meets both conditions for showing, yet the
    // removed ads win.
    const struct {
        const char* what;
        int removeAds;
        int canShow;
        double videoAgo;  // < 0: never watched
        bool shown;
    } cases[] = {
        {"never watched", 0, 0, -1, false},
        {"the save says always", 0, 1, -1, true},
        {"a day after the video", 0, 0, 86400 + 200, true},
        {"an hour after the video", 0, 0, 3600, false},
        {"ads removed", 1, 1, 86400 + 200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dc->SetRemoveAds(c.removeAds);
        dc->gameData.canShowRemoveAds = c.canShow;
        // Never watched means that the key is absent. It has to be deleted because an earlier row
        // or test may have written it.
        if (c.videoAgo < 0) engine::PlayerPrefs::DeleteKey(NoAdsPanelController::kVideoKey);
        else engine::PlayerPrefs::SetFloat(NoAdsPanelController::kVideoKey, static_cast<float>(Now() - c.videoAgo));
        auto* b = Button();
        EXPECT_EQ(b->gameObject()->activeSelf(), c.shown);
        // Each row builds its own button, so the old one is destroyed and gets a frame to go.
        engine::Destroy(b->gameObject());
        Frames(1);
    }
}

TEST_F(NoAds, BuyingRemovesAdsAndSavesWhileThePopupStaysOpen) {
    // Makes the button show without any video time in the preferences.
    dc->gameData.canShowRemoveAds = 1;
    auto* b = Button();
    ASSERT_TRUE(testsupport::TapOn(b->gameObject()));
    Frames(2);
    EXPECT_EQ(ui->GetCurrentUi(), jambry::UIType::NoAds);
    ASSERT_TRUE(Tap("Canvas/NoAdsPanel/Frame/BuyBtn"));
    EXPECT_EQ(Saved().RemoveAds, 1);
    // The button hides as soon as the purchase is in, while the popup and its stack entry stay for
    // the player to close.
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(canvas->GetComponentsInChildren<NoAdsPanelController>().size(), 1u);
    EXPECT_EQ(ui->StackLenght(), 1);
}

TEST_F(NoAds, AWatchedVideoCountsOnItsSlotAndClosesThePopup) {
    dc->gameData.canShowRemoveAds = 1;
    std::vector<std::string> watched;
    // Quota is granted for any slot, and the video link below pays its reward at once, so the tap
    // on the video button runs the whole path without waiting.
    jambry::ShopLinks::canShowAds = [](const std::string&) { return true; };
    jambry::PopupLinks::showVideoReward = [](std::function<void()> reward, std::function<void()>, const std::string&,
                                             engine::GameObject*, bool) { reward(); };
    jambry::PopupLinks::onWatchAdsCompleted = [&](const std::string& slot) { watched.push_back(slot); };
    auto* b = Button();
    ASSERT_TRUE(testsupport::TapOn(b->gameObject()));
    Frames(2);
    ASSERT_TRUE(Tap("Canvas/NoAdsPanel/Frame/VideoBtn"));
    Seconds(0.5);
    EXPECT_EQ(watched, std::vector<std::string>{"no_interstitial"});
    // The tolerance equals the float step of the stored time, so rounding alone can't fail the
    // check.
    EXPECT_NEAR(engine::PlayerPrefs::GetFloat(NoAdsPanelController::kVideoKey), Now(), 128);
    EXPECT_TRUE(canvas->GetComponentsInChildren<NoAdsPanelController>().empty());
    EXPECT_EQ(ui->StackLenght(), 0);
    // The button goes even though the test set canShowRemoveAds to 1 before the tap.
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(dc->RemoveAds(), 0) << "a video removes nothing for good";
}
