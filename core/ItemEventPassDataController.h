#pragma once
// The season-pass step table ("item_event_pass_data"). A later duplicate destroys its own object.
#include "core/ItemEventPassDataDefaults.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace jambry {

class ItemEventPassDataController : public engine::Component {
public:
    inline static engine::Ref<ItemEventPassDataController> instance;

    ItemEventPassDataDefaults itemEventPassDataDefaults;

    void Awake() override;
    void LoadDefaultItemEventPassData();
    // The step at that position, or null.
    const ItemEventPassDataDefault* GetItemEventPassData(int itemID) const;
};

}  // namespace jambry
