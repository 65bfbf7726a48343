/*
 * Remaps the three colour bytes of each pixel through a 256-entry table that is built afresh on
 * every call from brightness, contrast and midpoint. Map holds the formula, ApplyTo builds the
 * table and walks the pixels, and Apply is ApplyTo with one picture as both source and target.
 * Pictures that do not match or have 8-bit pixels are left alone and still count as success.
 */
#include "raster/filters/filter_brightness.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "raster/filters/pixel_access.h"

using namespace image_filter_detail;

CQZ_ImageFilterBrightness::CQZ_ImageFilterBrightness() : CQZ_ImageFilter(u"Brightness/Contrast") {}

CQZ_ImageFilter* CQZ_ImageFilterBrightness::Clone() const {
    auto* copy = new CQZ_ImageFilterBrightness;
    copy->brightness = brightness;
    copy->contrast = contrast;
    return copy;
}

// The shift by b comes before the scaling by c, so contrast scales the brightness shift too. With
// brightness 10 and contrast 50, b is 12 and c is 1.5: the value 100 becomes floor(-15 * 1.5) +
// 127 = 104. Contrast -100 makes c zero and sends every value to the midpoint.
int CQZ_ImageFilterBrightness::Map(int value) const {
    const int m = midpoint;
    // In double throughout: settings read from a file are not range checked.
    const double b = std::floor(brightness * 0.01 * m);
    const double c = (double(contrast) + 100) * 0.01;
    const double mapped = std::floor((value + b - m) * c) + m;
    // Clamped while still a double, because converting a double outside int's range is undefined.
    return static_cast<int>(std::clamp(mapped, 0.0, 255.0));
}

bool CQZ_ImageFilterBrightness::ApplyTo(const CQZ_Image& source, CQZ_Image& target) {
    if (!Matching(source, target) || source.bitsPerPixel == 8 || target.bitsPerPixel == 8)
        return true;
    std::array<std::uint8_t, 256> table;
    for (int v = 0; v < 256; ++v) table[std::size_t(v)] = static_cast<std::uint8_t>(Map(v));
    const std::size_t inBytes = source.bitsPerPixel / 8u, outBytes = target.bitsPerPixel / 8u;
    const std::size_t count = PixelCount(source);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* in = source.pixels.data() + i * inBytes;
        std::uint8_t* out = target.pixels.data() + i * outBytes;
        for (int c = 0; c < 3; ++c) out[c] = table[in[c]];
    }
    CarryAlpha(source, target);
    return true;
}

bool CQZ_ImageFilterBrightness::Apply(CQZ_Image* image) {
    if (image == nullptr) return true;
    // The table works pixel by pixel, so the picture is its own source.
    return ApplyTo(*image, *image);
}

bool CQZ_ImageFilterBrightness::ReadXml(const CQZ_XmlElement* element) {
    ReadIntAttribute(element, "brightness", brightness);
    ReadIntAttribute(element, "contrast", contrast);
    return true;
}

bool CQZ_ImageFilterBrightness::WriteXml(CQZ_XmlWriter* writer) {
    WriteIntAttribute(writer, "brightness", brightness);
    WriteIntAttribute(writer, "contrast", contrast);
    return true;
}
