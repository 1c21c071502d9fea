/*
 * Attaches the component to an overlay and stores the freeze token it later releases.
 */
#include "core/FreezeWhileShown.h"

#include "engine/GameObject.h"

namespace jambry {

FreezeWhileShown* FreezeWhileShown::On(engine::GameObject* obj, const std::string& holder) {
    auto* c = obj->AddComponent<FreezeWhileShown>();
    c->hold_ = TimeFreeze::Hold(holder);
    return c;
}

}  // namespace jambry
