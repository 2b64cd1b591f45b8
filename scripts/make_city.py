#!/usr/bin/env python3
"""Writes content/scenes/Level5.json, the city furnished in three sections.

The scene keeps the frame every level shares (camera, joystick, game manager with its panels,
player, ground, the vehicle back to farm 4) from the file it rewrites, takes the diner's
kitchen, chicken pen and corn plots from the first farm, and lays the city's build spots,
boxes of stock, item piles, refill trucks and end gate around them. Run it again after
changing the layout: python3 scripts/make_city.py
"""
import copy
import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.join(HERE, "..", "content", "scenes")
KEEP = {"Main Camera", "Joystick", "GameManager", "Player", "Ground", "Vehicle"}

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
        pieces.append({"id": "%sPiece%d" % (ident, i), "name": "Piece%d" % i, "position": p, "children": look(kind)})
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
    pen["position"] = [-11, 0, 9]
    text = json.dumps(pen).replace('"#dpen1"', '"#dinerPen"')
    pen = json.loads(text)
    pen["components"][0]["StartupChicken"] = 10
    plots = []
    for i, c in enumerate(objs["CornField"]["children"][:4]):
        plot = prefixed(c, "d")
        plot["position"] = [-16.5 + 2.0 * (i // 2), 0, 4.0 + 2.0 * (i % 2)]
        plots.append(plot)
    return {"id": "dinerOpens", "name": "DinerOpens", "active": False,
            "children": [kitchen, pen, {"name": "CornPlots", "children": plots}]}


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


def city(first_farm):
    street = {"id": "section1", "name": "Street", "children": [
        spot("fence", "FenceSpot", "Fence", [-6, 0, -4], [[-2, 0, 0], [0, 0, 0], [2, 0, 0]], "cityFence", 15,
             [6.5, 2.2], word="FENCES", first=True, extra={"BoxStock": ref("fenceBox"), "NextSectionHolders": [ref("lamp")]}),
        stock_box("fenceBox", "ItemFence", 3, [-6, 0, -8.5]),
        spot("lamp", "LampSpot", "PillarLamp", [4, 0, -4], [[0, 0, 0]], "cityLamp", 20, [2.4, 2.4], word="LAMP",
             extra={"itemCaller": ref("lamp", "ItemCaller"), "NextSectionHolders": [ref("bench")]}),
        {"id": "benchSpot", "name": "BenchSpot", "position": [0, 0, -0.5], "children": []},
        truck_manager("trucks1", [[12, 0, -6]]),
        fall_checker("fall1", [0, 1, -6]),
        label("Hint", "FENCES FROM THE BOX TO THE OUTLINE", [-6, 0.1, -11], 0.35),
    ]}
    # The lamp's material comes by static refill truck.
    street["children"][2]["components"].append(
        {"type": "ItemCaller", "itemObj": {"template": "ItemLamp"}, "isStatic": True, "truckAlign": "staticSmallObj",
         "withZoom": True})
    bench = {"id": "bench", "name": "Bench", "position": [0, 0, -0.5], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [3.0, 2, 2.0], "center": [0, 1, 0]},
        {"type": "GroundMarking", "color": SPOT, "cornerRadius": 0.3},
        {"type": "ItemHolder", "objKey": "cityBench", "isPushable": True, "direction": "Forward", "pushSpeed": 1.2,
         "HolderObj": ref("benchPiece"), "pushTip": ref("benchTip"), "withZoom": True, "MoneyAmount": 0,
         "NextSectionHolders": [ref("tables"), ref("chairs")]}],
        "children": [
            {"id": "benchPiece", "name": "Piece", "position": [0, 0, -3.0], "children": look("Bench") + [
                {"id": "benchDetector", "name": "Detector", "components": [
                    {"type": "BoxCollider", "isTrigger": True, "size": [2.6, 2, 1.6], "center": [0, 1, -0.6]},
                    {"type": "PushableControl", "detectCollider": ref("benchDetector", "BoxCollider")}]}]},
            {"name": "Outline", "children": look("Bench", GHOST)},
            {"id": "benchTip", "name": "PushTip", "children": [label("Word", "PUSH THE BENCH UP HERE", [0, 0.1, -5.2], 0.35)]}]}
    street["children"][3] = bench

    diner_area = {"id": "section2", "name": "Diner", "children": [
        spot("tables", "TablesSpot", "Table_4ppl", [-6, 0, 2], [[-1.2, 0, 0], [1.2, 0, 0]], "cityTables", 25, [4.6, 2.6], word="TABLES",
             extra={"itemCaller": ref("tables", "ItemCaller"), "NextSectionHolders": [ref("plants")]}),
        spot("chairs", "ChairsSpot", "Chair_white", [6, 0, 2], [[-1.8, 0, 0], [-0.6, 0, 0], [0.6, 0, 0], [1.8, 0, 0]],
             "cityChairs", 25, [5.0, 2.2], word="CHAIRS",
             extra={"itemGroup": ref("chairPile"), "withReaction": True, "reactionObj": ref("dinerOpens"),
                    "NextSectionHolders": [ref("plants")]}),
        {"id": "chairPile", "name": "ChairPile", "position": [10.5, 0, -1], "active": False, "components": [
            {"type": "ItemGroup", "ItemObj": {"template": "ItemChair"}, "startingNumber": 4, "alignType": "LittleRandom",
             "firstPos": ref("chairPileFirst"), "margin_hor": 1.0}],
         "children": [{"id": "chairPileFirst", "name": "First"}, label("Word", "CHAIRS", [0, 0.1, -1.6], 0.35)]},
        diner(first_farm),
        truck_manager("trucks2", [[12, 0, 4]]),
        fall_checker("fall2", [0, 1, 3]),
    ]}
    diner_area["children"][0]["components"].append(
        {"type": "ItemCaller", "itemObj": {"template": "ItemTable"}, "isStatic": False, "truckAlign": "base_4",
         "marginY": 0.5, "withZoom": True})

    plaza = {"id": "section3", "name": "Plaza", "children": [
        spot("plants", "PlantsSpot", "Plant", [-5, 0, 17], [[-1.5, 0, 0], [0, 0, 0], [1.5, 0, 0]], "cityPlants", 30,
             [5.0, 2.2], word="PLANTS", extra={"BoxStock": ref("plantBox"), "NextSectionHolders": [ref("fountain")]}),
        stock_box("plantBox", "ItemPlant", 3, [-2, 0, 15]),
        spot("fountain", "FountainSpot", "Stone", [5, 0, 17], [[0, 0, 0]], "cityFountain", 40, [3.2, 3.2], word="FOUNTAIN",
             extra={"itemCaller": ref("fountain", "ItemCaller")}),
        truck_manager("trucks3", [[12, 0, 16]]),
        fall_checker("fall3", [0, 1, 14]),
    ]}
    plaza["children"][2]["components"].append(
        {"type": "ItemCaller", "itemObj": {"template": "ItemStone"}, "isStatic": True, "truckAlign": "none", "withZoom": True})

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

    managers = [
        {"id": "unlockManager", "name": "UnlockManager", "tag": "UnlockManager", "components": [{"type": "UnlockManager"}]},
        {"id": "sections", "name": "SectionManager", "components": [
            {"type": "SectionManager", "levelIndex": 5, "levelString": "Level5", "guidanceDelay": 2.5,
             "Sections": [ref("section1"), ref("section2"), ref("section3")],
             "ArrowTargets": [ref("tables"), ref("plants"), ref("cityGate")],
             "PosTargets": [ref("arrive2"), ref("arrive3"), ref("cityGate")],
             "SectionStartPos": [ref("start1"), ref("arrive2"), ref("arrive3")],
             "NextLevelControl": ref("cityGate"), "CityCompletedPos": ref("arrive3"),
             "directionArrow": ref("arrow", "DirectionArrow")}],
         "children": [{"id": "start1", "name": "Start1", "position": [0, 0, -9]},
                      {"id": "arrive2", "name": "Arrive2", "position": [0, 0, 1.5]},
                      {"id": "arrive3", "name": "Arrive3", "position": [0, 0, 13.5]}]},
        {"id": "arrow", "name": "DirectionArrow", "components": [
            {"type": "DirectionArrow", "minDistance": 2.5, "arrowBody": ref("arrowBody")}],
         "children": [{"id": "arrowBody", "name": "Body", "active": False, "children": [
             mesh("Shaft", [0, 0.15, 1.4], [0.25, 0.1, 1.0], "Box", [1, 0.8, 0.1, 1]),
             mesh("Tip", [0, 0.15, 2.0], [0.55, 0.1, 0.55], "Box", [1, 0.75, 0.05, 1])]}]},
    ]
    return managers + [street, diner_area, plaza, gate]


def main():
    path = os.path.join(SCENES, "Level5.json")
    scene = json.load(open(path))
    first_farm = json.load(open(os.path.join(SCENES, "Level1.json")))
    kept = [o for o in scene["objects"] if o.get("name") in KEEP]
    for o in kept:
        if o.get("name") == "Player":
            o["position"] = [0, 0, -9]
        if o.get("name") == "Vehicle":
            o["position"] = [-14, 0, -6]
        if o.get("name") == "GameManager":
            for c in o["components"]:
                if c["type"] == "GameManager":
                    bubbles = ["money", "egg", "", "chicken", "corn", "chicken", "", "", "", "", "", "fried_egg", "nugget"]
                    c["CustomerBubble"] = bubbles
            if not any(c["type"] == "DebugControl" for c in o["components"]):
                o["components"].append({"type": "DebugControl", "DebugMenu": ref("debugMenu")})
            canvas = o["children"][0]
            canvas["children"] = [c for c in canvas["children"] if c.get("id") != "debugMenu"] + [debug_menu()]
    scene["objects"] = kept + city(first_farm)
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
    print(os.path.relpath(path))


if __name__ == "__main__":
    main()
