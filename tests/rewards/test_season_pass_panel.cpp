// The season pass in the hub, driven by taps as a person would: the button shows for a running
// run, opens the panel, the reached tier's free reward is claimed through the reward popup, the
// gold reward waits for the gold pass, whose offer keeps its own back-stack entry and, once bought,
// opens the gold claims; closing leaves the back stack as it was.
#include "core/AudioController.h"
#include "core/EventPassDataController.h"
#include "core/ItemEventPassDataController.h"
#include "core/RewardPanelController.h"
#include "core/UIController.h"
#include "core/scenes/MainMenuScene.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "rewards/LiveEventLinks.h"
#include "rewards/pass/EventPassBuilder.h"
#include "rewards/pass/EventPassClaims.h"
#include "rewards/pass/EventPassController.h"
#include "rewards/pass/EventPassPanelController.h"
#include "rewards/pass/EventPassProgress.h"
#include "rewards/pass/EventPassSchedule.h"
#include "tests/core/DataFixture.h"

#include <gtest/gtest.h>

namespace {

using Schedule = jambry::EventPassSchedule;
using engine::PlayerPrefs;

class SeasonPassPanelTest : public coretest::DataTest {
protected:
    SeasonPassPanelTest() {
        ui = services->AddComponent<jambry::UIController>();
        services->AddComponent<jambry::AudioController>();
        services->AddComponent<jambry::EventPassDataController>();
        services->AddComponent<jambry::ItemEventPassDataController>();
        LoadFresh();
        nowTicks = engine::DateTime::FromYmd(2026, 12, 20, 12, 0, 0).ticks;  // inside the built-in window
        engine::SceneManager::Register("MainMenu", jambry::BuildMainMenuScene);
        engine::SceneManager::LoadScene("MainMenu");
        Frames(2);
        popup = engine::FindObjectOfType<jambry::RewardPanelController>();
        engine::Ref<jambry::RewardPanelController> ref(popup);
        jambry::LiveEventLinks::rewardPanel = [ref] { return ref.get(); };
    }
    ~SeasonPassPanelTest() override { jambry::LiveEventLinks::Clear(); }

    static bool Active(const std::string& path) {
        auto* o = engine::GameObject::FindByName(path);
        return o && o->activeInHierarchy();
    }
    // The hub's overlay, which holds the reward popup beside the popups that open it.
    engine::GameObject* Overlay(engine::GameObject* canvas) {
        auto* overlay = engine::GameObject::Create("Overlay", canvas);
        engine::RectTransform::Stretch(overlay);
        popup->gameObject()->SetParent(overlay);
        return overlay;
    }
    // Claims the reward popup's set by a tap on its claim button.
    void TapClaim() {
        std::string claim = popup->gameObject()->Path() + "/Panel/ClaimBtn";
        if (!Active(claim)) claim = popup->gameObject()->Path() + "/Panel/Claim1Btn";
        ASSERT_TRUE(engine::Input::Tap(claim));
        Frames(1);
    }
    static std::string Tile(int n) { return "Canvas/Overlay/EventPassPanel/Frame/Strip/Content/PassTile" + std::to_string(n); }

    jambry::UIController* ui = nullptr;
    jambry::RewardPanelController* popup = nullptr;
};

TEST_F(SeasonPassPanelTest, APersonClaimsATierAndBuysTheGoldPass) {
    PlayerPrefs::SetInt(Schedule::HAS_SHOW, 1);
    PlayerPrefs::SetInt(Schedule::EP_FIRST_TUTORIAL, 2);
    PlayerPrefs::SetFloat(Schedule::EP_HASH, static_cast<float>(Schedule::NowLocal()) + Schedule::RunSeconds);
    PlayerPrefs::SetInt(Schedule::EP_COUNT_LEVEL_PLAY, 10);  // tier 1 reached (6 points), tier 2 not (15)
    auto* canvas = engine::GameObject::FindByName("Canvas");
    auto* overlay = Overlay(canvas);
    auto* pass = jambry::EventPassBuilder::Attach(canvas, overlay);
    Frames(3);
    ASSERT_TRUE(pass->epBtn->activeSelf()) << "a running run shows the button";
    const int stack = ui->StackLenght();

    ASSERT_TRUE(engine::Input::Tap("Canvas/EventPass/EventPassBtn"));
    Seconds(6);  // the progress animation of tier 1
    ASSERT_TRUE(Active(Tile(1)));
    EXPECT_EQ(ui->GetCurrentUi(), jambry::UIType::EventPassPanel);
    EXPECT_EQ(jambry::EventPassProgress::Status(false, 0), 1);
    EXPECT_FALSE(Active(Tile(2) + "/Free/ClaimBtn")) << "tier 2 is not reached";
    EXPECT_FALSE(Active(Tile(1) + "/Gold/ClaimBtn")) << "no gold pass";

    // The free reward of tier 1: 200 gold through the reward popup.
    const int gold = dc->Gold();
    ASSERT_TRUE(engine::Input::Tap(Tile(1) + "/Free/ClaimBtn"));
    Frames(2);
    ASSERT_TRUE(popup->canClaimReward);
    TapClaim();
    Frames(1);
    EXPECT_EQ(dc->Gold(), gold + 200);
    EXPECT_EQ(jambry::EventPassProgress::Status(false, 0), 2);
    EXPECT_FALSE(Active(Tile(1) + "/Free/ClaimBtn"));
    EXPECT_TRUE(Active(Tile(1) + "/Free/Claimed"));

    // The gold pass offer: its own back-stack entry; the purchase opens the gold claims.
    std::function<bool()> complete;
    jambry::LiveEventLinks::purchase = [&](const std::string&, std::function<bool()> grant, std::function<void()>) {
        complete = std::move(grant);
    };
    Seconds(1);  // the reward popup closes
    ASSERT_TRUE(engine::Input::Tap("Canvas/Overlay/EventPassPanel/Frame/OpenGoldPassBtn"));
    Frames(2);
    EXPECT_EQ(ui->GetCurrentUi(), jambry::UIType::GoldPassPanel);
    ASSERT_TRUE(engine::Input::Tap("Canvas/Overlay/EventPassPanel/GoldPassPanel/Frame/BuyBtn"));
    Frames(2);
    ASSERT_TRUE(complete);
    ASSERT_TRUE(complete());
    Seconds(3);
    EXPECT_EQ(ui->GetCurrentUi(), jambry::UIType::EventPassPanel) << "the offer took out only its own entry";
    EXPECT_TRUE(Active(Tile(1) + "/Gold/ClaimBtn"));
    EXPECT_FALSE(Active("Canvas/Overlay/EventPassPanel/Frame/OpenGoldPassBtn"));

    ASSERT_TRUE(engine::Input::Tap("Canvas/Overlay/EventPassPanel/Frame/CloseBtn"));
    Seconds(1);
    EXPECT_EQ(ui->StackLenght(), stack);
    EXPECT_EQ(PlayerPrefs::GetInt(jambry::EventPassPanelController::LEVEL_REWARD), 1);
    EXPECT_TRUE(pass->noti->activeSelf()) << "the gold reward of tier 1 is claimable";
}

}  // namespace

namespace {

TEST_F(SeasonPassPanelTest, TheInvitationOpensThePanelAndItsTutorialOnce) {
    auto* canvas = engine::GameObject::FindByName("Canvas");
    auto* overlay = Overlay(canvas);
    auto* pass = jambry::EventPassBuilder::Attach(canvas, overlay);
    Frames(3);
    EXPECT_FALSE(pass->epBtn->activeSelf()) << "no run yet";
    // The hub's popup chain starts the run (3 points, the end time), then invites.
    PlayerPrefs::SetInt(Schedule::EP_COUNT_LEVEL_PLAY, 3);
    PlayerPrefs::SetFloat(Schedule::EP_HASH, static_cast<float>(Schedule::NowLocal()) + Schedule::RunSeconds);
    pass->ShowInvitation();
    Seconds(1.5);
    EXPECT_TRUE(pass->epBtn0->activeSelf());
    EXPECT_EQ(pass->epCountdownFirstTime->text, " 20d00h");
    // What the pointer frames takes the tap: at the frame's centre, the pass button.
    engine::Vec2 frame;
    ASSERT_TRUE(engine::Input::ScreenCentre(engine::GameObject::FindByName("Canvas/Overlay/EventPassTutorial/FocusFrame"), frame));
    engine::Input::TapAt(frame);
    Frames(3);
    EXPECT_EQ(PlayerPrefs::GetInt(Schedule::HAS_SHOW), 1);
    EXPECT_FALSE(pass->epBtn0->activeSelf());
    EXPECT_TRUE(pass->epBtn->activeSelf());
    EXPECT_FALSE(engine::GameObject::FindByName("Canvas/Overlay/EventPassTutorial")) << "the overlay is gone";
    // The panel's two explanations: the first goes on at a tap anywhere (on its words here), the
    // second at its button.
    ASSERT_TRUE(Active("Canvas/Overlay/EventPassPanel/FirstTut0"));
    engine::Vec2 words;
    ASSERT_TRUE(engine::Input::ScreenCentre(engine::GameObject::FindByName("Canvas/Overlay/EventPassPanel/FirstTut0/Text"), words));
    engine::Input::TapAt(words);
    Frames(2);
    ASSERT_TRUE(Active("Canvas/Overlay/EventPassPanel/FirstTut1"));
    ASSERT_TRUE(engine::Input::Tap("Canvas/Overlay/EventPassPanel/FirstTut1/OkBtn"));
    Frames(2);
    EXPECT_EQ(PlayerPrefs::GetInt(Schedule::EP_FIRST_TUTORIAL), 2);
    EXPECT_FALSE(Active("Canvas/Overlay/EventPassPanel/FirstTut1"));
}

}  // namespace

namespace {

// The maximum energy of 8 from the pass's "Energy" reward ends with the pass; the same prize from
// the gacha stays.
TEST_F(SeasonPassPanelTest, OnlyThePassesOwnMaximumEnergyEndsWithThePass) {
    PlayerPrefs::SetInt(Schedule::HAS_SHOW, 1);
    PlayerPrefs::SetInt(Schedule::EP_FIRST_TUTORIAL, 2);
    PlayerPrefs::SetInt(Schedule::EP_BUY_PACK, 1);
    PlayerPrefs::SetFloat(Schedule::EP_HASH, static_cast<float>(Schedule::NowLocal()) + Schedule::RunSeconds);
    auto* canvas = engine::GameObject::FindByName("Canvas");
    auto* overlay = Overlay(canvas);
    jambry::EventPassBuilder::Attach(canvas, overlay);
    Frames(3);
    // The gold reward of tier 10 in a running run.
    jambry::EventPassProgress::SetStatus(true, 9, 1);
    ASSERT_TRUE(jambry::EventPassClaims::ClaimReward(true, 9, {}));
    Frames(2);
    TapClaim();
    Seconds(3);
    EXPECT_EQ(PlayerPrefs::GetInt("MAX_ENERGY"), 8) << "kept while the run goes on";
    EXPECT_EQ(dc->Energy(), 8);
    AdvanceClock(Schedule::RunSeconds);  // the run ends
    Frames(3);
    EXPECT_EQ(PlayerPrefs::GetInt("MAX_ENERGY"), 5);
    EXPECT_EQ(dc->Energy(), 5);
    // The gacha's prize, with no run going on, stays.
    popup->Init(0, 0, 0, {jambry::RewardPanelController::MaxEnergyId}, {1}, false, "", nullptr);
    Frames(2);
    TapClaim();
    Seconds(2);
    EXPECT_EQ(PlayerPrefs::GetInt("MAX_ENERGY"), 8);
    EXPECT_EQ(dc->Energy(), 8);
}

}  // namespace
