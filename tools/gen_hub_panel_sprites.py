#!/usr/bin/env python3
"""Writes the pictures of the hub's panels, assets/Sprites/<name>.svg: the restaurant detail
panel's frame and badge, the upgrade tabs (item slot, mystery box, level pips, focus frame, medal,
detail frame, arrow, max and trial tags, the generic station and ingredient pictures, the count
icon), the booster roulette's highlight and the ice-cream truck (five looks by
level, its bubble and the greyed claim button), and the islands screen (background, four islands
with their locked looks, the key label), the rate-us stars and the default avatar. Same style and helpers as tools/gen_sprites.py. Run
from the source tree:

    python3 tools/gen_hub_panel_sprites.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_sprites as g  # noqa: E402
from gen_sprites import circle, ellipse, path, picture, poly, rect, star  # noqa: E402


def detail():
    picture("detail_frame", 1060, 1700, rect(8, 8, 1044, 1684, "#fff8e7", rx=60, sw=10)
            + rect(34, 34, 992, 130, "#ffb347", rx=40, stroke=None))
    picture("badge_alert", 50, 50, circle(25, 25, 21, "#e03131", sw=3) + rect(22, 11, 6, 18, "#ffffff", rx=3, stroke=None)
            + circle(25, 36, 3.5, "#ffffff", stroke=None))


def upgrades():
    picture("upgrade_slot", 170, 170, rect(6, 6, 158, 158, "#ffffff", rx=30, stroke="#f0d9a8", sw=6))
    picture("upgrade_focus", 180, 180, rect(6, 6, 168, 168, "none", rx=34, stroke="#ff922b", sw=10))
    picture("upgrade_mystery_box", 130, 130, rect(15, 40, 100, 78, "#b197fc", rx=8, sw=5) + rect(8, 28, 114, 26, "#9775fa", rx=6, sw=5)
            + rect(58, 28, 14, 90, "#ffd43b", stroke=None)
            + path("M53,66 Q53,56 65,56 Q77,56 77,66 Q77,74 65,78 L65,86", "none", stroke="#ffffff", sw=7)
            + circle(65, 100, 4.5, "#ffffff", stroke=None))
    picture("upgrade_pip", 30, 30, star(15, 16, 13, "#ffd43b", sw=2))
    picture("upgrade_medal", 90, 90, poly([(28, 4), (45, 30), (62, 4)], "#4dabf7", sw=3) + circle(45, 56, 30, "#ffd43b", sw=4)
            + star(45, 57, 17, "#ffa94d", sw=2))
    picture("upgrade_detail_frame", 960, 760, rect(5, 5, 950, 750, "#ffffff", rx=44, stroke="#f0d9a8", sw=6))
    picture("upgrade_arrow", 90, 60, poly([(6, 20), (54, 20), (54, 6), (86, 30), (54, 54), (54, 40), (6, 40)], "#40c057", sw=3))
    picture("upgrade_max", 360, 130, rect(4, 4, 352, 122, "#ffd43b", rx=40, sw=4) + star(60, 65, 30, "#ff922b", sw=3)
            + star(300, 65, 30, "#ff922b", sw=3))
    picture("upgrade_in_trial", 360, 130, rect(4, 4, 352, 122, "#d0bfff", rx=40, sw=4) + circle(50, 65, 30, "#ffffff", sw=3)
            + path("M50,45 L50,65 L64,72", "none", sw=5))
    picture("upgrade_station", 130, 130, rect(15, 40, 100, 80, "#ced4da", rx=10, sw=5) + rect(25, 52, 50, 40, "#343a40", rx=6, sw=3)
            + circle(95, 62, 8, "#ff6b6b", sw=3) + circle(95, 88, 8, "#51cf66", sw=3) + rect(30, 28, 70, 14, "#adb5bd", rx=6, sw=4))
    picture("upgrade_ingredient", 130, 130, rect(14, 50, 102, 66, "#e8a955", rx=8, sw=5) + circle(45, 44, 18, "#ff8787", sw=4)
            + circle(82, 42, 18, "#8ce99a", sw=4) + ellipse(64, 36, 16, 12, "#ffe066", sw=4)
            + path("M14,78 L116,78", "none", sw=4))
    picture("upgrade_count", 70, 70, rect(8, 30, 24, 32, "#ced4da", rx=4, sw=3) + rect(38, 30, 24, 32, "#ced4da", rx=4, sw=3)
            + rect(23, 8, 24, 22, "#adb5bd", rx=4, sw=3))


def roulette():
    rays = "".join(path(f"M210,210 L{210 + 200 * x:.1f},{210 + 200 * y:.1f}", "none", stroke="#ffe066", sw=26, extra=' stroke-opacity="0.7"')
                   for x, y in [(1, 0), (0.71, 0.71), (0, 1), (-0.71, 0.71), (-1, 0), (-0.71, -0.71), (0, -1), (0.71, -0.71)])
    picture("roulette_highlight", 420, 420, rays + circle(210, 210, 150, "#fff3bf", stroke=None, extra=' fill-opacity="0.8"'))


def truck():
    bodies = ["#ffc9de", "#d0ebff", "#d3f9d8", "#fff3bf", "#e5dbff"]
    for level, body in enumerate(bodies, start=1):
        scoops = "".join(circle(150 + 34 * (i - (level - 1) / 2), 44, 20, c, sw=3)
                         for i, c in zip(range(level), ["#ffc9de", "#fff3bf", "#d0ebff", "#b2f2bb", "#ffd8a8"]))
        picture(f"ice_cream_truck_{level}", 300, 240, rect(20, 70, 250, 120, body, rx=20, sw=5) + rect(200, 100, 80, 90, "#ffffff", rx=12, sw=4)
                + rect(40, 92, 130, 54, "#a5d8ff", rx=8, sw=4) + circle(80, 200, 28, "#495057", sw=5) + circle(220, 200, 28, "#495057", sw=5)
                + circle(80, 200, 10, "#ced4da", sw=3) + circle(220, 200, 10, "#ced4da", sw=3)
                + poly([(130, 70), (150, 20), (170, 70)], "#e8a955", sw=4) + scoops
                + star(250, 40, 14, "#ffd43b", sw=2) * (1 if level == 5 else 0))
    # Dark enough for a white label.
    picture("btn_locked", 340, 130, rect(4, 10, 332, 116, "#495057", rx=40, sw=4) + rect(4, 4, 332, 108, "#6c757d", rx=40, sw=4))
    picture("truck_talk", 300, 90, rect(4, 4, 292, 66, "#ffffff", rx=30, sw=4) + poly([(130, 68), (150, 88), (170, 68)], "#ffffff", sw=4))


def islands():
    picture("bg_islands", 108, 192, rect(0, 0, 108, 192, "#74c0fc", stroke=None) + rect(0, 120, 108, 72, "#4dabf7", stroke=None)
            + ellipse(20, 30, 14, 6, "#ffffff", stroke=None) + ellipse(80, 20, 18, 7, "#ffffff", stroke=None))
    looks = [("#ffe066", "#69db7c"), ("#ffd8a8", "#ffa94d"), ("#e5dbff", "#b197fc"), ("#dee2e6", "#adb5bd")]
    for i, (sand, top) in enumerate(looks):
        body = (ellipse(260, 330, 240, 70, "#a5d8ff", stroke=None) + ellipse(260, 300, 210, 80, sand, sw=6)
                + path("M120,290 Q260,60 400,290 Z", top, sw=6) + rect(250, 150, 14, 90, "#8b5a2b", stroke=None)
                + ellipse(257, 150, 46, 16, "#2f9e44", sw=3))
        picture(f"island_{i}", 520, 420, body)
        grey = (ellipse(260, 330, 240, 70, "#ced4da", stroke=None) + ellipse(260, 300, 210, 80, "#adb5bd", sw=6)
                + path("M120,290 Q260,60 400,290 Z", "#868e96", sw=6)
                + path("M236,206 L236,190 A24,24 0 0 1 284,190 L284,206", "none", sw=8) + rect(222, 204, 76, 56, "#495057", rx=8, sw=5))
        picture(f"island_{i}_locked", 520, 420, grey)
    picture("island_label", 320, 80, rect(4, 4, 312, 72, "#fff8e7", rx=36, sw=4))
    picture("island_key", 60, 60, circle(20, 30, 14, "#ffd43b", sw=4) + rect(32, 26, 24, 8, "#ffd43b", sw=3) + rect(46, 32, 6, 12, "#ffd43b", sw=2))


def small_popups():
    picture("rate_star_empty", 130, 130, star(65, 68, 58, "#e9ecef", sw=4))
    picture("avatar_default", 120, 120, circle(60, 60, 56, "#d0ebff", sw=4) + circle(60, 46, 22, "#ffd8b5", sw=3)
            + path("M22,100 Q60,60 98,100", "#4dabf7", sw=3))


def main():
    small_popups()
    islands()
    truck()
    detail()
    upgrades()
    roulette()
    g.write_pictures()
    return 0


if __name__ == "__main__":
    sys.exit(main())
