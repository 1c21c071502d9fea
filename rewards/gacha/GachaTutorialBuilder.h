#pragma once
// The gacha tutorial panel made in code: a step machine over the eight steps, each with its dim
// layer, highlight, dialog and tap target.
#include "engine/GameObject.h"

namespace jambry {

class GachaTutorialBuilder {
public:
    static engine::Template Template();
};

}  // namespace jambry
