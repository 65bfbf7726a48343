// MTC containers read into one group of named shapes: the chosen design
// only, in reverse order, with fills, dashes shared through the user's
// stroke set, pattern fills, and embedded files kept in a folder of each
// import.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/program_folders.h"
#include "importexport/importers/mtc_file.h"
#include "importexport/importers/mtc_importer.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/object/appearance_types.h"
#include "model/object/dash_pattern.h"
#include "model/services/model_services.h"
#include "model/services/user_stroke_set.h"
#include "mtc_bytes.h"
#include "pattern_fill_fake.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

using namespace design_test;
using testing_support::PathOf;
using testing_support::TempDir;

namespace {

// Checks the MTC importer end to end: each test builds a container in memory, writes it to a
// temporary folder and reads it back as a group of shapes. The fixture installs a stroke set held
// in memory as a model service, so a test can see which dash patterns an import looked up or
// added. Its Import helper runs a new importer every time and keeps the folder and status for
// later checks. Folders made through that helper are deleted after the test, once the saved
// services are back.
class FakeStrokeSet : public CQZ_UserStrokeSet {
public:
    DASH_PATTERN* Find(const DASH_PATTERN& pattern) override {
        for (auto& p : patterns)
            if (p->IsSame(pattern)) return p.get();
        return nullptr;
    }
    DASH_PATTERN* Add(const DASH_PATTERN& pattern) override {
        // Each pattern has its own heap allocation, so a pointer handed out earlier stays valid
        // when the vector grows. Shapes keep such pointers, and the dash test compares them by
        // address.
        patterns.push_back(std::make_unique<DASH_PATTERN>(pattern));
        return patterns.back().get();
    }
    DASH_PATTERN* PatternAt(int index) override {
        return index >= 0 && index < int(patterns.size()) ? patterns[index].get() : nullptr;
    }
    std::vector<std::unique_ptr<DASH_PATTERN>> patterns;
};

class MtcImporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The whole service table is saved before the stroke set is replaced, so TearDown can put
        // everything back in one call.
        saved_ = ModelServices();
        InstallModelService(&MODEL_SERVICES::userStrokeSet, &strokes_);
    }
    void TearDown() override {
        // This runs before strokes_ is destroyed with the fixture, so the service table does not
        // keep a pointer to a dead object.
        InstallModelServices(saved_);
        for (const std::string& folder : folders_) std::filesystem::remove_all(folder);
    }
    std::unique_ptr<CQZ_MivoObject> Import(const MtcBytes& bytes, int design,
                                           const std::string& name = "box.mtc") {
        const auto file = dir_.write(name, bytes.Str());
        CQZ_MivoObjectImporterMtc importer;
        // The importer returns a raw pointer that the caller owns; the unique_ptr takes it over,
        // and it stays null when the import fails.
        std::unique_ptr<CQZ_MivoObject> result(importer.ImportFilePage(PathOf(file), design, 0));
        // The importer ends with this call, so its folder and status are copied out here. The next
        // Import overwrites both.
        lastFolder_ = importer.extractFolder;
        lastStatus_ = importer.status;
        // The folder must outlive the import because tests read the files in it afterwards, so
        // deletion waits for TearDown.
        if (!lastFolder_.empty()) folders_.push_back(lastFolder_);
        return result;
    }
    static std::vector<std::u16string> ChildNames(CQZ_MivoObject* group) {
        std::vector<std::u16string> names;
        for (CQZ_MivoObject* child : group->children) names.emplace_back(child->name.c_str());
        return names;
    }
    // The extraction folders now in the temporary folder.
    static int ExtractFolders() {
        // The probe path is made only to learn which directory temporary files go to; its own name
        // does not matter.
        CQZ_FilePath probe;
        MakeTempFilePath(probe, u"probe", true);
        const std::filesystem::path parent =
            std::filesystem::path(probe.GetPathUtf8()).parent_path();
        int count = 0;
        // directory_iterator throws on a directory that does not exist, so that case counts as
        // zero folders.
        if (!std::filesystem::exists(parent)) return 0;
        // rfind with position 0 matches only at the start of the name, so each entry adds 1 if it
        // begins with "mtc-" and 0 otherwise.
        for (const auto& entry : std::filesystem::directory_iterator(parent))
            count += entry.path().filename().string().rfind("mtc-", 0) == 0;
        return count;
    }

    TempDir dir_;
    FakeStrokeSet strokes_;
    MODEL_SERVICES saved_;
    std::string lastFolder_;
    std::int32_t lastStatus_ = 0;
    std::vector<std::string> folders_;
};

TEST_F(MtcImporterTest, TheChosenDesignInReverseOrderNamedAfterTheFile) {
    MtcBytes b(5);
    b.Header(3);
    b.Design({MtcTriangle("zero", 0)});
    b.Design({MtcTriangle("one", 0)});
    b.Design({MtcTriangle("A", 0), MtcTriangle("B", 3)});
    std::unique_ptr<CQZ_MivoObject> group = Import(b, 2);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(std::u16string(group->name.c_str()), u"box");
    EXPECT_EQ(ChildNames(group.get()), (std::vector<std::u16string>{u"B", u"A"}));
    // Because the order is reversed, child 0 is B, the last path of the design.
    CQZ_MivoObject* shape = group->children[0];
    int type = -1;
    shape->GetFillType(type);
    EXPECT_EQ(type, FILL_TYPE_COLOR);
    CQZ_Color fill{};
    shape->GetFillColor(fill);
    EXPECT_DOUBLE_EQ(fill.red, 1.0);
    auto* outline = &dynamic_cast<CQZ_MivoObjectShape*>(shape)->outline;
    ASSERT_EQ(outline->paths.size(), 1u);
    EXPECT_TRUE(outline->paths[0]->closed);
    const BOX_2D box = shape->GetBounds();
    EXPECT_NEAR(box.x1 - box.x0, 96, 1e-6);
    EXPECT_NEAR(box.y1 - box.y0, 96, 1e-6);

    // Version 1 paths have no names; the default import is design 0.
    MtcBytes one(1);
    one.Header(1).Design({MtcTriangle("ignored", 0)});
    std::unique_ptr<CQZ_MivoObject> unnamed = Import(one, 0);
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(ChildNames(unnamed.get()), std::vector<std::u16string>{u""});
}

TEST_F(MtcImporterTest, DashesAreSharedThroughTheUserStrokeSet) {
    MtcBytes b(6);
    MtcPath p = MtcTriangle("dashed", 0);
    // Lengths are scaled by 96: 0.5 becomes 48, while 0.001 would become 0.096 and is raised to 1.
    p.dashes = {0.001f, 0.5f};
    b.Header(1).Design({p});
    std::unique_ptr<CQZ_MivoObject> first = Import(b, 0);
    std::unique_ptr<CQZ_MivoObject> second = Import(b, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(strokes_.patterns.size(), 1u);
    const DASH_PATTERN& dash = *strokes_.patterns[0];
    EXPECT_EQ(dash.count, 2);
    EXPECT_DOUBLE_EQ(dash.lengths[0], 1.0);
    EXPECT_NEAR(dash.lengths[1], 48.0, 1e-4);
    // Comparing addresses proves the sharing: a separate copy with equal lengths would fail here.
    EXPECT_EQ(first->children[0]->GetCustomStroke(), &dash);
    EXPECT_EQ(second->children[0]->GetCustomStroke(), &dash);

    // Longer than a stroke holds: cut to its lengths.
    MtcBytes longer(6);
    MtcPath many = MtcTriangle("many", 0);
    many.dashes.assign(20, 0.25f);
    longer.Header(1).Design({many});
    ASSERT_NE(Import(longer, 0), nullptr);
    ASSERT_EQ(strokes_.patterns.size(), 2u);
    EXPECT_EQ(strokes_.patterns[1]->count, kDashPatternMaxLengths);
}

TEST_F(MtcImporterTest, PatternPicturesBecomePatternFills) {
    // The constructor installs the maker and the destructor restores the previous one, so it has
    // to exist before Import runs.
    FakePatternFillMaker maker;
    std::unique_ptr<CQZ_MivoObject> group = Import(MtcThreeDesigns(), 2);
    ASSERT_NE(group, nullptr);
    int type = -1;
    group->children[0]->GetFillType(type);
    EXPECT_EQ(type, FILL_TYPE_PATTERN);
    ASSERT_EQ(maker.pictures.size(), 1u);
    EXPECT_EQ(std::filesystem::path(maker.pictures[0]).parent_path(), lastFolder_);
    EXPECT_EQ(std::filesystem::path(maker.pictures[0]).filename(), "texture3.png");
    EXPECT_DOUBLE_EQ(maker.placements[0].scale, 2.0);
    EXPECT_DOUBLE_EQ(maker.placements[0].offsetX, 1.0);
}

TEST_F(MtcImporterTest, EmbeddedFilesLandInAFolderOfTheirOwnImport) {
    MtcBytes first(6);
    // The first name tries to climb two directories. Only its last part, "x", may be used, inside
    // the import's own folder; the checks below look one and two levels up for a stray copy.
    first.Header(0, {{"../../x", "one"}, {"shared.ttf", "first content"}});
    MtcBytes second(6);
    second.Header(0, {{"shared.ttf", "second content"}});
    ASSERT_NE(Import(first, 0, "a.mtc"), nullptr);
    // Copied because the second import replaces lastFolder_.
    const std::string firstFolder = lastFolder_;
    ASSERT_NE(Import(second, 0, "b.mtc"), nullptr);
    const std::string secondFolder = lastFolder_;
    ASSERT_FALSE(firstFolder.empty());
    ASSERT_NE(firstFolder, secondFolder);
    EXPECT_EQ(testing_support::readFile(std::filesystem::path(firstFolder) / "x"), "one");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(firstFolder).parent_path() / "x"));
    EXPECT_FALSE(std::filesystem::exists(
        std::filesystem::path(firstFolder).parent_path().parent_path() / "x"));
    // Both containers hold a "shared.ttf". In a common folder the second import would overwrite
    // the first one's content.
    EXPECT_EQ(testing_support::readFile(std::filesystem::path(firstFolder) / "shared.ttf"),
              "first content");
    EXPECT_EQ(testing_support::readFile(std::filesystem::path(secondFolder) / "shared.ttf"),
              "second content");
}

TEST_F(MtcImporterTest, CountingDesignsWritesNothing) {
    MtcBytes b(7);
    // No design follows the header, so the count of 4 has to come from the header alone.
    b.Header(4, {{"font.ttf", "bytes"}});
    const auto file = dir_.write("count.mtc", b.Str());
    // The count is compared with its earlier value, not with zero, so folders left by other runs
    // do not matter.
    const int before = ExtractFolders();
    CQZ_MivoObjectImporterMtc importer;
    EXPECT_EQ(importer.GetDesignCount(PathOf(file)), 4);
    EXPECT_EQ(importer.GetDesignCount(PathOf(dir_ / "missing.mtc")), 0);
    EXPECT_EQ(ExtractFolders(), before);
    EXPECT_TRUE(importer.extractFolder.empty());
}

TEST_F(MtcImporterTest, ForeignDamagedAndUnreadableFiles) {
    // Without the magic: an empty group named after the file.
    std::unique_ptr<CQZ_MivoObject> empty = Import(MtcBytes(0).Text("PNG"), 0, "plain.mtc");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->children.empty());
    EXPECT_EQ(std::u16string(empty->name.c_str()), u"plain");
    MtcBytes damaged(6);
    // The header announces one design, but the bytes stop right after the last number. Unlike a
    // file without the magic, this gives no group at all.
    damaged.Header(1).I32(0).ShortText("d").I32(0).I32(1000000);
    EXPECT_EQ(Import(damaged, 0), nullptr);
    EXPECT_EQ(lastStatus_, MTC_STATUS_DAMAGED);
    CQZ_MivoObjectImporterMtc importer;
    // Called directly because the Import helper would first write the file that has to be missing.
    EXPECT_EQ(importer.ImportFilePage(PathOf(dir_ / "missing.mtc"), 0, 0), nullptr);
    EXPECT_EQ(importer.status, MTC_STATUS_UNREADABLE);
    EXPECT_TRUE(importer.extractFolder.empty());
}

}  // namespace
