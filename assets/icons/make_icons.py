#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the function bar's icons (64 x 64 RGBA PNG, white shapes on clear).

Run from anywhere: python3 assets/icons/make_icons.py
Each icon is a union of simple shapes tested per pixel with 4 x 4
supersampling, so edges are smooth; the output is deterministic.
"""
import math
import os
import struct
import zlib

SIZE = 64
HERE = os.path.dirname(os.path.abspath(__file__))


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, w):
    return lambda x, y: (r - w) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def segment(x0, y0, x1, y1, w):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= (w / 2) ** 2
    return inside


def lens(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


# y grows downward, as in the picture.
ICONS = {
    # A walking person: head, body, a stride and swinging arms.
    "modes.png": [disc(34, 12, 6), segment(32, 20, 28, 38, 6), segment(28, 38, 20, 56, 5),
                  segment(28, 38, 38, 55, 5), segment(31, 24, 20, 32, 4), segment(31, 24, 42, 30, 4)],
    # A flag on a pole.
    "focal-points.png": [box(16, 8, 21, 58), lambda x, y: 21 <= x <= 52 and 10 <= y <= 32 - (x - 21) * 0.25],
    # An eye.
    "person-view.png": [minus(lens(32, 32, 26, 15), lens(32, 32, 22, 11)), disc(32, 32, 8)],
    # A checkpoint: a ring with a tick.
    "orienteering.png": [ring(32, 32, 26, 5), segment(20, 33, 29, 42, 6), segment(29, 42, 45, 22, 6)],
    # A clock face with its hands at ten past ten.
    "time.png": [ring(32, 32, 26, 5), disc(32, 32, 4), segment(32, 32, 32, 14, 5), segment(32, 32, 45, 38, 5)],
    # A speech bubble with three dots.
    "chat.png": [minus(box(8, 12, 56, 44), box(12, 16, 52, 40)), lambda x, y: 16 <= x <= 26 and 44 <= y <= 56 - (x - 16),
                 disc(22, 28, 3.5), disc(32, 28, 3.5), disc(42, 28, 3.5)],
    # A folded map with a pin.
    "map.png": [lambda x, y: 6 <= x <= 22 and 14 + (x - 6) * -0.25 <= y <= 54 + (x - 6) * -0.25,
                lambda x, y: 24 <= x <= 40 and 10 + (x - 24) * 0.25 <= y <= 50 + (x - 24) * 0.25,
                lambda x, y: 42 <= x <= 58 and 14 + (x - 42) * -0.25 <= y <= 54 + (x - 42) * -0.25],
    # The person's marker on the map: an arrow pointing right (the map turns it).
    "map-player.png": [lambda x, y: 10 <= x <= 56 and abs(y - 32) <= (56 - x) * 0.6 and not (x < 24 and abs(y - 32) < (24 - x) * 1.2)],
    # A building's marker on the map: a house.
    "map-building.png": [box(14, 30, 50, 56), lambda x, y: 6 <= y <= 30 and abs(x - 32) <= (y - 6) * 1.1],
    # Scenery spots: a viewpoint (a ring round a dot), a garden (a tree), water (a drop).
    "map-spot-view.png": [ring(32, 32, 26, 7), disc(32, 32, 9)],
    "map-spot-garden.png": [disc(32, 24, 18), box(28, 36, 36, 58)],
    "map-spot-water.png": [disc(32, 40, 17), lambda x, y: 8 <= y <= 40 and abs(x - 32) <= (y - 8) * 0.53],
    # A plain disc: the flight screen's round dials and rings are drawn from it.
    "disc.png": [disc(32, 32, 31.5)],
    # A quadcopter from above: four rotor rings on an X of arms round the body.
    "drone.png": [ring(15, 15, 11, 3.5), ring(49, 15, 11, 3.5), ring(15, 49, 11, 3.5), ring(49, 49, 11, 3.5),
                  segment(15, 15, 49, 49, 5), segment(49, 15, 15, 49, 5), box(24, 24, 40, 40)],
    # A cloud with falling drops.
    "weather.png": [disc(22, 30, 11), disc(36, 24, 14), disc(46, 32, 9), box(14, 32, 52, 41),
                    segment(22, 48, 19, 56, 4), segment(32, 48, 29, 56, 4), segment(42, 48, 39, 56, 4)],
    # A map pin: a ring on a point.
    "navigation.png": [minus(disc(32, 24, 16), disc(32, 24, 7)),
                       lambda x, y: 34 <= y <= 58 and abs(x - 32) <= 12 * (58 - y) / 24],
    # A head and shoulders: how the person looks.
    "avatar.png": [disc(32, 20, 11), minus(lens(32, 60, 24, 22), box(0, 60, 64, 64))],
    # The two body models: a slim one and a broad one.
    "avatar-a.png": [disc(32, 12, 7), box(25, 21, 39, 42), box(26, 42, 31, 60), box(33, 42, 38, 60),
                     box(19, 22, 23, 40), box(41, 22, 45, 40)],
    "avatar-b.png": [disc(32, 12, 8), box(21, 21, 43, 42), box(23, 42, 30, 60), box(34, 42, 41, 60),
                     box(14, 22, 19, 40), box(45, 22, 50, 40)],
    # A note pinned to a wall: a card with a folded corner and two text lines.
    "stickers.png": [minus(lambda x, y: 10 <= x <= 54 and 10 <= y <= 54 and x + y <= 92, box(14, 14, 50, 50)),
                     segment(40, 54, 54, 40, 4), box(20, 22, 44, 26), box(20, 32, 38, 36), disc(32, 10, 4)],
    # The time window's pictures of the hour: a sun with eight rays, a crescent moon with a star.
    "day.png": [disc(32, 32, 12)] + [segment(32 + 18 * math.cos(a * math.pi / 4), 32 + 18 * math.sin(a * math.pi / 4),
                                             32 + 28 * math.cos(a * math.pi / 4), 32 + 28 * math.sin(a * math.pi / 4), 5)
                                     for a in range(8)],
    "night.png": [minus(disc(28, 34, 22), disc(40, 26, 19)), disc(50, 12, 3.5)],
    # A building: a block with a door and two rows of windows.
    "building.png": [minus(box(12, 8, 52, 58), box(17, 13, 47, 58)), box(28, 42, 36, 58),
                     box(21, 18, 27, 25), box(37, 18, 43, 25), box(21, 30, 27, 37), box(37, 30, 43, 37)],
    # The main menu: three bars.
    "menu.png": [box(12, 15, 52, 21), box(12, 29, 52, 35), box(12, 43, 52, 49)],
}


def png(pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def render(shapes):
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            hits = sum(any(s(px + (i + 0.5) / 4, py + (j + 0.5) / 4) for s in shapes) for i in range(4) for j in range(4))
            row += [255, 255, 255, round(255 * hits / 16)]
        rows.append(row)
    return rows


if __name__ == "__main__":
    for name, shapes in ICONS.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(png(render(shapes)))
