#pragma once
// The kitchen layout of one restaurant scene, read from "Scenes/<scene name>": where the doors,
// seats, stations, plates, trays, the trash bin and the display anchors stand, which station feeds
// which plate, and the restaurant's dishes. Positions are world units: [x, y] or [x, y, z].
//
// Every name a layout refers to (a station's plates, a holder's stations, a topping's plates and
// priority toppings, a group's units) must be an object of the same layout; Load checks this and
// the shapes of the values, and refuses a layout that would leave the scene half built.
#include "engine/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace jambry {

struct LayoutSeat {
    std::string name;
    std::vector<float> position;
};
JAMBRY_JSON_RECORD(LayoutSeat, name, position)

// A cooking station. kind names its class; unit is its index within the station's units: a unit
// takes part when the station is unlocked at the level and unit < its unit count.
struct LayoutStation {
    std::string name;
    std::string kind;
    int id = 0;                    // station configuration id
    int foodId = 0;                // the dish or ingredient it produces
    int unit = 0;
    std::vector<float> position;
    std::vector<float> size{1.2f, 1.2f};  // tap area
    std::string sprite;
    std::string skeleton = "machine";
    std::vector<std::string> plates;      // in the order they are tried
    std::vector<float> origin;            // the station stands under an anchor here (position is then local)
};
JAMBRY_JSON_RECORD(LayoutStation, name, kind, id, foodId, unit, position, size, sprite, skeleton, plates, origin)

// Drink dispensers grouped under one tap area.
struct LayoutGroup {
    std::string name;
    std::vector<float> position;
    std::vector<float> size{1.4f, 1.4f};
    std::vector<std::string> bodies;  // body sprite by station level
    std::vector<std::string> units;   // station names
};
JAMBRY_JSON_RECORD(LayoutGroup, name, position, size, bodies, units)

// A serve plate. With machine set, it takes part only when that station is unlocked and unit is
// below its unit count; without, it always does (or as a layout component says). kind
// "YakitoriServePlateController" makes a skewer plate for the skewers foodId of station skewers;
// "PizzaPlate" a plate whose tap sends its pizza to the oven station named by oven.
struct LayoutPlate {
    std::string name;
    int id = 100;
    int machine = 0;
    int unit = 0;
    std::vector<float> position;
    std::string sprite = "plate";
    std::string kind = "ServePlateController";
    int foodId = 0;
    int skewers = 0;
    std::string oven;
    std::vector<std::string> targets;  // the plates an asparagus plate tops
};
JAMBRY_JSON_RECORD(LayoutPlate, name, id, machine, unit, position, sprite, kind, foodId, skewers, oven, targets)

struct LayoutHolder {
    std::string name;
    int id = 0;  // the raw ingredient
    std::vector<float> position;
    std::vector<float> size{1.0f, 1.0f};
    std::vector<std::string> machines;
};
JAMBRY_JSON_RECORD(LayoutHolder, name, id, position, size, machines)

struct LayoutTopping {
    std::string name;
    int foodId = 0;
    std::vector<float> position;
    std::vector<float> size{0.9f, 0.9f};
    std::vector<std::string> plates;
    std::vector<std::string> priority;  // toppings that go on before this one
    std::string holder;                 // the raw-ingredient holder to point at, or ""
};
JAMBRY_JSON_RECORD(LayoutTopping, name, foodId, position, size, plates, priority, holder)

struct LayoutPoint {
    std::string name;
    std::vector<float> position;
};
JAMBRY_JSON_RECORD(LayoutPoint, name, position)

// A dish of the restaurant: its id is the sum of its ingredients. kind "Coffee" or "ComonFood";
// an orderable dish also gets an order-board icon.
struct LayoutDish {
    int foodId = 0;
    std::vector<int> ingredientIds;
    std::string kind = "ComonFood";
    bool orderable = true;
    bool isToss = false;
    std::string sprite;
};
JAMBRY_JSON_RECORD(LayoutDish, foodId, ingredientIds, kind, orderable, isToss, sprite)

// A layout component that picks units, plates, lock covers or pictures by progress when the scene
// starts (kind names its class). units are station names (a grill's sausage grills), units2 a
// grill's steak grills, plates plate names. A unit group with a size gets one tap area per station
// level at its position; lock covers are made over each unit; sprites are the pictures by level
// (a plate picture, of plate) or by unit count (crepe bodies); positions the places by level.
struct LayoutComponent {
    std::string kind;
    std::string name;
    int id = 0;
    std::vector<float> position;
    std::vector<float> size;
    std::vector<std::string> units;
    std::vector<std::string> units2;
    std::vector<std::string> plates;
    std::vector<std::vector<float>> positions;
    std::vector<std::string> sprites;
    std::string plate;
};
JAMBRY_JSON_RECORD(LayoutComponent, kind, name, id, position, size, units, units2, plates, positions, sprites, plate)

struct RestaurantData;

struct RestaurantLayout {
    int restaurant = 0;
    std::string background;
    std::vector<LayoutPoint> doors;  // two: index 0 and 1
    std::vector<LayoutSeat> seats;
    std::vector<LayoutStation> stations;
    std::vector<LayoutGroup> groups;
    std::vector<LayoutPlate> plates;
    std::vector<LayoutHolder> holders;
    std::vector<LayoutTopping> toppings;
    LayoutPoint trashBin;
    std::vector<LayoutPoint> anchors;  // named display points ("ObjectiveIcon", "ComboBar", ...)
    std::vector<LayoutDish> dishes;
    std::vector<LayoutComponent> layouts;

    // The layout of a scene ("Restaurant1"), checked; nullopt with the reason in error.
    static std::optional<RestaurantLayout> Load(const std::string& sceneName, std::string* error = nullptr);
    static std::optional<RestaurantLayout> Parse(const std::string& text, std::string* error = nullptr);
    static bool IsComponentKind(const std::string& kind);
    // The first problem of a layout, or "" when it is sound.
    std::string Check() const;
    // The first problem of the layout against its restaurant's record (stations the record lacks,
    // unit counts beyond the units in the scene, unlock levels outside the restaurant's levels), or "".
    std::string CheckAgainst(const RestaurantData& restaurant) const;

    const LayoutPoint* Anchor(const std::string& name) const;
    const LayoutDish* Dish(int foodId) const;
};
JAMBRY_JSON_RECORD(RestaurantLayout, restaurant, background, doors, seats, stations, groups, plates, holders, toppings,
                   trashBin, anchors, dishes, layouts)

}  // namespace jambry
