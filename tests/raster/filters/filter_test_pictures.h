#pragma once
// Pictures for the filter tests.
#include <cstdint>
#include <random>
#include <vector>

#include "model/kinds/picture.h"

namespace filter_test {

inline CQZ_Image Picture(std::uint32_t width, std::uint32_t height, int bits,
                         std::vector<std::uint8_t> bytes = {}) {
    CQZ_Image image;
    image.width = width;
    image.height = height;
    image.bitsPerPixel = static_cast<std::uint16_t>(bits);
    if (bytes.empty()) bytes.assign(image.ExpectedBytes(), 0xCD);  // "unwritten"
    image.pixels.assign(bytes.begin(), bytes.end());
    return image;
}

inline CQZ_Image Uniform(std::uint32_t width, std::uint32_t height, int bits, std::uint8_t value) {
    CQZ_Image image = Picture(width, height, bits);
    std::fill(image.pixels.begin(), image.pixels.end(), value);
    return image;
}

// Noise with a few flat areas, so medians and blurs meet ties and edges.
inline CQZ_Image Noise(std::uint32_t width, std::uint32_t height, int bits, unsigned seed) {
    CQZ_Image image = Picture(width, height, bits);
    std::mt19937 random(seed);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const std::size_t pixel = i / (bits / 8);
        const bool flat = (pixel % width) < width / 4;
        image.pixels[i] = flat ? std::uint8_t(40 + (pixel / width) % 3) : std::uint8_t(random());
    }
    return image;
}

// Grey at (x, y) of a picture of any depth: the first byte of the pixel.
inline int At(const CQZ_Image& image, std::uint32_t x, std::uint32_t y, int channel = 0) {
    return image.pixels[(std::size_t(y) * image.width + x) * (image.bitsPerPixel / 8) +
                        std::size_t(channel)];
}

}  // namespace filter_test
