#!/usr/bin/env python3
"""Writes the pictures of the tutorial overlays, assets/Sprites/<name>.svg: the light shade over
the level, the highlight ring, the pointing hand (with a sleeve cuff, pointing up-left) and the
message box. Same style and helpers as tools/gen_sprites.py. Run from the source tree:

    python3 tools/gen_tutorial_sprites.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_sprites as g  # noqa: E402
from gen_sprites import circle, path, picture, rect  # noqa: E402


def overlays():
    picture("tut_shade", 108, 192, rect(0, 0, 108, 192, "#1a1410", stroke=None, extra=' fill-opacity="0.35"'))
    picture("tut_highlight", 100, 100,
            circle(50, 50, 44, "#fff3bf", stroke="#ffd43b", sw=8, extra=' fill-opacity="0.25"')
            + circle(50, 50, 34, "none", stroke="#ffffff", sw=3, extra=' stroke-dasharray="8 6"'))
    hand = path("M30,86 L18,50 Q14,40 24,38 Q32,37 35,46 L40,60 L36,16 Q35,6 45,6 Q54,6 55,16 L58,44 L60,36 Q62,28 70,29 "
                "Q78,30 78,40 L78,46 Q80,40 87,41 Q94,43 93,52 L90,80 Q86,96 70,98 L44,98 Q34,96 30,86 Z", "#ffe8cc", sw=5)
    cuff = rect(36, 90, 50, 10, "#4dabf7", rx=4, sw=4)
    picture("tut_hand", 100, 104, hand + cuff)
    picture("tut_textbox", 300, 120,
            rect(4, 8, 292, 108, "#d9c2a0", rx=24, sw=4) + rect(4, 4, 292, 104, "#fff8ec", rx=24, sw=4)
            + rect(20, 12, 260, 10, "#ffffff", rx=5, stroke=None, extra=' fill-opacity="0.6"'))


def main():
    overlays()
    g.write_pictures()
    return 0


if __name__ == "__main__":
    sys.exit(main())
