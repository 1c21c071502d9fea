#pragma once
// The achievement definitions and the counters kept in the player record. The first instance is
// the live one; a later one destroys its own scene object.
#include "core/AchivementDataDefaults.h"
#include "core/AchivementDatas.h"
#include "core/AchivementID.h"
#include "engine/Component.h"
#include "engine/Object.h"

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
};

}  // namespace jambry
