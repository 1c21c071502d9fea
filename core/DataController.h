#pragma once
// The persistent singleton over the saved player record, the configuration loaded at start-up and
// the chapter being shown or played. Every read and change of progress goes through it; the file
// "data.dat" is written only by the explicit saves.
#include "core/AdsRewards.h"
#include "core/CustomerScriptable.h"
#include "core/DeviceIdData.h"
#include "core/EventConfigs.h"
#include "core/ExtraJobData.h"
#include "core/FreeBoostLevelData.h"
#include "core/GameData.h"
#include "core/ItemsData.h"
#include "core/Notification.h"
#include "core/RestaurantData.h"
#include "core/SaveFileStatus.h"
#include "core/VersionApp.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jambry {

class DataController : public engine::Component {
public:
    // The live instance: the first DataController that woke; later ones stay inert.
    inline static engine::Ref<DataController> Instance;

    // Levels per chapter of the global level numbering (entry 0 is 0, entry k chapter k).
    static constexpr std::array<int, 18> countLevelChap{0, 15, 30, 40, 40, 30, 30, 40, 40,
                                                        40, 30, 30, 40, 40, 30, 30, 30, 40};
    static constexpr int TestUserKeys = 385;
    static constexpr int RestaurantsForMaxPassedLevel = 13;
    // Restaurant records with more levels than this are refused as out of range.
    static constexpr int MaxLevelsPerRestaurant = 1000;

    int currentChapter = -1;  // -1 none chosen, 0 the island map, n restaurant n
    Notification onDataChange;
    GameData gameData;

    std::vector<RestaurantData> restaurantDatas;
    ItemsData itemsData;
    VersionApp version;
    int isShopGamePlay = 0;
    ::jambry::ExtraJobData ExtraJobData;
    AdsRewards adsRewardData;
    EventConfigs eventConfigData;
    FreeBoostLevelData freeBoostLevelData;
    DeviceIdData deviceIdData;

    bool canAuthen = false;
    bool isFirstOpenPB = true;
    std::string idIAP;
    std::string _scene;
    std::string posiAdsShow;
    engine::Template upgradeEffect;
    engine::Template medalTemplate1;
    engine::Template medalTemplate2;
    std::string pageAudio;  // clip name, may be empty
    std::vector<CustomerScriptable> customerScriptables;
    std::string dataPath;

    void Awake() override;
    bool isInert() const { return inert_; }

    // ---- Time base ----
    // Seconds since 2000-01-01 00:00 of the date's own wall clock.
    static double ConvertToUnixTime(engine::DateTime time);
    static engine::DateTime ConvertFromUnixTime(double timeStamp);
    static double NowUtc();  // ConvertToUnixTime(UTC now)
    static int GetDays(float totalSeconds);
    static int GetHours(float totalSeconds);
    static int GetMinutes(float totalSeconds);
    static int GetSeconds(float totalSeconds);

    // ---- Save file ----
    // The stream of "data.dat" for a record, and the record of such a stream (nullopt with the
    // reason in error when the bytes are not a save).
    static std::string EncodeSave(const GameData& data);
    static std::optional<GameData> DecodeSave(std::string_view bytes, std::string* error = nullptr);
    // A save file beyond this size is refused unread, like any unreadable one (ours are far smaller).
    static constexpr std::size_t kMaxSaveBytes = std::size_t{16} << 20;
    // DecodeSave's note (in error, with a record) when some values had the wrong type.
    static constexpr const char* kWrongTypes = "values of the wrong type were read as their defaults";
    // Stamps SaveTime with the local clock and writes "data.dat" atomically. False when the write
    // failed (logged); the file then keeps its previous content.
    bool SaveData(bool postData = false);
    // Adopts the record and writes it, without stamping SaveTime.
    bool SaveData(const GameData& gameData2);
    // Stamps the record and hands a copy of it to the file writer thread, which encodes and writes
    // it (Files::WriteAtomicLater): for saves in the middle of play where no grant waits on the
    // disk, or whose caller waits for the returned write to be over (Files::Finished).
    std::uint64_t SaveDataLater();
    void SaveUserID(const std::string& UserID) { gameData.userID = UserID; }
    // A grant's mark: set in the record (written with the next SaveData, together with the grant)
    // and in the preferences under the same key, which the game reads. ClearMark removes the
    // preference and the record remembers the removal.
    void SetMark(const std::string& key, int value);
    void ClearMark(const std::string& key);
    GameData& GetGameData() { return gameData; }

    // ---- Loading and resets ----
    void LoadDeviceIdData();
    void LoadVersiondata();
    void LoadExtraJobData();
    void LoadAdsRewardData();
    void LoadEventConfigData();
    void LoadFreeBoostLevelData();
    void LoadItemsData();
    void LoadRestaurants();
    // The configuration, the restaurants and "data.dat". A missing save creates and writes a new
    // player. An unreadable one is reported: a new player is held in memory but not written, so
    // the caller can keep the bad file aside before saving.
    SaveFileStatus LoadLocalData();
    // The start-up of the player data: LoadLocalData (an unreadable save is kept aside as
    // "data.dat.bad" before the new player is written), the audio reset, the first-run reset of the
    // game events, the refresh of the localised texts, then PrepareGameData.
    SaveFileStatus LoadData();
    // After a load: the event restaurants, the player class, the game events, the daily quests,
    // the pending purchases, level 1-1, the first scene ("MainMenu" once level 1-1 has a finished
    // sub-level, else "Restaurant1_1"), then the local notifications.
    void PrepareGameData();
    // Reads "data.dat" into gameData and migrates it; nothing changes when it is missing or bad.
    SaveFileStatus ReadSaveFile();
    void ResetData();
    void ResetAllData();
    void InitCustomerData();
    bool CheckVersion() const;
    // CheckVersion's comparison: true when published is newer than app (zero-padded parts).
    static bool IsNewerVersion(const std::string& app, const std::string& published);

    // ---- Currencies, experience, timers ----
    int Gold() const { return gameData.gold; }
    void SetGold(int value);
    int Ruby() const { return gameData.ruby; }
    void SetRuby(int value);
    int Ticket1() const { return gameData.ticket1; }
    void SetTicket1(int value);
    int Ticket2() const { return gameData.ticket2; }
    void SetTicket2(int value);
    int Ticket3() const { return gameData.ticket3; }
    void SetTicket3(int value);
    int Experience() const { return gameData.xp; }
    void SetExperience(int value);
    int Level() const { return gameData.Level(); }
    int Energy() const { return gameData.energy; }
    // Sets the energy (0 to MaxEnergy) and saves, unless the caller saves the record itself next.
    void SetEnergy(int value, bool save = true);
    static int MaxEnergy();
    double EnergyTimeStamp() const { return gameData.energyTimeStamp; }
    void SetEnergyTimeStamp(double v) { gameData.energyTimeStamp = v; }
    int UnlimitedEnergyDuration() const { return gameData.unlimitedEnergyTime; }
    void SetUnlimitedEnergyDuration(int v) { gameData.unlimitedEnergyTime = v < 0 ? 0 : v; }
    double UnlimitedEnergyTimeStamp() const { return gameData.unlimitedEnergyTimeStamp; }
    void SetUnlimitedEnergyTimeStamp(double v) { gameData.unlimitedEnergyTimeStamp = v; }
    double IceCreamTimeStamp();
    void SetIceCreamTimeStamp(double v) { gameData.IceCreamTimeStamp = v; }
    int IceCreamDuration();
    void SetIceCreamDuration(int v) { gameData.IceCreamTimeDuration = v < 0 ? 0 : v; }
    int IceCreamTimeLevel() const { return gameData.IceCreamLevel; }
    void SetIceCreamTimeLevel(int v) { gameData.IceCreamLevel = v; }
    double VideoRewardTimeStamp() const { return gameData.videoRewardTimeStamp; }
    void SetVideoRewardTimeStamp(double v) { gameData.videoRewardTimeStamp = v; }
    int VideoRewardDuration() const { return gameData.videoRewardDuration; }
    void SetVideoRewardDuration(int v) { gameData.videoRewardDuration = v < 0 ? 0 : v; }
    int PbLevel();
    void SetPbLevel(int v);
    int PbRuby() const { return gameData.pbRuby; }
    void SetPbRuby(int v);
    static std::array<int, 8> pbStorageMilestone() { return {100, 220, 340, 600, 1250, 2600, 6600, 15000}; }
    int CurrentPbStorage();
    int PbTimeDuration() const { return gameData.pbTimeDuration; }
    void SetPbTimeDuration(int v) { gameData.pbTimeDuration = v; }
    double PbTimeStamp() const { return gameData.pbTimeStamp; }
    void SetPbTimeStamp(double v) { gameData.pbTimeStamp = v; }
    int RemoveAds() const { return gameData.RemoveAds; }
    void SetRemoveAds(int v) { gameData.RemoveAds = v; }
    float UserIapValue() const { return gameData.userIapValue; }
    void SetUserIapValue(float v) { gameData.userIapValue = v; }
    std::string PayingType() const { return gameData.payingType; }
    void SetPayingType(const std::string& v) { gameData.payingType = v; }
    int Subcribed() const { return gameData.Subscribed; }
    void SetSubcribed(int v) { gameData.Subscribed = v; }
    int HasAllowATT() const { return gameData.hasAllowATT; }
    void SetHasAllowATT(int v) { gameData.hasAllowATT = v; }
    ::jambry::DataUpgrade& DataUpgrade() { return gameData.dataUpgrade; }
    void SetDataUpgrade(const ::jambry::DataUpgrade& v) { gameData.dataUpgrade = v; }
    bool CanAuthenFirbase() const { return canAuthen; }
    void SetCanAuthenFirbase(bool v) { canAuthen = v; }

    int GetLevelUpExperience() const { return gameData.GetLevelUpExperience(); }
    int GetRemainExperience() const { return gameData.GetLevelRemainExperience(); }
    void AddTicket(int type, int amount);
    bool CanSpendTicket(int type, int amount) const;
    bool SpendTicket(int type, int amount);
    void IncreaseOneEnergy();
    void AddUnlimitedEnergy(int minutes);
    bool IsUnlimitedEnergy() const;
    bool IsFullPB();
    bool IsTestUser() const;
    void LoadABTestShop();
    void CheatRuby();
    void RemoveRuby();

    // ---- Items ----
    bool HasClaimFree(int itemId) const { return gameData.HasClaimFree(itemId); }
    void ClaimFree(int itemId) { gameData.ClaimFree(itemId); }
    void UseItem(int itemId, int amount);
    void AddItem(int itemId, int amount) { gameData.AddItem(itemId, amount); }
    int GetItemQuantity(int itemId) const { return gameData.GetItemQuantity(itemId); }
    bool IsItemUnlocked(int itemId) const { return itemsData.IsItemUnlock(itemId); }
    bool IsItemAppear(int itemId) const { return itemsData.IsItemAppear(itemId); }
    std::optional<std::string> GetItemUnlockLevel(int itemId) const { return itemsData.GetItemUnlockLevel(itemId); }
    int GetUnlockChapter(int itemId) const { return itemsData.GetUnlockChapter(itemId); }
    std::string GetItemName(int itemId) const { return itemsData.GetItemName(itemId); }
    std::optional<std::string> GetItemUnlockMessage(int itemId) const { return itemsData.GetItemUnlockMessage(itemId); }
    const ItemData* GetItemDataById(int itemId) const { return itemsData.GetItemDataById(itemId); }
    int GetItemCost(int itemId) const { return itemsData.GetItemCost(itemId); }
    int GetRandomItemId() const { return itemsData.GetRandomItemId(); }
    std::vector<int> GetAllItemIds() const;

    // ---- Stations and ingredients of the current restaurant ----
    bool IsMachineUnlocked(int machineId, int currentLevel);
    std::string GetMachineName(int machineId) const;
    float GetMachineWorkTime(int machineId, bool ignoreNoobMode) const;
    float GetMachineNextLevelWorkTime(int machineId) const;
    int GetMachineUpgradeExp(int machineId) const;
    int GetMachineUpgradeCost(int machineId) const;
    int GetMachineCount(int machineId) const;
    int GetNextLevelMachineCount(int machineId) const;
    int GetMachineLevel(int machineId) const;
    void SetMachineLevel(int machineId, int level) { gameData.SetMachineState(machineId, level); }
    int GetMachineLevelTrail(int machineId) const { return gameData.GetMachineStateTrial(machineId); }
    void SetMachineLevelTrail(int machineId, int level) { gameData.SetMachineStateTrial(machineId, level); }
    std::vector<int> GetAllUpgradeableMachines() const;
    int GetRecommendMachineUpgradeId() const;

    bool IsIngredientUnlocked(int ingredientId, int currentLevel);
    std::string GetIngredientName(int ingredientId) const;
    int GetIngredientValue(int ingredientId) const;
    int GetIngredientUpgradeValue(int ingredientId) const;
    int GetIngredientRewardExp(int ingredientId) const;
    int GetIngredientUpgradeCost(int ingredientId) const;
    int GetIngredientLevel(int ingredientId) const;
    void SetIngredientLevel(int ingredientId, int level) { gameData.SetIngredientState(ingredientId, level); }
    int GetIngredientLevelTrail(int ingredientId) const { return gameData.GetIngredientStateTrail(ingredientId); }
    void SetIngredientLevelTrail(int ingredientId, int level) { gameData.SetIngredientStateTrail(ingredientId, level); }
    std::vector<int> GetAllUpgradeableIngredients() const;
    int GetRecommendIngredientUpgradeId() const;
    int GetRecommendUpgradeId() const;

    // The gold a dish of these ingredients pays (half as much again for a novice).
    int GetFoodValue(const std::vector<int>& ingredientIds) const;
    void ClearTrialData() const { gameData.ClearAllTrialData(); }

    // ---- Levels, restaurants, keys, customers ----
    int GetLevelState(int chapter, int levelId) { return gameData.GetLevelState(chapter, levelId); }
    void SetLevelState(int chapter, int levelId, int value) { gameData.SetLevelState(chapter, levelId, value); }
    const RestaurantData* GetRestaurantById(int id) const;
    const RestaurantData* CurrentRestaurant() const { return GetRestaurantById(currentChapter); }
    int GetTotalLevelsPerRestaurant(int chapter) const;
    std::vector<int> GetLevelProgressUnlock(int chapter) const;
    std::optional<std::string> GetGamePlayScene(int chapter) const;
    int GetHighestLevel(int chapter);
    int GetNextLevel(int chapter);
    int GetFocusKeyLevel(int chapter);
    bool IsFirstLevelRes();
    int GetRestaurantKeyGranted(int chapterId);
    int GetTotalKeyGranted();
    bool IsRestaurantUnlocked(int id);
    bool HasRestaurantRewarded(int chapterId);
    void SetRestaurantRewarded(int chapterId);
    static int LevelCountChange(int chapter, int id);
    int GetMaxPassedLevelToInt();
    std::vector<int>& GetTutorialData() { return gameData.completedTutorials; }
    AchivementDatas& GetAchievementData() { return gameData.achivementDatas; }
    void AddCustomerSkin(int customerId);
    bool HasUnlockCustomerSkin(int customerId);

private:
    template <class R, class F>
    R OnCurrentRestaurant(R fallback, F f) const {
        auto* r = CurrentRestaurant();
        return r ? f(*r) : fallback;
    }
    void NotifyDataChange() { onDataChange.Invoke(); }
    void StartIceCreamTimerIfNeeded();
    void FixPbLevel();
    int ReachedLevel(int chapter);
    GameData FreshRecord() const;
    // The state each level of a chapter needs for its key (index id - 1; no definition: never),
    // kept while the level store's cache holds the same definitions.
    const std::vector<int>& LevelKeys(int chapter);
    bool UnlockedWith(int restaurantId, int totalKeys) const;
    struct KeyTable {
        const void* store = nullptr;
        unsigned generation = 0;
        const void* cache = nullptr;
        size_t cached = 0;
        std::vector<std::vector<int>> keys;  // [chapter]
        std::vector<int> scratch;            // without a level store, read afresh every time
    } keyTable_;

    // The key total and the highest passed level (for a player and for a test user, who has every
    // restaurant open), each computed once for what it is read from: the level states, each
    // restaurant's id, key need and level count, and the level store's definitions. Every query
    // first compares those with what the last computation read and starts afresh on any change,
    // whichever path made it (a win, a load, a restored cloud save, a cheat, a reset).
    struct ProgressTotals {
        std::vector<LevelState> states;
        std::vector<std::array<int, 3>> restaurants;  // id, keys required, levels
        const void* store = nullptr;
        unsigned generation = 0;
        const void* cache = nullptr;
        size_t cached = 0;
        std::optional<int> keys;
        std::array<std::optional<int>, 2> maxPassed;  // [test user]
    } progress_;
    bool ProgressUnchanged() const;
    void RememberProgress();
    template <class F>
    int Remembered(std::optional<int>& answer, F compute);

    bool inert_ = false;
};

// The live instance (null before one woke), for the many callers that read through it.
inline DataController* Data() { return DataController::Instance.get(); }

}  // namespace jambry
