#pragma once
// Compares a drawn picture with an expected PNG under tests/data. Setting
// ZV_WRITE_EXPECTED_IMAGES=1 rewrites the expected file from the picture first (for
// a reviewed change of the drawing).
#include <cstdint>
#include <string>

#include <cairo.h>

namespace testing_support {

struct PngComparison {
    bool loaded = false;  // the expected file was read and has the picture's size
    int differing = 0;    // pixels with a channel further off than the tolerance
    int inked = 0;        // pixels of the expected picture that are not plain white
};

// One pixel of an image surface as cairo holds it (premultiplied ARGB); the
// surface is flushed first.
uint32_t PixelAt(cairo_surface_t* surface, int x, int y);

// The largest difference of one channel between two pixels (alpha included).
int WorstChannelDifference(uint32_t a, uint32_t b);

PngComparison CompareWithExpectedPng(cairo_surface_t* picture, const std::string& expectedName,
                                     int channelTolerance);

}  // namespace testing_support
