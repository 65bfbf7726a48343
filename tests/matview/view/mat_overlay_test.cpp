// The selection overlay: the frame, its centre cross and the eight grips
// where they belong (expected pictures for both grip modes), the grips' hit
// test, thin selections, temporary objects, the node tool, and the crop and
// distort tools' frames with their active grips.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <functional>

#include "mat_input_fixture.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "support/image_compare.h"

using namespace platform;
using testing_support::Rgb;
using testing_support::RgbAt;

namespace {

// The crop and distort tests expect grey, 0x88 in each channel, on idle grips and blue on the
// active one.
const Rgb kOverlayWhite{255, 255, 255};
const Rgb kOverlayGrey{136, 136, 136};
const Rgb kOverlayBlue{0, 0, 255};

// A shape of the rectangle in document units (96 an inch), no fill or stroke.
std::unique_ptr<CQZ_MivoObjectShape> OverlayRect(double x0, double y0, double x1, double y1) {
    // The caller owns the result: Select hands it on to the page, while the temporary object test
    // keeps it and lends the view a bare pointer.
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    shape->outline.AddRectangle(BOX_2D{x0, y0, x1, y1});
    shape->strokeType = 0;
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

// The tests draw either on this surface of 300 by 250 pixels or on the view's own screen surface.
// It starts white, so a pixel of another colour is ink from the overlay.
struct OverlayFixture : MatInputFixture {
    OverlayFixture() {
        InitDrawSurface(&surface);
        EXPECT_TRUE(SetupDrawSurface(&surface, 300, 250, DRAW_SURFACE_IMAGE));
        FillDrawSurface(&surface, 0xFFFFFF);
    }
    ~OverlayFixture() override {
        // A test's local temporary object is already gone when this runs. Passing false drops the
        // pointers without deleting, so a dead object is not freed a second time.
        view.ClearTemporaryObjects(false);
        FreeDrawSurface(&surface);
    }
    // Puts the object on the page and then into the selection. The bare pointer has to be taken
    // first, because release() leaves the unique_ptr empty.
    CQZ_MivoObject* Select(std::unique_ptr<CQZ_MivoObject> object) {
        CQZ_MivoObject* added = object.get();
        EXPECT_TRUE(page->AddObject(object.release(), ADD_OBJECT_NONE, nullptr));
        page->selection->Add(added, false, false);
        return added;
    }
    cairo_surface_t* Drawn() {
        // Cairo may hold back drawing, so the surface is flushed before its pixels are read.
        cairo_surface_flush(surface.surface);
        return surface.surface;
    }
    // Counts the pixels that are not white. The mask drops the top byte, which carries no colour,
    // so 0xFFFFFFFF and 0x00FFFFFF both count as blank.
    int Inked() {
        return testing_support::CountPixels(Drawn(), testing_support::AreaOf(Drawn()),
                                            [](std::uint32_t p) { return (p & 0xFFFFFF) != 0xFFFFFF; });
    }
    DRAW_SURFACE surface;
};

TEST_F(OverlayFixture, GripsAreDrawnWhereTheyBelong) {
    // Half an inch in from the mat's corner, an inch wide and half an inch high.
    Select(OverlayRect(48, 48, 144, 96));
    struct Case {
        std::int32_t gripMode;
        const char* picture;
    } cases[] = {
        {0, "mat_overlay_icon_grips.png"},
        {1, "mat_overlay_square_grips.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // The grip mode is a global preference, so it is set before each drawing and holds for the
        // whole process until the next change.
        CQZ_Preferences::Global().grip_mode = c.gripMode;
        // The icons are drawn through the device context of the view's
        // screen surface.
        FillDrawSurface(&view.screenSurface, 0xFFFFFF);
        // Both modes draw on the same surface. Without the white fill before this call, the icons
        // of the first case would still show in the picture of the second.
        view.DrawOverlay(&view.screenSurface);
        cairo_surface_flush(view.screenSurface.surface);
        EXPECT_TRUE(testing_support::MatchesExpectedImage(view.screenSurface.surface, c.picture));
    }
}

TEST_F(OverlayFixture, GripRectanglesFollowTheFrame) {
    Select(OverlayRect(48, 48, 144, 96));
    // The grips run clockwise from the top left: index 1 is top middle, 3 middle right, 4 bottom
    // right and 7 middle left. In mode 1 a square of 6 pixels is centred on its frame point by an
    // offset of -3. In mode 0 an icon of 32 pixels lies outside the frame: the top-left one is
    // moved by -32 both ways, so its inner corner touches the frame's corner, and the bottom-right
    // one is not moved at all.
    struct Case {
        std::int32_t gripMode;
        int size;
        // Each grip's top-left corner relative to the frame: a multiple of
        // the frame's width and height plus pixels.
        double fx[kMatGripCount], px[kMatGripCount], fy[kMatGripCount], py[kMatGripCount];
    } cases[] = {
        {1, 6, {0, .5, 1, 1, 1, .5, 0, 0}, {-3, -3, -3, -3, -3, -3, -3, -3},
         {0, 0, 0, .5, 1, 1, 1, .5}, {-3, -3, -3, -3, -3, -3, -3, -3}},
        {0, 32, {0, .5, 1, 1, 1, .5, 0, 0}, {-32, -16, 0, 0, 0, -16, -32, -32},
         {0, 0, 0, .5, 1, 1, 1, .5}, {-32, -32, -32, -16, 0, 0, 0, -16}},
    };
    for (const Case& c : cases) {
        CQZ_Preferences::Global().grip_mode = c.gripMode;
        double frame[4];
        std::array<RECT, kMatGripCount> grips{};
        // The frame comes back as left, top, width and height in view pixels. The test stops here
        // on failure, since the later checks all build on these values.
        ASSERT_TRUE(view.GetSelectionGrips(frame, grips));
        // The shape starts at 48 units, half an inch, so its left edge is 48 pixels from the mat's
        // origin, less the scroll. Its width is 144 - 48 = 96 and its height 96 - 48 = 48.
        EXPECT_DOUBLE_EQ(frame[0], 96 * 0.5 + view.matOriginX - view.scrollX);
        EXPECT_DOUBLE_EQ(frame[2], 96.0);
        EXPECT_DOUBLE_EQ(frame[3], 48.0);
        for (int i = 0; i < kMatGripCount; ++i) {
            SCOPED_TRACE(::testing::Message() << "mode " << c.gripMode << " grip " << i + 1);
            EXPECT_EQ(grips[i].left, static_cast<int>(frame[0] + c.fx[i] * frame[2] + c.px[i]));
            // For the middle-right icon in mode 0 this gives frame top + 0.5 * 48 - 16, so the
            // icon starts 8 pixels below the frame's top and is centred on its side.
            EXPECT_EQ(grips[i].top, static_cast<int>(frame[1] + c.fy[i] * frame[3] + c.py[i]));
            EXPECT_EQ(grips[i].right - grips[i].left, c.size);
            EXPECT_EQ(grips[i].bottom - grips[i].top, c.size);
        }
    }
}

TEST_F(OverlayFixture, HitTestFindsTheGripUnderThePoint) {
    Select(OverlayRect(48, 48, 144, 96));
    CQZ_Preferences::Global().grip_mode = 0;
    double frame[4];
    std::array<RECT, kMatGripCount> icons{};
    ASSERT_TRUE(view.GetSelectionGrips(frame, icons));
    // The letters stand for the frame's edges in whole pixels: d is left, b top, r right and btm
    // bottom.
    const int d = static_cast<int>(frame[0]), b = static_cast<int>(frame[1]);
    const int r = d + 96, btm = b + 48;
    // The top-left icon covers d - 32 to d - 1 across and b - 32 to b - 1 down, so its own corner
    // hits but the point (d, b) does not. The bottom-right icon starts at r and btm, which makes r
    // + 31 and btm + 31 its last pixel. The bottom-middle icon runs from d + 32 to d + 63, so d +
    // 40 is inside.
    struct Case {
        const char* what;
        int x, y;
        std::int32_t grip;
    } cases[] = {
        {"outside above-left corner", d - 16, b - 16, MAT_GRIP_TOP_LEFT},
        {"icon's own corner", d - 32, b - 32, MAT_GRIP_TOP_LEFT},
        {"right and bottom edges excluded", d, b, MAT_GRIP_NONE},
        {"top middle", d + 48, b - 1, MAT_GRIP_TOP_MIDDLE},
        {"top right", r + 5, b - 5, MAT_GRIP_TOP_RIGHT},
        {"middle right", r + 1, b + 24, MAT_GRIP_MIDDLE_RIGHT},
        {"bottom right", r + 31, btm + 31, MAT_GRIP_BOTTOM_RIGHT},
        {"bottom middle", d + 40, btm + 10, MAT_GRIP_BOTTOM_MIDDLE},
        {"bottom left", d - 1, btm, MAT_GRIP_BOTTOM_LEFT},
        {"middle left", d - 10, b + 24, MAT_GRIP_MIDDLE_LEFT},
        {"inside the frame", d + 30, b + 20, MAT_GRIP_NONE},
        {"far away", d - 100, b, MAT_GRIP_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HitTestGripRects(icons, c.x, c.y), c.grip);
    }
    // The squares of grip_mode 1 sit on the frame itself.
    const auto squares = SelectionGripRects(frame[0], frame[1], frame[2], frame[3], 1);
    // A square reaches from 3 pixels before its frame point to 2 pixels after it. The results are
    // therefore the reverse of the icons: the frame's corner hits, and the point 16 pixels outside
    // it misses.
    EXPECT_EQ(HitTestGripRects(squares, d, b), MAT_GRIP_TOP_LEFT);
    EXPECT_EQ(HitTestGripRects(squares, r, btm), MAT_GRIP_BOTTOM_RIGHT);
    EXPECT_EQ(HitTestGripRects(squares, d - 16, b - 16), MAT_GRIP_NONE);
}

TEST_F(OverlayFixture, WhatTheOverlayShowsDependsOnToolAndSelection) {
    CQZ_Preferences::Global().grip_mode = 1;
    // A horizontal line: no height, yet a frame 0.05 inch high.
    Select(OverlayRect(48, 48, 144, 48));
    double frame[4];
    std::array<RECT, kMatGripCount> grips{};
    // Without a substitute height the frame of a flat line would collapse and its top and bottom
    // grips would lie on one another. The height used is 0.05 inch, or 4.8 pixels here.
    ASSERT_TRUE(view.GetSelectionGrips(frame, grips));
    EXPECT_DOUBLE_EQ(frame[3], 96 * 0.05);

    // The corner of the top-left square lies 3 pixels left of and above the frame, so ink there
    // comes from the grip and not from the frame's line.
    const int gripX = grips[0].left, gripY = grips[0].top;  // the square's outline
    // Ten pixels along the top edge is clear of the top-left square, which ends 2 pixels past the
    // corner. Ink here can therefore be put down to the frame alone.
    const int frameX = static_cast<int>(frame[0]) + 10, frameY = static_cast<int>(frame[1]);
    struct Case {
        const char* what;
        std::int32_t tool;
        bool temporary;
        bool frameShown, gripsShown;
    } cases[] = {
        {"select tool", TOOL_TYPE_ARROW, false, true, true},
        {"node tool: frame only", TOOL_TYPE_ARROW_NODE, false, true, false},
        {"pen tool: frame only", TOOL_TYPE_DRAW_BEZIER, false, true, false},
        {"temporary objects shown", TOOL_TYPE_ARROW, true, false, false},
    };
    // The view's list holds a bare pointer, so this object has to outlive the loop and stays owned
    // by the test.
    auto temporary = OverlayRect(0, 0, 10, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.toolType = c.tool;
        if (c.temporary) view.AddTemporaryObject(temporary.get(), MAT_LIST_FRONT);
        // Each case needs a blank surface, or the frame of an earlier tool would be taken for its
        // own.
        FillDrawSurface(&surface, 0xFFFFFF);
        view.DrawOverlay(&surface);
        // The dash starts with ink at the frame's left end.
        EXPECT_EQ(RgbAt(Drawn(), frameX, frameY) != kOverlayWhite, c.frameShown);
        EXPECT_EQ(RgbAt(Drawn(), gripX, gripY) != kOverlayWhite, c.gripsShown);
        // Empties the list, if the case filled it, so that a later case would not find its overlay
        // suppressed. False leaves the object to the unique_ptr.
        view.ClearTemporaryObjects(false);
    }
}

TEST_F(OverlayFixture, NothingIsFramedWithoutSelectedObjects) {
    struct Case {
        const char* what;
        // Prepares the selection after it has been cleared. The group of the second case is truly
        // selected, but having no children it gives nothing to put a frame around.
        std::function<void()> set;
    } cases[] = {
        {"nothing selected", [] {}},
        {"an empty group", [&] { Select(std::make_unique<CQZ_MivoObjectGroup>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        page->selection->Clear();
        c.set();
        FillDrawSurface(&surface, 0xFFFFFF);
        view.DrawOverlay(&surface);
        EXPECT_EQ(Inked(), 0);
    }
}

TEST_F(OverlayFixture, CropFrameShadesOutsideAndShowsTheActiveGrip) {
    // Gives the view the same size as the fixture's surface. This test draws on the view's own
    // screen surface, so the frame and the shaded points around it have to fit there.
    view.OnSize(300, 250);
    RecordingTool* crop = Tool(TOOL_TYPE_CROP);
    // The crop overlay takes the active grip from the tool and the frame from its argument. Bottom
    // right is therefore the one grip expected in blue.
    crop->gripSize = 8;
    crop->activeGrip = MAT_GRIP_BOTTOM_RIGHT;
    FillDrawSurface(&view.pageSurface, 0xFFFFFF);
    // The order is left, top, right, bottom. At 96 pixels an inch the frame is 96 wide and 48
    // high.
    const double rect[4] = {0.5, 0.5, 1.5, 1.0};  // inches
    view.DrawCropOverlay(&view.screenSurface, rect);
    cairo_surface_t* screen = view.screenSurface.surface;
    cairo_surface_flush(screen);
    double x0, y0, x1, y1;
    view.DocumentToView(rect[0], rect[1], x0, y0);
    view.DocumentToView(rect[2], rect[3], x1, y1);
    // The centre gives the middle grips' positions. The point tested inside the frame is moved off
    // it by (-20, +10), which keeps it clear of the middle of the frame and of the grips on its
    // edges.
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    struct Case {
        const char* what;
        double x, y;
        Rgb colour;
    } cases[] = {
        {"top-left grip", x0, y0, kOverlayGrey},     {"top-middle grip", cx, y0, kOverlayGrey},
        {"middle-right grip", x1, cy, kOverlayGrey}, {"bottom-right grip (active)", x1, y1, kOverlayBlue},
        {"bottom-left grip", x0, y1, kOverlayGrey},  {"middle-left grip", x0, cy, kOverlayGrey},
        {"inside the frame", cx - 20, cy + 10, kOverlayWhite},
        // White under 0x505050 at half strength.
        {"shaded left", x0 - 20, cy, Rgb{167, 167, 167}},
        {"shaded above", cx + 10, y0 - 20, Rgb{167, 167, 167}},
        {"shaded below right", x1 + 20, y1 + 20, Rgb{167, 167, 167}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rgb got = RgbAt(screen, static_cast<int>(c.x), static_cast<int>(c.y));
        // The shade works out as (255 + 80) / 2 = 167.5, so the exact value depends on rounding.
        // The tolerance of 2 absorbs that.
        EXPECT_NEAR(got.red, c.colour.red, 2);
        EXPECT_NEAR(got.green, c.colour.green, 2);
        EXPECT_NEAR(got.blue, c.colour.blue, 2);
    }
}

TEST_F(OverlayFixture, DistortFrameShowsItsFourCornersAndTheActiveOne) {
    Select(OverlayRect(48, 48, 144, 96));
    RecordingTool* distort = Tool(TOOL_TYPE_DISTORT);
    // Four x, y pairs in inches, clockwise from the top left. The lower two are skewed away from
    // the selected rectangle, so the test passes only if the corners are taken from the tool.
    const double corners[8] = {0.5, 0.5, 1.5, 0.5, 1.6, 1.1, 0.4, 1.0};
    std::copy(corners, corners + 8, distort->corners);
    distort->gripSize = 6;
    // The active grip counts from 1, unlike the loop index below: 3 means the pair at index 2, the
    // corner (1.6, 1.1).
    distort->activeGrip = 3;
    // DrawOverlay picks the kind of frame by the view's tool type, so setting up the tool alone
    // would not be enough.
    view.toolType = TOOL_TYPE_DISTORT;
    view.DrawOverlay(&surface);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        double x, y;
        view.DocumentToView(corners[2 * i], corners[2 * i + 1], x, y);
        EXPECT_EQ(RgbAt(Drawn(), static_cast<int>(x), static_cast<int>(y)),
                  i + 1 == 3 ? kOverlayBlue : kOverlayGrey);
    }
    // With nothing selected there is no frame.
    page->selection->Clear();
    // Wipes the frame drawn above, since the check below counts ink over the whole surface.
    FillDrawSurface(&surface, 0xFFFFFF);
    view.DrawOverlay(&surface);
    EXPECT_EQ(Inked(), 0);
}

TEST_F(OverlayFixture, GripIconSetsFollowTheGripMode) {
    ASSERT_EQ(view.gripIcons.size(), 19u);
    for (HICON icon : view.gripIcons) EXPECT_NE(icon, nullptr);
    view.LoadGripIcons(0);
    // This has to be a copy taken before the other set is loaded, because LoadGripIcons changes
    // the view's own order in place.
    const auto standard = view.gripIconOrder;
    view.LoadGripIcons(1);
    EXPECT_EQ(view.gripIconSet, 1);
    // Middle-right, bottom-middle and bottom-right are shared; the others differ.
    for (int i = 0; i < kMatGripCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(view.gripIconOrder[i], nullptr);
        // The indexes follow the icons' own order, not that of the grip rectangles: 4 is middle
        // right here but bottom right there.
        const bool shared = i == 4 || i == 6 || i == 7;
        EXPECT_EQ(view.gripIconOrder[i] == standard[i], shared);
    }
}

}  // namespace
