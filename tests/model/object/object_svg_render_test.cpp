// Objects exported as SVG paths, drawn by an outside SVG renderer
// (rsvg-convert), against the same objects drawing themselves with cairo.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "model/kinds/shape.h"
#include "model/object/color_values.h"
#include "model/render/render_flags.h"
#include "support/image_compare.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "tests/model/services/scoped_model_services.h"
#include "tests/model/services/svg_export_fakes.h"
#include "tests/ui/draw/draw_canvas.h"
#include "ui/draw/draw_surface.h"

namespace {

using service_fakes::AsPath;

constexpr int kWidth = 240;
constexpr int kHeight = 180;

// Filled shapes in paint order: straight edges, a circle of cubics, a
// triangle over both and a wave of S-curves.
std::vector<std::unique_ptr<CQZ_MivoObjectShape>> Scene() {
    std::vector<std::unique_ptr<CQZ_MivoObjectShape>> objects;
    const auto add = [&](double r, double g, double b) -> CQZ_MivoObjectShape& {
        objects.push_back(std::make_unique<CQZ_MivoObjectShape>());
        objects.back()->SetFillColor(MakeRgbColor(r, g, b));
        return *objects.back();
    };
    add(0.9, 0.1, 0.1).outline.AddRectangle(BOX_2D{10, 10, 120, 90});
    add(0.1, 0.2, 0.9).outline.AddEllipse(BOX_2D{80, 40, 200, 160});
    CQZ_MivoPathList& triangle = add(0.1, 0.7, 0.2).outline;
    triangle.MoveTo(20, 170, END_PATH_NONE);
    triangle.LineTo(100, 100);
    triangle.LineTo(170, 175);
    triangle.EndCurrentPath(END_PATH_CLOSE);
    CQZ_MivoPathList& wave = add(0.9, 0.8, 0.1).outline;
    wave.MoveTo(150, 20, END_PATH_NONE);
    wave.currentPath->CurveTo(180, -10, 200, 60, 230, 30);
    wave.currentPath->CurveTo(235, 70, 190, 90, 160, 70);
    wave.currentPath->CurveTo(140, 55, 120, 40, 150, 20);
    wave.EndCurrentPath(END_PATH_DETECT_CLOSED);
    return objects;
}

// The scene as an SVG document of the exported paths, one unit a pixel.
std::string ExportScene(const std::vector<std::unique_ptr<CQZ_MivoObjectShape>>& objects) {
    service_fakes::FakeSvgFactory factory;
    ScopedModelServices scoped(&MODEL_SERVICES::svgElementFactory, &factory);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(kWidth) + "\" height=\"" + std::to_string(kHeight) +
                      "\">\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    for (const auto& object : objects) {
        std::vector<std::unique_ptr<CQZ_SvgElementRecord>> elements;
        for (const BEZIER_PATH* path : object->outline.paths) {
            object->ExportSvgPath(&path->nodes, elements, 96.0);
        }
        for (const auto& element : elements) {
            svg += "<path d=\"" + AsPath(element).data + " Z\" fill=\"" +
                   AsPath(element).FillText() + "\"/>\n";
        }
    }
    return svg + "</svg>\n";
}

// The scene drawn by the objects themselves: fills only, as exported.
cairo_surface_t* DrawScene(const std::vector<std::unique_ptr<CQZ_MivoObjectShape>>& objects) {
    draw_test::DrawCanvas page(kWidth, kHeight);
    FillDrawSurface(&page.surface, 0xFFFFFF);
    for (const auto& object : objects) object->Render(&page.surface, RENDER_FILL, nullptr, nullptr);
    return cairo_surface_reference(page.surface.surface);
}

}  // namespace

TEST(ObjectSvgExport, RenderedByAnOutsideRendererMatchesOurDrawing) {
    const auto objects = Scene();
    testing_support::TempDir dir;
    const std::filesystem::path svgFile = dir.write("scene.svg", ExportScene(objects));
    const std::filesystem::path pngFile = dir / "scene.png";
    const testing_support::CommandResult run = testing_support::runCommand(
        "rsvg-convert -o " + testing_support::shellQuote(pngFile.string()) + " " +
        testing_support::shellQuote(svgFile.string()) + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << "rsvg-convert (librsvg2-bin) failed: " << run.output;

    cairo_surface_t* theirs = cairo_image_surface_create_from_png(pngFile.string().c_str());
    cairo_surface_t* ours = DrawScene(objects);
    ASSERT_EQ(cairo_surface_status(theirs), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(theirs), kWidth);
    ASSERT_EQ(cairo_image_surface_get_height(theirs), kHeight);
    // Both renderers antialias edges; only edge pixels may differ, and by
    // little. A misplaced or missing curve differs by far more than either.
    int differing = 0;
    int inked = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t a = testing_support::PixelAt(ours, x, y);
            const uint32_t b = testing_support::PixelAt(theirs, x, y);
            differing += testing_support::WorstChannelDifference(a, b) > 48;
            inked += (a & 0xFFFFFF) != 0xFFFFFF;
        }
    }
    EXPECT_GT(inked, kWidth * kHeight / 3);
    EXPECT_LT(differing, kWidth * kHeight / 200);
    // Spots inside each shape, where it lies on top, in its own colour.
    EXPECT_EQ(testing_support::PixelAt(theirs, 30, 30) & 0xFFFFFF, 0xE61A1Au);
    EXPECT_EQ(testing_support::PixelAt(theirs, 150, 120) & 0xFFFFFF, 0x1A33E6u);
    cairo_surface_destroy(ours);
    cairo_surface_destroy(theirs);
}
