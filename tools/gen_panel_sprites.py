#!/usr/bin/env python3
"""Writes the pictures of the level's panels and controls, assets/Sprites/<name>.svg: the pause,
win, lose and event panels, the continue offers, the booster buttons and buy popup, the pause
button, the pudding and ice-cream controls, the top bar's progress bar, the hint hand and the
upgrade mark. Same style and helpers as tools/gen_sprites.py (flat shapes, dark outline, sized in
reference units). Run from the source tree:

    python3 tools/gen_panel_sprites.py
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_sprites as g  # noqa: E402
from gen_sprites import INK, circle, ellipse, heart, path, picture, poly, rect, star  # noqa: E402


def button(name, fill, shade):
    picture(name, 340, 130, rect(4, 10, 332, 116, shade, rx=40, sw=4) + rect(4, 4, 332, 108, fill, rx=40, sw=4)
            + rect(24, 14, 292, 22, "#ffffff", rx=11, stroke=None, extra=' fill-opacity="0.35"'))


def clock_face(cx, cy, r, sw=4):
    return (circle(cx, cy, r, "#ffffff", sw=sw) + path(f"M{cx},{cy} L{cx},{cy - r * 0.65} M{cx},{cy} L{cx + r * 0.45},{cy + r * 0.2}",
                                                      "none", sw=sw + 2))


def person(cx, cy, s, shirt="#4dabf7"):
    return (circle(cx, cy - s * 0.35, s * 0.3, "#ffd8b5", sw=3)
            + path(f"M{cx - s * 0.55},{cy + s * 0.6} Q{cx - s * 0.55},{cy} {cx},{cy} Q{cx + s * 0.55},{cy} {cx + s * 0.55},{cy + s * 0.6} Z",
                   shirt, sw=3))


def play_mark(cx, cy, s, fill="#ffffff"):
    return poly([(cx - s * 0.4, cy - s * 0.5), (cx + s * 0.55, cy), (cx - s * 0.4, cy + s * 0.5)], fill, sw=3)


def ruby_shape(cx, cy, s):
    return (poly([(cx - s, cy - s * 0.35), (cx - s * 0.5, cy - s * 0.85), (cx + s * 0.5, cy - s * 0.85), (cx + s, cy - s * 0.35),
                  (cx, cy + s)], "#e03170", sw=3)
            + poly([(cx - s * 0.5, cy - s * 0.35), (cx + s * 0.5, cy - s * 0.35), (cx, cy + s * 0.7)], "#f783ac", sw=2))


def pudding(cx, cy, s):
    return (path(f"M{cx - s},{cy + s * 0.7} L{cx - s * 0.7},{cy - s * 0.5} L{cx + s * 0.7},{cy - s * 0.5} L{cx + s},{cy + s * 0.7} Z",
                 "#ffd43b", sw=4)
            + path(f"M{cx - s * 0.7},{cy - s * 0.5} Q{cx},{cy - s * 1.0} {cx + s * 0.7},{cy - s * 0.5} L{cx + s * 0.55},{cy - s * 0.15} "
                   f"Q{cx},{cy - s * 0.4} {cx - s * 0.55},{cy - s * 0.15} Z", "#8b4513", sw=3)
            + ellipse(cx, cy + s * 0.75, s * 1.2, s * 0.25, "#ffffff", sw=3) + circle(cx, cy - s * 0.85, s * 0.18, "#e03131", sw=2))


def ice_cream(cx, cy, s):
    return (poly([(cx - s * 0.55, cy), (cx + s * 0.55, cy), (cx, cy + s * 1.2)], "#e8a955", sw=4)
            + circle(cx - s * 0.25, cy - s * 0.2, s * 0.42, "#ffc9de", sw=3) + circle(cx + s * 0.25, cy - s * 0.2, s * 0.42, "#d0ebff", sw=3)
            + circle(cx, cy - s * 0.6, s * 0.42, "#fff3bf", sw=3))


def flame_shape(cx, cy, s, fill="#ff922b"):
    return path(f"M{cx},{cy + s} C{cx - s * 0.9},{cy + s} {cx - s * 0.8},{cy} {cx - s * 0.35},{cy - s * 0.5} "
                f"C{cx - s * 0.3},{cy} {cx},{cy} {cx},{cy} C{cx - s * 0.1},{cy - s * 0.5} {cx + s * 0.1},{cy - s * 0.8} {cx + s * 0.2},{cy - s} "
                f"C{cx + s * 0.5},{cy - s * 0.4} {cx + s * 0.9},{cy} {cx + s * 0.7},{cy + s * 0.5} C{cx + s * 0.6},{cy + s * 0.9} {cx + s * 0.3},{cy + s} {cx},{cy + s} Z",
                fill, sw=4)


def boosters():
    picture("booster_anti_overcook", 140, 140, circle(70, 70, 62, "#d0ebff", sw=5) + flame_shape(70, 72, 38, "#74c0fc")
            + path("M30,110 L110,30", "none", stroke="#1c7ed6", sw=9))
    picture("booster_double_coin", 140, 140, circle(70, 70, 62, "#fff3bf", sw=5) + g.coin(55, 78, 30, sw=4) + g.coin(85, 60, 30, sw=4))
    picture("booster_instant_cook", 140, 140, circle(70, 70, 62, "#ffe8cc", sw=5)
            + poly([(78, 18), (40, 78), (66, 78), (58, 122), (100, 58), (72, 58)], "#fcc419", sw=4))
    picture("booster_auto_serve", 140, 140, circle(70, 70, 62, "#d3f9d8", sw=5) + ellipse(70, 88, 42, 14, "#ffffff", sw=4)
            + path("M36,80 Q70,30 104,80 Z", "#adb5bd", sw=4) + path("M88,30 A22,22 0 1 1 62,26", "none", stroke="#2b8a3e", sw=6)
            + poly([(56, 16), (70, 26), (56, 36)], "#2b8a3e", sw=2))
    picture("booster_pudding", 150, 150, circle(75, 75, 68, "#fff0f6", sw=5) + pudding(75, 80, 34))
    picture("booster_ice_cream", 150, 150, circle(75, 75, 68, "#e7f5ff", sw=5) + ice_cream(75, 72, 34))
    picture("booster_slot", 180, 180, rect(6, 6, 168, 168, "#fff8e7", rx=34, sw=5) + rect(18, 18, 144, 144, "#ffe8b0", rx=26, stroke=None))
    picture("booster_locked", 140, 140, circle(70, 70, 62, "#dee2e6", sw=5) + circle(70, 70, 40, "#ced4da", stroke="#adb5bd", sw=4))
    picture("badge", 64, 64, circle(32, 32, 28, "#e03131", sw=4))
    picture("icon_plus", 56, 56, circle(28, 28, 25, "#40c057", sw=4) + path("M28,14 L28,42 M14,28 L42,28", "none", stroke="#ffffff", sw=7))
    picture("icon_lock", 90, 90, path("M28,42 L28,30 A17,17 0 0 1 62,30 L62,42", "none", sw=8)
            + rect(18, 40, 54, 42, "#fab005", rx=8, sw=4) + circle(45, 58, 6, INK, stroke=None))
    picture("icon_cross", 64, 64, circle(32, 32, 28, "#f03e3e", sw=4) + path("M20,20 L44,44 M44,20 L20,44", "none", stroke="#ffffff", sw=7))
    picture("tag_recommend", 160, 44, rect(3, 3, 154, 38, "#ff922b", rx=19, sw=3) + star(24, 22, 13, "#ffd43b", sw=2)
            + rect(44, 16, 96, 12, "#ffffff", rx=6, stroke=None))
    picture("ruby", 70, 70, ruby_shape(35, 37, 28))


def continue_items():
    for suffix, tint in (("", "#fff3bf"), ("_ad", "#e5dbff")):
        video = (rect(118, 128, 62, 48, "#7048e8", rx=10, sw=3) + play_mark(149, 152, 26)) if suffix else ""
        picture("item_add_customers" + suffix, 200, 200, circle(100, 100, 92, tint, sw=6) + person(76, 100, 60, "#4dabf7")
                + person(124, 104, 56, "#ff8787") + g.rect(138, 30, 44, 44, "#40c057", rx=22, sw=3)
                + path("M160,40 L160,64 M148,52 L172,52", "none", stroke="#ffffff", sw=6) + video)
        picture("item_add_seconds" + suffix, 200, 200, circle(100, 100, 92, tint, sw=6) + clock_face(96, 104, 56, sw=5)
                + g.rect(138, 30, 44, 44, "#40c057", rx=22, sw=3)
                + path("M160,40 L160,64 M148,52 L172,52", "none", stroke="#ffffff", sw=6) + video)
        picture("item_second_chance" + suffix, 200, 200, circle(100, 100, 92, tint, sw=6) + heart(100, 106, 52, sw=5)
                + path("M62,62 A52,52 0 1 1 52,120", "none", stroke="#2b8a3e", sw=8)
                + poly([(44, 46), (72, 60), (48, 80)], "#2b8a3e", sw=2) + video)


def panels():
    picture("popup_shade", 108, 192, rect(0, 0, 108, 192, "#1a1410", stroke=None, extra=' fill-opacity="0.55"'))
    picture("popup_frame", 900, 1000, rect(8, 8, 884, 984, "#fff8e7", rx=60, sw=10) + rect(34, 34, 832, 120, "#ffb347", rx=40, stroke=None)
            + rect(34, 34, 832, 120, "none", rx=40, sw=5))
    picture("choice_frame", 800, 380, rect(5, 5, 790, 370, "#ffffff", rx=40, stroke="#f0d9a8", sw=6))
    picture("tut_bubble", 860, 620, rect(6, 6, 848, 560, "#ffffff", rx=50, sw=8) + poly([(380, 560), (430, 614), (480, 560)], "#ffffff", sw=8)
            + rect(372, 548, 116, 16, "#ffffff", stroke=None))
    # Faces dark enough for white labels (4.5:1 or better).
    button("btn_green", "#2a8039", "#1b5e26")
    button("btn_red", "#c92a2a", "#8a1c1c")
    button("btn_blue", "#1971c2", "#0b4f8a")
    picture("btn_video", 340, 130, rect(4, 10, 332, 116, "#4c2fa0", rx=40, sw=4) + rect(4, 4, 332, 108, "#7048e8", rx=40, sw=4)
            + rect(26, 26, 74, 64, "#ffffff", rx=14, sw=3) + play_mark(64, 58, 34, "#845ef7"))
    picture("btn_close", 100, 100, circle(50, 50, 44, "#ff6b6b", sw=5) + path("M32,32 L68,68 M68,32 L32,68", "none", stroke="#ffffff", sw=10))
    picture("btn_pause", 120, 120, circle(60, 60, 54, "#ffd43b", sw=5) + rect(38, 34, 16, 52, "#ffffff", rx=5, sw=3)
            + rect(66, 34, 16, 52, "#ffffff", rx=5, sw=3))
    picture("win_ribbon", 860, 180, poly([(10, 40), (120, 40), (90, 100), (120, 160), (10, 160), (50, 100)], "#e03131", sw=5)
            + poly([(850, 40), (740, 40), (770, 100), (740, 160), (850, 160), (810, 100)], "#e03131", sw=5)
            + rect(90, 14, 680, 140, "#ff6b6b", rx=30, sw=6) + star(430, 14, 30, "#ffd43b", sw=4))
    picture("card_gold", 560, 150, rect(5, 5, 550, 140, "#fff3bf", rx=40, sw=6))
    picture("card_exp", 560, 150, rect(5, 5, 550, 140, "#e7f5ff", rx=40, sw=6))
    picture("icon_star", 100, 100, star(50, 53, 46, "#74c0fc", sw=4))
    bits = "".join(rect(x, y, 18, 30, c, rx=4, stroke=None, extra=f' transform="rotate({a} {x + 9} {y + 15})"')
                   for x, y, c, a in ((60, 80, "#ff6b6b", 20), (180, 40, "#ffd43b", -30), (320, 120, "#51cf66", 45), (460, 60, "#4dabf7", -10),
                                      (600, 140, "#cc5de8", 30), (760, 70, "#ff922b", -40), (880, 130, "#ffd43b", 15), (130, 260, "#4dabf7", 60),
                                      (400, 300, "#ff6b6b", -20), (700, 280, "#51cf66", 10), (900, 330, "#cc5de8", -50), (250, 400, "#ff922b", 35)))
    picture("confetti", 1000, 500, bits)
    picture("piggy_bank", 420, 380, ellipse(210, 210, 170, 130, "#ffa8c5", sw=8) + circle(360, 190, 50, "#ff8fb1", sw=6)
            + circle(350, 180, 8, INK, stroke=None) + circle(372, 180, 8, INK, stroke=None) + circle(280, 140, 12, INK, stroke=None)
            + rect(170, 80, 90, 18, INK, rx=9, stroke=None) + rect(100, 310, 40, 60, "#ffa8c5", rx=12, sw=6)
            + rect(270, 310, 40, 60, "#ffa8c5", rx=12, sw=6) + ruby_shape(215, 40, 30))
    picture("lose_mascot", 420, 420, circle(210, 230, 150, "#ffd8b5", sw=8) + rect(100, 40, 220, 110, "#ffffff", rx=50, sw=8)
            + circle(160, 220, 16, INK, stroke=None) + circle(260, 220, 16, INK, stroke=None)
            + path("M150,320 Q210,270 270,320", "none", sw=10) + path("M262,246 q10,30 0,40 q-10,-10 0,-40", "#74c0fc", sw=3))
    picture("icon_season_pass", 120, 120, rect(10, 24, 100, 72, "#ffd43b", rx=14, sw=5) + star(60, 60, 24, "#ff922b", sw=3))
    picture("icon_glow", 150, 150, circle(75, 75, 70, "#fff3bf", stroke=None, extra=' fill-opacity="0.6"'))
    for name, fill, mark in (("event_slot_done", "#51cf66", ""), ("event_slot_next", "#ffd43b", ""),
                             ("event_slot_locked", "#ced4da", "")):
        picture(name, 120, 120, circle(60, 60, 54, fill, sw=5) + mark)
    picture("breach_ring", 220, 220, circle(110, 110, 100, "none", stroke="#ff6b6b", sw=12)
            + circle(110, 110, 84, "none", stroke="#ffffff", sw=5, extra=' stroke-dasharray="18 12"'))
    picture("event_slot_focus", 150, 150, circle(75, 75, 68, "none", stroke="#ff922b", sw=10))


def level_hud():
    picture("progress_back", 200, 40, rect(3, 3, 194, 34, "#3b2a20", rx=17, stroke=None) + rect(8, 8, 184, 24, "#6b5447", rx=12, stroke=None))
    picture("progress_fill", 190, 30, rect(0, 0, 190, 30, "#51cf66", rx=15, stroke=None)
            + rect(8, 4, 174, 7, "#ffffff", rx=3, stroke=None, extra=' fill-opacity="0.45"'))
    picture("progress_full", 210, 50, rect(4, 4, 202, 42, "none", rx=21, stroke="#ffd43b", sw=6) + star(196, 14, 12, "#ffd43b", sw=2))
    hand = (path("M30,86 L18,50 Q14,40 24,38 Q32,37 35,46 L40,60 L36,16 Q35,6 45,6 Q54,6 55,16 L58,44 L60,36 Q62,28 70,29 "
                 "Q78,30 78,40 L78,46 Q80,40 87,41 Q94,43 93,52 L90,80 Q86,96 70,98 L44,98 Q34,96 30,86 Z", "#ffffff", sw=5))
    picture("hint_hand", 100, 100, hand)
    picture("upgrade_mark", 50, 50, circle(25, 25, 22, "#40c057", sw=3) + poly([(25, 9), (39, 26), (30, 26), (30, 40), (20, 40), (20, 26), (11, 26)],
                                                                              "#ffffff", sw=2))


# The boosters of the shop and of the level's booster slots, each of which has a locked look.
LOCKABLE = ("booster_anti_overcook", "booster_double_coin", "booster_instant_cook", "booster_auto_serve",
            "booster_pudding", "booster_ice_cream", "item_add_customers", "item_add_seconds", "item_second_chance")


def greyed(body):
    """The drawing in greys, lighter than its colours, its outline kept: a thing not yet to be had."""
    def grey(m):
        colour = m.group(0)
        if colour.lower() == INK:
            return colour
        r, gr, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
        v = round(120 + 0.5 * (0.3 * r + 0.59 * gr + 0.11 * b))
        return f"#{v:02x}{v:02x}{v:02x}"
    return re.sub(r"#[0-9a-fA-F]{6}\b", grey, body)


def locked_looks():
    """Each lockable booster in greys ("<name>_grey", where the slot draws its own lock over it) and in
    greys with a lock in its lower right ("<name>_locked"), so that locked boosters stay told apart."""
    for name in LOCKABLE:
        m = re.match(r'<svg[^>]* width="([\d.]+)" height="([\d.]+)"[^>]*>(.*)</svg>', g.PICTURES[name], re.S)
        w, h, body = float(m.group(1)), float(m.group(2)), m.group(3)
        w, h = int(w) if w.is_integer() else w, int(h) if h.is_integer() else h
        grey = greyed(body)
        picture(name + "_grey", w, h, grey)
        s = w * 0.42 / 90  # the lock: icon_lock's drawing, 42 % of the picture
        lock = (path("M28,42 L28,30 A17,17 0 0 1 62,30 L62,42", "none", sw=8)
                + rect(18, 40, 54, 42, "#fab005", rx=8, sw=4) + circle(45, 58, 6, INK, stroke=None))
        picture(name + "_locked", w, h, grey + f'<g transform="translate({w * 0.56:.1f},{h * 0.54:.1f}) scale({s:.3f})">{lock}</g>')


def main():
    boosters()
    continue_items()
    locked_looks()
    panels()
    level_hud()
    g.write_pictures()
    return 0


if __name__ == "__main__":
    sys.exit(main())
