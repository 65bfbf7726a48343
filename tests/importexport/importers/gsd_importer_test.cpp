// GSD files read into design objects: one object alone, several in a folder
// named after the file, empty objects dropped, arcs and ellipses as curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "foundation/system/color.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "geometry/path/path_node.h"
#include "gsd_bytes.h"
#include "importexport/framework/import_job.h"
#include "importexport/importers/gsd_importer.h"
#include "importexport/wrappers/cut_file_importers.h"
#include "model/group/group_folder.h"
#include "model/kinds/image.h"
#include "model/kinds/shape.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "tests/model/kinds/image_test_support.h"

using namespace design_test;
using testing_support::PathOf;

namespace {

// Millimetres to document units at 96 to the inch: 25.4 mm gives 96, and 10 mm about 37.8.
constexpr double kMm = 96.0 / 25.4;
constexpr double kPi = 3.141592653589793;

// Supplies the steps the tests share: bytes are written to a file in the inherited temporary
// folder, imported, and the resulting object's paths looked into.
class GsdImporterTest : public image_test::AssetFolderTest {
protected:
    // The file has the same name in each call, and the tests expect that name on the result. The
    // importer hands over a raw pointer, which the unique_ptr owns from here on; it may be null.
    std::unique_ptr<CQZ_MivoObject> Import(const GsdBytes& bytes) {
        const auto file = temp.write("drawing.gsd", bytes.Str());
        CQZ_MivoObjectImporterGsd importer;
        return std::unique_ptr<CQZ_MivoObject>(importer.ImportFile(PathOf(file), 0));
    }
    // The first shape's path list.
    static CQZ_MivoPathList& Outline(CQZ_MivoObject* object) {
        auto* shape = dynamic_cast<CQZ_MivoObjectShape*>(object);
        EXPECT_NE(shape, nullptr);
        // The reference points into the object, so the caller has to keep the object alive while
        // using the list.
        return shape->outline;
    }
    static int Anchors(const BEZIER_PATH& path) {
        int count = 0;
        // Curve handles are nodes of the same list, so the size of the list would count too many;
        // just the anchors mark where segments meet.
        for (const PATH_NODE* node : path.nodes) count += node->kind == NODE_ANCHOR;
        return count;
    }
    // An arc object about (50, 50) of radius 10 from a0 to a1.
    static GsdBytes ArcFile(double a0, double a1) {
        GsdBytes b;
        b.PageSize(100, 100);
        // The second radius of 0 makes a circle. With the centre at half the page height, turning
        // y leaves it at (50, 50).
        b.Object(4).Vertex(50, 50).Reals(10, GSD_OBJ, {10, 0}).Reals(21, GSD_OBJ, {1});
        // The flag of tag 22 stays 0 for a full turn as well, so the importer gets an arc with two
        // angles and not an ellipse.
        b.Reals(20, GSD_OBJ, {a0}).Reals(20, GSD_OBJ, {a1}).Inline(22, GSD_OBJ, 0);
        return b;
    }
};

TEST_F(GsdImporterTest, OneObjectComesAloneNamedAfterTheFile) {
    GsdBytes b;
    b.PageSize(100, 100);
    // The vertices lie at y = 90 on a page of 100, which puts them 100 - 90 = 10 mm from the top.
    b.Object(0).Ints(4, GSD_OBJ, {0x0000FF}).Vertex(1, 90).Vertex(11, 90);
    std::unique_ptr<CQZ_MivoObject> object = Import(b);
    ASSERT_NE(object, nullptr);
    EXPECT_NE(dynamic_cast<CQZ_MivoObjectShape*>(object.get()), nullptr);
    EXPECT_EQ(std::u16string(object->name.c_str()), u"drawing.gsd");
    CQZ_MivoPathList& list = Outline(object.get());
    ASSERT_EQ(list.paths.size(), 1u);
    const BEZIER_PATH& path = *list.paths[0];
    ASSERT_EQ(path.nodes.size(), 2u);
    EXPECT_NEAR(path.nodes[0]->x, 1 * kMm, 1e-9);
    EXPECT_NEAR(path.nodes[0]->y, 10 * kMm, 1e-9);
    EXPECT_NEAR(path.nodes[1]->x, 11 * kMm, 1e-9);
    CQZ_Color stroke{};
    object->GetStrokeColor(stroke);
    // The colour was written as 0x0000FF, so the lowest byte is red.
    EXPECT_DOUBLE_EQ(stroke.red, 1.0);
    EXPECT_DOUBLE_EQ(stroke.blue, 0.0);
}

TEST_F(GsdImporterTest, SeveralObjectsGoIntoAFolderAndEmptyOnesAreDropped) {
    GsdBytes b = GsdTwoObjects();
    std::unique_ptr<CQZ_MivoObject> object = Import(b);
    ASSERT_NE(object, nullptr);
    auto* folder = dynamic_cast<CQZ_MivoObjectGroupFolder*>(object.get());
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(std::u16string(folder->name.c_str()), u"drawing.gsd");
    // The children stand in file order: the line first, the polyline second.
    ASSERT_EQ(folder->children.size(), 2u);
    // The polyline closes, and takes the style's fill colour.
    CQZ_MivoPathList& polyline = Outline(folder->children[1]);
    ASSERT_EQ(polyline.paths.size(), 1u);
    EXPECT_TRUE(polyline.paths[0]->closed);
    CQZ_Color fill{};
    folder->children[1]->GetFillColor(fill);
    EXPECT_DOUBLE_EQ(fill.green, 1.0);

    // An object that draws nothing is dropped when the next one begins.
    GsdBytes withEmpty;
    // The rectangle has no vertices and is dropped. That leaves one object, which comes back alone
    // and not in a folder.
    withEmpty.Object(7).Object(0).Vertex(0, 1).Vertex(1, 1);
    std::unique_ptr<CQZ_MivoObject> single = Import(withEmpty);
    ASSERT_NE(single, nullptr);
    EXPECT_NE(dynamic_cast<CQZ_MivoObjectShape*>(single.get()), nullptr);
}

TEST_F(GsdImporterTest, ArcsRunTowardsGrowingAngles) {
    struct Case {
        double a0, a1;
        int anchors;
    };
    // The arc is cut into quarter turns, with one anchor more than there are quarters: 2 for one
    // and 5 for four. In the last case the end is smaller than the start, so a full turn is added
    // and the arc covers pi, two quarters with 3 anchors.
    const Case cases[] = {{0, kPi / 2, 2}, {0, 2 * kPi, 5}, {3 * kPi / 2, kPi / 2, 3}};
    for (const Case& c : cases) {
        std::unique_ptr<CQZ_MivoObject> object = Import(ArcFile(c.a0, c.a1));
        ASSERT_NE(object, nullptr);
        CQZ_MivoPathList& list = Outline(object.get());
        ASSERT_EQ(list.paths.size(), 1u) << c.a0;
        const BEZIER_PATH& path = *list.paths[0];
        EXPECT_EQ(Anchors(path), c.anchors) << c.a0;
        EXPECT_FALSE(path.closed);
        // Angles grow counter-clockwise with y up: the y offsets go up the page.
        const PATH_NODE& first = *path.nodes.front();
        EXPECT_NEAR(first.x, (50 + 10 * std::cos(c.a0)) * kMm, 1e-6);
        // The sine is subtracted because y grows downwards on the page, while angles grow
        // counter-clockwise.
        EXPECT_NEAR(first.y, (50 - 10 * std::sin(c.a0)) * kMm, 1e-6);
    }
    // From 3pi/2 to pi/2 the arc passes angle 0 at (60, 50).
    std::unique_ptr<CQZ_MivoObject> half = Import(ArcFile(3 * kPi / 2, kPi / 2));
    const BEZIER_PATH& path = *Outline(half.get()).paths[0];
    bool throughZero = false;
    for (const PATH_NODE* node : path.nodes)
        throughZero = throughZero || (node->kind == NODE_ANCHOR &&
                                      std::fabs(node->x - 60 * kMm) < 1e-6 &&
                                      std::fabs(node->y - 50 * kMm) < 1e-6);
    EXPECT_TRUE(throughZero);
}

TEST_F(GsdImporterTest, EllipseCommitsTheOpenPathFirstAndCloses) {
    GsdBytes b;
    b.PageSize(100, 100);
    // The polyline announces nine points and gets two, so its count does not end the path and it
    // is still open when the kind changes.
    b.Object(1).Inline(11, GSD_OBJ, 9).Reals(12, GSD_OBJ, {0, 0}).Reals(12, GSD_OBJ, {5, 0});
    // A new kind within the same object: the polyline's path is still open.
    b.Inline(1, GSD_OBJ, 4).Vertex(50, 50).Reals(10, GSD_OBJ, {10, 5}).Inline(22, GSD_OBJ, 1);
    std::unique_ptr<CQZ_MivoObject> object = Import(b);
    ASSERT_NE(object, nullptr);
    CQZ_MivoPathList& list = Outline(object.get());
    ASSERT_EQ(list.paths.size(), 2u);
    EXPECT_FALSE(list.paths[0]->closed);
    EXPECT_EQ(list.paths[0]->nodes.size(), 2u);
    EXPECT_TRUE(list.paths[1]->closed);
    // The closing point repeats the start as an anchor of its own, hence five for four quarters.
    EXPECT_EQ(Anchors(*list.paths[1]), 5);
    // The handles can be included in the extent, since those of an upright ellipse cut into
    // quarters lie on the sides of its bounding box. The expected height is twice the radius of 5.
    double top = 1e9, bottom = -1e9;
    for (const PATH_NODE* node : list.paths[1]->nodes) {
        top = std::min(top, node->y);
        bottom = std::max(bottom, node->y);
    }
    EXPECT_NEAR(bottom - top, 10 * kMm, 1e-6);
}

TEST_F(GsdImporterTest, PicturesBecomeImagesPlacedByTheirLowerLeftCorner) {
    GsdBytes b;
    b.PageSize(100, 50.8);
    b.Object(8).Vertex(25.4, 0).Reals(48, GSD_OBJ, {25.4, 12.7}).Pixels(2, 2, 24, 9);
    b.Inline(53, GSD_OBJ, 0);
    std::unique_ptr<CQZ_MivoObject> object = Import(b);
    ASSERT_NE(object, nullptr);
    auto* image = dynamic_cast<CQZ_MivoObjectImage*>(object.get());
    ASSERT_NE(image, nullptr);
    // Size and place are in inches: 25.4 mm is 1 and 12.7 mm is 0.5.
    EXPECT_NEAR(image->GetWidth(), 1.0, 1e-6);
    EXPECT_NEAR(image->GetHeight(), 0.5, 1e-6);
    EXPECT_NEAR(image->GetLeft(), 1.0, 1e-6);
    // The corner in the file is the lower left one, at 50.8 mm or 2 inches down the page. The top
    // lies one picture height above it: 2 - 0.5 = 1.5.
    EXPECT_NEAR(image->GetTop(), 1.5, 1e-6);
}

TEST_F(GsdImporterTest, UnreadableFileGivesNullAndForeignFileAnEmptyFolder) {
    CQZ_MivoObjectImporterGsd importer;
    EXPECT_EQ(importer.ImportFile(PathOf(temp / "missing.gsd"), 0), nullptr);
    // A folder exists but cannot be read as a file, so it gives null just as a missing path does.
    EXPECT_EQ(importer.ImportFile(PathOf(temp.path()), 0), nullptr);
    const auto other = temp.write("other.gsd", "not a print-and-cut file at all");
    std::unique_ptr<CQZ_MivoObject> empty(importer.ImportFile(PathOf(other), 0));
    // A file that opens but has the wrong magic is not null: callers that want to know whether
    // anything was imported have to look at the children too.
    ASSERT_NE(empty, nullptr);
    EXPECT_NE(dynamic_cast<CQZ_MivoObjectGroupFolder*>(empty.get()), nullptr);
    EXPECT_TRUE(empty->children.empty());
}

TEST_F(GsdImporterTest, ImportJobReadsTheFilter) {
    // The importers are installed before the job runs, since the job names a filter pattern and no
    // importer.
    InstallCutFileImporters();
    IMPORT_JOB job;
    job.path = PathOf(temp.write("drawing.gsd", GsdTwoObjects().Str()));
    job.filterPattern = "*.gsd";
    std::unique_ptr<CQZ_MivoObject> object(RunImportJob(job));
    ASSERT_NE(object, nullptr);
    // The same bytes give two children when the importer is called directly.
    EXPECT_EQ(object->children.size(), 2u);
}

}  // namespace
