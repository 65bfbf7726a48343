// FCM files read into a group of shapes: one per piece, mirrored in place,
// and whatever a damaged file held before its damage.
#include <gtest/gtest.h>

#include <memory>

#include "fcm_bytes.h"
#include "foundation/codecs/bit_stream.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "geometry/path/path_node.h"
#include "importexport/fcm/fcm_file.h"
#include "importexport/fcm/fcm_importer.h"
#include "importexport/framework/import_job.h"
#include "importexport/wrappers/cut_file_importers.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

using testing_support::PathOf;
using testing_support::TempDir;

namespace {

constexpr double kUnit = 96.0 / 2540.0;  // internal units per hundredth of a millimetre

// Piece 1: an open run (0,0) (1000,0) (1000,2000); piece 2: a dot of radius
// 200 at (2200, 200), both in the file's absolute hundredths.
std::string TwoPieceFile() {
    FCM_FILE file;
    file.name.Assign(u"two");
    file.thumbnail = fcm_test::Bytes().Text("BM").U32(0).data;
    FCM_PIECE& first = file.AddPiece();
    first.x1 = 10.0;
    first.y1 = 20.0;
    FCM_PATH& path = first.AddPath();
    path.flags = FCM_PATH_CUT | FCM_PATH_OPEN;
    path.startX = -500;
    path.startY = -1000;
    path.RunOfKind(FCM_RUN_LINES).points = {{500, -1000}, {500, 1000}};
    FCM_PIECE& second = file.AddPiece();
    second.x0 = 20.0;
    second.x1 = 24.0;
    second.y1 = 4.0;
    FCM_PATH& dot = second.AddPath();
    dot.flags = FCM_PATH_CUT | FCM_PATH_DOT;
    dot.radius = 200;
    CQZ_BitStreamLittleEndian out;
    WriteFcm(file, out);
    out.Flush();
    return std::string(out.Data().begin(), out.Data().end());
}

void ExpectBounds(CQZ_MivoObject* object, double x0, double y0, double x1, double y1) {
    const BOX_2D& b = object->GetBounds();
    EXPECT_NEAR(b.x0, x0, 1e-6);
    EXPECT_NEAR(b.y0, y0, 1e-6);
    EXPECT_NEAR(b.x1, x1, 1e-6);
    EXPECT_NEAR(b.y1, y1, 1e-6);
}

}  // namespace

TEST(FcmImporter, TwoPiecesBecomeTwoShapesMirroredInPlace) {
    TempDir dir;
    const auto file = dir.write("two.fcm", TwoPieceFile());
    CQZ_MivoObjectImporterFcm importer;
    std::unique_ptr<CQZ_MivoObject> result(importer.ImportFile(PathOf(file), 0));
    auto* group = dynamic_cast<CQZ_MivoObjectGroup*>(result.get());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->children.size(), 2u);
    // The group keeps the place the file's coordinates give it.
    ExpectBounds(group, 0.0, 0.0, 2400 * kUnit, 2000 * kUnit);
    // Mirrored: the dot, at the file's bottom, ends at the group's bottom.
    ExpectBounds(group->children[0], 0.0, 0.0, 1000 * kUnit, 2000 * kUnit);
    ExpectBounds(group->children[1], 2000 * kUnit, 1600 * kUnit, 2400 * kUnit, 2000 * kUnit);

    auto* run = dynamic_cast<CQZ_MivoObjectShape*>(group->children[0]);
    ASSERT_NE(run, nullptr);
    CQZ_MivoPathList* runPaths = run->GetPathList(PATH_LIST_OWN);
    ASSERT_EQ(runPaths->paths.size(), 1u);
    EXPECT_FALSE(runPaths->paths[0]->closed);
    EXPECT_EQ(runPaths->CountAnchorPoints(), 3);
    auto* dot = dynamic_cast<CQZ_MivoObjectShape*>(group->children[1]);
    ASSERT_NE(dot, nullptr);
    CQZ_MivoPathList* dotPaths = dot->GetPathList(PATH_LIST_OWN);
    ASSERT_EQ(dotPaths->paths.size(), 1u);
    EXPECT_TRUE(dotPaths->paths[0]->closed);
    EXPECT_EQ(group->Rare().sourcePath.GetPathUtf8(), file.string());
}

TEST(FcmImporter, ForeignDamagedAndMissingFiles) {
    TempDir dir;
    std::string damaged = TwoPieceFile();
    // The second piece's path record kind word -> flags of a line path with
    // a run of unknown kind: cut the file inside the second piece instead.
    damaged.resize(damaged.size() - 10);
    const struct {
        const char* name;
        std::string bytes;
        int children;  // -1: no result
    } cases[] = {
        {"not fcm", "just some text, not a cut file", 0},
        {"only the magic", "#FCM", 0},
        {"cut short in the second piece", damaged, 1},
        {"empty", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir.write(std::string(c.name) + ".fcm", c.bytes);
        CQZ_MivoObjectImporterFcm importer;
        std::unique_ptr<CQZ_MivoObject> result(importer.ImportFile(PathOf(file), 0));
        if (c.children < 0) {
            EXPECT_EQ(result, nullptr);
            continue;
        }
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(static_cast<int>(result->children.size()), c.children);
    }
    CQZ_MivoObjectImporterFcm importer;
    EXPECT_EQ(importer.ImportFile(PathOf(dir / "missing.fcm"), 0), nullptr);
}

TEST(FcmImporter, TheImportJobReadsFcmOnceInstalled) {
    TempDir dir;
    InstallCutFileImporters();
    IMPORT_JOB job;
    job.path = PathOf(dir.write("job.fcm", TwoPieceFile()));
    job.filterPattern = "*.fcm";
    std::unique_ptr<CQZ_MivoObject> result(RunImportJob(job));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->children.size(), 2u);
}
