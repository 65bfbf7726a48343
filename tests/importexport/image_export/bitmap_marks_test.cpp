// Registration marks in raster export: drawn around the design when asked,
// inside the mark rectangle, and absent otherwise.
#include <gtest/gtest.h>

#include "cutter/regmarks/regmarks.h"
#include "export_page.h"
#include "importexport/image_export/bitmap_renderer.h"
#include "marks_fixture.h"
#include "support/image_compare.h"

namespace {

using namespace export_test;

class BitmapMarks : public WithRegMarks {};

// Pixels that are not white outside the object's own square (pixels), and
// their box.
struct DarkPixels {
    int count = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

DarkPixels FindDark(cairo_surface_t* s, int objX0, int objY0, int objX1, int objY1) {
    DarkPixels dark;
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (x >= objX0 && x < objX1 && y >= objY0 && y < objY1) continue;
            const testing_support::Rgb c = testing_support::RgbAt(s, x, y);
            if (c.red + c.green + c.blue > 700) continue;
            ++dark.count;
            dark.x0 = std::min(dark.x0, x);
            dark.y0 = std::min(dark.y0, y);
            dark.x1 = std::max(dark.x1, x);
            dark.y1 = std::max(dark.y1, y);
        }
    }
    return dark;
}

TEST_F(BitmapMarks, MarksAreDrawnAroundTheDesignOnlyWhenAsked) {
    for (bool shadow : {false, true}) {
        SCOPED_TRACE(shadow ? "with a shadow per object" : "plain");
        ExportPage page;
        page.AddRect(3, 3, 5, 4, Rgb255(0, 0, 0));
        BITMAP_RENDERER renderer;
        renderer.document = &page.document;
        renderer.page = page.page;
        renderer.options.image_export = 1;
        renderer.options.drop_shadow = shadow;
        renderer.options.shadow_per_object = shadow;
        renderer.options.shadow_opacity = 0.0;  // an invisible shadow keeps the count clean
        ASSERT_TRUE(RenderObjectsToBitmap(&renderer));
        EXPECT_EQ(FindDark(renderer.surface.surface, 288, 288, 480, 384).count, 0);

        renderer.options.show_reg_marks = 1;
        ASSERT_TRUE(RenderObjectsToBitmap(&renderer));
        const DarkPixels dark = FindDark(renderer.surface.surface, 288, 288, 480, 384);
        EXPECT_GT(dark.count, 100);
        auto* marks = dynamic_cast<CQZ_MivoRegMarks*>(GetCurrentRegMarks());
        ASSERT_NE(marks, nullptr);
        // The marks lie on the mark rectangle around the design, their
        // number labels just beside it.
        const int label = 24;
        EXPECT_GE(dark.x0, static_cast<int>(marks->markRect[0] * 96) - label);
        EXPECT_GE(dark.y0, static_cast<int>(marks->markRect[1] * 96) - label);
        EXPECT_LE(dark.x1, static_cast<int>(marks->markRect[2] * 96) + label);
        EXPECT_LE(dark.y1, static_cast<int>(marks->markRect[3] * 96) + label);
        EXPECT_LT(dark.x0, 288);
        EXPECT_LT(dark.y0, 288);
    }
}

}  // namespace
