#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Turns a screenshot of the program (a 1280 x 720 RGB or RGBA PNG) into a
background picture of the main menu: the 16:9 part below the interface bars
at the top, at half size.

    python3 assets/menu/crop_screenshot.py SHOT.png assets/menu/NAME.png

The pictures here were made so from headless runs of the main scene (the
overview from the start view, a street from the person view).
"""
import struct
import sys
import zlib

TOP = 80  # rows of interface bars left out at the top


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, idat, width, height, channels = 8, b"", 0, 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "only 8-bit RGB or RGBA"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)


def main(source, target):
    width, height, channels, rows = read_png(source)
    crop_h = height - TOP
    crop_w = crop_h * 16 // 9
    left = (width - crop_w) // 2
    out = []
    for y in range(TOP, height - 1, 2):
        line = bytearray()
        for x in range(left, left + crop_w - 1, 2):
            for c in range(3):
                total = sum(rows[y + dy][(x + dx) * channels + c] for dy in (0, 1) for dx in (0, 1))
                line.append(total // 4)
        out.append(line)
    write_png(target, len(out[0]) // 3, len(out), out)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
