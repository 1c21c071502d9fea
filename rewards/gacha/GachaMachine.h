#pragma once
// One capsule machine of the gacha popup: a roll takes ticketCost tickets of its kind and, after
// the machine's animation, opens the reward popup with a handful of rubies and extraRewardCount
// prizes drawn by weight from its table. The tickets are spent when the prizes are claimed, in the
// save that holds them, so a roll cut short (the app killed, the popup's set dropped) costs nothing
// and pays nothing.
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
    // Tickets held by the roll under way, shown as spent.
    int Owned() const;
};

}  // namespace jambry
