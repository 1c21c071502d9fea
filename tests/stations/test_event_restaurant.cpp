// Stations standing in an event restaurant read its own record.
#include "core/EventDataController.h"
#include "stations/BreadMachine.h"
#include "stations/CroissantMachine.h"
#include "stations/PizzaMachine.h"
#include "tests/stations/KitchenFixture.h"

using namespace jambry;
using stationtest::KitchenTest;

namespace {

// The player's record and the event's record are given different work times, 5 s and 7 s, so a
// station's workDuration tells which of them it read.
class EventRestaurant : public KitchenTest {};

TEST_F(EventRestaurant, EventStationsReadTheEventRestaurantsRecord) {
    auto* ev = engine::GameObject::Create("Events")->AddComponent<EventDataController>();
    // This is a copy by value, so the new id and work times below leave the player's own record
    // untouched.
    RestaurantData r = dc->restaurantDatas[0];
    r.id = 51;
    for (auto& m : r.machines) m.workTimes = {7, 6, 5};
    ev->eventRestaurantDatas = {r};
    // The chapter has to carry the same number as the record's id, 51, for the two to belong
    // together.
    ev->currentChapter = 51;
    ev->gameData.SetMachineState(100, 2);
    auto* eventBread = MakeStation<BreadMachine>("EventBread", 1);
    // The flag, sprites and renderer are set before the first frame runs, because the station
    // reads them as it starts.
    eventBread->isEvent = true;
    eventBread->machineSprites = {"body_1", "body_2", "body_3"};
    eventBread->machineSprite = eventBread->gameObject()->AddComponent<engine::SpriteRenderer>();
    auto* bread = MakeStation<BreadMachine>("Bread", 1);
    auto* croissant = MakeStation<CroissantMachine>("Croissant", 1);
    croissant->isEvent = true;  // croissant ovens always read the player's data
    auto* oven = MakeStation<PizzaMachine>("Oven", 1);  // the oven always reads the event record
    Frames(2);
    ASSERT_EQ(EventDataController::Instance.get(), ev);
    EXPECT_EQ(eventBread->workDuration, 7.0f);
    EXPECT_EQ(eventBread->machineSprite->sprite, "body_2");
    // This station has no isEvent flag and serves as the control: same id, same scene, yet the
    // player's 5 s.
    EXPECT_EQ(bread->workDuration, 5.0f);
    EXPECT_EQ(croissant->workDuration, 5.0f);
    EXPECT_EQ(oven->workDuration, 7.0f);
    EXPECT_EQ(oven->GetComponent<engine::SkeletonAnimation>()->skinName(), "2");
}

}  // namespace
