#pragma once
// What the hub's panels (upgrades, boosters, replay, truck) ask of features that are not theirs:
// the shop and the hub's experience flight. Each is set by the owner; while one is absent the call
// logs and does nothing, so the panels run alone in their tests.
#include "engine/Math.h"

#include <functional>

namespace jambry {

class HubPanelSeams {
public:
    // Opens the shop on a tab (3: rubies).
    inline static std::function<void(int tab)> openShopPanel;
    // Experience props flying from a world position to the HUD (display only).
    inline static std::function<void(engine::Vec3 from, int amount)> increaseExp;

    static void OpenShop(int tab);
    static void IncreaseExp(engine::Vec3 from, int amount);
    static void Clear() {
        openShopPanel = {};
        increaseExp = {};
    }
};

}  // namespace jambry
