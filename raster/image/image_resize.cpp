/*
 * Resizes a picture in place or into another one, and blends one picture into a rectangle of
 * another. All three operations check their input, have ResampleImagePixels produce a separate
 * buffer, and only then write to the destination. A refused resize therefore leaves its picture as
 * it was, while a refused resample in a blend falls back to the source at its own size.
 */
#include "raster/image/image_resize.h"

#include <algorithm>
#include <cstring>

#include "raster/resample/resample.h"

namespace {

// Rectangles hold int coordinates; a larger width or height would turn negative in the casts.
bool FitsInt(std::uint32_t value) {
    return value <= 0x7FFFFFFFu;
}

}  // namespace

void ResizeImage(CQZ_Image& image, int width, int height, bool keepAspect) {
    if (!image.HasPixels() || !FitsInt(image.width) || !FitsInt(image.height)) return;
    if (width == int(image.width) && height == int(image.height)) return;
    if (keepAspect) image.FitInside(width, height, width, height);
    const RESAMPLE_RECT from{0, 0, int(image.width), int(image.height)};
    const RESAMPLE_RECT to{0, 0, width, height};
    std::unique_ptr<std::uint8_t[]> resampled =
        ResampleImagePixels(image.pixels.data(), from, to, image.bitsPerPixel);
    if (!resampled) return;
    // Rows are packed without gaps, so 10 x 4 at 24 bits takes 10 * 4 * 3 = 120 bytes.
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * (image.bitsPerPixel / 8u);
    image.pixels.assign(resampled.get(), resampled.get() + bytes);
    image.width = std::uint32_t(width);
    image.height = std::uint32_t(height);
}

void ResizeImageInto(const CQZ_Image& image, CQZ_Image* target, int width, int height) {
    // The target may not be the source, because image is still read after the target has been
    // cleared.
    if (target == nullptr || target == &image || !image.HasPixels() || !FitsInt(image.width) ||
        !FitsInt(image.height))
        return;
    if (width == int(image.width) && height == int(image.height)) return;
    int fittedWidth = 0, fittedHeight = 0;
    image.FitInside(width, height, fittedWidth, fittedHeight);
    const RESAMPLE_RECT from{0, 0, int(image.width), int(image.height)};
    const RESAMPLE_RECT to{0, 0, fittedWidth, fittedHeight};
    std::unique_ptr<std::uint8_t[]> resampled =
        ResampleImagePixels(image.pixels.data(), from, to, image.bitsPerPixel);
    if (!resampled) return;
    target->Clear();
    // Size and depth are set before ExpectedBytes is asked, since its answer depends on them.
    target->width = std::uint32_t(fittedWidth);
    target->height = std::uint32_t(fittedHeight);
    target->bitsPerPixel = image.bitsPerPixel;
    target->pixels.assign(resampled.get(), resampled.get() + target->ExpectedBytes());
}

void BlendImageInto(CQZ_Image& image, const CQZ_Image* source, const IMAGE_RECT& target,
                    double opacity) {
    if (source == nullptr || !image.HasPixels() || !source->HasPixels() ||
        (image.bitsPerPixel != 24 && image.bitsPerPixel != 32) ||
        (source->bitsPerPixel != 24 && source->bitsPerPixel != 32) || !FitsInt(source->width) ||
        !FitsInt(source->height) || !FitsInt(image.width) || !FitsInt(image.height))
        return;
    if (!(opacity > 0)) return;  // also NaN
    opacity = std::min(opacity, 1.0);
    const int rectWidth = target.right - target.left, rectHeight = target.bottom - target.top;
    // The source at the rectangle's size, or as it is when that fails.
    CQZ_Image working;
    // Points to the source or to working, which is declared outside the block below so that it
    // lives through the loops.
    const CQZ_Image* blended = source;
    if ((rectWidth != int(source->width) || rectHeight != int(source->height)) && rectWidth > 0 &&
        rectHeight > 0) {
        std::unique_ptr<std::uint8_t[]> resampled = ResampleImagePixels(
            source->pixels.data(), RESAMPLE_RECT{0, 0, int(source->width), int(source->height)},
            RESAMPLE_RECT{0, 0, rectWidth, rectHeight}, source->bitsPerPixel);
        if (resampled) {
            working.width = std::uint32_t(rectWidth);
            working.height = std::uint32_t(rectHeight);
            working.bitsPerPixel = source->bitsPerPixel;
            working.pixels.assign(resampled.get(), resampled.get() + working.ExpectedBytes());
            blended = &working;
        }
    }
    // Only the part inside this picture is touched.
    const std::int64_t left = std::max<std::int64_t>(target.left, 0);
    const std::int64_t top = std::max<std::int64_t>(target.top, 0);
    // Uses the width of the picture really drawn, which differs from the rectangle's when
    // resampling failed. The sum is 64-bit so that it cannot overflow. With target.left -10, a
    // drawn width of 30 and a picture 100 wide, columns 0 to 19 are touched.
    const std::int64_t right =
        std::min<std::int64_t>(std::int64_t(target.left) + blended->width, image.width);
    const std::int64_t bottom =
        std::min<std::int64_t>(std::int64_t(target.top) + blended->height, image.height);
    if (right <= left || bottom <= top) return;
    const std::size_t sourceStep = blended->bitsPerPixel / 8u, targetStep = image.bitsPerPixel / 8u;
    for (std::int64_t y = top; y < bottom; ++y) {
        // Skips the source rows and columns cut off by the clipping: in that example, reading
        // starts at source column 10.
        const std::uint8_t* from = blended->pixels.data() +
                                   std::size_t(y - target.top) * blended->RowBytes() +
                                   std::size_t(left - target.left) * sourceStep;
        std::uint8_t* to = image.pixels.data() + std::size_t(y) * image.RowBytes() +
                           std::size_t(left) * targetStep;
        for (std::int64_t x = left; x < right; ++x, from += sourceStep, to += targetStep) {
            const unsigned alpha = sourceStep == 4 ? from[3] : 255u;
            // The weight out of 255: alpha 200 at opacity 0.5 gives 100, so a source byte of 255
            // over 0 becomes 255 * 100 / 255 = 100. A weight of 255 replaces the colour exactly,
            // and 0 keeps it.
            const unsigned k = static_cast<unsigned>(alpha * opacity) & 0xFF;
            for (int c = 0; c < 3; ++c)
                to[c] = static_cast<std::uint8_t>((from[c] * k + to[c] * (255 - k)) / 255);
        }
    }
}
