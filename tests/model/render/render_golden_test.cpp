// Pages drawn with each group of drawing flags, compared with the expected
// pictures under tests/data (ZV_WRITE_EXPECTED_IMAGES=1 rewrites them after a
// reviewed change of the drawing).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "model/kinds/pattern.h"
#include "model/object/appearance_fakes.h"
#include "model/object/appearance_types.h"
#include "model/object/dash_pattern.h"
#include "render_test_support.h"
#include "tests/model/services/pattern_fill_fake.h"

namespace {

using namespace render_test;

std::unique_ptr<CQZ_MivoObjectShape> Rect(double x, double y, double w, double h) {
    return FilledRect(x, y, x + w, y + h, RgbColour(220, 220, 220), RgbColour(0, 0, 0));
}

// Every cut/draw type in cut view (the draw type over a halo in its pen's
// colour); the second row ends with a draw line without its halo, and the
// bar below is drawn in the caller's stroke colour.
void DrawCutView(DRAW_SURFACE* surface) {
    const int types[] = {0, 1, 2, 3, 4, 5, 6, 8, 9};
    cairo_set_line_width(surface->context, 3.0);  // kept by types 5 and 9
    const appearance_fakes::FakePen orangePen(7, RgbColour(255, 140, 0));
    for (int i = 0; i < 9; ++i) {
        // A quarter unit off the grid puts 1-pixel lines on pixel centres.
        auto shape = Rect(4.25 + (i % 5) * 16, 4.25 + (i / 5) * 16, 12, 12);
        shape->cutDrawType = types[i];
        shape->EditRare().pen.reset(orangePen.Clone());
        shape->Render(surface, kFillAndStroke | RENDER_CUT_VIEW, nullptr, nullptr);
    }
    auto plain = Rect(68.25, 20.25, 12, 12);
    plain->cutDrawType = 1;
    plain->Render(surface, kFillAndStroke | RENDER_CUT_VIEW | RENDER_NO_PEN_HALO, nullptr, nullptr);
    const CQZ_Color violet = RgbColour(160, 0, 255);
    auto own = Rect(4, 36, 76, 6);
    own->cutDrawType = 1;
    own->Render(surface, kFillAndStroke | RENDER_CUT_VIEW | RENDER_STROKE_COLOR_ARG, nullptr,
                &violet);
}

// A square with a square hole and a round hole, in the normal and the
// blackout style: the blackout style neither fills nor strokes its holes.
void DrawBlackout(DRAW_SURFACE* surface) {
    for (int style : {0, 2}) {
        const double x = style == 0 ? 4 : 52;
        auto shape = FilledRect(x, 4, x + 40, 44, RgbColour(40, 90, 220), RgbColour(0, 0, 0));
        shape->outline.AddRectangle(BOX_2D{x + 6, 10, x + 18, 22});
        shape->outline.paths.back()->role = PATH_ROLE_HOLE;
        BEZIER_PATH* circle = shape->outline.AddCircle(BOX_2D{x + 20, 24, x + 34, 38});
        circle->Close();
        circle->role = PATH_ROLE_HOLE;
        shape->style = style;
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        shape->Render(surface, kFillAndStroke, nullptr, nullptr);
    }
}

// A closed triangle and an open arc in one object, with "fill_closed_only"
// off, on, and on without a stroke.
void DrawFillClosedOnly(DRAW_SURFACE* surface) {
    struct Column {
        bool closedOnly;
        int strokeType;
    } columns[] = {{false, 1}, {true, 1}, {true, 0}};
    for (int i = 0; i < 3; ++i) {
        FillClosedOnly pref(columns[i].closedOnly);
        const double x = 4 + i * 40;
        auto shape = std::make_unique<CQZ_MivoObjectShape>();
        CQZ_MivoPathList& outline = shape->outline;
        outline.MoveTo(x, 20, END_PATH_NONE);
        outline.LineTo(x + 16, 4);
        outline.LineTo(x + 32, 20);
        outline.EndCurrentPath(END_PATH_CLOSE);
        outline.MoveTo(x, 44, END_PATH_NONE);
        outline.QuadTo(x + 16, 12, x + 32, 44);
        outline.EndCurrentPath(END_PATH_NONE);
        shape->StoreFillColor(RgbColour(250, 180, 40));
        shape->StoreStrokeColor(RgbColour(120, 40, 0));
        shape->strokeWidth = 2.0;
        shape->strokeType = columns[i].strokeType;
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        shape->Render(surface, kFillAndStroke, nullptr, nullptr);
    }
}

// Custom strokes on lines and on a circle, with round and square caps.
void DrawDashes(DRAW_SURFACE* surface) {
    static DASH_PATTERN patterns[] = {
        {{6.0, 3.0}, 1, 2},
        {{1.0, 3.0}, 1, 2},
        {{8.0, 4.0, 2.0, 4.0}, 1, 4},
        {{3.0, 3.0}, 1, 2},
    };
    for (int i = 0; i < 3; ++i) {
        auto line = std::make_unique<CQZ_MivoObjectShape>();
        line->outline.MoveTo(4, 6 + i * 10, END_PATH_NONE);
        line->outline.LineTo(76, 6 + i * 10);
        line->outline.EndCurrentPath(END_PATH_NONE);
        line->StoreStrokeColor(RgbColour(0, 0, 0));
        line->strokeWidth = 2.0;
        line->strokeCap = i;  // butt, round, square
        line->EditRare().customStroke = &patterns[i];
        line->ApplyIdentityPathTransform(TRANSFORM_NONE);
        line->Render(surface, kFillAndStroke, nullptr, nullptr);
    }
    auto circle = std::make_unique<CQZ_MivoObjectShape>();
    circle->outline.AddCircle(BOX_2D{84, 4, 116, 36})->Close();
    circle->StoreStrokeColor(RgbColour(200, 0, 60));
    circle->StoreFillColor(RgbColour(0, 200, 0));  // never filled: the stroke is custom
    circle->strokeWidth = 1.5;
    circle->EditRare().customStroke = &patterns[3];
    circle->ApplyIdentityPathTransform(TRANSFORM_NONE);
    circle->Render(surface, kFillAndStroke, nullptr, nullptr);
}

// Colours drawn in greyscale: black at the luminance of each colour, the
// fill at the display opacity; the lower row fills with the caller's colour,
// which greyscale leaves alone. The last column is a red-to-blue gradient,
// whose stops take their luminance as opacity in greyscale.
void DrawGreyscale(DRAW_SURFACE* surface) {
    const CQZ_Color colours[] = {RgbColour(255, 0, 0), RgbColour(0, 255, 0), RgbColour(0, 0, 255),
                                 RgbColour(255, 255, 0), RgbColour(255, 255, 255)};
    const CQZ_Color argument = RgbColour(0, 120, 255);
    for (int i = 0; i < 5; ++i) {
        for (int row = 0; row < 2; ++row) {
            auto shape = FilledRect(4 + i * 20, 4 + row * 20, 20 + i * 20, 20 + row * 20,
                                    colours[i], colours[(i + 2) % 5]);
            shape->strokeWidth = 3.0;
            const RENDER_FLAGS flags = kFillAndStroke | RENDER_DISPLAY_OPACITY | RENDER_GREYSCALE |
                                       (row == 1 ? RENDER_FILL_COLOR_ARG : RENDER_NONE);
            shape->Render(surface, flags, &argument, nullptr);
        }
    }
    for (int row = 0; row < 2; ++row) {
        auto shape = FilledRect(106, 4 + row * 20, 130, 20 + row * 20, RgbColour(0, 0, 0),
                                RgbColour(0, 0, 0));
        shape->strokeType = 0;
        SetGradientFill(*shape, RgbColour(255, 0, 0), RgbColour(0, 0, 255));
        shape->Render(surface, kFillAndStroke | (row == 0 ? RENDER_GREYSCALE : RENDER_NONE),
                      nullptr, nullptr);
    }
}

// Node markers at twice the size: a closed path of lines and cubics with a
// selected anchor and a selected handle, an open path with small markers,
// and a closed path whose start alone is selected (the end mark).
void DrawNodeMarkers(DRAW_SURFACE* surface) {
    auto closed = std::make_unique<CQZ_MivoObjectShape>();
    BEZIER_PATH* path = closed->outline.MoveTo(6, 34, END_PATH_NONE);
    closed->outline.LineTo(20, 10);
    path->CurveTo(30, 4, 40, 24, 34, 34);
    path->CurveTo(28, 44, 14, 44, 6, 34);
    closed->outline.EndCurrentPath(END_PATH_DETECT_CLOSED);
    path->nodes[1]->selected = 1;  // the anchor at (20, 10)
    path->nodes[5]->selected = 1;  // the first handle of the second cubic
    closed->fillType = 0;
    closed->StoreStrokeColor(RgbColour(60, 60, 60));
    closed->ApplyIdentityPathTransform(TRANSFORM_NONE);

    auto open = std::make_unique<CQZ_MivoObjectShape>();
    BEZIER_PATH* wave = open->outline.MoveTo(44, 20, END_PATH_NONE);
    wave->CurveTo(48, 6, 56, 6, 60, 20);
    wave->CurveTo(64, 34, 72, 34, 76, 20);
    open->outline.EndCurrentPath(END_PATH_NONE);
    wave->nodes[3]->selected = 1;  // the middle anchor
    open->fillType = 0;
    open->StoreStrokeColor(RgbColour(60, 60, 60));
    open->ApplyIdentityPathTransform(TRANSFORM_NONE);

    auto square = Rect(50, 28, 10, 10);
    square->fillType = 0;
    square->outline.paths[0]->nodes.front()->selected = 1;

    closed->Render(surface, RENDER_STROKE | RENDER_NODES, nullptr, nullptr);
    open->Render(surface, RENDER_STROKE | RENDER_NODES | RENDER_SMALL_NODES, nullptr, nullptr);
    square->Render(surface, RENDER_STROKE | RENDER_NODES, nullptr, nullptr);
}

// A circle filled with a red and yellow checkerboard of quarter-inch tiles
// in each view: on the mat at the display opacity, at half fill alpha, for
// output (the full picture, with a dot in every tile, at twice the screen
// resolution), in cut view, and in greyscale; the tiles never leave the
// outline, which is stroked over them.
void DrawPatternFills(DRAW_SURFACE* surface) {
    struct View {
        RENDER_FLAGS flags;
        double fillAlpha;
    } views[] = {{kFillAndStroke | RENDER_DISPLAY_OPACITY, 1.0},
                 {kFillAndStroke, 0.5},
                 {kFillAndStroke | RENDER_FOR_OUTPUT, 1.0},
                 {kFillAndStroke | RENDER_CUT_VIEW, 1.0},
                 {kFillAndStroke | RENDER_GREYSCALE, 1.0}};
    const PATTERN_RASTER_RESOLUTION kept = GetPatternRasterResolution();
    SetPatternRasterResolution(192.0, 192.0);
    int references = 0;
    const service_fakes::FakePatternFill checker(0.25, 0.25, &references, {0.9, 0.1, 0.1},
                                                 {1.0, 0.85, 0.2});
    for (int i = 0; i < 5; ++i) {
        const double x = 4 + i * 56;
        auto shape = std::make_unique<CQZ_MivoObjectShape>();
        shape->outline.AddCircle(BOX_2D{x, 4, x + 50, 54})->Close();
        shape->StoreStrokeColor(RgbColour(0, 0, 0));
        shape->strokeWidth = 2.0;
        shape->fillType = FILL_TYPE_PATTERN;
        shape->fillAlpha = views[i].fillAlpha;
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        shape->SetPatternFill(&checker);
        shape->Render(surface, views[i].flags, nullptr, nullptr);
    }
    SetPatternRasterResolution(kept.x, kept.y);
}

struct Scene {
    const char* expected;
    int width, height;
    double zoom;
    std::function<void(DRAW_SURFACE*)> draw;
};

const Scene kScenes[] = {
    {"render_cut_view.png", 168, 92, 2.0, DrawCutView},
    {"render_blackout.png", 96, 48, 1.0, DrawBlackout},
    {"render_fill_closed_only.png", 124, 48, 1.0, DrawFillClosedOnly},
    {"render_dashes.png", 120, 40, 1.0, DrawDashes},
    {"render_greyscale.png", 134, 48, 1.0, DrawGreyscale},
    {"render_node_markers.png", 168, 96, 2.0, DrawNodeMarkers},
    {"render_pattern.png", 288, 58, 1.0, DrawPatternFills},
};

// Anti-aliasing may differ by a few steps between cairo builds; a wrong
// colour, width, dash or marker changes far more pixels by far more.
TEST(RenderGolden, EachGroupOfFlagsDrawsItsExpectedPage) {
    for (const Scene& scene : kScenes) {
        SCOPED_TRACE(scene.expected);
        Page page(scene.width, scene.height, scene.zoom);
        scene.draw(&page.surface);
        ExpectExpectedPicture(page, scene.expected, 12, 0.1);
    }
}

}  // namespace
