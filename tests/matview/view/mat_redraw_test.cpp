// The mat view's redraw: when the cached mat background is drawn again, the
// order of the layers, the temporary object lists, clip and mask groups,
// the preview mode, and what reaches the screen surface.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "editing/selection/selection_set.h"
#include "matview/view/mat_view_tool.h"
#include "mat_drawing_fixture.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/render/render_flags.h"

namespace {

using testing_support::Rgb;
using testing_support::RgbAt;

const Rgb kWhite{255, 255, 255};
const Rgb kRed{255, 0, 0};
const Rgb kGreen{0, 255, 0};
const Rgb kBlue{0, 0, 255};
const Rgb kYellow{255, 255, 0};

// A filled square without a stroke, in document units (96 an inch).
std::unique_ptr<CQZ_MivoObjectShape> Square(double x, double y, double side, const Rgb& colour) {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    shape->outline.AddRectangle(BOX_2D{x, y, x + side, y + side});
    // SetRgb takes its channels from 0 to 1, hence the division.
    shape->EditFillColor()->SetRgb(colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
    shape->strokeType = 0;
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

// Counts the two notices the view sends its tools, so a test can tell which actions cause them.
class CountingTool : public CQZ_MatViewTool {
public:
    void OnViewRedrawn() override { ++redrawn; }
    void ForgetHoveredObject() override { ++forgotten; }
    int redrawn = 0, forgotten = 0;
};

struct RedrawFixture : MatDrawingFixture {
    // The display opacity is global. It is read here, before the body sets it to 1, so the
    // destructor can put the old value back. At full opacity the fills come out as exact colours
    // and can be compared with EXPECT_EQ.
    RedrawFixture() : opacity(GetDisplayOpacity()) {
        SetDisplayOpacity(1.0);
        // A 3 x 2 inch mat at zoom 1: the mat's corner is at view (68, 68).
        Layout(400, 300, 3, 2, 1.0, MAT_HORIZONTAL);
    }
    ~RedrawFixture() override {
        // The objects a test lent to the view are already destroyed at this point, so the lists
        // are emptied without deleting.
        view.ClearTemporaryObjects(false);
        SetDisplayOpacity(opacity);
    }
    CQZ_MivoObject* AddToPage(std::unique_ptr<CQZ_MivoObject> object) {
        CQZ_MivoObject* added = object.get();
        EXPECT_TRUE(page->AddObject(object.release(), ADD_OBJECT_NONE, nullptr));
        return added;
    }
    // The page image at a document point (document units).
    Rgb PageAt(double x, double y) {
        return RgbAt(Drawn(view.pageSurface), static_cast<int>(view.matOriginX + x - view.scrollX),
                     static_cast<int>(view.matOriginY + y - view.scrollY));
    }
    double opacity;
};

TEST_F(RedrawFixture, MatBackgroundIsDrawnOnlyWhenItsInputsChange) {
    // The counts show what each action costs. Scrolling draws both the background and the objects,
    // a plain redraw reuses the cached background, and a size change draws the background without
    // rendering the objects. Setting the mat to the 3 by 2 inches it already has still draws the
    // background, so the redraw flag decides and not a comparison of sizes.
    struct Case {
        const char* what;
        std::function<void()> action;
        int backgrounds, objectRenders;
    } cases[] = {
        {"plain redraw", [&] { view.RedrawView(MAT_REDRAW_NONE); }, 0, 1},
        {"redraw without overlay", [&] { view.RedrawView(MAT_REDRAW_NO_OVERLAY); }, 0, 1},
        {"redraw asking for the background", [&] { view.RedrawView(MAT_REDRAW_BACKGROUND); }, 1, 1},
        {"repaint", [&] { view.RepaintPage(); }, 0, 1},
        {"scroll", [&] { host.SetScrollPosition(10, 20); }, 1, 1},
        {"size", [&] { view.OnSize(420, 300); }, 1, 0},
        {"mat size with redraw", [&] { view.SetMatSize(3, 2, MAT_SIZE_LANDSCAPE | MAT_SIZE_REDRAW); },
         1, 0},
        {"mat size without redraw", [&] { view.SetMatSize(3, 2, MAT_SIZE_LANDSCAPE); }, 0, 0},
        {"cut area with redraw", [&] { view.SetCutArea(3, 2, MAT_SIZE_REDRAW); }, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The view's counters add up, so they are cleared before the action to leave out the work
        // of earlier cases.
        view.ResetCounts();
        c.action();
        EXPECT_EQ(view.backgrounds, c.backgrounds);
        EXPECT_EQ(view.objectRenders, c.objectRenders);
    }
}

TEST_F(RedrawFixture, LayersStackBackPageMiddleAndFront) {
    // The squares are 96 wide and each starts 24 further along the diagonal. Point 12 is covered
    // by the first alone, 36 by two, 60 by three and 84 by all four, so the colour at each point
    // names the topmost layer there.
    auto back = Square(0, 0, 96, kRed);
    AddToPage(Square(24, 24, 96, kGreen));
    auto middle = Square(48, 48, 96, kBlue);
    auto front = Square(72, 72, 96, kYellow);
    // The lists are filled from front to back, the reverse of the drawing order. The picture must
    // follow the list an object is in and not the order of the calls.
    view.AddTemporaryObject(front.get(), MAT_LIST_FRONT);
    view.AddTemporaryObject(middle.get(), MAT_LIST_MIDDLE);
    view.AddTemporaryObject(back.get(), MAT_LIST_BACK);
    view.RedrawView(MAT_REDRAW_NONE);
    EXPECT_EQ(PageAt(12, 12), kRed);
    EXPECT_EQ(PageAt(36, 36), kGreen);
    EXPECT_EQ(PageAt(60, 60), kBlue);
    EXPECT_EQ(PageAt(84, 84), kYellow);
    EXPECT_EQ(PageAt(180, 12), kWhite);  // the mat's cut area
    // The same image reaches the edit and screen surfaces.
    const int x = view.matOriginX + 84, y = view.matOriginY + 84;
    EXPECT_EQ(RgbAt(Drawn(view.editSurface), x, y), kYellow);
    EXPECT_EQ(RgbAt(Drawn(view.screenSurface), x, y), kYellow);
}

TEST_F(RedrawFixture, MiddleObjectsHideTheSelectedPageObjects) {
    CQZ_MivoObject* selected = AddToPage(Square(0, 0, 48, kRed));
    AddToPage(Square(96, 0, 48, kGreen));
    // Marks the object itself as selected, without going through the page's selection set. That
    // mark is what the redraw goes by when it leaves objects out.
    selected->SetSelected(true, true);
    view.RedrawView(MAT_REDRAW_NONE);
    EXPECT_EQ(PageAt(24, 24), kRed);
    EXPECT_EQ(PageAt(120, 24), kGreen);

    auto copy = Square(0, 96, 48, kBlue);  // the tool's copy of the selection, moved
    view.AddTemporaryObject(copy.get(), MAT_LIST_MIDDLE);
    view.RedrawView(MAT_REDRAW_NONE);
    // The copy lies 96 units lower and does not cover this spot, so white means that the original
    // was skipped and not painted over. The unselected green square stays.
    EXPECT_EQ(PageAt(24, 24), kWhite);
    EXPECT_EQ(PageAt(120, 24), kGreen);
    EXPECT_EQ(PageAt(24, 120), kBlue);
}

// Reports its destruction through a counter owned by the test, which must be declared before the
// shape so that it outlives it.
class CountedShape : public CQZ_MivoObjectShape {
public:
    explicit CountedShape(int& deaths) : deaths_(deaths) {}
    ~CountedShape() override { ++deaths_; }

private:
    int& deaths_;
};

TEST_F(RedrawFixture, TemporaryListsOwnTheirObjectsOnlyWhenAskedToDeleteThem) {
    int deaths = 0;
    CountedShape kept(deaths);
    // This shape lives on the stack, so the lists that hold it may only be cleared with false;
    // deleting it would be an error.
    view.AddTemporaryObject(&kept, MAT_LIST_FRONT);
    view.AddTemporaryObject(&kept, MAT_LIST_BACK);
    // A null object and a list number that does not exist are both ignored, as the sizes below
    // show.
    view.AddTemporaryObject(nullptr, MAT_LIST_MIDDLE);
    view.AddTemporaryObject(&kept, static_cast<MAT_OBJECT_LIST>(3));
    EXPECT_EQ(view.frontObjects.size(), 1u);
    EXPECT_EQ(view.backObjects.size(), 1u);
    EXPECT_TRUE(view.middleObjects.empty());
    view.ClearTemporaryObjects(false);
    EXPECT_TRUE(view.frontObjects.empty());
    EXPECT_TRUE(view.backObjects.empty());
    EXPECT_EQ(deaths, 0);

    // An object in two lists is deleted once.
    auto* owned = new CountedShape(deaths);
    view.AddTemporaryObject(owned, MAT_LIST_FRONT);
    view.AddTemporaryObject(owned, MAT_LIST_MIDDLE);
    view.AddTemporaryObject(new CountedShape(deaths), MAT_LIST_BACK);
    view.ClearTemporaryObjects(true);
    // Three entries were made for two objects. Deleting list by list without looking for repeats
    // would destroy the shared one twice.
    EXPECT_EQ(deaths, 2);
    EXPECT_TRUE(view.frontObjects.empty() && view.middleObjects.empty() &&
                view.backObjects.empty());
}

TEST_F(RedrawFixture, PreviewModeRendersThePreviewAndNeverThePage) {
    // Set directly, without rendering a preview first, so the count below holds just the two that
    // follow: one for the redraw and one for the scroll.
    view.previewMode = true;
    view.ResetCounts();
    view.RedrawView(MAT_REDRAW_NONE);
    host.SetScrollPosition(5, 5);
    EXPECT_EQ(view.previews, 2);
    EXPECT_EQ(view.objectRenders, 0);
    EXPECT_EQ(view.overlays, 0);
    EXPECT_EQ(view.backgrounds, 0);
}

TEST_F(RedrawFixture, OverlayIsLeftOutOnRequestWhileTheRulersStay) {
    for (const MAT_REDRAW_FLAGS flags : {MAT_REDRAW_NONE, MAT_REDRAW_NO_OVERLAY}) {
        SCOPED_TRACE(flags);
        view.ResetCounts();
        // Blue on the screen beforehand would show through wherever the redraw left the strips
        // uncomposed.
        FillDrawSurface(&view.screenSurface, platform::RGB(0, 0, 255));
        view.RedrawView(flags);
        EXPECT_EQ(view.overlays, flags == MAT_REDRAW_NONE ? 1 : 0);
        // The strips are composed: white with the black inner edge.
        cairo_surface_t* screen = Drawn(view.screenSurface);
        // The first point lies in the top strip and the second in the left one. The last check
        // reads the top strip's lowest row, rulerSize - 1, where the black edge runs.
        EXPECT_EQ(RgbAt(screen, 200, 2), kWhite);
        EXPECT_EQ(RgbAt(screen, 2, 200), kWhite);
        EXPECT_EQ(RgbAt(screen, 250, view.rulerSize - 1), (Rgb{0, 0, 0}));
    }
}

TEST_F(RedrawFixture, WithoutAPageTheSurfaceKeepsItsImage) {
    FillDrawSurface(&view.pageSurface, platform::RGB(0, 0, 255));
    // With no page, RenderObjects must return before it touches the surface, so the blue fill is
    // still there afterwards.
    document.currentPage = nullptr;
    view.RenderObjects(&view.pageSurface, MAT_RENDER_ALL);
    EXPECT_EQ(RgbAt(Drawn(view.pageSurface), 100, 100), kBlue);
    // Recognisable values, to show that a failed call leaves the caller's rectangle as it was.
    platform::RECT bounds{1, 2, 3, 4};
    EXPECT_FALSE(view.GetSelectionBoundsOnScreen(bounds));
    EXPECT_EQ(bounds.left, 1);
    EXPECT_EQ(bounds.bottom, 4);
    // Goes one step further: there is no document at all, so the view must check for it before
    // asking for its page.
    host.document = nullptr;
    EXPECT_FALSE(view.GetSelectionBoundsOnScreen(bounds));
}

TEST_F(RedrawFixture, ObjectsFollowZoomAndScroll) {
    struct Case {
        double zoom;
        int scrollX, scrollY;
    } cases[] = {{1.0, 0, 0}, {2.0, 10, 30}, {0.5, 0, 0}, {1.5, 40, 7}};
    AddToPage(Square(96, 48, 48, kRed));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "zoom " << c.zoom << " scroll " << c.scrollX << ", "
                                          << c.scrollY);
        Layout(700, 500, 3, 2, c.zoom, MAT_HORIZONTAL);
        // The scroll is set in the view directly and OnScroll is then called to draw with it.
        view.scrollX = c.scrollX;
        view.scrollY = c.scrollY;
        view.OnScroll();
        cairo_surface_t* s = Drawn(view.pageSurface);
        // The square's corners at 1 and 0.5 inches, its far ones half an inch on.
        double left, top, right, bottom;
        view.DocumentToView(1.0, 0.5, left, top);
        view.DocumentToView(1.5, 1.0, right, bottom);
        // The points lie a pixel or two inside and outside the corners, which keeps them off
        // blended edge pixels. At zoom 2 the square is 96 pixels wide and at 0.5 it is 24, so a
        // wrong scale or scroll would miss the edges.
        EXPECT_EQ(RgbAt(s, static_cast<int>(left) + 1, static_cast<int>(top) + 1), kRed);
        EXPECT_EQ(RgbAt(s, static_cast<int>(right) - 2, static_cast<int>(bottom) - 2), kRed);
        EXPECT_EQ(RgbAt(s, static_cast<int>(left) - 2, static_cast<int>(top) + 2), kWhite);
        EXPECT_EQ(RgbAt(s, static_cast<int>(right) + 2, static_cast<int>(bottom) - 2), kWhite);
    }
}

TEST_F(RedrawFixture, HiddenGroupsAreSkippedWithTheirChildren) {
    auto group = std::make_unique<CQZ_MivoObjectGroup>();
    // AddChild takes a bare pointer, so the square is released to the group. The pointer is kept
    // to check the child's own state later.
    CQZ_MivoObject* child = Square(0, 0, 48, kRed).release();
    ASSERT_TRUE(group->AddChild(child));
    CQZ_MivoObject* added = AddToPage(std::move(group));
    view.RedrawView(MAT_REDRAW_NONE);
    EXPECT_EQ(PageAt(24, 24), kRed);
    added->visible = false;  // the group alone; its child still counts as shown
    // Makes sure that the child is not hidden itself. The white below then proves that the group's
    // flag stops the drawing of what it contains.
    ASSERT_TRUE(child->IsVisible());
    view.RedrawView(MAT_REDRAW_NONE);
    EXPECT_EQ(PageAt(24, 24), kWhite);
}

TEST_F(RedrawFixture, ClipAndMaskGroupsShowTheirChildrenOnlyInsideTheirLastChild) {
    for (const int mode : {CLIP_MODE_PATH, CLIP_MODE_MASK}) {
        SCOPED_TRACE(mode);
        // Removes the group of the first mode, which would otherwise be drawn again under the
        // second one.
        page->root->ReleaseChildren(true);
        auto group = std::make_unique<CQZ_MivoObjectGroup>();
        ASSERT_TRUE(group->AddChild(Square(0, 0, 192, kRed).release()));
        // The last child is the clip path or the mask (white shows, black hides).
        ASSERT_TRUE(group->AddChild(Square(48, 48, 48, kWhite).release()));
        group->SetClipMode(mode);
        AddToPage(std::move(group));
        view.RedrawView(MAT_REDRAW_NONE);
        // The point lies in both children, and red shows that the last child shapes the picture
        // without being painted itself. The next two points lie in the red square but outside the
        // small one, so they stay white.
        EXPECT_EQ(PageAt(72, 72), kRed);
        EXPECT_EQ(PageAt(24, 24), kWhite);
        EXPECT_EQ(PageAt(150, 150), kWhite);
        // Every save made for the clip must have been undone, or the clip would also cut off
        // whatever is drawn next.
        EXPECT_EQ(view.pageSurface.saveDepth, 0);
    }
}

TEST_F(RedrawFixture, OutlinesOnlyDrawsNoFill) {
    AddToPage(Square(0, 0, 96, kRed));
    // Switched back further down, followed by another redraw, to show that the fill returns when
    // the preference changes.
    prefs().outlines_only = true;
    view.RedrawView(MAT_REDRAW_NONE);
    EXPECT_EQ(PageAt(48, 48), kWhite);
    // This point is on the square's left edge, where the outline is drawn even though the shape
    // has no stroke of its own.
    EXPECT_NE(PageAt(0, 48), kWhite);  // the grey outline
    prefs().outlines_only = false;
    view.RedrawView(MAT_REDRAW_NONE);
    EXPECT_EQ(PageAt(48, 48), kRed);
}

TEST_F(RedrawFixture, ToolsHearOfNewPageImagesAndScrolls) {
    // Two separate tools show who hears what: the current tool is told of new page images, and the
    // pen tool is told to forget its hovered object on a scroll.
    CountingTool tool, pen;
    view.currentTool = &tool;
    view.penTool = &pen;
    view.RefreshEditSurface();
    EXPECT_EQ(tool.redrawn, 1);
    host.SetScrollPosition(3, 4);
    EXPECT_EQ(tool.redrawn, 2);
    EXPECT_EQ(pen.forgotten, 1);
    view.RedrawView(MAT_REDRAW_NONE);
    // A plain redraw does not notify the tool, so the count stays at 2.
    EXPECT_EQ(tool.redrawn, 2);
    // Both tools are locals that are destroyed before the fixture's view, which must not be left
    // pointing at them.
    view.currentTool = view.penTool = nullptr;
}

TEST_F(RedrawFixture, RegistrationMarksAndGuidelinesFollowTheirSwitches) {
    struct Case {
        bool regMarks, guides;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.regMarks << " " << c.guides);
        // The two switches live in different places, the marks in the preferences and the
        // guidelines on the page. All four combinations are tried to show that neither affects the
        // other.
        prefs().doc_show_reg_marks = c.regMarks;
        page->guides = c.guides;
        view.ResetCounts();
        view.RedrawView(MAT_REDRAW_NONE);
        EXPECT_EQ(view.regMarkDrawings, c.regMarks ? 1 : 0);
        EXPECT_EQ(view.guidelineDrawings, c.guides ? 1 : 0);
    }
}

TEST_F(RedrawFixture, SelectionBoundsOnScreen) {
    page->selection = std::make_unique<SELECTION_SET>(page);
    platform::RECT bounds{};
    // An empty selection is not a failure: the call returns true and gives a rectangle without
    // width.
    ASSERT_TRUE(view.GetSelectionBoundsOnScreen(bounds));
    // Nothing selected: the zero rectangle, at the mat's corner.
    EXPECT_EQ(bounds.left, view.matOriginX);
    EXPECT_EQ(bounds.right, view.matOriginX);
    CQZ_MivoObject* square = AddToPage(Square(96, 48, 48, kRed));
    page->selection->Add(square, false, false);
    // Only the field is changed, with no redraw, so the bounds must be worked out from the current
    // scroll. Left becomes 96 - 8 = 88 and right 144 - 8 = 136 from the mat's origin, while top
    // and bottom do not move.
    view.scrollX = 8;
    ASSERT_TRUE(view.GetSelectionBoundsOnScreen(bounds));
    EXPECT_EQ(bounds.left, view.matOriginX + 96 - 8);
    EXPECT_EQ(bounds.top, view.matOriginY + 48);
    EXPECT_EQ(bounds.right, view.matOriginX + 144 - 8);
    EXPECT_EQ(bounds.bottom, view.matOriginY + 96);
    page->selection->Clear();
}

}  // namespace
