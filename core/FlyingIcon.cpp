/*
 * Launch starts the outward tween, whose completion callback starts the inward one. The inward
 * tween's callback runs onArrive and then destroys the copy. The callbacks outlive the call, so
 * they capture copies of what they need from flight.
 */
#include "core/FlyingIcon.h"

#include "core/DataController.h"
#include "engine/Random.h"
#include "engine/Tweens.h"

#include <fmt/format.h>

namespace jambry {

engine::GameObject* FlyingIcon::Launch(const engine::Template& icon, engine::GameObject* parent, Flight flight) {
    if (!icon) return nullptr;
    engine::GameObject* go = engine::Instantiate(icon, flight.start, parent);
    if (!go) return nullptr;
    engine::Vec3 out = flight.start;
    out.x += engine::Random::Range(-flight.spread, flight.spread);
    out.y += engine::Random::Range(-flight.spread, flight.spread);
    // Both callbacks look the icon up through this Ref and test it, because it may be gone by the
    // time a leg ends.
    engine::Ref<engine::GameObject> self(go);
    auto target = flight.target;
    float secondLeg = flight.secondLeg;
    std::string id = flight.id;
    auto onArrive = std::move(flight.onArrive);
    engine::Tweens::Move(go, out, flight.firstLeg)
        .SetEase(engine::Ease::OutQuint)
        .SetId(id + "_out")
        .SetTarget(go)
        .OnComplete([self, target, secondLeg, id, onArrive] {
            auto* obj = self.get();
            if (!obj) return;
            // Read once, as the second leg starts. Without a target the icon waits in place for
            // secondLeg, and onArrive still runs.
            engine::Vec3 end = target ? target->transform().position() : obj->transform().position();
            engine::Tweens::Move(obj, end, secondLeg)
                .SetEase(engine::Ease::InQuad)
                .SetId(id + "_in")
                .SetTarget(obj)
                .OnComplete([self, onArrive] {
                    if (onArrive) onArrive();
                    // Looked up again, since onArrive may itself have removed the icon.
                    if (auto* o = self.get()) engine::Destroy(o);
                });
        });
    return go;
}

std::string FlyingIcon::TweenId(const std::string& prefix, int i) {
    return fmt::format("{}{}{}", prefix, i, DataController::NowUtc());
}

}  // namespace jambry
