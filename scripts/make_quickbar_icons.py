#!/usr/bin/env python3
"""Draws the quick bar's button icons and overlays (simple pictograms) as PNG
files into resources/workspace/quickbar/. Run again after changing a shape."""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "resources", "workspace", "quickbar")


def png(path, size, pixels):
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def canvas(size):
    return [[(0, 0, 0, 0) for _ in range(size)] for _ in range(size)]


def rect(px, x0, y0, x1, y1, color):
    for y in range(max(0, y0), min(len(px), y1)):
        for x in range(max(0, x0), min(len(px), x1)):
            px[y][x] = color


def frame(px, x0, y0, x1, y1, color, width=2):
    rect(px, x0, y0, x1, y0 + width, color)
    rect(px, x0, y1 - width, x1, y1, color)
    rect(px, x0, y0, x0 + width, y1, color)
    rect(px, x1 - width, y0, x1, y1, color)


def disc(px, cx, cy, r, color):
    for y in range(len(px)):
        for x in range(len(px)):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                px[y][x] = color


def arrow(px, left, color):
    # A bent arrow: a shaft and a triangular head pointing left or right.
    rect(px, 8, 14, 24, 18, color)
    for i in range(8):
        x = 8 - i if left else 23 + i
        x = 4 + i if left else 27 - i
        rect(px, x, 16 - i, x + 1, 16 + i, color)


INK = (40, 40, 40, 255)
BLUE = (40, 90, 170, 255)
GREY = (150, 150, 150, 255)


def icon(shape, color):
    px = canvas(32)
    if shape == "page":
        rect(px, 8, 4, 24, 28, (255, 255, 255, 255))
        frame(px, 8, 4, 24, 28, color)
    elif shape == "folder":
        rect(px, 4, 10, 28, 26, color)
        rect(px, 4, 7, 14, 10, color)
    elif shape == "disk":
        rect(px, 5, 5, 27, 27, color)
        rect(px, 10, 5, 22, 12, (255, 255, 255, 255))
    elif shape == "scissors":
        disc(px, 10, 23, 4, color)
        disc(px, 22, 23, 4, color)
        for i in range(16):
            rect(px, 10 + i // 2, 19 - i, 12 + i // 2, 20 - i, color)
            rect(px, 21 - i // 2, 19 - i, 23 - i // 2, 20 - i, color)
    elif shape == "copy":
        frame(px, 5, 5, 19, 21, color)
        rect(px, 13, 11, 27, 27, (255, 255, 255, 255))
        frame(px, 13, 11, 27, 27, color)
    elif shape == "paste":
        rect(px, 7, 6, 25, 28, color)
        rect(px, 12, 4, 20, 8, INK)
        rect(px, 11, 12, 21, 24, (255, 255, 255, 255))
    elif shape == "undo":
        arrow(px, True, color)
    elif shape == "redo":
        arrow(px, False, color)
    elif shape == "import":
        rect(px, 6, 22, 26, 26, color)
        rect(px, 14, 4, 18, 18, color)
        for i in range(6):
            rect(px, 10 + i, 14 + i, 22 - i, 15 + i, color)
    elif shape == "trace":
        frame(px, 4, 4, 28, 28, color)
        disc(px, 16, 16, 7, color)
    elif shape == "library":
        for i, x in enumerate((5, 12, 19)):
            rect(px, x, 6 + i, x + 6, 27, color)
    elif shape == "preview":
        disc(px, 16, 16, 11, color)
        disc(px, 16, 16, 6, (255, 255, 255, 255))
        disc(px, 16, 16, 3, INK)
    elif shape == "print":
        rect(px, 4, 12, 28, 24, color)
        rect(px, 9, 5, 23, 12, (255, 255, 255, 255))
        frame(px, 9, 5, 23, 13, color)
    return px


def main():
    os.makedirs(OUT, exist_ok=True)
    shapes = {
        794: "page", 795: "folder", 799: "disk", 791: "scissors", 790: "copy", 796: "paste",
        802: "undo", 798: "redo", 781: "import", 801: "trace", 793: "library", 797: "preview",
        792: "print",
    }
    disabled = {848: "scissors", 847: "copy", 849: "paste", 851: "undo", 850: "redo"}
    for number, shape in shapes.items():
        png(os.path.join(OUT, "%d_%s.png" % (number, shape)), 32, icon(shape, BLUE))
    for number, shape in disabled.items():
        png(os.path.join(OUT, "%d_%s_disabled.png" % (number, shape)), 32, icon(shape, GREY))
    pressed = canvas(32)
    rect(pressed, 0, 0, 32, 32, (60, 60, 60, 110))
    png(os.path.join(OUT, "269_pressed.png"), 32, pressed)
    hover = canvas(40)
    rect(hover, 0, 0, 40, 40, (255, 255, 255, 70))
    frame(hover, 0, 0, 40, 40, (255, 255, 255, 160), 1)
    png(os.path.join(OUT, "270_hover.png"), 40, hover)


if __name__ == "__main__":
    main()
