/*
 * Turns added ingredients and taps into a change of dish. A merge, and a tap that serves or throws
 * the dish away, end in DisposeFood, which hides the object and hands it to FoodFactory. A tap
 * asks the waiting customers first, then tries the toss, and is refused with a hop when neither
 * applies; clickTimeStamp carries the time of the last tap to the next one.
 */
#include "kitchen/PlatedFood.h"

#include "core/DataController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "kitchen/CustomerFactory.h"
#include "kitchen/FoodAnimatorController.h"
#include "kitchen/FoodFactory.h"
#include "core/EventDataController.h"
#include "stations/TrashBinController.h"

namespace jambry {

// The old dish is disposed only once the new one exists, so every nullptr return leaves it in
// place. Ingredients {1, 2} with id 3 ask the factory for the dish made of {1, 2, 3}; -1 means no
// merge.
Food* PlatedFood::MergeFood(int id) {
    auto* factory = FoodFactory::Instance();
    if (!factory) return nullptr;
    std::vector<int> ids = IngredientIds();
    ids.push_back(id);
    int newId = factory->GetMergeFoodId(ids);
    if (newId == -1) return nullptr;
    Food* newDish = factory->SpawnFoodById(newId, gameObject()->parent());
    if (!newDish) return nullptr;
    DisposeFood();
    return newDish;
}

bool PlatedFood::OnClick() {
    const float now = static_cast<float>(engine::Time::time());
    auto* customers = CustomerFactory::Instance();
    if (customers && customers->CheckFood(FoodId())) {
        customers->ServeFood(this);
        DisposeFood();
        clickTimeStamp = now;
        return true;
    }
    // Strictly less: after a refused tap at 10.0 s, one at 10.4 s throws the dish away, while one
    // at 10.5 s only hops and starts a new window.
    if (now - clickTimeStamp < TossWindow && !isToss) {
        if (auto* bin = engine::FindObjectOfType<TrashBinController>())
            bin->TossTrash(FoodId());
        else
            engine::Log::Warning("Dish {}: the scene has no trash bin", FoodId());
        // The dish goes even when the scene has no bin.
        DisposeFood();
        clickTimeStamp = now;
        return true;
    }
    PlayAnimation("FoodAppear");
    clickTimeStamp = now;
    return false;
}

void PlatedFood::DisposeFood() {
    gameObject()->SetActive(false);
    if (auto* factory = FoodFactory::Instance()) factory->DisposeFood(this);
}

void PlatedFood::PlayAnimation(const char* state) {
    if (auto* anim = GetComponent<FoodAnimatorController>()) anim->Play(state);
}

// An event without its controller falls back to the ordinary data; with neither, the value is 0.
int PlatedFood::GetFoodValue(bool isEvent) const {
    if (isEvent) {
        if (auto* events = EventDataController::Instance.get()) return events->GetFoodValue(IngredientIds());
    }
    auto* dc = DataController::Instance.get();
    return dc ? dc->GetFoodValue(IngredientIds()) : 0;
}

}  // namespace jambry
