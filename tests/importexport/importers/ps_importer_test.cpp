// PostScript, EPS and Illustrator drawings imported as design objects: the
// shapes, clip groups, gradient fills and images of small programs, cairo's
// EPS files against ghostscript's rendering and the PDF importer's reading
// of the same drawing, the fall-back to the PDF importer, and hostile
// programs that end at the run's budget.
#include <gtest/gtest.h>

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "geometry/path/path_node.h"
#include "importexport/framework/import_job.h"
#include "importexport/importers/pdf_importer.h"
#include "importexport/importers/ps_importer.h"
#include "importexport/postscript/postscript_interpreter.h"
#include "model/kinds/image.h"
#include "model/kinds/shape.h"
#include "model/object/appearance_types.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/render/gradient.h"
#include "support/file_path_of.h"
#include "tests/model/kinds/image_test_support.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

using testing_support::PathOf;
using testing_support::runCommand;
using testing_support::shellQuote;

namespace {

constexpr double kUnitsPerPoint = 96.0 / 72.0;

bool HaveTool(const char* tool) {
    return runCommand(std::string("command -v ") + tool + " >/dev/null 2>&1").exitCode == 0;
}

std::string Utf8(const CQZ_String& text) {
    return text.ToUtf8String();
}

class PsImporterTest : public image_test::AssetFolderTest {
protected:
    std::unique_ptr<CQZ_MivoObject> ImportText(const std::string& program,
                                               CQZ_MivoObjectImporterPs* importer = nullptr) {
        const auto file = temp.write("drawing.eps", program);
        return ImportPath(file.string(), importer);
    }
    std::unique_ptr<CQZ_MivoObject> ImportPath(const std::string& path,
                                               CQZ_MivoObjectImporterPs* importer = nullptr) {
        CQZ_MivoObjectImporterPs own;
        CQZ_MivoObjectImporterPs& used = importer ? *importer : own;
        return std::unique_ptr<CQZ_MivoObject>(used.ImportFile(PathOf(path), 0));
    }
    // An EPS that cairo's PostScript surface draws, `width` x `height` points.
    std::string WriteCairoEps(const std::function<void(cairo_t*)>& draw, double width = 200,
                              double height = 100, const char* name = "cairo.eps") {
        const std::string path = (temp / name).string();
        cairo_surface_t* surface = cairo_ps_surface_create(path.c_str(), width, height);
        cairo_ps_surface_set_eps(surface, 1);
        cairo_t* cr = cairo_create(surface);
        draw(cr);
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
        return path;
    }
};

const char* kHeader = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 300 300\n%%EndComments\n";

int FillType(CQZ_MivoObject* object) {
    int type = -1;
    object->GetFillType(type);
    return type;
}

int StrokeType(CQZ_MivoObject* object) {
    int type = -1;
    object->GetStrokeType(type);
    return type;
}

std::uint32_t FillColorRef(CQZ_MivoObject* object) {
    CQZ_Color color{};
    object->GetFillColor(color);
    return color.ToColorRef();
}

TEST_F(PsImporterTest, OneRectangleImportsAtTrueSizeAtTheOrigin) {
    const std::string eps = WriteCairoEps([](cairo_t* cr) {
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_rectangle(cr, 30, 20, 90, 45);
        cairo_fill(cr);
    });
    CQZ_MivoObjectImporterPs importer;
    auto group = ImportPath(eps, &importer);
    ASSERT_TRUE(group);
    EXPECT_EQ(importer.status, 0) << std::string(importer.message.begin(), importer.message.end());
    EXPECT_EQ(Utf8(group->name), "cairo.eps");
    std::vector<CQZ_MivoObject*> shapes;
    for (CQZ_MivoObject* child : group->children) {
        if (child->type == OBJECT_TYPE_SHAPE) shapes.push_back(child);
    }
    ASSERT_EQ(group->children.size(), 1u);
    CQZ_MivoObject* shape = group->children.front();
    ASSERT_EQ(shape->type, OBJECT_TYPE_SHAPE);
    EXPECT_EQ(FillType(shape), FILL_TYPE_COLOR);
    EXPECT_EQ(FillColorRef(shape), 0x0000FFu);
    const BOX_2D box = group->GetBounds();
    EXPECT_NEAR(box.x0, 0, 1e-6);
    EXPECT_NEAR(box.y0, 0, 1e-6);
    EXPECT_NEAR(box.x1, 90 * kUnitsPerPoint, 1e-6);
    EXPECT_NEAR(box.y1, 45 * kUnitsPerPoint, 1e-6);
}

// The program's objects below `object`, depth first, by kind.
void Collect(CQZ_MivoObject* object, std::vector<CQZ_MivoObject*>& out, int type) {
    for (CQZ_MivoObject* child : object->children) {
        if (child->type == type) out.push_back(child);
        Collect(child, out, type);
    }
}

std::vector<CQZ_MivoObject*> All(CQZ_MivoObject* object, int type) {
    std::vector<CQZ_MivoObject*> out;
    Collect(object, out, type);
    return out;
}

TEST_F(PsImporterTest, PaintingOperatorsGiveOneShapeEach) {
    struct Case {
        const char* name;
        const char* program;
        int fillType;
        int strokeType;
        std::uint32_t colorRef;
        std::size_t paths;
    };
    const Case cases[] = {
        // The Illustrator fill-and-stroke operator: the stroke finds the path gone.
        // Magenta and yellow ink print the press's red (236, 27, 36).
        {"fill and stroke", "0 1 1 0 k 0 0 0 1 K 10 10 m 100 10 l 100 80 l 10 80 l B", 1, 0,
         0x241BEC, 1},
        {"stroke", "0 0 1 setrgbcolor 10 10 moveto 100 80 lineto stroke", 0, 1, 0xFF0000, 1},
        // 0.999 x 255 = 254.7, truncated.
        {"almost full red", "0.999 0 0 setrgbcolor 0 0 moveto 10 0 lineto 0 10 lineto fill", 1, 0,
         0x0000FE, 1},
        {"gray", "0.5 setgray 0 0 moveto 10 0 lineto 10 10 lineto fill", 1, 0, 0x7F7F7F, 1},
        // An Illustrator compound path: every subpath in one shape.
        {"compound path",
         "*u 0 0 m 100 0 l 100 100 l 0 100 l f 20 20 m 40 20 l 40 40 l 20 40 l f "
         "60 60 m 80 60 l 80 80 l f *U",
         1, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = ImportText(std::string(kHeader) + c.program + "\nshowpage\n");
        ASSERT_TRUE(group);
        ASSERT_EQ(group->children.size(), 1u);
        CQZ_MivoObject* shape = group->children.front();
        ASSERT_EQ(shape->type, OBJECT_TYPE_SHAPE);
        EXPECT_EQ(FillType(shape), c.fillType);
        EXPECT_EQ(StrokeType(shape), c.strokeType);
        CQZ_Color color{};
        if (c.fillType == FILL_TYPE_COLOR)
            shape->GetFillColor(color);
        else
            shape->GetStrokeColor(color);
        EXPECT_EQ(color.ToColorRef(), c.colorRef);
        EXPECT_EQ(shape->outline.paths.size(), c.paths);
    }
}

TEST_F(PsImporterTest, ClipGroupsFollowSaveAndRestore) {
    auto group = ImportText(std::string(kHeader) +
                            "gsave 0 0 moveto 50 0 lineto 50 50 lineto closepath clip\n"
                            "10 10 moveto 80 10 lineto 80 80 lineto closepath fill\n"
                            "gsave 20 0 moveto 40 0 lineto 40 40 lineto closepath clip\n"
                            "0 0 moveto 30 0 lineto 30 30 lineto fill grestore\n"
                            "5 5 moveto 20 5 lineto 20 20 lineto fill grestore\n"
                            "100 100 moveto 150 100 lineto 150 150 lineto closepath fill\n");
    ASSERT_TRUE(group);
    ASSERT_EQ(group->children.size(), 2u);
    CQZ_MivoObject* clipped = group->children[0];
    EXPECT_EQ(Utf8(clipped->name), "<clipped>");
    EXPECT_EQ(clipped->clipMode, CLIP_MODE_PATH);
    // Its own shape, the inner clip group, the shape after the inner
    // grestore, and the mask folder last.
    ASSERT_EQ(clipped->children.size(), 4u);
    EXPECT_EQ(clipped->children[0]->type, OBJECT_TYPE_SHAPE);
    EXPECT_EQ(Utf8(clipped->children[1]->name), "<clipped>");
    EXPECT_EQ(clipped->children[2]->type, OBJECT_TYPE_SHAPE);
    CQZ_MivoObject* folder = clipped->children.back();
    EXPECT_EQ(Utf8(folder->name), "<ClipMask>");
    ASSERT_EQ(folder->children.size(), 1u);
    // The folder passes its cut/draw type to what it holds.
    EXPECT_EQ(folder->children[0]->cutDrawType, CUT_DRAW_TYPE_PRINTCUT_PRINT);
    EXPECT_EQ(FillType(folder->children[0]), FILL_TYPE_COLOR);
    EXPECT_EQ(FillColorRef(folder->children[0]), 0xFFFFFFu);
    EXPECT_EQ(StrokeType(folder->children[0]), STROKE_TYPE_NONE);
    CQZ_MivoObject* inner = clipped->children[1];
    ASSERT_EQ(inner->children.size(), 2u);
    EXPECT_EQ(Utf8(inner->children.back()->name), "<ClipMask>");
    // After the outer grestore the drawing goes to the file's group again.
    EXPECT_EQ(group->children[1]->type, OBJECT_TYPE_SHAPE);
}

TEST_F(PsImporterTest, ShadingsBecomeGradientFills) {
    const std::string function =
        "/Function << /FunctionType 3 /Domain [0 1] /Bounds [] /Encode [0 1] /Functions "
        "[<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >>] >> ";
    // A radial shading painted outside any clip has nothing to fill.
    auto loose = ImportText(std::string(kHeader) +
                            "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [50 50 0 50 50 40] " +
                            function + ">> shfill\n");
    ASSERT_TRUE(loose);
    EXPECT_TRUE(loose->children.empty());

    // Inside a clip it fills the clip's box, before the mask folder.
    auto clipped =
        ImportText(std::string(kHeader) +
                   "10 10 moveto 90 10 lineto 90 90 lineto closepath clip\n"
                   "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [50 50 0 50 50 40] " +
                   function + ">> shfill\n");
    ASSERT_TRUE(clipped);
    ASSERT_EQ(clipped->children.size(), 1u);
    CQZ_MivoObject* clip = clipped->children[0];
    ASSERT_EQ(clip->children.size(), 2u);
    CQZ_MivoObject* filled = clip->children[0];
    EXPECT_EQ(FillType(filled), FILL_TYPE_GRADIENT);
    CQZ_MivoGradient* gradient = nullptr;
    filled->GetGradient(gradient);
    ASSERT_TRUE(gradient);
    EXPECT_EQ(gradient->type, GRADIENT_RADIAL);
    ASSERT_EQ(gradient->stops.size(), 2u);
    EXPECT_EQ(gradient->stops.front()->color.ToColorRef(), 0x0000FFu);
    EXPECT_EQ(gradient->stops.back()->color.ToColorRef(), 0xFF0000u);

    // A shading pattern made under a translation fills a path drawn there:
    // the gradient runs from the shape's left edge to its right edge (its
    // geometry is mapped to device space once, with the path).
    auto pattern = ImportText(std::string(kHeader) +
                              "100 50 translate\n"
                              "<< /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB "
                              "/Coords [0 0 90 0] " +
                              function +
                              ">> >> matrix makepattern setpattern\n"
                              "0 0 moveto 90 0 lineto 90 30 lineto 0 30 lineto closepath eofill\n");
    ASSERT_TRUE(pattern);
    ASSERT_EQ(pattern->children.size(), 1u);
    CQZ_MivoObject* shape = pattern->children[0];
    EXPECT_EQ(FillType(shape), FILL_TYPE_GRADIENT);
    gradient = nullptr;
    shape->GetGradient(gradient);
    ASSERT_TRUE(gradient);
    EXPECT_EQ(gradient->type, GRADIENT_LINEAR);
    const BOX_2D box = shape->GetBounds();
    EXPECT_NEAR(box.x1 - box.x0, 90 * kUnitsPerPoint, 1e-6);
    const GRADIENT_POINTS& drawn = gradient->geometry.drawn;
    EXPECT_NEAR(drawn.start.x, box.x0, 1e-6);
    EXPECT_NEAR(drawn.end.x, box.x1, 1e-6);
    EXPECT_NEAR(drawn.start.y, box.y1, 1e-6);
    EXPECT_NEAR(drawn.end.y, box.y1, 1e-6);
}

// cairo's EPS of a drawing with every kind of content the importer makes.
void DrawScene(cairo_t* cr) {
    cairo_set_source_rgb(cr, 0, 1, 0);
    cairo_rectangle(cr, 10, 10, 50, 30);
    cairo_fill(cr);
    cairo_pattern_t* linear = cairo_pattern_create_linear(70, 0, 130, 0);
    cairo_pattern_add_color_stop_rgb(linear, 0, 1, 0, 0);
    cairo_pattern_add_color_stop_rgb(linear, 1, 0, 0, 1);
    cairo_set_source(cr, linear);
    cairo_rectangle(cr, 70, 10, 60, 30);
    cairo_fill(cr);
    cairo_pattern_destroy(linear);
    cairo_pattern_t* radial = cairo_pattern_create_radial(160, 60, 0, 160, 60, 30);
    cairo_pattern_add_color_stop_rgb(radial, 0, 1, 1, 0);
    cairo_pattern_add_color_stop_rgb(radial, 1, 0, 1, 1);
    cairo_set_source(cr, radial);
    cairo_arc(cr, 160, 60, 30, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(radial);
    cairo_save(cr);
    cairo_rectangle(cr, 10, 50, 40, 40);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_arc(cr, 30, 70, 25, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 2);
    cairo_t* pc = cairo_create(picture);
    cairo_set_source_rgb(pc, 1, 0, 0);
    cairo_paint(pc);
    cairo_destroy(pc);
    cairo_set_source_surface(cr, picture, 60, 60);
    cairo_paint(cr);
    cairo_surface_destroy(picture);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, 100, 70, 10, 10);
    cairo_fill(cr);
}

TEST_F(PsImporterTest, CairoSceneImportsEveryKindOfContent) {
    CQZ_MivoObjectImporterPs importer;
    auto group = ImportPath(WriteCairoEps(DrawScene), &importer);
    ASSERT_TRUE(group);
    EXPECT_EQ(importer.status, 0);
    EXPECT_TRUE(importer.message.empty());
    const auto& top = group->children;
    ASSERT_EQ(top.size(), 6u);
    EXPECT_EQ(top[0]->type, OBJECT_TYPE_SHAPE);
    EXPECT_EQ(FillColorRef(top[0]), 0x00FF00u);
    // The two shadings fill their clips, as cairo paints them.
    const int kinds[2] = {GRADIENT_LINEAR, GRADIENT_RADIAL};
    const std::uint32_t ends[2][2] = {{0x0000FF, 0xFF0000}, {0x00FFFF, 0xFFFF00}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        CQZ_MivoObject* clip = top[1 + i];
        EXPECT_EQ(Utf8(clip->name), "<clipped>");
        ASSERT_EQ(clip->children.size(), 2u);
        CQZ_MivoObject* filled = clip->children[0];
        EXPECT_EQ(FillType(filled), FILL_TYPE_GRADIENT);
        CQZ_MivoGradient* gradient = nullptr;
        filled->GetGradient(gradient);
        ASSERT_TRUE(gradient);
        EXPECT_EQ(gradient->type, kinds[i]);
        ASSERT_EQ(gradient->stops.size(), 2u);
        EXPECT_EQ(gradient->stops.front()->color.ToColorRef(), ends[i][0]);
        EXPECT_EQ(gradient->stops.back()->color.ToColorRef(), ends[i][1]);
    }
    // The clipped circle keeps its whole outline; the clip group cuts it.
    ASSERT_EQ(top[3]->children.size(), 2u);
    const BOX_2D circle = top[3]->children[0]->GetBounds();
    EXPECT_NEAR(circle.x1 - circle.x0, 50 * kUnitsPerPoint, 0.01);
    // The picture at its place and size, in its clip.
    ASSERT_EQ(top[4]->children.size(), 2u);
    CQZ_MivoObject* image = top[4]->children[0];
    ASSERT_EQ(image->type, OBJECT_TYPE_IMAGE);
    const BOX_2D picture = image->GetBounds();
    const BOX_2D black = top[5]->GetBounds();
    EXPECT_NEAR(picture.x1 - picture.x0, 4 * kUnitsPerPoint, 1e-6);
    EXPECT_NEAR(picture.y1 - picture.y0, 2 * kUnitsPerPoint, 1e-6);
    // 40 points left of the black square's left edge, 10 above its top.
    EXPECT_NEAR(black.x0 - picture.x0, 40 * kUnitsPerPoint, 1e-6);
    EXPECT_NEAR(black.y0 - picture.y0, 10 * kUnitsPerPoint, 1e-6);
    CQZ_Image pixels;
    ASSERT_TRUE(static_cast<CQZ_MivoObjectImage*>(image)->LoadImage(pixels));
    ASSERT_EQ(pixels.width, 4u);
    ASSERT_EQ(pixels.bitsPerPixel, 32);
    EXPECT_EQ(pixels.pixels[0], 255);  // red, in R, G, B, A order
    EXPECT_EQ(pixels.pixels[2], 0);
    EXPECT_EQ(FillColorRef(top[5]), 0x000000u);
}

// A drawing of fills alone (a rectangle, a triangle, a circle and a circle
// cut by a clip) whose outlines span x 15..190 and y 10..90 of cairo's
// page of 200 x 100 points (the clipped circle's whole outline counts): in
// PostScript's space x 15..190, y 10..90.
void DrawFills(cairo_t* cr) {
    cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
    cairo_rectangle(cr, 20, 10, 60, 40);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.1, 0.2, 0.9);
    cairo_move_to(cr, 90, 80);
    cairo_line_to(cr, 150, 85);
    cairo_line_to(cr, 110, 20);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.2, 0.7, 0.2);
    cairo_arc(cr, 170, 50, 20, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_rectangle(cr, 30, 60, 30, 30);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.1);
    cairo_arc(cr, 35, 70, 20, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}
constexpr double kFillsLeft = 15;  // points
constexpr double kFillsTop = 90;   // PostScript's y of the highest point

// Adds a shape's outline to cairo's path.
void AppendOutline(cairo_t* cr, CQZ_MivoObject* shape) {
    for (BEZIER_PATH* path : shape->outline.paths) {
        const PATH_NODE* node = path->FirstNode();
        if (!node) continue;
        cairo_move_to(cr, node->x, node->y);
        for (node = node->Next(); node; node = node->Next()) {
            if (node->IsControl() && node->Next() && node->Next()->Next()) {
                const PATH_NODE* c2 = node->Next();
                const PATH_NODE* end = c2->Next();
                cairo_curve_to(cr, node->x, node->y, c2->x, c2->y, end->x, end->y);
                node = end;
            } else if (!node->IsControl()) {
                cairo_line_to(cr, node->x, node->y);
            }
            if (node == path->FirstNode()) break;
        }
        cairo_close_path(cr);
    }
}

// Draws the filled shapes below `object`, each clip group clipped by its
// mask folder's shapes, one internal unit a pixel.
void DrawImport(cairo_t* cr, CQZ_MivoObject* object, double& edgeLength) {
    for (CQZ_MivoObject* child : object->children) {
        if (child->type == OBJECT_TYPE_FOLDER) continue;
        if (child->type == OBJECT_TYPE_SHAPE) {
            if (FillType(child) == FILL_TYPE_NONE) continue;
            AppendOutline(cr, child);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_fill(cr);
            const BOX_2D box = child->GetBounds();
            edgeLength += 2 * ((box.x1 - box.x0) + (box.y1 - box.y0));
            continue;
        }
        cairo_save(cr);
        if (child->clipMode == CLIP_MODE_PATH && !child->children.empty()) {
            CQZ_MivoObject* folder = child->children.back();
            for (CQZ_MivoObject* mask : folder->children) AppendOutline(cr, mask);
            cairo_clip(cr);
        }
        DrawImport(cr, child, edgeLength);
        cairo_restore(cr);
    }
}

bool Covered(cairo_surface_t* surface, int x, int y) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        data + std::size_t(y) * cairo_image_surface_get_stride(surface));
    return (row[x] >> 24) > 127;
}

TEST_F(PsImporterTest, FillsCoverThePixelsGhostscriptPaints) {
    if (!HaveTool("gs")) GTEST_SKIP() << "ghostscript is not installed";
    const std::string eps = WriteCairoEps(DrawFills);
    const std::string png = (temp / "gs.png").string();
    // No cropping: the EPS keeps its own coordinates on a letter page,
    // 816 x 1056 pixels at 96 dpi, its origin at the bottom-left corner.
    ASSERT_EQ(runCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pngalpha -r96 "
                         "-sPAPERSIZE=letter -dFIXEDMEDIA "
                         "-sOutputFile=" +
                         shellQuote(png) + " " + shellQuote(eps))
                  .exitCode,
              0);
    cairo_surface_t* theirs = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(theirs), CAIRO_STATUS_SUCCESS);
    const int width = cairo_image_surface_get_width(theirs);
    const int height = cairo_image_surface_get_height(theirs);
    ASSERT_EQ(width, 816);
    ASSERT_EQ(height, 1056);
    cairo_surface_flush(theirs);

    auto group = ImportPath(eps);
    ASSERT_TRUE(group);
    cairo_surface_t* ours = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(ours);
    // The import's origin is the drawing's top-left corner.
    cairo_translate(cr, kFillsLeft * kUnitsPerPoint, (792 - kFillsTop) * kUnitsPerPoint);
    cairo_set_source_rgb(cr, 0, 0, 0);
    double edgeLength = 0;
    DrawImport(cr, group.get(), edgeLength);
    cairo_destroy(cr);
    cairo_surface_flush(ours);

    // Tolerance: a pixel that no outline passes through is wholly inside or
    // wholly outside in both renderings, whatever their anti-aliasing; only
    // pixels an edge crosses may differ. An edge of length L crosses at most
    // L * sqrt(2) + 2 pixels, and a convex outline is no longer than the
    // perimeter of its box, so the boxes' perimeters (edgeLength, in pixels)
    // times 1.5 bound the pixels that may differ.
    std::size_t covered = 0, differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool a = Covered(ours, x, y), b = Covered(theirs, x, y);
            covered += b ? 1 : 0;
            differing += a != b ? 1 : 0;
        }
    }
    cairo_surface_destroy(ours);
    cairo_surface_destroy(theirs);
    EXPECT_GT(covered, 5000u);
    EXPECT_LE(double(differing), 1.5 * edgeLength) << covered << " covered";
}

// The leaf shapes that paint (clip masks left out), their boxes relative to
// the first one's corner, in painting order.
void PaintedBoxes(CQZ_MivoObject* object, std::vector<BOX_2D>& boxes) {
    for (CQZ_MivoObject* child : object->children) {
        if (child->type == OBJECT_TYPE_FOLDER) continue;
        if (child->type == OBJECT_TYPE_SHAPE && FillType(child) != FILL_TYPE_NONE)
            boxes.push_back(child->GetBounds());
        PaintedBoxes(child, boxes);
    }
}

TEST_F(PsImporterTest, OutlinesMatchThePdfImportOfPs2pdf) {
    if (!HaveTool("ps2pdf")) GTEST_SKIP() << "ghostscript is not installed";
    const std::string eps = WriteCairoEps(DrawFills);
    const std::string pdf = (temp / "fills.pdf").string();
    ASSERT_EQ(runCommand("ps2pdf -dEPSCrop " + shellQuote(eps) + " " + shellQuote(pdf)).exitCode,
              0);
    auto ours = ImportPath(eps);
    ASSERT_TRUE(ours);
    CQZ_MivoObjectImporterPdf pdfImporter;
    std::unique_ptr<CQZ_MivoObject> theirs(pdfImporter.ImportFilePage(PathOf(pdf), 0, 0));
    ASSERT_TRUE(theirs);
    std::vector<BOX_2D> a, b;
    PaintedBoxes(ours.get(), a);
    PaintedBoxes(theirs.get(), b);
    ASSERT_EQ(a.size(), 4u);
    ASSERT_EQ(b.size(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        // ps2pdf writes coordinates to a hundredth of a point or so.
        const double tolerance = 0.05;
        EXPECT_NEAR(a[i].x0 - a[0].x0, b[i].x0 - b[0].x0, tolerance);
        EXPECT_NEAR(a[i].y0 - a[0].y0, b[i].y0 - b[0].y0, tolerance);
        EXPECT_NEAR(a[i].x1 - a[0].x0, b[i].x1 - b[0].x0, tolerance);
        EXPECT_NEAR(a[i].y1 - a[0].y0, b[i].y1 - b[0].y0, tolerance);
    }
}

// A picture of 60000 x 60000 samples whose data never come.
const char* kHugePicture =
    "/DeviceRGB setcolorspace << /ImageType 1 /Width 60000 /Height 60000 /BitsPerComponent 8 "
    "/Decode [0 1 0 1 0 1] /ImageMatrix [60000 0 0 -60000 0 60000] "
    "/DataSource currentfile /ASCII85Decode filter /FlateDecode filter >> image\n"
    "Gb\"ZW_!iEb!W[#;#Pe~>\n";

TEST_F(PsImporterTest, HostileProgramsEndAtTheBudgetWithTheirDrawing) {
    struct Case {
        const char* name;
        std::string program;
        std::int32_t status;
    };
    const Case cases[] = {
        {"a loop that never ends", "{} loop", PS_ERROR_LIMIT_CHECK},
        {"a loop that floods the operand stack", "{1} loop", PS_ERROR_LIMIT_CHECK},
        {"a loop that floods the dictionary stack", "{10 dict begin} loop", PS_ERROR_LIMIT_CHECK},
        {"saved states without end", "{gsave} loop", PS_ERROR_LIMIT_CHECK},
        {"a huge picture", kHugePicture, PS_ERROR_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_MivoObjectImporterPs importer;
        // What was painted before the program went wrong is kept.
        auto group =
            ImportText(std::string(kHeader) + "0 0 moveto 10 0 lineto 10 10 lineto fill\n" +
                           c.program + "\n20 0 moveto 30 0 lineto 30 10 lineto fill\n",
                       &importer);
        EXPECT_EQ(importer.status, c.status);
        ASSERT_TRUE(group);
        EXPECT_EQ(All(group.get(), OBJECT_TYPE_IMAGE).size(), 0u);
        EXPECT_EQ(All(group.get(), OBJECT_TYPE_SHAPE).size(), c.status == 0 ? 2u : 1u);
        EXPECT_FALSE(importer.message.empty());
    }
    // A program that fails before it paints gives nothing, with the reason.
    CQZ_MivoObjectImporterPs importer;
    EXPECT_FALSE(ImportText(std::string(kHeader) + "{1} loop\n", &importer));
    EXPECT_EQ(importer.status, PS_ERROR_LIMIT_CHECK);
    EXPECT_EQ(importer.message, PostscriptImportStatusMessage(PS_ERROR_LIMIT_CHECK));
}

// Text in a new font name on every pass: past a few dozen names the fonts
// share the default face and past the cap no more glyphs are looked up, so
// the run ends at its budget with the text it set.
TEST_F(PsImporterTest, TextInEndlessFontNamesEndsAtTheBudget) {
    CQZ_MivoObjectImporterPs importer;
    importer.limits.operations = 300000;
    auto group = ImportText(std::string(kHeader) +
                                "/n 20 string def 0 1 2000000000 { n cvs cvn findfont 10 "
                                "scalefont setfont 10 10 moveto (Ag) show } for\n",
                            &importer);
    EXPECT_EQ(importer.status, PS_ERROR_LIMIT_CHECK);
    ASSERT_TRUE(group);
    EXPECT_GT(All(group.get(), OBJECT_TYPE_SHAPE).size(), 64u);
}

TEST_F(PsImporterTest, FilesItTurnsDownGoToThePdfImporter) {
    const IMPORTER_MAKER savedPdf = SetImporterMaker(IMPORTER_PDF, nullptr);
    InstallPdfImporter();
    const IMPORTER_MAKER savedPs = SetImporterMaker(IMPORTER_POSTSCRIPT, nullptr);
    InstallPostscriptImporter();
    // A PDF saved under an EPS or AI name.
    const std::string pdf = (temp / "drawing.pdf").string();
    cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), 100, 100);
    cairo_t* cr = cairo_create(surface);
    cairo_rectangle(cr, 10, 10, 30, 20);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    const auto text = temp.write("notes.eps", "just some words\n");

    CQZ_MivoObjectImporterPs importer;
    EXPECT_FALSE(importer.ImportFile(PathOf(pdf), 0));
    EXPECT_EQ(importer.status, PS_ERROR_PDF_FILE);
    EXPECT_FALSE(importer.ImportFile(PathOf(text), 0));
    EXPECT_EQ(importer.status, PS_ERROR_NOT_POSTSCRIPT);

    struct Case {
        const char* pattern;
        std::string path;
        bool imported;
    };
    const Case cases[] = {
        {"*.eps", pdf, true},             // status 12: read again as PDF
        {"*.ai", pdf, true},              // an AI file that yields nothing: read as PDF
        {"*.eps", text.string(), false},  // any other status: not retried
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + c.path);
        IMPORT_JOB job;
        job.path = PathOf(c.path);
        job.filterPattern = c.pattern;
        std::unique_ptr<CQZ_MivoObject> object(RunImportJob(job));
        EXPECT_EQ(object != nullptr, c.imported);
        if (object) {
            ASSERT_EQ(All(object.get(), OBJECT_TYPE_SHAPE).size(), 1u);
            const BOX_2D box = object->GetBounds();
            EXPECT_NEAR(box.x1 - box.x0, 30 * kUnitsPerPoint, 0.01);
        }
    }
    SetImporterMaker(IMPORTER_POSTSCRIPT, savedPs);
    SetImporterMaker(IMPORTER_PDF, savedPdf);
}

}  // namespace
