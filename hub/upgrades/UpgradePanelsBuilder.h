#pragma once
// Builds the station and ingredient upgrade tabs of the current restaurant (one button per item of
// its configuration, in rows of five) and the ruby top-up panel, in code.
#include "engine/GameObject.h"

#include <functional>
#include <string>

namespace jambry {

class MachineUpgradeController;
class IngredientUpgradeController;
class UpgradeTabController;

class UpgradePanelsBuilder {
public:
    static MachineUpgradeController* BuildMachineTab(engine::GameObject* parent);
    static IngredientUpgradeController* BuildIngredientTab(engine::GameObject* parent);
    // The picture names of an item by level: a station's "<name>_lv1".."_lv3"; an ingredient's own
    // picture when there is one, else the picture its kitchen shows it by (its tray or its
    // topping), else the generic ingredient crate.
    static std::vector<std::string> MachineSprites(const std::string& machineName);
    static std::vector<std::string> IngredientSprites(const std::string& ingredientName, int ingredientId);
};

}  // namespace jambry
