// Previews: collecting the drawable objects, fitting them into a rectangle,
// clip and mask groups, cut objects, the tile grid with its overlap guides,
// and single paths and overlays in the same coordinates.
#include "model/render/preview_content.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/document/tiling_data_record.h"
#include "model/group/group.h"
#include "model/object/cut_substitute_key.h"
#include "render_test_support.h"

namespace {

using namespace render_test;

class FakeTiling : public CQZ_TilingDataRecord {
public:
    std::vector<TILING_TILE_VIEW> GetTileViews() const override { return tiles; }
    const platform::RECT* GetEditedTileRect() const override {
        return hasEdited ? &edited : nullptr;
    }
    TILING_OVERLAP_VIEW GetOverlapView() const override { return overlap; }

    std::vector<TILING_TILE_VIEW> tiles;
    platform::RECT edited{};
    bool hasEdited = false;
    TILING_OVERLAP_VIEW overlap;
};

std::unique_ptr<CQZ_MivoObjectShape> Rect(double x0, double y0, double x1, double y1, Rgb fill) {
    auto shape =
        FilledRect(x0, y0, x1, y1, RgbColour(fill.red, fill.green, fill.blue), RgbColour(0, 0, 0));
    shape->strokeType = 0;
    return shape;
}

std::unique_ptr<CQZ_MivoObjectShape> Disc(double x0, double y0, double x1, double y1, Rgb fill) {
    auto shape = Rect(x0, y0, x1, y1, fill);
    shape->outline.Clear();
    shape->outline.AddCircle(BOX_2D{x0, y0, x1, y1})->Close();
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

TEST(PreviewContent, CollectingOpensGroupsUnlessTheyClip) {
    auto plain = std::make_unique<CQZ_MivoObjectGroup>();
    CQZ_MivoObject* shown = Rect(0, 0, 10, 10, {0, 0, 0}).release();
    CQZ_MivoObject* hidden = Rect(0, 0, 10, 10, {0, 0, 0}).release();
    hidden->visible = false;
    plain->AddChild(shown);
    plain->AddChild(hidden);
    auto clip = std::make_unique<CQZ_MivoObjectGroup>();
    clip->AddChild(Rect(0, 0, 10, 10, {0, 0, 0}).release());
    clip->clipMode = CLIP_MODE_PATH;
    auto hiddenGroup = std::make_unique<CQZ_MivoObjectGroup>();
    hiddenGroup->visible = false;
    hiddenGroup->AddChild(Rect(0, 0, 10, 10, {0, 0, 0}).release());

    const CHILD_LIST list{plain.get(), nullptr, clip.get(), hiddenGroup.get()};
    std::vector<CQZ_MivoObject*> visible;
    PREVIEW_CONTENT::CollectObjects(visible, list, false);
    EXPECT_EQ(visible, (std::vector<CQZ_MivoObject*>{shown, clip.get()}));
    std::vector<CQZ_MivoObject*> all;
    PREVIEW_CONTENT::CollectObjects(all, list, true);
    EXPECT_EQ(all,
              (std::vector<CQZ_MivoObject*>{shown, hidden, clip.get(), hiddenGroup->children[0]}));
}

TEST(PreviewContent, TheFitIsCentredAndRemembered) {
    struct Case {
        const char* name;
        BOX_2D object;  // internal units
        double scale;
        int marginX, marginY;
    };
    // The rectangle is 200 x 200 pixels.
    const Case cases[] = {
        {"twice as wide as high", {0, 0, 192, 96}, 200.0 / 192, 0, 50},
        {"no height: one inch assumed", {0, 48, 192, 48}, 200.0 / 192, 0, 50},
        {"taller than wide", {10, 10, 58, 106}, 200.0 / 96, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shape = Rect(c.object.x0, c.object.y0, c.object.x1, c.object.y1, {0, 0, 255});
        PREVIEW_CONTENT preview;
        preview.objects = {shape.get()};
        Page page(200, 200);
        preview.DrawObjects(&page.surface, platform::RECT{0, 0, 200, 200},
                            RENDER_FILL | RENDER_CHILDREN);
        EXPECT_NEAR(preview.scale, c.scale, 1e-12);
        EXPECT_EQ(preview.scaleX, preview.scale);
        EXPECT_EQ(page.surface.scale, preview.scale);
        EXPECT_EQ(preview.marginX, c.marginX);
        EXPECT_EQ(preview.marginY, c.marginY);
        EXPECT_EQ(page.surface.saveDepth, 0);
    }
}

// Two tiles side by side, 2 x 1 inches each, drawn one pixel per unit.
struct TwoTiles {
    TwoTiles() {
        tiling.tiles = {{platform::RECT{0, 0, 192, 96}, true},
                        {platform::RECT{192, 0, 384, 96}, false}};
        tiling.overlap.horizontal = 0.5;
        tiling.overlap.horizontalOn = true;
        preview.objects = {shape.get()};
        preview.tilingData = &tiling;
        preview.DrawObjects(&page.surface, platform::RECT{0, 0, 384, 96}, RENDER_FILL);
        preview.DrawTileOverlay(&page.surface);
    }
    // Whether a column shows a blue guide somewhere along the tiles.
    bool GuideAt(int x) {
        for (int y = 2; y < 94; ++y) {
            const Rgb c = page.At(x, y);
            if (c.blue > c.red + 60 && c.blue > c.green + 60) return true;
        }
        return false;
    }

    std::unique_ptr<CQZ_MivoObjectShape> shape = Rect(100, 40, 110, 50, {0, 0, 0});
    FakeTiling tiling;
    PREVIEW_CONTENT preview;
    Page page{384, 96};
};

TEST(PreviewContent, TheTilesDecideTheFitAndShowTheirOverlap) {
    TwoTiles view;
    EXPECT_DOUBLE_EQ(view.preview.scale, 1.0);  // the tiles' 4 x 1 inches, not the object's
    EXPECT_EQ(view.page.At(105, 45), (Rgb{0, 0, 0}));
    // The enabled tile stays light, the disabled one is shaded.
    EXPECT_TRUE(view.page.IsWhite(50, 50));
    EXPECT_LT(view.page.At(300, 50).red, 60);
    // Half an inch beyond the shared edge on each side, nowhere else.
    EXPECT_TRUE(view.GuideAt(240) || view.GuideAt(239));
    EXPECT_TRUE(view.GuideAt(144) || view.GuideAt(143));
    EXPECT_FALSE(view.GuideAt(100));
    EXPECT_FALSE(view.GuideAt(192));
    EXPECT_EQ(view.page.surface.saveDepth, 0);
}

TEST(PreviewContent, OneTileHasNoOverlapGuides) {
    FakeTiling tiling;
    tiling.tiles = {{platform::RECT{0, 0, 384, 96}, true}};
    tiling.overlap = {0.5, 0.5, true, true};
    auto shape = Rect(0, 0, 10, 10, {0, 0, 0});
    PREVIEW_CONTENT preview;
    preview.objects = {shape.get()};
    preview.tilingData = &tiling;
    Page page(384, 96);
    preview.DrawObjects(&page.surface, platform::RECT{0, 0, 384, 96}, RENDER_FILL);
    preview.DrawTileOverlay(&page.surface);
    for (int x = 2; x < 382; ++x) {
        ASSERT_TRUE(page.IsWhite(x, 48) || x < 12) << x;
    }
}

// Tiling data without tiles leaves nothing to fit: nothing is drawn and the
// context stays usable.
TEST(PreviewContent, TilingWithoutTilesDrawsNothing) {
    FakeTiling tiling;
    auto shape = Rect(0, 0, 40, 40, {0, 0, 255});
    PREVIEW_CONTENT preview;
    preview.objects = {shape.get()};
    preview.tilingData = &tiling;
    Page page(50, 50);
    preview.DrawObjects(&page.surface, platform::RECT{0, 0, 50, 50}, RENDER_FILL);
    preview.DrawTileOverlay(&page.surface);
    EXPECT_TRUE(page.IsWhite(20, 20));
    EXPECT_EQ(page.surface.saveDepth, 0);
    EXPECT_EQ(cairo_status(page.surface.context), CAIRO_STATUS_SUCCESS);
}

class TileKey : public CQZ_CutSubstituteKey {
public:
    const CQZ_CutSubstituteKey* GetParentKey() const override { return nullptr; }
};

// For each object its substitute under the key is drawn, outline only, in
// the caller's stroke colour; an object without one draws itself.
TEST(PreviewContent, CutObjectsStandInForTheirObjects) {
    TileKey key;
    auto replaced = Rect(0, 0, 40, 40, {0, 0, 255});
    replaced->SetCutSubstitute(Rect(50, 0, 90, 40, {0, 0, 255}), &key);
    auto plain = Rect(0, 50, 90, 90, {0, 0, 255});
    PREVIEW_CONTENT preview;
    preview.objects = {replaced.get(), plain.get()};
    Page page(90, 90);
    const CQZ_Color green = RgbColour(0, 160, 0);
    preview.DrawCutObjects(
        &key, &page.surface, platform::RECT{0, 0, 90, 90},
        RENDER_FILL | RENDER_STROKE | RENDER_GREY_STROKE | RENDER_STROKE_COLOR_ARG, &green);
    EXPECT_TRUE(page.IsWhite(20, 20));  // the replaced object's own place
    EXPECT_EQ(page.At(70, 20), (Rgb{0, 0, 255}));
    EXPECT_EQ(page.At(45, 70), (Rgb{0, 0, 255}));
    const Rgb edge = page.At(50, 20);
    EXPECT_GT(edge.green, edge.red + 60);
    EXPECT_EQ(page.surface.saveDepth, 0);
}

// Draws a red cross in the preview's coordinates.
class CrossOverlay : public CQZ_PreviewOverlay {
public:
    void Draw(DRAW_SURFACE* surface) override {
        cairo_move_to(surface->context, 24, 24);
        cairo_line_to(surface->context, 72, 72);
        cairo_move_to(surface->context, 72, 24);
        cairo_line_to(surface->context, 24, 72);
        cairo_stroke(surface->context);
    }
};

// Clip and mask groups, a group thumbnail, and the tile grid, path and
// overlay drawn over fitted objects.
void DrawPreviews(Page& page) {
    DRAW_SURFACE* surface = &page.surface;
    constexpr RENDER_FLAGS kFlags = RENDER_FILL | RENDER_STROKE | RENDER_CHILDREN;
    // Stripes seen through a disc.
    CQZ_MivoObjectGroup clip;
    for (int i = 0; i < 6; ++i) {
        const Rgb colour = i % 2 == 0 ? Rgb{230, 60, 30} : Rgb{30, 120, 230};
        clip.AddChild(Rect(i * 16, 0, i * 16 + 16, 96, colour).release());
    }
    clip.AddChild(Disc(8, 8, 88, 88, {0, 0, 0}).release());
    clip.clipMode = CLIP_MODE_PATH;
    clip.UpdateBounds();
    // The same stripes under a mask: a white disc in a mid-grey ring.
    CQZ_MivoObjectGroup mask;
    for (int i = 0; i < 6; ++i) {
        const Rgb colour = i % 2 == 0 ? Rgb{230, 60, 30} : Rgb{30, 120, 230};
        mask.AddChild(Rect(i * 16, 0, i * 16 + 16, 96, colour).release());
    }
    auto* ring = Disc(0, 0, 96, 96, {128, 128, 128}).release();
    ring->outline.AddCircle(BOX_2D{24, 24, 72, 72})->Close();
    ring->ApplyIdentityPathTransform(TRANSFORM_NONE);
    auto* masks = new CQZ_MivoObjectGroup;
    masks->AddChild(ring);
    masks->AddChild(Disc(24, 24, 72, 72, {255, 255, 255}).release());
    masks->UpdateBounds();
    mask.AddChild(masks);
    mask.clipMode = CLIP_MODE_MASK;
    mask.UpdateBounds();

    for (CQZ_MivoObjectGroup* group : {&clip, &mask}) {
        PREVIEW_CONTENT preview;
        preview.objects = {group};
        const int left = group == &clip ? 0 : 100;
        // At the display opacity the mask's grey ring lets half through.
        const RENDER_FLAGS flags = group == &clip ? kFlags : kFlags | RENDER_DISPLAY_OPACITY;
        preview.DrawObjects(surface, platform::RECT{left, 0, left + 96, 96}, flags);
    }
    // The group's thumbnail.
    CQZ_MivoObjectGroup thumb;
    thumb.AddChild(Disc(0, 0, 40, 40, {250, 180, 0}).release());
    thumb.AddChild(Rect(30, 10, 120, 30, {40, 160, 60}).release());
    thumb.UpdateBounds();
    thumb.RenderPreview(surface, platform::RECT{200, 0, 296, 96}, kFlags, nullptr, nullptr);

    // Tiles with an edited one over the fitted objects; then a path and an
    // overlay over the fit of the objects alone.
    FakeTiling tiling;
    tiling.tiles = {{platform::RECT{0, 0, 96, 96}, true}, {platform::RECT{96, 0, 192, 96}, false}};
    tiling.edited = platform::RECT{0, 0, 96, 96};
    tiling.hasEdited = true;
    tiling.overlap = {0.25, 0.0, true, false};
    auto inside = Rect(24, 24, 168, 72, {120, 120, 120});
    PREVIEW_CONTENT tiled;
    tiled.objects = {inside.get()};
    tiled.tilingData = &tiling;
    tiled.DrawObjects(surface, platform::RECT{0, 100, 144, 196}, kFlags);
    tiled.DrawTileOverlay(surface);
    PREVIEW_CONTENT plain;
    plain.objects = {inside.get()};
    const platform::RECT right{152, 100, 296, 196};
    plain.DrawObjects(surface, right, kFlags);
    BEZIER_PATH path;
    path.MoveTo(24, 48);
    path.CurveTo(60, 0, 130, 96, 168, 48);
    plain.DrawPath(&path, 0x00A000, surface, right);
    CrossOverlay cross;
    plain.DrawOverlay(&cross, surface, right);
}

TEST(PreviewContent, PreviewsDrawTheirExpectedPage) {
    Page page(296, 196);
    DrawPreviews(page);
    ExpectExpectedPicture(page, "preview_groups.png", 12, 0.1);
}

}  // namespace
