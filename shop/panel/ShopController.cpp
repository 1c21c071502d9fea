/*
 * Opens, switches and closes the shop. OpenShopPanel makes the view visible and hands over to
 * Init, which the tab buttons call too, so a first opening and a tab change share one path.
 * isOpened tells the two apart: the first Init sets it, and Close does nothing without it. Close
 * drops the ruby tab; for the hub shop it then runs onShopClose and may offer free rubies, while
 * the level's shop just switches itself off.
 */
#include "shop/panel/ShopController.h"

#include "core/AudioController.h"
#include "core/PlayerClassifyController.h"
#include "core/Theme.h"
#include "core/UIController.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/ShopLinks.h"

#include <algorithm>

namespace jambry {

// The level's shop inherits this, so Instance() gives whichever of the two shops woke last.
void ShopController::Awake() { instance_ = engine::Ref<ShopController>(this); }

void ShopController::OnDestroy() {
    // A newer shop may already have taken the slot, so it is cleared just when it still points
    // here.
    if (instance_.get() == this) instance_ = {};
}

void ShopController::OpenShopPanel(int panelIndex) {
    if (inLevel) gameObject()->SetActive(true);
    else ShowWithAppear();
    if (auto* audio = AudioController::instance(); audio && !popUpClip.empty()) audio->PlaySfx(popUpClip);
    Init(panelIndex);
}

void ShopController::Init(int panelIndex) {
    isPurchasedInapp = false;
    currentTab = panelIndex;
    if (auto* p = shopPanel.get()) p->SetActive(true);
    // A tab change comes through here with isOpened already set, so the shop is registered with
    // UIController once per opening.
    if (!isOpened) {
        isOpened = true;
        if (!inLevel)
            if (auto* ui = UIController::Instance()) ui->SetUIShop(this);
    }
    if (auto* p = packagePanel.get()) p->SetActive(panelIndex == kPackagesTab);
    if (auto* p = itemPanel.get()) p->SetActive(panelIndex == kBoostersTab);
    // Extra panels are numbered after the ruby tab: extraPanels[0] is tab 3 + 1 + 0 = 4.
    for (std::size_t i = 0; i < extraPanels.size(); ++i)
        if (auto* p = extraPanels[i].get()) p->SetActive(panelIndex == kRubiesTab + 1 + static_cast<int>(i));
    // The open tab dark with a white label, the others light with the ink.
    for (std::size_t i = 0; i < tabButtons.size(); ++i)
        if (auto* b = tabButtons[i].get()) {
            const bool open = static_cast<int>(i) + 1 == panelIndex;
            b->sprite = open ? "shop_tab_on" : "shop_tab";
            if (auto* label = b->gameObject()->Find("Label"))
                if (auto* t = label->GetComponent<engine::Text>()) t->color = open ? Theme::kOnDark : Theme::kInk;
        }
    if (auto* r = rubyPanel.get()) {
        r->SetActive(panelIndex == kRubiesTab);
    } else if (panelIndex == kRubiesTab && !rubyPanelTemplates.empty()) {
        int cls = 0;
        if (auto* c = PlayerClassifyController::Instance.get()) cls = c->GetPlayerClassifyLevel();
        // A class outside the list takes the nearest template: with five templates, class 7
        // becomes 4. The empty check above keeps the upper bound from being -1.
        cls = std::clamp(cls, 0, static_cast<int>(rubyPanelTemplates.size()) - 1);
        engine::GameObject* parent = tabArea ? tabArea.get() : shopPanel.get();
        rubyPanel = engine::Instantiate(rubyPanelTemplates[static_cast<std::size_t>(cls)], parent);
    }
}

void ShopController::OnClickClose() { Close(); }
void ShopController::OnHide() { Close(); }

void ShopController::Close() {
    // Only the opening that pushed the shop pops it, and a second close while closing is ignored.
    if (!isOpened || hiding()) return;
    if (inLevel) {
        isOpened = false;
        for (auto* p : {shopPanel.get(), packagePanel.get(), itemPanel.get()})
            if (p) p->SetActive(false);
        if (auto* r = rubyPanel.get()) engine::Destroy(r);
        // With the reference empty, the next view of the ruby tab builds it again for the player's
        // class at that time.
        rubyPanel = {};
        gameObject()->SetActive(false);
        return;
    }
    if (auto* ui = UIController::Instance()) ui->RemoveEntry(UIType::ShopPanel);
    isOpened = false;
    // The closing steps can run after the animation, when the shop may be gone, so they hold a Ref
    // instead of this.
    engine::Ref<ShopController> self(this);
    HideSteps steps;
    steps.delay = 0.15f;
    steps.after = [self] {
        auto* s = self.get();
        if (!s) return;
        for (auto* p : {s->shopPanel.get(), s->packagePanel.get(), s->itemPanel.get()})
            if (p) p->SetActive(false);
        if (auto* r = s->rubyPanel.get()) engine::Destroy(r);
        s->rubyPanel = {};
        // The callback is taken out and cleared before it runs, so if it sets a new onShopClose
        // that one is kept for the next close.
        if (auto close = std::move(s->onShopClose)) {
            s->onShopClose = {};
            close();
        }
        s->CanShowRubyReward();
    };
    if (!HideAfterDisappear(steps)) {
        // Not on screen: nothing to play, the closing steps run at once.
        steps.after();
    }
}

bool ShopController::CanShowRubyReward() {
    if (isPurchasedInapp) return false;
    if (!ShopLinks::CanShowAds("freeRewardRuby")) return false;
    auto* ui = UIController::Instance();
    // Another view on the stack, or a moment when going back is barred, suppresses the offer.
    // Without a UIController this test is skipped.
    if (ui && (ui->StackLenght() > 0 || !ui->CanBack())) return false;
    if (!ShopLinks::showFreeCoinPanel) {
        ShopLinks::Absent("free-ruby video popup");
        return false;
    }
    ShopLinks::showFreeCoinPanel(engine::Random::Range(2, 5));
    return true;
}

}  // namespace jambry
