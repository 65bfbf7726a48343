// Guidelines on the mat with injected pointer input: dragging out of a ruler
// strip creates one, dragging it moves it, dropping it on its own strip
// deletes it; the pick tolerance, the move threshold, hidden guidelines, and
// how far a drawn guideline reaches.
#include <gtest/gtest.h>

#include <cairo.h>

#include "mat_input_fixture.h"
#include "support/image_compare.h"

using namespace platform;

namespace {

struct GuidelineFixture : MatInputFixture {
    GUIDELINE_LIST& Guides() { return *page->guidelines; }
    int Strip() const { return view.GetRulerSize(); }
    // Whether any tool saw a button go down or up (moves reach the tool
    // whenever no guideline is being dragged).
    bool ToolsSawButtons() {
        for (RecordingTool& tool : tools) {
            for (const std::string& call : tool.calls) {
                if (call.rfind("Down", 0) == 0 || call.rfind("Up", 0) == 0) return true;
            }
        }
        return false;
    }
};

TEST_F(GuidelineFixture, DraggingFromARulerCreatesMovesAndDeletesGuidelines) {
    // Out of the top strip: a horizontal guideline where the button comes up.
    Drag(300, Strip() / 2, 300, ViewY(1.0));
    ASSERT_EQ(Guides().horizontal.size(), 1u);
    EXPECT_TRUE(Guides().vertical.empty());
    EXPECT_NEAR(Guides().horizontal[0]->y, 1.0, 1.0 / 96);
    EXPECT_EQ(Guides().active, nullptr);
    EXPECT_EQ(view.dragMode, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(ToolsSawButtons());

    // Out of the left strip: a vertical one.
    Drag(Strip() / 2, 300, ViewX(2.0), 300);
    ASSERT_EQ(Guides().vertical.size(), 1u);
    EXPECT_NEAR(Guides().vertical[0]->x, 2.0, 1.0 / 96);

    // Picked up where it crosses the left strip and moved down half an inch.
    const CQZ_MivoGuideline* horizontal = Guides().horizontal[0].get();
    Press(Strip() / 2, ViewY(1.0));
    EXPECT_EQ(view.dragMode, kDragHorizontalGuideline);
    EXPECT_EQ(Guides().active, horizontal);
    Move(Strip() / 2, ViewY(1.25));
    Move(Strip() / 2, ViewY(1.5));
    Release(Strip() / 2, ViewY(1.5));
    ASSERT_EQ(Guides().horizontal.size(), 1u);
    EXPECT_EQ(Guides().horizontal[0].get(), horizontal);
    EXPECT_NEAR(horizontal->y, 1.5, 1.0 / 96);

    // Dropped on the left strip a horizontal guideline stays ...
    Drag(Strip() / 2, ViewY(1.5), Strip() / 2, ViewY(1.0));
    EXPECT_EQ(Guides().horizontal.size(), 1u);
    // ... dropped on the top strip it goes.
    Drag(Strip() / 2, ViewY(1.0), 200, Strip() / 2);
    EXPECT_TRUE(Guides().horizontal.empty());
    // A vertical one goes on the left strip.
    Drag(ViewX(2.0), Strip() / 2, Strip() / 2, 200);
    EXPECT_TRUE(Guides().vertical.empty());
    EXPECT_EQ(Guides().active, nullptr);
}

TEST_F(GuidelineFixture, AGuidelineAppearsOnlyAfterMoreThanTwoPixels) {
    struct Case {
        bool fromTop;
        int distance;
        size_t made;
    } cases[] = {
        {true, 2, 0}, {true, 3, 1}, {true, -20, 0},
        {false, 2, 0}, {false, 3, 1}, {false, -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fromTop << " " << c.distance);
        Guides().ClearHorizontal();
        Guides().ClearVertical();
        const int x = c.fromTop ? 300 : Strip() / 2 - 5;
        const int y = c.fromTop ? Strip() / 2 - 5 : 300;
        Press(x, y);
        EXPECT_EQ(view.dragMode,
                  c.fromTop ? kDragNewHorizontalGuideline : kDragNewVerticalGuideline);
        const int toX = c.fromTop ? x : x + c.distance;
        const int toY = c.fromTop ? y + c.distance : y;
        Move(toX, toY);
        const auto& list = c.fromTop ? Guides().horizontal : Guides().vertical;
        EXPECT_EQ(list.size(), c.made);
        // Still over its own strip: the drop takes it away again.
        Release(toX, toY);
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(view.dragMode, 0);
    }
}

TEST_F(GuidelineFixture, APressPicksAGuidelineOnlyWithinTwoPixels) {
    view.SetZoom(1.0, false);
    auto guideline = std::make_unique<CQZ_MivoGuideline>();
    guideline->direction = GUIDELINE_VERTICAL;
    guideline->x = 2.0;
    ASSERT_TRUE(Guides().Add(guideline));
    const double atPixel = 96 * 2.0 + view.matOriginX - view.scrollX;
    struct Case {
        double offset;  // pixels from the guideline
        std::int32_t mode;
    } cases[] = {
        {0, kDragVerticalGuideline},
        {1, kDragVerticalGuideline},
        {-1, kDragVerticalGuideline},
        {2, kDragNewHorizontalGuideline},
        {-2, kDragNewHorizontalGuideline},
        {5, kDragNewHorizontalGuideline},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_TRUE(view.OnLButtonDown(static_cast<int>(atPixel + c.offset), Strip() / 2, 0));
        EXPECT_EQ(view.dragMode, c.mode);
        EXPECT_EQ(Guides().active != nullptr, c.mode == kDragVerticalGuideline);
        Guides().active = nullptr;
        view.EndDrag(false);
    }
}

TEST_F(GuidelineFixture, HiddenGuidelinesAreNeitherCreatedNorPicked) {
    page->guides = false;
    Drag(300, Strip() / 2, 300, ViewY(1.0));
    Drag(Strip() / 2, 300, ViewX(1.0), 300);
    EXPECT_TRUE(Guides().horizontal.empty());
    EXPECT_TRUE(Guides().vertical.empty());
    EXPECT_EQ(view.dragMode, 0);
    // The presses were consumed; the releases went to the tool as usual.
    for (RecordingTool& tool : tools) {
        for (const std::string& call : tool.calls) EXPECT_NE(call.rfind("Down", 0), 0u) << call;
    }
}

TEST_F(GuidelineFixture, ADragShowsADashedBlueLineAndCleansUpBehindIt) {
    using testing_support::Rgb;
    using testing_support::RgbAt;
    Press(300, Strip() / 2);
    Move(300, 150);
    cairo_surface_t* screen = view.screenSurface.surface;
    cairo_surface_flush(screen);
    int blue = 0;
    for (int x = 100; x < 140; ++x) blue += RgbAt(screen, x, 150) == Rgb{0, 0, 255};
    EXPECT_GE(blue, 15);  // dashed two on, two off
    EXPECT_LE(blue, 25);
    Move(300, 250);
    cairo_surface_flush(screen);
    for (int x = 100; x < 140; ++x) EXPECT_NE(RgbAt(screen, x, 150), (Rgb{0, 0, 255})) << x;
    Release(300, 250);
}

TEST_F(GuidelineFixture, DrawnGuidelinesReachPastTheMat) {
    // A surface wide enough for the whole reach at zoom 1: 100 units before
    // the mat and 100 inches past its far end.
    ASSERT_DOUBLE_EQ(view.zoom, 1.0);
    auto horizontal = std::make_unique<CQZ_MivoGuideline>();
    horizontal->y = 1.0;
    horizontal->colour.SetRgb(1, 0, 0);
    ASSERT_TRUE(Guides().Add(horizontal));
    // Shifted right so that the start lies on the surface too.
    const int shift = 200;
    const int width = static_cast<int>((view.matExtentX + 110) * 96) + view.matOriginX + shift;
    DRAW_SURFACE surface;
    InitDrawSurface(&surface);
    ASSERT_TRUE(SetupDrawSurface(&surface, width, 200, DRAW_SURFACE_IMAGE));
    FillDrawSurface(&surface, 0xFFFFFF);
    cairo_save(surface.context);
    cairo_translate(surface.context, shift, 0);
    view.ApplyViewTransform(&surface);
    view.DrawGuidelines(&surface);
    cairo_restore(surface.context);
    cairo_surface_flush(surface.surface);
    const int row = ViewY(1.0);
    int first = -1, last = -1;
    for (int x = 0; x < width; ++x) {
        if (testing_support::RgbAt(surface.surface, x, row) != testing_support::Rgb{255, 255, 255}) {
            if (first < 0) first = x;
            last = x;
        }
    }
    EXPECT_NEAR(first, shift + ViewX(0) - 100, 1);
    // The dash may end in a gap of two.
    EXPECT_NEAR(last, shift + ViewX(view.matExtentX + 100), 4);
    // Hidden, it is not drawn.
    Guides().horizontal[0]->visible = false;
    FillDrawSurface(&surface, 0xFFFFFF);
    view.DrawGuidelines(&surface);
    cairo_surface_flush(surface.surface);
    EXPECT_EQ(testing_support::CountPixels(surface.surface, testing_support::AreaOf(surface.surface),
                                           [](std::uint32_t p) { return (p & 0xFFFFFF) != 0xFFFFFF; }),
              0);
    FreeDrawSurface(&surface);
}

}  // namespace
