#pragma once
// The season-pass step table ("item_event_pass_data"). A later duplicate destroys its own object.
#include "core/ItemEventPassDataDefaults.h"
#include "engine/Component.h"
#include "engine/Object.h"

#include <optional>
#include <string>

namespace jambry {

class ItemEventPassDataController : public engine::Component {
public:
    inline static engine::Ref<ItemEventPassDataController> instance;

    ItemEventPassDataDefaults itemEventPassDataDefaults;

    void Awake() override;
    static constexpr int TierCount = 30;

    // The remote table when it reads well, else the built-in one: a table with fewer than 30
    // tiers or thresholds that are not positive and rising is refused with one log line; tiers
    // past the thirtieth are dropped with one log line.
    void LoadDefaultItemEventPassData();
    // Why a table is refused; nullopt when it is usable.
    static std::optional<std::string> Validate(const ItemEventPassDataDefaults& table);
    // The step at that position, or null.
    const ItemEventPassDataDefault* GetItemEventPassData(int itemID) const;
};

}  // namespace jambry
