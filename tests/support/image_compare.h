#pragma once
// Comparing a rendered picture with an expected PNG under tests/data, within
// a tolerance that absorbs small differences of anti-aliasing.
//
// To make an expected image the first time, run the test with
// ZV_WRITE_EXPECTED_IMAGES=1: the picture is written to tests/data; look at
// it before committing it.
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

namespace testing_support {

struct ImageTolerance {
    int channel = 40;          // a pixel differs when a channel is off by more
    double differing = 0.005;  // share of differing pixels allowed
    double mean = 1.5;         // mean channel difference allowed
};

// On a mismatch the picture is also written beside the build as
// <name>.actual.png for a look.
::testing::AssertionResult MatchesExpectedImage(cairo_surface_t* actual, const std::string& name,
                                                ImageTolerance tolerance = {});

}  // namespace testing_support
