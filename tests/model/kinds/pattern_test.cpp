// Pattern objects: the tile outline, and the screen tiles rendered again only
// when the owner's size or alpha or the fill changes.
#include "model/kinds/pattern.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/kinds/shape.h"

namespace {

// Paints its tiles opaque blue and counts the references on its files.
class FakePatternFill : public CQZ_PatternFillRecord {
public:
    FakePatternFill(double w, double h, int* refs) : width(w), height(h), references(refs) {
        ++*references;
    }
    CQZ_PatternFillRecord* Clone() const override {
        return new FakePatternFill(width, height, references);
    }
    const CQZ_FilePath& GetThumbnailFile() const override { return path; }
    void ReleaseCacheRef() override { --*references; }
    bool IsDifferent(const CQZ_PatternFillRecord&) const override { return false; }
    double GetTileWidth() const override { return width; }
    double GetTileHeight() const override { return height; }
    void RenderTiles(DRAW_SURFACE& tiles, double, double, double, int) const override {
        cairo_set_source_rgb(tiles.context, 0.0, 0.0, 1.0);
        cairo_paint(tiles.context);
    }

    double width, height;
    int* references;
    CQZ_FilePath path;
};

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

}  // namespace
