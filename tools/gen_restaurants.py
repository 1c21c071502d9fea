#!/usr/bin/env python3
"""Writes the restaurant records (assets/RestaurantsData/res_config_N.json) and the kitchen layouts
(assets/Scenes/RestaurantN.json) of restaurants 3 to 14 from tools/restaurant_content.py, and their
names into the English texts. The kitchen has one column per station line: plates at the top, topping
trays below them, then the station units and at the bottom the ingredient trays. Run from anywhere;
the output is committed. tools/gen_levels.py writes the levels of the same restaurants.
"""
import json
import os

import restaurant_content as rc

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Column centres and the spread of a column's plates, for kitchens of three and of four columns.
COLUMN_SETS = {3: ([-3.6, 0.0, 3.6], [-1.15, 0.0, 1.15]), 4: ([-4.05, -1.35, 1.35, 4.05], [-0.85, 0.0, 0.85])}
PLATE_Y, TOPPING_Y, UNIT_Y, TRAY_Y = -0.9, -2.2, [-3.5, -4.8, -6.1], -7.5
COLUMNS, SIDE = COLUMN_SETS[3]


def r2(v):
    return round(v, 2)


def pos(x, y):
    return [r2(x), r2(y)]


class Kitchen:
    def __init__(self, n):
        global COLUMNS, SIDE
        COLUMNS, SIDE = COLUMN_SETS[rc.RESTAURANTS[n].get("columns", 3)]
        self.n = n
        self.lines = rc.lines(n)
        self.stations, self.groups, self.plates, self.holders, self.toppings, self.layouts = [], [], [], [], [], []
        self.machines = []  # records
        self.grill = {}

    def machine(self, mid, station, counts=None):
        n = self.n
        self.machines.append({
            "id": mid, "machineName": station["name"], "level": 1, "unlock": station["unlock"],
            "machineCounts": list(counts or station["counts"]), "workTimes": station["work"],
            "upgradePrices": [0, 300 + 100 * n, 900 + 250 * n], "rewardExps": [0, 20 + 5 * n, 60 + 10 * n],
        })

    def plate_names(self, l, count=3):
        return [f"{camel(l['station']['sprite'])}Plate{i + 1}" for i in range(count)]

    def shares_column(self, l):
        return any(o is not l and o["column"] == l["column"] and o["index"] != l["index"] for o in self.lines)

    def plate_row(self, l, prefix, count=3, kind=None):
        x = COLUMNS[l["column"]]
        names = []
        for i in range(count):
            name = f"{prefix}Plate{i + 1}"
            p = {"name": name, "id": l["machine_id"], "position": pos(x + SIDE[i], PLATE_Y)}
            if kind:
                p.update(kind)
            self.plates.append(p)
            names.append(name)
        return names

    def topping_row(self, l, prefix, plates, holder=""):
        x = COLUMNS[l["column"]]
        for k, (tid, t) in enumerate(zip(l["topping_ids"], l.get("toppings", []))):
            if "asparagus_line" in l and k == len(l["topping_ids"]) - 1:
                continue  # the pieces come from the asparagus plate, not a tray
            entry = {"name": f"{prefix}{camel(t['name'])}", "foodId": tid, "position": pos(x + SIDE[k] * 0.9, TOPPING_Y),
                     "plates": plates}
            if holder:
                entry["holder"] = holder
            self.toppings.append(entry)

    def station(self, name, kind, mid, food, x, y, size, sprite, plates=None, unit=0, **extra):
        s = {"name": name, "kind": kind, "id": mid, "foodId": food, "unit": unit, "position": pos(x, y),
             "size": size, "sprite": sprite}
        if plates is not None:
            s["plates"] = plates
        s.update(extra)
        self.stations.append(s)
        return name

    def line(self, l):
        fam, x, c = l["family"], COLUMNS[l["column"]], l["column"]
        prefix = camel(l["station"]["sprite"])
        mid, sprite = l["machine_id"], l["station"]["sprite"]
        if fam == "burn":
            plates = self.plate_row(l, prefix)
            units = [self.station(f"{prefix}{i + 1}", l["kind"], mid, l["base_id"], x, UNIT_Y[i], [1.3, 1.1], sprite,
                                  plates, unit=i) for i in range(l["units"])]
            holder = f"{prefix}Tray"
            self.holders.append({"name": holder, "id": l["base_id"], "position": pos(x, TRAY_Y), "size": [1.5, 1.0],
                                 "machines": units})
            self.topping_row(l, prefix, plates, holder)
            self.machine(mid, l["station"])
            self.plate_layout(l, prefix, plates, units)
        elif fam == "holder_batch":
            if l["kind"] == "YakitoriMachineController":
                plates = []
                for i in range(2):
                    name = f"{prefix}SkewerPlate{i + 1}"
                    self.plates.append({"name": name, "id": mid, "position": pos(x + (i - 0.5) * 1.6, PLATE_Y),
                                        "sprite": "skewer_plate", "kind": "YakitoriServePlateController",
                                        "foodId": l["base_id"], "skewers": mid})
                    plates.append(name)
                units = [self.station(prefix, l["kind"], mid, l["base_id"], x, -4.2, [1.8, 1.3], sprite, plates)]
            elif l["kind"] == "MisoMachineController":
                plates = self.plate_row(l, prefix)
                units = [self.station(f"{prefix}{i + 1}", l["kind"], mid, l["base_id"], x + SIDE[i], -4.2, [1.05, 1.1],
                                      sprite, [plates[i]], unit=i) for i in range(3)]
                self.layouts.append({"kind": "MultiMisoMachine", "name": f"{prefix}Group", "units": units,
                                     "plates": plates})
            else:
                plates = self.plate_row(l, prefix)
                units = [self.station(prefix, l["kind"], mid, l["base_id"], x, -4.2, [1.8, 1.3], sprite, plates)]
            holder = f"{prefix}Tray"
            self.holders.append({"name": holder, "id": l["base_id"], "position": pos(x, -6.4), "size": [1.5, 1.0],
                                 "machines": units})
            self.topping_row(l, prefix, plates, holder)
            self.machine(mid, l["station"])
        elif fam == "tap_batch" and "asparagus" in l:
            # The steamer fills one plate of pieces, which tops the dishes of the line it serves.
            target = self.lines[l["asparagus"]]
            name = f"{prefix}Pieces"
            self.plates.append({"name": name, "id": l["base_id"], "machine": mid, "position": pos(x, PLATE_Y),
                                "kind": "AsparagusIngredientPlate", "targets": self.plate_names(target)})
            self.station(prefix, l["kind"], mid, l["base_id"], x, -4.4, [1.6, 1.5], sprite, [name])
            self.machine(mid, l["station"])
        elif fam == "tap_batch":
            kind = {"kind": l["plate"]} if "plate" in l else None
            plates = self.plate_row(l, prefix, kind=kind)
            self.station(prefix, l["kind"], mid, l["base_id"], x, -4.4, [1.6, 1.5], sprite, plates)
            self.topping_row(l, prefix, plates)
            self.machine(mid, l["station"])
            if l.get("layout") == "juice":
                self.layouts.append({"kind": "OrangeJuiceMachine", "name": f"{prefix}Corner", "position": pos(x, -4.4)})
        elif fam == "auto":
            if l["kind"] == "CoktailMachineController":
                # The shaker's places come from its position table, under an anchor that moves the
                # table into this column; each plate stands beside the shaker's place for it.
                origin = [x + 5.44, 0.0]
                table = [(-5.9, -3.41), (-5.44, -2.51), (-4.93, -1.61)]
                plates = []
                for i, (tx, ty) in enumerate(table):
                    name = f"{prefix}Plate{i + 1}"
                    self.plates.append({"name": name, "id": mid, "position": pos(origin[0] + tx + 1.2, origin[1] + ty),
                                        "sprite": "cocktail_plate"})
                    plates.append(name)
                self.station(prefix, l["kind"], mid, l["base_id"], x - origin[0], -5.2, [1.0, 1.2], sprite, plates,
                             origin=origin, skeleton="shaker")
            else:
                plates = self.plate_row(l, prefix)
                self.station(prefix, l["kind"], mid, l["base_id"], x, -4.4, [1.6, 1.4], sprite, plates)
            self.machine(mid, l["station"])
        elif fam == "water":
            y = -6.4 if self.shares_column(l) else -3.4  # below the column's other station
            units = [self.station(f"{prefix}{i + 1}", "WaterMachine", mid, l["base_id"], x - 0.8 + 0.8 * i, y,
                                  [0.8, 1.2], sprite, unit=i) for i in range(3)]
            self.groups.append({"name": f"{prefix}Group", "position": pos(x, y), "size": [2.6, 1.5],
                                "bodies": [f"{sprite}_body_lv{k}" for k in (1, 2, 3)], "units": units})
            self.machine(mid, l["station"])
            if l.get("layout") == "juice":
                self.layouts.append({"kind": "OrangeJuiceMachine", "name": f"{prefix}Corner", "position": pos(x, -3.4)})
        elif fam == "wine":
            self.station(prefix, "WineMachine", mid, l["base_id"], x, -3.6, [1.8, 1.6], sprite)
            self.machine(mid, l["station"])
        elif fam == "pizza":
            oven = prefix
            plates = self.plate_row(l, prefix, 2, {"kind": "PizzaPlate", "oven": oven, "sprite": "pizza_plate"})
            self.station(oven, l["kind"], mid, l["base_id"], x, -4.6, [1.8, 1.5], sprite)
            tray = f"{prefix}DoughTray"
            tid = l["tray_id"]
            self.station(tray, l["tray"], tid, l["base_id"], x, -6.6, [1.5, 1.0], l["base"]["sprite"] + "_tray", plates)
            self.topping_row(l, prefix, plates)
            self.machine(mid, l["station"])
            self.machine(tid, {"name": l["base"]["name"] + " Tray", "unlock": l["station"]["unlock"],
                               "work": [0.5, 0.5, 0.5], "counts": [1, 1, 1]})
        elif fam == "merge":
            plates = self.plate_row(l, prefix)
            units = [self.station(f"{prefix}{i + 1}", l["kind"], mid, l["item_id"], x, UNIT_Y[i], [1.3, 1.1], sprite,
                                  plates, unit=i) for i in range(l["units"])]
            tray = f"{prefix}BunTray"
            tid = l["tray_id"]
            self.station(tray, l["tray"], tid, l["base_id"], x + 0.85, TRAY_Y, [1.3, 0.9], l["base"]["sprite"] + "_tray",
                         plates)
            holder = f"{prefix}Tray"
            self.holders.append({"name": holder, "id": l["item_id"], "position": pos(x - 0.85, TRAY_Y),
                                 "size": [1.3, 0.9], "machines": units})
            self.topping_row(l, prefix, plates, holder)
            self.machine(mid, l["station"])
            self.machine(tid, {"name": l["base"]["name"] + " Tray", "unlock": l["station"]["unlock"],
                               "work": [0.5, 0.5, 0.5], "counts": [1, 2, 3]})
            self.plate_layout(l, prefix, plates, units)
            if l.get("layout", "").startswith("grill_"):
                self.grill["units" if l["layout"] == "grill_sausage" else "units2"] = units
        else:
            raise AssertionError(fam)

    def plate_layout(self, l, prefix, plates, units):
        x = COLUMNS[l["column"]]
        self.layouts.append({"kind": "PlateLevelController", "name": f"{prefix}Plates", "id": l["machine_id"],
                             "plates": plates})
        extra = l.get("layout")
        if extra == "locks":
            self.layouts.append({"kind": "LoMachineController", "name": f"{prefix}Locks", "units": units})
        elif extra == "croissant":
            self.layouts.append({"kind": "CroissantMachineSpriteController", "name": f"{prefix}Ovens", "units": units})
        elif extra == "crepe":
            self.layouts.append({"kind": "CrepeMachineSpriteController", "name": f"{prefix}Counter",
                                 "position": pos(x, -4.8), "size": [1.8, 4.2], "units": units,
                                 "sprites": [f"{l['station']['sprite']}_counter_{k}" for k in (1, 2, 3)]})
        elif extra == "align":
            self.layouts.append({"kind": "AlignPlatePosition", "name": f"{prefix}PlacePlates", "id": l["machine_id"],
                                 "positions": [pos(x, PLATE_Y), pos(x - 0.6, PLATE_Y), pos(x + 0.6, PLATE_Y)],
                                 "plates": plates})
        elif extra == "plate_sprite":
            for p in plates:
                self.layouts.append({"kind": "PlateSpriteController", "name": f"{p}Picture", "id": l["machine_id"],
                                     "plate": p, "sprites": [f"{l['station']['sprite']}_plate_lv{k}" for k in (1, 2, 3)]})


def camel(s):
    return "".join(w.capitalize() for w in s.replace("_", " ").split())


def restaurant(n):
    info = rc.RESTAURANTS[n]
    k = Kitchen(n)
    for l in k.lines:
        k.line(l)
    if k.grill:
        k.layouts.append({"kind": "GrillMachineController", "name": "GrillLocks", **k.grill})
    dishes = rc.dishes(n)
    ids = sorted(dishes)
    assert len(set(ids)) == len(ids)
    layout = {
        "restaurant": n,
        "background": info["floor"],
        "doors": [{"name": "DoorLeft", "position": [-6.6, 3.2]}, {"name": "DoorRight", "position": [6.6, 3.2]}],
        "seats": [{"name": f"Seat{i + 1}", "position": [x, 3.2]} for i, x in enumerate([-3.75, -1.25, 1.25, 3.75])],
        "stations": k.stations,
        "groups": k.groups,
        "plates": k.plates,
        "holders": k.holders,
        "toppings": k.toppings,
        "trashBin": {"name": "TrashBin", "position": [4.85, -8.7]},
        "anchors": [{"name": "ObjectiveIcon", "position": [-4.0, 8.7]}, {"name": "LimitIcon", "position": [0.0, 8.7]},
                    {"name": "ConditionIcon", "position": [4.0, 8.7]}, {"name": "ComboBar", "position": [0.0, 6.95]},
                    {"name": "GoldIcon", "position": [-4.0, 7.6]}],
        "dishes": [],
        "layouts": k.layouts,
    }
    for d in ids:
        parts, orderable, sprite, l = dishes[d]
        entry = {"foodId": d, "ingredientIds": parts}
        if l["family"] in ("water", "wine"):
            entry["kind"] = "Coffee"
        if not orderable:
            entry["orderable"] = False
        entry["sprite"] = sprite
        layout["dishes"].append(entry)

    levels = info["levels"]
    record = {
        "id": n,
        "restaurantName": info["name"],
        "sceneName": f"Restaurant{n}",
        "keyRequired": info["keys"],
        "shopUpgradeProgress": "-".join(
            [f"{m['id']}_2" for m in k.machines] + [f"{i}_2" for i, _ in rc.ingredients(n)] +
            [f"{m['id']}_3" for m in k.machines]),
        "levelProgressLock": list(range(10, levels + 1, 10)),
        "ingredients": [{
            "id": i, "ingredientName": g["name"], "level": 1, "unlock": g["unlock"], "golds": g["golds"],
            "upgradePrices": [0, 250 + 80 * n, 800 + 200 * n], "rewardExps": [0, 20 + 4 * n, 50 + 8 * n],
        } for i, g in rc.ingredients(n)],
        "machines": k.machines,
    }
    return record, layout


def dump_layout(layout):
    """The layout with one object per line, as the hand-written kitchens are."""
    out = ["{"]
    keys = list(layout)
    for ki, key in enumerate(keys):
        value = layout[key]
        comma = "," if ki < len(keys) - 1 else ""
        if isinstance(value, list):
            out.append(f'  "{key}": [')
            for i, item in enumerate(value):
                out.append("    " + json.dumps(item) + ("," if i < len(value) - 1 else ""))
            out.append("  ]" + comma)
        else:
            out.append(f'  "{key}": {json.dumps(value)}{comma}')
    out.append("}")
    return "\n".join(out) + "\n"


def main():
    texts_path = os.path.join(ROOT, "assets", "Localization", "en.json")
    with open(texts_path) as f:
        texts = json.load(f)
    for n in sorted(rc.RESTAURANTS):
        record, layout = restaurant(n)
        with open(os.path.join(ROOT, "assets", "RestaurantsData", f"res_config_{n}.json"), "w") as f:
            json.dump(record, f, indent=2)
            f.write("\n")
        with open(os.path.join(ROOT, "assets", "Scenes", f"Restaurant{n}.json"), "w") as f:
            f.write(dump_layout(layout))
        texts[f"res_name_{n}"] = record["restaurantName"]
    with open(texts_path, "w") as f:
        json.dump(texts, f, indent=2, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
