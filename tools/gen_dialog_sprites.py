#!/usr/bin/env python3
"""Writes the pictures of the game's own dialogs, assets/Sprites/<name>.svg: the consent form's
shield, the no-internet sign, the settings' icons and switches, the side menu's buttons and badge,
the language cards, the account alert's cards. Same style and helpers as tools/gen_sprites.py (flat shapes, dark outline, sized in
reference units). Run from the source tree:

    python3 tools/gen_dialog_sprites.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_sprites as g  # noqa: E402
from gen_sprites import circle, path, picture, rect  # noqa: E402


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


def note(colour):
    return (path("M58,30 L98,22 L98,84", "none", stroke=colour, sw=9)
            + circle(48, 92, 14, colour, stroke=None) + circle(88, 84, 14, colour, stroke=None)
            + path("M58,30 L58,92", "none", stroke=colour, sw=9))


def speaker(colour):
    return (path("M24,52 L44,52 L68,30 L68,100 L44,78 L24,78 Z", colour, sw=4)
            + path("M82,46 Q94,65 82,84", "none", stroke=colour, sw=7)
            + path("M94,36 Q112,65 94,94", "none", stroke=colour, sw=7))


def phone(colour):
    return (rect(42, 20, 46, 90, "#ffffff", rx=8, stroke=colour, sw=6) + circle(65, 96, 5, colour, stroke=None)
            + path("M26,44 L18,54 L26,64 L18,74 L26,84", "none", stroke=colour, sw=5)
            + path("M104,44 L112,54 L104,64 L112,74 L104,84", "none", stroke=colour, sw=5))


def settings_icons():
    on, off = "#2b8a3e", "#868e96"
    cross = path("M22,108 L108,22", "none", stroke="#e03131", sw=10)
    for name, draw in (("music", note), ("sfx", speaker), ("vibration", phone)):
        picture(f"settings_{name}_on", 130, 130, draw(on))
        picture(f"settings_{name}_off", 130, 130, draw(off) + cross)
    picture("settings_round", 190, 190, circle(95, 95, 88, "#fff4e6", sw=5) + circle(95, 95, 74, "#ffe8cc", stroke=None))
    picture("switch_track", 170, 64, rect(3, 3, 164, 58, "#dee2e6", rx=29, sw=3))
    picture("switch_off", 170, 64, circle(35, 32, 25, "#ffffff", sw=3))
    picture("switch_on", 170, 64, rect(3, 3, 164, 58, "#2a8039", rx=29, sw=3) + circle(135, 32, 25, "#ffffff", sw=3))
    picture("badge_dot", 46, 46, circle(23, 23, 19, "#fa5252", sw=3) + rect(20, 10, 6, 16, "#ffffff", rx=3, stroke=None)
            + circle(23, 33, 3.5, "#ffffff", stroke=None))
    picture("copy_card", 360, 560, rect(4, 4, 352, 552, "#fff9db", rx=30, sw=4))
    picture("language_card", 210, 280, rect(4, 4, 202, 272, "#fff9db", rx=26, sw=4) + rect(20, 20, 170, 150, "#d0ebff", rx=18, sw=3))


def side_menu():
    bars = "".join(rect(34, y, 62, 12, "#ffffff", rx=6, sw=2.5) for y in (38, 59, 80))
    picture("hud_btn_menu", 130, 130, circle(65, 65, 60, "#f08c00", sw=5) + bars)
    gift = (rect(32, 54, 56, 42, "#ff6b6b", rx=6, sw=3) + rect(28, 40, 64, 18, "#fa5252", rx=5, sw=3)
            + rect(55, 40, 10, 56, "#ffd43b", stroke=None)
            + path("M60,40 Q44,20 38,34 Q40,42 60,40 Q76,20 82,34 Q80,42 60,40", "#ffd43b", sw=3))
    picture("hud_btn_daily", 120, 120, circle(60, 60, 55, "#4dabf7", sw=5) + gift)
    teeth = "".join(path(f"M{60 + 34 * math.cos(a)},{60 + 34 * math.sin(a)} "
                         f"L{60 + 44 * math.cos(a)},{60 + 44 * math.sin(a)}",
                         "none", stroke="#ffffff", sw=12) for a in [i * 0.785398 for i in range(8)])
    picture("hud_btn_settings", 120, 120, circle(60, 60, 55, "#748ffc", sw=5) + teeth
            + circle(60, 60, 30, "#ffffff", sw=3) + circle(60, 60, 12, "#748ffc", sw=3))


def main():
    consent_shield()
    no_internet()
    settings_icons()
    side_menu()
    g.write_pictures()
    return 0


if __name__ == "__main__":
    sys.exit(main())
