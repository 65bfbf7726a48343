#pragma once
// Reading the pixels of cairo image surfaces, and comparing a rendered picture
// with an expected PNG under tests/data, within a tolerance that absorbs small
// differences of anti-aliasing.
//
// To make an expected image the first time (or after a reviewed change of the
// drawing), run the test with ZV_WRITE_EXPECTED_IMAGES=1: the picture is
// written to tests/data; look at it before committing it.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace testing_support {

// Reading and writing the pixels of image surfaces. Readers flush the surface
// first; the writer marks it dirty after.

// One pixel of an ARGB32 or RGB24 surface as cairo holds it (premultiplied ARGB).
std::uint32_t PixelAt(cairo_surface_t* surface, int x, int y);
void SetPixelAt(cairo_surface_t* surface, int x, int y, std::uint32_t pixel);
// The alpha of a pixel: the byte of an A8 surface, the top byte of an ARGB32 one.
std::uint8_t AlphaAt(cairo_surface_t* surface, int x, int y);

// The colour bytes of a pixel (premultiplied, so the colour itself where opaque).
struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& colour);
Rgb RgbOf(std::uint32_t pixel);
Rgb RgbAt(cairo_surface_t* surface, int x, int y);

// A rectangle of pixels: left, top, width, height.
struct PixelArea {
    int x, y, width, height;
};
// The whole surface.
PixelArea AreaOf(cairo_surface_t* surface);
// How many pixels of the area `counts` picks, given each pixel as PixelAt reads it.
int CountPixels(cairo_surface_t* surface, const PixelArea& area,
                const std::function<bool(std::uint32_t)>& counts);
// How many pixels of the area differ between the two surfaces.
int CountDifferingPixels(cairo_surface_t* a, cairo_surface_t* b, const PixelArea& area);

// A new surface of the format holding a copy of the source's pixels (one for
// one, whatever the source's device scale); the caller destroys it.
cairo_surface_t* ImageCopy(cairo_surface_t* source, cairo_format_t format);

// The largest difference of one channel between two pixels (alpha included).
int WorstChannelDifference(std::uint32_t a, std::uint32_t b);

struct ImageTolerance {
    int channel = 40;          // a pixel differs when a channel is off by more
    double differing = 0.005;  // share of differing pixels allowed
    double mean = 1.5;         // mean channel difference allowed
};

// On a mismatch the picture is also written beside the build as
// <name>.actual.png for a look.
::testing::AssertionResult MatchesExpectedImage(cairo_surface_t* actual, const std::string& name,
                                                ImageTolerance tolerance = {});

// The counts behind a comparison, for tests that judge them themselves.
struct PngComparison {
    bool loaded = false;  // the expected file was read and has the picture's size
    int differing = 0;    // pixels with a channel further off than the tolerance
    int inked = 0;        // pixels of the expected picture that are not plain white
};
PngComparison CompareWithExpectedPng(cairo_surface_t* picture, const std::string& expectedName,
                                     int channelTolerance);

}  // namespace testing_support
