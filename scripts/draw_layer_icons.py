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


def sheet_plus(c):
    c.rect(5, 3, 16, 20, INK, WHITE)
    plus(c, 17, 17)


def folder_plus(c):
    folder(c, 3, 5, 18, 18)
    plus(c, 17, 17)


def plus(c, cx, cy):
    c.rect(cx - 4, cy - 1, cx + 4, cy + 1, BLUE, BLUE)
    c.rect(cx - 1, cy - 4, cx + 1, cy + 4, BLUE, BLUE)


def folder(c, x0, y0, x1, y1, fill=(235, 200, 110, 255)):
    c.rect(x0, y0 + 2, x1, y1, INK, fill)
    c.poly([(x0, y0 + 2), (x0 + 1, y0), (x0 + 5, y0), (x0 + 6, y0 + 2)], INK, False)


def waste_bin(c):
    c.line(5, 5, 18, 5)
    c.rect(9, 3, 14, 5)
    c.rect(6, 6, 17, 20, INK, WHITE)
    for x in (9, 12, 15):
        c.line(x, 8, x, 18)


def eye(c):
    c.poly([(1, 8), (4, 5), (8, 4), (12, 5), (15, 8), (12, 11), (8, 12), (4, 11)])
    c.rect(7, 7, 9, 9, INK, INK)


def padlock(c):
    c.poly([(5, 7), (5, 4), (7, 2), (9, 2), (11, 4), (11, 7)], INK, False)
    c.rect(3, 7, 13, 14, INK, (200, 160, 40, 255))


def arrow_right(c):
    for i in range(5):
        c.line(6 + i, 3 + i, 6 + i, 13 - i)


def arrow_down(c):
    for i in range(5):
        c.line(3 + i, 6 + i, 13 - i, 6 + i)


def group_closed(c):
    c.rect(2, 2, 9, 9, INK, WHITE)
    c.rect(6, 6, 13, 13, INK, WHITE)


def group_open(c):
    c.rect(1, 1, 7, 7, INK, WHITE)
    c.rect(8, 8, 14, 14, INK, WHITE)
    c.line(7, 7, 8, 8, BLUE)


def folder_closed(c):
    folder(c, 1, 3, 14, 13)


def folder_open(c):
    folder(c, 1, 3, 14, 13)
    c.poly([(3, 13), (5, 7), (15, 7), (13, 13)], INK, True)


def text_glyph(c):
    c.line(3, 3, 12, 3)
    c.line(3, 4, 12, 4)
    c.line(7, 3, 7, 13)
    c.line(8, 3, 8, 13)
    c.line(5, 13, 10, 13)


def shape(c):
    c.poly([(8, 2), (14, 13), (2, 13)], INK, True)


ICONS = {
    "appcontrols/icons/288_menu_arrow.png": (16, menu_arrow),
    "appcontrols/icons/279_menu_hover.png": (16, menu_hover),
    "panels/icons/276_new_layer.png": (24, sheet_plus),
    "panels/icons/304_new_folder.png": (24, folder_plus),
    "panels/icons/278_delete.png": (24, waste_bin),
    "panels/icons/252_eye.png": (16, eye),
    "panels/icons/253_lock.png": (16, padlock),
    "panels/icons/293_arrow_right.png": (16, arrow_right),
    "panels/icons/294_arrow_down.png": (16, arrow_down),
    "panels/icons/368_group_closed.png": (16, group_closed),
    "panels/icons/370_group_open.png": (16, group_open),
    "panels/icons/277_folder_closed.png": (16, folder_closed),
    "panels/icons/280_folder_open.png": (16, folder_open),
    "panels/icons/371_text.png": (16, text_glyph),
    "panels/icons/281_object.png": (16, shape),
}


if __name__ == "__main__":
    for name, (size, draw) in ICONS.items():
        canvas = Canvas(size)
        draw(canvas)
        canvas.save(os.path.join(RESOURCES, name))
