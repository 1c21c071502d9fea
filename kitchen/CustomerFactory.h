#pragma once
// The level scene's customers: the spawn loop of one wave at a time (orders, a free seat and an
// entrance door per customer, timed so that they reach their seats one interval apart), the
// customer looks, the pool of customers who walked out, and the router of finished dishes to the
// waiting customer with the least patience left. A duplicate factory destroys its own object.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "kitchen/CustomerController.h"
#include "stations/LevelPlayServices.h"

#include <vector>

namespace jambry {

class CustomerFactory : public engine::Component, public ICustomerService {
public:
    struct CustomerTemplate {
        int customerId = 0;
        engine::Template build;
    };

    inline static engine::Ref<CustomerFactory> instance;
    static CustomerFactory* Instance() { return instance.get(); }

    std::vector<engine::Ref<engine::GameObject>> seats;     // each with a SeatController
    std::vector<engine::Ref<engine::GameObject>> spawnPos;  // the two doors
    std::vector<CustomerTemplate> customerTemplates;
    std::vector<engine::Ref<engine::GameObject>> freeSeats;
    std::vector<engine::Ref<CustomerController>> customersPool;
    std::vector<engine::Ref<CustomerController>> activeCustomers;
    std::vector<int> customerIds;
    bool isTut = false;
    bool isWorking = false;
    bool isViolate = false;
    bool isEvent = false;
    bool isPuddingActive = false;

    void SpawnWave();
    void SpawnAdditionWave(int numberOfCustomer);
    void StopSpawn();
    bool CheckFood(int foodId) override;
    void ServeFood(Food* food) override;
    CustomerController* GetCustomerHasShortestWaitime();
    void OnPuddingActive();
    void OnPuddingDeactive();
    void SendMessageOnCondition3Violate(engine::Vec3 customerPosstion);
    void ReleaseSeat(engine::GameObject* seat, CustomerController* customer);
    void DisposeCustomer(CustomerController* customer);
    static float CalculateCustomerMoveTime(engine::Vec3 spawnPos, engine::Vec3 targetPos, float speed);
    // The looks of the player's unlocked customers whose definitions carry a template.
    std::vector<CustomerTemplate> GetUnlockedCustomerTemplates() const;

    void Awake() override;
    void Start() override;

private:
    engine::Routine SpawnLoop(bool isLimitCustomer, int limitCustomers);
    // True when a customer came.
    bool SpawnCustomer(engine::GameObject* spawnPos, engine::GameObject* exitPos, engine::GameObject* seat,
                       const std::vector<int>& productIds);
    void ReturnSeat(engine::GameObject* seat);
    void DropDead();

    // The seat the running loop took for a customer it has not spawned yet.
    engine::Ref<engine::GameObject> pendingSeat_;
};

}  // namespace jambry
