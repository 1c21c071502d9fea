#!/usr/bin/env python3
"""Writes the pictures of the reward screens, assets/Sprites/<name>.svg: the hub's quest and
achievement buttons, the quest rows, notice and chest, the achievement rows with their four
medals and two stars, the shared progress bar, and the daily calendar's tiles, highlight and large
ruby icon. Same style and helpers as tools/gen_sprites.py. Run from the source tree:

    python3 tools/gen_rewards_sprites.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_sprites as g  # noqa: E402
from gen_sprites import circle, path, picture, poly, rect, star  # noqa: E402


def hub_buttons():
    picture("hub_btn_quests", 140, 140, circle(70, 70, 64, "#74c0fc", sw=5)
            + rect(42, 30, 56, 76, "#fff8e7", rx=8, sw=4)
            + path("M52,52 L60,60 L74,44", "none", stroke="#2f9e44", sw=6)
            + path("M52,80 L88,80", "none", sw=4) + path("M52,92 L80,92", "none", sw=4))
    picture("hub_btn_achievements", 140, 140, circle(70, 70, 64, "#b197fc", sw=5)
            + poly([(50, 18), (70, 50), (90, 18)], "#4dabf7", sw=3) + circle(70, 78, 32, "#ffd43b", sw=4)
            + star(70, 80, 18, "#ffa94d", sw=2))


def quests():
    picture("quest_row", 880, 230, rect(5, 5, 870, 220, "#ffffff", rx=34, stroke="#f0d9a8", sw=6))
    picture("quest_notice", 760, 220, rect(5, 5, 750, 210, "#fff8e7", rx=40, stroke="#ffb347", sw=8))
    picture("quest_chest", 220, 200, rect(24, 80, 172, 104, "#c0803c", rx=12, sw=5)
            + path("M24,90 Q24,30 110,30 Q196,30 196,90 Z", "#e8a955", sw=5)
            + rect(96, 70, 28, 40, "#ffd43b", rx=5, sw=4) + rect(24, 118, 172, 14, "#ffd43b", stroke=None))


def achievements():
    picture("achi_row", 880, 200, rect(5, 5, 870, 190, "#ffffff", rx=34, stroke="#f0d9a8", sw=6))
    ribbons = ["#adb5bd", "#e8a955", "#ced4da", "#ffd43b"]
    faces = ["#dee2e6", "#d9480f", "#e9ecef", "#fcc419"]
    for i, (ribbon, face) in enumerate(zip(ribbons, faces)):
        picture(f"achi_medal_{i}", 110, 110, poly([(30, 4), (55, 40), (80, 4)], ribbon, sw=3)
                + circle(55, 68, 36, face, sw=4) + (star(55, 70, 20, "#ffffff", sw=2) if i else ""))
    picture("achi_star_off", 38, 38, star(19, 20, 16, "#dee2e6", sw=2))
    picture("achi_star_on", 38, 38, star(19, 20, 16, "#ffd43b", sw=2))


def bars():
    picture("rewards_bar_frame", 600, 52, rect(3, 3, 594, 46, "#e9ecef", rx=22, stroke="#ced4da", sw=4))
    picture("rewards_bar_fill", 560, 40, rect(0, 0, 560, 40, "#51cf66", rx=18, stroke=None))


def daily():
    picture("daily_tile", 220, 300, rect(5, 5, 210, 290, "#fff3bf", rx=26, stroke="#f0d9a8", sw=6))
    picture("daily_tile_current", 220, 300, rect(5, 5, 210, 290, "#ffe066", rx=26, stroke="#fab005", sw=8))
    picture("daily_tile7", 464, 304, rect(5, 5, 454, 294, "#e5dbff", rx=30, stroke="#b197fc", sw=6))
    picture("daily_tile7_current", 464, 304, rect(5, 5, 454, 294, "#d0bfff", rx=30, stroke="#7950f2", sw=8))
    picture("daily_highlight", 236, 316, rect(4, 4, 228, 308, "none", rx=30, stroke="#ff922b", sw=8))
    gems = "".join(poly([(x, y), (x + 22, y - 26), (x + 44, y)], "#f783ac", sw=3)
                   + poly([(x, y), (x + 22, y + 30), (x + 44, y)], "#e64980", sw=3)
                   for x, y in [(40, 80), (100, 70), (160, 82), (70, 110), (130, 112), (190, 108)])
    picture("daily_ruby_pile", 253, 143, gems)


def main():
    hub_buttons()
    quests()
    achievements()
    bars()
    daily()
    g.write_pictures()


if __name__ == "__main__":
    main()
