// PostScript, EPS and Illustrator drawings imported as design objects: the
// shapes, clip groups, gradient fills and images of small programs, cairo's
// EPS files against ghostscript's rendering and the PDF importer's reading
// of the same drawing, the fall-back to the PDF importer, and hostile
// programs that end at the run's budget.
#include <gtest/gtest.h>

#include <cairo-ps.h>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/app_folders.h"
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
#include "support/run_command.h"
#include "support/temp_dir.h"

using testing_support::PathOf;
using testing_support::runCommand;
using testing_support::shellQuote;
using testing_support::TempDir;

namespace {

constexpr double kUnitsPerPoint = 96.0 / 72.0;

bool HaveTool(const char* tool) {
    return runCommand(std::string("command -v ") + tool + " >/dev/null 2>&1").exitCode == 0;
}

std::string Utf8(const CQZ_String& text) {
    return text.ToUtf8String();
}

class PsImporterTest : public ::testing::Test {
protected:
    // Pictures are stored in the assets folder.
    void SetUp() override {
        std::filesystem::create_directories(dir_ / "assets");
        saved_ = GetAppFolders().folders[APP_FOLDER_ASSETS];
        GetAppFolders().folders[APP_FOLDER_ASSETS] = PathOf(dir_ / "assets");
    }
    void TearDown() override { GetAppFolders().folders[APP_FOLDER_ASSETS] = saved_; }

    std::unique_ptr<CQZ_MivoObject> ImportText(const std::string& program,
                                               CQZ_MivoObjectImporterPs* importer = nullptr) {
        const auto file = dir_.write("drawing.eps", program);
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
        const std::string path = (dir_ / name).string();
        cairo_surface_t* surface = cairo_ps_surface_create(path.c_str(), width, height);
        cairo_ps_surface_set_eps(surface, 1);
        cairo_t* cr = cairo_create(surface);
        draw(cr);
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
        return path;
    }

    TempDir dir_;
    CQZ_FilePath saved_;
};

const char* kHeader =
    "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 300 300\n%%EndComments\n";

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

}  // namespace
