#pragma once
// The restaurant detail panel: three tabs over the current restaurant, the level map, the
// ingredient upgrades and the station upgrades; the restaurant's name, the gold counter of the
// upgrade tabs and the badges of affordable upgrades. The upgrade tabs open once level 1-5 is
// passed and their tutorial is done; a tap on the tab already open does nothing. After 5 s without
// a touch a hint hand points at the next useful button; the tool tutorial's message (302) shows the
// upgrade tabs unlocking.
#include "core/IMessageHandle.h"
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

class DetailPanelController : public UIView, public IMessageHandle {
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
    // The hint hand: shown after HandDelay seconds without a touch while the panel is open; the
    // tutorials clear canShowHand to keep it away while they run.
    static constexpr float HandDelay = 5.0f;
    engine::Ref<engine::GameObject> hand, fx1, fx2;
    float timeShowHand = 0;
    int currentState = 1;  // 0 while open (the hand may show), 1 while closed
    bool canShowHand = true;
    bool hasShowFreeCoin = false;  // the free-gold popup was offered during this hub visit
    // The pointer of level 1-6's second sub-level, shown once (tutorial 62).
    engine::Template level6_2TutorialPanelTemplate;
    static constexpr int Level6_2Tutorial = 62;

    static bool IsShowDetailLevel();
    // The hint-hand switch of the level detail made last, when there is one.
    static void SetCanShowHand(bool on);

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Handle(const Message& message) override;
    void OpenDetailPanel(int panelIndex);
    void OnClickLevelSelect();
    void OnClickIngredientUpgrade();
    void OnClickMachineUpgrade();
    // The taps on the two upgrade tabs: the tab opens, or while they are locked a message says
    // when they open.
    void OnClickIngredientTab();
    void OnClickMachineTab();
    // The upgrade tabs open once this level of the first restaurant is won (and its tool tutorial seen).
    static constexpr int UpgradeTabsLevel = 5;
    static bool IsActiveUpgradeBtn();
    void SetupUpgradeBtn();
    void OnShow() override;
    void OnHide() override;
    void OnUpdateCoin();
    void CheatKey();
    // Places the hint hand on the next useful button of the tab that shows, then shows it.
    void SetupHandTut();
    // The first whole number of the free-gold band a draw r in [0, 100] falls in: 100 below 70,
    // 200 below 90, 300 below 98, else 400 (the amount is that plus 0 to 99).
    static int FreeCoinBand(float r);

private:
    void HideUpgradeTabs();
    void ShowBadges();
    void ShowTabsLockedMessage();
    engine::Routine Opening(int panelIndex);
    engine::Routine UnlockTabs();
    // After closing: one free-gold offer per hub visit when nothing is left to upgrade (or the ruby
    // top-up was turned down), a rewarded video is ready, its slot allows it and the device is online.
    void OfferFreeCoin();
    void PointHandAt(engine::GameObject* target, engine::Vec2 offset = {40, -50});
    void ShowLevel6_2Tutorial();
    bool open_ = false;
};

}  // namespace jambry
