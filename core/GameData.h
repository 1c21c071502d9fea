#pragma once
// The saved player model. The fields are saved in this order, which is also the key order of the
// JSON in "data.dat". A default-constructed record is empty (all zero, false or empty), as a
// record read from JSON starts; the constructor from the configuration gives a new player.
#include "core/AchivementDatas.h"
#include "core/CustomerData.h"
#include "core/DataUpgrade.h"
#include "core/IngredientState.h"
#include "core/ItemState.h"
#include "core/ItemsData.h"
#include "core/LevelData.h"
#include "core/LevelState.h"
#include "core/MachineState.h"
#include "core/RestaurantData.h"
#include "engine/Json.h"

#include <cstdint>
#include <utility>
#include <map>
#include <string>
#include <vector>

namespace jambry {

struct GameData {
    static constexpr int BASE_LEVEL_TIER1 = 350;
    static constexpr int BASE_LEVEL_INCREASE_TIER1 = 10;
    static constexpr int BASE_LEVEL_TIER2 = 2051;
    static constexpr int BASE_LEVEL_INCREASE_TIER2 = 115;

    int xp = 0;
    int gold = 0;
    int ruby = 0;
    int energy = 0;
    int ticket1 = 0;
    int ticket2 = 0;
    int ticket3 = 0;
    double energyTimeStamp = 0;
    double unlimitedEnergyTimeStamp = 0;
    double IceCreamTimeStamp = 0;
    double videoRewardTimeStamp = 0;
    double pbTimeStamp = 0;
    int unlimitedEnergyTime = 0;
    int IceCreamTimeDuration = 0;
    int videoRewardDuration = 0;
    int pbTimeDuration = 0;
    std::vector<int> gameResultRecords;
    std::vector<int> restaurantRewardRecords;
    std::vector<ItemState> itemStates;
    std::vector<MachineState> machineStates;
    std::vector<IngredientState> ingredientStates;
    std::vector<MachineState> machineStatesTrial;
    std::vector<IngredientState> ingredientStatesTrial;
    std::vector<LevelState> levelStates;
    AchivementDatas achivementDatas;
    std::vector<int> completedTutorials;
    int IceCreamLevel = 0;
    std::string userID;
    std::int64_t SaveTime = 0;  // local ticks of 100 ns since 0001-01-01
    float userIapValue = 0;
    std::string payingType;
    int RemoveAds = 0;
    int hasClaimLoginReward = 0;
    int canShowRemoveAds = 0;
    int Subscribed = 0;
    int pbLevel = 0;
    int pbRuby = 0;
    int hasAllowATT = 0;
    std::vector<int> customerCollection;
    std::vector<CustomerData> customerDatas;
    std::vector<int> customerShowOff;
    DataUpgrade dataUpgrade;
    std::vector<std::string> levelLosed;
    // Store receipts whose contents this save already holds: a receipt the store still owes after
    // a restart is confirmed, not granted again.
    std::vector<std::string> deliveredReceipts;
    // The marks that stop a grant being paid again (a claimed day, a one-time offer bought,
    // tickets still owed), kept here beside the grant they belong to. Each is mirrored in the
    // preferences, which the game reads; at load the save's value wins.
    std::map<std::string, int> grantMarks;

    // Not saved: every run starts at tier 0 (-1 novice, 0 normal, 1 pro).
    int playerTier = 0;

    // Not saved: where each level's state sits in levelStates, so a frame's look-ups take constant
    // time. Rebuilt when the list was replaced or resized or a slot no longer holds its level; a
    // copied record starts without one.
    class LevelIndex {
    public:
        LevelIndex() = default;
        LevelIndex(const LevelIndex&) {}
        LevelIndex& operator=(const LevelIndex&) {
            list_ = nullptr;
            return *this;
        }
        // The first and the last slot of (chapter, levelId) in states, -1 when it has none.
        std::pair<int, int> Find(const std::vector<LevelState>& states, int chapter, int levelId) {
            if (list_ == states.data() && size_ == states.size() && static_cast<unsigned>(chapter) < slots_.size()) {
                const auto& ids = slots_[static_cast<size_t>(chapter)];
                if (static_cast<unsigned>(levelId) < ids.size()) {
                    const auto found = ids[static_cast<size_t>(levelId)];
                    if (Holds(states, found.first, chapter, levelId) && Holds(states, found.second, chapter, levelId))
                        return found;
                }
            }
            return FindAfresh(states, chapter, levelId);
        }
        // A state appended to the list (the index follows it without a rebuild).
        void Appended(const std::vector<LevelState>& states);

    private:
        static constexpr int kChapters = 64, kIds = 1024;  // larger numbers are looked up by a scan
        static bool Holds(const std::vector<LevelState>& states, int slot, int chapter, int levelId) {
            return slot >= 0 && static_cast<size_t>(slot) < states.size() &&
                   states[static_cast<size_t>(slot)].chapterId == chapter && states[static_cast<size_t>(slot)].id == levelId;
        }
        std::pair<int, int> FindAfresh(const std::vector<LevelState>& states, int chapter, int levelId);
        void Build(const std::vector<LevelState>& states);
        const LevelState* list_ = nullptr;
        size_t size_ = 0;
        std::vector<std::vector<std::pair<int, int>>> slots_;  // [chapter][id]
    };
    LevelIndex levelIndex;

    GameData() = default;
    // A new player: one item state per configured item, one station and ingredient state per
    // restaurant record, one level state per level definition, the default achievement list.
    GameData(const ItemsData& itemsData, const std::vector<RestaurantData>& restaurantDatas,
             const std::vector<LevelData>& levelDatas);

    // The largest amount of any currency, ticket, experience or item a save may hold.
    static constexpr int kMaxAmount = 999999999;
    // The latest stamp (Unix seconds) a save may hold: the end of year 9999.
    static constexpr double kMaxStamp = 253402300799.0;

    // Brings the values a save read from outside can carry into their ranges (amounts and
    // durations from 0 to kMaxAmount, stamps from 0 to kMaxStamp, the save time within the
    // calendar), so nothing computed from them can overflow. The names of the fields it had to
    // mend, for one log line.
    std::vector<std::string> ClampToRanges();

    // Migration of a loaded save to the current configuration.
    void UpdateGameData(const ItemsData& itemsData, const std::vector<RestaurantData>& restaurantDatas,
                        const std::vector<LevelData>& levelDatas);
    void UpdateBattePassData();

    // Experience.
    int Level() const;
    int GetLevelUpExperience() const;
    int GetLevelRemainExperience() const;
    static int LevelCost(int level);

    // Items.
    bool HasClaimFree(int itemId) const;
    void ClaimFree(int itemId);
    void UseItem(int itemId, int amount);
    void AddItem(int itemId, int amount);
    int GetItemQuantity(int itemId) const;

    // Stations and ingredients (saved levels, without the running trial).
    int GetMachineState(int machineId) const;
    int GetIngredientState(int ingredientId) const;
    void SetMachineState(int machineId, int level);
    void SetIngredientState(int ingredientId, int level);
    int GetMachineStateTrial(int machineId) const;
    void SetMachineStateTrial(int machineId, int level);
    int GetIngredientStateTrail(int ingredientId) const;
    void SetIngredientStateTrail(int ingredientId, int level);
    // Clears the trial preferences of every saved station and ingredient.
    void ClearAllTrialData() const;

    // Levels and restaurant rewards.
    int GetLevelState(int chapter, int levelId) {
        const int first = levelIndex.Find(levelStates, chapter, levelId).first;
        return first >= 0 ? levelStates[static_cast<size_t>(first)].level : AddLevelState(chapter, levelId);
    }
    void SetLevelState(int chapter, int levelId, int value);
    bool HasRestaurantRewarded(int chapterId) const;
    void SetRestaurantRewarded(int chapterId);

    // A record for a level the list lacks (its state: 0).
    int AddLevelState(int chapter, int levelId);

    // Tier window.
    int PlayerTier() const { return playerTier; }
    void SaveGameResult(bool isWin, bool isUseItem);
    void CalculatePlayerTier();
    int GetPlayerTier() const;
};
JAMBRY_JSON_RECORD(GameData, xp, gold, ruby, energy, ticket1, ticket2, ticket3, energyTimeStamp,
                   unlimitedEnergyTimeStamp, IceCreamTimeStamp, videoRewardTimeStamp, pbTimeStamp, unlimitedEnergyTime,
                   IceCreamTimeDuration, videoRewardDuration, pbTimeDuration, gameResultRecords, restaurantRewardRecords,
                   itemStates, machineStates, ingredientStates, machineStatesTrial, ingredientStatesTrial, levelStates,
                   achivementDatas, completedTutorials, IceCreamLevel, userID, SaveTime, userIapValue, payingType,
                   RemoveAds, hasClaimLoginReward, canShowRemoveAds, Subscribed, pbLevel, pbRuby, hasAllowATT,
                   customerCollection, customerDatas, customerShowOff, dataUpgrade, levelLosed,
                   deliveredReceipts, grantMarks)

}  // namespace jambry
