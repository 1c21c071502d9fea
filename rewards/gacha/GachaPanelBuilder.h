#pragma once
// The gacha popup, its prize icons and the hub's gacha button, made in code.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "rewards/gacha/GachaTables.h"

namespace jambry {

class GachaController;

class GachaPanelBuilder {
public:
    // The popup with its three machines set up from the tables.
    static engine::Template Template(GachaTables::Machines machines);
    static engine::Template RewardIconTemplate();
    // The hub's gacha button under parent, bound to the controller's OnGachaBtn.
    static engine::GameObject* Button(engine::GameObject* parent, GachaController* controller, engine::Vec2 pos);
};

}  // namespace jambry
