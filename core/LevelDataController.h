#pragma once
// The level store: reads level definitions (remote value first, built-in asset as fallback),
// caches them, holds the level being played and the boosters chosen for it, and carries the last
// win across the scene change. A level with neither a remote value nor an asset has no record.
#include "core/LevelData.h"
#include "core/PendingWin.h"
#include "engine/Component.h"
#include "engine/Object.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace jambry {

class LevelDataController : public engine::Component {
public:
    // The first store that woke; later ones do nothing further.
    inline static engine::Ref<LevelDataController> instance;
    // A level text beyond this size is refused (ours are a few kilobytes; waves stay far below).
    static constexpr std::size_t kMaxLevelTextBytes = 256 * 1024;

    std::optional<LevelData> currentLevel;
    std::optional<LevelData> lastestPassedLevel;
    int collectedGold = 0;
    std::vector<int> items;
    std::vector<LevelData> levelsData;  // the cache, in first-read order

    void Awake() override;

    // Reads the level afresh and makes it currentLevel (empty when it has no record).
    const std::optional<LevelData>& LoadLevel(int chapter, int levelId);
    // The cached record, reading and caching it on first use; empty when it has no record.
    std::optional<LevelData> GetLevelData(int chapter, int levelId);
    // The same without a copy: the cached record (valid until the cache next grows), else null.
    const LevelData* FindLevelData(int chapter, int levelId);
    static std::optional<LevelData> GetEventLevelData(int chapter, int levelId);
    // Every built-in definition of "LevelsData" / "Events/LevelsData", in asset order.
    static std::vector<LevelData> LoadAllLevels();
    // The chapter and id of every built-in definition, in the same order, from the assets' names
    // ("level_<chapter>_<id>") without reading them: what the level states of a save are built from.
    static std::vector<LevelData> ListAllLevels();
    static std::vector<LevelData> LoadAllEventsLevels();
    // One regular level: "level_<chapter>_<id>", remote value else "LevelsData/" asset.
    static std::optional<LevelData> ReadLevel(int chapter, int levelId);

    // The state at which a regular level grants its key, without reading every definition: the
    // cached definition's, else a key this store took from the built-in key table, else the remote
    // definition's, else the key table's ("level_keys", built from the level files by
    // tools/gen_levels.py), else the built-in definition's. Empty when the level has no definition.
    // A key once known holds until ClearCache, as a cached definition does.
    std::optional<int> LevelKey(int chapter, int levelId);
    // The built-in key table: [chapter] holds the keys of levels 1, 2, ... in order; empty when the
    // table is missing or does not read (every key then comes from its level's definition).
    static std::vector<std::vector<int>> ReadKeyTable();
    // Forgets every cached definition, known key and the key table: the next reads go to the sources again.
    void ClearCache();
    // Changes whenever the cache gains a definition or is cleared.
    unsigned CacheGeneration() const { return generation_; }

    // The win the hub pays: kept here across the scene change and recorded (its write queued at once) as the
    // pending win, so it outlives a kill before the hub applies it.
    void SetPassedLevel(const LevelData& level, int gold, int stateBefore);
    // The win's gold changed (the doubling video): here and in the pending record.
    void SetCollectedGold(int gold);
    // The recorded pending win, if any (a broken record counts as none).
    static std::optional<PendingWin> LoadPendingWin();
    // Drops the pending record and saves the preferences.
    static void ClearPendingWin();
    static constexpr const char* kPendingWinKey = "pending_win";

    void AddItem(int id);
    void RemoveItem(int id);
    bool CheckItemActive(int id) const;
    void ConsumeItems() { items.clear(); }
    int GetRecommendItemId() const;

private:
    static std::optional<LevelData> Read(int chapter, int levelId, const char* folder);
    static std::vector<LevelData> LoadFolder(const char* folder);
    // The cached record of a level, else null (nothing is read).
    const LevelData* Cached(int chapter, int levelId);
    bool inert_ = false;
    // Where each cached record sits in levelsData: grown with the cache, rebuilt when it shrank.
    std::unordered_map<long long, size_t> cacheIndex_;
    size_t indexedSize_ = 0;
    std::optional<std::vector<std::vector<int>>> keyTable_;  // read on first use
    std::unordered_map<long long, int> tableKeys_;           // keys taken from the table
    unsigned generation_ = 0;
};

}  // namespace jambry
