#!/usr/bin/env python3
"""Writes the pictures of the game's own dialogs, assets/Sprites/<name>.svg: the consent form's
shield, the no-internet sign. Same style and helpers as tools/gen_sprites.py (flat shapes, dark outline, sized in
reference units). Run from the source tree:

    python3 tools/gen_dialog_sprites.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_sprites as g  # noqa: E402
from gen_sprites import circle, path, picture  # noqa: E402


def consent_shield():
    shield = "M90,8 L166,36 Q166,136 90,192 Q14,136 14,36 Z"
    inner = "M90,30 L146,50 Q144,124 90,166 Q36,124 34,50 Z"
    tick = "M58,100 L82,126 L126,74"
    picture("consent_shield", 180, 200,
            path(shield, "#4dabf7", sw=5) + path(inner, "#d0ebff", sw=3) + path(tick, "none", stroke="#2b8a3e", sw=14))


def no_internet():
    # A wifi fan with a red bar across it.
    waves = "".join(path(f"M{75 - r},{105 - r * 0.35} Q75,{105 - r * 1.25} {75 + r},{105 - r * 0.35}", "none",
                         stroke="#495057", sw=12) for r in (24, 46, 68))
    picture("icon_no_internet", 150, 150,
            circle(75, 75, 70, "#fff4e6", sw=5) + waves + circle(75, 112, 9, "#495057", stroke=None)
            + path("M28,122 L122,28", "none", stroke="#e03131", sw=14))


def main():
    consent_shield()
    no_internet()
    g.write_pictures()
    return 0


if __name__ == "__main__":
    sys.exit(main())
