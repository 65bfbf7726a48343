#pragma once
// PNG pictures: the decoder (from memory or a file) and the three writers.
// Decoded pictures keep straight colour, the same as the writers store, so a
// picture read and written again keeps its pixels.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/codecs/png_encode.h"
#include "model/kinds/picture.h"

class CQZ_FilePath;

class CQZ_ImagePng : public CQZ_Image {
public:
    std::int32_t colorType = 0;
    std::int32_t interlaceMethod = 0;
    std::int32_t compressionMethod = 0;
    std::int32_t filterMethod = 0;
    std::int32_t channels = 0;                              // after the read transforms: 3 or 4
    std::optional<std::array<std::uint8_t, 3>> background;  // the bKGD chunk's R, G, B
    std::int32_t requestedBits = 0;       // 0: as decoded; 24 or 32: always that depth
    std::vector<std::uint8_t> alphaMask;  // the alpha of a decoded RGBA picture

    // Frees only the background colour; the pixels stay.
    void Clear() override;

    // The complete PNG file held in the `size` bytes at data. False, with the
    // picture as it was, for anything that is not a whole, sound PNG file
    // within the picture size cap.
    bool DecodeMemory(const std::uint8_t* data, std::size_t size);
    bool LoadFile(const CQZ_FilePath& path);
    // 0 outside the picture or for a picture without alpha.
    std::uint8_t GetAlphaAt(int x, int y) const;
};

// Decodes the program's own picture of that id (requestedBits 0). True when
// the picture was found, whatever the decode gave.
bool LoadPngResource(CQZ_ImagePng* image, std::uint32_t id);

// The record handed to WritePngFileFromBitmap: pixels B, G, R(, A) top down
// without gaps, or palette indexes with a palette of B, G, R, unused entries.
struct RAW_BITMAP {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t bitsPerPixel = 0;
    const std::uint8_t* pixels = nullptr;
    std::int32_t resolutionX = 72;
    std::int32_t resolutionY = 72;
    const std::uint8_t* palette = nullptr;
    std::int32_t paletteCount = 0;
};

// The writers answer false, leaving no file behind, when the picture is not
// whole or the file cannot be written completely.
bool WritePngFile(int width, int height, std::uint16_t bitsPerPixel, const std::uint8_t* pixels,
                  const CQZ_FilePath& path);
bool WritePngFileFromBitmap(const RAW_BITMAP& bitmap, const CQZ_FilePath& path);
// The PNG file of a picture of 8, 24 or 32 bits (8 written as grey RGB) with
// its resolution in a pHYs chunk, its rows filtered as `filters` says; null
// without pixels.
std::unique_ptr<std::uint8_t[]> EncodeImageAsPng(
    const CQZ_Image& image, int* size, PngRowFilters filters = PngRowFilters::Adaptive);
