/*
 * Drives the open starter popup: it fills in store prices, counts the sale down once a second, and
 * passes a purchase on to the icon's controller. Buying, the close button and OnHide all end in
 * Close, which refreshes the icon and, the first time, leads on to the piggy bank's introduction.
 * The template must have set packId before Start runs, since the price and the end of the sale
 * depend on it.
 */
#include "shop/offers/StarterPackPanelController.h"

#include "core/DataController.h"
#include "core/UIController.h"
#include "engine/Preferences.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "shop/offers/StarterPackController.h"
#include "shop/packs/IAPPackHelper.h"
#include "shop/packs/IAPStore.h"
#include "shop/panel/ShopEffects.h"
#include "shop/piggy/PiggyBankBtnController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace jambry {

namespace {
constexpr int kPiggyIntroTutorial = 209;

// Ticks at once, then every second. The reference is checked again after each wait, so the loop
// ends when the popup is gone.
engine::Routine EverySecond(engine::Ref<StarterPackPanelController> self, std::function<void(StarterPackPanelController&)> tick) {
    while (auto* s = self.get()) {
        tick(*s);
        co_await engine::WaitForSeconds(1.0f);
    }
}

// Empty while the store is not ready or does not know the product; Start then leaves the label as
// it was built.
std::string StarterStorePrice(const std::string& id) {
    auto* store = IAPStore::Get();
    const auto* p = store && store->IsInitialized() ? store->FindProduct(id) : nullptr;
    return p ? p->priceText : std::string();
}
}  // namespace

std::string StarterPackPanelController::CountdownLabel(double remaining) {
    const int hours = static_cast<int>(std::trunc(remaining / 3600));
    const int minutes = static_cast<int>(std::trunc(std::fmod(remaining / 60, 60)));
    const int seconds = static_cast<int>(std::trunc(std::fmod(remaining, 60)));
    const std::string head = ShopEffects::Loc("sale_description", "Sale time left:");
    if (hours <= 0) return fmt::format("{}{}m {}", head, minutes, seconds);
    return fmt::format("{}{}h {}m {}", head, hours, minutes, seconds);
}

void StarterPackPanelController::Start() {
    if (!oldPackId.empty())
        if (auto* t = OldPriceText.get(); t && !StarterStorePrice(oldPackId).empty()) t->text = StarterStorePrice(oldPackId);
    if (auto* t = NewPriceText.get(); t && !StarterStorePrice(packId).empty()) t->text = StarterStorePrice(packId);
    packLifeTime = IAPPackHelper::GetPackLifeTime(packId);
    // The 90 % window follows the 80 % one and shares its stamp, so its end lies both lengths
    // after it.
    if (packId == StarterPackController::kPack90) packLifeTime += IAPPackHelper::GetPackLifeTime(StarterPackController::kPack80);
    packTimeStamp = engine::PlayerPrefs::GetFloat(StarterPackController::STARTER_PACK_HASH, 0);
    ShowWithAppear();
    if (auto* ui = UIController::Instance()) {
        ui->SetUIStarterPack(this);
        Pushed(UIType::StarterPackPanel);
    }
    // Started last, because the first tick already needs the stamp and the length set above.
    StartRoutine(EverySecond(engine::Ref<StarterPackPanelController>(this), [](StarterPackPanelController& s) { s.Tick(); }));
}

void StarterPackPanelController::Tick() {
    auto* text = countDownText.get();
    if (!text) return;
    const double remaining = packTimeStamp + packLifeTime - DataController::NowUtc();
    // When the time runs out only the countdown disappears; the popup stays open.
    text->gameObject()->SetActive(remaining > 0);
    if (remaining > 0) text->text = CountdownLabel(remaining);
}

void StarterPackPanelController::OnClickBuy() {
    // The icon's handler also hides the button. Without an icon the grant uses this popup as the
    // origin of the effects, so it has to come before Close.
    if (auto* icon = StarterPackController::Instance.get()) icon->OnClickBuyPack();
    else StarterPackController::GrantPack(200, gameObject(), {});
    Close();
}

void StarterPackPanelController::OnClickClosePanel() { Close(); }
void StarterPackPanelController::OnHide() { Close(); }

void StarterPackPanelController::Close() {
    HideSteps steps;
    steps.destroy = true;
    // Captures nothing of the popup, which is being destroyed, and looks up the data and the piggy
    // button when it runs.
    steps.after = [] {
        auto* data = DataController::Instance.get();
        if (!data) return;
        auto& done = data->GetTutorialData();
        // The id in the saved tutorial list makes the introduction a one-time event, whichever way
        // the popup was closed.
        if (std::find(done.begin(), done.end(), kPiggyIntroTutorial) != done.end()) return;
        done.push_back(kPiggyIntroTutorial);
        if (auto* piggy = PiggyBankBtnController::Instance.get()) piggy->ShowIntroTutorial();
        data->SaveData();
    };
    if (!BeginClose(std::move(steps))) return;
    // Reached only when the close really began; it hides the icon after a purchase or moves it to
    // the window that now applies.
    if (auto* icon = StarterPackController::Instance.get()) icon->CalculateTimeAndDisplay();
}

}  // namespace jambry
