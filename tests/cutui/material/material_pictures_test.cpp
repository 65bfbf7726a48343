// Pictures of the material controls for each feature mask, with one and
// several tools, a draw tool and the read-only option.
#include <gtest/gtest.h>

#include "support/image_compare.h"
#include "tests/cutui/material/material_fixture.h"

using namespace material_test;
using namespace platform;

namespace {

// One picture to take: the name labels failures and gives the image file, the other fields are the
// settings the controls are opened with.
struct LOOK {
    const char* name;
    std::uint32_t features;
    std::uint32_t features2;
    int tools;
    bool draw;
    bool readOnly;
};

TEST_F(MaterialControlsTest, PicturesForEachFeatureMask) {
    const LOOK looks[] = {
        {"speed_only", FEATURE_SPEED | FEATURE_MATERIAL_CONTROLS, 0, 1, false, false},
        {"holder_and_lengths", kBaseFeatures, 0, 1, false, false},
        {"depths", kBaseFeatures, FEATURE_DEPTHS | FEATURE_PLUNGE_LIFT | FEATURE_BLADE_DEPTH, 1,
         false, false},
        {"second_pressure", kBaseFeatures, FEATURE_SECOND_PRESSURE | FEATURE_UP_SPEED, 1, false,
         false},
        {"several_tools", kBaseFeatures, 0, 2, false, false},
        {"draw_tool", kBaseFeatures, FEATURE_SECOND_PRESSURE, 1, true, false},
        {"read_only", kBaseFeatures, FEATURE_UP_SPEED, 1, false, true},
    };
    for (const LOOK& look : looks) {
        SCOPED_TRACE(look.name);
        // Drops the previous row's host before the settings change, so each picture comes from a
        // window opened under its own masks.
        host.reset();
        Settings().cutSettingsFeatures = look.features;
        Settings().materialFeatures = look.features2;
        Settings().toolHolderCount = look.tools;
        // A single tool gives a number count of 0; the row with 2 tools gives 2.
        Settings().toolNumberCount = look.tools > 1 ? look.tools : 0;
        Settings().toolData.BuildToolData();
        Open([&](MaterialHost& group) { group.readOnly = look.readOnly; });
        if (look.draw)
            Driver().Select(MATERIAL_ITEM_PRESET,
                            Settings().GetMaterialPresets()->CountStandardPresets() + 1);
        // Marks the whole client area for repainting and paints it at once, so the capture shows
        // the controls after the preset selection.
        InvalidateRect(host->window, nullptr, TRUE);
        UpdateWindow(host->window);
        cairo_surface_t* picture = headless::CaptureWindow(host->window);
        ASSERT_NE(picture, nullptr);
        // A mismatch does not stop the test: the surface is still destroyed and the remaining rows
        // are compared.
        EXPECT_TRUE(testing_support::MatchesExpectedImage(
            picture, std::string("cutui/material/") + look.name + ".png"));
        cairo_surface_destroy(picture);
    }
}

}  // namespace
