// The real app, headless, killed with SIGKILL at random moments of the grant roads it runs by
// itself at start-up: the hub paying a won level left pending, and the store handing over a
// purchase it owes (approved, and pending until it completes). The next run settles; each grant
// is then in the save exactly once. And a run that quits at any frame of its start-up leaves the
// player's records (progress, event record, quest files) as they were. Each from a clean player
// and from one mid-game; several runs at once.
#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "core/PendingWin.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Preferences.h"
#include "tests/app/ChildProcess.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <filesystem>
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

constexpr int kKills = 50;
constexpr int kWorkers = 5;
const char* kRuby2 = "com.brenmo.game.cooking.quorvo.jambry.ruby2";
constexpr int kRuby2Rubies = 330;
constexpr int kWinGold = 500;

enum class Player { Clean, MidGame };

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

class KillRoads : public ::testing::TestWithParam<Player> {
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
        if (GetParam() == Player::MidGame) {
            finish(1, 12, 3);
            finish(2, 2, 1);
            g->gold = 4321;
            g->ruby = 210;
            g->completedTutorials.insert(g->completedTutorials.end(), {202, 7, 209});
        }
        WriteSave(dir, *g);
        if (GetParam() == Player::MidGame) ASSERT_EQ(Run(dir, 240), 0);
    }
    // Kills runs of the prepared folder at random moments, settles each with a full run, and
    // checks it; kWorkers at a time.
    template <class Check>
    void KillAtRandom(const fs::path& base, const char* store, double window, Check check) {
        std::atomic<int> next{0};
        std::mutex failures;
        std::vector<std::string> failed;
        auto worker = [&](int w) {
            std::mt19937 random(static_cast<unsigned>(1000 + w));
            std::uniform_real_distribution<double> at(0.0, window);
            for (int k; (k = next++) < kKills;) {
                const fs::path dir = base.parent_path() / ("kill" + std::to_string(k));
                CopyFolder(base, dir);
                {
                    ChildProcess app(Args(dir, 100000, store), dir.parent_path() / ("kill" + std::to_string(k) + ".out"));
                    std::this_thread::sleep_for(std::chrono::duration<double>(at(random)));
                    app.Signal(SIGKILL);
                    app.Wait();
                }
                const bool settled = Run(dir, 360) == 0;
                std::string why = settled ? check(dir) : "the run after the kill failed: " + Tail(dir.parent_path() / (dir.filename().string() + ".out"));
                if (!why.empty()) {
                    std::lock_guard lock(failures);
                    failed.push_back("kill " + std::to_string(k) + ": " + why);
                }
                fs::remove_all(dir);
            }
        };
        std::vector<std::thread> threads;
        for (int w = 0; w < kWorkers; ++w) threads.emplace_back(worker, w);
        for (auto& t : threads) t.join();
        for (const auto& f : failed) ADD_FAILURE() << f;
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

    testsupport::TempDir root;
};

TEST_P(KillRoads, AWinLeftPendingIsPaidOnceWhateverMomentKillsTheHub) {
    const fs::path base = root.path() / "base";
    MakePlayer(base);
    auto g = ReadSave(base);
    ASSERT_TRUE(g);
    const int gold = g->gold;
    const int level = GetParam() == Player::Clean ? 2 : 13;  // the next level of the player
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
    if (GetParam() == Player::MidGame) {
        ASSERT_TRUE(event) << "the hub wrote the event record";
        ASSERT_FALSE(quests.empty()) << "the hub wrote the quest files";
    }
    std::atomic<int> next{1};
    std::mutex failures;
    std::vector<std::string> failed;
    auto worker = [&] {
        for (int frames; (frames = next++) <= 40;) {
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
            if (!why.empty()) {
                std::lock_guard lock(failures);
                failed.push_back("quit at frame " + std::to_string(frames) + ": " + why);
            }
            fs::remove_all(dir);
        }
    };
    std::vector<std::thread> threads;
    for (int w = 0; w < kWorkers; ++w) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    for (const auto& f : failed) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(Players, KillRoads, ::testing::Values(Player::Clean, Player::MidGame),
                         [](const auto& info) { return info.param == Player::Clean ? "CleanPlayer" : "MidGamePlayer"; });

}  // namespace
