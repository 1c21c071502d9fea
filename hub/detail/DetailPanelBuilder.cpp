/*
 * Creates the object tree of the restaurant panel and stores each part the controller later
 * switches or writes to in its fields. Tap handlers go to methods of the controller, and the two
 * upgrade tabs are handed over as functions that build them on demand. The finished panel is
 * returned hidden. Object names and parents matter here, because other code finds some of them by
 * path and the controller hides whole branches at once.
 */
#include "hub/detail/DetailPanelBuilder.h"

#include "core/Theme.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "hub/detail/DetailPanelController.h"
#include "hub/map/LevelSelectorController.h"
#include "hub/tutorials/Level6_2TutorialPanel.h"
#include "hub/popups/HubPopupBuild.h"
#include "hub/upgrades/UpgradePanelsBuilder.h"

namespace jambry {

namespace {

using engine::GameObject;
using engine::UiBuild;
using B = HubPopupBuild;

// A tab button with its badge and the lock and unlock icons; the two upgrade tabs have them.
GameObject* TabButton(DetailPanelController* panel, GameObject* bar, const char* name, engine::Vec2 pos, const std::string& label,
                      void (DetailPanelController::*onClick)()) {
    // Only the button is made here; Build adds the badge, lock and glow to the two upgrade tabs
    // afterwards.
    return B::Button(bar, name, "btn_blue", pos, {320, 110}, label, B::Call(panel, onClick), 38)->gameObject();
}

}  // namespace

DetailPanelController* DetailPanelBuilder::Build(GameObject* parent, LevelSelectorController* levelMap) {
    auto* root = GameObject::Create("DetailPanel", parent);
    engine::RectTransform::Stretch(root);
    auto* panel = root->AddComponent<DetailPanelController>();
    panel->Panel = root;
    panel->levelSelectorController = levelMap;
    // The map is this panel's level tab: the panel's own close button, in the same place, closes both.
    if (levelMap)
        if (auto* mapClose = levelMap->gameObject()->Find("CloseBtn")) mapClose->SetActive(false);
    auto* back = GameObject::Create("Background", root);
    engine::RectTransform::Stretch(back);
    auto* frame = GameObject::Create("Frame", back);
    engine::RectTransform::Stretch(frame);
    UiBuild::AddImage(frame, "Shade", "popup_shade", {0, 0}, {1080, 1920})->raycastTarget = true;
    UiBuild::AddImage(frame, "Frame", "detail_frame", {0, -60}, {1060, 1700});
    // The controller's background is this inner frame, not the object named Background. The level
    // tab hides it to uncover the map, while the title, close button and tabs, which hang on the
    // outer object, stay visible.
    panel->background = frame;
    // The upgrade tabs are spawned under this object, so they vanish with the frame.
    panel->content = GameObject::Create("Content", frame);
    engine::RectTransform::Stretch(panel->content.get());
    panel->restaurantName = UiBuild::AddText(back, "Title", "", {0, 730}, {700, 90}, 52);
    panel->restaurantName->color = Theme::kInk;
    auto* coin = UiBuild::AddImage(frame, "Coin", "coin", {-400, 640}, {70, 70})->gameObject();
    panel->coinObj = coin;
    panel->cointext = B::Label(coin, "Gold", "0", {130, 0}, {200, 70}, 40);
    B::Button(back, "CloseBtn", "btn_close", {460, 730}, {100, 100}, "", B::Call(panel, &DetailPanelController::OnHide));

    auto* bar = GameObject::Create("TabBar", back);
    // The bar is centred at x 0 and y 860. The level button is placed outside it at -340, 860 and
    // so still lines up with the two tabs at 0 and 340, with gaps of 20 between buttons 320 wide.
    engine::RectTransform::Place(bar, {0, 860}, {1060, 120});
    // The level tab button keeps its path "DetailPanel/Background/LevelSelectBtn" for the tutorials.
    TabButton(panel, back, "LevelSelectBtn", {-340, 860}, B::Loc("detail_levels", "Levels"), &DetailPanelController::OnClickLevelSelect);
    auto* ing = TabButton(panel, bar, "IngredientBtn", {0, 0}, B::Loc("detail_ingredients", "Ingredients"),
                          &DetailPanelController::OnClickIngredientTab);
    auto* mac = TabButton(panel, bar, "MachineBtn", {340, 0}, B::Loc("detail_machines", "Kitchen"),
                          &DetailPanelController::OnClickMachineTab);
    panel->ingredientNotiIcon = UiBuild::AddImage(ing, "Badge", "badge_alert", {140, 45}, {50, 50})->gameObject();
    panel->machineNotiIcon = UiBuild::AddImage(mac, "Badge", "badge_alert", {140, 45}, {50, 50})->gameObject();
    panel->lockIcon1 = UiBuild::AddImage(ing, "Lock", "icon_lock", {-125, 0}, {60, 60})->gameObject();
    panel->lockIcon2 = UiBuild::AddImage(mac, "Lock", "icon_lock", {-125, 0}, {60, 60})->gameObject();
    // The unlock objects are empty holders without a picture; they give the controller something
    // to switch opposite to the locks.
    panel->unlockIcon1 = GameObject::Create("Unlock", ing);
    panel->unlockIcon2 = GameObject::Create("Unlock", mac);
    // The glow of the two upgrade tabs as the tool tutorial unlocks them.
    panel->fx1 = UiBuild::AddImage(ing, "UnlockFx", "fx_unlock", {0, 0}, {200, 200})->gameObject();
    panel->fx2 = UiBuild::AddImage(mac, "UnlockFx", "fx_unlock", {0, 0}, {200, 200})->gameObject();
    for (auto* fx : {panel->fx1.get(), panel->fx2.get()}) {
        // The glow lies on the tab button and must not catch its taps.
        fx->GetComponent<engine::Image>()->raycastTarget = false;
        fx->SetActive(false);
        fx->SetSiblingIndex(0);  // behind the tab's label
    }
    panel->level6_2TutorialPanelTemplate = Level6_2TutorialPanel::Template();
    panel->cheatBtn = B::Button(back, "CheatBtn", "btn_red", {-460, 730}, {100, 100}, "K",
                                B::Call(panel, &DetailPanelController::CheatKey))
                          ->gameObject();
    // Hidden by default; OpenDetailPanel decides at each opening whether this user gets to see it.
    panel->cheatBtn->SetActive(false);
    // The hint hand, over everything of the panel.
    auto* hand = UiBuild::AddImage(root, "Hand", "hub_hand", {0, 0}, {150, 150});
    // The hand is placed right on top of buttons, so it has to let the tap through to the one it
    // points at.
    hand->raycastTarget = false;
    panel->hand = hand->gameObject();
    panel->hand->SetActive(false);
    // Each call builds a fresh tab under the given parent; nothing of the upgrade tabs exists
    // until one is opened.
    panel->spawnIngredientTab = [](GameObject* p) { return UpgradePanelsBuilder::BuildIngredientTab(p); };
    panel->spawnMachineTab = [](GameObject* p) { return UpgradePanelsBuilder::BuildMachineTab(p); };
    // The panel stays off until OpenDetailPanel shows it.
    root->SetActive(false);
    return panel;
}

}  // namespace jambry
