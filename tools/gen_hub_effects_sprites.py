#!/usr/bin/env python3
"""Writes the hub's decoration and effect pictures, assets/Sprites/<name>.svg: the Christmas
decoration of the restaurant maps (snow caps, flakes, a green and a snowy tree), the ice-cream
vendor's three poses, the tap and upgrade bursts of the upgrade tabs, the unlock glow of the detail
panel's tabs, the truck's level ribbons, the opening mystery box, and the helper popup's bulb and booster pictures. Same style and helpers as
tools/gen_sprites.py. Run from the source tree:

    python3 tools/gen_hub_effects_sprites.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_sprites as g  # noqa: E402
from gen_sprites import circle, ellipse, path, picture, poly, rect, star  # noqa: E402


def christmas():
    bumps = "".join(circle(30 + 44 * i, 34, 26, "#ffffff", stroke=None) for i in range(6))
    picture("hub_snow_cap", 280, 70, rect(8, 28, 264, 30, "#ffffff", rx=14, stroke="#dee2e6", sw=3) + bumps
            + path("M8,44 Q140,70 272,44", "none", stroke="#dee2e6", sw=3))
    arms = "".join(path(f"M35,35 L{35 + 30 * math.cos(a):.1f},{35 + 30 * math.sin(a):.1f}", "none", stroke="#ffffff", sw=6)
                   for a in [k * math.pi / 3 for k in range(6)])
    ticks = "".join(path(f"M{35 + 18 * math.cos(a) + 8 * math.cos(a + 1.2):.1f},{35 + 18 * math.sin(a) + 8 * math.sin(a + 1.2):.1f} "
                         f"L{35 + 18 * math.cos(a):.1f},{35 + 18 * math.sin(a):.1f} "
                         f"L{35 + 18 * math.cos(a) + 8 * math.cos(a - 1.2):.1f},{35 + 18 * math.sin(a) + 8 * math.sin(a - 1.2):.1f}",
                         "none", stroke="#ffffff", sw=4) for a in [k * math.pi / 3 for k in range(6)])
    picture("hub_snow_flake", 70, 70, circle(35, 35, 32, "#a5d8ff", stroke=None, extra=' fill-opacity="0.35"') + arms + ticks
            + circle(35, 35, 6, "#ffffff", stroke=None))
    tiers = [(20, 95, "#2f9e44"), (35, 60, "#37b24d"), (50, 28, "#40c057")]
    tree = rect(65, 160, 20, 36, "#8b5a2b", sw=3)
    for inset, top, colour in tiers:
        tree += poly([(75, top - 18), (150 - inset, top + 72), (inset, top + 72)], colour, sw=4)
    picture("hub_tree", 150, 200, tree)
    snow = "".join(path(f"M{inset + 8},{top + 70} Q75,{top + 52} {142 - inset},{top + 70}", "none", stroke="#ffffff", sw=9)
                   for inset, top, _ in tiers)
    picture("hub_tree_snow", 150, 200, tree + snow + circle(75, 12, 11, "#ffffff", sw=3) + star(75, 12, 9, "#ffd43b", sw=2))


def vendor():
    # The vendor of the ice-cream truck: standing, waving ("idle2") and holding up a cone ("idle3").
    def body(arms):
        return (rect(34, 70, 52, 70, "#ffffff", rx=14, sw=4) + rect(40, 96, 40, 40, "#ffc9de", rx=6, sw=3)
                + circle(60, 48, 24, "#ffd8b5", sw=4) + rect(38, 18, 44, 16, "#ffffff", rx=6, sw=3)
                + circle(52, 48, 3, "#343a40", stroke=None) + circle(68, 48, 3, "#343a40", stroke=None)
                + path("M52,58 Q60,64 68,58", "none", sw=3) + rect(40, 138, 14, 18, "#495057", rx=4, sw=3)
                + rect(66, 138, 14, 18, "#495057", rx=4, sw=3) + arms)
    down = path("M36,80 L22,120", "none", sw=8) + path("M84,80 L98,120", "none", sw=8)
    wave = path("M36,80 L22,120", "none", sw=8) + path("M84,80 L104,44", "none", sw=8) + circle(106, 40, 7, "#ffd8b5", sw=3)
    cone = (path("M36,80 L22,120", "none", sw=8) + path("M84,80 L100,56", "none", sw=8)
            + poly([(92, 40), (112, 40), (102, 64)], "#e8a955", sw=3) + circle(102, 34, 10, "#ffc9de", sw=3))
    picture("ice_cream_vendor", 120, 160, body(down))
    picture("ice_cream_vendor_wave", 120, 160, body(wave))
    picture("ice_cream_vendor_cone", 120, 160, body(cone))
    # The level ribbon of the truck's upgrade effect: one star per upgrade bought.
    for level in range(1, 5):
        stars = "".join(star(100 + 36 * (i - (level - 1) / 2), 30, 15, "#ffd43b", sw=2) for i in range(level))
        picture(f"ice_cream_level_{level}", 200, 60, poly([(0, 8), (200, 8), (186, 30), (200, 52), (0, 52), (14, 30)], "#ff8787", sw=3)
                + stars)


def bursts():
    dots = "".join(circle(80 + 58 * math.cos(a), 80 + 58 * math.sin(a), 9, "#ffe066", sw=2)
                   for a in [k * math.pi / 4 for k in range(8)])
    picture("fx_tap", 160, 160, circle(80, 80, 40, "none", stroke="#ffffff", sw=8) + dots)
    rays = "".join(path(f"M130,130 L{130 + 120 * math.cos(a):.1f},{130 + 120 * math.sin(a):.1f}", "none", stroke="#ffd43b",
                        sw=14, extra=' stroke-opacity="0.8"') for a in [k * math.pi / 6 for k in range(12)])
    picture("fx_upgrade", 260, 260, rays + star(130, 130, 70, "#ffe066", sw=4) + star(130, 132, 34, "#ffffff", sw=0))
    picture("fx_unlock", 160, 160, circle(80, 80, 74, "#fff3bf", stroke=None, extra=' fill-opacity="0.7"')
            + star(80, 80, 56, "#ffd43b", points=8, inner=0.6, sw=3))


def mystery_box():
    # The upgrade tabs' mystery box as it opens: the lid up, a glow rising from the box.
    picture("upgrade_mystery_box_open", 130, 130, circle(65, 50, 40, "#fff3bf", stroke=None, extra=' fill-opacity="0.8"')
            + rect(15, 60, 100, 58, "#b197fc", rx=8, sw=5) + rect(58, 60, 14, 58, "#ffd43b", stroke=None)
            + path("M10,44 L60,8 L72,24 L22,58 Z", "#9775fa", sw=5) + star(92, 30, 12, "#ffd43b", sw=2))


def helper():
    picture("icon_helper", 90, 90, circle(45, 38, 26, "#ffe066", sw=4) + rect(33, 60, 24, 18, "#adb5bd", rx=4, sw=3)
            + path("M36,70 L54,70", "none", sw=3) + path("M40,40 L45,30 L50,40", "none", stroke="#f08c00", sw=4))
    picture("helper_boosters", 200, 200, rect(30, 70, 140, 100, "#b197fc", rx=16, sw=5) + rect(20, 50, 160, 34, "#9775fa", rx=10, sw=5)
            + rect(92, 50, 16, 120, "#ffd43b", stroke=None) + star(100, 30, 22, "#ffd43b", sw=3)
            + star(52, 120, 14, "#ffffff", sw=2) + star(148, 120, 14, "#ffffff", sw=2))
    picture("helper_upgrade", 200, 200, circle(100, 100, 88, "#d3f9d8", sw=5)
            + poly([(100, 30), (160, 96), (124, 96), (124, 160), (76, 160), (76, 96), (40, 96)], "#40c057", sw=5))


def main():
    christmas()
    vendor()
    bursts()
    helper()
    mystery_box()
    g.write_pictures()
    return 0


if __name__ == "__main__":
    sys.exit(main())
