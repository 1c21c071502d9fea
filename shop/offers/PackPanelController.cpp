/*
 * Builds and runs the popup for one sale pack. Template copies the pack's contents from the pack
 * table into the component, Start replaces the prices with the store's and reads the sale window
 * from preferences, and a one-second loop keeps the countdown current. The window's start is the
 * "time_stamp_" entry that PacksLogicController writes, so both show the same sale. The store
 * button calls OnClickBuy, which grants everything, saves once and closes.
 */
#include "shop/offers/PackPanelController.h"

#include "core/DataController.h"
#include "core/EnergyController.h"
#include "core/PopupLinks.h"
#include "core/TextParse.h"
#include "core/UIController.h"
#include "core/scenes/MainMenuScene.h"
#include "engine/Localization.h"
#include "engine/Preferences.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "shop/offers/OfferBuild.h"
#include "shop/offers/OfferLinks.h"
#include "shop/packs/CookingIAPButton.h"
#include "shop/packs/IAPPackHelper.h"
#include "shop/packs/IAPStore.h"
#include "shop/panel/ShopBuilder.h"
#include "shop/panel/ShopEffects.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace jambry {

namespace {
// Gives an empty string when there is no store, it is not initialized yet or it does not know the
// product. Start takes that as a sign to keep the text already on the label.
std::string StorePrice(const std::string& id) {
    auto* store = IAPStore::Get();
    const auto* p = store && store->IsInitialized() ? store->FindProduct(id) : nullptr;
    return p ? p->priceText : std::string();
}

engine::Routine EverySecond(engine::Ref<PackPanelController> self, std::function<void(PackPanelController&)> tick) {
    // The popup is looked up again after each wait, so the loop ends by itself once it has been
    // destroyed. The tick comes before the wait, so the label need not stay blank for the first
    // second.
    while (auto* s = self.get()) {
        tick(*s);
        co_await engine::WaitForSeconds(1.0f);
    }
}
}  // namespace

// Hours are not wrapped into days and are left out when zero: 3725 seconds gives "1h 2m 5s", 125
// gives "2m 5s" and 90061 gives "25h 1m 1s". The caller clamps negative values first.
std::string PackPanelController::CountdownLabel(double remaining) {
    const int hours = static_cast<int>(std::trunc(remaining / 3600));
    const int minutes = static_cast<int>(std::trunc(std::fmod(remaining / 60, 60)));
    const int seconds = static_cast<int>(std::trunc(std::fmod(remaining, 60)));
    return "<color=#005ed2>" + ShopEffects::Loc("sale_description", "Sale time left:") + "</color> <color=#e42803>" +
           (hours > 0 ? fmt::format("{}h ", hours) : std::string()) + fmt::format("{}m {}s</color>", minutes, seconds);
}

void PackPanelController::Start() {
    if (!oldPackId.empty())
        if (auto* t = OldPriceText.get(); t && !StorePrice(oldPackId).empty()) t->text = StorePrice(oldPackId);
    if (auto* t = NewPriceText.get(); t && !StorePrice(packId).empty()) t->text = StorePrice(packId);
    packLifeTime = IAPPackHelper::GetPackLifeTime(packId);
    // A pack that was never put on sale reads 0 here, which normally leaves no time remaining and
    // hides the countdown below.
    packTimeStamp = engine::PlayerPrefs::GetFloat("time_stamp_" + packId, 0);
    ShowWithAppear();
    // Decided once, on opening. A countdown that runs out while the popup is open stays visible at
    // "0m 0s".
    if (auto* t = countDownText.get()) t->gameObject()->SetActive(packTimeStamp + packLifeTime - DataController::NowUtc() > 0);
    if (auto* ui = UIController::Instance()) {
        ui->SetUISalePack(this);
        Pushed(UIType::SalePackPanel);
    }
    StartRoutine(EverySecond(engine::Ref<PackPanelController>(this), [](PackPanelController& s) { s.Tick(); }));
}

void PackPanelController::Tick() {
    auto* text = countDownText.get();
    // An inactive label means the sale window was already over at Start, so there is nothing to
    // update.
    if (!text || !text->gameObject()->activeSelf()) return;
    text->text = CountdownLabel(std::max(0.0, packTimeStamp + packLifeTime - DataController::NowUtc()));
}

// All grants change the save data first and SaveData runs once after them, so the bought mark, ad
// removal and contents are saved together. Add any new grant above that call.
void PackPanelController::OnClickBuy() {
    auto* data = DataController::Instance.get();
    if (!data) return;
    data->SetMark(packId, 1);  // the one-time offer's flag, saved with what it bought
    data->SetRemoveAds(1);
    const int level = data->GetMaxPassedLevelToInt();
    if (rubyAmount > 0) {
        data->SetRuby(data->Ruby() + rubyAmount);
        if (PopupLinks::logResourceEarn) PopupLinks::logResourceEarn(level, "ruby", "reward_panel", rubyAmount);
        if (PopupLinks::increaseGem) PopupLinks::increaseGem(ShopEffects::PositionOf(gameObject()), rubyAmount);
        if (PopupLinks::logEventEarn) PopupLinks::logEventEarn(rubyAmount, "ruby", "buy_IAP");
    }
    if (unlimitedEnergyTime > 0) {
        data->AddUnlimitedEnergy(unlimitedEnergyTime);
        if (auto* energy = engine::FindObjectOfType<EnergyController>()) energy->PlayUnlimitedEnergyEffect();
    }
    int units = 0;
    // The two lists are parallel; an id without an amount, or the reverse, is ignored rather than
    // read out of range.
    const std::size_t n = std::min(itemIds.size(), itemAmounts.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Zero or negative amounts are skipped, so a bad table entry can neither take items away
        // nor lower the flight count.
        if (itemAmounts[i] <= 0) continue;
        data->AddItem(itemIds[i], itemAmounts[i]);
        if (PopupLinks::logResourceEarn) PopupLinks::logResourceEarn(level, data->GetItemName(itemIds[i]), "reward_panel", itemAmounts[i]);
        units += itemAmounts[i];
    }
    // Display only: the count is capped at 30, so 45 granted units send 30 icons while all 45 are
    // already in the data. It runs before Close because it uses the popup's own object as the
    // starting point.
    ShopEffects::Fly(itemPropTemplate, gameObject(), gameObject()->parent(), shopBtn.get(), std::min(units, 30), 0.5f);
    data->SaveData();
    Close();
}

void PackPanelController::OnClickClosePanel() { Close(); }
void PackPanelController::OnHide() { Close(); }
void PackPanelController::Close() { BeginClose(); }

engine::Template PackPanelController::Template(const std::string& productId, bool discounted) {
    // The id and flag are captured by value, so the template can be kept and used long after this
    // call returns. The pack table is read at each opening, not when the template is made.
    return [productId, discounted](engine::GameObject* parent) {
        auto* root = OfferBuild::PopupRoot(parent, "SalePackPanel");
        auto* panel = root->AddComponent<PackPanelController>();
        panel->packId = productId;
        panel->rubyAmount = IAPPackHelper::GetPackRubyAmount(productId);
        panel->unlimitedEnergyTime = IAPPackHelper::GetPackUnlimitedEnergyTime(productId);
        panel->itemIds = IAPPackHelper::GetPackItemIds(productId);
        panel->itemAmounts = IAPPackHelper::GetPackItemAmounts(productId);
        panel->itemPropTemplate = FlyingIconTemplate("icon_item");
        auto* frame = OfferBuild::Frame(root, "Frame", "offer_frame", {960, 1300});
        OfferBuild::Label(frame, "Title", OfferBuild::Loc("sale_pack_title", "Special Offer"), {0, 520}, {800, 110}, 64);
        OfferBuild::Button(frame, "CloseBtn", "btn_close", {420, 590}, {100, 100}, "", OfferBuild::Call(panel, &PackPanelController::OnClickClosePanel));
        engine::UiBuild::AddImage(frame, "Art", "offer_sale", {0, 230}, {520, 360})->raycastTarget = false;
        // The flag changes only this tag; price and contents follow from productId alone.
        if (discounted) engine::UiBuild::AddImage(frame, "Tag", "offer_sale_tag", {330, 330}, {160, 160})->raycastTarget = false;
        int units = 0;
        for (std::size_t i = 0; i < std::min(panel->itemIds.size(), panel->itemAmounts.size()); ++i) units += panel->itemAmounts[i];
        // The placeholders take rubies, minutes of unlimited energy and total item units, in that
        // order.
        OfferBuild::Label(frame, "Contents",
                          TextParse::FormatIndexed(engine::Localization::Get("offer_pack_contents"),
                                                   {std::to_string(panel->rubyAmount),
                                                    std::to_string(panel->unlimitedEnergyTime), std::to_string(units)}),
                          {0, -40}, {820, 160}, 40);
        panel->OldPriceText = OfferBuild::Label(frame, "OldPrice", ShopBuilder::PriceLabel(panel->oldPackId), {0, -170}, {400, 70}, 40);
        panel->countDownText = OfferBuild::Label(frame, "CountDown", "", {0, -250}, {820, 70}, 38);
        auto* buy = ShopBuilder::StoreButton(frame, "BuyBtn", productId, {0, -440}, {440, 140},
                                             OfferBuild::Call(panel, &PackPanelController::OnClickBuy));
        // The new price is the store button's own label, so Start's update lands on the button.
        panel->NewPriceText = buy->priceTextTMP;
        ShopEffects::InkLabels(frame);
        return root;
    };
}

}  // namespace jambry
