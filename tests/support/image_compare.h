#pragma once
// Comparing a rendered picture with an expected PNG under tests/data, within
// a tolerance that absorbs small differences of anti-aliasing.
//
// To make an expected image the first time (or after a reviewed change of the
// drawing), run the test with ZV_WRITE_EXPECTED_IMAGES=1: the picture is
// written to tests/data; look at it before committing it.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace testing_support {

// One pixel of an image surface as cairo holds it (premultiplied ARGB); the
// surface is flushed first.
std::uint32_t PixelAt(cairo_surface_t* surface, int x, int y);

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
