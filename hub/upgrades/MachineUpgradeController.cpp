/*
 * Supplies the shared upgrade tab with station data, can open the upgrade lesson, and drives two
 * helping hands. Start sets up the base tab, may spawn a lesson step, then sets up the buttons
 * and, if asked, shows the first hand. That also sets canDisplayUpgradeHand, which the next detail
 * refresh uses up to show the second hand. Update hides the hands on later presses.
 */
#include "hub/upgrades/MachineUpgradeController.h"

#include "core/DataController.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "hub/popups/HubPopupBuild.h"
#include "hub/tutorials/BreadMachineUpgradeTutorial.h"
#include "hub/tutorials/PlateUpgradeTutorial.h"
#include "hub/upgrades/UpgradeItemBtn.h"

#include <fmt/format.h>

namespace jambry {


bool MachineUpgradeController::TrialAllowed(int id) const {
    return id != BreadMachineUpgradeTutorial::MachineId && id != PlateUpgradeTutorial::MachineId;
}

bool MachineUpgradeController::ToolStepDue(const engine::Template& step, int machineId) const {
    auto* dc = Data();
    // Both comparisons are strict: with 100 gold a price of 100 is not due but 99 is, and a
    // station at level 2 is not due at any price.
    return step && dc && Price(machineId) < dc->Gold() && ItemLevel(machineId) < 2;
}

void MachineUpgradeController::StartUpgradeLesson() {
    auto* dc = Data();
    if (!dc || dc->GetNextLevel(1) != 6) return;
    // Both are worked out before a step spawns, since the bread step is told whether the plate
    // step is due as well.
    const bool plate = ToolStepDue(plateMachineUpgradeTemplate, PlateUpgradeTutorial::MachineId);
    const bool bread = ToolStepDue(breadMachineUpgradeTemplate, BreadMachineUpgradeTutorial::MachineId);
    auto select = [this](std::size_t i) {
        if (i < buttons.size())
            if (auto* b = buttons[i].get()) b->OnSelect();
    };
    auto* upgrade = upgradeBtn.get();
    // The step gets a position and not the button, so it is read here; without a button it is a
    // default Vec3.
    const engine::Vec3 at = upgrade ? upgrade->gameObject()->transform().position() : engine::Vec3{};
    if (bread) {
        select(BreadMachineUpgradeTutorial::ButtonIndex);
        BreadMachineUpgradeTutorial::Spawn(breadMachineUpgradeTemplate, at, nullptr, plate);
    } else if (plate) {
        select(PlateUpgradeTutorial::ButtonIndex);
        PlateUpgradeTutorial::Spawn(plateMachineUpgradeTemplate, at, nullptr);
    }
}

bool MachineUpgradeController::IsItemUnlocked(int id) { return Data() && Data()->IsMachineUnlocked(id, -1); }
int MachineUpgradeController::ItemLevel(int id) const { return Data() ? Data()->GetMachineLevel(id) : 1; }
int MachineUpgradeController::StoredLevel(int id) const { return Data() ? Data()->gameData.GetMachineState(id) : 1; }
void MachineUpgradeController::SetStoredLevel(int id, int level) {
    if (Data()) Data()->SetMachineLevel(id, level);
}
int MachineUpgradeController::Price(int id) const { return Data() ? Data()->GetMachineUpgradeCost(id) : 0; }
int MachineUpgradeController::Exp(int id) const { return Data() ? Data()->GetMachineUpgradeExp(id) : 0; }
int MachineUpgradeController::RecommendId() const { return Data() ? Data()->GetRecommendMachineUpgradeId() : -1; }

std::vector<int> MachineUpgradeController::ItemIds() const {
    std::vector<int> ids;
    if (auto* r = Data() ? Data()->CurrentRestaurant() : nullptr)
        for (const auto& m : r->machines) ids.push_back(m.id);
    return ids;
}

std::string MachineUpgradeController::LockedMessage() const {
    return HubPopupBuild::Loc("unlock_machin_panel_message", "Continue playing to unlock this machine");
}

void MachineUpgradeController::FillValues(int id, int level) {
    auto* dc = Data();
    if (!dc) return;
    if (auto* t = itemName.get()) {
        std::string name = dc->GetMachineName(id);
        std::string key = fmt::format("res{}_{}", dc->currentChapter, name);
        std::erase(key, ' ');
        t->text = HubPopupBuild::Loc(key, name);
    }
    // For this id the count texts and the upgrade picture are hidden; the work times are handled
    // on their own below.
    const bool counts = id != 1350;
    if (auto* t = currentValue.get()) {
        t->text = std::to_string(dc->GetMachineCount(id));
        t->gameObject()->SetActive(counts);
    }
    if (auto* t = upgradedValue.get()) {
        t->text = std::to_string(dc->GetNextLevelMachineCount(id));
        t->gameObject()->SetActive(counts && level < 3);
    }
    if (auto* img = upgradeMachineImg.get()) img->SetActive(counts);
    const float work = dc->GetMachineWorkTime(id, true);
    if (auto* t = currentCookDuration.get()) {
        // The g format drops trailing zeros: 2.0 reads 2s and 2.5 reads 2.5s.
        t->text = fmt::format("{:g}s", work);
        t->gameObject()->SetActive(work != 0.0f);
    }
    if (auto* t = upgradedCookDuration.get()) {
        t->text = fmt::format("{:g}s", dc->GetMachineNextLevelWorkTime(id));
        t->gameObject()->SetActive(work != 0.0f && level < 3);
    }
}

void MachineUpgradeController::Start() {
    UpgradeTabController::Start();
    StartUpgradeLesson();
    SetupBtns();
    if (showUpgradeHelperOnStart) ShowUpgradeHelper();
}

void MachineUpgradeController::ShowUpgradeHelper() {
    auto* dc = Data();
    auto* hand = machineHelpingHand.get();
    if (!dc || !hand) return;
    // Rubies count as 20 gold each: 300 gold and 5 rubies give 400, and a station priced at 400
    // still qualifies. The sum is a long long so that large holdings do not overflow an int.
    const long long budget = static_cast<long long>(dc->Gold()) + 20LL * dc->Ruby();
    for (const auto& ref : buttons) {
        auto* btn = ref.get();
        if (!btn || Price(btn->itemId) > budget) continue;
        const engine::Vec3 p = btn->gameObject()->transform().position();
        // 40 to the right of the button and 40 below it; the hand keeps its own z.
        hand->transform().SetPosition({p.x + 40, p.y - 40, hand->transform().position().z});
        hand->SetActive(true);
        machineHandAt_ = engine::Time::frameCount();
        canDisplayUpgradeHand = true;
        return;
    }
}

// Pops the upgrade button if it is active, then shows the upgrade hand once. The flag is cleared
// even when there is no hand object, so later refreshes only pop the button until
// ShowUpgradeHelper sets it again.
void MachineUpgradeController::OnDetailRefreshed() {
    if (auto* btn = upgradeBtn.get(); btn && btn->gameObject()->activeSelf()) PopButton(btn->gameObject());
    if (!canDisplayUpgradeHand) return;
    if (auto* hand = upgradeHelpingHand.get()) {
        hand->SetActive(true);
        upgradeHandAt_ = engine::Time::frameCount();
    }
    canDisplayUpgradeHand = false;
}

void MachineUpgradeController::Update() {
    // A press hides the station hand, and the one after it the upgrade-button hand; a hand shown
    // during this very press stays.
    if (!engine::Input::GetMouseButtonDown(0)) return;
    const long long now = engine::Time::frameCount();
    // Say the station hand came up in frame 300 and a press in frame 500 brings up the upgrade
    // hand: the station hand goes and the return leaves the upgrade hand up. The next press, in a
    // later frame, hides that one.
    if (auto* h = machineHelpingHand.get(); h && h->activeSelf() && machineHandAt_ != now) {
        h->SetActive(false);
        return;
    }
    if (auto* u = upgradeHelpingHand.get(); u && u->activeSelf() && upgradeHandAt_ != now) u->SetActive(false);
}

}  // namespace jambry
