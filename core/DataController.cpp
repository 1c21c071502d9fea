/*
 * Holds the player's save record and the game's configuration, and answers questions about both.
 * LoadData is the entry: it loads the configuration, reads the save or builds a fresh record
 * against it, and then opens the first scene. Gameplay reads and changes gameData through the
 * methods here; some setters save at once, others only call NotifyDataChange, so a caller has to
 * know which kind it uses. Key totals and the furthest level are kept in progress_ and computed
 * again once the data they came from changes.
 */
#include "core/DataController.h"

#include "core/LevelProgress.h"
#include "core/AchivementController.h"
#include "core/AudioController.h"
#include "core/ConfigSource.h"
#include "core/CustomerDefinitions.h"
#include "core/DeviceIdentity.h"
#include "core/EventDataController.h"
#include "core/EventManager.h"
#include "core/EventPassDataController.h"
#include "core/ItemEventPassDataController.h"
#include "core/ItemType.h"
#include "core/LevelDataController.h"
#include "core/MessageManager.h"
#include "core/PlayerClassifyController.h"
#include "core/PushNotification.h"
#include "core/SceneController.h"
#include "core/ServiceLinks.h"
#include "core/SingletonSlot.h"
#include "core/TextParse.h"
#include "engine/Files.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Nrbf.h"
#include "engine/Preferences.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <type_traits>

namespace jambry {

namespace {

// Truncation toward zero that stays defined for any float.
int TruncToInt(double v) {
    // Casting a NaN, an infinity or an out-of-range double to int is undefined in C++, so those
    // cases are handled before the cast: a non-finite value gives 0, and 3e9 gives the largest
    // int.
    if (!std::isfinite(v)) return 0;
    v = std::trunc(v);
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

std::string PrefKey(const char* prefix, int id) { return prefix + std::to_string(id); }

}  // namespace

void DataController::Awake() {
    // The first component claims Instance. A later one only sets inert_ and returns before the
    // chapter and the path are set.
    if (!SingletonSlot::Claim(Instance, this, SingletonSlot::Duplicate::StayInert)) {
        inert_ = true;
        return;
    }
    currentChapter = -1;
    dataPath = (engine::Files::DataPath() / "data.dat").string();
}

// ---- Time base ----

double DataController::ConvertToUnixTime(engine::DateTime time) { return engine::Clock::GameSeconds(time); }

engine::DateTime DataController::ConvertFromUnixTime(double timeStamp) {
    return engine::Clock::FromGameSeconds(timeStamp, engine::DateTimeKind::Utc);
}

double DataController::NowUtc() { return ConvertToUnixTime(engine::Clock::UtcNow()); }

// Days and hours are whole totals, while minutes and seconds are what remains within the hour and
// the minute. 93784 seconds give 1 day, 26 hours, 3 minutes and 4 seconds, so the hours are not
// reduced by the days.
int DataController::GetDays(float totalSeconds) { return TruncToInt(totalSeconds / 86400.0f); }
int DataController::GetHours(float totalSeconds) { return TruncToInt(totalSeconds / 3600.0f); }
int DataController::GetMinutes(float totalSeconds) { return TruncToInt(std::fmod(totalSeconds / 60.0f, 60.0f)); }
int DataController::GetSeconds(float totalSeconds) { return TruncToInt(std::fmod(totalSeconds, 60.0f)); }

// ---- Save file ----

std::string DataController::EncodeSave(const GameData& data) { return engine::Nrbf::Write(engine::ToJsonText(data)); }

// Unwraps the one-string stream, parses its text under a size limit and fills a GameData. A
// nullopt means that nothing usable was read. A value together with error set to kWrongTypes means
// that the record loaded but at least one key had the wrong type; ReadSaveFile tells the cases
// apart by comparing that text.
std::optional<GameData> DataController::DecodeSave(std::string_view bytes, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<GameData> {
        if (error) *error = why;
        return std::nullopt;
    };
    auto text = engine::Nrbf::Read(bytes);
    if (!text) return fail("the file is not a one-string stream");
    std::string why;
    auto json = engine::JsonParse(*text, &why, kMaxSaveBytes);
    if (!json) {
        if (error) *error = "the saved text is not readable JSON (" + why + ")";
        return std::nullopt;
    }
    if (!json->is_object()) return fail("the saved JSON is not an object");
    GameData data;
    // JsonWrongTypedKeys is a running count, so only a difference across FromJson shows that this
    // save held keys of the wrong type.
    const std::size_t wrongBefore = engine::JsonWrongTypedKeys();
    engine::FromJson(*json, data);
    if (engine::JsonWrongTypedKeys() != wrongBefore && error) *error = kWrongTypes;
    if (auto mended = data.ClampToRanges(); !mended.empty())
        engine::Log::Warning("The save holds values out of range, brought into range: {}", fmt::join(mended, ", "));
    return data;
}

namespace {
// A removed mark, as the record keeps it.
constexpr int kNoMark = std::numeric_limits<int>::min();
void MirrorMark(const std::string& key, int value) {
    if (value == kNoMark) engine::PlayerPrefs::DeleteKey(key);
    else engine::PlayerPrefs::SetInt(key, value);
}
}  // namespace

// The record changes in memory only and reaches the file with the next save, while the preference
// is set right away. On load the saved marks overwrite the preferences. A value equal to kNoMark
// would act as a removal, so it can't be used as an ordinary mark.
void DataController::SetMark(const std::string& key, int value) {
    gameData.grantMarks[key] = value;
    MirrorMark(key, value);
}

// Stores kNoMark instead of erasing the entry. The next load then deletes the preference again;
// with the entry gone, a leftover preference would stay in force.
void DataController::ClearMark(const std::string& key) {
    gameData.grantMarks[key] = kNoMark;
    MirrorMark(key, kNoMark);
}

// Stamps the save time, then writes before returning and reports whether the write succeeded. The
// parameter is ignored, so SaveData(true) and SaveData(false) do the same.
bool DataController::SaveData(bool /*postData*/) {
    gameData.SaveTime = engine::Clock::Now().ticks;
    return SaveData(gameData);
}

bool DataController::SaveData(const GameData& gameData2) {
    // Passing gameData itself skips the copy. Any other record replaces it in memory before the
    // write, even if the write then fails, and keeps the SaveTime it came with.
    if (&gameData2 != &gameData) gameData = gameData2;
    // Covers a call made before Awake has set the path.
    if (dataPath.empty()) dataPath = (engine::Files::DataPath() / "data.dat").string();
    return engine::Files::WriteAtomic(dataPath, EncodeSave(gameData));
}

// The lambda owns a copy of gameData, so changes made after this call are not part of that write,
// and the writer thread does not touch the live record.
std::uint64_t DataController::SaveDataLater() {
    gameData.SaveTime = engine::Clock::Now().ticks;
    if (dataPath.empty()) dataPath = (engine::Files::DataPath() / "data.dat").string();
    // The copy is cheap next to the encoding, which the writer thread does.
    return engine::Files::WriteAtomicLater(dataPath, [copy = gameData] { return EncodeSave(copy); });
}

// ---- Loading and resets ----

void DataController::LoadDeviceIdData() { deviceIdData = ConfigSource::Load<DeviceIdData>("deviceid_data"); }
void DataController::LoadVersiondata() { version = ConfigSource::Load<VersionApp>("version_data"); }
void DataController::LoadExtraJobData() { ExtraJobData = ConfigSource::Load<::jambry::ExtraJobData>("extrajob_data"); }
// Reads the built-in asset only; a remote value under this key has no effect.
void DataController::LoadAdsRewardData() {
    adsRewardData = ConfigSource::LoadBuiltIn<AdsRewards>("ads_reward_data", "ads_reward_data");
}
void DataController::LoadEventConfigData() { eventConfigData = ConfigSource::Load<EventConfigs>("event_config"); }
void DataController::LoadFreeBoostLevelData() {
    freeBoostLevelData = ConfigSource::Load<FreeBoostLevelData>("free_boost_level_data");
}

void DataController::LoadItemsData() {
    // One negative cost rejects the whole text, not just the item. A rejected remote table falls
    // back to the built-in one, and if that fails too the result is a default record.
    itemsData = ConfigSource::Load<ItemsData>("item_config", [](const ItemsData& d) -> std::optional<std::string> {
        for (const auto& i : d.items)
            if (i.cost < 0) return "item " + std::to_string(i.id) + " has a negative cost";
        return std::nullopt;
    });
}

namespace {
// Returns a description of the problem, or nullopt when the lock list can be used. Equal
// neighbours pass the order test: 3, 5, 5 is accepted and 5, 3 is not. GetTotalLevelsPerRestaurant
// relies on this order, since it takes the last entry as the number of levels.
std::optional<std::string> CheckRestaurant(const RestaurantData& r) {
    if (r.levelProgressLock.empty()) return std::string("levelProgressLock is empty");
    for (size_t i = 0; i < r.levelProgressLock.size(); ++i) {
        if (r.levelProgressLock[i] < 1 || r.levelProgressLock[i] > DataController::MaxLevelsPerRestaurant)
            return std::string("levelProgressLock holds a level outside 1 to ") +
                   std::to_string(DataController::MaxLevelsPerRestaurant);
        if (i > 0 && r.levelProgressLock[i] < r.levelProgressLock[i - 1])
            return std::string("levelProgressLock is not ascending");
    }
    return std::nullopt;
}
}  // namespace

// Reads res_config_1, res_config_2 and so on until a text is missing or too short. A text that
// doesn't parse or fails the check is skipped without ending the loop, so a position in the list
// need not match the restaurant's number; look restaurants up by id.
void DataController::LoadRestaurants() {
    std::vector<RestaurantData> list;
    for (int n = 1;; ++n) {
        std::string key = "res_config_" + std::to_string(n);
        auto text = ConfigSource::GetRestaurantData(key);
        // A text under 11 bytes ends the loop unread. One of 11 to 13 bytes is still processed and
        // ends the loop afterwards.
        if (!text || text->size() < 11) break;
        RestaurantData r;
        if (!engine::FromJsonText(*text, r)) {
            engine::Log::Error("Configuration \"{}\" does not parse; restaurant skipped", key);
        } else if (auto problem = CheckRestaurant(r)) {
            engine::Log::Error("Configuration \"{}\" is out of range: {}; restaurant skipped", key, *problem);
        } else {
            list.push_back(std::move(r));
        }
        if (text->size() <= 13) break;
    }
    restaurantDatas = std::move(list);
}

// Keeps a missing file apart from an unreadable one, because LoadLocalData replaces the first at
// once while the second must stay on disk until LoadData has moved it aside. gameData is assigned
// only after the file has been decoded and updated, so a failure leaves the record in memory as it
// was.
SaveFileStatus DataController::ReadSaveFile() {
    if (dataPath.empty()) dataPath = (engine::Files::DataPath() / "data.dat").string();
    if (!engine::Files::Exists(dataPath)) return SaveFileStatus::Missing;
    auto bytes = engine::Files::ReadAll(dataPath, kMaxSaveBytes);
    if (!bytes) {
        engine::Log::Error("The save \"{}\" can't be read", dataPath);
        return SaveFileStatus::Unreadable;
    }
    std::string error;
    auto loaded = DecodeSave(*bytes, &error);
    if (!loaded) {
        engine::Log::Error("The save \"{}\" is unreadable: {}", dataPath, error);
        return SaveFileStatus::Unreadable;
    }
    if (error == kWrongTypes) {
        // Read with defaults in place of the bad values; the file as it was is kept aside once,
        // before the next save rewrites it.
        const std::string aside = dataPath + ".bad";
        if (engine::Files::WriteAtomic(aside, *bytes))
            engine::Log::Error("The save \"{}\" holds values of the wrong type; the original is kept as \"{}\"",
                               dataPath, aside);
    }
    loaded->UpdateGameData(itemsData, restaurantDatas, LevelDataController::ListAllLevels());
    gameData = std::move(*loaded);
    // The marks saved with their grants are the true ones: preferences written after them (or
    // lost before them) follow the save.
    for (const auto& [key, value] : gameData.grantMarks) MirrorMark(key, value);
    return SaveFileStatus::Loaded;
}

// The configuration has to come first, because a loaded record and a fresh one are both built
// against the items, the restaurants and the level list. InitCustomerData comes last, so it works
// on whichever record resulted and finds the customer definitions loaded.
SaveFileStatus DataController::LoadLocalData() {
    LoadDeviceIdData();
    LoadVersiondata();
    LoadExtraJobData();
    LoadAdsRewardData();
    LoadEventConfigData();
    LoadFreeBoostLevelData();
    if (auto* c = ItemEventPassDataController::instance.get()) c->LoadDefaultItemEventPassData();
    if (auto* c = EventPassDataController::instance.get()) c->LoadDefaultEventPassData();
    if (auto* a = AchivementController::Instance.get()) a->LoadDefaultAchievement();
    LoadItemsData();
    LoadRestaurants();
    // The customer definitions, which the customer records of the save are rebuilt from.
    if (customerScriptables.empty()) customerScriptables = CustomerDefinitions::Load();

    SaveFileStatus status = ReadSaveFile();
    if (status == SaveFileStatus::Missing) {
        // Writes the new record to disk straight away, as there is no file that has to be kept.
        ResetData();
    } else if (status == SaveFileStatus::Unreadable) {
        // Not written here: the caller keeps the bad file aside first, then saves.
        gameData = FreshRecord();
        isFirstOpenPB = true;
    }
    if (auto* p = PlayerClassifyController::Instance.get()) p->UpdatePlayerClassifyLevel();
    InitCustomerData();
    return status;
}

SaveFileStatus DataController::LoadData() {
    SaveFileStatus status = LoadLocalData();
    if (status == SaveFileStatus::Unreadable) {
        // The bad file is kept (replacing an older bad one) before the new player overwrites it.
        if (engine::Files::MoveAside(dataPath, ".bad"))
            engine::Log::Error("The unreadable save was kept as \"{}.bad\"; the player starts afresh", dataPath);
        else
            engine::Log::Error("The unreadable save \"{}\" could not be kept aside; the player starts afresh", dataPath);
        SaveData(false);
    }
    // Brings the mute flags in line with the stored sound switches.
    if (auto* audio = AudioController::instance()) audio->Delay();
    if (auto* events = EventManager::Find()) events->Delay();
    // The current language again, so every text is read afresh.
    engine::Localization::SetLanguage(engine::Localization::CurrentLanguage());
    PrepareGameData();
    return status;
}

// Starts the services once the record is in place, then picks the first scene by level 1 of
// chapter 1: a state above 0 opens the main menu, anything else goes straight into the first
// restaurant. Each service is optional, and a null instance or an unset link is skipped.
void DataController::PrepareGameData() {
    if (auto* events = EventDataController::Instance.get()) events->LoadData();
    if (auto* p = PlayerClassifyController::Instance.get()) p->LoadData();
    if (auto* events = EventManager::Find()) events->InitiateGameEvent();
    if (ServiceLinks::initiateQuest) ServiceLinks::initiateQuest();
    if (ServiceLinks::allowPurchaseDelivery) ServiceLinks::allowPurchaseDelivery();
    if (auto* levels = LevelDataController::instance.get()) levels->LoadLevel(1, 1);

    auto* scenes = SceneController::Instance();
    if (!scenes) engine::Log::Error("No scene service: the first scene can't be opened");
    if (gameData.GetLevelState(1, 1) > 0) {
        if (scenes) scenes->LoadScene("MainMenu", false, true);
    } else {
        currentChapter = 1;
        if (scenes) scenes->LoadScene("Restaurant1_1", false, true);
        if (ServiceLinks::adjustLogLevel) ServiceLinks::adjustLogLevel("tjorvu");
        // Written on each load that finds level 1 of chapter 1 still at state 0, so a maximum
        // stored earlier is replaced by 5, the value MaxEnergy also falls back to.
        engine::PlayerPrefs::SetInt("MAX_ENERGY", 5);
        if (ServiceLinks::funnelLog) {
            ServiceLinks::funnelLog("Drop Screen", 1, "First open", "", "", PayingType());
            ServiceLinks::funnelLog("Drop Res", 1, "First open", "", "", PayingType());
        }
    }
    if (auto* notifications = gameObject()->GetComponent<PushNotification>()) notifications->SetUpNotification();
}

// Only userID is carried over from the current record. The result is returned by value, so
// gameData stays untouched until the caller assigns it.
GameData DataController::FreshRecord() const {
    GameData fresh(itemsData, restaurantDatas, LevelDataController::ListAllLevels());
    fresh.userID = gameData.userID;
    return fresh;
}

void DataController::ResetData() {
    gameData = FreshRecord();
    isFirstOpenPB = true;
    SaveData(false);
}

void DataController::ResetAllData() {
    // LOGIN_TYPE 2, which is also the fallback for a missing key, gives a record without the old
    // userID and stops after saving, with no scene change. Other values keep the userID and go
    // through the whole of LoadData, which opens the first scene.
    if (engine::PlayerPrefs::GetInt("LOGIN_TYPE", 2) == 2) {
        gameData = GameData(itemsData, restaurantDatas, LevelDataController::ListAllLevels());
        // The new record owns the free customer looks at once, as after a load.
        InitCustomerData();
        SaveData(false);
        return;
    }
    gameData = FreshRecord();
    // Has to come before LoadData, which reads the file back; without it the old progress would
    // return.
    SaveData(false);
    LoadData();
}

// Rebuilds customerDatas with one record for each configured look, in configuration order. Saved
// records are kept, those of looks that are not configured are dropped, and a look without a
// record starts unlocked only at a cost of 0 or less. Looks listed in customerCollection are
// unlocked at the end, whatever their record said.
void DataController::InitCustomerData() {
    std::map<int, CustomerData> byId;
    // emplace ignores a repeated key, so the first of two saved records with the same id is the
    // one kept.
    for (const auto& c : gameData.customerDatas) byId.emplace(c.customerId, c);
    std::vector<CustomerData> rebuilt;
    rebuilt.reserve(customerScriptables.size());
    for (const auto& def : customerScriptables) {
        auto it = byId.find(def.customerId);
        if (it != byId.end()) {
            rebuilt.push_back(it->second);
            byId.erase(it);  // keeps each id at most once
        } else if (std::none_of(rebuilt.begin(), rebuilt.end(),
                                [&](const CustomerData& c) { return c.customerId == def.customerId; })) {
            rebuilt.emplace_back(def.customerId, def.cost <= 0);
        }
    }
    for (auto& c : rebuilt)
        if (std::find(gameData.customerCollection.begin(), gameData.customerCollection.end(), c.customerId) !=
            gameData.customerCollection.end())
            c.isUnlock = true;
    gameData.customerDatas = std::move(rebuilt);
}

bool DataController::IsNewerVersion(const std::string& app, const std::string& published) {
    if (published.empty()) return false;
    auto a = TextParse::Split(app, '.');
    auto r = TextParse::Split(published, '.');
    size_t n = std::max(a.size(), r.size());
    for (size_t i = 0; i < n; ++i) {
        std::optional<int> x = i < a.size() ? TextParse::Int(a[i]) : std::optional<int>(0);
        std::optional<int> y = i < r.size() ? TextParse::Int(r[i]) : std::optional<int>(0);
        if (!x || !y) {
            engine::Log::Error("Can't Parse!!!");
            return false;
        }
        if (*x != *y) return *x < *y;
    }
    return false;
}

bool DataController::CheckVersion() const { return IsNewerVersion(DeviceIdentity::AppVersion(), version.androidVersion); }

// ---- Currencies, experience, timers ----

void DataController::SetGold(int value) {
    // Taken in 64 bits because the difference of two ints can overflow: going from -1 to the
    // largest int is one too many, and the message then carries the largest int.
    long long delta = static_cast<long long>(value) - gameData.gold;
    int d = static_cast<int>(std::clamp<long long>(delta, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    // Sent before the new amount is stored, so a listener that runs during this call still finds
    // the old gold in the record and has to use the change in the message.
    if (auto* bus = MessageManager::instance())
        bus->SendMessage(Message(CookingMessageType::OnCoinChange, {MessageValue(d)}));
    gameData.gold = value;
    // Receives the new balance and not the change, and is called when gold falls as well.
    if (auto* a = AchivementController::Instance.get()) a->OnEarnCoin(value);
    NotifyDataChange();
}

void DataController::SetRuby(int value) {
    gameData.ruby = value;
    NotifyDataChange();
}
void DataController::SetTicket1(int value) {
    gameData.ticket1 = value;
    NotifyDataChange();
}
void DataController::SetTicket2(int value) {
    gameData.ticket2 = value;
    NotifyDataChange();
}
void DataController::SetTicket3(int value) {
    gameData.ticket3 = value;
    NotifyDataChange();
}

// Saves at once, unlike the gold, ruby and ticket setters, which stop at NotifyDataChange.
void DataController::SetExperience(int value) {
    gameData.xp = value;
    NotifyDataChange();
    SaveData(false);
}

// A negative stored maximum becomes 0. SetEnergy and IncreaseOneEnergy clamp to the range from 0
// to this value, and std::clamp requires that the lower bound does not exceed the upper.
int DataController::MaxEnergy() { return std::max(engine::PlayerPrefs::GetInt("MAX_ENERGY", 5), 0); }

void DataController::SetEnergy(int value, bool save) {
    int m = MaxEnergy();
    // Has to run before the assignment below, as it compares the old energy. With a maximum of 5,
    // going from 5 to 4 stamps the current time, while going from 4 to 3 leaves the earlier stamp
    // in place. A value above the maximum also stamps, before it is clamped.
    if (value > m || (gameData.energy == m && value == m - 1)) gameData.energyTimeStamp = NowUtc();
    gameData.energy = std::clamp(value, 0, m);
    if (save) SaveData(false);
}

// A stamp of 0 means that the timer was never started. Both getters below call this first, so
// reading either one starts the timer and the stamp and duration are set together. The change is
// made in memory and not saved here.
void DataController::StartIceCreamTimerIfNeeded() {
    if (gameData.IceCreamTimeStamp == 0) {
        gameData.IceCreamTimeStamp = NowUtc();
        gameData.IceCreamTimeDuration = 1800;
    }
}

double DataController::IceCreamTimeStamp() {
    StartIceCreamTimerIfNeeded();
    return gameData.IceCreamTimeStamp;
}

int DataController::IceCreamDuration() {
    StartIceCreamTimerIfNeeded();
    return gameData.IceCreamTimeDuration;
}

// Level 0 counts as unset and is stored as 1; other values stay as they are and are clamped where
// they are read.
void DataController::FixPbLevel() {
    if (gameData.pbLevel == 0) gameData.pbLevel = 1;
}

int DataController::PbLevel() {
    FixPbLevel();
    return std::clamp(gameData.pbLevel, 1, 8);
}

void DataController::SetPbLevel(int v) { gameData.pbLevel = std::clamp(v, 1, 8); }

int DataController::CurrentPbStorage() {
    FixPbLevel();
    // Levels run from 1 to 8 and the table from index 0, so level 3 reads entry 2. The clamp keeps
    // a stored level such as -1 or 9 from indexing outside the table.
    return pbStorageMilestone()[static_cast<size_t>(std::clamp(gameData.pbLevel, 1, 8) - 1)];
}

// Limited by the storage of the current level. When both change, set the level first, or the limit
// of the old level applies.
void DataController::SetPbRuby(int v) { gameData.pbRuby = std::clamp(v, 0, CurrentPbStorage()); }

// Testing for equality is enough while the amount was set through SetPbRuby at the current level,
// which caps it at the storage.
bool DataController::IsFullPB() { return gameData.pbRuby == CurrentPbStorage(); }

void DataController::AddTicket(int type, int amount) {
    switch (type) {
        case ItemId(ItemType::Ticket1): SetTicket1(gameData.ticket1 + amount); break;
        case ItemId(ItemType::Ticket2): SetTicket2(gameData.ticket2 + amount); break;
        case ItemId(ItemType::Ticket3): SetTicket3(gameData.ticket3 + amount); break;
        default: break;
    }
}

bool DataController::CanSpendTicket(int type, int amount) const {
    switch (type) {
        case ItemId(ItemType::Ticket1): return gameData.ticket1 >= amount;
        case ItemId(ItemType::Ticket2): return gameData.ticket2 >= amount;
        case ItemId(ItemType::Ticket3): return gameData.ticket3 >= amount;
        default: return false;
    }
}

// Checks first and changes nothing when the balance is too low or the type is not a ticket. With 3
// tickets, spending 3 leaves 0 and returns true, and spending 4 returns false.
bool DataController::SpendTicket(int type, int amount) {
    if (!CanSpendTicket(type, amount)) return false;
    switch (type) {
        case ItemId(ItemType::Ticket1): SetTicket1(gameData.ticket1 - amount); break;
        case ItemId(ItemType::Ticket2): SetTicket2(gameData.ticket2 - amount); break;
        case ItemId(ItemType::Ticket3): SetTicket3(gameData.ticket3 - amount); break;
        default: return false;
    }
    return true;
}

// Unlike SetEnergy, this neither touches the time stamp nor saves. At the maximum the energy stays
// where it is.
void DataController::IncreaseOneEnergy() {
    long long next = static_cast<long long>(gameData.energy) + 1;
    gameData.energy = static_cast<int>(std::clamp<long long>(next, 0, MaxEnergy()));
}

void DataController::AddUnlimitedEnergy(int minutes) {
    // A stretch that already ran out by the clock is over: the new one starts now.
    if (gameData.unlimitedEnergyTime == 0 || !IsUnlimitedEnergy()) {
        gameData.unlimitedEnergyTimeStamp = NowUtc();
        gameData.unlimitedEnergyTime = 0;
    }
    // A stretch that is still running is extended and keeps its start: 10 minutes added to a
    // running 30 make 2400 seconds counted from that start. The 64-bit sum and the clamp keep a
    // very large or negative grant within 0 and the largest int.
    long long total = static_cast<long long>(gameData.unlimitedEnergyTime) + static_cast<long long>(minutes) * 60;
    gameData.unlimitedEnergyTime =
        static_cast<int>(std::clamp<long long>(total, 0, std::numeric_limits<int>::max()));
}

bool DataController::IsUnlimitedEnergy() const {
    double elapsed = std::floor(NowUtc() - gameData.unlimitedEnergyTimeStamp);
    // A clock that was set back gives a negative value and a broken stamp may give NaN; the
    // negated test turns both into 0. With 1800 seconds granted, 1799.9 elapsed floors to 1799 and
    // the stretch still runs, while at 1800 it is over.
    if (!(elapsed > 0)) elapsed = 0;
    return static_cast<double>(gameData.unlimitedEnergyTime) - elapsed > 0;
}

bool DataController::IsTestUser() const {
    if (deviceIdData.deviceId.empty()) return false;  // no test ids: the device's own id is not asked
    return deviceIdData.CheckDeviceId(gameData.userID) || deviceIdData.CheckDeviceId(DeviceIdentity::UniqueIdentifier());
}

void DataController::LoadABTestShop() {
    // Only switches the value on; any other remote text leaves isShopGamePlay as it was.
    if (TextParse::Trim(ConfigSource::RemoteValue("showshopfull")) == "1") isShopGamePlay = 1;
}

void DataController::CheatRuby() {
    SetRuby(gameData.ruby + 200);
    SaveData(false);
}

void DataController::RemoveRuby() {
    int v = gameData.ruby - 200;
    SetRuby(v < 0 ? 0 : v);
    SaveData(false);
}

// ---- Items ----

void DataController::UseItem(int itemId, int amount) {
    gameData.UseItem(itemId, amount);
    // Sent after gameData.UseItem, so a listener finds the record as that call left it. The
    // message carries the item id but not the amount.
    if (auto* bus = MessageManager::instance())
        bus->SendMessage(Message(CookingMessageType::OnUseItem, {MessageValue(itemId)}));
}

std::vector<int> DataController::GetAllItemIds() const {
    std::vector<int> ids;
    for (const auto& i : itemsData.items)
        if (std::find(ids.begin(), ids.end(), i.id) == ids.end()) ids.push_back(i.id);
    return ids;
}

// ---- Stations and ingredients ----

int DataController::ReachedLevel(int chapter) {
    return LevelProgress::Reached(GetHighestLevel(chapter), GetNextLevel(chapter),
                                  GetTotalLevelsPerRestaurant(chapter));
}

// Judged by the further of the level passed in and the level reached in the current chapter, so
// replaying an early level keeps later machines: with level 2 passed in and level 9 reached, the
// test uses 9. Without a current restaurant, or for an unknown id, the answer is false.
bool DataController::IsMachineUnlocked(int machineId, int currentLevel) {
    auto* r = CurrentRestaurant();
    auto* m = r ? r->GetMachine(machineId) : nullptr;
    if (!m) return false;
    return m->IsUnlocked(std::max(currentLevel, ReachedLevel(currentChapter)));
}

std::string DataController::GetMachineName(int machineId) const {
    return OnCurrentRestaurant(std::string(), [&](const RestaurantData& r) { return r.GetMachineName(machineId); });
}

// Tier -1 cuts the base time to 70 percent and tier 1 raises it to 115 percent, so a base of 10
// becomes 7 or 11.5. Other tiers, and ignoreNoobMode, give the base itself. Without a current
// restaurant the time is 0.
float DataController::GetMachineWorkTime(int machineId, bool ignoreNoobMode) const {
    auto* r = CurrentRestaurant();
    float base = r ? r->GetWorkTime(machineId) : 0.0f;
    if (ignoreNoobMode) return base;
    int tier = PlayerClassifyController::GetPlayerTier();
    if (tier == -1) return base * 0.7f;
    if (tier == 1) return base * 1.15f;
    return base;
}

float DataController::GetMachineNextLevelWorkTime(int machineId) const {
    return OnCurrentRestaurant(0.0f, [&](const RestaurantData& r) { return r.GetNextLevelWorkTime(machineId); });
}

int DataController::GetMachineUpgradeExp(int machineId) const {
    return OnCurrentRestaurant(0, [&](const RestaurantData& r) { return r.GetMachineUpgradeExp(machineId); });
}

int DataController::GetMachineUpgradeCost(int machineId) const {
    return OnCurrentRestaurant(0, [&](const RestaurantData& r) { return r.GetMachineUpgradeCost(machineId); });
}

int DataController::GetMachineCount(int machineId) const {
    return OnCurrentRestaurant(0, [&](const RestaurantData& r) { return r.GetMachineCount(machineId); });
}

int DataController::GetNextLevelMachineCount(int machineId) const {
    return OnCurrentRestaurant(0, [&](const RestaurantData& r) { return r.GetNextLevelMachineCount(machineId); });
}

int DataController::GetMachineLevel(int machineId) const {
    // An active trial adds one level to the result without changing the saved state: state 2 with
    // the flag at 1 gives level 3. GetIngredientLevel follows the same rule with its own key.
    int trial = engine::PlayerPrefs::GetInt(PrefKey("IsTrialMachine", machineId), 0) == 1 ? 1 : 0;
    return gameData.GetMachineState(machineId) + trial;
}

// Goes by price alone: a machine whose price equals the current gold is included, and whether it
// is unlocked is not asked here.
std::vector<int> DataController::GetAllUpgradeableMachines() const {
    std::vector<int> ids;
    if (auto* r = CurrentRestaurant())
        for (const auto& m : r->machines)
            if (m.UpgradePrice() <= gameData.gold) ids.push_back(m.id);
    return ids;
}

int DataController::GetRecommendMachineUpgradeId() const {
    auto* r = CurrentRestaurant();
    return r ? r->GetRecommendMachineUpgradeId() : -1;
}

// More than a query: the first call that finds an ingredient unlocked adds it to dataUpgrade and
// sets its isFirstUnlock preference, and later calls only return true. The flag is looked at after
// the unlock test, so asking about a locked ingredient leaves no trace.
bool DataController::IsIngredientUnlocked(int ingredientId, int currentLevel) {
    auto* r = CurrentRestaurant();
    auto* i = r ? r->GetIngredient(ingredientId) : nullptr;
    if (!i) return false;
    if (!i->IsUnlocked(std::max(currentLevel, ReachedLevel(currentChapter)))) return false;
    std::string key = PrefKey("isFirstUnlock", ingredientId);
    if (engine::PlayerPrefs::GetInt(key, 0) == 0) {
        engine::PlayerPrefs::SetInt(key, 1);
        gameData.dataUpgrade.AddListUpgrade(ingredientId);
    }
    return true;
}

std::string DataController::GetIngredientName(int ingredientId) const {
    return OnCurrentRestaurant(std::string(), [&](const RestaurantData& r) { return r.GetIngredientName(ingredientId); });
}

int DataController::GetIngredientValue(int ingredientId) const {
    return OnCurrentRestaurant(0, [&](const RestaurantData& r) { return r.GetCurrentIngredientValue(ingredientId); });
}

int DataController::GetIngredientUpgradeValue(int ingredientId) const {
    return OnCurrentRestaurant(0, [&](const RestaurantData& r) { return r.GetUpgradeIngredientValue(ingredientId); });
}

int DataController::GetIngredientRewardExp(int ingredientId) const {
    return OnCurrentRestaurant(0, [&](const RestaurantData& r) { return r.GetIngredientUpgradeExp(ingredientId); });
}

int DataController::GetIngredientUpgradeCost(int ingredientId) const {
    return OnCurrentRestaurant(0, [&](const RestaurantData& r) { return r.GetIngredientUpgradeCost(ingredientId); });
}

int DataController::GetIngredientLevel(int ingredientId) const {
    int trial = engine::PlayerPrefs::GetInt(PrefKey("IsTrialIngredient", ingredientId), 0) == 1 ? 1 : 0;
    return gameData.GetIngredientState(ingredientId) + trial;
}

std::vector<int> DataController::GetAllUpgradeableIngredients() const {
    std::vector<int> ids;
    if (auto* r = CurrentRestaurant())
        for (const auto& i : r->ingredients)
            if (i.UpgradePrice() <= gameData.gold) ids.push_back(i.id);
    return ids;
}

int DataController::GetRecommendIngredientUpgradeId() const {
    auto* r = CurrentRestaurant();
    return r ? r->GetRecommendIngredientUpgradeId() : -1;
}

int DataController::GetRecommendUpgradeId() const {
    auto* r = CurrentRestaurant();
    return r ? r->GetRecommendUpgradeId() : -1;
}

// Adds up in 64 bits so that the sum can't overflow on the way. Tier -1 gets one and a half times
// the value with the fraction cut off: ingredients worth 3 and 4 give 7, and then 10 instead of
// 10.5.
int DataController::GetFoodValue(const std::vector<int>& ingredientIds) const {
    long long sum = 0;
    for (int id : ingredientIds) sum += GetIngredientValue(id);
    if (PlayerClassifyController::GetPlayerTier() == -1) return TruncToInt(static_cast<float>(sum) * 1.5f);
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// ---- Levels, restaurants, keys, customers ----

const RestaurantData* DataController::GetRestaurantById(int id) const {
    // The result points into restaurantDatas, so it must not be kept across LoadRestaurants, which
    // replaces the list. An unknown id gives nullptr.
    for (const auto& r : restaurantDatas)
        if (r.id == id) return &r;
    return nullptr;
}

// The last lock entry is the highest and serves as the number of levels: 3, 6, 12 means 12 levels.
// An unknown restaurant counts as having 10 levels, and one with an empty list as having none.
int DataController::GetTotalLevelsPerRestaurant(int chapter) const {
    auto* r = GetRestaurantById(chapter);
    if (!r) return 10;
    return r->levelProgressLock.empty() ? 0 : r->levelProgressLock.back();
}

std::vector<int> DataController::GetLevelProgressUnlock(int chapter) const {
    auto* r = GetRestaurantById(chapter);
    return r ? r->levelProgressLock : std::vector<int>{};
}

std::optional<std::string> DataController::GetGamePlayScene(int chapter) const {
    auto* r = GetRestaurantById(chapter);
    if (!r) return std::nullopt;
    return r->sceneName;
}

int DataController::GetHighestLevel(int chapter) {
    return LevelProgress::Highest(GetTotalLevelsPerRestaurant(chapter),
                                  [&](int id) { return GetLevelState(chapter, id); });
}

int DataController::GetNextLevel(int chapter) {
    return LevelProgress::Next(GetTotalLevelsPerRestaurant(chapter),
                               [&](int id) { return GetLevelState(chapter, id); });
}


// Returns the key threshold of each level, with entry 0 for level 1; the largest int marks a level
// without a readable key. Tables are kept per chapter while the level store's cache is unchanged.
// Use the reference at once: a later call may overwrite the scratch table, drop the kept tables or
// move them.
const std::vector<int>& DataController::LevelKeys(int chapter) {
    constexpr int kNever = std::numeric_limits<int>::max();
    const int n = std::max(GetTotalLevelsPerRestaurant(chapter), 0);
    auto read = [&](std::vector<int>& keys) {
        keys.assign(static_cast<size_t>(n), kNever);
        auto* store = LevelDataController::instance.get();
        for (int id = 1; id <= n; ++id) {
            if (store) {
                if (auto key = store->LevelKey(chapter, id)) keys[static_cast<size_t>(id) - 1] = *key;
            } else if (auto level = LevelDataController::ReadLevel(chapter, id)) {
                keys[static_cast<size_t>(id) - 1] = level->key;
            }
        }
    };
    auto* store = LevelDataController::instance.get();
    // Without a store nothing tells when a table has gone stale, and a chapter outside 0 to 255
    // must neither index nor grow the table, so in both cases the keys are read afresh on each
    // call.
    if (!store || chapter < 0 || chapter >= 256) {
        read(keyTable_.scratch);
        return keyTable_.scratch;
    }
    auto& t = keyTable_;
    // The store, its generation and the address and size of its cache together identify what the
    // tables were read from. A change in any one of them drops the tables of all chapters.
    if (t.store != store || t.generation != store->CacheGeneration() || t.cache != store->levelsData.data() ||
        t.cached != store->levelsData.size()) {
        t.keys.clear();
        t.store = store;
    }
    if (t.keys.size() <= static_cast<size_t>(chapter)) t.keys.resize(static_cast<size_t>(chapter) + 1);
    auto& keys = t.keys[static_cast<size_t>(chapter)];
    // A length that differs from n means that the chapter was not read yet or that its level count
    // has changed.
    if (keys.size() != static_cast<size_t>(n)) read(keys);
    // Taken after the read, so that a change the read itself makes to the cache does not make the
    // new table look stale on the next call.
    t.generation = store->CacheGeneration();
    t.cache = store->levelsData.data();
    t.cached = store->levelsData.size();
    return keys;
}

// Finds the first level whose state is still below its threshold, passing over levels without a
// key. With thresholds 1, none, 2 and states 1, 0, 1 the answer is level 3. When no such level is
// left GetNextLevel decides, and a chapter without levels gives 1.
int DataController::GetFocusKeyLevel(int chapter) {
    const auto& keys = LevelKeys(chapter);
    if (keys.empty()) return 1;
    for (size_t i = 0; i < keys.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        if (keys[i] != std::numeric_limits<int>::max() && GetLevelState(chapter, id) < keys[i]) return id;
    }
    return GetNextLevel(chapter);
}

bool DataController::IsFirstLevelRes() { return GetLevelState(currentChapter, 1) <= 0; }

int DataController::GetRestaurantKeyGranted(int chapterId) {
    const auto& keys = LevelKeys(chapterId);
    int granted = 0;
    // Each level gives at most one key. With thresholds 1, none, 2 and states 1, 3, 1 only the
    // first level counts, since the marker for "none" is the largest int.
    for (size_t i = 0; i < keys.size(); ++i)
        if (GetLevelState(chapterId, static_cast<int>(i) + 1) >= keys[i]) ++granted;
    return granted;
}

namespace {
// The restaurant values that the kept answers depend on: id, required keys and level count.
// ProgressUnchanged compares only these, so a computation that starts to use another restaurant
// value needs it added here, or it will return stale answers.
std::array<int, 3> RestaurantKeyInputs(const RestaurantData& r) {
    return {r.id, r.keyRequired, r.levelProgressLock.empty() ? 0 : r.levelProgressLock.back()};
}
}  // namespace

bool DataController::ProgressUnchanged() const {
    // Comparing with memcmp is right only for a type without padding and with one bit pattern per
    // value; this stops the build if LevelState ever loses that property.
    static_assert(std::has_unique_object_representations_v<LevelState>, "level states compare as bytes");
    const auto& p = progress_;
    const auto* store = LevelDataController::instance.get();
    // Without a level store the keys are read from the files at every query: nothing is kept.
    if (!store || p.store != store || p.generation != store->CacheGeneration() ||
        p.cache != store->levelsData.data() || p.cached != store->levelsData.size())
        return false;
    const auto& states = gameData.levelStates;
    // The sizes are compared first so that memcmp stays within both arrays, and an empty list
    // skips it because its data pointer may be null.
    if (p.states.size() != states.size() ||
        (!states.empty() && std::memcmp(p.states.data(), states.data(), states.size() * sizeof(LevelState)) != 0))
        return false;
    if (p.restaurants.size() != restaurantDatas.size()) return false;
    for (size_t i = 0; i < restaurantDatas.size(); ++i)
        if (p.restaurants[i] != RestaurantKeyInputs(restaurantDatas[i])) return false;
    return true;
}

void DataController::RememberProgress() {
    auto& p = progress_;
    const auto* store = LevelDataController::instance.get();
    p.store = store;
    p.generation = store ? store->CacheGeneration() : 0;
    p.cache = store ? store->levelsData.data() : nullptr;
    p.cached = store ? store->levelsData.size() : 0;
    // Copies the states, because they are changed in place and a pointer to them could not show a
    // difference later.
    p.states.assign(gameData.levelStates.begin(), gameData.levelStates.end());
    p.restaurants.resize(restaurantDatas.size());
    for (size_t i = 0; i < restaurantDatas.size(); ++i) p.restaurants[i] = RestaurantKeyInputs(restaurantDatas[i]);
}

// The kept answer while nothing it is read from changed; else every kept answer is dropped and
// this one computed. A computation may add records for levels the list lacked (each at state 0,
// which reads the same as before), so what it read is taken after it.
template <class F>
int DataController::Remembered(std::optional<int>& answer, F compute) {
    if (!ProgressUnchanged()) {
        progress_.keys.reset();
        progress_.maxPassed = {};
    }
    if (answer) return *answer;
    // The computation may itself come through here, as GetMaxPassedLevelToInt does by way of
    // GetTotalKeyGranted. Storing the answer only after it returns keeps a reset in the inner call
    // from wiping it.
    const int value = compute();
    answer = value;
    RememberProgress();
    return value;
}

int DataController::GetTotalKeyGranted() {
    // Test users get a fixed number of keys, and the kept total is neither read nor changed for
    // them.
    if (IsTestUser()) return TestUserKeys;
    return Remembered(progress_.keys, [this] {
        int total = 0;
        for (size_t r = 0; r < restaurantDatas.size(); ++r) total += GetRestaurantKeyGranted(restaurantDatas[r].id);
        return total;
    });
}

// Takes the total as an argument so that a loop over restaurants has to fetch it only once. An
// unknown restaurant counts as locked, which also ends the walk in GetMaxPassedLevelToInt.
bool DataController::UnlockedWith(int restaurantId, int totalKeys) const {
    auto* r = GetRestaurantById(restaurantId);
    return r && totalKeys >= r->keyRequired;
}

bool DataController::IsRestaurantUnlocked(int id) {
    if (IsTestUser()) return true;
    return UnlockedWith(id, GetTotalKeyGranted());
}

// Carries a res_reward preference of 1 over into the record, which then answers by itself. This
// changes gameData without saving, while SetRestaurantRewarded does save.
bool DataController::HasRestaurantRewarded(int chapterId) {
    if (!gameData.HasRestaurantRewarded(chapterId) && chapterId >= 1 &&
        engine::PlayerPrefs::GetInt(PrefKey("res_reward", chapterId), 0) == 1)
        gameData.SetRestaurantRewarded(chapterId);
    return gameData.HasRestaurantRewarded(chapterId);
}

void DataController::SetRestaurantRewarded(int chapterId) {
    gameData.SetRestaurantRewarded(chapterId);
    SaveData(false);
}

// Turns a level within a chapter into a running number by adding entries 0 to chapter - 1 of
// countLevelChap: level 4 of chapter 3 gives 4 plus entries 0, 1 and 2. Chapter 1 or lower returns
// the id unchanged. Chapter 19 or higher returns 0, which also keeps the index at 17 or below.
int DataController::LevelCountChange(int chapter, int id) {
    if (chapter <= 1) return id;
    if (chapter >= 19) return 0;
    int sum = id;
    for (int k = 0; k < chapter; ++k) sum += countLevelChap[static_cast<size_t>(k)];
    return sum;
}

// Walks the restaurants from 1 while they are unlocked, at most up to
// RestaurantsForMaxPassedLevel, and turns the highest level of the last one into a running number.
// For a test user the walk always goes to that limit.
int DataController::GetMaxPassedLevelToInt() {
    const bool everyRestaurant = IsTestUser();
    // There are two slots because a test user's walk ignores keys, so the same progress can give
    // two different answers.
    return Remembered(progress_.maxPassed[everyRestaurant ? 1 : 0], [&] {
        const int keys = everyRestaurant ? 0 : GetTotalKeyGranted();
        int c = 1;
        while (everyRestaurant || UnlockedWith(c, keys)) {
            if (c == RestaurantsForMaxPassedLevel) {
                ++c;
                break;
            }
            ++c;
        }
        // Both ways out of the loop leave c one past the last open restaurant: with 1 to 3 open
        // and 4 locked, c is 4 and last is 3.
        int last = c - 1;
        int g = LevelCountChange(last, GetHighestLevel(last));
        // A running number of 16 is lowered to 15 while level 1 of chapter 2 has no state above 0,
        // so that level is not counted as passed too early.
        if (g == 16 && GetLevelState(2, 1) <= 0) return 15;
        return g;
    });
}

void DataController::AddCustomerSkin(int customerId) {
    bool found = false;
    for (auto& c : gameData.customerDatas)
        if (c.customerId == customerId) {
            c.isUnlock = true;
            found = true;
        }
    if (!found) engine::Log::Warning("Customer skin {} has no customer record", customerId);
    SaveData(false);
    auto& col = gameData.customerCollection;
    if (std::find(col.begin(), col.end(), customerId) == col.end()) col.push_back(customerId);
}

bool DataController::HasUnlockCustomerSkin(int customerId) {
    gameData.UpdateBattePassData();
    for (const auto& c : gameData.customerDatas)
        if (c.customerId == customerId) return true;
    return false;
}

}  // namespace jambry
