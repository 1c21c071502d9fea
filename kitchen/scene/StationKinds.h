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
    // The station's unit count is the number of its units in the scene (false for kinds whose
    // count the scene does not hold as units).
    static bool HasUnits(const std::string& kind);
    // One unit serves as many plates as its unit count: the count is held by its plates.
    static bool ServesPlatesAsUnits(const std::string& kind);
    // Stations that switch their own plates and lock state at start, outside any unit group.
    static bool PicksOwnPlates(const std::string& kind) { return ServesPlatesAsUnits(kind) || kind == "MisoMachineController"; }
    // Adds the station of that kind to obj; nullptr for an unknown kind.
    static Machine* Add(const std::string& kind, engine::GameObject* obj);
};

}  // namespace jambry
