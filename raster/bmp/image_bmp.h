#pragma once
// BMP pictures: the reader (uncompressed files of 8, 24 and 32 bits, bottom-up
// or top-down, with the core or a Windows info header) and the three writers.
// The reader explains each refusal on the standard output stream.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "model/kinds/picture.h"

class CQZ_FilePath;

// Always loads 24-bit pictures.
class CQZ_ImageBmp : public CQZ_Image {
public:
    ~CQZ_ImageBmp() override;
    // Frees the pixels and forgets size and depth; the palette stays.
    void Clear() override;
    // False, with the picture as it was, for a file that is not a sound BMP.
    bool Load(const CQZ_FilePath& path) override;
    bool LoadMemory(const std::uint8_t* data, std::size_t size);
};

// What the reader hands over: |height| x width samples in each array, rows in
// the file's order (a negative height: the file stores its top row first).
// With 8 bits (a grey file without colour table) the three arrays are the same
// indices.
struct BMP_READ_RESULT {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t bitsPerPixel = 0;
    std::int32_t pixelsPerMetreX = 0;
    std::int32_t pixelsPerMetreY = 0;
    std::unique_ptr<std::uint8_t[]> red;
    std::unique_ptr<std::uint8_t[]> green;
    std::unique_ptr<std::uint8_t[]> blue;
};

// True on failure (the reason printed), as the reader's steps report.
bool ReadBmpFile(const CQZ_FilePath& path, BMP_READ_RESULT& out);
bool ReadBmpMemory(const std::uint8_t* data, std::size_t size, BMP_READ_RESULT& out);

// The writers answer false, leaving no file behind, when the picture is not
// whole or the file cannot be written completely. Pixels are in the picture
// layout (8-bit grey, 24-bit R, G, B, 32-bit R, G, B, A).
bool WriteBmpFile24(int width, int height, std::uint16_t bitsPerPixel, const std::uint8_t* pixels,
                    const CQZ_FilePath& path);
// Black and white: a pixel is white when its grey value (or any of R, G, B) is
// 180 or more.
bool WriteBmpFile1(int width, int height, std::uint16_t bitsPerPixel, const std::uint8_t* pixels,
                   const CQZ_FilePath& path);
// A packed DIB of `size` bytes: an uncompressed 40-byte info header without
// colour table, then its image size of pixel bytes.
bool WriteBmpFileFromDib(const std::uint8_t* dib, std::size_t size, const CQZ_FilePath& path);
