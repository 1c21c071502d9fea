#include "core/ItemEventPassDataController.h"

#include "core/ConfigSource.h"
#include "core/SingletonSlot.h"
#include "engine/GameObject.h"

namespace jambry {

void ItemEventPassDataController::Awake() { SingletonSlot::Claim(instance, this, SingletonSlot::Duplicate::DestroyObject); }

void ItemEventPassDataController::LoadDefaultItemEventPassData() {
    itemEventPassDataDefaults = ConfigSource::Load<ItemEventPassDataDefaults>("item_event_pass_data");
}

const ItemEventPassDataDefault* ItemEventPassDataController::GetItemEventPassData(int itemID) const {
    const auto& steps = itemEventPassDataDefaults.ItemEventPass;
    if (itemID < 0 || static_cast<size_t>(itemID) >= steps.size()) return nullptr;
    return &steps[static_cast<size_t>(itemID)];
}

}  // namespace jambry
