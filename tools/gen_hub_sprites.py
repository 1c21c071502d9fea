#!/usr/bin/env python3
"""Writes the pictures of the hub, assets/Sprites/<name>.svg: the hub backdrop and HUD, the
restaurant maps of the three zones and their restaurant fronts, the level map (cakes, stars,
sub-level marks, key box, frames), the hub's popups and small icons, and the tickets. Same style
and helpers as tools/gen_sprites.py (flat shapes, dark outline, sized in reference units). Run from
the source tree:

    python3 tools/gen_hub_sprites.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_sprites as g  # noqa: E402
from gen_sprites import circle, ellipse, path, picture, poly, rect, star  # noqa: E402

# The restaurants' awning colours, by restaurant number.
AWNINGS = {1: "#e03131", 2: "#f08c00", 3: "#2f9e44", 4: "#1971c2", 5: "#ae3ec9", 6: "#c2255c", 7: "#0c8599",
           8: "#e8590c", 9: "#5c940d", 10: "#3b5bdb", 11: "#d6336c", 12: "#f59f00", 13: "#c92a2a", 14: "#495057"}


def bands(w, h, top, bottom):
    return g.sky(w, h, top, bottom)[1]


def key_shape(cx, cy, s, fill="#fcc419"):
    return (circle(cx - s * 0.35, cy, s * 0.3, fill, sw=3) + circle(cx - s * 0.35, cy, s * 0.12, "#ffffff", sw=2)
            + rect(cx - s * 0.08, cy - s * 0.09, s * 0.6, s * 0.18, fill, sw=3)
            + rect(cx + s * 0.32, cy + s * 0.05, s * 0.12, s * 0.2, fill, sw=2))


def hud():
    picture("bg_main_menu", 1080, 1920, bands(1080, 1920, "#74c0fc", "#d3f9d8"))
    # Dark enough for white counts on the light popups too.
    picture("hud_bar_frame", 240, 70, rect(3, 3, 234, 64, "#3b2a20", rx=32, stroke=None, extra=' fill-opacity="0.75"'))
    picture("hud_xp_fill", 264, 40, rect(0, 0, 264, 40, "#1971c2", rx=20, stroke=None)
            + rect(10, 5, 244, 9, "#ffffff", rx=4, stroke=None, extra=' fill-opacity="0.45"'))
    picture("hud_level_star", 120, 120, star(60, 62, 56, "#fcc419", sw=4))
    picture("hud_btn_zones", 150, 150, circle(75, 75, 70, "#ffe066", sw=5) + ellipse(75, 92, 46, 18, "#69db7c", sw=4)
            + path("M75,88 L75,34 L108,50 L75,62", "#ff6b6b", sw=4))
    # The two event restaurants, each by its own food: a barbecue grill with sausages over its
    # flames, and a slice of pizza on the Italian flag's colours.
    bbq = (circle(75, 75, 70, "#e8590c", sw=5)
           + path("M50,112 L40,132 M100,112 L110,132", "none", sw=6)
           + path("M28,78 L122,78 Q118,116 75,116 Q32,116 28,78 Z", "#343a40", sw=4)
           + path("M48,70 Q52,54 46,42 Q60,52 58,70 Z M92,70 Q96,50 88,36 Q104,50 102,70 Z", "#fcc419", sw=2.5)
           + path("M26,76 L124,76", "none", sw=5)
           + rect(38, 58, 34, 14, "#c2452d", rx=7, sw=3) + rect(80, 58, 34, 14, "#c2452d", rx=7, sw=3))
    picture("hub_event_51", 150, 150, bbq)
    italian = (circle(75, 75, 70, "#ffffff", sw=5)
               + path("M75,5 A70,70 0 0 0 75,145 Z", "#2f9e44", stroke=None)
               + path("M75,5 A70,70 0 0 1 75,145 Z", "#e03131", stroke=None)
               + rect(52, 5, 46, 140, "#ffffff", stroke=None) + circle(75, 75, 70, "none", sw=5)
               + path("M38,44 Q75,26 112,44 L75,124 Z", "#ffd43b", sw=4) + path("M38,44 Q75,26 112,44", "none", stroke="#d9a25a", sw=9)
               + circle(66, 62, 8, "#c92a2a", sw=2) + circle(88, 66, 7, "#c92a2a", sw=2) + circle(76, 90, 6, "#c92a2a", sw=2))
    picture("hub_event_52", 150, 150, italian)
    picture("energy_bar_frame", 420, 110, rect(4, 8, 412, 94, "#3b2a20", rx=47, stroke=None, extra=' fill-opacity="0.55"'))
    picture("btn_plus", 80, 80, circle(40, 40, 36, "#40c057", sw=4) + rect(22, 35, 36, 10, "#ffffff", stroke=None)
            + rect(35, 22, 10, 36, "#ffffff", stroke=None))
    picture("icon_shop", 120, 120, rect(14, 40, 92, 70, "#ff922b", rx=12, sw=4)
            + path("M34,42 Q34,14 60,14 Q86,14 86,42", "none", sw=6))
    picture("icon_item", 90, 90, rect(10, 24, 70, 56, "#cc5de8", rx=10, sw=4) + rect(10, 24, 70, 16, "#9c36b5", rx=6, sw=4)
            + rect(40, 24, 10, 56, "#ffd43b", stroke=None))
    bolt = poly([(58, 6), (22, 56), (46, 56), (38, 94), (78, 40), (54, 40), (66, 6)], "#fcc419", sw=4)
    picture("icon_energy", 100, 100, bolt)
    picture("icon_energy_unlimited", 100, 100, circle(50, 50, 46, "#7950f2", sw=4) + bolt)
    picture("reward_row", 760, 110, rect(3, 3, 754, 104, "#fff4e6", rx=24, sw=3))


def maps():
    grounds = {0: ("#8ce99a", "#51cf66"), 1: ("#ffe8a1", "#fab005"), 2: ("#d0bfff", "#9775fa")}
    for zone, (top, bottom) in grounds.items():
        body = bands(3000, 1440, top, bottom)
        # A winding path and a few trees along it.
        body += path("M1000,1400 C700,1200 1300,1000 900,800 C600,650 1300,450 900,200 L900,0", "none",
                     stroke="#f1e3c8", sw=60)
        for i in range(14):
            x, y = 200 + i * 200, 120 + (i * 337) % 1200
            body += rect(x - 8, y, 16, 40, "#8d5a3b", sw=2) + circle(x, y - 10, 36, "#2b8a3e", sw=3)
        picture(f"map_zone_{zone}", 3000, 1440, body)
    for number, awning in AWNINGS.items():
        body = rect(10, 60, 280, 140, "#fff4e6", rx=10, sw=5)
        body += "".join(rect(10 + i * 35, 30, 35, 45, awning if i % 2 == 0 else "#ffffff", stroke=None) for i in range(8))
        body += rect(10, 30, 280, 45, "none", sw=5)
        body += rect(30, 100, 90, 70, "#a5d8ff", sw=4) + rect(170, 95, 90, 105, "#8d5a3b", sw=4)
        body += circle(150, 25, 22, "#ffffff", sw=3)
        picture(f"restaurant_{number}", 300, 210, body)
    picture("restaurant_coming_soon", 420, 300, rect(20, 60, 380, 220, "#dee2e6", rx=14, sw=5)
            + path("M150,120 Q150,80 210,80 Q270,80 270,130 Q270,160 215,175 L215,205", "none", sw=14)
            + circle(215, 245, 12, "#3b2a20", stroke=None))
    picture("hub_name_plate", 300, 60, rect(4, 4, 292, 52, "#3b2a20", rx=26, stroke=None, extra=' fill-opacity="0.7"'))
    picture("hub_switch_zone", 240, 170, ellipse(120, 130, 110, 30, "#4dabf7", sw=4)
            + path("M60,120 L180,120 L160,150 L80,150 Z", "#8d5a3b", sw=4) + poly([(120, 20), (120, 115), (185, 100)], "#ffffff", sw=4))
    picture("hub_key_banner", 170, 64, rect(3, 3, 164, 58, "#3b2a20", rx=29, stroke=None, extra=' fill-opacity="0.75"')
            + key_shape(34, 32, 44))


def level_map():
    picture("level_map_frame", 1060, 1700, rect(6, 6, 1048, 1688, "#fff4e6", rx=48, sw=8))
    picture("level_detail_frame", 1000, 380, rect(4, 4, 992, 372, "#ffe8cc", rx=30, sw=4))
    cakes = {"passed": ("#ffa8a8", "#f783ac"), "current": ("#ffe066", "#ff922b"), "locked": ("#ced4da", "#adb5bd")}
    for look, (cream, base) in cakes.items():
        body = (rect(25, 80, 140, 80, base, rx=14, sw=4) + path("M25,92 Q60,60 95,92 Q130,60 165,92 L165,80 Q95,30 25,80 Z", cream, sw=4)
                + circle(95, 42, 14, "#e03131", sw=3))
        picture(f"level_cake_{look}", 190, 180, body)
    # Empty star slots (the earned stars are drawn over them): warm, white and grey.
    slots = {"passed": "#e9d8c4", "current": "#ffffff", "locked": "#868e96"}
    for look, fill in slots.items():
        picture(f"level_star_{look}", 50, 50, circle(25, 25, 22, "#3b2a20", stroke=None, extra=' fill-opacity="0.35"')
                + star(25, 26, 18, fill, sw=2))
    picture("level_star", 44, 44, star(22, 23, 20, "#fcc419", sw=2))
    picture("level_focus", 220, 210, rect(6, 6, 208, 198, "none", rx=40, stroke="#ff922b", sw=10))
    picture("level_extra_job", 64, 64, circle(32, 32, 29, "#7950f2", sw=3) + star(32, 33, 18, "#ffffff", sw=2))
    picture("sublevel_todo", 90, 90, circle(45, 45, 40, "#dee2e6", sw=4))
    picture("sublevel_done", 90, 90, circle(45, 45, 40, "#69db7c", sw=4))
    picture("key_icon", 80, 80, key_shape(40, 40, 64))
    picture("key_box", 200, 190, rect(20, 70, 160, 105, "#c0792f", rx=12, sw=5) + rect(12, 45, 176, 40, "#e8a35a", rx=10, sw=5)
            + rect(88, 45, 24, 130, "#fcc419", sw=4) + circle(100, 120, 14, "#3b2a20", stroke=None))
    for kind, fill in ((1, "#ff6b6b"), (2, "#4dabf7"), (3, "#ffd43b")):
        body = path("M6,10 L84,10 L84,26 Q74,35 84,44 L84,60 L6,60 L6,44 Q16,35 6,26 Z", fill, sw=4)
        body += "".join(circle(30 + 15 * i, 35, 5, "#ffffff", sw=2) for i in range(kind))
        picture(f"ticket_{kind}", 90, 70, body)


def effects():
    rays = "".join(path(f"M110,110 L{110 + 100 * dx},{110 + 100 * dy}", "none", stroke="#fff3bf", sw=10)
                   for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7)))
    picture("hub_sparkle", 220, 220, rays + star(110, 110, 40, "#ffd43b", sw=3))
    hand = (path("M30,86 L18,50 Q14,40 24,38 Q32,37 35,46 L40,60 L36,16 Q35,6 45,6 Q54,6 55,16 L58,44 L60,36 Q62,28 70,29 "
                 "Q78,30 78,40 L78,46 Q80,40 87,41 Q94,43 93,52 L90,80 Q86,96 70,98 L44,98 Q34,96 30,86 Z", "#ffffff", sw=5))
    picture("hub_hand", 100, 100, hand)
    picture("hub_find", 110, 110, circle(55, 55, 50, "#4dabf7", sw=4) + circle(48, 48, 22, "#ffffff", sw=5)
            + path("M64,64 L86,86", "none", sw=10))
    picture("hub_cloud", 260, 120, ellipse(90, 75, 70, 38, "#ffffff", sw=3) + ellipse(160, 65, 80, 50, "#ffffff", sw=3)
            + ellipse(130, 85, 100, 30, "#ffffff", stroke=None))
    picture("hub_airplane", 300, 160, ellipse(150, 85, 120, 32, "#f1f3f5", sw=4) + poly([(130, 80), (190, 80), (120, 20)], "#4dabf7", sw=4)
            + poly([(40, 80), (70, 80), (40, 40)], "#4dabf7", sw=4) + circle(235, 80, 10, "#74c0fc", sw=3))


def main():
    hud()
    maps()
    level_map()
    effects()
    g.write_pictures()
    return 0


if __name__ == "__main__":
    sys.exit(main())
