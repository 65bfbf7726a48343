// Drawing image objects: the display copy at the display opacity, the whole
// picture for output, the silhouette, the outline modes, the quick drawing
// and the fitted thumbnail.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <memory>

#include "image_test_support.h"
#include "model/group/group.h"
#include "model/kinds/image.h"
#include "model/object/object_matrix.h"
#include "model/render/render_test_support.h"
#include "support/image_compare.h"

namespace {

using image_test::Picture;
using image_test::SetPixel;
using render_test::Page;
using render_test::Rgb;

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;

// 4 x 2 pixels: the left half red, the right half blue; the top right pixel
// is transparent.
CQZ_Image TwoColours() {
    CQZ_Image picture = Picture(4, 2, 96);
    for (std::uint32_t y = 0; y < 2; ++y)
        for (std::uint32_t x = 0; x < 4; ++x) SetPixel(picture, x, y, x < 2 ? kRed : kBlue);
    SetPixel(picture, 3, 0, kBlue, 0);
    return picture;
}

// An image of the picture, each pixel 10 units wide, its top-left at (x, y).
std::unique_ptr<CQZ_MivoObjectImage> Placed(const CQZ_Image& picture, double x, double y,
                                            SET_PICTURE_FLAGS flags = SET_PICTURE_DISPLAY) {
    auto image = std::make_unique<CQZ_MivoObjectImage>();
    EXPECT_TRUE(image->SetPicture(picture, flags));
    image->Scale(10, 10, TRANSFORM_COMMIT);
    image->Translate(x / 96, y / 96, TRANSFORM_COMMIT);
    return image;
}

// Display opacity set for the life of the guard.
class DisplayOpacity {
public:
    explicit DisplayOpacity(double opacity) : kept_(GetDisplayOpacity()) {
        SetDisplayOpacity(opacity);
    }
    ~DisplayOpacity() { SetDisplayOpacity(kept_); }

private:
    double kept_;
};

// One channel of a colour painted at the opacity over white.
int OverWhite(int channel, double opacity) {
    return static_cast<int>(channel * opacity + 255 * (1.0 - opacity) + 0.5);
}

// Within rounding, or within the given reach of the picture filter (a
// painted neighbour would be off by far more).
void ExpectNear(const Rgb& actual, const Rgb& expected, int tolerance = 1) {
    EXPECT_NEAR(actual.red, expected.red, tolerance) << actual;
    EXPECT_NEAR(actual.green, expected.green, tolerance) << actual;
    EXPECT_NEAR(actual.blue, expected.blue, tolerance) << actual;
}

class ImageDrawTest : public image_test::AssetFolderTest {};

TEST_F(ImageDrawTest, RenderPaintsTheDisplayCopyOverTheOutlineAtTheDisplayOpacity) {
    struct Case {
        double displayOpacity, fillAlpha;
    } cases[] = {{0.8, 1.0}, {0.8, 0.5}, {1.0, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fillAlpha);
        DisplayOpacity opacity(c.displayOpacity);
        auto image = Placed(TwoColours(), 10, 10);
        image->fillAlpha = c.fillAlpha;
        Page page(60, 40);
        // The display opacity counts whether or not the flag asks for it.
        EXPECT_TRUE(image->Render(&page.surface, RENDER_FILL, nullptr, nullptr));
        EXPECT_EQ(page.surface.saveDepth, 0);
        const double o = c.displayOpacity * c.fillAlpha;
        ExpectNear(page.At(15, 25), Rgb{255, OverWhite(0, o), OverWhite(0, o)});
        ExpectNear(page.At(35, 25), Rgb{OverWhite(0, o), OverWhite(0, o), 255});
        ExpectNear(page.At(45, 15), Rgb{255, 255, 255}, 12);  // the transparent pixel
        EXPECT_TRUE(page.IsWhite(5, 5));
        EXPECT_TRUE(page.IsWhite(55, 35));
    }
}

TEST_F(ImageDrawTest, SkippedBySelectionAndVisibility) {
    auto image = Placed(TwoColours(), 0, 0);
    struct Case {
        bool selected, visible;
        RENDER_FLAGS flags;
        bool draws;
    } cases[] = {
        {false, true, RENDER_SELECTED_ONLY, false},  {true, true, RENDER_SELECTED_ONLY, true},
        {true, true, RENDER_UNSELECTED_ONLY, false}, {false, false, RENDER_NONE, false},
        {false, false, RENDER_HIDDEN, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected << c.visible << c.flags);
        image->selected = c.selected;
        image->visible = c.visible;
        for (bool silhouette : {false, true}) {
            Page page(40, 20);
            FillDrawSurface(&page.surface, 0x000000);
            EXPECT_TRUE(silhouette ? image->DrawSilhouette(&page.surface, c.flags)
                                   : image->Render(&page.surface, c.flags, nullptr, nullptr));
            EXPECT_EQ(page.At(5, 5) == (Rgb{0, 0, 0}), !c.draws);
        }
    }
}

TEST_F(ImageDrawTest, OutputDrawsTheWholePictureFile) {
    DisplayOpacity opacity(1.0);
    // 800 pixels at 72 dpi are over 10 inches: the display copy is reduced,
    // and only the picture file holds the single dark pixel.
    CQZ_Image picture = Picture(800, 2, 72);
    SetPixel(picture, 401, 1, 0x000000);
    auto image = std::make_unique<CQZ_MivoObjectImage>();
    ASSERT_TRUE(image->SetPicture(picture, SET_PICTURE_STORE));
    ASSERT_LT(image->displayCopy.width, 800u);

    Page page(800, 2);
    EXPECT_TRUE(image->Render(&page.surface, RENDER_FILL | RENDER_FOR_OUTPUT, nullptr, nullptr));
    EXPECT_EQ(page.At(401, 1), (Rgb{0, 0, 0}));
    EXPECT_EQ(page.At(400, 1), (Rgb{0x80, 0x80, 0x80}));
    // Its silhouette is white wherever the picture is opaque.
    Page dark(800, 2);
    FillDrawSurface(&dark.surface, 0x000000);
    EXPECT_TRUE(image->DrawSilhouette(&dark.surface, RENDER_FOR_OUTPUT));
    EXPECT_EQ(dark.At(401, 1), (Rgb{255, 255, 255}));

    // A file that is no picture draws nothing and is no failure; an
    // unreadable one is.
    const CQZ_FilePath kept = image->picturePath;
    temp.write("notes.txt", "not a picture");
    image->picturePath = image_test::PathOf(temp / "notes.txt");
    Page other(800, 2);
    EXPECT_TRUE(image->Render(&other.surface, RENDER_FILL | RENDER_FOR_OUTPUT, nullptr, nullptr));
    EXPECT_TRUE(other.IsWhite(401, 1));
    image->picturePath = image_test::PathOf(temp / "gone.png");
    EXPECT_FALSE(image->Render(&other.surface, RENDER_FILL | RENDER_FOR_OUTPUT, nullptr, nullptr));
    EXPECT_TRUE(other.IsWhite(401, 1));
    EXPECT_EQ(other.surface.saveDepth, 0);
    image->picturePath = kept;
}

TEST_F(ImageDrawTest, AnUnsmoothedPictureKeepsEachPixelASharpSquare) {
    DisplayOpacity opacity(1.0);
    // Red meets blue between the second and third pixels, at x = 20: the
    // pixels beside that edge blend when smoothed, and stay pure without.
    struct Case {
        const char* name;
        bool smoothed;
        SET_PICTURE_FLAGS store;
        RENDER_FLAGS flags;
    } cases[] = {
        {"on the mat", false, SET_PICTURE_DISPLAY, RENDER_FILL},
        {"for output", false, SET_PICTURE_STORE, RENDER_FILL | RENDER_FOR_OUTPUT},
        {"on the mat, smoothed", true, SET_PICTURE_DISPLAY, RENDER_FILL},
        {"for output, smoothed", true, SET_PICTURE_STORE, RENDER_FILL | RENDER_FOR_OUTPUT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = Placed(TwoColours(), 0, 0, c.store);
        image->smoothed = c.smoothed;
        Page page(40, 20);
        EXPECT_TRUE(image->Render(&page.surface, c.flags, nullptr, nullptr));
        const Rgb left = page.At(19, 15), right = page.At(20, 15);
        if (c.smoothed) {
            EXPECT_GT(left.blue, 40) << left;
            EXPECT_GT(right.red, 40) << right;
        } else {
            EXPECT_EQ(left, (Rgb{255, 0, 0}));
            EXPECT_EQ(right, (Rgb{0, 0, 255}));
        }
        // A copy draws as its source does.
        std::unique_ptr<CQZ_MivoObject> copy(image->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
        EXPECT_EQ(static_cast<CQZ_MivoObjectImage*>(copy.get())->smoothed, c.smoothed);
    }
}

// A colour ramp of a PDF page: a picture 32761 pixels long and one high,
// drawn turned upright into a bar a few hundred pixels tall. Drawn whole at
// that reduction cairo's sampling left its range and the bar stayed white.
TEST_F(ImageDrawTest, OutputDrawsAVeryLongPictureReducedToItsBar) {
    DisplayOpacity opacity(1.0);
    CQZ_Image picture = Picture(32761, 1, 96);
    for (std::uint32_t x = 0; x < picture.width; ++x)
        SetPixel(picture, x, 0, x < picture.width / 2 ? kRed : kBlue);
    for (const double left : {0.0, 37.5, 211.0}) {
        SCOPED_TRACE(left);
        auto image = std::make_unique<CQZ_MivoObjectImage>();
        ASSERT_TRUE(image->SetPicture(picture, SET_PICTURE_STORE));
        // 300 pixels long, 20 wide, turned a quarter.
        image->Scale(300.0 / 32761, 20.0, TRANSFORM_COMMIT);
        image->Rotate(90, 90, TRANSFORM_COMMIT);
        const BOX_2D box = image->GetBounds();
        image->Translate((left + 10 - box.x0) / 96, (10 - box.y0) / 96, TRANSFORM_COMMIT);
        Page page(static_cast<int>(left) + 40, 320);
        EXPECT_TRUE(image->Render(&page.surface, RENDER_FILL | RENDER_FOR_OUTPUT, nullptr, nullptr));
        const int x = static_cast<int>(left) + 20;
        const Rgb top = page.At(x, 30), bottom = page.At(x, 290);
        EXPECT_FALSE(page.IsWhite(x, 30));
        EXPECT_FALSE(page.IsWhite(x, 290));
        // One end red, the other blue, whichever way the turn went.
        EXPECT_TRUE((top.red > 200 && top.blue < 60 && bottom.blue > 200 && bottom.red < 60) ||
                    (top.blue > 200 && top.red < 60 && bottom.red > 200 && bottom.blue < 60))
            << top << " " << bottom;
    }
}

TEST_F(ImageDrawTest, AStaleDisplayCopyIsReloadedFromItsFile) {
    auto image = std::make_unique<CQZ_MivoObjectImage>();
    ASSERT_TRUE(image->SetPicture(TwoColours(), SET_PICTURE_NONE));  // a display file is written
    ASSERT_FALSE(image->displayPath.IsEmpty());
    image->displayCopy = CQZ_Image();
    Page page(10, 10);
    EXPECT_TRUE(image->Render(&page.surface, RENDER_FILL, nullptr, nullptr));
    EXPECT_EQ(image->displayCopy.width, 4u);
    EXPECT_EQ(image->reloadCount, 0);

    // Marked stale with its file gone: nothing is drawn and the copy stays.
    std::filesystem::remove(image->displayPath.GetPathUtf8());
    image->reloadCount = 1;
    EXPECT_FALSE(image->Render(&page.surface, RENDER_FILL, nullptr, nullptr));
    EXPECT_EQ(image->displayCopy.width, 4u);
    EXPECT_EQ(image->reloadCount, 0);
}

TEST_F(ImageDrawTest, APreviewCopyIsNotReplacedByAnEarlierDisplayFile) {
    auto image = std::make_unique<CQZ_MivoObjectImage>();
    ASSERT_TRUE(image->SetPicture(Picture(6, 6, 96), SET_PICTURE_NONE));
    ASSERT_FALSE(image->displayPath.IsEmpty());
    ASSERT_TRUE(image->SetPicture(TwoColours(), SET_PICTURE_DISPLAY));
    Page page(10, 10);
    EXPECT_TRUE(image->Render(&page.surface, RENDER_FILL, nullptr, nullptr));
    EXPECT_EQ(image->displayCopy.width, 4u);
}

TEST_F(ImageDrawTest, OutlineModesStrokeTheFrameUnlessInAPrintAndCutGroup) {
    for (bool printAndCut : {false, true}) {
        SCOPED_TRACE(printAndCut);
        CQZ_MivoObjectGroup group;
        group.pcGroup = printAndCut;
        // Half a unit in, so that the 1-pixel frame fills whole pixels.
        auto* image = Placed(TwoColours(), 10.5, 10.5).release();
        group.AddChild(image);
        image->StoreLayerColor(render_test::RgbColour(0, 160, 0));
        Page page(60, 40);
        EXPECT_TRUE(image->Render(&page.surface, RENDER_LAYER_COLOR, nullptr, nullptr));
        if (printAndCut) {
            EXPECT_TRUE(page.IsWhite(30, 10));
        } else {
            EXPECT_EQ(page.At(30, 10), (Rgb{0, 160, 0}));
        }
        EXPECT_TRUE(page.IsWhite(15, 15));  // never the picture
    }
}

TEST_F(ImageDrawTest, QuickDrawingHasNoOpacityAndNoneInLayerColourMode) {
    auto image = Placed(TwoColours(), 0, 0);
    image->fillAlpha = 0.3;
    Page page(40, 20);
    image->DrawPlain(&page.surface, RENDER_LAYER_COLOR);
    EXPECT_TRUE(page.IsWhite(5, 15));
    image->DrawPlain(&page.surface, RENDER_NONE);
    EXPECT_EQ(page.At(5, 15), (Rgb{255, 0, 0}));
    EXPECT_EQ(page.surface.saveDepth, 0);

    // The base object has no quick drawing.
    auto shape = render_test::FilledRect(0, 0, 40, 20, render_test::RgbColour(0, 0, 0),
                                         render_test::RgbColour(0, 0, 0));
    Page blank(40, 20);
    shape->DrawPlain(&blank.surface, RENDER_NONE);
    EXPECT_TRUE(blank.IsWhite(20, 10));
}

// Every drawing of the image side by side; the expected picture was checked
// by eye: the translucent picture, its white silhouette on grey (the
// transparent corner stays grey), its frame in the layer colour, the opaque
// quick drawing and the picture fitted and centred into a tall rectangle.
TEST_F(ImageDrawTest, EachDrawingShowsAsExpected) {
    DisplayOpacity opacity(0.8);
    Page page(200, 60);
    auto rendered = Placed(TwoColours(), 4, 4);
    rendered->Render(&page.surface, RENDER_FILL, nullptr, nullptr);

    FillDrawSurfaceRect(&page.surface, platform::RECT{48, 0, 96, 30}, 0x606060);
    auto silhouette = Placed(TwoColours(), 52, 4);
    silhouette->fillAlpha = 0.9;
    silhouette->DrawSilhouette(&page.surface, RENDER_FILL);

    auto framed = Placed(TwoColours(), 100, 4);
    framed->StoreLayerColor(render_test::RgbColour(0, 160, 0));
    framed->Render(&page.surface, RENDER_LAYER_COLOR, nullptr, nullptr);

    auto plain = Placed(TwoColours(), 148, 4);
    plain->DrawPlain(&page.surface, RENDER_NONE);

    auto thumbnail = Placed(TwoColours(), 0, 0);
    thumbnail->DrawIntoRect(&page.surface, platform::RECT{4, 34, 44, 58});

    EXPECT_EQ(page.surface.saveDepth, 0);
    EXPECT_EQ(cairo_status(page.surface.context), CAIRO_STATUS_SUCCESS);
    // Checked by value where the picture is plain.
    // The silhouette: white at 0.9 over the grey, the transparent corner grey.
    const int whiteOverGrey = static_cast<int>(255 * 0.9 + 0x60 * 0.1 + 0.5);
    ExpectNear(page.At(62, 14), Rgb{whiteOverGrey, whiteOverGrey, whiteOverGrey});
    ExpectNear(page.At(82, 20), Rgb{whiteOverGrey, whiteOverGrey, whiteOverGrey});
    ExpectNear(page.At(87, 8), Rgb{0x60, 0x60, 0x60}, 12);
    EXPECT_EQ(page.At(150, 20), (Rgb{255, 0, 0}));  // opaque, ending at its outline
    EXPECT_TRUE(page.IsWhite(150, 24));
    // Fitted: 40 x 20 into 40 x 24 pixels, 2 pixels of room above and below.
    EXPECT_TRUE(page.IsWhite(24, 35));
    EXPECT_FALSE(page.IsWhite(24, 37));
    const testing_support::PngComparison result =
        testing_support::CompareWithExpectedPng(page.surface.surface, "image_drawings.png", 8);
    ASSERT_TRUE(result.loaded);
    EXPECT_LE(result.differing, 12);
}

}  // namespace
