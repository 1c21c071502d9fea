// The real app, headless, killed with SIGKILL at random moments of the grant roads it runs by
// itself at start-up: the hub paying a won level left pending, and the store handing over a
// purchase it owes (approved, and pending until it completes). The next run settles; each grant
// is then in the save exactly once. And a run that quits at any frame of its start-up leaves the
// player's records (progress, event record, quest files) as they were. Each from a clean player
// and from one mid-game; several runs at once.
// Then the roads a player drives by taps (a level won, a daily claim, a gacha roll, an event box,
// a pass claim, a purchase approved at once or held by the store), each followed in a process of
// its own and killed at a random moment of the grant: after a restart the grant is in the save
// once, or not at all and taking the road again pays it once.
#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "core/PendingWin.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Preferences.h"
#include "tests/app/ChildProcess.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Sanitizer.h"
#include "tests/support/app/ScreenStates.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using apptest::ChildProcess;
using jambry::DataController;
using jambry::GameData;
namespace fs = std::filesystem;

// 50 kills a road in the normal build. Under the address sanitizer each run of the game costs
// about ten times the CPU and takes the same code, so the sanitizer pass kills ten times a road:
// it looks for memory faults on the road, the normal pass for the rare moment that grants twice.
constexpr int kKills = testsupport::kAddressSanitizer ? 10 : 50;
constexpr int kWorkers = 5;
const char* kRuby2 = "com.brenmo.game.cooking.quorvo.jambry.ruby2";
constexpr int kRuby2Rubies = 330;
constexpr int kWinGold = 500;

enum class RoadPlayer { Clean, MidGame };

std::optional<GameData> ReadSave(const fs::path& dir) {
    auto bytes = engine::Files::ReadAll(dir / "data.dat");
    return bytes ? DataController::DecodeSave(*bytes) : std::nullopt;
}
void WriteSave(const fs::path& dir, const GameData& g) {
    ASSERT_TRUE(engine::Files::WriteAtomic(dir / "data.dat", DataController::EncodeSave(g)));
}
std::string ReceiptState(const fs::path& dir, const std::string& receipt) {
    auto text = engine::Files::ReadAll(dir / "store_receipts.json");
    auto doc = text ? engine::JsonParse(*text) : std::nullopt;
    if (!doc || !doc->contains("transactions")) return "";
    for (const auto& t : doc->at("transactions"))
        if (t.value("receipt", "") == receipt) return t.value("state", "");
    return "";
}
// The end of a run's output, for a failure message.
std::string Tail(const fs::path& out) {
    const std::string text = engine::Files::ReadAll(out).value_or("");
    return text.substr(text.size() > 1500 ? text.size() - 1500 : 0);
}
void CopyFolder(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}
// A kill ends the process, not the machine: what a write handed to the system survives it. So the
// folders of the many short runs live in memory where there is a memory file system, and the runs
// do not wait on the disk's syncs.
fs::path KillsFolder() {
    std::error_code ec;
    return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
}
// Runs jobs 0 to count - 1, kWorkers at a time; each returns "" or what went wrong, reported once all are done.
void InWorkers(int count, const std::function<std::string(int job)>& job) {
    std::atomic<int> next{0};
    std::mutex failures;
    std::vector<std::string> failed;
    auto worker = [&] {
        for (int k; (k = next++) < count;)
            if (std::string why = job(k); !why.empty()) {
                std::lock_guard lock(failures);
                failed.push_back(std::move(why));
            }
    };
    std::vector<std::thread> threads;
    for (int w = 0; w < kWorkers; ++w) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    for (const auto& f : failed) ADD_FAILURE() << f;
}

class KillRoads : public ::testing::TestWithParam<RoadPlayer> {
protected:
    KillRoads() { engine::Log::SetConsole(false); }

    static std::vector<std::string> Args(const fs::path& dir, int frames, const char* store = "approve") {
        return {JAMBRY_BIN, "--headless", "--data-dir", dir.string(), "--frames", std::to_string(frames),
                "--store", store, "--seed", "3"};
    }
    int Run(const fs::path& dir, int frames, const char* store = "approve") {
        return ChildProcess::Run(Args(dir, frames, store), dir.parent_path() / (dir.filename().string() + ".out"));
    }
    // A player who has played level 1-1 (the hub opens at start); mid-game, one further on who has
    // also run the hub once (event record, quest files, daily calendar, offers).
    void MakePlayer(const fs::path& dir) {
        ASSERT_EQ(Run(dir, 60), 0);  // the start-up has written a new player
        auto g = ReadSave(dir);
        ASSERT_TRUE(g);
        auto finish = [&](int chapter, int upTo, int state) {
            for (int id = 1; id <= upTo; ++id) {
                bool found = false;
                for (auto& l : g->levelStates)
                    if (l.chapterId == chapter && l.id == id) l.SetLevel(state), found = true;
                if (!found) g->levelStates.emplace_back(chapter, id), g->levelStates.back().SetLevel(state);
            }
        };
        finish(1, 1, 1);
        if (GetParam() == RoadPlayer::MidGame) {
            finish(1, 12, 3);
            finish(2, 2, 1);
            g->gold = 4321;
            g->ruby = 210;
            g->completedTutorials.insert(g->completedTutorials.end(), {202, 7, 209});
        }
        WriteSave(dir, *g);
        if (GetParam() == RoadPlayer::MidGame) {
            ASSERT_EQ(Run(dir, 240), 0);
        }
    }
    // Kills runs of the prepared folder at random moments, settles each with a full run, and
    // checks it; kWorkers at a time.
    template <class Check>
    void KillAtRandom(const fs::path& base, const char* store, double window, Check check) {
        InWorkers(kKills, [&](int k) -> std::string {
            std::mt19937 random(static_cast<unsigned>(1000 + k));
            const fs::path dir = base.parent_path() / ("kill" + std::to_string(k));
            CopyFolder(base, dir);
            {
                ChildProcess app(Args(dir, 100000, store), dir.parent_path() / ("kill" + std::to_string(k) + ".out"));
                std::this_thread::sleep_for(std::chrono::duration<double>(std::uniform_real_distribution<double>(0.0, window)(random)));
                app.Signal(SIGKILL);
                app.Wait();
            }
            const bool settled = Run(dir, 360) == 0;
            std::string why = settled ? check(dir) : "the run after the kill failed: " + Tail(dir.parent_path() / (dir.filename().string() + ".out"));
            fs::remove_all(dir);
            return why.empty() ? "" : "kill " + std::to_string(k) + ": " + why;
        });
    }
    // Wall time of a run over a copy of the folder up to its settled end: the window of kills.
    double Window(const fs::path& base, const char* store) {
        const fs::path dir = base.parent_path() / "timing";
        CopyFolder(base, dir);
        const auto t0 = std::chrono::steady_clock::now();
        EXPECT_EQ(Run(dir, 360, store), 0);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        fs::remove_all(dir);
        return s;
    }

    testsupport::TempDir root{KillsFolder()};
};

TEST_P(KillRoads, AWinLeftPendingIsPaidOnceWhateverMomentKillsTheHub) {
    const fs::path base = root.path() / "base";
    MakePlayer(base);
    auto g = ReadSave(base);
    ASSERT_TRUE(g);
    const int gold = g->gold;
    const int level = GetParam() == RoadPlayer::Clean ? 2 : 13;  // the next level of the player
    const int stateBefore = g->GetLevelState(1, level);
    engine::PlayerPrefs::Open(base.string());
    engine::PlayerPrefs::SetString(jambry::LevelDataController::kPendingWinKey,
                                   engine::ToJsonText(jambry::PendingWin{1, level, kWinGold, stateBefore}));
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    KillAtRandom(base, "approve", Window(base, "approve"), [&](const fs::path& dir) -> std::string {
        auto s = ReadSave(dir);
        if (!s) return "no save";
        if (s->GetLevelState(1, level) != stateBefore + 1)
            return "the win is not counted once: state " + std::to_string(s->GetLevelState(1, level));
        if (s->gold != gold + kWinGold) return "gold " + std::to_string(s->gold) + ", not " + std::to_string(gold + kWinGold);
        return "";
    });
}

// An owed purchase of 330 rubies: completed by the store (approve), or pending until the store's
// clock completes it.
TEST_P(KillRoads, AnOwedPurchaseIsGrantedOnceWhateverMomentKillsItsDelivery) {
    for (const char* state : {"completed", "pending"}) {
        SCOPED_TRACE(state);
        const fs::path base = root.path() / (std::string("base-") + state);
        MakePlayer(base);
        auto g = ReadSave(base);
        ASSERT_TRUE(g);
        const int ruby = g->ruby;
        const std::string receipt = "LS-00000001-5eed";
        const std::string receipts = std::string(R"({"next":2,"transactions":[{"receipt":")") + receipt +
                                     R"(","product":")" + kRuby2 + R"(","state":")" + state + R"("}]})";
        ASSERT_TRUE(engine::Files::WriteAtomic(base / "store_receipts.json", receipts));
        const char* store = std::string(state) == "pending" ? "pending" : "approve";
        KillAtRandom(base, store, Window(base, store), [&](const fs::path& dir) -> std::string {
            auto s = ReadSave(dir);
            if (!s) return "no save";
            if (s->ruby != ruby + kRuby2Rubies) return "rubies " + std::to_string(s->ruby) + ", not " + std::to_string(ruby + kRuby2Rubies);
            if (ReceiptState(dir, receipt) != "delivered") return "the store still owes it (" + ReceiptState(dir, receipt) + ")";
            return "";
        });
    }
}

TEST_P(KillRoads, QuittingAtAnyFrameOfTheStartUpLosesNothing) {
    const fs::path base = root.path() / "base";
    MakePlayer(base);
    auto before = ReadSave(base);
    ASSERT_TRUE(before);
    auto event = engine::Files::ReadAll(base / "event_data.dat");
    std::vector<std::pair<fs::path, std::string>> quests;
    if (fs::exists(base / "GameEvent/Quests"))
        for (const auto& f : fs::directory_iterator(base / "GameEvent/Quests"))
            quests.emplace_back(f.path().filename(), engine::Files::ReadAll(f.path()).value_or(""));
    if (GetParam() == RoadPlayer::MidGame) {
        ASSERT_TRUE(event) << "the hub wrote the event record";
        ASSERT_FALSE(quests.empty()) << "the hub wrote the quest files";
    }
    InWorkers(40, [&](int job) -> std::string {
        const int frames = job + 1;
        const fs::path dir = root.path() / ("quit" + std::to_string(frames));
        CopyFolder(base, dir);
        std::string why;
        // The run ends the normal way (a quit in the frames the service SDK starts once
        // corrupted the heap at exit), and what it left on disk is as it was.
        if (Run(dir, frames) != 0) why = "the run ended badly: " + Tail(dir.parent_path() / (dir.filename().string() + ".out"));
        auto after = ReadSave(dir);
        if (why.empty() && (!after || after->levelStates.size() != before->levelStates.size() || after->gold != before->gold ||
                            after->ruby != before->ruby))
            why = "the player's progress changed";
        if (why.empty() && event) {
            auto e0 = DataController::DecodeSave(*event);
            auto now = engine::Files::ReadAll(dir / "event_data.dat");
            auto e1 = now ? DataController::DecodeSave(*now) : std::nullopt;
            if (!e0 || !e1 || e0->levelStates.size() != e1->levelStates.size()) why = "the event record was wiped";
        }
        for (const auto& [name, text] : quests)
            if (why.empty() && engine::Files::ReadAll(dir / "GameEvent/Quests" / name).value_or("") != text)
                why = "quest file " + name.string() + " changed";
        fs::remove_all(dir);
        return why.empty() ? "" : "quit at frame " + std::to_string(frames) + ": " + why;
    });
}

INSTANTIATE_TEST_SUITE_P(Players, KillRoads, ::testing::Values(RoadPlayer::Clean, RoadPlayer::MidGame),
                         [](const auto& info) { return info.param == RoadPlayer::Clean ? "CleanPlayer" : "MidGamePlayer"; });

// What the grant roads pay, as the save and the store's receipts hold it.
struct Wallet {
    int xp = 0, gold = 0, ruby = 0, tickets = 0, items = 0, levels = 0, skins = 0, unlimitedEnergy = 0;
    int delivered = 0, charged = 0;
    bool operator==(const Wallet&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Wallet& p) {
    return o << "xp " << p.xp << ", gold " << p.gold << ", ruby " << p.ruby << ", tickets " << p.tickets << ", items "
             << p.items << ", level states " << p.levels << ", skins " << p.skins << ", unlimited energy "
             << p.unlimitedEnergy << " min, receipts delivered " << p.delivered << " of " << p.charged;
}
std::optional<Wallet> WalletIn(const fs::path& dir) {
    auto g = ReadSave(dir);
    if (!g) return std::nullopt;
    Wallet p{g->xp, g->gold, g->ruby, g->ticket1 + g->ticket2 + g->ticket3};
    for (const auto& i : g->itemStates) p.items += i.quantity;
    for (const auto& l : g->levelStates) p.levels += l.level;
    p.skins = static_cast<int>(g->customerCollection.size());
    // Unlimited energy counts down while the game runs, so two runs that paid the same grant hold
    // a few seconds apart (more under a sanitizer): it is compared in minutes, to the nearest five.
    p.unlimitedEnergy = (g->unlimitedEnergyTime + 150) / 300 * 5;
    p.delivered = static_cast<int>(g->deliveredReceipts.size());
    auto text = engine::Files::ReadAll(dir / "store_receipts.json");
    auto doc = text ? engine::JsonParse(*text) : std::nullopt;
    if (doc && doc->contains("transactions")) p.charged = static_cast<int>(doc->at("transactions").size());
    return p;
}
std::string WalletText(const std::optional<Wallet>& p) {
    std::ostringstream o;
    if (p) o << *p;
    else o << "no save";
    return o.str();
}

class KillGrantRoads : public ::testing::TestWithParam<std::string> {
protected:
    KillGrantRoads() { engine::Log::SetConsole(false); }

    // The road runner over dir: "make", "run" (killed at frame, delayUs into it, when frame >= 0) or "settle".
    int Runner(const char* what, const fs::path& dir, long long frame = -1, long long delayUs = 0) {
        std::vector<std::string> args = {JAMBRY_ROAD_RUNNER, what, GetParam(), dir.string()};
        if (frame >= 0) args.insert(args.end(), {std::to_string(frame), std::to_string(delayUs)});
        return ChildProcess::Run(args, Out(dir));
    }
    static fs::path Out(const fs::path& dir) { return dir.parent_path() / (dir.filename().string() + ".out"); }
    // The road taken to its end over a copy of base and the game started again: what it paid, and
    // the frames of the grant (from its first step to the end of the run).
    std::optional<Wallet> Taken(const fs::path& dir, long long* frames = nullptr) {
        if (Runner("run", dir) != 0) return std::nullopt;
        const std::string out = engine::Files::ReadAll(Out(dir)).value_or("");
        if (frames) {
            const auto at = out.rfind("grant frames ");
            *frames = at == std::string::npos ? 0 : std::atoll(out.c_str() + at + 13);
        }
        return Runner("settle", dir) == 0 ? WalletIn(dir) : std::nullopt;
    }

    testsupport::TempDir root{KillsFolder()};
};

TEST_P(KillGrantRoads, AKillAtAnyMomentOfTheGrantPaysItOnceOrNotAtAllAndTakingTheRoadAgainPaysItOnce) {
    const fs::path base = root.path() / "base";
    ASSERT_EQ(Runner("make", base), 0) << Tail(Out(base));
    // Nothing paid: the player as made, started once (a fresh folder writes its first save).
    const fs::path still = root.path() / "still";
    CopyFolder(base, still);
    ASSERT_EQ(Runner("settle", still), 0) << Tail(Out(still));
    const auto before = WalletIn(still);
    ASSERT_TRUE(before);
    const fs::path whole = root.path() / "whole";
    CopyFolder(base, whole);
    long long frames = 0;
    const auto paid = Taken(whole, &frames);
    ASSERT_TRUE(paid) << Tail(Out(whole));
    ASSERT_NE(*paid, *before) << "the road pays something";
    ASSERT_GT(frames, 0);

    InWorkers(kKills, [&](int k) -> std::string {
        std::mt19937 random(static_cast<unsigned>(2000 + k));
        const long long frame = std::uniform_int_distribution<long long>(0, frames - 1)(random);
        const long long delayUs = std::uniform_int_distribution<long long>(0, 1500)(random);
        const fs::path dir = root.path() / ("kill" + std::to_string(k));
        CopyFolder(base, dir);
        const std::string at = "killed at frame " + std::to_string(frame) + " of " + std::to_string(frames) + " + " +
                               std::to_string(delayUs) + " us: ";
        std::string why;
        if (Runner("run", dir, frame, delayUs) != -1) why = "the run was not killed: " + Tail(Out(dir));
        else if (Runner("settle", dir) != 0) why = "the start after the kill failed: " + Tail(Out(dir));
        else if (const auto now = WalletIn(dir); now != paid && now != before)
            why = "paid neither once nor not at all: " + WalletText(now) + "; once is " + WalletText(paid) + ", before " + WalletText(before);
        else if (now == before)
            if (const auto again = Taken(dir); again != paid)
                why = "not paid; taken again it pays " + WalletText(again) + ", not " + WalletText(paid) + (again ? "" : ": " + Tail(Out(dir)));
        if (why.empty()) fs::remove_all(dir);
        return why.empty() ? "" : at + why;
    });
}

std::vector<std::string> GrantRoadNames() {
    std::vector<std::string> out;
    for (const auto& r : testsupport::ScreenStates::GrantRoads()) out.push_back(r.name);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Roads, KillGrantRoads, ::testing::ValuesIn(GrantRoadNames()), [](const auto& info) {
    std::string n;
    for (char c : info.param) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return n;
});

}  // namespace
