#!/usr/bin/env python3
"""Writes the pictures of the live events, assets/Sprites/<name>.svg: the season pass's tiles, badge,
locks, chest, banner, mascot and arrows, and the Christmas event's button, frame and ruby packs.
Same style and helpers as tools/gen_sprites.py. Run from the source tree:

    python3 tools/gen_live_event_sprites.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_sprites as g  # noqa: E402
from gen_sprites import circle, path, picture, rect, star  # noqa: E402


def season_pass():
    picture("pass_red_dot", 44, 44, circle(22, 22, 18, "#e03131", sw=3))
    picture("pass_tier_badge", 120, 100, path("M60,4 L114,30 L104,96 L16,96 L6,30 Z", "#a85400", sw=4))  # dark for its white number
    picture("pass_tile_free", 260, 300, rect(4, 4, 252, 292, "#e7f5ff", rx=22, sw=4))
    picture("pass_tile_gold", 260, 360, rect(4, 4, 252, 352, "#fff3bf", rx=22, sw=4) + rect(14, 14, 232, 332, "none", rx=16, stroke="#f59f00", sw=4))
    picture("pass_gold_lock", 260, 360, rect(4, 4, 252, 352, "#343a40", rx=22, stroke=None, extra=' fill-opacity="0.45"'))
    picture("pass_tooltip", 300, 150, rect(4, 4, 292, 142, "#fff9db", rx=18, sw=4))
    picture("pass_current_frame", 290, 920, rect(6, 6, 278, 908, "none", rx=26, stroke="#37b24d", sw=10))
    picture("pass_chest", 260, 260,
            rect(30, 110, 200, 120, "#a0522d", rx=12, sw=5) + path("M30,110 Q130,20 230,110 Z", "#c0703d", sw=5)
            + rect(115, 120, 30, 40, "#ffd43b", rx=6, sw=4) + star(200, 60, 22, "#ff6b6b"))
    picture("pass_gold_banner", 600, 300,
            rect(10, 40, 580, 220, "#ffd43b", rx=40, sw=6) + star(300, 150, 80, "#fab005") + star(120, 150, 40, "#fff3bf")
            + star(480, 150, 40, "#fff3bf"))
    picture("pass_info", 90, 90, circle(45, 45, 40, "#4dabf7", sw=4) + rect(39, 38, 12, 32, "#ffffff", stroke=None) + circle(45, 24, 7, "#ffffff", stroke=None))
    picture("pass_mascot", 220, 260,
            circle(110, 80, 60, "#ffe8cc", sw=5) + rect(50, 130, 120, 110, "#ff922b", rx=30, sw=5)
            + circle(90, 75, 8, "#212529", stroke=None) + circle(130, 75, 8, "#212529", stroke=None)
            + path("M88,102 Q110,122 132,102", "none", sw=5) + rect(60, 10, 100, 36, "#ffffff", rx=16, sw=4))
    picture("pass_arrow_left", 80, 120, path("M66,10 L14,60 L66,110 Z", "#74c0fc", sw=5))
    picture("pass_arrow_right", 80, 120, path("M14,10 L66,60 L14,110 Z", "#74c0fc", sw=5))
    picture("pass_customer_skin", 130, 130,
            circle(65, 48, 30, "#ffd8a8", sw=4) + rect(25, 78, 80, 46, "#9775fa", rx=20, sw=4) + star(104, 24, 16, "#ffd43b"))


def christmas():
    tree = path("M75,14 L120,80 L96,80 L130,126 L20,126 L54,80 L30,80 Z", "#2f9e44", sw=5)
    picture("christmas_event_btn", 150, 150,
            circle(75, 75, 70, "#c92a2a", sw=5) + tree + rect(66, 126, 18, 16, "#8d5524", sw=3) + star(75, 18, 14, "#ffd43b"))
    picture("christmas_frame", 980, 1400,
            rect(6, 6, 968, 1388, "#fff5f5", rx=50, stroke="#c92a2a", sw=12)
            + "".join(circle(60 + 95 * i, 40, 14, "#ffffff", stroke="#adb5bd", sw=2) for i in range(10)))
    picture("christmas_pack_card", 860, 300, rect(6, 6, 848, 288, "#ffe3e3", rx=36, stroke="#e03131", sw=6))
    for i, (box, ribbon) in enumerate((("#e03131", "#ffd43b"), ("#2f9e44", "#ffffff"), ("#1c7ed6", "#ffd43b")), 1):
        h = 90 + 30 * i
        picture(f"christmas_pack_{i}", 220, 220,
                rect(30, 210 - h, 160, h, box, rx=10, sw=5) + rect(98, 210 - h, 24, h, ribbon, stroke=None)
                + path(f"M110,{210 - h} Q70,{170 - h} 80,{200 - h} M110,{210 - h} Q150,{170 - h} 140,{200 - h}", "none", stroke=ribbon, sw=10))


def main():
    season_pass()
    christmas()
    g.write_pictures()
    return 0


if __name__ == "__main__":
    sys.exit(main())
