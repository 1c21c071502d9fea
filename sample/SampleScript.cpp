/*
 * Plays the demo by itself, as one long coroutine of named steps that tap buttons, push keys and
 * wait for visible or stored results. Until polls a step's condition once per frame up to a limit;
 * the first step that runs out of frames records its name and ends the run. Conditions look at
 * scene components, at the captured log and, if backend is set, at what the server received. The
 * steps build on each other, so their order matters. SampleApp reads finished, failed and failure
 * after the loop.
 */
#include "sample/SampleScript.h"

#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "sample/LeaderboardController.h"
#include "sample/MainGameUI.h"
#include "sample/TestAdsController.h"
#include "sample/TestNotification.h"
#include "sample/VarkelDurationSample.h"
#include "sample/VarkelSample.h"
#include "sdk/VarkelCore.h"
#include "sdk/inhouse/AdInhouseController.h"
#include "sdk/inhouse/VarkelInterstitialAds.h"
#include "sdk/inhouse/VarkelVideoAds.h"
#include "platform/VideoPlayer.h"
#include "sdk/services/ValidatorGiftCode.h"
#include "sdk/services/VarkelUser.h"
#include "server/Backend.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace jambry::sample {

namespace {

// Gives null when no such component exists at the moment. The conditions take that as "not yet"
// and are asked again on the next frame.
template <class T>
T* Find() {
    return engine::World::Current().FindObjectOfType<T>();
}

bool SceneIs(const char* name) {
    auto* s = engine::SceneManager::GetActiveScene();
    return s && s->name() == name;
}

bool TextIs(engine::Text* t, const std::string& v) { return t && t->text == v; }

// True once the scene has been the active one for a few frames (its components have started and
// bound their buttons).
std::function<bool()> Settled(const char* name) {
    // The count is shared, so copies of the returned function go on from the same number. Until
    // asks once per frame, so the fourth frame in a row with the scene active is the first to
    // pass; any frame in another scene starts the count again.
    auto frames = std::make_shared<int>(0);
    return [name, frames] {
        if (!SceneIs(name)) {
            *frames = 0;
            return false;
        }
        return ++*frames > 3;
    };
}

std::string DeviceId() {
    auto* c = VarkelCore::ExistingInstance();
    return c ? c->GetLoginInfo().deviceId : std::string();
}

// Events the back end received under this name.
std::size_t Received(const backend::Backend* b, const std::string& name) {
    if (!b) return 0;
    const auto events = b->Events();
    return static_cast<std::size_t>(std::count_if(events.begin(), events.end(), [&](const EventItem& e) { return e.eventName == name; }));
}

// A task-quest event of the status received.
bool ReceivedQuest(const backend::Backend* b, const std::string& status) {
    // Unlike Received, this needs a non-null back end; its caller tests for that first.
    for (const auto& e : b->Events()) {
        if (e.eventName != "task_quest_log" || !e.parameters) continue;
        for (const auto& p : *e.parameters)
            if (p.name == "status" && p.value == status) return true;
    }
    return false;
}

// The events the demo logged went out: none wait in the queue or in files, and (with the sample's
// own back end) the back end holds at least `count` of each name.
bool Delivered(const backend::Backend* b, const std::vector<std::pair<std::string, std::size_t>>& names) {
    // An event may wait in the request queue or in a file under EventData, and both must be empty.
    // A folder that does not exist counts as empty.
    if (VarkelClientCore::requestQueue().Count() != 0) return false;
    std::error_code ec;
    const auto folder = engine::Files::DataPath() / "EventData";
    if (std::filesystem::exists(folder, ec) && !std::filesystem::is_empty(folder, ec)) return false;
    // Without the sample's own back end the empty queue and folder are all that can be checked.
    if (!b) return true;
    for (const auto& [name, count] : names)
        if (Received(b, name) < count) return false;
    return true;
}

std::size_t RequestsTo(const backend::Backend* b, const std::string& path, const std::string& rankingType) {
    std::size_t n = 0;
    // Only requests answered with 200 are counted. The test with count comes before at, which
    // throws for a missing key. The back end must not be null.
    for (const auto& r : b->Requests())
        if (r.path == path && r.status == 200 && r.query.count("rankingType") && r.query.at("rankingType") == rankingType) ++n;
    return n;
}

}  // namespace

// The capture begins in Awake, before Run starts, so that later steps can search for lines logged
// while earlier ones ran.
void SampleScript::Awake() { log_ = std::make_unique<engine::Log::Capture>(); }

void SampleScript::Start() { StartRoutine(Run()); }

// Waits for one step. The condition may act as well as test: a tap is tried again each frame until
// it returns true. The arguments are taken by value because a coroutine keeps them in its own
// frame across each co_await, where a reference could outlive its object. The outcome goes back to
// Run through ok.
engine::Routine SampleScript::Until(std::string step, std::function<bool()> done, std::shared_ptr<bool> ok) {
    for (int i = 0; i < stepFrames; ++i) {
        if (done()) {
            engine::Log::Info("Sample step done: {}", step);
            *ok = true;
            co_return;
        }
        co_await engine::NextFrame();
    }
    *ok = false;
    failed = true;
    failure = step;
    engine::Log::Error("Sample step did not come true: {}", step);
}

engine::Routine SampleScript::Run() {
    auto ok = std::make_shared<bool>(false);
    auto step = [&](std::string name, std::function<bool()> done) { return Until(std::move(name), std::move(done), ok); };
    // Wraps a tap as a condition, so a button that cannot be tapped yet is retried on later frames
    // and not counted as a failure straight away.
    auto tap = [](const char* path) { return [path] { return engine::Input::Tap(path); }; };
// A macro because a failed step must co_return from Run itself, which a helper function or lambda
// could not do. Its own block gives each use a separate s. On failure it sets finished too, so the
// reader of the result has to look at failed to tell the two endings apart.
#define SAMPLE_STEP(name, cond)          \
    {                                    \
        auto s = step(name, cond);       \
        co_await std::move(s);           \
        if (!*ok) {                      \
            finished = true;             \
            engine::World::Current().RequestQuit(); \
            co_return;                   \
        }                                \
    }

    SAMPLE_STEP("logged in", [] {
        auto* ui = Find<MainGameUI>();
        return ui && TextIs(ui->txtLoginStatus.get(), "Varkel Logged");
    });
    SAMPLE_STEP("user properties shown", [this] {
        // The text is the properties object of the reply; each one shown is the server's.
        auto* ui = Find<MainGameUI>();
        if (!ui || !ui->txtIAPRevenue) return false;
        auto shown = engine::JsonParse(ui->txtIAPRevenue->text);
        if (!shown || !shown->is_object()) return false;
        if (!backend) return true;
        auto stored = backend->UserPropertiesOf(DeviceId());
        auto server = stored ? engine::JsonParse(*stored) : std::nullopt;
        if (!server) return false;
        // Compares in one direction: each property on screen must be on the server with the same
        // value, while extra ones on the server do not matter. An empty object on screen therefore
        // passes.
        for (auto it = shown->begin(); it != shown->end(); ++it)
            if (!server->contains(it.key()) || (*server)[it.key()] != it.value()) return false;
        return true;
    });
    SAMPLE_STEP("tap Send events", tap("Canvas/BtnSendEvent"));
    SAMPLE_STEP("events sent", [this] {
        return Delivered(backend, {{"resource_log", 6}, {"ad_impression_log", 1}, {"ads_log", 3}, {"level_log", 4}, {"user_data_log", 1}});
    });
    SAMPLE_STEP("tap Check JSON", tap("Canvas/BtnCheckJson"));
    SAMPLE_STEP("JSON check passed", [] {
        auto* s = Find<VarkelSample>();
        return s && TextIs(s->txtJsonLibraryStatus.get(), "Parser success");
    });
    SAMPLE_STEP("tap Start quest", tap("Canvas/BtnStartQuest"));
    SAMPLE_STEP("tap Quest done", tap("Canvas/BtnDoneQuest"));
    SAMPLE_STEP("quest logged", [] {
        auto* d = Find<VarkelDurationSample>();
        // A search with rfind limited to position 0 is a prefix test, so text after quest_1 is
        // accepted.
        return d && d->txtQuest && d->txtQuest->text.rfind("Done Quest: quest_1", 0) == 0;
    });
    SAMPLE_STEP("quest events sent", [this] {
        // The count alone could be met by two events of the same status, so start and done are
        // also looked for one by one.
        return Delivered(backend, {{"task_quest_log", 2}}) && (!backend || (ReceivedQuest(backend, "start") && ReceivedQuest(backend, "done")));
    });

    // The keys of a keyboard build, beside the buttons.
    auto press = [](engine::Key key) {
        // Pushes the key and returns true on the first call, so the step passes at once; whether
        // the key had any effect is for the next step to find out. The shared flag keeps a further
        // call from pushing it again.
        return [key, pressed = std::make_shared<bool>(false)] {
            if (!*pressed) engine::Input::PushKey(key);
            return *pressed = true;
        };
    };
    SAMPLE_STEP("press S", press(engine::Key::S));
    SAMPLE_STEP("quest started by key", [] {
        auto* d = Find<VarkelDurationSample>();
        return d && TextIs(d->txtQuest.get(), "Start Quest: quest_1");
    });
    SAMPLE_STEP("press E", press(engine::Key::E));
    // The quest text was seen as "Start Quest: quest_1" two steps earlier, so the Done text found
    // here comes from the key and not from the earlier tap on Quest done.
    SAMPLE_STEP("watch stopped by key", [this] {
        auto* d = Find<VarkelDurationSample>();
        return log_->Contains("Duration: ") && d && d->txtQuest && d->txtQuest->text.rfind("Done Quest: quest_1", 0) == 0;
    });
    SAMPLE_STEP("press Backspace", press(engine::Key::Backspace));
    SAMPLE_STEP("ranking events shown", [this] {
        // Both ids come from DemoCatalog in SampleApp. This step makes no exception for a null
        // backend, so a server given with --backend needs the same two events.
        return log_->Contains("Event Progress 64acb5dec17ff6e545ff099b") && log_->Contains("Active event timeline-1") &&
               log_->Contains("\"score\":250");
    });
    SAMPLE_STEP("press Escape", press(engine::Key::Escape));
    SAMPLE_STEP("progress score handed over", [] {
        auto* s = Find<VarkelSample>();
        return s && s->score == 701;
    });
    SAMPLE_STEP("press Return", press(engine::Key::Return));
    SAMPLE_STEP("finished events asked for", [this] {
        // Both ranking types must have been requested, each at least once.
        return !backend || (RequestsTo(backend, "/api/sdk/ranking/finishes", "1") >= 1 &&
                            RequestsTo(backend, "/api/sdk/ranking/finishes", "2") >= 1);
    });

    // The attribution id the main demo's provider gives, stored as a user property and read back.
    SAMPLE_STEP("attribution id stored", [this] {
        if (!backend) return true;
        auto stored = backend->UserPropertiesOf(DeviceId());
        auto j = stored ? engine::JsonParse(*stored) : std::nullopt;
        // The value is the one returned by the provider that MainSampleController::Start installs,
        // so the two strings must agree.
        return j && j->contains("varkelid") && (*j)["varkelid"] == "varkeliduser";
    });
    auto readBack = std::make_shared<int>(0);  // 0 not asked, 1 waiting, 2 read, 3 failed
    SAMPLE_STEP("user properties read back", [readBack] {
        // The state is set to 1 before the request goes out, so later frames do not send another
        // and a callback that fires at once is not overwritten.
        if (*readBack == 0) {
            *readBack = 1;
            VarkelUser::GetProperties(
                [readBack](const UserProperties& p) {
                    auto it = p.data.find("varkelid");
                    *readBack = it != p.data.end() && it->second == "varkeliduser" ? 2 : 3;
                },
                [readBack](std::int64_t, const std::string&) { *readBack = 3; });
        }
        // A failed or incomplete reply returns the state to 0, and the next frame asks again. This
        // repeats until the value is read or the step runs out of frames.
        if (*readBack == 3) *readBack = 0;  // asked again
        return *readBack == 2;
    });

    // The sample back end's gift code: redeemed once, then out of quota.
    auto redeemed = std::make_shared<std::vector<std::string>>();
    auto asked = std::make_shared<int>(0);
    // The lambda is wrapped in parentheses because the commas in its capture list would otherwise
    // split the macro's arguments; square brackets do not protect them.
    SAMPLE_STEP("gift code redeemed once", ([this, redeemed, asked] {
        if (!backend) return true;
        auto record = [redeemed](std::string what) { redeemed->push_back(std::move(what)); };
        // Sends two requests, the second only after the first has been answered. With asked at 0
        // the first goes out; with asked at 1 and one record the second does; from then on neither
        // test holds. The records must come out as the gift followed by a refusal.
        if (*asked == 0 || (*asked == 1 && redeemed->size() == 1)) {
            ++*asked;
            ValidatorGiftCode::RedeemGiftCode(
                "SAMPLE", [record](const std::string& gift) { record("gift " + gift); },
                [record](const std::string& message) { record("refused " + message); });
        }
        return redeemed->size() == 2 && (*redeemed)[0] == R"(gift {"ruby":5})" && (*redeemed)[1].rfind("refused ", 0) == 0;
    }));

    SAMPLE_STEP("tap Leaderboard", tap("Canvas/BtnLeaderboard"));
    // Waiting a few frames matters here, because the Update score button does nothing until
    // LeaderboardController::Start has bound it.
    SAMPLE_STEP("leaderboard scene", Settled("LeaderBoardScene"));
    SAMPLE_STEP("tap +100", tap("Canvas/BtnPlus100"));
    SAMPLE_STEP("tap +100 again", tap("Canvas/BtnPlus100"));
    SAMPLE_STEP("score typed", [] {
        auto* c = Find<LeaderboardController>();
        // The field starts at "0", so two taps of +100 make exactly "200".
        return c && TextIs(c->inputScore.get(), "200");
    });
    SAMPLE_STEP("tap Update score", tap("Canvas/BtnUpdateScore"));
    SAMPLE_STEP("score on the board", [] {
        auto* c = Find<LeaderboardController>();
        // Matches the " - " and score that LoadLeaderBoard writes after each name, so it passes
        // only once the board has been loaded again after the post.
        return c && c->txtLeaderboard && c->txtLeaderboard->text.find(" - 200") != std::string::npos;
    });
    SAMPLE_STEP("tap Back", tap("Canvas/BtnBack"));
    SAMPLE_STEP("main scene", Settled("MainSampleScene"));

    SAMPLE_STEP("tap Notifications", tap("Canvas/BtnNotification"));
    SAMPLE_STEP("notification scene", Settled("TestNotification"));
    SAMPLE_STEP("tap Claim several", tap("Canvas/BtnClaimSeveral"));
    SAMPLE_STEP("claimed", [] {
        auto* n = Find<TestNotification>();
        return n && TextIs(n->txtResult.get(), "Claimed 2");
    });
    SAMPLE_STEP("tap Back", tap("Canvas/BtnBack"));
    SAMPLE_STEP("main scene again", Settled("MainSampleScene"));

    SAMPLE_STEP("tap House ads", tap("Canvas/BtnAdsInhouse"));
    SAMPLE_STEP("house ads cached", [] {
        auto* c = AdInhouseController::Instance();
        // Waits until both kinds of ad are ready, so that the tap in the next step has a picture
        // to show.
        return SceneIs("SampleAdsScene") && c && c->IsInterstitialAdsReady() && c->IsVideoRewardAdsReady();
    });
    SAMPLE_STEP("tap Interstitial", tap("Canvas/BtnShowInterstitial"));
    SAMPLE_STEP("picture countdown over", [] {
        auto* v = Find<VarkelInterstitialAds>();
        // The close button becomes active when the countdown ends, which makes it the sign that
        // the picture can be closed.
        return v && v->closeBtn && v->closeBtn->activeSelf();
    });
    SAMPLE_STEP("tap Close", [] {
        auto* v = Find<VarkelInterstitialAds>();
        // The path is built from the ad object's own name at the time, so it holds whatever the
        // instance is called.
        return v && engine::Input::Tap(v->gameObject()->name() + "/CloseBtn");
    });
    SAMPLE_STEP("picture closed", [] { return !Find<VarkelInterstitialAds>(); });
    // Readiness is asked for again here and not carried over from before the picture was shown.
    SAMPLE_STEP("video ready again", [] {
        auto* c = AdInhouseController::Instance();
        return c && c->IsVideoRewardAdsReady();
    });
    SAMPLE_STEP("tap Rewarded video", tap("Canvas/BtnShowVideo"));
    SAMPLE_STEP("video frames playing", [] {
        auto* v = Find<VarkelVideoAds>();
        // A frame number above 0 shows that playback has moved on from the start, not merely that
        // a clip is loaded.
        return v && v->videoPlayer && v->videoPlayer->playsClip() && v->videoPlayer->frame() > 0;
    });
    SAMPLE_STEP("video rewarded", [] {
        auto* v = Find<VarkelVideoAds>();
        auto* t = Find<TestAdsController>();
        // Exactly one reward is expected; a second one would keep this condition false until the
        // step fails.
        return v && t && t->rewards == 1 && v->closeBtn && v->closeBtn->activeSelf();
    });
    SAMPLE_STEP("tap Close", [] {
        auto* v = Find<VarkelVideoAds>();
        return v && engine::Input::Tap(v->gameObject()->name() + "/CloseBtn");
    });
    SAMPLE_STEP("video closed", [] { return !Find<VarkelVideoAds>(); });
#undef SAMPLE_STEP
    engine::Log::Info("Sample walk-through complete");
    // Here finished is set with failed still false, the combination SampleApp reports as a
    // complete walk-through.
    finished = true;
    engine::World::Current().RequestQuit();
}

}  // namespace jambry::sample
