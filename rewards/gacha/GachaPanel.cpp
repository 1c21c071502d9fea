/*
 * Links the gacha popup's machines, prize list and ads panel, and handles its closing. The block
 * object doubles as the sign of a running roll: while it is active, OnHide does nothing.
 */
#include "rewards/gacha/GachaPanel.h"

#include "engine/Animator.h"
#include "engine/Routine.h"
#include "rewards/gacha/GachaAdsPanel.h"
#include "rewards/gacha/GachaInfoPanel.h"
#include "rewards/gacha/GachaMachine.h"

namespace jambry {

void GachaPanel::Start() {
    if (auto* a = backgroundAnim.get()) a->Play("Appear");
}

GachaMachine* GachaPanel::Machine(int index) const {
    // An index outside the array gives null, as does an empty slot, so callers must check the
    // result.
    if (index < 0 || index >= static_cast<int>(gachaMachines.size())) return nullptr;
    return gachaMachines[static_cast<std::size_t>(index)].get();
}

void GachaPanel::OpeninfoPanel() {
    auto* info = infoPanel.get();
    if (!info) return;
    info->Show(nullptr);
    ShowInfo(0);
}

void GachaPanel::ShowInfo(int machineIndex) {
    auto* info = infoPanel.get();
    auto* machine = Machine(machineIndex);
    if (!info || !machine) return;
    info->ShowRewards(*machine);
    info->HandleBtnClick(machineIndex);
}

void GachaPanel::OpenAdsPanel() {
    if (auto* ads = gachaAdsPanel.get()) ads->gameObject()->SetActive(true);
}

void GachaPanel::OnHide() {
    // A roll in progress has spent its tickets: the popup stays until its prizes are shown.
    if (closing_ || (block && block->activeSelf())) return;
    // Never reset, since the object is destroyed 0.2 s later; further close calls in that time are
    // ignored.
    closing_ = true;
    if (auto* a = backgroundAnim.get()) a->Play("Disappear");
    engine::Ref<engine::GameObject> self(gameObject());
    // The Ref is passed as a parameter because a coroutine copies its parameters into its frame. A
    // capture would live in the temporary lambda, which is gone once the routine is suspended.
    StartRoutine([](engine::Ref<engine::GameObject> obj) -> engine::Routine {
        co_await engine::WaitForSeconds(0.2f);
        if (auto* o = obj.get()) engine::Destroy(o);
    }(self));
}

void GachaPanel::OnBlock() {
    if (auto* b = block.get()) b->SetActive(true);
}

void GachaPanel::OffBlock() {
    if (auto* b = block.get()) b->SetActive(false);
}

void GachaPanel::UpdateMachines() {
    for (auto& m : gachaMachines)
        if (auto* machine = m.get()) machine->UpdateMachineUI();
}

}  // namespace jambry
