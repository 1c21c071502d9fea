/*
 * Reads level definitions from remote configuration or built-in assets and keeps those looked up
 * in a cache with an index beside it. FindLevelData and LevelKey share that cache, while LoadLevel
 * and the folder loaders read afresh and leave it alone. A win is also written to the preferences
 * as a pending record, which stays until ClearPendingWin removes it. The boosters chosen for a
 * level are held here as a plain list of ids.
 */
#include "core/LevelDataController.h"

#include "core/ConfigSource.h"
#include "core/DataController.h"
#include "core/ItemType.h"
#include "core/SingletonSlot.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>

namespace jambry {

namespace {

// Array lengths are not checked here, because LevelData's getters tolerate short and empty arrays.
std::optional<std::string> CheckLevel(const LevelData& l) {
    if (l.chapter < 1 || l.id < 1) return std::string("chapter and id must be 1 or more");
    return std::nullopt;
}

std::optional<LevelData> ParseLevel(const std::string& key, const std::string& text) {
    LevelData level;
    // The size is tested before parsing, so an oversized text costs no parse.
    if (text.size() > LevelDataController::kMaxLevelTextBytes) {
        engine::Log::Error("Level \"{}\" is {} bytes, more than the {} a level may have; refused", key, text.size(),
                           LevelDataController::kMaxLevelTextBytes);
        return std::nullopt;
    }
    if (!engine::FromJsonText(text, level)) {
        engine::Log::Error("Level \"{}\" does not parse", key);
        return std::nullopt;
    }
    if (auto problem = CheckLevel(level)) {
        engine::Log::Error("Level \"{}\" is out of range: {}", key, *problem);
        return std::nullopt;
    }
    return level;
}

}  // namespace

void LevelDataController::Awake() {
    // A duplicate must leave before the resets below; it only marks itself inert.
    if (!SingletonSlot::Claim(instance, this, SingletonSlot::Duplicate::StayInert)) {
        inert_ = true;
        return;
    }
    currentLevel.reset();
    lastestPassedLevel.reset();
    ClearCache();
}

// Keeps the win in memory for this session and as a record that can be read back later.
// stateBefore goes only into the record.
void LevelDataController::SetPassedLevel(const LevelData& level, int gold, int stateBefore) {
    lastestPassedLevel = level;
    collectedGold = gold;
    engine::PlayerPrefs::SetString(kPendingWinKey,
                                   engine::ToJsonText(PendingWin{level.chapter, level.id, gold, stateBefore}));
    engine::PlayerPrefs::SaveLater();  // the level's last frame does not wait for the disk
}

void LevelDataController::SetCollectedGold(int gold) {
    collectedGold = gold;
    auto record = LoadPendingWin();
    // The stored record is rewritten only if it belongs to the level last passed here; otherwise
    // only the in-memory gold changes. Editing the loaded record preserves its stateBefore.
    if (!record || !lastestPassedLevel || record->chapter != lastestPassedLevel->chapter ||
        record->id != lastestPassedLevel->id)
        return;
    record->gold = gold;
    engine::PlayerPrefs::SetString(kPendingWinKey, engine::ToJsonText(*record));
    engine::PlayerPrefs::Save();
}

std::optional<PendingWin> LevelDataController::LoadPendingWin() {
    if (!engine::PlayerPrefs::HasKey(kPendingWinKey)) return std::nullopt;
    PendingWin record;
    if (!engine::FromJsonText(engine::PlayerPrefs::GetString(kPendingWinKey), record) || record.chapter < 1 ||
        record.id < 1) {
        engine::Log::Error("The pending win record does not parse; dropped");
        // Removing the bad record keeps the next call from logging the same error again.
        ClearPendingWin();
        return std::nullopt;
    }
    return record;
}

void LevelDataController::ClearPendingWin() {
    if (!engine::PlayerPrefs::HasKey(kPendingWinKey)) return;
    engine::PlayerPrefs::DeleteKey(kPendingWinKey);
    engine::PlayerPrefs::Save();
}

std::optional<LevelData> LevelDataController::Read(int chapter, int levelId, const char* folder) {
    std::string key = LevelData::Key(chapter, levelId);
    std::string remote = ConfigSource::RemoteValue(key);
    if (!remote.empty()) {
        // A remote text that is refused falls through to the built-in asset, so a bad remote value
        // does not make the level vanish.
        if (auto l = ParseLevel(key, remote)) return l;
    }
    auto text = ConfigSource::BuiltIn(std::string(folder) + "/" + key);
    if (!text) return std::nullopt;
    return ParseLevel(key, *text);
}

std::optional<LevelData> LevelDataController::ReadLevel(int chapter, int levelId) {
    return Read(chapter, levelId, "LevelsData");
}

std::optional<LevelData> LevelDataController::GetEventLevelData(int chapter, int levelId) {
    return Read(chapter, levelId, "Events/LevelsData");
}

const std::optional<LevelData>& LevelDataController::LoadLevel(int chapter, int levelId) {
    // Assigned even when the read fails, so a missing level leaves currentLevel empty rather than
    // holding the previous one. The returned reference is to this member and changes with the next
    // load.
    currentLevel = ReadLevel(chapter, levelId);
    if (!currentLevel) engine::Log::Error("Level {}_{} has no definition", chapter, levelId);
    return currentLevel;
}

namespace {
// Packs both numbers into one key, chapter in the high 32 bits: chapter 2, level 5 gives
// 8589934597. The unsigned cast keeps a negative level from spreading its sign into the chapter
// half.
long long LevelSlot(int chapter, int levelId) {
    return (static_cast<long long>(chapter) << 32) ^ static_cast<unsigned>(levelId);
}
}  // namespace

// Brings the index up to date, then checks its answer against the real entry, because levelsData
// can change without the index being told.
const LevelData* LevelDataController::Cached(int chapter, int levelId) {
    auto holds = [&](size_t i) {
        return i < levelsData.size() && levelsData[i].chapter == chapter && levelsData[i].id == levelId;
    };
    // A shorter list means entries were removed, so stored positions may be wrong and the index is
    // rebuilt from the start.
    if (indexedSize_ > levelsData.size()) {
        cacheIndex_.clear();
        indexedSize_ = 0;
    }
    // Only entries added since the last call are indexed: with 3 indexed and 5 present, positions
    // 3 and 4 are added.
    for (; indexedSize_ < levelsData.size(); ++indexedSize_)  // the first read of a level wins
        cacheIndex_.emplace(LevelSlot(levelsData[indexedSize_].chapter, levelsData[indexedSize_].id), indexedSize_);
    auto it = cacheIndex_.find(LevelSlot(chapter, levelId));
    if (it != cacheIndex_.end() && holds(it->second)) return &levelsData[it->second];
    for (size_t i = 0; i < levelsData.size(); ++i)  // changed in place behind the index
        if (holds(i)) return &levelsData[i];
    return nullptr;
}

// The pointer refers into levelsData and does not survive ClearCache; GetLevelData gives a copy
// instead. Failed reads are not remembered, so a missing level is looked up again on each call.
const LevelData* LevelDataController::FindLevelData(int chapter, int levelId) {
    if (auto* cached = Cached(chapter, levelId)) return cached;
    auto read = ReadLevel(chapter, levelId);
    if (!read) return nullptr;
    levelsData.push_back(std::move(*read));
    ++generation_;
    return &levelsData.back();
}

// Tries the cheapest source first: a cached level, a key already taken from the table, the table
// itself, and only then a full read of the level.
std::optional<int> LevelDataController::LevelKey(int chapter, int levelId) {
    if (auto* cached = Cached(chapter, levelId)) return cached->key;
    if (auto known = tableKeys_.find(LevelSlot(chapter, levelId)); known != tableKeys_.end()) return known->second;
    // An empty result is stored too, so a missing or bad table is not read again until ClearCache.
    if (!keyTable_) keyTable_ = ReadKeyTable();
    const bool inTable = chapter >= 0 && static_cast<size_t>(chapter) < keyTable_->size() && levelId >= 1 &&
                         static_cast<size_t>(levelId) <= (*keyTable_)[static_cast<size_t>(chapter)].size();
    // A remote definition may carry a different key, so the table is trusted only when there is
    // none. Once stored in tableKeys_, the key is returned without asking again until ClearCache
    // or until the level itself is cached.
    if (inTable && ConfigSource::RemoteValue(LevelData::Key(chapter, levelId)).empty()) {
        // Levels count from 1 and the row from 0: with keys 1, 3, 2, level 2 reads position 1 and
        // gets 3.
        const int key = (*keyTable_)[static_cast<size_t>(chapter)][static_cast<size_t>(levelId) - 1];
        tableKeys_.emplace(LevelSlot(chapter, levelId), key);
        return key;
    }
    if (auto* level = FindLevelData(chapter, levelId)) return level->key;
    return std::nullopt;
}

// The result is indexed by chapter number, so entry 0 stays empty and chapters without a row have
// an empty list, which LevelKey treats as not in the table.
std::vector<std::vector<int>> LevelDataController::ReadKeyTable() {
    constexpr const char* kAsset = "level_keys";
    std::vector<std::vector<int>> out;
    auto text = ConfigSource::BuiltIn(kAsset);
    if (!text) return out;
    const engine::Json j = engine::JsonParse(*text).value_or(engine::Json());
    auto rows = j.is_object() ? j.find("chapters") : j.end();
    if (!j.is_object() || rows == j.end() || !rows->is_array()) {
        engine::Log::Error("The level key table \"{}\" does not parse; every key is read from its level", kAsset);
        return out;
    }
    for (const auto& row : *rows) {
        auto chapter = row.is_object() ? row.find("chapter") : row.end();
        auto keys = row.is_object() ? row.find("keys") : row.end();
        bool good = chapter != row.end() && chapter->is_number_integer() && keys != row.end() && keys->is_array();
        const long long c = good ? chapter->get<long long>() : 0;
        // The upper limit also bounds the resize below, so a stray chapter number cannot demand a
        // huge table.
        good = good && c >= 1 && c < 256;
        std::vector<int> read;
        // A row already found bad loops over an empty array, so keys is not dereferenced when it
        // is missing.
        for (const auto& k : good ? *keys : engine::Json::array()) {
            if (!k.is_number_integer()) {
                good = false;
                break;
            }
            read.push_back(k.get<int>());
        }
        if (!good) {
            engine::Log::Error("The level key table \"{}\" has a bad row; every key is read from its level", kAsset);
            // One bad row discards the rows already read as well, which sends every lookup to the
            // level definitions.
            return {};
        }
        // A row for chapter 3 grows the table to 4 entries. A second row for the same chapter
        // replaces the first.
        if (out.size() <= static_cast<size_t>(c)) out.resize(static_cast<size_t>(c) + 1);
        out[static_cast<size_t>(c)] = std::move(read);
    }
    return out;
}

// The list, its index and indexedSize_ must be reset together, or stored positions would describe
// entries that are gone. Dropping the keys too lets changed remote values take effect.
void LevelDataController::ClearCache() {
    levelsData.clear();
    cacheIndex_.clear();
    indexedSize_ = 0;
    tableKeys_.clear();
    keyTable_.reset();
    ++generation_;
}

std::optional<LevelData> LevelDataController::GetLevelData(int chapter, int levelId) {
    if (auto* l = FindLevelData(chapter, levelId)) return *l;
    return std::nullopt;
}

// Reads the assets directly, so remote values play no part; files that are missing or refused are
// left out.
std::vector<LevelData> LevelDataController::LoadFolder(const char* folder) {
    std::vector<LevelData> out;
    for (const auto& name : engine::Assets::List(folder)) {
        auto text = engine::Assets::Text(std::string(folder) + "/" + name);
        if (!text) continue;
        if (auto l = ParseLevel(name, *text)) out.push_back(std::move(*l));
    }
    return out;
}

std::vector<LevelData> LevelDataController::LoadAllLevels() { return LoadFolder("LevelsData"); }
// Fills in only chapter and id, taken from the asset names; all other fields keep their defaults
// because no file is opened.
std::vector<LevelData> LevelDataController::ListAllLevels() {
    // Kept while the folder stays the same (its place and its last change): the start-up and every
    // save load ask, and listing hundreds of files costs more than the rest of the load.
    static std::mutex mutex;
    static std::filesystem::path listedFolder;
    static std::filesystem::file_time_type listedAt;
    static std::vector<LevelData> listed;
    const std::filesystem::path folder = engine::Assets::Root() / "LevelsData";
    std::error_code ec;
    const auto changed = std::filesystem::last_write_time(folder, ec);
    std::lock_guard lock(mutex);
    // If the folder's time could not be read, the kept list is not used and the folder is listed
    // again.
    if (!ec && folder == listedFolder && changed == listedAt) return listed;
    std::vector<LevelData> out;
    for (const auto& name : engine::Assets::List("LevelsData")) {
        LevelData l;
        char tail = 0;
        // The extra %c catches trailing text: "level_2_5x" converts three fields and is refused.
        // Comparing with Key also refuses "level_02_5", which scans as 2 and 5 but is spelled
        // differently.
        if (std::sscanf(name.c_str(), "level_%d_%d%c", &l.chapter, &l.id, &tail) != 2 || l.chapter < 1 || l.id < 1 ||
            name != LevelData::Key(l.chapter, l.id)) {
            engine::Log::Error("Level asset \"{}\" is not named level_<chapter>_<id>; skipped", name);
            continue;
        }
        out.push_back(std::move(l));
    }
    // An empty path cannot equal the real folder, so a listing made without a valid time is not
    // reused.
    listedFolder = ec ? std::filesystem::path() : folder;
    listedAt = changed;
    listed = out;
    return out;
}

std::vector<LevelData> LevelDataController::LoadAllEventsLevels() { return LoadFolder("Events/LevelsData"); }

void LevelDataController::AddItem(int id) {
    if (!CheckItemActive(id)) items.push_back(id);
    std::string active;
    for (int i : items) active += (active.empty() ? "" : ", ") + std::to_string(i);
    engine::Log::Info("Active items: {}", active);
}

void LevelDataController::RemoveItem(int id) {
    auto it = std::find(items.begin(), items.end(), id);
    // Removing one match is enough for ids added through AddItem, which refuses repeats.
    if (it != items.end()) items.erase(it);
}

bool LevelDataController::CheckItemActive(int id) const { return std::find(items.begin(), items.end(), id) != items.end(); }

// The gold objective is tested before the no-burned condition. A level with both suggests
// Double_Coin if it is unlocked, else Anti_OverCook if that is. The result is 0 when neither fits,
// no level is loaded or there is no DataController.
int LevelDataController::GetRecommendItemId() const {
    if (!currentLevel) return 0;
    auto* dc = DataController::Instance.get();
    auto unlocked = [&](ItemType t) { return dc && dc->IsItemUnlocked(ItemId(t)); };
    if (currentLevel->ObjectiveType() == 1 && unlocked(ItemType::Double_Coin)) return ItemId(ItemType::Double_Coin);
    if (currentLevel->ConditionType() == 1 && unlocked(ItemType::Anti_OverCook)) return ItemId(ItemType::Anti_OverCook);
    return 0;
}

}  // namespace jambry
