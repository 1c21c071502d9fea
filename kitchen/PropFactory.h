#pragma once
// The level scene's pools of flying props (coins, hearts, dishes): a request takes the last prop
// of its kind's pool, or copies the template when the pool is empty. Pools only grow.
// A duplicate factory destroys its own object.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "kitchen/CoinPropController.h"
#include "kitchen/DishPropController.h"
#include "kitchen/HeartPropController.h"

#include <functional>
#include <vector>

namespace jambry {

class PropFactory : public engine::Component {
public:
    inline static engine::Ref<PropFactory> instance;
    static PropFactory* Instance() { return instance.get(); }

    engine::Template coinTemplate, heartTemplate, dishTemplate;
    std::vector<engine::Ref<CoinPropController>> coinsPool;
    std::vector<engine::Ref<HeartPropController>> heartsPool;
    std::vector<engine::Ref<DishPropController>> dishesPool;

    CoinPropController* SpawnCoin(int value, engine::Vec3 position, engine::GameObject* target,
                                  std::function<void()> action);
    HeartPropController* SpawnHeart(int value, engine::Vec3 position, engine::GameObject* target,
                                    std::function<void()> action);
    DishPropController* SpawnDish(int foodId, engine::Vec3 position, engine::GameObject* target,
                                  std::function<void()> action);
    void DisposeCoin(CoinPropController* coin);
    void DisposeHeart(HeartPropController* heart);
    void DisposeDish(DishPropController* dish);

    void Awake() override;
};

}  // namespace jambry
