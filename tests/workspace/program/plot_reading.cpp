/*
 * Takes two separate measures of a plot, coordinates parsed from report text and pixel extremes
 * scanned from a picture. The two readers share no state, and input that cannot be read or matched
 * leaves their outputs untouched.
 */
#include "plot_reading.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <regex>

namespace program_driver {

// The box starts inverted, so the first point sets all four sides: Add(2, 3) on a fresh one gives
// 2, 3, 2, 3.
void BOUNDS::Add(double x, double y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
}

bool ReportedRange(const std::string& report, BOUNDS& out) {
    static const std::regex line(
        R"(Coordinate range: \((-?[0-9.]+), (-?[0-9.]+)\) \.\.\. \((-?[0-9.]+), (-?[0-9.]+)\))");
    std::smatch match;
    if (!std::regex_search(report, match, line)) return false;
    out = {std::stod(match[1]), std::stod(match[2]), std::stod(match[3]), std::stod(match[4])};
    return true;
}

bool DrawnPixels(const std::string& png, int& left, int& top, int& right, int& bottom, int& width,
                 int& height) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    // Cairo reports a failed load through an error surface, not null.
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return false;
    }
    cairo_surface_flush(image);
    width = cairo_image_surface_get_width(image);
    height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by the stride in bytes, as cairo may pad them.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            // The mask drops the top byte, which holds alpha or nothing.
            if ((row[x] & 0xFFFFFF) == 0xFFFFFF) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    cairo_surface_destroy(image);
    // An all-white picture leaves right at -1, with width and height still set.
    return right >= 0;
}

}  // namespace program_driver
