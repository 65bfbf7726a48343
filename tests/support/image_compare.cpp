/*
 * Compares cairo pictures with expected PNG files and offers pixel helpers for tests. Both
 * pictures are first copied to one pixel format, then measured in a single pass that gathers
 * counts and sums. The two public comparisons share that pass but differ in what they return: one
 * judges against tolerances, the other hands back the counts. An environment variable makes both
 * write the expected file from the actual picture.
 */
#include "support/image_compare.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "support/image_canvas.h"
#include "support/temp_dir.h"

namespace testing_support {

namespace {

// An ARGB32 copy, so that every picture compares the same way.
cairo_surface_t* Normalised(cairo_surface_t* source) {
    return ImageCopy(source, CAIRO_FORMAT_ARGB32);
}

// The bytes of pixel (x, y), `size` bytes a pixel, after a flush.
unsigned char* BytesAt(cairo_surface_t* surface, int x, int y, int size) {
    cairo_surface_flush(surface);
    // Rows are stepped by the stride, which may be larger than width times pixel size. The
    // coordinates are not checked, so they must lie inside the surface.
    return cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) +
           x * size;
}

bool WriteRequested() {
    const char* write = std::getenv("ZV_WRITE_EXPECTED_IMAGES");
    return write != nullptr && std::string(write) == "1";
}

// When the sizes differ no pixel is visited and the counts stay 0, so sameSize has to be looked at
// before them.
struct Difference {
    bool sameSize = false;
    int width = 0, height = 0;
    int expectedWidth = 0, expectedHeight = 0;
    long differing = 0;  // pixels with a channel off by more than the tolerance
    double total = 0;    // sum of every channel's difference
    long inked = 0;      // expected pixels that are not plain white
};

// Null when the expected file cannot be read.
cairo_surface_t* LoadExpected(const std::string& name) {
    cairo_surface_t* expected = cairo_image_surface_create_from_png(dataFile(name).c_str());
    // On failure cairo returns a surface in an error state, not null, and that one too has to be
    // destroyed.
    if (cairo_surface_status(expected) == CAIRO_STATUS_SUCCESS) return expected;
    cairo_surface_destroy(expected);
    return nullptr;
}

Difference Compare(cairo_surface_t* actual, cairo_surface_t* expected, int channelTolerance) {
    cairo_surface_t* a = Normalised(actual);
    cairo_surface_t* e = Normalised(expected);
    Difference d;
    d.width = cairo_image_surface_get_width(a);
    d.height = cairo_image_surface_get_height(a);
    d.expectedWidth = cairo_image_surface_get_width(e);
    d.expectedHeight = cairo_image_surface_get_height(e);
    d.sameSize = d.width == d.expectedWidth && d.height == d.expectedHeight;
    for (int y = 0; d.sameSize && y < d.height; ++y) {
        for (int x = 0; x < d.width; ++x) {
            const std::uint32_t pa = PixelAt(a, x, y), pe = PixelAt(e, x, y);
            for (int shift = 0; shift < 32; shift += 8)
                d.total += std::abs(static_cast<int>((pa >> shift) & 0xFF) -
                                    static_cast<int>((pe >> shift) & 0xFF));
            // A pixel counts when its worst channel exceeds the tolerance: 0xFF102030 against
            // 0xFF122030 adds 2 to the total, but with a tolerance of 2 it is not counted as
            // differing.
            d.differing += WorstChannelDifference(pa, pe) > channelTolerance;
            d.inked += pe != 0xFFFFFFFFu;
        }
    }
    cairo_surface_destroy(a);
    cairo_surface_destroy(e);
    return d;
}

}  // namespace

std::uint32_t PixelAt(cairo_surface_t* surface, int x, int y) {
    std::uint32_t pixel;
    // Copies four bytes, so the surface must have a 32-bit format; alpha-only surfaces go through
    // AlphaAt.
    std::memcpy(&pixel, BytesAt(surface, x, y, sizeof pixel), sizeof pixel);
    return pixel;
}

void SetPixelAt(cairo_surface_t* surface, int x, int y, std::uint32_t pixel) {
    std::memcpy(BytesAt(surface, x, y, sizeof pixel), &pixel, sizeof pixel);
    // Tells cairo that the memory was changed behind its back, so that it does not go on using
    // cached contents.
    cairo_surface_mark_dirty(surface);
}

std::uint8_t AlphaAt(cairo_surface_t* surface, int x, int y) {
    // An A8 surface has one byte a pixel, so reading four would run into the neighbours.
    if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_A8)
        return *BytesAt(surface, x, y, 1);
    return static_cast<std::uint8_t>(PixelAt(surface, x, y) >> 24);
}

std::ostream& operator<<(std::ostream& out, const Rgb& colour) {
    return out << "(" << colour.red << ", " << colour.green << ", " << colour.blue << ")";
}

// Channels are taken as stored. ARGB32 holds them premultiplied by alpha, so 0x80400000 gives (64,
// 0, 0).
Rgb RgbOf(std::uint32_t pixel) {
    return Rgb{static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
               static_cast<int>(pixel & 0xFF)};
}

Rgb RgbAt(cairo_surface_t* surface, int x, int y) {
    return RgbOf(PixelAt(surface, x, y));
}

PixelArea AreaOf(cairo_surface_t* surface) {
    return PixelArea{0, 0, cairo_image_surface_get_width(surface),
                     cairo_image_surface_get_height(surface)};
}

int CountPixels(cairo_surface_t* surface, const PixelArea& area,
                const std::function<bool(std::uint32_t)>& counts) {
    int count = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) count += counts(PixelAt(surface, x, y));
    }
    return count;
}

// Exact comparison of whole pixels, alpha included. The area applies to both surfaces and must fit
// within each.
int CountDifferingPixels(cairo_surface_t* a, cairo_surface_t* b, const PixelArea& area) {
    int count = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x)
            count += PixelAt(a, x, y) != PixelAt(b, x, y);
    }
    return count;
}

cairo_surface_t* ImageCopy(cairo_surface_t* source, cairo_format_t format) {
    cairo_surface_flush(source);
    ImageCanvas canvas(cairo_image_surface_get_width(source),
                       cairo_image_surface_get_height(source), format);
    // Pixel for pixel, also from a surface drawn at a device scale.
    double scaleX = 1, scaleY = 1;
    cairo_surface_get_device_scale(source, &scaleX, &scaleY);
    // Undoes the source's device scale: 200 pixels at scale 2 measure 100 units, and scaling by 2
    // spreads them over 200 pixels again.
    cairo_scale(canvas.context, scaleX, scaleY);
    cairo_set_source_surface(canvas.context, source, 0, 0);
    // Replaces the target's pixels, alpha included, instead of blending over them.
    cairo_set_operator(canvas.context, CAIRO_OPERATOR_SOURCE);
    cairo_paint(canvas.context);
    cairo_surface_flush(canvas.surface);
    // The canvas drops its own reference on return; this extra one keeps the surface alive, and
    // the caller has to destroy it.
    return cairo_surface_reference(canvas.surface);
}

int WorstChannelDifference(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                         static_cast<int>((b >> shift) & 0xFF)));
    }
    return worst;
}

::testing::AssertionResult MatchesExpectedImage(cairo_surface_t* actual, const std::string& name,
                                                ImageTolerance tolerance) {
    // When writing is requested nothing is compared and the check succeeds.
    if (WriteRequested()) {
        cairo_surface_write_to_png(actual, dataFile(name).c_str());
        return ::testing::AssertionSuccess() << "written " << dataFile(name);
    }
    cairo_surface_t* expected = LoadExpected(name);
    if (expected == nullptr)
        return ::testing::AssertionFailure() << "no expected image " << dataFile(name);
    const Difference d = Compare(actual, expected, tolerance.channel);
    cairo_surface_destroy(expected);
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    if (!d.sameSize) {
        result = ::testing::AssertionFailure()
                 << name << ": size " << d.width << "x" << d.height << ", expected "
                 << d.expectedWidth << "x" << d.expectedHeight;
    } else {
        const double pixels = static_cast<double>(d.width) * d.height;
        // The share is per pixel, the mean per channel. For 200 by 100 pixels, 50 differing ones
        // give 0.0025, and a total of 8000 over 80000 channels gives 0.1. Exceeding either limit
        // fails.
        const double share = d.differing / pixels, mean = d.total / (pixels * 4);
        if (share > tolerance.differing || mean > tolerance.mean) {
            result = ::testing::AssertionFailure()
                     << name << ": " << d.differing << " pixels differ (" << share * 100
                     << "%), mean difference " << mean;
        }
    }
    // Keeps the actual picture of a failed comparison, under a path relative to the working
    // directory.
    if (!result) cairo_surface_write_to_png(actual, (name + ".actual.png").c_str());
    return result;
}

PngComparison CompareWithExpectedPng(cairo_surface_t* picture, const std::string& expectedName,
                                     int channelTolerance) {
    // Unlike MatchesExpectedImage, this goes on to load and compare the file just written.
    if (WriteRequested()) cairo_surface_write_to_png(picture, dataFile(expectedName).c_str());
    PngComparison result;
    cairo_surface_t* expected = LoadExpected(expectedName);
    if (expected == nullptr) return result;
    const Difference d = Compare(picture, expected, channelTolerance);
    cairo_surface_destroy(expected);
    // Also false when the file was read but its size differs; both counts are then 0 and say
    // nothing about the picture.
    result.loaded = d.sameSize;
    result.differing = static_cast<int>(d.differing);
    result.inked = static_cast<int>(d.inked);
    return result;
}

}  // namespace testing_support
