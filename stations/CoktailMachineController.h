#pragma once
// The cocktail shaker: shakes one drink at a time over the plate it fills, by itself, at the
// position its station level gives for that plate, and goes home between drinks; a tap on it
// serves a waiting customer from its first filled plate. The first drink of a run is shaken, the
// next ones are stirred ("rot").
#include "stations/AutoCycleMachine.h"

#include <vector>

namespace jambry {

class CoktailMachineController : public AutoCycleMachine {
public:
    bool isShakeDone = false;
    float timeDone = 0;
    std::vector<float> coktailXPos{-5.9f, -5.44f, -4.93f};
    std::vector<float> coktailYPos{-3.41f, -2.51f, -1.61f};
    std::vector<float> coktailZPos{-0.041f, -0.04f, -0.036f};
    std::vector<float> coktailZPosLv1{-0.03f, -0.03f, -0.03f};
    std::vector<float> coktailXPosLv1{-5.9f, -5.44f};
    std::vector<float> coktailYPosLv1{-3.41f, -2.51f};

    CoktailMachineController();

    // Where the shaker stands for plate index a at a station level; false when it stays put.
    bool ShakePosition(int level, int a, engine::Vec3& out) const;

    void Start() override;
    void OnDisable() override;

protected:
    void ApplyStartupLook() override;
    void OnFillAnimation() override { ShakeOrRot(); }
    void OnDoneAnimation() override { ShakeOrRot(); }
    void MoveToPlate(int a) override;
    void OnStandbyFrame() override;

private:
    void ShakeOrRot();
    int eventHandle_ = 0;
};

}  // namespace jambry
