// A drop on the mat reaches the library's handler only for library items;
// the cutter manager factory binds its dialog to the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "cutui/settings/cutter_manager_dialog.h"
#include "tests/workspace/window/recording_workspace.h"
#include "workspace/window/later_subsystems.h"

namespace {

using workspace_test::WorkspaceTest;

struct HandlerCall {
    CQZ_MivoWorkspaceUI* window = nullptr;
    void* items = nullptr;
    double x = 0, y = 0;
    int count = 0;
};
HandlerCall lastCall;

bool RecordDrop(CQZ_MivoWorkspaceUI& window, void* items, double x, double y) {
    lastCall = {&window, items, x, y, lastCall.count + 1};
    return true;
}

class LibraryDropTest : public WorkspaceTest {
protected:
    void SetUp() override {
        WorkspaceTest::SetUp();
        lastCall = {};
        SetLibraryDropHandler(&RecordDrop);
    }
    void TearDown() override {
        SetLibraryDropHandler(nullptr);
        WorkspaceTest::TearDown();
    }
};

TEST_F(LibraryDropTest, OnlyRecordsOfLibraryItemsAreTaken) {
    int items = 0;
    for (std::int32_t kind : {0, 2, -1}) {
        EXPECT_FALSE(window->OnLibraryDrop(LIBRARY_DROP{kind, &items}, 1.0, 2.0)) << kind;
    }
    EXPECT_EQ(lastCall.count, 0);

    EXPECT_TRUE(window->OnLibraryDrop(LIBRARY_DROP{1, &items}, 1.5, 2.5));
    EXPECT_EQ(lastCall.count, 1);
    EXPECT_EQ(lastCall.window, window.get());
    EXPECT_EQ(lastCall.items, &items);
    EXPECT_DOUBLE_EQ(lastCall.x, 1.5);
    EXPECT_DOUBLE_EQ(lastCall.y, 2.5);

    // Without a handler the record is still the library's: nothing is placed.
    SetLibraryDropHandler(nullptr);
    EXPECT_TRUE(window->OnLibraryDrop(LIBRARY_DROP{1, &items}, 0, 0));
    EXPECT_EQ(lastCall.count, 1);
    EXPECT_FALSE(window->OnDropLibraryItems(&items, 0, 0));
}

TEST_F(LibraryDropTest, WithoutADocumentNothingIsSelected) {
    EXPECT_EQ(window->CountSelectedObjects(), 0);
}

}  // namespace

namespace {

TEST_F(LibraryDropTest, CutterManagerFactoryBindsTheDialogToThisWindow) {
    std::unique_ptr<CQZ_MivoCutterManagerDialog> first = window->CreateCutterManagerDialog();
    std::unique_ptr<CQZ_MivoCutterManagerDialog> second = window->CreateCutterManagerDialog();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first.get(), second.get()) << "each call makes a new dialog for the caller";
    // A changed list rebuilds this window's cutter menu.
    ASSERT_TRUE(first->hooks.listChanged);
    ASSERT_TRUE(first->hooks.materialSize);
    first->hooks.listChanged();
    EXPECT_NE(std::find(window->calls.begin(), window->calls.end(), "RebuildCutterMenu"),
              window->calls.end());
}

}  // namespace
