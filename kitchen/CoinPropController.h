#pragma once
// The flying coin prop: carries the dish's gold and shows the double-coin look while that booster
// is active (chosen anew at each launch).
#include "engine/SpriteRenderer.h"
#include "kitchen/FlyingProp.h"

#include <string>
#include <vector>

namespace jambry {

class CoinPropController : public FlyingProp {
public:
    engine::Ref<engine::SpriteRenderer> doubleCoinSprite;
    std::vector<std::string> sprites;  // 0: the double-coin look, 1: the normal look

    void Init(int value, engine::Vec3 position, engine::GameObject* target, std::function<void()> action) override;
    void PlayCoinDropAnim(engine::GameObject* target, std::function<void()> action);

protected:
    void ReturnToPool() override;
};

}  // namespace jambry
