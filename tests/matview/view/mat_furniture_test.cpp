// The mat's furniture: grid, cake circles, edge ticks and numbers, captions
// and the shading of what the cutter cannot reach, drawn on a white canvas
// and found again by their pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "mat_drawing_fixture.h"

namespace {

using platform::RECT;
using testing_support::Rgb;
using testing_support::RgbAt;

// The drawing calls take these packed colours, while the Rgb constants below are what the pixels
// are compared with.
constexpr std::uint32_t kRedRef = platform::RGB(255, 0, 0);
constexpr std::uint32_t kBlueRef = platform::RGB(0, 0, 255);
const Rgb kWhite{255, 255, 255};
const Rgb kRed{255, 0, 0};
const Rgb kBlue{0, 0, 255};

// Each channel may differ by the tolerance by itself: (252, 3, 3) still counts as red, (251, 0, 0)
// does not.
bool Near(const Rgb& a, const Rgb& b, int tolerance = 3) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

struct FurnitureFixture : MatDrawingFixture {
    // The canvas has to be initialised before Blank sizes it for the first time; Blank may then be
    // called again for each case.
    FurnitureFixture() { InitDrawSurface(&canvas); }
    ~FurnitureFixture() override { FreeDrawSurface(&canvas); }
    // Gives a case a white canvas of its own size. The returned surface belongs to canvas, so
    // callers do not destroy it.
    cairo_surface_t* Blank(int width, int height) {
        SetupDrawSurface(&canvas, width, height, DRAW_SURFACE_IMAGE);
        FillDrawSurface(&canvas, platform::RGB(255, 255, 255));
        return canvas.surface;
    }
    // Positions along row y (or column x) whose pixel has the colour.
    std::vector<int> Find(bool alongRow, int at, int from, int to, const Rgb& colour,
                          int tolerance = 3) {
        // The scan covers from up to but not including to, and lists positions in rising order as
        // canvas coordinates, so two results can be compared directly.
        cairo_surface_t* s = Drawn(canvas);
        std::vector<int> found;
        for (int i = from; i < to; ++i) {
            if (Near(alongRow ? RgbAt(s, i, at) : RgbAt(s, at, i), colour, tolerance)) {
                found.push_back(i);
            }
        }
        return found;
    }
    DRAW_SURFACE canvas;
};

TEST_F(FurnitureFixture, GridDrawsMinorLinesBetweenTheMajorOnes) {
    struct Case {
        double spacing;
        int subdivisions;
        bool drawn;
    } cases[] = {{1.0, 4, true},  {1.0, 0, true},  {1.0, 1, true}, {0.5, 2, true}, {0.0, 4, false},
                 // A stored spacing finer than a pixel (or not a number) draws
                 // nothing rather than millions of lines.
                 {1e-9, 4, false}, {std::nan(""), 4, false}, {HUGE_VAL, 4, false}};
    // 288 pixels are 3 inches at 96 to the inch, matching the extent set below; the offset of 10
    // shows whether lines start at the box and not at the canvas edge.
    const RECT r{10, 10, 10 + 288, 10 + 288};
    view.zoom = 1.0;
    view.matExtentX = view.matExtentY = 3.0;
    prefs().show_grid = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.spacing << " / " << c.subdivisions);
        prefs().user_grid_hdistance = c.spacing;
        prefs().user_grid_hsubdivisions = c.subdivisions;
        Blank(320, 320);
        view.DrawGrid(r, kRedRef, kBlueRef, &canvas);
        std::vector<int> major, minor;
        if (c.drawn) {
            const double e = 96 * c.spacing;
            // Major lines include both edges of the box: a spacing of 1.0 gives 10, 106, 202 and
            // 298.
            for (int k = 0; k * e <= 288; ++k) major.push_back(10 + static_cast<int>(k * e));
            const int n = c.subdivisions;
            // With 0 or 1 subdivisions the test of n ends the loop before anything is divided by
            // n. With 4 at a spacing of 1.0 the lines lie 24 pixels apart, at 34, 58 and 82, and
            // every fourth is left out because a major line is there.
            for (int k = 1; n > 1 && k * e / n < 288; ++k) {
                if (k % n != 0) minor.push_back(10 + static_cast<int>(k * e / n));
            }
        }
        // A row and a column that no line of the other direction crosses.
        for (bool alongRow : {true, false}) {
            SCOPED_TRACE(alongRow ? "columns" : "rows");
            // For that 24-pixel step, position 151 falls between the lines at 130 and 154, so the
            // scan does not run along a line. When nothing is to be drawn both lists are empty.
            EXPECT_EQ(Find(alongRow, 151, 0, 320, kBlue), major);
            EXPECT_EQ(Find(alongRow, 151, 0, 320, kRed), minor);
        }
    }
    // The spacing is valid again here, so the empty result comes from the preference alone.
    prefs().show_grid = false;
    prefs().user_grid_hdistance = 1.0;
    Blank(320, 320);
    view.DrawGrid(r, kRedRef, kBlueRef, &canvas);
    EXPECT_EQ(Find(true, 151, 0, 320, kBlue), std::vector<int>{});
}

TEST_F(FurnitureFixture, CakeCirclesAreWholeAndHalfInchesFromTheCentre) {
    struct Case {
        int inchesX, inchesY;
    } cases[] = {{12, 12}, {12, 6}, {24, 12}, {3, 3}};
    prefs().show_mat_cake_circles = true;
    view.zoom = 1.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.inchesX << " x " << c.inchesY);
        view.matInchesX = c.inchesX;
        view.matInchesY = c.inchesY;
        Blank(1300, 24);
        // The centre falls on (0.5, 12.5) of pixel (0, 12): each circle crosses
        // that row through the middle of one pixel.
        view.DrawCakeCircles(RECT{-575, -563, 576, 588}, kRedRef, kBlueRef, &canvas);
        // The shorter side sets the number of circles, and the division drops a remainder: 12 x 6
        // gives 3, and 3 x 3 gives 1.
        const int last = std::min(c.inchesX, c.inchesY) / 2;  // 12 x 12: circles of 1 to 6
        std::vector<int> whole, half;
        for (int k = 1; k <= last; ++k) whole.push_back(96 * k);
        // Half-inch circles lie between whole ones, so the first is at 1.5 inches (pixel 144) and
        // none lies outside the last whole circle. 12 x 6 has them at 144 and 240, 3 x 3 has none.
        // The scans start at pixel 1 to leave out the centre.
        for (int k = 1; k < last; ++k) half.push_back(96 * k + 48);
        EXPECT_EQ(Find(true, 12, 1, 1300, kBlue), whole);
        // Red at 0.7 over white.
        EXPECT_EQ(Find(true, 12, 1, 1300, Rgb{255, 77, 77}, 3), half);
    }
    prefs().show_mat_cake_circles = false;
    Blank(1300, 24);
    view.DrawCakeCircles(RECT{-575, -563, 576, 588}, kRedRef, kBlueRef, &canvas);
    EXPECT_EQ(Find(true, 12, 1, 1300, kBlue), std::vector<int>{});
}

// The mat body and its edge rectangles as the standard mat lays them out.
struct EdgeRects {
    // Each rectangle spans two opposite edge bands with the mat between them: column holds the
    // left and right bands, row the top and bottom ones.
    RECT column, row;
};
EdgeRects EdgeRectsOf(const CQZ_MivoControlMatUI& v) {
    // Borders and edges cancel out along the mat: at zoom 1 and an extent of 5 by 4 the column is
    // 384 pixels high and the row 480 wide, whatever the border and edge sizes are.
    const double p = 96 * v.zoom;
    const RECT body{16, 16, 16 + static_cast<int>(p * v.matExtentX + 2 * v.borderX + 2 * v.edgeX),
                    16 + static_cast<int>(p * v.matExtentY + 2 * v.borderY + 2 * v.edgeY)};
    return {RECT{body.left + v.borderX, body.top + v.borderY + v.edgeY, body.right - v.borderX,
                 body.bottom - v.borderY - v.edgeY},
            RECT{body.left + v.borderX + v.edgeX, body.top + v.borderY,
                 body.right - v.borderX - v.edgeX, body.bottom - v.borderY}};
}

TEST_F(FurnitureFixture, EdgeTicksOfOppositeEdgesCoverTheSameRange) {
    struct Case {
        std::int32_t units;
        double zoom;
        // Millimetre ticks get closer as the zoom grows: one every 2 mm at zoom 1, one every
        // millimetre at zoom 2.
        double perInch;  // ticks an inch
    } cases[] = {{UNITS_INCHES, 1.0, 4},
                 {UNITS_CENTIMETRES, 1.0, 5 * 2.54},
                 {UNITS_MILLIMETRES, 1.0, 5 * 2.54},
                 {UNITS_MILLIMETRES, 2.0, 10 * 2.54}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "units " << c.units << " zoom " << c.zoom);
        document.displayUnits = c.units;
        // Has to come before EdgeRectsOf, which reads the extents, borders and edges from the
        // view.
        Layout(100, 100, 5, 4, c.zoom, MAT_HORIZONTAL);
        const EdgeRects rects = EdgeRectsOf(view);
        const double p = 96 * c.zoom;
        // The extra 250 pixels leave room for the offset of 16 and for the borders and edge bands
        // on both sides.
        Blank(static_cast<int>(p * 5 + 250), static_cast<int>(p * 4 + 250));
        view.DrawEdgeTicks(rects.column, rects.row, kBlueRef, p, &canvas);
        const RECT& a = rects.column;
        const RECT& b = rects.row;
        const int length = static_cast<int>(6 * c.zoom);
        // Each scan runs along an edge a few pixels inside its band, where even the shorter ticks
        // cross it, and so lists the tick positions.
        const auto left = Find(false, a.left + 2, a.top, a.bottom, kBlue);
        const auto right = Find(false, a.right - view.edgeX + 3, a.top, a.bottom, kBlue);
        const auto top = Find(true, b.top + 2, b.left, b.right, kBlue);
        const auto bottom = Find(true, b.bottom - view.edgeY + 3, b.left, b.right, kBlue);
        EXPECT_EQ(left, right);
        EXPECT_EQ(top, bottom);
        // Every tick strictly inside the mat's extent, evenly spaced.
        EXPECT_EQ(static_cast<int>(left.size()), static_cast<int>(std::ceil(4 * c.perInch)) - 1);
        // Rounding up and taking one off leaves out a tick on the far edge itself: 5 inches in
        // quarters give 20 - 1 = 19, and 63.5 steps of 2 mm give 64 - 1 = 63.
        EXPECT_EQ(static_cast<int>(top.size()), static_cast<int>(std::ceil(5 * c.perInch)) - 1);
        // Stops the test here if there are no ticks, because front() on an empty vector is
        // undefined.
        ASSERT_FALSE(left.empty());
        // The first tick lies one step in, not on the edge: 24 pixels for quarter inches, and 96 /
        // 12.7 = 7.56, cut to 7, for steps of 2 mm.
        EXPECT_EQ(left.front(), a.top + static_cast<int>(p / c.perInch));
        // No tick longer than the tick length.
        EXPECT_EQ(Find(false, a.left + 1 + length + 1, a.top, a.bottom, kBlue), std::vector<int>{});
    }
}

TEST_F(FurnitureFixture, EdgeNumbersCountInTheDisplayUnit) {
    struct Case {
        std::int32_t units;
        // How much the number grows from one label to the next. Millimetres are numbered 10, 20,
        // 30 at the places where centimetres read 1, 2, 3.
        int step;
        double perInch;
    } cases[] = {{UNITS_INCHES, 1, 1}, {UNITS_CENTIMETRES, 1, 2.54}, {UNITS_MILLIMETRES, 10, 2.54}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "units " << c.units);
        document.displayUnits = c.units;
        Layout(100, 100, 5, 4, 1.0, MAT_HORIZONTAL);
        const EdgeRects rects = EdgeRectsOf(view);
        // Returns the numbers with their boxes, so values and places can be checked without
        // reading drawn digits.
        const MAT_EDGE_LABELS labels = view.ListEdgeNumbers(rects.column, rects.row, 96);
        const double t = 96 / c.perInch;  // pixels a unit
        // Rows stop before the far edge; columns, whose boxes start half a
        // font size above their unit line, include a number at the far edge.
        const auto expectRow = [&](const std::vector<MAT_SCALE_LABEL>& row, double extent,
                                   bool across) {
            // In inches the 5-inch rows hold 1 to 4, while the 4-inch columns hold 1 to 4 with the
            // last on the far edge. Across in centimetres, 12.7 units round up to 13, less one is
            // 12.
            const int count = across ? static_cast<int>(std::ceil(extent * c.perInch)) - 1
                                     : static_cast<int>(std::floor(
                                           extent * c.perInch + view.edgeFontSize / 2.0 / t));
            // A failed ASSERT leaves just this lambda, so the other rows are still checked.
            ASSERT_EQ(static_cast<int>(row.size()), count);
            for (size_t i = 0; i < row.size(); ++i) {
                // Counting starts at 1, as there is no label for 0 at the corner.
                const int k = static_cast<int>(i) + 1;
                EXPECT_EQ(row[i].value, k * c.step);
                const double centre = across ? (row[i].box.left + row[i].box.right) / 2.0
                                             : (row[i].box.top + row[i].box.bottom) / 2.0;
                const double expected = (across ? rects.row.left : rects.column.top) + k * t;
                // Boxes have whole pixel coordinates but units need not (a centimetre is 37.8
                // pixels), hence the tolerance of one pixel.
                EXPECT_NEAR(centre, expected, 1.0) << "label " << k;
            }
        };
        expectRow(labels.top, 5, true);
        expectRow(labels.bottom, 5, true);
        expectRow(labels.left, 4, false);
        expectRow(labels.right, 4, false);
        // Above and below the edge bands, beside the left and right ones.
        EXPECT_LE(labels.top[0].box.bottom, rects.row.top);
        EXPECT_GE(labels.bottom[0].box.top, rects.row.bottom - view.edgeY - 26);
        EXPECT_LE(labels.left[0].box.right, rects.column.left);
        EXPECT_GT(labels.right[0].box.left, rects.column.right);
    }
}

TEST_F(FurnitureFixture, CaptionsShowInTheFourCorners) {
    view.zoom = 1.0;
    Blank(1000, 300);
    const RECT r{0, 0, 1000, 300};
    view.DrawMatCaptions(CQZ_String::InitFromWide(u"Caption"), r, kBlueRef, &canvas);
    // Counts the pixels in the box that are not pure white, so the soft edges of the letters count
    // as ink too.
    auto inked = [&](const RECT& box) {
        return testing_support::CountPixels(
            Drawn(canvas), {box.left, box.top, box.right - box.left, box.bottom - box.top},
            [](std::uint32_t pixel) { return testing_support::RgbOf(pixel) != Rgb{255, 255, 255}; });
    };
    for (const RECT& corner : {RECT{0, 0, 300, 20}, RECT{700, 0, 1000, 20}, RECT{0, 270, 300, 297},
                               RECT{700, 270, 1000, 297}}) {
        SCOPED_TRACE(::testing::Message() << corner.left << ", " << corner.top);
        // A threshold instead of an exact count keeps the test independent of how the font is
        // rendered.
        EXPECT_GT(inked(corner), 20);
    }
    // Ink in the middle would mean that a caption had left its corner.
    EXPECT_EQ(inked(RECT{300, 30, 700, 260}), 0);
    // A fresh canvas, as the first captions would otherwise be counted again.
    Blank(1000, 300);
    view.DrawMatCaptions(CQZ_String(), r, kBlueRef, &canvas);
    EXPECT_EQ(inked(r), 0);
}

TEST_F(FurnitureFixture, CutAreaShadeCoversWhatTheCutterCannotReach) {
    // 0x66 is 102, and halfway between 102 and 255 is 178.5; the comparison allows 2 either way
    // for rounding.
    const Rgb shaded{178, 178, 178};  // 0x666666 at half opacity over white
    struct Case {
        const char* what;
        double cutWidth, cutHeight;
        std::int32_t orientation;
        // Inside means inside the shade, thus out of the cutter's reach; the outside points must
        // have stayed pure white.
        std::vector<std::pair<int, int>> inside, outside;
    } cases[] = {
        {"wider", 5, 4, MAT_HORIZONTAL, {{550, 200}, {560, 20}}, {{300, 200}, {450, 380}}},
        {"wider and taller, upright", 5, 3, MAT_VERTICAL, {{100, 350}, {550, 100}},
         {{300, 150}, {450, 250}}},
        {"wider and taller, lying", 5, 3, MAT_HORIZONTAL, {{300, 50}, {550, 300}},
         {{300, 300}, {450, 200}}},
        {"taller, upright", 6, 3, MAT_VERTICAL, {{300, 350}}, {{300, 50}, {550, 200}}},
        {"taller, lying", 6, 3, MAT_HORIZONTAL, {{300, 50}}, {{300, 350}, {550, 200}}},
        {"the whole mat", 6, 4, MAT_HORIZONTAL, {}, {{300, 50}, {300, 350}, {550, 200}}},
    };
    view.zoom = 1.0;
    view.matWidth = 6;
    view.matHeight = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Orientation decides which end is out of reach when the mat is taller than the cut area:
        // the shade lies at the bottom on an upright mat and at the top on a lying one. Excess
        // width is shaded on the right in both.
        document.orientation = c.orientation;
        view.cutAreaWidth = c.cutWidth;
        view.cutAreaHeight = c.cutHeight;
        cairo_surface_t* s = Blank(620, 420);
        view.DrawCutAreaShade(RECT{0, 0, 600, 400}, &canvas);
        cairo_surface_flush(s);
        for (const auto& [x, y] : c.inside) EXPECT_TRUE(Near(RgbAt(s, x, y), shaded, 2)) << x << ", " << y;
        for (const auto& [x, y] : c.outside) EXPECT_EQ(RgbAt(s, x, y), kWhite) << x << ", " << y;
    }
}

TEST_F(FurnitureFixture, RollerShadeBandsFollowTheScroll) {
    const Rgb shaded{128, 128, 128};  // black at half opacity over white
    view.zoom = 1.0;
    // The rectangle passed in stays the same in both rounds, so a shift of the bands can only come
    // from the scroll.
    for (const int scroll : {0, 100}) {
        SCOPED_TRACE(scroll);
        view.scrollX = scroll;
        view.scrollY = 0;
        cairo_surface_t* s = Blank(1000, 400);
        view.DrawRollerShade(RECT{100, 0, 1100, 400}, &canvas);
        cairo_surface_flush(s);
        // The mat's left edge on the canvas: 100 unscrolled, 0 after scrolling by 100.
        const int left = 100 - scroll;
        // 68 mm on the left (257.0 pixels), 80 mm on the right (302.4).
        EXPECT_TRUE(Near(RgbAt(s, left + 255, 200), shaded, 2));
        EXPECT_EQ(RgbAt(s, left + 259, 200), kWhite);
        // The mat's right edge is at 1100 unscrolled, beyond the canvas of 1000. Scrolled it is at
        // 1000, so the band starts at 697.6: pixel 999 is shaded and 693 is clear.
        if (scroll == 100) {
            EXPECT_TRUE(Near(RgbAt(s, 999, 200), shaded, 2));
            EXPECT_EQ(RgbAt(s, 995 - 302, 200), kWhite);
        }
        // 12.3 mm at the top (46.5 pixels), 12.7 mm at the bottom (48).
        EXPECT_TRUE(Near(RgbAt(s, 500, 45), shaded, 2));
        // Column 500 is clear of both side bands at either scroll, so just the top and bottom
        // bands show there. The bottom one starts at 400 - 48 = 352, between the two rows checked
        // next.
        EXPECT_EQ(RgbAt(s, 500, 48), kWhite);
        EXPECT_TRUE(Near(RgbAt(s, 500, 353), shaded, 2));
        EXPECT_EQ(RgbAt(s, 500, 350), kWhite);
    }
}

}  // namespace
