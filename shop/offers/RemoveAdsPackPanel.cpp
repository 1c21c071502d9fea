/*
 * Runs the remove-ads popup from its appearance to its closing. A purchase grants everything,
 * saves once and closes through OnHide, the same path the close button takes.
 */
#include "shop/offers/RemoveAdsPackPanel.h"

#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "core/PopupLinks.h"
#include "core/UIController.h"
#include "shop/offers/OfferLinks.h"
#include "shop/panel/ShopEffects.h"

namespace jambry {

void RemoveAdsPackPanel::Start() {
    ShowWithAppear();
    // Its own entry (the offer opens from the chain, normally over an empty stack).
    if (auto* ui = UIController::Instance()) {
        ui->SetUIRemoveAdsPack(this);
        Pushed(UIType::RemoveAdsPackPanel);
    }
}

void RemoveAdsPackPanel::OnClickBuy() {
    auto* data = DataController::Instance.get();
    if (!data) return;
    // The flag and the rubies are both set before SaveData, so one save holds the whole purchase.
    data->SetRemoveAds(1);
    data->SetRuby(data->Ruby() + _rubyAmount);
    if (PopupLinks::increaseGem) PopupLinks::increaseGem(ShopEffects::PositionOf(gameObject()), _rubyAmount);
    OfferLinks::LogEventEarnRuby(_rubyAmount, "buy_IAP");
    data->SaveData();
    OnHide();
}

void RemoveAdsPackPanel::OnHide() {
    HideSteps steps;
    steps.destroy = true;
    steps.delay = 0.3f;
    // When BeginClose refuses, nothing further runs, so a repeated close does not open the level
    // menu again.
    if (!BeginClose(std::move(steps))) return;
    auto* levels = LevelDataController::instance.get();
    if (levels && levels->lastestPassedLevel) OfferLinks::DisplayMenuPanel();
}

}  // namespace jambry
