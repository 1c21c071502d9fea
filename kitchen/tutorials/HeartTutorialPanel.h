#pragma once
// The heart goal explained in two pages: the first tap moves the opening onto the arriving
// customer's heart icon with the second text, the second tap closes.
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "kitchen/tutorials/TutorialOverlay.h"

#include <string>

namespace jambry {

class HeartTutorialPanel : public TutorialOverlay {
public:
    engine::Vec3 maskPos{};
    std::string popUpClip;
    engine::Ref<engine::GameObject> mask;
    engine::Ref<engine::Text> tutorialMessage;
    int clickCount = 0;

    static HeartTutorialPanel* Spawn(const engine::Template& overlay, engine::Vec3 heartPos);
    void Init(engine::Vec3 heartPos);
    void OnClick();
};

}  // namespace jambry
