// The pixel walks of the exports' pictures: compiled optimised in every
// build (tests/CMakeLists.txt), since the tables run them over every pixel of
// some two thousand pictures.
#include "svg_export_pictures.h"

namespace svg_export_pictures {

// Turns cairo surfaces into packed RGB pictures, then compares, crops and shrinks them. Bytes run
// row by row without padding, three to a pixel, so pixel (x, y) starts at (y * width + x) * 3.
// Failure travels as an empty picture: a null, failed or non-image surface gives one, and so does
// a crop larger than its source. DifferingShare scores an empty picture as wholly different, so
// callers can chain these steps without checking each.
RgbPicture SurfaceOverWhite(cairo_surface_t* surface) {
    RgbPicture picture;
    if (surface != nullptr && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE) {
        // Pending drawing must reach the pixel memory before it is read directly.
        cairo_surface_flush(surface);
        picture.width = cairo_image_surface_get_width(surface);
        picture.height = cairo_image_surface_get_height(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        // Only ARGB32 carries a meaningful top byte; cairo leaves that of RGB24 undefined, so such
        // pixels count as opaque.
        const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
        const unsigned char* data = cairo_image_surface_get_data(surface);
        picture.rgb.reserve(std::size_t(picture.width) * picture.height * 3);
        for (int y = 0; y < picture.height; ++y) {
            // Rows lie stride bytes apart, which may be more than width * 4.
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
            for (int x = 0; x < picture.width; ++x) {
                const std::uint32_t argb = row[x];
                const int a = alpha ? int(argb >> 24) : 255;
                // A premultiplied channel is at most a, so the sum stays within 255: black at a =
                // 128 gives 0 + 127 = 127.
                for (int shift : {16, 8, 0})  // premultiplied: white shows through
                    picture.rgb.push_back(std::uint8_t(((argb >> shift) & 0xFF) + (255 - a)));
            }
        }
    }
    return picture;
}

double DifferingShare(const RgbPicture& a, const RgbPicture& b) {
    if (a.width != b.width || a.height != b.height || a.rgb.empty()) return 1.0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
        for (std::size_t k = i; k < i + 3; ++k) {
            // A difference of 25 still passes and 26 counts; the break counts a pixel once however
            // many channels differ.
            if (std::abs(int(a.rgb[k]) - int(b.rgb[k])) > 25) {
                ++differing;
                break;
            }
        }
    }
    return double(differing) / double(a.width * a.height);
}

RgbPicture TopLeft(const RgbPicture& picture, int width, int height) {
    if (picture.width < width || picture.height < height) return {};
    if (picture.width == width && picture.height == height) return picture;
    RgbPicture part;
    part.width = width;
    part.height = height;
    part.rgb.reserve(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        // The step down uses the source's width, not the part's.
        const auto row = picture.rgb.begin() + std::ptrdiff_t(y) * picture.width * 3;
        part.rgb.insert(part.rgb.end(), row, row + std::ptrdiff_t(width) * 3);
    }
    return part;
}

RgbPicture Reduced(const RgbPicture& picture, int factor) {
    if (factor == 1) return picture;
    RgbPicture small;
    small.width = picture.width / factor;
    // Integer division drops pixels that fill no whole block: 10 columns at factor 4 give 2, and
    // the last 2 are left out. The factor must be at least 1.
    small.height = picture.height / factor;
    small.rgb.resize(std::size_t(small.width) * small.height * 3);
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += picture.rgb[(std::size_t(y * factor + dy) * picture.width +
                                            std::size_t(x * factor + dx)) * 3 + c];
                // Adding half the divisor rounds to nearest: at factor 4 a sum of 40 gives (40 +
                // 8) / 16 = 3.
                small.rgb[(std::size_t(y) * small.width + x) * 3 + c] =
                    std::uint8_t((sum + factor * factor / 2) / (factor * factor));
            }
    return small;
}

}  // namespace svg_export_pictures
