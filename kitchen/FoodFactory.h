#pragma once
// The level scene's dish pool: dishes by id, made from their templates the first time and reused
// afterwards, and the merge rule of dish ids. A duplicate factory destroys its own object.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "kitchen/DishTemplate.h"
#include "stations/LevelPlayServices.h"

#include <vector>

namespace jambry {

class FoodFactory : public engine::Component, public IFoodPool {
public:
    // The builder makes an object with a ComonFood or Coffee component.
    using FoodTemplate = DishTemplate;

    inline static engine::Ref<FoodFactory> instance;
    static FoodFactory* Instance() { return instance.get(); }

    std::vector<FoodTemplate> foodTemplates;
    std::vector<engine::Ref<Food>> foodsPool;

    Food* SpawnFoodById(int id, engine::GameObject* parent) override;
    void DisposeFood(Food* food) override;
    int GetMergeFoodId(const std::vector<int>& ids) const override;

    void Awake() override;

private:
    Food* Spawn(const FoodTemplate& t, engine::GameObject* parent);
};

}  // namespace jambry
