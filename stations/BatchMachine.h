#pragma once
// The cycle shared by the batch stations: one start cooks one batch, which then goes on every one
// of the station's plates that is empty (a skewer plate fills all its empty skewer places). Some
// are started by an ingredient tray (yakitori, takoyaki, miso), the others by a tap on the station
// itself (fryer, ice-cream machine, curry station); upgrades give them more plates. They never
// burn and never hand a dish straight to a customer. Each kind gives its differences in a
// BatchTraits table and overrides the look steps where they differ.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/TapArea.h"
#include "stations/Machine.h"
#include "stations/MachineClockController.h"
#include "stations/ServePlateController.h"

#include <string>
#include <vector>

namespace jambry {

struct BatchTraits {
    // Which plates show at start: left to the plates, by station level once the station is
    // unlocked at any level, by station level alone, or by unit count while unlocked.
    enum class Plates { Untouched, ByLevelEverUnlocked, ByLevel, ByCountUnlocked };
    // What happens after the work: the hand-over one frame later (keeping the time, or the skewer
    // way), at once (fryer), or after a 0.1 s hold.
    enum class Hold { NextFrame, Skewers, None, Short };

    bool startedByTap = false;      // a tap on the station starts a batch
    bool tapNeedsEmptyPlate = false;  // ...only while a shown plate is empty (fryer)
    Plates plates = Plates::ByCountUnlocked;
    Hold hold = Hold::Short;
    bool managedCollider = false;   // the station's tap area is off while it cooks
    bool processSound = false;      // processSfx at the fill
    bool makingSound = true;        // the making sound from the fill to the end of the work
    bool instantEffectRaised = false;
    bool readsUnlock = false;       // isMachineUnlock read at start
    const char* fillAnimation = "lv1";
    const char* doneAnimation = "";  // "" keeps the animation
    bool doneLoops = true;
};

class BatchMachine : public Machine {
public:
    engine::Ref<engine::GameObject> clockPos;
    engine::Template clockTemplate;
    std::vector<engine::Ref<ServePlateController>> plates;
    engine::Template instantCookEffect;
    engine::Vec3 originScale = engine::Vec3::One();
    bool isMachineUnlock = true;
    bool isEvent = false;
    engine::Ref<engine::TapArea> boxCollider2D;
    std::vector<std::string> machineSprites;  // station picture by level
    engine::Ref<engine::SpriteRenderer> machineSprite;

    explicit BatchMachine(BatchTraits traits = {}) : traits_(traits) {}
    const BatchTraits& traits() const { return traits_; }

    bool FillIngredent() override;
    bool ServeFood() override { return false; }
    void TossFood() override {}
    void BackToWorkingStatus() override {}
    void OnSelect(int finger = 0) override;
    void OnSelectUp(int finger = 0) override { (void)finger; }

    // A shown plate is empty.
    bool HasEmptyPlate() const;

    void Start() override;
    void Update() override;

protected:
    virtual bool ReadsEventData() const { return false; }
    virtual void ApplyStartupLook();
    virtual void OnFillAnimation() { PlayAnim(traits_.fillAnimation); }
    virtual void OnDoneAnimation();
    virtual void OnIdleAnimation() { PlayAnim("idle", false); }
    virtual void PauseAnimations();

    int StationLevel() const;
    int IngredientLevel(int ingredient) const;
    void SetCollider(bool on);
    void HideClock();
    void Done();
    void HandOver();

    BatchTraits traits_;
};

}  // namespace jambry
