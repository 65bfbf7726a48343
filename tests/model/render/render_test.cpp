// How Render reads its flags and the object's appearance, checked on pixels
// of small pages.
#include <gtest/gtest.h>

#include "model/object/dash_pattern.h"
#include "render_test_support.h"

namespace {

using namespace render_test;

const CQZ_Color kRed = RgbColour(255, 0, 0);
const CQZ_Color kBlue = RgbColour(0, 0, 255);

TEST(Render, SkipsObjectsTheFlagsLeaveOut) {
    struct Case {
        const char* name;
        bool visible;
        bool selected;
        int cutDrawType;
        RENDER_FLAGS flags;
        bool drawn;
    } cases[] = {
        {"plain", true, false, 0, RENDER_NONE, true},
        {"hidden", false, false, 0, RENDER_NONE, false},
        {"hidden, drawn too", false, false, 0, RENDER_HIDDEN, true},
        {"selected only, not selected", true, false, 0, RENDER_SELECTED_ONLY, false},
        {"selected only, selected", true, true, 0, RENDER_SELECTED_ONLY, true},
        {"unselected only, selected", true, true, 0, RENDER_UNSELECTED_ONLY, false},
        {"score for output", true, false, 2, RENDER_FOR_OUTPUT, false},
        {"score on screen", true, false, 2, RENDER_NONE, true},
        {"cut for output", true, false, 0, RENDER_FOR_OUTPUT, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page page(40, 40);
        auto shape = FilledRect(10, 10, 30, 30, kRed, kBlue);
        shape->visible = c.visible;
        shape->selected = c.selected;
        shape->cutDrawType = c.cutDrawType;
        EXPECT_TRUE(shape->Render(&page.surface, kFillAndStroke | c.flags, nullptr, nullptr));
        EXPECT_EQ(page.At(20, 20) == (Rgb{255, 0, 0}), c.drawn);
        EXPECT_EQ(page.surface.saveDepth, 0);
    }
}

TEST(Render, LeavesTheContextAsItFoundItExceptInPathOnlyMode) {
    Page page(40, 40);
    cairo_t* cr = page.surface.context;
    cairo_set_line_width(cr, 7.0);
    auto shape = FilledRect(10, 10, 30, 30, kRed, kBlue);
    shape->strokeCap = 1;
    shape->Render(&page.surface, kFillAndStroke | RENDER_NODES, nullptr, nullptr);
    EXPECT_EQ(page.surface.saveDepth, 0);
    EXPECT_EQ(cairo_get_line_width(cr), 7.0);
    EXPECT_EQ(cairo_get_line_cap(cr), CAIRO_LINE_CAP_BUTT);
    EXPECT_FALSE(cairo_has_current_point(cr));

    shape->Render(&page.surface, RENDER_PATH_ONLY | RENDER_FILL, nullptr, nullptr);
    EXPECT_EQ(page.surface.saveDepth, 0);
    ASSERT_TRUE(cairo_has_current_point(cr));
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    EXPECT_EQ(x0, 10.0);
    EXPECT_EQ(y1, 30.0);
    // With the layer colour the path-only bit is ignored and the outline drawn.
    cairo_new_path(cr);
    shape->Render(&page.surface, RENDER_PATH_ONLY | RENDER_LAYER_COLOR, nullptr, nullptr);
    EXPECT_FALSE(cairo_has_current_point(cr));
    EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
}

TEST(Render, AnOutlineNobodyPaintedIsNotFilledWithTheNextObject) {
    // In greyscale the outline is built even without fill or stroke.
    Page page(60, 40);
    auto invisible = FilledRect(5, 5, 25, 35, kRed, kRed);
    invisible->fillType = 0;
    invisible->strokeType = 0;
    auto next = FilledRect(35, 5, 55, 35, kRed, kRed);
    for (auto* shape : {invisible.get(), next.get()}) {
        shape->Render(&page.surface, RENDER_FILL | RENDER_GREYSCALE, nullptr, nullptr);
    }
    EXPECT_TRUE(page.IsWhite(15, 20));
    EXPECT_FALSE(page.IsWhite(45, 20));
}

TEST(Render, OpenPathsOfFilledObjectsCanBeLeftUnfilled) {
    // A closed square and an open "U" whose closing chord would cut the
    // middle of the page.
    auto build = [] {
        auto shape = FilledRect(5, 5, 15, 15, kRed, kBlue);
        shape->outline.MoveTo(25, 5, END_PATH_NONE);
        shape->outline.LineTo(25, 35);
        shape->outline.LineTo(55, 35);
        shape->outline.LineTo(55, 5);
        shape->outline.EndCurrentPath(END_PATH_NONE);
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        return shape;
    };
    struct Case {
        const char* name;
        bool closedOnly;
        RENDER_FLAGS flags;
        int strokeType;
        bool insideU;  // the U's inside is filled
        bool legOfU;   // the U's stroke is drawn
    } cases[] = {
        {"off", false, kFillAndStroke, 1, true, true},
        {"on, stroked after", true, kFillAndStroke, 1, false, true},
        {"on, no stroke", true, kFillAndStroke, 0, false, false},
        {"on, no fill", true, RENDER_STROKE, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillClosedOnly pref(c.closedOnly);
        Page page(60, 40);
        auto shape = build();
        shape->strokeType = c.strokeType;
        shape->Render(&page.surface, c.flags, nullptr, nullptr);
        EXPECT_EQ(page.At(40, 20) == (Rgb{255, 0, 0}), c.insideU);
        EXPECT_EQ(page.At(25, 20) == (Rgb{0, 0, 255}), c.legOfU);
        EXPECT_EQ(page.At(10, 10) == (Rgb{255, 0, 0}), (c.flags & RENDER_FILL) != 0);
    }
}

TEST(Render, CustomStrokesAreNeverFilledAndBadDashesAreNotApplied) {
    struct Case {
        const char* name;
        DASH_PATTERN dash;
        bool gaps;
    } cases[] = {
        {"dashed", {{4.0, 4.0}, 1, 2}, true},
        {"negative", {{4.0, -1.0}, 1, 2}, false},
        {"count too large", {{4.0, 4.0}, 1, 99}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page page(40, 40);
        auto shape = FilledRect(10, 10, 30, 30, kRed, kBlue);
        DASH_PATTERN dash = c.dash;
        shape->EditRare().customStroke = &dash;
        EXPECT_TRUE(shape->HasCustomStroke());
        shape->Render(&page.surface, RENDER_FILL, nullptr, nullptr);
        EXPECT_TRUE(page.IsWhite(20, 20));
        int inked = 0;
        for (int x = 11; x < 29; ++x) inked += page.IsWhite(x, 10) ? 0 : 1;
        EXPECT_EQ(inked < 18, c.gaps);
        EXPECT_GT(inked, 0);
        EXPECT_EQ(cairo_status(page.surface.context), CAIRO_STATUS_SUCCESS);
    }
    CQZ_MivoObjectShape plain;
    DASH_PATTERN solid{{0.0, 3.0}, 0, 2};
    plain.EditRare().customStroke = &solid;
    EXPECT_FALSE(plain.HasCustomStroke());  // a first length of 0: no dashing
}

TEST(Render, ABlendModeOfMultiplyKeepsTheCallersOperator) {
    for (int blend : {0, 1}) {
        SCOPED_TRACE(blend);
        Page page(20, 20);
        FillDrawSurface(&page.surface, 0x0000FF);  // red
        cairo_set_operator(page.surface.context, CAIRO_OPERATOR_ADD);
        auto shape = FilledRect(0, 0, 20, 20, RgbColour(0, 255, 0), kBlue);
        shape->EditRare().blendMode = blend;
        shape->Render(&page.surface, RENDER_FILL, nullptr, nullptr);
        EXPECT_EQ(page.At(10, 10), blend == 1 ? (Rgb{255, 255, 0}) : (Rgb{0, 255, 0}));
    }
}

TEST(Render, ColourArgumentsReplaceTheObjectsColours) {
    const CQZ_Color green = RgbColour(0, 255, 0);
    struct Case {
        const char* name;
        RENDER_FLAGS flags;
        const CQZ_Color* fill;
        const CQZ_Color* stroke;
        Rgb inside, edge;
    } cases[] = {
        {"own", RENDER_NONE, &green, &green, {255, 0, 0}, {0, 0, 255}},
        {"fill argument", RENDER_FILL_COLOR_ARG, &green, nullptr, {0, 255, 0}, {0, 0, 255}},
        {"fill argument null", RENDER_FILL_COLOR_ARG, nullptr, nullptr, {0, 0, 0}, {0, 0, 255}},
        {"stroke argument", RENDER_STROKE_COLOR_ARG, nullptr, &green, {255, 0, 0}, {0, 255, 0}},
        {"stroke argument null",
         RENDER_STROKE_COLOR_ARG,
         nullptr,
         nullptr,
         {255, 0, 0},
         {0, 0, 255}},
        {"layer colour", RENDER_LAYER_COLOR, nullptr, nullptr, {255, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page page(40, 40);
        // Edges on pixel centres, so that a 1-pixel line covers whole pixels.
        auto shape = FilledRect(10.5, 10.5, 30.5, 30.5, kRed, kBlue);
        shape->strokeWidth = 4.0;
        shape->Render(&page.surface, kFillAndStroke | c.flags, c.fill, c.stroke);
        EXPECT_EQ(page.At(20, 20), c.inside);
        EXPECT_EQ(page.At(20, 10), c.edge);
    }
}

TEST(Render, DisplayOpacityAppliesToFillsWhenAsked) {
    ASSERT_DOUBLE_EQ(GetDisplayOpacity(), 0.8);
    SetDisplayOpacity(7.0);
    EXPECT_EQ(GetDisplayOpacity(), 1.0);
    SetDisplayOpacity(0.5);
    Page page(40, 20);
    auto plain = FilledRect(0, 0, 20, 20, RgbColour(0, 0, 0), kBlue);
    auto dimmed = FilledRect(20, 0, 40, 20, RgbColour(0, 0, 0), kBlue);
    plain->Render(&page.surface, RENDER_FILL, nullptr, nullptr);
    dimmed->Render(&page.surface, RENDER_FILL | RENDER_DISPLAY_OPACITY, nullptr, nullptr);
    SetDisplayOpacity(0.8);
    EXPECT_EQ(page.At(10, 10), (Rgb{0, 0, 0}));
    EXPECT_NEAR(page.At(30, 10).red, 128, 1);
}

TEST(Render, GradientFillsAlwaysTakeTheDisplayOpacity) {
    Page page(40, 20);
    auto gradient = FilledRect(0, 0, 20, 20, kRed, kBlue);
    SetGradientFill(*gradient, RgbColour(0, 0, 0), RgbColour(0, 0, 0));
    auto missing = FilledRect(20, 0, 40, 20, kRed, kBlue);
    missing->fillType = 3;  // no gradient: the plain fill colour
    for (auto* shape : {gradient.get(), missing.get()}) {
        shape->Render(&page.surface, RENDER_FILL, nullptr, nullptr);
    }
    EXPECT_NEAR(page.At(10, 10).red, 51, 1);  // black at 0.8 over white
    EXPECT_EQ(page.At(30, 10), (Rgb{255, 0, 0}));
}

TEST(Render, PreviewsCentreTheObjectAndKeepItsAspect) {
    Page page(40, 40);
    auto shape = FilledRect(100, 100, 150, 125, kRed, kBlue);  // 50 x 25 units
    shape->strokeType = 0;
    shape->RenderPreview(&page.surface, platform::RECT{0, 0, 40, 40}, RENDER_FILL, nullptr,
                         nullptr);
    EXPECT_DOUBLE_EQ(page.surface.scale, 0.8);  // kept after the preview
    EXPECT_EQ(page.surface.saveDepth, 0);
    EXPECT_EQ(page.At(1, 20), (Rgb{255, 0, 0}));
    EXPECT_EQ(page.At(38, 20), (Rgb{255, 0, 0}));
    EXPECT_TRUE(page.IsWhite(20, 8));  // 10 pixels free above and below
    EXPECT_FALSE(page.IsWhite(20, 11));
    EXPECT_TRUE(page.IsWhite(20, 31));
    // An empty rectangle draws nothing and leaves the context usable.
    shape->RenderPreview(&page.surface, platform::RECT{5, 5, 5, 5}, RENDER_FILL, nullptr, nullptr);
    EXPECT_EQ(cairo_status(page.surface.context), CAIRO_STATUS_SUCCESS);
}

TEST(Render, StrokePathLeavesOutTheNodesAToolIsDrawing) {
    Page page(40, 20);
    CQZ_MivoObjectShape shape;
    BEZIER_PATH path;
    path.MoveTo(2, 10);
    path.LineTo(18, 10);
    path.CurveTo(22, 10, 26, 10, 38, 10);
    cairo_set_line_width(page.surface.context, 2.0);
    cairo_set_source_rgb(page.surface.context, 0, 0, 0);
    path.drawState = 1;  // the last cubic is being drawn by a tool
    shape.StrokePath(&page.surface, &path);
    EXPECT_FALSE(page.IsWhite(10, 10));
    EXPECT_TRUE(page.IsWhite(30, 10));
    path.drawState = 0;
    shape.StrokePath(&page.surface, &path);
    EXPECT_FALSE(page.IsWhite(30, 10));
}

}  // namespace
