#!/usr/bin/env python3
"""Writes the pictures of restaurants 3 to 14 (assets/Sprites/<name>.svg) in the style of
tools/gen_sprites.py: every station, tray, topping, dish, plate and floor their kitchens name
(tools/restaurant_content.py). A dish is drawn from its base's look with its toppings laid over it;
a station is a body in its own colour showing its dish, with the level's trim. Run from anywhere:

    python3 tools/gen_restaurant_sprites.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gen_sprites as g  # noqa: E402
import restaurant_content as rc  # noqa: E402

from gen_sprites import INK, PICTURES, TRIMS, circle, ellipse, path, picture, plate_under, poly, rect, star  # noqa: E402

# base sprite -> (shape, main colour, second colour)
BASES = {
    "takoyaki": ("balls", "#d9a25a", "#8a5a2b"), "salmon_sashimi": ("slices", "#ff8a65", "#ffffff"),
    "green_tea": ("cup", "#8fbf4d", "#f1f3f5"), "chicken_skewer": ("skewer", "#d98b4a", "#8a4b16"),
    "miso_soup": ("bowl", "#c98b3c", "#a0522d"), "milk_tea": ("cup", "#c8a27a", "#ffffff"),
    "lobster": ("lobster", "#e8590c", "#c92a2a"), "fish_chips": ("fries", "#e8b04a", "#ffffff"),
    "lemonade": ("glass", "#ffe066", "#e9ecef"), "waffle": ("waffle", "#e0a84a", "#b8742f"),
    "ice_cream": ("cone", "#ffc9de", "#d9a25a"), "hot_cocoa": ("cup", "#7b4a2a", "#ffffff"),
    "croissant": ("croissant", "#e6a54a", "#b8742f"), "sponge_cake": ("cake", "#ffe8a3", "#f783ac"),
    "crepe": ("crepe", "#f3c77a", "#d9a25a"), "curry_rice": ("plate_food", "#d9902a", "#ffffff"),
    "lentil_soup": ("bowl", "#e8a33c", "#c2452d"), "mango_lassi": ("glass", "#ffb347", "#e9ecef"),
    "ice_kachang": ("shaved_ice", "#ff8fab", "#74c0fc"), "stewed_chicken": ("stew", "#a0522d", "#ffffff"),
    "orange_juice": ("glass", "#ff922b", "#e9ecef"), "sourdough": ("bread", "#d9a25a", "#f3dfb0"),
    "steak": ("steak", "#8a3b1e", "#d9a25a"), "pretzel_bun": ("bun_long", "#a0522d", "#f3dfb0"),
    "bratwurst": ("hotdog", "#c2452d", "#a0522d"), "red_wine": ("wineglass", "#8e1b3a", "#e9ecef"),
    "beef_skewer": ("skewer", "#9c4a2a", "#8a4b16"), "tempura": ("fries", "#f0c35a", "#ffffff"),
    "barley_tea": ("cup", "#b5752f", "#f1f3f5"), "canape": ("canape", "#e9c46a", "#2a9d8f"),
    "cocktail": ("cocktail", "#f06595", "#74c0fc"), "champagne": ("wineglass", "#ffe38a", "#e9ecef"),
    "pizza_dough": ("pizza", "#f3d9a4", "#d9a25a"), "gelato": ("cone", "#b2f2bb", "#d9a25a"),
    "espresso": ("cup", "#4a2a1a", "#ffffff"), "brioche_bun": ("bun", "#e8a44c", "#f3dfb0"),
    "wagyu_patty": ("burger", "#6b3a1e", "#e8a44c"), "curly_fries": ("fries", "#ffd24a", "#e03131"),
    "milkshake": ("glass", "#f8c8dc", "#e9ecef"), "pancake": ("crepe", "#f0c27a", "#c98b3c"),
    "brownie": ("cake", "#6b3a1e", "#4a2a1a"), "strawberry_shake": ("glass", "#ff8fab", "#e9ecef"),
    "hot_chocolate": ("cup", "#5c3317", "#ffffff"), "chocolate_mousse": ("dome", "#7b4a2a", "#f3d9b1"),
    "naan": ("bread", "#e8c07a", "#f8e3b5"), "roast_chicken": ("steak", "#c8742f", "#f3c77a"),
    "asparagus": ("slices", "#74b816", "#d8f5a2"),
}
# topping sprite -> (shape, colour)
TOPS = {
    "okonomi_sauce": ("drizzle", "#5a2d16"), "bonito_flakes": ("flakes", "#f4c6a0"), "wasabi": ("blob", "#74b816"),
    "tofu": ("cubes", "#fffaf0"), "spring_onion": ("rings", "#69db7c"), "lemon": ("wedge", "#ffe066"),
    "garlic_butter": ("blob", "#ffe8a3"), "sea_salt": ("dots", "#ffffff"), "maple_syrup": ("drizzle", "#c77d2a"),
    "berries": ("berries", "#c2255c"), "sprinkles": ("sprinkles", "#ff6b6b"), "chocolate": ("drizzle", "#4a2a1a"),
    "almonds": ("flakes", "#e6c08a"), "cream": ("swirl", "#ffffff"), "banana": ("slices", "#fff3a0"),
    "curry_cheese": ("flakes", "#ffd43b"), "fried_egg": ("egg", "#ffffff"), "rice": ("mound", "#ffffff"),
    "chili": ("rings", "#e03131"), "pepper_sauce": ("drizzle", "#6b4a2a"), "sauerkraut": ("flakes", "#e9e4a6"),
    "tentsuyu": ("dip", "#8a5a2b"), "daikon": ("mound", "#f8f9fa"), "caviar": ("dots", "#212529"),
    "dill": ("leaf", "#37b24d"), "mozzarella": ("blob", "#fffaf0"), "tomato_sauce": ("sauce", "#d6336c"),
    "wafer": ("wafer", "#e6b45a"), "pickles": ("rings", "#82c91e"), "cheddar": ("slab", "#ffa94d"),
    "honey": ("drizzle", "#f5b82e"), "whipped_cream": ("swirl", "#fffaf0"), "cherry": ("berries", "#e03131"),
    "cocoa_nibs": ("flakes", "#5c3317"), "ghee": ("blob", "#ffe066"), "lemon_sauce": ("sauce", "#ffe066"),
    "herbs": ("leaf", "#2f9e44"), "asparagus": ("leaf", "#74b816"),
}
STATION_COLOURS = ["#e9594f", "#4dabf7", "#51cf66", "#fab005", "#845ef7", "#ff922b", "#20c997", "#f06595", "#868e96"]
FLOORS = {  # floor: tile a, tile b, wall, counter, trim
    3: ("#eef5e6", "#d8e8c6", "#9cc17a", "#7a5c3a", "#ffffff"), 4: ("#f4e9dc", "#e4cfb4", "#c0392b", "#5d4037", "#ffd43b"),
    5: ("#e7f5ff", "#c5e4f7", "#4dabf7", "#5b6c7d", "#ffffff"), 6: ("#fff0f6", "#fcc2d7", "#f3d9fa", "#b07d48", "#ffffff"),
    7: ("#fff9db", "#ffec99", "#e599f7", "#8a5a44", "#ffffff"), 8: ("#fff4e6", "#ffd8a8", "#e8590c", "#7f4f24", "#ffe066"),
    9: ("#f1f3f5", "#dee2e6", "#12b886", "#495057", "#ffffff"), 10: ("#f8f0e3", "#d9c3a5", "#6b2d1f", "#3e2723", "#d4a373"),
    11: ("#f8f9fa", "#e9ecef", "#e03131", "#343a40", "#ffffff"), 12: ("#e5dbff", "#b197fc", "#3b2a60", "#212529", "#ffd43b"),
    13: ("#fff5f5", "#ffc9c9", "#2f9e44", "#8d6e63", "#ffffff"), 14: ("#fff3bf", "#ffd43b", "#d9480f", "#495057", "#ffffff"),
}


def base_art(shape, a, b, sw=2.5):
    """A base food on the 75 x 60 dish canvas, without the plate."""
    if shape == "balls":
        return "".join(circle(x, y, 10, a, sw=sw) + circle(x - 3, y - 3, 3, b, stroke=None)
                       for x, y in ((25, 32), (50, 32), (37, 22)))
    if shape == "slices":
        return "".join(path(f"M{x},40 Q{x + 6},18 {x + 14},16 L{x + 18},20 Q{x + 10},30 {x + 8},42 Z", a, sw=sw)
                       + path(f"M{x + 5},36 Q{x + 9},26 {x + 14},20", "none", stroke=b, sw=2) for x in (14, 30, 46))
    if shape in ("cup", "glass"):
        return ""  # drinks are drawn whole, see dish_picture
    if shape == "skewer":
        return (path("M8,30 L68,30", "none", stroke="#c8a27a", sw=3)
                + "".join(rect(x, 22, 12, 16, a, rx=4, sw=sw) for x in (18, 32, 46)))
    if shape == "bowl":
        return (path("M12,28 Q37,56 62,28 Z", b, sw=sw) + ellipse(37, 28, 25, 6, a, sw=sw))
    if shape == "lobster":
        return (ellipse(37, 30, 18, 11, a, sw=sw) + circle(16, 20, 7, b, sw=sw) + circle(58, 20, 7, b, sw=sw)
                + path("M30,40 L26,48 M44,40 L48,48", "none", sw=sw))
    if shape == "fries":
        return (path("M20,26 L55,26 L50,48 L25,48 Z", b, sw=sw)
                + "".join(rect(x, 12, 5, 18, a, rx=2, sw=1.5) for x in (24, 31, 38, 45)))
    if shape == "waffle":
        return (rect(16, 14, 43, 30, a, rx=5, sw=sw)
                + "".join(path(f"M{x},14 L{x},44", "none", stroke=b, sw=2) for x in (27, 37, 48))
                + "".join(path(f"M16,{y} L59,{y}", "none", stroke=b, sw=2) for x in (0,) for y in (24, 34)))
    if shape == "cone":
        return poly([(27, 28), (48, 28), (37, 52)], b, sw=sw) + circle(37, 22, 12, a, sw=sw)
    if shape == "croissant":
        return (path("M12,36 Q22,12 37,16 Q52,12 62,36 Q52,28 37,30 Q22,28 12,36 Z", a, sw=sw)
                + path("M27,20 L30,30 M37,16 L37,29 M47,20 L44,30", "none", stroke=b, sw=2))
    if shape == "cake":
        return rect(18, 20, 38, 24, a, rx=3, sw=sw) + rect(18, 16, 38, 8, b, rx=3, sw=sw)
    if shape == "crepe":
        return path("M12,40 L37,14 L62,40 Z", a, sw=sw) + path("M20,36 L37,20 L54,36", "none", stroke=b, sw=2)
    if shape == "plate_food":
        return ellipse(30, 32, 16, 10, b, sw=sw) + path("M36,24 Q56,22 58,36 Q48,42 38,40 Z", a, sw=sw)
    if shape == "shaved_ice":
        # A mound of white shaved ice in a glass bowl, its two syrups running down, a cherry on top.
        return (path("M14,38 Q37,58 60,38 Z", "#d0ebff", sw=sw)
                + path("M16,40 Q14,14 37,12 Q60,14 58,40 Z", "#f8f9fa", sw=sw)
                + path("M24,18 Q22,28 26,38", "none", stroke=a, sw=5) + path("M37,13 Q35,26 38,40", "none", stroke=b, sw=5)
                + path("M50,18 Q52,28 48,38", "none", stroke=a, sw=5)
                + circle(37, 9, 5, "#e03131", sw=2) + path("M37,4 Q40,0 44,1", "none", stroke="#2f9e44", sw=2))
    if shape == "stew":
        # A white bowl of brown stew with two drumsticks standing out of it.
        return (path("M22,24 L14,8 M52,24 L60,8", "none", stroke="#fff4e6", sw=5)
                + circle(13, 6, 4, "#fff4e6", sw=1.5) + circle(61, 6, 4, "#fff4e6", sw=1.5)
                + ellipse(24, 22, 9, 7, "#c8742f", sw=sw) + ellipse(50, 22, 9, 7, "#c8742f", sw=sw)
                + path("M10,28 Q37,58 64,28 Z", b, sw=sw) + ellipse(37, 28, 27, 6, a, sw=sw)
                + ellipse(30, 27, 5, 2, "#e8590c", stroke=None) + ellipse(45, 29, 4, 2, "#69db7c", stroke=None))
    if shape == "dome":
        return path("M16,40 Q16,12 37,12 Q58,12 58,40 Z", b, sw=sw) + path("M20,30 Q37,18 54,30", "none", stroke=a, sw=5)
    if shape == "bread":
        return (ellipse(37, 30, 24, 12, a, sw=sw) + "".join(path(f"M{x},22 L{x + 6},38", "none", stroke=b, sw=2.5)
                                                           for x in (24, 34, 44)))
    if shape == "steak":
        return path("M14,30 Q16,16 36,16 Q60,14 60,30 Q58,44 36,44 Q14,44 14,30 Z", a, sw=sw) + \
            ellipse(44, 26, 6, 4, b, stroke=None)
    if shape in ("bun_long", "hotdog"):
        bun = rect(12, 24, 51, 16, b if shape == "hotdog" else a, rx=8, sw=sw)
        return bun + (rect(16, 20, 43, 10, a, rx=5, sw=sw) if shape == "hotdog" else "")
    if shape == "canape":
        return "".join(rect(x, 26, 16, 10, a, rx=2, sw=sw) + circle(x + 8, 24, 4, b, sw=1.5) for x in (12, 30, 48))
    if shape == "pizza":
        return circle(37, 30, 22, a, sw=sw) + circle(37, 30, 17, "none", stroke=b, sw=2)
    if shape == "bun":
        return path("M16,36 Q16,16 37,16 Q58,16 58,36 Z", a, sw=sw)
    if shape == "burger":
        return (path("M16,28 Q16,10 37,10 Q58,10 58,28 Z", b, sw=sw) + rect(15, 28, 44, 8, a, rx=4, sw=sw)
                + rect(17, 36, 40, 8, b, rx=3, sw=sw))
    raise AssertionError(shape)


def drink_art(shape, a, b):
    w, h = 75, 60
    if shape == "cup":
        return g.coffee_cup(w, h, drink=a, cup=b, foam=False)
    if shape == "wineglass":
        return (path("M26,8 L49,8 Q50,28 37.5,32 Q25,28 26,8 Z", b, sw=2.5) + path("M28,14 L47,14 Q46,27 37.5,29 Q29,27 28,14 Z",
                                                                                  a, stroke=None)
                + path("M37.5,32 L37.5,50 M28,52 L47,52", "none", sw=2.5))
    if shape == "cocktail":
        return (poly([(20, 10), (55, 10), (37.5, 32)], b) + poly([(24, 13), (51, 13), (37.5, 28)], a, sw=1.5)
                + path("M37.5,32 L37.5,50 M28,52 L47,52", "none", sw=2.5) + circle(50, 10, 5, "#ffd43b", sw=2))
    # a tall glass
    return (path("M24,8 L51,8 L47,54 L28,54 Z", b, sw=2.5) + path("M26,18 L49,18 L46,51 L29,51 Z", a, stroke=None)
            + path("M44,2 L40,22", "none", stroke="#e03131", sw=3))


def top_art(shape, c, slot, sw=2):
    """A topping over the dish; slot 0 or 1 moves it so two toppings both show."""
    dx = -8 if slot == 0 else 8
    x, y = 37 + dx, 26
    if shape == "drizzle":
        return path(f"M{x - 14},{y} Q{x - 7},{y - 8} {x},{y} T{x + 14},{y}", "none", stroke=c, sw=4)
    if shape in ("flakes", "sprinkles", "dots"):
        r = 2.2 if shape != "flakes" else 3.2
        return "".join(circle(x + ox, y + oy, r, c, stroke=INK if shape == "flakes" else None, sw=1)
                       for ox, oy in ((-9, -3), (-3, 3), (4, -4), (9, 2), (0, -8)))
    if shape == "blob":
        return ellipse(x, y, 9, 6, c, sw=sw)
    if shape == "cubes":
        return "".join(rect(x + ox, y + oy, 7, 7, c, rx=1, sw=1.5) for ox, oy in ((-10, -4), (-1, 0), (6, -6)))
    if shape == "rings":
        return "".join(circle(x + ox, y + oy, 3.5, "none", stroke=c, sw=2.5) for ox, oy in ((-8, -2), (0, 3), (8, -3)))
    if shape == "wedge":
        return path(f"M{x - 8},{y + 4} Q{x},{y - 12} {x + 8},{y + 4} Z", c, sw=sw)
    if shape == "berries":
        return "".join(circle(x + ox, y + oy, 4, c, sw=1.5) for ox, oy in ((-7, 0), (0, -5), (7, 1)))
    if shape == "swirl":
        return path(f"M{x - 10},{y + 4} Q{x},{y - 14} {x + 10},{y + 4} Z", c, sw=sw)
    if shape == "slices":
        return "".join(circle(x + ox, y, 4.5, c, sw=1.5) for ox in (-9, 0, 9))
    if shape == "egg":
        return ellipse(x, y, 11, 8, c, sw=sw) + circle(x, y, 4, "#ffb000", sw=1.5)
    if shape == "mound":
        return path(f"M{x - 12},{y + 6} Q{x},{y - 10} {x + 12},{y + 6} Z", c, sw=sw)
    if shape == "sauce":
        return circle(37, 30, 16, c, stroke=None, extra=' fill-opacity="0.85"') if slot == 0 else ""
    if shape == "dip":
        return ellipse(x, y + 2, 10, 5, c, sw=sw)
    if shape == "leaf":
        return path(f"M{x - 9},{y + 3} Q{x},{y - 10} {x + 9},{y + 3} Q{x},{y + 6} {x - 9},{y + 3} Z", c, sw=1.5)
    if shape == "wafer":
        return rect(x - 3, y - 12, 6, 18, c, rx=2, sw=1.5)
    if shape == "slab":
        return poly([(x - 11, y - 4), (x + 11, y - 6), (x + 9, y + 4), (x - 10, y + 5)], c, sw=sw)
    raise AssertionError(shape)


def dish_picture(name, base_sprite, tops):
    shape, a, b = BASES[base_sprite]
    if shape in ("cup", "glass", "wineglass", "cocktail"):
        picture(name, 75, 60, drink_art(shape, a, b))
        return
    body = plate_under(75, 60) + base_art(shape, a, b)
    for slot, t in enumerate(tops):
        tshape, c = TOPS[t]
        body += top_art(tshape, c, slot)
    picture(name, 75, 60, body)


def station_picture(name, colour, base_sprite, lv, w=150, h=130):
    """A station body in its colour with its dish on top and the level's trim."""
    trim = TRIMS[lv]
    shape, a, b = BASES[base_sprite]
    icon = drink_art(shape, a, b) if shape in ("cup", "glass", "wineglass", "cocktail") else base_art(shape, a, b)
    body = (rect(8, h * 0.32, w - 16, h * 0.62, colour, rx=22, sw=4) + rect(20, h * 0.4, w - 40, h * 0.12, trim, rx=6, sw=3)
            + f'<g transform="translate({w / 2 - 37.5 * 1.1},{h * 0.02}) scale(1.1)">{icon}</g>'
            + circle(w / 2, h * 0.78, h * 0.07, "#ffffff", sw=3) + (star(w - 22, h * 0.5, 9, trim, sw=2) if lv > 1 else ""))
    picture(name, w, h, body)


STATES = ("raw", "cooking", "ready", "warning", "burned")


def mix(c, other, t):
    a = [int(c[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(other[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))


def station_food(food_id, made, w, h):
    """What the station holds in each state, drawn over the station: raw pale, cooking, ready,
    about to burn glowing red, burned dark with smoke."""
    shape, a, b = BASES[made]
    drink = shape in ("cup", "glass", "wineglass", "cocktail")
    for s in STATES:
        ca = {"raw": mix(a, "#ffffff", 0.5), "burned": "#3a2a22"}.get(s, a)
        cb = {"raw": mix(b, "#ffffff", 0.5), "burned": "#241711"}.get(s, b)
        art = drink_art(shape, ca, cb) if drink else base_art(shape, ca, cb)
        scale = min(w / 75, h / 60) * 0.6
        body = f'<g transform="translate({w / 2 - 37.5 * scale},{h * 0.45 - 30 * scale}) scale({scale:.3f})">{art}</g>'
        if s == "warning":
            body = ellipse(w / 2, h * 0.45, w * 0.38, h * 0.3, "#ff6b6b", stroke=None, extra=' fill-opacity="0.4"') + body
        if s == "burned":
            body += g.smoke(w / 2, h * 0.2, w * 0.15)
        picture(f"food_{food_id}_{s}", w, h, body)


def crate(w, h, contents, lv):
    return (rect(4, h * 0.3, w - 8, h * 0.66, "#b07d48", rx=12, sw=4) + contents
            + rect(4, h * 0.62, w - 8, h * 0.34, "#c8935a", rx=10, sw=4)
            + rect(w * 0.38, h * 0.7, w * 0.24, h * 0.12, TRIMS[lv], rx=4, sw=2))


def restaurant(n):
    lines = rc.lines(n)
    a, b, wall, counter, trim = FLOORS[n]
    tiles = "".join(rect(x, y, 90, 90, a if (x // 90 + y // 90) % 2 == 0 else b, stroke=None)
                    for x in range(0, 1080, 90) for y in range(990, 1920, 90))
    picture(rc.RESTAURANTS[n]["floor"], 1080, 1920,
            rect(0, 0, 1080, 1920, b, stroke=None) + tiles + rect(0, 0, 1080, 420, wall, stroke=None)
            + rect(0, 400, 1080, 40, trim, stroke=None) + rect(0, 440, 1080, 470, "#f3e3c3", stroke=None)
            + rect(0, 900, 1080, 90, counter, stroke=None) + rect(0, 986, 1080, 10, INK, stroke=None, extra=' fill-opacity="0.35"'))
    for c, l in enumerate(lines):
        colour = STATION_COLOURS[(n + c) % len(STATION_COLOURS)]
        sprite, base = l["station"]["sprite"], l["base"]["sprite"]
        made = l["item"]["sprite"] if "item" in l else base
        food_id = l.get("item_id", l["base_id"])
        if l["family"] == "water":
            station_food(food_id, made, 80, 120)
        else:
            station_food(food_id, made, 150, 130)
        for lv in TRIMS:
            if l["family"] == "water":
                station_picture(f"{sprite}_lv{lv}", colour, made, lv, 80, 120)
                picture(f"{sprite}_body_lv{lv}", 260, 150, rect(4, 4, 252, 142, colour, rx=22, sw=4)
                        + rect(16, 16, 228, 26, TRIMS[lv], rx=10, sw=3) + rect(16, 120, 228, 18, INK, rx=8, sw=3,
                                                                                 extra=' fill-opacity="0.6"'))
            else:
                station_picture(f"{sprite}_lv{lv}", colour, made, lv)
            # the ingredient trays
            shape, ca, cb = BASES[made]
            icon = drink_art(shape, ca, cb) if shape in ("cup", "glass", "wineglass", "cocktail") else base_art(shape, ca, cb)
            holder_id = l.get("item_id", l["base_id"])
            picture(f"ingredient_{holder_id}_lv{lv}", 150, 110,
                    crate(150, 110, f'<g transform="translate(37,0) scale(1.0)">{icon}</g>', lv))
            PICTURES[f"ingredient_{holder_id}"] = PICTURES[f"ingredient_{holder_id}_lv1"]
            if "tray" in l:
                bshape, ba, bb = BASES[base]
                picture(f"{base}_tray_lv{lv}", 130, 90, crate(130, 90, f'<g transform="translate(27,0)">{base_art(bshape, ba, bb)}</g>', lv))
                PICTURES[f"{base}_tray"] = PICTURES[f"{base}_tray_lv1"]
            for tid, t in zip(l["topping_ids"], l.get("toppings", [])):
                tshape, tc = TOPS[t["sprite"]]
                art = (ellipse(45, 62, 38, 16, "#f1f3f5", sw=4)
                       + f'<g transform="translate(8,26) scale(1.0)">{top_art(tshape, tc, 0, sw=2.5)}{top_art(tshape, tc, 1, sw=2.5)}</g>')
                picture(f"topping_{tid}_lv{lv}", 90, 90, ellipse(45, 80, 38, 7, "#000000", stroke=None, extra=' fill-opacity="0.15"')
                        + art + (star(78, 14, 9, TRIMS[lv], sw=2) if lv > 1 else ""))
                PICTURES[f"topping_{tid}"] = PICTURES[f"topping_{tid}_lv1"]
            if l.get("layout") == "crepe":
                k = lv
                picture(f"{sprite}_counter_{k}", 180, 420, rect(6, 6, 168, 408, "#ced4da", rx=20, sw=4)
                        + "".join(rect(22, 20 + 130 * i, 136, 110, "#868e96" if i < k else "#e9ecef", rx=14, sw=3)
                                  for i in range(3)))
            if l.get("layout") == "plate_sprite":
                rim = TRIMS[lv]
                picture(f"{sprite}_plate_lv{lv}", 100, 60, ellipse(50, 34, 46, 22, rim) + rect(26, 22, 48, 20, "#fff3bf", rx=4, sw=2))
    for d, (parts, orderable, sprite, l) in rc.dishes(n).items():
        made = l["item"]["sprite"] if "item" in l and len(parts) > 1 else l["base"]["sprite"]
        tops = [t["sprite"] for tid, t in zip(l["topping_ids"], l.get("toppings", [])) if tid in parts]
        dish_picture(sprite, made, tops)


# The customers who come with restaurants 3 to 14 (assets/Customers/customers.json): skin, hair
# colour, hair style, shirt, extra, as the first customers are drawn.
CUSTOMERS = {
    106: ("#c68642", "#1b1b1b", "short", "#f59f00", "glasses"), 107: ("#ffe0bd", "#a0522d", "long", "#845ef7", "earrings"),
    108: ("#8d5524", "#1b1b1b", "short", "#e03131", "moustache"), 109: ("#f1c27d", "#f4d03f", "bun", "#15aabf", "bow"),
    110: ("#a0663a", "#2c2c2c", "curly", "#fab005", "tie"), 111: ("#ffdbac", "#1b1b1b", "ponytail", "#ff8787", "glasses"),
    112: ("#e0ac69", "#7f4f24", "short", "#37b24d", "tie"), 113: ("#c68642", "#5c2e0e", "long", "#f06595", "earrings"),
    114: ("#ffe0bd", "#d9480f", "curly", "#339af0", "glasses"), 115: ("#6b3f1f", "#1b1b1b", "bun", "#ffd43b", "earrings"),
    116: ("#f1c27d", "#adb5bd", "bald", "#495057", "moustache"), 117: ("#ffdbac", "#2c3e50", "ponytail", "#20c997", "bow"),
}


def shared():
    for cid, look in CUSTOMERS.items():
        w, h, b = g.customer(*look)
        picture(f"customer_{cid}", w, h, b)
    for lv in TRIMS:
        picture(f"skewer_plate_lv{lv}", 100, 60, rect(6, 18, 88, 30, TRIMS[lv], rx=8) + rect(12, 24, 76, 18, "#fff9ef", rx=6,
                                                                                           stroke="#c7ccd4", sw=2))
        picture(f"cocktail_plate_lv{lv}", 100, 60, ellipse(50, 38, 40, 14, TRIMS[lv]) + ellipse(50, 36, 28, 8, "#e7f5ff",
                                                                                              stroke="#a5d8ff", sw=2))
        picture(f"pizza_plate_lv{lv}", 100, 60, rect(70, 26, 28, 10, "#b07d48", rx=4, sw=2.5)
                + ellipse(42, 32, 38, 24, "#c8935a", sw=3) + ellipse(42, 32, 30, 18, "none", stroke=TRIMS[lv], sw=3))
    PICTURES["pizza_plate"] = PICTURES["pizza_plate_lv1"]
    PICTURES["skewer_plate"] = PICTURES["skewer_plate_lv1"]
    PICTURES["cocktail_plate"] = PICTURES["cocktail_plate_lv1"]
    picture("skewer_grilling", 25, 70, path("M12.5,4 L12.5,66", "none", stroke="#c8a27a", sw=3)
            + "".join(rect(5, y, 15, 12, "#d98b4a", rx=4, sw=2) for y in (10, 26, 42)))
    picture("lobster_extra_pan", 90, 70, ellipse(45, 40, 40, 22, "#495057", sw=3) + ellipse(45, 36, 32, 15, "#868e96", sw=2)
            + rect(80, 34, 10, 6, "#343a40", rx=2, stroke=None))
    picture("station_lock", 80, 80, circle(40, 40, 36, "#000000", stroke=None, extra=' fill-opacity="0.35"')
            + path("M28,36 L28,26 Q28,14 40,14 Q52,14 52,26 L52,36", "none", stroke="#ffffff", sw=6)
            + rect(22, 34, 36, 28, "#ffd43b", rx=6, sw=3) + circle(40, 46, 4, INK, stroke=None))


def main():
    PICTURES.clear()
    shared()
    for n in sorted(rc.RESTAURANTS):
        restaurant(n)
    g.write_pictures()
    return 0


if __name__ == "__main__":
    sys.exit(main())
