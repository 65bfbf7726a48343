#include "importexport/svg/svg_image_slice.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The pixels [first, last) of an axis that the box's span covers, rounded
// to the nearest whole pixels; at least one.
bool CoveredPixels(double scale, double offset, double start, double length, std::uint32_t count,
                   std::uint32_t& first, std::uint32_t& last) {
    if (!(scale > 0) || !std::isfinite(offset) || count == 0) return false;
    const double from = std::clamp((start - offset) / scale, 0.0, double(count));
    const double to = std::clamp((start + length - offset) / scale, 0.0, double(count));
    if (!(to > from)) return false;
    first = static_cast<std::uint32_t>(std::lround(from));
    last = static_cast<std::uint32_t>(std::lround(to));
    if (last <= first) {
        first = std::min(static_cast<std::uint32_t>(std::floor(from)), count - 1);
        last = first + 1;
    }
    return true;
}

}  // namespace

bool SliceSvgImage(const std::vector<std::uint8_t>& pixels, std::uint32_t pixelWidth,
                   std::uint32_t pixelHeight, const SVG_MATRIX& placed, double left, double top,
                   double width, double height, SVG_IMAGE_PART& part) {
    std::uint32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (pixels.size() < std::size_t(pixelWidth) * pixelHeight * 4 ||
        !CoveredPixels(placed.a, placed.e, left, width, pixelWidth, x0, x1) ||
        !CoveredPixels(placed.d, placed.f, top, height, pixelHeight, y0, y1))
        return false;
    part.width = x1 - x0;
    part.height = y1 - y0;
    part.pixels.resize(std::size_t(part.width) * part.height * 4);
    const std::size_t rowBytes = std::size_t(part.width) * 4;
    for (std::uint32_t y = y0; y < y1; ++y)
        std::copy_n(pixels.begin() + std::ptrdiff_t((std::size_t(y) * pixelWidth + x0) * 4),
                    rowBytes, part.pixels.begin() + std::ptrdiff_t((y - y0) * rowBytes));
    return true;
}
