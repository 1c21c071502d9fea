/*
 * Holds the stateless steps the shop tiles share. After granting, a money tile calls Fly for the
 * props and LogPurchase for the analytics. A tile whose icon bounces notes the landing time in
 * onArrive and then passes the time elapsed since to Bounce on each update.
 */
#include "shop/panel/ShopEffects.h"

#include "core/DataController.h"
#include "core/FlyingIcon.h"
#include "core/PopupLinks.h"
#include "engine/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shop/ShopLinks.h"

#include <algorithm>
#include <cmath>

namespace jambry {

engine::Text* ShopEffects::Ink(engine::Text* text) {
    if (text) text->color = kInk;
    return text;
}

void ShopEffects::InkLabels(engine::GameObject* frame) {
    if (!frame) return;
    // Inactive children are included, so labels on tabs not yet shown are coloured too.
    for (auto* t : frame->GetComponentsInChildren<engine::Text>(true)) {
        auto* obj = t->gameObject();
        if (obj->name() == "TagText") continue;  // on the sale tag
        if (obj->parent() && obj->parent()->GetComponent<engine::Button>()) continue;
        t->color = kInk;
    }
}

std::string ShopEffects::Place(bool isInGame, bool isMiniShop) {
    if (isInGame && isMiniShop) return "shop_mini_ingame";
    // The mini shop flag counts in a level; outside one the place is the home shop whatever the
    // flag says.
    if (isInGame) return "shop_full_ingame";
    return "shop_full_inhome";
}

void ShopEffects::LogPurchase(bool isInGame, bool isMiniShop, int rubyAmount) {
    const std::string place = Place(isInGame, isMiniShop);
    std::string id;
    // The product id comes from DataController and stays empty without one; the events are still
    // sent. Each hook is optional and tested on its own.
    if (auto* data = DataController::Instance.get()) id = data->idIAP;
    if (ShopLinks::setUserProperty) ShopLinks::setUserProperty("inapp_type", place);
    if (ShopLinks::logEventShopBuySuccess) ShopLinks::logEventShopBuySuccess(place, id);
    if (PopupLinks::logEventEarn) PopupLinks::logEventEarn(rubyAmount, "ruby", "buy_IAP");
}

engine::Vec3 ShopEffects::PositionOf(engine::GameObject* obj) {
    return obj ? obj->transform().position() : engine::Vec3{};
}

void ShopEffects::Fly(const engine::Template& prop, engine::GameObject* from, engine::GameObject* parent,
                      engine::GameObject* target, int count, float firstLeg, std::function<void()> onArrive) {
    if (!prop || !from || count <= 0) return;
    engine::Vec3 start = PositionOf(from);
    // Starts slightly nearer on z than the tile.
    start.z -= 0.1f;
    for (int i = 0; i < count; ++i) {
        FlyingIcon::Flight f;
        f.start = start;
        f.target = engine::Ref<engine::GameObject>(target ? target : from);
        // Each prop takes 0.06 s longer per leg than the one before, so they land one after
        // another. With firstLeg 0.5 and five props, the last has legs of 0.74 s and 0.49 s.
        f.firstLeg = firstLeg + 0.06f * static_cast<float>(i);
        f.secondLeg = 0.25f + 0.06f * static_cast<float>(i);
        f.spread = 0.4f;
        // The index gives each prop of a batch its own tween id.
        f.id = FlyingIcon::TweenId("shop_prop", i);
        f.onArrive = onArrive;
        FlyingIcon::Launch(prop, parent ? parent : from, std::move(f));
    }
}

float ShopEffects::BounceScale(double t) {
    if (t < 0) return -1;
    // The scale starts at 1.25 and drops fast: at 0.04 s it is 1.25 - 0.25 × 0.668 = 1.083, and it
    // reaches 1 at about 0.09 s.
    if (t < 0.1) return 1.25f - 0.25f * std::min(1.0f, 3.34f * static_cast<float>(std::sqrt(t)));
    if (t < 0.2) return 1;
    return -1;
}

void ShopEffects::Bounce(engine::GameObject* icon, double sinceLanding) {
    if (!icon) return;
    const float s = BounceScale(sinceLanding);
    // A negative scale means no bounce is running, so the icon is left as it is. The stretch from
    // 0.1 s to 0.2 s writes exactly 1, which settles the icon before the writes stop.
    if (s > 0) icon->transform().localScale = {s, s, 1};
}

std::string ShopEffects::Loc(const std::string& key, const std::string& fallback) {
    return engine::Localization::GetOr(key, fallback);
}

}  // namespace jambry
