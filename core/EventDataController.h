#pragma once
// The progress of the two weekly event restaurants (chapters 51 and 52): a second player record
// saved in "event_data.dat", reset every week, answering for the event restaurants the questions
// DataController answers for the main ones. A persistent component with one instance.
#include "core/GameData.h"
#include "core/ItemsData.h"
#include "core/Notification.h"
#include "core/RestaurantData.h"
#include "engine/Component.h"
#include "engine/Object.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jambry {

class EventDataController : public engine::Component {
public:
    static constexpr const char* EVENT_TIME_STAMP = "event_time_stamp";
    static constexpr const char* EVENT_TIME_STAMP_2 = "event_time_stamp_2";
    static constexpr const char* RewardProgressKey = "event_res_reward_progress_";
    static constexpr double WeekSeconds = 604800;
    static constexpr const char* FileName = "event_data.dat";
    // The gacha ticket an event win earns. The win writes it owed in this record, numbered one past
    // the last one paid, in the same save as the level's state; the hub pays it into the player's
    // save together with that number as paid. So a kill between the two files neither loses the
    // ticket nor pays it twice.
    static constexpr const char* OwedTicketKey = "event_ticket_owed";   // in this record
    static constexpr const char* PaidTicketKey = "event_ticket_paid";   // in the player's save

    // The first controller that started; a later one does nothing.
    inline static engine::Ref<EventDataController> Instance;

    int currentChapter = -1;  // the event restaurant being played (51 or 52)
    Notification onDataChange;
    GameData gameData;
    std::vector<RestaurantData> eventRestaurantDatas;
    ItemsData itemsData;  // no items: the event record holds no item states
    std::string dataPath;

    // Becomes the instance, runs the week checks and survives scene changes.
    void Start() override;
    void OnApplicationQuit() override;

    // The event restaurants (built-in, then remote replacements once the remote configuration has
    // been read) and "event_data.dat". An unreadable file is moved aside (".bad") before the reset.
    void LoadData();
    void ResetData();
    // False when the write failed (logged).
    bool SaveData();

    // The week check of one key; true when it reset the record (or scheduled the reset for when
    // the event restaurants are loaded).
    bool CheckWeek(const char* key);

    // ---- Lookups (chapter 51 or 52; "current" is currentChapter) ----
    const RestaurantData* GetRestaurantById(int id) const;
    int GetTotalLevelsPerRestaurant(int chapter) const;
    std::vector<int> GetLevelProgressUnlock(int chapter) const;
    std::optional<std::string> GetGamePlayScene(int chapter) const;
    int GetLevelState(int chapter, int levelId) { return gameData.GetLevelState(chapter, levelId); }
    void SetLevelState(int chapter, int levelId, int value);
    // A won level: its state and the ticket it earns, one save. False when the write failed.
    bool RecordWin(int chapter, int levelId);
    // Whether a win's ticket waits to be paid; MarkTicketPaid sets the paid mark in the player's
    // record (written with the ticket's own save).
    bool TicketOwed() const;
    void MarkTicketPaid();
    int GetHighestLevel(int chapter);
    int GetNextLevel(int chapter);
    int GetFocusKeyLevel(int chapter);
    int GetRestaurantKeyGranted(int chapterId);
    int GetTotalKeyGranted();
    bool IsIngredientUnlocked(int ingredientId, int currentLevel);
    bool IsMachineUnlocked(int machineId, int currentLevel);
    std::string GetIngredientName(int ingredientId) const;
    std::string GetMachineName(int machineId) const;
    int GetIngredientValue(int ingredientId) const;
    int GetMachineCount(int machineId) const;
    float GetMachineWorkTime(int machineId, bool ignoreNoobMode) const;
    // The sum of the ingredients' values (no novice factor).
    int GetFoodValue(const std::vector<int>& ingredientIds) const;
    int GetIngredientLevel(int ingredientId) const;
    int GetMachineLevel(int machineId) const;
    void SetMachineLevel(int machineId, int level);
    static bool HasRestaurantRewarded(int chapterId, int progress);
    static void SetRestaurantRewarded(int chapterId, int progress);

    // The restaurant id of a remote key "res_config_<n>..." (nullopt when the part is no number).
    static std::optional<int> RemoteKeyRestaurantId(std::string_view key);

private:
    const RestaurantData* CurrentRestaurant() const { return GetRestaurantById(currentChapter); }
    int ReachedLevel(int chapter);
    void LoadRestaurants();
    GameData FreshRecord() const;

    bool restaurantsLoaded_ = false;
    bool resetPending_ = false;
    // True once this run read the file or started a fresh record: only then is it written.
    bool loaded_ = false;
};

}  // namespace jambry
