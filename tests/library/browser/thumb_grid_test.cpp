/*
 * Drives the thumbnail grid by direct calls in place of window messages, then reads the effect
 * from the grid's own state, from what a fake host recorded and from the pixels of the screen
 * surface. The selection and the scroll position live in the host, so tests write them there and
 * call Layout or Invalidate to have them drawn. Timers are called by hand too, which lets clicks
 * and animations run without waiting. Mouse points follow from the layout: at zoom 1 a cell is 100
 * pixels and a width of 450 gives four columns, so entry 6 is centred on 250, 150.
 */
#include "library/browser/thumb_grid.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "fake_thumb_host.h"
#include "platform/winsys/win_messages.h"

namespace {

using thumb_test::ColorEntry;
using thumb_test::FakeHost;
using thumb_test::MakeFolder;

// The colour at a pixel of an image surface, as COLORREF.
std::uint32_t PixelAt(DRAW_SURFACE* surface, int x, int y) {
    // Cairo may hold back drawing, so the surface is flushed before its memory is read directly.
    cairo_surface_flush(surface->surface);
    const unsigned char* data = cairo_image_surface_get_data(surface->surface);
    const int stride = cairo_image_surface_get_stride(surface->surface);
    // The stride counts bytes and can be larger than width x 4, so rows are stepped by it and not
    // by the width.
    const auto argb = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
    // Cairo keeps red in the high colour byte and COLORREF in the low one, so the two are swapped
    // and the alpha is dropped: 0xFFFF0000, opaque red, becomes 0x000000FF.
    return ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
}

// Reduces the selection to its indices, so that a failed comparison concerns positions only and
// not entry pointers.
std::set<int> Selected(const CQZ_MivoFileEntrySelection& s) {
    std::set<int> out;
    for (const auto& [index, entry] : s.entries) out.insert(index);
    return out;
}

// A designs grid with its host and folder, ready for input. The default size gives four columns,
// so entry i is centred on (i % 4) * 100 + 50 across and (i / 4) * 100 + 50 down while nothing is
// scrolled.
struct Grid {
    explicit Grid(int entries, int width = 450, int height = 300)
        : folder(MakeFolder(entries)), grid(&host, THUMB_KIND_DESIGNS) {
        grid.Initialize();
        grid.SetClientSize(width, height);
        grid.SetFolder(folder.get());
    }
    CQZ_MivoFileEntry* Entry(int i) { return folder->Files()[static_cast<std::size_t>(i)]; }
    // The order of these three members matters: the grid is built last from the address of the
    // host, and destroyed first, while the host and the folder it points to still exist.
    FakeHost host;
    std::unique_ptr<CQZ_MivoFileEntryFolder> folder;
    CQZ_MivoControlMyLibraryThumbnailsUI grid;
};

TEST(ThumbGridGeometry, HitTestsFollowCellsMarginsAndScroll) {
    struct Case {
        const char* what;
        double zoom;
        int width, x, y, scroll;
        std::uint32_t flags;
        int index;
    } cases[] = {
        {"first cell", 1.0, 450, 50, 50, 0, 0, 0},
        {"second column", 1.0, 450, 150, 50, 0, 0, 1},
        {"second row", 1.0, 450, 50, 150, 0, 0, 4},
        {"within 4 px of the left border", 1.0, 450, 102, 50, 0, 0, -1},
        {"within 4 px of the right border", 1.0, 450, 97, 50, 0, 0, -1},
        {"x under 4", 1.0, 450, 3, 50, 0, 0, -1},
        {"y under 4", 1.0, 450, 50, 2, 0, 0, -1},
        {"border without margin", 1.0, 450, 102, 50, 0, THUMB_HIT_NO_MARGIN, 1},
        {"clamped 6 px inside", 1.0, 450, 1, 1, 0, THUMB_HIT_NO_MARGIN, 0},
        {"scrolled one row", 1.0, 450, 50, 50, 100, 0, 4},
        {"negative scroll counts as 0", 1.0, 450, 50, 50, -70, 0, 0},
        {"right of the last column", 1.0, 450, 420, 50, 0, 0, -1},
        {"on the grid's right edge", 1.0, 450, 400, 50, 0, THUMB_HIT_NO_MARGIN, 3},
        {"half zoom", 0.5, 450, 60, 10, 0, 0, 1},
        {"half zoom, second row", 0.5, 450, 10, 60, 0, 0, 9},
        {"narrower than a cell", 1.0, 80, 50, 50, 0, 0, -1},
        {"narrower than a cell, clamped", 1.0, 80, 50, 50, 0, THUMB_HIT_NO_MARGIN, -1},
    };
    for (const Case& c : cases) {
        const THUMB_GRID_GEOMETRY g = ComputeThumbGridGeometry(c.zoom, c.width, 300);
        // The geometry holds no entry count, so the result is a cell number that can lie past the
        // last entry; it is for the caller to compare it with the folder.
        EXPECT_EQ(HitTestThumbGrid(g, c.x, c.y, c.scroll, c.flags).index, c.index) << c.what;
    }
    const THUMB_GRID_GEOMETRY g = ComputeThumbGridGeometry(1.0, 450, 300);
    EXPECT_EQ(g.columns, 4);
    // A height of 300 holds three rows of 100, yet five are counted, so gridHeight is 5 x 100 and
    // reaches below the client area.
    EXPECT_EQ(g.visibleRows, 5);
    EXPECT_EQ(g.gridWidth, 400);
    EXPECT_EQ(g.gridHeight, 500);
}

// The anchor is the fixed end of a shift range. A range that runs forward moves it to the pressed
// entry, 2 to 5 in the table, while one that runs backward leaves it at 3. A plain press on an
// entry that is already selected changes nothing, since it may be the start of a drag of the whole
// selection.
TEST(ThumbGrid, PressesSelectWithShiftAndCtrlAroundTheAnchor) {
    struct Case {
        const char* what;
        std::set<int> before;
        int anchor;
        int click;
        std::uint32_t keys;
        std::set<int> after;
        int anchorAfter;
    } cases[] = {
        {"plain press", {}, -1, 2, 0, {2}, 2},
        {"plain press replaces", {1, 3}, 3, 2, 0, {2}, 2},
        {"plain press on a selected entry keeps", {1, 2}, 2, 1, 0, {1, 2}, 2},
        {"shift after the anchor", {2}, 2, 5, platform::MK_SHIFT, {2, 3, 4, 5}, 5},
        {"shift before the anchor", {3}, 3, 1, platform::MK_SHIFT, {1, 2, 3}, 3},
        {"shift without a selection", {}, -1, 4, platform::MK_SHIFT, {4}, 4},
        {"ctrl deselects and keeps the anchor", {1, 3}, 3, 1, platform::MK_CONTROL, {3}, 3},
        {"ctrl adds", {1}, 1, 6, platform::MK_CONTROL, {1, 6}, 6},
    };
    for (const Case& c : cases) {
        Grid g(10);
        for (int i : c.before) g.host.selection.Add(i, g.Entry(i));
        // Set after the loop, so that the case's own anchor is the one the press sees.
        g.host.selection.anchor = c.anchor;
        // The centre of the cell in a grid of four columns: entry 6 is column 2 of row 1, at 250,
        // 150.
        const int x = (c.click % 4) * 100 + 50, y = (c.click / 4) * 100 + 50;
        EXPECT_TRUE(g.grid.OnMouseDown(x, y, c.keys)) << c.what;
        EXPECT_EQ(Selected(g.host.selection), c.after) << c.what;
        EXPECT_EQ(g.host.selection.anchor, c.anchorAfter) << c.what;
        // The pressed index is the entry under the pointer even when ctrl has just taken that
        // entry out of the selection.
        EXPECT_EQ(g.grid.PressedIndex(), c.click) << c.what;
        EXPECT_EQ(g.grid.Tracking(),
                  c.keys != 0 ? THUMB_TRACK_MODIFIED : THUMB_TRACK_PRESSED)
            << c.what;
        // A modified press keeps its selection over the release.
        g.grid.OnMouseUp(x, y, c.keys);
        // A plain release is left out because it completes a click, and a click empties the
        // selection.
        if (c.keys != 0) {
            EXPECT_EQ(Selected(g.host.selection), c.after) << c.what;
        }
    }
}

// The distance is measured per axis and not along the diagonal: 20 in both directions is more than
// 28 pixels of travel and still a click, while 21 in one direction alone is a drag. A drop is
// offered to the tree first, so when both the tree and the mat would take it nothing is placed.
TEST(ThumbGrid, APressMovingTwentyPixelsIsAClickBeyondThatADrag) {
    struct Case {
        const char* what;
        int dx, dy;
        bool treeTakes, overMat;
        bool activated;
        std::vector<int> placed;
    } cases[] = {
        {"20 px is a click", 20, 20, false, true, true, {}},
        {"21 px in x drags onto the mat", 21, 0, false, true, false, {0}},
        {"21 px in y drags onto the mat", 0, 21, false, true, false, {0}},
        {"the tree takes the drop", 30, 0, true, true, false, {}},
        {"a drop elsewhere only clears", 30, 0, false, false, false, {}},
    };
    for (const Case& c : cases) {
        Grid g(6);
        g.host.treeTakesDrop = c.treeTakes;
        g.host.overMat = c.overMat;
        // Drop points are reported in screen coordinates. With this origin a release at 61, 40 in
        // the grid has to arrive as 1061, 540.
        g.grid.SetScreenOrigin(1000, 500);
        g.grid.OnMouseDown(40, 40, 0);
        g.grid.OnMouseMove(40 + c.dx, 40 + c.dy, 0);
        g.grid.OnMouseUp(40 + c.dx, 40 + c.dy, 0);
        EXPECT_EQ(!g.host.activated.empty(), c.activated) << c.what;
        if (c.activated) {
            // The moved release is still within cell 0, which reaches to 100, so entry 0 is the
            // one activated.
            EXPECT_EQ(g.host.activated[0], g.Entry(0)) << c.what;
        }
        EXPECT_EQ(g.host.inserted, c.placed) << c.what;
        if (!c.placed.empty()) {
            EXPECT_EQ(g.host.dropX, 1040 + c.dx) << c.what;
            EXPECT_EQ(g.host.dropY, 540 + c.dy) << c.what;
        }
        // Holds for every case: the press selected entry 0, and neither a click, a taken drop nor
        // a refused one leaves it selected.
        EXPECT_TRUE(g.host.selection.entries.empty()) << c.what;
        EXPECT_EQ(g.grid.Tracking(), THUMB_TRACK_NONE) << c.what;
    }
}

// The band selects by cells, not by reading order. From cell 11 back to cell 5 it covers columns 1
// to 3 of rows 1 and 2, that is 5, 6, 7 and 9, 10, 11; the last two have no entry, and 4 and 8 in
// column 0 stay out.
TEST(ThumbGrid, RubberBandSelectsWholeRowsUpToTheLastEntry) {
    Grid g(10);
    g.host.selection.Add(0, g.Entry(0));
    // Index 11 has no entry: the press starts a band and clears the selection.
    g.grid.OnMouseDown(350, 250, 0);
    EXPECT_EQ(g.grid.Tracking(), THUMB_TRACK_RUBBER_BAND);
    EXPECT_TRUE(g.host.selection.entries.empty());
    g.grid.OnMouseMove(120, 120, 0);
    EXPECT_EQ(Selected(g.host.selection), (std::set<int>{5, 6, 7, 9}));
    // The selection was already made while moving; the release only ends the tracking and must not
    // clear it.
    g.grid.OnMouseUp(120, 120, 0);
    EXPECT_EQ(g.grid.Tracking(), THUMB_TRACK_NONE);
    EXPECT_EQ(Selected(g.host.selection), (std::set<int>{5, 6, 7, 9}));
}

TEST(ThumbGrid, MultiPartDesignsWaitForTheDoubleClickAndOpenTheirParts) {
    Grid g(0);
    // Plain pointers, kept to compare with what the host receives; the test itself frees neither
    // entry.
    auto* single = new ColorEntry(0x00112233);
    auto* multi = new ColorEntry(0x00445566, true);
    g.folder->AddChild(single, 0);
    g.folder->AddChild(multi, 0);
    // The folder was empty when the grid first got it, so it is set again for the grid to take in
    // the two new entries.
    g.grid.SetFolder(g.folder.get());

    // A single click on a multi-part design inserts it after the double-click time.
    g.grid.OnMouseDown(150, 50, 0);
    g.grid.OnMouseUp(150, 50, 0);
    EXPECT_TRUE(g.host.activated.empty());
    EXPECT_TRUE(g.grid.ClickPending());
    // The grid asks the host for the timer, and the test then plays its expiry by calling
    // OnClickTimer.
    EXPECT_EQ(g.host.clickTimers, 1);
    g.grid.OnClickTimer();
    ASSERT_EQ(g.host.activated.size(), 1u);
    EXPECT_EQ(g.host.activated[0], multi);

    // A double click opens the parts; the animation ends in the parts mode.
    g.host.activated.clear();
    // The order in which Windows reports a double click: down, up, double click, up. The first
    // release leaves an insert pending, and opening the parts has to cancel it, so that the timer
    // call at the end inserts nothing.
    g.grid.OnMouseDown(150, 50, 0);
    g.grid.OnMouseUp(150, 50, 0);
    g.grid.OnDoubleClick(150, 50, 0);
    g.grid.OnMouseUp(150, 50, 0);
    g.grid.OnClickTimer();
    EXPECT_TRUE(g.host.activated.empty());
    EXPECT_EQ(g.grid.Mode(), THUMB_MODE_OPENING);
    EXPECT_EQ(g.grid.ExpandedIndex(), 1);
    // The loop is bounded so that an animation that never ends shows up as a wrong mode below and
    // not as a hang.
    for (int tick = 0; tick < 100 && g.grid.Mode() == THUMB_MODE_OPENING; ++tick)
        g.grid.OnAnimationTimer();
    EXPECT_EQ(g.grid.Mode(), THUMB_MODE_PARTS);

    // A click beside the parts closes them; that animation ends in the grid mode.
    g.grid.OnMouseDown(350, 250, 0);
    g.grid.OnMouseUp(350, 250, 0);
    g.grid.OnClickTimer();
    EXPECT_EQ(g.grid.Mode(), THUMB_MODE_CLOSING);
    for (int tick = 0; tick < 100 && g.grid.Mode() == THUMB_MODE_CLOSING; ++tick)
        g.grid.OnAnimationTimer();
    EXPECT_EQ(g.grid.Mode(), THUMB_MODE_GRID);
    // No design counts as open any more, and the closing click, though it went through press,
    // release and timer, has inserted nothing.
    EXPECT_EQ(g.grid.ExpandedIndex(), -1);
    EXPECT_TRUE(g.host.activated.empty());

    // A single-part design is inserted at the release.
    g.grid.OnMouseDown(50, 50, 0);
    g.grid.OnMouseUp(50, 50, 0);
    // No timer call comes before this check: with no parts to open there is no double click to
    // wait for.
    ASSERT_EQ(g.host.activated.size(), 1u);
    EXPECT_EQ(g.host.activated[0], single);
}

// The entry has parts, which would delay a click among designs. Among projects each of the two
// releases activates it at once, with no timer call, and the double click between them leaves the
// mode alone.
TEST(ThumbGrid, ProjectsActivateOnEveryReleaseAndIgnoreParts) {
    FakeHost host;
    std::unique_ptr<CQZ_MivoFileEntryFolder> folder(MakeFolder(0));
    folder->AddChild(new ColorEntry(0x00445566, true), 0);
    CQZ_MivoControlMyLibraryThumbnailsUI grid(&host, THUMB_KIND_PROJECTS);
    grid.Initialize();
    grid.SetClientSize(450, 300);
    grid.SetFolder(folder.get());
    grid.OnMouseDown(50, 50, 0);
    grid.OnMouseUp(50, 50, 0);
    grid.OnDoubleClick(50, 50, 0);
    grid.OnMouseUp(50, 50, 0);
    EXPECT_EQ(host.activated.size(), 2u);
    EXPECT_EQ(grid.Mode(), THUMB_MODE_GRID);
}

TEST(ThumbGrid, LayoutDrawsVisibleRowsAtTheZoomWithSelectionAndHover) {
    Grid g(10);
    auto colour = [&](int i) { return static_cast<ColorEntry*>(g.Entry(i))->color; };
    // Fetched once and used through all zooms and scrolls below; PixelAt looks up the cairo
    // surface inside it on each call.
    DRAW_SURFACE* screen = g.grid.ScreenSurface();
    // Rows sit 2 pixels in; the preview fills the middle 80 x 80 of a cell.
    EXPECT_EQ(PixelAt(screen, 52, 52), colour(0));
    EXPECT_EQ(PixelAt(screen, 152, 152), colour(5));
    EXPECT_EQ(PixelAt(screen, 5, 5), 0xFFFFFFu) << "the frame's white card around the preview";
    EXPECT_EQ(PixelAt(screen, 4, 4), 0xA0A0A0u) << "the frame's edge, 2 pixels into the cell";
    // Ten entries in four columns need three rows, the last one partly filled. They are exactly as
    // high as the client area, 300 pixels, so there is nothing to scroll.
    EXPECT_EQ(g.grid.TotalRows(), 3);
    EXPECT_EQ(g.host.scrollMaximum, 0);

    // Half zoom: four times as many cells on the same area.
    g.grid.SetZoom(0.5);
    EXPECT_EQ(g.grid.Geometry().columns, 9);
    // With cells of 50 the centres are at 25 and 75, again 2 pixels further in; nine columns make
    // entry 9 the first of the second row.
    EXPECT_EQ(PixelAt(screen, 27, 27), colour(0));
    EXPECT_EQ(PixelAt(screen, 77, 27), colour(1));
    EXPECT_EQ(PixelAt(screen, 27, 77), colour(9));

    // Scrolled by one and a half rows at full zoom: the strip starts at the
    // second row and the picture is shown from its middle.
    g.grid.SetZoom(1.0);
    g.host.scroll = 150;
    g.grid.Layout(false, false);
    // 150 is one whole row of 100 and 50 pixels more. The strip starts with the whole row, so its
    // first cell is entry 4, and the 50 is left for presenting it.
    EXPECT_EQ(g.grid.PresentOffset(), 50);
    EXPECT_EQ(PixelAt(screen, 52, 52), colour(4));

    // Back at the top the kept templates move down again: the same picture
    // as a full rebuild.
    g.host.scroll = 0;
    g.grid.Layout(false, false);
    EXPECT_EQ(PixelAt(screen, 52, 52), colour(0));
    EXPECT_EQ(PixelAt(screen, 152, 152), colour(5));
    EXPECT_EQ(PixelAt(screen, 52, 252), colour(8));
    // PixelAt returns no top byte, so the constant is cut to its three colour bytes before
    // comparing.
    EXPECT_EQ(PixelAt(screen, 252, 252), kThumbBackground & 0xFFFFFF) << "no entry 10";

    // A selected cell is shaded.
    g.host.selection.Add(1, g.Entry(1));
    g.grid.Invalidate(2);
    // Only the change of colour is fixed here, not the shade; entry 0 next to it shows that the
    // shading stays within its own cell.
    EXPECT_NE(PixelAt(screen, 152, 52), colour(1));
    EXPECT_EQ(PixelAt(screen, 52, 52), colour(0));

    // The hover lifts the thumbnail 6 pixels up and left at full size.
    g.host.selection.Clear();
    g.grid.Invalidate(3);
    EXPECT_TRUE(g.grid.OnMouseMove(250, 50, 0));
    EXPECT_EQ(g.grid.HoverIndex(), 2);
    EXPECT_EQ(g.host.shownName, g.Entry(2));
    EXPECT_TRUE(g.grid.HoverTimerRunning());
    // Cell 2 starts at 200 and its preview at 200 + 2 + 10 = 212. Lifted by 6 it starts at 206, so
    // this pixel has the entry's colour only while the thumbnail is lifted and is white card
    // otherwise.
    EXPECT_EQ(PixelAt(screen, 202 + 4, 52), colour(2)) << "lifted preview starts 6 px earlier";
    // Leaving the window lets the hover timer take the lift away.
    g.grid.OnHoverTimer(false);
    EXPECT_EQ(g.grid.HoverIndex(), -1);
    EXPECT_EQ(PixelAt(screen, 202 + 4, 52), 0xFFFFFFu) << "back to the resting frame";
}

// A folder without entries and a window without room for a column are separate cases: the first
// still has cells to press on, the second has none, although its folder holds five entries.
TEST(ThumbGrid, EmptyAndNarrowGridsHitNothing) {
    Grid empty(0);
    EXPECT_EQ(empty.grid.TotalRows(), 0);
    EXPECT_FALSE(empty.grid.OnRightMouseUp(50, 50, 0));
    empty.grid.OnMouseDown(50, 50, 0);
    EXPECT_EQ(empty.grid.Tracking(), THUMB_TRACK_RUBBER_BAND);
    empty.grid.OnMouseUp(50, 50, 0);
    EXPECT_TRUE(empty.host.activated.empty());

    Grid narrow(5, 80, 300);
    // 80 pixels do not fit one cell of 100. The row count must then be 0 without dividing the
    // entries by the columns.
    EXPECT_EQ(narrow.grid.Geometry().columns, 0);
    EXPECT_EQ(narrow.grid.TotalRows(), 0);
    EXPECT_EQ(narrow.grid.HitTest(50, 50, 0).index, -1);
    narrow.grid.OnMouseDown(50, 50, 0);
    EXPECT_TRUE(narrow.host.selection.entries.empty());
}

}  // namespace

namespace {

TEST(ThumbGrid, TheDragPictureHoldsTheSelectedCellsCutToTheirUnion) {
    Grid g(10);
    auto colour = [&](int i) { return static_cast<ColorEntry*>(g.Entry(i))->color; };
    DRAW_SURFACE blank;
    // The surface is initialised before it is set up, and released by hand below.
    InitDrawSurface(&blank);
    SetupDrawSurface(&blank, 10, 10, DRAW_SURFACE_IMAGE);
    // With nothing selected the result is a rectangle of one pixel, not an empty one.
    const platform::RECT none = g.grid.DrawDragImage(&blank);
    EXPECT_EQ(none.left, 0);
    EXPECT_EQ(none.top, 0);
    EXPECT_EQ(none.right, 1);
    EXPECT_EQ(none.bottom, 1);
    FreeDrawSurface(&blank);

    // Entries 1 and 4 (second column, first row; first column, second row)
    // span two cells each way; the cells between stay white.
    g.grid.OnMouseDown(150, 50, platform::MK_CONTROL);
    g.grid.OnMouseUp(150, 50, platform::MK_CONTROL);
    g.grid.OnMouseDown(50, 150, platform::MK_CONTROL);
    g.grid.OnMouseUp(50, 150, platform::MK_CONTROL);
    g.grid.OnMouseDown(50, 150, 0);  // on a selected entry: the selection stays
    // 30 pixels to the right, which is past the limit of 20 and so turns the press into a drag.
    g.grid.OnMouseMove(80, 150, 0);
    ASSERT_EQ(g.grid.Tracking(), THUMB_TRACK_DRAGGING);
    DRAW_SURFACE* picture = g.grid.DragPicture();
    ASSERT_NE(picture->surface, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(picture->surface), 200);
    EXPECT_EQ(cairo_image_surface_get_height(picture->surface), 200);
    // The hot spot is the pointer relative to the top left of the union. That corner is 0, 0 here,
    // so it equals the point moved to, 80, 150, and not the point of the press.
    EXPECT_EQ(g.grid.DragHotX(), 80);
    EXPECT_EQ(g.grid.DragHotY(), 150);
    EXPECT_EQ(PixelAt(picture, 152, 52), colour(1));
    EXPECT_EQ(PixelAt(picture, 52, 152), colour(4));
    EXPECT_EQ(PixelAt(picture, 52, 52), 0xFFFFFFu) << "entry 0 is not dragged";
    g.grid.OnMouseUp(80, 150, 0);
    EXPECT_EQ(g.grid.DragPicture()->surface, nullptr) << "the picture goes with the drop";
}

}  // namespace

namespace {

// A grid whose open design has two named part groups; part k draws a
// colour of its own.
class GroupedGrid : public CQZ_MivoControlMyLibraryThumbnailsUI {
public:
    using CQZ_MivoControlMyLibraryThumbnailsUI::CQZ_MivoControlMyLibraryThumbnailsUI;
    // The step changes two colour bytes, so all eight parts differ and a pixel tells which one was
    // drawn: part 3 is 0x00202121.
    static std::uint32_t PartColour(int k) { return 0x00200000u + 0x00000B0Bu * k; }

protected:
    // Parts are numbered through all groups, so the three layers are 0 to 2 and the extras 3 to 7.
    // An entry without extra contents has no groups.
    std::vector<THUMB_PART_GROUP> PartGroups(CQZ_MivoFileEntry* entry) const override {
        if (entry == nullptr || !entry->HasExtraContents()) return {};
        return {{u"Layers", 3}, {u"Extras", 5}};
    }
    bool DrawPart(CQZ_MivoFileEntry*, int part, DRAW_SURFACE* target) override {
        FillDrawSurfaceRect(target, {0, 0, 100, 100}, PartColour(part));
        return true;
    }
};

TEST(ThumbGrid, PartGroupsShowUnderCaptionsAndAreHitAcrossGroups) {
    FakeHost host;
    std::unique_ptr<CQZ_MivoFileEntryFolder> folder(MakeFolder(6));
    // Changed in the folder before the grid gets it, so entry 1 counts as a design with parts from
    // the start.
    static_cast<ColorEntry*>(folder->Files()[1])->parts = true;
    GroupedGrid grid(&host, THUMB_KIND_DESIGNS);
    grid.Initialize();
    grid.SetClientSize(450, 300);
    grid.SetFolder(folder.get());
    grid.OnMouseDown(150, 50, 0);
    grid.OnMouseUp(150, 50, 0);
    grid.OnDoubleClick(150, 50, 0);
    for (int i = 0; i < 100 && grid.Mode() != THUMB_MODE_PARTS; ++i) grid.OnAnimationTimer();
    ASSERT_EQ(grid.Mode(), THUMB_MODE_PARTS);

    // Under row 0: "Layers" caption 100..116, one row to 216; "Extras"
    // caption 216..232, two rows (4 columns) to 432.
    struct Case {
        const char* what;
        int x, y, index;
        bool part;
    } cases[] = {
        {"the open design itself", 150, 50, 1, false},
        {"another design", 50, 50, -1, false},
        {"first caption", 50, 108, -1, false},
        {"first part", 50, 150, 0, true},
        {"third part", 250, 150, 2, true},
        {"beyond the first group", 350, 150, -1, false},
        {"second caption", 50, 224, -1, false},
        {"second group's first part", 50, 250, 3, true},
        {"second group's last part", 50, 350, 7, true},
        {"beyond the second group", 150, 350, -1, false},
    };
    for (const Case& c : cases) {
        // With partHit set the index is a part number, otherwise an entry index. At 50, 350 the
        // point is 118 below the top of the extras at 232, so row 1, column 0: the group's part 4,
        // and 3 + 4 = 7 overall.
        const THUMB_HIT hit = grid.HitTest(c.x, c.y, 0);
        EXPECT_EQ(hit.index, c.index) << c.what;
        EXPECT_EQ(hit.partHit, c.part) << c.what;
    }
    DRAW_SURFACE* screen = grid.ScreenSurface();
    // The middle of a part row plus the 2 pixel inset: 116 + 50 + 2 = 168 for the layers and 232 +
    // 50 + 2 = 284 for the extras.
    EXPECT_EQ(PixelAt(screen, 52, 168), GroupedGrid::PartColour(0));
    EXPECT_EQ(PixelAt(screen, 252, 168), GroupedGrid::PartColour(2));
    EXPECT_EQ(PixelAt(screen, 52, 284), GroupedGrid::PartColour(3));
    // x 440 is right of the last column, which ends at 400, so the band runs on past the cells.
    EXPECT_EQ(PixelAt(screen, 440, 108), 0u) << "the caption band is black";
    // The caption's name is written in white somewhere on its band.
    bool written = false;
    // Where the strokes fall depends on the font, so the band, moved down by the 2 pixel inset, is
    // searched for a single pure white pixel.
    for (int x = 4; x < 80 && !written; ++x)
        for (int y = 102; y < 118 && !written; ++y) written = PixelAt(screen, x, y) == 0xFFFFFFu;
    EXPECT_TRUE(written);
}

}  // namespace

namespace {

TEST(ThumbGrid, ActivateAtHandsTheEntryUnderThePointToThePane) {
    struct Case {
        const char* what;
        int x, y;
        bool answer;
        int entry;  // -1: nothing activated
    } cases[] = {
        {"an entry", 150, 50, true, 1},
        {"within the border margin", 102, 50, false, -1},
        {"past the last entry", 250, 250, false, -1},
    };
    for (const Case& c : cases) {
        // A new grid for each case, so an activation cannot carry over to the next one.
        Grid g(10);
        EXPECT_EQ(g.grid.ActivateAt(c.x, c.y), c.answer) << c.what;
        if (c.entry >= 0) {
            ASSERT_EQ(g.host.activated.size(), 1u) << c.what;
            EXPECT_EQ(g.host.activated[0], g.Entry(c.entry)) << c.what;
            // The entry also becomes the pressed one, as after a press of the mouse.
            EXPECT_EQ(g.grid.PressedIndex(), c.entry) << c.what;
        } else {
            EXPECT_TRUE(g.host.activated.empty()) << c.what;
        }
    }
}

}  // namespace

namespace {

// The screen surface's pixels, for comparing two grids.
std::vector<std::uint32_t> ScreenPixels(CQZ_MivoControlMyLibraryThumbnailsUI& grid) {
    DRAW_SURFACE* screen = grid.ScreenSurface();
    cairo_surface_flush(screen->surface);
    const int width = cairo_image_surface_get_width(screen->surface);
    const int height = cairo_image_surface_get_height(screen->surface);
    const int stride = cairo_image_surface_get_stride(screen->surface);
    const unsigned char* data = cairo_image_surface_get_data(screen->surface);
    std::vector<std::uint32_t> pixels;
    // Only visible pixels are collected; padding at the end of a row has no defined content and
    // could make equal pictures differ.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(*reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) &
                             0xFFFFFF);
    return pixels;
}

// A grid that scrolls can reuse what it has drawn, while a fresh one has to draw everything, so
// equal pixels show that the reuse left nothing stale. The steps cover one row down, a jump, moves
// up and a return to the top.
TEST(ThumbGrid, ScrollingRowByRowDrawsWhatAFreshGridDrawsThere) {
    using thumb_test::FakeHost;
    // 47 entries: the last row is short. Down row by row, a jump, then back up.
    std::unique_ptr<CQZ_MivoFileEntryFolder> folder(thumb_test::MakeFolder(47));
    for (double zoom : {1.0, 0.5}) {
        SCOPED_TRACE(zoom);
        FakeHost host;
        CQZ_MivoControlMyLibraryThumbnailsUI grid(&host, THUMB_KIND_DESIGNS);
        grid.Initialize();
        grid.SetZoom(zoom);
        grid.SetClientSize(450, 300);
        grid.SetFolder(folder.get());
        const int pitch = static_cast<int>(grid.Geometry().pitch);
        for (int row : {1, 2, 3, 4, 5, 9, 8, 6, 3, 0, 2}) {
            SCOPED_TRACE(row);
            // A third of a row is added so the strip is never shown from a row's start: at zoom 1,
            // row 2 gives 200 + 33.
            host.scroll = row * pitch + pitch / 3;
            grid.Layout(false, false);
            FakeHost freshHost;
            freshHost.scroll = host.scroll;
            CQZ_MivoControlMyLibraryThumbnailsUI fresh(&freshHost, THUMB_KIND_DESIGNS);
            fresh.Initialize();
            fresh.SetZoom(zoom);
            fresh.SetClientSize(450, 300);
            fresh.SetFolder(folder.get());
            // Set once more after SetFolder, so that the layout below uses the same scroll as the
            // other grid whatever happened to it on the way.
            freshHost.scroll = host.scroll;
            fresh.Layout(false, false);
            EXPECT_EQ(grid.PresentOffset(), fresh.PresentOffset());
            EXPECT_TRUE(ScreenPixels(grid) == ScreenPixels(fresh)) << "the screens differ";
        }
    }
}

}  // namespace
