// Manage Workspaces through the main window's command: the buttons follow a
// click on a row, Delete asks and removes at once, the Workspace menu
// follows, names are cut for the list; and the common dialog checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/names/manage_workspaces_dialog.h"
#include "foundation/prefs/preferences.h"
#include "foundation/prefs/workspace_layout.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/menu.h"
#include "tests/dialogs/dialogs_fixture.h"

namespace {

using dialog_harness::DialogDriver;
using namespace platform;

// Runs Manage Workspaces from the main window against layouts kept in the global preferences. Save
// puts layouts there directly, and Saved and MenuEntries read back the stored names and the
// Workspace menu after the dialog has ended. Inside the dialog, ClickRow, RowText and Rows talk to
// the list control through its messages. Since the preferences are shared by the whole process,
// the layouts are cleared both before and after each test.
class ManageWorkspacesTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        ClearWorkspaceLayouts(CQZ_Preferences::Global());
    }
    void TearDown() override {
        ClearWorkspaceLayouts(CQZ_Preferences::Global());
        DialogsTest::TearDown();
    }
    // Stores a layout that has only a name. This does not update the menu, so a test that reads
    // the menu calls RebuildWorkspaceMenu afterwards.
    static void Save(const std::u16string& name) {
        auto& layouts = CQZ_Preferences::Global().workspaceLayouts;
        layouts.push_back(std::make_unique<WORKSPACE_LAYOUT>());
        layouts.back()->name = CQZ_String(name.c_str());
    }
    static std::vector<std::u16string> Saved() {
        std::vector<std::u16string> names;
        for (const auto& layout : CQZ_Preferences::Global().workspaceLayouts)
            names.emplace_back(layout->name.view());
        return names;
    }
    std::vector<std::u16string> MenuEntries() {
        std::vector<std::u16string> entries;
        // The entries have consecutive command ids from 6000, and the first id without an item
        // ends the list. A name longer than the buffer is returned cut to 127 characters.
        for (UINT id = 6000; id < 6100; ++id) {
            char16_t text[128] = {};
            if (GetMenuStringW(window_->workspaceLayoutMenu.menu, id, text, 128, MF_BYCOMMAND) <= 0)
                break;
            entries.emplace_back(text);
        }
        return entries;
    }
    // A click on the row as the list reports it.
    static void ClickRow(const DialogDriver& dialog, int row) {
        HWND list = dialog.Item(res::IDC_MANAGE_WORKSPACES_LIST);
        // The row is selected first, because the notification sent below does not change the
        // selection; it only tells the dialog that a click took place.
        LVITEMW state;
        state.state = LVIS_SELECTED;
        state.stateMask = LVIS_SELECTED;
        SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&state));
        NMHDR click;
        click.hwndFrom = list;
        click.idFrom = res::IDC_MANAGE_WORKSPACES_LIST;
        click.code = NM_CLICK;
        SendMessageW(dialog.window, WM_NOTIFY, res::IDC_MANAGE_WORKSPACES_LIST,
                     reinterpret_cast<LPARAM>(&click));
    }
    static std::u16string RowText(const DialogDriver& dialog, int row) {
        char16_t text[512] = {};
        LVITEMW item;
        item.iSubItem = 0;
        item.pszText = text;
        // Well above the 255 characters a row is expected to show, so a shorter text was cut by
        // the dialog and not by this buffer.
        item.cchTextMax = 512;
        SendMessageW(dialog.Item(res::IDC_MANAGE_WORKSPACES_LIST), LVM_GETITEMTEXTW,
                     static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        return text;
    }
    static int Rows(const DialogDriver& dialog) {
        return static_cast<int>(
            SendMessageW(dialog.Item(res::IDC_MANAGE_WORKSPACES_LIST), LVM_GETITEMCOUNT, 0, 0));
    }
};

TEST_F(ManageWorkspacesTest, NoneSavedLeavesBothButtonsDisabled) {
    // -1 is not a possible row count, so the final check for 0 also shows that the script ran.
    int rows = -1;
    dialog_harness::RunDialog([&] { window_->ManageWorkspaces(); }, [&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Caption(), u"Manage Workspaces");
        rows = Rows(dialog);
        EXPECT_FALSE(dialog.Enabled(res::IDC_MANAGE_WORKSPACES_RENAME));
        EXPECT_FALSE(dialog.Enabled(res::IDC_MANAGE_WORKSPACES_DELETE));
        // The list has no row 0, so this click selects nothing and must not enable Delete.
        ClickRow(dialog, 0);
        EXPECT_FALSE(dialog.Enabled(res::IDC_MANAGE_WORKSPACES_DELETE));
    });
    EXPECT_EQ(rows, 0);
}

TEST_F(ManageWorkspacesTest, DeleteAsksAndOnlyYesRemovesDownToAnEmptyMenu) {
    Save(u"Cutting");
    // Too long for the list: 300 characters are saved and the row shows 255.
    Save(std::u16string(300, u'w'));
    window_->RebuildWorkspaceMenu();
    std::vector<std::u16string> questions;
    int answer = IDNO;
    headless::SetModalHandler(nullptr);
    dialog_harness::RunDialog([&] { window_->ManageWorkspaces(); }, [&](DialogDriver& dialog) {
        ASSERT_EQ(Rows(dialog), 2);
        EXPECT_EQ(RowText(dialog, 0), u"Cutting");
        EXPECT_EQ(RowText(dialog, 1).size(), 255u);
        ClickRow(dialog, 0);
        EXPECT_TRUE(dialog.Enabled(res::IDC_MANAGE_WORKSPACES_RENAME));
        EXPECT_TRUE(dialog.Enabled(res::IDC_MANAGE_WORKSPACES_DELETE));
        // No and Cancel must leave both rows, so the row clicked above is still selected for them.
        // The first Yes removes "Cutting" and the second the long name.
        for (int reply : {IDNO, IDCANCEL, IDYES, IDYES}) {
            // After a deletion the next layout moves up to row 0 and has to be clicked again
            // before Delete can be used.
            if (reply == IDYES && Rows(dialog) > 0) ClickRow(dialog, 0);
            answer = reply;
            // The question opens inside the click on Delete, so a second run is nested in the
            // script of the first to answer it.
            const dialog_harness::DIALOG_RUN box = dialog_harness::RunDialog(
                [&] { dialog.Click(res::IDC_MANAGE_WORKSPACES_DELETE); },
                [&](DialogDriver& question) { question.Click(static_cast<std::uint32_t>(answer)); });
            for (const auto& text : box.captions) questions.push_back(text);
        }
        EXPECT_EQ(Rows(dialog), 0);
        EXPECT_FALSE(dialog.Enabled(res::IDC_MANAGE_WORKSPACES_DELETE));
        dialog.Click(IDOK);
    });
    // One question for each reply. Had No or Cancel removed a row, the two layouts would not have
    // lasted for all four.
    ASSERT_EQ(questions.size(), 4u);
    EXPECT_EQ(questions[0], u"Delete Workspace");
    EXPECT_TRUE(Saved().empty());
    // The test does not rebuild the menu after deleting, so the entries were removed by the
    // command itself.
    EXPECT_TRUE(MenuEntries().empty());
}

TEST_F(ManageWorkspacesTest, PassesTheDialogChecks) {
    Save(u"Cutting");
    Save(u"Drawing");
    // The state for the checks is the number of saved layouts, "2" at the start, so it changes if
    // a check deletes one.
    dialog_harness::DialogChecks({"manage_workspaces", [&] { window_->ManageWorkspaces(); },
                                  [&] { return std::to_string(Saved().size()); }, 0, u""});
}

}  // namespace
