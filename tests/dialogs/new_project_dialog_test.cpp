// New Project: the free name it proposes, the fixed rows in another unit,
// a typed size checked against the limits in the chosen unit, and what OK
// and Cancel leave among the open documents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/document/data_list.h"
#include "model/document/project_document.h"
#include "resources/resource_ids.h"
#include "tests/dialogs/dialogs_fixture.h"

using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;
using namespace platform;

namespace {

class NewProjectDialogTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        GetMaxMatSize(savedWidth_, savedHeight_);
        // The long side up to 12 inches, the short side up to 5.1; the open
        // document's mat is 4.25 inches across and 3 long.
        SetMaxMatSize(12000, 5100);
        document_->SetMatSizeThousandthsHW(4250, 3000);
    }
    void TearDown() override {
        SetMaxMatSize(savedWidth_, savedHeight_);
        DialogsTest::TearDown();
    }
    size_t OpenDocuments() { return window_->documents->documents.size(); }
    static int CustomSizeRow(DialogDriver& dialog) {
        return static_cast<int>(
                   SendMessageW(dialog.Item(res::IDC_NEW_PROJECT_PAGE_SIZE), CB_GETCOUNT, 0, 0)) -
               1;
    }

private:
    std::int32_t savedWidth_ = 0, savedHeight_ = 0;
};

TEST_F(NewProjectDialogTest, ProposesTheFirstFreeUntitledNameAndAddsTheDocumentOnOk) {
    document_->name = CQZ_String(u"Untitled-1");
    auto third = std::make_unique<PROJECT_DOCUMENT>();
    third->name = CQZ_String(u"Untitled-3");
    window_->documents->AddDocument(std::move(third));
    const size_t before = OpenDocuments();
    std::u16string proposed;
    const auto run = RunDialog([&] { window_->NewProject(); },
                               [&](DialogDriver& dialog) {
                                   EXPECT_EQ(dialog.Caption(), u"New Project");
                                   proposed = dialog.Text(res::IDC_NEW_PROJECT_NAME);
                                   dialog.Click(IDOK);
                               });
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(proposed, u"Untitled-2");
    ASSERT_EQ(OpenDocuments(), before + 1);
    PROJECT_DOCUMENT* made = window_->GetCurrentDocument();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(std::u16string(made->name.view()), u"Untitled-2");
    EXPECT_FALSE(made->pages.empty());

    // Cancel throws the new document away; so does an empty name kept open.
    RunDialog([&] { window_->NewProject(); },
              [&](DialogDriver& dialog) {
                  dialog.SetText(res::IDC_NEW_PROJECT_NAME, u"");
                  dialog.Click(IDOK);
                  EXPECT_TRUE(IsWindowVisible(dialog.window));
                  dialog.Click(IDCANCEL);
              });
    EXPECT_EQ(OpenDocuments(), before + 1);
}

TEST_F(NewProjectDialogTest, TheSixInchRowInMillimetresAndTheChosenMatOnOk) {
    RunDialog([&] { window_->NewProject(); },
              [&](DialogDriver& dialog) {
                  // The open document's 4.25 x 3 row is chosen at first.
                  EXPECT_EQ(
                      SendMessageW(dialog.Item(res::IDC_NEW_PROJECT_PAGE_SIZE), CB_GETCURSEL, 0, 0),
                      2);
                  dialog.Select(res::IDC_NEW_PROJECT_UNITS, 1);
                  dialog.Select(res::IDC_NEW_PROJECT_PAGE_SIZE, 4);
                  EXPECT_EQ(dialog.Text(res::IDC_NEW_PROJECT_WIDTH), u"107.95 mm");
                  EXPECT_EQ(dialog.Text(res::IDC_NEW_PROJECT_HEIGHT), u"152.40 mm");
                  // The separator row stands for the first size.
                  dialog.Select(res::IDC_NEW_PROJECT_PAGE_SIZE, 7);
                  EXPECT_EQ(dialog.Text(res::IDC_NEW_PROJECT_HEIGHT), u"25.40 mm");
                  dialog.Select(res::IDC_NEW_PROJECT_PAGE_SIZE, 4);
                  dialog.Select(res::IDC_NEW_PROJECT_ORIENTATION, 1);
                  dialog.Click(IDOK);
              });
    PROJECT_DOCUMENT* made = window_->GetCurrentDocument();
    ASSERT_NE(made, document_);
    // 4.25 inches across, 6 long.
    EXPECT_EQ(made->matHeight, 4250);
    EXPECT_EQ(made->matWidth, 6000);
    EXPECT_EQ(made->displayUnits, UNITS_MILLIMETRES);
    EXPECT_EQ(made->orientation, MAT_VERTICAL);
    EXPECT_EQ(CQZ_Preferences::Global().last_mat_units, UNITS_MILLIMETRES);
}

TEST_F(NewProjectDialogTest, ATypedSizeAboveTheLimitShowsTheRangeInTheChosenUnit) {
    struct CASE {
        int unitRow;
        std::u16string width;
        std::u16string message;
    };
    const CASE cases[] = {
        {0, u"6", u"The size must be between 1.0 and 5.1 "},
        {2, u"15", u"The size must be between 2.5 and 13.0 "},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.unitRow);
        const size_t before = OpenDocuments();
        const auto run = RunDialog(
            [&] { window_->NewProject(); },
            [&](DialogDriver& dialog) {
                dialog.Select(res::IDC_NEW_PROJECT_UNITS, c.unitRow);
                dialog.Type(res::IDC_NEW_PROJECT_WIDTH, c.width);
                // A typed size that differs picks "Custom Size...".
                EXPECT_EQ(
                    SendMessageW(dialog.Item(res::IDC_NEW_PROJECT_PAGE_SIZE), CB_GETCURSEL, 0, 0),
                    CustomSizeRow(dialog));
                dialog.Click(IDOK);
                EXPECT_TRUE(IsWindowVisible(dialog.window));
            });
        EXPECT_EQ(run.messages, std::vector<std::u16string>{c.message});
        EXPECT_EQ(OpenDocuments(), before);
    }
    // Within the limits the typed size is the new mat.
    RunDialog([&] { window_->NewProject(); },
              [&](DialogDriver& dialog) {
                  dialog.Type(res::IDC_NEW_PROJECT_WIDTH, u"5");
                  dialog.Type(res::IDC_NEW_PROJECT_HEIGHT, u"7.5");
                  dialog.Click(IDOK);
              });
    EXPECT_EQ(window_->GetCurrentDocument()->matHeight, 5000);
    EXPECT_EQ(window_->GetCurrentDocument()->matWidth, 7500);
}

// Enter in the width box runs OK with the box still focused: the hand-over
// moves the focus to the main window, and the box's leaving the focus finds
// the dialog's document handed over.
TEST_F(NewProjectDialogTest, EnterInTheWidthBoxMakesTheProject) {
    const size_t before = OpenDocuments();
    RunDialog([&] { window_->NewProject(); },
              [&](DialogDriver& dialog) {
                  SetFocus(dialog.Item(res::IDC_NEW_PROJECT_WIDTH));
                  SendMessageW(dialog.Item(res::IDC_NEW_PROJECT_WIDTH), EM_SETSEL, 0, -1);
                  headless::TypeText(u"5");
                  headless::PressKey(VK_RETURN);
                  dialog_harness::PumpDialog(dialog.window);
              });
    ASSERT_EQ(OpenDocuments(), before + 1);
    EXPECT_EQ(window_->GetCurrentDocument()->matHeight, 5000);
}

}  // namespace
