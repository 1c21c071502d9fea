/*
 * Grants the rubies of a bought card and then closes the popup around it. The balance is raised
 * before SaveData, so the save comes after the grant, and the popup goes last because the card
 * sits inside it and goes with it.
 */
#include "shop/panel/BuyRubyBtnController.h"

#include "core/DataController.h"
#include "core/PopupLinks.h"
#include "core/UIView.h"
#include "engine/Log.h"
#include "shop/panel/ShopEffects.h"

namespace jambry {

void BuyRubyBtnController::OnClick() {
    auto* data = DataController::Instance.get();
    if (!data) return;
    data->SetRuby(data->Ruby() + rubyAmount);
    if (PopupLinks::logResourceEarn)
        PopupLinks::logResourceEarn(data->GetMaxPassedLevelToInt(), "ruby", "shop_full_ingame", rubyAmount);
    data->SaveData();
    ShopEffects::LogPurchase(isInGame, isMiniShop, rubyAmount);
    if (!isInGame) engine::Log::Info("shop_full_inhome buy {}", data->idIAP);
    // The popup closes its own way, so its back-stack entry goes with it.
    if (auto* root = rootPanel.get()) {
        if (auto* view = root->GetComponent<UIView>()) view->OnHide();
        else engine::Destroy(root);
    }
}

}  // namespace jambry
