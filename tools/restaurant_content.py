"""The authored content of restaurants 3 to 14: each kitchen as up to three station lines, one per
column of the kitchen, from which tools/gen_restaurants.py writes the restaurant records and the
kitchen layouts and tools/gen_levels.py the level definitions.

Ids: restaurant N's stations are N*100 + k; its base ingredients N*1000 + 100*j; its toppings
N*1000 + 900 + (1, 2, 4, 8). A dish is a base with some of its line's toppings, and its id is the sum
of its ingredients' ids (unique within the restaurant, and every ingredient id unique over all).

A line is a dict:
  kind      the station class; family: "burn" (an ingredient tray feeds the station units, which put
            the dish on a plate), "holder_batch" (a tray starts one batch for every plate), "tap_batch"
            (a tap on the station starts a batch), "auto" (the station fills its plates by itself),
            "water" (three dispensers in a group), "wine" (a dispenser of glasses), "merge" (a tray puts
            the base on a plate, then the station's units add the ingredient its tray feeds them),
            "pizza" (a tray puts the dough on a pizza plate, toppings go on, a tap on the plate sends the
            pizza to the oven, which serves it to the customer)
  station   (name, sprite, unlock, work times by level, unit counts by level)
  base      (name, sprite, unlock, golds by level, orderable)
  item      merge lines: the ingredient the units add (name, sprite, unlock, golds)
  toppings  [(name, sprite, unlock, golds)], each put on by a topping tray
  units     station units in the kitchen
  layout    extra layout component of the line ("locks", "croissant", "crepe", "grill", "align",
            "plate_sprite", "miso", "juice")
"""

FAMILIES = {
    "BreadMachine": "burn", "CakeMachine": "burn", "WaffleMachine": "burn", "LobsterMachine": "burn",
    "WhippedCreamMachine": "burn", "CroissantMachine": "burn", "StewchickenMachine": "burn",
    "SashimiMachineController": "burn",
    "TakoyakiMachineController": "holder_batch", "YakitoriMachineController": "holder_batch",
    "MisoMachineController": "holder_batch",
    "FrenchFriedMachine": "tap_batch", "IceCreamMachine": "tap_batch", "CurryMachine": "tap_batch",
    "GreenTeaMachine": "auto", "KachangMachine": "auto", "SoupMachine": "auto",
    "KouchaMachineController": "auto", "CoktailMachineController": "auto",
    "WaterMachine": "water", "WineMachine": "wine",
    "GrillPorkMachine": "merge", "SausageMachine": "merge",
    "PizzaMachine": "pizza",
}


def st(name, sprite, unlock=1, work=(5.0, 4.5, 4.0), counts=(1, 2, 3)):
    return {"name": name, "sprite": sprite, "unlock": unlock, "work": list(work), "counts": list(counts)}


def ing(name, sprite, unlock=1, golds=(10, 13, 16), orderable=True):
    return {"name": name, "sprite": sprite, "unlock": unlock, "golds": list(golds), "orderable": orderable}


RESTAURANTS = {
    3: {
        "name": "Tea House", "floor": "floor_tea_house", "keys": 40, "levels": 40,
        "lines": [
            {"kind": "TakoyakiMachineController", "units": 1,
             "station": st("Takoyaki Pan", "takoyaki_pan", 1, (6.0, 5.5, 5.0)),
             "base": ing("Takoyaki", "takoyaki", 1, (12, 15, 19)),
             "toppings": [ing("Okonomi Sauce", "okonomi_sauce", 4, (5, 7, 9)),
                          ing("Bonito Flakes", "bonito_flakes", 14, (6, 8, 10))]},
            {"kind": "SashimiMachineController", "units": 3,
             "station": st("Sashimi Board", "sashimi_board", 8, (4.5, 4.0, 3.5)),
             "base": ing("Salmon Sashimi", "salmon_sashimi", 8, (15, 18, 22)),
             "toppings": [ing("Wasabi", "wasabi", 22, (5, 7, 9))]},
            {"kind": "GreenTeaMachine", "station": st("Tea Kettle", "tea_kettle", 1, (6.0, 5.0, 4.0)),
             "base": ing("Green Tea", "green_tea", 1, (9, 12, 15))},
        ],
    },
    4: {
        "name": "Yakitori Alley", "floor": "floor_yakitori_alley", "keys": 70, "levels": 40,
        "lines": [
            {"kind": "YakitoriMachineController", "units": 1,
             "station": st("Yakitori Grill", "yakitori_grill", 1, (6.0, 5.5, 5.0)),
             "base": ing("Chicken Skewer", "chicken_skewer", 1, (13, 16, 20))},
            {"kind": "MisoMachineController", "units": 3, "layout": "miso",
             "station": st("Miso Pot", "miso_pot", 6, (5.0, 4.5, 4.0)),
             "base": ing("Miso Soup", "miso_soup", 6, (11, 14, 17)),
             "toppings": [ing("Tofu", "tofu", 12, (5, 7, 9)), ing("Spring Onion", "spring_onion", 24, (4, 6, 8))]},
            {"kind": "KouchaMachineController", "station": st("Milk Tea Urn", "milk_tea_urn", 1, (5.0, 5.0, 5.0)),
             "base": ing("Milk Tea", "milk_tea", 1, (10, 13, 16))},
        ],
    },
    5: {
        "name": "Seafood Shack", "floor": "floor_seafood_shack", "keys": 100, "levels": 30,
        "lines": [
            {"kind": "LobsterMachine", "units": 3, "layout": "locks",
             "station": st("Lobster Pot", "lobster_pot", 1, (6.0, 5.5, 5.0)),
             "base": ing("Lobster", "lobster", 1, (18, 22, 27)),
             "toppings": [ing("Lemon", "lemon", 5, (4, 6, 8)), ing("Garlic Butter", "garlic_butter", 16, (6, 8, 10))]},
            {"kind": "FrenchFriedMachine", "station": st("Fryer", "seafood_fryer", 3, (5.0, 4.5, 4.0)),
             "base": ing("Fish Chips", "fish_chips", 3, (12, 15, 18)),
             "toppings": [ing("Sea Salt", "sea_salt", 10, (4, 5, 7))]},
            {"kind": "WaterMachine", "station": st("Lemonade Tap", "lemonade_tap", 1, (5.0, 4.5, 4.0)),
             "base": ing("Lemonade", "lemonade", 1, (9, 12, 15))},
        ],
    },
    6: {
        "name": "Waffle Parlour", "floor": "floor_waffle_parlour", "keys": 130, "levels": 30,
        "lines": [
            {"kind": "WaffleMachine", "units": 3, "layout": "plate_sprite",
             "station": st("Waffle Iron", "waffle_iron", 1, (5.5, 5.0, 4.5)),
             "base": ing("Waffle", "waffle", 1, (12, 15, 19)),
             "toppings": [ing("Maple Syrup", "maple_syrup", 3, (5, 7, 9)), ing("Berries", "berries", 12, (6, 8, 10))]},
            {"kind": "IceCreamMachine", "station": st("Ice Cream Machine", "ice_cream_machine", 5, (5.0, 4.5, 4.0)),
             "base": ing("Ice Cream", "ice_cream", 5, (11, 14, 17)),
             "toppings": [ing("Sprinkles", "sprinkles", 18, (4, 6, 8))]},
            {"kind": "WhippedCreamMachine", "units": 2, "station": st("Cocoa Whisk", "cocoa_whisk", 1, (4.5, 4.0, 3.5), (1, 2, 2)),
             "base": ing("Hot Cocoa", "hot_cocoa", 1, (10, 13, 16))},
        ],
    },
    7: {
        "name": "Patisserie", "floor": "floor_patisserie", "keys": 175, "levels": 40,
        "lines": [
            {"kind": "CroissantMachine", "units": 3, "layout": "croissant",
             "station": st("Croissant Oven", "croissant_oven", 1, (6.0, 5.5, 5.0)),
             "base": ing("Croissant", "croissant", 1, (13, 16, 20)),
             "toppings": [ing("Chocolate", "chocolate", 4, (5, 7, 9)), ing("Almonds", "almonds", 20, (6, 8, 10))]},
            {"kind": "CakeMachine", "units": 2, "layout": "align",
             "station": st("Cake Oven", "cake_oven", 8, (6.5, 6.0, 5.5), (1, 2, 2)),
             "base": ing("Sponge Cake", "sponge_cake", 8, (16, 19, 23)),
             "toppings": [ing("Cream", "cream", 14, (5, 7, 9))]},
            {"kind": "BreadMachine", "units": 3, "layout": "crepe",
             "station": st("Crepe Pan", "crepe_pan", 1, (4.5, 4.0, 3.5)),
             "base": ing("Crepe", "crepe", 1, (11, 14, 17)),
             "toppings": [ing("Banana", "banana", 28, (5, 7, 9))]},
        ],
    },
    8: {
        "name": "Curry House", "floor": "floor_curry_house", "keys": 205, "levels": 40,
        "lines": [
            {"kind": "CurryMachine", "station": st("Curry Pot", "curry_pot", 1, (6.0, 5.5, 5.0)),
             "base": ing("Curry Rice", "curry_rice", 1, (15, 18, 22)),
             "toppings": [ing("Cheese", "curry_cheese", 5, (5, 7, 9)), ing("Fried Egg", "fried_egg", 16, (6, 8, 10))]},
            {"kind": "SoupMachine", "station": st("Soup Cauldron", "soup_cauldron", 8, (7.0, 6.0, 5.0)),
             "base": ing("Lentil Soup", "lentil_soup", 8, (12, 15, 18))},
            {"kind": "WaterMachine", "station": st("Lassi Tap", "lassi_tap", 1, (5.0, 4.5, 4.0)),
             "base": ing("Mango Lassi", "mango_lassi", 1, (10, 13, 16))},
        ],
    },
    9: {
        "name": "Hawker Stall", "floor": "floor_hawker_stall", "keys": 240, "levels": 40,
        "lines": [
            {"kind": "KachangMachine", "station": st("Ice Shaver", "ice_shaver", 1, (6.0, 5.0, 4.0)),
             "base": ing("Ice Kachang", "ice_kachang", 1, (12, 15, 19))},
            {"kind": "StewchickenMachine", "units": 3,
             "station": st("Stew Pot", "stew_pot", 1, (6.0, 5.5, 5.0)),
             "base": ing("Stewed Chicken", "stewed_chicken", 1, (16, 19, 23)),
             "toppings": [ing("Rice", "rice", 6, (4, 6, 8)), ing("Chili", "chili", 18, (5, 7, 9))]},
            {"kind": "WaterMachine", "layout": "juice", "station": st("Orange Press", "orange_press", 10, (5.0, 4.5, 4.0)),
             "base": ing("Orange Juice", "orange_juice", 10, (10, 13, 16))},
        ],
    },
    10: {
        "name": "Steakhouse", "floor": "floor_steakhouse", "keys": 275, "levels": 30,
        "lines": [
            {"kind": "GrillPorkMachine", "units": 3, "layout": "grill_steak", "tray": "BunMachine",
             "station": st("Steak Grill", "steak_grill", 1, (6.5, 6.0, 5.5)),
             "base": ing("Sourdough", "sourdough", 1, (6, 8, 10), orderable=False),
             "item": ing("Steak", "steak", 1, (20, 24, 29)),
             "toppings": [ing("Pepper Sauce", "pepper_sauce", 6, (5, 7, 9))]},
            {"kind": "SausageMachine", "units": 2, "layout": "grill_sausage", "tray": "BunMachine",
             "station": st("Sausage Grill", "bratwurst_grill", 10, (5.5, 5.0, 4.5), (1, 2, 2)),
             "base": ing("Pretzel Bun", "pretzel_bun", 10, (6, 8, 10), orderable=False),
             "item": ing("Bratwurst", "bratwurst", 10, (15, 18, 22)),
             "toppings": [ing("Sauerkraut", "sauerkraut", 20, (5, 7, 9))]},
            {"kind": "WineMachine", "station": st("Wine Barrel", "wine_barrel", 1, (6.0, 5.5, 5.0)),
             "base": ing("Red Wine", "red_wine", 1, (12, 15, 18))},
        ],
    },
    11: {
        "name": "Ramen Street", "floor": "floor_ramen_street", "keys": 325, "levels": 30,
        "lines": [
            {"kind": "YakitoriMachineController", "units": 1,
             "station": st("Robata Grill", "robata_grill", 1, (6.0, 5.5, 5.0)),
             "base": ing("Beef Skewer", "beef_skewer", 1, (15, 18, 22))},
            {"kind": "FrenchFriedMachine", "station": st("Tempura Fryer", "tempura_fryer", 1, (5.5, 5.0, 4.5)),
             "base": ing("Tempura", "tempura", 1, (13, 16, 20)),
             "toppings": [ing("Tentsuyu", "tentsuyu", 8, (5, 7, 9)), ing("Daikon", "daikon", 18, (4, 6, 8))]},
            {"kind": "GreenTeaMachine", "station": st("Barley Tea Kettle", "barley_tea_kettle", 5, (6.0, 5.0, 4.0)),
             "base": ing("Barley Tea", "barley_tea", 5, (9, 12, 15))},
        ],
    },
    12: {
        "name": "Cocktail Lounge", "floor": "floor_cocktail_lounge", "keys": 345, "levels": 40,
        "lines": [
            {"kind": "SashimiMachineController", "units": 2,
             "station": st("Canape Board", "canape_board", 1, (5.0, 4.5, 4.0), (1, 2, 2)),
             "base": ing("Canape", "canape", 1, (14, 17, 21)),
             "toppings": [ing("Caviar", "caviar", 10, (8, 10, 13)), ing("Dill", "dill", 26, (4, 6, 8))]},
            {"kind": "CoktailMachineController", "station": st("Cocktail Shaker", "cocktail_shaker", 1, (6.0, 6.0, 6.0)),
             "base": ing("Cocktail", "cocktail", 1, (14, 17, 21))},
            {"kind": "WineMachine", "station": st("Champagne Tower", "champagne_tower", 6, (6.0, 5.5, 5.0)),
             "base": ing("Champagne", "champagne", 6, (13, 16, 20))},
        ],
    },
    13: {
        "name": "Trattoria", "floor": "floor_trattoria", "keys": 365, "levels": 40,
        "lines": [
            {"kind": "PizzaMachine", "units": 1, "tray": "BunMachine",
             "station": st("Pizza Oven", "pizza_oven", 1, (5.0, 5.0, 5.0), (1, 1, 1)),
             "base": ing("Pizza Dough", "pizza_dough", 1, (10, 12, 15), orderable=False),
             "toppings": [ing("Tomato Sauce", "tomato_sauce", 1, (5, 7, 9)), ing("Mozzarella", "mozzarella", 12, (6, 8, 10))]},
            {"kind": "IceCreamMachine", "station": st("Gelato Machine", "gelato_machine", 8, (5.0, 4.5, 4.0)),
             "base": ing("Gelato", "gelato", 8, (12, 15, 18)),
             "toppings": [ing("Wafer", "wafer", 24, (4, 6, 8))]},
            {"kind": "KouchaMachineController", "station": st("Espresso Machine", "espresso_machine", 1, (5.0, 5.0, 5.0)),
             "base": ing("Espresso", "espresso", 1, (10, 13, 16))},
        ],
    },
    14: {
        "name": "Burger Palace", "floor": "floor_burger_palace", "keys": 415, "levels": 30,
        "lines": [
            {"kind": "GrillPorkMachine", "units": 3, "tray": "BurgerBunHolder",
             "station": st("Double Grill", "double_grill", 1, (5.5, 5.0, 4.5)),
             "base": ing("Brioche Bun", "brioche_bun", 1, (7, 9, 11), orderable=False),
             "item": ing("Wagyu Patty", "wagyu_patty", 1, (20, 24, 29)),
             "toppings": [ing("Pickles", "pickles", 4, (4, 6, 8)), ing("Cheddar", "cheddar", 14, (6, 8, 10))]},
            {"kind": "FrenchFriedMachine", "station": st("Fry Station", "fry_station", 1, (5.0, 4.5, 4.0)),
             "base": ing("Curly Fries", "curly_fries", 1, (11, 14, 17))},
            {"kind": "WaterMachine", "station": st("Milkshake Tap", "milkshake_tap", 6, (5.0, 4.5, 4.0)),
             "base": ing("Milkshake", "milkshake", 6, (12, 15, 18))},
        ],
    },
}

# Level ids whose first play is a scripted scene (the first-play table): gentle waves.
FIRST_PLAY = {
    3: {1, 8, 30}, 4: {1, 5}, 5: {1, 8}, 6: {1}, 7: {1, 5, 15}, 8: {1, 3, 10, 18}, 9: {1, 5, 11},
    10: {1, 3, 9}, 11: {1, 3}, 12: {1, 5, 18}, 13: {1}, 14: {1},
}


def machine_id(n, column):
    return n * 100 + column + 1


def base_id(n, column):
    return n * 1000 + 100 * column * 2


def item_id(n, column):
    return n * 1000 + 100 * (column * 2 + 1)


def topping_id(n, column, k):
    return n * 1000 + 900 + (1 << (column * 2 + k))


def lines(n):
    """The lines of restaurant n with their ids filled in."""
    out = []
    for c, line in enumerate(RESTAURANTS[n]["lines"]):
        l = dict(line)
        l["column"] = c
        l["family"] = FAMILIES[l["kind"]]
        l["machine_id"] = machine_id(n, c)
        l["base_id"] = base_id(n, c)
        if "item" in l:
            l["item_id"] = item_id(n, c)
        l["topping_ids"] = [topping_id(n, c, k) for k in range(len(l.get("toppings", [])))]
        out.append(l)
    return out


def ingredients(n):
    """[(id, record)] of restaurant n in line order."""
    out = []
    for l in lines(n):
        out.append((l["base_id"], l["base"]))
        if "item" in l:
            out.append((l["item_id"], l["item"]))
        for tid, t in zip(l["topping_ids"], l.get("toppings", [])):
            out.append((tid, t))
    return out


def dishes(n):
    """{dish id: (ingredient ids, orderable, sprite, line)} of restaurant n."""
    out = {}
    for l in lines(n):
        base = [l["base_id"]]
        sprite = l["base"]["sprite"]
        if "item" in l:
            out[l["base_id"]] = ([l["base_id"]], False, sprite, l)
            base = [l["base_id"], l["item_id"]]
            sprite = l["item"]["sprite"]
        out[sum(base)] = (base, l["base"]["orderable"] or "item" in l, sprite, l)
        tops = list(zip(l["topping_ids"], l.get("toppings", [])))
        for tid, t in tops:
            parts = base + [tid]
            out[sum(parts)] = (parts, True, sprite + "_" + t["sprite"], l)
        if len(tops) >= 2:
            parts = base + [tid for tid, _ in tops]
            out[sum(parts)] = (parts, True, sprite + "_deluxe", l)
    return out
