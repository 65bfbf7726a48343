/*
 * Reduces a picture to pure black and white by a plain threshold, an ordered cell pattern or error
 * diffusion. Apply works in place with the threshold alone, while ApplyTo reads one picture,
 * writes another and follows the inherited dither settings. The threshold takes part in every
 * mode, and it is the only setting stored in XML.
 */
#include "raster/filters/filter_black_white.h"

#include <algorithm>

#include "raster/filters/pixel_access.h"

using namespace image_filter_detail;

CQZ_ImageFilterBlackWhite::CQZ_ImageFilterBlackWhite() : CQZ_ImageFilter(u"Black & White") {
    patternType = DITHER_PATTERN_BAYER;
    matrixSize = 8;
}

CQZ_ImageFilter* CQZ_ImageFilterBlackWhite::Clone() const {
    auto* copy = new CQZ_ImageFilterBlackWhite;
    copy->threshold = threshold;
    return copy;
}

bool CQZ_ImageFilterBlackWhite::Apply(CQZ_Image* image) {
    ThresholdRgbInPlace(image, threshold);
    return true;
}

bool CQZ_ImageFilterBlackWhite::ReadXml(const CQZ_XmlElement* element) {
    ReadIntAttribute(element, "threshold", threshold);
    return true;
}

bool CQZ_ImageFilterBlackWhite::WriteXml(CQZ_XmlWriter* writer) {
    WriteIntAttribute(writer, "threshold", threshold);
    return true;
}

bool CQZ_ImageFilterBlackWhite::ApplyTo(const CQZ_Image& source, CQZ_Image& target) {
    if (!Matching(source, target)) {
        // A source of a depth no filter reads still leaves an opaque target.
        if (Whole(target) && source.width == target.width && source.height == target.height)
            FillAlpha(target, 255);
        return true;
    }
    FillAlpha(target, 255);
    const int inBytes = source.bitsPerPixel / 8, outBytes = target.bitsPerPixel / 8;
    const std::uint8_t* in = source.pixels.data();
    std::uint8_t* out = target.pixels.data();
    const std::size_t width = source.width, height = source.height;
    const int mode = EffectiveMode();
    // Runs on each call so that changed settings take effect; the branches below rely on the level
    // count, lookup or kernel it sets.
    if (mode != DITHER_NONE) PrepareKernel();
    if (mode == DITHER_NONE) {
        for (std::size_t i = 0; i < width * height; ++i)
            PutGrey(out, outBytes, i, GreyAt(in, inBytes, i) > threshold ? 255 : 0);
    } else if (mode == DITHER_ORDERED) {
        for (std::size_t y = 0; y < height; ++y) {
            for (std::size_t x = 0; x < width; ++x) {
                const std::size_t i = y * width + x;
                const int level = OrderedLevel(GreyAt(in, inBytes, i));
                const int lit =
                    patternLookup(level, int(x % kPatternPeriod), int(y % kPatternPeriod));
                // The lookup gives only 0 or 255, so any threshold from 0 to 254 yields the same
                // picture.
                PutGrey(out, outBytes, i, lit > threshold ? 255 : 0);
            }
        }
    } else {
        DIFFUSION_ERRORS errors(kernel, width, height);
        for (std::size_t y = 0; y < height; ++y) {
            for (std::size_t x = 0; x < width; ++x) {
                const std::size_t i = y * width + x;
                const float v = float(GreyAt(in, inBytes, i)) + errors.At(x);
                // Clamped before the error is taken, so any excess beyond 0 to 255 is not passed
                // on.
                const int d = std::clamp(static_cast<int>(v), 0, 255);
                const bool white = d > threshold;
                PutGrey(out, outBytes, i, white ? 255 : 0);
                // The error is the wanted value minus the one written. With threshold 127, a value
                // of 200 turns white and spreads -55, darkening its neighbours; 100 turns black
                // and spreads 100.
                errors.Spread(x, white ? double(d - 255) : double(d));
            }
            errors.NextRow();
        }
    }
    return true;
}
