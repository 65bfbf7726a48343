// The BMP writers: each file is made whole in memory and written in one safe
// step, so a failed write leaves no partial file.
#include <cstring>
#include <vector>

#include "foundation/files/file_path.h"
#include "model/kinds/picture_codec.h"
#include "raster/bmp/image_bmp.h"

namespace {

// Builds BMP files in a byte vector and passes each finished one to WriteBmpBytes, which sets the
// file size and writes it with one call. Numbers go out low byte first, whatever the machine's own
// order. The 24-bit and 1-bit writers take tightly packed rows, top row first, and store them
// bottom row first, padded to a multiple of four bytes. The DIB writer copies an existing header
// and its data unchanged behind a new file header.
void PutBmp16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void PutBmp32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutBmp16(out, value & 0xFFFF);
    PutBmp16(out, value >> 16);
}

// The file header and a 40-byte info header; fields not given are 0.
void PutBmpHeaders(std::vector<std::uint8_t>& out, std::uint32_t dataOffset, int width,
                   int height, int bits, std::uint32_t colours) {
    out.push_back('B');
    out.push_back('M');
    PutBmp32(out, 0);  // file size, set once the file is whole
    PutBmp32(out, 0);  // reserved
    PutBmp32(out, dataOffset);
    PutBmp32(out, 40);
    PutBmp32(out, static_cast<std::uint32_t>(width));
    // A positive height tells readers that the bottom row comes first, which is why the writers
    // loop from height - 1 down to 0.
    PutBmp32(out, static_cast<std::uint32_t>(height));
    PutBmp16(out, 1);
    PutBmp16(out, static_cast<std::uint32_t>(bits));
    for (int i = 0; i < 4; ++i) PutBmp32(out, 0);  // compression, size, resolutions
    // The colours used and the important ones: 0 for 24 bits, 2 for the two-entry palette of 1
    // bit.
    PutBmp32(out, colours);
    PutBmp32(out, colours);
}

// The product is formed in 64 bits, since 100000 by 100000 would overflow 32. The accepted depths
// make one, three or four bytes per pixel.
bool UsableBmp(int width, int height, std::uint16_t bits, const std::uint8_t* pixels) {
    return pixels != nullptr && width > 0 && height > 0 &&
           std::uint64_t(width) * std::uint64_t(height) <= kMaxPicturePixels &&
           (bits == 8 || bits == 24 || bits == 32);
}

bool WriteBmpBytes(std::vector<std::uint8_t>& bytes, const CQZ_FilePath& path) {
    // The size field has 32 bits, and fewer than 6 bytes would let the loop below write past the
    // end.
    if (path.GetPathUtf8().empty() || bytes.size() > UINT32_MAX || bytes.size() < 6) return false;
    const auto size = static_cast<std::uint32_t>(bytes.size());
    // Fills bytes 2 to 5, low byte first: a size of 70 becomes 46 00 00 00 in hex.
    for (int i = 0; i < 4; ++i) bytes[2 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    return path.WriteData(bytes.data(), static_cast<std::uint32_t>(bytes.size()), true);
}

}  // namespace

bool WriteBmpFile24(int width, int height, std::uint16_t bitsPerPixel, const std::uint8_t* pixels,
                    const CQZ_FilePath& path) {
    if (!UsableBmp(width, height, bitsPerPixel, pixels) || path.GetPathUtf8().empty())
        return false;
    const std::size_t rowBytes = std::size_t(width) * 3;
    // Rounds up to a multiple of four: width 5 has 15 bytes and takes 16, width 4 has 12 and stays
    // at 12.
    const std::size_t stride = (rowBytes + 3) & ~std::size_t(3);
    // 54 is the 14-byte file header plus the 40-byte info header. Testing here refuses an
    // oversized file before any memory is reserved for it.
    if (54 + stride * std::size_t(height) > UINT32_MAX) return false;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(54 + stride * std::size_t(height));
    PutBmpHeaders(bytes, 54, width, height, 24, 0);
    const std::size_t depth = bitsPerPixel / 8u;
    for (int y = height - 1; y >= 0; --y) {
        const std::uint8_t* row = pixels + std::size_t(y) * std::size_t(width) * depth;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row + std::size_t(x) * depth;
            if (depth == 1) {
                // A grey pixel becomes three equal channels.
                bytes.insert(bytes.end(), 3, p[0]);
            } else {
                // The source holds red, green, blue, and BMP stores blue, green, red. A fourth
                // source byte is left out.
                bytes.push_back(p[2]);
                bytes.push_back(p[1]);
                bytes.push_back(p[0]);
            }
        }
        bytes.insert(bytes.end(), stride - rowBytes, 0);
    }
    return WriteBmpBytes(bytes, path);
}

bool WriteBmpFile1(int width, int height, std::uint16_t bitsPerPixel, const std::uint8_t* pixels,
                   const CQZ_FilePath& path) {
    // Unlike UsableBmp this does not test the depth: any value but 24 or 32 is read as one byte
    // per pixel.
    if (pixels == nullptr || width <= 0 || height <= 0 ||
        std::uint64_t(width) * std::uint64_t(height) > kMaxPicturePixels ||
        path.GetPathUtf8().empty())
        return false;
    // Eight pixels share a byte: width 10 needs 2 bytes and is padded to 4.
    const std::size_t rowBytes = (std::size_t(width) + 7) / 8;
    const std::size_t stride = (rowBytes + 3) & ~std::size_t(3);
    std::vector<std::uint8_t> bytes;
    // 62 is the 54 header bytes plus two palette entries of four bytes.
    bytes.reserve(62 + stride * std::size_t(height));
    PutBmpHeaders(bytes, 62, width, height, 1, 2);
    // The order fixes the meaning of the bits below: 0 is black, 1 is white.
    PutBmp32(bytes, 0x00000000);           // black
    PutBmp32(bytes, 0xFFFFFFFF);           // white
    const bool colour = bitsPerPixel == 24 || bitsPerPixel == 32;
    const std::size_t depth = colour ? bitsPerPixel / 8u : 1;
    for (int y = height - 1; y >= 0; --y) {
        const std::uint8_t* row = pixels + std::size_t(y) * std::size_t(width) * depth;
        const std::size_t start = bytes.size();
        // The zeroed row is all black, padding included, so only white pixels need a bit.
        bytes.insert(bytes.end(), stride, 0);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row + std::size_t(x) * depth;
            // One bright channel is enough: (200, 0, 0) turns white, (179, 179, 179) black.
            const bool white = colour ? (p[0] >= 180 || p[1] >= 180 || p[2] >= 180) : p[0] >= 180;
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in the row's second byte.
            if (white) bytes[start + std::size_t(x) / 8] |= std::uint8_t(0x80u >> (x % 8));
        }
    }
    return WriteBmpBytes(bytes, path);
}

bool WriteBmpFileFromDib(const std::uint8_t* dib, std::size_t size, const CQZ_FilePath& path) {
    // The 40-byte minimum must be tested before little32 reads the header, and it keeps size - 40
    // below from wrapping around.
    if (dib == nullptr || size < 40 || path.GetPathUtf8().empty()) return false;
    auto little32 = [dib](std::size_t at) {
        return std::uint32_t(dib[at]) | std::uint32_t(dib[at + 1]) << 8 |
               std::uint32_t(dib[at + 2]) << 16 | std::uint32_t(dib[at + 3]) << 24;
    };
    // Offset 20 holds the size of the image data. A header that leaves it 0, as uncompressed
    // bitmaps may, is refused below.
    const std::uint32_t imageSize = little32(20);
    // Only what the header describes and the block holds is written.
    if (little32(0) != 40 || little32(16) != 0 || imageSize == 0 || imageSize > size - 40 ||
        imageSize > UINT32_MAX - 54)
        return false;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(54 + imageSize);
    bytes.push_back('B');
    bytes.push_back('M');
    // Already the final size, 14 + 40 + imageSize; WriteBmpBytes sets the same value again.
    PutBmp32(bytes, imageSize + 54);
    PutBmp32(bytes, 0);
    PutBmp32(bytes, 54);
    // Bytes of the block beyond the stated image size are not copied.
    bytes.insert(bytes.end(), dib, dib + 40 + std::size_t(imageSize));
    return WriteBmpBytes(bytes, path);
}
