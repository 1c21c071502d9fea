/*
 * Builds a new player's record, fits a loaded one to the current configuration and answers the
 * game's questions about it. Items, stations, ingredients and levels are flat lists searched by
 * id, and a setter that finds no record appends one. Only levels go through an index, which has to
 * follow changes to levelStates. Game results enter a sliding window of five, from which the
 * player tier is worked out after each recorded game.
 */
#include "core/GameData.h"

#include <cmath>

#include "core/AchivementController.h"
#include "core/DataController.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace jambry {

namespace {

// Each built state replaced by the saved state of the same id (the last one wins).
template <class State>
void AdoptSaved(std::vector<State>& built, const std::vector<State>& saved) {
    // The map points into saved, so saved must be a different list from built and stay unchanged
    // here. The result keeps the order and ids of built; a saved id that built lacks is dropped.
    std::map<int, const State*> lastById;
    for (const auto& s : saved) lastById[s.id] = &s;
    for (auto& b : built) {
        auto it = lastById.find(b.id);
        if (it != lastById.end()) b = *it->second;
    }
}

}  // namespace

GameData::GameData(const ItemsData& itemsData, const std::vector<RestaurantData>& restaurantDatas,
                   const std::vector<LevelData>& levelDatas) {
    double now = DataController::NowUtc();
    energy = 5;
    energyTimeStamp = now;
    IceCreamTimeStamp = now;
    IceCreamTimeDuration = 1800;
    // -1 marks a slot without a game. It matches none of the values CountTail counts, so it ends
    // every run.
    gameResultRecords = {-1, -1, -1, -1, -1};
    for (const auto& item : itemsData.items) itemStates.emplace_back(item.id);
    for (const auto& r : restaurantDatas) {
        for (const auto& m : r.machines) machineStates.emplace_back(m.id, m.level);
        for (const auto& i : r.ingredients) ingredientStates.emplace_back(i.id, i.level);
    }
    for (const auto& l : levelDatas) levelStates.emplace_back(l.chapter, l.id);
    achivementDatas = AchivementController::DefaultAchievements();
    userIapValue = -1;
    payingType = "f1";
    pbLevel = 1;
}

void GameData::UpdateGameData(const ItemsData& itemsData, const std::vector<RestaurantData>& restaurantDatas,
                              const std::vector<LevelData>& levelDatas) {
    // 1. Items, only when the configuration lists more than the save holds.
    if (itemStates.size() < itemsData.items.size()) {
        // Rebuilding gives the configured order and fresh states for new ids. The test above
        // compares counts, not ids, so a save with as many records as the configuration is left as
        // it is.
        std::vector<ItemState> built;
        built.reserve(itemsData.items.size());
        for (const auto& item : itemsData.items) built.emplace_back(item.id);
        AdoptSaved(built, itemStates);
        itemStates = std::move(built);
    }

    // 2. Stations and ingredients, each only when the save holds fewer than configured. Stations
    // once numbered otherwise that kept their place in their restaurant (the first restaurant's
    // toaster 101 and coffee machine 102, now 110 and 120, and so on) carry their saved levels over
    // to their new numbers, unless the save already holds the new one.
    static constexpr std::pair<int, int> kRenumbered[] = {
        {101, 110},   {102, 120},   {401, 400},   {403, 420},   {601, 600},   {603, 620},   {701, 700},   {702, 710},
        {703, 720},   {801, 800},   {802, 830},   {803, 810},   {901, 910},   {902, 900},   {903, 920},   {1001, 1010},
        {1011, 1015}, {1002, 1020}, {1012, 1025}, {1003, 1030}, {1102, 1120}, {1103, 1130}, {1201, 1200}, {1202, 1210},
        {1203, 1220}, {1301, 1350}, {1311, 1355}, {1302, 1310}, {1303, 1320},
    };
    // This must come before the rebuild below, which matches by id: a saved 101 at level 3 becomes
    // 110 at level 3 and is then adopted, where 101 would be dropped. No new number is also an old
    // one in the table, so the order of the pairs does not matter.
    for (const auto& [was, now] : kRenumbered) {
        auto has = [&](int id) {
            return std::any_of(machineStates.begin(), machineStates.end(), [&](const MachineState& m) { return m.id == id; });
        };
        if (has(now)) continue;
        for (auto& m : machineStates)
            if (m.id == was) m.id = now;
    }
    std::vector<MachineState> machines;
    std::vector<IngredientState> ingredients;
    for (const auto& r : restaurantDatas) {
        for (const auto& m : r.machines) machines.emplace_back(m.id, m.level);
        for (const auto& i : r.ingredients) ingredients.emplace_back(i.id, i.level);
    }
    // The configured states are built in full first, because their count decides whether the saved
    // list is replaced at all.
    if (machineStates.size() < machines.size()) {
        AdoptSaved(machines, machineStates);
        machineStates = std::move(machines);
    }
    if (ingredientStates.size() < ingredients.size()) {
        AdoptSaved(ingredients, ingredientStates);
        ingredientStates = std::move(ingredients);
    }

    // 3. Levels: drop chapter-0 records and later duplicates, then add the missing definitions.
    std::vector<LevelState> cleaned;
    cleaned.reserve(levelStates.size());
    // insert reports false for a pair already present, so the first record of each level is the
    // one that stays.
    std::set<std::pair<int, int>> seen;
    for (const auto& s : levelStates) {
        if (s.chapterId == 0) continue;
        if (!seen.insert({s.chapterId, s.id}).second) continue;
        cleaned.push_back(s);
    }
    levelStates = std::move(cleaned);
    // Once rebuilt, the list follows the definitions, and saved levels without a definition are
    // gone. levelIndex is not told of the new list: its Find compares the buffer, the size and the
    // slots it hits, and rebuilds when they differ.
    if (levelStates.size() < levelDatas.size()) {
        std::map<std::pair<int, int>, const LevelState*> lastByLevel;
        for (const auto& s : levelStates) lastByLevel[{s.chapterId, s.id}] = &s;
        std::vector<LevelState> built;
        built.reserve(levelDatas.size());
        for (const auto& l : levelDatas) {
            auto it = lastByLevel.find({l.chapter, l.id});
            built.push_back(it != lastByLevel.end() ? *it->second : LevelState(l.chapter, l.id));
        }
        levelStates = std::move(built);
    }

    // 4. Achievements: the definition order, keeping the saved progress of each id.
    AchivementDatas fresh = AchivementController::DefaultAchievements();
    std::map<std::string, const AchivementData*> lastById;
    for (const auto& a : achivementDatas.ListAchivementData) lastById[a.id] = &a;
    for (auto& a : fresh.ListAchivementData) {
        auto it = lastById.find(a.id);
        if (it != lastById.end()) a = *it->second;
    }
    achivementDatas = std::move(fresh);

    // 5. Lists that older saves lack read as empty already.
    UpdateBattePassData();
}

void GameData::UpdateBattePassData() {
    // A missing list reads as an empty one: nothing to replace.
}

// Each helper clamps one field in place and adds its name to the result only if the value changed,
// so an empty result means that nothing was mended.
std::vector<std::string> GameData::ClampToRanges() {
    std::vector<std::string> mended;
    auto amount = [&](int& v, const char* name) {
        int c = std::clamp(v, 0, kMaxAmount);
        if (c != v) mended.emplace_back(name);
        v = c;
    };
    auto stamp = [&](double& v, const char* name) {
        // std::clamp would let NaN through, because comparisons with it are false. Infinity also
        // becomes 0 here, not kMaxStamp. NaN differs from 0, so it is reported as mended too.
        double c = std::isfinite(v) ? std::clamp(v, 0.0, kMaxStamp) : 0.0;
        if (c != v) mended.emplace_back(name);
        v = c;
    };
    amount(xp, "xp");
    amount(gold, "gold");
    amount(ruby, "ruby");
    amount(energy, "energy");
    amount(ticket1, "ticket1");
    amount(ticket2, "ticket2");
    amount(ticket3, "ticket3");
    amount(unlimitedEnergyTime, "unlimitedEnergyTime");
    amount(IceCreamTimeDuration, "IceCreamTimeDuration");
    amount(videoRewardDuration, "videoRewardDuration");
    amount(pbTimeDuration, "pbTimeDuration");
    amount(pbRuby, "pbRuby");
    stamp(energyTimeStamp, "energyTimeStamp");
    stamp(unlimitedEnergyTimeStamp, "unlimitedEnergyTimeStamp");
    stamp(IceCreamTimeStamp, "IceCreamTimeStamp");
    stamp(videoRewardTimeStamp, "videoRewardTimeStamp");
    stamp(pbTimeStamp, "pbTimeStamp");
    // The last tick of 9999-12-31.
    constexpr std::int64_t kMaxTicks = 3155378975999999999LL;
    if (SaveTime < 0 || SaveTime > kMaxTicks) {
        SaveTime = std::clamp<std::int64_t>(SaveTime, 0, kMaxTicks);
        mended.emplace_back("SaveTime");
    }
    bool items = false;
    for (auto& item : itemStates) {
        int c = std::clamp(item.quantity, 0, kMaxAmount);
        // One flag for the whole list, so several mended items give a single name.
        items |= c != item.quantity;
        item.quantity = c;
    }
    if (items) mended.emplace_back("itemStates.quantity");
    return mended;
}

// The experience needed to get from this level to the next. Level 1 costs 350 and level 9 costs
// 350 + 10 * 8 = 430; the second tier starts at level 10 with 2051, and level 11 costs 2166.
int GameData::LevelCost(int level) {
    if (level <= 9) return BASE_LEVEL_TIER1 + BASE_LEVEL_INCREASE_TIER1 * (level - 1);
    return BASE_LEVEL_TIER2 + BASE_LEVEL_INCREASE_TIER2 * (level - 10);
}

// Pays for one level after another until the experience runs out. With 349 xp the first payment
// already fails, giving level 1; with exactly 350 it leaves 0 and the next one fails, giving level
// 2. The cost is positive from level 1 up, so the loop ends.
int GameData::Level() const {
    int level = 1;
    long long r = xp;
    while (true) {
        r -= LevelCost(level);
        if (r < 0) return level;
        ++level;
    }
}

int GameData::GetLevelUpExperience() const { return LevelCost(Level()); }

// Gives the experience gathered inside the current level, not what is still needed. With 400 xp
// the level is 2, 350 were spent on level 1, and the result is 50.
int GameData::GetLevelRemainExperience() const {
    int level = Level();
    long long spent = 0;
    for (int l = 1; l < level; ++l) spent += LevelCost(l);
    return static_cast<int>(xp - spent);
}

bool GameData::HasClaimFree(int itemId) const {
    for (const auto& s : itemStates)
        if (s.id == itemId) return s.hasClaimFree;
    // An item without a record counts as claimed, so an unknown id offers no free claim.
    return true;
}

void GameData::ClaimFree(int itemId) {
    for (auto& s : itemStates)
        if (s.id == itemId) s.hasClaimFree = true;
}

// The quantity stops at 0 and a shortfall is not reported: using 3 of 2 leaves 0. A caller that
// must have the full amount has to check GetItemQuantity first.
void GameData::UseItem(int itemId, int amount) {
    for (auto& s : itemStates)
        if (s.id == itemId) s.quantity = std::max(s.quantity - amount, 0);
}

void GameData::AddItem(int itemId, int amount) {
    for (auto& s : itemStates)
        if (s.id == itemId) {
            s.quantity += amount;
            return;
        }
    itemStates.emplace_back(itemId, amount);
}

int GameData::GetItemQuantity(int itemId) const {
    for (const auto& s : itemStates)
        if (s.id == itemId) return s.quantity;
    return 0;
}

namespace {

// An id without a record reads as level 1. The trial getters share this, so they give 1 for an id
// while the trial list is empty.
template <class State>
int FirstLevel(const std::vector<State>& states, int id) {
    for (const auto& s : states)
        if (s.id == id) return s.level;
    return 1;
}

// The pointer leads into the vector and holds only until the vector grows, so SetLast uses it at
// once.
template <class State>
State* Last(std::vector<State>& states, int id) {
    for (auto it = states.rbegin(); it != states.rend(); ++it)
        if (it->id == id) return &*it;
    return nullptr;
}

// The last record of the id gets the capped level; a missing id gets a new record, also capped.
template <class State>
bool SetLast(std::vector<State>& states, int id, int level) {
    if (auto* s = Last(states, id)) {
        s->SetLevel(level);
        return true;
    }
    State added(id, 0);
    added.SetLevel(level);
    states.push_back(added);
    // False tells the caller that the record was missing, so that it can log this; the level has
    // been stored either way.
    return false;
}

}  // namespace

int GameData::GetMachineState(int machineId) const { return FirstLevel(machineStates, machineId); }
int GameData::GetIngredientState(int ingredientId) const { return FirstLevel(ingredientStates, ingredientId); }

void GameData::SetMachineState(int machineId, int level) {
    if (!SetLast(machineStates, machineId, level)) engine::Log::Error("Cant find this machine, init a new one");
}

void GameData::SetIngredientState(int ingredientId, int level) {
    if (!SetLast(ingredientStates, ingredientId, level)) engine::Log::Warning("Cant find this ingredient. init a new one");
}

int GameData::GetMachineStateTrial(int machineId) const { return FirstLevel(machineStatesTrial, machineId); }

// The trial list starts again as a copy of the saved levels, so a level set by an earlier trial is
// dropped and just this machine differs. The saved list is not touched.
void GameData::SetMachineStateTrial(int machineId, int level) {
    machineStatesTrial = machineStates;
    if (!SetLast(machineStatesTrial, machineId, level)) engine::Log::Error("Cant find this machine, init a new one");
}

int GameData::GetIngredientStateTrail(int ingredientId) const { return FirstLevel(ingredientStatesTrial, ingredientId); }

// Works as SetMachineStateTrial does: one ingredient on trial at a time, on top of a fresh copy of
// the saved levels.
void GameData::SetIngredientStateTrail(int ingredientId, int level) {
    ingredientStatesTrial = ingredientStates;
    if (!SetLast(ingredientStatesTrial, ingredientId, level))
        engine::Log::Warning("Cant find this ingredient. init a new one");
}

// Resets only the preference flags. The trial lists keep their contents until the next trial
// setter overwrites them.
void GameData::ClearAllTrialData() const {
    for (const auto& m : machineStates) engine::PlayerPrefs::SetInt("IsTrialMachine" + std::to_string(m.id), 0);
    for (const auto& i : ingredientStates) engine::PlayerPrefs::SetInt("IsTrialIngredient" + std::to_string(i.id), 0);
}

// Setting size_ to 0 makes Appended walk the list from its beginning. The slots must be emptied
// first, or old positions would survive as the first slot of a level.
void GameData::LevelIndex::Build(const std::vector<LevelState>& states) {
    for (auto& c : slots_) c.clear();
    list_ = states.data();
    size_ = 0;
    Appended(states);
}

// Reads only the states from size_ onwards, so those before it must already be indexed and
// unmoved. A level at positions 3 and 8 gets the slot {3, 8}: the first position is set once, the
// second by each later record.
void GameData::LevelIndex::Appended(const std::vector<LevelState>& states) {
    for (size_t i = size_; i < states.size(); ++i) {
        const auto& s = states[i];
        if (s.chapterId < 0 || s.chapterId >= kChapters || s.id < 0 || s.id >= kIds) continue;
        if (slots_.size() <= static_cast<size_t>(s.chapterId)) slots_.resize(static_cast<size_t>(s.chapterId) + 1);
        auto& chapter = slots_[static_cast<size_t>(s.chapterId)];
        if (chapter.size() <= static_cast<size_t>(s.id)) chapter.resize(static_cast<size_t>(s.id) + 1, {-1, -1});
        auto& slot = chapter[static_cast<size_t>(s.id)];
        if (slot.first < 0) slot.first = static_cast<int>(i);
        slot.second = static_cast<int>(i);
    }
    // An append may have moved the vector's buffer. Without the new pointer and size, Find would
    // take the list for a replaced one and rebuild.
    list_ = states.data();
    size_ = states.size();
}

// The slow path of Find. Numbers outside the index limits are never stored in the slots, so they
// are searched through the whole list on each call.
std::pair<int, int> GameData::LevelIndex::FindAfresh(const std::vector<LevelState>& states, int chapter, int levelId) {
    if (chapter < 0 || chapter >= kChapters || levelId < 0 || levelId >= kIds) {
        std::pair<int, int> found{-1, -1};
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].chapterId == chapter && states[i].id == levelId) {
                if (found.first < 0) found.first = static_cast<int>(i);
                found.second = static_cast<int>(i);
            }
        return found;
    }
    // The list changed behind the index (or holds no such level): index it afresh.
    Build(states);
    // A level within the limits that the list lacks costs a full rebuild each time it is asked
    // for. GetLevelState avoids the repeat by adding a record for it.
    if (static_cast<size_t>(chapter) >= slots_.size()) return {-1, -1};
    const auto& ids = slots_[static_cast<size_t>(chapter)];
    return static_cast<size_t>(levelId) < ids.size() ? ids[static_cast<size_t>(levelId)] : std::pair{-1, -1};
}

// GetLevelState has just run Find, so the index is current and Appended has only the new record to
// take in. The 0 returned is passed on as the level's state.
int GameData::AddLevelState(int chapter, int levelId) {
    levelStates.emplace_back(chapter, levelId);
    levelIndex.Appended(levelStates);
    return 0;
}

void GameData::SetLevelState(int chapter, int levelId, int value) {
    auto [first, last] = levelIndex.Find(levelStates, chapter, levelId);
    if (last >= 0) {
        levelStates[static_cast<size_t>(last)].SetLevel(value);
        return;
    }
    LevelState added(chapter, levelId);
    added.SetLevel(value);
    // Appended to levelStates first and indexed after, because the index reads the record from the
    // list.
    levelStates.push_back(added);
    levelIndex.Appended(levelStates);
    engine::Log::Warning("Cant find this level state. Init a new one");
}

// Chapter 1 sits at index 0. A list too short to reach the chapter means that no reward was given.
bool GameData::HasRestaurantRewarded(int chapterId) const {
    if (chapterId < 1) return false;
    return restaurantRewardRecords.size() >= static_cast<size_t>(chapterId) &&
           restaurantRewardRecords[static_cast<size_t>(chapterId) - 1] == 1;
}

void GameData::SetRestaurantRewarded(int chapterId) {
    if (chapterId < 1) {
        engine::Log::Error("Restaurant reward for chapter {} ignored", chapterId);
        return;
    }
    // Chapters skipped on the way are filled with 0: chapter 3 on an empty list gives {0, 0, 1}.
    if (restaurantRewardRecords.size() < static_cast<size_t>(chapterId))
        restaurantRewardRecords.resize(static_cast<size_t>(chapterId), 0);
    restaurantRewardRecords[static_cast<size_t>(chapterId) - 1] = 1;
}

// Games are recorded from chapter 2 on; earlier ones leave the window and the tier alone. A win
// with an item is stored as 6, a win without as 5, a loss with an item as 1 and a loss without as
// 0.
void GameData::SaveGameResult(bool isWin, bool isUseItem) {
    auto* dc = DataController::Instance.get();
    if (!dc || dc->currentChapter < 2) return;
    if (gameResultRecords.size() < 5) gameResultRecords = {-1, -1, -1, -1, -1};
    // Moves the oldest result to the end, where the new one overwrites it. A win after {-1, -1, 5,
    // 0, 1} gives {-1, 5, 0, 1, 5}.
    std::rotate(gameResultRecords.begin(), gameResultRecords.begin() + 1, gameResultRecords.end());
    gameResultRecords.back() = (isWin ? 5 : 0) + (isUseItem ? 1 : 0);
    CalculatePlayerTier();
}

namespace {

// Lengths of the run that ends with the newest result: wins with or without an item, losses with
// an item (ones) and losses without (zeros). All three counts start from that same result, so at
// most one is above 0.
struct TailRuns {
    int wins = 0, ones = 0, zeros = 0;
};

TailRuns CountTail(const std::vector<int>& r) {
    TailRuns t;
    for (auto it = r.rbegin(); it != r.rend() && *it >= 5; ++it) ++t.wins;
    for (auto it = r.rbegin(); it != r.rend() && *it == 1; ++it) ++t.ones;
    for (auto it = r.rbegin(); it != r.rend() && *it == 0; ++it) ++t.zeros;
    return t;
}

void ClearAllButNewest(std::vector<int>& r) {
    for (size_t i = 0; i + 1 < r.size(); ++i) r[i] = -1;
}

}  // namespace

// Moves playerTier from its present value, so the same window can lead to different tiers. Five
// wins in a row give tier 1 from anywhere; otherwise it moves by one step at most, and a single
// win is enough to leave -1.
void GameData::CalculatePlayerTier() {
    TailRuns t = CountTail(gameResultRecords);
    if (t.wins > 4) {
        playerTier = 1;
        return;
    }
    switch (playerTier) {
        case -1:
            if (t.wins >= 1) playerTier = 0;
            break;
        case 0:
            if (t.zeros >= 4 || t.ones >= 3) {
                playerTier = -1;
                ClearAllButNewest(gameResultRecords);
            }
            break;
        case 1:
            if (t.zeros >= 3 || t.ones >= 3) {
                playerTier = 0;
                // Without this the same losses would count twice. Three losses without an item
                // drop tier 1 to 0, and a fourth would at once meet the limit for -1. With the
                // window cut to its newest result, that next loss makes a run of two.
                ClearAllButNewest(gameResultRecords);
            }
            break;
        default:
            break;
    }
}

// Judges by the saved window alone and ignores playerTier, so the two can differ: after a drop to
// -1 has cleared the window, this gives 0.
int GameData::GetPlayerTier() const {
    if (gameResultRecords.empty()) return 0;
    TailRuns t = CountTail(gameResultRecords);
    if (t.wins >= 5) return 1;
    if (t.ones >= 3 || t.zeros >= 4) return -1;
    return 0;
}

}  // namespace jambry
