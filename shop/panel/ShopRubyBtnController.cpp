/*
 * Grants a bought ruby pack, saves it and then plays the effects. Five rubies fly to the icon, and
 * each landing restarts the bounce that Update draws from timeStamp.
 */
#include "shop/panel/ShopRubyBtnController.h"

#include "core/DataController.h"
#include "core/PopupLinks.h"
#include "engine/Time.h"
#include "shop/panel/ShopController.h"
#include "shop/panel/ShopEffects.h"

namespace jambry {

void ShopRubyBtnController::Update() {
    // timeStamp is -1 until the first landing, so the icon keeps its own scale before that.
    if (timeStamp >= 0) ShopEffects::Bounce(rubyIcon.get(), engine::Time::time() - timeStamp);
}

void ShopRubyBtnController::OnClickBuyRuby() {
    auto* data = DataController::Instance.get();
    if (!data) return;
    data->SetRuby(data->Ruby() + rubyAmount);
    // Saved before the effects and analytics, so the grant does not depend on them.
    data->SaveData();
    if (PopupLinks::logResourceEarn)
        PopupLinks::logResourceEarn(data->GetMaxPassedLevelToInt(), "ruby", "shop_full_ingame", rubyAmount);
    if (auto* icon = rubyIcon.get()) {
        // Marks the shop as used for a money purchase, which makes CanShowRubyReward decline its
        // offer.
        if (auto* shop = ShopController::Instance()) shop->isPurchasedInapp = true;
        engine::Ref<ShopRubyBtnController> self(this);
        ShopEffects::Fly(rubyPropTemplate, gameObject(), icon->parent() ? icon->parent()->parent() : nullptr, icon, 5,
                         0.5f, [self] {
                             if (auto* s = self.get()) s->timeStamp = engine::Time::time();
                         });
    }
    ShopEffects::LogPurchase(isInGame, isMiniShop, rubyAmount);
}

}  // namespace jambry
