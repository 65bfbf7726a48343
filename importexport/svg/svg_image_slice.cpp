/*
 * Cuts from a picture the rectangle of whole pixels that shows in a box, and keeps each cut for
 * reuse. Slice maps the box back to pixels, looks for an equal part, and otherwise copies the rows
 * into a new one within the byte budget. The returned pointers hold until Clear, as the deque does
 * not move its elements when it grows at the end.
 */
#include "importexport/svg/svg_image_slice.h"

#include <algorithm>
#include <cmath>

namespace {

// The pixels [first, last) of an axis that the box's span covers, rounded
// to the nearest whole pixels; at least one.
bool CoveredPixels(double scale, double offset, double start, double length, std::uint32_t count,
                   std::uint32_t& first, std::uint32_t& last) {
    if (!(scale > 0) || !std::isfinite(offset) || count == 0) return false;
    // Maps the box back to pixels and limits it to the picture. With scale 2, offset -50 and a box
    // from 0 to 100, a 100-pixel axis gives 25 to 75.
    const double from = std::clamp((start - offset) / scale, 0.0, double(count));
    const double to = std::clamp((start + length - offset) / scale, 0.0, double(count));
    if (!(to > from)) return false;
    first = static_cast<std::uint32_t>(std::lround(from));
    last = static_cast<std::uint32_t>(std::lround(to));
    if (last <= first) {
        // A narrow span can round to nothing: 3.6 to 4.2 gives 4 and 4. The pixel that holds its
        // start is then used, here 3 to 4.
        first = std::min(static_cast<std::uint32_t>(std::floor(from)), count - 1);
        last = first + 1;
    }
    return true;
}

struct PART_PLACE {
    std::uint32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

// Reads only the scale and offset of each axis, so it suits a matrix without rotation or skew. The
// size test ensures that CutPart can copy every row.
bool PlacePart(const std::vector<std::uint8_t>& pixels, std::uint32_t pixelWidth,
               std::uint32_t pixelHeight, const SVG_MATRIX& placed, double left, double top,
               double width, double height, PART_PLACE& place) {
    return pixels.size() >= std::size_t(pixelWidth) * pixelHeight * 4 &&
           CoveredPixels(placed.a, placed.e, left, width, pixelWidth, place.x0, place.x1) &&
           CoveredPixels(placed.d, placed.f, top, height, pixelHeight, place.y0, place.y1);
}

void CutPart(const std::vector<std::uint8_t>& pixels, std::uint32_t pixelWidth,
             const PART_PLACE& place, SVG_IMAGE_PART& part) {
    part.width = place.x1 - place.x0;
    part.height = place.y1 - place.y0;
    part.source = pixels.data();
    part.left = place.x0;
    part.top = place.y0;
    part.pixels.resize(std::size_t(part.width) * part.height * 4);
    const std::size_t rowBytes = std::size_t(part.width) * 4;
    for (std::uint32_t y = place.y0; y < place.y1; ++y)
        std::copy_n(pixels.begin() + std::ptrdiff_t((std::size_t(y) * pixelWidth + place.x0) * 4),
                    rowBytes, part.pixels.begin() + std::ptrdiff_t((y - place.y0) * rowBytes));
}

}  // namespace

const SVG_IMAGE_PART* SVG_IMAGE_PARTS::Slice(const std::vector<std::uint8_t>& pixels,
                                             std::uint32_t pixelWidth, std::uint32_t pixelHeight,
                                             const SVG_MATRIX& placed, double left, double top,
                                             double width, double height) {
    PART_PLACE place;
    if (!PlacePart(pixels, pixelWidth, pixelHeight, placed, left, top, width, height, place))
        return nullptr;
    // Equal means the same source address and the same rectangle, so source pixels must neither
    // move nor change while parts are kept.
    for (const SVG_IMAGE_PART& part : parts_)
        if (part.source == pixels.data() && part.left == place.x0 && part.top == place.y0 &&
            part.width == place.x1 - place.x0 && part.height == place.y1 - place.y0)
            return &part;
    const std::size_t bytes = std::size_t(place.x1 - place.x0) * (place.y1 - place.y0) * 4;
    // bytes_ never exceeds kMaxBytes, so the subtraction cannot wrap. A single 4096 x 4096 part
    // uses the whole budget exactly.
    if (bytes > kMaxBytes - bytes_) return nullptr;
    bytes_ += bytes;
    CutPart(pixels, pixelWidth, place, parts_.emplace_back());
    return &parts_.back();
}

// Ends the life of all parts handed out and frees the budget.
void SVG_IMAGE_PARTS::Clear() {
    parts_.clear();
    bytes_ = 0;
}
