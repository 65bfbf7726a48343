// The BMP reader. Everything the headers claim is checked against the file's
// bytes before anything is allocated: sizes, the colour table, the data
// offset and the rows.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "model/kinds/picture_codec.h"
#include "platform/files/file_system.h"
#include "raster/bmp/image_bmp.h"

namespace {

constexpr std::uint64_t kMaxBmpFileBytes = std::uint64_t(1) << 31;

std::uint32_t BmpLittle32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t BmpLittle16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

void Fatal(const char* step, const std::string& reason) {
    std::printf("\n%s: Fatal error!\n  %s\n", step, reason.c_str());
}

}  // namespace

bool ReadBmpMemory(const std::uint8_t* data, std::size_t size, BMP_READ_RESULT& out) {
    if (data == nullptr || size < 14) {
        Fatal("BMP_READ", "BMP_HEADER1_READ failed.");
        return true;
    }
    const unsigned magic = unsigned(data[0]) * 256 + data[1];
    if (magic != 16973) {
        std::printf(
            "\nBMP_READ: Fatal error!\n  The file's internal magic number is not \"BM\".\n"
            "  with the numeric value 16973\n\n  Instead, it is \"%c%c\".\n"
            "  with the numeric value %u\n\n  (Perhaps you need to reverse the byte swapping "
            "option!)\n",
            data[0], data[1], magic);
        return true;
    }
    const std::uint32_t dataOffset = BmpLittle32(data + 10);
    if (size < 18) {
        Fatal("BMP_READ", "BMP_HEADER2_READ failed.");
        return true;
    }
    const std::uint32_t headerSize = BmpLittle32(data + 14);
    // The core header (12 bytes) of the oldest files, or a Windows info
    // header of 40 bytes or more, whose later fields are not needed here.
    const bool core = headerSize == 12;
    if ((!core && headerSize < 40) || headerSize > size - 14) {
        Fatal("BMP_READ", "BMP_HEADER2_READ failed.");
        return true;
    }
    const std::uint8_t* info = data + 14;
    std::int64_t width, height;
    std::uint16_t bits;
    std::uint32_t compression = 0, coloursUsed = 0;
    std::int32_t perMetreX = 0, perMetreY = 0;
    if (core) {
        width = BmpLittle16(info + 4);
        height = BmpLittle16(info + 6);
        bits = BmpLittle16(info + 10);
    } else {
        width = static_cast<std::int32_t>(BmpLittle32(info + 4));
        height = static_cast<std::int32_t>(BmpLittle32(info + 8));
        bits = BmpLittle16(info + 14);
        compression = BmpLittle32(info + 16);
        perMetreX = static_cast<std::int32_t>(BmpLittle32(info + 24));
        perMetreY = static_cast<std::int32_t>(BmpLittle32(info + 28));
        coloursUsed = BmpLittle32(info + 32);
    }
    if (bits != 8 && bits != 24 && bits != 32) {
        Fatal("BMP_READ", "Unrecognized value of BITSPERPIXEL = " + std::to_string(bits));
        return true;
    }
    std::uint64_t tableAt = 14 + std::uint64_t(headerSize);
    // Bit fields are accepted only in the one layout that is the plain
    // 32-bit one (B, G, R, unused bytes); run-length and other masks are
    // refused rather than misread as rows.
    if (compression == 3 && bits == 32) {
        if (headerSize == 40) tableAt += 12;
        const std::uint64_t masksAt = 14 + 40;
        if (masksAt + 12 > size || BmpLittle32(data + masksAt) != 0x00FF0000u ||
            BmpLittle32(data + masksAt + 4) != 0x0000FF00u ||
            BmpLittle32(data + masksAt + 8) != 0x000000FFu) {
            Fatal("BMP_READ", "Unsupported bit fields.");
            return true;
        }
    } else if (compression != 0) {
        Fatal("BMP_READ", "Compressed files are not read (compression " +
                              std::to_string(compression) + ").");
        return true;
    }
    const bool topDown = height < 0;
    const std::uint64_t rows = std::uint64_t(topDown ? -height : height);
    if (width <= 0 || rows == 0 || std::uint64_t(width) * rows > kMaxPicturePixels) {
        Fatal("BMP_READ", "Unusable picture size.");
        return true;
    }
    // The colour table: the count the header gives, or with none, the full
    // table of an 8-bit file when the data offset leaves room for it.
    const unsigned entryBytes = core ? 3 : 4;
    std::uint64_t entries = 0;
    if (bits == 8) {
        entries = coloursUsed;
        if (core || (entries == 0 && dataOffset >= tableAt + 256 * entryBytes)) entries = 256;
        // The core header names no count: the table fills the room up to the
        // pixels.
        if (core && dataOffset > tableAt)
            entries = std::min<std::uint64_t>(256, (dataOffset - tableAt) / entryBytes);
        if (entries > 256) {
            Fatal("BMP_READ", "BMP_PALETTE_READ failed.");
            return true;
        }
    }
    const std::uint64_t tableEnd = tableAt + entries * entryBytes;
    if (tableEnd > size) {
        std::printf("\nBMP_PALETTE_READ: Fatal error!\n  Failed reading B for palette color %u.\n",
                    unsigned((size - std::min<std::uint64_t>(size, tableAt)) / entryBytes));
        Fatal("BMP_READ", "BMP_PALETTE_READ failed.");
        return true;
    }
    // Pixels start at the data offset; a file without one has them right
    // after the colour table.
    const std::uint64_t pixelsAt = dataOffset == 0 ? tableEnd : dataOffset;
    if (pixelsAt < tableEnd) {
        Fatal("BMP_READ", "The data offset lies inside the headers.");
        return true;
    }
    const std::uint64_t rowBytes = std::uint64_t(width) * (bits / 8);
    const std::uint64_t stride = (rowBytes + 3) & ~std::uint64_t(3);
    // Every row whole; only the last one's padding may be missing.
    if (pixelsAt > size || (rows - 1) * stride + rowBytes > size - pixelsAt) {
        const char* step = bits == 8 ? "BMP_08_DATA_READ" : "BMP_24_DATA_READ";
        std::printf("\n%s: Fatal error!\n  Failed reading B for pixel.\n", step);
        Fatal("BMP_READ", std::string(step) + " failed.");
        return true;
    }

    const std::size_t count = std::size_t(width) * rows;
    auto red = std::make_unique_for_overwrite<std::uint8_t[]>(count);
    auto green = std::make_unique_for_overwrite<std::uint8_t[]>(count);
    auto blue = std::make_unique_for_overwrite<std::uint8_t[]>(count);
    const std::uint8_t* table = data + tableAt;
    for (std::uint64_t y = 0; y < rows; ++y) {
        const std::uint8_t* row = data + pixelsAt + y * stride;
        const std::size_t at = std::size_t(y) * std::size_t(width);
        for (std::int64_t x = 0; x < width; ++x) {
            const std::size_t i = at + std::size_t(x);
            if (bits == 8) {
                const unsigned index = row[x];
                if (entries == 0) {
                    red[i] = green[i] = blue[i] = static_cast<std::uint8_t>(index);
                } else if (index < entries) {
                    const std::uint8_t* entry = table + index * entryBytes;
                    blue[i] = entry[0];
                    green[i] = entry[1];
                    red[i] = entry[2];
                } else {
                    // An index past the table's end is black.
                    red[i] = green[i] = blue[i] = 0;
                }
            } else {
                const std::uint8_t* p = row + x * (bits / 8);
                blue[i] = p[0];
                green[i] = p[1];
                red[i] = p[2];
            }
        }
    }
    out.width = static_cast<std::int32_t>(width);
    out.height = static_cast<std::int32_t>(height);
    out.bitsPerPixel = bits == 8 && entries == 0 ? 8 : 24;
    out.pixelsPerMetreX = perMetreX;
    out.pixelsPerMetreY = perMetreY;
    out.red = std::move(red);
    out.green = std::move(green);
    out.blue = std::move(blue);
    return false;
}

bool ReadBmpFile(const CQZ_FilePath& path, BMP_READ_RESULT& out) {
    const std::string name = path.GetPathUtf8();
    std::vector<std::uint8_t> bytes;
    if (name.empty() || platform::ReadWholeFile(name, bytes, kMaxBmpFileBytes) != 0) {
        std::printf("\nBMP_READ - Fatal error!\n  Could not open the input file.\n");
        return true;
    }
    return ReadBmpMemory(bytes.data(), bytes.size(), out);
}

CQZ_ImageBmp::~CQZ_ImageBmp() {
    CQZ_ImageBmp::Clear();
}

void CQZ_ImageBmp::Clear() {
    PixelBytes().swap(pixels);
    width = height = 0;
    bitsPerPixel = 0;
}

namespace {

int BmpDotsPerInch(std::int32_t perMetre) {
    return perMetre <= 0 ? 0 : static_cast<int>(perMetre / 39.3701 + 0.5);
}

bool TakeBmp(BMP_READ_RESULT& read, CQZ_Image& image) {
    const std::uint32_t w = std::uint32_t(read.width);
    const bool topDown = read.height < 0;
    const std::uint32_t h = std::uint32_t(topDown ? -std::int64_t(read.height) : read.height);
    PixelBytes rgb;
    rgb.resize(std::size_t(w) * h * 3);
    for (std::uint32_t i = 0; i < h; ++i) {
        // Bottom-up files store their bottom row first.
        const std::uint32_t y = topDown ? i : h - 1 - i;
        std::uint8_t* target = rgb.data() + std::size_t(y) * w * 3;
        const std::size_t from = std::size_t(i) * w;
        for (std::uint32_t x = 0; x < w; ++x) {
            target[3 * x] = read.red[from + x];
            target[3 * x + 1] = read.green[from + x];
            target[3 * x + 2] = read.blue[from + x];
        }
    }
    image.pixels = std::move(rgb);
    image.width = w;
    image.height = h;
    image.bitsPerPixel = 24;
    image.resolutionX = BmpDotsPerInch(read.pixelsPerMetreX);
    image.resolutionY = BmpDotsPerInch(read.pixelsPerMetreY);
    return true;
}

}  // namespace

bool CQZ_ImageBmp::Load(const CQZ_FilePath& path) {
    BMP_READ_RESULT read;
    if (ReadBmpFile(path, read)) return false;
    return TakeBmp(read, *this);
}

bool CQZ_ImageBmp::LoadMemory(const std::uint8_t* data, std::size_t size) {
    BMP_READ_RESULT read;
    if (ReadBmpMemory(data, size, read)) return false;
    return TakeBmp(read, *this);
}
