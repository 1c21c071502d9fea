#!/usr/bin/env python3
"""Writes the pictures of the gacha and the small reward popups, assets/Sprites/<name>.svg: the
three capsule machines, the gacha frame, tabs and prize backs, the hub's gacha button, the
reward icons (one per item kind, made from the game's own booster, currency and ticket
pictures), the gift-code, free-currency, feedback and subscribe popup pieces. Same style and
helpers as tools/gen_sprites.py. Run from the source tree:

    python3 tools/gen_gacha_sprites.py
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_sprites as g  # noqa: E402
from gen_sprites import INK, circle, coin, ellipse, path, picture, rect, star  # noqa: E402

MACHINE_COLOURS = {1: ("#ff6b6b", "#ffc9c9"), 2: ("#4dabf7", "#d0ebff"), 3: ("#b197fc", "#e5dbff")}


def machines():
    for n, (body, glass) in MACHINE_COLOURS.items():
        capsules = "".join(circle(x, y, 16, c, sw=2.5) for x, y, c in (
            (100, 150, "#ffd43b"), (140, 138, "#69db7c"), (180, 152, "#ff8787"), (120, 178, "#74c0fc"),
            (165, 182, "#ffa94d"), (145, 110, "#e599f7")))
        art = (ellipse(145, 140, 105, 100, glass, sw=6) + capsules
               + ellipse(110, 95, 26, 14, "#ffffff", stroke=None, extra=' fill-opacity="0.7"')
               + rect(45, 225, 200, 170, body, rx=26, sw=6) + rect(30, 395, 230, 22, body, rx=10, sw=5)
               + circle(145, 285, 34, "#ffffff", sw=5) + path("M125,285 L165,285", "none", sw=9)
               + rect(110, 335, 70, 40, "#3b2a20", rx=12, stroke=None) + star(145, 57, 14, "#ffd43b", sw=2.5)
               + "".join(star(145 + 36 * (i - (n - 1) / 2), 250, 12, "#ffd43b", sw=2) for i in range(n)))
        picture(f"gacha_machine_{n}", 290, 420, art)


def frames():
    picture("gacha_frame", 1020, 1520, rect(6, 6, 1008, 1508, "#fff4e6", rx=60, sw=8)
            + rect(26, 26, 968, 140, "#ff922b", rx=44, stroke=None) + rect(26, 26, 968, 140, "none", rx=44, sw=4)
            + "".join(star(x, 96, 16, "#fff3bf", sw=2) for x in (90, 930)))
    picture("gacha_tab", 250, 100, rect(4, 4, 242, 92, "#748ffc", rx=30, sw=4))
    picture("gacha_tab_selected", 250, 100, rect(4, 4, 242, 92, "#ff922b", rx=30, sw=4)
            + rect(20, 12, 210, 14, "#ffffff", rx=7, stroke=None, extra=' fill-opacity="0.6"'))
    picture("gacha_prize_back", 160, 160, rect(6, 6, 148, 148, "#ffffff", rx=30, stroke="#f0d9a8", sw=6))
    capsule = (circle(75, 75, 60, "#ff8787", sw=5) + path("M15,75 A60,60 0 0 0 135,75 Z", "#ffffff", sw=5)
               + ellipse(55, 45, 16, 9, "#ffffff", stroke=None, extra=' fill-opacity="0.7"'))
    ruby = path("M75,30 L110,62 L75,120 L40,62 Z", "#f03e3e", sw=5) + path("M40,62 L110,62 M60,62 L75,30 L90,62 L75,120", "none", sw=3)
    play = circle(112, 112, 26, "#ffffff", sw=4) + path("M104,98 L126,112 L104,126 Z", "#51cf66", sw=3)
    picture("hub_btn_free_ruby", 150, 150, circle(75, 75, 72, "#ffc9c9", sw=0, stroke=None) + ruby + play)
    picture("hub_btn_gacha", 150, 150, circle(75, 75, 72, "#ffd43b", sw=0, stroke=None) + capsule)


def body_of(name):
    """The drawing inside assets/Sprites/<name>.svg and its width and height."""
    with open(os.path.join(g.OUT, name + ".svg"), encoding="utf-8") as f:
        text = f.read()
    m = re.match(r'<svg[^>]*width="([\d.]+)" height="([\d.]+)"[^>]*>(.*)</svg>\s*$', text, re.S)
    if not m:
        raise SystemExit(f"{name}.svg is not a picture this script can read")
    return float(m.group(1)), float(m.group(2)), m.group(3)


def icon_from(icon, source, size=120, extra=""):
    w, h, body = body_of(source)
    s = min(size / w, size / h) * 0.9
    dx, dy = (size - w * s) / 2, (size - h * s) / 2
    picture(icon, size, size, f'<g transform="translate({dx:.1f},{dy:.1f}) scale({s:.4f})">{body}</g>' + extra)


def icons():
    for icon, source in (("icon_ruby", "ruby"), ("icon_unlimited_energy", "icon_energy_unlimited"),
                         ("icon_ice_cream", "booster_ice_cream"), ("icon_pudding", "booster_pudding"),
                         ("icon_anti_overcook", "booster_anti_overcook"), ("icon_double_coin", "booster_double_coin"),
                         ("icon_instant_cook", "booster_instant_cook"), ("icon_auto_serve", "booster_auto_serve"),
                         ("icon_add_customers", "item_add_customers"), ("icon_add_seconds", "item_add_seconds"),
                         ("icon_second_chance", "item_second_chance"), ("icon_ticket1", "ticket_1"),
                         ("icon_ticket2", "ticket_2"), ("icon_ticket3", "ticket_3")):
        icon_from(icon, source)
    picture("icon_gold", 120, 120, coin(50, 68, 36, sw=4) + coin(74, 46, 36, sw=4))
    icon_from("icon_max_energy", "icon_energy", extra=circle(96, 24, 20, "#51cf66", sw=3)
              + path("M86,24 L106,24 M96,14 L96,34", "none", stroke="#ffffff", sw=5))
    person = (circle(60, 38, 24, "#ffd8b5", sw=4) + path("M36,30 Q60,2 84,30 Z", "#e64980", sw=4)
              + path("M18,112 Q18,70 60,70 Q102,70 102,112 Z", "#ffa94d", sw=4) + star(92, 22, 14, "#ffd43b", sw=2.5))
    picture("icon_customer_skin", 120, 120, person)


def small_popups():
    picture("gift_input_frame", 700, 120, rect(4, 4, 692, 112, "#ffffff", rx=24, stroke="#adb5bd", sw=5))
    picture("gift_box", 220, 220, rect(30, 90, 160, 120, "#ff6b6b", rx=12, sw=5) + rect(20, 62, 180, 40, "#ff8787", rx=10, sw=5)
            + rect(98, 62, 24, 148, "#ffd43b", sw=4) + path("M110,62 C80,20 50,40 70,62 M110,62 C140,20 170,40 150,62", "#ffd43b", sw=5))
    picture("feedback_mail", 220, 160, rect(10, 20, 200, 130, "#ffffff", rx=14, sw=5) + path("M12,24 L110,96 L208,24", "none", sw=5))
    picture("subscribe_bell", 200, 200, path("M100,30 C60,30 50,70 50,100 L40,140 L160,140 L150,100 C150,70 140,30 100,30 Z",
                                               "#ffd43b", sw=5) + circle(100, 158, 16, "#ffa94d", sw=4) + circle(100, 24, 8, "#ffd43b", sw=4))
    picture("toggle_box", 70, 70, rect(4, 4, 62, 62, "#ffffff", rx=12, sw=4))
    picture("toggle_check", 70, 70, path("M14,36 L30,52 L58,18", "none", stroke="#37b24d", sw=9))


def main():
    machines()
    frames()
    icons()
    small_popups()
    g.write_pictures()
    return 0


if __name__ == "__main__":
    sys.exit(main())
