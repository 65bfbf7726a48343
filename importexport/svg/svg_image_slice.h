#pragma once
// The part of a picture that shows in its box when it keeps its aspect and
// covers the box (preserveAspectRatio "slice"): the design holds a picture
// unclipped, so the picture comes in cut to that part.
#include <cstdint>
#include <vector>

#include "importexport/svg/svg_transform.h"

struct SVG_IMAGE_PART {
    std::vector<std::uint8_t> pixels;  // R, G, B, A rows top down
    std::uint32_t width = 0, height = 0;
};

// The whole pixels nearest the box's edges of the pixelWidth x pixelHeight
// picture that `placed` maps (pixels to user units) over the box at left,
// top, width x height. False when no pixel lies inside the box.
bool SliceSvgImage(const std::vector<std::uint8_t>& pixels, std::uint32_t pixelWidth,
                   std::uint32_t pixelHeight, const SVG_MATRIX& placed, double left, double top,
                   double width, double height, SVG_IMAGE_PART& part);
