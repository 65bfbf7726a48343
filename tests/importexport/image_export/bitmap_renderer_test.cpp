// The page rendering of raster export: the bitmap size and origin for the
// whole mat, a crop and a print area; where the design lands on either mat
// orientation; background, transparency, drop shadow, clip and mask groups
// and the selection; refused sizes; and each rendering's own output values.
#include "importexport/image_export/bitmap_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "export_page.h"
#include "model/group/group_folder.h"
#include "model/kinds/pattern.h"
#include "model/object/appearance_types.h"
#include "model/render/render_flags.h"
#include "support/image_compare.h"

namespace {

using namespace export_test;
using testing_support::AlphaAt;
using testing_support::Rgb;
using testing_support::RgbAt;

const CQZ_Color kRed = Rgb255(255, 0, 0);
const CQZ_Color kBlue = Rgb255(0, 0, 255);

struct Prepared {
    explicit Prepared(ExportPage& p) {
        renderer.document = &p.document;
        renderer.page = p.page;
    }
    BITMAP_RENDERER renderer;
};

TEST(BitmapLayout, SizesAndOriginsFollowTheOptions) {
    struct Case {
        const char* name;
        int orientation;
        double resolution;
        bool crop;
        bool shadow;
        double offsetX, offsetY;
        int width, height;
        double originX, originY;  // internal units
    };
    // A 2 x 1 inch object at (1, 2) inches, borders 0.25 inch.
    const Case cases[] = {
        {"whole mat at 96 dpi", MAT_VERTICAL, 96, false, false, 0.5, 0.1, 1152, 1152, 0, 0},
        {"whole mat at 300 dpi", MAT_VERTICAL, 300, false, false, 0.5, 0.1, 3600, 3600, 0, 0},
        {"crop", MAT_VERTICAL, 300, true, false, 0.5, 0.1, 750, 450, 96 * (0.25 - 1),
         96 * (0.25 - 2)},
        {"crop with shadow", MAT_VERTICAL, 300, true, true, 0.5, 0.1, 907, 487, 96 * (0.25 - 1),
         96 * (0.25 - 2)},
        {"negative offsets move the design", MAT_VERTICAL, 300, true, true, -0.5, -0.1, 907, 487,
         96 * (0.25 - 1 + 0.5), 96 * (0.25 - 2 + 0.1)},
        {"turned mat crop", MAT_HORIZONTAL, 300, true, false, 0.5, 0.1, 450, 750, 96 * (0.25 - 1),
         96 * (12 - 3 - 0.25)},
        // The offsets are the picture's: x to the right, y down, on either mat.
        {"turned mat, negative offsets", MAT_HORIZONTAL, 300, true, true, -0.5, -0.1, 607, 787,
         96 * (0.25 - 1 + 0.1), 96 * (12 - 3 - 0.25 - 0.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportPage page(c.orientation);
        CQZ_MivoObject* object = page.AddRect(1, 2, 3, 3, kRed);
        Prepared p(page);
        EXPORT_IMAGE_OPTIONS& o = p.renderer.options;
        o.resolution_x = o.resolution_y = c.resolution;
        o.crop_to_objects = c.crop;
        o.crop_border_x = o.crop_border_y = 0.25;
        o.drop_shadow = c.shadow;
        o.shadow_offset_x = c.offsetX;
        o.shadow_offset_y = c.offsetY;
        BITMAP_LAYOUT layout;
        ASSERT_TRUE(ComputeBitmapLayout(&p.renderer, {object}, layout));
        EXPECT_EQ(layout.width, c.width);
        EXPECT_EQ(layout.height, c.height);
        EXPECT_NEAR(layout.origin_x, c.originX, 1e-9);
        EXPECT_NEAR(layout.origin_y, c.originY, 1e-9);
    }
}

TEST(BitmapLayout, APrintAreaLimitsTheBitmap) {
    ExportPage page;
    Prepared p(page);
    EXPORT_IMAGE_OPTIONS& o = p.renderer.options;
    o.use_area = 1;
    o.area_left = 1.0;
    o.area_top = 2.0;
    o.area_right = 9.5;
    o.area_bottom = 20.0;  // beyond the mat: the mat's height wins
    BITMAP_LAYOUT layout;
    ASSERT_TRUE(ComputeBitmapLayout(&p.renderer, {}, layout));
    EXPECT_EQ(layout.width, 816);
    EXPECT_EQ(layout.height, 1152);
    EXPECT_DOUBLE_EQ(layout.origin_x, -96.0);
    EXPECT_DOUBLE_EQ(layout.origin_y, -192.0);
}

TEST(BitmapLayout, SizesBeyondThePictureCapOrNotNumbersAreRefusedBeforeAllocating) {
    struct Case {
        const char* name;
        double resolution;
        double border;
        double blur;
        BITMAP_RENDER_ERROR error;
    };
    const Case cases[] = {
        {"typed resolution", 5000, 0.25, 5, BITMAP_RENDER_TOO_LARGE},
        {"huge crop border", 300, 1e6, 5, BITMAP_RENDER_TOO_LARGE},
        {"huge blur", 300, 0.25, 1e12, BITMAP_RENDER_TOO_LARGE},
        {"zero resolution", 0, 0.25, 5, BITMAP_RENDER_BAD_SIZE},
        {"negative resolution", -96, 0.25, 5, BITMAP_RENDER_BAD_SIZE},
        {"resolution not a number", NAN, 0.25, 5, BITMAP_RENDER_BAD_SIZE},
        {"infinite resolution", INFINITY, 0.25, 5, BITMAP_RENDER_BAD_SIZE},
        {"blur not a number", 300, 0.25, NAN, BITMAP_RENDER_BAD_SIZE},
        {"negative border", 300, -5, 5, BITMAP_RENDER_BAD_SIZE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportPage page;
        page.AddRect(1, 2, 3, 3, kRed);
        Prepared p(page);
        EXPORT_IMAGE_OPTIONS& o = p.renderer.options;
        o.resolution_x = o.resolution_y = c.resolution;
        o.crop_to_objects = c.name[0] != 't';  // the typed resolution renders the mat
        o.crop_border_x = o.crop_border_y = c.border;
        o.drop_shadow = 1;
        o.shadow_blur = c.blur;
        EXPECT_FALSE(RenderObjectsToBitmap(&p.renderer));
        EXPECT_EQ(p.renderer.error, c.error);
        EXPECT_FALSE(p.renderer.error_text.empty());
        EXPECT_EQ(p.renderer.surface.surface, nullptr);
    }
}

TEST(BitmapRender, WithoutPageOrDocumentNothingIsDrawn) {
    ExportPage page;
    BITMAP_RENDERER noPage;
    noPage.document = &page.document;
    EXPECT_FALSE(RenderObjectsToBitmap(&noPage));
    EXPECT_EQ(noPage.error, BITMAP_RENDER_NO_PAGE);
    BITMAP_RENDERER noDocument;
    noDocument.page = page.page;
    EXPECT_FALSE(RenderObjectsToBitmap(&noDocument));
    EXPECT_EQ(noDocument.surface.surface, nullptr);
}

TEST(BitmapRender, TheDesignLandsWhereTheMatPutsItOnEitherOrientation) {
    struct Case {
        const char* name;
        int orientation;
        int insideX, insideY;    // pixels inside the object
        int outsideX, outsideY;  // pixels where the other orientation would put it
    };
    // A 1 x 2 inch object at (1, 2) inches on a 12 inch mat at 96 dpi.
    const Case cases[] = {
        {"vertical mat: as drawn", MAT_VERTICAL, 140, 250, 1152 - 250, 140},
        // Turned a quarter: design y runs right to left, design x downwards.
        {"horizontal mat: turned", MAT_HORIZONTAL, 1152 - 250, 140, 140, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportPage page(c.orientation);
        page.AddRect(1, 2, 2, 4, kRed);
        Prepared p(page);
        ASSERT_TRUE(RenderObjectsToBitmap(&p.renderer));
        cairo_surface_t* s = p.renderer.surface.surface;
        EXPECT_EQ(cairo_image_surface_get_width(s), 1152);
        EXPECT_EQ(cairo_image_surface_get_height(s), 1152);
        EXPECT_EQ(RgbAt(s, c.insideX, c.insideY), (Rgb{255, 0, 0}));
        EXPECT_EQ(RgbAt(s, c.outsideX, c.outsideY), (Rgb{255, 255, 255}));
        EXPECT_EQ(AlphaAt(s, c.outsideX, c.outsideY), 255);
        EXPECT_EQ(RgbAt(s, 5, 5), (Rgb{255, 255, 255}));
    }
}

TEST(BitmapRender, BackgroundColourOrTransparency) {
    ExportPage page;
    page.AddRect(1, 1, 2, 2, kBlue);
    Prepared p(page);
    p.renderer.options.background_color = Rgb255(0, 255, 0);
    ASSERT_TRUE(RenderObjectsToBitmap(&p.renderer));
    EXPECT_EQ(RgbAt(p.renderer.surface.surface, 500, 500), (Rgb{0, 255, 0}));
    EXPECT_EQ(RgbAt(p.renderer.surface.surface, 140, 140), (Rgb{0, 0, 255}));

    p.renderer.options.transparent_background = 1;
    ASSERT_TRUE(RenderObjectsToBitmap(&p.renderer));
    EXPECT_EQ(AlphaAt(p.renderer.surface.surface, 500, 500), 0);
    EXPECT_EQ(AlphaAt(p.renderer.surface.surface, 140, 140), 255);
}

TEST(BitmapRender, ThePrintStoreIsA24BitSurface) {
    ExportPage page;
    page.AddRect(1, 1, 2, 2, kBlue);
    Prepared p(page);
    p.renderer.options.render_to_dib = 1;
    ASSERT_TRUE(RenderObjectsToBitmap(&p.renderer));
    EXPECT_EQ(cairo_image_surface_get_format(p.renderer.surface.surface), CAIRO_FORMAT_RGB24);
    EXPECT_EQ(RgbAt(p.renderer.surface.surface, 140, 140), (Rgb{0, 0, 255}));
    // Asked again as an image, the store changes kind.
    p.renderer.options.render_to_dib = 0;
    ASSERT_TRUE(RenderObjectsToBitmap(&p.renderer));
    EXPECT_EQ(cairo_image_surface_get_format(p.renderer.surface.surface), CAIRO_FORMAT_ARGB32);
}

// A cropped rendering at 96 dpi, borders 0.25 inch, of a 1 x 1 inch object,
// with a sharp shadow (no blur) on a transparent background.
struct ShadowCase {
    const char* name;
    double offsetX, offsetY, opacity;
    int shadowX, shadowY;  // a pixel of the shadow only
    int objectX, objectY;  // a pixel of the object
    std::uint8_t shadowAlpha;
};

TEST(BitmapRender, DropShadowOffsetAndOpacity) {
    const ShadowCase cases[] = {
        // The object spans 24..120; its shadow 72..168 across, 34..130 down.
        {"opacity 0.5", 0.5, 0.1, 0.5, 150, 70, 50, 70, 127},
        {"opacity 1 leaves the alpha", 0.5, 0.1, 1.0, 150, 70, 50, 70, 255},
        // Negative offsets: the design moves right and down, the shadow stays inside.
        {"negative offsets", -0.5, -0.1, 0.5, 30, 40, 150, 90, 127},
    };
    for (const ShadowCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExportPage page;
        page.AddRect(3, 3, 4, 4, kBlue);
        Prepared p(page);
        EXPORT_IMAGE_OPTIONS& o = p.renderer.options;
        o.crop_to_objects = 1;
        o.crop_border_x = o.crop_border_y = 0.25;
        o.transparent_background = 1;
        o.drop_shadow = 1;
        o.shadow_blur = 0;
        o.shadow_offset_x = c.offsetX;
        o.shadow_offset_y = c.offsetY;
        o.shadow_opacity = c.opacity;
        o.shadow_color = Rgb255(0, 0, 0);
        ASSERT_TRUE(RenderObjectsToBitmap(&p.renderer));
        cairo_surface_t* s = p.renderer.surface.surface;
        EXPECT_EQ(cairo_image_surface_get_width(s), 0 + 2 + 48 + 144);
        EXPECT_EQ(cairo_image_surface_get_height(s), 0 + 2 + 9 + 144);
        EXPECT_EQ(AlphaAt(s, c.shadowX, c.shadowY), c.shadowAlpha);
        EXPECT_EQ(RgbAt(s, c.shadowX, c.shadowY), (Rgb{0, 0, 0}));
        EXPECT_EQ(RgbAt(s, c.objectX, c.objectY), (Rgb{0, 0, 255}));
        EXPECT_EQ(AlphaAt(s, c.objectX, c.objectY), 255);
        EXPECT_EQ(AlphaAt(s, 2, 2), 0);
    }
}

TEST(BitmapRender, TheShadowIsBlurredAcrossItsEdge) {
    ExportPage page;
    page.AddRect(3, 3, 4, 4, kBlue);
    Prepared p(page);
    EXPORT_IMAGE_OPTIONS& o = p.renderer.options;
    o.crop_to_objects = 1;
    o.crop_border_x = o.crop_border_y = 0.25;
    o.transparent_background = 1;
    o.drop_shadow = 1;
    o.shadow_blur = 5;
    o.shadow_opacity = 1.0;
    ASSERT_TRUE(RenderObjectsToBitmap(&p.renderer));
    cairo_surface_t* s = p.renderer.surface.surface;
    // The shadow's right edge lies at x = 168 (offset 48 + border 24 + 96).
    const int row = 80;
    const int inside = AlphaAt(s, 150, row), edge = AlphaAt(s, 168, row),
              outside = AlphaAt(s, 186, row);
    EXPECT_GE(inside, 250);
    EXPECT_GT(edge, 90);
    EXPECT_LT(edge, 165);
    EXPECT_LE(outside, 5);
    // The blur keeps the shadow's total: left and right of the edge balance.
    EXPECT_NEAR(AlphaAt(s, 166, row) + AlphaAt(s, 170, row), 255, 25);
}

TEST(BitmapRender, ShadowPerObjectFallsOnTheObjectsBelow) {
    ExportPage page;
    page.AddRect(2.25, 1, 3.25, 2, kRed);  // the lower object
    page.AddRect(1, 1, 2, 2, kBlue);       // its shadow reaches the red one
    Prepared p(page);
    EXPORT_IMAGE_OPTIONS& o = p.renderer.options;
    o.drop_shadow = 1;
    o.shadow_blur = 0;
    o.shadow_opacity = 1.0;
    o.shadow_offset_x = 0.5;
    o.shadow_offset_y = 0;
    ASSERT_TRUE(RenderObjectsToBitmap(&p.renderer));
    cairo_surface_t* s = p.renderer.surface.surface;
    // One shadow under everything: the red object covers the blue one's shadow.
    EXPECT_EQ(RgbAt(s, 230, 140), (Rgb{255, 0, 0}));
    EXPECT_EQ(RgbAt(s, 330, 140), (Rgb{0, 0, 0}));
    o.shadow_per_object = 1;
    ASSERT_TRUE(RenderObjectsToBitmap(&p.renderer));
    s = p.renderer.surface.surface;
    // Each shadow just below its own object: the blue one's lies on the red.
    EXPECT_EQ(RgbAt(s, 230, 140), (Rgb{0, 0, 0}));
    EXPECT_EQ(RgbAt(s, 260, 140), (Rgb{255, 0, 0}));
    EXPECT_EQ(RgbAt(s, 140, 140), (Rgb{0, 0, 255}));
    EXPECT_EQ(RgbAt(s, 330, 140), (Rgb{0, 0, 0}));
}

TEST(BitmapRender, ClipAndMaskGroupsShowTheirContentOnlyWhereTheLastChildIs) {
    for (int mode : {CLIP_MODE_PATH, CLIP_MODE_MASK}) {
        SCOPED_TRACE(mode == CLIP_MODE_PATH ? "clip" : "mask");
        ExportPage page;
        auto group = std::make_unique<CQZ_MivoObjectGroup>();
        group->AddChild(InchRect(1, 1, 5, 5, kBlue).release());
        group->AddChild(InchRect(2, 2, 3, 3, Rgb255(255, 255, 255)).release());
        group->clipMode = mode;
        group->UpdateBoundsFromChildren(true);
        page.Add(std::move(group));
        Prepared p(page);
        p.renderer.options.transparent_background = 1;
        ASSERT_TRUE(RenderObjectsToBitmap(&p.renderer));
        cairo_surface_t* s = p.renderer.surface.surface;
        EXPECT_EQ(RgbAt(s, 240, 240), (Rgb{0, 0, 255}));  // inside the last child
        EXPECT_EQ(AlphaAt(s, 240, 240), 255);
        EXPECT_EQ(AlphaAt(s, 140, 140), 0);  // content outside it
        EXPECT_EQ(AlphaAt(s, 400, 400), 0);
    }
}

TEST(BitmapRender, AnImageExportShowsCutLinesThatAPrintLeavesToTheCutter) {
    // The shape tools draw print-and-cut cut lines; the mat shows them, and
    // so does a picture of the design, inside groups too. A print does not.
    ExportPage page;
    CQZ_MivoObject* alone = page.AddRect(1, 1, 2, 2, kRed);
    alone->cutDrawType = CUT_DRAW_TYPE_PRINTCUT_CUT;
    auto group = std::make_unique<CQZ_MivoObjectGroup>();
    auto grouped = InchRect(3, 1, 4, 2, kRed);
    grouped->cutDrawType = CUT_DRAW_TYPE_PRINTCUT_CUT;
    group->AddChild(grouped.release());
    group->AddChild(InchRect(5, 1, 6, 2, kBlue).release());
    group->UpdateBoundsFromChildren(true);
    page.Add(std::move(group));
    // A colour-layer key's cut, below the others.
    page.AddRect(1, 3, 2, 4, kRed)->cutDrawType = CUT_DRAW_TYPE_COLORLAYERKEY_CUT;
    for (int imageExport : {1, 0}) {
        SCOPED_TRACE(imageExport != 0 ? "image export" : "print");
        Prepared p(page);
        p.renderer.options.image_export = imageExport;
        ASSERT_TRUE(RenderObjectsToBitmap(&p.renderer));
        cairo_surface_t* s = p.renderer.surface.surface;
        const Rgb cutLine = imageExport != 0 ? Rgb{255, 0, 0} : Rgb{255, 255, 255};
        EXPECT_EQ(RgbAt(s, 140, 140), cutLine);
        EXPECT_EQ(RgbAt(s, 330, 140), cutLine);
        EXPECT_EQ(RgbAt(s, 520, 140), (Rgb{0, 0, 255}));
        EXPECT_EQ(RgbAt(s, 140, 330), cutLine);
    }
}

TEST(BitmapRender, ObjectsOfAHiddenLayerAreLeftOutAsTheMatLeavesThemOut) {
    // The mat stops at a hidden layer; an object drawn into it keeps its own
    // flag set, and so does a group inside it.
    ExportPage page;
    auto layer = std::make_unique<CQZ_MivoObjectGroupFolder>();
    layer->AddChild(InchRect(1, 1, 2, 2, kRed).release());
    auto group = std::make_unique<CQZ_MivoObjectGroup>();
    group->AddChild(InchRect(3, 1, 4, 2, kRed).release());
    group->UpdateBoundsFromChildren(true);
    layer->AddChild(group.release());
    layer->UpdateBoundsFromChildren(true);
    page.Add(std::move(layer))->visible = false;
    page.AddRect(5, 1, 6, 2, kBlue);
    for (int imageExport : {1, 0}) {
        SCOPED_TRACE(imageExport != 0 ? "image export" : "print");
        Prepared p(page);
        p.renderer.options.image_export = imageExport;
        ASSERT_TRUE(RenderObjectsToBitmap(&p.renderer));
        cairo_surface_t* s = p.renderer.surface.surface;
        EXPECT_EQ(RgbAt(s, 140, 140), (Rgb{255, 255, 255}));
        EXPECT_EQ(RgbAt(s, 330, 140), (Rgb{255, 255, 255}));
        EXPECT_EQ(RgbAt(s, 520, 140), (Rgb{0, 0, 255}));
    }
}

TEST(BitmapRender, SelectionOnlyDrawsTheSelectedObjects) {
    ExportPage page;
    CQZ_MivoObject* chosen = page.AddRect(1, 1, 2, 2, kBlue);
    page.AddRect(3, 1, 4, 2, kRed);
    Prepared p(page);
    p.renderer.options.selection_only = 1;
    ASSERT_TRUE(RenderObjectsToBitmap(&p.renderer));
    EXPECT_EQ(RgbAt(p.renderer.surface.surface, 140, 140), (Rgb{255, 255, 255}));
    EXPECT_EQ(RgbAt(p.renderer.surface.surface, 330, 140), (Rgb{255, 255, 255}));
    chosen->selected = true;
    ASSERT_TRUE(RenderObjectsToBitmap(&p.renderer));
    EXPECT_EQ(RgbAt(p.renderer.surface.surface, 140, 140), (Rgb{0, 0, 255}));
    EXPECT_EQ(RgbAt(p.renderer.surface.surface, 330, 140), (Rgb{255, 255, 255}));
}

TEST(BitmapRender, ARenderingKeepsItsOutputValuesToItselfAndItsThread) {
    SetDisplayOpacity(0.8);
    SetPatternRasterResolution(96, 96);
    double seenOpacity = -1.0;
    PATTERN_RASTER_RESOLUTION seenResolution;
    double otherThreadOpacity = -1.0;
    PATTERN_RASTER_RESOLUTION otherThreadResolution{-1, -1};
    {
        CQZ_ScopedOutputValues values(1.0, 300.0, 200.0);
        seenOpacity = GetDisplayOpacity();
        seenResolution = GetPatternRasterResolution();
        std::thread other([&] {
            CQZ_ScopedOutputValues own(1.0, 600.0, 600.0);
            otherThreadOpacity = GetDisplayOpacity();
            otherThreadResolution = GetPatternRasterResolution();
        });
        other.join();
        // Another thread's scope ends without touching this one's.
        EXPECT_DOUBLE_EQ(GetPatternRasterResolution().x, 300.0);
    }
    EXPECT_DOUBLE_EQ(seenOpacity, 1.0);
    EXPECT_DOUBLE_EQ(seenResolution.x, 300.0);
    EXPECT_DOUBLE_EQ(seenResolution.y, 200.0);
    EXPECT_DOUBLE_EQ(otherThreadOpacity, 1.0);
    EXPECT_DOUBLE_EQ(otherThreadResolution.x, 600.0);
    // The mat view's values never changed.
    EXPECT_DOUBLE_EQ(GetDisplayOpacity(), 0.8);
    EXPECT_DOUBLE_EQ(GetPatternRasterResolution().x, 96.0);
}

TEST(BitmapRender, RenderingsOnTwoThreadsDrawWithTheirOwnValues) {
    SetDisplayOpacity(0.8);
    // Objects drawn with the display opacity come out opaque in output.
    auto render = [](double resolution, int& width, Rgb& colour) {
        ExportPage page;
        page.AddRect(1, 1, 2, 2, kBlue);
        BITMAP_RENDERER renderer;
        renderer.document = &page.document;
        renderer.page = page.page;
        renderer.options.resolution_x = renderer.options.resolution_y = resolution;
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(RenderObjectsToBitmap(&renderer));
        width = cairo_image_surface_get_width(renderer.surface.surface);
        colour = RgbAt(renderer.surface.surface, static_cast<int>(1.5 * resolution),
                       static_cast<int>(1.5 * resolution));
    };
    int widthA = 0, widthB = 0;
    Rgb colourA{}, colourB{};
    std::thread a([&] { render(72, widthA, colourA); });
    std::thread b([&] { render(150, widthB, colourB); });
    a.join();
    b.join();
    EXPECT_EQ(widthA, 864);
    EXPECT_EQ(widthB, 1800);
    EXPECT_EQ(colourA, (Rgb{0, 0, 255}));
    EXPECT_EQ(colourB, (Rgb{0, 0, 255}));
    EXPECT_DOUBLE_EQ(GetDisplayOpacity(), 0.8);
}

TEST(BlurBoxes, WidthsApproximateTheGaussian) {
    struct Case {
        double sigma;
        std::vector<std::int32_t> widths;
    };
    const Case cases[] = {
        {5.0, {9, 9, 11}},
        {1.0, {1, 1, 3}},
        {0.0, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sigma);
        std::vector<std::int32_t> boxes;
        ComputeBlurBoxSizes(boxes, c.sigma, 3);
        ASSERT_EQ(boxes.size(), 3u);
        // The variance of three boxes of width w is the sum of (w^2 - 1) / 12.
        double variance = 0;
        for (std::int32_t w : boxes) variance += (w * w - 1) / 12.0;
        EXPECT_NEAR(std::sqrt(variance), c.sigma, 0.6);
        EXPECT_EQ(boxes, c.widths);
    }
}

TEST(BlurBoxes, APassAveragesWithinTheWindowCutAtTheEdges) {
    // One row of five pixels, one bright pixel in the middle and one at the end.
    const std::uint8_t in[5 * 4] = {0,  0,  0, 0, 0, 0, 0,  0,  90, 90,
                                    90, 90, 0, 0, 0, 0, 60, 60, 60, 60};
    std::uint8_t out[5 * 4] = {};
    BoxBlurRows(in, out, 5, 1, 20, 1);
    const int expected[5] = {0, 30, 30, 50, 30};  // the last window holds two pixels
    for (int x = 0; x < 5; ++x) {
        for (int c = 0; c < 4; ++c) EXPECT_EQ(out[x * 4 + c], expected[x]) << x;
    }
    // Columns of the same data stood upright give the same.
    std::uint8_t column[5 * 4] = {};
    BoxBlurColumns(in, column, 1, 5, 4, 1);
    for (int y = 0; y < 5; ++y) EXPECT_EQ(column[y * 4], expected[y]) << y;
}

}  // namespace
