#pragma once
// A copy of a scene template that must carry a component of type T: the component, or nullptr
// (with an error naming what was copied, and the stray copy removed) when the template is unset or
// builds something else.
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"

#include <optional>
#include <string_view>

namespace jambry {

class TemplateCopy {
public:
    template <class T>
    static T* Make(const engine::Template& t, engine::GameObject* parent, std::string_view what,
                   std::optional<engine::Vec3> worldPosition = std::nullopt) {
        if (!t) return nullptr;
        engine::GameObject* obj = worldPosition ? engine::Instantiate(t, *worldPosition, parent)
                                                : engine::Instantiate(t, parent);
        T* component = obj ? obj->GetComponent<T>() : nullptr;
        if (!component) {
            engine::Log::Error("The template of {} builds none", what);
            if (obj) engine::Destroy(obj);
        }
        return component;
    }
};

}  // namespace jambry
