#!/usr/bin/env python3
"""Generates the level definitions of every restaurant into assets/LevelsData/, and the key table
assets/level_keys.json (the state at which each level grants its key, read at start-up in place of
every level file; `--keys-only` rebuilds it from the level files as they stand).

Run after tools/gen_restaurants.py: each restaurant's dishes, ingredients and stations are read from
its record (assets/RestaurantsData/res_config_N.json) and its kitchen (assets/Scenes/RestaurantN.json),
so a wave orders only dishes whose ingredients are unlocked and made by a station that is open at
that level. Each level gives three tiers (first play, after one win, after two or more). How the
numbers rise is written in tools/level_curve.md. Run from anywhere; the output is committed.
"""
import json
import os
import random
import re
import sys

import restaurant_content as rc

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "LevelsData")
CHAPTERS = range(1, 15)

# Levels whose first play is a scripted scene (the first-play table): small, gentle first tiers.
TUTORIAL_LEVELS = {(1, 1), (1, 2), (1, 3), (2, 1), (2, 5), (2, 25)}
TUTORIAL_LEVELS |= {(n, i) for n, ids in rc.FIRST_PLAY.items() for i in ids}
# Levels whose key needs a second win: level 1-6 is taught to be played again.
KEY_ROUNDS = {(1, 6): 2}


def load(chapter):
    with open(os.path.join(ROOT, "assets", "RestaurantsData", f"res_config_{chapter}.json")) as f:
        record = json.load(f)
    with open(os.path.join(ROOT, "assets", "Scenes", f"Restaurant{chapter}.json")) as f:
        layout = json.load(f)
    return record, layout


class Kitchen:
    def __init__(self, chapter):
        self.chapter = chapter
        self.record, self.layout = load(chapter)
        self.levels = self.record["levelProgressLock"][-1]
        self.ingredient = {i["id"]: i for i in self.record["ingredients"]}
        self.station_unlock = {m["id"]: m["unlock"] for m in self.record["machines"]}
        self.toppings = {t["foodId"] for t in self.layout["toppings"]}
        self.dishes = {d["foodId"]: d["ingredientIds"] for d in self.layout["dishes"] if d.get("orderable", True)}

    def provided(self, ingredient, level):
        if ingredient in self.toppings:
            return True
        return any(s["foodId"] == ingredient and self.station_unlock.get(s["id"], 99) <= level
                   for s in self.layout["stations"])

    def open_dishes(self, level):
        return sorted(d for d, parts in self.dishes.items()
                      if all(self.ingredient[p]["unlock"] <= level and self.provided(p, level) for p in parts))

    def opened_at(self, dish):
        return max(self.ingredient[p]["unlock"] for p in self.dishes[dish])

    def worth(self, dish):
        return sum(self.ingredient[p]["golds"][0] for p in self.dishes[dish])


def wave(rng, types, customers, max_dishes):
    orders = []
    for _ in range(customers):
        n = rng.randint(1, max_dishes)
        orders.append("".join(str(rng.choice(types)) for _ in range(n)))
    return "_".join(orders)


def goal_kind(level_id):
    """1 gold, 2 hearts, 3 dishes: every fourth level of five asks for hearts, every fifth for dishes."""
    if level_id % 5 == 4:
        return 2
    if level_id % 5 == 0:
        return 3
    return 1


def condition_of(level_id, tier, tutorial, p):
    """No condition on the first levels; no burned dish, no thrown dish and (from a third of the
    restaurant on, or in a later round) no unserved customer in turn."""
    if tutorial and tier == 0 or level_id < 4:
        return 0
    code = [0, 1, 0, 2, 0, 3][(level_id + tier) % 6]
    return 0 if code == 3 and p < 0.3 and tier == 0 else code


def level_record(k, level_id):
    chapter, count = k.chapter, k.levels
    rng = random.Random(chapter * 1000 + level_id)
    dishes = k.open_dishes(level_id)
    assert dishes, (chapter, level_id)
    by_type = {}
    for d in dishes:
        by_type.setdefault(len(k.dishes[d]), []).append(d)
    types = sorted(by_type)
    assert all(1 <= t <= 9 for t in types), (chapter, level_id, types)
    p = (level_id - 1) / max(1, count - 1)  # 0 at the first level of the restaurant, 1 at its last
    g = (chapter - 1) / 13                  # 0 in the first restaurant, 1 in the last
    tutorial = (chapter, level_id) in TUTORIAL_LEVELS
    newest = max(dishes, key=lambda d: (k.opened_at(d), d))
    avg_worth = sum(k.worth(d) for d in dishes) / len(dishes)

    waves, foods, objective = [], [], []
    objective_type, limit_type, limit, condition = [], [], [], []
    for tier in range(3):
        gentle = tutorial and tier == 0
        customers = 3 if gentle else round(4 + 5 * p + 2 * g) + 2 * tier
        max_dishes = 1 if gentle else min(3, 1 + int(2.2 * p + 0.6 * tier + g))
        text = wave(rng, types, customers, max_dishes)
        waves.append(text)
        dish_count = len(text.replace("_", ""))
        # The newest dish is ordered at least once in its type's share.
        of_type = text.count(str(len(k.dishes[newest])))
        percent = 30 + 10 * tier if len(dishes) > 1 else 100
        if of_type:
            percent = min(100, max(percent, -(-100 // of_type)))
        foods.append(f"{newest}_{percent}")
        kind = goal_kind(level_id)
        objective_type.append(kind)
        # The goal asks for a share of what the wave can give: a larger share later in the restaurant
        # and in each further round.
        share = 0.3 if gentle else 0.40 + 0.46 * p + 0.08 * tier + 0.05 * g * p
        if kind == 1:  # combos and upgraded ingredients pay beyond the dishes' first prices
            objective.append(max(10, int(dish_count * avg_worth * min(share, 1.0))))
        elif kind == 2:
            objective.append(max(1, int(customers * min(share - 0.12, 0.9))))
        else:
            objective.append(max(2, int(dish_count * min(share, 0.95))))
        timed = level_id % 3 == 0 and not tutorial
        limit_type.append(1 if timed else 2)
        limit.append(int(40 + dish_count * (8.0 - 2.0 * p - 0.6 * tier)) if timed else customers)
        condition.append(condition_of(level_id, tier, tutorial, p))

    return {
        "chapter": chapter,
        "id": level_id,
        "key": KEY_ROUNDS.get((chapter, level_id), 1),
        "objectiveType": objective_type,
        "objective": objective,
        "limitType": limit_type,
        "limit": limit,
        "conditionType": condition,
        "experiences": [40 + 3 * level_id + 15 * (chapter - 1) + 10 * t for t in range(3)],
        "waves": waves,
        "foodSpawnPercents": foods,
        "customerSpeed": [round(2.5 + 0.3 * g + 0.1 * t, 2) for t in range(3)],
        "customerIntervals": [max(2, round(5 - 2 * p - 0.6 * t)) for t in range(3)],
        "customerWaitTime": [max(16, round(34 - 9 * p - 3 * g - 3 * t)) for t in range(3)],
    }


KEY_TABLE = os.path.join(ROOT, "assets", "level_keys.json")


def write_key_table():
    """One row per chapter: the keys of levels 1, 2, ... up to the first id without a file."""
    rows = []
    chapters = sorted({int(n.split("_")[1]) for n in os.listdir(OUT) if re.fullmatch(r"level_\d+_\d+\.json", n)})
    for chapter in chapters:
        keys = []
        while True:
            path = os.path.join(OUT, f"level_{chapter}_{len(keys) + 1}.json")
            if not os.path.exists(path):
                break
            with open(path) as f:
                keys.append(json.load(f).get("key", 1))
        if keys:
            rows.append({"chapter": chapter, "keys": keys})
    with open(KEY_TABLE, "w") as f:
        f.write('{"chapters": [\n')
        f.write(",\n".join(json.dumps(r, separators=(", ", ": ")) for r in rows))
        f.write("\n]}\n")


def main():
    if "--keys-only" not in sys.argv[1:]:
        os.makedirs(OUT, exist_ok=True)
        for chapter in CHAPTERS:
            k = Kitchen(chapter)
            for level_id in range(1, k.levels + 1):
                rec = level_record(k, level_id)
                with open(os.path.join(OUT, f"level_{chapter}_{level_id}.json"), "w") as f:
                    json.dump(rec, f, indent=2)
                    f.write("\n")
    write_key_table()


if __name__ == "__main__":
    main()
