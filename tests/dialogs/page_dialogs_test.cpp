// Page Properties and Guidelines: a new page as one undo step and a changed
// page as none; guidelines added, refused as duplicates, moved between the
// lists by their type and kept on Cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/document/guideline.h"
#include "model/document/guideline_list.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object_counters.h"
#include "resources/resource_ids.h"
#include "tests/dialogs/dialogs_fixture.h"

using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;
using namespace platform;

namespace {

std::vector<std::u16string> GuidelineRows(HWND list) {
    std::vector<std::u16string> rows;
    const auto count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char16_t buffer[128] = {};
        LVITEMW item;
        item.iSubItem = 0;
        item.pszText = buffer;
        item.cchTextMax = 128;
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&item));
        rows.emplace_back(buffer);
    }
    return rows;
}

int SelectedRow(HWND list) {
    return static_cast<int>(
        SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_SELECTED, 0)));
}

// The user clicks the list's row.
void ClickGuidelineRow(DialogDriver& dialog, std::uint32_t listId, int row) {
    HWND list = dialog.Item(listId);
    LVITEMW state;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&state));
    NMHDR header;
    header.hwndFrom = list;
    header.idFrom = listId;
    header.code = NM_CLICK;
    SendMessageW(dialog.window, WM_NOTIFY, listId, reinterpret_cast<LPARAM>(&header));
}

TEST_F(DialogsTest, NewPageProposesTheNextNameAndWhiteAndGoesWithOneUndo) {
    AddPage(u"Second");
    const size_t pages = document_->pages.size();
    const int steps = Actions();
    std::u16string proposed;
    const auto run = RunDialog([&] { window_->AddPage(); },
                               [&](DialogDriver& dialog) {
                                   EXPECT_EQ(dialog.Caption(), u"Page Properties");
                                   proposed = dialog.Text(res::IDC_PAGE_NAME);
                                   dialog.Click(IDOK);
                               });
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(proposed, u"Page 3");
    ASSERT_EQ(document_->pages.size(), pages + 1);
    PAGE_DATA* added = document_->pages.back().get();
    EXPECT_EQ(document_->currentPage, added);
    EXPECT_EQ(std::u16string(added->name.view()), u"Page 3");
    EXPECT_EQ(added->color.ToColorRef(), 0xFFFFFFu);
    EXPECT_EQ(Actions(), steps + 1);
    EXPECT_EQ(LastActionName(), u"Add Page");
    Undo();
    EXPECT_EQ(document_->pages.size(), pages);
}

TEST_F(DialogsTest, PagePropertiesRenamesWithoutAStepAndRefusesAnEmptyName) {
    Page().name = CQZ_String(u"First");
    const int steps = Actions();
    // OK without changes counts nothing and adds no step.
    RunDialog([&] { window_->ShowPageProperties(); },
              [&](DialogDriver& dialog) {
                  EXPECT_EQ(dialog.Text(res::IDC_PAGE_NAME), u"First");
                  SetChangeCounter(0);
                  dialog.Click(IDOK);
                  EXPECT_EQ(GetChangeCounter(), 0u);
              });
    EXPECT_EQ(Actions(), steps);

    // An empty name keeps the dialog open behind its message.
    const auto run = RunDialog([&] { window_->ShowPageProperties(); },
                               [&](DialogDriver& dialog) {
                                   dialog.SetText(res::IDC_PAGE_NAME, u"");
                                   dialog.Click(IDOK);
                                   EXPECT_TRUE(IsWindowVisible(dialog.window));
                                   dialog.SetText(res::IDC_PAGE_NAME, u"Kopf \u00e9t\u00e9");
                                   dialog.Click(IDOK);
                               });
    EXPECT_EQ(run.messages, std::vector<std::u16string>{u"Please enter a Name for the page."});
    EXPECT_EQ(std::u16string(Page().name.view()), u"Kopf \u00e9t\u00e9");
    EXPECT_EQ(Actions(), steps);

    // Cancel after typing leaves the page alone.
    RunDialog([&] { window_->ShowPageProperties(); },
              [&](DialogDriver& dialog) {
                  dialog.SetText(res::IDC_PAGE_NAME, u"Other");
                  dialog.Click(IDCANCEL);
              });
    EXPECT_EQ(std::u16string(Page().name.view()), u"Kopf \u00e9t\u00e9");
}

TEST_F(DialogsTest, GuidelinesListInTheDocumentUnitAndRefuseDuplicates) {
    document_->displayUnits = UNITS_MILLIMETRES;
    const int steps = Actions();
    RunDialog([&] { window_->EditGuidelines(); },
              [&](DialogDriver& dialog) {
                  EXPECT_EQ(dialog.Caption(), u"Guidelines");
                  EXPECT_FALSE(dialog.Enabled(res::IDC_GUIDELINE_MODIFY));
                  dialog.SetText(res::IDC_GUIDELINE_X, u"25.4");
                  dialog.Click(res::IDC_GUIDELINE_ADD);
                  dialog.Click(res::IDC_GUIDELINE_ADD);  // the same again: refused
                  EXPECT_EQ(GuidelineRows(dialog.Item(res::IDC_GUIDELINES_HORIZONTAL)),
                            std::vector<std::u16string>{u"25.400, 0.000"});
                  EXPECT_TRUE(dialog.Enabled(res::IDC_GUIDELINE_MODIFY));
                  dialog.SetText(res::IDC_GUIDELINE_Y, u"10");
                  dialog.Click(res::IDC_GUIDELINE_ADD);
                  dialog.Click(IDCANCEL);
              });
    ASSERT_EQ(Page().guidelines->horizontal.size(), 2u);
    EXPECT_NEAR(Page().guidelines->horizontal[0]->x, 1.0, 1e-9);
    EXPECT_NEAR(Page().guidelines->horizontal[1]->y, 10 / 25.4, 1e-9);
    EXPECT_EQ(Actions(), steps);  // no step, and Cancel kept them
}

TEST_F(DialogsTest, GuidelineModifiedToVerticalMovesBetweenTheLists) {
    auto first = std::make_unique<CQZ_MivoGuideline>();
    first->y = 2.0;
    ASSERT_TRUE(Page().guidelines->Add(first));
    auto second = std::make_unique<CQZ_MivoGuideline>();
    second->direction = GUIDELINE_VERTICAL;
    second->x = 3.0;
    ASSERT_TRUE(Page().guidelines->Add(second));
    RunDialog([&] { window_->EditGuidelines(); },
              [&](DialogDriver& dialog) {
                  ClickGuidelineRow(dialog, res::IDC_GUIDELINES_VERTICAL, 0);
                  ClickGuidelineRow(dialog, res::IDC_GUIDELINES_HORIZONTAL, 0);
                  // A click in one list clears the other's selection.
                  EXPECT_EQ(SelectedRow(dialog.Item(res::IDC_GUIDELINES_VERTICAL)), -1);
                  EXPECT_EQ(dialog.Text(res::IDC_GUIDELINE_Y), u"2.000 in");
                  EXPECT_TRUE(dialog.Enabled(res::IDC_GUIDELINE_REMOVE));
                  dialog.Select(res::IDC_GUIDELINE_TYPE, 1);
                  dialog.SetText(res::IDC_GUIDELINE_X, u"1.5");
                  dialog.Click(res::IDC_GUIDELINE_MODIFY);
                  EXPECT_TRUE(GuidelineRows(dialog.Item(res::IDC_GUIDELINES_HORIZONTAL)).empty());
                  EXPECT_EQ(GuidelineRows(dialog.Item(res::IDC_GUIDELINES_VERTICAL)),
                            (std::vector<std::u16string>{u"3.000, 0.000", u"1.500, 2.000"}));
                  EXPECT_EQ(SelectedRow(dialog.Item(res::IDC_GUIDELINES_VERTICAL)), 1);
                  dialog.Click(res::IDC_GUIDELINES_REMOVE_VERTICAL);
                  EXPECT_FALSE(dialog.Enabled(res::IDC_GUIDELINE_MODIFY));
                  dialog.Click(IDOK);
              });
    EXPECT_TRUE(Page().guidelines->horizontal.empty());
    EXPECT_TRUE(Page().guidelines->vertical.empty());
}

}  // namespace
