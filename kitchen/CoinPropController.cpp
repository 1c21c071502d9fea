/*
 * Launches a coin from a dish to its target and hands it back to PropFactory afterwards. Init sets
 * look, value and position before the launch.
 */
#include "kitchen/CoinPropController.h"

#include "core/ItemType.h"
#include "core/LevelDataController.h"
#include "kitchen/PropFactory.h"

namespace jambry {

void CoinPropController::Init(int value_, engine::Vec3 position, engine::GameObject* target,
                              std::function<void()> action) {
    auto* store = LevelDataController::instance.get();
    const bool doubled = store && store->CheckItemActive(ItemId(ItemType::Double_Coin));
    // Without a level store the normal look is used. Only the sprite depends on the booster; value
    // is stored as given.
    const size_t look = doubled ? 0 : 1;
    // A sprite list too short for the look leaves the current sprite in place.
    if (auto* r = doubleCoinSprite.get(); r && look < sprites.size()) r->sprite = sprites[look];
    gameObject()->SetActive(true);
    value = value_;
    transform().SetPosition(position);
    PlayCoinDropAnim(target, std::move(action));
}

void CoinPropController::PlayCoinDropAnim(engine::GameObject* target, std::function<void()> action) {
    Launch(target, std::move(action));
}

void CoinPropController::ReturnToPool() {
    if (auto* f = PropFactory::Instance()) f->DisposeCoin(this);
}

}  // namespace jambry
