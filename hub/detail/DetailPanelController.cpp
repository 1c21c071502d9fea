#include "hub/detail/DetailPanelController.h"

#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "core/ServiceLinks.h"
#include "core/UIController.h"
#include "engine/Log.h"
#include "hub/map/LevelSelectorController.h"
#include "hub/popups/HubPopupBuild.h"
#include "hub/upgrades/IngredientUpgradeController.h"
#include "hub/upgrades/MachineUpgradeController.h"

#include <algorithm>

namespace jambry {

namespace {
DataController* Data() { return DataController::Instance.get(); }
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (auto* o = obj.get()) o->SetActive(on);
}
}  // namespace

bool DetailPanelController::IsShowDetailLevel() {
    auto* p = detailPanelController.get();
    return p && p->open_ && p->currentTab == LevelTab;
}

void DetailPanelController::Awake() { detailPanelController = this; }

void DetailPanelController::OnDestroy() {
    if (detailPanelController.get() == this) detailPanelController = nullptr;
}

void DetailPanelController::Update() {
    if (open_) OnUpdateCoin();
}

bool DetailPanelController::IsActiveUpgradeBtn() {
    auto* dc = Data();
    if (!dc) return false;
    const auto& tuts = dc->GetTutorialData();
    return dc->GetLevelState(1, 5) >= 1 && std::find(tuts.begin(), tuts.end(), 203) != tuts.end();
}

void DetailPanelController::SetupUpgradeBtn() {
    const bool open = IsActiveUpgradeBtn();
    Show(lockIcon1, !open);
    Show(lockIcon2, !open);
    Show(unlockIcon1, open);
    Show(unlockIcon2, open);
}

void DetailPanelController::OnUpdateCoin() {
    if (auto* t = cointext.get(); t && Data()) t->text = std::to_string(Data()->Gold());
}

void DetailPanelController::OpenDetailPanel(int panelIndex) {
    auto* dc = Data();
    if (!dc) return;
    OnUpdateCoin();
    const bool upgradesOpen = IsActiveUpgradeBtn();
    if (!open_)
        if (auto* ui = UIController::Instance()) ui->SetUISeleclLevel(this);
    SetupUpgradeBtn();
    Show(cheatBtn, testToolsEnabled && dc->IsTestUser());
    ShowWithAppear();  // the opening steps run on the panel's own object
    StartRoutine(Opening(upgradesOpen ? panelIndex : LevelTab));
}

engine::Routine DetailPanelController::Opening(int panelIndex) {
    open_ = true;
    co_await engine::WaitForSeconds(0.1f);
    auto* dc = Data();
    if (!dc) co_return;
    ShowWithAppear();
    Show(Panel, true);
    const int chapter = dc->currentChapter;
    if (auto* t = restaurantName.get()) {
        const RestaurantData* res = dc->GetRestaurantById(chapter);
        t->text = HubPopupBuild::Loc("res_name_" + std::to_string(chapter), res ? res->restaurantName : "");
    }
    ShowBadges();
    currentTab = 0;  // the tab asked for opens even when it was the last one shown
    if (panelIndex == IngredientTab)
        OnClickIngredientUpgrade();
    else if (panelIndex == LevelTab)
        OnClickLevelSelect();
    else
        OnClickMachineUpgrade();
}

void DetailPanelController::ShowBadges() {
    // The badges ask tabs that are not open: a hidden probe of each kind answers.
    auto* dc = Data();
    if (!dc) return;
    IngredientUpgradeController ingredients;
    MachineUpgradeController machines;
    Show(ingredientNotiIcon, ingredients.IsUpgradeAvailable());
    Show(machineNotiIcon, machines.IsUpgradeAvailable());
}

void DetailPanelController::HideUpgradeTabs() {
    if (auto* t = activeIngredientUpgrade.get()) t->HidePanel();
    if (auto* t = activeMachineUpgrade.get()) t->HidePanel();
    activeIngredientUpgrade = nullptr;
    activeMachineUpgrade = nullptr;
}

void DetailPanelController::OnClickLevelSelect() {
    if (currentTab == LevelTab) return;
    currentTab = LevelTab;
    Show(coinObj, false);
    Show(background, false);
    HideUpgradeTabs();
    if (auto* map = levelSelectorController.get(); map && Data()) map->Init(Data()->currentChapter);
}

void DetailPanelController::OnClickIngredientUpgrade() {
    // A tap on the tab already open does nothing (no second copy with live handlers).
    if (!IsActiveUpgradeBtn() || currentTab == IngredientTab) return;
    currentTab = IngredientTab;
    Show(coinObj, true);
    Show(background, true);
    if (auto* map = levelSelectorController.get()) map->HidePanel();
    HideUpgradeTabs();
    if (spawnIngredientTab) {
        auto* tab = spawnIngredientTab(content.get());
        if (tab) tab->showMessage = showMessage;
        activeIngredientUpgrade = tab;
    } else {
        engine::Log::Warning("Detail panel: no ingredient tab for restaurant {}", Data() ? Data()->currentChapter : 0);
    }
}

void DetailPanelController::OnClickMachineUpgrade() {
    if (!IsActiveUpgradeBtn() || currentTab == MachineTab) return;
    currentTab = MachineTab;
    Show(coinObj, true);
    Show(background, true);
    if (auto* map = levelSelectorController.get()) map->HidePanel();
    HideUpgradeTabs();
    if (spawnMachineTab) {
        auto* tab = spawnMachineTab(content.get());
        if (tab) tab->showMessage = showMessage;
        activeMachineUpgrade = tab;
    } else {
        engine::Log::Warning("Detail panel: no station tab for restaurant {}", Data() ? Data()->currentChapter : 0);
    }
}

void DetailPanelController::OnShow() {
    Show(Panel, true);
    ShowWithAppear();
}

void DetailPanelController::OnHide() {
    if (!open_) return;
    open_ = false;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    HideUpgradeTabs();
    if (auto* map = levelSelectorController.get()) map->HidePanel();
    currentTab = 0;
    // A level won since launch may have unlocked the daily quests.
    if (ServiceLinks::initiateQuest) ServiceLinks::initiateQuest();
    engine::Ref<engine::GameObject> panel = Panel;
    HideAfterDisappear({.delay = 0.25f, .after = [panel] {
                            if (auto* p = panel.get()) p->SetActive(false);
                        }});
}

void DetailPanelController::CheatKey() {
    // Checked here too, not only by hiding the button.
    auto* dc = Data();
    if (!testToolsEnabled || !dc || !dc->IsTestUser()) {
        engine::Log::Warning("Detail panel: the key cheat is for test users in test builds only");
        return;
    }
    auto* levels = LevelDataController::instance.get();
    if (!levels || !levels->currentLevel) return;
    const LevelData& level = *levels->currentLevel;
    dc->SetLevelState(level.chapter, level.id, std::min(dc->GetLevelState(level.chapter, level.id) + 1, 3));
    if (auto* map = levelSelectorController.get()) map->Init(dc->currentChapter);
}

}  // namespace jambry
