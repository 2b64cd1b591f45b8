"""The city's steady scripted player, round by round: written from the laid-out sections so
that each spot's way of coming (refill truck, pad and box, push) and each pad's price in the
scripts always match the scene. make_city.py calls it; the street and the diner before the
rounds are played step by step in each script's own head, which is kept as it is.
"""
import json

# Each round starts by serving the diner: harvest the corn, feed and catch the hens, cook,
# kick the pedal, serve the table, take its money and bin what is left.
SERVE = [
    '{"log": "round", "show": "#gm:MoneyManager.currentMoney >= 0"}',
    '{"walkTo": [8, 11], "within": 0.6, "timeout": 30, "if": "#player:position.z > 12.5 && #player:position.x > 3"}',
    '{"walkTo": [-2, 15.5], "within": 0.6, "timeout": 30, "if": "#player:position.z > 12.5 && #player:position.x > -2.5"}',
    '{"walkTo": [-6, 13], "within": 0.6, "timeout": 30, "if": "#player:position.z > 12.5"}',
    '{"walkTo": [12, 10.5], "within": 0.6, "timeout": 30, "if": "#player:position.x > 11"}',
    '{"walkTo": [-7, 7], "within": 0.6, "timeout": 30, "if": "#player:position.z < 6.5 && #player:position.x > -8 && #player:position.x < -3"}',
    '{"walkTo": [-10, 4], "within": 0.6, "timeout": 30, "if": "#player:position.x < -9 && #player:position.z < 4.5"}',
    '{"walkTo": [-4, 10], "within": 0.6, "timeout": 30}',
    '{"walkTo": [-4, 10], "within": 0.5, "timeout": 40, "if": "#stack:CollectedResources.collectedResources.count >= 4"}',
    '{"walkTo": [-7, 7], "within": 0.5, "timeout": 40, "if": "#stack:CollectedResources.collectedResources.count >= 4"}',
    '{"walkTo": [-7, 4.4], "within": 0.5, "timeout": 40, "if": "#stack:CollectedResources.collectedResources.count >= 4"}',
    '{"walkTo": "#dtrash", "within": 0.6, "timeout": 40, "if": "#stack:CollectedResources.collectedResources.count >= 4"}',
    '{"wait": 3.0, "if": "#stack:CollectedResources.collectedResources.count >= 4"}',
    '{"walkTo": "#dplot0", "within": 0.5, "timeout": 40}',
    '{"walkTo": "#dplot1", "within": 0.5, "timeout": 40}',
    '{"walkTo": "#dplot3", "within": 0.5, "timeout": 40}',
    '{"walkTo": "#dplot2", "within": 0.5, "timeout": 40}',
    '{"walkTo": [-16, 2.5], "within": 0.4, "timeout": 40}',
    '{"walkTo": [-23.5, 2.5], "within": 0.4, "timeout": 40}',
    '{"walkTo": [-23.5, 3.6], "within": 0.3, "timeout": 40}',
    '{"wait": 1.0}',
    '{"walkTo": [-17.3, 2.5], "within": 0.4, "timeout": 40}',
    '{"walkTo": [-17.3, 4.7], "within": 0.3, "timeout": 40}',
    '{"wait": 1.0}',
    '{"walkTo": [-21, 2.5], "within": 0.4, "timeout": 40}',
    '{"walkTo": [-21, 3.5], "within": 0.4, "timeout": 40}',
    '{"walkTo": [-21, 7.5], "within": 0.4, "timeout": 40}',
    '{"t": 0, "walkTo": "Diner/DinerOpens/ChickenPen/WhiteChicken", "within": 0.05}',
    '{"wait": 3.0}',
    '{"t": 0, "joystick": [0, 0]}',
    '{"walkTo": [-21, 7.5], "within": 0.4, "timeout": 20}',
    '{"walkTo": [-21, 3.5], "within": 0.4, "timeout": 20}',
    '{"walkTo": [-21, 2.5], "within": 0.4, "timeout": 20}',
    '{"walkTo": "#ndbakerIn", "within": 0.6, "timeout": 40, "if": "#stack:CollectedResources.collectedResources.count > 0"}',
    '{"wait": 2.0, "if": "#stack:CollectedResources.collectedResources.count > 0"}',
    '{"walkTo": "#dbakerIn", "within": 0.6, "timeout": 40, "if": "#stack:CollectedResources.collectedResources.count > 0"}',
    '{"wait": 2.0, "if": "#stack:CollectedResources.collectedResources.count > 0"}',
    '{"walkTo": "#dcookerIn", "within": 0.6, "timeout": 40, "if": "#stack:CollectedResources.collectedResources.count > 0"}',
    '{"wait": 2.0, "if": "#stack:CollectedResources.collectedResources.count > 0"}',
    '{"walkTo": [10.8, 5.5], "within": 0.3, "timeout": 40}',
    '{"walkTo": [10.8, 7.6], "within": 0.3, "timeout": 10}',
    '{"walkTo": "#nugPedal", "within": 0.2, "timeout": 10}',
    '{"walkTo": [10.8, 7.6], "within": 0.3, "timeout": 10}',
    '{"walkTo": "#nugPedal", "within": 0.2, "timeout": 10}',
    '{"walkTo": [10.8, 7.6], "within": 0.3, "timeout": 10}',
    '{"walkTo": "#nugPedal", "within": 0.2, "timeout": 10}',
    '{"walkTo": [10.8, 7.6], "within": 0.3, "timeout": 10}',
    '{"walkTo": [10.8, 5.5], "within": 0.3, "timeout": 10}',
    '{"walkTo": "#ndbakerOut", "within": 0.6, "timeout": 40}',
    '{"wait": 1.0}',
    '{"walkTo": "#dbakerOut", "within": 0.6, "timeout": 40}',
    '{"wait": 1.0}',
    '{"walkTo": "#dcookerOut", "within": 0.6, "timeout": 40}',
    '{"wait": 1.0}',
    '{"walkTo": [-4, 5.5], "within": 0.5, "timeout": 40}',
    '{"walkTo": [-4, 10], "within": 0.5, "timeout": 40}',
    '{"walkTo": [1, 11.5], "within": 0.4, "timeout": 40}',
    '{"wait": 3.0}',
    '{"walkTo": "#dtableMoney", "within": 0.5, "timeout": 40}',
    '{"wait": 1.0}',
    '{"walkTo": [-4, 10], "within": 0.5, "timeout": 40, "if": "#stack:CollectedResources.collectedResources.count > 0"}',
    '{"walkTo": [-7, 7], "within": 0.5, "timeout": 40, "if": "#stack:CollectedResources.collectedResources.count > 0"}',
    '{"walkTo": [-7, 4.4], "within": 0.5, "timeout": 40, "if": "#stack:CollectedResources.collectedResources.count > 0"}',
    '{"walkTo": "#dtrash", "within": 0.6, "timeout": 40, "if": "#stack:CollectedResources.collectedResources.count > 0"}',
    '{"wait": 3.0, "if": "#stack:CollectedResources.collectedResources.count > 0"}',
]

# From the diner to each section's spots, by the section's number (the plaza's from 5 on).
TRAVEL = {
    3: [[12, 10.5, "#player:position.x > 11"], [-7, 7, "MID"], [-10, 4, "WEST"], [-4, 10, None], [12, 10.5, None],
        [14, 4, None]],
    4: [[12, 10.5, "#player:position.x > 11"], [-7, 7, "MID"], [-10, 4, "WEST"], [-4, 10, None], [-10, 4, None]],
    5: [[12, 10.5, "#player:position.x > 11"], [-7, 7, "MID"], [-10, 4, "WEST"], [-4, 10, None], [-6, 13, None],
        [-2, 15.5, None]],
}
WHERE = {"MID": "#player:position.z < 6.5 && #player:position.x > -8 && #player:position.x < -3",
         "WEST": "#player:position.x < -9 && #player:position.z < 4.5"}


def line(**o):
    return json.dumps(o)


def walk(to, within, timeout, cond=None):
    o = {"walkTo": to, "within": within, "timeout": timeout}
    if cond:
        o["if"] = cond
    return json.dumps(o)


def wait(seconds, cond):
    return json.dumps({"wait": round(seconds, 2), "if": cond})


def built(ident):
    return line(log="built: " + ident, **{"if": "store:city%s%s >= 2" % (ident[0].upper(), ident[1:])})


def still_open(ident):
    return "#%s:activeInHierarchy == true && #%s:ItemHolder.isUnlock == false" % (ident, ident)


def travel(section):
    at = "#sections:SectionManager.currentSectionIndex " + (">= 5" if section == 5 else "== %d" % section)
    return [walk([x, z], 0.6, 30, at + (" && " + WHERE.get(where, where) if where else ""))
            for x, z, where in TRAVEL[section]]


def by_truck(ident, pieces, slot):
    """Fetches the truck's load and carries it to the spot."""
    open_ = still_open(ident)
    carrying = open_ + " && #stack:CollectedResources.collectedResources.count > 0"
    return [walk("#" + slot, 0.8, 40, open_), wait(1.5, open_), walk("#" + ident, 0.6, 40, carrying),
            wait(max(2.6, 1.0 + 0.8 * pieces), carrying), built(ident)]


def bought(ident, pieces, pad, order, box, price):
    """Buys the pad as soon as the money covers it, then carries the box's stock to the spot."""
    open_ = still_open(ident)
    stocked = open_ + " && #%s:activeInHierarchy == true && #%s:BoxStockControl.requestCount > 0" % (box, box)
    carrying = open_ + " && #stack:CollectedResources.collectedResources.count > 0"
    shown = "#%s:activeInHierarchy == true" % pad
    return [walk("#" + pad, 0.4, 40, shown + " && #gm:MoneyManager.currentMoney >= %d" % price), wait(2.7, shown),
            line(log="bought: " + ident, **{"if": "#%s:active == true" % order}),
            walk("#" + box, 0.8, 40, stocked), wait(1.0 + 0.5 * pieces, stocked),
            walk("#" + ident, 0.6, 40, carrying), wait(1.0 + 0.8 * pieces, carrying), built(ident)]


def pushed(ident, x, z_from, z_to):
    """Steps up behind the bench half a metre at a time until it stands in its place."""
    open_ = still_open(ident)
    out = [walk([x, z_from], 0.3, 40, open_)]
    z = z_from + 1.0
    while z <= z_to + 1e-6:
        out += [walk([x, round(z, 2)], 0.2, 10, open_), wait(0.3, open_)]
        z += 0.5
    return out + [built(ident)]


def desk():
    """Serves the mart's desk once it shows and takes its money."""
    shown = "#martDesk:activeInHierarchy == true"
    return [walk([-20, -11.3], 0.5, 40, shown), walk([-25, -10.6], 0.4, 40, shown), wait(3.0, shown),
            walk("#mmartMoney", 0.5, 40, shown), wait(1.0, shown)]


STEPS = {"truck": by_truck, "bought": bought, "pushed": pushed, "desk": desk}


def round_lines(steps):
    """The repeat block: serve the diner, then each section's steps in order. `steps` holds
    (section, kind, arguments) as make_city.py lays the spots out."""
    out = [line(repeat=80, **{"while": "#cityGate:NextSectionControl.firedCount == 0"})] + SERVE
    section = None
    for (number, kind, args) in steps:
        if number != section:
            section = number
            out += travel(number)
        out += STEPS[kind](*args)
    gate = "#cityGate:activeInHierarchy == true"
    out += [line(log="the gate opens", **{"if": gate}), walk("#cityGate", 0.5, 40, gate),
            line(waitUntil="#cityGate:NextSectionControl.firedCount == 1", timeout=5, **{"if": gate}),
            line(endRepeat=True), line(waitUntil="#cityGate:NextSectionControl.firedCount == 1", timeout=5),
            line(log="the city is finished"), line(wait=1), line(end=True)]
    return out


def write_script(path, steps):
    """Keeps the script's head (up to the rounds) and writes the rounds after it."""
    head = []
    for text in open(path).read().splitlines():
        if text.startswith('{"repeat"'):
            break
        head.append(text)
    with open(path, "w") as f:
        f.write("\n".join(head + round_lines(steps)) + "\n")
