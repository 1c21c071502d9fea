#!/usr/bin/env python3
"""Writes the pictures of the offers, assets/Sprites/<name>.svg: the piggy popup's info button and
confetti, the seasonal offers' hub icon, card and bought cover, the customer-skin shop's hub
button, list entries and tabs, and the no-ads badge. Same style and helpers as
tools/gen_sprites.py. Run from the source tree:

    python3 tools/gen_offer_sprites.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_sprites as g  # noqa: E402
from gen_sprites import circle, path, picture, poly, rect, star  # noqa: E402


def piggy():
    picture("btn_info", 90, 90, circle(45, 45, 40, "#4dabf7", sw=4) + circle(45, 26, 6, "#ffffff", stroke=None)
            + rect(39, 38, 12, 32, "#ffffff", rx=5, stroke=None))
    bits = ""
    colours = ["#ff6b6b", "#ffd43b", "#51cf66", "#4dabf7", "#cc5de8", "#ff922b"]
    for i in range(36):
        x = (i * 97) % 880 + 10
        y = (i * 53) % 660 + 20
        c = colours[i % len(colours)]
        bits += rect(x, y, 22, 12, c, rx=3, stroke=None, extra=f' transform="rotate({(i * 37) % 180} {x + 11} {y + 6})"') \
            if i % 2 else circle(x + 8, y + 8, 9, c, stroke=None)
    picture("piggy_confetti", 900, 700, bits)


def seasonal():
    box = (rect(14, 48, 102, 72, "#ff8787", rx=10, sw=5) + rect(8, 32, 114, 26, "#fa5252", rx=8, sw=5)
           + rect(57, 32, 16, 88, "#ffd43b", stroke=None)
           + path("M65,32 Q40,6 30,22 Q24,34 65,32 Q90,6 100,22 Q106,34 65,32", "#ffd43b", sw=4))
    picture("season_icon", 130, 130, box)
    picture("season_card", 400, 620, rect(6, 6, 388, 608, "#fff4e6", rx=34, stroke="#ff922b", sw=8)
            + rect(26, 26, 348, 120, "#ffe8cc", rx=24, stroke=None) + star(200, 86, 40, "#ffd43b", sw=3))
    picture("season_sold", 400, 620, rect(0, 0, 400, 620, "#495057", rx=34, stroke=None, extra=' fill-opacity="0.65"')
            + circle(200, 310, 70, "#51cf66", sw=6) + path("M165,312 L192,340 L240,284", "none", stroke="#ffffff", sw=14))


def skins():
    picture("skin_shop_btn", 150, 150, circle(75, 75, 68, "#ffe3e3", sw=5) + circle(75, 62, 26, "#ffd8a8", sw=4)
            + path("M33,128 Q75,78 117,128", "#74c0fc", sw=4) + rect(48, 26, 54, 18, "#ffffff", rx=8, sw=4)
            + rect(56, 12, 38, 20, "#ffffff", rx=10, sw=4))
    picture("skin_item_bg", 200, 200, rect(6, 6, 188, 188, "#ffffff", rx=30, stroke="#dee2e6", sw=6))
    picture("skin_item_bg_selected", 200, 200, rect(6, 6, 188, 188, "#fff3bf", rx=30, stroke="#fab005", sw=10))
    picture("skin_tab", 360, 110, rect(4, 4, 352, 102, "#e9ecef", rx=40, stroke="#adb5bd", sw=4))
    picture("skin_tab_selected", 360, 110, rect(4, 4, 352, 102, "#ffa94d", rx=40, stroke="#e8590c", sw=5))


def badges():
    picture("noads_badge", 90, 90, circle(45, 45, 40, "#ffffff", stroke="#e03131", sw=7)
            + rect(24, 34, 42, 24, "#ffc9c9", rx=5, sw=3) + path("M18,72 L72,18", "none", stroke="#e03131", sw=8))


def main():
    piggy()
    seasonal()
    skins()
    badges()
    g.write_pictures()
    return 0


if __name__ == "__main__":
    sys.exit(main())
