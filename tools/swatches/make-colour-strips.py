#!/usr/bin/env python3
"""Draws the rope and webbing colour strips of the properties pane's rope colour list.

Each strip holds 18 pictures of 16 x 14 pixels on magenta (the transparent colour): a short piece
of rope (or a webbing band) in each of the 17 rope colours in the list's order, then a blank one.
The shades are the ropes' own (item_kinds/RopeColors.cpp), so a swatch looks like the rope drawn.

    tools/swatches/make-colour-strips.py resources/images
"""
import struct
import sys
import zlib
from pathlib import Path

W, H, COUNT = 16, 14, 18
MAGENTA = (255, 0, 255)
# Dark and light end of each rope colour, by its enum value.
SHADES = [
    ((0, 0, 0), (100, 100, 100)), ((10, 10, 53), (100, 100, 255)), ((70, 70, 53), (160, 160, 255)),
    ((131, 114, 94), (199, 178, 153)), ((5, 78, 78), (70, 235, 235)), ((64, 64, 64), (198, 198, 198)),
    ((96, 96, 96), (255, 255, 255)), ((10, 53, 10), (100, 255, 100)), ((60, 100, 25), (120, 160, 85)),
    ((127, 45, 25), (225, 90, 50)), ((184, 77, 39), (250, 120, 70)), ((108, 25, 108), (255, 90, 255)),
    ((128, 10, 10), (255, 30, 30)), ((154, 77, 77), (255, 128, 128)), ((158, 138, 114), (235, 222, 196)),
    ((192, 192, 192), (256, 256, 256)), ((100, 100, 0), (255, 255, 0)),
]
# The rope colour of each list position (editing_ui/PropertyCatalogue.cpp).
ORDER = [0, 5, 6, 15, 3, 14, 1, 2, 4, 8, 7, 16, 11, 12, 9, 10, 13]


def shade(colour, d, k=1.0):
    dark, light = SHADES[colour]
    c = tuple(min(255, max(0, int((dark[i] + (light[i] - dark[i]) * d) * k))) for i in range(3))
    return c if c != MAGENTA else (254, 0, 254)


def rope_pixel(colour, x, y):
    top, bottom = 2, H - 2
    if not top <= y < bottom:
        return MAGENTA
    t = (y - top + 0.5) / (bottom - top)
    d = 1.0 - abs(2 * t - 1)
    # The lay of the strands: a slanted darker line every fourth pixel, seamless over 16 pixels.
    return shade(colour, d, 0.78 if (x + y) % 4 == 0 else 1.0)


def webbing_pixel(colour, x, y):
    top, bottom = 3, H - 3
    if not top <= y < bottom:
        return MAGENTA
    if y in (top, bottom - 1):
        return shade(colour, 0.2)
    # A fine weave across the band.
    return shade(colour, 0.65, 0.9 if (x % 2) == (y % 2) else 1.0)


def strip(pixel):
    rows = []
    for y in range(H):
        row = bytearray([0])
        for n in range(COUNT):
            for x in range(W):
                row += bytes(pixel(ORDER[n], x, y) if n < len(ORDER) else MAGENTA)
        rows.append(bytes(row))
    return b"".join(rows)


def png(data, width, height):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(data, 9)) + chunk(b"IEND", b"")


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "resources/images")
    (out / "rope-colour-strip.png").write_bytes(png(strip(rope_pixel), W * COUNT, H))
    (out / "webbing-colour-strip.png").write_bytes(png(strip(webbing_pixel), W * COUNT, H))


if __name__ == "__main__":
    main()
