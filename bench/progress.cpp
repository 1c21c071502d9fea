// The progress queries a frame, a popup or a quest asks, for a player who has finished every
// level of every built-in restaurant (each at its last tier): the keys, the unlocked restaurants,
// the highest passed level and the level reached in a restaurant.
// Target: each query at most 5 us.
#include "core/AchivementController.h"
#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace {

using namespace jambry;

// Holds the one player that the queries share. The constructor sets up the folder, world, services
// and progress in that order, and the destructor undoes them in reverse. The raw pointers belong
// to objects of the world, so they must not be used once it is reset.
struct FinishedPlayer {
    std::filesystem::path folder;
    std::unique_ptr<engine::World> world;
    DataController* dc = nullptr;
    LevelDataController* levels = nullptr;
    int lastChapter = 1;

    FinishedPlayer() {
        engine::Log::SetConsole(false);
        // The random suffix keeps runs that overlap from sharing a folder.
        folder = std::filesystem::temp_directory_path() / ("jambry-bench-progress-" + std::to_string(std::random_device{}()));
        engine::Files::SetDataPath(folder);
        engine::PlayerPrefs::Open(folder);
        world = std::make_unique<engine::World>();
        auto* obj = engine::GameObject::Create("Services");
        obj->AddComponent<AchivementController>();
        levels = obj->AddComponent<LevelDataController>();
        dc = obj->AddComponent<DataController>();
        dc->LoadLocalData();
        // Runs after the load because it changes only the entries the list already holds; the
        // reference makes it write to the stored states, not to copies.
        for (auto& s : dc->gameData.levelStates) s.SetLevel(3);
        // Takes the highest id, not the last entry, so the order of the list does not matter; with
        // an empty list it stays 1.
        for (const auto& r : dc->restaurantDatas) lastChapter = std::max(lastChapter, r.id);
        dc->currentChapter = lastChapter;
    }
    ~FinishedPlayer() {
        // The world goes first, so its objects are gone before their folder is deleted. The error
        // code overload keeps a failed delete from throwing out of the destructor.
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// Built on the first call and kept until the program exits, so the queries all run on the same
// player with nothing reset between them.
FinishedPlayer& Player() {
    static FinishedPlayer p;
    return p;
}

struct Query {
    const char* name;
    std::function<int(FinishedPlayer&)> ask;
};

// Yes-or-no answers become 0 or 1, so one signature fits them all. Each figure includes the small
// cost of the std::function call.
const Query kQueries[] = {
    {"GetMaxPassedLevelToInt", [](FinishedPlayer& p) { return p.dc->GetMaxPassedLevelToInt(); }},
    {"GetTotalKeyGranted", [](FinishedPlayer& p) { return p.dc->GetTotalKeyGranted(); }},
    {"IsRestaurantUnlocked(last)", [](FinishedPlayer& p) { return int(p.dc->IsRestaurantUnlocked(p.lastChapter)); }},
    {"GetRestaurantKeyGranted(last)", [](FinishedPlayer& p) { return p.dc->GetRestaurantKeyGranted(p.lastChapter); }},
    {"GetHighestLevel(last)", [](FinishedPlayer& p) { return p.dc->GetHighestLevel(p.lastChapter); }},
    {"GetNextLevel(last)", [](FinishedPlayer& p) { return p.dc->GetNextLevel(p.lastChapter); }},
    {"GetFocusKeyLevel(last)", [](FinishedPlayer& p) { return p.dc->GetFocusKeyLevel(p.lastChapter); }},
    {"GetLevelState(last, 30)", [](FinishedPlayer& p) { return p.dc->GetLevelState(p.lastChapter, 30); }},
    {"IsIngredientUnlocked", [](FinishedPlayer& p) {
         const auto* r = p.dc->CurrentRestaurant();
         // The empty check must come before back(), which is undefined on an empty vector; 0 can
         // therefore also mean there was nothing to ask about.
         return r && !r->ingredients.empty() ? int(p.dc->IsIngredientUnlocked(r->ingredients.back().id, 1)) : 0;
     }},
    {"IsMachineUnlocked", [](FinishedPlayer& p) {
         const auto* r = p.dc->CurrentRestaurant();
         return r && !r->machines.empty() ? int(p.dc->IsMachineUnlocked(r->machines.back().id, 1)) : 0;
     }},
};

void BM_ProgressQuery(benchmark::State& state, const Query* q) {
    // Fetched before the loop, so building the player is not timed.
    auto& p = Player();
    for (auto _ : state) benchmark::DoNotOptimize(q->ask(p));
    // Asked once more outside the timed loop, to show the result beside the time.
    state.counters["answer"] = q->ask(p);
}

// Runs during static initialisation, after kQueries, which stands earlier in the same file. It
// only registers; the player is not built until a benchmark runs.
const bool kRegistered = [] {
    // Must loop by reference: the address of q is kept until the benchmark runs, and a copy would
    // be gone by then.
    for (const auto& q : kQueries)
        benchmark::RegisterBenchmark((std::string("BM_ProgressQuery/") + q.name).c_str(), BM_ProgressQuery, &q)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
