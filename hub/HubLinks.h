#pragma once
// The hub's own panels that its screen, map and reward sequence open: the restaurant detail
// panel, the boost panel, the ice-cream truck, the small popups and the islands screen. Each panel
// fills its link when the hub scene is built (BuildHubPanels); a link left empty logs once per call
// and does the documented fallback, so the hub runs with any of them missing.
#include "engine/GameObject.h"
#include "engine/Link.h"

#include <functional>
#include <string>

namespace jambry {

class HubLinks {
public:
    // ---- Restaurant detail panel (its level tab shows the level map) ----
    // Opens the panel of DataController.currentChapter on a tab (1 levels, 2 and 3 the upgrade
    // tabs). Without the panel the hub opens the level map on its own.
    inline static engine::Link<void(int tab)> openDetailPanel{"HubLinks::openDetailPanel", "hub", "MainMenu"};
    // Closes the panel (its OnHide), as the restaurant completion does.
    inline static engine::Link<void()> hideDetailPanel{"HubLinks::hideDetailPanel", "hub", "MainMenu"};
    // The parent of the level-up popup (the detail panel's parent); null: the overlay canvas.
    inline static engine::Link<engine::GameObject*()> detailPanelParent{"HubLinks::detailPanelParent", "hub", "MainMenu"};

    // ---- Level preparation ----
    // The boost panel before play, made under parent (its SetupPlayPanel). Without it the level
    // starts at once.
    inline static engine::Link<void(engine::GameObject* parent)> openBoostPanel{"HubLinks::openBoostPanel", "hub", "MainMenu"};
    // Every booster button hears that another level was selected on the map.
    inline static engine::Link<void()> onSelectLevelChange{"HubLinks::onSelectLevelChange", "hub", "MainMenu"};

    // ---- Ice-cream truck ----
    inline static engine::Link<void()> initIceCreamTruck{"HubLinks::initIceCreamTruck", "hub", "MainMenu"};
    inline static engine::Link<void()> onIceCreamCarClick{"HubLinks::onIceCreamCarClick", "hub", "MainMenu"};
    // Shows the truck and its button (the truck tutorial of the popup chain).
    inline static engine::Link<void()> showIceCreamTruck{"HubLinks::showIceCreamTruck", "hub", "MainMenu"};

    // ---- Small popups ----
    // The update popup (obligatory: no close button) under parent.
    inline static engine::Link<void(engine::GameObject* parent, bool obligatory)> openUpdateVersion{"HubLinks::openUpdateVersion", "hub", "MainMenu"};

    // Drops every link (a new hub scene, tests).
    static void Clear() {
        openDetailPanel = {};
        hideDetailPanel = {};
        detailPanelParent = {};
        openBoostPanel = {};
        onSelectLevelChange = {};
        initIceCreamTruck = {};
        onIceCreamCarClick = {};
        showIceCreamTruck = {};
        openUpdateVersion = {};
    }
};

// What the hub scene builder hands the panel builders.
class MainMenuController;
class LevelSelectorController;
struct HubSceneParts {
    engine::GameObject* canvas = nullptr;         // the hub's main canvas
    engine::GameObject* overlayCanvas = nullptr;  // popups above the HUD
    engine::GameObject* cameraCanvas = nullptr;   // "CanvasCamera": the map's popups
    MainMenuController* menu = nullptr;
    LevelSelectorController* levelSelector = nullptr;
    engine::GameObject* levelMapPanel = nullptr;  // the level map's panel (the detail panel's level tab)
};

// Builds the hub's panels into the scene and fills their links (hub/HubPanels.cpp).
void BuildHubPanels(HubSceneParts& parts);
// Gives the level scenes the hub's panels they open (the lose panel's replay panel); the app calls
// it at start-up, the hub scene again when it is built.
void RegisterHubPanelTemplates();

}  // namespace jambry
