// An output rendering's own display opacity and pattern raster resolution:
// in force on its thread while its scope lives, nested scopes falling back to
// the enclosing values, and the process-wide values never changed.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "model/kinds/pattern.h"
#include "model/render/render_flags.h"

namespace {

struct ProcessValues {
    ProcessValues() {
        SetDisplayOpacity(0.8);
        SetPatternRasterResolution(96.0, 96.0);
    }
    ~ProcessValues() {
        SetDisplayOpacity(0.8);
        SetPatternRasterResolution(96.0, 96.0);
    }
};

TEST(OutputValues, ScopesNestAndFallBackForValuesThatAreNotUsable) {
    ProcessValues process;
    EXPECT_EQ(CQZ_ScopedOutputValues::Current(), nullptr);
    {
        CQZ_ScopedOutputValues outer(1.0, 300.0, 150.0);
        EXPECT_EQ(CQZ_ScopedOutputValues::Current(), &outer);
        struct Case {
            const char* name;
            double opacity, x, y;
            double expectOpacity, expectX, expectY;
        };
        const Case cases[] = {
            {"own values", 0.25, 600, 400, 0.25, 600, 400},
            {"opacity clamped", 7.0, 600, 400, 1.0, 600, 400},
            {"negative opacity clamped", -1.0, 600, 400, 0.0, 600, 400},
            {"not a number: the outer opacity", NAN, 600, 400, 1.0, 600, 400},
            {"resolutions not positive: the outer ones", 0.5, 0.0, -3.0, 0.5, 300, 150},
            {"resolutions not finite: the outer ones", 0.5, INFINITY, NAN, 0.5, 300, 150},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            {
                CQZ_ScopedOutputValues inner(c.opacity, c.x, c.y);
                EXPECT_DOUBLE_EQ(GetDisplayOpacity(), c.expectOpacity);
                EXPECT_DOUBLE_EQ(GetPatternRasterResolution().x, c.expectX);
                EXPECT_DOUBLE_EQ(GetPatternRasterResolution().y, c.expectY);
            }
            // The outer scope is back.
            EXPECT_DOUBLE_EQ(GetDisplayOpacity(), 1.0);
            EXPECT_DOUBLE_EQ(GetPatternRasterResolution().x, 300.0);
        }
        // Setting the process values inside a scope changes what the mat
        // view sees, not what the rendering draws with.
        SetDisplayOpacity(0.3);
        EXPECT_DOUBLE_EQ(GetDisplayOpacity(), 1.0);
    }
    EXPECT_DOUBLE_EQ(GetDisplayOpacity(), 0.3);
    EXPECT_DOUBLE_EQ(GetPatternRasterResolution().x, 96.0);
    EXPECT_EQ(CQZ_ScopedOutputValues::Current(), nullptr);
}

TEST(OutputValues, AnOpacityThatIsNotANumberTakesTheProcessOneOutsideAnyScope) {
    ProcessValues process;
    CQZ_ScopedOutputValues scope(NAN, 200.0, 200.0);
    EXPECT_DOUBLE_EQ(GetDisplayOpacity(), 0.8);
    EXPECT_DOUBLE_EQ(GetPatternRasterResolution().x, 200.0);
}

TEST(OutputValues, AnotherThreadSeesTheProcessValues) {
    ProcessValues process;
    CQZ_ScopedOutputValues rendering(1.0, 300.0, 300.0);
    double opacity = -1.0;
    PATTERN_RASTER_RESOLUTION resolution{-1.0, -1.0};
    bool noScope = false;
    std::thread view([&] {
        opacity = GetDisplayOpacity();
        resolution = GetPatternRasterResolution();
        noScope = CQZ_ScopedOutputValues::Current() == nullptr;
    });
    view.join();
    EXPECT_DOUBLE_EQ(opacity, 0.8);
    EXPECT_DOUBLE_EQ(resolution.x, 96.0);
    EXPECT_TRUE(noScope);
    EXPECT_DOUBLE_EQ(GetDisplayOpacity(), 1.0);
}

}  // namespace
