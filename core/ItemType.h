#pragma once
// Booster item ids and the reward pseudo-ids that share their number space.
#include <cstdint>

namespace jambry {

enum class ItemType : std::int32_t {
    Anti_OverCook = 100000,
    Add_Customers = 100100,
    Add_Seconds = 100200,
    Second_Chance = 100300,
    Gold = 100400,
    Ruby = 100500,
    UnlimitedEnergy = 100600,
    Ticket1 = 100700,
    Ticket2 = 100800,
    Ticket3 = 100900,
    Pudding = 101000,
    IceCream = 102000,
    Double_Coin = 110000,
    Instant_Cook = 120000,
    MaxEnergy = 121212,
    AutoServe = 130000,
    CustomerSkin = 310000,
};

constexpr int ItemId(ItemType t) { return static_cast<int>(t); }

}  // namespace jambry
