#!/usr/bin/env python3
"""Generates the level definitions of every restaurant into assets/LevelsData/.

Each level gives three tiers (first play, after one win, after two or more). A dish's id is the
sum of its ingredients' ids; the dishes below list their ingredients so that every dish a wave can
order is unlocked (all its ingredients) at that level. Restaurants 3 to 14 come from
tools/restaurant_content.py; for each of their levels the script also checks that every dish it can
order is made by a station that is open at that level. Run from anywhere; the output is committed.
"""
import json
import os
import random

import restaurant_content as rc

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "LevelsData")

# ingredient id -> level id from which it is available (matches RestaurantsData/res_config_*).
INGREDIENT_UNLOCK = {
    1: {1000: 1, 1100: 1, 5: 2, 15: 5, 30: 8, 65: 12},
    2: {2000: 1, 2100: 1, 6: 1, 7: 3, 8: 6, 2200: 10, 31: 10, 32: 14, 2300: 18},
}
# dish id -> ingredients; the id is their sum.
DISHES = {
    1: {1000: [1000], 1100: [1100], 1105: [1100, 5], 1115: [1100, 15], 1130: [1100, 30], 1165: [1100, 65]},
    2: {2000: [2000], 2300: [2300], 2106: [2100, 6], 2231: [2200, 31], 2113: [2100, 6, 7], 2114: [2100, 6, 8],
        2263: [2200, 31, 32], 2121: [2100, 6, 7, 8]},
}
LEVELS = {1: 15, 2: 30}
# Levels whose first play is a scripted tutorial: small, gentle waves.
TUTORIAL_LEVELS = {(1, 1), (1, 2), (1, 3), (2, 1), (2, 5), (2, 25)}


def check_dishes():
    for chapter, dishes in DISHES.items():
        for dish, parts in dishes.items():
            assert dish == sum(parts), (chapter, dish, parts)
            for p in parts:
                assert p in INGREDIENT_UNLOCK[chapter], (chapter, dish, p)


def unlocked_dishes(chapter, level):
    unlock = INGREDIENT_UNLOCK[chapter]
    return [d for d, parts in DISHES[chapter].items() if all(unlock[p] <= level for p in parts)]


def newest_dish(chapter, level):
    unlock = INGREDIENT_UNLOCK[chapter]
    best = None
    for d in unlocked_dishes(chapter, level):
        when = max(unlock[p] for p in DISHES[chapter][d])
        if best is None or when > best[0] or (when == best[0] and d > best[1]):
            best = (when, d)
    return best[1]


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


def condition_of(level_id, tier, tutorial):
    if tutorial or level_id < 4:
        return 0
    return [0, 1, 0, 2, 0, 3][(level_id + tier) % 6]


def level_record(chapter, level_id, count):
    rng = random.Random(chapter * 1000 + level_id)
    dishes = unlocked_dishes(chapter, level_id)
    types = sorted({len(DISHES[chapter][d]) for d in dishes})
    progress = level_id / count
    tutorial = (chapter, level_id) in TUTORIAL_LEVELS

    waves, foods, objective, limit = [], [], [], []
    objective_type, limit_type, condition = [], [], []
    newest = newest_dish(chapter, level_id)
    for tier in range(3):
        customers = (3 if tutorial else 4 + int(progress * 6)) + tier * 2 + (chapter - 1)
        max_dishes = 1 if tutorial and tier == 0 else min(3, 1 + int(progress * 2) + tier // 2 + (chapter - 1))
        waves.append(wave(rng, types, customers, max_dishes))
        percent = 30 + 10 * tier if len(dishes) > 1 else 100
        foods.append(f"{newest}_{percent}")
        kind = goal_kind(level_id)
        if tier == 2 and kind == 1 and level_id > 3:
            kind = 3
        objective_type.append(kind)
        avg_gold = 12 * (chapter + 1)
        if kind == 1:
            share = 0.25 if tutorial and tier == 0 else 0.4 + 0.1 * tier
            objective.append(int(customers * avg_gold * share))
        elif kind == 2:
            objective.append(max(1, int(customers * (0.4 + 0.1 * tier))))
        else:
            objective.append(max(2, int(customers * (0.8 + 0.1 * tier))))
        timed = level_id % 3 == 0 and not tutorial
        limit_type.append(1 if timed else 2)
        limit.append(60 + customers * 8 if timed else customers)
        condition.append(condition_of(level_id, tier, tutorial))

    return {
        "chapter": chapter,
        "id": level_id,
        "key": 1,
        "objectiveType": objective_type,
        "objective": objective,
        "limitType": limit_type,
        "limit": limit,
        "conditionType": condition,
        "experiences": [40 + 5 * level_id + 20 * (chapter - 1) + 10 * t for t in range(3)],
        "waves": waves,
        "foodSpawnPercents": foods,
        "customerSpeed": [2.5 + 0.1 * t for t in range(3)],
        "customerIntervals": [5, 5, 4] if progress < 0.5 else [4, 4, 3],
        "customerWaitTime": [max(20, 32 - int(progress * 6) - 2 * t) for t in range(3)],
    }


def add_content_restaurants():
    """Restaurants 3 to 14: their ingredients, dishes and level counts."""
    for n, info in rc.RESTAURANTS.items():
        INGREDIENT_UNLOCK[n] = {i: g["unlock"] for i, g in rc.ingredients(n)}
        DISHES[n] = {d: parts for d, (parts, orderable, _, _) in rc.dishes(n).items() if orderable}
        LEVELS[n] = info["levels"]
        for level in FIRST_PLAY.get(n, set()):
            TUTORIAL_LEVELS.add((n, level))


FIRST_PLAY = rc.FIRST_PLAY


def dish_value(chapter, dish):
    unlock = dict(rc.ingredients(chapter))
    return sum(unlock[p]["golds"][0] for p in DISHES[chapter][dish])


def check_makeable(chapter, level_id):
    """Every dish the level can order is made by a station that is open at that level."""
    dishes = rc.dishes(chapter)
    for d in unlocked_dishes(chapter, level_id):
        line = dishes[d][3]
        assert line["station"]["unlock"] <= level_id, (chapter, level_id, d, line["station"]["name"])


def content_level_record(chapter, level_id, count):
    """A level of restaurants 3 to 14: waves grow and patience shrinks along the restaurant and
    from one restaurant to the next; the gold goal is a share of what the wave's dishes are worth."""
    rng = random.Random(chapter * 1000 + level_id)
    dishes = unlocked_dishes(chapter, level_id)
    assert dishes, (chapter, level_id)
    check_makeable(chapter, level_id)
    types = sorted({len(DISHES[chapter][d]) for d in dishes})
    progress = level_id / count
    tutorial = (chapter, level_id) in TUTORIAL_LEVELS
    later = chapter - 3  # 0 for the first of these restaurants
    avg_value = sum(dish_value(chapter, d) for d in dishes) / len(dishes)

    waves, foods, objective = [], [], []
    objective_type, limit_type, limit, condition = [], [], [], []
    newest = newest_dish(chapter, level_id)
    for tier in range(3):
        customers = (3 if tutorial else 4 + int(progress * 6) + later // 3) + tier * 2
        max_dishes = 1 if tutorial and tier == 0 else min(3, 1 + int(progress * 2.5) + tier // 2 + (later >= 6))
        wave_text = wave(rng, types, customers, max_dishes)
        waves.append(wave_text)
        dish_count = len(wave_text.replace("_", ""))
        for digit in set(wave_text.replace("_", "")):
            assert int(digit) in types, (chapter, level_id, wave_text)
        # The newest dish's share is at least one dish of its type in the wave.
        of_type = wave_text.count(str(len(DISHES[chapter][newest])))
        percent = 30 + 10 * tier if len(dishes) > 1 else 100
        if of_type:
            percent = min(100, max(percent, -(-100 // of_type)))
        foods.append(f"{newest}_{percent}")
        kind = goal_kind(level_id)
        objective_type.append(kind)
        if kind == 1:
            share = 0.3 if tutorial and tier == 0 else 0.45 + 0.08 * tier + 0.1 * progress
            objective.append(max(10, int(dish_count * avg_value * share)))
        elif kind == 2:
            objective.append(max(1, int(customers * (0.4 + 0.1 * tier))))
        else:
            objective.append(max(2, int(dish_count * (0.6 + 0.1 * tier))))
        timed = level_id % 3 == 0 and not tutorial
        limit_type.append(1 if timed else 2)
        limit.append(70 + dish_count * 9 if timed else customers)
        condition.append(condition_of(level_id, tier, tutorial))

    return {
        "chapter": chapter,
        "id": level_id,
        "key": 1,
        "objectiveType": objective_type,
        "objective": objective,
        "limitType": limit_type,
        "limit": limit,
        "conditionType": condition,
        "experiences": [40 + 3 * level_id + 15 * (chapter - 1) + 10 * t for t in range(3)],
        "waves": waves,
        "foodSpawnPercents": foods,
        "customerSpeed": [2.5 + 0.05 * later + 0.1 * t for t in range(3)],
        "customerIntervals": [5, 5, 4] if progress < 0.5 else [4, 4, 3],
        "customerWaitTime": [max(20, 36 - int(progress * 8) - later // 2 - 2 * t) for t in range(3)],
    }


def main():
    add_content_restaurants()
    check_dishes()
    os.makedirs(OUT, exist_ok=True)
    for chapter, count in LEVELS.items():
        for level_id in range(1, count + 1):
            if chapter >= 3:
                rec = content_level_record(chapter, level_id, count)
            else:
                rec = level_record(chapter, level_id, count)
            path = os.path.join(OUT, f"level_{chapter}_{level_id}.json")
            with open(path, "w") as f:
                json.dump(rec, f, indent=2)
                f.write("\n")


if __name__ == "__main__":
    main()
