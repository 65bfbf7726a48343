// CQZ_ImageBmp's loading over the program's BMP decoder, with the reader's
// explanations of its refusals.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "model/kinds/bmp_decode.h"
#include "platform/files/file_system.h"
#include "raster/bmp/image_bmp.h"

namespace {

// Loads a BMP file or memory block into the image. Load reads the whole file, up to this limit of
// 2 GiB, and passes it to LoadMemory, which decodes it and lets TakeBmp fill the image's fields. A
// refusal is explained on the standard output, and since TakeBmp runs only after success, the
// image then keeps its former contents.
constexpr std::uint64_t kMaxBmpFileBytes = std::uint64_t(1) << 31;

void Fatal(const char* step, const std::string& reason) {
    std::printf("\n%s: Fatal error!\n  %s\n", step, reason.c_str());
}

// The reader explains each refusal on the standard output stream.
void ExplainRefusal(BmpRefusal refusal, const std::uint8_t* data) {
    // Magic, Depth and Compression read the data at fixed offsets without a length check, up to
    // data[30]. The decoder may return them only for blocks that reach that far.
    switch (refusal) {
    case BmpRefusal::None: return;
    case BmpRefusal::ShortFileHeader: Fatal("BMP_READ", "BMP_HEADER1_READ failed."); return;
    case BmpRefusal::Magic: {
        // The first byte counts as the high one, which gives "BM" 66 * 256 + 77 = 16973; swapped
        // bytes "MB" give 19778.
        const unsigned magic = unsigned(data[0]) * 256 + data[1];
        std::printf(
            "\nBMP_READ: Fatal error!\n  The file's internal magic number is not \"BM\".\n"
            "  with the numeric value 16973\n\n  Instead, it is \"%c%c\".\n"
            "  with the numeric value %u\n\n  (Perhaps you need to reverse the byte swapping "
            "option!)\n",
            data[0], data[1], magic);
        return;
    }
    case BmpRefusal::ShortInfoHeader: Fatal("BMP_READ", "BMP_HEADER2_READ failed."); return;
    case BmpRefusal::Depth: {
        // Byte 14 starts the info header with its size. The 12-byte core header keeps the bit
        // depth at offset 24, the longer ones at 28, low byte first.
        const bool core = data[14] == 12;
        const unsigned bits = core ? data[24] | data[25] << 8 : data[28] | data[29] << 8;
        Fatal("BMP_READ", "Unrecognized value of BITSPERPIXEL = " + std::to_string(bits));
        return;
    }
    case BmpRefusal::Compression:
        Fatal("BMP_READ", "Unsupported compression (" + std::to_string(data[30]) + ").");
        return;
    case BmpRefusal::BitFields: Fatal("BMP_READ", "Unsupported bit fields."); return;
    case BmpRefusal::Size: Fatal("BMP_READ", "Unusable picture size."); return;
    case BmpRefusal::Palette: Fatal("BMP_READ", "BMP_PALETTE_READ failed."); return;
    case BmpRefusal::Offset: Fatal("BMP_READ", "The data offset lies outside the pixels."); return;
    case BmpRefusal::Data:
        std::printf("\nBMP_DATA_READ: Fatal error!\n  Failed reading B for pixel.\n");
        Fatal("BMP_READ", "BMP_DATA_READ failed.");
        return;
    }
}

int BmpDotsPerInch(std::int32_t perMetre) {
    // An inch is 1/39.3701 metre, and adding 0.5 rounds to the nearest: 2835 per metre gives
    // 72.009 and so 72. Zero or negative means no resolution and gives 0.
    return perMetre <= 0 ? 0 : static_cast<int>(perMetre / 39.3701 + 0.5);
}

// 32 bits when the file's alpha means something, else 24.
void TakeBmp(BMP_PICTURE& read, CQZ_Image& image) {
    if (read.hasAlpha) {
        // Moves the buffer, so the decoded picture has no pixels left afterwards.
        image.pixels = std::move(read.rgba);
        image.bitsPerPixel = 32;
    } else {
        // Widened before multiplying, so the product is not limited to the range of int.
        const std::size_t count = std::size_t(read.width) * read.height;
        PixelBytes rgb;
        rgb.resize(count * 3);
        // Copies three of every four bytes and drops the alpha: pixel 2 goes from bytes 8 to 10 to
        // bytes 6 to 8.
        for (std::size_t i = 0; i < count; ++i) std::copy_n(&read.rgba[4 * i], 3, &rgb[3 * i]);
        image.pixels = std::move(rgb);
        image.bitsPerPixel = 24;
    }
    image.width = read.width;
    image.height = read.height;
    image.resolutionX = BmpDotsPerInch(read.pixelsPerMetreX);
    image.resolutionY = BmpDotsPerInch(read.pixelsPerMetreY);
}

}  // namespace

CQZ_ImageBmp::~CQZ_ImageBmp() {
    CQZ_ImageBmp::Clear();
}

void CQZ_ImageBmp::Clear() {
    // The temporary takes over the old buffer and releases it at the end of the statement.
    PixelBytes().swap(pixels);
    width = height = 0;
    bitsPerPixel = 0;
}

bool CQZ_ImageBmp::Load(const CQZ_FilePath& path) {
    const std::string name = path.GetPathUtf8();
    std::vector<std::uint8_t> bytes;
    // Every nonzero result, whatever its cause, ends in the same message.
    if (name.empty() || platform::ReadWholeFile(name, bytes, kMaxBmpFileBytes) != 0) {
        std::printf("\nBMP_READ - Fatal error!\n  Could not open the input file.\n");
        return false;
    }
    return LoadMemory(bytes.data(), bytes.size());
}

bool CQZ_ImageBmp::LoadMemory(const std::uint8_t* data, std::size_t size) {
    BMP_PICTURE read;
    const BmpRefusal refusal = DecodeBmpPicture(data, size, read);
    ExplainRefusal(refusal, data);
    if (refusal != BmpRefusal::None) return false;
    TakeBmp(read, *this);
    return true;
}
