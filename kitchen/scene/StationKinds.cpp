/*
 * Maps the class names that a layout uses for its stations to the code that creates them, and
 * answers how each kind counts its units. One table pairs every name with a maker function; Names,
 * IsKnown and Add all draw on it, so they cannot disagree about which kinds exist. HasUnits and
 * ServesPlatesAsUnits hold their own name lists, which have to be kept in step with the table by
 * hand. The table and the lists are built on first use and stay constant afterwards.
 */
#include "kitchen/scene/StationKinds.h"

#include "stations/BreadMachine.h"
#include "stations/BunMachine.h"
#include "stations/CoktailMachineController.h"
#include "stations/CurryMachine.h"
#include "stations/FrenchFriedMachine.h"
#include "stations/GreenTeaMachine.h"
#include "stations/IceCreamMachine.h"
#include "stations/KachangMachine.h"
#include "stations/KouchaMachineController.h"
#include "stations/MisoMachineController.h"
#include "stations/SoupMachine.h"
#include "stations/TakoyakiMachineController.h"
#include "stations/YakitoriMachineController.h"
#include "stations/BurgerBunHolder.h"
#include "stations/CakeMachine.h"
#include "stations/CroissantMachine.h"
#include "stations/GrillPorkMachine.h"
#include "stations/LobsterMachine.h"
#include "stations/PizzaMachine.h"
#include "stations/SashimiMachineController.h"
#include "stations/SausageMachine.h"
#include "stations/StewchickenMachine.h"
#include "stations/WaffleMachine.h"
#include "stations/WaterMachine.h"
#include "stations/WhippedCreamMachine.h"
#include "stations/WineMachine.h"

#include <algorithm>
#include <set>
#include <utility>

namespace jambry {
namespace {

using Maker = Machine* (*)(engine::GameObject*);

// Each station class gets its own instance of this function with one common signature, which is
// what lets the different AddComponent calls sit in one table. The result converts to Machine*, so
// a class listed below has to derive from Machine.
template <class T>
Machine* Make(engine::GameObject* obj) {
    return obj->AddComponent<T>();
}

// A function-local static is built on the first call, so it does not depend on the order in which
// other files' globals are initialised. Names are compared exactly, so spellings such as
// "CoktailMachineController" are part of the key and a layout has to use them as they stand.
const std::vector<std::pair<std::string, Maker>>& Table() {
    static const std::vector<std::pair<std::string, Maker>> table = {
        {"BreadMachine", &Make<BreadMachine>},
        {"CakeMachine", &Make<CakeMachine>},
        {"WaffleMachine", &Make<WaffleMachine>},
        {"LobsterMachine", &Make<LobsterMachine>},
        {"WhippedCreamMachine", &Make<WhippedCreamMachine>},
        {"CroissantMachine", &Make<CroissantMachine>},
        {"StewchickenMachine", &Make<StewchickenMachine>},
        {"SashimiMachineController", &Make<SashimiMachineController>},
        {"GrillPorkMachine", &Make<GrillPorkMachine>},
        {"SausageMachine", &Make<SausageMachine>},
        {"PizzaMachine", &Make<PizzaMachine>},
        {"WaterMachine", &Make<WaterMachine>},
        {"WineMachine", &Make<WineMachine>},
        {"BunMachine", &Make<BunMachine>},
        {"BurgerBunHolder", &Make<BurgerBunHolder>},
        {"GreenTeaMachine", &Make<GreenTeaMachine>},
        {"KachangMachine", &Make<KachangMachine>},
        {"SoupMachine", &Make<SoupMachine>},
        {"KouchaMachineController", &Make<KouchaMachineController>},
        {"CoktailMachineController", &Make<CoktailMachineController>},
        {"YakitoriMachineController", &Make<YakitoriMachineController>},
        {"TakoyakiMachineController", &Make<TakoyakiMachineController>},
        {"MisoMachineController", &Make<MisoMachineController>},
        {"FrenchFriedMachine", &Make<FrenchFriedMachine>},
        {"IceCreamMachine", &Make<IceCreamMachine>},
        {"CurryMachine", &Make<CurryMachine>},
    };
    return table;
}

}  // namespace

const std::vector<std::string>& StationKinds::Names() {
    // The lambda runs once and copies the names in table order; callers then share the same list
    // by reference.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [n, m] : Table()) out.push_back(n);
        return out;
    }();
    return names;
}

bool StationKinds::IsKnown(const std::string& kind) {
    const auto& n = Names();
    return std::find(n.begin(), n.end(), kind) != n.end();
}

// Excludes by list, so a kind newly added to the table counts as having units until it is named
// here. "PizzaMachine" gives true, "WineMachine" false because it is listed, and an unknown name
// false through IsKnown.
bool StationKinds::HasUnits(const std::string& kind) {
    // Trays deliver to their plate list; the skewer grill and the wine dispenser grow by level.
    static const std::set<std::string> none = {"BunMachine", "BurgerBunHolder", "YakitoriMachineController",
                                               "WineMachine"};
    return IsKnown(kind) && !none.count(kind);
}

// Looks only at its own set, so an unlisted or unknown name simply gives false. No name here is
// also in the exclusion list of HasUnits, so "SoupMachine" answers true to both questions.
// PicksOwnPlates builds on this answer, so an entry added here changes that one too.
bool StationKinds::ServesPlatesAsUnits(const std::string& kind) {
    static const std::set<std::string> plated = {"GreenTeaMachine",    "KachangMachine",   "SoupMachine",
                                                 "KouchaMachineController", "CoktailMachineController",
                                                 "TakoyakiMachineController", "FrenchFriedMachine",
                                                 "IceCreamMachine",   "CurryMachine"};
    return plated.count(kind) > 0;
}

Machine* StationKinds::Add(const std::string& kind, engine::GameObject* obj) {
    // Nothing is added to obj unless a name matches, so an unknown kind leaves the object as it
    // was and the caller has to handle the null result.
    for (const auto& [n, make] : Table())
        if (n == kind) return make(obj);
    return nullptr;
}

}  // namespace jambry
