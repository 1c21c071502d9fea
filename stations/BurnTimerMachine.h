#pragma once
// The burn-timer cycle shared by the plate, merge and oven stations: one ingredient in, cook for
// the work time under the clock, a ready dish with a burn countdown, a burned dish thrown away by
// a double tap, and the second chance back to a full countdown. Each station kind describes its
// differences in a BurnTimerTraits table and overrides the animation steps where they differ.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/TapArea.h"
#include "stations/LevelService.h"
#include "stations/Machine.h"
#include "stations/MachineClockController.h"
#include "stations/ServePlateController.h"

#include <string>
#include <vector>

namespace jambry {

struct BurnTimerTraits {
    enum class HandOver { StorePlate, MergePlate, Customer };
    enum class Data { EventWhenFlagged, Normal, EventAlways };

    HandOver handOver = HandOver::StorePlate;
    Data data = Data::EventWhenFlagged;
    float burnTime = 15, burnTimeNovice = 23, burnTimePro = 12;
    bool managedCollider = true;        // the station switches its tap area on and off
    bool colliderOffAtFill = false;
    bool colliderOnAtSecondChance = true;
    bool cookingSound = true;           // FoodMakingSound at fill, FoodCompletedSound when ready
    bool antiOverCookAtFill = true;     // the anti-overcook effect shows from the fill
    bool hideEffectOnLeave = true;      // ...and hides when the dish leaves
    bool instantEffectRaised = true;    // instant-cook effect at z - 1 (else at the station)
    bool popOnTap = true;
    bool violateRaised = true;          // condition-1 report at position + (0, 1, 0)
};

class BurnTimerMachine : public Machine {
public:
    engine::Ref<engine::GameObject> clockPos;
    engine::Template clockTemplate;
    std::vector<engine::Ref<ServePlateController>> plates;
    engine::Template instantCookEffect;
    bool isEvent = false;
    engine::Vec3 originScale = engine::Vec3::One();
    engine::Ref<engine::TapArea> boxCollider2D;  // the station's tap area, taken at start
    std::vector<std::string> machineSprites;     // body sprite by station level
    engine::Ref<engine::SpriteRenderer> machineSprite;

    explicit BurnTimerMachine(BurnTimerTraits traits = {}) : traits_(traits) {}
    const BurnTimerTraits& traits() const { return traits_; }

    bool FillIngredent() override;
    bool ServeFood() override;
    void TossFood() override;
    void BackToWorkingStatus() override;
    void OnSelect(int finger = 0) override;

    // Shows the anti-overcook effect (a scene event may call it).
    void AntiOverCookItemState();

    void Start() override;
    void Update() override;

    // The burn countdown for a player tier (-1 novice, 0, 1 pro).
    float BurnTimeForTier(int tier) const;

protected:
    // Steps that differ by station kind.
    virtual void ApplyStartupLook();  // skins and sprites by level
    virtual void OnFillAnimation() { PlayAnim("lv1"); }
    virtual void OnReadyAnimation() { PlayAnim("lv2"); }
    virtual void OnBurnAnimation() { PlayAnim("lv3"); }
    virtual void OnEmptiedAnimation() { PlayAnim("idle"); }
    virtual void OnSecondChanceAnimation() { OnReadyAnimation(); }
    // The hand-over of a ready dish; true when it left the station.
    virtual bool HandOverDish();
    // Per-frame hook while Completed, before the burn countdown; true ends the frame.
    virtual bool CompletedFrame() { return false; }
    // The dish id reported to the trash bin.
    virtual int TossedFoodId() const { return foodId; }

    bool ReadsEventData() const;
    int StationLevel() const;
    int IngredientLevel(int ingredient) const;
    void SetCollider(bool on);
    void HideClock();
    void SetClockFill(float remain, float total, bool cooking);
    void Complete();
    void Burn();
    void HideAntiOverCookEffect();
    // The steps after a dish left (served or tossed).
    bool Emptied();

    BurnTimerTraits traits_;
    LevelService<ILevelHooks> hooks_;
};

}  // namespace jambry
