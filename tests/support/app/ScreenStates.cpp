/*
 * Brings the headless game to a named screen the way a player gets there, then calls the test
 * back. Visit makes a temporary folder, MakePlayer writes a save, preferences and event record
 * into it, and Follow runs the app on them. Start-up hooks create a RoadDriver, whose Update walks
 * the state's road of taps, wins and losses and quits once the awaited screen has settled. Follow
 * and the driver share g_visit, so one visit runs at a time. The tables of states and grant roads
 * are built once; an empty string means success, any other text is the reason.
 */
#include "tests/support/app/ScreenStates.h"

#include "app/App.h"
#include "core/account/DatabaseClient.h"
#include "core/DataController.h"
#include "core/EventDataController.h"
#include "core/GameData.h"
#include "core/ItemState.h"
#include "core/account/LocalConsentService.h"
#include "core/account/UMPManager.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TreeDump.h"
#include "engine/World.h"
#include "engine/ui/Selectable.h"
#include "engine/Assets.h"
#include "hub/MainMenuController.h"
#include "kitchen/GameController.h"
#include "kitchen/tutorials/StationTutorialScenes.h"
#include "platform/CloudAccount.h"
#include "platform/LocalStore.h"
#include "server/AccountService.h"
#include "server/Backend.h"
#include "platform/StoreCard.h"
#include "shop/packs/IAPStore.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/kitchen/AutoPlayer.h"

#include <cctype>
#include <fmt/format.h>
#include <ostream>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace testsupport {

namespace {

using Kind = RoadStep::Kind;
using Player = ScreenState::Player;

// Taps, back presses and waits are tried on frames divisible by this number. The automatic player
// of a Win or Lose step is not held to it and steps each frame.
constexpr int kFramesPerDecision = 8;
// 60 frames times 60 seconds times 8 is 28,800 frames. Follow gives this to the app as its limit,
// and the driver uses it to write its report just before the app stops.
constexpr long long kFrameBound = 60LL * 60 * 8;    // eight minutes of game time

// What one visit is doing; the driver lives in the app's persistent scene.
struct Visit {
    // The three pointers borrow from Follow's arguments and locals, so they are good only while
    // that call runs.
    const ScreenState* state = nullptr;
    const std::function<void()>* seen = nullptr;
    const FollowOptions* how = nullptr;
    // Index of the road step to do next. It equals the length of the road when all steps are done
    // and just the screen is awaited.
    size_t step = 0;
    int wait = 0;
    int settled = -1;  // frames since the state showed (-1: not yet)
    bool reached = false;
    std::string tree;  // the screen when the bound ran out
};
// Null between visits. The hooks check it, so the short first start that makes a save gets no
// driver and no store card or consent form from here.
Visit* g_visit = nullptr;

// Walks depth first, parents before children, and leaves out a hidden object with all that is
// below it. The ancestor named by under may be at any depth, and an object does not count as being
// under itself. An empty under accepts a match anywhere.
void Collect(engine::GameObject* g, const std::string& name, const std::string& under, bool inUnder,
             std::vector<engine::GameObject*>& out) {
    if (!g->activeInHierarchy()) return;
    if (g->name() == name && (inUnder || under.empty())) out.push_back(g);
    for (int i = 0; i < g->childCount(); ++i) Collect(g->GetChild(i), name, under, inUnder || g->name() == under, out);
}

// Over the loaded scenes and the objects kept across them (the store's card, the consent form).
std::vector<engine::GameObject*> AllShown(const std::string& name, const std::string& under) {
    std::vector<engine::GameObject*> out;
    auto& w = engine::World::Current();
    for (auto& s : w.scenes())
        if (s->isLoaded())
            for (auto* r : s->GetRootGameObjects()) Collect(r, name, under, false, out);
    if (auto* kept = w.persistent())
        for (auto* r : kept->GetRootGameObjects()) Collect(r, name, under, false, out);
    return out;
}

// Takes the first match, with the loaded scenes searched before the kept objects. An empty name
// finds nothing.
engine::GameObject* Shown(const std::string& name, const std::string& under) {
    if (name.empty()) return nullptr;
    auto all = AllShown(name, under);
    return all.empty() ? nullptr : all.front();
}

// Where a tap on each object of that step lands now, one line each.
std::string WhatTapsReach(const RoadStep& step) {
    std::string out;
    for (auto* o : AllShown(step.name, step.under)) {
        engine::Vec2 at;
        // An object with no place on the screen cannot be aimed at, so it gets no line in the
        // report.
        if (!engine::Input::ScreenCentre(o, at)) continue;
        const engine::TapHit hit = engine::Input::Raycast(at);
        out += "a tap on " + o->Path() + " lands on " + (hit.element ? hit.element->Path() : std::string("nothing")) +
               (hit.controlDisabled ? " (a control that takes no taps)" : "") + "\n";
    }
    return out;
}

// One driver lives for one run of the app. Each update either reports a timeout, waits for the
// final screen, lets the automatic player act or tries the current step.
class RoadDriver : public engine::Component {
public:
    void Update() override {
        Visit* v = g_visit;
        // Called before the check for arrival, so the caller's function still runs in frames after
        // the screen was reached.
        if (v && v->how && v->how->everyFrame) v->how->everyFrame(v->step);
        if (!v || v->reached) return;
        const ScreenState& s = *v->state;
        ++frames_;
        // The report has to be made while the world still exists: Follow reads it after the app
        // has been destroyed. Stopping two frames short of the limit leaves time for that.
        if (frames_ >= kFrameBound - 2) {
            // The step it is stuck on (or the last tap, when only the screen is awaited).
            const size_t at = v->step < s.road.size() ? v->step : s.road.size();
            if (at > 0 || v->step < s.road.size()) {
                // On a road of three steps, a driver stuck at step 1 reports on road[1]. With all
                // three done it reports on road[2], the last one, as that tap may have had no
                // effect. An empty road has no step to report on.
                const RoadStep& st = s.road[v->step < s.road.size() ? at : at - 1];
                if (st.kind == Kind::Tap) v->tree = WhatTapsReach(st);
            }
            v->tree += engine::TreeDump::Dump(engine::World::Current());
            return;
        }
        if (v->step >= s.road.size()) {
            Arrive(*v);
            return;
        }
        const RoadStep& step = s.road[v->step];
        // For these steps the name is the panel that ends the level, not something to tap. It is
        // looked for before the player acts, so the player does nothing more once the panel is up.
        if (step.kind == Kind::Win || step.kind == Kind::Lose) {
            if (Shown(step.name, step.under)) {
                Next(*v);
                return;
            }
            // The player is kept from frame to frame until the step is done. Next drops it, so a
            // later level on the same road starts with a new one.
            if (!player_ || playerKind_ != step.kind) {
                AutoPlayer::Options o;
                o.serve = step.kind == Kind::Win;
                player_ = std::make_unique<AutoPlayer>(o);
                playerKind_ = step.kind;
            }
            // There is no GameController until the level has loaded, and the player waits for it.
            if (engine::FindObjectOfType<jambry::GameController>()) player_->Step();
            return;
        }
        // Nothing is tried while the last tap's effect is still moving on the screen.
        if (v->wait > 0) {
            --v->wait;
            return;
        }
        if (frames_ % kFramesPerDecision != 0) return;
        if (step.kind == Kind::Tap) {
            // Of several so named (rows of a list), the first the tap reaches.
            bool tapped = false;
            // The assignment inside the condition is intended: the loop ends at the first object
            // that took the tap, and the result is kept for the check below.
            for (auto* o : AllShown(step.name, step.under))
                if ((tapped = TapIfItTakes(o))) break;
            if (!tapped) return Stalled(*v);
            engine::Log::Info("Screen states: tapped {} (frame {})", step.name, frames_);
            // The step counts as done as soon as the tap is queued, before its effect is known. If
            // the next step then fails to appear, Stalled comes back to this tap.
            Next(*v);
            return;
        }
        // Back and Wait steps both need the named object on the screen first. Back then presses
        // the back button; Wait has nothing more to do and moves on.
        auto* obj = Shown(step.name, step.under);
        if (!obj) return Stalled(*v);
        switch (step.kind) {
        case Kind::Back: engine::Input::PressBack(); break;
        default: break;
        }
        Next(*v);
    }

private:
    // Moves to the next step and clears what belonged to the old one. The pause of 30 frames is
    // half a second at 60 frames a second.
    void Next(Visit& v) {
        ++v.step;
        v.wait = 30;  // the tapped popup animates
        stalled_ = retaps_ = 0;
        player_.reset();
    }
    // Nothing came of the last tap for a while (the screen was still busy and let it pass): a
    // person taps that button again, a few times at most.
    void Stalled(Visit& v) {
        // Twenty decisions of eight frames are 160 frames, about 2.7 seconds at 60 frames a
        // second. A step allows three repeated taps, and the first step has no earlier tap to
        // repeat.
        if (++stalled_ < kRetapDecisions || retaps_ >= 3 || v.step == 0) return;
        stalled_ = 0;
        const RoadStep& last = v.state->road[v.step - 1];
        // A level won or lost, a back press or a wait is not done a second time.
        if (last.kind != Kind::Tap) return;
        // The same hit test applies as for the first tap. If the button is gone or covered by now,
        // nothing is tapped and the try is not counted.
        for (auto* o : AllShown(last.name, last.under))
            if (TapIfItTakes(o)) {
                engine::Log::Info("Screen states: tapped {} again (frame {})", last.name, frames_);
                ++retaps_;
                return;
            }
    }
    // Runs once the road is done. It first waits for the named object to show, then lets the
    // settle frames pass, and after that ends the run.
    void Arrive(Visit& v) {
        const ScreenState& s = *v.state;
        if (v.settled < 0) {
            // A state that names no object to show starts settling at once, which suits roads that
            // are judged by what they leave in the save.
            if (!s.shows.empty() && !Shown(s.shows, s.showsUnder)) {
                if (frames_ % kFramesPerDecision == 0) Stalled(v);
                // The back end answers in real time, however fast the frames run on a busy machine.
                if (s.cloudCopy) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return;
            }
            v.settled = 0;
            engine::Log::Info("Screen states: {} shows (frame {})", s.shows, frames_);
        }
        // The counter rises before the comparison, so a settle of 1 arrives in the same frame in
        // which the object showed. The object is not looked for again while the frames pass.
        if (++v.settled < s.settle) return;
        v.reached = true;
        // The callback runs inside the app's frame, with the world alive and the screen as shown.
        // The quit is asked for afterwards, and reached is already set, so it is called once per
        // visit.
        if (v.seen && *v.seen) (*v.seen)();
        engine::World::Current().RequestQuit();
    }

    static constexpr int kRetapDecisions = 20;  // decisions (of kFramesPerDecision frames) before a tap again
    long long frames_ = 0;
    // Decisions since the last progress, and repeated taps made for the current step.
    int stalled_ = 0, retaps_ = 0;
    std::unique_ptr<AutoPlayer> player_;
    Kind playerKind_ = Kind::Tap;
};

void InstallDriver() {
    // The hooks stay registered for the life of the process, so a second visit must not add them
    // again: it would get two drivers tapping in the same run.
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The stand-ins that ask a person: the store's card, and the consent form over every scene.
    engine::World::RegisterStartupHook(engine::StartupHook::BeforeSceneLoad, [] {
        if (!g_visit) return;
        // The card is attached only when the store in use is a LocalStore; with another kind the
        // cast gives null and nothing happens.
        if (g_visit->state->store == "ask")
            if (auto* store = dynamic_cast<platform::LocalStore*>(jambry::IAPStore::Get())) platform::StoreCard::Attach(*store);
        // The service is replaced before the first scene loads, so that scene already finds the
        // one that asks.
        if (g_visit->state->consent == "ask")
            jambry::UMPManager::SetService(std::make_unique<jambry::LocalConsentService>(true, std::nullopt));
    });
    engine::World::RegisterStartupHook(engine::StartupHook::AfterSceneLoad, [] {
        if (!g_visit) return;
        auto* obj = engine::GameObject::Create("ScreenStateDriver");
        obj->AddComponent<RoadDriver>();
        // Roads lead through several scenes, and without this the driver would go with the first
        // one.
        engine::DontDestroyOnLoad(obj);
    });
}

// The device signs in to the back end as a guest (its key kept in the data folder, as the game keeps
// it) and leaves the account's copy there: the device's save changed by the state. The device's save
// holds the account's uid, as after an earlier sign-in.
std::string KeepCloudCopy(jambry::backend::Backend& server, const std::filesystem::path& save, jambry::GameData& device,
                          const ScreenState& s) {
    // The key is kept in the save folder, so the run that follows finds the same key there and
    // signs in to the same account.
    platform::CloudCredentials credentials(save.string());
    const auto signedIn = server.Accounts().SignInGuest(engine::JsonDump({{"key", credentials.GuestKey()}}));
    auto reply = engine::JsonParse(signedIn.body);
    // Three things must hold before the uid can be read: status 200, a body that parses, and a uid
    // in it. Otherwise the server's answer becomes the reason returned.
    if (signedIn.status != 200 || !reply || !reply->contains("uid")) return "the guest could not sign in: " + signedIn.body;
    const std::string uid = (*reply)["uid"].get<std::string>();
    // device is the caller's own save, changed in place. The uid is set before the copy is taken,
    // so both sides carry it.
    device.userID = uid;
    jambry::DatabaseClient record;
    record.ClientID = uid;
    record.gameData = device;
    // Changes the account's copy alone; the device's save stays behind, and that difference is
    // what the state is about.
    s.cloudCopy(record.gameData);
    // Read after the change above, so a new save time set there also reaches the record.
    record.DateTime = record.gameData.SaveTime;
    engine::Json body;
    to_json(body, record);
    const auto written = server.Accounts().WriteRecord(uid, uid, engine::JsonDump(body));
    if (written.status != 200) return "the cloud copy could not be written: " + written.body;
    return "";
}

// A player past the first restaurant and its tutorials, with money to spend; or a beginner, with
// the first levels won and the tutorials seen.
std::string MakeStartedPlayer(const std::filesystem::path& save, const ScreenState& s, jambry::backend::Backend* server) {
    {
        // A real first start of 30 frames writes the save, so the changes below are made to data
        // in the game's own form. It may run at an earlier time than the visit when the state
        // gives a firstRun.
        jambry::AppOptions first;
        first.headless = true;
        first.frames = 30;
        first.dataDir = save;
        first.clock = s.firstRun ? s.firstRun : s.clock;
        jambry::App app(first);
        if (app.Run() != 0) return "the first start failed";
    }
    // The app has been destroyed by the end of the block above, so the files are no longer in use
    // by it.
    auto bytes = engine::Files::ReadAll(save / "data.dat");
    auto g = bytes ? jambry::DataController::DecodeSave(*bytes) : std::nullopt;
    if (!g) return "the first start left no readable save";
    // These are starting values. The state's tune comes later and may override them, as wonUpTo
    // does when it sets won levels back to 0.
    if (s.player == Player::MidGame) {
        g->energy = 5;
        g->gold = 5000;
        g->ruby = 500;
        for (int id = 1; id <= 12; ++id) g->SetLevelState(1, id, 3);
    } else {
        for (int id = 1; id <= 6; ++id) g->SetLevelState(1, id, 3);  // the hub's daily calendar opens from here
    }
    // The list is replaced, not extended, so whatever the first start recorded in it is dropped.
    g->completedTutorials = {7, 62, 202, 203, 204, 205, 207, 6000, 102000, 102001, 102002};
    // The boosters' first-time explanations on the level map (the item's id, and the id + 1 of buying it).
    for (int item : {100000, 110000, 120000, 130000}) {
        // Item 100000, for example, adds 100000 and 100001.
        g->completedTutorials.push_back(item);
        g->completedTutorials.push_back(item + 1);
    }
    if (s.tune) s.tune(*g);
    // The cloud copy is made after tune, so it starts from the tuned save, and before the save is
    // written, because it puts the account's uid into it.
    if (server)
        if (auto why = KeepCloudCopy(*server, save, *g, s); !why.empty()) return why;
    if (!engine::Files::WriteAtomic(save / "data.dat", jambry::DataController::EncodeSave(*g)))
        return "the save could not be written";
    // Event progress is kept in a file of its own, in the same encoding as the main save.
    if (s.tuneEvents) {
        // The record as the first start left it, or a fresh one when it wrote none.
        const auto file = save / jambry::EventDataController::FileName;
        auto eventBytes = engine::Files::ReadAll(file);
        // A missing file gives an empty record, but a file that does not decode is an error, since
        // replacing it would hide a broken first start.
        auto events = eventBytes ? jambry::DataController::DecodeSave(*eventBytes) : std::optional<jambry::GameData>(jambry::GameData{});
        if (!events) return "the first start left an unreadable event record";
        s.tuneEvents(*events);
        if (!engine::Files::WriteAtomic(file, jambry::DataController::EncodeSave(*events)))
            return "the event record could not be written";
    }
    if (s.tunePrefs || server) {
        auto text = engine::Files::ReadAll(save / "prefs.json");
        // With no preferences file the text is an empty JSON object. Anything that does not parse
        // to an object ends the preparation.
        auto parsed = engine::JsonParse(text.value_or("{}"));
        if (!parsed || !parsed->is_object()) return "the first start left no readable preferences";
        engine::Json& prefs = *parsed;
        if (server) {
            // Signed in as a guest at the last run: the game signs in again silently at start.
            prefs["ints"]["LOGIN_TYPE"] = 3;
            prefs["strings"]["account_provider"] = "guest";
        }
        // The function gets the visit's clock in Unix seconds, so it can place its time stamps
        // relative to the run. The clock must be set by now; MakePlayer fills it in before it
        // calls this function.
        if (s.tunePrefs) s.tunePrefs(prefs, jambry::DataController::ConvertToUnixTime(*s.clock));
        if (!engine::Files::WriteAtomic(save / "prefs.json", engine::JsonDump(prefs))) return "the preferences could not be written";
    }
    return "";
}

// A fixed noon for states that give no clock, so what they show does not change with the day on
// which the tests run.
engine::DateTime June() { return engine::DateTime::FromYmd(2026, 6, 10, 12, 0, 0); }

}  // namespace

// Makes a name that GoogleTest accepts for a parameter: "first play 1-1" becomes "first_play_1_1".
// Names that differ in punctuation alone would end up the same.
std::string ScreenStateName(const ScreenState& s) {
    std::string n;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (char c : s.name) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return n;
}

// GoogleTest finds this by its name and prints the state's name in messages instead of its raw
// bytes.
void PrintTo(const ScreenState& s, std::ostream* os) { *os << s.name; }

// Taps the object's centre, but only when the object itself would get the tap: either the control
// that was hit sits on it, or its own tap area was hit. Hidden, covered or off-screen objects give
// false and nothing is queued.
bool TapIfItTakes(const engine::GameObject* obj) {
    engine::Vec2 at;
    if (!obj || !obj->activeInHierarchy() || !engine::Input::ScreenCentre(obj, at)) return false;
    const engine::TapHit hit = engine::Input::Raycast(at);
    const bool takes = (hit.control && hit.control->gameObject() == obj) ||
                       (hit.area && hit.element == obj);
    if (!takes) return false;
    engine::Input::TapAt(at);
    return true;
}

std::string ScreenStates::Visit(const ScreenState& state, const std::function<void()>& seen) {
    // Declared before the server, so it is destroyed after it: the server keeps its data in this
    // folder.
    TempDir data;
    const auto save = data.path() / "save";
    // The account's copy of a cloud state waits on a back end of its own for the whole visit.
    std::unique_ptr<jambry::backend::Backend> server;
    if (state.cloudCopy) {
        jambry::backend::BackendOptions options;
        options.dataDir = data.path() / "backend";
        server = std::make_unique<jambry::backend::Backend>(options);
        if (!server->Start(0)) return "the back end did not start";
    }
    if (auto why = MakePlayer(state, save, server.get()); !why.empty()) return why;
    FollowOptions how;
    // The address is read after the server has started, and the run that follows connects to it.
    if (server) how.backendUrl = server->BaseUrl();
    return Follow(state, save, seen, how);
}

// Prepares the folder for Follow. A fresh player gets an empty folder, with no first start, unless
// the state asks for consent.
std::string ScreenStates::MakePlayer(const ScreenState& state, const std::filesystem::path& save,
                                     jambry::backend::Backend* server) {
    engine::Log::SetConsole(std::getenv("JAMBRY_SCREEN_LOG") != nullptr);  // the game's log, to follow a road
    std::filesystem::create_directories(save);
    // A copy, so that the default clock can be filled in without changing the caller's state.
    ScreenState s = state;
    if (!s.clock) s.clock = June();
    if (s.player != Player::Fresh)
        if (auto why = MakeStartedPlayer(save, s, server); !why.empty()) return why;
    // The value of remote_CMP is itself JSON inside a string, hence the escaped quotes. It is
    // written last, after any first start.
    if (s.consent == "ask" && !engine::Files::WriteAtomic(save / "remote_config.json", R"({"remote_CMP": "{\"type\": 1}"})"))
        return "the configuration could not be written";
    return "";
}

// Works on a folder that is already prepared and changes the save in it by playing, so a caller
// that wants the same start again has to prepare it again.
std::string ScreenStates::Follow(const ScreenState& state, const std::filesystem::path& save,
                                 const std::function<void()>& seen, const FollowOptions& how) {
    engine::Log::SetConsole(std::getenv("JAMBRY_SCREEN_LOG") != nullptr);
    InstallDriver();
    ScreenState s = state;
    if (!s.clock) s.clock = June();
    // The qualified name is needed here: inside this class, plain Visit means the method.
    testsupport::Visit v;
    v.state = &s;
    v.seen = &seen;
    v.how = &how;
    // Set before the app is made, because the start-up hooks look at it while the first scene
    // loads.
    g_visit = &v;
    jambry::AppOptions o;
    o.headless = true;
    o.frames = kFrameBound;
    o.dataDir = save;
    o.clock = s.clock;
    o.store = s.store;
    o.storeGiven = true;
    o.seed = how.seed;
    o.ads = s.ads;
    o.backendUrl = how.backendUrl;
    int rc = 0;
    {
        jambry::App app(o);
        rc = app.Run();
    }
    // Cleared after the app is gone; v is a local, and a pointer left behind would dangle in the
    // next run.
    g_visit = nullptr;
    // Reaching the screen is not enough: an app that then ends with an error code still fails the
    // visit.
    if (v.reached) return rc == 0 ? "" : "the app ended with " + std::to_string(rc);
    std::string why = state.name + ": not reached; ";
    if (v.step < s.road.size())
        why += "waiting for " + s.road[v.step].name + (s.road[v.step].under.empty() ? "" : " under " + s.road[v.step].under);
    else
        why += "the road is done but " + s.shows + " does not show";
    return why + "\n" + v.tree;
}

// Looks in the current world, so it is for use while the app runs, such as from the seen or
// everyFrame callback.
engine::GameObject* ScreenStates::Showing(const std::string& name, const std::string& under) { return Shown(name, under); }

// The pointer leads into the table that All keeps for the life of the process. An unknown name
// gives null.
const ScreenState* ScreenStates::Find(const std::string& name) {
    for (const auto& s : All())
        if (s.name == name) return &s;
    return nullptr;
}

// The first plays of the later restaurants: every restaurant before won, the levels before this
// one won, the restaurant opened on its island and its level played from the map.
namespace {
// Builds one state for each entry. For chapter 3, level 2 it is named "first play 3-2" and taps
// Restaurant3 on the hub.
std::vector<ScreenState> StationFirstPlays() {
    std::vector<ScreenState> out;
    for (const auto& e : jambry::StationTutorialScenes::Entries()) {
        ScreenState s;
        s.name = fmt::format("first play {}-{}", e.chapter, e.level);
        s.road = {{Kind::Tap, "CloseBtn", "DailyRewardPanel"},
                  {Kind::Tap, fmt::format("Restaurant{}", e.chapter), "ZoneCanvas"},
                  {Kind::Tap, "PlayBtn", ""}};  // the map's, then the boost panel's when it offers boosters
        s.shows = "MessageBox";  // the lesson's first step
        // Chapter and level are captured by value, since the function is called long after the
        // loop has ended.
        s.tune = [chapter = e.chapter, level = e.level](jambry::GameData& g) {
            for (int c = 1; c <= chapter; ++c) {
                // An earlier chapter has no limit of its own, so the loop runs until a level's
                // data does not exist. The chapter in question stops before its level: for 3-2
                // that means all of chapters 1 and 2, and level 1 of chapter 3.
                for (int id = 1; c < chapter || id < level; ++id) {
                    if (!engine::Assets::Exists(fmt::format("LevelsData/level_{}_{}", c, id))) break;
                    g.SetLevelState(c, id, 3);
                }
                // The chapter being played is left unrewarded.
                if (c < chapter) g.SetRestaurantRewarded(c);
            }
        };
        // The hub opens on the restaurant's island.
        s.tunePrefs = [zone = jambry::MainMenuController::ZoneOfRestaurant(e.chapter)](engine::Json& p, double) {
            p["ints"][jambry::MainMenuController::ZONE_INDEX] = zone;
        };
        out.push_back(std::move(s));
    }
    return out;
}
}  // namespace

namespace {
// The weekly event restaurants open: the player started more than a week ago, both runs began yesterday.
const auto eventsOpen = [](engine::Json& p, double now) {
    // A day is 86,400 seconds, so the first run lies eight days back and both event runs began one
    // day back.
    p["floats"]["first_run_timestamp"] = now - 8 * 86400;
    p["floats"]["event_time_stamp"] = now - 86400;
    p["floats"]["event_time_stamp_2"] = now - 86400;
};
// Every level of an event restaurant's first stage won: its box holds its keys, still closed.
const auto firstStageWon = [](int chapter) {
    // Meant for tuneEvents, as the levels of event restaurants are counted in the event record and
    // not in the main save.
    return [chapter](jambry::GameData& g) {
        for (int id = 1; id <= 5; ++id) g.SetLevelState(chapter, id, 3);
    };
};
// The "hub chain gacha" state leaves this mark out, because it waits for the very introduction
// that the mark suppresses.
const auto gachaShown = [](engine::Json& p, double) { p["ints"]["HasShowGacha"] = 1; };
// Further on: the second restaurant's first levels won (quests and the gacha open), tickets to roll.
const auto later = [](jambry::GameData& g) {
    for (int id = 1; id <= 3; ++id) g.SetLevelState(2, id, 3);
    g.ticket1 = g.ticket2 = g.ticket3 = 30;
};
// Puts the start of the offer ten minutes before the visit's clock.
const auto starterOpen = [](engine::Json& p, double now) { p["floats"]["starter_pack"] = now - 600; };
// The season pass shown and running, with the plays that earn its first tiles.
const auto passRunning = [](engine::Json& p, double now) {
    // The pass runs until ten days after the visit's clock.
    p["ints"]["HasShowEventPass"] = 1;
    p["ints"]["ep_FirstTutorial"] = 2;  // its first-time explanation seen
    p["ints"]["ep_CountLevelPlay"] = 30;
    p["floats"]["ep_hash"] = now + 10 * 86400;
};
// Today's daily reward taken already, so the hub's popup chain goes on to its later rows.
const auto dailyTaken = [](engine::DateTime day) {
    // Whole days are what counts: dividing the ticks drops the time of day, so noon and midnight
    // of one date give the same number. The day passed in has to match the state's clock, or the
    // reward would be due again.
    return [today = static_cast<int>(day.ticks / engine::DateTime::TicksPerDay)](jambry::GameData& g) {
        g.grantMarks["last_received_date"] = today;
    };
};
const auto january = engine::DateTime::FromYmd(2027, 1, 20, 12, 0, 0);  // the pass runs, Christmas is over
const auto tap = [](std::string name, std::string under = "") { return RoadStep{Kind::Tap, std::move(name), std::move(under)}; };
const auto win = [](std::string shows) { return RoadStep{Kind::Win, std::move(shows), ""}; };
// In most roads from the hub this comes first, as the daily panel opens over the buttons.
const RoadStep closeDaily = tap("CloseBtn", "DailyRewardPanel");
const RoadStep closeIntro = tap("CloseBtn", "EventIntro");  // the weekly restaurant's invitation
const RoadStep openCafe = tap("Restaurant1", "ZoneCanvas");
const RoadStep playFromMap = tap("PlayBtn", "LevelMapPanel");
// A level won and back in the hub, where the popup chain runs.
const RoadStep backToHub = tap("ContinueBtn", "WinPanel");
}  // namespace

const std::vector<ScreenState>& ScreenStates::All() {
    auto lose = [](std::string shows) { return RoadStep{Kind::Lose, std::move(shows), ""}; };
    auto wait = [](std::string name, std::string under = "") { return RoadStep{Kind::Wait, std::move(name), std::move(under)}; };
    const std::vector<RoadStep> toLevel = {closeDaily, openCafe, playFromMap};
    // Takes the road by value, so the shared beginning stays as it is and each row gets its own
    // longer copy.
    auto then = [](std::vector<RoadStep> road, std::initializer_list<RoadStep> more) {
        road.insert(road.end(), more.begin(), more.end());
        return road;
    };
    const auto december = engine::DateTime::FromYmd(2026, 12, 10, 12, 0, 0);
    // Only the first levels won: the next one is played in its first-play scene.
    const auto wonUpTo = [](int last) {
        return [last](jambry::GameData& g) {
            // Undoes part of the default progress. With last = 1, levels 2 to 12 go back to 0 and
            // level 1 stays won.
            for (int id = last + 1; id <= 12; ++id) g.SetLevelState(1, id, 0);
        };
    };
    // The free continue offers taken; owned continue items of each kind.
    const auto freeContinuesTaken = [](int owned) {
        return [owned](jambry::GameData& g) {
            for (int id : {100100, 100200, 100300}) {
                // An item may have no entry yet, so one is added. The iterator is taken anew from
                // insert, because growing the list can invalidate the old one.
                auto it = std::find_if(g.itemStates.begin(), g.itemStates.end(), [id](const auto& i) { return i.id == id; });
                if (it == g.itemStates.end()) it = g.itemStates.insert(g.itemStates.end(), jambry::ItemState(id));
                it->hasClaimFree = true;
                // With 0 owned the paid offer comes up; with 2 the same panel shows its UseBtn.
                it->quantity = owned;
            }
        };
    };
    const auto piggyFilling = [](jambry::GameData& g) {
        g.pbLevel = 1;
        g.pbRuby = 80;
        g.pbTimeDuration = 86400;
        // The stamp equals the default clock, so this suits states that set no clock of their own.
        g.pbTimeStamp = jambry::DataController::ConvertToUnixTime(June());
    };
    const auto piggyFull = [piggyFilling](jambry::GameData& g) {
        piggyFilling(g);
        // Set after piggyFilling, which would otherwise put the amount back to 80.
        g.pbRuby = jambry::DataController::pbStorageMilestone()[0];
    };
    const auto cheeseburgerDay = engine::DateTime::FromYmd(2026, 9, 17, 12, 0, 0);
    const auto seasonalShown = [](engine::Json& p, double now) {
        p["ints"]["HasShowCheeseBurgerDay"] = 1;
        p["floats"]["cbd_pack"] = now + 86400;
    };
    // Runs a and then b, so b wins where both set the same value. Both are held by value and
    // outlive this call.
    const auto both = [](std::function<void(jambry::GameData&)> a, std::function<void(jambry::GameData&)> b) {
        return [a, b](jambry::GameData& g) {
            a(g);
            b(g);
        };
    };
    const auto removeAdsPackDue = [](engine::Json& p, double) { p["ints"]["ShowRemoveAdsPack"] = 1; };
    const auto skinsDue = [](jambry::GameData& g) {
        for (int id = 1; id <= 5; ++id) g.SetLevelState(2, id, 3);
        g.ticket1 = g.ticket2 = g.ticket3 = 30;
    };
    const RoadStep openPass = tap("EventPassBtn");
    // Begins at the restaurant and does not close the daily panel. Rows that use it as it stands
    // add dailyTaken; the others put a closing step in front with after.
    const std::vector<RoadStep> winAndBack = {openCafe, playFromMap, win("WinPanel"), backToHub};
    const auto after = [](RoadStep first, std::vector<RoadStep> rest) {
        rest.insert(rest.begin(), std::move(first));
        return rest;
    };
    const RoadStep closeSale = tap("CloseBtn", "SalePackPanel");  // the sale pack a paying player meets first
    // Goes past the twelve levels of the default mid-game player to all fifteen set here, and
    // marks the reward as taken so that the second restaurant can be entered.
    const auto firstRestaurantWon = [](jambry::GameData& g) {
        for (int id = 1; id <= 15; ++id) g.SetLevelState(1, id, 3);
        g.SetRestaurantRewarded(1);
    };
    // Another device went further on the same account: more money, the second restaurant begun.
    const auto aheadInTheCloud = [](jambry::GameData& g) {
        // For a mid-game player with 5000 gold and 500 rubies the account's copy then holds 6000
        // and 600.
        g.gold += 1000;
        g.ruby += 100;
        for (int id = 1; id <= 3; ++id) g.SetLevelState(2, id, 3);
    };
    // An event restaurant's first level, played from its map.
    const std::vector<RoadStep> toEventLevel = {closeIntro, closeIntro, tap("EventBtn51"), tap("Level1", "EventLevelSelector"),
                                                tap("PlayBtn", "EventLevelSelector")};
    // Built at the first call and kept, so references and pointers to its rows stay valid. The
    // builder runs at once and may use the locals by reference; the functions stored in the rows
    // keep copies.
    static const std::vector<ScreenState> table = [&] {
    // Fields left out keep their defaults, and those given must follow the order in which the
    // struct declares them.
    std::vector<ScreenState> rows = {
        {.name = "start", .player = Player::Fresh, .shows = "PlayBtn", .showsUnder = "Canvas", .settle = 1},
        {.name = "loading", .player = Player::Fresh, .shows = "Tips", .settle = 1},
        {.name = "first play 1-1", .player = Player::Fresh, .shows = "TutorialTap"},
        {.name = "hub daily calendar", .shows = "DailyRewardPanel", .front = "DailyRewardPanel"},
        {.name = "hub", .road = {closeDaily}, .shows = "Hud"},
        {.name = "level map", .road = {closeDaily, openCafe}, .shows = "LevelMapPanel"},
        {.name = "booster popup", .road = {closeDaily, openCafe, tap("Booster0", "Boosters")}, .shows = "BuyItemPanel", .front = "BuyItemPanel"},
        {.name = "replay panel", .road = then(toLevel, {lose("LosePanel"), tap("ReplayBtn", "LosePanel")}), .shows = "ReplayPanel", .front = "ReplayPanel"},
        {.name = "restaurant detail", .road = {closeDaily, openCafe, tap("MachineBtn", "TabBar")}, .shows = "MachineUpgrade"},
        {.name = "restaurant ingredients", .road = {closeDaily, openCafe, tap("IngredientBtn", "TabBar")}, .shows = "IngredientUpgrade"},
        {.name = "lose", .road = then(toLevel, {lose("LosePanel")}), .shows = "LosePanel", .front = "LosePanel"},
        {.name = "level goals card", .road = toLevel, .shows = "GoalsCard"},
        {.name = "pause", .road = then(toLevel, {tap("PauseBtn", "LevelControls")}), .shows = "PausePanel", .front = "PausePanel"},
        {.name = "win", .road = then(toLevel, {win("WinPanel")}), .shows = "WinPanel", .front = "WinPanel"},
        {.name = "continue offer", .road = then(toLevel, {lose("FreeItemPanel")}), .shows = "FreeItemPanel", .front = "TutPanel"},
        {.name = "shop", .road = {closeDaily, tap("ShopIcon")}, .shows = "ShopPanel", .front = "ShopPanel"},
        {.name = "shop boosters", .road = {closeDaily, tap("ShopIcon"), tap("BoostersTab")}, .shows = "ItemPanel", .front = "ShopPanel"},
        {.name = "achievements", .road = {closeDaily, tap("AchivementBtn")}, .shows = "AchivementPanel", .front = "AchivementPanel"},
        {.name = "side menu", .road = {closeDaily, tap("SandwichBtn")}, .shows = "Items", .showsUnder = "SideMenu"},
        {.name = "settings", .road = {closeDaily, tap("SandwichBtn"), tap("SettingBtn")}, .shows = "SettingPanel", .front = "SettingPanel"},
        {.name = "languages", .road = {closeDaily, tap("SandwichBtn"), tap("SettingBtn"), tap("LanguageBtn")}, .shows = "LanguagesPanel", .front = "LanguagesPanel"},
        {.name = "christmas hub", .road = {closeDaily}, .shows = "ChristmasBtn", .clock = december},
        {.name = "hub in december", .shows = "Hud", .clock = december, .tune = later},
        // Every feature button at once: quests, awards, Christmas, gacha, sale pack, free rubies.
        {.name = "hub in december, popups closed", .road = {closeDaily, tap("CloseBtn", "ChristmasEvent"), closeDaily, wait("QuestBtn")}, .shows = "Hud", .clock = december, .tune = later},
        {.name = "quests", .road = {closeDaily, tap("QuestBtn")}, .shows = "QuestPanel", .front = "QuestPanel", .tune = later},
        {.name = "gacha", .road = {closeDaily, tap("GachaBtn")}, .shows = "GachaPanel", .front = "GachaPanel", .tune = later, .tunePrefs = gachaShown},
        {.name = "gacha prize 1", .road = {closeDaily, tap("GachaBtn"), tap("RollBtn", "Machine1")}, .shows = "ClaimBtn", .showsUnder = "RewardPopup", .front = "RewardPopup", .tune = later, .tunePrefs = gachaShown},
        {.name = "gacha prize 2", .road = {closeDaily, tap("GachaBtn"), tap("RollBtn", "Machine2")}, .shows = "ClaimBtn", .showsUnder = "RewardPopup", .front = "RewardPopup", .tune = later, .tunePrefs = gachaShown},
        {.name = "gacha prize 3", .road = {closeDaily, tap("GachaBtn"), tap("RollBtn", "Machine3")}, .shows = "ClaimBtn", .showsUnder = "RewardPopup", .front = "RewardPopup", .tune = later, .tunePrefs = gachaShown},
        {.name = "first play 1-2", .road = {openCafe, playFromMap}, .shows = "TutorialTap", .tune = wonUpTo(1)},
        {.name = "first play 1-3", .road = {openCafe, playFromMap}, .shows = "TutorialTap", .tune = wonUpTo(2)},
        {.name = "continue offer paid", .road = then(toLevel, {lose("BuyOrWatchAdsItemPanel")}), .shows = "BuyOrWatchAdsItemPanel", .front = "BuyOrWatchAdsItemPanel", .tune = freeContinuesTaken(0)},
        {.name = "continue offer owned", .road = then(toLevel, {lose("UseBtn")}), .shows = "BuyOrWatchAdsItemPanel", .front = "BuyOrWatchAdsItemPanel", .tune = freeContinuesTaken(2)},
        {.name = "store card", .road = {closeDaily, tap("ShopIcon"), tap("BuyBtn", "Pack_pack1")}, .shows = "Panel", .showsUnder = "StoreCard", .front = "StoreCard", .store = "ask"},
        {.name = "starter pack", .road = {closeDaily, tap("StarterPackBtn")}, .shows = "StarterPackPanel", .front = "StarterPackPanel", .tunePrefs = starterOpen},
        {.name = "sale pack", .road = {closeDaily, tap("OriginPackBtn")}, .shows = "SalePackPanel", .front = "SalePackPanel", .tune = later},
        {.name = "piggy bank", .road = {closeDaily, tap("PiggyBankBtn")}, .shows = "PiggyBankPanel1", .front = "PiggyBankPanel1", .tune = piggyFilling},
        {.name = "seasonal offer", .road = {closeDaily, tap("CheeseburgerDayPackBtn")}, .shows = "CheeseburgerDayPackPanel", .front = "CheeseburgerDayPackPanel", .clock = cheeseburgerDay, .tunePrefs = seasonalShown},
        {.name = "energy shop", .road = {closeDaily, tap("BuyEnergyBtn")}, .shows = "EnergyPanel", .front = "EnergyPanel", .tune = [](jambry::GameData& g) { g.energy = 0; }},
        {.name = "free ruby track", .road = {closeDaily, tap("FreeRubyBtn")}, .shows = "AdsRewardPopup", .front = "AdsRewardPopup"},
        {.name = "no-ads offer", .road = {closeDaily, tap("NoAdsBtn")}, .shows = "NoAdsPanel", .front = "NoAdsPanel", .tune = [](jambry::GameData& g) { g.canShowRemoveAds = 1; }},
        {.name = "skin shop", .road = {closeDaily, tap("CustomerPanelBtn")}, .shows = "CustomerPanel", .front = "CustomerPanel", .tune = skinsDue, .tunePrefs = [](engine::Json& p, double) { p["ints"]["HasShowCustomer"] = 1; p["ints"]["HasShowGacha"] = 1; }},
        {.name = "full piggy bank", .road = winAndBack, .shows = "PiggyBankPanel1", .front = "PiggyBankPanel1", .tune = both(piggyFull, dailyTaken(June()))},
        {.name = "christmas calendar", .road = {closeDaily, tap("CloseBtn", "ChristmasEvent"), closeDaily, tap("ChristmasBtn")}, .shows = "Panel", .showsUnder = "ChristmasEvent", .front = "ChristmasEvent", .clock = december},
        {.name = "season pass", .road = {closeDaily, openPass}, .shows = "EventPassPanel", .front = "EventPassPanel", .clock = january, .tunePrefs = passRunning},
        {.name = "season pass claim", .road = {closeDaily, openPass, tap("ClaimBtn", "PassTile1")}, .shows = "ClaimBtn", .showsUnder = "RewardPopup", .front = "RewardPopup", .clock = january, .tunePrefs = passRunning},
        {.name = "gold pass", .road = {closeDaily, openPass, tap("OpenGoldPassBtn")}, .shows = "GoldPassPanel", .front = "GoldPassPanel", .clock = january, .tunePrefs = passRunning},
        {.name = "hub chain restaurant tutorial", .player = Player::Fresh, .road = {win("WinPanel"), backToHub}, .shows = "RestaurantTutorial", .front = "RestaurantTutorial"},
        {.name = "hub chain season pass invitation", .road = after(closeDaily, winAndBack), .shows = "EventPassTutorial", .front = "EventPassTutorial", .clock = january},
        {.name = "hub chain remove-ads pack", .road = after(closeDaily, winAndBack), .shows = "RemoveAdsPackPanel", .front = "RemoveAdsPackPanel", .tunePrefs = removeAdsPackDue},
        {.name = "hub chain starter pack", .road = after(closeDaily, winAndBack), .shows = "StarterPackPanel", .front = "StarterPackPanel", .tune = wonUpTo(6)},
        {.name = "hub chain ice-cream truck", .road = {closeDaily, tap("Restaurant2", "ZoneCanvas"), tap("PlayBtn"), win("WinPanel"), backToHub}, .shows = "Car", .showsUnder = "IceCreamTruck", .tune = firstRestaurantWon},
        {.name = "hub chain seasonal offer", .road = winAndBack, .shows = "CheeseburgerDayPackPanel", .front = "CheeseburgerDayPackPanel", .clock = cheeseburgerDay, .tune = dailyTaken(cheeseburgerDay)},
        {.name = "hub chain gacha", .road = after(closeSale, winAndBack), .shows = "GachaTutorial", .front = "GachaTutorial", .tune = both(later, dailyTaken(June()))},
        {.name = "hub chain customer skins", .road = after(closeSale, winAndBack), .shows = "CustomerPanelTut", .tune = both(skinsDue, dailyTaken(June())), .tunePrefs = gachaShown},
        {.name = "hub chain detail panel", .road = winAndBack, .shows = "DetailPanel", .tune = dailyTaken(June())},
        {.name = "cloud alert", .shows = "Panel", .showsUnder = "AccountAlert", .front = "AccountAlert", .cloudCopy = aheadInTheCloud},
        {.name = "consent form", .player = Player::Fresh, .shows = "ConsentForm", .front = "ConsentForm", .consent = "ask"},
        {.name = "event intro", .shows = "EventIntro", .front = "EventIntro", .tunePrefs = eventsOpen},
        {.name = "event map 51", .road = {closeIntro, closeIntro, tap("EventBtn51")}, .shows = "Panel", .showsUnder = "EventLevelSelector", .front = "EventLevelSelector", .tunePrefs = eventsOpen},
        {.name = "event map 52", .road = {closeIntro, closeIntro, tap("EventBtn52")}, .shows = "Panel", .showsUnder = "EventLevelSelector2", .front = "EventLevelSelector2", .tunePrefs = eventsOpen},
        {.name = "event map 51 box opened", .road = {closeIntro, closeIntro, tap("EventBtn51"), tap("KeyBox", "EventLevelSelector")}, .shows = "ClaimBtn", .showsUnder = "RewardPopup", .front = "RewardPopup", .tunePrefs = eventsOpen, .tuneEvents = firstStageWon(51)},
        {.name = "event map 52 box opened", .road = {closeIntro, closeIntro, tap("EventBtn52"), tap("KeyBox", "EventLevelSelector2")}, .shows = "ClaimBtn", .showsUnder = "RewardPopup", .front = "RewardPopup", .tunePrefs = eventsOpen, .tuneEvents = firstStageWon(52)},
        {.name = "event map 51 box", .road = {closeIntro, closeIntro, tap("EventBtn51"), tap("KeyBox", "EventLevelSelector")}, .shows = "Frame", .showsUnder = "EventIntro", .front = "EventIntro", .tunePrefs = eventsOpen},
        {.name = "event map 52 box", .road = {closeIntro, closeIntro, tap("EventBtn52"), tap("KeyBox", "EventLevelSelector2")}, .shows = "Frame", .showsUnder = "EventIntro", .front = "EventIntro", .tunePrefs = eventsOpen},
        {.name = "event win", .road = then(toEventLevel, {win("EventWinPanel")}), .shows = "EventWinPanel", .front = "EventWinPanel", .tunePrefs = eventsOpen},
        {.name = "event lose", .road = then(toEventLevel, {lose("EventLosePanel")}), .shows = "EventLosePanel", .front = "EventLosePanel", .tunePrefs = eventsOpen},
    };
    // The states of the later restaurants are added last, so they come after the rows written out
    // by hand.
    for (auto& r : StationFirstPlays()) rows.push_back(std::move(r));
    return rows;
    }();
    return table;
}

// Roads that end in something being granted. The number with each road is the index of a step in
// it, counted from 0: in the gacha roll, 2 is the tap on RollBtn.
const std::vector<GrantRoad>& ScreenStates::GrantRoads() {
    const RoadStep claimReward = tap("ClaimBtn", "RewardPopup");
    // The event restaurants open, their invitations seen (they show once), so a road taken again is the same.
    const auto eventsOpenIntrosSeen = [](engine::Json& p, double now) {
        eventsOpen(p, now);
        // With both invitations marked as seen, these roads start by closing the daily panel
        // instead of two invitations.
        p["ints"]["event_intro_shown"] = 1;
        p["ints"]["event_intro_shown_2"] = 1;
    };
    // Each road from a beginner and from a player mid-game, with what it needs.
    auto both = [](std::string name, ScreenState s, size_t grantFrom) {
        std::vector<GrantRoad> out;
        // One description gives two rows, so "daily claim" becomes "daily claim/beginner" and
        // "daily claim/mid-game".
        for (auto [player, suffix] : {std::pair{Player::Beginner, "/beginner"}, std::pair{Player::MidGame, "/mid-game"}}) {
            GrantRoad r{name + suffix, s, grantFrom};
            // The state needs the full name as well, because Follow puts the state's name in its
            // failure text.
            r.state.name = r.name;
            r.state.player = player;
            out.push_back(std::move(r));
        }
        return out;
    };
    static const std::vector<GrantRoad> table = [&] {
        std::vector<GrantRoad> rows = {
            // The first play of 1-1 from an empty folder, and a level of the map mid-game.
            {"level win/fresh", {.name = "level win/fresh", .player = Player::Fresh, .road = {win("WinPanel"), backToHub}, .shows = "RestaurantTutorial", .settle = 240}, 1},
            {"level win/mid-game", {.name = "level win/mid-game", .road = {openCafe, playFromMap, win("WinPanel"), backToHub}, .settle = 300, }, 3},
        };
        // This has to come before more rows are added: the last row is still the mid-game level
        // win, whose road has no step for the daily panel.
        rows.back().state.tune = dailyTaken(June());
        const std::vector<std::vector<GrantRoad>> more = {
            both("daily claim", {.road = {tap("ClaimBtn", "DailyRewardPanel"), tap("Claim1Btn", "RewardPopup")}, .settle = 120}, 0),
            both("gacha roll", {.road = {closeDaily, tap("GachaBtn"), tap("RollBtn", "Machine1"), claimReward}, .tune = later, .tunePrefs = gachaShown, .settle = 120}, 2),
            both("event box", {.road = {closeDaily, tap("EventBtn51"), tap("KeyBox", "EventLevelSelector"), claimReward}, .tunePrefs = eventsOpenIntrosSeen, .tuneEvents = firstStageWon(51), .settle = 120}, 2),
            both("pass claim", {.road = {closeDaily, tap("EventPassBtn"), tap("ClaimBtn", "PassTile1"), claimReward}, .clock = january, .tunePrefs = passRunning, .settle = 120}, 2),
        };
        for (const auto& m : more) rows.insert(rows.end(), m.begin(), m.end());
        // A purchase approved at once, and one the store holds for a few seconds: a ruby pack of
        // the shop for a beginner, the one-time starter pack mid-game.
        for (const char* store : {"approve", "pending"}) {
            // Made into a string first, so that the text is compared and not two pointers.
            const bool held = std::string(store) == "pending";
            const std::string name = held ? "pending purchase" : "purchase";
            // These roads name no screen to wait for, so the settle frames are all the time the
            // purchase gets after the last tap: 600 frames are ten seconds at 60 frames a second,
            // 180 are three.
            const int settle = held ? 600 : 180;  // the store's approval comes a few seconds later
            ScreenState shop{.name = name + "/beginner", .player = Player::Beginner, .road = {closeDaily, tap("ShopIcon"), tap("BuyBtn", "Pack_pack1")}, .store = store, .settle = settle};
            ScreenState starter{.name = name + "/mid-game", .road = {closeDaily, tap("StarterPackBtn"), tap("BuyBtn", "StarterPackPanel")}, .tunePrefs = starterOpen, .store = store, .settle = settle};
            // Index 2 is the tap on BuyBtn in both roads.
            rows.push_back({shop.name, shop, 2});
            rows.push_back({starter.name, starter, 2});
        }
        return rows;
    }();
    return table;
}

// Searches by the full name, suffix included, such as "purchase/beginner". Null when there is no
// such road.
const GrantRoad* ScreenStates::FindGrantRoad(const std::string& name) {
    for (const auto& r : GrantRoads())
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace testsupport
