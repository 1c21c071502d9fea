#pragma once
// The game's text colours, chosen for what the text lies on: dark ink on the light panels, cards,
// plates, tiles and the map; white on the buttons, bars and badges, whose colours are dark enough
// for it (their pictures come from tools/gen_*sprites.py). Each pairing reads at 4.5:1 or better.
#include "engine/Math.h"

namespace jambry {

struct Theme {
    static constexpr engine::Color kInk{0.23f, 0.16f, 0.13f, 1};  // on light
    static constexpr engine::Color kOnDark{1, 1, 1, 1};           // on the buttons and dark badges
};

}  // namespace jambry
