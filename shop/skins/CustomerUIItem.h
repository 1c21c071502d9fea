#pragma once
// One entry of the customer-skin shop's list: the skin's icon, a background that marks the
// selection and a tick on owned skins.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <array>
#include <string>

namespace engine {
class Image;
}

namespace jambry {

class CustomerPanel;
struct CustomerScriptable;

class CustomerUIItem : public engine::Component {
public:
    engine::Ref<CustomerPanel> customerPanel;
    int customerId = 0;
    const CustomerScriptable* customerScriptable = nullptr;
    engine::Ref<engine::Image> icon, bg;
    std::array<std::string, 2> bgSprites{"skin_item_bg", "skin_item_bg_selected"};
    engine::Ref<engine::GameObject> tick;

    static engine::Template Template();

    void InitItem(CustomerPanel* panel, int id);
    void UpdateBgImage(bool isSelected);
    void UpdateTick(bool forceHide);
    void OnClickItem();
};

}  // namespace jambry
