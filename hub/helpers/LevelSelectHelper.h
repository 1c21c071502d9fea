#pragma once
// The before-play helper of the level detail: suggests an upgrade when one of the restaurant's
// stations or ingredients is within the player's gold and rubies (from level 1-7 on), else the
// level's recommended booster when it is in stock. The level detail's helper button opens it.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <functional>
#include <string>

namespace engine {
class Image;
}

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

    // The popup both helpers show: a title, a picture and a line over an action button (left) and
    // the play button (right). Returns the picture.
    struct Choice {
        const char* name;
        std::string label;
        std::function<void()> onClick;
    };
    static engine::Image* BuildPopup(engine::GameObject* root, const std::string& title, const std::string& picture,
                                     const std::string& text, Choice action, Choice play);
};

}  // namespace jambry
