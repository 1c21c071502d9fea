#pragma once
// The daily login calendar popup: the seven day tiles of the current week, one claim per local
// day, the reward shown and granted by the shared reward popup (doubled for a rewarded video when
// the "x2Daily" slot allows).
#include "core/DailyReward.h"
#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <string>
#include <vector>

namespace jambry {

class DailyBtnController;

class DailyRewardController : public UIView {
public:
    std::string adsName = "x2Daily";
    std::string popUpClip = "popup";
    std::vector<engine::Ref<engine::GameObject>> spawnsPos;
    engine::Template dailyRewardBtnTemplate;
    std::vector<DailyReward> dailyRewards;
    int weeklyRewardProgress = 0;
    std::vector<engine::Ref<DailyBtnController>> listBtn;

    // Whether a tile can be claimed today.
    static bool CanClaimReward();
    // The calendar under parent, registered on the popup stack (its own entry).
    static DailyRewardController* Spawn(engine::GameObject* parent);

    void Start() override;
    void OnClickClaim();
    void OnClickClose();
    void OnHide() override { OnClickClose(); }
    // Rows 7 x (week mod 4) onward, at most seven.
    std::vector<DailyReward> GetDailyRewardObjectsByWeek(int weekIndex) const;

    static engine::Template Template();

private:
    std::vector<DailyReward> table_;
    bool open_ = false;
};

}  // namespace jambry
