// What the shape operations' attachments look like when their objects are
// drawn: a star's shadow outline, the five kinds of line fill and a lattice,
// each in its own cell, against an expected picture.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "model/kinds/shape.h"
#include "model/object/style_types.h"
#include "model/services/model_services.h"
#include "shapeops/lattice.h"
#include "shapeops/line_fill_settings.h"
#include "shapeops/shape_operation_services.h"
#include "tests/model/render/render_test_support.h"
#include "tests/shapeops/shapeops_test_support.h"

using namespace shapeops_test;

namespace {

// Each shape is 90 units wide with a margin of 15 on both sides, which makes 120. The page is four
// cells by two, 480 by 240; cells 0 to 6 hold a drawing and cell 7 stays empty.
constexpr int kCell = 120;

// Ten corners, 36 degrees apart, start at -90 degrees and alternate between radius 45 and radius
// 20. Around (60, 60) the first corner lies at (60, 15). The path is allocated here, so the caller
// has to give it an owner.
BEZIER_PATH* Star(double cx, double cy) {
    auto* path = new BEZIER_PATH;
    for (int i = 0; i < 10; ++i) {
        const double a = M_PI * i / 5 - M_PI / 2;
        const double r = i % 2 == 0 ? 45 : 20;
        if (i == 0) {
            path->MoveTo(cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
            path->LineTo(cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    path->Close();
    return path;
}

// The kinds share one set of values, except that rays take an angle of 20 instead of 30 and only
// the parallel lines are crosshatched.
LINE_FILL_SETTINGS Fill(int kind) {
    LINE_FILL_SETTINGS settings;
    settings.kind = kind;
    settings.spacing = 0.08;
    settings.angle = kind == LINE_FILL_RAYS ? 20.0 : 30.0;
    settings.crosshatch = kind == LINE_FILL_PARALLEL ? 1 : 0;
    settings.alternate = 0;
    settings.keepOutline = 1;
    settings.gradientStart = 0.02;
    settings.gradientGrowth = 60.0;
    settings.gradientLength = 1.0;
    settings.origin = LINE_FILL_ORIGIN_CENTER;
    return settings;
}

TEST(AttachmentPictures, ShadowLineFillsAndLattice) {
    // A copy is taken before the installation changes the services, and put back after the picture
    // is compared.
    const MODEL_SERVICES saved = ModelServices();
    InstallShapeOperationServices();
    // Owns the shapes and fixes the drawing order: what is added later is drawn on top. Raw
    // pointers to the shapes stay valid while the vector grows, because only the unique_ptrs move.
    std::vector<std::unique_ptr<CQZ_MivoObjectShape>> objects;
    // Cells count row by row: cell 5 is column 1 of row 1, so its shape starts at (135, 135).
    // Circle and square fill the same box of 90 units.
    auto cellShape = [&](int cell, bool round) {
        const double x = (cell % 4) * kCell + 15, y = (cell / 4) * kCell + 15;
        objects.emplace_back(NewShape({round ? CirclePath(x + 45, y + 45, 45)
                                             : RectanglePath(x, y, x + 90, y + 90)}));
        CQZ_MivoObjectShape* shape = objects.back().get();
        shape->StoreFillColor(render_test::RgbColour(30, 90, 200));
        // Without a stroke, the fill colour draws the lines.
        shape->strokeType = 0;
        shape->strokeWidth = 1.0;
        return shape;
    };
    // The star with its shadow, a tenth of an inch, pointed corners.
    objects.emplace_back(NewShape({Star(60, 60)}));
    CQZ_MivoObjectShape* star = objects.back().get();
    star->StoreFillColor(render_test::RgbColour(220, 40, 40));
    star->SetShadowType(SHADOW_POINTED, false);
    star->SetShadowSize(0.1);
    star->SetStyle(STYLE_SHADOW, true);
    ASSERT_NE(star->Rare().styleObject, nullptr);
    // The star itself drawn over its shadow.
    objects.emplace_back(NewShape({Star(60, 60)}));
    objects.back()->fillType = 0;
    const int kinds[] = {LINE_FILL_CONTOURS, LINE_FILL_GRADIENT_LINES, LINE_FILL_GRADIENT_CIRCLES,
                         LINE_FILL_PARALLEL, LINE_FILL_RAYS};
    for (int i = 0; i < 5; ++i) {
        // Cell 0 belongs to the star, hence i + 1. The gradient circles, at i = 2, go into cell 3
        // and are the one line fill laid in a circle.
        CQZ_MivoObjectShape* shape = cellShape(i + 1, kinds[i] == LINE_FILL_GRADIENT_CIRCLES);
        LINE_FILL_SETTINGS settings = Fill(kinds[i]);
        shape->SetLineFillSettings(&settings, true, nullptr);
        ASSERT_NE(shape->Rare().lineFillObject, nullptr) << kinds[i];
    }
    CQZ_MivoObjectShape* latticed = cellShape(6, true);
    LATTICE_SETTINGS lattice;
    lattice.width = 0.06;
    lattice.gap = 0.12;
    lattice.angle = 0.0;
    lattice.rotation = 30.0;
    latticed->SetLatticeSettings(&lattice, true);
    ASSERT_NE(latticed->Rare().latticeObject, nullptr);

    render_test::Page page(4 * kCell, 2 * kCell);
    for (auto& object : objects) {
        object->Render(&page.surface, RENDER_FILL | RENDER_STROKE | RENDER_CHILDREN, nullptr,
                       nullptr);
    }
    EXPECT_TRUE(testing_support::MatchesExpectedImage(page.surface.surface,
                                                      "shapeops_attachments.png"));
    InstallModelServices(saved);
}

}  // namespace
