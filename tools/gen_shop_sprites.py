#!/usr/bin/env python3
"""Writes the pictures of the shop and its offers, assets/Sprites/<name>.svg: the shop's tiles and
tab buttons, the pack, no-ads, ruby-pile and video icons, the info button, the transaction
overlay's frame, the store card, the starter, sale and no-ads offer art and their menu icons.
Same style and helpers as tools/gen_sprites.py. Run from the source tree:

    python3 tools/gen_shop_sprites.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_sprites as g  # noqa: E402
from gen_sprites import circle, path, picture, poly, rect, star  # noqa: E402


def gem(cx, cy, r, fill="#ff4d6d"):
    """A cut ruby centred at (cx, cy)."""
    top = cy - r * 0.55
    return (poly([(cx - r, top), (cx - r * 0.5, cy - r), (cx + r * 0.5, cy - r), (cx + r, top), (cx, cy + r)], fill, sw=3)
            + path(f"M{cx - r},{top} L{cx + r},{top} M{cx - r * 0.5},{cy - r} L{cx},{top} L{cx + r * 0.5},{cy - r} "
                   f"M{cx},{top} L{cx},{cy + r}", "none", stroke="#c9184a", sw=2))


def box(x, y, w, h, body, lid):
    return (rect(x, y + h * 0.25, w, h * 0.75, body, rx=10, sw=4) + rect(x - 8, y, w + 16, h * 0.3, lid, rx=8, sw=4)
            + rect(x + w / 2 - 12, y, 24, h, "#ffd43b", stroke=None))


def shop():
    picture("shop_tile_wide", 920, 280, rect(5, 5, 910, 270, "#fff8e7", rx=40, stroke="#f0c36d", sw=6))
    picture("shop_tile", 450, 420, rect(5, 5, 440, 410, "#fff8e7", rx=40, stroke="#f0c36d", sw=6))
    picture("shop_tab", 320, 100, rect(4, 4, 312, 92, "#f4a261", rx=30, stroke="#e8590c", sw=4))
    picture("shop_tab_on", 320, 100, rect(4, 4, 312, 92, "#b34700", rx=30, stroke="#7a3004", sw=5))  # dark for its white label
    picture("shop_info", 60, 60, circle(30, 30, 26, "#4dabf7", sw=3) + rect(27, 26, 6, 20, "#ffffff", rx=3, stroke=None)
            + circle(30, 17, 4, "#ffffff", stroke=None))
    picture("shop_pack_small", 220, 220, box(40, 70, 140, 120, "#74c0fc", "#4dabf7") + gem(110, 50, 30))
    picture("shop_pack_big", 220, 220, box(25, 80, 170, 125, "#b197fc", "#9775fa") + gem(70, 55, 28) + gem(150, 55, 28)
            + star(110, 35, 24, "#ffd43b"))
    no_ads = (circle(110, 110, 96, "#ffffff", stroke="#e03131", sw=14) + rect(55, 78, 110, 66, "#adb5bd", rx=10, sw=4)
              + poly([(98, 92), (98, 130), (130, 111)], "#ffffff", sw=3) + path("M44,176 L176,44", "none", stroke="#e03131", sw=14))
    picture("shop_no_ads", 220, 220, no_ads)
    for n, count in enumerate([1, 3, 6, 10, 15], start=1):
        body = ""
        spots = [(110, 120), (70, 140), (150, 140), (90, 95), (130, 95), (110, 70), (50, 110), (170, 110), (70, 60),
                 (150, 60), (110, 160), (40, 150), (180, 150), (110, 40), (60, 85)]
        for x, y in reversed(spots[:count]):
            body += gem(x, y, 26)
        picture(f"shop_ruby_{n}", 220, 200, body)
    picture("shop_video", 180, 180, rect(14, 40, 152, 100, "#4dabf7", rx=18, sw=4)
            + poly([(74, 66), (74, 114), (114, 90)], "#ffffff", sw=3) + gem(150, 40, 22))
    picture("shop_status_frame", 760, 420, rect(6, 6, 748, 408, "#ffffff", rx=48, stroke="#4dabf7", sw=8))


def store():
    picture("store_card_frame", 900, 1000, rect(6, 6, 888, 988, "#f8f9fa", rx=50, stroke="#343a40", sw=8)
            + rect(6, 6, 888, 150, "#343a40", rx=50, stroke=None) + rect(6, 100, 888, 56, "#343a40", stroke=None))
    # Faces dark enough for white labels.
    picture("store_btn_confirm", 700, 130, rect(4, 4, 692, 122, "#2a8039", rx=60, stroke="#1b5e26", sw=4))
    picture("store_btn_cancel", 330, 120, rect(4, 4, 322, 112, "#6c757d", rx=56, stroke="#495057", sw=4))
    picture("store_btn_fail", 330, 120, rect(4, 4, 322, 112, "#e03131", rx=56, stroke="#a61e1e", sw=4))


def offers():
    picture("offer_frame", 960, 1300, rect(6, 6, 948, 1288, "#fff4e6", rx=60, stroke="#ff922b", sw=10)
            + rect(40, 40, 880, 160, "#ff922b", rx=40, stroke=None))
    picture("offer_starter", 520, 360, box(120, 130, 280, 210, "#ff8787", "#fa5252") + gem(160, 90, 40) + gem(360, 90, 40)
            + star(260, 60, 46, "#ffd43b"))
    picture("offer_sale", 520, 360, box(120, 130, 280, 210, "#69db7c", "#40c057") + gem(260, 80, 50)
            + star(120, 60, 30, "#ffd43b") + star(400, 60, 30, "#ffd43b"))
    picture("offer_no_ads", 520, 360, circle(260, 180, 150, "#ffffff", stroke="#e03131", sw=20)
            + rect(170, 130, 180, 110, "#adb5bd", rx=14, sw=5) + poly([(240, 155), (240, 215), (290, 185)], "#ffffff", sw=4)
            + path("M155,285 L365,75", "none", stroke="#e03131", sw=20))
    picture("offer_sale_tag", 160, 160, star(80, 80, 74, "#e03131", points=12, inner=0.8, sw=4))
    picture("icon_starter_pack", 150, 150, circle(75, 75, 70, "#ffe3e3", sw=4) + box(35, 55, 80, 65, "#ff8787", "#fa5252")
            + gem(75, 38, 18))
    picture("icon_sale_pack", 150, 150, circle(75, 75, 70, "#d3f9d8", sw=4) + box(35, 55, 80, 65, "#69db7c", "#40c057")
            + gem(75, 38, 18))
    picture("icon_sale_pack_off", 150, 150, circle(75, 75, 70, "#fff3bf", sw=4) + box(35, 55, 80, 65, "#ffd43b", "#fab005")
            + gem(75, 38, 18))
    picture("icon_no_ads", 150, 150, circle(75, 75, 64, "#ffffff", stroke="#e03131", sw=10)
            + rect(45, 55, 60, 40, "#adb5bd", rx=6, sw=3) + path("M32,118 L118,32", "none", stroke="#e03131", sw=10))


def main():
    shop()
    store()
    offers()
    g.write_pictures()
    return 0


if __name__ == "__main__":
    sys.exit(main())
