#pragma once
// A small white page to draw objects on and read pixels back, and builders
// of the objects the drawing tests use.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/prefs/preferences.h"
#include "model/kinds/shape.h"
#include "model/object/color_values.h"
#include "model/render/gradient.h"
#include "model/render/render_flags.h"
#include "support/image_compare.h"
#include "tests/ui/draw/draw_canvas.h"
#include "ui/draw/draw_surface.h"

namespace render_test {

using testing_support::Rgb;

// An opaque white ARGB page, one pixel per internal unit unless zoomed.
class Page : public draw_test::DrawCanvas {
public:
    Page(int width, int height, double zoom = 1.0) : DrawCanvas(width, height) {
        FillDrawSurface(&surface, 0xFFFFFF);
        surface.scale = zoom;
        cairo_scale(surface.context, zoom, zoom);
    }

    Rgb At(int x, int y) { return testing_support::RgbAt(surface.surface, x, y); }
    bool IsWhite(int x, int y) { return At(x, y) == Rgb{255, 255, 255}; }
};

inline CQZ_Color RgbColour(int red, int green, int blue) {
    return MakeRgbColor(red / 255.0, green / 255.0, blue / 255.0);
}

// A closed rectangle with an opaque fill and a 2-unit stroke.
inline std::unique_ptr<CQZ_MivoObjectShape> FilledRect(double x0, double y0, double x1, double y1,
                                                       CQZ_Color fill, CQZ_Color stroke) {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    shape->outline.AddRectangle(BOX_2D{x0, y0, x1, y1});
    shape->StoreFillColor(fill);
    shape->StoreStrokeColor(stroke);
    shape->strokeWidth = 2.0;
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

// Gives the shape a linear gradient fill fitted to its bounds, from one
// opaque colour to another.
inline void SetGradientFill(CQZ_MivoObjectShape& shape, const CQZ_Color& from,
                            const CQZ_Color& to) {
    shape.fillType = 3;
    shape.EditRare().gradient = std::make_unique<CQZ_MivoGradient>();
    shape.Rare().gradient->ClearStops();
    shape.Rare().gradient->AddStop(0.0f, from, 1.0f);
    shape.Rare().gradient->AddStop(1.0f, to, 1.0f);
    shape.Rare().gradient->FitToRect(shape.bounds);
}

// Sets "fill_closed_only" for the life of the guard.
class FillClosedOnly {
public:
    explicit FillClosedOnly(bool on) : kept_(CQZ_Preferences::Global().fill_closed_only) {
        CQZ_Preferences::Global().fill_closed_only = on;
    }
    ~FillClosedOnly() { CQZ_Preferences::Global().fill_closed_only = kept_; }

private:
    bool kept_;
};

inline constexpr RENDER_FLAGS kFillAndStroke = RENDER_FILL | RENDER_STROKE;

// The drawing left the context balanced and usable, and matches the
// expected picture: anti-aliasing may differ by a few steps between cairo
// builds, while a wrong colour, width or place changes far more pixels by
// far more. The expected picture must be inked over minInkedShare of it.
inline void ExpectExpectedPicture(Page& page, const std::string& expected, int maxDiffering,
                                  double minInkedShare) {
    EXPECT_EQ(page.surface.saveDepth, 0);
    EXPECT_EQ(cairo_status(page.surface.context), CAIRO_STATUS_SUCCESS);
    const testing_support::PngComparison result =
        testing_support::CompareWithExpectedPng(page.surface.surface, expected, 8);
    ASSERT_TRUE(result.loaded);
    EXPECT_LE(result.differing, maxDiffering);
    const int width = cairo_image_surface_get_width(page.surface.surface);
    const int height = cairo_image_surface_get_height(page.surface.surface);
    EXPECT_GT(result.inked, width * height * minInkedShare);
}

}  // namespace render_test
