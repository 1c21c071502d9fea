/*
 * Sizing, showing and animation helpers that accept a missing object or component and then do
 * nothing. Bar anchors and pivots its fill at the left, so a later SetWidth needs to change
 * sizeDelta.x alone.
 */
#include "rewards/RewardsUi.h"

#include "engine/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace jambry {

engine::Image* RewardsUi::Bar(engine::GameObject* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                              const std::string& fillSprite) {
    // The frame is 12 units larger than the fill both ways, and the fill starts 6 units in, which
    // centres it: a 400-wide bar gets a 412-wide frame.
    auto* frame = engine::UiBuild::AddImage(parent, name, "rewards_bar_frame", pos, {size.x + 12, size.y + 12});
    frame->raycastTarget = false;
    auto* fill = engine::UiBuild::AddImage(frame->gameObject(), "Fill", fillSprite, {0, 0}, size);
    fill->raycastTarget = false;
    // Anchored at the frame's left edge, so a change of width grows it to the right.
    engine::RectTransform::Place(fill->gameObject(), {0, 0.5f}, {0, 0.5f}, {6, 0}, size, {0, 0.5f});
    return fill;
}

void RewardsUi::SetWidth(engine::GameObject* obj, float width) {
    if (!obj) return;
    if (auto* rt = obj->GetComponent<engine::RectTransform>()) rt->sizeDelta.x = width;
}

// A null object and one without a RectTransform both give 0, the same as an empty bar.
float RewardsUi::Width(engine::GameObject* obj) {
    auto* rt = obj ? obj->GetComponent<engine::RectTransform>() : nullptr;
    return rt ? rt->sizeDelta.x : 0.0f;
}

void RewardsUi::Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (auto* o = obj.get()) o->SetActive(on);
}

void RewardsUi::Play(engine::GameObject* obj, const char* state) {
    if (!obj) return;
    if (auto* anim = obj->GetComponent<engine::Animator>()) anim->Play(state);
}

}  // namespace jambry
