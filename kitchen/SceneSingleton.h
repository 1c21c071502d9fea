#pragma once
// The slot rule of the level scene's singletons (the factories): the first one takes the slot
// while no live one holds it; a later one destroys its own scene object.
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace jambry {

class SceneSingleton {
public:
    // True when self holds the slot.
    template <class T>
    static bool Claim(engine::Ref<T>& slot, T* self) {
        if (slot && slot.get() != self) {
            engine::Destroy(self->gameObject());
            return false;
        }
        slot = self;
        return true;
    }
};

}  // namespace jambry
