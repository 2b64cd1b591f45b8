#!/usr/bin/env python3
"""Writes content/samples/stress/: the load the level benchmark measures besides the first farm.

Six chicken pens of 30 chickens on the animals' navigation area, each fed with a pile of corn so
it lays eggs onto its shelves; four counters whose buyer zones keep 20 customers each; and a
hub where the player stands inside a pile's pick-up volume and the four counters' hand-over
volumes at once, so items fly pile -> carried stack -> customer all the time. The script refills
the pile whenever it runs low. Flight speeds are slow on purpose: items in the air are what is
being loaded, and slow flights keep about 300 of them up at the sink rate the counters allow.

    bench/make_stress_scene.py            rewrites the folder (the output is committed)
    bench/make_stress_scene.py --scale 4 --out DIR
                                          the same load times four: 24 pens (720 chickens), 16
                                          counters, four times the pile's batch and the stack

At a larger scale the pens stand in rows of six behind one another and the counters in one
longer row; the ground grows to hold them. Scale 1 is the committed folder.
"""
import argparse
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent / "content" / "samples" / "stress"

PENS = 6
CHICKENS = 30
CORN_PER_PEN = 150          # 0.6 eggs a second per pen: over four minutes of laying
DESKS = 4
CUSTOMERS = 20
PILE_BATCH = 44             # items per refill of the pile
REFILL_PERIOD = 2.0         # seconds between refills of the pile
STACK_CAPACITY = 120
STACK_SPEED = 0.5           # carried stack flights, metres a second per leg (x2 in the game)
PILE_SPEED = 1.5            # jumps onto the pile
HAND_SPEED = 1              # counter flights into a customer's arms, metres a second
ORDER_MAX = 40
HUB = (0.0, 0.0, -7.0)
PENS_PER_ROW = 6
PEN_PITCH = 16              # metres between neighbouring pens, across and along
GROUND = 140                # the ground's side at scale 1


def ref(target, component=None):
    r = {"ref": target}
    if component:
        r["component"] = component
    return r


def box(color, shape="Box"):
    return {"type": "MeshRenderer", "shape": shape, "materials": [{"color": color}]}


def templates():
    return {
        "Chicken": {
            "tag": "Chicken",
            "components": [
                {"type": "ResourcesItem", "resourcesType": "Chicken"},
                {"type": "CapsuleCollider", "radius": 0.25, "height": 0.6},
                {"type": "SphereCollider", "isTrigger": True, "radius": 2.0},
                {"type": "NavMeshAgent", "enabled": False, "speed": 2.0, "areaMask": 16, "radius": 0.25},
                {"type": "ChickenControl", "LastObj": {"template": "LastIndicator"}},
                box([0.97, 0.97, 0.95, 1], "Sphere"),
            ],
            "scale": [0.5, 0.5, 0.5],
        },
        "Egg": {
            "tag": "Item",
            "components": [
                {"type": "ResourcesItem", "resourcesType": "Egg"},
                {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                {"type": "SphereCollider", "isTrigger": True, "radius": 0.5},
                box([0.98, 0.95, 0.86, 1], "Sphere"),
            ],
            "scale": [0.35, 0.45, 0.35],
        },
        "Corn": {"tag": "Item", "components": [{"type": "ResourcesItem", "resourcesType": "Corn"}]},
        "Pig": {
            "tag": "Item",
            "components": [
                {"type": "ResourcesItem", "resourcesType": "Pig"},
                {"type": "BoxCollider", "isTrigger": True, "size": [0.6, 0.5, 0.9]},
                box([0.95, 0.66, 0.7, 1]),
            ],
            "scale": [0.6, 0.5, 0.9],
        },
        "Customer": {
            "tag": "Customer",
            "components": [{"type": "Customer"}, box([0.3, 0.5, 0.8, 1], "Capsule")],
        },
        "Bill": {"tag": "Money", "components": [box([0.3, 0.8, 0.35, 1])], "scale": [0.6, 0.05, 0.3]},
        "LastIndicator": {},
        "MaxIndicator": {},
    }


def pen(p):
    x = -40.0 + PEN_PITCH * (p % PENS_PER_ROW)
    z = 30 + PEN_PITCH * (p // PENS_PER_ROW)
    corn = [{"template": "Corn", "id": f"corn{p}_{i}", "name": f"Corn{i}", "position": [0, 0.02 * i, 0]}
            for i in range(CORN_PER_PEN)]
    shelf = lambda key, name, at: {
        "id": f"{key}{p}", "name": name, "position": at,
        "components": [{"type": "FinishProduct", "Capacity": 600, "finishProductType": "Egg",
                        "alignType": "Egg", "alignSpeed": 10}],
    }
    return {
        "name": f"Pen{p}",
        "position": [x, 0, z],
        "components": [{
            "type": "ChickenField",
            "CornFeed": ref(f"#feed{p}", "Receiver"),
            "EggShelf": ref(f"#shelfA{p}", "FinishProduct"),
            "SecondEggShelf": ref(f"#shelfB{p}", "FinishProduct"),
            "chickenAppearPoint": ref(f"#appear{p}"),
            "StartupChicken": CHICKENS,
            "MaxChicken": CHICKENS,
            "fakeNum": True,
            "ChikenObj": {"template": "Chicken"},
            "EggObj": {"template": "Egg"},
        }],
        "children": [
            {"name": "PenFloor", "position": [0, -0.05, 0],
             "components": [{"type": "NavMeshSurface", "size": [12, 0.1, 12], "area": 4}]},
            {"id": f"appear{p}", "name": "AppearPoint"},
            {"id": f"feed{p}", "name": "CornFeed", "position": [0, 0, -7],
             "components": [{"type": "Receiver", "firstType": "Corn", "firstInputCap": CORN_PER_PEN,
                             "firstInputs": [ref(f"#corn{p}_{i}") for i in range(CORN_PER_PEN)]}],
             "children": corn},
            shelf("shelfA", "EggShelf", [-4, 0, -7]),
            shelf("shelfB", "SecondEggShelf", [4, 0, -7]),
        ],
    }


def desk(d):
    x = -9.0 + 6.0 * d
    hub = [HUB[0] - x, 1.0, HUB[2] + 3.0]  # the hub, seen from the counter at (x, 0, -3)
    return {
        "name": f"Desk{d}",
        "position": [x, 0, 0],
        "components": [{
            "type": "BuyerZone", "customerType": "PigAndMilk", "customerObj": {"template": "Customer"},
            "maxCustomers": CUSTOMERS, "genInterval": 0.3,
            "PointA": ref(f"#entry{d}"), "PointB": ref(f"#entry{d}"),
            "customerPoints_A": ref(f"#point{d}", "CustomerPoint"),
        }],
        "children": [
            {"id": f"entry{d}", "name": "Entrance", "position": [0, 0, 10]},
            {"id": f"point{d}", "name": "Counter", "position": [0, 0, -3],
             "components": [
                 {"type": "CustomerPoint", "maxProductNum": ORDER_MAX, "orderTime": 1,
                  "objectMoveSpeed": HAND_SPEED, "firstQPoint": ref(f"#serve{d}"),
                  "MoneyZone": ref(f"#money{d}")},
                 {"type": "BoxCollider", "isTrigger": True, "center": hub, "size": [3, 3, 3]},
                 box([0.55, 0.35, 0.2, 1]),
             ],
             "children": [{"id": f"serve{d}", "name": "Serve", "position": [0, 0, 1.5]}]},
            {"id": f"money{d}", "name": "MoneyZone", "position": [2.5, 0, -5],
             "components": [{"type": "MoneyZone", "moneyObj": {"template": "Bill"}}]},
        ],
    }


def scene(scale):
    pens = PENS * scale
    rows = -(-pens // PENS_PER_ROW)
    ground = [GROUND, 0.1, GROUND + 2 * PEN_PITCH * (rows - 1)]  # centred: grows both ways
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 40, -40], "rotation": [45, 0, 0],
         "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 35}]},
        {"name": "Joystick", "tag": "Joystick", "components": [{"type": "Joystick"}]},
        {"name": "DataManager", "components": [{"type": "DataManager", "isDebug": True, "PigPrice": 4}]},
        {"name": "GameManager", "tag": "GameManager",
         "components": [{"type": "MoneyManager"}, {"type": "GameManager"}]},
        {"name": "Ground", "position": [0, -0.05, 0],
         "components": [{"type": "NavMeshSurface", "size": ground}]},
        {"id": "player", "name": "Player", "tag": "Player", "position": list(HUB),
         "components": [
             {"type": "Rigidbody", "useGravity": False, "drag": 5, "constraints": "FreezeRotation"},
             {"type": "CapsuleCollider", "radius": 0.3},
             {"type": "Player", "speed": 30, "collected": ref("#stack", "CollectedResources"),
              "Collected_Normal": ref("#mount")},
         ],
         "children": [{"id": "mount", "name": "Collected_Normal", "position": [0, 1, 0.4],
                       "children": [{"id": "stack", "name": "Stack", "components": [{
                           "type": "CollectedResources", "capacity": STACK_CAPACITY * scale,
                           "resourcesMovingSpeed": STACK_SPEED, "MaxObj": {"template": "MaxIndicator"}}]}]}]},
        {"id": "pile", "name": "Pile", "position": [0, 0, -10],
         "components": [{"type": "BulkResources", "outputType": "Pig", "amount": PILE_BATCH * scale,
                         "finishProduct": ref("#pileStack", "FinishProduct"), "OutputObject": {"template": "Pig"}}],
         "children": [{"id": "pileStack", "name": "PileStack",
                       "components": [
                           {"type": "FinishProduct", "finishProductType": "Pig", "alignType": "Bulk",
                            "alignSpeed": PILE_SPEED},
                           {"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 3], "size": [3, 3, 3]},
                       ]}]},
    ]
    objects += [pen(p) for p in range(pens)]
    objects += [desk(d) for d in range(DESKS * scale)]
    return {"objects": objects}


def script():
    # A fresh batch for the pile every REFILL_PERIOD seconds, for ten minutes; the counters
    # and the carried stack do the rest.
    lines = []
    t = 0.5
    while t < 600.0:
        lines.append({"t": round(t, 2), "call": "#pile", "op": "GenProduct"})
        t += REFILL_PERIOD
    return lines


def write(path, doc):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(doc, indent=1) + "\n")


def main():
    parser = argparse.ArgumentParser(description="Writes the stress scene's content folder.")
    parser.add_argument("--scale", type=int, default=1, help="times the pens, counters, pile batch and stack")
    parser.add_argument("--out", type=pathlib.Path, default=ROOT, help="the folder to write")
    args = parser.parse_args()
    if args.scale < 1:
        parser.error("--scale is a whole number from 1 up")
    root = args.out
    write(root / "build.json", {"scenes": [{"name": "Stress", "file": "scenes/Stress.json"}], "templates": "templates"})
    for name, doc in templates().items():
        write(root / "templates" / f"{name}.json", doc)
    write(root / "scenes" / "Stress.json", scene(args.scale))
    (root / "scripts").mkdir(parents=True, exist_ok=True)
    (root / "scripts" / "busy.jsonl").write_text("".join(json.dumps(l) + "\n" for l in script()))


if __name__ == "__main__":
    main()
