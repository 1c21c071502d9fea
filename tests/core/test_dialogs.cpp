// The game's own small dialogs: the quit confirmation of other scenes, the version label, the
// no-internet notice, the hub's internet warning and the clear-data confirmation.
#include "core/ServiceLinks.h"
#include "core/UIController.h"
#include "core/dialogs/ClearAllDataController.h"
#include "core/dialogs/EnableVersionApp.h"
#include "core/dialogs/InternetWaringPanel.h"
#include "core/dialogs/NoInternetPanel.h"
#include "core/dialogs/QuitMenuPanelController.h"
#include "core/DeviceIdentity.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/Device.h"
#include "platform/Services.h"
#include "tests/support/Taps.h"
#include "tests/core/DataFixture.h"

#include <string>
#include <vector>

using namespace jambry;
using engine::GameObject;

namespace {

// Runs without a data controller, for dialogs that must work with the UI controller alone. The
// service links are global, so they are cleared on both sides of a test: a link left set could
// hold references to the locals of a test that has ended.
class Dialogs : public testsupport::EngineTest {
protected:
    Dialogs() {
        ServiceLinks::Clear();
        ui = GameObject::Create("UIController")->AddComponent<UIController>();
    }
    ~Dialogs() override { ServiceLinks::Clear(); }
    UIController* ui = nullptr;
};

// With the data service, a canvas to open the dialogs on and the network reachable.
class SystemDialogs : public coretest::DataTest {
protected:
    SystemDialogs() {
        ServiceLinks::Clear();
        ui = GameObject::Create("UIController")->AddComponent<UIController>();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::RectTransform::Stretch(canvas);
        platform::Services::device().SetReachable(true);
    }
    // Reachability and the time scale outlive the fixture, and tests here switch the network off
    // or pause the game. Without the reset, the next test would start offline or with its time
    // stopped.
    ~SystemDialogs() override {
        ServiceLinks::Clear();
        platform::Services::device().SetReachable(true);
        engine::Time::SetTimeScale(1);
    }
    // The object must carry an Animator, as the result of the lookup is used without a check.
    static std::string State(GameObject* o) { return o->GetComponent<engine::Animator>()->GetCurrentStateName(); }
    UIController* ui = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(Dialogs, QuitMenuPanelClosesOnceWithTheTimeScaleBackAtOne) {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* backdrop = GameObject::Create("Backdrop", canvas);
    // Starts hidden, so that finding it active later proves that OnShow switched it on.
    backdrop->SetActive(false);
    auto* quit = GameObject::Create("QuitMenu", canvas)->AddComponent<QuitMenuPanelController>();
    quit->backdround = backdrop;
    // Its stay button closes it.
    auto* stay = GameObject::Create("StayBtn", quit->gameObject());
    engine::RectTransform::Place(stay, {0, 0}, {300, 120});
    stay->AddComponent<engine::Image>();
    // The listener holds a Ref and not a plain pointer, so a press that arrives after the panel is
    // gone finds null and does nothing.
    const engine::Ref<QuitMenuPanelController> ref(quit);
    stay->AddComponent<engine::Button>()->onClick.AddListener([ref] {
        if (auto* q = ref.get()) q->OnHide();
    });
    // Both rounds must end at a scale of 1, including the one that started paused at 0: closing
    // sets the scale to 1 and doesn't bring back the earlier value.
    for (float before : {1.0f, 0.0f}) {
        // The previous round leaves its shop entry behind, which would spoil the count of one
        // below.
        ui->ClearStack();
        ui->PushUitoStack(UIType::ShopPanel);  // a popup under it
        engine::Time::SetTimeScale(before);
        quit->OnShow();  // not a tap: a scene's back key opens it from code
        EXPECT_EQ(ui->GetCurrentUi(), UIType::ForceQuit);
        EXPECT_TRUE(backdrop->activeSelf());
        // If each press took an entry off the stack, the second would remove the shop popup
        // underneath and leave a count of 0.
        ASSERT_TRUE(testsupport::TapTwice(stay));  // a second press while it closes
        Frames(1);
        EXPECT_EQ(ui->StackLenght(), 1) << before;  // the popup under it keeps its entry
        EXPECT_EQ(ui->GetCurrentUi(), UIType::ShopPanel) << before;
        Seconds(0.5);  // real time passes even when paused
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << before;
        EXPECT_FALSE(backdrop->activeSelf());
    }
}

TEST_F(Dialogs, VersionLabelWithoutTheDataServiceShowsOnlyTheVersion) {
    std::vector<std::string> properties;
    // Records whatever the label would report. This fixture has no data service, so the list has
    // to stay empty to the end.
    ServiceLinks::setProperty = [&](const std::string& n, const std::string& v) { properties.push_back(n + "=" + v); };
    GameObject* o = GameObject::Create("Version");
    auto* text = o->AddComponent<engine::Text>();
    text->text = "";
    o->AddComponent<EnableVersionApp>()->txtVersion = text;
    Frames(2);
    EXPECT_EQ(text->text, "");  // not before 0.2 s
    Seconds(0.3);
    EXPECT_EQ(text->text, "Ver " + DeviceIdentity::AppVersion());
    EXPECT_TRUE(properties.empty());
}

TEST_F(SystemDialogs, TheNoInternetNoticeTakesItsOwnEntryOffWhenItCloses) {
    // Opened under a back lock (a tutorial step) or not, over another popup or not: the notice's
    // entry goes with it and nothing else is popped, also on a second press while it closes.
    struct Case { bool locked; bool overSettings; };
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        ui->ClearStack();
        // The lock set by a previous round is lifted first, so the settings popup is pushed in the
        // unlocked state in every round. The lock for this round comes after that push and before
        // the notice opens.
        ui->SetCanBack(true);
        if (c.overSettings) ui->PushUitoStack(UIType::SettingPanel);
        ui->SetCanBack(!c.locked);
        engine::Time::SetTimeScale(0);  // notices also open over a paused level
        NoInternetPanel* notice = NoInternetPanel::Open(canvas);
        ASSERT_TRUE(notice);
        EXPECT_EQ(ui->GetCurrentUi(), UIType::NoInternetPanel);
        EXPECT_EQ(ui->UINoInternet().get(), notice);
        ASSERT_TRUE(testsupport::TapTwice(engine::GameObject::FindByName("Canvas/NoInternetPanel/Frame/OkBtn")));  // the second while it closes
        Frames(1);
        // Counts what is left: the settings entry if there was one, otherwise nothing. A notice
        // that failed to leave under the lock would give one too many, and a double pop one too
        // few.
        EXPECT_EQ(ui->StackLenght(), c.overSettings ? 1 : 0) << c.locked;
        Seconds(0.3);  // real time, though the game is paused
        EXPECT_FALSE(canvas->Find("NoInternetPanel")) << c.locked;
    }
}

TEST_F(SystemDialogs, TheInternetWarningStaysUntilTheNetworkIsBack) {
    int reloads = 0;
    // The callback stands in for reloading the scene, so counting its calls shows whether and when
    // the warning decides that the network is back.
    auto* obj = engine::Instantiate(InternetWaringPanel::Template([&] { ++reloads; }), canvas);
    auto* warning = obj->GetComponent<InternetWaringPanel>();
    platform::Services::device().SetReachable(false);
    Frames(2);
    EXPECT_EQ(State(obj), "Appear");
    ASSERT_TRUE(engine::Input::Tap("Canvas/InternetWarningPanel/Frame/RetryBtn"));
    Frames(1);
    EXPECT_TRUE(warning->internetCheck->activeSelf());
    Seconds(1.0);
    // The press goes to a screen position, and whether the button takes it isn't asserted. What
    // counts is when the check begun by the first press ends.
    const auto retryAt = testsupport::CentreOf(engine::GameObject::FindByName("Canvas/InternetWarningPanel/Frame/RetryBtn"));
    engine::Input::TapAt(retryAt);  // a second press during the check starts no second one
    // This makes about 2.2 seconds since the first press but only 1.2 since the second. Had the
    // second press restarted the 2-second check, the indicator would still be showing here.
    Seconds(1.2);
    EXPECT_FALSE(warning->internetCheck->activeSelf());
    EXPECT_EQ(State(obj), "Appear");
    EXPECT_EQ(reloads, 0);

    platform::Services::device().SetReachable(true);
    ASSERT_TRUE(engine::Input::Tap("Canvas/InternetWarningPanel/Frame/RetryBtn"));
    Seconds(1.9);
    EXPECT_EQ(reloads, 0) << "the check takes 2 s";
    Seconds(0.5);
    EXPECT_EQ(reloads, 1);
    // The panel removes itself after the reload callback has run, and it leaves no entry on the UI
    // stack.
    EXPECT_FALSE(canvas->Find("InternetWarningPanel"));
    EXPECT_EQ(ui->StackLenght(), 0);
}

TEST_F(SystemDialogs, ClearingTheDataWipesTheRecordAndTheCloudCopyThenSaysSo) {
    LoadFresh();
    dc->SaveUserID("account-7");
    dc->SetGold(5000);
    dc->SaveData(false);
    std::function<void(bool)> cloudDone;
    // The callback is kept instead of being answered at once, so the test can look at the state
    // while the panel waits for the cloud.
    ServiceLinks::clearCloudAccount = [&](std::function<void(bool)> done) { cloudDone = std::move(done); };
    engine::Instantiate(ClearAllDataController::Template(), canvas);
    // This pointer is good only while the panel is open. After the final OK the panel is looked up
    // by name again.
    GameObject* panel = canvas->Find("ClearDataPanel");
    ASSERT_TRUE(engine::Input::Tap("Canvas/ClearDataPanel/Frame/Question/YesBtn"));
    Frames(1);
    ASSERT_TRUE(cloudDone) << "the cloud copy is deleted first";
    EXPECT_EQ(dc->Gold(), 5000) << "nothing is wiped before the cloud answered";
    EXPECT_TRUE(panel->Find("Frame/Waiting")->activeSelf());
    // No frame runs between this call and the checks below, so the local wipe, its save and the
    // switch to the Done page must all happen inside the callback.
    cloudDone(false);  // a refused delete still clears the local data
    EXPECT_NE(dc->Gold(), 5000);
    EXPECT_EQ(dc->GetGameData().userID, "account-7") << "the account stays the player's";
    EXPECT_TRUE(panel->Find("Frame/Done")->activeSelf());
    // Reading the file again shows that the wipe reached the disk. Both optionals are relied on: a
    // missing file would break the first dereference, and a failed decode stops at the assertion.
    auto reread = DataController::DecodeSave(*engine::Files::ReadAll(SavePath(), DataController::kMaxSaveBytes));
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->gold, dc->Gold()) << "the wipe is saved";
    ASSERT_TRUE(engine::Input::Tap("Canvas/ClearDataPanel/Frame/Done/OkBtn"));
    Seconds(0.5);
    EXPECT_FALSE(canvas->Find("ClearDataPanel"));
}

TEST_F(SystemDialogs, ClearDataOfflineOpensTheNoticeAndNoKeepsEverything) {
    LoadFresh();
    dc->SetGold(4321);
    bool asked = false;
    ServiceLinks::clearCloudAccount = [&](std::function<void(bool)>) { asked = true; };
    engine::Instantiate(ClearAllDataController::Template(), canvas);
    // The network goes away after the panel has opened, so the check has to be made when Yes is
    // pressed and not when the panel is created.
    platform::Services::device().SetReachable(false);
    ASSERT_TRUE(engine::Input::Tap("Canvas/ClearDataPanel/Frame/Question/YesBtn"));
    Frames(1);
    EXPECT_TRUE(canvas->Find("NoInternetPanel"));
    EXPECT_EQ(ui->GetCurrentUi(), UIType::NoInternetPanel);
    EXPECT_FALSE(asked);
    EXPECT_EQ(dc->Gold(), 4321);
    // The question stays open beneath the notice, and No has to work there while the device is
    // still offline.
    ASSERT_TRUE(engine::Input::Tap("Canvas/NoInternetPanel/Frame/OkBtn"));
    Seconds(0.3);
    ASSERT_TRUE(engine::Input::Tap("Canvas/ClearDataPanel/Frame/Question/NoBtn"));
    // The two waits bracket the 0.4-second closing: the panel is still there at 0.3 seconds and
    // gone at 0.5.
    Seconds(0.3);
    EXPECT_TRUE(canvas->Find("ClearDataPanel")) << "No closes after 0.4 s";
    Seconds(0.2);
    EXPECT_FALSE(canvas->Find("ClearDataPanel"));
    EXPECT_EQ(dc->Gold(), 4321);
}

}  // namespace
