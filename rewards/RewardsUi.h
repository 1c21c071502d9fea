#pragma once
// What the quest, daily and achievement screens add to the reward popups' builders: a bar that
// grows from its left edge, widths, and showing or animating an object held by reference.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "rewards/RewardPopupBuild.h"

#include <string>

namespace engine {
class Image;
}  // namespace engine

namespace jambry {

class RewardsUi : public RewardPopupBuild {
public:
    // A bar of full width `size.x` whose left edge stays at pos.x - size.x / 2: its frame and the
    // fill (returned), whose width the caller sets.
    static engine::Image* Bar(engine::GameObject* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                              const std::string& fillSprite);
    static void SetWidth(engine::GameObject* obj, float width);
    static float Width(engine::GameObject* obj);
    static void Show(const engine::Ref<engine::GameObject>& obj, bool on);
    // Plays a state of the object's animator, when it has one.
    static void Play(engine::GameObject* obj, const char* state);
};

}  // namespace jambry
