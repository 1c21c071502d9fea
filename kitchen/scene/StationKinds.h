#pragma once
// The station classes a kitchen layout can name, by their class name.
#include "engine/GameObject.h"
#include "stations/Machine.h"

#include <string>
#include <vector>

namespace jambry {

class StationKinds {
public:
    static const std::vector<std::string>& Names();
    static bool IsKnown(const std::string& kind);
    // Adds the station of that kind to obj; nullptr for an unknown kind.
    static Machine* Add(const std::string& kind, engine::GameObject* obj);
};

}  // namespace jambry
