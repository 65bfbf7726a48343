/*
 * Turns pixels black or white in two separate ways. Apply passes the picture and the threshold to
 * ThresholdRgbInPlace and does not consult targetColor, while ApplyTo measures each source pixel's
 * distance from targetColor and writes the mask into a second picture.
 */
#include "raster/filters/filter_closest_color.h"

#include "raster/filters/pixel_access.h"

using namespace image_filter_detail;

CQZ_ImageFilterClosestColor::CQZ_ImageFilterClosestColor() : CQZ_ImageFilter(u"Closest Color") {}

CQZ_ImageFilter* CQZ_ImageFilterClosestColor::Clone() const {
    auto* copy = new CQZ_ImageFilterClosestColor;
    copy->threshold = threshold;
    return copy;
}

bool CQZ_ImageFilterClosestColor::Apply(CQZ_Image* image) {
    ThresholdRgbInPlace(image, threshold);
    return true;
}

bool CQZ_ImageFilterClosestColor::ReadXml(const CQZ_XmlElement* element) {
    ReadIntAttribute(element, "threshold", threshold);
    return true;
}

bool CQZ_ImageFilterClosestColor::WriteXml(CQZ_XmlWriter* writer) {
    WriteIntAttribute(writer, "threshold", threshold);
    return true;
}

// The weights go in before squaring, so the result is at most about 29064, a distance of about
// 170.5. From threshold 171 up, the mask is therefore black throughout.
double CQZ_ImageFilterClosestColor::DistanceSquared(int r, int g, int b) const {
    const double dr = (r - targetColor[0]) * 0.299, dg = (g - targetColor[1]) * 0.587,
                 db = (b - targetColor[2]) * 0.114;
    return dr * dr + dg * dg + db * db;
}

bool CQZ_ImageFilterClosestColor::ApplyTo(const CQZ_Image& source, CQZ_Image& target) {
    if (!Matching(source, target) || source.bitsPerPixel == 8) return true;
    // Comparing squares saves a root per pixel, and in double the square cannot overflow.
    // Threshold 100 gives 10000: against a black target, pure red (5813) turns black and pure
    // green (22406) white.
    const double limit = double(threshold) * double(threshold);
    const std::size_t inBytes = source.bitsPerPixel / 8u;
    const int outBytes = target.bitsPerPixel / 8;
    const std::size_t count = PixelCount(source);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = source.pixels.data() + i * inBytes;
        const bool inside = DistanceSquared(p[0], p[1], p[2]) <= limit;
        PutGrey(target.pixels.data(), outBytes, i, inside ? 0 : 255);
    }
    FillAlpha(target, 0);
    return true;
}
