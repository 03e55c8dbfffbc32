#!/usr/bin/env python3
# Draws the 32 x 32 icons of the built-in item kinds (gear panes, the Gear Finder, the Gear
# Manager, the selection pane) as PNG files named icon-ID.png, ID the kind's type id;
# resources.txt embeds each under its id. Run it here after changing a drawing.
import math
import struct
import zlib

SIZE = 32
SUB = 4   # samples per pixel side


def png(path, pixels):
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in pixels)
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def seg_dist(p, a, b):
    (ax, ay), (bx, by), (px, py) = a, b, p
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy
    t = 0 if l2 == 0 else max(0, min(1, ((px - ax) * dx + (py - ay) * dy) / l2))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def in_poly(p, pts):
    x, y = p
    inside = False
    for i in range(len(pts)):
        (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % len(pts)]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


# Each shape is (test, colour): test answers whether a point lies on it.
def polyline(pts, w, colour):
    return (lambda p: min(seg_dist(p, pts[i], pts[i + 1]) for i in range(len(pts) - 1)) < w / 2, colour)


def fill(pts, colour):
    return (lambda p: in_poly(p, pts), colour)


def ring(c, rx, ry, w, colour):
    def f(p):
        dx, dy = (p[0] - c[0]) / rx, (p[1] - c[1]) / ry
        d = math.hypot(dx, dy)
        return abs(d - 1) * min(rx, ry) < w / 2
    return (f, colour)


def disc(c, rx, ry, colour):
    return (lambda p: ((p[0] - c[0]) / rx) ** 2 + ((p[1] - c[1]) / ry) ** 2 <= 1, colour)


def wave(x0, x1, y, amp, turns, w, colour, phase=0.0):
    pts = [(x0 + (x1 - x0) * k / 40, y + amp * math.sin(phase + turns * 2 * math.pi * k / 40)) for k in range(41)]
    return polyline(pts, w, colour)


def render(shapes):
    pixels = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            r = g = b = a = 0
            for sy in range(SUB):
                for sx in range(SUB):
                    p = (x + (sx + 0.5) / SUB, y + (sy + 0.5) / SUB)
                    for test, colour in reversed(shapes):   # the last shape lies on top
                        if test(p):
                            r, g, b, a = r + colour[0], g + colour[1], b + colour[2], a + 1
                            break
            n = SUB * SUB
            row.append((0, 0, 0, 0) if a == 0 else (round(r / a), round(g / a), round(b / a), round(255 * a / n)))
        pixels.append(row)
    return pixels


ROPE = (40, 120, 40)
DARK = (60, 60, 60)
GREY = (150, 150, 150)
STEEL = (110, 110, 120)
RED = (200, 40, 30)
BLUE = (40, 90, 200)
WATER = (70, 150, 230)
PAPER = (245, 245, 235)


def knot(loops, colour):
    shapes = [wave(2, 30, 16, 2, 0.5, 3, colour)]
    for k in range(loops):
        cx = 16 + (k - (loops - 1) / 2) * 8
        shapes.append(ring((cx, 16), 5, 7, 2.4, colour))
    return shapes


ICONS = {
    179: [wave(3, 29, 16, 6, 1.0, 3.2, ROPE)],                                        # rope
    181: [fill([(3, 12), (29, 12), (29, 20), (3, 20)], BLUE),                         # webbing
          polyline([(3, 16), (29, 16)], 1, (120, 160, 240))],
    182: [ring((8 + 8 * k, 16), 5, 3.2, 2, STEEL) for k in range(3)],                # chain
    186: [wave(3, 29, 16, 5, 0.75, 5, RED)],                                          # hose
    151: [polyline([(4, 16), (22, 16)], 3.2, ROPE), disc((24, 16), 4, 4, RED)],       # rope tail
    149: [polyline([(2, 16), (10, 16)], 5, RED), fill([(10, 10), (22, 10), (22, 22), (10, 22)], STEEL),
          polyline([(22, 16), (30, 16)], 5, RED)],                                    # hose connector
    373: [polyline([(3, 16), (14, 16)], 3, STEEL), ring((21, 16), 7, 7, 2.4, STEEL)],  # chain end
    345: [wave(3, 29, 16, 4, 1.0, 3, ROPE), disc((16, 16), 3.5, 3.5, BLUE)],         # slack point
    248: knot(2, ROPE),                                                               # figure 8 bend
    267: knot(2, (40, 90, 160)),                                                      # fisherman's bend
    253: knot(1, BLUE),                                                               # water knot
    369: [polyline([(3, 13), (16, 13)], 3, ROPE), polyline([(16, 19), (29, 19)], 3, (170, 110, 40)),
          fill([(12, 10), (20, 10), (20, 22), (12, 22)], DARK)],                      # rope joiner
    211: [ring((16, 16), 12, 9, 2.4, BLUE)],                                          # ellipse
    153: [polyline([(5, 8), (27, 8), (27, 24), (5, 24), (5, 8)], 2.4, BLUE)],         # box
    152: [polyline([(5, 26), (27, 6)], 2.4, BLUE)],                                   # line
    157: [fill([(3, 14), (9, 12), (9, 20), (3, 18)], STEEL)] +                        # water spray
         [polyline([(11, 16), (29, 16 + d)], 1.6, WATER) for d in (-10, -5, 0, 5, 10)],
    148: [polyline([(4, 16), (22, 16)], 4, RED), fill([(20, 8), (30, 16), (20, 24)], RED)],   # arrow
    277: [polyline([(7, 27), (16, 5), (25, 27)], 3, DARK), polyline([(11, 19), (21, 19)], 3, DARK)],   # text
}


if __name__ == "__main__":
    for ident, shapes in ICONS.items():
        png(f"icon-{ident}.png", render(shapes))
