#pragma once
// A PNG file made whole in memory: the rows are filtered as libpng filters
// them and the image data is packed by libdeflate, which at the same
// compression level takes a fraction of zlib's time; large filtered pictures
// in strips on several cores (foundation/codecs/deflate_strips.h).
#include <cstdint>
#include <functional>
#include <vector>

enum PNG_ENCODE_COLOUR : std::uint8_t {
    PNG_ENCODE_RGB = 2,
    PNG_ENCODE_PALETTE = 3,
    PNG_ENCODE_RGBA = 6,
};

enum class PngRowFilters {
    Adaptive,  // each row takes the filter of the least absolute sum
    None,
    // Adaptive, or every row unfiltered when a sample of the rows packs
    // clearly smaller so (pictures of repeated textures and dithering, where
    // the filters' differences also pack many times slower).
    AdaptiveOrNone,
};

struct PNG_ENCODE_JOB {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    PNG_ENCODE_COLOUR colour = PNG_ENCODE_RGB;
    PngRowFilters filters = PngRowFilters::Adaptive;
    int level = 9;  // 1 to 12 as libdeflate counts, 9 packing as zlib's 9
    // Palette entries as R, G, B (colour PNG_ENCODE_PALETTE: 1 to 256).
    std::vector<std::uint8_t> palette;
    // A pHYs chunk, in pixels per metre, when both are set.
    std::uint32_t pixelsPerMetreX = 0;
    std::uint32_t pixelsPerMetreY = 0;
    // Writes row y as the colour type's 8-bit samples (width x 3, 4 or 1).
    std::function<void(std::uint32_t y, std::uint8_t* row)> fillRow;
};

// Appends the whole file to out; false (out as it was) when the job is not
// sound or memory runs out.
bool EncodePngFile(const PNG_ENCODE_JOB& job, std::vector<std::uint8_t>& out);
