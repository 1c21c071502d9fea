#pragma once
// Builds the Christmas event into the hub: its button on the HUD and its popup with three ruby packs.
#include "engine/GameObject.h"

namespace jambry {

class ChristmasEventController;

class ChristmasBuilder {
public:
    static constexpr const char* PackPrefix = "com.brenmo.game.cooking.quorvo.jambry.christmas";
    static ChristmasEventController* Attach(engine::GameObject* hud, engine::GameObject* overlay);
};

}  // namespace jambry
