#pragma once
// The scripted first-play scenes of the first levels, built on restaurant 1's kitchen:
// "Restaurant1_1" (levels 1-1 and 1-2, with both first-play tutorials and two placed customers) and
// "Restaurant1_2" (level 1-3, the combo tutorial).
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Scene.h"

#include <functional>
#include <string>
#include <vector>

namespace jambry {

class CustomerController;
struct CustomerScriptable;

class FirstPlayScenes {
public:
    // Registers the scenes, in place of any stand-in of the same name.
    static void Register();
    static void BuildFirstPlayScene(engine::Scene& scene);
    // "Restaurant1_2" (level 1-3): the combo tutorial with three placed customers.
    static void BuildComboScene(engine::Scene& scene);

    // One scripted step's overlay (inactive): a light shade whose full-screen "TutorialTap" button
    // runs onTap, the highlight ring with the hand over target (when given, in the world) and the
    // message box at boxY with the localised text of key.
    static engine::GameObject* Step(engine::GameObject* parent, const std::string& name, const std::string& key,
                                    engine::GameObject* target, float boxY, std::function<void()> onTap);
    // A customer placed in the scene at door: it walks to seat by itself when the scene starts and
    // orders orders. Null without a door, a seat or a customer built from look.
    static CustomerController* PlaceCustomer(const CustomerScriptable& look, engine::GameObject* door,
                                             engine::GameObject* seat, std::vector<int> orders);
};

}  // namespace jambry
