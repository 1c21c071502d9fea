#!/usr/bin/env python3
"""Writes the offers' store products and pack-table records: the piggy bank of each of its eight
levels, the four seasonal packs "...es1" to "...es4" that the seasonal cards show, and the four
products of each of the fifteen seasonal families (each grants what its card number's pack
shows). Records of these ids already in assets/iap_packs.json and assets/Store/products.json are
replaced; every other record is kept as it is. assets/iap_packs_tracking.json, the price each
product reports to attribution, is then written anew from the whole pack table. Run from the
source tree:

    python3 tools/gen_offer_products.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
PREFIX = "com.brenmo.game.cooking.quorvo.jambry."

PIGGY_PRICES = [1.99, 2.99, 3.99, 4.99, 9.99, 19.99, 49.99, 99.99]
# card number: (price, rubies, unlimited-energy minutes, amount of each of the seven boosters)
SEASONAL = {1: (1.99, 100, 60, 1), 2: (4.99, 300, 120, 2), 3: (9.99, 700, 180, 3), 4: (19.99, 1500, 360, 5)}
BOOSTERS = [100000, 100100, 100200, 100300, 101000, 110000, 120000]
FAMILIES = [("vd", "Valentine"), ("wd", "Women's Day"), ("ed", "Easter"), ("etd", "Earth Day"),
            ("fd", "Father's Day"), ("md", "Mother's Day"), ("usd", "Independence Day"), ("lmd", "Lammas Day"),
            ("cbd", "Cheeseburger Day"), ("icd", "Chefs' Day"), ("hld", "Halloween"), ("sd", "Singles' Day"),
            ("tgd", "Thanksgiving"), ("bfd", "Black Friday"), ("ne", "Christmas")]


def records():
    packs, products = [], []
    for level, price in enumerate(PIGGY_PRICES, start=1):
        pid = PREFIX + "piggybank" + str(level)
        # The pig's rubies are its own state: the record only prices the purchase.
        packs.append({"id": pid, "price": price, "rubyAmount": 0, "unlimitedEnergyTime": 0, "itemIds": [], "itemAmounts": []})
        products.append({"id": pid, "title": "Piggy Bank", "description": "Every ruby in the pig", "price": price,
                         "type": "consumable"})

    def seasonal(pid, card):
        price, ruby, minutes, amount = SEASONAL[card]
        return {"id": pid, "price": price, "rubyAmount": ruby, "unlimitedEnergyTime": minutes,
                "itemIds": list(BOOSTERS), "itemAmounts": [amount] * len(BOOSTERS)}

    for card in SEASONAL:
        packs.append(seasonal(PREFIX + "es" + str(card), card))
    for code, name in FAMILIES:
        for card in SEASONAL:
            pid = PREFIX + code + str(card)
            packs.append(seasonal(pid, card))
            products.append({"id": pid, "title": f"{name} Pack {card}", "description": "Rubies, energy and boosters",
                             "price": SEASONAL[card][0], "type": "consumable"})
    return packs, products


def merge(path, key, new):
    with open(path) as f:
        doc = json.load(f)
    ids = {r["id"] for r in new}
    doc[key] = [r for r in doc.get(key, []) if r.get("id") not in ids] + new
    with open(path, "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")


def main():
    packs, products = records()
    merge(os.path.join(ROOT, "iap_packs.json"), "packs", packs)
    merge(os.path.join(ROOT, "Store", "products.json"), "products", products)
    with open(os.path.join(ROOT, "iap_packs.json")) as f:
        table = json.load(f)["packs"]
    with open(os.path.join(ROOT, "iap_packs_tracking.json"), "w") as f:
        json.dump({"packs": [{"id": r["id"], "price": r["price"]} for r in table]}, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
