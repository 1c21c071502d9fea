#pragma once
// Builds the restaurant detail panel over the level map: the tab bar (level map, ingredients,
// stations) with badges and lock icons, the title, the gold counter and the frame the upgrade tabs
// show in.
#include "engine/GameObject.h"

namespace jambry {

class DetailPanelController;
class LevelSelectorController;

class DetailPanelBuilder {
public:
    static DetailPanelController* Build(engine::GameObject* parent, LevelSelectorController* levelMap);
};

}  // namespace jambry
