#include "sample/SampleScript.h"

#include "engine/Input.h"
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

#include <memory>

namespace jambry::sample {

namespace {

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
    auto frames = std::make_shared<int>(0);
    return [name, frames] {
        if (!SceneIs(name)) {
            *frames = 0;
            return false;
        }
        return ++*frames > 3;
    };
}

}  // namespace

void SampleScript::Start() { StartRoutine(Run()); }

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
    auto tap = [](const char* path) { return [path] { return engine::Input::Tap(path); }; };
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
    SAMPLE_STEP("user properties shown", [] {
        auto* ui = Find<MainGameUI>();
        return ui && ui->txtIAPRevenue && !ui->txtIAPRevenue->text.empty();
    });
    SAMPLE_STEP("tap Send events", tap("Canvas/BtnSendEvent"));
    SAMPLE_STEP("tap Check JSON", tap("Canvas/BtnCheckJson"));
    SAMPLE_STEP("JSON check passed", [] {
        auto* s = Find<VarkelSample>();
        return s && TextIs(s->txtJsonLibraryStatus.get(), "Parser success");
    });
    SAMPLE_STEP("tap Start quest", tap("Canvas/BtnStartQuest"));
    SAMPLE_STEP("tap Quest done", tap("Canvas/BtnDoneQuest"));
    SAMPLE_STEP("quest logged", [] {
        auto* d = Find<VarkelDurationSample>();
        return d && d->txtQuest && d->txtQuest->text.rfind("Done Quest: quest_1", 0) == 0;
    });
    SAMPLE_STEP("events sent", [] { return VarkelClientCore::requestQueue().Count() == 0; });

    SAMPLE_STEP("tap Leaderboard", tap("Canvas/BtnLeaderboard"));
    SAMPLE_STEP("leaderboard scene", Settled("LeaderBoardScene"));
    SAMPLE_STEP("tap +100", tap("Canvas/BtnPlus100"));
    SAMPLE_STEP("tap +100 again", tap("Canvas/BtnPlus100"));
    SAMPLE_STEP("score typed", [] {
        auto* c = Find<LeaderboardController>();
        return c && TextIs(c->inputScore.get(), "200");
    });
    SAMPLE_STEP("tap Update score", tap("Canvas/BtnUpdateScore"));
    SAMPLE_STEP("score on the board", [] {
        auto* c = Find<LeaderboardController>();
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
        return SceneIs("SampleAdsScene") && c && c->IsInterstitialAdsReady() && c->IsVideoRewardAdsReady();
    });
    SAMPLE_STEP("tap Interstitial", tap("Canvas/BtnShowInterstitial"));
    SAMPLE_STEP("picture countdown over", [] {
        auto* v = Find<VarkelInterstitialAds>();
        return v && v->closeBtn && v->closeBtn->activeSelf();
    });
    SAMPLE_STEP("tap Close", [] {
        auto* v = Find<VarkelInterstitialAds>();
        return v && engine::Input::Tap(v->gameObject()->name() + "/CloseBtn");
    });
    SAMPLE_STEP("picture closed", [] { return !Find<VarkelInterstitialAds>(); });
    SAMPLE_STEP("video ready again", [] {
        auto* c = AdInhouseController::Instance();
        return c && c->IsVideoRewardAdsReady();
    });
    SAMPLE_STEP("tap Rewarded video", tap("Canvas/BtnShowVideo"));
    SAMPLE_STEP("video rewarded", [] {
        auto* v = Find<VarkelVideoAds>();
        auto* t = Find<TestAdsController>();
        return v && t && t->rewards == 1 && v->closeBtn && v->closeBtn->activeSelf();
    });
    SAMPLE_STEP("tap Close", [] {
        auto* v = Find<VarkelVideoAds>();
        return v && engine::Input::Tap(v->gameObject()->name() + "/CloseBtn");
    });
    SAMPLE_STEP("video closed", [] { return !Find<VarkelVideoAds>(); });
#undef SAMPLE_STEP
    engine::Log::Info("Sample walk-through complete");
    finished = true;
    engine::World::Current().RequestQuit();
}

}  // namespace jambry::sample
