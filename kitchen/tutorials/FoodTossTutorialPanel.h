#pragma once
// The first burned dish: over the station whose dish burned, a double tap (two taps at most 0.5 s
// of real time apart) tosses the dish and closes. It leaves the back key as it was.
#include "engine/Object.h"
#include "kitchen/tutorials/TutorialOverlay.h"
#include "stations/Machine.h"

#include <string>

namespace jambry {

class FoodTossTutorialPanel : public TutorialOverlay {
public:
    static constexpr float DoubleTap = 0.5f;  // real seconds

    std::string popUpClip;
    engine::Ref<engine::GameObject> mask;
    engine::Ref<engine::GameObject> focusBtn;
    float timeStamp = 0;  // real time of the last tap
    engine::Ref<Machine> burnMachine;

    static FoodTossTutorialPanel* Spawn(const engine::Template& overlay, Machine* burnMachine);
    void Init(Machine* machine);
    void OnClick();

private:
    bool tapped_ = false;  // a first tap has opened the double-tap window
};

}  // namespace jambry
