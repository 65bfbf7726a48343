#pragma once
// BMP pictures: the reader (every depth of 1 to 32 bits, run-length coded or
// not, bottom-up or top-down, with the core or a Windows info header) and the
// three writers. The reader explains each refusal on the standard output
// stream.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "model/kinds/picture.h"

class CQZ_FilePath;

// Loads 24-bit pictures, or 32-bit ones when the file's alpha is not opaque.
class CQZ_ImageBmp : public CQZ_Image {
public:
    ~CQZ_ImageBmp() override;
    // Frees the pixels and forgets size and depth; the palette stays.
    void Clear() override;
    // False, with the picture as it was, for a file that is not a sound BMP.
    bool Load(const CQZ_FilePath& path) override;
    bool LoadMemory(const std::uint8_t* data, std::size_t size);
};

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
