#!/usr/bin/env python3
"""Draws the item icons the order bubbles show and the menus' icons (content/sprites/*.png).

Standard library only: each icon is a few flat shapes with a dark outline, drawn by signed
distance so the edges come out smooth, and written as an RGBA PNG with zlib and struct.
Run from anywhere; the PNGs are committed next to this script's output folder:

    python3 scripts/make_icons.py            # writes content/sprites/
    python3 scripts/make_icons.py OUT_DIR
"""

import math
import os
import struct
import sys
import zlib

SIZE = 128
OUTLINE = (0.24, 0.16, 0.1)
OUTLINE_WIDTH = 3.5


# ---------------------------------------------------------------- shapes as distances


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry, angle=0.0):
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))

    def d(x, y):
        px, py = x - cx, y - cy
        px, py = px * c + py * s, -px * s + py * c
        k = math.hypot(px / rx, py / ry)
        return (k - 1.0) * min(rx, ry)

    return d


def rounded_box(cx, cy, hw, hh, r, angle=0.0):
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))

    def d(x, y):
        px, py = x - cx, y - cy
        px, py = abs(px * c + py * s), abs(-px * s + py * c)
        qx, qy = px - hw + r, py - hh + r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r

    return d


def polygon(points):
    def d(x, y):
        best = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -best if inside else best

    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


# ---------------------------------------------------------------- painting


class Canvas:
    def __init__(self, width, height=None):
        self.width = width
        self.height = height or width
        self.rgba = [[0.0, 0.0, 0.0, 0.0] for _ in range(self.width * self.height)]

    def fill(self, shape, colour, alpha=1.0, grow=0.0):
        for y in range(self.height):
            for x in range(self.width):
                d = shape(x + 0.5, y + 0.5) - grow
                cover = max(0.0, min(1.0, 0.5 - d)) * alpha
                if cover > 0.0:
                    self._blend(x, y, colour, cover)

    def outlined(self, shape, colour):
        self.fill(shape, OUTLINE, grow=OUTLINE_WIDTH)
        self.fill(shape, colour)

    def _blend(self, x, y, colour, a):
        p = self.rgba[y * self.width + x]
        out_a = a + p[3] * (1.0 - a)
        for i in range(3):
            p[i] = (colour[i] * a + p[i] * p[3] * (1.0 - a)) / out_a
        p[3] = out_a

    def png(self):
        rows = bytearray()
        for y in range(self.height):
            rows.append(0)  # no filter
            for x in range(self.width):
                for v in self.rgba[y * self.width + x]:
                    rows.append(int(round(max(0.0, min(1.0, v)) * 255)))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
                chunk(b"IEND", b""))


# ---------------------------------------------------------------- the icons


def egg(c):
    # An oval narrower at the top than at the bottom.
    outline = []
    for i in range(72):
        t = 2 * math.pi * i / 72
        outline.append((64 + 36 * math.cos(t) * (1 + 0.14 * math.sin(t)), 68 + 50 * math.sin(t)))
    c.outlined(polygon(outline), (0.99, 0.94, 0.83))
    c.fill(ellipse(50, 50, 8, 15, angle=20), (1, 1, 1), alpha=0.8)


def corn(c):
    c.outlined(ellipse(64, 56, 22, 46), (1.0, 0.8, 0.2))
    for row in range(8):
        for col in range(-1, 2):
            cy = 22 + row * 9.5
            cx = 64 + col * 12 + (6 if row % 2 else 0) * (0 if col == 1 else 1)
            if (cx - 64) ** 2 / 20.0 ** 2 + (cy - 56) ** 2 / 44.0 ** 2 < 0.8:
                c.fill(circle(cx, cy, 3.2), (0.93, 0.64, 0.1))
    husk_l = polygon([(64, 120), (30, 72), (42, 70), (60, 96)])
    husk_r = polygon([(64, 120), (98, 72), (86, 70), (68, 96)])
    c.outlined(husk_l, (0.4, 0.72, 0.26))
    c.outlined(husk_r, (0.34, 0.64, 0.22))


def fried_egg(c):
    white = union(circle(58, 66, 40), circle(82, 52, 26), circle(74, 86, 28), circle(40, 44, 22))
    c.outlined(white, (1, 1, 0.98))
    c.outlined(circle(64, 62, 20), (1.0, 0.7, 0.1))
    c.fill(ellipse(57, 55, 6, 4, angle=-30), (1, 0.93, 0.6), alpha=0.9)


def money(c):
    c.outlined(rounded_box(70, 58, 46, 26, 6, angle=-12), (0.36, 0.62, 0.34))
    c.outlined(rounded_box(58, 72, 48, 28, 6, angle=8), (0.5, 0.8, 0.44))
    c.fill(rounded_box(58, 72, 40, 20, 4, angle=8), (0.36, 0.64, 0.34), alpha=0.35)
    c.outlined(circle(58, 72, 13), (0.86, 0.95, 0.78))
    c.fill(rounded_box(58, 72, 3, 8, 1.5, angle=8), (0.28, 0.54, 0.3))


def chicken(c):
    c.outlined(polygon([(20, 58), (34, 34), (44, 64)]), (0.9, 0.89, 0.86))  # tail
    c.outlined(union(ellipse(60, 78, 38, 30), circle(84, 44, 20)), (1, 1, 0.97))
    c.fill(ellipse(54, 80, 20, 12, angle=-15), (0.88, 0.87, 0.84))  # wing
    c.outlined(union(circle(78, 22, 7), circle(88, 20, 7), circle(96, 26, 6)), (0.92, 0.16, 0.13))  # comb
    c.outlined(polygon([(101, 42), (116, 48), (101, 54)]), (1.0, 0.66, 0.12))  # beak
    c.outlined(ellipse(100, 60, 4, 7), (0.92, 0.16, 0.13))  # wattle
    c.fill(circle(89, 40, 3.5), (0.1, 0.08, 0.06))  # eye
    for x in (52, 68):
        c.fill(rounded_box(x, 112, 2.5, 8, 1.5), (1.0, 0.66, 0.12))


def bubble(c):
    # The order bubble an icon sits in: a rounded box with a tail pointing down at the customer.
    shape = union(rounded_box(64, 54, 56, 44, 22), polygon([(50, 94), (78, 94), (64, 122)]))
    c.fill(shape, (0.0, 0.0, 0.0), alpha=0.25, grow=1.5)
    c.fill(shape, (1.0, 1.0, 1.0))


def speed(c):
    # A lightning bolt: quicker on the feet.
    c.outlined(polygon([(74, 8), (30, 72), (60, 72), (48, 120), (98, 50), (68, 50), (84, 8)]), (1.0, 0.82, 0.16))


def skateboard(c):
    c.outlined(rounded_box(64, 62, 54, 11, 11, angle=-8), (0.86, 0.3, 0.22))
    c.fill(rounded_box(64, 58, 44, 3, 2, angle=-8), (0.98, 0.62, 0.3), alpha=0.8)
    for x, y in ((34, 86), (94, 78)):
        c.outlined(circle(x, y, 10), (0.25, 0.25, 0.28))
        c.fill(circle(x, y, 4), (0.8, 0.8, 0.8))


def trolley(c):
    c.outlined(rounded_box(22, 46, 5, 34, 3, angle=-10), (0.45, 0.47, 0.52))  # handle
    c.outlined(polygon([(28, 40), (112, 40), (100, 92), (36, 92)]), (0.35, 0.6, 0.9))  # basket
    for x in (50, 68, 86):
        c.fill(rounded_box(x, 66, 2.5, 20, 1), (0.22, 0.42, 0.7))
    for x in (44, 94):
        c.outlined(circle(x, 106, 10), (0.25, 0.25, 0.28))


def liftfork(c):
    c.outlined(rounded_box(54, 70, 34, 26, 6), (1.0, 0.72, 0.12))  # body
    c.outlined(rounded_box(44, 36, 18, 14, 4), (0.75, 0.88, 0.96))  # cab window
    c.outlined(rounded_box(96, 58, 5, 46, 2), (0.45, 0.47, 0.52))  # mast
    c.outlined(rounded_box(110, 100, 16, 4, 2), (0.45, 0.47, 0.52))  # forks
    for x in (34, 78):
        c.outlined(circle(x, 104, 12), (0.25, 0.25, 0.28))


def tick(c):
    c.outlined(circle(64, 64, 54), (0.3, 0.75, 0.3))
    c.fill(polygon([(34, 64), (46, 52), (58, 66), (88, 34), (100, 46), (58, 90)]), (1, 1, 1))


def button(c):
    # A buy button's face; stretched to the button's size, so only soft shapes.
    c.fill(rounded_box(64, 68, 60, 56, 24), (0.16, 0.48, 0.2))
    c.fill(rounded_box(64, 60, 60, 56, 24), (0.3, 0.72, 0.32))


def gear(c):
    teeth = [rounded_box(64 + 44 * math.cos(math.radians(a)), 64 + 44 * math.sin(math.radians(a)), 11, 11, 3, angle=a)
             for a in range(0, 360, 45)]
    c.outlined(union(circle(64, 64, 40), *teeth), (0.62, 0.66, 0.72))
    c.outlined(circle(64, 64, 16), (0.16, 0.24, 0.36))


def _speaker(c):
    c.outlined(polygon([(14, 48), (36, 48), (64, 20), (64, 108), (36, 80), (14, 80)]), (0.95, 0.95, 0.95))


def sound_on(c):
    _speaker(c)
    for r in (22, 38):
        ring = lambda x, y, r=r: abs(math.hypot(x - 70, y - 64) - r) - 4
        wedge = lambda x, y: max(ring(x, y), 70 - x + abs(y - 64) * 0.2 - 6)
        c.outlined(wedge, (0.95, 0.95, 0.95))


def _cross(c):
    c.outlined(union(rounded_box(98, 64, 22, 6, 3, angle=45), rounded_box(98, 64, 22, 6, 3, angle=-45)),
               (0.92, 0.22, 0.18))


def sound_off(c):
    _speaker(c)
    _cross(c)


def _phone(c):
    c.outlined(rounded_box(64, 64, 24, 44, 8), (0.95, 0.95, 0.95))
    c.fill(rounded_box(64, 60, 16, 30, 3), (0.16, 0.24, 0.36))


def vibration_on(c):
    _phone(c)
    for side in (-1, 1):
        for k in (0, 1):
            x = 64 + side * (36 + k * 12)
            c.outlined(rounded_box(x, 64, 3, 16 - k * 4, 1.5), (0.95, 0.95, 0.95))


def vibration_off(c):
    _phone(c)
    _cross(c)


def pill(c):
    # The money counter's backing: a dark rounded bar that reads over sand, grass and fences.
    # Drawn at the counter's own proportions, so its ends stay round.
    shape = rounded_box(128, 36, 124, 32, 30)
    c.fill(shape, (1.0, 1.0, 1.0), alpha=0.75, grow=0.0)
    c.fill(rounded_box(128, 36, 120, 28, 27), (0.13, 0.1, 0.08), alpha=0.82)


def factory(c):
    # A works with a saw-tooth roof and a smoking chimney: what the last buy zone opens.
    c.fill(union(circle(98, 16, 9), circle(108, 10, 7), circle(88, 10, 6)), (0.85, 0.85, 0.85), alpha=0.9)
    c.outlined(rounded_box(98, 44, 7, 22, 2), (0.62, 0.32, 0.26))  # chimney
    roof = polygon([(14, 112), (14, 58), (44, 40), (44, 58), (74, 40), (74, 58), (114, 58), (114, 112)])
    c.outlined(roof, (0.78, 0.42, 0.3))
    for x in (30, 58):
        c.fill(rounded_box(x, 78, 8, 8, 2), (0.98, 0.86, 0.4))
    c.outlined(rounded_box(92, 94, 12, 18, 2), (0.45, 0.3, 0.2))  # door


def lock(c):
    # A padlock: the shackle as a thick arc, then the body over its feet.
    shackle = lambda x, y: max(abs(math.hypot(x - 64, y - 52) - 24) - 7, y - 60)
    legs = union(rounded_box(40, 62, 7, 8, 2), rounded_box(88, 62, 7, 8, 2))
    c.outlined(union(shackle, legs), (0.62, 0.66, 0.72))
    c.outlined(rounded_box(64, 84, 38, 30, 8), (0.95, 0.72, 0.2))
    c.fill(union(circle(64, 80, 7), rounded_box(64, 92, 3.5, 9, 2)), (0.24, 0.16, 0.1))


def map_icon(c):
    # A folded map with a red pin.
    panels = [polygon([(16, 30), (48, 20), (48, 100), (16, 110)]),
              polygon([(48, 20), (80, 30), (80, 110), (48, 100)]),
              polygon([(80, 30), (112, 20), (112, 100), (80, 110)])]
    for shade, panel in zip((0.93, 0.82, 0.93), panels):
        c.outlined(panel, (shade * 0.72, shade * 0.9, shade * 0.62))
    c.outlined(union(circle(64, 52, 14), polygon([(52, 58), (76, 58), (64, 84)])), (0.9, 0.22, 0.18))
    c.fill(circle(64, 52, 5), (1, 1, 1))


def barn(c):
    # The farm on a map button: a red barn with a white door cross.
    c.outlined(polygon([(20, 60), (64, 22), (108, 60), (108, 108), (20, 108)]), (0.78, 0.2, 0.16))
    c.outlined(rounded_box(64, 88, 18, 20, 2), (0.95, 0.95, 0.95))
    c.fill(union(rounded_box(64, 88, 24, 2.5, 1, angle=48), rounded_box(64, 88, 24, 2.5, 1, angle=-48)),
           (0.78, 0.2, 0.16))


def pig(c):
    c.outlined(union(ellipse(60, 70, 40, 30), circle(94, 60, 22)), (0.98, 0.72, 0.74))
    c.outlined(polygon([(84, 40), (92, 22), (100, 40)]), (0.95, 0.62, 0.66))  # ear
    c.outlined(ellipse(112, 64, 9, 11), (0.95, 0.58, 0.62))  # snout
    c.fill(circle(110, 61, 2.2), (0.45, 0.2, 0.22))
    c.fill(circle(110, 68, 2.2), (0.45, 0.2, 0.22))
    c.fill(circle(96, 54, 3.5), (0.1, 0.08, 0.06))  # eye
    for x in (38, 56, 70, 84):
        c.outlined(rounded_box(x, 104, 5, 9, 2), (0.95, 0.64, 0.68))


def piglet(c):
    c.outlined(union(ellipse(58, 76, 30, 24), circle(86, 66, 17)), (1.0, 0.8, 0.82))
    c.outlined(ellipse(102, 70, 7, 8), (0.96, 0.64, 0.68))
    c.fill(circle(88, 61, 3), (0.1, 0.08, 0.06))
    c.outlined(polygon([(44, 46), (56, 40), (52, 54)]), (0.96, 0.66, 0.7))


def milk(c):
    c.outlined(rounded_box(64, 76, 28, 38, 8), (0.97, 0.97, 1.0))
    c.outlined(rounded_box(64, 30, 14, 12, 3), (0.3, 0.55, 0.9))
    c.fill(rounded_box(64, 82, 22, 14, 3), (0.3, 0.55, 0.9))


def potato(c):
    c.outlined(ellipse(64, 66, 44, 32, angle=-15), (0.78, 0.58, 0.32))
    for x, y in ((44, 58), (70, 50), (84, 74), (56, 80)):
        c.fill(circle(x, y, 3.5), (0.55, 0.38, 0.18))


def cow(c):
    c.outlined(union(rounded_box(56, 70, 40, 26, 12), rounded_box(98, 54, 18, 20, 8)), (0.98, 0.98, 0.96))
    c.fill(ellipse(44, 64, 12, 9), (0.15, 0.13, 0.12))
    c.fill(ellipse(70, 80, 9, 7), (0.15, 0.13, 0.12))
    c.outlined(rounded_box(104, 66, 11, 8, 4), (0.95, 0.72, 0.72))  # muzzle
    c.fill(circle(98, 48, 3.5), (0.1, 0.08, 0.06))
    for x in (30, 48, 66, 82):
        c.outlined(rounded_box(x, 104, 5, 10, 2), (0.98, 0.98, 0.96))


def grass(c):
    for i, x in enumerate((34, 50, 64, 78, 94)):
        c.outlined(polygon([(x - 8, 116), (x + 4 * (i - 2), 20 + 6 * abs(i - 2)), (x + 8, 116)]), (0.42, 0.74, 0.28))
def honey(c):
    # A honey jar with a lid and a drip.
    c.outlined(rounded_box(64, 76, 34, 36, 12), (0.98, 0.68, 0.12))
    c.outlined(rounded_box(64, 34, 28, 8, 3), (0.62, 0.4, 0.2))
    c.fill(union(rounded_box(50, 48, 5, 10, 4), circle(50, 58, 6)), (0.98, 0.68, 0.12))
    c.fill(ellipse(52, 74, 7, 16, angle=10), (1, 0.9, 0.6), alpha=0.8)


def bee(c):
    # A striped bee with two wings.
    c.outlined(union(ellipse(44, 44, 18, 26, angle=-30), ellipse(84, 44, 18, 26, angle=30)), (0.85, 0.93, 1.0))
    c.outlined(ellipse(64, 78, 38, 28), (1.0, 0.8, 0.16))
    for x in (50, 72):
        c.fill(rounded_box(x, 78, 6, 26, 3), (0.16, 0.12, 0.08))
    c.fill(circle(96, 72, 4), (0.1, 0.08, 0.06))


def candle(c):
    # A cream candle with its flame.
    c.outlined(rounded_box(64, 84, 20, 34, 4), (0.98, 0.92, 0.74))
    c.outlined(union(ellipse(64, 34, 9, 15), polygon([(56, 36), (72, 36), (64, 14)])), (1.0, 0.6, 0.12))
    c.fill(ellipse(64, 38, 4, 7), (1.0, 0.92, 0.5))


def honey_cake(c):
    # A round cake with honey running over its top.
    c.outlined(rounded_box(64, 80, 46, 26, 10), (0.86, 0.6, 0.32))
    c.outlined(union(ellipse(64, 56, 46, 14), circle(34, 66, 6), circle(64, 70, 7), circle(92, 66, 6)),
               (0.98, 0.68, 0.12))
    c.fill(rounded_box(64, 88, 42, 3, 1), (0.98, 0.9, 0.74))


def flower(c):
    # A five-petal flower on a stem.
    c.fill(rounded_box(64, 96, 3.5, 26, 2), (0.3, 0.62, 0.24))
    c.outlined(ellipse(80, 100, 14, 6, angle=-30), (0.36, 0.7, 0.28))
    petals = [circle(64 + 22 * math.cos(2 * math.pi * i / 5 - math.pi / 2),
                     50 + 22 * math.sin(2 * math.pi * i / 5 - math.pi / 2), 15) for i in range(5)]
    c.outlined(union(*petals), (0.96, 0.46, 0.72))
    c.outlined(circle(64, 50, 11), (1.0, 0.84, 0.2))


def propolis(c):
    # A brown lump of hive resin.
    c.outlined(union(circle(54, 70, 28), circle(80, 62, 24), circle(70, 86, 22)), (0.62, 0.4, 0.18))
    c.fill(ellipse(52, 60, 8, 5, angle=-20), (0.86, 0.64, 0.34), alpha=0.8)


def studio(c):
    # A dance studio: a hall with a music note on its front.
    c.outlined(polygon([(18, 110), (18, 48), (64, 22), (110, 48), (110, 110)]), (0.62, 0.42, 0.78))
    c.fill(union(circle(56, 88, 9), rounded_box(63, 66, 3, 22, 1.5), rounded_box(72, 48, 11, 4, 2, angle=20)),
           (1, 1, 1))


def nugget(c):
    # Three golden nuggets, a little apart.
    for (x, y, a) in ((44, 78, -20), (82, 80, 15), (62, 48, 5)):
        c.outlined(ellipse(x, y, 24, 17, angle=a), (0.93, 0.62, 0.18))
        c.fill(ellipse(x - 6, y - 5, 8, 4, angle=a), (1.0, 0.85, 0.5), alpha=0.8)


def sausage(c):
    # Two linked sausages.
    c.outlined(rounded_box(44, 70, 30, 14, 14, angle=-25), (0.82, 0.36, 0.26))
    c.outlined(rounded_box(86, 62, 30, 14, 14, angle=20), (0.82, 0.36, 0.26))
    c.fill(ellipse(40, 64, 10, 3, angle=-25), (0.95, 0.6, 0.5), alpha=0.8)


def steak(c):
    # A grilled steak with its bone and grill lines.
    c.outlined(union(ellipse(60, 66, 42, 32, angle=-10), circle(96, 80, 16)), (0.7, 0.24, 0.2))
    c.fill(ellipse(60, 66, 30, 21, angle=-10), (0.82, 0.34, 0.28))
    c.outlined(circle(96, 80, 7), (0.98, 0.95, 0.88))
    for x in (44, 60, 76):
        c.fill(rounded_box(x, 66, 2.5, 18, 1, angle=30), (0.36, 0.14, 0.1))


def cheese(c):
    # A wedge of cheese with holes.
    c.outlined(polygon([(16, 96), (112, 96), (112, 58), (30, 40)]), (1.0, 0.82, 0.26))
    for x, y, r in ((48, 76, 7), (78, 64, 5), (94, 82, 8)):
        c.fill(circle(x, y, r), (0.86, 0.62, 0.12))


ICONS = {"egg": egg, "corn": corn, "fried_egg": fried_egg, "money": money, "chicken": chicken, "bubble": bubble,
         "speed": speed, "skateboard": skateboard, "trolley": trolley, "liftfork": liftfork, "tick": tick,
         "button": button,
         "gear": gear, "sound_on": sound_on, "sound_off": sound_off, "vibration_on": vibration_on,
         "vibration_off": vibration_off, "lock": lock, "map": map_icon, "barn": barn}
ICONS.update({"pill": pill, "factory": factory})
ICONS.update({"pig": pig, "piglet": piglet, "milk": milk, "potato": potato, "cow": cow, "grass": grass})
ICONS.update({"honey": honey, "bee": bee, "candle": candle, "honey_cake": honey_cake, "flower": flower,
              "propolis": propolis, "studio": studio, "nugget": nugget})
ICONS.update({"sausage": sausage, "steak": steak, "cheese": cheese})
# Icons not drawn on the usual square, as width and height in pixels.
SIZES = {"pill": (256, 72)}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "sprites")
    os.makedirs(out, exist_ok=True)
    for name, draw in ICONS.items():
        canvas = Canvas(*SIZES.get(name, (SIZE, SIZE)))
        draw(canvas)
        path = os.path.join(out, name + ".png")
        with open(path, "wb") as f:
            f.write(canvas.png())
        print(os.path.relpath(path))


if __name__ == "__main__":
    main()
