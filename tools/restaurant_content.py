"""The authored content of restaurants 3 to 14: each kitchen as up to three station lines, one per
column of the kitchen, from which tools/gen_restaurants.py writes the restaurant records and the
kitchen layouts and tools/gen_levels.py the level definitions.

Ids: restaurant N's stations are N*100 + 10*k (k the line; a line may name its own id, and the tray
of a line is its station id + 5); its base ingredients N*1000 + 200*k; the items and toppings of
its lines N*10 + 1, N*10 + 2, ... in line order. A line may name its own ids ("base_id",
"topping_ids") and the topping sets of its dishes ("combos", indices into its toppings; by default
none, each alone, and all together). A dish is a base with some of its line's toppings, and its id
is the sum of its ingredients' ids (unique within the restaurant, and every ingredient id unique
over all). Restaurant 3's ids are the dishes its achievements count.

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
        "name": "Ice Cream Parlour", "floor": "floor_ice_cream_parlour", "keys": 40, "levels": 40, "columns": 4,
        "lines": [
            {"kind": "BreadMachine", "units": 3, "base_id": 3100,
             "station": st("Pancake Griddle", "pancake_griddle", 1, (5.0, 4.5, 4.0)),
             "base": ing("Pancake", "pancake", 1, (12, 15, 19)),
             "toppings": [ing("Honey", "honey", 4, (5, 7, 9))], "topping_ids": [11]},
            {"kind": "IceCreamMachine", "base_id": 3112,
             "station": st("Ice Cream Machine", "ice_cream_machine", 8, (5.0, 4.5, 4.0)),
             "base": ing("Soft Serve", "ice_cream", 8, (13, 16, 20)),
             "toppings": [ing("Sprinkles", "sprinkles", 12, (5, 7, 9)), ing("Chocolate Sauce", "chocolate", 20, (6, 8, 10))],
             "topping_ids": [13, 14], "combos": [[], [0], [1]]},
            {"kind": "CakeMachine", "units": 2, "layout": "align", "base_id": 3216,
             "station": st("Brownie Oven", "brownie_oven", 30, (6.0, 5.5, 5.0), (1, 2, 2)),
             "base": ing("Brownie", "brownie", 30, (16, 19, 23)),
             "toppings": [ing("Whipped Cream", "whipped_cream", 33, (5, 7, 9)), ing("Cherry", "cherry", 37, (6, 8, 10))],
             "topping_ids": [17, 35], "combos": [[], [0], [1]]},
            {"kind": "WaterMachine", "base_id": 3000, "column": 3,
             "station": st("Shake Tap", "shake_tap", 1, (5.0, 4.5, 4.0)),
             "base": ing("Strawberry Shake", "strawberry_shake", 1, (9, 12, 15))},
            {"kind": "KouchaMachineController", "base_id": 3300, "column": 3,
             "station": st("Cocoa Urn", "cocoa_urn", 16, (5.0, 5.0, 5.0)),
             "base": ing("Hot Chocolate", "hot_chocolate", 16, (11, 14, 17))},
        ],
    },
    4: {
        "name": "Harbour Grill", "floor": "floor_harbour_grill", "keys": 70, "levels": 40,
        "lines": [
            {"kind": "YakitoriMachineController", "units": 1,
             "station": st("Yakitori Grill", "yakitori_grill", 1, (6.0, 5.5, 5.0)),
             "base": ing("Chicken Skewer", "chicken_skewer", 1, (13, 16, 20))},
            {"kind": "LobsterMachine", "units": 3, "layout": "locks",
             "station": st("Lobster Pot", "lobster_pot", 5, (6.0, 5.5, 5.0)),
             "base": ing("Lobster", "lobster", 5, (18, 22, 27)),
             "toppings": [ing("Lemon", "lemon", 9, (4, 6, 8)), ing("Garlic Butter", "garlic_butter", 22, (6, 8, 10))]},
            {"kind": "KouchaMachineController", "station": st("Milk Tea Urn", "milk_tea_urn", 1, (5.0, 5.0, 5.0)),
             "base": ing("Milk Tea", "milk_tea", 1, (10, 13, 16))},
        ],
    },
    5: {
        "name": "Izakaya", "floor": "floor_izakaya", "keys": 100, "levels": 30,
        "lines": [
            {"kind": "TakoyakiMachineController", "units": 1,
             "station": st("Takoyaki Pan", "takoyaki_pan", 1, (6.0, 5.5, 5.0)),
             "base": ing("Takoyaki", "takoyaki", 1, (12, 15, 19)),
             "toppings": [ing("Okonomi Sauce", "okonomi_sauce", 4, (5, 7, 9)),
                          ing("Bonito Flakes", "bonito_flakes", 14, (6, 8, 10))]},
            {"kind": "MisoMachineController", "units": 3, "layout": "miso",
             "station": st("Miso Pot", "miso_pot", 8, (5.0, 4.5, 4.0)),
             "base": ing("Miso Soup", "miso_soup", 8, (11, 14, 17)),
             "toppings": [ing("Tofu", "tofu", 12, (5, 7, 9)), ing("Spring Onion", "spring_onion", 24, (4, 6, 8))]},
            {"kind": "GreenTeaMachine", "station": st("Tea Kettle", "tea_kettle", 1, (6.0, 5.0, 4.0)),
             "base": ing("Green Tea", "green_tea", 1, (9, 12, 15))},
        ],
    },
    6: {
        "name": "Waffle Parlour", "floor": "floor_waffle_parlour", "keys": 130, "levels": 30,
        "lines": [
            {"kind": "WaffleMachine", "units": 3, "layout": "plate_sprite",
             "station": st("Waffle Iron", "waffle_iron", 1, (5.5, 5.0, 4.5)),
             "base": ing("Waffle", "waffle", 1, (12, 15, 19)),
             "toppings": [ing("Maple Syrup", "maple_syrup", 3, (5, 7, 9)), ing("Berries", "berries", 12, (6, 8, 10))]},
            {"kind": "CurryMachine", "station": st("Mousse Machine", "mousse_machine", 1, (5.0, 4.5, 4.0)),
             "base": ing("Chocolate Mousse", "chocolate_mousse", 1, (11, 14, 17)),
             "toppings": [ing("Cocoa Nibs", "cocoa_nibs", 18, (4, 6, 8))]},
            {"kind": "WhippedCreamMachine", "units": 2, "station": st("Cocoa Whisk", "cocoa_whisk", 5, (4.5, 4.0, 3.5), (1, 2, 2)),
             "base": ing("Hot Cocoa", "hot_cocoa", 5, (10, 13, 16))},
        ],
    },
    7: {
        "name": "Patisserie", "floor": "floor_patisserie", "keys": 175, "levels": 40,
        "lines": [
            {"kind": "CroissantMachine", "units": 3, "layout": "croissant",
             "station": st("Croissant Oven", "croissant_oven", 1, (6.0, 5.5, 5.0)),
             "base": ing("Croissant", "croissant", 1, (13, 16, 20)),
             "toppings": [ing("Chocolate", "chocolate", 3, (5, 7, 9)), ing("Almonds", "almonds", 20, (6, 8, 10))]},
            {"kind": "CakeMachine", "units": 2, "layout": "align",
             "station": st("Cake Oven", "cake_oven", 5, (6.5, 6.0, 5.5), (1, 2, 2)),
             "base": ing("Sponge Cake", "sponge_cake", 5, (16, 19, 23)),
             "toppings": [ing("Cream", "cream", 10, (5, 7, 9))]},
            {"kind": "BreadMachine", "units": 3, "layout": "crepe",
             "station": st("Crepe Pan", "crepe_pan", 15, (4.5, 4.0, 3.5)),
             "base": ing("Crepe", "crepe", 15, (11, 14, 17)),
             "toppings": [ing("Banana", "banana", 28, (5, 7, 9))]},
        ],
    },
    8: {
        "name": "Curry House", "floor": "floor_curry_house", "keys": 205, "levels": 40, "columns": 4,
        "lines": [
            {"kind": "CurryMachine", "station": st("Curry Pot", "curry_pot", 1, (6.0, 5.5, 5.0)),
             "base": ing("Curry Rice", "curry_rice", 1, (15, 18, 22)),
             "toppings": [ing("Cheese", "curry_cheese", 6, (5, 7, 9)), ing("Fried Egg", "fried_egg", 24, (6, 8, 10))]},
            {"kind": "WaterMachine", "station": st("Lassi Tap", "lassi_tap", 3, (5.0, 4.5, 4.0)),
             "base": ing("Mango Lassi", "mango_lassi", 3, (10, 13, 16))},
            {"kind": "BreadMachine", "units": 3, "station": st("Tandoor", "tandoor", 10, (5.5, 5.0, 4.5)),
             "base": ing("Naan", "naan", 10, (12, 15, 18)),
             "toppings": [ing("Ghee", "ghee", 14, (4, 6, 8))]},
            {"kind": "SoupMachine", "station": st("Soup Cauldron", "soup_cauldron", 18, (7.0, 6.0, 5.0)),
             "base": ing("Lentil Soup", "lentil_soup", 18, (12, 15, 18))},
        ],
    },
    9: {
        "name": "Hawker Stall", "floor": "floor_hawker_stall", "keys": 240, "levels": 40,
        "lines": [
            {"kind": "StewchickenMachine", "units": 3,
             "station": st("Stew Pot", "stew_pot", 1, (6.0, 5.5, 5.0)),
             "base": ing("Stewed Chicken", "stewed_chicken", 1, (16, 19, 23)),
             "toppings": [ing("Rice", "rice", 7, (4, 6, 8)), ing("Chili", "chili", 18, (5, 7, 9))]},
            {"kind": "KachangMachine", "station": st("Ice Shaver", "ice_shaver", 5, (6.0, 5.0, 4.0)),
             "base": ing("Ice Kachang", "ice_kachang", 5, (12, 15, 19))},
            {"kind": "FrenchFriedMachine", "layout": "juice", "plate": "OrangePlate",
             "station": st("Orange Press", "orange_press", 11, (5.0, 4.5, 4.0)),
             "base": ing("Orange Juice", "orange_juice", 11, (10, 13, 16))},
        ],
    },
    10: {
        "name": "Steakhouse", "floor": "floor_steakhouse", "keys": 275, "levels": 30, "first_id": 1010,
        "lines": [
            {"kind": "GrillPorkMachine", "units": 3, "layout": "grill_steak", "tray": "BurgerBunHolder",
             "station": st("Steak Grill", "steak_grill", 1, (6.5, 6.0, 5.5)),
             "base": ing("Sourdough", "sourdough", 1, (6, 8, 10), orderable=False),
             "item": ing("Steak", "steak", 1, (20, 24, 29)),
             "toppings": [ing("Pepper Sauce", "pepper_sauce", 6, (5, 7, 9))]},
            {"kind": "SausageMachine", "units": 2, "layout": "grill_sausage", "tray": "BunMachine",
             "station": st("Sausage Grill", "bratwurst_grill", 9, (5.5, 5.0, 4.5), (1, 2, 2)),
             "base": ing("Pretzel Bun", "pretzel_bun", 9, (6, 8, 10), orderable=False),
             "item": ing("Bratwurst", "bratwurst", 9, (15, 18, 22)),
             "toppings": [ing("Sauerkraut", "sauerkraut", 20, (5, 7, 9))]},
            {"kind": "WineMachine", "station": st("Wine Barrel", "wine_barrel", 3, (6.0, 5.5, 5.0)),
             "base": ing("Red Wine", "red_wine", 3, (12, 15, 18))},
        ],
    },
    11: {
        "name": "Sushi Bar", "floor": "floor_sushi_bar", "keys": 325, "levels": 30, "first_id": 1110,
        "lines": [
            {"kind": "SashimiMachineController", "units": 3,
             "station": st("Sashimi Board", "sashimi_board", 1, (4.5, 4.0, 3.5)),
             "base": ing("Salmon Sashimi", "salmon_sashimi", 1, (15, 18, 22)),
             "toppings": [ing("Wasabi", "wasabi", 8, (5, 7, 9))]},
            {"kind": "FrenchFriedMachine", "station": st("Tempura Fryer", "tempura_fryer", 3, (5.5, 5.0, 4.5)),
             "base": ing("Tempura", "tempura", 3, (13, 16, 20)),
             "toppings": [ing("Tentsuyu", "tentsuyu", 12, (5, 7, 9)), ing("Daikon", "daikon", 22, (4, 6, 8))]},
            {"kind": "GreenTeaMachine", "station": st("Barley Tea Kettle", "barley_tea_kettle", 1, (6.0, 5.0, 4.0)),
             "base": ing("Barley Tea", "barley_tea", 1, (9, 12, 15))},
        ],
    },
    12: {
        "name": "Cocktail Lounge", "floor": "floor_cocktail_lounge", "keys": 345, "levels": 40,
        "lines": [
            {"kind": "SashimiMachineController", "units": 2,
             "station": st("Canape Board", "canape_board", 1, (5.0, 4.5, 4.0), (1, 2, 2)),
             "base": ing("Canape", "canape", 1, (14, 17, 21)),
             "toppings": [ing("Caviar", "caviar", 10, (8, 10, 13)), ing("Dill", "dill", 26, (4, 6, 8))]},
            {"kind": "CoktailMachineController", "station": st("Cocktail Shaker", "cocktail_shaker", 5, (6.0, 6.0, 6.0)),
             "base": ing("Cocktail", "cocktail", 5, (14, 17, 21))},
            {"kind": "WineMachine", "station": st("Champagne Tower", "champagne_tower", 18, (6.0, 5.5, 5.0)),
             "base": ing("Champagne", "champagne", 18, (13, 16, 20))},
        ],
    },
    13: {
        "name": "Trattoria", "floor": "floor_trattoria", "keys": 365, "levels": 40,
        "lines": [
            {"kind": "PizzaMachine", "units": 1, "tray": "BunMachine", "id": 1350,
             "station": st("Pizza Oven", "pizza_oven", 1, (5.0, 5.0, 5.0), (1, 1, 1)),
             "base": ing("Pizza Dough", "pizza_dough", 1, (10, 12, 15), orderable=False),
             "toppings": [ing("Tomato Sauce", "tomato_sauce", 1, (5, 7, 9)), ing("Mozzarella", "mozzarella", 12, (6, 8, 10))]},
            {"kind": "IceCreamMachine", "station": st("Gelato Machine", "gelato_machine", 1, (5.0, 4.5, 4.0)),
             "base": ing("Gelato", "gelato", 1, (12, 15, 18)),
             "toppings": [ing("Wafer", "wafer", 24, (4, 6, 8))]},
            {"kind": "KouchaMachineController", "station": st("Espresso Machine", "espresso_machine", 1, (5.0, 5.0, 5.0)),
             "base": ing("Espresso", "espresso", 1, (10, 13, 16))},
        ],
    },
    14: {
        "name": "Garden Bistro", "floor": "floor_garden_bistro", "keys": 415, "levels": 30,
        "lines": [
            {"kind": "StewchickenMachine", "units": 3, "combos": [[], [0], [1], [2], [0, 2], [0, 1, 2]],
             "station": st("Roasting Pan", "roasting_pan", 1, (6.0, 5.5, 5.0)),
             "base": ing("Roast Chicken", "roast_chicken", 1, (18, 22, 27)),
             "toppings": [ing("Lemon Sauce", "lemon_sauce", 1, (5, 7, 9)), ing("Herbs", "herbs", 16, (4, 6, 8))]},
            {"kind": "FrenchFriedMachine", "asparagus": 0, "base_id": 143,
             "station": st("Asparagus Steamer", "asparagus_steamer", 1, (4.5, 4.0, 3.5), (1, 1, 1)),
             "base": ing("Asparagus", "asparagus", 1, (8, 10, 13), orderable=False)},
            {"kind": "WaterMachine", "station": st("Lemonade Tap", "lemonade_tap", 6, (5.0, 4.5, 4.0)),
             "base": ing("Lemonade", "lemonade", 6, (12, 15, 18))},
        ],
    },
}

# Level ids whose first play is a scripted scene (the first-play table): gentle waves.
FIRST_PLAY = {
    3: {1, 8, 30}, 4: {1, 5}, 5: {1, 8}, 6: {1}, 7: {1, 5, 15}, 8: {1, 3, 10, 18}, 9: {1, 5, 11},
    10: {1, 3, 9}, 11: {1, 3}, 12: {1, 5, 18}, 13: {1}, 14: {1},
}


def machine_id(n, index):
    """Station ids go in tens: restaurant N's k-th station is N*100 + 10*k (from first_id on)."""
    return RESTAURANTS[n].get("first_id", n * 100) + 10 * index


def tray_id(n, index):
    return machine_id(n, index) + 5


def base_id(n, index):
    return n * 1000 + 200 * index


def lines(n):
    """The lines of restaurant n with their ids filled in."""
    out = []
    small = iter(range(n * 10 + 1, n * 10 + 10))  # the restaurant's items and toppings, in line order
    for k, line in enumerate(RESTAURANTS[n]["lines"]):
        l = dict(line)
        l["index"] = k
        l.setdefault("column", k)
        l["family"] = FAMILIES[l["kind"]]
        l["machine_id"] = l.get("id", machine_id(n, k))
        l["tray_id"] = l["machine_id"] + 5
        l["base_id"] = l.get("base_id", base_id(n, k))
        if "item" in l:
            l["item_id"] = next(small)
        tops = l.get("toppings", [])
        l["topping_ids"] = list(l.get("topping_ids") or [next(small) for _ in tops])
        out.append(l)
    # A line of asparagus tops another line's dishes: its pieces are that line's last topping.
    for l in out:
        if "asparagus" in l:
            target = out[l["asparagus"]]
            target["toppings"] = list(target.get("toppings", [])) + [l["base"]]
            target["topping_ids"] = target["topping_ids"] + [l["base_id"]]
            target["asparagus_line"] = l["index"]
    return out


def ingredients(n):
    """[(id, record)] of restaurant n in line order."""
    out = []
    seen = set()
    for l in lines(n):
        entries = [(l["base_id"], l["base"])]
        if "item" in l:
            entries.append((l["item_id"], l["item"]))
        entries += list(zip(l["topping_ids"], l.get("toppings", [])))
        for i, rec in entries:
            if i not in seen:
                seen.add(i)
                out.append((i, rec))
    return out


def combos(l):
    """The topping sets of a line's dishes, as indices into its toppings."""
    if "combos" in l:
        return [list(c) for c in l["combos"]]
    count = len(l.get("toppings", []))
    out = [[]] + [[j] for j in range(count)]
    if count >= 2:
        out.append(list(range(count)))
    return out


def dishes(n):
    """{dish id: (ingredient ids, orderable, sprite, line)} of restaurant n."""
    out = {}
    for l in lines(n):
        if "asparagus" in l:
            # Its pieces (a dish of their own that nobody orders) go onto another line's dishes.
            out[l["base_id"]] = ([l["base_id"]], False, l["base"]["sprite"], l)
            continue
        base = [l["base_id"]]
        sprite = l["base"]["sprite"]
        if "item" in l:
            out[l["base_id"]] = ([l["base_id"]], False, sprite, l)
            base = [l["base_id"], l["item_id"]]
            sprite = l["item"]["sprite"]
        tops = list(zip(l["topping_ids"], l.get("toppings", [])))
        for combo in combos(l):
            parts = base + [tops[j][0] for j in combo]
            if not combo:
                name, orderable = sprite, l["base"]["orderable"] or "item" in l
            elif len(combo) >= 2 and len(combo) == len(tops) and "combos" not in l:
                name, orderable = sprite + "_deluxe", True
            else:
                name, orderable = sprite + "".join("_" + tops[j][1]["sprite"] for j in combo), True
            assert sum(parts) not in out, (n, sum(parts))
            out[sum(parts)] = (parts, orderable, name, l)
    return out
