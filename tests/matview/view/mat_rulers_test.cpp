// The ruler strips: their numbers and ticks in each display unit, the marks
// of guidelines, of the pointer and of a selection being dragged, and what
// is composed onto the screen surface.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editing/selection/selection_set.h"
#include "mat_drawing_fixture.h"
#include "model/document/guideline.h"
#include "model/kinds/shape.h"
#include "platform/winsys/gdi/sys_colors.h"

namespace {

using testing_support::Rgb;
using testing_support::RgbAt;

// Lays out a mat in a window, draws its rulers and reads single pixels back, from the two strip
// surfaces after RenderRulers and from the screen surface after RedrawView or DrawRulerMarks.
// Expected positions come from the mat's origin or from DocumentToView, which ties the rulers to
// the view's own transform. Scroll, units, colours and drag mode have to be set before the drawing
// call, because a surface shows only what was last drawn onto it.
const Rgb kWhite{255, 255, 255};

struct RulerFixture : MatDrawingFixture {
    // Columns of row y in the horizontal strip that are dark.
    std::vector<int> DarkColumns(int y, int from, int to) {
        // The range includes from and leaves out to. A column counts only when all three channels
        // are below 128, so bright red marks are passed over.
        cairo_surface_t* s = Drawn(view.hRulerSurface);
        std::vector<int> found;
        for (int x = from; x < to; ++x) {
            const Rgb pixel = RgbAt(s, x, y);
            if (pixel.red < 128 && pixel.green < 128 && pixel.blue < 128) found.push_back(x);
        }
        return found;
    }
};

TEST_F(RulerFixture, InchesLabelEveryInchWithThreeShortTicksBetween) {
    // At scroll 50 the label boxes stay where they were while the ticks shift 50 pixels left: the
    // boxes are in unscrolled coordinates, the strip's pixels in scrolled ones.
    for (const int scroll : {0, 50}) {
        SCOPED_TRACE(scroll);
        Layout(1400, 300, 12, 6, 1.0, MAT_HORIZONTAL);
        view.scrollX = scroll;
        view.RenderRulers();
        const std::vector<MAT_SCALE_LABEL> labels = view.ListRulerLabels(true);
        ASSERT_EQ(labels.size(), 13u);
        for (int i = 0; i <= 12; ++i) {
            EXPECT_EQ(labels[i].value, i);
            EXPECT_NEAR((labels[i].box.left + labels[i].box.right) / 2.0, view.matOriginX + 96 * i,
                        1.0);
        }
        const int origin = view.matOriginX - scroll;
        std::vector<int> all, whole;
        // Twelve inches give 49 quarter-inch ticks and 13 long ones. The scans run a few pixels
        // past both ends, so a stray tick before 0 or after 12 would show up as well.
        for (int k = 0; k <= 48; ++k) all.push_back(origin + 24 * k);
        for (int k = 0; k <= 12; ++k) whole.push_back(origin + 96 * k);
        // Short ticks reach up to three quarters of the strip, long ones to half.
        EXPECT_EQ(DarkColumns(17, origin - 5, origin + 96 * 12 + 5), all);
        EXPECT_EQ(DarkColumns(12, origin - 5, origin + 96 * 12 + 5), whole);
    }
}

TEST_F(RulerFixture, MillimetresLabelEachCentimetreAndTicksDoubleAtZoomTwo) {
    document.displayUnits = UNITS_MILLIMETRES;
    struct Case {
        double zoom;
        int ticksPerCentimetre;
    } cases[] = {{1.0, 5}, {2.0, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        Layout(1400, 300, 12, 6, c.zoom, MAT_HORIZONTAL);
        view.RenderRulers();
        const std::vector<MAT_SCALE_LABEL> labels = view.ListRulerLabels(true);
        ASSERT_EQ(labels.size(), 31u);  // 0 to 30 centimetres on 12 inches
        for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i].value, 10 * int(i));
        const double centimetre = 96 * c.zoom / 2.54;
        const int origin = view.matOriginX;
        // One past the tick at 3 centimetres. At zoom 1 that tick is 113.4 pixels in and the scan
        // stops before origin + 114, finding 3 * 5 + 1 = 16 dark columns with the tick at 0. A
        // tick two columns wide would spoil the count.
        const int end = origin + static_cast<int>(3 * centimetre) + 1;
        EXPECT_EQ(DarkColumns(17, origin, end).size(), 3u * c.ticksPerCentimetre + 1);
        EXPECT_EQ(DarkColumns(12, origin, end).size(), 4u);
    }
}

TEST_F(RulerFixture, StripsTakeTheDesktopsWindowColours) {
    // A dark desktop: light ticks and numbers on a dark strip.
    const platform::winsys::SystemColor dark[] = {
        {platform::COLOR_WINDOW, platform::RGB(45, 45, 45)},
        {platform::COLOR_WINDOWTEXT, platform::RGB(238, 238, 236)},
    };
    platform::winsys::SetSystemColors(dark);
    // Puts the colours back however the test ends, because other tests here look for dark ticks on
    // white.
    struct Restore {
        ~Restore() { platform::winsys::ResetSystemColors(); }
    } restore;
    Layout(1400, 300, 12, 6, 1.0, MAT_HORIZONTAL);
    view.RenderRulers();
    cairo_surface_t* h = Drawn(view.hRulerSurface);
    cairo_surface_t* v = Drawn(view.vRulerSurface);
    // Ticks are 24 pixels apart at zoom 1, so 12 pixels past the origin is midway between two of
    // them.
    const int origin = view.matOriginX;
    // Between ticks, and on the long tick at each inch.
    EXPECT_EQ(RgbAt(h, origin + 12, 14), (Rgb{45, 45, 45}));
    EXPECT_EQ(RgbAt(v, 3, view.matOriginY + 12), (Rgb{45, 45, 45}));
    EXPECT_EQ(RgbAt(h, origin + 96, 17), (Rgb{238, 238, 236}));
    // The strip's inner edge.
    EXPECT_EQ(RgbAt(h, origin + 12, view.rulerSize - 1), (Rgb{238, 238, 236}));
}

TEST_F(RulerFixture, GuidelinesAreMarkedWhereTheyLieOnTheMat) {
    auto horizontal = std::make_unique<CQZ_MivoGuideline>();
    horizontal->direction = GUIDELINE_HORIZONTAL;
    horizontal->y = 2.0;
    horizontal->colour.SetRgb(1, 0, 0);
    auto vertical = std::make_unique<CQZ_MivoGuideline>();
    vertical->direction = GUIDELINE_VERTICAL;
    vertical->x = 1.5;
    vertical->colour.SetRgb(1, 0, 0);
    ASSERT_TRUE(page->guidelines->Add(horizontal));
    ASSERT_TRUE(page->guidelines->Add(vertical));
    // Looser than pure red: a mark blended half with white, about 255, 128, 128, still passes.
    auto reddish = [](const Rgb& p) { return p.red > 200 && p.green < 160 && p.blue < 160; };
    for (const std::int32_t units : {UNITS_INCHES, UNITS_CENTIMETRES, UNITS_MILLIMETRES}) {
        for (const double zoom : {1.0, 1.5}) {
            SCOPED_TRACE(::testing::Message() << "units " << units << " zoom " << zoom);
            document.displayUnits = units;
            Layout(900, 700, 6, 4, zoom, MAT_HORIZONTAL);
            // Moves the rows only: at zoom 1.5 the horizontal guideline is expected 2 * 96 * 1.5 -
            // 10 = 278 pixels below the mat's origin.
            view.scrollY = 10;
            view.RenderRulers();
            double x = 0, y = 0;
            view.DocumentToView(1.5, 2.0, x, y);
            cairo_surface_t* v = Drawn(view.vRulerSurface);
            cairo_surface_t* h = Drawn(view.hRulerSurface);
            // Dashed two on, two off from the strip's outer edge.
            const int row = static_cast<int>(y), column = static_cast<int>(x);
            // The line may fall on either side of a pixel boundary, so this row or the one above
            // it will do. Rows +3 and -4 are equally far from that boundary and must be clear.
            EXPECT_TRUE(reddish(RgbAt(v, 0, row)) || reddish(RgbAt(v, 0, row - 1)));
            EXPECT_EQ(RgbAt(v, 2, row), kWhite);
            EXPECT_FALSE(reddish(RgbAt(v, 0, row + 3)) || reddish(RgbAt(v, 0, row - 4)));
            EXPECT_TRUE(reddish(RgbAt(h, column, 0)) || reddish(RgbAt(h, column - 1, 0)));
        }
    }
}

TEST_F(RulerFixture, PointerMarksStayOutOfTheCornerSquare) {
    Layout(400, 300, 3, 2, 1.0, MAT_HORIZONTAL);
    // With the pointer far above and left of the window, its marks are held at column and row r,
    // the first ones past the corner.
    view.hotspotX = view.hotspotY = -100000;
    view.RedrawView(MAT_REDRAW_NONE);
    cairo_surface_t* s = Drawn(view.screenSurface);
    const int r = view.rulerSize;
    auto red = [](const Rgb& p) { return p.red > 200 && p.green < 80 && p.blue < 80; };
    EXPECT_TRUE(red(RgbAt(s, r, 0)));
    EXPECT_TRUE(red(RgbAt(s, 0, r)));
    for (int y = 0; y < r; ++y) {
        for (int x = 0; x < r; ++x) ASSERT_FALSE(red(RgbAt(s, x, y))) << x << ", " << y;
    }
}

TEST_F(RulerFixture, HiddenRulersComposeNothingAndKeepTheirStrips) {
    Layout(400, 300, 3, 2, 1.0, MAT_HORIZONTAL);
    // Blue left on the screen means that nothing was composed there, and green left in the strip
    // means that the strip was not rendered again.
    FillDrawSurface(&view.screenSurface, platform::RGB(0, 0, 255));
    FillDrawSurface(&view.hRulerSurface, platform::RGB(0, 255, 0));
    view.hotspotX = view.hotspotY = -100000;  // the pointer's marks in column and row 20
    view.SetShowRulers(false, false);
    view.DrawRulerMarks(false);
    EXPECT_EQ(RgbAt(Drawn(view.screenSurface), 100, 5), (Rgb{0, 0, 255}));
    EXPECT_EQ(RgbAt(Drawn(view.hRulerSurface), 100, 5), (Rgb{0, 255, 0}));
    // Turns on the horizontal strip alone. The green that now reaches the screen is the strip's
    // old content, kept while it was hidden.
    view.SetShowRulers(true, false);
    view.DrawRulerMarks(false);
    EXPECT_EQ(RgbAt(Drawn(view.screenSurface), 100, 5), (Rgb{0, 255, 0}));
}

TEST_F(RulerFixture, GripDragsShowTheSelectionsExtent) {
    Layout(600, 400, 4, 3, 1.0, MAT_HORIZONTAL);
    page->selection = std::make_unique<SELECTION_SET>(page);
    auto* square = new CQZ_MivoObjectShape;
    square->outline.AddRectangle(BOX_2D{96 * 1.1, 96 * 1.2, 96 * 1.9, 96 * 2.1});
    square->ApplyIdentityPathTransform(TRANSFORM_NONE);
    ASSERT_TRUE(page->AddObject(square, ADD_OBJECT_NONE, nullptr));
    page->selection->Add(square, false, false);
    const Rgb band{195, 195, 195};  // 0x888888 at half opacity over white
    auto near = [](const Rgb& a, const Rgb& b) {
        return std::abs(a.red - b.red) <= 2 && std::abs(a.blue - b.blue) <= 2;
    };
    for (const int mode : {0, 1, 2, 5, 8, 9}) {
        SCOPED_TRACE(mode);
        view.dragMode = mode;
        view.RedrawView(MAT_REDRAW_NONE);
        cairo_surface_t* s = Drawn(view.screenSurface);
        double x = 0, y = 0;
        // Inside the square on both axes and between the ticks at 1.5 and 1.75 inches, so no tick
        // covers the band at the pixels read.
        view.DocumentToView(1.6, 1.6, x, y);
        const bool shown = mode >= 2 && mode <= 8;
        EXPECT_EQ(near(RgbAt(s, static_cast<int>(x), 12), band), shown);
        EXPECT_EQ(near(RgbAt(s, 5, static_cast<int>(y)), band), shown);
        view.DocumentToView(2.1, 2.3, x, y);  // beside the selection
        EXPECT_EQ(RgbAt(s, static_cast<int>(x), 12), kWhite);
    }
    view.dragMode = 0;
    page->selection->Clear();
}

}  // namespace
