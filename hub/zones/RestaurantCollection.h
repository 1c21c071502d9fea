#pragma once
// The restaurant map of one zone: its restaurant buttons on a horizontal scroll view, the key
// banner, the switch-zone button and the overlays of the zone introduction and switch-zone
// tutorial. Locked restaurants take the locked look.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class ScrollRect;
class Text;
}  // namespace engine

namespace jambry {

// One restaurant on the map.
class RestaurantButton : public engine::Component {
public:
    int resIndex = 1;
    std::vector<engine::Ref<engine::Image>> resElements;
    engine::Ref<engine::GameObject> lockIcon;

    void OnClick();
    // The unlocked (true) or locked look.
    void SetUpMaterial(bool unlocked);
};

class RestaurantCollection : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> resBackground;
    engine::Ref<engine::Text> keyBanner;
    engine::Ref<engine::GameObject> switchZoneBtn;
    engine::Template zoneTutorialTemplate;
    engine::Template zoneIntroductionTemplate;
    std::vector<engine::Ref<RestaurantButton>> restaurantButtons;
    std::vector<engine::Ref<engine::GameObject>> hidingNoelItems;
    std::vector<engine::Ref<engine::GameObject>> listSnows;

    void Awake() override;
    // While the Christmas window is open: shows the snow objects and hides the ones they replace.
    // Run when the collection awakes and again by a map builder once it has filled the lists.
    void ShowChristmasDecoration();
    void InitiateResBtns();
    engine::GameObject* GetRestaurantById(int resIndex) const;
    void OnClickSwitchZone();
    void OnClickIceCreamCar();
    void ShowSwitchZoneTutorial();
    // The highest resIndex of the zone's buttons (0 without buttons).
    int LastResIndex() const;

private:
    engine::Routine PlayZoneIntroduction();
};

}  // namespace jambry
