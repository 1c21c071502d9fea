#pragma once
// Builds the level maps of the two event restaurants into the hub ("EventLevelSelector" for 51,
// "EventLevelSelector2" for 52) and the intro popup's template.
#include "engine/GameObject.h"

namespace jambry {

class EventMapBuilder {
public:
    static void Attach(engine::GameObject* overlay);
    static engine::Template IntroTemplate();
};

}  // namespace jambry
