/*
 * Decides when the hub's customer button shows and introduces it a single time. Start restores the
 * button from a saved preference, while CheckTut tests the configured level and the switch, shows
 * or hides the button, and on its first success stores that preference and opens the overlay.
 * CheckCanShowCustomer answers whether that introduction is still due, without changing the button
 * or the preference.
 */
#include "shop/skins/CustomerConfigController.h"

#include "core/scenes/HubCaption.h"
#include "core/DataController.h"
#include "core/PlayerClassifyController.h"
#include "engine/Preferences.h"
#include "engine/ui/Button.h"
#include "core/dialogs/DialogBuild.h"
#include "shop/skins/CustomerPanel.h"
#include "shop/skins/CustomerPanelTut.h"

namespace jambry {

void CustomerConfigController::Awake() {
    // The first controller keeps the place, and OnDestroy clears it only for that one, so a spare
    // copy can go without harm to it.
    if (!Instance) Instance = this;
}

void CustomerConfigController::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void CustomerConfigController::Start() {
    // Goes by the preference alone; the level and the switch are not looked at until CheckTut.
    if (auto* b = customerBtn.get()) b->SetActive(engine::PlayerPrefs::GetInt(HasShowCustomer, 0) == 1);
}

bool CustomerConfigController::LevelPassed() {
    // Refreshes the copy that the callers read next. Without a classifier the last copy is used.
    if (auto* pc = PlayerClassifyController::Instance.get()) customerPanelConfig = pc->customerPanelConfig;
    auto* data = DataController::Instance.get();
    return data && data->GetLevelState(customerPanelConfig.chapter, customerPanelConfig.level) > 0;
}

bool CustomerConfigController::CheckCanShowCustomer() {
    // LevelPassed has to stand first, since it loads the configuration that isActive is read from.
    return LevelPassed() && customerPanelConfig.isActive && engine::PlayerPrefs::GetInt(HasShowCustomer, 0) == 0;
}

void CustomerConfigController::CheckTut() {
    auto* btn = customerBtn.get();
    if (!LevelPassed() || !customerPanelConfig.isActive) {
        if (btn) btn->SetActive(false);
        return;
    }
    if (btn) btn->SetActive(true);
    if (engine::PlayerPrefs::GetInt(HasShowCustomer, 0) != 0) return;
    // Stored first, so the introduction is offered once, with or without its overlay.
    engine::PlayerPrefs::SetInt(HasShowCustomer, 1);
    if (customerPanelTutPanel) engine::Instantiate(customerPanelTutPanel, container.get());
}

void CustomerConfigController::OnClickBtn() {
    const engine::Template& t = customerPanelTemplate ? customerPanelTemplate : CustomerPanel::Template();
    engine::Instantiate(t, container.get());
}

CustomerConfigController* CustomerConfigController::Build(engine::GameObject* buttons, engine::GameObject* container,
                                                          engine::Vec2 pos) {
    auto* host = engine::GameObject::Create("CustomerConfig", container);
    auto* ctl = host->AddComponent<CustomerConfigController>();
    ctl->container = container;
    // Only the overlay gets a template here; customerPanelTemplate stays empty, so OnClickBtn
    // falls back to CustomerPanel's own.
    ctl->customerPanelTutPanel = CustomerPanelTut::Template();
    auto* btn = DialogBuild::Button(buttons, "CustomerPanelBtn", "skin_shop_btn", pos, {140, 140}, "",
                                   DialogBuild::Call(ctl, &CustomerConfigController::OnClickBtn));
    HubCaption::Plate(DialogBuild::Label(btn->gameObject(), "Label", DialogBuild::Loc("skin_shop_button"), {0, -86}, {220, 44}, 28));
    btn->gameObject()->SetActive(false);
    ctl->customerBtn = btn->gameObject();
    return ctl;
}

}  // namespace jambry
