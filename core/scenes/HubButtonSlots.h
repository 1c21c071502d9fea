#pragma once
// Where the hub's feature buttons sit on the 1080x1920 reference canvas (centre offsets). Two
// columns on the right (quests, awards and the live features) and one inside the left edge (the
// offers), clear of the side menu and its open list, the seasonal column, the HUD bars and the
// truck, 180 apart, so no button covers another whatever set of features shows, nor the centre of a
// restaurant of the opening map.
#include "engine/Math.h"

namespace jambry::HubButtonSlots {

inline constexpr engine::Vec2 kQuest{430, 290};
inline constexpr engine::Vec2 kAchivement{430, 110};
inline constexpr engine::Vec2 kChristmas{430, -70};
inline constexpr engine::Vec2 kEventPass{430, -250};
inline constexpr engine::Vec2 kFreeRuby{430, -590};  // below restaurant 2 of the opening map, above the truck

inline constexpr engine::Vec2 kGacha{-280, 440};
inline constexpr engine::Vec2 kStarterPack{-280, 260};
inline constexpr engine::Vec2 kSalePack{-280, 80};
inline constexpr engine::Vec2 kPiggyBank{-280, -100};
inline constexpr engine::Vec2 kNoAds{-280, -280};
inline constexpr engine::Vec2 kCustomerShop{-280, -460};

}  // namespace jambry::HubButtonSlots
