// Pattern objects: the tile outline, and the screen tiles rendered again only
// when the owner's size or alpha or the fill changes.
#include "model/kinds/pattern.h"

#include <cmath>

#include <gtest/gtest.h>

#include <memory>

#include "model/kinds/shape.h"
#include "ui/draw/draw_surface.h"
#include "pattern_fakes.h"

namespace {

using pattern_fakes::FakePatternFill;

struct Canvas {
    Canvas() : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 300)) {
        context = cairo_create(surface);
    }
    ~Canvas() {
        cairo_destroy(context);
        cairo_surface_destroy(surface);
    }
    // The pixel as 0xAARRGGBB (premultiplied).
    uint32_t Pixel(int x, int y) {
        cairo_surface_flush(surface);
        auto* row =
            cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<uint32_t*>(row)[x];
    }
    cairo_surface_t* surface;
    cairo_t* context;
};

TEST(Pattern, OutlineIsOneTile) {
    int references = 0;
    FakePatternFill record(0.5, 0.25, &references);
    CQZ_MivoObjectShape owner;
    {
        CQZ_MivoObjectPattern pattern;
        ASSERT_TRUE(pattern.SetFill(&record, &owner));
        EXPECT_EQ(references, 2);
        EXPECT_EQ(pattern.owner, &owner);
        EXPECT_FALSE(pattern.CanBeCut());
        EXPECT_DOUBLE_EQ(pattern.bounds.x1 - pattern.bounds.x0, 48.0);
        EXPECT_DOUBLE_EQ(pattern.bounds.y1 - pattern.bounds.y0, 24.0);
    }
    EXPECT_EQ(references, 1);  // the copy's reference went with the object
}

TEST(Pattern, TilesAreReusedUntilSizeOrAlphaChange) {
    int references = 0;
    FakePatternFill record(0.5, 0.5, &references);
    CQZ_MivoObjectShape owner;
    owner.outline.AddRectangle(BOX_2D{0.0, 0.0, 96.0, 96.0});
    owner.UpdateBounds();
    CQZ_MivoObjectPattern pattern;
    pattern.SetFill(&record, &owner);
    pattern.SetPosition(1.0, 1.0);

    Canvas canvas;
    pattern.DrawTiles(canvas.context);
    pattern.DrawTiles(canvas.context);
    EXPECT_EQ(pattern.renderCount, 1);
    EXPECT_EQ(canvas.Pixel(150, 150), 0xFF0000FFu);  // inside the tiles at (96, 96)
    EXPECT_EQ(canvas.Pixel(50, 50), 0u);             // before the position
    EXPECT_EQ(canvas.Pixel(200, 200), 0u);           // past one inch of owner

    owner.fillAlpha = 0.5;
    Canvas faint;
    pattern.DrawTiles(faint.context);
    EXPECT_EQ(pattern.renderCount, 2);
    EXPECT_NEAR(static_cast<int>(faint.Pixel(150, 150) >> 24), 128, 1);

    owner.SetSize(0.01, 0.01);  // a tiny owner still gets a tenth of an inch
    pattern.DrawTiles(faint.context);
    EXPECT_EQ(pattern.renderCount, 3);
    EXPECT_EQ(cairo_image_surface_get_width(pattern.tiles->surface), 10);
}

// An owner of w x h inches at (0, 0) with a pattern of half-inch tiles.
struct FilledOwner {
    FilledOwner(double w, double h) : record(0.5, 0.5, &references) {
        owner.outline.AddRectangle(BOX_2D{0.0, 0.0, 96.0 * w, 96.0 * h});
        owner.UpdateBounds();
        pattern.SetFill(&record, &owner);
    }
    int references = 0;
    FakePatternFill record;
    CQZ_MivoObjectShape owner;
    CQZ_MivoObjectPattern pattern;
};

// Sets the output resolution for the life of the guard.
struct OutputResolution {
    OutputResolution(double x, double y) : kept(GetPatternRasterResolution()) {
        SetPatternRasterResolution(x, y);
    }
    ~OutputResolution() { SetPatternRasterResolution(kept.x, kept.y); }
    PATTERN_RASTER_RESOLUTION kept;
};

TEST(Pattern, FullResolutionUsesTheFullPictureAtTheOutputResolution) {
    FilledOwner filled(1.0, 1.0);
    filled.pattern.SetPosition(1.0, 1.0);
    OutputResolution resolution(288.0, 288.0);
    Canvas canvas;
    filled.pattern.DrawTilesFullResolution(canvas.context);
    EXPECT_DOUBLE_EQ(filled.pattern.fill->GetTileWidth(), 0.5);
    // The full picture's dot at the middle of the first tile, (120, 120);
    // plain blue beside it; nothing past the owner's inch.
    const uint32_t dot = canvas.Pixel(120, 120);
    EXPECT_EQ(dot >> 24, 0xFFu);
    EXPECT_LT(dot & 0xFF, 0x30u);
    EXPECT_EQ(canvas.Pixel(100, 100), 0xFF0000FFu);
    EXPECT_EQ(canvas.Pixel(195, 195), 0u);
    EXPECT_EQ(filled.pattern.renderCount, 0);  // the screen tiles are left alone

    DRAW_IMAGE picture;
    ASSERT_TRUE(filled.pattern.RenderToImage(picture));
    EXPECT_EQ(picture.width, 288);
    EXPECT_EQ(picture.height, 288);
    EXPECT_EQ(picture.bitsPerPixel, 32);
}

// A huge owner at a high resolution would ask cairo for sides it refuses and
// for gigabytes: the tiles come at a lower resolution in the same shape.
TEST(Pattern, HugeOwnerRendersWithinTheLimits) {
    FilledOwner filled(400.0, 100.0);
    OutputResolution resolution(1200.0, 1200.0);
    DRAW_IMAGE picture;
    ASSERT_TRUE(filled.pattern.RenderToImage(picture));
    EXPECT_LE(picture.width, 32767);
    EXPECT_LE(double(picture.width) * picture.height, 64.0 * 1024 * 1024);
    EXPECT_NEAR(double(picture.width) / picture.height, 4.0, 0.01);
}

TEST(Pattern, PrintsThroughItsTransformUnlessSkipped) {
    FilledOwner filled(0.5, 0.5);
    filled.pattern.SetPosition(0.5, 0.25);
    CQZ_ImagePrintSettings settings;
    settings.dpiX = settings.dpiY = 192.0;
    Canvas canvas;
    EXPECT_FALSE(filled.pattern.DrawForPrint(canvas.context, settings, PATTERN_PRINT_SKIP));
    EXPECT_EQ(canvas.Pixel(120, 70), 0u);
    ASSERT_TRUE(filled.pattern.DrawForPrint(canvas.context, settings, 0));
    // Half an inch at 192 dpi from (96, 48) printer pixels.
    EXPECT_EQ(canvas.Pixel(97, 49), 0xFF0000FFu);
    EXPECT_EQ(canvas.Pixel(190, 142), 0xFF0000FFu);
    EXPECT_EQ(canvas.Pixel(94, 49), 0u);
    EXPECT_EQ(canvas.Pixel(194, 146), 0u);
}

}  // namespace
