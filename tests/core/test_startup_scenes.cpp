// Scene changes through the loading screen: the order of the steps, the bar values, real-time waits,
// one change at a time, and the pictures and tips the loading screen chooses.
#include "core/DataController.h"
#include "core/LoadingSceneController.h"
#include "core/Rotate.h"
#include "core/SceneController.h"
#include "core/ServiceLinks.h"
#include "tests/core/StartupFixture.h"

#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using jambry::LoadingSceneController;
using jambry::SceneController;

// Every test starts in the stub scene "Old" with one SceneController and one DataController on the
// same object. The tests go on using both after "Old" has been unloaded, so the two must outlive
// the scenes that a change removes.
class SceneChange : public coretest::StartupTest {
protected:
    SceneChange() {
        engine::SceneManager::Register("Old", coretest::BuildStubScene);
        engine::SceneManager::Register("New", coretest::BuildStubScene);
        engine::SceneManager::Register("Other", coretest::BuildStubScene);
        engine::SceneManager::LoadScene("Old");
        auto* services = engine::GameObject::Create("Services");
        scenes = services->AddComponent<SceneController>();
        dc = services->AddComponent<jambry::DataController>();
    }

    // The percent label of the loading screen, "" while there is none.
    std::string Label() const {
        // The loading scene exists only during part of a change, so each link of the lookup may be
        // null. All of those cases come back as "", which callers read as "no label this frame".
        auto* loading = engine::SceneManager::GetSceneByName("Loading");
        auto* obj = loading ? loading->Find("Canvas/Bar/Percent") : nullptr;
        auto* text = obj ? obj->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string();
    }

    // Every label shown until the change is over, in order, without repeats.
    std::vector<int> RunCollectingPercents(bool* oldSeenWhileAbove50 = nullptr) {
        // Runs the change itself, one frame at a time. The cap of 600 frames is ten seconds at 60
        // frames a second, so a change that hangs ends the loop with isChanging still true instead
        // of blocking the test run.
        std::vector<int> shown;
        for (int i = 0; i < 600 && scenes->isChanging(); ++i) {
            Frames(1);
            std::string l = Label();
            // An empty label has to be skipped before std::stoi, which throws on it. "0%" is
            // dropped too, so the list begins with the first real progress.
            if (l.empty() || l == "0%") continue;
            // std::stoi stops at the percent sign, so "82%" gives 82.
            int v = std::stoi(l);
            // Drops only a value equal to the one just before it. A bar that ran backwards would
            // therefore still show in the list, as in 82, 75, 82.
            if (shown.empty() || shown.back() != v) shown.push_back(v);
            // The flag is set here but never cleared, so the caller must start it at false.
            if (oldSeenWhileAbove50 && v > 50 && engine::SceneManager::GetSceneByName("Old")) *oldSeenWhileAbove50 = true;
        }
        return shown;
    }

    SceneController* scenes = nullptr;
    jambry::DataController* dc = nullptr;
};

// Runs the same change at normal speed and with game time stopped. At scale 0 a wait counted in
// scaled time would never end, and the change would still be running when the 600 frames are used
// up.
TEST_F(SceneChange, RunsEveryStepInOrderAndInRealTimeAtAnyTimeScale) {
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        engine::Time::SetTimeScale(scale);
        // "Old" comes from the constructor in the first round and from the return trip at the
        // loop's end in the second. This branch is taken only when that trip did not leave it
        // loaded. It brings "Old" in and makes it active before unloading the others, so some
        // scene is loaded throughout.
        if (!engine::SceneManager::GetSceneByName("Old")) {
            engine::SceneManager::LoadSceneAsync("Old");
            Frames(5);
            engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName("Old"));
            for (auto* s : engine::SceneManager::LoadedScenes())
                if (s->name() != "Old") engine::SceneManager::UnloadSceneAsync(s->name());
            Frames(3);
        }
        ASSERT_TRUE(scenes->LoadScene("New", false, false));
        // No frame has run yet, so the target scene's name must be recorded inside LoadScene
        // itself.
        EXPECT_EQ(dc->_scene, "New");
        bool oldAbove50 = false;
        auto shown = RunCollectingPercents(&oldAbove50);
        EXPECT_FALSE(oldAbove50) << "the bar passes 50% only once the old scene is gone";
        // Has to be fatal, because the next line steps back four entries from the end.
        ASSERT_GE(shown.size(), 4u);
        std::vector<int> tail(shown.end() - 4, shown.end());
        // The final fill starts at 0.82 and grows by 0.06: 82, 88, 94, and then the full bar.
        EXPECT_EQ(tail, (std::vector<int>{82, 88, 94, 100}));
        // Which values show up before the final fill depends on how far the load is at each frame,
        // so they get only an upper limit.
        for (size_t i = 0; i + 4 < shown.size(); ++i) EXPECT_LE(shown[i], 82);
        EXPECT_FALSE(scenes->isChanging());
        Frames(3);
        EXPECT_EQ(ActiveScene(), "New");
        EXPECT_EQ(engine::SceneManager::GetSceneByName("Old"), nullptr);
        EXPECT_EQ(engine::SceneManager::GetSceneByName("Loading"), nullptr);
        // Back for the next round.
        scenes->LoadScene("Old", false, false);
        RunCollectingPercents();
        Frames(3);
    }
    // The last round leaves the scale at 0, and it is engine-wide state, so it goes back to 1
    // here.
    engine::Time::SetTimeScale(1);
}

// Compares the bar's widths and not its labels, because a label shows whole percents only and says
// nothing about the exact float behind it.
TEST_F(SceneChange, FinalFillStepsReachOneExactlyInSinglePrecision) {
    // The bar's fill widths of a real change, from the start of the final fill on.
    ASSERT_TRUE(scenes->LoadScene("New", false, false));
    std::vector<float> fills;
    for (int i = 0; i < 600 && scenes->isChanging(); ++i) {
        Frames(1);
        auto* screen = engine::FindObjectOfType<LoadingSceneController>();
        auto* fill = screen ? screen->loadingForground.get() : nullptr;
        // Frames without a loading screen, or before the bar can be found, give null here and are
        // skipped.
        auto* rect = fill ? fill->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) continue;
        const float fraction = rect->sizeDelta.x / LoadingSceneController::BarWidth;
        // Turns the width back into a fraction to leave out the loading phase. A step may stand
        // for several frames, so a width equal to the last one kept is not added again.
        if (fraction >= SceneController::FillStart && (fills.empty() || fills.back() != rect->sizeDelta.x))
            fills.push_back(rect->sizeDelta.x);
    }
    ASSERT_FALSE(scenes->isChanging());
    // Three steps of 0.06 from 0.82, then the full bar: no fourth step just short of it.
    const float step = SceneController::FillStep;
    const float start = SceneController::FillStart;
    const float bar = LoadingSceneController::BarWidth;
    // The sums add the step one at a time, as start + step + step, since start + 2 * step may
    // round differently in float and the comparison is exact. The last entry is the bar width
    // itself and not a third addition.
    EXPECT_EQ(fills, (std::vector<float>{start * bar, (start + step) * bar, (start + step + step) * bar, bar}));
}

// A second request during a change is dropped, not queued: it returns false, logs, and leaves the
// recorded scene at "New". Its save flag still counts.
TEST_F(SceneChange, ARequestDuringAChangeIsRefusedWithALogAndTheSaveStillMade) {
    ASSERT_TRUE(scenes->LoadScene("New", false, false));
    // Capturing starts after the accepted request, so the "ignored" message can come only from the
    // refused one.
    engine::Log::Capture log;
    EXPECT_FALSE(scenes->LoadScene("Other", true, false));
    EXPECT_TRUE(log.Contains("ignored"));
    EXPECT_EQ(dc->_scene, "New");
    // The running change was asked for without a save, so the file here belongs to the refused
    // request.
    EXPECT_TRUE(engine::Files::Exists(SavePath())) << "a requested save is not lost";
    ASSERT_TRUE(RunUntilScene("New"));
    // One more second of frames, in which a queued "Other" would have time to appear.
    Frames(60);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Other"), nullptr);
    // Once the change is over, the next one runs.
    EXPECT_TRUE(scenes->LoadScene("Other", false, false));
    EXPECT_TRUE(RunUntilScene("Other"));
}

// The file must be absent first, so that what is read later comes from this request. No frame runs
// between the request and the read, so the save has to be asked for within LoadScene, while "Old"
// is still loaded.
TEST_F(SceneChange, SavesBeforeTheOldSceneGoesWhenAsked) {
    ASSERT_FALSE(engine::Files::Exists(SavePath()));
    dc->gameData.gold = 4321;
    scenes->LoadScene("New", true, false);
    EXPECT_TRUE(engine::SceneManager::GetSceneByName("Old"));
    auto saved = jambry::DataController::DecodeSave(*engine::Files::ReadAll(SavePath()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->gold, 4321);
    ASSERT_TRUE(RunUntilScene("New"));
}

// Goes through the whole change for each kind of request, to show that SceneController passes the
// right flavour on to the loading screen. The LoadingScreen tests further down check the choices
// themselves in more detail.
TEST_F(SceneChange, EachRequestGivesTheLoadingScreenItsFlavour) {
    engine::SceneManager::Register("MainMenu", coretest::BuildStubScene);
    struct Row {
        const char* name;
        std::function<bool()> request;
        std::string picture;  // the per-scene picture while the screen is up ("" : unchanged default)
        // Indexes into textList of the tips that are active; an empty list means that no tip may
        // show.
        std::vector<int> tips;
    };
    // The rows run in order and each starts from the scene the one before it ended in. A first win
    // of 1-7 picks picture 9 with tip 4, starting the game keeps picture 0 without a tip, and a
    // plain change shows picture 0 with tip 0.
    const std::vector<Row> rows{
        {"first win of 1-7", [&] { return scenes->LoadScenePreLevel("MainMenu", 1, 7, false); }, "loading_bg_9", {4}},
        {"start game", [&] { return scenes->LoadScene("New", false, true); }, "loading_bg_0", {}},
        {"plain", [&] { return scenes->LoadScene("Old", false, false); }, "loading_bg_0", {0}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(r.request());
        LoadingSceneController* screen = nullptr;
        // The screen appears some frames after the request, so it is looked for during up to 30
        // frames, half a second.
        for (int i = 0; i < 30 && !screen; ++i) {
            Frames(1);
            screen = engine::FindObjectOfType<LoadingSceneController>();
        }
        ASSERT_NE(screen, nullptr);
        Frames(5);  // the change polls the load every 0.06 s before it sets the screen up
        EXPECT_EQ(screen->background->sprite, r.picture);
        std::vector<int> tips;
        for (size_t i = 0; i < screen->textList.size(); ++i)
            if (screen->textList[i]->gameObject()->activeSelf()) tips.push_back(static_cast<int>(i));
        EXPECT_EQ(tips, r.tips);
        // The change must finish before the next row, because a request made while it runs is
        // refused and would fail that row's first assertion.
        for (int i = 0; i < 600 && scenes->isChanging(); ++i) Frames(1);
        Frames(3);
    }
}

// The second SceneController takes its whole GameObject with it, not just the component, and the
// first stays the instance.
TEST_F(SceneChange, ADuplicateServiceDestroysItsOwnObject) {
    auto* second = engine::GameObject::Create("Second");
    second->AddComponent<SceneController>();
    Frames(1);
    EXPECT_EQ(SceneController::Instance(), scenes);
    EXPECT_EQ(engine::GameObject::FindByName("Second"), nullptr);
}

// ---- The loading screen's choices ----

class LoadingScreen : public coretest::StartupTest {
protected:
    // Loads the loading scene directly, without a SceneController, so each test calls the screen's
    // methods by itself and no running change interferes.
    LoadingScreen() {
        auto* services = engine::GameObject::Create("Services");
        dc = services->AddComponent<jambry::DataController>();
        engine::SceneManager::LoadScene("Loading", engine::LoadSceneMode::Additive);
        screen = engine::FindObjectOfType<LoadingSceneController>();
    }
    // Replaces the loading scene, so that a choice starts from the scene's defaults and not from
    // what the last call switched on. The two frames let the unload finish first; otherwise the
    // search could find the old screen. Pointers into the previous screen are invalid afterwards.
    void Fresh() {
        engine::SceneManager::UnloadSceneAsync("Loading");
        Frames(2);
        engine::SceneManager::LoadScene("Loading", engine::LoadSceneMode::Additive);
        screen = engine::FindObjectOfType<LoadingSceneController>();
    }
    std::vector<int> ActiveTips() const {
        std::vector<int> on;
        for (size_t i = 0; i < screen->textList.size(); ++i)
            if (screen->textList[i]->gameObject()->activeSelf()) on.push_back(static_cast<int>(i));
        return on;
    }
    // Takes the number after the last underscore: "loading_bg_14" gives 14. A sprite name without
    // a number there makes std::stoi throw, which fails the test.
    int Picture() const {
        const std::string& s = screen->background->sprite;
        return std::stoi(s.substr(s.rfind('_') + 1));
    }
    bool BackgroundShown() const { return screen->background->gameObject()->activeSelf(); }

    jambry::DataController* dc = nullptr;
    LoadingSceneController* screen = nullptr;
};

// For every scene the screen picks one of two pictures, and the tip and the background object must
// match that pick. Restaurant3_1, for example, shows either picture 0 with tip 0 and the
// background hidden, or picture 3 with tip 1 and the background shown.
TEST_F(LoadingScreen, PerScenePicturesAndTipsFollowTheTable) {
    // The tip shown with each of the two pictures, as the loading screen's table gives it.
    struct Row {
        const char* scene;
        int first, second;
        // True where the first picture belongs to the normal look, in which the background object
        // is switched off.
        bool firstIsNormal;
        int tipWithFirst, tipWithSecond;
    };
    const std::vector<Row> rows{
        {"Restaurant1", 0, 1, true, 0, 1},    {"Restaurant1_2", 0, 1, true, 0, 1},
        {"Restaurant2_3", 0, 2, true, 0, 1},  {"Restaurant3_1", 0, 3, true, 0, 1},
        {"Restaurant3_3", 3, 4, false, 1, 1}, {"Restaurant4", 0, 5, true, 0, 1},
        {"Restaurant4_2", 5, 6, false, 1, 1}, {"Zones", 0, 0, true, 0, 0},
    };
    for (const auto& r : rows) {
        std::set<int> seen;
        // The pick is random, so it is repeated. With even odds, 24 rounds that all give the same
        // picture happen about once in eight million runs.
        for (int round = 0; round < 24; ++round) {
            SCOPED_TRACE(std::string(r.scene) + " round " + std::to_string(round));
            Fresh();
            screen->BackgroundLoadPerScene(r.scene, false);
            const int p = Picture();
            seen.insert(p);
            ASSERT_TRUE(p == r.first || p == r.second);
            const bool normal = r.firstIsNormal && p == r.first;
            EXPECT_EQ(BackgroundShown(), !normal);
            EXPECT_EQ(ActiveTips(), std::vector<int>{p == r.first ? r.tipWithFirst : r.tipWithSecond});
        }
        // Zones lists picture 0 twice, so its set can never hold two entries.
        if (r.first != r.second) {
            EXPECT_EQ(seen.size(), 2u) << r.scene << ": both pictures come up";
        }
    }
}

TEST_F(LoadingScreen, StartGameFlavourSwitchesDecorationsAndShowsNoTip) {
    for (bool christmas : {false, true}) {
        SCOPED_TRACE(christmas);
        // The hook outlives this pass of the loop, so the lambda copies the flag. It is set before
        // Fresh so that both the new scene and the call see it.
        jambry::ServiceLinks::isChristmasWindow = [christmas] { return christmas; };
        Fresh();
        screen->BackgroundLoadPerScene("Restaurant1_1", true);
        EXPECT_TRUE(ActiveTips().empty());
        for (auto& o : screen->objOff) EXPECT_FALSE(o->activeSelf());
        for (auto& o : screen->objOn) EXPECT_EQ(o->activeSelf(), !christmas);
        for (auto& o : screen->objOnNoel) EXPECT_EQ(o->activeSelf(), christmas);
    }
}

// Going to the main menu after a level, the picture depends on the chapter, the level id, whether
// the level was won before, and a full piggy bank.
TEST_F(LoadingScreen, LevelFlavourByFirstWinAndPiggyBank) {
    struct Row {
        const char* scene;
        int chapter, id, levelState;
        bool piggyFull;
        std::set<int> pictures;  // the pictures that may come up
        std::set<int> tips;      // the tip shown with them (empty: none)
    };
    // State 0 is a first win and fixes the picture; with state 1 several may come up. In these
    // rows a level picture's tip has an index five below the picture number: 9 goes with 4, 14
    // with 9. Picture 0 goes with tip 0.
    const std::vector<Row> rows{
        {"MainMenu", 1, 7, 0, false, {9}, {4}},
        {"MainMenu", 1, 7, 1, false, {0}, {0}},
        {"MainMenu", 3, 5, 0, false, {7}, {2}},
        {"MainMenu", 2, 4, 0, false, {14}, {9}},
        {"MainMenu", 1, 11, 0, false, {11}, {6}},
        {"MainMenu", 1, 11, 1, false, {0}, {0}},      // id 11 < 12: default
        {"MainMenu", 2, 25, 1, false, {0, 10}, {0, 5}},
        {"MainMenu", 1, 9, 1, true, {0, 9}, {0, 4}},
        {"MainMenu", 1, 3, 1, true, {0}, {0}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.chapter) + "-" + std::to_string(r.id) + " state " + std::to_string(r.levelState));
        dc->SetLevelState(r.chapter, r.id, r.levelState);
        dc->SetPbRuby(r.piggyFull ? 1000000 : 0);
        // Confirms that the amounts above really mean full and not full, since the row's
        // expectation rests on it.
        ASSERT_EQ(dc->IsFullPB(), r.piggyFull);
        for (int round = 0; round < 8; ++round) {
            Fresh();
            screen->BackgroundLoadPerLevel(r.scene, r.chapter, r.id);
            const int p = Picture();
            EXPECT_TRUE(r.pictures.count(p)) << p;
            auto tips = ActiveTips();
            // Fatal, because the next line reads tips[0].
            ASSERT_EQ(tips.size(), 1u);
            EXPECT_TRUE(r.tips.count(tips[0])) << tips[0];
            if (p == 0) {
                EXPECT_FALSE(BackgroundShown()) << "picture 0 comes with the normal look";
            }
        }
    }
}

// 1-7 in state 0 would give picture 9 on the way to the main menu. With another target the call
// changes nothing: same picture, background still on, no tip.
TEST_F(LoadingScreen, LevelFlavourToAnotherSceneKeepsTheSceneDefaults) {
    const std::string before = screen->background->sprite;
    screen->BackgroundLoadPerLevel("Restaurant2", 1, 7);
    EXPECT_EQ(screen->background->sprite, before);
    EXPECT_TRUE(BackgroundShown());
    EXPECT_TRUE(ActiveTips().empty());
}

// The percent is cut, not rounded: 0.255 reads "25%" and 0.999 reads "99%", so "100%" appears only
// with a full bar. The fill changes the width alone; the height stays fixed.
TEST_F(LoadingScreen, BarWidthAndTruncatedPercent) {
    struct Row {
        float fill;
        const char* label;
    };
    for (const Row& r : std::vector<Row>{{0.0f, "0%"}, {0.255f, "25%"}, {0.5f, "50%"}, {0.999f, "99%"}, {1.0f, "100%"}}) {
        screen->UpdateLoadingBar(r.fill);
        EXPECT_EQ(screen->txtPercent->text, r.label);
        auto* rect = screen->loadingForground->gameObject()->GetComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(rect->sizeDelta.x, r.fill * LoadingSceneController::BarWidth);
        EXPECT_FLOAT_EQ(rect->sizeDelta.y, LoadingSceneController::BarHeight);
    }
}

TEST_F(LoadingScreen, FadeOutHidesTheTipAtOnceAndClearsTheScreenIn035Seconds) {
    screen->BackgroundLoadPerScene("Zones", false);
    ASSERT_EQ(ActiveTips().size(), 1u);
    EXPECT_FLOAT_EQ(screen->FadeOutScene(), 0.35f);
    Frames(1);
    EXPECT_TRUE(ActiveTips().empty());
    EXPECT_GT(screen->randomBG->color.a, 0.0f);
    // 22 frames in all, about 0.367 s, which is just past the 0.35 s fade.
    Frames(21);
    EXPECT_FLOAT_EQ(screen->randomBG->color.a, 0.0f);
    EXPECT_FLOAT_EQ(screen->txtPercent->color.a, 0.0f);
}

TEST_F(LoadingScreen, SpinnerTurnsClockwiseAt100DegreesPerSecond) {
    auto* spinner = engine::FindObjectOfType<jambry::Rotate>();
    ASSERT_NE(spinner, nullptr);
    const float start = spinner->transform().localRotation;
    Frames(60);
    // 60 frames make one second. The difference is compared as it is, so the angle has to run on
    // below its start and not wrap round to a positive value.
    EXPECT_NEAR(spinner->transform().localRotation - start, -100.0f, 0.01f);
}

}  // namespace
