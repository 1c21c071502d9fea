#pragma once
// The before-play helper of the level detail: suggests an upgrade when one of the restaurant's
// stations or ingredients is within the player's gold and rubies (from level 1-7 on), else the
// level's recommended booster when it is in stock. The level detail's helper button opens it.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace jambry {

class LevelSelectHelper : public engine::Component {
public:
    engine::Template upgradeHelperTemplate, itemHelperTemplate;
    engine::Ref<engine::GameObject> cameraCanvas;

    // Records "helper_timestamp" and opens the upgrade helper, else the booster helper, else nothing.
    void OpenHelperPanel();
    // After level 1-7: some station (ingredient) of the current restaurant costs strictly less than
    // the gold plus 20 per ruby.
    static bool CanUpgradeMachine();
    static bool CanUpgradeIngredients();
    // The level's recommended booster is in stock.
    static bool ShouldUseBoost();
    static bool CanShowHelper() { return false; }
};

}  // namespace jambry
