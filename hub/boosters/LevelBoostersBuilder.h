#pragma once
// Puts the pre-level booster toggles beside the level map's play button and the play-with-a-free-
// booster button in the level detail.
#include "engine/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace jambry {

class ItemBtnController;
class FreeBoosterLevelSelectController;

class LevelBoostersBuilder {
public:
    struct Built {
        std::vector<ItemBtnController*> boosters;
        FreeBoosterLevelSelectController* freeBooster = nullptr;
    };
    // levelMapPanel: the level map's panel (its "Detail" holds the free-booster button).
    static Built Build(engine::GameObject* levelMapPanel, engine::GameObject* cameraCanvas,
                       std::function<void(const std::string&)> showMessage);
    // The four booster toggles alone, in a row beside the play button of a map panel; the buying
    // popup opens under popups.
    static std::vector<ItemBtnController*> Toggles(engine::GameObject* mapPanel, engine::GameObject* popups,
                                                   std::function<void(const std::string&)> showMessage);
};

}  // namespace jambry
