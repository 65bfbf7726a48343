/*
 * Compares a picture with a stored PNG pixel by pixel and returns counts, leaving the verdict to
 * the caller. The picture is itself written to a PNG and read back, then both images are walked
 * together, each pixel judged by its worst channel.
 */
#include "support/png_compare.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "support/temp_dir.h"

namespace testing_support {

uint32_t PixelAt(cairo_surface_t* surface, int x, int y) {
    cairo_surface_flush(surface);
    // Rows are a stride apart, which may be more than 4 * width, so the offset must come from
    // cairo. The four-byte step limits this to 32-bit formats, and x and y are not checked.
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    uint32_t pixel;
    std::memcpy(&pixel, row + 4 * x, sizeof pixel);
    return pixel;
}

int WorstChannelDifference(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // The channels become int before the subtraction, as an unsigned difference would wrap.
        // For 0xFF102030 and 0xFF152030 the result is 5.
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    }
    return worst;
}

PngComparison CompareWithExpectedPng(cairo_surface_t* picture, const std::string& expectedName,
                                     int channelTolerance) {
    cairo_surface_flush(picture);
    const std::string expectedPath = dataFile(expectedName).string();
    const char* write = std::getenv("ZV_WRITE_EXPECTED_IMAGES");
    if (write != nullptr && std::string(write) == "1") {
        cairo_surface_write_to_png(picture, expectedPath.c_str());
    }
    // Through a PNG file, so both sides have the same pixel format.
    TempDir dir;
    const std::string actualPath = (dir / "actual.png").string();
    PngComparison result;
    // The result still has its defaults here: not loaded, with zero counts. Callers must therefore
    // check `loaded` before they trust a zero.
    if (cairo_surface_write_to_png(picture, actualPath.c_str()) != CAIRO_STATUS_SUCCESS) {
        return result;
    }
    cairo_surface_t* expected = cairo_image_surface_create_from_png(expectedPath.c_str());
    cairo_surface_t* actual = cairo_image_surface_create_from_png(actualPath.c_str());
    const int width = cairo_image_surface_get_width(actual);
    const int height = cairo_image_surface_get_height(actual);
    // cairo reports a failed read through the surface's status, not a null pointer, so both
    // surfaces can be queried and destroyed either way.
    result.loaded = cairo_surface_status(expected) == CAIRO_STATUS_SUCCESS &&
                    cairo_surface_status(actual) == CAIRO_STATUS_SUCCESS &&
                    cairo_image_surface_get_width(expected) == width &&
                    cairo_image_surface_get_height(expected) == height;
    for (int y = 0; result.loaded && y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t e = PixelAt(expected, x, y);
            // Each comparison adds 0 or 1. A difference equal to the tolerance passes: with a
            // tolerance of 40, 40 is accepted and 41 counts.
            result.differing += WorstChannelDifference(PixelAt(actual, x, y), e) > channelTolerance;
            result.inked += e != 0xFFFFFFFFu;
        }
    }
    cairo_surface_destroy(expected);
    cairo_surface_destroy(actual);
    return result;
}

}  // namespace testing_support
