/*
 * Carries the shared flow of a station step: two pages, one tap each, and an upgrade at the end.
 * Derived classes build the pages with BuildPages, set upgradeBtnPos and call Place;
 * OnClickMachine swaps the pages, and OnClickUpgrade closes the step, upgrades and hands over
 * through Next. Update ends the step early when no station tab can be found.
 */
#include "hub/tutorials/UpgradeToolStep.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "hub/detail/DetailPanelController.h"
#include "hub/upgrades/MachineUpgradeController.h"
#include "hub/upgrades/UpgradeItemBtn.h"
#include "kitchen/tutorials/PointerPageBuilder.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

namespace jambry {

MachineUpgradeController* UpgradeToolStep::Page() {
    // The detail panel's active tab is preferred; the scene search covers a tab that the panel
    // does not hold.
    if (auto* detail = DetailPanelController::detailPanelController.get())
        if (auto* page = detail->activeMachineUpgrade.get()) return page;
    return engine::FindObjectOfType<MachineUpgradeController>();
}

void UpgradeToolStep::Update() {
    // closed() comes first, so a step already ended by its Upgrade tap is not ended a second time
    // here.
    if (closed() || Page()) return;
    engine::Log::Info("Upgrade lesson: the station tab has closed; the step ends");
    BeginClose();
    engine::Destroy(gameObject());
}

void UpgradeToolStep::BuildPages(engine::GameObject* root, UpgradeToolStep* step, const std::string& key) {
    engine::Ref<UpgradeToolStep> ref(step);
    auto machine = PointerPageBuilder::AddPage(root, "ClickMachine", key, {0, 300}, {0, 0}, [ref] {
        if (auto* s = ref.get()) s->OnClickMachine();
    });
    auto upgrade = PointerPageBuilder::AddPage(root, "Upgrade", "tut_upgrade_press", {0, 300}, {0, 0}, [ref] {
        if (auto* s = ref.get()) s->OnClickUpgrade();
    });
    step->clickMachinePanel = machine.root;
    step->upgradePanel = upgrade.root;
    step->mask1 = machine.tap;
    step->hand1 = machine.hand;
    step->upgradeFocus = upgrade.tap;
    machine.root->SetActive(false);
    upgrade.root->SetActive(false);
}

void UpgradeToolStep::Place(int buttonIndex) {
    auto* page = Page();
    // A negative index turns into a huge unsigned one, so -1 fails the size check and the ring is
    // left where it is.
    const auto index = static_cast<std::size_t>(buttonIndex);
    if (page && index < page->buttons.size())
        if (auto* btn = page->buttons[index].get()) PlaceOver(mask1.get(), btn->gameObject());
    PlaceAt(upgradeFocus.get(), upgradeBtnPos);
    if (auto* p = clickMachinePanel.get()) p->SetActive(true);
}

void UpgradeToolStep::OnClickMachine() {
    auto* machine = clickMachinePanel.get();
    if (!machine || !machine->activeSelf()) return;
    machine->SetActive(false);
    if (auto* up = upgradePanel.get()) up->SetActive(true);
}

void UpgradeToolStep::OnClickUpgrade() {
    auto* up = upgradePanel.get();
    // The active page is checked before BeginClose, so a tap out of turn leaves the step open.
    if (!up || !up->activeSelf() || !BeginClose()) return;
    BeforeUpgrade();
    platform::Services::analytics().LogEvent("tut_tool_upgrade", {{StationParameter(), 1}});
    if (auto* page = Page()) page->ApplyUpgrade();
    Next();
    PlaySound(rewardAudio);
    engine::Destroy(gameObject());
}

}  // namespace jambry
