#pragma once
// Packed device-independent bitmaps (a BITMAPINFOHEADER or a larger header
// version, optional colour masks and palette, then the pixel rows) as the
// clipboard carries pictures, and writing one as a BMP file.
//
// Nothing in a header is trusted: the header size, the masks and the palette
// must fit in the bytes given, the pixel bytes are computed from width,
// height and bit count (the header's image-size field is ignored) and must
// be present in full; dimensions are capped.
#include <cstddef>
#include <cstdint>

class CQZ_FilePath;

// Larger sides are refused.
constexpr std::int32_t kMaxDibSide = 32768;

struct DIB_LAYOUT {
    std::uint32_t headerSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;  // always positive
    bool topDown = false;     // a negative height in the header
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::size_t pixelOffset = 0;  // from the start of the packed DIB
    std::size_t rowBytes = 0;     // padded to 4 bytes
    std::size_t pixelBytes = 0;   // rowBytes x height

    // Bytes of the packed DIB that hold header, masks, palette and pixels.
    std::size_t TotalBytes() const { return pixelOffset + pixelBytes; }
};

// False for anything that is not an uncompressed (or bit-field) DIB of 1, 4,
// 8, 16, 24 or 32 bits per pixel lying whole within `size` bytes.
bool ParseDib(const std::uint8_t* dib, std::size_t size, DIB_LAYOUT& layout);

// Writes "BM", the file size, a zero reserved word and the pixel offset,
// then the packed DIB as far as its layout reaches. False when the DIB does
// not parse, the path is empty or the file cannot be written.
bool SaveDibToBmpFile(const std::uint8_t* dib, std::size_t size, const CQZ_FilePath& path);
