/*
 * Reads a kitchen layout from JSON text and accepts it only when its values and cross references
 * hold. Load fetches the scene's text and passes it to Parse, which converts it and runs Check; a
 * failure comes back as nullopt with one reason. Check first registers the objects by name and
 * then resolves the names they use, so the order of its two halves matters. CheckAgainst is a
 * separate step for callers that also have the restaurant's record. The scene builder relies on
 * these guarantees when it looks names up.
 */
#include "kitchen/scene/RestaurantLayout.h"

#include "core/RestaurantData.h"
#include "engine/Assets.h"
#include "kitchen/scene/StationKinds.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>

namespace jambry {
namespace {

// Accepts two or three finite numbers, each from -1000 to 1000 inclusive; an empty list fails, so
// optional positions are tested for emptiness by the caller.
bool IsPosition(const std::vector<float>& p) {
    if (p.size() != 2 && p.size() != 3) return false;
    for (float v : p)
        if (!std::isfinite(v) || std::fabs(v) > 1000) return false;
    return true;
}

// Both sides must be above 0 and below 100; NaN and infinity fail too.
bool IsSize(const std::vector<float>& s) {
    return s.size() == 2 && std::isfinite(s[0]) && std::isfinite(s[1]) && s[0] > 0 && s[1] > 0 && s[0] < 100 &&
           s[1] < 100;
}

// Tells what a registered name stands for, so that a reference to a plate cannot be met by a
// station with that name.
enum class What { Seat, Door, Station, Group, Plate, Holder, Topping, TrashBin, Anchor, Component };

const char* const kPlateKinds[] = {"ServePlateController", "YakitoriServePlateController", "PizzaPlate", "OrangePlate",
                                   "AsparagusIngredientPlate"};
const char* const kComponentKinds[] = {"MultiMachineController",     "MultiMisoMachine",
                                       "PlateLevelController",       "PlateSpriteController",
                                       "AlignPlatePosition",         "LoMachineController",
                                       "GrillMachineController",     "CrepeMachineSpriteController",
                                       "CroissantMachineSpriteController", "OrangeJuiceMachine"};

template <size_t N>
bool OneOf(const char* const (&list)[N], const std::string& s) {
    for (const char* k : list)
        if (s == k) return true;
    return false;
}

// Collects the names of one layout and keeps the first problem found. Once error is set, Object,
// Size and Refers do nothing more, so Check can run on to its end without testing after each call.
class Checker {
public:
    std::string error;

    void Object(const std::string& name, const std::vector<float>& position, What what) {
        if (!error.empty()) return;
        if (name.empty()) {
            Fail("an object without a name");
            return;
        }
        if (!IsPosition(position)) {
            Fail(fmt::format("'{}': position must be [x, y] or [x, y, z] within 1000 units", name));
            return;
        }
        // All kinds share one set of names, so a seat and a plate cannot both be called "A"; the
        // scene builder's object map needs this because a second entry would replace the first.
        if (!names_.emplace(name, what).second) Fail(fmt::format("'{}' is named twice", name));
    }
    void Size(const std::string& name, const std::vector<float>& size) {
        if (error.empty() && !IsSize(size)) Fail(fmt::format("'{}': size must be [width, height], both positive", name));
    }
    // Can only find names that Object has already registered, so it must be called after the
    // object passes. The name must exist and be of the wanted kind.
    void Refers(const std::string& from, const std::string& to, What what, const char* kind) {
        if (!error.empty()) return;
        auto it = names_.find(to);
        if (it == names_.end() || it->second != what)
            Fail(fmt::format("'{}' names '{}', which is not a {} of the layout", from, to, kind));
    }
    void Fail(std::string why) {
        if (error.empty()) error = std::move(why);
    }

private:
    std::map<std::string, What> names_;
};

}  // namespace

std::optional<RestaurantLayout> RestaurantLayout::Parse(const std::string& text, std::string* error) {
    // Stores the reason if the caller asked for one and returns nullopt, so each refusal is a
    // single return statement.
    auto set = [&](std::string why) {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    auto json = engine::JsonParse(text);
    if (!json || !json->is_object()) return set("not a JSON object");
    RestaurantLayout layout;
    engine::FromJson(*json, layout);
    if (auto why = layout.Check(); !why.empty()) return set(why);
    return layout;
}

bool RestaurantLayout::IsComponentKind(const std::string& kind) { return OneOf(kComponentKinds, kind); }

std::optional<RestaurantLayout> RestaurantLayout::Load(const std::string& sceneName, std::string* error) {
    auto text = engine::Assets::Text("Scenes/" + sceneName);
    if (!text) {
        if (error) *error = "no layout file Scenes/" + sceneName;
        return std::nullopt;
    }
    std::string why;
    auto layout = Parse(*text, &why);
    // Parse knows only the text, so the scene name is put in front of its reason here.
    if (!layout && error) *error = "Scenes/" + sceneName + ": " + why;
    return layout;
}

std::string RestaurantLayout::Check() const {
    Checker c;
    if (doors.size() != 2) c.Fail(fmt::format("a restaurant has two doors, this layout {}", doors.size()));
    if (seats.empty()) c.Fail("a restaurant needs at least one seat");
    for (const auto& d : doors) c.Object(d.name, d.position, What::Door);
    for (const auto& s : seats) c.Object(s.name, s.position, What::Seat);
    for (const auto& s : stations) {
        c.Object(s.name, s.position, What::Station);
        c.Size(s.name, s.size);
        if (c.error.empty() && !StationKinds::IsKnown(s.kind))
            c.Fail(fmt::format("'{}': unknown station kind '{}'", s.name, s.kind));
        // Units 0 to 8 pass this range test. The numbering test further down relies on negative
        // units having been refused here.
        if (s.unit < 0 || s.unit > 8) c.Fail(fmt::format("'{}': unit {} out of range", s.name, s.unit));
        if (!s.origin.empty() && !IsPosition(s.origin))
            c.Fail(fmt::format("'{}': origin must be [x, y] or [x, y, z] within 1000 units", s.name));
    }
    for (const auto& g : groups) {
        c.Object(g.name, g.position, What::Group);
        c.Size(g.name, g.size);
        // The scene builder reads the first unit of each group to decide whether the group is in
        // play, so an empty list must not get through.
        if (g.units.empty()) c.Fail(fmt::format("group '{}' has no units", g.name));
    }
    for (const auto& p : plates) {
        c.Object(p.name, p.position, What::Plate);
        // The scene builder turns a kind it does not recognise into an ordinary serve plate, so a
        // misspelt kind has to be stopped here.
        if (!OneOf(kPlateKinds, p.kind)) c.Fail(fmt::format("plate '{}': unknown plate kind '{}'", p.name, p.kind));
    }
    for (size_t i = 0; i < layouts.size(); ++i) {
        const auto& l = layouts[i];
        // The position of a layout component is optional: an empty one is checked as [0, 0], and
        // the scene builder also puts such a component at the origin.
        c.Object(l.name, l.position.empty() ? std::vector<float>{0, 0} : l.position, What::Component);
        if (!IsComponentKind(l.kind)) c.Fail(fmt::format("layouts[{}] '{}': unknown layout kind '{}'", i, l.name, l.kind));
        if (!l.size.empty()) c.Size(l.name, l.size);
        for (const auto& p : l.positions)
            if (!IsPosition(p)) c.Fail(fmt::format("layouts[{}] '{}': positions must be [x, y] or [x, y, z]", i, l.name));
        if (l.units.size() > 8 || l.units2.size() > 8 || l.plates.size() > 8)
            c.Fail(fmt::format("layouts[{}] '{}': more than 8 units or plates", i, l.name));
    }
    for (const auto& h : holders) {
        c.Object(h.name, h.position, What::Holder);
        c.Size(h.name, h.size);
    }
    for (const auto& t : toppings) {
        c.Object(t.name, t.position, What::Topping);
        c.Size(t.name, t.size);
    }
    // An unnamed bin is registered as "TrashBin", the same name the scene builder gives it, so
    // another object of that name counts as a duplicate.
    c.Object(trashBin.name.empty() ? "TrashBin" : trashBin.name, trashBin.position, What::TrashBin);
    for (const auto& a : anchors) c.Object(a.name, a.position, What::Anchor);

    // From here on names are resolved. All objects are registered by now, so a reference may point
    // to an object listed later in the layout.
    for (const auto& s : stations)
        for (const auto& p : s.plates) c.Refers(s.name, p, What::Plate, "plate");
    std::set<std::string> grouped;
    for (const auto& g : groups)
        for (const auto& u : g.units) {
            c.Refers(g.name, u, What::Station, "station");
            grouped.insert(u);
        }
    // A water dispenser has no tap area of its own: taps reach it through its group.
    for (const auto& s : stations)
        if (s.kind == "WaterMachine" && !grouped.count(s.name))
            c.Fail(fmt::format("'{}': a WaterMachine must be a unit of a group", s.name));
    for (const auto& h : holders)
        for (const auto& m : h.machines) c.Refers(h.name, m, What::Station, "station");
    for (const auto& p : plates) {
        // The oven matters for this kind alone; other plates may leave it empty.
        if (p.kind != "PizzaPlate") continue;
        c.Refers(p.name, p.oven, What::Station, "station");
        for (const auto& s : stations)
            if (s.name == p.oven && s.kind != "PizzaMachine")
                c.Fail(fmt::format("plate '{}': oven '{}' is not a PizzaMachine", p.name, p.oven));
    }
    for (const auto& p : plates)
        for (const auto& t : p.targets) c.Refers(p.name, t, What::Plate, "plate");
    for (const auto& l : layouts) {
        for (const auto& u : l.units) c.Refers(l.name, u, What::Station, "station");
        for (const auto& u : l.units2) c.Refers(l.name, u, What::Station, "station");
        for (const auto& p : l.plates) c.Refers(l.name, p, What::Plate, "plate");
        if (!l.plate.empty()) c.Refers(l.name, l.plate, What::Plate, "plate");
    }
    for (const auto& t : toppings) {
        for (const auto& p : t.plates) c.Refers(t.name, p, What::Plate, "plate");
        for (const auto& p : t.priority) c.Refers(t.name, p, What::Topping, "topping");
        if (!t.holder.empty()) c.Refers(t.name, t.holder, What::Holder, "holder");
    }

    // The units of a station are numbered 0, 1, ... each once.
    std::map<int, std::set<int>> unitsById;
    // The unit number must be unique within one station id; two different ids may both have a unit
    // 0.
    for (const auto& s : stations)
        if (!unitsById[s.id].insert(s.unit).second)
            c.Fail(fmt::format("'{}': unit {} of station {} is placed twice", s.name, s.unit, s.id));
    // The units are distinct and not negative, so they are gapless exactly when the highest equals
    // the count minus one: {0, 1, 2} gives 2 = 3 - 1, while {0, 2} gives 2 against 1 and is
    // refused.
    for (const auto& [id, set] : unitsById)
        if (!set.empty() && *set.rbegin() != static_cast<int>(set.size()) - 1)
            c.Fail(fmt::format("station {}: units must be numbered from 0 without gaps", id));

    std::set<int> ids;
    for (const auto& d : dishes) {
        if (d.ingredientIds.empty()) c.Fail(fmt::format("dish {} has no ingredients", d.foodId));
        // Summed as long long so that large ingredient ids do not overflow an int before the
        // comparison. Ingredients 1 and 10 make dish 11 and no other id.
        long long sum = std::accumulate(d.ingredientIds.begin(), d.ingredientIds.end(), 0LL);
        if (sum != d.foodId) c.Fail(fmt::format("dish {} is not the sum of its ingredients ({})", d.foodId, sum));
        if (d.kind != "ComonFood" && d.kind != "Coffee")
            c.Fail(fmt::format("dish {}: kind must be ComonFood or Coffee", d.foodId));
        if (!ids.insert(d.foodId).second) c.Fail(fmt::format("dish {} is listed twice", d.foodId));
    }
    if (dishes.empty()) c.Fail("a restaurant needs at least one dish");
    return c.error;
}

// Compares in both directions: each station must have a record, and each machine of the record
// must be placed in the scene. It returns at the first problem and expects a layout that has
// already passed Check.
std::string RestaurantLayout::CheckAgainst(const RestaurantData& restaurant) const {
    // The last entry of the lock list gives the number of levels; an empty list counts as 10.
    const int levels = restaurant.levelProgressLock.empty() ? 10 : restaurant.levelProgressLock.back();
    // Units of each station in the scene: its units, or for stations that serve several plates
    // from one unit, its plates.
    std::map<int, int> units;
    for (const auto& s : stations) {
        if (!restaurant.GetMachine(s.id))
            return fmt::format("stations '{}': id {} is not in the restaurant's machines", s.name, s.id);
        // Units are numbered from 0, so the highest unit plus one is the count: units 0, 1 and 2
        // give 3. For a station that serves plates as units, the length of its plate list counts
        // instead.
        const int n = StationKinds::ServesPlatesAsUnits(s.kind) ? static_cast<int>(s.plates.size()) : s.unit + 1;
        if (StationKinds::HasUnits(s.kind)) units[s.id] = std::max(units[s.id], n);
    }
    for (size_t i = 0; i < restaurant.machines.size(); ++i) {
        const auto& m = restaurant.machines[i];
        // A station is placed as units, or as the plates a plate group counts by its level.
        const bool placed =
            std::any_of(stations.begin(), stations.end(), [&](const LayoutStation& s) { return s.id == m.id; }) ||
            std::any_of(layouts.begin(), layouts.end(),
                        [&](const LayoutComponent& l) { return l.kind == "PlateLevelController" && l.id == m.id; });
        if (!placed) return fmt::format("machines[{}] (id {}): no station of the scene has this id", i, m.id);
        // A value one past the last level is accepted: with 10 levels, 11 passes and 12 is
        // refused. Ingredients follow the same rule below.
        if (m.unlock < 1 || m.unlock > levels + 1)
            return fmt::format("machines[{}] (id {}): unlock {} is outside levels 1 to {}", i, m.id, m.unlock, levels);
        // Stations whose kind has no units are absent from the map, so their counts are not
        // compared with the scene.
        if (auto it = units.find(m.id); it != units.end())
            for (int count : m.machineCounts)
                if (count < 0 || count > it->second)
                    return fmt::format("machines[{}] (id {}): machineCounts asks for {} units, the scene has {}", i, m.id,
                                       count, it->second);
    }
    for (size_t i = 0; i < restaurant.ingredients.size(); ++i) {
        const auto& g = restaurant.ingredients[i];
        if (g.unlock < 1 || g.unlock > levels + 1)
            return fmt::format("ingredients[{}] (id {}): unlock {} is outside levels 1 to {}", i, g.id, g.unlock, levels);
    }
    return "";
}

// Returns a pointer into this layout's own list, valid while that list is unchanged, or nullptr
// when no anchor has the name; callers must handle the missing case.
const LayoutPoint* RestaurantLayout::Anchor(const std::string& name) const {
    for (const auto& a : anchors)
        if (a.name == name) return &a;
    return nullptr;
}

// Returns nullptr for an unknown id. Ids are unique in a checked layout, so the first match is the
// sole one.
const LayoutDish* RestaurantLayout::Dish(int foodId) const {
    for (const auto& d : dishes)
        if (d.foodId == foodId) return &d;
    return nullptr;
}

}  // namespace jambry
