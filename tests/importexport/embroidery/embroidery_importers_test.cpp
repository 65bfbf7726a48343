// The embroidery importers: a folder named after the file, one stroked open
// outline per colour block, mirrored for every format but PES.
#include <gtest/gtest.h>

#include <memory>

#include "built_files.h"
#include "geometry/path/bezier_path.h"
#include "importexport/embroidery/embroidery_importers.h"
#include "importexport/framework/import_job.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"

using namespace embroidery_test;

namespace {

std::string DstFile(const std::string& records) {
    return std::string(512, ' ') + records + Bytes({0, 0, 0xF3});
}

// The node positions of every path of every child, in internal units.
std::vector<std::vector<std::pair<double, double>>> Paths(CQZ_MivoObject* child) {
    std::vector<std::vector<std::pair<double, double>>> paths;
    for (BEZIER_PATH* path : child->GetOwnPathList()->paths) {
        paths.emplace_back();
        for (PATH_NODE* node : path->nodes) paths.back().emplace_back(node->x, node->y);
    }
    return paths;
}

TEST(EmbroideryImporters, AFolderNamedAfterTheFileWithStrokedShapes) {
    testing_support::TempDir dir;
    // Block 1: one stitch, a jump, two stitches; block 2 upwards.
    // (+1 and +9: a millimetre a stitch.)
    const auto path = dir.write("rose.dst", DstFile(Bytes({0x05, 0x00, 0x03, 0x05, 0x00, 0x83, 0x05,
                                                           0x00, 0x03, 0x05, 0x00, 0x03, 0x00, 0x00,
                                                           0xC3, 0xA0, 0x00, 0x03, 0xA0, 0x00, 0x03})));
    CQZ_MivoObjectImporterDst importer;
    std::unique_ptr<CQZ_MivoObject> folder(importer.ImportFile(testing_support::PathOf(path), 0));
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->name.view(), u"rose.dst");
    EXPECT_EQ(importer.title.view(), u"rose");
    EXPECT_DOUBLE_EQ(importer.scale, 96 / 25.4);
    EXPECT_EQ(importer.created.size(), 1u);
    EXPECT_EQ(folder->Rare().sourcePath.GetPathUtf8(), path.string());
    ASSERT_EQ(folder->children.size(), 2u);
    // The lone stitch before the jump draws nothing: one path of two points.
    const auto first = Paths(folder->children[0]);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(first[0].size(), 2u);
    EXPECT_NEAR(first[0][1].first - first[0][0].first, 96 * 1.0 / 25.4, 1e-9);
    // Stitches that go up in the file go up on the mat.
    const auto second = Paths(folder->children[1]);
    ASSERT_EQ(second.size(), 1u);
    ASSERT_EQ(second[0].size(), 2u);
    EXPECT_LT(second[0][1].second, second[0][0].second);
    for (CQZ_MivoObject* shape : folder->children) {
        double width = 0;
        shape->GetStrokeWidth(width);
        EXPECT_DOUBLE_EQ(width, 0.8);
        EXPECT_EQ(shape->GetOwnPathList()->paths[0]->closed, 0);
    }
}

TEST(EmbroideryImporters, PesKeepsItsAxisAndColours) {
    testing_support::TempDir dir;
    // Two blocks of the same colour stay two shapes.
    const std::string stitches = Bytes({0x00, 0x0A, 0x00, 0x0A, 0x00, 0x0A, 0xFE, 0xB0, 0x00, 0x00,
                                        0x0A, 0x00, 0x0A, 0x00, 0x0A, 0xFF, 0x00});
    const auto path = dir.write("flower.pes", PesFile(PecSection(2, {5, 5}, stitches), true));
    CQZ_MivoObjectImporterPes pes;
    std::unique_ptr<CQZ_MivoObject> folder(pes.ImportFile(testing_support::PathOf(path), 0));
    ASSERT_TRUE(folder);
    ASSERT_EQ(folder->children.size(), 2u);
    const auto first = Paths(folder->children[0]);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_GT(first[0].back().second, first[0].front().second);  // y grows downwards as stored
    for (CQZ_MivoObject* shape : folder->children) {
        CQZ_Color color{};
        shape->GetStrokeColor(color);
        EXPECT_EQ(color.ToColorRef(), 0x1F17EDu);
    }
}

TEST(EmbroideryImporters, EmptyDesignsAndFailures) {
    testing_support::TempDir dir;
    // No stitches: an empty folder.
    CQZ_MivoObjectImporterDst dst;
    std::unique_ptr<CQZ_MivoObject> empty(
        dst.ImportFile(testing_support::PathOf(dir.write("empty.dst", DstFile(""))), 0));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->children.empty());
    // A last block that draws nothing keeps its empty shape.
    CQZ_MivoObjectImporterDst moves;
    std::unique_ptr<CQZ_MivoObject> folder(moves.ImportFile(
        testing_support::PathOf(dir.write("moves.dst", DstFile(Bytes({0x01, 0x00, 0x83, 0x01, 0x00, 0x83})))), 0));
    ASSERT_TRUE(folder);
    ASSERT_EQ(folder->children.size(), 1u);
    EXPECT_TRUE(folder->children[0]->GetOwnPathList()->paths.empty());
    // A wrong magic and a missing file give nothing.
    CQZ_MivoObjectImporterPes pes;
    EXPECT_EQ(pes.ImportFile(testing_support::PathOf(dir.write("bad.pes", "#PEX0001")), 0), nullptr);
    CQZ_MivoObjectImporterHus hus;
    EXPECT_EQ(hus.ImportFile(testing_support::PathOf(dir / "missing.hus"), 0), nullptr);
}

TEST(EmbroideryImporters, TheImportJobFindsEveryFormat) {
    InstallEmbroideryImporters();
    testing_support::TempDir dir;
    const std::string dst = DstFile(Bytes({0x01, 0x00, 0x03, 0x01, 0x00, 0x03}));
    for (IMPORTER_FORMAT format : {IMPORTER_DST, IMPORTER_EXP, IMPORTER_JEF, IMPORTER_SEW,
                                   IMPORTER_XXX, IMPORTER_HUS, IMPORTER_VIP, IMPORTER_PES}) {
        SCOPED_TRACE(format);
        EXPECT_NE(MakeImporter(format), nullptr);
    }
    IMPORT_JOB job;
    job.path = testing_support::PathOf(dir.write("job.dst", dst));
    job.filterPattern = "*.dst";
    std::unique_ptr<CQZ_MivoObject> folder(RunImportJob(job));
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->children.size(), 1u);
}

}  // namespace
