#pragma once
// The one BMP decoder of the program: files of 1, 4, 8, 16, 24 and 32 bits,
// uncompressed, run-length coded (4 and 8 bits) or with bit fields, with the
// core, a Windows info header or a later one. Everything a header claims is
// checked against the file's bytes and the picture cap before anything is
// allocated.
#include <cstddef>
#include <cstdint>

#include "model/kinds/picture.h"

// Why a file was refused.
enum class BmpRefusal {
    None,
    ShortFileHeader,  // fewer than 14 bytes
    Magic,            // not "BM"
    ShortInfoHeader,  // an info header that is short, of an unknown size or beyond the file
    Depth,            // bits per pixel other than 1, 4, 8, 16, 24 and 32
    Compression,      // a compression that does not fit the depth, or an unknown one
    BitFields,        // masks that are empty, overlap or do not fit the depth
    Size,             // no pixels, or more than the picture cap or the data can hold
    Palette,          // a colour table beyond the file
    Offset,           // pixel data inside the headers or beyond the file
    Data,             // rows or run-length data cut short
};

struct BMP_PICTURE {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::int32_t pixelsPerMetreX = 0;
    std::int32_t pixelsPerMetreY = 0;
    std::uint16_t bitsPerPixel = 0;  // of the file
    // Whether the alpha bytes mean anything: the file has an alpha mask, or
    // is an uncompressed 32-bit file whose fourth bytes are not all 0; and
    // some pixel is not opaque.
    bool hasAlpha = false;
    // R, G, B, A rows from the top; alpha 255 without alpha.
    PixelBytes rgba;
};

BmpRefusal DecodeBmpPicture(const std::uint8_t* data, std::size_t size, BMP_PICTURE& out);
