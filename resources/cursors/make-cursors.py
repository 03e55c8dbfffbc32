#!/usr/bin/env python3
# Draws the workspace cursors as 32 x 32 PNG files: black strokes with a white rim, so that they
# show on white paper and on gear alike. Run it here after changing a drawing; the hot spots live
# with the cursor service (view/wx/CursorService.cpp).
import math
import struct
import zlib

SIZE = 32
SUB = 4   # samples per pixel side
RIM = 1.4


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
    ax, ay = a
    bx, by = b
    px, py = p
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


# Primitives: each answers whether a point lies on it, grown by g.
def poly(pts):
    def f(p, g):
        if in_poly(p, pts):
            return True
        return g > 0 and min(seg_dist(p, pts[i], pts[(i + 1) % len(pts)]) for i in range(len(pts))) < g
    return f


def line(a, b, w=2.0):
    return lambda p, g: seg_dist(p, a, b) < w / 2 + g


def polyline(pts, w=2.0):
    return lambda p, g: min(seg_dist(p, pts[i], pts[i + 1]) for i in range(len(pts) - 1)) < w / 2 + g


def arc(c, r, a0, a1, w=2.0):
    # Degrees, 0 up and clockwise, from a0 to a1.
    def f(p, g):
        dx, dy = p[0] - c[0], p[1] - c[1]
        a = math.degrees(math.atan2(dx, -dy)) % 360
        span = (a1 - a0) % 360
        if (a - a0) % 360 <= span and abs(math.hypot(dx, dy) - r) < w / 2 + g:
            return True
        ends = [(c[0] + r * math.sin(math.radians(t)), c[1] - r * math.cos(math.radians(t))) for t in (a0, a1)]
        return any(math.hypot(p[0] - e[0], p[1] - e[1]) < w / 2 + g for e in ends)
    return f


def rect(x0, y0, x1, y1):
    return poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])


def head(tip, angle, length=6.0, half=4.0):
    # A triangle pointing along angle (degrees, 0 up, clockwise) with its point at tip.
    s, c = math.sin(math.radians(angle)), -math.cos(math.radians(angle))
    bx, by = tip[0] - s * length, tip[1] - c * length
    return poly([tip, (bx - c * half, by + s * half), (bx + c * half, by - s * half)])


def turned(shapes, centre, angle):
    # The shapes turned clockwise about centre.
    a = math.radians(angle)
    def back(p):
        dx, dy = p[0] - centre[0], p[1] - centre[1]
        return (centre[0] + dx * math.cos(a) + dy * math.sin(a), centre[1] - dx * math.sin(a) + dy * math.cos(a))
    return [lambda p, g, f=f: f(back(p), g) for f in shapes]


def render(shapes):
    pixels = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            black = white = 0
            for sy in range(SUB):
                for sx in range(SUB):
                    p = (x + (sx + 0.5) / SUB, y + (sy + 0.5) / SUB)
                    if any(f(p, 0) for f in shapes):
                        black += 1
                    elif any(f(p, RIM) for f in shapes):
                        white += 1
            n = SUB * SUB
            alpha = (black + white) / n
            grey = 0 if alpha == 0 else round(255 * white / (black + white))
            row.append((grey, grey, grey, round(255 * alpha)))
        pixels.append(row)
    return pixels


ARROW = [poly([(1, 1), (1, 18), (5, 14), (8, 21), (11, 20), (8, 13), (13, 13)])]


def cross(cx, cy, r=7.0):
    return [line((cx - r + 3, cy), (cx + r - 3, cy)), line((cx, cy - r + 3), (cx, cy + r - 3)),
            head((cx + r, cy), 90, 4, 3), head((cx - r, cy), 270, 4, 3), head((cx, cy - r), 0, 4, 3),
            head((cx, cy + r), 180, 4, 3)]


def link(cx, cy):
    return [arc((cx - 3, cy), 3, 0, 359, 1.6), arc((cx + 3, cy), 3, 0, 359, 1.6)]


def turning(cx=16, cy=16, r=9.0):
    return [arc((cx, cy), r, 300, 200, 2.2), head((cx + r * math.sin(math.radians(200)) + 2.5,
                                                   cy - r * math.cos(math.radians(200)) + 0.5), 290, 6, 4)]


def open_hand():
    # A hand seen from its back, fingers spread: gear that can be grabbed.
    return [rect(10, 15, 23, 26), line((11.5, 15), (11.5, 6), 3.0), line((15.5, 15), (15.5, 4), 3.0),
            line((19.5, 15), (19.5, 5), 3.0), line((23, 17), (23, 9), 2.6), line((11, 21), (5, 14), 3.0),
            line((12, 26), (21, 28), 3.0)]


def closed_hand():
    # The same hand holding on: the fingers curled over the palm.
    return [rect(10, 14, 23, 26), line((11.5, 14), (11.5, 10.5), 3.0), line((15.5, 14), (15.5, 10), 3.0),
            line((19.5, 14), (19.5, 10), 3.0), line((23, 15), (23, 12), 2.6), line((11, 20), (7.5, 16.5), 3.0),
            line((12, 26), (21, 28), 3.0)]


def curved(angle):
    # A short arc with arrow heads at both ends, bowed away from the corner it turns.
    c = (16, 30)
    shapes = [arc(c, 14, 320, 40, 2.2), head((16 + 14 * math.sin(math.radians(-42)), 30 - 14 * math.cos(math.radians(-42))), 232, 6, 4),
              head((16 + 14 * math.sin(math.radians(42)), 30 - 14 * math.cos(math.radians(42))), 128, 6, 4)]
    return turned(shapes, (16, 16), angle)


CURSORS = {
    3046: ARROW + [polyline([(15, 16), (29, 16), (29, 30), (15, 30), (15, 16)], 1.6)] +
          [line((18, 20 + 3 * k), (26, 20 + 3 * k), 1.4) for k in range(3)],
    3053: ARROW + [polyline([(14, 26), (17, 20), (21, 19), (24, 24), (28, 26)], 2.0), rect(19, 17, 23, 21)],
    3083: ARROW + cross(22, 22),
    3084: ARROW + cross(22, 22) + link(13, 28),
    3085: closed_hand(),
    3091: open_hand(),
    3086: ARROW + cross(22, 22, 6),
    3087: ARROW + cross(22, 22, 6) + link(13, 28),
    3092: [line((9, 2), (9, 16), 1.6), line((2, 9), (16, 9), 1.6)] +
          [line((14 + k, 14), (16 + k, 14), 1.4) for k in range(0, 14, 4)] +
          [line((14 + k, 28), (16 + k, 28), 1.4) for k in range(0, 14, 4)] +
          [line((14, 14 + k), (14, 16 + k), 1.4) for k in range(0, 14, 4)] +
          [line((28, 14 + k), (28, 16 + k), 1.4) for k in range(0, 14, 4)],
    3093: cross(16, 16, 13) + [arc((16, 16), 4, 0, 359, 2.0)],
    3277: turning(),
    3424: turning() + [arc((16, 16), 2.5, 0, 359, 3.0)],
    3446: [rect(8, 16, 24, 29), arc((21, 13), 5, 270, 90, 2.4), line((26, 13), (26, 16), 2.4)],
    3476: [arc((13, 13), 8, 0, 359, 2.4), line((19, 19), (28, 28), 3.6), line((9, 13), (17, 13), 2.0),
           line((13, 9), (13, 17), 2.0)],
}
# The rotation zones: one curved arrow turned to each of the eight ways, numbered by the way the
# pointer lies from the corner.
for angle, cursor_id in zip(range(0, 360, 45), (3395, 3393, 3392, 3396, 3400, 3397, 3401, 3394)):
    CURSORS[cursor_id] = curved(angle)

if __name__ == "__main__":
    for cursor_id, shapes in sorted(CURSORS.items()):
        png("cursor-%d.png" % cursor_id, render(shapes))
