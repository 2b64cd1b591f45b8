#!/usr/bin/env python3
"""Writes content/scenes/Level5.json, the city furnished in three sections.

The scene keeps the frame every level shares (camera, joystick, game manager with its panels,
player, ground, the vehicle back to farm 4) from the file it rewrites, takes the diner's
kitchen, chicken pen and corn plots from the first farm, and lays the city's build spots,
boxes of stock, item piles, refill trucks and end gate around them. Run it again after
changing the layout: python3 scripts/make_city.py. It also writes the rounds of the city's
scripted players (content/scripts/City.jsonl and CityRest.jsonl, see city_player.py).
"""
import copy
import json
import os
import re

import city_player

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.join(HERE, "..", "content", "scenes")
SCRIPTS = os.path.join(HERE, "..", "content", "scripts")
KEEP = {"Main Camera", "Joystick", "GameManager", "Player", "Ground", "Vehicle"}
# The ground (x from, x to, z from, z to): the street in the south, the diner and the plaza
# north of it, the terrace east, the pen and the mart west.
BOUNDS = (-32, 34, -12, 24)
PEN = [-21, 0, 9]
# What the city's pads ask for the material they sell (see the README's city economy).
PRICES = {"terraceTables": 130, "terraceChairs": 170, "terracePlants": 170, "martPlants": 190, "martTables": 210,
          "plants": 190, "plazaFence": 240, "plazaLights": 200}

BROWN = [0.55, 0.36, 0.2, 1]
GHOST = [0.75, 0.9, 1.0, 0.35]
SPOT = [0.3, 0.8, 1.0, 1]
BOX = [1.0, 0.6, 0.12, 1]
WHITE = [1, 1, 1, 1]


def mesh(name, position, scale, shape="Box", colour=BROWN):
    return {"name": name, "position": position, "scale": scale,
            "components": [{"type": "MeshRenderer", "shape": shape, "materials": [{"color": colour}]}]}


def label(name, text, position, size=0.5, colour=WHITE, ident=None):
    o = {"name": name, "position": position, "rotation": [50, 0, 0],
         "components": [{"type": "WorldText", "text": text, "fontSize": size, "color": colour}]}
    if ident:
        o["id"] = ident
    return o


def ref(ident, component=None):
    r = {"ref": "#" + ident}
    if component:
        r["component"] = component
    return r


# The finished look of each kind of piece (what an item becomes on its spot), in the piece's space.
LOOKS = {
    "Fence": [("Post0", [-0.9, 0.45, 0], [0.15, 0.9, 0.15]), ("Post1", [0.9, 0.45, 0], [0.15, 0.9, 0.15]),
              ("Rail0", [0, 0.65, 0], [1.9, 0.12, 0.08]), ("Rail1", [0, 0.3, 0], [1.9, 0.12, 0.08])],
    "PillarLamp": [("Pole", [0, 1.2, 0], [0.16, 2.4, 0.16]), ("Light", [0, 2.5, 0], [0.5, 0.5, 0.5])],
    "Bench": [("Seat", [0, 0.45, 0], [2.2, 0.12, 0.7]), ("Back", [0, 0.8, -0.3], [2.2, 0.5, 0.1]),
              ("Legs", [0, 0.2, 0], [2.0, 0.4, 0.5])],
    "Table_4ppl": [("Top", [0, 0.75, 0], [1.6, 0.1, 1.6]), ("Leg", [0, 0.37, 0], [0.2, 0.74, 0.2])],
    "Chair_white": [("Seat", [0, 0.45, 0], [0.7, 0.1, 0.7]), ("Back", [0, 0.85, -0.3], [0.7, 0.7, 0.08])],
    "Plant": [("Pot", [0, 0.3, 0], [0.6, 0.6, 0.6]), ("Leaves", [0, 0.95, 0], [1.0, 0.9, 1.0])],
    "Stone": [("Basin", [0, 0.3, 0], [2.4, 0.6, 2.4]), ("Column", [0, 1.0, 0], [0.5, 1.4, 0.5]),
              ("Top", [0, 1.8, 0], [0.9, 0.3, 0.9])],
}
COLOURS = {"Fence": BROWN, "PillarLamp": [0.22, 0.24, 0.3, 1], "Bench": [0.5, 0.32, 0.2, 1],
           "Table_4ppl": [0.93, 0.86, 0.7, 1], "Chair_white": [0.96, 0.96, 0.94, 1],
           "Plant": [0.3, 0.62, 0.28, 1], "Stone": [0.66, 0.66, 0.7, 1]}
SHAPES = {"Light": "Sphere", "Leaves": "Sphere", "Pot": "Cylinder", "Basin": "Cylinder", "Column": "Cylinder"}


def look(kind, colour=None):
    return [mesh(n, p, s, SHAPES.get(n, "Box"), colour or COLOURS[kind]) for (n, p, s) in LOOKS[kind]]


def spot(ident, name, kind, position, places, key, reward, area, first=False, word=None, extra=None):
    """A build spot wanting `kind`, built of one piece per entry of `places` (local positions)."""
    pieces = []
    ghosts = []
    for i, p in enumerate(places):
        pieces.append({"id": "%sPiece%d" % (ident, i), "name": "Piece%d" % i, "position": p,
                       "children": look(kind)})
        ghosts.append({"name": "Ghost%d" % i, "position": p, "children": look(kind, GHOST)})
    holder = {"type": "ItemHolder", "objKey": key, "resourcesType": kind, "MoneyAmount": reward,
              "FrameObj": ref(ident + "Frame"), "countText": ref(ident + "Count", "WorldText"),
              "withZoom": not first, "ifFisrtHolder": first, "withDropEffect": False}
    if len(places) > 1:
        holder.update({"isMultipleHolder": True, "holderObjs": [ref("%sPiece%d" % (ident, i)) for i in range(len(places))]})
    else:
        holder["HolderObj"] = ref(ident + "Piece0")
    if extra:
        holder.update(extra)
    return {"id": ident, "name": name, "position": position, "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [area[0], 2, area[1]], "center": [0, 1, 0]},
        {"type": "GroundMarking", "color": SPOT, "cornerRadius": 0.3},
        holder],
        "children": [{"id": ident + "Frame", "name": "Outline", "children": ghosts}] + pieces + [
            label("Count", "", [0, 0.1, -area[1] / 2 - 0.3], 0.55, WHITE, ident + "Count"),
            label("Word", word or kind.upper(), [0, 0.1, -area[1] / 2 - 0.9], 0.35)]}


def stock_box(ident, template, count, position):
    items = [{"id": "%sItem%d" % (ident, i), "template": template, "name": "Stock%d" % i, "active": False,
              "position": [0.45 * (i % 3) - 0.45, 0.7 + 0.35 * (i // 3), 0]} for i in range(count)]
    return {"id": ident, "name": "BoxOfStock", "position": position, "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [2.4, 2, 2.4], "center": [0, 1, 0]},
        {"type": "GroundMarking", "color": BOX, "cornerRadius": 0.3},
        {"type": "BoxStockControl", "withZoom": False, "stocksList": [ref("%sItem%d" % (ident, i)) for i in range(count)]}],
        "children": [{"template": "ModelCrate", "name": "Look", "scale": [2.2, 1.2, 1.6]}] + items + [
            label("Word", "TAKE", [0, 0.1, -1.5], 0.4)]}


def truck_manager(ident, slots, look_from="Right"):
    return {"id": ident, "name": "TruckManager", "tag": "TruckManager", "components": [
        {"type": "TruckManager", "TruckBig": {"template": "RefillTruckBig"}, "TruckSmall": {"template": "RefillTruckSmall"},
         "TruckSlotsPos": [ref("%sSlot%d" % (ident, i)) for i in range(len(slots))], "truckLookDirection": look_from}],
        "children": [{"id": "%sSlot%d" % (ident, i), "name": "Slot%d" % i, "position": p, "rotation": [0, 90, 0],
                      "children": [label("Word", "TRUCKS", [0, 0.1, 0], 0.35)]} for i, p in enumerate(slots)]}


def fall_checker(ident, respawn):
    return {"id": ident, "name": "FallChecker", "position": [1, -6, 6], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [60, 2, 60], "center": [0, 0, 0]},
        {"type": "ItemFallChecker", "respawnPoint": ref(ident + "Respawn")}],
        "children": [{"id": ident + "Respawn", "name": "Respawn", "position": respawn}]}


def prefixed(o, prefix):
    """A copy of `o` with every id and every reference to an id inside it renamed."""
    text = json.dumps(o)
    inside = set(re.findall(r'"id": "([A-Za-z0-9_]+)"', text))
    for ident in sorted(inside, key=len, reverse=True):
        text = text.replace('"id": "%s"' % ident, '"id": "%s%s"' % (prefix, ident))
        text = text.replace('"#%s"' % ident, '"#%s%s"' % (prefix, ident))
    return json.loads(text)


def diner(first_farm):
    objs = {o.get("id") or o.get("name"): o for o in first_farm["objects"]}
    kitchen = prefixed(objs["kitchen"], "d")
    kitchen["id"] = "diner"
    kitchen["name"] = "Diner"
    kitchen["position"] = [1, 0, 10]
    kitchen.pop("active", None)
    baker = next(c for c in kitchen["children"] if c.get("id") == "dbaker")
    nuggets = prefixed(baker, "n")
    nuggets["name"] = "NuggetsMachine"
    nuggets["position"] = [7, 0, -3]
    machine = nuggets["components"][0]
    machine["type"] = "NuggetsCookingMachine"
    machine["OutputObject"] = {"template": "NuggetItem"}
    machine["Basket"] = ref("nugBasket")
    machine["NuggetPiece"] = ref("nugPiece")
    machine["footStep"] = ref("nugPedal", "FootStepChecker")
    for c in nuggets["children"]:
        for comp in c.get("components", []):
            if comp["type"] == "FinishProduct":
                comp["finishProductType"] = "Nugget"
    nuggets["children"] += [
        {"id": "nugBasket", "name": "Basket", "position": [0, 1.3, 0.2], "children": [
            mesh("Wire", [0, 0, 0], [0.8, 0.35, 0.6], "Box", [0.75, 0.75, 0.78, 1])]},
        {"id": "nugPiece", "name": "NuggetPiece", "position": [0, 1.45, 0.2], "active": False,
         "children": [mesh("Bit", [0, 0, 0], [0.16, 0.1, 0.12], "Sphere", [0.92, 0.62, 0.2, 1])]},
        {"id": "nugPedal", "name": "Pedal", "position": [1.6, 0, 0.6], "components": [
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "BoxCollider", "isTrigger": True, "size": [1.0, 1.2, 1.0], "center": [0, 0.6, 0]},
            {"type": "GroundMarking", "color": [1.0, 0.85, 0.15, 1], "cornerRadius": 0.3},
            {"type": "FootStepChecker", "rotateSpeed": 30, "maxAngle": 15}],
            "children": [mesh("Plate", [0, 0.12, 0], [0.8, 0.08, 0.5], "Box", [0.3, 0.3, 0.34, 1]),
                         label("Word", "KICK", [0, 0.1, -0.8], 0.3)]}]
    kitchen["children"].append(nuggets)
    pen = prefixed(objs["pen1"], "d")
    pen["id"] = "dinerPen"
    pen["name"] = "ChickenPen"
    pen["position"] = PEN
    text = json.dumps(pen).replace('"#dpen1"', '"#dinerPen"')
    pen = json.loads(text)
    pen["components"][0]["StartupChicken"] = 10
    plots = []
    for i, c in enumerate(objs["CornField"]["children"][:4]):
        plot = prefixed(c, "d")
        plot["position"] = [PEN[0] + 6.5 + 2.2 * (i // 2), 0, 7.0 + 2.2 * (i % 2)]
        plots.append(plot)
    # What the diner cannot use goes in the bin beside it.
    trash = bin_like(first_farm, "d", [-5.5, 0, 5.2])
    return {"id": "dinerOpens", "name": "DinerOpens", "active": False,
            "children": [kitchen, pen, {"name": "CornPlots", "children": plots}, trash]}


def bin_like(first_farm, prefix, position):
    """The first farm's bin, for what the player would rather not carry about."""
    trash = prefixed(next(o for o in first_farm["objects"] if o.get("id") == "trash"), prefix)
    trash["position"] = position
    return trash


def buy_pad(ident, name, price, position, word):
    """A pad that sells a spot's material for `price` (what it opens: chain_pads)."""
    return {"template": "BuyPad", "id": ident, "name": name, "position": position, "active": False,
            "overrides": {"BuyZone": {"requiredNum_First": price}},
            "children": [label("Word", word, [0, 0.1, -0.74], 0.3)]}


def delivery(ident, box):
    """Bought material: a box of stock that shows once its pad is paid."""
    return {"id": ident, "name": "Delivery", "active": False, "children": [box]}


def mart(bee_farm, position):
    """The mart: cashier desk with its money tile, an egg shelf, shoppers and walking visitors."""
    objs = {o.get("id"): o for o in bee_farm["objects"]}
    source = {c.get("id"): c for c in objs["mart"]["children"]}
    parts = prefixed([source[i] for i in ("desk", "martMoney", "honeyMartShelf", "market")], "m")
    text = json.dumps(parts).replace('"#mdesk"', '"#martDesk"').replace('"id": "mdesk"', '"id": "martDesk"')
    desk, money, shelf, market = json.loads(text)
    base = source["desk"]["position"]
    for o in (money, shelf, market):
        o["position"] = [o["position"][i] - base[i] for i in range(3)]
    shelf["name"] = "EggShelf"
    for comp in shelf["components"]:
        if comp["type"] == "ShelvesControl":
            comp["itemType"] = "Egg"
    for c in shelf["children"]:
        for comp in c.get("components", []):
            if comp["type"] == "WorldText":
                comp["text"] = "EGGS"
    for comp in market["components"]:
        if comp["type"] == "CustomersControl":
            comp["startOnEnable"] = True
    spots = {c["id"]: c for c in market["children"] if c.get("id")}
    # Shoppers and visitors come in from the city's west edge.
    spots["mmartDoor"]["position"] = [-11, 0, -5]
    spots["mmarketExit"]["position"] = [-11, 0, -5]
    spots["mmarketSpawn"]["position"] = [-10, 0, -4]
    market["position"] = [3, 0, 5]
    money["position"] = [3.4, 0.04, -0.1]
    shelf["position"] = [-2.5, 0.13, 6.5]
    floor = mesh("Floor", [0, 0.015, 4.0], [10.0, 0.03, 9.0], "Box", [0.86, 0.8, 0.7, 1])
    desk["position"] = position
    desk["children"] += [floor, money, shelf, market]
    return desk

def time_away(studio, kept):
    """The time-away pieces every farm carries, taken from the studio: the offline income
    button, panel and rows with the money panel, the phone car's button, the style panel,
    and the player's outfit (hats, clothes, tools). Returns the TimeAway object."""
    objs = {o.get("name"): o for o in studio["objects"]}
    away = copy.deepcopy(objs["TimeAway"])
    source = {c["type"]: c for c in objs["GameManager"]["components"]}["GameManager"]
    for o in kept:
        if o.get("name") == "Player":
            outfit = next(c for c in objs["Player"]["children"] if c.get("name") == "Outfit")
            o["children"] = [c for c in o["children"] if c.get("name") != "Outfit"] + [copy.deepcopy(outfit)]
            o["components"] = [c for c in o["components"] if c["type"] != "PlayerCustomize"] + [
                copy.deepcopy(next(c for c in objs["Player"]["components"] if c["type"] == "PlayerCustomize"))]
        if o.get("name") == "GameManager":
            for c in o["components"]:
                if c["type"] == "GameManager":
                    for field in ("OfflineIncomePanel", "OfflineMoneyPanel", "CustomizePanel"):
                        c[field] = copy.deepcopy(source[field])
    return away


def phone_car(studio, position):
    """The phone car, parked by the street while the diner is open: it orders what the
    diner's cookers make."""
    car = copy.deepcopy(next(o for o in studio["objects"] if o.get("name") == "PhoneOrder"))
    car["position"] = position
    return car


def debug_menu():
    """The tester's panel: reset the city, skip its open spots, skip to the next section."""
    rows = [("BtnResetLv", "RESET CITY"), ("Skip", "SKIP SPOTS"), ("NextSection", "NEXT SECTION")]
    buttons = []
    for i, (operation, text) in enumerate(rows):
        buttons.append({"name": operation, "components": [
            {"type": "InterfaceRect", "anchoredPosition": [0, 60 - 60 * i], "sizeDelta": [170, 50]},
            {"type": "Image", "sprite": "button"},
            {"type": "Button", "onClick": [{"target": {"ref": "#gm"}, "component": "DebugControl", "operation": operation}]}],
            "children": [{"name": "Text", "components": [
                {"type": "InterfaceRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Text", "text": text, "fontSize": 20, "color": [1, 1, 1, 1]}]}]})
    return {"id": "debugMenu", "name": "DebugMenu", "active": False, "components": [
        {"type": "InterfaceRect", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [100, 0],
         "sizeDelta": [190, 200]}], "children": buttons}


def ground(kept):
    """The city's grass and its edge fences, grown to hold every section."""
    x0, x1, z0, z1 = BOUNDS
    cx, cz, w, d = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0

    def edge(name, position, size, along_x):
        n = int((w if along_x else d) / 2)
        rails = [{"template": "ModelFence", "name": "Rail%d" % i, "scale": [1.0, 1, 1],
                  "position": [-w / 2 + 1 + 2 * i, 0, 0] if along_x else [0, 0, -d / 2 + 1 + 2 * i],
                  "rotation": [0, 0, 0] if along_x else [0, 90, 0]} for i in range(n)]
        return {"name": name, "position": position, "components": [
            {"type": "BoxCollider", "size": size, "center": [0, 0.6, 0]},
            {"type": "NavMeshSurface", "size": size, "center": [0, 0.6, 0], "area": 0}], "children": rails}

    grass = next(c for c in kept["children"] if c["name"] == "Grass")
    grass["position"] = [cx, -0.05, cz]
    grass["scale"] = [w, 0.1, d]
    kept["children"] = [grass,
                        edge("EdgeSouth", [cx, 0, z0], [w, 1.2, 0.2], True),
                        edge("EdgeNorth", [cx, 0, z1], [w, 1.2, 0.2], True),
                        edge("EdgeWest", [x0, 0, cz], [0.2, 1.2, d], False),
                        edge("EdgeEast", [x1, 0, cz], [0.2, 1.2, d], False)]


def pushable_bench(ident, key, position, follows, word="PUSH THE BENCH UP HERE"):
    return {"id": ident, "name": "Bench", "position": position, "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [3.0, 2, 2.0], "center": [0, 1, 0]},
        {"type": "GroundMarking", "color": SPOT, "cornerRadius": 0.3},
        {"type": "ItemHolder", "objKey": key, "isPushable": True, "direction": "Forward", "pushSpeed": 1.2,
         "HolderObj": ref(ident + "Piece"), "pushTip": ref(ident + "Tip"), "withZoom": True, "MoneyAmount": 0,
         "NextSectionHolders": [ref(f) for f in follows]}],
        "children": [
            {"id": ident + "Piece", "name": "Piece", "position": [0, 0, -3.0], "children": look("Bench") + [
                {"id": ident + "Detector", "name": "Detector", "components": [
                    {"type": "BoxCollider", "isTrigger": True, "size": [2.6, 2, 1.6], "center": [0, 1, -0.6]},
                    {"type": "PushableControl", "detectCollider": ref(ident + "Detector", "BoxCollider")}]}]},
            {"name": "Outline", "children": look("Bench", GHOST)},
            {"id": ident + "Tip", "name": "PushTip", "children": [label("Word", word, [0, 0.1, -5.2], 0.35)]}]}


def by_truck(holder, template, static, align="none", **more):
    """The spot's material comes by refill truck: handed over (static) or tipped out."""
    caller = {"type": "ItemCaller", "itemObj": {"template": template}, "isStatic": static, "truckAlign": align,
              "withZoom": True}
    caller.update(more)
    holder["components"].append(caller)
    holder["components"][2]["itemCaller"] = ref(holder["id"], "ItemCaller")
    return holder


def row(n, gap):
    return [[gap * (i - (n - 1) / 2), 0, 0] for i in range(n)]


def bought_spot(ident, kind, template, position, count, gap, reward, pad_at, box_at, follows=(), word=None, extra=None):
    """A spot whose material the player buys: the spot, its pad and the box the pad fills."""
    key = "city" + ident[0].upper() + ident[1:]
    more = {"BoxStock": ref(ident + "Box"), "NextSectionHolders": [ref(f) for f in follows]}
    more.update(extra or {})
    width = gap * count + 1.5
    made = spot(ident, ident[0].upper() + ident[1:] + "Spot", kind, position, row(count, gap), key, reward,
                [width, 2.4], word=word, extra=more)
    PADS.append(("pad" + ident[0].upper() + ident[1:], ident + "Order"))
    pad = buy_pad(PADS[-1][0], "Buy" + ident[0].upper() + ident[1:], PRICES[ident], pad_at, word or kind.upper())
    return [made, pad, delivery(ident + "Order", stock_box(ident + "Box", template, count, box_at))]


def chain_pads(objects):
    """Each pad opens the material it sells and the pad after it."""
    pads = {}

    def walk(o):
        if o.get("id", "").startswith("pad"):
            pads[o["id"]] = o
        for c in o.get("children", []):
            walk(c)
    for o in objects:
        walk(o)
    for i, (pad, order) in enumerate(PADS):
        opens = [order] + ([PADS[i + 1][0]] if i + 1 < len(PADS) else [])
        zone = pads[pad]["overrides"]["BuyZone"]
        zone["UnlockObjs"] = [ref(o) for o in opens]
        zone["ZoomObjs"] = [ref(order)]


def city(first_farm, bee_farm, studio):
    PADS.clear()
    street = {"id": "section1", "name": "Street", "children": [
        spot("fence", "FenceSpot", "Fence", [-6, 0, -4], [[-2, 0, 0], [0, 0, 0], [2, 0, 0]], "cityFence", 15,
             [6.5, 2.2], word="FENCES", first=True, extra={"BoxStock": ref("fenceBox"), "NextSectionHolders": [ref("lamp")]}),
        stock_box("fenceBox", "ItemFence", 3, [-6, 0, -8.5]),
        by_truck(spot("lamp", "LampSpot", "PillarLamp", [4, 0, -4], [[0, 0, 0]], "cityLamp", 20, [2.4, 2.4], word="LAMP",
                      extra={"NextSectionHolders": [ref("bench")]}), "ItemLamp", True, "staticSmallObj"),
        pushable_bench("bench", "cityBench", [0, 0, -0.5], ["tables", "chairs"]),
        truck_manager("trucks1", [[12, 0, -6]]),
        fall_checker("fall1", [0, 1, -6]),
        label("Hint", "FENCES FROM THE BOX TO THE OUTLINE", [-6, 0.1, -11], 0.35),
    ]}

    diner_area = {"id": "section2", "name": "Diner", "children": [
        by_truck(spot("tables", "TablesSpot", "Table_4ppl", [-6, 0, 2], [[-1.2, 0, 0], [1.2, 0, 0]], "cityTables", 25,
                      [4.6, 2.6], word="TABLES", extra={"NextSectionHolders": [ref("terraceLamps")]}),
                 "ItemTable", False, "base_4", marginY=0.5),
        spot("chairs", "ChairsSpot", "Chair_white", [6, 0, 2], [[-1.8, 0, 0], [-0.6, 0, 0], [0.6, 0, 0], [1.8, 0, 0]],
             "cityChairs", 25, [5.0, 2.2], word="CHAIRS",
             extra={"itemGroup": ref("chairPile"), "withReaction": True, "reactionObj": ref("dinerOpens"),
                    "NextSectionHolders": [ref("terraceLamps")]}),
        {"id": "chairPile", "name": "ChairPile", "position": [10.5, 0, -1], "active": False, "components": [
            {"type": "ItemGroup", "ItemObj": {"template": "ItemChair"}, "startingNumber": 4, "alignType": "LittleRandom",
             "firstPos": ref("chairPileFirst"), "margin_hor": 1.0}],
         "children": [{"id": "chairPileFirst", "name": "First"}, label("Word", "CHAIRS", [0, 0.1, -1.6], 0.35)]},
        diner(first_farm),
        phone_car(studio, [6, 0, -9.5]),
        truck_manager("trucks2", [[12, 0, 4]]),
        fall_checker("fall2", [0, 1, 3]),
    ]}

    # The terrace beside the diner: its furniture is bought with what the diner earns, while
    # trucks bring its lamps and fences.
    terrace = {"id": "section3", "name": "Terrace", "children": [
        by_truck(spot("terraceLamps", "TerraceLampsSpot", "PillarLamp", [18, 0, -2], row(3, 2.0), "cityTerraceLamps", 30,
                      [6.5, 2.4], word="LAMPS", extra={"NextSectionHolders": [ref("terraceTables"), ref("terraceFence")]}),
                 "ItemLamp", True, "staticSmallObj"),
        *bought_spot("terraceTables", "Table_4ppl", "ItemTable", [24, 0, 6], 3, 2.4, 30, [17, 0, 6], [14.5, 0, 6],
                     ["terraceChairs"], word="TABLES"),
        by_truck(spot("terraceFence", "TerraceFenceSpot", "Fence", [24, 0, -8], row(4, 2.0), "cityTerraceFence", 30,
                      [8.5, 2.2], word="FENCES", extra={"NextSectionHolders": [ref("terracePlants")]}),
                 "ItemFence", True, "staticSmallObj"),
        *bought_spot("terraceChairs", "Chair_white", "ItemChair", [24, 0, 11], 6, 1.2, 30, [17, 0, 10], [14.5, 0, 11],
                     ["terracePlants"], word="CHAIRS"),
        *bought_spot("terracePlants", "Plant", "ItemPlant", [24, 0, 1.5], 4, 1.5, 30, [17, 0, 2], [14.5, 0, 1.5],
                     ["martCounter"], word="PLANTS"),
        bin_like(first_farm, "t", [12.5, 0, 0.5]),
        truck_manager("trucks3", [[31, 0, -4]]),
        fall_checker("fall3", [18, 1, 2]),
        label("Hint", "WHAT THE DINER EARNS BUYS THE TERRACE", [20, 0.1, -11], 0.35),
    ]}

    # The mart, below the pen: its desk shows once the counter is built, and its shoppers and
    # visitors pay there.
    mart_area = {"id": "section4", "name": "Mart", "children": [
        by_truck(spot("martCounter", "MartCounterSpot", "Stone", [-17.5, 0, -8], [[0, 0, 0]], "cityMartCounter", 30,
                      [3.2, 3.2], word="COUNTER", extra={"withReaction": True, "reactionObj": ref("martDesk"),
                                                          "NextSectionHolders": [ref("martPlants"), ref("martLamps")]}),
                 "ItemStone", True, "none"),
        mart(bee_farm, [-25, 0, -9]),
        *bought_spot("martPlants", "Plant", "ItemPlant", [-24, 0, 1.5], 4, 1.5, 30, [-18.5, 0, 1.5], [-15.5, 0, 1.5],
                     ["martTables"], word="PLANTS"),
        by_truck(spot("martLamps", "MartLampsSpot", "PillarLamp", [-29, 0, 4.5], row(2, 3.0), "cityMartLamps", 30,
                      [5.5, 2.4], word="LAMPS", extra={"NextSectionHolders": [ref("martTables")]}),
                 "ItemLamp", True, "staticSmallObj"),
        *bought_spot("martTables", "Table_4ppl", "ItemTable", [-12, 0, -10.5], 2, 2.4, 30, [-9.5, 0, -7], [-3, 0, -10.5],
                     ["martBench"], word="TABLES"),
        pushable_bench("martBench", "cityMartBench", [-30.5, 0, -2], ["plants"]),
        bin_like(first_farm, "m", [-9, 0, -1.5]),
        truck_manager("trucks4", [[-13, 0, -5]]),
        fall_checker("fall4", [-18, 1, -4]),
    ]}

    plaza = {"id": "section5", "name": "Plaza", "children": [
        *bought_spot("plants", "Plant", "ItemPlant", [-5, 0, 17], 3, 1.5, 30, [-10, 0, 17], [-12, 0, 14],
                     ["fountain"], word="PLANTS"),
        by_truck(spot("fountain", "FountainSpot", "Stone", [5, 0, 17], [[0, 0, 0]], "cityFountain", 40, [3.2, 3.2],
                      word="FOUNTAIN", extra={"NextSectionHolders": [ref("plazaLamps"), ref("plazaFence")]}),
                 "ItemStone", True, "none"),
        by_truck(spot("plazaLamps", "PlazaLampsSpot", "PillarLamp", [12, 0, 19], row(2, 3.0), "cityPlazaLamps", 30,
                      [5.5, 2.4], word="LAMPS", extra={"NextSectionHolders": [ref("plazaFence")]}),
                 "ItemLamp", True, "staticSmallObj"),
        *bought_spot("plazaFence", "Fence", "ItemFence", [-8, 0, 22], 4, 2.0, 30, [-14, 0, 20], [-14, 0, 15],
                     ["plazaLights"], word="FENCES"),
        *bought_spot("plazaLights", "PillarLamp", "ItemLamp", [12, 0, 13.5], 3, 2.0, 30, [17, 0, 16], [17, 0, 11.5],
                     [], word="LIGHTS"),
        bin_like(first_farm, "p", [-8, 0, 12]),
        truck_manager("trucks5", [[16, 0, 20]]),
        fall_checker("fall5", [0, 1, 14]),
    ]}

    gate = {"id": "cityGate", "name": "EndGate", "position": [0, 0, 21.5], "active": False, "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [3, 2, 2], "center": [0, 1, 0]},
        {"type": "GroundMarking", "color": [0.95, 0.75, 0.2, 1], "cornerRadius": 0.4},
        {"type": "NextSectionControl", "greyArea": ref("cityGateMat"), "withWinPanel": True}],
        "children": [
            {"id": "cityGateMat", "name": "Mat", "children": [mesh("Arch", [0, 1.6, 0.8], [3.6, 0.3, 0.3], "Box", [0.95, 0.75, 0.2, 1]),
                                                              mesh("PostL", [-1.7, 0.8, 0.8], [0.3, 1.6, 0.3], "Box", [0.95, 0.75, 0.2, 1]),
                                                              mesh("PostR", [1.7, 0.8, 0.8], [0.3, 1.6, 0.3], "Box", [0.95, 0.75, 0.2, 1])]},
            # The last win starts the game over: the gate says so before the player steps on.
            label("Word", "THE CITY IS DONE", [0, 0.1, -1.3], 0.4),
            label("Warn", "STEP ON: THE GAME STARTS OVER AT FARM 1", [0, 0.1, -1.9], 0.3)]}

    sections = [street, diner_area, terrace, mart_area, plaza]
    managers = [
        {"id": "unlockManager", "name": "UnlockManager", "tag": "UnlockManager", "components": [{"type": "UnlockManager"}]},
        {"id": "sections", "name": "SectionManager", "components": [
            {"type": "SectionManager", "levelIndex": 5, "levelString": "Level5", "guidanceDelay": 2.5,
             "Sections": [ref(s["id"]) for s in sections],
             "ArrowTargets": [ref("tables"), ref("terraceLamps"), ref("martCounter"), ref("plants"), ref("cityGate")],
             "PosTargets": [ref("arrive2"), ref("arrive3"), ref("arrive4"), ref("arrive5"), ref("cityGate")],
             "SectionStartPos": [ref("start1"), ref("arrive2"), ref("arrive3"), ref("arrive4"), ref("arrive5")],
             "NextLevelControl": ref("cityGate"), "CityCompletedPos": ref("arrive5"), "firstCashier": ref("martDesk"),
             "directionArrow": ref("arrow", "DirectionArrow")}],
         "children": [{"id": "start1", "name": "Start1", "position": [0, 0, -9]},
                      {"id": "arrive2", "name": "Arrive2", "position": [0, 0, 1.5]},
                      {"id": "arrive3", "name": "Arrive3", "position": [16, 0, 2]},
                      {"id": "arrive4", "name": "Arrive4", "position": [-14, 0, -4]},
                      {"id": "arrive5", "name": "Arrive5", "position": [0, 0, 13.5]}]},
        {"id": "arrow", "name": "DirectionArrow", "components": [
            {"type": "DirectionArrow", "minDistance": 2.5, "arrowBody": ref("arrowBody")}],
         "children": [{"id": "arrowBody", "name": "Body", "active": False, "children": [
             mesh("Shaft", [0, 0.15, 1.4], [0.25, 0.1, 1.0], "Box", [1, 0.8, 0.1, 1]),
             mesh("Tip", [0, 0.15, 2.0], [0.55, 0.1, 0.55], "Box", [1, 0.75, 0.05, 1])]}]},
    ]
    objects = managers + sections + [gate]
    chain_pads(objects)
    return objects


# The city's unlock record, in the order the pads are bought: (pad, the material it opens).
PADS = []


def player_steps(objects):
    """What the scripted player does each round in the sections after the diner, spot by spot
    in the order they are laid out: (section, how, its arguments) for city_player."""
    steps = []
    for o in objects:
        found = re.fullmatch(r"section(\d+)", o.get("id", ""))
        number = int(found.group(1)) if found else 0
        if number < 3:
            continue
        slots = [c["id"] + "Slot0" for c in o["children"] if c.get("name") == "TruckManager"]
        for c in o["children"]:
            holder = next((h for h in c.get("components", []) if h["type"] == "ItemHolder"), None)
            if holder is None:
                continue
            ident = c["id"]
            pieces = len(holder.get("holderObjs", [])) or 1
            if holder.get("isPushable"):
                z = c["position"][2]
                steps.append((number, "pushed", (ident, c["position"][0], z - 5.0, z - 0.5)))
            elif "itemCaller" in holder:
                steps.append((number, "truck", (ident, pieces, slots[0])))
            elif "BoxStock" in holder:
                pad = "pad" + ident[0].upper() + ident[1:]
                steps.append((number, "bought", (ident, pieces, pad, ident + "Order", ident + "Box", PRICES[ident])))
        if any(c.get("id") == "martDesk" for c in o["children"]):
            steps.append((number, "desk", ()))
    return steps


def main():
    path = os.path.join(SCENES, "Level5.json")
    scene = json.load(open(path))
    first_farm = json.load(open(os.path.join(SCENES, "Level1.json")))
    bee_farm = json.load(open(os.path.join(SCENES, "Level3.json")))
    studio = json.load(open(os.path.join(SCENES, "Level4.json")))
    kept = [o for o in scene["objects"] if o.get("name") in KEEP]
    laid_out = city(first_farm, bee_farm, studio) + [time_away(studio, kept)]
    for o in kept:
        if o.get("name") == "Player":
            o["position"] = [0, 0, -9]
        if o.get("name") == "Vehicle":
            o["position"] = [31, 0, 20]
        if o.get("name") == "Ground":
            ground(o)
        if o.get("name") == "GameManager":
            for c in o["components"]:
                if c["type"] == "GameManager":
                    bubbles = ["money", "egg", "", "chicken", "corn", "chicken", "", "", "", "", "", "fried_egg", "nugget"]
                    c["CustomerBubble"] = bubbles
                if c["type"] == "LevelManger":
                    c["UnlockComponents"] = [ref(i) for pair in PADS for i in pair]
            if not any(c["type"] == "RestoreUnlockedObjects" for c in o["components"]):
                o["components"].append({"type": "RestoreUnlockedObjects"})
            if not any(c["type"] == "DebugControl" for c in o["components"]):
                o["components"].append({"type": "DebugControl", "DebugMenu": ref("debugMenu")})
            canvas = o["children"][0]
            canvas["children"] = [c for c in canvas["children"] if c.get("id") != "debugMenu"] + [debug_menu()]
    scene["objects"] = kept + laid_out
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
    print(os.path.relpath(path))
    steps = player_steps(laid_out)
    for name in ("City.jsonl", "CityRest.jsonl"):
        script = os.path.join(SCRIPTS, name)
        city_player.write_script(script, steps)
        print(os.path.relpath(script))


if __name__ == "__main__":
    main()
