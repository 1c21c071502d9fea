#pragma once
// What a station holds, drawn in it: the food raw, cooking, ready, about to burn (warning) and
// burned (with smoke), from the station's own state and timers; nothing while it stands empty.
// Sits on a child of the station with a SpriteRenderer, which it switches between the pictures
// "<food>_raw", "<food>_cooking", "<food>_ready", "<food>_warning" and "<food>_burned".
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "stations/Machine.h"

#include <string>
#include <vector>

namespace jambry {

class StationFoodView : public engine::Component {
public:
    enum class Look { None = -1, Raw = 0, Cooking = 1, Ready = 2, Warning = 3, Burned = 4 };
    // Share of the cooking time shown raw, and of the burn countdown after which it warns (as
    // the station's clock switches to its warning dial).
    static constexpr float kRawShare = 0.5f;
    static constexpr float kWarningShare = 0.75f;

    std::string food;                  // picture base name; "food_<station foodId>" when empty
    std::vector<std::string> sprites;  // by Look, made from `food` at Awake
    engine::Ref<engine::SpriteRenderer> picture;
    engine::Ref<Machine> machine;      // the parent's station when unset

    static Look LookOf(const Machine& m);

    void Awake() override;
    void LateUpdate() override;

private:
    Look shown_ = Look::None;
    bool hidden_ = false;
};

}  // namespace jambry
