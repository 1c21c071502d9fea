/*
 * Builds the side menu in the HUD and reacts to its three buttons. Build creates the objects,
 * binds the presses and keeps references to the parts; Start sets the badges and the daily button
 * from the data and achievement controllers. Each press first passes Accept, which shares one time
 * stamp between the buttons, and then toggles the menu or hands over to the daily reward or the
 * settings panel. Parts are held as Refs and checked before use, so a missing one is skipped.
 */
#include "hub/menu/SandwichPanelController.h"

#include "core/AchivementController.h"
#include "core/DataController.h"
#include "core/dialogs/DialogBuild.h"
#include "core/settings/SettingPanelController.h"
#include "engine/Animator.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "hub/HubProviders.h"

namespace jambry {

namespace {
using SandwichBuild = DialogBuild;
using engine::GameObject;

engine::GameObject* Badge(GameObject* on, engine::Vec2 at) {
    auto* b = engine::UiBuild::AddImage(on, "Badge", "badge_dot", at, {46, 46});
    // The badge lies over its button, so it must not take the presses meant for the button.
    b->raycastTarget = false;
    return b->gameObject();
}

bool AchievementWaiting() {
    auto* a = AchivementController::Instance.get();
    return a && a->CheckAchivementNotification();
}

bool NewerVersion() {
    auto* dc = DataController::Instance.get();
    return dc && dc->CheckVersion();
}
}  // namespace

SandwichPanelController* SandwichPanelController::Build(GameObject* hud, engine::Vec2 pos,
                                                        SettingPanelController* settings, GameObject* cameraCanvas) {
    GameObject* root = GameObject::Create("SideMenu", hud);
    engine::RectTransform::Stretch(root);
    auto* menu = root->AddComponent<SandwichPanelController>();
    menu->settingPanel = settings;
    menu->cameraCanvas = cameraCanvas;
    root->AddComponent<engine::Animator>("side_menu");
    menu->anim = root;
    auto* btn = SandwichBuild::Button(root, "SandwichBtn", "hud_btn_menu", pos, {130, 130}, "",
                          SandwichBuild::Call(menu, &SandwichPanelController::OnClickSandwichBtn));
    menu->sandwichNoti = Badge(btn->gameObject(), {48, 48});
    GameObject* items = GameObject::Create("Items", root);
    engine::RectTransform::Stretch(items);
    menu->menuItems = items;
    auto* daily = SandwichBuild::Button(items, "DailyRewardBtn", "hud_btn_daily", {pos.x, pos.y - 150}, {120, 120}, "",
                            SandwichBuild::Call(menu, &SandwichPanelController::OnClickDailyRewardBtn));
    menu->dailyRewardBtn = daily->gameObject();
    auto* setting = SandwichBuild::Button(items, "SettingBtn", "hud_btn_settings", {pos.x, pos.y - 290}, {120, 120}, "",
                              SandwichBuild::Call(menu, &SandwichPanelController::OnClickSettingBtn));
    menu->settingNoti = Badge(setting->gameObject(), {44, 44});
    // Matches the initial isSandwichOpen of false: the first accepted press flips the flag and
    // shows the items.
    items->SetActive(false);
    return menu;
}

void SandwichPanelController::Start() {
    if (auto* a = achievementNoti.get()) a->SetActive(AchievementWaiting());
    auto* dc = DataController::Instance.get();
    // Within this class the daily button is decided only here, so progress made later does not
    // change it until Start runs again. Without a DataController it stays hidden.
    if (auto* d = dailyRewardBtn.get()) d->SetActive(dc && dc->GetLevelState(1, 6) > 1);
    if (auto* s = settingNoti.get()) s->SetActive(NewerVersion());
    DisplaySanwichNotify();
}

void SandwichPanelController::DisplaySanwichNotify() {
    // The menu's own badge stands for both kinds of news, since the settings badge is folded away
    // while the menu is closed.
    if (auto* n = sandwichNoti.get()) n->SetActive(NewerVersion() || AchievementWaiting());
}

void SandwichPanelController::OnHideAchivementNotification(bool active) {
    if (auto* a = achievementNoti.get()) a->SetActive(active);
    // The menu badge is worked out afresh instead of copying active, so a newer version keeps it
    // lit after the achievement badge goes off.
    DisplaySanwichNotify();
}

bool SandwichPanelController::Accept(float minGap) {
    const float now = static_cast<float>(engine::Time::time());
    // A refused press leaves the stamp alone and so does not lengthen the wait. With the menu
    // opened at 10.0, a settings press at 10.3 is refused (0.3 < 0.5), yet one at 10.6 passes.
    if (now - clickTimeStamp < minGap) return false;
    clickTimeStamp = now;
    return true;
}

void SandwichPanelController::OnClickSandwichBtn() {
    if (!Accept(0.15f)) return;
    isSandwichOpen = !isSandwichOpen;
    auto* dc = DataController::Instance.get();
    const bool firstDays = dc && dc->GetLevelState(1, 6) == 0;
    // The suffix follows saved progress: state 0 gives "Appear_1" on opening, while any other
    // state, or no DataController, gives "Appear_0". These names must match states in the
    // "side_menu" animator.
    const std::string state = std::string(isSandwichOpen ? "Appear" : "Disappear") + (firstDays ? "_1" : "_0");
    if (auto* o = anim.get())
        if (auto* a = o->GetComponent<engine::Animator>()) a->Play(state, -1, 0.0f);
    if (auto* items = menuItems.get()) items->SetActive(isSandwichOpen);
}

void SandwichPanelController::OnClickDailyRewardBtn() {
    if (!Accept(0.15f)) return;
    HubProviders::Run(HubProviders::openDailyReward, "daily login");
}

void SandwichPanelController::OnClickSettingBtn() {
    if (!Accept(0.5f)) return;
    if (auto* s = settingPanel.get()) s->OnShow();
}

}  // namespace jambry
