/*
 * Builds the demo's scenes in code, one function per scene, and registers each under the name that
 * LoadScene uses. A builder creates a canvas, adds components to it, and wires texts and buttons
 * into their public fields. Most buttons get their click handler here, through an engine::Ref that
 * makes a click harmless once the component is gone; others are left empty for a controller to
 * bind in its Start. SampleScript taps buttons by paths such as Canvas/BtnBack, so object names
 * are part of what the walk-through depends on.
 */
#include "sample/SampleScenes.h"

#include "sdk/AdsUi.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sample/BackController.h"
#include "sample/LeaderboardController.h"
#include "sample/MainGameUI.h"
#include "sample/MainSampleController.h"
#include "sample/SampleIronSourceAdsController.h"
#include "sample/SampleMAXAdsController.h"
#include "sample/SampleUi.h"
#include "sample/Test.h"
#include "sample/TestAdsController.h"
#include "sample/TestEventBatch.h"
#include "sample/TestNotification.h"
#include "sample/TestSetting.h"
#include "sample/VarkelDurationSample.h"
#include "sample/VarkelSample.h"
#include "sdk/inhouse/AdInhouseController.h"
#include "sdk/inhouse/CustomAdsController.h"
#include "sdk/inhouse/VarkelAdsEventController.h"
#include "sdk/inhouse/VarkelAdsIcon.h"

#include <charconv>

namespace jambry::sample {

namespace {

using engine::GameObject;

// Used by every scene except the main one. The button goes to BackController through its field and
// gets no handler here.
void AddBack(GameObject* canvas) {
    auto* back = canvas->AddComponent<BackController>();
    back->btnBack = SampleUi::Button(canvas, "BtnBack", "Back", {-300, -860}, {}, {360, 110});
}

// Puts several components on one canvas: the samples that the buttons call, and
// MainSampleController, which fills the status texts. The controller uses the fields of MainGameUI
// without testing each one, so all its texts and buttons have to be assigned here.
void BuildMain(engine::Scene& scene) {
    auto* canvas = SampleUi::Screen(scene, "SDK sample");
    auto* ui = canvas->AddComponent<MainGameUI>();
    float y = 760;
    // Places a line at the current height and moves y down by 64 for the next. LoginStatus lands
    // at 760, UpdateMessage at 696, and the eleventh line, JsonStatus, at 120. A further line
    // would come at 56, where it would run into the Event batch button at 40.
    auto line = [&](const char* name, const char* text) {
        auto* t = SampleUi::Line(canvas, name, text, y, 34);
        y -= 64;
        return t;
    };
    ui->txtLoginStatus = line("LoginStatus", "Logging in...");
    ui->txtUpdateMessage = line("UpdateMessage", "");
    ui->txtDeviceId = line("DeviceId", "DeviceId:");
    ui->txtOS = line("OS", "OS:");
    ui->txtVersion = line("Version", "Version:");
    ui->txtPackageName = line("PackageName", "PackageName:");
    ui->txtSdkVersion = line("SdkVersion", "SdkVersion:");
    ui->txtIAPRevenue = line("Properties", "");
    auto* sample = canvas->AddComponent<VarkelSample>();
    sample->txtStatus = line("Status", "");
    sample->txtErrorMessage = line("ErrorMessage", "");
    sample->txtJsonLibraryStatus = line("JsonStatus", "");

    engine::Ref<VarkelSample> s(sample);
    // Turns a pointer to a member function into a click handler. The handler keeps a Ref, not the
    // raw pointer, so it does nothing after the component is destroyed.
    auto call = [s](void (VarkelSample::*f)()) {
        return [s, f] {
            if (auto* v = s.get()) (v->*f)();
        };
    };
    SampleUi::Button(canvas, "BtnSendEvent", "Send events", {-260, -80}, call(&VarkelSample::SendEvent));
    SampleUi::Button(canvas, "BtnCheckJson", "Check JSON", {260, -80}, call(&VarkelSample::CheckJsonLibrary));
    SampleUi::Button(canvas, "BtnProgressScore", "Progress score", {-260, -220}, call(&VarkelSample::OnProgressScore));
    SampleUi::Button(canvas, "BtnRankingEvents", "Ranking events", {260, -220}, call(&VarkelSample::OnRankingEvents));
    SampleUi::Button(canvas, "BtnFinishedEvents", "Finished events", {-260, -360}, call(&VarkelSample::OnFinishedEvents));
    SampleUi::Button(canvas, "BtnStartWatch", "Start watch", {260, -360}, call(&VarkelSample::OnStartWatch));
    SampleUi::Button(canvas, "BtnStopWatch", "Stop watch", {-260, -500}, call(&VarkelSample::OnStopWatch));
    // This button and the next two have no handler yet; MainSampleController::Start reaches them
    // through ui and adds the scene changes.
    ui->btnAdsInhouse = SampleUi::Button(canvas, "BtnAdsInhouse", "House ads", {260, -500}, {});
    ui->btnLeaderboard = SampleUi::Button(canvas, "BtnLeaderboard", "Leaderboard", {-260, -640}, {});
    ui->btnNotification = SampleUi::Button(canvas, "BtnNotification", "Notifications", {260, -640}, {});
    SampleUi::Button(canvas, "BtnEventBatch", "Event batch test", {0, 40}, [] { engine::SceneManager::LoadScene("TestEventBatch"); },
                     {460, 90});
    auto* quests = canvas->AddComponent<VarkelDurationSample>();
    engine::Ref<VarkelDurationSample> q(quests);
    // The same adapter as call, for the quest component; the member pointer's type names its
    // class, so each component needs its own.
    auto quest = [q](void (VarkelDurationSample::*f)()) {
        return [q, f] {
            if (auto* v = q.get()) (v->*f)();
        };
    };
    SampleUi::Button(canvas, "BtnStartQuest", "Start quest", {-340, -780}, quest(&VarkelDurationSample::StartQuest), {320, 110});
    SampleUi::Button(canvas, "BtnCandoneQuest", "Quest so far", {0, -780}, quest(&VarkelDurationSample::CandoneQuest), {320, 110});
    SampleUi::Button(canvas, "BtnDoneQuest", "Quest done", {340, -780}, quest(&VarkelDurationSample::DoneQuest), {320, 110});
    quests->txtQuest = SampleUi::Line(canvas, "Quest", "", -890, 34);
    canvas->AddComponent<Test>();
    canvas->AddComponent<TestSetting>();
    // The field is set right after the component is added, because Start skips the button bindings
    // when gameUI is null.
    canvas->AddComponent<MainSampleController>()->gameUI = ui;
}

// The score field is a plain text that the +100 and -100 buttons rewrite, standing in for typed
// input. LeaderboardController later parses that same text.
void BuildLeaderboard(engine::Scene& scene) {
    auto* canvas = SampleUi::Screen(scene, "Leaderboard");
    auto* board = AdsUi::AddText(canvas, "Board", "", {0, 300}, {1000, 900}, 36);
    board->alignment = engine::TextAnchor::UpperCenter;
    auto* input = SampleUi::Line(canvas, "InputScore", "0", -260, 48);
    engine::Ref<engine::Text> in(input);
    // Makes a handler that adds delta to the number shown: from "0", two taps on +100 give "200".
    // If the text does not start with a number, v keeps its 0 and the result is delta alone.
    auto add = [in](int delta) {
        return [in, delta] {
            if (!in) return;
            int v = 0;
            std::from_chars(in->text.data(), in->text.data() + in->text.size(), v);
            in->text = std::to_string(v + delta);
        };
    };
    SampleUi::Button(canvas, "BtnPlus100", "+100", {-260, -380}, add(100));
    SampleUi::Button(canvas, "BtnMinus100", "-100", {260, -380}, add(-100));
    // The controller binds these two when it starts.
    auto* update = SampleUi::Button(canvas, "BtnUpdateScore", "Update score", {-260, -520}, {});
    auto* reload = SampleUi::Button(canvas, "BtnReload", "Reload", {260, -520}, {});
    // The references are assigned after the component is added but have to be there when its Start
    // runs, since Start leaves out any button that is null.
    auto* controller = canvas->AddComponent<LeaderboardController>();
    controller->txtLeaderboard = board;
    controller->inputScore = input;
    controller->btnUpdateScore = update;
    controller->btnReload = reload;
    AddBack(canvas);
}

// Sets up the house ads beside the canvas: one object holds the in-house source and its event
// controller, another holds the manager that is given that source.
void BuildAds(engine::Scene& scene) {
    auto* canvas = SampleUi::Screen(scene, "House ads");
    auto* ads = canvas->AddComponent<TestAdsController>();
    SampleUi::Line(canvas, "TimeLabel", "Total play seconds", 600, 36);
    ads->textTime = SampleUi::Line(canvas, "TextTime", "0", 530, 48);
    engine::Ref<TestAdsController> a(ads);
    SampleUi::Button(canvas, "BtnShowInterstitial", "Interstitial", {-260, -300}, [a] {
        if (auto* t = a.get()) t->ShowInterstitial();
    });
    SampleUi::Button(canvas, "BtnShowVideo", "Rewarded video", {260, -300}, [a] {
        if (auto* t = a.get()) t->ShowVideoAds();
    });
    // The icon is instantiated from a template under the canvas, and the delay is set on the new
    // copy, leaving the template alone.
    engine::Instantiate(VarkelAdsIcon::Template({380, 720}), canvas)->GetComponent<VarkelAdsIcon>()->delay = 2;
    auto* source = GameObject::Create("AdInhouse");
    auto* inhouse = source->AddComponent<AdInhouseController>();
    source->AddComponent<VarkelAdsEventController>();
    auto* manager = GameObject::Create("CustomAdsController");
    auto* custom = manager->AddComponent<CustomAdsController>();
    custom->adInhouseController = inhouse;
    GameObject::Create("MAX", manager)->AddComponent<SampleMAXAdsController>();
    GameObject::Create("IronSource", manager)->AddComponent<SampleIronSourceAdsController>();
    AddBack(canvas);
}

void BuildNotification(engine::Scene& scene) {
    auto* canvas = SampleUi::Screen(scene, "Notifications");
    auto* n = canvas->AddComponent<TestNotification>();
    // The walk-through reads its result from this line, expecting "Claimed 2" after Claim several.
    n->txtResult = SampleUi::Line(canvas, "Result", "", 200, 40);
    engine::Ref<TestNotification> r(n);
    SampleUi::Button(canvas, "BtnClaimOne", "Claim one", {-260, -100}, [r] {
        if (auto* t = r.get()) t->ClaimOne();
    });
    SampleUi::Button(canvas, "BtnClaimSeveral", "Claim several", {260, -100}, [r] {
        if (auto* t = r.get()) t->ClaimSeveral();
    });
    AddBack(canvas);
}

// The warning is fixed text; this builder does no wiping itself. The automatic walk-through does
// not visit this scene.
void BuildEventBatch(engine::Scene& scene) {
    auto* canvas = SampleUi::Screen(scene, "Event batch");
    SampleUi::Line(canvas, "Warning", "Every stored preference was wiped", 600, 36);
    auto* batch = canvas->AddComponent<TestEventBatch>();
    engine::Ref<TestEventBatch> b(batch);
    SampleUi::Button(canvas, "BtnLogin", "Login", {-260, 0}, [b] {
        if (auto* t = b.get()) t->Login();
    });
    SampleUi::Button(canvas, "BtnSendEvent", "Send events", {260, 0}, [b] {
        if (auto* t = b.get()) t->SendEvent();
    });
    AddBack(canvas);
}

}  // namespace

// Has to run before the first LoadScene. The names are plain strings repeated in the click
// handlers, in SampleApp and in SampleScript, so a renamed scene must be changed in all of them.
void SampleScenes::Register() {
    engine::SceneManager::Register("TestEventBatch", BuildEventBatch);
    engine::SceneManager::Register("MainSampleScene", BuildMain);
    engine::SceneManager::Register("LeaderBoardScene", BuildLeaderboard);
    engine::SceneManager::Register("SampleAdsScene", BuildAds);
    engine::SceneManager::Register("TestNotification", BuildNotification);
}

}  // namespace jambry::sample
