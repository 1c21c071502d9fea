// The gift-code popup against jambry-backend through the service SDK: a gift paid through the
// reward popup, each failure the player can meet (unknown, used, unreadable gifts, no internet,
// no service, no answer), the trimmed code travelling as one path segment, and the popup's own
// back-stack entry.
#include "app/RewardPopupsWiring.h"
#include "core/DataController.h"
#include "core/RewardPanelController.h"
#include "core/UIController.h"
#include "core/scenes/MainMenuScene.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "kitchen/scene/RestaurantScenes.h"
#include "rewards/gift/GiftCodePanelController.h"
#include "tests/sdk/SdkClientFixture.h"

namespace {

using namespace jambry;

class GiftCode : public sdktest::SdkClientTest {
protected:
    GiftCode() {
        dc = &RestaurantScenes::EnsureServices();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        reward = BuildHubRewardPopup(canvas);
        RewardPopupsWiring::Link();
    }
    ~GiftCode() override {
        GiftCodePanelController::redeemGiftCode = {};
    }
    void LogIn() {
        MakeClient();
        ASSERT_TRUE(PumpUntil([&] { return client->IsLoggedIn(); }));
    }
    GiftCodePanelController* Open() {
        auto* obj = engine::Instantiate(GiftCodePanelController::Template(), canvas);
        Frames(2);
        return obj->GetComponent<GiftCodePanelController>();
    }
    // Taps the button at path under the object, as a person does; false when the tap would not reach it.
    bool TapIn(engine::Component* under, const std::string& path) {
        if (!engine::Input::Tap(under->gameObject()->Path() + "/" + path)) return false;
        Frames(1);
        return true;
    }
    bool TapRedeem(GiftCodePanelController* panel) { return TapIn(panel, "Frame/EnterCodeLayer/ClaimBtn"); }
    bool TapOk(GiftCodePanelController* panel) { return TapIn(panel, "Frame/FailLayer/OkBtn"); }
    bool TapClaim() { return TapIn(reward, "Panel/ClaimBtn"); }
    // Types the code and redeems it; true once the popup has its answer.
    bool Redeem(GiftCodePanelController* panel, const std::string& code) {
        panel->giftCodeIf->SetText(code);
        if (!TapRedeem(panel)) return false;
        return PumpUntil([&] { return !panel->waiting(); });
    }
    static std::string Shown(GiftCodePanelController* panel) {
        return panel->failLayer->activeSelf() ? panel->logTxt->text : std::string();
    }

    DataController* dc = nullptr;
    engine::GameObject* canvas = nullptr;
    RewardPanelController* reward = nullptr;
};

TEST_F(GiftCode, AGiftComesThroughTheRewardPopupAndThePopupGoes) {
    backend.AddGiftCode("WELCOME", R"({"RubyAmount": 100, "ItemId": [100000], "ItemAmount": [2]})");
    LogIn();
    auto* panel = Open();
    EXPECT_EQ(UIController::Instance()->GetCurrentUi(), UIType::GiftCodePanel);
    ASSERT_TRUE(Redeem(panel, "  WELCOME\t"));
    EXPECT_EQ(RequestsTo("/api/giftcode/sdk/check/WELCOME"), 1u);  // trimmed before it went out
    ASSERT_TRUE(reward->canClaimReward);
    ASSERT_EQ(reward->tmpItemIds.size(), 2u);
    EXPECT_EQ(reward->tmpItemIds[0].itemId(), 100500);
    EXPECT_EQ(reward->tmpItemIds[0].itemQuantity(), 100);
    EXPECT_EQ(reward->tmpItemIds[1].itemId(), 100000);
    EXPECT_EQ(reward->tmpItemIds[1].itemQuantity(), 2);
    EXPECT_FALSE(reward->doublingOffered());
    // The reward popup's entry is on top; the gift-code popup took its own off and is gone soon.
    EXPECT_EQ(UIController::Instance()->GetCurrentUi(), UIType::RewardPanel);
    EXPECT_EQ(UIController::Instance()->StackLenght(), 1);
    engine::Ref<GiftCodePanelController> ref(panel);
    Seconds(0.5);
    EXPECT_FALSE(ref);
    const int rubies = dc->Ruby();
    ASSERT_TRUE(TapClaim());
    EXPECT_EQ(dc->Ruby(), rubies + 100);
    EXPECT_EQ(dc->GetItemQuantity(100000), 2);
}

// Redeem and Claim tapped twice, a frame apart or while their popup closes: the code goes out
// once and its gift is paid once.
TEST_F(GiftCode, TwoTapsOnRedeemAndOnClaimCheckTheCodeOnceAndPayOnce) {
    backend.AddGiftCode("TWICE1", R"({"RubyAmount": 40})");
    backend.AddGiftCode("TWICE2", R"({"RubyAmount": 40})");
    LogIn();
    for (bool whileItCloses : {false, true}) {
        SCOPED_TRACE(whileItCloses ? "tapped again while the popup closes" : "tapped again a frame later");
        const std::string code = whileItCloses ? "TWICE2" : "TWICE1";
        auto* panel = Open();
        panel->giftCodeIf->SetText(code);
        const std::string redeem = panel->gameObject()->Path() + "/Frame/EnterCodeLayer/ClaimBtn";
        const int rubies = dc->Ruby();
        ASSERT_TRUE(engine::Input::Tap(redeem));
        Frames(1);
        if (!whileItCloses) engine::Input::Tap(redeem);  // while the code is being checked
        ASSERT_TRUE(PumpUntil([&] { return reward->canClaimReward; }));
        if (whileItCloses) {
            Seconds(0.1);
            engine::Input::Tap(redeem);
        }
        Seconds(0.6);
        EXPECT_EQ(RequestsTo("/api/giftcode/sdk/check/" + code), 1u);
        const std::string claim = reward->gameObject()->Path() + "/Panel/ClaimBtn";
        ASSERT_TRUE(engine::Input::Tap(claim));
        if (whileItCloses) Seconds(0.1);
        else Frames(1);
        engine::Input::Tap(claim);
        Seconds(0.5);
        EXPECT_EQ(dc->Ruby(), rubies + 40);
    }
}

TEST_F(GiftCode, FailuresAreShownCountedAndTheFifthClosesThePopup) {
    backend.AddGiftCode("USED", R"({"GoldAmount": 50})");
    backend.AddGiftCode("EMPTY", "");
    backend.AddGiftCode("GARBLED", "{not json");
    backend.AddGiftCode("UNEQUAL", R"({"ItemId": [100000, 110000], "ItemAmount": [1]})");
    backend.AddGiftCode("NEGATIVE", R"({"RubyAmount": -500})");
    backend.AddGiftCode("NOTHING", R"({"GoldAmount": 0})");
    LogIn();
    auto* panel = Open();
    ASSERT_TRUE(Redeem(panel, "USED"));  // the first redemption succeeds and closes this popup
    Seconds(0.5);
    ASSERT_TRUE(TapClaim());
    Seconds(0.5);

    panel = Open();
    const std::string bad = "This gift could not be opened.";
    struct Case {
        const char* code;
        std::string shown;
    };
    const Case cases[] = {{"NOPE", "This giftcode does not exist"}, {"USED", "This giftcode out of quota"},
                          {"EMPTY", bad}, {"GARBLED", bad}, {"UNEQUAL", bad}, {"NEGATIVE", bad}, {"NOTHING", bad}};
    const int rubies = dc->Ruby();
    std::vector<const char*> codes;
    for (const auto& c : cases) codes.push_back(c.code);
    for (int i = 0; i < 3; ++i) codes.push_back("NOPE");  // ten failures: two popups' worth
    for (std::size_t i = 0; i < codes.size(); ++i) {
        ASSERT_TRUE(Redeem(panel, codes[i])) << codes[i];
        if (i < std::size(cases)) {
            EXPECT_EQ(Shown(panel), cases[i].shown) << codes[i];
        }
        EXPECT_FALSE(panel->closeBtn->activeSelf()) << codes[i];
        EXPECT_FALSE(reward->canClaimReward) << codes[i];
        engine::Ref<GiftCodePanelController> ref(panel);
        ASSERT_TRUE(TapOk(panel)) << codes[i];
        if (panel->checkCount < GiftCodePanelController::MaxFailures) {
            // Up to the fourth failure the player may try another code.
            EXPECT_FALSE(panel->failLayer->activeSelf()) << codes[i];
            EXPECT_TRUE(panel->closeBtn->activeSelf()) << codes[i];
            continue;
        }
        // Closing the fifth failure closes the popup, and its stack entry goes with it.
        Seconds(0.5);
        EXPECT_FALSE(ref) << codes[i];
        EXPECT_EQ(UIController::Instance()->StackLenght(), 0);
        if (i + 1 < codes.size()) panel = Open();
    }
    EXPECT_EQ(dc->Ruby(), rubies);
}

TEST_F(GiftCode, TheCodeIsTrimmedCappedAndTravelsAsOnePathSegment) {
    const std::string hostile = "../../api/user/set?x=1#";
    backend.AddGiftCode(hostile, R"({"GoldAmount": 7})");
    LogIn();
    auto* panel = Open();
    // Blanks only: nothing goes out and nothing fails.
    panel->giftCodeIf->SetText("   ");
    ASSERT_TRUE(TapRedeem(panel));
    EXPECT_FALSE(panel->waiting());
    EXPECT_FALSE(panel->failLayer->activeSelf());
    // The field holds at most the cap.
    panel->giftCodeIf->SetText(std::string(40, 'A'));
    EXPECT_EQ(panel->giftCodeIf->text().size(), static_cast<std::size_t>(GiftCodePanelController::MaxCodeLength));

    ASSERT_TRUE(Redeem(panel, " " + hostile + " "));
    EXPECT_EQ(RequestsTo("/api/giftcode/sdk/check/" + hostile), 1u);
    EXPECT_EQ(RequestsTo("/api/user/set"), 0u);
    ASSERT_TRUE(reward->canClaimReward);
    EXPECT_EQ(reward->tmpItemIds[0].itemQuantity(), 7);
}

TEST_F(GiftCode, NoAnswerNoInternetAndNoServiceAreFailuresNotWaits) {
    // No client: the failure comes at once.
    auto* panel = Open();
    panel->giftCodeIf->SetText("WELCOME");
    ASSERT_TRUE(TapRedeem(panel));
    EXPECT_FALSE(panel->waiting());
    EXPECT_EQ(Shown(panel), "Gift codes can't be checked right now.");
    ASSERT_TRUE(TapOk(panel));

    LogIn();
    platform::Services::device().SetReachable(false);
    ASSERT_TRUE(TapRedeem(panel));
    EXPECT_EQ(Shown(panel), "No internet");
    EXPECT_EQ(RequestsTo("/api/giftcode/sdk/check/WELCOME"), 0u);
    ASSERT_TRUE(TapOk(panel));
    platform::Services::device().SetReachable(true);

    // An answer slower than the time-out: "Server error!" after 15 s, and the late answer is dropped.
    backend.AddGiftCode("SLOW", R"({"GoldAmount": 9})");
    backend.Faults().SetDelay(std::chrono::milliseconds(1500));
    panel->giftCodeIf->SetText("SLOW");
    ASSERT_TRUE(TapRedeem(panel));
    EXPECT_TRUE(panel->processingLayer->activeSelf());
    Seconds(14.5);
    EXPECT_TRUE(panel->waiting());
    Seconds(1);
    EXPECT_FALSE(panel->waiting());
    EXPECT_EQ(Shown(panel), "Server error!");
    EXPECT_FALSE(panel->processingLayer->activeSelf());
    EXPECT_EQ(panel->checkCount, 3);
    ASSERT_TRUE(PumpUntilReal([&] { return RequestsTo("/api/giftcode/sdk/check/SLOW") == 1; }, 10));
    PumpSeconds(0.5);
    EXPECT_FALSE(reward->canClaimReward);
    EXPECT_EQ(panel->checkCount, 3);
}

}  // namespace
