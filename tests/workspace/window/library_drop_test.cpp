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

// Drives the window's library drop entry with hand-made records and reads back what the installed
// handler was given. The handler is a plain function, so it reports through the file-level
// lastCall, which SetUp clears before installing it. The later tests use the same fixture for
// queries that need no handler: the cutter manager factory, and a panel area computed from two
// child windows.
struct HandlerCall {
    CQZ_MivoWorkspaceUI* window = nullptr;
    void* items = nullptr;
    double x = 0, y = 0;
    int count = 0;
};
HandlerCall lastCall;

bool RecordDrop(CQZ_MivoWorkspaceUI& window, void* items, double x, double y) {
    // The old count is read before the assignment replaces the record, so count keeps growing
    // while the other fields show the latest call.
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
        // The handler is set through a free function, not on the window, so it would outlast the
        // test if it were not taken out here.
        SetLibraryDropHandler(nullptr);
        WorkspaceTest::TearDown();
    }
};

TEST_F(LibraryDropTest, OnlyRecordsOfLibraryItemsAreTaken) {
    int items = 0;
    // The values on both sides of the accepted kind 1 and a negative one show that the kind is
    // matched exactly.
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
    // The result here tells whether items were placed, so it is false for the same items that
    // OnLibraryDrop has just claimed.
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

namespace {

TEST_F(LibraryDropTest, PropertiesPanelAreaLiesBetweenSplitBarAndSideBar) {
    using namespace platform;
    HWND split = GetDlgItem(window->GetHwnd(), res::IDC_WORKSPACE_PROP_SPLIT_BAR);
    HWND side = GetDlgItem(window->GetHwnd(), res::IDC_WORKSPACE_PROP_SIDE_BAR);
    ASSERT_NE(split, nullptr);
    ASSERT_NE(side, nullptr);
    // The split bar covers x 700 to 706 and the side bar starts at 900, which gives left and
    // right. Their tops and heights differ, so the expected 50 and 50 + 600 = 650 can come only
    // from the side bar.
    MoveWindow(split, 700, 40, 6, 560, false);
    MoveWindow(side, 900, 50, 200, 600, false);
    RECT area{};
    ASSERT_TRUE(window->GetPropertiesPanelArea(area));
    EXPECT_EQ(area.left, 706);
    EXPECT_EQ(area.top, 50);
    EXPECT_EQ(area.right, 900);
    EXPECT_EQ(area.bottom, 650);

    // Without the side bar there is no area.
    DestroyWindow(side);
    EXPECT_FALSE(window->GetPropertiesPanelArea(area));
}

}  // namespace
