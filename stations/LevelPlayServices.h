#pragma once
// What the kitchen equipment needs of level play. The stations, plates, trays and the trash bin
// live below level play, so they reach it through these interfaces; level play's own classes
// (the level loop, the customer factory, the dish pool and the dish kinds) implement them.
// Each is found in the level scene by type when needed, like the level singletons themselves.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/World.h"

#include <vector>

namespace jambry {

// A dish definition: its id is the sum of its ingredients' ids, its type the number of them.
struct FoodBaseDefinition {
    int foodId = 0;
    std::vector<int> ingredientIds;
};

// A cooked dish on a plate or station (level play's dish kinds derive from it).
class Food : public engine::Component {
public:
    FoodBaseDefinition foodBase;
    float clickTimeStamp = 0;

    int FoodId() const { return foodBase.foodId; }
    const std::vector<int>& IngredientIds() const { return foodBase.ingredientIds; }

    // Adds an ingredient: the new dish (which replaced this one on its parent), or nullptr when it
    // does not fit and nothing changed.
    virtual Food* MergeFood(int id) = 0;
    // A tap on the dish: true when the dish left its plate (served or thrown away).
    virtual bool OnClick() = 0;
    // Deactivates the dish and returns it to the dish pool.
    virtual void DisposeFood() = 0;
    // Plays a named animator state on the dish ("FoodAppear", "Idle").
    virtual void PlayAnimation(const char* state) = 0;
    // The gold the dish pays.
    virtual int GetFoodValue(bool isEvent) const = 0;
};

// The level scene's dish pool (FoodFactory).
class IFoodPool {
public:
    virtual ~IFoodPool() = default;
    virtual Food* SpawnFoodById(int id, engine::GameObject* parent) = 0;
    virtual void DisposeFood(Food* food) = 0;
    virtual int GetMergeFoodId(const std::vector<int>& ids) const = 0;
};

// The level scene's customers (CustomerFactory).
class ICustomerService {
public:
    virtual ~ICustomerService() = default;
    virtual bool CheckFood(int foodId) = 0;
    virtual void ServeFood(Food* dish) = 0;
};

// The level loop (GameController).
class ILevelHooks {
public:
    virtual ~ILevelHooks() = default;
    virtual bool IsPlaying() const = 0;
    virtual void OnFoodBurned(int foodId) = 0;
    virtual void OnPlayerThrowFood(int foodId) = 0;
    // machinePosition: the burned station's world position (raised by one unit on y).
    virtual void SendMessageBurnedViolate(engine::Vec3 machinePosition) = 0;
};

// Finds the live implementation in the loaded scenes (nullptr when the scene has none).
template <class I>
I* FindLevelService() {
    return engine::FindObjectOfType<I>();  // the world's list of the components that are an I
}

}  // namespace jambry
