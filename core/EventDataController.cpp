/*
 * Keeps the event restaurants and the player's progress in them, on a weekly cycle. Start checks
 * two week stamps in the preferences; a week that ended before the restaurants are known only
 * marks a reset as pending. LoadData then fills the restaurant list and either carries out that
 * reset or reads the save into gameData, and the lookups answer from the list and gameData.
 * loaded_ bars SaveData until gameData holds a real record. Whether a ticket is still owed is
 * settled by comparing a mark in gameData with one in the player record of DataController.
 */
#include "core/EventDataController.h"

#include "core/LevelProgress.h"
#include "core/ConfigSource.h"
#include "core/DataController.h"
#include "core/FirebaseServiceController.h"
#include "core/LevelDataController.h"
#include "core/SingletonSlot.h"
#include "core/TextParse.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "platform/RemoteConfig.h"
#include "platform/Services.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace jambry {

namespace {

std::string RewardKey(int chapter) { return EventDataController::RewardProgressKey + std::to_string(chapter); }

// Why a restaurant record can't serve (its level locks bound every level loop), or nothing.
std::optional<std::string> LevelLockProblem(const RestaurantData& r) {
    const auto& locks = r.levelProgressLock;
    if (locks.empty()) return std::string("levelProgressLock is empty");
    for (size_t i = 0; i < locks.size(); ++i) {
        if (locks[i] < 1 || locks[i] > DataController::MaxLevelsPerRestaurant)
            return "levelProgressLock holds a level outside 1 to " + std::to_string(DataController::MaxLevelsPerRestaurant);
        // Equal neighbours pass, so 5, 5, 10 is accepted while 5, 10, 8 is refused.
        // GetTotalLevelsPerRestaurant relies on this order when it takes the last entry as the
        // total.
        if (i > 0 && locks[i] < locks[i - 1]) return std::string("levelProgressLock is not ascending");
    }
    return std::nullopt;
}

// The nearest float at or before a game timestamp: the nearest float can lie up to half a float
// step (32 s today) after it, and a week start after now reads as a clock set back.
float FloatAtOrBefore(double stamp) {
    float f = static_cast<float>(stamp);
    // Near 600000000 floats lie 64 apart, so 600000040 rounds up to 600000064 and is stepped back
    // to 600000000.
    if (static_cast<double>(f) > stamp) f = std::nextafter(f, -std::numeric_limits<float>::infinity());
    return f;
}

bool RemoteConfigRead() {
    auto* reader = FirebaseServiceController::instance.get();
    return reader && reader->hasCompleteInitFirebase;
}

}  // namespace

void EventDataController::Start() {
    if (!SingletonSlot::Claim(Instance, this, SingletonSlot::Duplicate::StayInert)) return;
    dataPath = (engine::Files::DataPath() / FileName).string();
    CheckWeek(EVENT_TIME_STAMP);
    CheckWeek(EVENT_TIME_STAMP_2);
}

void EventDataController::OnApplicationQuit() {
    // A duplicate that stayed inert must not write its own record over the real one.
    if (Instance.get() == this) SaveData();
}

bool EventDataController::CheckWeek(const char* key) {
    double now = DataController::NowUtc();
    if (!engine::PlayerPrefs::HasKey(key)) {
        // The first week starts with the first check.
        engine::PlayerPrefs::SetFloat(key, FloatAtOrBefore(now));
        return false;
    }
    float s = engine::PlayerPrefs::GetFloat(key, 0.0f);
    float d = static_cast<float>(now - static_cast<double>(s));
    // A stamp in the future (the clock was set back) is taken as now: only a new week resets.
    if (d < 0.0f) d = 0.0f;
    if (!(d > static_cast<float>(WeekSeconds) || d < 0.0f)) return false;
    // The stamp moves on by whole weeks only: after 2.5 weeks it advances by 2, so the new week is
    // already half over and the weekly rhythm holds. It is written before the reset, so the next
    // check doesn't find the same week over again.
    float weeks = std::trunc(d / static_cast<float>(WeekSeconds));
    engine::PlayerPrefs::SetFloat(key, FloatAtOrBefore(static_cast<double>(s) + weeks * WeekSeconds));
    engine::Log::Info("Event week over for \"{}\": event progress reset", key);
    if (restaurantsLoaded_) {
        ResetData();
    } else {
        // The fresh record needs the event restaurants: LoadData resets once it has them.
        resetPending_ = true;
    }
    return true;
}

// Built-in restaurants are collected first, and remote values may then replace them. The list is
// built aside and moved in at the end, so lookups see no half-filled one.
void EventDataController::LoadRestaurants() {
    std::vector<RestaurantData> list;
    for (int n = 51;; ++n) {
        std::string key = "res_config_" + std::to_string(n);
        auto text = ConfigSource::BuiltIn("Events/RestaurantsData/" + key);
        // The numbering ends at the first text that is missing or at most 10 characters long; a
        // text that is merely broken is skipped and the count goes on.
        if (!text || text->size() <= 10) break;
        RestaurantData r;
        if (!engine::FromJsonText(*text, r)) {
            engine::Log::Error("Event restaurant \"{}\" does not parse; skipped", key);
            continue;
        }
        if (auto problem = LevelLockProblem(r)) {
            engine::Log::Error("Event restaurant \"{}\" is out of range: {}; skipped", key, *problem);
            continue;
        }
        list.push_back(std::move(r));
    }
    if (RemoteConfigRead()) {
        for (const auto& key : platform::Services::remoteConfig().Keys()) {
            // A coarse filter by substring: res_config_510 passes it too, but is dropped below
            // unless the list holds a restaurant 510.
            if (key.find("res_config_51") == std::string::npos && key.find("res_config_52") == std::string::npos)
                continue;
            auto id = RemoteKeyRestaurantId(key);
            if (!id) {
                engine::Log::Error("Remote key \"{}\" names no restaurant number; skipped", key);
                continue;
            }
            auto target = std::find_if(list.begin(), list.end(), [&](const RestaurantData& r) { return r.id == *id; });
            // Remote values replace restaurants from the built-in list and add none.
            if (target == list.end()) continue;
            std::string text = ConfigSource::RemoteValue(key);
            if (text.empty()) continue;
            RestaurantData r;
            if (!engine::FromJsonText(text, r)) {
                engine::Log::Error("Remote value \"{}\" does not parse; the built-in restaurant {} is kept", key, *id);
                continue;
            }
            if (auto problem = LevelLockProblem(r)) {
                engine::Log::Error("Remote value \"{}\" is out of range: {}; the built-in restaurant {} is kept", key,
                                   *problem, *id);
                continue;
            }
            *target = std::move(r);
        }
    }
    eventRestaurantDatas = std::move(list);
    restaurantsLoaded_ = true;
}

// res_config_51 splits into res, config and 51, and the third part is the number; further parts
// are ignored, and fewer than three give nothing.
std::optional<int> EventDataController::RemoteKeyRestaurantId(std::string_view key) {
    auto parts = TextParse::Split(key, '_');
    if (parts.size() < 3) return std::nullopt;
    return TextParse::Int(parts[2]);
}

void EventDataController::LoadData() {
    if (dataPath.empty()) dataPath = (engine::Files::DataPath() / FileName).string();
    // Comes first because a fresh record and an updated save are both built from the restaurant
    // list.
    LoadRestaurants();
    if (resetPending_) {
        resetPending_ = false;
        ResetData();
        return;
    }
    if (!engine::Files::Exists(dataPath)) {
        ResetData();
        return;
    }
    // Stands as the reason when the read itself fails, since DecodeSave then doesn't run to set
    // one.
    std::string error = "the file can't be read";
    auto bytes = engine::Files::ReadAll(dataPath, DataController::kMaxSaveBytes);
    auto loaded = bytes ? DataController::DecodeSave(*bytes, &error) : std::nullopt;
    if (!loaded) {
        engine::Log::Error("The event save \"{}\" is unreadable: {}; kept as .bad and reset", dataPath, error);
        // Moved aside before ResetData, which writes a fresh save to the same path.
        engine::Files::MoveAside(dataPath, ".bad");
        ResetData();
        return;
    }
    // Decoding can succeed and still report wrong types. The original bytes are copied out now,
    // because the next save replaces the file.
    if (error == DataController::kWrongTypes && engine::Files::WriteAtomic(dataPath + ".bad", *bytes))
        engine::Log::Error("The event save \"{}\" holds values of the wrong type; the original is kept as .bad", dataPath);
    loaded->UpdateGameData(itemsData, eventRestaurantDatas, LevelDataController::LoadAllEventsLevels());
    gameData = std::move(*loaded);
    loaded_ = true;
}

GameData EventDataController::FreshRecord() const {
    return GameData(itemsData, eventRestaurantDatas, LevelDataController::LoadAllEventsLevels());
}

void EventDataController::ResetData() {
    // -1 equals the default HasRestaurantRewarded uses for a missing mark, so it stands for
    // nothing rewarded yet.
    if (auto* data = DataController::Instance.get()) {
        data->SetMark(RewardKey(51), -1);
        data->SetMark(RewardKey(52), -1);
        data->SaveData();
    } else {
        engine::PlayerPrefs::SetInt(RewardKey(51), -1);
        engine::PlayerPrefs::SetInt(RewardKey(52), -1);
    }
    // A win's ticket still owed outlives the week's progress.
    std::optional<int> owed;
    // Copied out before gameData is replaced, or the mark would go with the old record.
    if (auto it = gameData.grantMarks.find(OwedTicketKey); it != gameData.grantMarks.end()) owed = it->second;
    gameData = FreshRecord();
    if (owed) gameData.grantMarks[OwedTicketKey] = *owed;
    loaded_ = true;
    SaveData();
}

bool EventDataController::SaveData() {
    if (!loaded_) {
        // Quit before the start-up read the file: what is in memory is no record of the player's.
        engine::Log::Info("The event save was never loaded in this run; not written");
        return false;
    }
    if (dataPath.empty()) dataPath = (engine::Files::DataPath() / FileName).string();
    return engine::Files::WriteAtomic(dataPath, DataController::EncodeSave(gameData));
}

// ---- Lookups ----

const RestaurantData* EventDataController::GetRestaurantById(int id) const {
    // The pointer reaches into eventRestaurantDatas and dangles once LoadRestaurants replaces that
    // list, so it must not be kept across a reload.
    for (const auto& r : eventRestaurantDatas)
        if (r.id == id) return &r;
    return nullptr;
}

// An unknown chapter gives 0, so the loops from level 1 up to the total don't run at all.
int EventDataController::GetTotalLevelsPerRestaurant(int chapter) const {
    auto* r = GetRestaurantById(chapter);
    if (!r || r->levelProgressLock.empty()) return 0;
    return r->levelProgressLock.back();
}

std::vector<int> EventDataController::GetLevelProgressUnlock(int chapter) const {
    auto* r = GetRestaurantById(chapter);
    return r ? r->levelProgressLock : std::vector<int>{};
}

std::optional<std::string> EventDataController::GetGamePlayScene(int chapter) const {
    auto* r = GetRestaurantById(chapter);
    if (!r) return std::nullopt;
    return r->sceneName;
}

void EventDataController::SetLevelState(int chapter, int levelId, int value) {
    gameData.SetLevelState(chapter, levelId, value);
    SaveData();
}

namespace {
int PaidTickets() {
    auto* data = DataController::Instance.get();
    if (!data) return 0;
    const auto& marks = data->GetGameData().grantMarks;
    auto it = marks.find(EventDataController::PaidTicketKey);
    return it == marks.end() || it->second < 0 ? 0 : it->second;
}
}  // namespace

// The win and its ticket go out in one save, so neither is stored without the other. The owed mark
// is a number one past the last paid: with 4 paid it becomes 5. At the largest int it starts again
// at 1.
bool EventDataController::RecordWin(int chapter, int levelId) {
    gameData.SetLevelState(chapter, levelId, 1);
    const int paid = PaidTickets();
    gameData.grantMarks[OwedTicketKey] = paid < std::numeric_limits<int>::max() ? paid + 1 : 1;
    return SaveData();
}

bool EventDataController::TicketOwed() const {
    auto it = gameData.grantMarks.find(OwedTicketKey);
    // Tested for difference, not for greater, because the number can start again at 1.
    return it != gameData.grantMarks.end() && it->second > 0 && it->second != PaidTickets();
}

// Copies the owed number, for instance 5, to the player record, after which TicketOwed finds both
// equal and reports nothing owed. The owed mark itself stays, so a repeated call changes nothing.
// Without a player record the ticket remains owed. This method doesn't save the player record
// itself.
void EventDataController::MarkTicketPaid() {
    auto it = gameData.grantMarks.find(OwedTicketKey);
    if (it == gameData.grantMarks.end() || it->second <= 0) return;
    if (auto* data = DataController::Instance.get()) data->SetMark(PaidTicketKey, it->second);
}

int EventDataController::GetHighestLevel(int chapter) {
    return LevelProgress::Highest(GetTotalLevelsPerRestaurant(chapter),
                                  [&](int id) { return GetLevelState(chapter, id); });
}

int EventDataController::GetNextLevel(int chapter) {
    return LevelProgress::Next(GetTotalLevelsPerRestaurant(chapter),
                               [&](int id) { return GetLevelState(chapter, id); });
}

int EventDataController::GetFocusKeyLevel(int chapter) {
    int n = GetTotalLevelsPerRestaurant(chapter);
    for (int id = 1; id <= n; ++id) {
        auto level = LevelDataController::GetEventLevelData(chapter, id);
        // A level's key is the state it must reach. The first one short of it gets the focus,
        // levels without data are passed over, and once all are met the next level is returned.
        if (level && GetLevelState(chapter, id) < level->key) return id;
    }
    return GetNextLevel(chapter);
}

int EventDataController::GetRestaurantKeyGranted(int chapterId) {
    int keys = 0;
    int n = GetTotalLevelsPerRestaurant(chapterId);
    for (int id = 1; id <= n; ++id) {
        auto level = LevelDataController::GetEventLevelData(chapterId, id);
        // Reaching the key state counts once per level: with a key of 3, states 3 and 4 each add
        // one and state 2 adds none.
        if (level && GetLevelState(chapterId, id) >= level->key) ++keys;
    }
    return keys;
}

int EventDataController::GetTotalKeyGranted() {
    std::vector<int> ids;
    for (const auto& r : eventRestaurantDatas) ids.push_back(r.id);
    int total = 0;
    for (int id : ids) total += GetRestaurantKeyGranted(id);
    return total;
}

int EventDataController::ReachedLevel(int chapter) {
    return LevelProgress::Reached(GetHighestLevel(chapter), GetNextLevel(chapter),
                                  GetTotalLevelsPerRestaurant(chapter));
}

bool EventDataController::IsIngredientUnlocked(int ingredientId, int currentLevel) {
    auto* r = CurrentRestaurant();
    auto* i = r ? r->GetIngredient(ingredientId) : nullptr;
    // The furthest level reached counts too, so replaying level 3 after reaching 12 asks about
    // level 12 and keeps later ingredients available.
    return i && i->IsUnlocked(std::max(currentLevel, ReachedLevel(currentChapter)));
}

bool EventDataController::IsMachineUnlocked(int machineId, int currentLevel) {
    auto* r = CurrentRestaurant();
    auto* m = r ? r->GetMachine(machineId) : nullptr;
    return m && m->IsUnlocked(std::max(currentLevel, ReachedLevel(currentChapter)));
}

std::string EventDataController::GetIngredientName(int ingredientId) const {
    auto* r = CurrentRestaurant();
    return r ? r->GetIngredientName(ingredientId) : std::string();
}

std::string EventDataController::GetMachineName(int machineId) const {
    auto* r = CurrentRestaurant();
    return r ? r->GetMachineName(machineId) : std::string();
}

int EventDataController::GetIngredientValue(int ingredientId) const {
    auto* r = CurrentRestaurant();
    return r ? r->GetCurrentIngredientValue(ingredientId) : 0;
}

int EventDataController::GetMachineCount(int machineId) const {
    auto* r = CurrentRestaurant();
    return r ? r->GetMachineCount(machineId) : 0;
}

float EventDataController::GetMachineWorkTime(int machineId, bool /*ignoreNoobMode*/) const {
    auto* r = CurrentRestaurant();
    return r ? r->GetWorkTime(machineId) : 0.0f;
}

int EventDataController::GetFoodValue(const std::vector<int>& ingredientIds) const {
    long long sum = 0;
    // Summed wide and then clamped, so large configured values can't wrap; an id listed twice
    // counts twice.
    for (int id : ingredientIds) sum += GetIngredientValue(id);
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int EventDataController::GetIngredientLevel(int ingredientId) const { return gameData.GetIngredientState(ingredientId); }

int EventDataController::GetMachineLevel(int machineId) const { return gameData.GetMachineState(machineId); }

void EventDataController::SetMachineLevel(int machineId, int level) {
    gameData.SetMachineState(machineId, level);
    SaveData();
}

bool EventDataController::HasRestaurantRewarded(int chapterId, int progress) {
    // Matches one progress exactly: with 2 marked, 2 counts as rewarded while 1 and 3 do not.
    return engine::PlayerPrefs::GetInt(RewardKey(chapterId), -1) == progress;
}

void EventDataController::SetRestaurantRewarded(int chapterId, int progress) {
    // A mark of the player's save: written with the box's reward.
    if (auto* data = DataController::Instance.get()) data->SetMark(RewardKey(chapterId), progress);
    else engine::PlayerPrefs::SetInt(RewardKey(chapterId), progress);
}

}  // namespace jambry
