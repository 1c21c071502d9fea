/*
 * Lets the player make up missing gold with rubies and then runs the upgrade that was waiting for
 * it. Init stores the callback and works out the ruby price, OnClickUpgrade takes the payment and
 * calls the callback, and OnClickClose drops it. The callback and the ruby price live in the view
 * between these calls, so Init must run each time before the panel is used. Build creates the
 * popup hidden.
 */
#include "hub/upgrades/UpgradeWithRubyPanel.h"

#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/UIController.h"
#include "engine/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "hub/HubProviders.h"
#include "hub/popups/HubPopupBuild.h"
#include "kitchen/LevelSeams.h"
#include "kitchen/panels/LevelReports.h"

#include <algorithm>

namespace jambry {

// One ruby for each full 20 gold missing, and at least 1. A price of 500 with 260 gold leaves 240
// and costs 12 rubies, while a gap of 15 divides to 0 and is raised to 1.
int UpgradeWithRubyPanel::RubyAsk(int price, int gold) { return std::max(1, (price - gold) / 20); }

void UpgradeWithRubyPanel::Init(int upgradeGold, std::function<void()> onUpgrade, const std::string& destination) {
    if (auto* ui = UIController::Instance()) ui->SetUIUpgradeWithRuby(this);
    upgradeDestination = destination;
    const int gold = DataController::Instance ? DataController::Instance->Gold() : 0;
    if (auto* p = panel.get()) p->SetActive(true);
    ShowWithAppear();
    if (auto* audio = AudioController::instance(); audio && !popUpClip.empty()) audio->PlaySfx(popUpClip);
    if (auto* t = goldAmount.get()) t->text = std::to_string(gold) + "/" + std::to_string(upgradeGold);
    if (auto* t = goldAmount2.get()) t->text = std::to_string(gold);
    ruby = RubyAsk(upgradeGold, gold);
    if (auto* t = rubyAmount.get()) t->text = std::to_string(ruby);
    aUpgradeUsingRuby = std::move(onUpgrade);
}

void UpgradeWithRubyPanel::OnClickUpgrade() {
    auto* dc = DataController::Instance.get();
    // Taps during the closing animation are ignored, so a second tap can't pay again.
    if (!dc || hiding()) return;
    // The panel stays open with its callback and price kept, so the player can come back from the
    // shop and tap again.
    if (dc->Ruby() < ruby) {
        HubProviders::OpenShop(3);
        return;
    }
    const int paid = ruby;
    dc->SetRuby(dc->Ruby() - paid);
    LevelReports::LogResourceSpend("ruby", "upgrade_machine_ingredient_with_ruby_panel", paid);
    // All the gold goes in as the first part of the price, and the rubies stand for the rest: 260
    // gold and 12 rubies for a price of 500.
    dc->SetGold(0);
    dc->SaveData();
    // Moved out and cleared before the call, so one payment runs the callback at most once. It
    // comes after both balances are set, because ApplyUpgrade takes no payment itself.
    auto apply = std::move(aUpgradeUsingRuby);
    aUpgradeUsingRuby = {};
    if (apply) apply();
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    Close();
    if (auto& spend = LevelSeams::Get().logEventSpend) spend(paid, "ruby", upgradeDestination);
}

void UpgradeWithRubyPanel::OnClickClose() {
    if (hiding()) return;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    engine::PlayerPrefs::SetInt("close_ruby_upgrade", 1);
    // Dropping the callback means the waiting upgrade is not applied, and no gold or rubies have
    // been taken.
    aUpgradeUsingRuby = {};
    Close();
}

void UpgradeWithRubyPanel::Close() { HideAfterDisappear({.delay = 0.25f}); }

UpgradeWithRubyPanel* UpgradeWithRubyPanel::Build(engine::GameObject* parent) {
    using B = HubPopupBuild;
    auto* root = B::PopupRoot(parent, "UpgradeWithRubyPanel");
    auto* view = root->AddComponent<UpgradeWithRubyPanel>();
    // The panel is the popup's own root, so SetActive in Init shows the whole tree that is
    // switched off at the end here.
    view->panel = root;
    view->popUpClip = "popup";
    auto* frame = B::Frame(root, "Frame", {860, 860});
    B::Label(frame, "Title", B::Loc("upgrade_ruby_title", "Not enough gold"), {0, 330}, {780, 100}, 56);
    engine::UiBuild::AddImage(frame, "GoldIcon", "coin", {-200, 170}, {90, 90});
    view->goldAmount = B::Label(frame, "GoldAmount", "0/0", {60, 170}, {420, 80}, 48);
    B::Label(frame, "Message", B::Loc("upgrade_ruby_message", "Use all your gold and pay the rest in rubies"),
                             {0, 40}, {760, 120}, 36);
    engine::UiBuild::AddImage(frame, "GoldIcon2", "coin", {-250, -80}, {70, 70});
    view->goldAmount2 = B::Label(frame, "GoldAmount2", "0", {-140, -80}, {160, 70}, 40);
    B::Label(frame, "Plus", "+", {0, -80}, {60, 70}, 48);
    engine::UiBuild::AddImage(frame, "RubyIcon", "ruby", {100, -80}, {70, 70});
    auto* pay = B::Button(frame, "UpgradeBtn", "btn_green", {0, -260}, {460, 140}, "", B::Call(view, &UpgradeWithRubyPanel::OnClickUpgrade));
    engine::UiBuild::AddImage(pay->gameObject(), "RubyIcon", "ruby", {-80, 0}, {70, 70});
    // The "1" is only a placeholder, like the "0" texts above. Init writes the real amounts before
    // the popup appears.
    view->rubyAmount = engine::UiBuild::AddText(pay->gameObject(), "RubyAmount", "1", {40, 0}, {160, 90}, 52);
    B::Button(frame, "CloseBtn", "btn_close", {370, 370}, {100, 100}, "", B::Call(view, &UpgradeWithRubyPanel::OnClickClose));
    root->SetActive(false);
    return view;
}

}  // namespace jambry
