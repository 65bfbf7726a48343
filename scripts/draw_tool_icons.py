#!/usr/bin/env python3
"""Draws the tool palette's and the options bar's icons (simple line art) as
PNG files under resources/tools/. Run again after changing a drawing."""
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "tools")
INK = (40, 40, 40, 255)
BLUE = (40, 90, 170, 255)


class Canvas:
    def __init__(self, size):
        self.size = size
        self.px = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def dot(self, x, y, c=INK):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c=INK):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.dot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), c)

    def poly(self, points, c=INK, closed=True):
        for a, b in zip(points, points[1:] + (points[:1] if closed else [])):
            self.line(*a, *b, c)

    def rect(self, x0, y0, x1, y1, c=INK, fill=None):
        if fill:
            for y in range(y0, y1 + 1):
                for x in range(x0, x1 + 1):
                    self.dot(x, y, fill)
        self.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], c)

    def circle(self, cx, cy, r, c=INK):
        import math
        for i in range(64):
            a = 2 * math.pi * i / 64
            self.dot(round(cx + r * math.cos(a)), round(cy + r * math.sin(a)), c)

    def save(self, name):
        raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in self.px)
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(os.path.join(ROOT, name), "wb") as f:
            f.write(png)


def icon(draw):
    c = Canvas(16)
    draw(c)
    return c


def text_glyph(c, x, y, glyph="T"):
    if glyph == "T":
        c.line(x, y, x + 6, y); c.line(x + 3, y, x + 3, y + 8)


ICONS = {
    "palette/select.png": lambda c: (c.poly([(4, 2), (4, 13), (7, 10), (9, 14), (10, 13), (8, 9), (12, 9)])),
    "palette/node.png": lambda c: (c.poly([(4, 2), (4, 13), (7, 10), (9, 14), (10, 13), (8, 9), (12, 9)], BLUE),
                                   c.rect(10, 11, 13, 14, INK, (255, 255, 255, 255))),
    "palette/text.png": lambda c: (c.line(3, 3, 12, 3), c.line(3, 4, 12, 4), c.line(7, 3, 7, 13), c.line(8, 3, 8, 13),
                                   c.line(5, 13, 10, 13)),
    "palette/text_vertical.png": lambda c: (c.line(4, 2, 9, 2), c.line(6, 2, 6, 7), c.line(4, 9, 9, 9), c.line(6, 9, 6, 14),
                                            c.line(12, 2, 12, 14, BLUE)),
    "palette/text_path.png": lambda c: (c.line(2, 13, 13, 4, BLUE), c.line(3, 4, 8, 4), c.line(5, 4, 5, 10)),
    "palette/text_arch.png": lambda c: (c.circle(8, 12, 7, BLUE), c.line(5, 3, 10, 3), c.line(7, 3, 7, 9)),
    "palette/zoom_in.png": lambda c: (c.circle(6, 6, 4), c.line(9, 9, 13, 13), c.line(10, 9, 14, 13),
                                      c.line(4, 6, 8, 6), c.line(6, 4, 6, 8)),
    "palette/zoom_out.png": lambda c: (c.circle(6, 6, 4), c.line(9, 9, 13, 13), c.line(10, 9, 14, 13),
                                       c.line(4, 6, 8, 6)),
    "palette/hand.png": lambda c: (c.poly([(4, 7), (4, 3), (6, 3), (6, 7), (6, 2), (8, 2), (8, 7), (8, 3), (10, 3),
                                           (10, 8), (12, 6), (13, 7), (10, 13), (5, 13), (3, 9)])),
    "palette/pen.png": lambda c: (c.poly([(3, 13), (5, 8), (11, 2), (14, 5), (8, 11)]), c.line(3, 13, 6, 10)),
    "palette/knife.png": lambda c: (c.poly([(2, 13), (10, 5), (12, 7), (4, 14)]), c.rect(10, 2, 13, 5, INK, INK)),
    "palette/crop.png": lambda c: (c.poly([(4, 1), (4, 11), (14, 11)], INK, False), c.poly([(1, 4), (11, 4), (11, 14)], INK, False)),
    "palette/distort.png": lambda c: (c.poly([(2, 3), (13, 2), (11, 13), (4, 11)]),
                                      c.rect(1, 2, 3, 4, BLUE, BLUE), c.rect(12, 1, 14, 3, BLUE, BLUE),
                                      c.rect(10, 12, 12, 14, BLUE, BLUE), c.rect(3, 10, 5, 12, BLUE, BLUE)),
    "palette/dropper.png": lambda c: (c.poly([(2, 13), (9, 6), (10, 7), (3, 14)]), c.rect(9, 2, 13, 6, INK, INK)),
    "palette/gradient.png": lambda c: [c.line(x, 3, x, 12, (x * 16, x * 16, x * 16, 255)) for x in range(2, 14)] and c.rect(2, 3, 13, 12),
    "palette/freehand.png": lambda c: c.poly([(2, 12), (4, 8), (6, 10), (8, 5), (10, 9), (12, 3), (14, 6)], INK, False),
    "palette/brush.png": lambda c: (c.line(5, 11, 13, 3), c.line(6, 12, 14, 4), c.rect(2, 11, 5, 14, INK, BLUE)),
    "palette/lasso.png": lambda c: (c.circle(8, 6, 5), c.line(5, 10, 4, 14), c.line(4, 14, 7, 14)),
    "palette/eraser.png": lambda c: (c.poly([(2, 10), (8, 4), (13, 9), (7, 14)]), c.line(5, 7, 10, 12)),
    "palette/ruler.png": lambda c: (c.rect(1, 5, 14, 10), [c.line(x, 5, x, 7) for x in range(3, 14, 2)]),
    "palette/stencil.png": lambda c: (c.rect(2, 3, 13, 12), c.line(7, 3, 7, 12, BLUE), c.line(8, 3, 8, 12, BLUE)),
    "palette/rectangle.png": lambda c: c.rect(2, 4, 13, 11),
    "palette/rounded_rectangle.png": lambda c: c.poly([(4, 4), (11, 4), (13, 6), (13, 9), (11, 11), (4, 11), (2, 9), (2, 6)]),
    "palette/circle.png": lambda c: c.circle(8, 8, 6),
    "options/node_corner.png": lambda c: c.poly([(2, 13), (8, 3), (14, 13)], INK, False),
    "options/node_cusp.png": lambda c: (c.poly([(2, 13), (8, 6), (14, 13)], INK, False), c.line(3, 4, 13, 8, BLUE)),
    "options/node_smooth.png": lambda c: (c.circle(8, 12, 6), c.line(2, 6, 14, 6, BLUE)),
    "options/node_symmetric.png": lambda c: (c.circle(8, 12, 6), c.line(1, 6, 15, 6, BLUE), c.rect(7, 5, 9, 7, BLUE, BLUE)),
    "options/zoom_in.png": lambda c: (c.circle(6, 6, 4), c.line(9, 9, 13, 13), c.line(4, 6, 8, 6), c.line(6, 4, 6, 8)),
    "options/zoom_out.png": lambda c: (c.circle(6, 6, 4), c.line(9, 9, 13, 13), c.line(4, 6, 8, 6)),
    "options/zoom_fit.png": lambda c: (c.rect(2, 2, 13, 13), c.rect(5, 5, 10, 10, BLUE)),
    "options/zoom_selection.png": lambda c: (c.rect(2, 2, 13, 13, BLUE), c.circle(8, 8, 3)),
}


def frame(kind):
    c = Canvas(24)
    if kind == "hover":
        c.rect(0, 0, 23, 23, (110, 110, 110, 255))
    elif kind == "pressed":
        c.rect(0, 0, 23, 23, (60, 60, 60, 255), (255, 255, 255, 255))
        c.line(1, 1, 22, 1, (150, 150, 150, 255)); c.line(1, 1, 1, 22, (150, 150, 150, 255))
    else:  # the marker of a button with more tools
        for i in range(4):
            c.line(22 - i, 19 + i, 22, 19 + i, INK)
    return c


if __name__ == "__main__":
    for name, draw in ICONS.items():
        icon(draw).save(name)
    for kind in ("hover", "pressed", "more"):
        frame(kind).save("palette/frame_%s.png" % kind)
