#pragma once
// The part of a picture that shows in its box when it keeps its aspect and
// covers the box (preserveAspectRatio "slice"): the design holds a picture
// unclipped, so the picture comes in cut to that part.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "importexport/svg/svg_transform.h"

struct SVG_IMAGE_PART {
    std::vector<std::uint8_t> pixels;  // R, G, B, A rows top down
    std::uint32_t width = 0, height = 0;
    // Where it was cut from: the source's pixels and the part's first pixel.
    const std::uint8_t* source = nullptr;
    std::uint32_t left = 0, top = 0;
};

// The parts cut during one parse, kept while it lasts: the importer knows a
// picture it has seen by the address of its pixels, so a part's pixels stay
// where they are and the same part asked again is the same one.
class SVG_IMAGE_PARTS {
public:
    // All parts together hold at most this many bytes.
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

    // The whole pixels nearest the box's edges of the pixelWidth x
    // pixelHeight picture that `placed` maps (pixels to user units) over the
    // box at left, top, width x height; null when no pixel lies inside the
    // box or the parts would go beyond kMaxBytes.
    const SVG_IMAGE_PART* Slice(const std::vector<std::uint8_t>& pixels, std::uint32_t pixelWidth,
                                std::uint32_t pixelHeight, const SVG_MATRIX& placed, double left,
                                double top, double width, double height);
    void Clear();

private:
    std::deque<SVG_IMAGE_PART> parts_;
    std::size_t bytes_ = 0;
};
