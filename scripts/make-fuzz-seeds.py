#!/usr/bin/env python3
"""Writes the generated seed files of the fuzz targets: packed DIBs
(fuzz/seeds/dib), a small TrueType font (fuzz/seeds/font) and small pictures
of every format the picture decoders read (fuzz/seeds/pic), and PostScript
files of real producers cut to a few KB with a few small documents of every
section kind (fuzz/seeds/ps; the producers are in scripts/packages-test.txt).
Run from anywhere; the files are committed, so run it only to change them.
The bombs section writes small forms of inputs that expand without bound into
pdf, svg and zip (fuzz/seeds/zip/make_many_entries.py makes the archive of
65,535 entries, too large to keep). Arguments name the sections to write
(embroidery dibs pictures font ps hostile bmp bombs); none writes them all."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import gzip
import io
import zipfile
import zlib

SEEDS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fuzz", "seeds")


def write(folder, name, data):
    os.makedirs(os.path.join(SEEDS, folder), exist_ok=True)
    with open(os.path.join(SEEDS, folder, name), "wb") as f:
        f.write(data)


# --- packed DIBs ---------------------------------------------------------------
def info_header(width, height, bits, compression=0, colours=0, size=40):
    header = struct.pack("<IiiHHIIiiII", size, width, height, 1, bits, compression, 0,
                         2835, 2835, colours, colours)
    return header + bytes(size - 40)


def rows(width, height, bits, fill):
    stride = (width * bits + 31) // 32 * 4
    return b"".join(bytes((fill + y * 7 + i) & 0xFF for i in range(stride))
                    for y in range(height))


def palette(count):
    return b"".join(struct.pack("<BBBB", i * 40 & 0xFF, 255 - i * 40 & 0xFF, i * 90 & 0xFF, 0)
                    for i in range(count))


def dibs():
    write("dib", "rgb24.dib", info_header(2, 2, 24) + rows(2, 2, 24, 0x30))
    write("dib", "pal8_topdown.dib", info_header(3, -2, 8, colours=4) + palette(4) +
          bytes([0, 1, 2, 0, 3, 2, 1, 0]))
    write("dib", "mono.dib", info_header(9, 2, 1, colours=2) + palette(2) + rows(9, 2, 1, 0xA5))
    write("dib", "masks32.dib", info_header(2, 1, 32, compression=3) +
          struct.pack("<III", 0x00FF0000, 0x0000FF00, 0x000000FF) + rows(2, 1, 32, 0x10))
    v4 = bytearray(info_header(2, 2, 16, compression=3, size=108))
    struct.pack_into("<IIII", v4, 40, 0xF800, 0x07E0, 0x001F, 0)
    write("dib", "v4_565.dib", bytes(v4) + rows(2, 2, 16, 0x55))


# --- pictures ----------------------------------------------------------------------
def png(width, height, colour_type, depth, rows_bytes, extra=b""):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + \
            struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0)
    raw = b"".join(b"\0" + row for row in rows_bytes)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra + \
        chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def grey_jpeg(width, height, scan):
    """Baseline grey JPEG whose Huffman tables hold one one-bit code each, so
    that each block of mid grey takes two bits of `scan`."""
    out = b"\xff\xd8\xff\xdb\x00\x43\x00" + bytes([1] * 64)
    out += struct.pack(">BBHBHHBBBB", 0xFF, 0xC0, 11, 8, height, width, 1, 1, 0x11, 0)
    for table_class in (0x00, 0x10):
        out += bytes([0xFF, 0xC4, 0x00, 0x14, table_class, 1]) + bytes(15) + b"\x00"
    out += b"\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00" + scan + b"\xff\xd9"
    return out


def grey_tiff(width, height, pixels, compression=1):
    entries = [(256, 4, width), (257, 4, height), (258, 3, 8), (259, 3, compression),
               (262, 3, 1), (273, 4, 0), (277, 3, 1), (278, 4, height),
               (279, 4, len(pixels)), (282, 5, 0), (283, 5, 0), (296, 3, 2)]
    rational_at = 8 + 2 + 12 * len(entries) + 4
    data_at = rational_at + 8
    out = b"II*\x00" + struct.pack("<IH", 8, len(entries))
    for tag, kind, value in entries:
        value = data_at if tag == 273 else rational_at if kind == 5 else value
        out += struct.pack("<HHI", tag, kind, 1) + \
            (struct.pack("<HH", value, 0) if kind == 3 else struct.pack("<I", value))
    return out + struct.pack("<III", 0, 300, 1) + pixels


def gif():
    # 2 x 2, a global table of two colours, LZW minimum code size 2: each
    # pixel's 3-bit code follows a clear code (4), so that the table never
    # grows, then the end code (5).
    return b"GIF89a" + struct.pack("<HHBBB", 2, 2, 0x80, 0, 0) + b"\x00\x00\x00\xff\x00\x00" + \
        b"\x21\xf9\x04\x01\x00\x00\x00\x00" + \
        b"\x2c" + struct.pack("<HHHHB", 0, 0, 2, 2, 0) + b"\x02\x04\x04\xc3\x10\x05\x00\x3b"


def pictures():
    write("pic", "rgba.png", png(2, 2, 6, 8, [b"\xff\x00\x00\xff\x00\xff\x00\x80"] * 2,
                                 struct.pack(">I", 9) + b"pHYs" + struct.pack(">IIB", 11811, 11811, 1) +
                                 struct.pack(">I", zlib.crc32(b"pHYs" + struct.pack(">IIB", 11811, 11811, 1)))))
    write("pic", "palette.png", png(3, 1, 3, 2, [b"\x1b"],
                                    struct.pack(">I", 6) + b"PLTE" + b"\xff\x00\x00\x00\x00\xff" +
                                    struct.pack(">I", zlib.crc32(b"PLTE\xff\x00\x00\x00\x00\xff"))))
    write("pic", "grey.jpg", grey_jpeg(16, 8, b"\x0f"))
    write("pic", "grey.tif", grey_tiff(2, 2, b"\x00\x40\x80\xff"))
    write("pic", "grey_packbits.tif", grey_tiff(4, 1, b"\xfd\x80", compression=32773))
    write("pic", "two.gif", gif())
    dib = info_header(2, 2, 24) + rows(2, 2, 24, 0x30)
    write("pic", "rgb.bmp", b"BM" + struct.pack("<IHHI", 14 + len(dib), 0, 0, 54) + dib)



def hostile_pictures():
    """Small files that claim far more than they hold (a text chunk of 2 GB,
    a damaged text chunk length, a GIF screen or image of a quarter of a
    billion pixels): every reader must refuse them without allocating it."""
    def chunk(kind, data, length=None):
        return struct.pack(">I", len(data) if length is None else length) + kind + data + \
            struct.pack(">I", zlib.crc32(kind + data))
    header = chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0))
    claim = b"\x89PNG\r\n\x1a\n" + header + struct.pack(">I", 0x7FFFFFF0) + b"tEXt" + b"abc"
    noise = bytes((i * 7919 + (i >> 3) * 104729) * 2654435761 >> 13 & 0xFF for i in range(48 * 48 * 3))
    raw = b"".join(b"\0" + noise[y * 144:(y + 1) * 144] for y in range(48))
    text = chunk(b"tEXt", b"Comment\0" + b"damaged " * 128, length=0x60000000)
    damaged = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 48, 48, 8, 2, 0, 0, 0)) + \
        text + chunk(b"IDAT", zlib.compress(raw, 0)) + chunk(b"IEND", b"")
    image = b"\x2c" + struct.pack("<HHHHB", 0, 0, 1, 1, 0) + b"\x02\x02\x44\x01\x00"
    comment = b"\x21\xfe" + bytes([80]) + b"c" * 80 + b"\x00"
    screen = b"GIF89a" + struct.pack("<HHBBB", 10768, 23829, 0x80, 0, 0) + \
        b"\x00\x00\x00\xff\xff\xff" + comment + image + b"\x3b"
    large = b"GIF89a" + struct.pack("<HHBBB", 2, 2, 0x80, 0, 0) + b"\x00\x00\x00\xff\xff\xff" + \
        b"\x2c" + struct.pack("<HHHHB", 0, 0, 16000, 16000, 0) + b"\x02\x02\x44\x01\x00\x3b"
    # The media target's first byte picks the importer: 1 GIF, 2 PNG.
    for name, data, importer in (("hostile_text_length.png", claim, 2),
                                 ("hostile_text_damaged.png", damaged, 2),
                                 ("hostile_screen.gif", screen, 1),
                                 ("hostile_image.gif", large, 1)):
        write("pic", name, data)
        write("media", "%d_%s" % (importer, name), bytes([importer]) + data)
    write("gif", "hostile_screen.gif", screen)
    write("gif", "hostile_image.gif", large)



def bmp_depths():
    """BMP files of the depths and codings beyond 8, 24 and 32 bits: 1 and 4
    bits, 16 bits with bit fields, run lengths of 8 and 4 bits with jumps,
    ends of line and literal runs."""
    table = b"\x00\x00\x00\x00\x00\x00\xff\x00\x00\xff\x00\x00\xff\x00\x00\x00"

    def bmp(width, height, bits, compression, table, data):
        header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, len(data),
                             2835, 2835, len(table) // 4, 0)
        size = 14 + len(header) + len(table) + len(data)
        return b"BM" + struct.pack("<IHHI", size, 0, 0, 14 + 40 + len(table)) + header + table + data
    files = {
        "rle8.bmp": bmp(4, 3, 8, 1, table, b"\x01\x01\x00\x03\x02\x03\x02\x00\x00\x00"
                        b"\x00\x02\x01\x00\x02\x03\x00\x00\x00\x02\x02\x00\x01\x02\x00\x01\x00\x00"),
        "rle4.bmp": bmp(5, 2, 4, 2, table, b"\x05\x12\x00\x00\x00\x04\x30\x12\x00\x01\x00\x00"),
        "mono.bmp": bmp(9, 2, 1, 0, table[:8], rows(9, 2, 1, 0xA5)),
        "four.bmp": bmp(5, 2, 4, 0, table, rows(5, 2, 4, 0x12)),
        "rgb565.bmp": bmp(2, 2, 16, 3, struct.pack("<III", 0xF800, 0x07E0, 0x001F), rows(2, 2, 16, 0x55)),
    }
    for name, data in files.items():
        write("bmp", name, data)
        write("media", "0_" + name, b"\x00" + data)


# --- a TrueType font -------------------------------------------------------------
def glyph(contours):
    """A simple glyph from contours of (x, y, on_curve) points."""
    points = [p for contour in contours for p in contour]
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    data = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    end = -1
    for contour in contours:
        end += len(contour)
        data += struct.pack(">H", end)
    data += struct.pack(">H", 0)  # no instructions
    data += bytes(1 if p[2] else 0 for p in points)
    last = 0
    for x in xs:
        data += struct.pack(">h", x - last)
        last = x
    last = 0
    for y in ys:
        data += struct.pack(">h", y - last)
        last = y
    return data + bytes(-len(data) % 4)


def checksum(data):
    data += bytes(-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def name_table(names):
    records, strings = b"", b""
    for platform, encoding, language, codec in ((3, 1, 0x409, "utf-16-be"), (1, 0, 0, "latin-1")):
        for name_id, text in names:
            encoded = text.encode(codec)
            records += struct.pack(">HHHHHH", platform, encoding, language, name_id,
                                   len(encoded), len(strings))
            strings += encoded
    count = len(records) // 12
    return struct.pack(">HHH", 0, count, 6 + len(records)) + records + strings


def cmap_table(mapping):
    codes = sorted(mapping) + [0xFFFF]
    segments = len(codes)
    search = 2 ** (segments.bit_length() - 1) * 2
    ends = b"".join(struct.pack(">H", c) for c in codes)
    deltas = b"".join(struct.pack(">H", (mapping.get(c, 0) - c) & 0xFFFF if c != 0xFFFF else 1)
                      for c in codes)
    sub = struct.pack(">HHH", 4, 14 + 2 * 4 * segments + 2, 0) + \
        struct.pack(">HHHH", segments * 2, search, search.bit_length() - 2,
                    segments * 2 - search) + ends + struct.pack(">H", 0) + ends + deltas + \
        bytes(2 * segments)
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub


def font():
    glyphs = [
        glyph([[(50, 0, 1), (50, 700, 1), (450, 700, 1), (450, 0, 1)]]),        # .notdef
        glyph([[(0, 0, 1), (300, 700, 1), (600, 0, 1)],                         # A
               [(200, 200, 1), (400, 200, 1), (300, 400, 1)]]),
        glyph([[(100, -200, 1), (0, 100, 0), (300, 500, 1), (600, 100, 0),      # g
                (500, -200, 1)]]),
        b"",                                                                    # space
    ]
    mapping = {0x20: 3, 0x41: 1, 0x67: 2}
    offsets, glyf = [], b""
    for g in glyphs:
        offsets.append(len(glyf) // 2)
        glyf += g
    offsets.append(len(glyf) // 2)
    count = len(glyphs)
    tables = {
        b"head": struct.pack(">IIIIHHqqhhhhHHhhh", 0x10000, 0x10000, 0, 0x5F0F3CF5, 0x000B,
                             1000, 0, 0, 0, -200, 600, 700, 0, 8, 2, 0, 0),
        b"hhea": struct.pack(">Ihhh" + "H" + "h" * 11 + "H", 0x10000, 800, -200, 0, 600,
                             0, 0, 600, 1, 0, 0, 0, 0, 0, 0, 0, count),
        b"maxp": struct.pack(">I" + "H" * 14, 0x10000, count, 5, 2, 0, 0, 2, 0, 0, 0, 0, 0,
                             0, 0, 0),
        b"hmtx": b"".join(struct.pack(">Hh", 600, 0) for _ in range(count)),
        b"loca": b"".join(struct.pack(">H", o) for o in offsets),
        b"glyf": glyf,
        b"cmap": cmap_table(mapping),
        b"name": name_table([(1, "Seed Sans"), (2, "Regular"), (4, "Seed Sans Regular"),
                             (6, "SeedSans-Regular")]),
        b"post": struct.pack(">IihhIIIII", 0x30000, 0, -100, 50, 0, 0, 0, 0, 0),
        b"OS/2": struct.pack(">HhHHH" + "h" * 11 + "10s4I4sHHHhhhHH2IhhHHH", 4, 500, 400, 5, 0,
                             100, 100, 0, 50, 100, 100, 0, 300, 50, 250, 0, bytes(10),
                             1, 0, 0, 0, b"SEED", 0x40, 0x20, 0x67, 800, -200, 0, 800, 200,
                             1, 0, 500, 700, 0, 0x20, 2),
    }
    tags = sorted(tables)
    search = 2 ** (len(tags).bit_length() - 1)
    out = struct.pack(">IHHHH", 0x10000, len(tags), search * 16, search.bit_length() - 1,
                      len(tags) * 16 - search * 16)
    offset = 12 + 16 * len(tags)
    body = b""
    for tag in tags:
        data = tables[tag]
        out += struct.pack(">4sIII", tag, checksum(data), offset + len(body), len(data))
        body += data + bytes(-len(data) % 4)
    write("font", "seed_sans.ttf", out + body)


# --- embroidery stitch files (first byte: the format) ---------------------------
def hus_literals(data):
    """A stream of literal bytes in the HUS/VIP coding (9-bit literals, 8-bit end)."""
    bits = []

    def put(value, count):
        bits.extend((value >> i) & 1 for i in range(count - 1, -1, -1))

    put(len(data) + 1, 16)
    put(12, 5)
    for i in range(12):
        put(1 if i >= 10 else 0, 3)
        if i == 2:
            put(0, 2)
    put(511, 9)
    for symbol in range(511):
        put(0 if symbol == 510 else 1, 1)
    put(0, 5)
    put(0, 5)
    for byte in data:
        put(byte + 2, 9)
    put(0, 8)
    bits.extend([0] * (-len(bits) % 8))
    return bytes(int("".join(map(str, bits[i:i + 8])), 2) for i in range(0, len(bits), 8))


def embroidery():
    stitches = bytes([1, 1, 0x80, 1, 5, 7, 2, 0, 0x80, 0x80, 0, 0, 3, 3])
    dst = b"LA:seed\rTC:0x0000FF\r".ljust(512, b" ") + bytes(
        [1, 0, 3, 0x80, 0, 3, 0, 0, 0x83, 0, 0, 0xC3, 0, 4, 3, 0, 0, 0xF3])
    jef = struct.pack("<II16xII84xII", 124, 0, 2, 0, 42, 120) + stitches + b"\x80\x10"
    sew = struct.pack("<HHH", 2, 42, 0).ljust(0x1D78, b"\0") + stitches + b"\x80\x10"
    xxx_records = bytes([1, 2, 0x7E, 0x34, 0x12, 0x78, 0x56, 0x7F, 1, 3, 4, 5, 6, 0x7F, 8])
    xxx = bytearray(0x100)
    xxx[0x27] = 2
    xxx[0xFC:0x100] = struct.pack("<I", 0x100 + len(xxx_records))
    xxx = bytes(xxx) + xxx_records + bytes(6) + bytes([0, 255, 0, 0, 0, 0, 255, 0])
    streams = [hus_literals(bytes([0x80, 0x80, 0x84, 0x80])), hus_literals(bytes([1, 2, 3, 4])),
               hus_literals(bytes([255, 255, 1, 1]))]

    def hus_like(colours):
        a = 42 + len(colours)
        x = a + len(streams[0])
        y = x + len(streams[1])
        head = struct.pack("<IIi8xIII10x", 0, 4, 2, a, x, y)
        return head + colours + b"".join(streams)

    pec_section = b"LA:seed".ljust(48, b" ") + bytes([1, 3, 5]).ljust(532 - 48, b"\0") + bytes(
        [1, 1, 0x8F, 0xFF, 0x40, 0xFE, 0xB0, 0, 2, 2, 0x9F, 0xFF, 0x3F, 0xFF, 0])
    files = {
        "dst": (0, dst), "exp": (1, stitches), "jef": (2, jef), "sew": (3, sew), "xxx": (4, xxx),
        "hus": (5, hus_like(struct.pack("<HH", 3, 1))), "vip": (6, hus_like(bytes(12))),
        "pec": (7, b"#PEC0001" + pec_section),
    }
    for name, (format_byte, data) in files.items():
        write("embroidery", name + ".seed", bytes([format_byte]) + data)
    write("hus_stream", "literals.seed", struct.pack("<H", 4) + streams[0])


# --- PostScript documents ------------------------------------------------------
PS_PRODUCERS = {
    "dot.ps": "echo 'digraph{a->b; b->c; a->c}' | dot -Tps > dot.ps",
    "gnuplot.eps": "gnuplot -e \"set terminal postscript eps color; set output 'gnuplot.eps'; "
                   "plot sin(x)\"",
    "groff.ps": "printf '.TL\\nTitle\\n.PP\\nHello (world)\\n' | groff -ms -Tps > groff.ps",
    "fig.eps": "printf '#FIG 3.2\\nLandscape\\nCenter\\nInches\\nLetter\\n100.00\\nSingle\\n"
               "-2\\n1200 2\\n2 1 0 1 0 7 50 -1 -1 0.000 0 0 -1 0 0 2\\n 0 0 1200 1200\\n' "
               "> in.fig && fig2dev -L eps in.fig fig.eps",
    # rsvg-convert writes through cairo's EPS surface.
    "cairo.eps": "printf '<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"40\">"
                 "<rect x=\"5\" y=\"5\" width=\"30\" height=\"20\" fill=\"#36c\"/>"
                 "<path d=\"M0 0C10 30 30 10 50 35\" stroke=\"red\" fill=\"none\"/></svg>' "
                 "> in.svg && rsvg-convert -f eps -o cairo.eps in.svg",
    "magick.eps": "convert -size 6x4 gradient:red-blue eps3:magick.eps",
    "dot.ai": "gs -q -dNODISPLAY -dBATCH -dNOPAUSE -dNOSAFER "
              "\"$(dirname $(find /usr/share/ghostscript -name ps2ai.ps | head -1))/ps2ai.ps\" "
              "dot.ps > dot.ai",
    "preview.eps": "convert -size 6x4 xc:red eps3:plain.eps && epstool --add-tiff-preview "
                   "--device tiffg3 plain.eps preview.eps > /dev/null",
}

PS_DOCUMENTS = {
    "sections.ps": b"%!PS-Adobe-3.0\n%%LanguageLevel: 2\n%%EndComments\n%%BeginProlog\n"
                   b"/a {1 2} def ] 3\n%%EndProlog\n%%BeginSetup\n4\n%%EndSetup\n"
                   b"%%IncludeResource: procset Adobe_x 1 0\n%%Page: 1 1\n%%BeginPageSetup\n"
                   b"[1 2]\n%%EndPageSetup\n%AI5_BeginLayer\n<< /k 1 >>\n%AI5_EndLayer--\n"
                   b"%AI5_BeginRaster\n1 2\n%AI5_EndRaster\n%%PageTrailer\n%%Trailer\n%%EOF\n",
    "tokens.ps": b"%!PS-Adobe-2.0\n16#FF 8#777 1.5e3 -.5 (a(b)\\)c) <48 65> <~87cURD]i~>\n"
                 b"//x /y {1 {2} [3]} %comment\n%%Title: (two\r\nlines) 5\r\n"
                 b"<?xpacket begin\n<x/>\n<?xpacket end='w'?>\n%ADOBeginClientInjection: a\n"
                 b"1\n%ADOEndClientInjection: a\n} >> 5>>\n",
    "binary.ps": b"%!PS-Adobe-3.0\n%%EndComments\n<< /W 2 /H 1 >>\n%%BeginBinary: 10\nimg\n"
                 b"FF00FF\n%%EndBinary\n%%BeginBinary: 4\ndata\n00\n%%EndBinary\n%%EOF\n",
    "program.ps": b"%!PS-Adobe\n1 2 add { dup mul } exec [ 1 2 ] aload\n",
    # A loop that saves its path and moves for ever: it ends at the budget.
    "saved_moves.ps": b"%!PS-Adobe-3.0\n%%EndComments\n"
                      b"100 100 moveto { gsave grestore 0 -1 rmoveto } loop\n",
    # A dictionary that holds itself, freed when the run ends.
    "self_dict.ps": b"%!PS-Adobe-3.0\n%%EndComments\n/i[0 dict dup begin]def\n",
}


def cut_postscript(data, keep=4096):
    """The start of a file, and its end when it is longer than `keep`."""
    if len(data) <= keep:
        return data
    return data[:keep - 1024] + data[-1024:]


def postscript():
    work = tempfile.mkdtemp(prefix="ps-seeds-")
    try:
        for name, command in PS_PRODUCERS.items():
            subprocess.run(command, shell=True, check=True, cwd=work)
            with open(os.path.join(work, name), "rb") as f:
                write("ps", name, cut_postscript(f.read()))
    finally:
        shutil.rmtree(work)
    for name, data in PS_DOCUMENTS.items():
        write("ps", name, data)


# --- bombs: small inputs that expand without bound --------------------------------
def pdf_file(objects):
    """A PDF of the numbered objects (1 the catalogue) with its cross-reference table."""
    out = b"%PDF-1.5\n"
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    table = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n \n" % at for at in offsets)
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (
        len(objects) + 1, table)
    return out


def pdf_stream(dictionary, data):
    return b"<< " + dictionary + b" /Length %d >>\nstream\n" % len(data) + data + b"\nendstream"


def pdf_page(contents, resources, extra=()):
    return pdf_file([b"<< /Type /Catalog /Pages 2 0 R >>",
                     b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                     b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources " +
                     resources + b" /Contents 4 0 R >>",
                     contents] + list(extra))


def bombs():
    # 1.5 MB of path operators (262,144, past the fuzz target's operator
    # budget), deflated twice into some 100 bytes: the small form of the
    # 240 MB.
    operators = b"0 0 m 1 1 l " * (1 << 17)
    packed = zlib.compress(zlib.compress(operators, 9), 9)
    write("pdf", "bomb_inflating_content.pdf",
          pdf_page(pdf_stream(b"/Filter [/FlateDecode /FlateDecode]", packed), b"<< >>"))
    # Form i draws a short path and form i + 1 twice, thirty deep: 2^30 runs
    # of the last.
    levels = 30
    names = b"<< /XObject <<" + b"".join(
        b" /F%d %d 0 R" % (i, 6 + i) for i in range(levels)) + b" >> >>"
    forms = []
    for i in range(levels):
        content = b"0 0 m 1 1 l S"
        if i + 1 < levels:
            content += b" /F%d Do" % (i + 1) * 2
        forms.append(pdf_stream(
            b"/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Resources 5 0 R", content))
    write("pdf", "bomb_fanout_forms.pdf",
          pdf_page(pdf_stream(b"", b"/F0 Do"), b"5 0 R", [names] + forms))
    # 4,000 rectangles in some 100 bytes: the small form of the nine
    # million (past the element budget they take minutes and gigabytes
    # unoptimised and instrumented).
    rects = b"<svg xmlns='http://www.w3.org/2000/svg'>" + b"<rect/>" * 4000 + b"</svg>"
    write("svg", "bomb_rects.svgz", gzip.compress(rects, 9, mtime=0))
    # An archive of many empty entries in many folders: the small form of the
    # 65,535 that make_many_entries.py writes.
    archive = io.BytesIO()
    with zipfile.ZipFile(archive, "w") as z:
        for i in range(40):
            z.writestr(zipfile.ZipInfo("d%d/f%d.txt" % (i % 8, i), (1980, 1, 1, 0, 0, 0)), b"")
    write("zip", "many_entries_small.zip", archive.getvalue())


if __name__ == "__main__":
    SECTIONS = {"embroidery": embroidery, "dibs": dibs, "pictures": pictures, "font": font,
                "ps": postscript, "hostile": hostile_pictures,
                "bmp": bmp_depths, "bombs": bombs}
    for section in sys.argv[1:] or list(SECTIONS):
        SECTIONS[section]()
