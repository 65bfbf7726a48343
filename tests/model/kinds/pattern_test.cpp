// Pattern objects: the tile outline, and the screen tiles rendered again only
// when the owner's size or alpha or the fill changes.
#include "model/kinds/pattern.h"

#include <cmath>

#include <gtest/gtest.h>

#include <memory>

#include "model/kinds/shape.h"
#include "support/image_canvas.h"
#include "support/image_compare.h"
#include "tests/model/services/pattern_fill_fake.h"

namespace {

using service_fakes::FakePatternFill;
using testing_support::ImageCanvas;
using testing_support::PixelAt;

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

    ImageCanvas canvas(300, 300);
    pattern.DrawTiles(canvas.context);
    pattern.DrawTiles(canvas.context);
    EXPECT_EQ(pattern.renderCount, 1);
    EXPECT_EQ(PixelAt(canvas.surface, 150, 150), 0xFF0000FFu);  // inside the tiles at (96, 96)
    EXPECT_EQ(PixelAt(canvas.surface, 50, 50), 0u);             // before the position
    EXPECT_EQ(PixelAt(canvas.surface, 200, 200), 0u);           // past one inch of owner

    owner.fillAlpha = 0.5;
    ImageCanvas faint(300, 300);
    pattern.DrawTiles(faint.context);
    EXPECT_EQ(pattern.renderCount, 2);
    EXPECT_NEAR(static_cast<int>(PixelAt(faint.surface, 150, 150) >> 24), 128, 1);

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
    ImageCanvas canvas(300, 300);
    filled.pattern.DrawTilesFullResolution(canvas.context);
    EXPECT_DOUBLE_EQ(filled.pattern.fill->GetTileWidth(), 0.5);
    // The full picture's dot at the middle of the first tile, (120, 120);
    // plain blue beside it; nothing past the owner's inch.
    const uint32_t dot = PixelAt(canvas.surface, 120, 120);
    EXPECT_EQ(dot >> 24, 0xFFu);
    EXPECT_LT(dot & 0xFF, 0x30u);
    EXPECT_EQ(PixelAt(canvas.surface, 100, 100), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(canvas.surface, 195, 195), 0u);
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
    ImageCanvas canvas(300, 300);
    EXPECT_FALSE(filled.pattern.DrawForPrint(canvas.context, settings, PATTERN_PRINT_SKIP));
    EXPECT_EQ(PixelAt(canvas.surface, 120, 70), 0u);
    ASSERT_TRUE(filled.pattern.DrawForPrint(canvas.context, settings, PATTERN_PRINT_NONE));
    // Half an inch at 192 dpi from (96, 48) printer pixels.
    EXPECT_EQ(PixelAt(canvas.surface, 97, 49), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(canvas.surface, 190, 142), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(canvas.surface, 94, 49), 0u);
    EXPECT_EQ(PixelAt(canvas.surface, 194, 146), 0u);
}

}  // namespace
