#pragma once
// One capsule machine of the gacha popup: a roll spends ticketCost tickets of its kind and, after
// the machine's animation, opens the reward popup with a handful of rubies and extraRewardCount
// prizes drawn by weight from its table.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "rewards/gacha/GachaMachineData.h"

#include <vector>

namespace engine {
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace jambry {

class GachaPanel;

class GachaMachine : public engine::Component {
public:
    int requiredTicketId = 0;
    int ticketCost = 1;
    std::vector<GachaReward> rewards;
    int extraRewardCount = 1;
    engine::Ref<engine::Text> txtRollCost;
    engine::Ref<engine::GameObject> btnRoll;
    engine::Ref<engine::GameObject> btnTicketInfo;
    engine::Ref<engine::SkeletonAnimation> skeletonGraphic;
    engine::Ref<GachaPanel> gachaPanel;
    bool isRolling = false;

    void Setup(const GachaMachineData& data);
    void OnEnable() override { UpdateMachineUI(); }
    void Roll();
    void UpdateMachineUI();

private:
    engine::Routine RollSeq();
};

}  // namespace jambry
