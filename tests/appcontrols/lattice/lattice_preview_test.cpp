// The lattice pane off screen: objects at one pixel per internal unit,
// centred and clipped rather than fitted, in the fixed colours on white or
// dark blue; the surface grows with the control and never shrinks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "appcontrols/lattice/lattice_preview.h"
#include "geometry/units.h"
#include "model/kinds/shape.h"
#include "model/object/lattice_settings.h"
#include "shapeops/lattice.h"
#include "support/image_compare.h"

namespace {

using testing_support::Rgb;
using testing_support::RgbAt;

// A closed rectangle shape, internal units.
std::unique_ptr<CQZ_MivoObjectShape> Box(double x, double y, double w, double h) {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    shape->outline.AddRectangle(BOX_2D{x, y, x + w, y + h});
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

// The smallest rectangle holding every pixel unlike the background,
// right and bottom exclusive; all -1 when there is none.
struct INKED {
    int left = -1, top = -1, right = -1, bottom = -1;
};
INKED InkedArea(cairo_surface_t* surface, int width, int height, Rgb background) {
    INKED area;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (RgbAt(surface, x, y) == background) continue;
            if (area.left < 0 || x < area.left) area.left = x;
            if (area.top < 0 || y < area.top) area.top = y;
            if (x + 1 > area.right) area.right = x + 1;
            if (y + 1 > area.bottom) area.bottom = y + 1;
        }
    }
    return area;
}

struct LatticePreviewTest : ::testing::Test {
    LatticePreviewTest() {
        pane.offscreenWidth = 200;
        pane.offscreenHeight = 100;
        pane.OnAttached();
    }
    CQZ_MivoControlLatticePreview pane;
};

TEST_F(LatticePreviewTest, AOneInchSquareIsDrawnAtNaturalSizeInTheMiddle) {
    // Wherever the square lies, its centre lands on the control's.
    for (double at : {0.0, 500.0, -250.0}) {
        SCOPED_TRACE(at);
        std::unique_ptr<CQZ_MivoObjectShape> square = Box(at, at, 96, 96);
        std::vector<CQZ_MivoObject*> list{square.get()};
        ASSERT_TRUE(pane.SetObjects(&list, false));
        const INKED inked = InkedArea(pane.surface.surface, 200, 100, Rgb{255, 255, 255});
        EXPECT_EQ(inked.left, 52);
        EXPECT_EQ(inked.right, 148);
        EXPECT_EQ(inked.top, 2);
        EXPECT_EQ(inked.bottom, 98);
        EXPECT_EQ(RgbAt(pane.surface.surface, 100, 50), (Rgb{136, 0, 0}));
        EXPECT_EQ(pane.scaleX, 1.0);
        EXPECT_EQ(pane.scaleY, 1.0);
        EXPECT_DOUBLE_EQ(pane.translateX, 52.0 - at);
        EXPECT_DOUBLE_EQ(pane.translateY, 2.0 - at);
        EXPECT_DOUBLE_EQ(pane.drawnBounds[0], at);
        EXPECT_DOUBLE_EQ(pane.drawnBounds[3], at + 96);
    }
}

TEST_F(LatticePreviewTest, LargerObjectsAreClippedNotScaledAndDarkDrawsWhiteOnBlue) {
    // Two strips, together 400 units wide: the union is centred, and only
    // the middle 200 pixels show.
    std::unique_ptr<CQZ_MivoObjectShape> left = Box(0, 0, 150, 100);
    std::unique_ptr<CQZ_MivoObjectShape> right = Box(250, 0, 150, 100);
    std::vector<CQZ_MivoObject*> list{left.get(), right.get()};
    ASSERT_TRUE(pane.SetObjects(&list, true));
    cairo_surface_t* surface = pane.surface.surface;
    EXPECT_EQ(RgbAt(surface, 0, 50), (Rgb{255, 255, 255}));
    EXPECT_EQ(RgbAt(surface, 49, 50), (Rgb{255, 255, 255}));
    EXPECT_EQ(RgbAt(surface, 100, 50), (Rgb{0, 0, 136}));  // the gap 150..250 shows through
    EXPECT_EQ(RgbAt(surface, 151, 50), (Rgb{255, 255, 255}));
    EXPECT_EQ(RgbAt(surface, 199, 99), (Rgb{255, 255, 255}));
    EXPECT_DOUBLE_EQ(pane.translateX, -100.0);
    EXPECT_DOUBLE_EQ(pane.drawnBounds[1], 400.0);
}

TEST_F(LatticePreviewTest, AnEmptyListOrNoListPaintsTheBackgroundOnly) {
    std::vector<CQZ_MivoObject*> empty;
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        ASSERT_TRUE(pane.SetObjects(&empty, dark));
        const Rgb background = dark ? Rgb{0, 0, 136} : Rgb{255, 255, 255};
        EXPECT_EQ(InkedArea(pane.surface.surface, 200, 100, background).left, -1);
        ASSERT_TRUE(pane.SetObjects(nullptr, dark));
        EXPECT_EQ(InkedArea(pane.surface.surface, 200, 100, background).left, -1);
    }
    pane.Clear();
    EXPECT_EQ(RgbAt(pane.surface.surface, 100, 50), (Rgb{255, 255, 255}));
}

TEST_F(LatticePreviewTest, TheSurfaceGrowsWithTheControlAndKeepsItsSizeWhenItShrinks) {
    std::vector<CQZ_MivoObject*> empty;
    pane.offscreenWidth = 120;
    pane.offscreenHeight = 60;
    pane.SetObjects(&empty, false);
    EXPECT_EQ(pane.surface.right - pane.surface.left, 200);
    EXPECT_EQ(pane.surface.bottom - pane.surface.top, 100);
    EXPECT_EQ(pane.width, 120);
    // Taller only: a new surface of the new client size.
    pane.offscreenHeight = 150;
    pane.SetObjects(&empty, false);
    EXPECT_EQ(pane.surface.right - pane.surface.left, 120);
    EXPECT_EQ(pane.surface.bottom - pane.surface.top, 150);
}

// The default lattice's two sets of strips over a sample the size of the
// pane, as the lattice dialog shows them: dark red on white, and white on
// dark blue when inverted.
TEST_F(LatticePreviewTest, TheDefaultStripsOnWhiteAndOnDarkBlue) {
    const LATTICE_SETTINGS settings;
    std::unique_ptr<CQZ_MivoObjectShape> vertical(
        BuildLatticeBars(settings, 0.0, 0.0, 200.0 / 96.0, 100.0 / 96.0, true));
    std::unique_ptr<CQZ_MivoObjectShape> horizontal(
        BuildLatticeBars(settings, 0.0, 0.0, 200.0 / 96.0, 100.0 / 96.0, false));
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    std::vector<CQZ_MivoObject*> list{vertical.get(), horizontal.get()};
    ASSERT_TRUE(pane.SetObjects(&list, false));
    EXPECT_TRUE(testing_support::MatchesExpectedImage(pane.surface.surface,
                                                      "appcontrols/lattice_pane_light.png"));
    ASSERT_TRUE(pane.SetObjects(&list, true));
    EXPECT_TRUE(testing_support::MatchesExpectedImage(pane.surface.surface,
                                                      "appcontrols/lattice_pane_dark.png"));
}

}  // namespace
