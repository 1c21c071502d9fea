#pragma once
// A plate between the stations and the customers: holds one finished dish, takes merges from
// stations and topping trays, and lets the dish leave on a tap (served, or thrown away on a second
// tap within 0.5 s). With the auto-serve booster the dish leaves by itself once somebody wants it.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/TapArea.h"
#include "engine/TapHandler.h"
#include "stations/LevelPlayServices.h"
#include "stations/LevelService.h"

#include <string>
#include <vector>

namespace jambry {

class ServePlateController : public engine::Component, public engine::TapHandler {
public:
    // The cocktail plate, and the plate that never serves by itself.
    static constexpr int CocktailPlateId = 1000;
    static constexpr int NoAutoServePlateId = 5235;

    int id = 100;  // the station whose level picks the plate picture (1000: the cocktail plate)
    engine::Ref<Food> activeFood;
    int idFood = 0;
    std::string addIngredientSfx;
    std::string foodServeSfx;
    engine::Template autoServeEffect;
    engine::Ref<engine::SpriteRenderer> dish;
    std::vector<std::string> dishSprites;
    engine::Ref<engine::SpriteRenderer> imgTrcCoktail;
    std::vector<std::string> sprTrcCoktail;
    engine::Ref<engine::TapArea> boxCollider2D;  // the object's own, taken at start
    engine::Vec3 originPosition;

    virtual void OnSelect(int finger = 0);
    virtual void OnSelectUp(int finger = 0) { (void)finger; }
    virtual void OnDeselect() {}

    void Start() override;
    void Update() override { PlateUpdate(); }
    // The per-frame step: the auto-serve.
    virtual void PlateUpdate();
    // Puts a new dish of this id on the empty plate; false when the plate cannot take it.
    virtual bool StoreCookedFood(int id);
    // Lets the dish try to leave, as a tap does.
    virtual void ServeFood();
    // The hint hop.
    virtual void Pulse();
    // Merges the ingredient into the dish on the plate; false when empty or nothing matches.
    bool AddIngredient(int id);

    void OnPress() override { OnSelect(0); }
    void OnRelease() override { OnSelectUp(0); }

protected:
    void TakeCollider();
    void SetCollider(bool on);
    void SetCocktailPictures(bool shown);
    // The plate after its dish left: pictures back, collider off, sound, no dish.
    void ClearAfterServe();
    // A dish of this id from the pool under anchors[anchor] (the plate itself when there is none),
    // popping in; nullptr when the pool has no such dish.
    Food* SpawnInSlot(const std::vector<engine::Ref<engine::GameObject>>& anchors, int anchor, int dishId);

    LevelService<IFoodPool> pool_;
    LevelService<ICustomerService> customers_;
};

}  // namespace jambry
