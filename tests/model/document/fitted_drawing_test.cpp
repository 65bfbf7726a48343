// Fitted drawing of object lists: where the objects land in the target
// rectangle, with which flags, and what the margins and the clip do.
#include "model/document/fitted_drawing.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/render/render_test_support.h"

namespace {

using namespace render_test;

// A filled rectangle that remembers how it was asked to draw.
class RecordingShape : public CQZ_MivoObjectShape {
public:
    bool Render(DRAW_SURFACE* surface, RENDER_FLAGS flags, const CQZ_Color* fillArg,
                const CQZ_Color* strokeArg) override {
        ++calls;
        lastFlags = flags;
        fillArgRed = fillArg != nullptr && fillArg->red == 1.0 && fillArg->green == 0.0;
        strokeArgGiven = strokeArg != nullptr;
        cairo_get_matrix(surface->context, &matrix);
        return CQZ_MivoObjectShape::Render(surface, flags, fillArg, strokeArg);
    }
    // Where a point in internal units lands on the device.
    POINT_2D ToDevice(double x, double y) const {
        cairo_matrix_transform_point(&matrix, &x, &y);
        return POINT_2D{x, y};
    }

    int calls = 0;
    uint32_t lastFlags = 0;
    bool fillArgRed = false;
    bool strokeArgGiven = false;
    cairo_matrix_t matrix{};
};

std::unique_ptr<RecordingShape> Box(double x0, double y0, double x1, double y1) {
    auto shape = std::make_unique<RecordingShape>();
    shape->outline.AddRectangle(BOX_2D{x0, y0, x1, y1});
    shape->StoreFillColor(RgbColour(0, 0, 255));
    shape->strokeType = 0;
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

void ExpectNear(const POINT_2D& got, double x, double y) {
    EXPECT_NEAR(got.x, x, 1e-6);
    EXPECT_NEAR(got.y, y, 1e-6);
}

TEST(FittedDrawing, ContentIsScaledToFitAndCentred) {
    struct Case {
        const char* name;
        BOX_2D content;                 // internal units
        POINT_2D topLeft, bottomRight;  // where it lands, device pixels
    };
    // The target is 200 x 200 pixels at (10, 20).
    const Case cases[] = {
        {"wide: fills the width, centred vertically", {96, 96, 288, 192}, {10, 70}, {210, 170}},
        {"tall: fills the height, centred horizontally", {96, 96, 192, 288}, {60, 20}, {160, 220}},
        {"a vertical line counts as one inch wide", {96, 96, 96, 288}, {60, 20}, {60, 220}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shape = Box(c.content.x0, c.content.y0, c.content.x1, c.content.y1);
        Page page(240, 240);
        DrawObjectsFitted({shape.get()}, &page.surface, platform::RECT{10, 20, 210, 220});
        ASSERT_EQ(shape->calls, 1);
        ExpectNear(shape->ToDevice(c.content.x0, c.content.y0), c.topLeft.x, c.topLeft.y);
        ExpectNear(shape->ToDevice(c.content.x1, c.content.y1), c.bottomRight.x, c.bottomRight.y);
        EXPECT_EQ(page.surface.saveDepth, 0);
    }
}

TEST(FittedDrawing, SeveralObjectsFitTheirUnionWithTheFixedFlags) {
    auto a = Box(0, 0, 96, 96);
    auto b = Box(192, 48, 384, 96);  // the union is 4 x 1 inches
    Page page(400, 400);
    DrawObjectsFitted({a.get(), b.get()}, &page.surface, platform::RECT{0, 0, 400, 400});
    ExpectNear(a->ToDevice(0, 0), 0, 150);
    ExpectNear(b->ToDevice(384, 96), 400, 250);
    EXPECT_EQ(b->lastFlags, 0x10807u);
    EXPECT_TRUE(b->fillArgRed);
    EXPECT_TRUE(b->strokeArgGiven);
    EXPECT_EQ(page.At(150, 200), (Rgb{255, 255, 255}));  // the gap between them
    EXPECT_EQ(page.At(300, 225), (Rgb{0, 0, 255}));
}

TEST(FittedDrawing, NothingToDrawLeavesTheContextUsable) {
    auto shape = Box(0, 0, 96, 96);
    Page page(50, 50);
    DrawObjectsFitted({}, &page.surface, platform::RECT{0, 0, 50, 50});
    DrawObjectsFitted({shape.get()}, &page.surface, platform::RECT{10, 10, 10, 10});
    FITTED_CONTENT empty;
    DrawObjectsFittedWithMargins({shape.get()}, empty, &page.surface, platform::RECT{5, 5, 5, 40});
    EXPECT_EQ(shape->calls, 0);
    EXPECT_EQ(page.surface.saveDepth, 0);
    EXPECT_EQ(cairo_status(page.surface.context), CAIRO_STATUS_SUCCESS);
}

TEST(FittedDrawing, MarginsWidenTheAreaAndTheDrawingIsClippedToIt) {
    // A 4 x 4 inch object; the area shows 1 x 1 inch of it at (96, 96),
    // widened by half an inch on the left and right when that margin is on.
    auto shape = Box(0, 0, 384, 384);
    struct Case {
        const char* name;
        bool horizontalOn;
        int inkLeft, inkRight;  // the clipped drawing's columns on row 100
    };
    const Case cases[] = {
        {"no margins: the square area fills the target", false, 0, 199},
        {"half-inch margins: 2 x 1 inches, centred vertically", true, 0, 199},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FITTED_MARGINS margins;
        margins.horizontal = 0.5;
        margins.horizontalOn = c.horizontalOn;
        margins.vertical = 3.0;  // off: ignored
        FITTED_CONTENT content{platform::RECT{96, 96, 192, 192}, &margins};
        Page page(200, 200);
        DrawObjectsFittedWithMargins({shape.get()}, content, &page.surface,
                                     platform::RECT{0, 0, 200, 200});
        EXPECT_EQ(page.At(c.inkLeft, 100), (Rgb{0, 0, 255}));
        EXPECT_EQ(page.At(c.inkRight, 100), (Rgb{0, 0, 255}));
        if (c.horizontalOn) {
            // 200 x 100 pixels drawn from row 50: above and below is clipped.
            EXPECT_TRUE(page.IsWhite(100, 45));
            EXPECT_TRUE(page.IsWhite(100, 155));
            ExpectNear(shape->ToDevice(48, 96), 0, 50);
        } else {
            ExpectNear(shape->ToDevice(96, 96), 0, 0);
            ExpectNear(shape->ToDevice(192, 192), 200, 200);
        }
        EXPECT_EQ(page.surface.saveDepth, 0);
    }
}

}  // namespace
