// The small reward popups in the hub as the app wires them: the rate-us popup's feedback mail,
// the detail panel's free gold, the shop's free rubies and the video track's button.
#include "ads/rewards/AdsRewardController.h"
#include "app/RewardPopupsWiring.h"
#include "core/settings/SettingPanelController.h"
#include "hub/popups/RateUsController.h"
#include "platform/LocalDevice.h"
#include "platform/Services.h"
#include "rewards/popups/FeedbackController.h"
#include "rewards/popups/FreeCoinPanelController.h"
#include "rewards/popups/FreeRubyVideoRewards.h"
#include "shop/ShopLinks.h"
#include "engine/ui/Selectable.h"
#include "tests/support/Taps.h"
#include "tests/hub/HubFixture.h"

namespace {

using namespace jambry;

class HubRewardPopups : public hubtest::HubTest {
protected:
    void SetUp() override {
        auto d = std::make_unique<platform::LocalDevice>(data.path());
        d->SetOpenLinks(false);
        device = d.get();
        platform::Services::SetDevice(std::move(d));
        RewardPopupsWiring::Link();
        dc->GetTutorialData().push_back(202);
        Finish(1, 3);
        // The hub scene as the app registers it, with the reward popups added while it is built.
        engine::SceneManager::Register("MainMenu", [](engine::Scene& scene) {
            BuildHubScene(scene);
            RewardPopupsWiring::AddToHub(scene);
        });
        OpenHub();
    }
    void TearDown() override {
        ShopLinks::showFreeCoinPanel = {};
        AdsRewardController::freeRubyRewardCheck = {};
        AdsRewardController::reopen = {};
        platform::Services::SetDevice(nullptr);
    }
    platform::LocalDevice* device = nullptr;
};

TEST_F(HubRewardPopups, EachPopupIsReachableFromTheHub) {
    // Settings: its gift-code button has the popup to open.
    auto* settings = engine::FindObjectOfType<SettingPanelController>(true);
    ASSERT_TRUE(settings);
    EXPECT_TRUE(static_cast<bool>(settings->GiftCodePanel));

    // Rate us with four stars shows the feedback popup, whose button opens the mail.
    auto* rate = engine::FindObjectOfType<RateUsController>(true);
    ASSERT_TRUE(rate && rate->feedBackPanel);
    rate->Spawn(nullptr, true);
    Frames(2);
    auto tapIn = [&](engine::GameObject* root, const char* name) {
        ASSERT_TRUE(testsupport::TapOn(testsupport::ShownNamed(root, name))) << name;
        Frames(1);
    };
    tapIn(rate->gameObject(), "Star4");
    tapIn(rate->gameObject(), "ContinueBtn");
    Frames(2);
    auto* feedback = rate->feedBackPanel->GetComponent<FeedbackController>();
    ASSERT_TRUE(feedback && feedback->gameObject()->activeInHierarchy());
    EXPECT_EQ(UIController::Instance()->GetCurrentUi(), UIType::FeedBackPanel);
    tapIn(feedback->gameObject(), "SendBtn");
    ASSERT_EQ(device->openedLinks().size(), 1u);
    EXPECT_EQ(device->openedLinks()[0].rfind("mailto:", 0), 0u);

    // The detail panel's free gold and the shop's free rubies open their popups.
    HubProviders::showFreeCoin(180, MainMenuController::Instance()->overlayCanvas.get());
    Frames(1);
    auto* gold = Find("Canvas/Overlay/FreeCoinPanel");
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->GetComponent<FreeCoinPanelController>()->rewardAmount, 180);
    EXPECT_EQ(UIController::Instance()->GetCurrentUi(), UIType::FreeCoinPanel);
    tapIn(gold, "CloseBtn");
    ShopLinks::showFreeCoinPanel(3);
    Frames(1);
    auto* rubies = Find("Canvas/Overlay/FreeRubyPanel");
    ASSERT_TRUE(rubies);
    EXPECT_EQ(rubies->GetComponent<FreeCoinPanelController>()->rewardAmount, 3);
    tapIn(rubies, "CloseBtn");

    // The video track's button (level 1-2 is passed) opens the track popup.
    auto* track = engine::FindObjectOfType<FreeRubyVideoRewards>();
    ASSERT_TRUE(track);
    Seconds(0.5);  // the popups above gone
    ASSERT_TRUE(testsupport::TapOn(track->gameObject()));
    Frames(2);
    EXPECT_TRUE(engine::FindObjectOfType<AdsRewardController>());
}

}  // namespace

namespace {

using namespace jambry;

TEST_F(HubRewardPopups, TheFreeRubyButtonLeavesEveryRestaurantOfTheMapToItsTap) {
    // Each restaurant of the opening map takes a tap at its centre, and the free-ruby button one at
    // its own.
    auto* ruby = Find("Canvas/CanvasCamera/btnsContainer/FreeRubyBtn");
    ASSERT_TRUE(ruby && ruby->activeInHierarchy());
    engine::Vec2 at;
    ASSERT_TRUE(engine::Input::ScreenCentre(ruby, at));
    auto hit = engine::Input::Raycast(at);
    EXPECT_TRUE(hit.control && hit.control->gameObject() == ruby);
    for (int id = 1; id <= 6; ++id) {
        auto* r = Find("Canvas/ZoneCanvas/Zone0/Content/Restaurant" + std::to_string(id));
        ASSERT_TRUE(r) << id;
        ASSERT_TRUE(engine::Input::ScreenCentre(r, at)) << id;
        hit = engine::Input::Raycast(at);
        EXPECT_TRUE(hit.control && hit.control->gameObject() == r)
            << "restaurant " << id << " at " << at.x << "," << at.y << " reaches "
            << (hit.control ? hit.control->gameObject()->Path() : "nothing");
    }
}

}  // namespace
