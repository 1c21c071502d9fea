#!/usr/bin/env python3
"""Generates the two weekly event restaurants into assets/Events/.

Restaurant 51 ("BBQ Party") cooks on the kitchen of restaurant 2, restaurant 52 ("Italian Week")
on the kitchen of restaurant 1, so their station and ingredient ids are those kitchens' ids.
Writes Events/RestaurantsData/res_config_51.json and _52.json and their level definitions under
Events/LevelsData/: ten for 51, fifteen for 52, in stages of five (the key boxes open at 5, 10
and 15). Run from anywhere; the output is committed.
"""
import copy
import json
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")

LEVELS = 10
EVENTS = {
    51: {
        "base": 2,
        "name": "BBQ Party",
        # ingredient id -> (name, level from which it is available)
        "ingredients": {2000: ("Lemonade", 1), 2100: ("Burger Bun", 1), 6: ("Beef Patty", 1), 7: ("Lettuce", 3),
                        2200: ("Hot Dog Bun", 5), 31: ("Sausage", 5), 32: ("Mustard", 8)},
        # station id -> level from which it is available
        "machines": {201: 1, 202: 1, 203: 1, 204: 5, 206: 5},
        "dishes": {2000: [2000], 2106: [2100, 6], 2113: [2100, 6, 7], 2231: [2200, 31], 2263: [2200, 31, 32]},
    },
    52: {
        "base": 1,
        "name": "Italian Week",
        "levels": 15,
        "ingredients": {1000: ("Espresso", 1), 1100: ("Bruschetta", 1), 5: ("Tomato", 2), 30: ("Mozzarella", 4),
                        15: ("Olive Oil", 6)},
        "machines": {101: 1, 102: 1},
        "dishes": {1000: [1000], 1100: [1100], 1105: [1100, 5], 1130: [1100, 30], 1115: [1100, 15]},
    },
}


def levels_of(spec):
    return spec.get("levels", LEVELS)


def restaurant_record(rid, spec):
    with open(os.path.join(ASSETS, "RestaurantsData", f"res_config_{spec['base']}.json")) as f:
        base = json.load(f)
    ingredients = []
    for ing in base["ingredients"]:
        if ing["id"] in spec["ingredients"]:
            rec = copy.deepcopy(ing)
            rec["ingredientName"], rec["unlock"] = spec["ingredients"][ing["id"]]
            ingredients.append(rec)
    machines = []
    for m in base["machines"]:
        if m["id"] in spec["machines"]:
            rec = copy.deepcopy(m)
            rec["unlock"] = spec["machines"][m["id"]]
            machines.append(rec)
    assert len(ingredients) == len(spec["ingredients"]) and len(machines) == len(spec["machines"])
    return {
        "id": rid,
        "restaurantName": spec["name"],
        "sceneName": base["sceneName"],
        "keyRequired": 0,
        "shopUpgradeProgress": "",
        "levelProgressLock": list(range(5, levels_of(spec) + 1, 5)),
        "ingredients": ingredients,
        "machines": machines,
    }


def level_record(rid, spec, level_id):
    rng = random.Random(rid * 1000 + level_id)
    unlock = {i: v[1] for i, v in spec["ingredients"].items()}
    dishes = [d for d, parts in spec["dishes"].items() if all(unlock[p] <= level_id for p in parts)]
    types = sorted({len(spec["dishes"][d]) for d in dishes})
    newest = max(dishes, key=lambda d: (max(unlock[p] for p in spec["dishes"][d]), d))
    progress = level_id / levels_of(spec)
    rec = {"chapter": rid, "id": level_id, "key": 1, "objectiveType": [], "objective": [], "limitType": [],
           "limit": [], "conditionType": [], "waves": [], "foodSpawnPercents": []}
    for tier in range(3):
        customers = 5 + int(progress * 6) + tier * 2
        max_dishes = min(3, 1 + int(progress * 2) + tier // 2)
        orders = ["".join(str(rng.choice(types)) for _ in range(rng.randint(1, max_dishes)))
                  for _ in range(customers)]
        rec["waves"].append("_".join(orders))
        rec["foodSpawnPercents"].append(f"{newest}_{30 + 10 * tier if len(dishes) > 1 else 100}")
        kind = 2 if level_id % 5 == 4 else (3 if level_id % 5 == 0 else 1)
        rec["objectiveType"].append(kind)
        if kind == 1:
            rec["objective"].append(int(customers * 30 * (0.4 + 0.1 * tier)))
        elif kind == 2:
            rec["objective"].append(max(1, int(customers * (0.4 + 0.1 * tier))))
        else:
            rec["objective"].append(max(2, int(customers * (0.8 + 0.1 * tier))))
        timed = level_id % 3 == 0
        rec["limitType"].append(1 if timed else 2)
        rec["limit"].append(60 + customers * 8 if timed else customers)
        rec["conditionType"].append(0 if level_id < 3 else [0, 1, 0, 2, 0, 3][(level_id + tier) % 6])
    rec["experiences"] = [60 + 5 * level_id + 10 * t for t in range(3)]
    rec["customerSpeed"] = [2.5 + 0.1 * t for t in range(3)]
    rec["customerIntervals"] = [5, 5, 4] if progress < 0.5 else [4, 4, 3]
    rec["customerWaitTime"] = [max(20, 32 - int(progress * 6) - 2 * t) for t in range(3)]
    order = ["chapter", "id", "key", "objectiveType", "objective", "limitType", "limit", "conditionType",
             "experiences", "waves", "foodSpawnPercents", "customerSpeed", "customerIntervals", "customerWaitTime"]
    return {k: rec[k] for k in order}


def write(path, record):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(record, f, indent=2)
        f.write("\n")


def main():
    for rid, spec in EVENTS.items():
        for d, parts in spec["dishes"].items():
            assert d == sum(parts), (rid, d)
        write(os.path.join(ASSETS, "Events", "RestaurantsData", f"res_config_{rid}.json"), restaurant_record(rid, spec))
        for level_id in range(1, levels_of(spec) + 1):
            write(os.path.join(ASSETS, "Events", "LevelsData", f"level_{rid}_{level_id}.json"),
                  level_record(rid, spec, level_id))


if __name__ == "__main__":
    main()
