// The small reward popups: free currency for a rewarded video (gold with the doubling offer, the
// shop's rubies), the feedback mail, the subscribe popup, and the video track button's dot.
#include "core/DataController.h"
#include "core/PopupLinks.h"
#include "core/RewardPanelController.h"
#include "core/UIController.h"
#include "core/scenes/MainMenuScene.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "kitchen/LevelSeams.h"
#include "kitchen/scene/RestaurantScenes.h"
#include "platform/LocalDevice.h"
#include "platform/Services.h"
#include "rewards/popups/FeedbackController.h"
#include "rewards/popups/FreeCoinPanelController.h"
#include "rewards/popups/FreeRubyVideoRewards.h"
#include "rewards/popups/SubcribePanelController.h"
#include "tests/core/RewardPopupTap.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Taps.h"

#include <set>

namespace {

using namespace jambry;

// Replaces the advertising side of the popups with recorders. A requested video does not play: its
// two callbacks are kept until the test decides how the video ends through WatchVideo, so the
// state between tap and reward can be checked. The hub's reward popup is real and receives what
// the small popups pay.
class RewardPopups : public testsupport::EngineTest {
protected:
    RewardPopups() {
        engine::Files::SetDataPath(data.str());
        engine::PlayerPrefs::Open(data.str());
        engine::PlayerPrefs::DeleteAll();
        engine::Random::InitState(2);
        auto device = std::make_unique<platform::LocalDevice>(data.path());
        // Links are only recorded, so a test run opens no mail program or browser.
        device->SetOpenLinks(false);
        // The plain pointer is taken before ownership moves to Services. It stays usable until the
        // destructor replaces the device.
        this->device = device.get();
        platform::Services::SetDevice(std::move(device));
        dc = &RestaurantScenes::EnsureServices();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        reward = BuildHubRewardPopup(canvas);
        LevelSeams::Reset();
        // A slot may show a video unless a test has put its name into exhausted, and the set is
        // read at each query, so a test can change the answer midway.
        LevelSeams::Get().canShowAds = [this](const std::string& slot) { return !exhausted.count(slot); };
        PopupLinks::isRewardVideoAdsReady = [] { return true; };
        PopupLinks::showVideoReward = [this](std::function<void()> earned, std::function<void()> closed,
                                             const std::string& place, engine::GameObject*, bool) {
            // Both callbacks are stored, not called, and a later request replaces them. The place
            // is recorded at the request, even if the video is then abandoned.
            videoEarned = std::move(earned);
            videoClosed = std::move(closed);
            places.push_back(place);
        };
        PopupLinks::onWatchAdsCompleted = [this](const std::string& slot) { views.push_back(slot); };
        PopupLinks::logEventAds = [this](const std::string& state, const std::string& slot) { events.push_back(state + ":" + slot); };
        PopupLinks::adsLogReward = [this](int, const std::string& slot) { sdkRewards.push_back(slot); };
    }
    ~RewardPopups() override {
        // The clock offset outlives the fixture, so a shift made by one test would reach the next.
        engine::Clock::SetOffsetSeconds(0);
        // The links capture this fixture, so they have to be cleared before it is gone.
        PopupLinks::Clear();
        LevelSeams::Reset();
        platform::Services::SetDevice(nullptr);
    }
    // Ends the pending video. The closed callback runs whether or not the reward was earned, and
    // when both run the reward comes first. The callbacks are moved to locals beforehand, so one
    // that requests another video can store new ones without replacing the function being run.
    void WatchVideo(bool earn) {
        auto earned = std::move(videoEarned);
        auto closed = std::move(videoClosed);
        if (earn && earned) earned();
        if (closed) closed();
    }
    static UIController& Ui() { return *UIController::Instance(); }
    // Taps the control at path inside the popup through the hit test.
    static ::testing::AssertionResult TapIn(engine::Component* popup, const std::string& path) {
        return testsupport::TapOn(popup->gameObject()->Find(path));
    }

    platform::LocalDevice* device = nullptr;
    DataController* dc = nullptr;
    engine::GameObject* canvas = nullptr;
    RewardPanelController* reward = nullptr;
    std::set<std::string> exhausted;
    std::function<void()> videoEarned, videoClosed;
    // The logs of the hooks: places holds each requested video, views each completed one, events
    // joins state and slot with a colon, and sdkRewards holds the slots reported through
    // adsLogReward.
    std::vector<std::string> places, views, events, sdkRewards;
};

// Runs the gold popup three ways: refused because its slot has no video left, opened with the
// video abandoned, and opened with the video watched to its reward.
TEST_F(RewardPopups, FreeGoldPaysThroughTheRewardPopupWithTheDoublingOffer) {
    exhausted.insert("free_coin_panel");
    // Without a video to offer no popup is created, so callers have to expect a null result.
    EXPECT_EQ(FreeCoinPanelController::Spawn(FreeCoinPanelController::Template(false), 150, canvas), nullptr);
    exhausted.clear();
    auto* panel = FreeCoinPanelController::Spawn(FreeCoinPanelController::Template(false), 150, canvas);
    ASSERT_TRUE(panel);
    EXPECT_EQ(Ui().GetCurrentUi(), UIType::FreeCoinPanel);
    EXPECT_EQ(Ui().UIFreecoin().get(), panel);
    // Exactly one event, so the refused attempt above logged nothing.
    EXPECT_EQ(events, std::vector<std::string>{"ads_show:free_coin_panel"});
    Frames(2);

    // A video closed before its reward pays nothing and leaves only the close button.
    ASSERT_TRUE(TapIn(panel, "Frame/VideoRewardBtn"));
    // The tap takes effect in the next frame, and only then are the callbacks stored for
    // WatchVideo.
    Frames(1);
    WatchVideo(false);
    Seconds(0.5);
    EXPECT_FALSE(reward->canClaimReward);
    // The video button stays off after an abandoned video; this popup gives no second try.
    EXPECT_FALSE(panel->videoRewardBtn->interactable);
    ASSERT_TRUE(TapIn(panel, "Frame/CloseBtn"));
    Seconds(0.5);
    // The popup removes its own entry from the stack when it closes.
    EXPECT_EQ(Ui().StackLenght(), 0);

    panel = FreeCoinPanelController::Spawn(FreeCoinPanelController::Template(false), 150, canvas);
    ASSERT_TRUE(panel);
    Frames(2);
    ASSERT_TRUE(TapIn(panel, "Frame/VideoRewardBtn"));
    Frames(1);
    // The reference turns false once the popup is destroyed, which a plain pointer could not show.
    engine::Ref<FreeCoinPanelController> ref(panel);
    WatchVideo(true);
    Seconds(0.2);
    // The place appears twice because the abandoned video was requested as well, while the reward
    // and view logs below hold only the completed one.
    EXPECT_EQ(places, (std::vector<std::string>{"free_coin_panel", "free_coin_panel"}));
    EXPECT_EQ(sdkRewards, std::vector<std::string>{"free_coin_panel"});
    EXPECT_EQ(views, std::vector<std::string>{"free_coin_panel"});
    EXPECT_NE(std::find(events.begin(), events.end(), "ads_viewed:free_coin_panel"), events.end());
    ASSERT_TRUE(reward->canClaimReward);
    // The size is asserted first because the next lines read element 0.
    ASSERT_EQ(reward->tmpItemIds.size(), 1u);
    EXPECT_EQ(reward->tmpItemIds[0].itemId(), RewardPanelController::GoldId);
    EXPECT_EQ(reward->tmpItemIds[0].itemQuantity(), 150);
    EXPECT_TRUE(reward->doublingOffered());
    // The doubling video uses the same slot as the popup that paid, so the slot name has to travel
    // along to the reward popup.
    EXPECT_EQ(reward->adsName, "free_coin_panel");
    // Only the reward popup's entry is left; the free-gold popup is gone.
    EXPECT_EQ(Ui().StackLenght(), 1);
    EXPECT_EQ(Ui().GetCurrentUi(), UIType::RewardPanel);
    EXPECT_FALSE(ref);
}

// The ruby version pays through the same reward popup but offers no doubling and sends no
// adsLogReward report.
TEST_F(RewardPopups, FreeRubiesPayWithoutDoublingAndClosingTakesOnlyItsEntry) {
    auto* panel = FreeCoinPanelController::Spawn(FreeCoinPanelController::Template(true), 3, canvas);
    ASSERT_TRUE(panel);
    Frames(2);
    ASSERT_TRUE(TapIn(panel, "Frame/VideoRewardBtn"));
    Frames(1);
    WatchVideo(true);
    Seconds(0.2);
    ASSERT_TRUE(reward->canClaimReward);
    EXPECT_EQ(reward->tmpItemIds[0].itemId(), RewardPanelController::RubyId);
    EXPECT_EQ(reward->tmpItemIds[0].itemQuantity(), 3);
    EXPECT_FALSE(reward->doublingOffered());
    EXPECT_TRUE(sdkRewards.empty());
    // Taken after the video and before the claim: the rubies are added only when the reward popup
    // is claimed.
    const int rubies = dc->Ruby();
    ASSERT_TRUE(testsupport::TapClaim(reward));
    Frames(1);
    EXPECT_EQ(dc->Ruby(), rubies + 3);
    EXPECT_EQ(Ui().StackLenght(), 0);

    auto* other = FreeCoinPanelController::Spawn(FreeCoinPanelController::Template(false), 100, canvas);
    ASSERT_TRUE(other);
    engine::Ref<FreeCoinPanelController> ref(other);
    Frames(2);
    ASSERT_TRUE(testsupport::TapTwice(other->gameObject()->Find("Frame/CloseBtn")));  // the second close takes nothing more
    Frames(1);
    EXPECT_EQ(Ui().StackLenght(), 0);
    // The stack entry goes at once, while the object itself needs a little longer to disappear.
    Seconds(0.3);
    EXPECT_FALSE(ref);
}

// The user id becomes part of a mail link, so characters with a meaning in a link have to be
// encoded.
TEST_F(RewardPopups, FeedbackMailCarriesTheEncodedUserIdAndLeavesTheStack) {
    // Digits pass unchanged. In the second id & becomes %26, = becomes %3D, @ becomes %40, ?
    // becomes %3F and # becomes %23, while the dot stays. Left as it is, "&cc=" would add a copy
    // recipient to the mail.
    for (const auto& [id, expected] : std::vector<std::pair<std::string, std::string>>{
             {"12345", "12345"}, {"u1&cc=x@y.z?#", "u1%26cc%3Dx%40y.z%3F%23"}}) {
        dc->SaveUserID(id);
        auto* obj = engine::Instantiate(FeedbackController::Template(), canvas);
        auto* panel = obj->GetComponent<FeedbackController>();
        // Checked before a frame passes: creating the panel already puts it on the stack.
        EXPECT_EQ(Ui().GetCurrentUi(), UIType::FeedBackPanel);
        engine::Ref<FeedbackController> ref(panel);
        Frames(2);
        ASSERT_TRUE(TapIn(panel, "Frame/SendBtn"));
        Frames(1);
        const auto links = device->openedLinks();
        ASSERT_FALSE(links.empty());
        // The device keeps the links of both passes, so the newest one is at the back.
        EXPECT_EQ(links.back(), "mailto:support%40brenmo.games?subject=Quorvo%20Jambry%20Feedback_id_" + expected +
                                    "&body=Your%20feedback%20here:");
        EXPECT_EQ(Ui().StackLenght(), 0);
        Frames(1);
        EXPECT_FALSE(ref);
    }
}

// Three taps on two links: the first, before consent, must leave no trace in the device's list.
TEST_F(RewardPopups, SubscribeLinkWaitsForTheConsentToggle) {
    auto* obj = engine::Instantiate(SubcribePanelController::Template(), canvas);
    auto* panel = obj->GetComponent<SubcribePanelController>();
    Frames(2);
    EXPECT_EQ(Ui().GetCurrentUi(), UIType::SubscribePanel);
    EXPECT_FALSE(panel->openLinkBtn->interactable);
    ASSERT_TRUE(TapIn(panel, "Frame/OpenLinkBtn"));  // not yet agreed: the tap opens nothing
    Frames(1);
    EXPECT_TRUE(device->openedLinks().empty());
    ASSERT_TRUE(TapIn(panel, "Frame/ConfirmToggle"));
    Frames(1);
    EXPECT_TRUE(obj->Find("Frame/ConfirmToggle")->GetComponent<engine::Toggle>()->isOn());
    EXPECT_TRUE(panel->openLinkBtn->interactable);
    ASSERT_TRUE(TapIn(panel, "Frame/OpenLinkBtn"));
    Frames(1);
    ASSERT_TRUE(TapIn(panel, "Frame/PolicyBtn"));
    Frames(1);
    // The exact list shows both the order and that consent did not replay the earlier tap.
    EXPECT_EQ(device->openedLinks(), (std::vector<std::string>{panel->subUrl, panel->policyUrl}));
    engine::Ref<SubcribePanelController> ref(panel);
    ASSERT_TRUE(TapIn(panel, "Frame/CloseBtn"));
    Frames(1);
    EXPECT_EQ(Ui().StackLenght(), 0);
    // Unlike the stack entry, which is checked after one frame, the panel gets half a second to
    // close.
    Seconds(0.5);
    EXPECT_FALSE(ref);
}

TEST_F(RewardPopups, TrackDotShowsWhenTheCoolDownEndsWithVideosLeft) {
    dc->SetLevelState(1, 2, 1);
    // With progress at 19 a video is still left and the dot appears when the wait ends. At 20 none
    // is left and the dot stays hidden, although the wait has ended there too.
    for (const auto& [progress, dotAtEnd] : std::vector<std::pair<int, bool>>{{19, true}, {20, false}}) {
        engine::PlayerPrefs::SetInt("received_ads_progress", progress);
        dc->SetVideoRewardDuration(3);
        dc->SetVideoRewardTimeStamp(DataController::NowUtc());
        auto* button = engine::GameObject::Create("FreeRubyBtn", canvas);
        auto* track = button->AddComponent<FreeRubyVideoRewards>();
        auto* dot = engine::GameObject::Create("Dot", button);
        // Assigned before the first frame, so the component has its dot when it starts.
        track->notification = dot;
        Frames(2);
        EXPECT_FALSE(dot->activeSelf()) << progress;
        // The cool-down counts whole seconds of the wall clock.
        engine::Clock::SetOffsetSeconds(engine::Clock::OffsetSeconds() + 4);
        // The clock has jumped 4 seconds past a wait of 3. These seconds of running frames give
        // the component time to notice it.
        Seconds(2.5);
        EXPECT_EQ(dc->VideoRewardDuration(), 0) << progress;
        EXPECT_EQ(dot->activeSelf(), dotAtEnd) << progress;
        // The first button is removed before the second pass, so only one component works on the
        // shared duration and stamp.
        engine::Destroy(button);
        Frames(1);
    }
}

TEST_F(RewardPopups, AClockSetBackNeverLengthensTheCoolDown) {
    dc->SetLevelState(1, 2, 1);
    dc->SetVideoRewardDuration(600);
    dc->SetVideoRewardTimeStamp(DataController::NowUtc());
    auto* button = engine::GameObject::Create("FreeRubyBtn", canvas);
    button->AddComponent<FreeRubyVideoRewards>();
    Frames(2);
    // Setting the clock back an hour makes the elapsed time about -3600 seconds. Plain subtraction
    // would turn the 600 seconds left into 4200.
    engine::Clock::SetOffsetSeconds(engine::Clock::OffsetSeconds() - 3600);
    Seconds(2.5);
    EXPECT_LE(dc->VideoRewardDuration(), 600);
    // The lower bound shows that the wait is not ended early either: at most a few seconds may
    // have run off.
    EXPECT_GE(dc->VideoRewardDuration(), 590);
}

}  // namespace
