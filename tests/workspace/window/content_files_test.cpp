// Content files reach the page through the factory the design library
// installs; without one nothing opens.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "model/kinds/shape.h"
#include "tools/base/tool_workspace.h"
#include "workspace/window/later_subsystems.h"
#include "workspace/window/workspace_dialog5.h"

namespace {

// Follows a design from OpenContentFile through a fake loader to a page that takes or refuses it.
// The factory is a plain function without arguments, so the loader reports through globals, which
// SetUp resets. The count of living shapes shows who deleted what.
int designsAlive = 0;

class CountedShape : public CQZ_MivoObjectShape {
public:
    CountedShape() { ++designsAlive; }
    ~CountedShape() override { --designsAlive; }
};

std::vector<std::string> openedPaths;

class FakeContentFiles : public CQZ_ContentFiles {
public:
    // The path is recorded before the outcome is decided, so failed loads appear too. A path
    // containing "broken" gives null.
    std::unique_ptr<CQZ_MivoObject> LoadDesign(const CQZ_FilePath& path,
                                               std::u16string& problem) override {
        openedPaths.push_back(path.GetPathUtf8());
        problem.clear();
        if (path.GetPathUtf8().find("broken") != std::string::npos) return nullptr;
        return std::make_unique<CountedShape>();
    }
};

std::unique_ptr<CQZ_ContentFiles> MakeFakeContentFiles() {
    return std::make_unique<FakeContentFiles>();
}

class PlacingWorkspace : public CQZ_MivoWorkspaceDialog5 {
public:
    // Ownership passes only on true: taken then holds the object and deletes any earlier one. On
    // false the caller still owns it.
    bool AddObjectToPage(CQZ_MivoObject* object, std::uint32_t flags, double, double) override {
        placedFlags.push_back(flags);
        if (!accept) return false;
        taken.reset(object);
        return true;
    }
    bool accept = true;
    std::vector<std::uint32_t> placedFlags;
    std::unique_ptr<CQZ_MivoObject> taken;
};

class ContentFilesTest : public testing::Test {
protected:
    void SetUp() override {
        openedPaths.clear();
        designsAlive = 0;
    }
    // The factory is global; removing it keeps the test without a factory independent of test
    // order.
    void TearDown() override { SetContentFilesFactory(nullptr); }
};

TEST_F(ContentFilesTest, DesignGoesToTheQuarterPointOrIsDeletedWhenRefused) {
    SetContentFilesFactory(MakeFakeContentFiles);
    PlacingWorkspace window;
    CQZ_FilePath path;
    path.SetPathUtf8("/designs/rose.mivo");
    CQZ_MivoObject* placed = window.OpenContentFile(path);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed, window.taken.get());
    EXPECT_EQ(window.placedFlags, std::vector<std::uint32_t>{PAGE_INSERT_AT_QUARTER});
    EXPECT_EQ(openedPaths, std::vector<std::string>{"/designs/rose.mivo"});

    window.accept = false;
    EXPECT_EQ(window.OpenContentFile(path), nullptr);
    // The one left is the first design, held by window.taken.
    EXPECT_EQ(designsAlive, 1) << "the refused design is deleted";

    path.SetPathUtf8("/designs/broken.mivo");
    EXPECT_EQ(window.OpenContentFile(path), nullptr);
    // Three opens but two placements: a failed load never reaches the page.
    EXPECT_EQ(window.placedFlags.size(), 2u);
}

TEST_F(ContentFilesTest, WithoutAFactoryNothingOpens) {
    PlacingWorkspace window;
    CQZ_FilePath path;
    path.SetPathUtf8("/designs/rose.mivo");
    EXPECT_EQ(window.OpenContentFile(path), nullptr);
    EXPECT_TRUE(window.placedFlags.empty());
    EXPECT_TRUE(openedPaths.empty());
}

}  // namespace
