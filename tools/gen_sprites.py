#!/usr/bin/env python3
"""Writes the game's sprite pictures, assets/Sprites/<name>.svg, from the drawings below.

Every picture is flat shapes with a dark outline, sized (width and height of the <svg>) in reference
units of the 1080x1920 canvas, which is the size the game draws it at (a world unit is 100). The
window rasterises each file once per window scale. Run from the source tree:

    python3 tools/gen_sprites.py            # rewrites assets/Sprites/*.svg that this script makes

Hand-drawn pictures can sit beside the generated ones: the script only writes the names it draws.
"""
import math
import os
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Sprites")
INK = "#3b2a20"  # outline colour
PICTURES = {}


def picture(name, w, h, body, defs=""):
    PICTURES[name] = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
        + (f"<defs>{defs}</defs>" if defs else "")
        + body
        + "</svg>\n"
    )


def rect(x, y, w, h, fill, rx=0, stroke=INK, sw=3, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}"{s}{extra}/>'


def circle(cx, cy, r, fill, stroke=INK, sw=3, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{s}{extra}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=3, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}"{s}{extra}/>'


def path(d, fill, stroke=INK, sw=3, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{s}{extra}/>'


def poly(points, fill, stroke=INK, sw=3):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"/>'


def star(cx, cy, r, fill, points=5, inner=0.45, sw=3):
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + i * math.pi / points
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts, fill, sw=sw)


def heart(cx, cy, s, fill="#e8384f", sw=3):
    d = (f"M{cx},{cy + s * 0.8} C{cx - s * 1.3},{cy - s * 0.1} {cx - s * 0.7},{cy - s * 1.0} {cx},{cy - s * 0.35} "
         f"C{cx + s * 0.7},{cy - s * 1.0} {cx + s * 1.3},{cy - s * 0.1} {cx},{cy + s * 0.8} Z")
    return path(d, fill, sw=sw)


def coin(cx, cy, r, sw=3, mark="$"):
    return (circle(cx, cy, r, "#f5c542", sw=sw) + circle(cx, cy, r * 0.72, "#f9d86b", stroke="#c99a1c", sw=sw * 0.7)
            + f'<rect x="{cx - r * 0.12}" y="{cy - r * 0.42}" width="{r * 0.24}" height="{r * 0.84}" rx="{r * 0.1}" fill="#c99a1c"/>')


def smoke(cx, cy, s):
    return (circle(cx - s * 0.5, cy, s * 0.45, "#8d8d8d", stroke="#5a5a5a", sw=2)
            + circle(cx + s * 0.1, cy - s * 0.45, s * 0.55, "#a2a2a2", stroke="#5a5a5a", sw=2)
            + circle(cx + s * 0.6, cy + s * 0.05, s * 0.4, "#b5b5b5", stroke="#5a5a5a", sw=2))


# ---------------------------------------------------------------- food

TOAST_STATES = {"raw": "#f3dfb0", "cooking": "#e6bd6c", "ready": "#cf8f3c", "warning": "#a8642a", "burned": "#3a2a22"}


def toast_slice(x, y, w, h, crumb, crust="#b8742f", sw=3):
    """A slice of bread: a loaf top (two bumps) over a square body."""
    r = w * 0.28
    d = (f"M{x},{y + h} L{x},{y + r} Q{x},{y} {x + r * 1.2},{y + r * 0.2} Q{x + w / 2},{y - r * 0.4} "
         f"{x + w - r * 1.2},{y + r * 0.2} Q{x + w},{y} {x + w},{y + r} L{x + w},{y + h} Z")
    inner = w * 0.12
    d2 = (f"M{x + inner},{y + h - inner} L{x + inner},{y + r + inner * 0.5} Q{x + inner},{y + inner} "
          f"{x + r * 1.2},{y + r * 0.2 + inner} Q{x + w / 2},{y - r * 0.4 + inner * 1.4} {x + w - r * 1.2},{y + r * 0.2 + inner} "
          f"Q{x + w - inner},{y + inner} {x + w - inner},{y + r + inner * 0.5} L{x + w - inner},{y + h - inner} Z")
    return path(d, crust, sw=sw) + path(d2, crumb, stroke=None)


def plate_under(w, h, cx=None, cy=None, rx=None, ry=None):
    cx = w / 2 if cx is None else cx
    cy = h * 0.72 if cy is None else cy
    rx = w * 0.47 if rx is None else rx
    ry = h * 0.24 if ry is None else ry
    return ellipse(cx, cy, rx, ry, "#ffffff") + ellipse(cx, cy - ry * 0.1, rx * 0.7, ry * 0.6, "#eef1f5", stroke="#c7ccd4", sw=2)


def toast_dish(topping=None):
    w, h = 75, 60
    body = plate_under(w, h)
    body += toast_slice(15, 6, 45, 42, "#e9b866", sw=2.5)
    if topping == "jam":
        body += path("M22,24 Q37,14 52,24 Q56,36 46,40 Q37,46 28,40 Q18,36 22,24 Z", "#d7263d", sw=2)
        body += circle(30, 28, 3, "#ff6b7f", stroke=None)
    elif topping == "butter":
        body += rect(27, 22, 22, 14, "#ffe066", rx=3, sw=2) + rect(30, 24, 8, 4, "#fff3b0", stroke=None)
    elif topping == "cheese":
        body += poly([(20, 20), (55, 18), (52, 40), (22, 42)], "#ffc83d", sw=2)
        body += circle(30, 28, 3, "#e0a21f", stroke=None) + circle(44, 34, 2.5, "#e0a21f", stroke=None)
    elif topping == "egg":
        body += path("M20,30 Q18,18 32,18 Q40,12 50,20 Q60,26 52,38 Q42,46 30,42 Q20,40 20,30 Z", "#ffffff", sw=2)
        body += circle(37, 30, 7, "#ffb000", sw=2)
    return w, h, body


def coffee_cup(w, h, level=1.0, drink="#6f4325", cup="#ffffff", sw=2.5, foam=True):
    cx = w / 2
    top, bottom = h * 0.3, h * 0.9
    body = ellipse(cx, h * 0.92, w * 0.42, h * 0.07, "#e6e9ee", sw=2)
    body += path(f"M{w * 0.74},{h * 0.45} q{w * 0.2},0 {w * 0.16},{h * 0.17} q-{w * 0.04},{h * 0.14} -{w * 0.18},{h * 0.1}",
                 "none", sw=sw * 1.6)
    body += path(f"M{w * 0.2},{top} L{w * 0.8},{top} L{w * 0.72},{bottom} L{w * 0.28},{bottom} Z", cup, sw=sw)
    if level > 0:
        y = top + (bottom - top) * (1 - level) + 3
        body += ellipse(cx, y + 1, w * 0.28, h * 0.05, drink, stroke=None)
        if foam and level >= 1:
            body += ellipse(cx, y, w * 0.22, h * 0.035, "#d9a66b", stroke=None)
    body += ellipse(cx, top, w * 0.3, h * 0.05, "none", sw=sw)
    return body


def soda_cup(w, h, level=1.0, drink="#c0392b", sw=2.5):
    top, bottom = h * 0.22, h * 0.95
    body = ""
    body += path(f"M{w * 0.58},{h * 0.02} L{w * 0.5},{top + 4}", "none", stroke="#e74c3c", sw=4)
    body += path(f"M{w * 0.2},{top} L{w * 0.8},{top} L{w * 0.7},{bottom} L{w * 0.3},{bottom} Z", "#f4f6f8", sw=sw)
    if level > 0:
        y = top + (bottom - top) * (1 - level)
        body += path(f"M{w * 0.2 + (y - top) * 0.14},{y} L{w * 0.8 - (y - top) * 0.14},{y} L{w * 0.7},{bottom - 2} "
                     f"L{w * 0.3},{bottom - 2} Z", drink, stroke=None)
    body += rect(w * 0.26, h * 0.5, w * 0.48, h * 0.16, "#e74c3c", rx=3, stroke=None)
    body += rect(w * 0.15, top - h * 0.07, w * 0.7, h * 0.08, "#ecf0f1", rx=3, sw=sw)
    return body


def bun_half(x, y, w, h, top=True, sw=2.5):
    if top:
        d = f"M{x},{y + h} Q{x},{y} {x + w / 2},{y} Q{x + w},{y} {x + w},{y + h} Z"
        seeds = "".join(ellipse(x + w * f, y + h * g, 2.2, 1.2, "#fff5d6", stroke=None)
                        for f, g in ((0.3, 0.4), (0.5, 0.3), (0.7, 0.45), (0.42, 0.6), (0.6, 0.62)))
        return path(d, "#e8a44c", sw=sw) + seeds
    return rect(x, y, w, h, "#e8a44c", rx=h * 0.45, sw=sw)


def patty(x, y, w, h, colour="#6b3a1e", sw=2.5):
    return rect(x, y, w, h, colour, rx=h * 0.5, sw=sw)


def burger_dish(lettuce=False, cheese=False, bottom_only=False):
    w, h = 75, 60
    body = plate_under(w, h, cy=h * 0.8, ry=h * 0.17)
    body += bun_half(14, 40, 47, 11, top=False)
    if not bottom_only:
        body += patty(11, 32, 53, 11)
        if cheese:
            body += poly([(12, 32), (63, 32), (58, 39), (46, 34), (34, 40), (20, 34)], "#ffc83d", sw=2)
        if lettuce:
            body += path("M10,31 q6,-6 11,0 q6,-6 11,0 q6,-6 11,0 q6,-6 11,0 q6,-6 11,0", "#5fbf3a", sw=2.5)
        body += bun_half(12, 8, 51, 24, top=True)
    return w, h, body


def hotdog_dish(sausage=True, mustard=False):
    w, h = 75, 60
    body = plate_under(w, h, cy=h * 0.78, ry=h * 0.18)
    body += rect(8, 28, 59, 20, "#e8a44c", rx=10, sw=2.5)
    if sausage:
        body += rect(4, 22, 67, 12, "#c2452d", rx=6, sw=2.5)
        if mustard:
            body += path("M10,27 q5,-5 10,0 q5,5 10,0 q5,-5 10,0 q5,5 10,0 q5,-5 10,0 q5,5 8,0", "none",
                         stroke="#ffd21f", sw=3.5)
    body += rect(8, 34, 59, 12, "#f0b460", rx=6, stroke=None)
    return w, h, body


def fries_box(w, h, sw=2.5, colour="#ffd24a"):
    body = ""
    for i, x in enumerate(range(int(w * 0.26), int(w * 0.74), int(max(4, w * 0.08)))):
        top = h * (0.08 + 0.08 * ((i * 7) % 3))
        body += rect(x, top, w * 0.08, h * 0.5, colour, rx=1.5, sw=1.5)
    body += path(f"M{w * 0.2},{h * 0.38} L{w * 0.8},{h * 0.38} L{w * 0.72},{h * 0.95} L{w * 0.28},{h * 0.95} Z", "#e23b2e", sw=sw)
    body += path(f"M{w * 0.36},{h * 0.56} q{w * 0.14},{h * 0.12} {w * 0.28},0", "none", stroke="#ffd24a", sw=3)
    return body


# ---------------------------------------------------------------- pictures


def furniture():
    picture("chair", 120, 80, rect(10, 8, 100, 40, "#b5651d", rx=14) + rect(18, 44, 12, 32, "#8a4b16", rx=3)
            + rect(90, 44, 12, 32, "#8a4b16", rx=3) + rect(16, 14, 88, 10, "#d4843a", rx=5, stroke=None))
    board = (rect(4, 4, 232, 86, "#fffaf0", rx=20, sw=4) + rect(11, 11, 218, 72, "#fff3d6", rx=14, stroke=None)
             + path("M100,88 L112,98 L124,88", "#fffaf0", sw=4))
    picture("order_board", 240, 100, board)
    picture("icon_heart", 45, 45, heart(22.5, 24, 17))
    picture("icon_tick", 45, 45, circle(22.5, 22.5, 19, "#37b24d") + path("M12,23 L20,31 L33,15", "none", stroke="#ffffff", sw=5))
    picture("bar_back", 18, 80, rect(1.5, 1.5, 15, 77, "#4a3b33", rx=6, sw=2))
    for name, c in (("bar_green", "#40c057"), ("bar_yellow", "#fcc419"), ("bar_red", "#f03e3e")):
        picture(name, 14, 80, rect(1, 1, 12, 78, c, rx=5, stroke=None) + rect(3, 4, 3, 70, "#ffffff", rx=1.5, stroke=None,
                                                                            extra=' fill-opacity="0.45"'))
    tray = rect(4, 10, 92, 46, "#d8dee6", rx=12) + rect(10, 16, 80, 34, "#f4f6f8", rx=9, stroke="#aab3bf", sw=2)
    for lv, rim in ((1, "#d8dee6"), (2, "#9ad0ff"), (3, "#ffd66b")):
        picture(f"plate_lv{lv}", 100, 60, ellipse(50, 34, 46, 22, rim) + ellipse(50, 32, 34, 14, "#ffffff", stroke="#c7ccd4", sw=2))
    picture("plate", 100, 60, ellipse(50, 34, 46, 22, "#d8dee6") + ellipse(50, 32, 34, 14, "#ffffff", stroke="#c7ccd4", sw=2))
    del tray
    bin_body = (path("M20,30 L90,30 L82,114 L28,114 Z", "#5c7080", sw=4)
                + "".join(path(f"M{x},42 L{x - 2 if x > 55 else x + 2},104", "none", stroke="#3e4e5b", sw=4) for x in (40, 55, 70))
                + rect(12, 16, 86, 16, "#6e8596", rx=6, sw=4) + rect(44, 6, 22, 12, "#6e8596", rx=4, sw=3))
    picture("trash_bin", 110, 120, bin_body)
    # Open, with the tossed dish dropping in: the lid swung up to the left, scraps over the rim.
    open_body = (path("M20,30 L90,30 L82,114 L28,114 Z", "#5c7080", sw=4)
                 + "".join(path(f"M{x},42 L{x - 2 if x > 55 else x + 2},104", "none", stroke="#3e4e5b", sw=4) for x in (40, 55, 70))
                 + ellipse(55, 30, 36, 7, "#2b3640", sw=3)
                 + '<g transform="rotate(-35 14 26)">' + rect(0, 18, 86, 14, "#6e8596", rx=6, sw=4) + "</g>"
                 + toast_slice(52, 4, 22, 22, "#cf8f3c", sw=2) + circle(40, 14, 6, "#d7263d", sw=2)
                 + path("M68,2 L72,10 M80,6 L76,12 M46,0 L48,8", "none", stroke=INK, sw=2.5))
    picture("trash_bin_open", 110, 120, open_body)


def floors():
    def floor(name, a, b, wall, counter, trim):
        # The tiles: one field of the first colour with the squares of the second on it.
        tiles = rect(0, 990, 1080, 930, a, stroke=None) + path("".join(
            f"M{x},{y} h90 v90 h-90 Z" for x in range(0, 1080, 90) for y in range(990, 1920, 90)
            if (x // 90 + y // 90) % 2 == 1), b, stroke=None)
        body = (tiles
                + rect(0, 0, 1080, 420, wall, stroke=None)
                + path("".join(f"M{x},0 h40 v420 h-40 Z" for x in range(20, 1080, 120)), trim, stroke=None, extra=' fill-opacity="0.25"')
                + rect(0, 400, 1080, 40, trim, stroke=None)
                # the dining floor where customers sit
                + rect(0, 440, 1080, 470, "#f3e3c3", stroke=None)
                + path("".join(f"M{x},440 h4 v470 h-4 Z" for x in range(0, 1080, 60)), "#e2cca2", stroke=None)
                # the kitchen counter
                + rect(0, 900, 1080, 90, counter, stroke=None) + rect(0, 900, 1080, 12, "#ffffff", stroke=None,
                                                                      extra=' fill-opacity="0.35"')
                + rect(0, 986, 1080, 10, INK, stroke=None, extra=' fill-opacity="0.35"'))
        picture(name, 1080, 1920, body)

    floor("floor_breakfast_cafe", "#f7efe2", "#efe0c8", "#f2b5a0", "#c0763f", "#ffffff")
    floor("floor_burger_joint", "#f4f4f4", "#d94c4c", "#7ec4cf", "#5b6c7d", "#ffffff")
    floor("restaurant_floor", "#f4f4f4", "#dddddd", "#c8d6e5", "#8395a7", "#ffffff")


def hud():
    picture("coin", 40, 40, coin(20, 20, 17, sw=2.5))
    picture("coin_double", 40, 40, coin(16, 22, 14, sw=2) + coin(24, 17, 14, sw=2))
    picture("dish_prop", 40, 35, ellipse(20, 22, 18, 10, "#ffffff", sw=2.5) + ellipse(20, 20, 11, 5, "#eef1f5", stroke="#c7ccd4", sw=1.5)
            + path("M10,16 q10,-14 20,0", "#f5c542", sw=2.5))
    picture("goal_gold", 110, 110, coin(55, 55, 46, sw=4))
    picture("goal_heart", 110, 110, heart(55, 58, 40, sw=4))
    picture("goal_dish", 110, 110, ellipse(55, 72, 48, 22, "#ffffff", sw=4) + path("M20,62 Q55,0 90,62 Z", "#c9d1dc", sw=4)
            + circle(55, 26, 7, "#c9d1dc", sw=3))
    clock = circle(55, 58, 44, "#ffffff", sw=5) + path("M55,58 L55,30 M55,58 L75,66", "none", sw=6) + rect(45, 4, 20, 12, "#ffffff", rx=3, sw=4)
    picture("limit_time", 110, 110, clock)
    person = circle(55, 34, 20, "#ffd8b5", sw=4) + path("M18,100 Q18,60 55,60 Q92,60 92,100 Z", "#4dabf7", sw=4)
    picture("limit_customers", 110, 110, person)
    cross = path("M18,92 L92,18", "none", stroke="#f03e3e", sw=10)
    flame = path("M55,98 C20,98 22,60 40,40 C40,58 52,58 52,58 C46,40 56,22 62,10 C70,36 92,52 86,76 C82,92 70,98 55,98 Z",
                 "#ff922b", sw=4)
    picture("condition_no_burn", 110, 110, circle(55, 55, 48, "#fff5f5", stroke="#f03e3e", sw=6) + flame + cross)
    bin_small = (path("M32,38 L78,38 L72,96 L38,96 Z", "#5c7080", sw=4) + rect(26, 28, 58, 12, "#6e8596", rx=4, sw=4))
    picture("condition_no_toss", 110, 110, circle(55, 55, 48, "#fff5f5", stroke="#f03e3e", sw=6) + bin_small + cross)
    walker = (circle(58, 28, 11, "#ffd8b5", sw=3) + path("M58,40 L52,66 L40,92 M52,66 L66,92 M56,48 L38,56 M56,48 L74,58", "none", sw=7))
    picture("condition_no_leave", 110, 110, circle(55, 55, 48, "#fff5f5", stroke="#f03e3e", sw=6) + walker + cross)
    picture("condition_none", 110, 110, circle(55, 55, 48, "#f1f3f5", stroke="#adb5bd", sw=6)
            + path("M34,56 L50,72 L78,40", "none", stroke="#37b24d", sw=10))
    picture("combo_bar_back", 400, 60, rect(3, 3, 394, 54, "#3b2a20", rx=27, sw=0, stroke=None)
            + rect(10, 10, 380, 40, "#6b5447", rx=20, stroke=None))
    grad = ('<linearGradient id="g" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#ffd43b"/>'
            '<stop offset="1" stop-color="#ff6b6b"/></linearGradient>')
    picture("combo_bar_fill", 380, 40, rect(0, 0, 380, 40, "url(#g)", rx=20, stroke=None)
            + rect(10, 6, 360, 9, "#ffffff", rx=4, stroke=None, extra=' fill-opacity="0.45"'), defs=grad)
    picture("combo_pip", 30, 30, star(15, 16, 14, "#ffd43b", sw=2))
    for n, c in ((3, "#74c0fc"), (4, "#b197fc"), (5, "#ff8787")):
        picture(f"combo_{n}", 120, 60, rect(3, 6, 114, 48, c, rx=24, sw=4) + star(26, 30, 16, "#ffd43b", sw=2.5)
                + f'<rect x="48" y="18" width="{12 * n}" height="24" rx="6" fill="#ffffff" stroke="{INK}" stroke-width="3"/>')
    card = (rect(6, 6, 848, 608, "#fff8e7", rx=48, sw=8) + rect(26, 26, 808, 90, "#ffb347", rx=30, stroke=None)
            + rect(26, 26, 808, 90, "none", rx=30, sw=4)
            + "".join(rect(70, y, 720, 130, "#ffffff", rx=26, stroke="#f0d9a8", sw=4) for y in (140, 290, 440)))
    picture("goals_card", 860, 620, card)
    picture("clock_back", 70, 70, circle(35, 35, 32, "#ffffff", sw=4) + circle(35, 35, 26, "#e9ecef", stroke=None))
    for name, c in (("clock_cook", "#4dabf7"), ("clock_ready", "#51cf66"), ("clock_warning", "#ff6b6b")):
        picture(name, 60, 60, circle(30, 30, 30, c, stroke=None))


# Station bodies: one look per upgrade level (a brighter trim each level).
TRIMS = {1: "#adb5bd", 2: "#74c0fc", 3: "#ffd43b"}


def stations():
    for lv, trim in TRIMS.items():
        # Toaster: a chrome box with two slots on top; the toast shows above it (StationFood).
        body = (rect(10, 40, 130, 84, "#e9594f", rx=28, sw=4) + rect(22, 50, 106, 16, trim, rx=8, sw=3)
                + rect(34, 36, 34, 12, "#3b2a20", rx=5, stroke=None) + rect(82, 36, 34, 12, "#3b2a20", rx=5, stroke=None)
                + rect(132, 70, 12, 26, "#495057", rx=4, sw=2.5) + circle(75, 96, 9, "#ffffff", sw=3))
        picture(f"toaster_lv{lv}", 150, 130, body)
        # Coffee maker: one dispenser of the machine.
        picture(f"coffee_maker_lv{lv}", 80, 120, rect(10, 6, 60, 34, "#495057", rx=10, sw=3) + rect(34, 38, 12, 12, "#343a40", sw=2.5)
                + rect(14, 104, 52, 10, "#343a40", rx=4, sw=2.5) + circle(26, 22, 5, trim, sw=2) + circle(54, 22, 5, "#51cf66", sw=2))
        picture(f"coffee_machine_lv{lv}", 260, 150, rect(4, 4, 252, 142, "#868e96", rx=22, sw=4)
                + rect(16, 16, 228, 26, trim, rx=10, sw=3) + rect(16, 120, 228, 18, "#495057", rx=8, sw=3))
        picture(f"soda_tap_lv{lv}", 80, 120, rect(14, 6, 52, 30, "#e03131", rx=10, sw=3) + rect(34, 34, 12, 16, "#ced4da", sw=2.5)
                + rect(14, 104, 52, 10, "#343a40", rx=4, sw=2.5) + circle(40, 20, 7, trim, sw=2))
        picture(f"soda_fountain_lv{lv}", 260, 150, rect(4, 4, 252, 142, "#4dabf7", rx=22, sw=4)
                + rect(16, 16, 228, 26, trim, rx=10, sw=3) + rect(16, 120, 228, 18, "#1c7ed6", rx=8, sw=3))
        grill = (rect(6, 16, 128, 86, "#495057", rx=16, sw=4) + rect(16, 24, 108, 62, "#212529", rx=8, sw=3)
                 + "".join(path(f"M{x},28 L{x},82", "none", stroke="#868e96", sw=4) for x in range(28, 120, 16))
                 + rect(16, 90, 108, 8, trim, rx=4, stroke=None))
        picture(f"grill_lv{lv}", 140, 110, grill)
        sgrill = (rect(6, 16, 108, 78, "#495057", rx=16, sw=4) + rect(14, 24, 92, 54, "#212529", rx=8, sw=3)
                  + "".join(circle(x, 51, 6, "#868e96", stroke=None) for x in (30, 50, 70, 90))
                  + rect(14, 84, 92, 6, trim, rx=3, stroke=None))
        picture(f"sausage_grill_lv{lv}", 120, 100, sgrill)
        fryer = (rect(6, 30, 108, 76, "#adb5bd", rx=14, sw=4) + rect(16, 38, 88, 40, "#f2c14e", rx=8, sw=3)
                 + path("M28,40 L28,14 L92,14 L92,40", "none", stroke="#495057", sw=4) + rect(16, 88, 88, 8, trim, rx=4, stroke=None))
        picture(f"fryer_lv{lv}", 120, 110, fryer)
        tray = (rect(4, 30, 122, 66, "#a0522d", rx=14, sw=4) + rect(12, 38, 106, 50, "#d2a06a", rx=10, stroke=None)
                + rect(12, 88, 106, 4, trim, stroke=None)
                + bun_half(18, 20, 42, 24) + bun_half(66, 20, 42, 24) + bun_half(40, 40, 46, 26))
        picture(f"bun_tray_lv{lv}", 130, 100, tray)
        htray = (rect(4, 28, 112, 58, "#a0522d", rx=14, sw=4) + rect(12, 36, 96, 42, "#d2a06a", rx=10, stroke=None)
                 + rect(12, 78, 96, 4, trim, stroke=None)
                 + "".join(rect(18, y, 84, 16, "#e8a44c", rx=8, sw=2.5) for y in (20, 40, 58)))
        picture(f"hotdog_bun_tray_lv{lv}", 120, 90, htray)
    for base in ("bun_tray", "hotdog_bun_tray"):
        PICTURES[base] = PICTURES[f"{base}_lv1"]


def holders():
    def crate(w, h, contents, lv):
        return (rect(4, h * 0.3, w - 8, h * 0.66, "#b07d48", rx=12, sw=4) + contents
                + rect(4, h * 0.62, w - 8, h * 0.34, "#c8935a", rx=10, sw=4)
                + "".join(path(f"M{x},{h * 0.66} L{x},{h * 0.92}", "none", stroke="#8a5d30", sw=3) for x in (w * 0.33, w * 0.66))
                + rect(w * 0.38, h * 0.7, w * 0.24, h * 0.12, TRIMS[lv], rx=4, sw=2))

    for lv in TRIMS:
        bread = "".join(toast_slice(x, 10, 40, 46, TOAST_STATES["raw"], sw=2.5) for x in (22, 56, 88))
        picture(f"ingredient_1100_lv{lv}", 150, 120, crate(150, 120, bread, lv))
        pattys = "".join(patty(x, y, 50, 16, "#d9776a") for x, y in ((20, 30), (76, 30), (48, 46)))
        picture(f"ingredient_6_lv{lv}", 150, 110, crate(150, 110, pattys, lv))
        sausages = "".join(rect(18, y, 94, 14, "#e07a5f", rx=7, sw=2.5) for y in (22, 38))
        picture(f"ingredient_31_lv{lv}", 130, 100, crate(130, 100, sausages, lv))
        potatoes = "".join(ellipse(x, y, 20, 14, "#d4a55a", sw=2.5) for x, y in ((40, 36), (76, 32), (110, 38), (58, 50), (94, 52)))
        picture(f"ingredient_2300_lv{lv}", 150, 110, crate(150, 110, potatoes, lv))
    for i in ("1100", "6", "31", "2300"):
        PICTURES[f"ingredient_{i}"] = PICTURES[f"ingredient_{i}_lv1"]


def toppings():
    def jar(lid, fill, label_mark):
        return (rect(18, 22, 54, 60, fill, rx=14, sw=4) + rect(14, 10, 62, 16, lid, rx=6, sw=4)
                + rect(26, 40, 38, 26, "#ffffff", rx=6, sw=2.5) + label_mark)

    looks = {
        "5": jar("#e9ecef", "#c92a2a", circle(45, 53, 8, "#e03131", sw=2)),  # jam
        "15": (ellipse(45, 64, 40, 16, "#d0ebff", sw=4) + rect(18, 34, 54, 30, "#ffe066", rx=6, sw=4)
               + rect(24, 38, 20, 6, "#fff3bf", stroke=None)),  # butter
        "30": poly([(10, 70), (80, 70), (80, 44), (10, 30)], "#ffc83d") + circle(30, 55, 5, "#e0a21f", stroke=None)
        + circle(55, 60, 4, "#e0a21f", stroke=None) + circle(62, 50, 3, "#e0a21f", stroke=None),  # cheese
        "65": ellipse(45, 66, 40, 14, "#f1f3f5", sw=4) + "".join(ellipse(x, 50, 13, 17, "#fff9ef", sw=3) for x in (28, 45, 62)),  # eggs
        "7": "".join(path(f"M{x},70 Q{x - 18},40 {x},20 Q{x + 18},40 {x},70 Z", "#69db7c", sw=3) for x in (28, 45, 62))
        + path("M45,70 L45,24", "none", stroke="#2f9e44", sw=2),  # lettuce
        "8": "".join(rect(x, y, 40, 30, "#ffd43b", rx=3, sw=3) for x, y in ((14, 40), (26, 30), (38, 20))),  # cheese slices
        "32": (rect(30, 24, 30, 56, "#ffd43b", rx=10, sw=4) + path("M38,24 L45,6 L52,24 Z", "#f08c00", sw=3)
               + rect(34, 44, 22, 14, "#e67700", rx=3, stroke=None)),  # mustard bottle
    }
    for fid, art in looks.items():
        for lv in TRIMS:
            picture(f"topping_{fid}_lv{lv}", 90, 90, ellipse(45, 80, 38, 7, "#000000", stroke=None, extra=' fill-opacity="0.15"')
                    + art + (star(78, 14, 9, TRIMS[lv], sw=2) if lv > 1 else ""))
        PICTURES[f"topping_{fid}"] = PICTURES[f"topping_{fid}_lv1"]


def dishes():
    for name, top in (("toast", None), ("toast_jam", "jam"), ("toast_butter", "butter"), ("toast_cheese", "cheese"),
                      ("toast_egg", "egg")):
        w, h, body = toast_dish(top)
        picture(name, w, h, body)
    picture("coffee", 75, 60, coffee_cup(75, 60))
    picture("soda", 75, 60, soda_cup(75, 60))
    w, h, b = burger_dish(bottom_only=True)
    picture("bun", w, h, b)
    picture("burger_bun", w, h, b)  # the ingredient's upgrade tile
    for name, kw in (("burger", {}), ("burger_lettuce", {"lettuce": True}), ("burger_cheese", {"cheese": True}),
                     ("burger_deluxe", {"lettuce": True, "cheese": True})):
        w, h, b = burger_dish(**kw)
        picture(name, w, h, b)
    for name, kw in (("hotdog_bun", {"sausage": False}), ("hotdog", {}), ("hotdog_mustard", {"mustard": True})):
        w, h, b = hotdog_dish(**kw)
        picture(name, w, h, b)
        if name == "hotdog_bun":
            picture("hot_dog_bun", w, h, b)  # the ingredient's upgrade tile
    picture("fries", 75, 60, fries_box(75, 60))
    picture("sausage", 70, 30, rect(3, 5, 64, 20, "#c2452d", rx=10, sw=2.5) + path("M16,12 L24,18 M32,12 L40,18 M48,12 L56,18",
                                                                                 "none", stroke="#8f2d1c", sw=2))


# Food inside a station in each state: what the station shows while it works, waits and burns.
STATES = ("raw", "cooking", "ready", "warning", "burned")


def station_food():
    meat = {"raw": "#e9967a", "cooking": "#b5603a", "ready": "#7a3f1f", "warning": "#5a2d16", "burned": "#241711"}
    sausage = {"raw": "#f19b8a", "cooking": "#d9603f", "ready": "#b23a22", "warning": "#8a2a17", "burned": "#241711"}
    fries = {"raw": "#fff1b8", "cooking": "#ffe066", "ready": "#fcc419", "warning": "#e8a015", "burned": "#3a2a22"}
    for i, s in enumerate(STATES):
        glow = s == "warning"
        # Toast in the toaster's slots: it rises as it cooks.
        rise = (26, 18, 6, 6, 6)[i]
        body = "".join(toast_slice(x, rise + 4, 34, 50, TOAST_STATES[s], crust="#7a4a22" if s == "burned" else "#b8742f",
                                   sw=2.5) for x in (34, 82))
        if glow:
            body = rect(24, 0, 102, 60, "#ff6b6b", rx=20, stroke=None, extra=' fill-opacity="0.35"') + body
        if s == "burned":
            body += smoke(75, 16, 22)
        picture(f"food_1100_{s}", 150, 130, body)
        # Coffee pouring into a cup under the coffee maker's spout.
        level = (0.0, 0.45, 1.0, 1.0, 1.0)[i]
        cup = '<g transform="translate(12,56)">' + coffee_cup(56, 52, level, foam=s != "raw") + "</g>"
        if s in ("raw", "cooking"):
            cup = rect(37, 48, 6, 40, "#6f4325", rx=3, stroke=None) + cup
        picture(f"food_1000_{s}", 80, 120, cup)
        # Soda filling a cup under the tap.
        cup = '<g transform="translate(14,52)">' + soda_cup(52, 56, level) + "</g>"
        if s in ("raw", "cooking"):
            cup = rect(37, 48, 6, 40, "#c0392b", rx=3, stroke=None) + cup
        picture(f"food_2000_{s}", 80, 120, cup)
        # Patties on the grill.
        body = patty(34, 38, 72, 28, meat[s], sw=3)
        if s != "raw":
            body += path("M46,46 L58,58 M62,44 L76,58 M80,44 L92,56", "none", stroke="#3b2a20", sw=3)
        if glow:
            body = ellipse(70, 52, 48, 26, "#ff6b6b", stroke=None, extra=' fill-opacity="0.4"') + body
        if s == "burned":
            body += smoke(70, 26, 22)
        picture(f"food_6_{s}", 140, 110, body)
        # Sausages on the roller grill.
        body = "".join(rect(22, y, 76, 16, sausage[s], rx=8, sw=2.5) for y in (34, 56))
        if glow:
            body = rect(16, 28, 88, 50, "#ff6b6b", rx=14, stroke=None, extra=' fill-opacity="0.4"') + body
        if s == "burned":
            body += smoke(60, 22, 20)
        picture(f"food_31_{s}", 120, 100, body)
        # Fries in the basket.
        body = "".join(rect(x, 32 - (j % 3) * 5, 8, 30, fries[s], rx=2, sw=1.8) for j, x in enumerate(range(28, 92, 10)))
        body += path("M22,50 L98,50 L92,76 L28,76 Z", "#868e96", sw=3)
        if glow:
            body = rect(20, 20, 80, 60, "#ff6b6b", rx=14, stroke=None, extra=' fill-opacity="0.4"') + body
        if s == "burned":
            body += smoke(60, 18, 20)
        picture(f"food_2300_{s}", 120, 110, body)


# ---------------------------------------------------------------- customers

CUSTOMERS = {
    # id: skin, hair colour, hair style, shirt, extra
    100: ("#f1c27d", "#4b2e1e", "short", "#4dabf7", "tie"),
    101: ("#ffdbac", "#e8590c", "long", "#f783ac", "bow"),
    102: ("#8d5524", "#1b1b1b", "curly", "#51cf66", "glasses"),
    103: ("#e0ac69", "#f4d03f", "ponytail", "#b197fc", "earrings"),
    104: ("#c68642", "#7f8c8d", "bald", "#ffa94d", "moustache"),
    105: ("#ffe0bd", "#2c3e50", "bun", "#20c997", "glasses"),
    310000: ("#ffdbac", "#ffffff", "santa", "#e03131", "beard"),
}


def customer(skin, hair, style, shirt, extra, mood="calm"):
    """A customer: calm, happy (served), worried (patience running low) or angry (nearly gone)."""
    w, h = 130, 180
    cx = w / 2
    b = ""
    if style == "long":
        b += path(f"M{cx - 36},70 Q{cx - 44},130 {cx - 30},150 L{cx + 30},150 Q{cx + 44},130 {cx + 36},70 Z", hair)
    if style == "ponytail":
        b += ellipse(cx + 38, 70, 12, 26, hair)
    # body
    b += path(f"M{cx - 48},180 L{cx - 44},128 Q{cx - 40},110 {cx - 18},106 L{cx + 18},106 Q{cx + 40},110 {cx + 44},128 "
              f"L{cx + 48},180 Z", shirt, sw=4)
    b += path(f"M{cx - 14},106 L{cx},122 L{cx + 14},106", "#ffffff", sw=3)
    if extra == "tie":
        b += path(f"M{cx - 5},118 L{cx + 5},118 L{cx + 8},150 L{cx},160 L{cx - 8},150 Z", "#e03131", sw=2.5)
    b += rect(cx - 10, 92, 20, 18, skin, rx=6, sw=3)
    # head
    b += ellipse(cx - 34, 68, 7, 10, skin, sw=3) + ellipse(cx + 34, 68, 7, 10, skin, sw=3)
    b += ellipse(cx, 62, 34, 38, skin, sw=4)
    if style == "short":
        b += path(f"M{cx - 34},58 Q{cx - 34},22 {cx},22 Q{cx + 36},22 {cx + 34},58 Q{cx + 16},40 {cx - 10},44 Q{cx - 26},46 {cx - 34},58 Z", hair)
    elif style in ("long", "ponytail"):
        b += path(f"M{cx - 35},64 Q{cx - 36},22 {cx},22 Q{cx + 36},22 {cx + 35},64 Q{cx + 26},38 {cx},40 Q{cx - 26},38 {cx - 35},64 Z", hair)
    elif style == "curly":
        b += "".join(circle(cx + dx, 30 + dy, 12, hair, sw=3) for dx, dy in ((-24, 12), (-12, 2), (2, -2), (16, 2), (26, 12)))
    elif style == "bun":
        b += circle(cx, 18, 14, hair) + path(f"M{cx - 34},58 Q{cx - 34},24 {cx},24 Q{cx + 34},24 {cx + 34},58 Q{cx},36 {cx - 34},58 Z", hair)
    elif style == "bald":
        b += path(f"M{cx - 34},60 Q{cx - 36},46 {cx - 30},40", "none", stroke=hair, sw=7)
        b += path(f"M{cx + 34},60 Q{cx + 36},46 {cx + 30},40", "none", stroke=hair, sw=7)
    elif style == "santa":
        b += path(f"M{cx - 36},46 Q{cx},-6 {cx + 40},30 L{cx + 52},52 L{cx + 34},44 Z", "#e03131") + rect(cx - 38, 38, 76, 14, "#ffffff", rx=7, sw=3)
        b += circle(cx + 52, 54, 8, "#ffffff", sw=3)
    # face
    b += ellipse(cx - 13, 64, 4.5, 6, INK, stroke=None) + ellipse(cx + 13, 64, 4.5, 6, INK, stroke=None)
    b += circle(cx - 12, 62, 1.6, "#ffffff", stroke=None) + circle(cx + 14, 62, 1.6, "#ffffff", stroke=None)
    b += ellipse(cx - 22, 78, 6, 4, "#ff8787", stroke=None, extra=' fill-opacity="0.5"')
    b += ellipse(cx + 22, 78, 6, 4, "#ff8787", stroke=None, extra=' fill-opacity="0.5"')
    if mood == "happy":
        b += path(f"M{cx - 12},80 Q{cx},96 {cx + 12},80 Z", "#c92a2a", sw=3)
    elif mood == "worried":
        b += path(f"M{cx - 9},86 Q{cx},82 {cx + 9},86", "none", sw=3)
        b += path(f"M{cx - 20},50 L{cx - 7},54 M{cx + 20},50 L{cx + 7},54", "none", sw=3)
        b += ellipse(cx + 30, 46, 4, 6, "#74c0fc", sw=1.5)  # a drop of sweat
    elif mood == "angry":
        b += path(f"M{cx - 10},88 Q{cx},78 {cx + 10},88", "none", sw=3.5)
        b += path(f"M{cx - 21},52 L{cx - 6},58 M{cx + 21},52 L{cx + 6},58", "none", sw=4)
        b += ellipse(cx - 22, 78, 8, 5, "#f03e3e", stroke=None, extra=' fill-opacity="0.6"')
        b += ellipse(cx + 22, 78, 8, 5, "#f03e3e", stroke=None, extra=' fill-opacity="0.6"')
    else:
        b += path(f"M{cx - 10},82 Q{cx},90 {cx + 10},82", "none", sw=3)
    if extra == "glasses":
        b += circle(cx - 13, 64, 10, "none", sw=3) + circle(cx + 13, 64, 10, "none", sw=3) + path(f"M{cx - 3},64 L{cx + 3},64", "none", sw=3)
    elif extra == "bow":
        b += poly([(cx + 14, 28), (cx + 34, 18), (cx + 34, 40)], "#f06595") + poly([(cx + 14, 28), (cx - 4, 18), (cx - 4, 40)], "#f06595")
    elif extra == "earrings":
        b += circle(cx - 34, 82, 4, "#fcc419", sw=2) + circle(cx + 34, 82, 4, "#fcc419", sw=2)
    elif extra == "moustache":
        b += path(f"M{cx - 16},80 Q{cx - 8},72 {cx},78 Q{cx + 8},72 {cx + 16},80 Q{cx},84 {cx - 16},80 Z", hair, sw=2)
    elif extra == "beard":
        b += path(f"M{cx - 34},70 Q{cx - 30},118 {cx},120 Q{cx + 30},118 {cx + 34},70 Q{cx + 20},92 {cx},90 Q{cx - 20},92 {cx - 34},70 Z",
                  "#ffffff", sw=3)
        b += path(f"M{cx - 10},84 Q{cx},90 {cx + 10},84", "none", sw=3)
    return w, h, b


# The moods a customer shows, after its picture's name (see kitchen/scene/CustomerLooks.cpp).
MOODS = ("happy", "worried", "angry")


def moods():
    """The bubbles over a customer's head: worried, angry, happy (50 x 50)."""
    bubble = path("M8,6 H42 Q48,6 48,12 V32 Q48,38 42,38 H22 L12,47 L14,38 H8 Q2,38 2,32 V12 Q2,6 8,6 Z", "#ffffff", sw=3)
    picture("mood_worried", 50, 50, bubble + ellipse(25, 22, 6, 9, "#74c0fc", sw=2.5) + path("M25,10 L20,20 L30,20 Z", "#74c0fc", stroke=None))
    picture("mood_angry", 50, 50, bubble.replace("#ffffff", "#ffe3e3") + path(
        "M14,12 L22,20 M36,12 L28,20 M14,30 L22,24 M36,30 L28,24", "none", stroke="#e03131", sw=4))
    picture("mood_happy", 50, 50, bubble + heart(25, 23, 11, sw=2.5))


def customers():
    for cid, look in CUSTOMERS.items():
        w, h, b = customer(*look)
        picture(f"customer_{cid}", w, h, b)
        for mood in MOODS:
            w, h, b = customer(*look, mood=mood)
            picture(f"customer_{cid}_{mood}", w, h, b)


# ---------------------------------------------------------------- start and loading screens


def sky(w, h, top, bottom, gid="sky"):
    """A backdrop fading from top to bottom in four flat bands (flat fills rasterise fast)."""
    def mix(t):
        a = [int(top[i:i + 2], 16) for i in (1, 3, 5)]
        b = [int(bottom[i:i + 2], 16) for i in (1, 3, 5)]
        return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))
    band = h / 4
    return "", "".join(rect(0, i * band, w, band + 1, mix(i / 3), stroke=None) for i in range(4))


def shop_front(x, y, s, awning="#e03131"):
    stripes = "".join(rect(x + i * 60 * s, y, 60 * s, 70 * s, awning if i % 2 == 0 else "#ffffff", stroke=None) for i in range(8))
    return (rect(x, y + 60 * s, 480 * s, 360 * s, "#ffe8cc", sw=6) + stripes + rect(x, y, 480 * s, 70 * s, "none", sw=6)
            + "".join(path(f"M{x + i * 60 * s},{y + 70 * s} q{30 * s},{30 * s} {60 * s},0", "#ffffff" if i % 2 else awning, sw=4)
                      for i in range(8))
            + rect(x + 40 * s, y + 150 * s, 160 * s, 130 * s, "#a5d8ff", sw=5) + rect(x + 280 * s, y + 150 * s, 140 * s, 270 * s, "#8d5a3b", sw=5)
            + circle(x + 400 * s, y + 290 * s, 8 * s, "#fcc419", sw=3))


def screens():
    defs, back = sky(1080, 1920, "#ffd8a8", "#ff922b")
    body = back + "".join(circle(x, y, r, "#ffffff", stroke=None, extra=' fill-opacity="0.25"')
                          for x, y, r in ((180, 300, 90), (880, 420, 120), (560, 180, 60), (300, 1500, 140), (900, 1700, 110)))
    body += shop_front(300, 860, 1.0)
    body += rect(0, 1340, 1080, 580, "#c0763f", stroke=None) + rect(0, 1340, 1080, 30, "#8a4b16", stroke=None)
    w, h, t = toast_dish("jam")
    body += f'<g transform="translate(120,1150) scale(3)">{t}</g>'
    body += f'<g transform="translate(760,1180) scale(3)">{coffee_cup(75, 60)}</g>'
    picture("bg_start", 1080, 1920, body, defs=defs)
    # Dark enough at its top for the white label (4.5:1 or better).
    grad = ('<linearGradient id="b" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2a8039"/>'
            '<stop offset="1" stop-color="#1b5e26"/></linearGradient>')
    picture("btn_play", 520, 180, rect(8, 14, 504, 160, "#1b6e2c", rx=70, stroke=None)
            + rect(8, 6, 504, 156, "url(#b)", rx=70, sw=6) + rect(40, 20, 440, 36, "#ffffff", rx=18, stroke=None,
                                                                   extra=' fill-opacity="0.35"'), defs=grad)

    # Loading: the pictures shown behind the bar, each a dish of the game on a coloured field.
    fields = ["#ffe8cc", "#d0ebff", "#d3f9d8", "#fff3bf", "#f3d9fa", "#ffe3e3", "#e3fafc", "#fff4e6",
              "#edf2ff", "#f8f0fc", "#ebfbee", "#fff9db", "#e7f5ff", "#fff0f6", "#f4fce3", "#ffe3e3"]
    dishes_art = [toast_dish("jam")[2], coffee_cup(75, 60), burger_dish(True, True)[2], hotdog_dish(True, True)[2],
                  fries_box(75, 60), soda_cup(75, 60), toast_dish("egg")[2], burger_dish(cheese=True)[2]]
    for i, f in enumerate(fields):
        art = dishes_art[i % len(dishes_art)]
        body = rect(0, 0, 1080, 1300, f, stroke=None)
        body += "".join(circle(x, y, 40, "#ffffff", stroke=None, extra=' fill-opacity="0.5"') for x in range(90, 1080, 180)
                        for y in range(90, 1300, 180) if (x // 180 + y // 180 + i) % 2 == 0)
        body += circle(540, 640, 330, "#ffffff", sw=10)
        if i == 15:  # the Christmas look
            body += "".join(star(x, y, 30, "#fcc419") for x, y in ((160, 160), (920, 220), (200, 1120), (880, 1080)))
        body += f'<g transform="translate(240,400) scale(8)">{art}</g>'
        picture(f"loading_bg_{i}", 1080, 1300, body)
    for i, (a, b) in enumerate((("#ffd8a8", "#ff922b"), ("#a5d8ff", "#4dabf7"), ("#b2f2bb", "#40c057"))):
        d, back = sky(1080, 1920, a, b, gid=f"r{i}")
        body = back + "".join(circle(x, y, 60, "#ffffff", stroke=None, extra=' fill-opacity="0.2"')
                              for x in range(60, 1080, 240) for y in range(100, 1920, 240))
        picture(f"loading_random_{i}", 1080, 1920, body, defs=d)

    def title(text_colour, ribbon):
        # The word mark is drawn as shapes (pictures carry no fonts): a ribbon with a plate and toast.
        w, h, t = toast_dish("butter")
        return (path("M40,120 L760,120 L720,170 L760,220 L40,220 L80,170 Z", ribbon, sw=6)
                + rect(120, 40, 560, 220, text_colour, rx=60, sw=8)
                + f'<g transform="translate(290,60) scale(3)">{t}</g>')

    picture("loading_title", 800, 300, title("#fff4e6", "#e8590c"))
    picture("loading_logo", 800, 300, title("#fff9db", "#1c7ed6"))
    picture("loading_logo_noel", 800, 300, title("#ffffff", "#c92a2a") + star(120, 60, 40, "#fcc419") + star(680, 60, 40, "#fcc419"))
    chef = customer("#ffdbac", "#4b2e1e", "short", "#ffffff", "moustache")[2]
    hat = rect(35, 0, 60, 30, "#ffffff", rx=12, sw=4) + circle(45, 8, 16, "#ffffff") + circle(65, 0, 18, "#ffffff") + circle(85, 8, 16, "#ffffff")
    picture("loading_chef", 420, 420, f'<g transform="translate(70,20) scale(2.1)">{chef}{hat}</g>')
    spokes = "".join(circle(45 + 32 * math.cos(a), 45 + 32 * math.sin(a), 5 + k * 0.8, "#ffffff", stroke=INK, sw=2)
                     for k, a in enumerate(i * math.pi / 4 for i in range(8)))
    picture("loading_spinner", 90, 90, spokes)
    picture("loading_bar_bg", 1400, 60, rect(3, 3, 1394, 54, "#3b2a20", rx=27, stroke=None))
    picture("loading_bar_inner", 1386, 44, rect(0, 0, 1386, 44, "#6b5447", rx=22, stroke=None))
    grad = ('<linearGradient id="f" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe066"/>'
            '<stop offset="1" stop-color="#f59f00"/></linearGradient>')
    picture("loading_bar_fill", 1386, 44, rect(0, 0, 1386, 44, "url(#f)", rx=22, stroke=None), defs=grad)


def write_pictures():
    """Writes every picture drawn so far to OUT, one SVG each, and says how many."""
    os.makedirs(OUT, exist_ok=True)
    for name, text in sorted(PICTURES.items()):
        with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(text)
    print(f"{len(PICTURES)} pictures in {os.path.normpath(OUT)}")


def main():
    furniture()
    floors()
    hud()
    stations()
    holders()
    toppings()
    dishes()
    station_food()
    customers()
    moods()
    screens()
    os.makedirs(OUT, exist_ok=True)
    for name, text in sorted(PICTURES.items()):
        with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(text)
    total = sum(len(t) for t in PICTURES.values())
    print(f"{len(PICTURES)} pictures, {total // 1024} KiB, in {os.path.normpath(OUT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
