#pragma once
// The static instance of a persistent service: the first component that wakes takes the slot and
// keeps its object across scene changes; a later one is told it is a duplicate.
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace jambry {

class SingletonSlot {
public:
    enum class Duplicate { StayInert, DestroyObject };

    // True when self became the instance; otherwise self's object is destroyed when asked.
    template <class T>
    static bool Claim(engine::Ref<T>& slot, T* self, Duplicate duplicate) {
        if (slot && slot.get() != self) {
            if (duplicate == Duplicate::DestroyObject) engine::Destroy(self->gameObject());
            return false;
        }
        slot = self;
        engine::DontDestroyOnLoad(self->gameObject());
        return true;
    }
};

}  // namespace jambry
