// Drawing the objects that stand in for others: rhinestones with their stone
// pictures, pierce points and the weed box with its lines.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "model/group/group.h"
#include "model/group/weed_box.h"
#include "model/kinds/pierce.h"
#include "model/kinds/rhinestone.h"
#include "model/object/appearance_fakes.h"
#include "model/object/appearance_types.h"
#include "render_test_support.h"
#include "tests/model/services/stone_library_fake.h"

namespace {

using namespace render_test;

// A stone picture as the library's stones are made: a coloured disc with a
// white highlight, one inch across.
CQZ_MivoObject* StonePicture() {
    auto* picture = new CQZ_MivoObjectGroup;
    picture->AddChild(
        FilledRect(0, 0, 96, 96, RgbColour(90, 90, 90), RgbColour(0, 0, 0)).release());
    picture->children.back()->outline.Clear();
    picture->children.back()->outline.AddCircle(BOX_2D{0, 0, 96, 96})->Close();
    picture->children.back()->strokeType = 0;
    picture->children.back()->ApplyIdentityPathTransform(TRANSFORM_NONE);
    picture->AddChild(
        FilledRect(20, 20, 44, 44, RgbColour(255, 255, 255), RgbColour(0, 0, 0)).release());
    picture->children.back()->strokeType = 0;
    picture->UpdateBounds();
    return picture;
}

// A circle of the diameter at (x, y) with rhinestones round it and a stone
// picture on every stone.
std::unique_ptr<CQZ_MivoObjectShape> StoneRing(double x, double y, double diameter,
                                               const CQZ_Color& fill) {
    auto source = FilledRect(x, y, x + diameter, y + diameter, fill, RgbColour(0, 0, 0));
    source->outline.Clear();
    source->outline.AddCircle(BOX_2D{x, y, x + diameter, y + diameter})->Close();
    source->ApplyIdentityPathTransform(TRANSFORM_NONE);
    RHINESTONE_SETTINGS settings;
    settings.Init();
    EXPECT_TRUE(source->SetRhinestoneSettings(&settings, true));
    auto* stones = static_cast<CQZ_MivoObjectRhinestone*>(source->Rare().rhinestoneObject.get());
    stones->SetStonePicture(StonePicture(), false);
    return source;
}

// A square whose cut line is replaced by pierce points every quarter inch.
std::unique_ptr<CQZ_MivoObjectShape> PiercedSquare(double x, double y, double side) {
    auto source =
        FilledRect(x, y, x + side, y + side, RgbColour(200, 200, 255), RgbColour(0, 0, 0));
    const double interval = 0.25;
    source->EditRare().pierceObject.reset(CreatePierceObject(&interval, source.get()));
    return source;
}

// Stones on the mat (tinted pictures), in cut view as a draw line over its
// pen's halo, and as filled outlines (bit 11); pierce crosses in the
// caller's colour and in cut view; a weed box round two squares with a
// horizontal line between the objects and a vertical one inside them.
void DrawAttached(DRAW_SURFACE* surface) {
    const CQZ_Color pink = RgbColour(255, 60, 160);
    auto ring = StoneRing(8, 8, 80, pink);
    ring->Render(surface, kFillAndStroke | RENDER_DISPLAY_OPACITY, nullptr, nullptr);
    auto drawn = StoneRing(104, 8, 80, pink);
    const appearance_fakes::FakePen greenPen(3, RgbColour(0, 200, 0));
    drawn->Rare().rhinestoneObject->cutDrawType = CUT_DRAW_TYPE_DRAW;
    drawn->Rare().rhinestoneObject->EditRare().pen.reset(greenPen.Clone());
    drawn->Render(surface, kFillAndStroke | RENDER_CUT_VIEW, nullptr, nullptr);
    auto outlined = StoneRing(200, 8, 80, pink);
    outlined->Render(surface, kFillAndStroke | RENDER_RHINESTONE_MODE, nullptr, nullptr);

    const CQZ_Color navy = RgbColour(0, 0, 128);
    PiercedSquare(12, 108, 72)->Render(surface, kFillAndStroke, &navy, nullptr);
    auto cut = PiercedSquare(108, 108, 72);
    cut->Rare().pierceObject->cutDrawType = CUT_DRAW_TYPE_CUT;
    cut->Render(surface, kFillAndStroke | RENDER_CUT_VIEW, nullptr, nullptr);

    auto left = FilledRect(216, 120, 240, 168, RgbColour(0, 0, 0), RgbColour(0, 0, 0));
    auto right = FilledRect(256, 120, 280, 168, RgbColour(0, 0, 0), RgbColour(0, 0, 0));
    const std::vector<CQZ_MivoObject*> weeded{left.get(), right.get()};
    left->Render(surface, kFillAndStroke, nullptr, nullptr);
    right->Render(surface, kFillAndStroke, nullptr, nullptr);
    CQZ_MivoObjectWeedBox box;
    ASSERT_TRUE(box.SetObjects(&weeded, 0.08, 0.08));
    ASSERT_TRUE(box.AddHorizontalLine(2.3, 1.5, 0));
    ASSERT_TRUE(box.AddVerticalLine(2.4, 1.4, 1));
    const CQZ_Color blue = RgbColour(0, 0, 255);
    box.Render(surface, kFillAndStroke, nullptr, &blue);
}

TEST(AttachedRender, EachStandInDrawsItsExpectedPage) {
    Page page(296, 192);
    DrawAttached(&page.surface);
    ExpectExpectedPicture(page, "render_attached.png", 12, 0.05);
}

// Whether anything was drawn on a blank page by the call.
bool Inks(const std::function<void(DRAW_SURFACE*)>& draw) {
    Page page(120, 120);
    draw(&page.surface);
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (!page.IsWhite(x, y)) return true;
        }
    }
    return false;
}

TEST(AttachedRender, StandInsDrawOnlyWhenAskedForALineOrAFill) {
    struct Case {
        const char* name;
        RENDER_FLAGS flags;
        bool drawn;
    };
    const Case cases[] = {
        {"fill", RENDER_FILL, true},
        {"stroke", RENDER_STROKE, true},
        {"cut view", RENDER_CUT_VIEW, true},
        {"neither", RENDER_NODES | RENDER_HAIRLINE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ring = StoneRing(10, 10, 90, RgbColour(255, 0, 0));
        EXPECT_EQ(Inks([&](DRAW_SURFACE* s) {
                      ring->Rare().rhinestoneObject->Render(s, c.flags, nullptr, nullptr);
                  }),
                  c.drawn);
        auto square = PiercedSquare(10, 10, 90);
        EXPECT_EQ(Inks([&](DRAW_SURFACE* s) {
                      square->Rare().pierceObject->Render(s, c.flags, nullptr, nullptr);
                  }),
                  c.drawn);
    }
}

TEST(AttachedRender, StonesWithoutAPictureDrawNothing) {
    auto ring = StoneRing(10, 10, 90, RgbColour(255, 0, 0));
    auto* stones = static_cast<CQZ_MivoObjectRhinestone*>(ring->Rare().rhinestoneObject.get());
    ASSERT_GT(stones->CountStones(), 10);
    stones->SetStonePicture(nullptr, false);
    EXPECT_FALSE(Inks([&](DRAW_SURFACE* s) { ring->Render(s, kFillAndStroke, nullptr, nullptr); }));
    // Drawn for its own outline, the source shows itself instead.
    EXPECT_TRUE(Inks([&](DRAW_SURFACE* s) {
        ring->Render(s, kFillAndStroke | RENDER_OWN_OUTLINE, nullptr, nullptr);
    }));
}

TEST(AttachedRender, StonePicturesAreTintedHalfwayToTheFillColour) {
    struct Case {
        const char* name;
        CQZ_Color part;
        Rgb tinted;
    };
    // A CMYK master whose RGB form is stale: the tint starts from the CMYK.
    CQZ_Color cmykGrey = RgbColour(0, 0, 0);
    cmykGrey.cyan = cmykGrey.magenta = cmykGrey.yellow = 0.0;
    cmykGrey.black = 0.6;
    cmykGrey.model = COLOR_MODEL_CMYK;
    double r = 0, g = 0, b = 0;
    ConvertCmykToRgb(0.0, 0.0, 0.0, 0.6, r, g, b);
    auto byte = [](double v) { return int(v * 255 + 0.5); };
    const Case cases[] = {
        {"grey", RgbColour(100, 100, 100), {150, 50, 75}},
        {"white stays", RgbColour(255, 255, 255), {255, 255, 255}},
        {"near white", RgbColour(255, 255, 254), {227, 127, 152}},
        {"cmyk master", cmykGrey, {(byte(r) + 200) / 2, byte(g) / 2, (byte(b) + 50) / 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_MivoObjectRhinestone stones;
        stones.StoreFillColor(RgbColour(200, 0, 50));
        auto* picture = new CQZ_MivoObjectGroup;
        picture->AddChild(FilledRect(0, 0, 10, 10, c.part, c.part).release());
        stones.SetStonePicture(picture, false);
        const CQZ_Color& got = picture->children[0]->FillColor();
        EXPECT_EQ((Rgb{int(std::lround(got.red * 255)), int(std::lround(got.green * 255)),
                       int(std::lround(got.blue * 255))}),
                  c.tinted);
    }
}

TEST(AttachedRender, StonePicturesFitTheStone) {
    RHINESTONE_SETTINGS settings;
    settings.Init();
    const double g = StoneMillimetresToUnits(settings.stoneSize) / 96.0;  // inches
    struct Case {
        const char* name;
        bool square;
        double width, height;     // the picture, inches
        double fittedW, fittedH;  // after sizing
    };
    const Case cases[] = {
        {"round, wide", false, 2.0, 1.0, g, g / 2},
        {"round, tall", false, 1.0, 2.0, g / 2, g},
        {"square: the diagonal", true, 1.0, 1.0, g / std::sqrt(2.0), g / std::sqrt(2.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_MivoObjectRhinestone stones;
        stones.SetPosition(1.0, 2.0);
        ASSERT_TRUE(stones.SetRhinestoneSettings(&settings));
        auto* picture = new CQZ_MivoObjectGroup;
        picture->AddChild(
            FilledRect(0, 0, 96 * c.width, 96 * c.height, RgbColour(0, 0, 0), RgbColour(0, 0, 0))
                .release());
        picture->UpdateBounds();
        stones.SetStonePicture(picture, c.square);
        double w = 0, h = 0;
        picture->GetSize(w, h);
        EXPECT_NEAR(w, c.fittedW, 1e-9);
        EXPECT_NEAR(h, c.fittedH, 1e-9);
        EXPECT_NEAR(stones.stoneOffset.x, (g - c.fittedW) / 2, 1e-9);
        EXPECT_NEAR(stones.stoneOffset.y, -c.fittedH / 2, 1e-9);
    }
}

TEST(AttachedRender, PlacedStonesTakeTheirPicturesFromTheLibrary) {
    service_fakes::FakeStoneLibrary library;
    RHINESTONE_SETTINGS settings;
    settings.Init();
    const double g = StoneMillimetresToUnits(settings.stoneSize) / 96.0;
    struct Case {
        const char* name;
        double fittedW;  // the first picture's width after sizing, inches
    };
    const Case cases[] = {{"Stone Round.svg", g}, {"Stone Sq.svg", g / std::sqrt(2.0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string name(c.name, c.name + std::char_traits<char>::length(c.name));
        settings.stone = library.Add(name, StonePicture());
        auto source = FilledRect(0, 0, 96, 96, RgbColour(0, 0, 200), RgbColour(0, 0, 0));
        ASSERT_TRUE(source->SetRhinestoneSettings(&settings, true));
        auto* stones =
            static_cast<CQZ_MivoObjectRhinestone*>(source->Rare().rhinestoneObject.get());
        ASSERT_NE(stones->stonePicture, nullptr);
        ASSERT_NE(stones->secondStonePicture, nullptr);
        double w = 0, h = 0;
        stones->stonePicture->GetSize(w, h);
        EXPECT_NEAR(w, c.fittedW, 1e-9);
        // The first picture is tinted halfway to the fill colour; the second
        // is the library's stone as it is.
        const CQZ_Color& tinted = stones->stonePicture->children[0]->FillColor();
        EXPECT_NEAR(tinted.blue * 255, (90 + 200) / 2, 0.5);
        EXPECT_NEAR(stones->secondStonePicture->children[0]->FillColor().blue * 255, 90, 0.5);
        // The library's own object is left alone.
        EXPECT_NEAR(library.GetStoneObject(settings.stone)->children[0]->FillColor().blue * 255, 90,
                    0.5);
    }
}

TEST(AttachedRender, WeedLinesAreRedAndEightUnitsWide) {
    auto square = FilledRect(40, 40, 80, 80, RgbColour(0, 0, 0), RgbColour(0, 0, 0));
    const std::vector<CQZ_MivoObject*> weeded{square.get()};
    CQZ_MivoObjectWeedBox box;
    ASSERT_TRUE(box.SetObjects(&weeded, 0.25, 0.25));   // the box is 16..104
    ASSERT_TRUE(box.AddHorizontalLine(0.5, 0.625, 1));  // y = 60, inside the square only
    Page page(120, 120);
    const CQZ_Color blue = RgbColour(0, 0, 255);
    box.Render(&page.surface, kFillAndStroke, nullptr, &blue);
    EXPECT_EQ(page.surface.saveDepth, 0);
    EXPECT_EQ(page.At(60, 57), (Rgb{255, 0, 0}));
    EXPECT_EQ(page.At(60, 63), (Rgb{255, 0, 0}));
    EXPECT_TRUE(page.IsWhite(60, 53));
    EXPECT_TRUE(page.IsWhite(30, 60));  // outside the square: no stretch
    const Rgb frame = page.At(16, 60);  // the frame in the caller's colour
    EXPECT_EQ(frame.blue, 255);
    EXPECT_LT(frame.red, 200);
    EXPECT_TRUE(page.IsWhite(30, 30));  // never filled
}

}  // namespace
