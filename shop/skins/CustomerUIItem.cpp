/*
 * Shows one skin as a button and reports taps to the panel that owns the list. The panel calls
 * InitItem first, which sets the id the other methods rely on, and then drives the background and
 * tick itself. The entry keeps no selected or owned state: selection is passed in, and ownership
 * is read from the saved data at each UpdateTick.
 */
#include "shop/skins/CustomerUIItem.h"

#include "core/DataController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "shop/skins/CustomerPanel.h"

namespace jambry {

void CustomerUIItem::InitItem(CustomerPanel* panel, int id) {
    customerPanel = panel;
    customerId = id;
    // Cleared first so that an unknown id does not keep the definition of an earlier one; the icon
    // is then left as it was.
    customerScriptable = nullptr;
    if (auto* data = DataController::Instance.get())
        for (const auto& def : data->customerScriptables)
            if (def.customerId == id) {
                // Points into the data controller's list, so it holds only while that list is not
                // rebuilt.
                customerScriptable = &def;
                break;
            }
    if (auto* i = icon.get(); i && customerScriptable) i->sprite = customerScriptable->customerSprite;
}

void CustomerUIItem::UpdateBgImage(bool isSelected) {
    if (auto* b = bg.get()) b->sprite = bgSprites[isSelected ? 1 : 0];
}

void CustomerUIItem::UpdateTick(bool forceHide) {
    auto* t = tick.get();
    if (!t) return;
    bool owned = false;
    // Forcing skips the lookup, which leaves owned false and hides the tick even on an owned skin.
    if (!forceHide)
        if (auto* data = DataController::Instance.get())
            for (const auto& c : data->gameData.customerDatas)
                if (c.customerId == customerId && c.isUnlock) owned = true;
    t->SetActive(owned);
}

void CustomerUIItem::OnClickItem() {
    if (auto* p = customerPanel.get()) p->OnClickUiItem(this);
}

engine::Template CustomerUIItem::Template() {
    return [](engine::GameObject* parent) {
        auto* button = engine::UiBuild::AddButton(parent, "CustomerItem", "skin_item_bg", {0, 0}, {200, 200}, "");
        auto* item = button->gameObject()->AddComponent<CustomerUIItem>();
        // The background is the button's own image, so the selection changes the look of the whole
        // entry.
        item->bg = button->GetComponent<engine::Image>();
        auto* icon = engine::UiBuild::AddImage(button->gameObject(), "Icon", "", {0, 0}, {160, 160});
        icon->raycastTarget = false;
        item->icon = icon;
        // Sits inside the corner of the 200-unit cell: 65 + 28 = 93, short of the edge at 100.
        auto* tick = engine::UiBuild::AddImage(button->gameObject(), "Tick", "icon_tick", {65, -65}, {56, 56});
        tick->raycastTarget = false;
        tick->gameObject()->SetActive(false);
        item->tick = tick->gameObject();
        engine::Ref<CustomerUIItem> ref(item);
        button->onClick.AddListener([ref] {
            if (auto* i = ref.get()) i->OnClickItem();
        });
        return button->gameObject();
    };
}

}  // namespace jambry
