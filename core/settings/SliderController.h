#pragma once
// A small two-state switch visual (off / on) over a slider: below half the handle shows its off
// picture and the "off" text, from half up the on picture and the "on" text.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <array>
#include <string>

namespace engine {
class Image;
class Slider;
}  // namespace engine

namespace jambry {

class SliderController : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Image> handle;
    std::array<std::string, 2> handleSprites{"switch_off", "switch_on"};
    std::array<engine::Ref<engine::GameObject>, 2> statusTexts;

    // A switch under parent at pos, taking no taps itself (the row's button switches it).
    static SliderController* Build(engine::GameObject* parent, const std::string& name, engine::Vec2 pos);

    void SetSlideValue(int value);
    void OnValueChanged(float value);
};

}  // namespace jambry
