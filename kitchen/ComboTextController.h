#pragma once
// The floating "+ bonus" text of a combo; removes itself after 1 s.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

#include <string>

namespace jambry {

class ComboTextController : public engine::Component {
public:
    engine::Ref<engine::Text> comboText;  // the object's own when unset

    // A copy of the template at spawnPos under parent, showing comboValue.
    static ComboTextController* Spawn(const engine::Template& t, engine::Vec3 spawnPos, engine::GameObject* parent,
                                      const std::string& comboValue);
    void Init(const std::string& comboValue);
};

}  // namespace jambry
