#pragma once
// One customer of a restaurant level: walks from its entrance door to its seat, shows its order on
// the seat's board, waits while its patience runs down, takes the dishes the player serves (gold,
// combo, patience back, flying props) and leaves by the other door, happy when its whole order was
// served. The visit is one routine (TakeASeat, Waiting, Leave) and reports to the level loop.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "kitchen/CustomerAnimationController.h"
#include "kitchen/Product.h"
#include "kitchen/SeatController.h"

#include <vector>

namespace jambry {

class ComboBarController;
class Food;
class GameController;
class IceCreamItem;

class CustomerController : public engine::Component {
public:
    static constexpr int SANTA_SKIN_ID = 310000;

    int customerId = 100;
    float remainTime = 0;
    float speed = 2;
    float waitTime = 15;
    std::vector<int> foodOrders;
    bool isTut = false;
    float waitTimePercent = 1;
    std::vector<engine::Ref<engine::GameObject>> productsPos;
    engine::Ref<engine::GameObject> orderBoard, heartIcon, tickIcon;
    engine::Ref<engine::GameObject> seatTarget, exitTarget;
    std::vector<engine::Ref<Product>> activeProducts;
    bool isWaiting = false;
    bool isUnderPuddingEffect = false;
    bool isLeaving = false;
    bool isEvent = false;
    engine::Ref<CustomerAnimationController> animationController;
    engine::Ref<SeatController> currentSeat;
    engine::Template puddingEffectTemplate;
    engine::Ref<engine::GameObject> puddingEffect;
    engine::Ref<GameController> gameController;
    engine::Ref<ComboBarController> comboBar;
    engine::Ref<IceCreamItem> iceCreamItem;
    bool canUseIceCream = false;

    // A copy of the template (a new root object) set up for its visit; nullptr when the template
    // builds no customer.
    static CustomerController* Spawn(const engine::Template& customerTemplate, engine::GameObject* spawnPos,
                                     engine::GameObject* exitPos, engine::GameObject* target,
                                     const std::vector<int>& foods, bool isPuddingActive, bool isEvent);
    void Init(engine::GameObject* spawnPos, engine::GameObject* exitPos, engine::GameObject* target,
              const std::vector<int>& foods, bool isPuddingActive, bool isEvent);

    bool HasUnlock() const;
    bool CheckFood(int foodId) const;
    void ServeFood(Food* food);
    void StopCustomer();
    void OnPuddingActive();
    void OnPuddingDeactive();
    void OnIceCreamActive();
    void OnUseSecondChance();
    engine::GameObject* GetProductPos(int index, int total) const;
    void ResetStatusCustomer() { remainTime = waitTime; }
    Product* GetFirstProductOrder() const;

    void Start() override;

private:
    engine::Routine Act();
    engine::Routine TakeASeat();
    engine::Routine Waiting();
    engine::Routine Leave();
    // Walks to the seat, or to the exit door (a plain flag, so the awaited call makes no temporary).
    engine::Routine MoveToTarget(bool toExit);
    engine::Routine TutorialArrival();
    engine::Routine FinishServe(int foodId, int value, int combo, engine::Vec3 slotPosition, float duration);
    void AfterServe(int value);
    void TakeSeat(engine::GameObject* target);
    GameController* Game();
    ComboBarController* Combo();
    void GiveHeart();
};

}  // namespace jambry
