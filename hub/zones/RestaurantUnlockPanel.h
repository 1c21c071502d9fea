#pragma once
// The popup of a locked restaurant: its name and picture and how many keys the player has of the
// keys it needs; or, for a restaurant without content, "Coming soon". Its find button opens the
// latest unlocked restaurant.
#include "core/UIView.h"
#include "engine/GameObject.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace jambry {

class RestaurantUnlockPanel : public UIView {
public:
    std::string popUpClip = "popup";
    engine::Ref<engine::Image> resImage;
    engine::Ref<engine::Text> resName;
    engine::Ref<engine::Text> unlockCondition;
    int chapter = 0;

    static RestaurantUnlockPanel* Spawn(const engine::Template& t, int chapter, engine::GameObject* parent);
    void Init(int chapter);
    void OnClickClose();
    void OnClickFind();
    void OnHide() override { OnClickClose(); }
    // The restaurant's picture on the map ("restaurant_" + chapter).
    static std::string RestaurantSprite(int chapter) { return "restaurant_" + std::to_string(chapter); }

private:
    bool closing_ = false;
};

// The zone popups: the next-zone popup (go) and the locked-zone popup (find, close).
class ZoneUnlockPanelController : public UIView {
public:
    void Init(int zoneindex);
    void OnClickGo();
    void OnClickFind();
    void OnClickClose();
    void OnHide() override { OnClickClose(); }

private:
    bool closing_ = false;
};

}  // namespace jambry
