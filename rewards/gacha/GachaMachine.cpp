/*
 * Runs a machine's roll from the ticket check to the reward popup. Roll refuses early, and RollSeq
 * draws the prizes, plays the animation and hands them over with a grant callback that spends the
 * tickets. Between those points isRolling reserves the cost, so the display treats it as gone
 * although the stored count has not changed.
 */
#include "rewards/gacha/GachaMachine.h"

#include "core/DataController.h"
#include "core/RewardPanelController.h"
#include "engine/World.h"
#include "engine/Log.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "rewards/gacha/GachaDraw.h"
#include "rewards/gacha/GachaPanel.h"

#include <fmt/format.h>

#include <algorithm>

namespace jambry {

void GachaMachine::Setup(const GachaMachineData& data) {
    requiredTicketId = data.requiredTicketId;
    ticketCost = data.ticketCost;
    extraRewardCount = data.extraRewardCount;
    rewards = data.rewards;
    UpdateMachineUI();
}

void GachaMachine::UpdateMachineUI() {
    auto* dc = DataController::Instance.get();
    // A running roll has not paid yet, so another one needs twice the cost. With cost 1 and one
    // ticket held, the roll button is hidden until the roll ends.
    const int held = isRolling ? ticketCost : 0;
    const bool canRoll = dc && dc->CanSpendTicket(requiredTicketId, ticketCost + held);
    if (auto* b = btnRoll.get()) b->SetActive(canRoll);
    if (auto* b = btnTicketInfo.get()) b->SetActive(!canRoll);
    if (!dc) return;
    const int owned = Owned();
    if (auto* t = txtRollCost.get(); t && owned >= 0) t->text = fmt::format("<color=#3CB371>{}</color>/{}", owned, ticketCost);
}

int GachaMachine::Owned() const {
    auto* dc = DataController::Instance.get();
    if (!dc) return -1;
    // The value -1 means no data or an unknown ticket kind, and the cost text is then left as it
    // is. Otherwise 3 tickets with a running roll of cost 2 show as 1.
    int owned = -1;
    switch (requiredTicketId) {
        case 100700: owned = dc->Ticket1(); break;
        case 100800: owned = dc->Ticket2(); break;
        case 100900: owned = dc->Ticket3(); break;
        default: return -1;
    }
    return std::max(0, owned - (isRolling ? ticketCost : 0));
}

void GachaMachine::Roll() {
    if (isRolling) return;
    auto* dc = DataController::Instance.get();
    if (!dc) return;
    // Without the reward popup the prizes could not be handed out: nothing is spent.
    if (!engine::FindObjectOfType<RewardPanelController>()) {
        engine::Log::Error("Gacha: no reward popup in the scene; the roll is refused");
        return;
    }
    if (!dc->CanSpendTicket(requiredTicketId, ticketCost)) return;
    StartRoutine(RollSeq());
}

engine::Routine GachaMachine::RollSeq() {
    // Set before the redraw, which subtracts the reserved tickets, and before the first wait, so a
    // second Roll is refused.
    isRolling = true;
    if (auto* p = gachaPanel.get()) p->OnBlock();
    UpdateMachineUI();
    std::vector<Items> prizes = GachaDraw::Roll(rewards, extraRewardCount);
    // GachaDraw::Roll puts the rubies in front, so the list is never empty and the item loop
    // starts at 1.
    const int gems = prizes.front().itemQuantity();
    std::vector<int> ids, amounts;
    for (std::size_t i = 1; i < prizes.size(); ++i) {
        ids.push_back(prizes[i].itemId());
        amounts.push_back(prizes[i].itemQuantity());
    }
    engine::Ref<RewardPanelController> reward(engine::FindObjectOfType<RewardPanelController>());
    if (auto* sk = skeletonGraphic.get()) sk->state().SetAnimation(0, "active", true);
    co_await engine::WaitForSeconds(2.5f);
    if (auto* sk = skeletonGraphic.get()) sk->state().SetAnimation(0, "done", false);
    co_await engine::WaitForSeconds(0.5f);
    if (auto* sk = skeletonGraphic.get()) sk->state().SetAnimation(0, "idle", false);
    // The popup found before the three seconds of waiting may be gone by now, so it is looked up
    // again.
    if (!reward) reward = engine::FindObjectOfType<RewardPanelController>();
    isRolling = false;
    if (auto* p = gachaPanel.get()) p->OffBlock();
    if (auto* r = reward.get()) {
        engine::Ref<GachaMachine> self(this);
        r->Init(0, gems, 0, ids, amounts, false, "", [self] {
            if (auto* m = self.get()) m->UpdateMachineUI();
        });
        // The claim spends the tickets; the popup's save then holds the spend and the prizes together.
        r->onGrant = [ticket = requiredTicketId, cost = ticketCost] {
            auto* data = DataController::Instance.get();
            // Ticket and cost are captured by value, so a claim works even after the machine is
            // destroyed. Returning false reports that the spend failed.
            if (data && data->SpendTicket(ticket, cost)) return true;
            engine::Log::Warning("Gacha: the roll's tickets are gone; its prizes are not paid");
            return false;
        };
    } else {
        engine::Log::Error("Gacha: the reward popup went during the roll");
    }
    UpdateMachineUI();
}

}  // namespace jambry
