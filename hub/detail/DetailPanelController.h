#pragma once
// The restaurant detail panel: three tabs over the current restaurant, the level map, the
// ingredient upgrades and the station upgrades; the restaurant's name, the gold counter of the
// upgrade tabs and the badges of affordable upgrades. The upgrade tabs open once level 1-5 is
// passed and their tutorial is done; a tap on the tab already open does nothing.
#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"

#include <functional>

namespace jambry {

class IngredientUpgradeController;
class MachineUpgradeController;
class LevelSelectorController;

class DetailPanelController : public UIView {
public:
    enum Tab { LevelTab = 1, IngredientTab = 2, MachineTab = 3 };

    inline static engine::Ref<DetailPanelController> detailPanelController;
    // Test tools (the key cheat) exist only in debug builds, and act only for a test user.
#ifdef NDEBUG
    inline static bool testToolsEnabled = false;
#else
    inline static bool testToolsEnabled = true;
#endif

    engine::Ref<engine::Text> restaurantName, cointext;
    engine::Ref<engine::GameObject> Panel, background, ingredientNotiIcon, machineNotiIcon, coinObj, cheatBtn;
    engine::Ref<engine::GameObject> lockIcon1, unlockIcon1, lockIcon2, unlockIcon2;
    engine::Ref<engine::GameObject> content;  // parent of the upgrade tabs
    engine::Ref<IngredientUpgradeController> activeIngredientUpgrade;
    engine::Ref<MachineUpgradeController> activeMachineUpgrade;
    engine::Ref<LevelSelectorController> levelSelectorController;
    // Builds a tab of the current restaurant under a parent (the builders of the upgrade tabs).
    std::function<IngredientUpgradeController*(engine::GameObject*)> spawnIngredientTab;
    std::function<MachineUpgradeController*(engine::GameObject*)> spawnMachineTab;
    std::function<void(const std::string&)> showMessage;
    int currentTab = 0;  // 0 while closed

    static bool IsShowDetailLevel();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OpenDetailPanel(int panelIndex);
    void OnClickLevelSelect();
    void OnClickIngredientUpgrade();
    void OnClickMachineUpgrade();
    static bool IsActiveUpgradeBtn();
    void SetupUpgradeBtn();
    void OnShow() override;
    void OnHide() override;
    void OnUpdateCoin();
    void CheatKey();

private:
    void HideUpgradeTabs();
    void ShowBadges();
    engine::Routine Opening(int panelIndex);
    bool open_ = false;
};

}  // namespace jambry
