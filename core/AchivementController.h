#pragma once
// The achievements: their definitions and the counters kept in the player record, with the
// counting rules level play and the player data feed (dishes served, win streak, boosters used in
// a won level, gold earned, combos, hearts, customers served, every level of a restaurant won
// again). Each tier reached is claimed once in the achievements popup. The first instance is the
// live one; a later one destroys its own scene object.
#include "core/AchivementDataDefaults.h"
#include "core/AchivementDatas.h"
#include "core/AchivementID.h"
#include "engine/Component.h"
#include "engine/Object.h"

#include <optional>
#include <vector>

namespace jambry {

class AchivementController : public engine::Component {
public:
    inline static engine::Ref<AchivementController> Instance;

    AchivementDataDefaults achivementDataDefaults;

    void Awake() override;

    // Reads the definitions ("achivement_datas", else the built-in "achivement").
    void LoadDefaultAchievement();
    // One record per definition, in definition order, at 0 and 0.
    AchivementDatas GetDefaultAchievement() const;
    // GetDefaultAchievement of the live instance; empty without one.
    static AchivementDatas DefaultAchievements();

    int GetAchivementCount() const;
    // The saved record of the id, appended at 0 and 0 when missing; null without player data.
    AchivementData* GetAchivementData(AchivementID id);
    const AchivementDataDefault* GetAchivementDataDefault(AchivementID id) const;
    // Adds count; for Achivement_2 (the win streak) a count of 0 sets it back to 0.
    void AddAchivementProgress(AchivementID id, int count);
    // amount is the new gold total: the rise over the preference "OldGold" counts as earned.
    void OnEarnCoin(int amount);

    int GetCurrentAchivementValue(AchivementID id);
    // Target and reward of the tier being worked on (tier idDone, the last one once all are done);
    // 0 without a definition.
    int GetAchivementTarget(AchivementID id);
    int GetAchivementReward(AchivementID id);
    // The tier a record works on: idDone bounded to 0..2.
    static int Tier(const AchivementData& record);
    // Whether some achievement has a tier ready to claim (the side menu's badge).
    bool CheckAchivementNotification();

    // ---- Counting ----
    // A dish handed to a customer: its own record first, then the all-dishes record.
    void OnServeFood(int foodId);
    void OnCustomerServed();
    // The boosters active in a won normal level: each counted once.
    void OnWinUseItems(const std::vector<int>& itemIds);
    void OnCollectLike();
    // combo 3, 4 and 5 each have a record; other values count nothing.
    void OnDoCombo(int combo);
    // Restaurants 1 to 4: one more round when every level already stands at that many sub-levels.
    void CheckAchivementWinAllChapter(int ResID);
    // The record a served dish counts on, if any (the all-dishes record is counted as well).
    static std::optional<AchivementID> DishAchivement(int foodId);
};

}  // namespace jambry
