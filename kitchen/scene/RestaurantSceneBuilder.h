#pragma once
// Builds a restaurant level scene from its kitchen layout: the camera and floor, the "CanvasWorld"
// canvas of the station clocks, the two doors, the seats with their order boards, the stations,
// drink groups, plates, ingredient and topping trays, the trash bin, the display anchors, the dish
// pool and order icons of the restaurant's dishes, the customers and the level loop.
//
// Which units and plates take part follows the player's progress when the scene is built: a unit
// when its station is unlocked at the level being played and its index is below the station's
// unit count; the objects of the others are built inactive.
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "kitchen/scene/RestaurantLayout.h"

#include <map>
#include <string>

namespace jambry {

class RestaurantSceneBuilder {
public:
    struct Options {
        bool isTut = false;    // a scripted first-play scene: the tutorial starts the loop
        bool isEvent = false;  // an event restaurant
    };

    // The objects of the layout, as roots of the scene being built. Returns the kitchen's objects
    // by layout name (tests and tools look them up).
    static std::map<std::string, engine::GameObject*> Build(const RestaurantLayout& layout, const Options& options);
    static std::map<std::string, engine::GameObject*> Build(const RestaurantLayout& layout) { return Build(layout, {}); }

    // A scene builder for a restaurant scene: reads "Scenes/<scene name>". A layout that is missing
    // or unsound is logged and leaves the scene with an error notice instead of a kitchen.
    static void BuildScene(engine::Scene& scene);
    // The same with the layout "Scenes/<layoutName>", for a scene named apart from its kitchen.
    static void BuildKitchen(const std::string& layoutName);

    // The clock template of the stations: three dials with radial fills.
    static engine::Template ClockTemplate();
};

}  // namespace jambry
