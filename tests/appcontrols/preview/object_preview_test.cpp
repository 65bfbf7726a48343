// The object preview off screen: the grid on white, the objects' rectangle
// five per cent of the width inside every side, and a fit that keeps the
// objects' proportions.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "appcontrols/preview/object_preview.h"
#include "geometry/path/bezier_path.h"
#include "model/kinds/shape.h"
#include "support/image_compare.h"

namespace {

using testing_support::Rgb;
using testing_support::RgbAt;

TEST(ObjectPreviewTest, WithoutObjectsOnlyTheGridOnWhite) {
    CQZ_MivoControlObjectPreview preview;
    preview.offscreenWidth = 100;
    preview.offscreenHeight = 60;
    preview.OnAttached();
    EXPECT_TRUE(preview.SetObjects(nullptr, 0));
    cairo_surface_t* surface = preview.surface.surface;
    ASSERT_NE(surface, nullptr);
    // Lines every 16 pixels, on the pixel boundary: the pixel left of each
    // takes half its grey.
    EXPECT_EQ(RgbAt(surface, 8, 8), (Rgb{255, 255, 255}));
    const Rgb line = RgbAt(surface, 15, 8);
    EXPECT_LT(line.red, 255);
    EXPECT_EQ(line.red, line.blue);
    EXPECT_LT(RgbAt(surface, 8, 31).green, 255);
}

TEST(ObjectPreviewTest, TheMarginIsTakenFromTheWidthOnEverySide) {
    CQZ_MivoControlObjectPreview preview;
    struct CASE {
        int width, height;
        platform::RECT expected;
    };
    const CASE cases[] = {
        {100, 300, {5, 5, 95, 295}},
        {400, 300, {20, 20, 380, 280}},
        {33, 10, {1, 1, 30, 7}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.width);
        preview.offscreenWidth = c.width;
        preview.offscreenHeight = c.height;
        preview.SetObjects(nullptr, 0);
        const platform::RECT area = preview.ObjectsRect();
        EXPECT_EQ(area.left, c.expected.left);
        EXPECT_EQ(area.top, c.expected.top);
        EXPECT_EQ(area.right, c.expected.right);
        EXPECT_EQ(area.bottom, c.expected.bottom);
    }
}

TEST(ObjectPreviewTest, ObjectsAreFittedKeepingTheirProportions) {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    auto* path = new BEZIER_PATH;
    path->MoveTo(0, 0);
    path->LineTo(192, 0);
    path->LineTo(192, 96);
    path->LineTo(0, 96);
    path->Close();
    shape->outline.AddPath(path);
    shape->UpdateBounds();
    std::vector<CQZ_MivoObject*> objects{shape.get()};
    CQZ_MivoControlObjectPreview preview;
    preview.offscreenWidth = 200;
    preview.offscreenHeight = 200;
    preview.OnAttached();
    preview.SetObjects(&objects, 0);
    // 192 units across 180 pixels (from 10 to 190); 90 pixels high, centred
    // from 55.
    EXPECT_DOUBLE_EQ(preview.renderList.scale, 180.0 / 192.0);
    EXPECT_EQ(preview.renderList.objects.size(), 1u);
    const double top = 55.0 / preview.renderList.scale;
    EXPECT_NEAR(preview.renderList.offsetY, top, 1e-9);
}

}  // namespace
