#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the lobby cells' hour pictures (48 x 48 RGBA PNG): a sun for the
day hours and a crescent moon for the night hours.

Run from anywhere: python3 assets/menu/make_hour_pictures.py
Each pixel is 4 x 4 supersampled, so edges are smooth; the output is
deterministic.
"""
import math
import os
import struct
import zlib

SIZE = 48
HERE = os.path.dirname(os.path.abspath(__file__))


def sun(x, y):
    d2 = (x - 24) ** 2 + (y - 24) ** 2
    if d2 <= 11 ** 2:
        return True
    # eight short rays
    a = math.atan2(y - 24, x - 24)
    r = math.sqrt(d2)
    return 14 <= r <= 20 and abs(((a / (math.pi / 4)) + 0.5) % 1 - 0.5) < 0.12


def moon(x, y):
    inside = (x - 24) ** 2 + (y - 24) ** 2 <= 16 ** 2
    bite = (x - 31) ** 2 + (y - 19) ** 2 <= 13 ** 2
    return inside and not bite


def write(name, shape, colour):
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            hits = sum(shape(px + (sx + 0.5) / 4, py + (sy + 0.5) / 4) for sx in range(4) for sy in range(4))
            alpha = round(255 * hits / 16)
            row += bytes(colour) + bytes([alpha])
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", raw) + chunk(b"IEND", b"")
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(png)


write("hour-day.png", sun, (255, 204, 64))
write("hour-night.png", moon, (200, 214, 255))
