#pragma once
// The shop tiles' shared steps: the purchase place and its analytics, the props that fly from a
// tile to an icon, and the icon's bounce when a prop lands.
#include "core/Theme.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}

namespace jambry {

class ShopEffects {
public:
    // The dark ink of texts on the shop's light tiles and frames.
    static constexpr engine::Color kInk = Theme::kInk;
    static engine::Text* Ink(engine::Text* text);
    // Every label under frame in the dark ink (the title on its light band too), but for the sale
    // tag's and the labels on buttons.
    static void InkLabels(engine::GameObject* frame);
    // "shop_mini_ingame", "shop_full_ingame" or "shop_full_inhome".
    static std::string Place(bool isInGame, bool isMiniShop);
    // The purchase analytics every money tile sends after its grant.
    static void LogPurchase(bool isInGame, bool isMiniShop, int rubyAmount);
    // count props of the template from the tile to target; each landing runs onArrive.
    static void Fly(const engine::Template& prop, engine::GameObject* from, engine::GameObject* parent,
                    engine::GameObject* target, int count, float firstLeg, std::function<void()> onArrive = {});
    // The icon scale t seconds after a landing: 1.25 − 0.25 × min(1, 3.34 √t) below 0.1 s, then 1;
    // nothing (negative) from 0.2 s on.
    static float BounceScale(double t);
    static void Bounce(engine::GameObject* icon, double sinceLanding);
    // The localised text of key, or fallback when the table has none.
    static std::string Loc(const std::string& key, const std::string& fallback);
    // The world position of an object, or the origin for none.
    static engine::Vec3 PositionOf(engine::GameObject* obj);
};

}  // namespace jambry
