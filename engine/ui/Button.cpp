#include "engine/ui/Button.h"

#include "engine/Object.h"

namespace engine {

namespace {
// The button whose onClick runs now (all UI runs on the main thread).
Ref<Button>& Pressing() {
    static Ref<Button> b;
    return b;
}
}  // namespace

void Button::OnPointerClick() {
    if (held()) return;
    Ref<Button> outer = Pressing();
    Pressing() = Ref<Button>(this);
    onClick.Invoke();
    Pressing() = outer;
}

Button::Hold Button::HoldPress() {
    if (auto h = hold_.lock()) return h;
    auto h = std::make_shared<const int>(0);
    hold_ = h;
    return h;
}

Button::Hold Button::HoldPressed() {
    auto* b = Pressing().get();
    return b ? b->HoldPress() : Hold{};
}

}  // namespace engine
