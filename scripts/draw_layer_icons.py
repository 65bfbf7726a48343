#!/usr/bin/env python3
"""Draws the small line-art icons of the menu button, the layers buttons and
the layers list as PNG files under resources/. Run again after changing a
drawing."""
import os
import struct
import zlib

RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
INK = (40, 40, 40, 255)
BLUE = (40, 90, 170, 255)
WHITE = (255, 255, 255, 255)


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

    def save(self, path):
        raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in self.px)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png)


def menu_arrow(c):
    # Three lines with a small arrow pointing down beside them.
    for y in (4, 8, 12):
        c.line(2, y, 9, y)
    for i in range(3):
        c.line(11 + i, 7 + i, 15 - i, 7 + i)


def menu_hover(c):
    c.rect(0, 0, 15, 15, (235, 235, 235, 255))


ICONS = {
    "appcontrols/icons/288_menu_arrow.png": (16, menu_arrow),
    "appcontrols/icons/279_menu_hover.png": (16, menu_hover),
}


if __name__ == "__main__":
    for name, (size, draw) in ICONS.items():
        canvas = Canvas(size)
        draw(canvas)
        canvas.save(os.path.join(RESOURCES, name))
