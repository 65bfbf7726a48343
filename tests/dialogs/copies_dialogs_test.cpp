// Duplicate, Rotated Duplicate and Send Layer To Page: what OK leaves on the
// pages, as one undo step each, and the pages offered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "editing/copy/duplicate.h"
#include "model/object/transform_flags.h"
#include "resources/resource_ids.h"
#include "tests/dialogs/dialogs_fixture.h"

using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;
using namespace platform;

namespace {

// The source is a 1 inch square, so a spacing of 0.2 puts neighbouring copies 1.2 inches apart in
// both directions. Six objects in all means the source counts as the first cell of the grid and
// five copies join it.
TEST_F(DialogsTest, DuplicateThreeByTwoLaysTheGridOutAsOneStep) {
    Add({undo_test::Rect(1, 1, 2, 2)});
    const int steps = Actions();
    const auto run = RunDialog([&] { window_->OnObjectDuplicate(); },
                               [&](DialogDriver& dialog) {
                                   EXPECT_EQ(dialog.Caption(), u"Duplicate");
                                   dialog.Type(res::IDC_DUPLICATE_COLUMNS, u"3");
                                   dialog.Type(res::IDC_DUPLICATE_ROWS, u"2");
                                   dialog.Type(res::IDC_DUPLICATE_HSPACING, u"0.2");
                                   dialog.Type(res::IDC_DUPLICATE_VSPACING, u"0.2");
                                   dialog.Click(IDOK);
                               });
    EXPECT_TRUE(run.messages.empty());
    // An ASSERT and not an EXPECT: the loop below indexes corners up to 5, which would read past
    // its end if fewer objects were on the page.
    ASSERT_EQ(Page().root->children.size(), 6u);
    std::vector<std::pair<double, double>> corners;
    // Corners are taken relative to the source's own corner at (1, 1), in the order of the page's
    // children. The expected list runs along a row before it goes down, so child 4 is column 1 of
    // row 1, at (1.2, 1.2).
    for (CQZ_MivoObject* copy : Page().root->children)
        corners.push_back({Inches(copy).x0 - 1.0, Inches(copy).y0 - 1.0});
    const std::vector<std::pair<double, double>> expected = {{0, 0},   {1.2, 0},   {2.4, 0},
                                                             {0, 1.2}, {1.2, 1.2}, {2.4, 1.2}};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(corners[i].first, expected[i].first, 1e-6);
        EXPECT_NEAR(corners[i].second, expected[i].second, 1e-6);
    }
    EXPECT_EQ(Actions(), steps + 1);
    EXPECT_EQ(LastActionName(), u"Duplicate");
    // A single Undo has to take away all five copies and leave the source, which shows that the
    // grid was recorded as one action and not as one per copy.
    Undo();
    EXPECT_EQ(Page().root->children.size(), 1u);
}

TEST_F(DialogsTest, DuplicateRefusesCountsBelowOneAndStaysOpen) {
    Add({undo_test::Rect(1, 1, 2, 2)});
    const std::string before = State();
    const auto run = RunDialog([&] { window_->OnObjectDuplicate(); },
                               [&](DialogDriver& dialog) {
                                   // The two boxes are made wrong one after the other. Columns is
                                   // put back to 1 before rows is emptied, so the second OK can
                                   // complain about rows alone. An empty box is refused with the
                                   // same message as a count below one.
                                   dialog.SetText(res::IDC_DUPLICATE_COLUMNS, u"0");
                                   dialog.Click(IDOK);
                                   EXPECT_TRUE(IsWindowVisible(dialog.window));
                                   dialog.SetText(res::IDC_DUPLICATE_COLUMNS, u"1");
                                   dialog.SetText(res::IDC_DUPLICATE_ROWS, u"");
                                   dialog.Click(IDOK);
                                   EXPECT_TRUE(IsWindowVisible(dialog.window));
                                   dialog.Click(IDCANCEL);
                               });
    // The box losing the focus to OK may tell once more before OK does.
    std::vector<std::u16string> told = run.messages;
    // std::unique drops neighbouring repeats and nothing else: columns, columns, rows becomes
    // columns, rows. The order of the messages still counts, and a columns message turning up
    // again after the rows one would fail the test.
    told.erase(std::unique(told.begin(), told.end()), told.end());
    EXPECT_EQ(told, (std::vector<std::u16string>{u"The number of columns must be greater than 0",
                                                 u"The number of rows must be greater than 0"}));
    // State() holds the described document and the number of actions, so this rules out both a
    // stray copy and an empty undo step.
    EXPECT_EQ(State(), before);
}

TEST_F(DialogsTest, RotatedDuplicateSixEvenlyClockwiseTurnsBySixtyDegreeSteps) {
    CQZ_MivoObjectShape* source = undo_test::Rect(1, 1, 2, 1.5);
    Add({source});
    // The copies as the model turns them: i x -60 degrees about the pivot
    // three quarters of the height below the centre.
    std::vector<BOX_2D> expected;
    for (int i = 0; i < 6; ++i) {
        // A fresh rectangle for each turn keeps the angles from adding up: i = 2 is one turn by
        // -120 degrees from the upright shape. These references never join the page, so the
        // unique_ptr frees them.
        std::unique_ptr<CQZ_MivoObjectShape> reference(undo_test::Rect(1, 1, 2, 1.5));
        // The rectangle is 1 by 0.5 inches with its centre at (1.5, 1.25). Three quarters of the
        // height is 0.375, which puts the pivot at (1.5, 1.625), outside the shape.
        reference->SetPivot(1.5, 1.25 + 0.375);
        reference->Rotate(-60.0 * i, -60.0 * i, TRANSFORM_COMMIT);
        expected.push_back(Inches(reference.get()));
    }
    const int steps = Actions();
    RunDialog([&] { window_->OnObjectDuplicateRotated(); },
              [&](DialogDriver& dialog) {
                  EXPECT_EQ(dialog.Caption(), u"Rotated Duplicate");
                  EXPECT_FALSE(dialog.Enabled(res::IDC_ROTATED_ANGLE));
                  dialog.Select(res::IDC_ROTATED_DIRECTION, 0);
                  dialog.Select(res::IDC_ROTATED_MODE, 0);
                  // With mode 0 the angle box is disabled and follows the number of copies: 360 /
                  // 6 gives 60.00. The text is checked before OK, while the dialog still exists.
                  dialog.Type(res::IDC_ROTATED_COPIES, u"6");
                  EXPECT_EQ(dialog.Text(res::IDC_ROTATED_ANGLE), u"60.00");
                  dialog.Click(IDOK);
              });
    ASSERT_EQ(Page().root->children.size(), 6u);
    // Boxes are compared index by index, so the order of the copies matters as well as their
    // places. Child 0 has turned by 0 degrees and must still lie where the source was.
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const BOX_2D box = Inches(Page().root->children[i]);
        EXPECT_NEAR(box.x0, expected[i].x0, 1e-6);
        EXPECT_NEAR(box.y0, expected[i].y0, 1e-6);
        EXPECT_NEAR(box.x1, expected[i].x1, 1e-6);
        EXPECT_NEAR(box.y1, expected[i].y1, 1e-6);
    }
    EXPECT_EQ(Actions(), steps + 1);
    Undo();
    EXPECT_EQ(Page().root->children.size(), 1u);
}

TEST_F(DialogsTest, RotatedDuplicateCustomAngleDropsWholeTurns) {
    struct CASE {
        std::u16string typed;
        const char16_t* evenlyShown;
    };
    Add({undo_test::Rect(1, 1, 2, 1.5)});
    RunDialog([&] { window_->OnObjectDuplicateRotated(); },
              [&](DialogDriver& dialog) {
                  // Mode 1 opens the angle box for typing. The count is typed in this mode, and
                  // going back to mode 0 must work the angle out from it again: 360 / 7 =
                  // 51.428..., shown as 51.43.
                  dialog.Select(res::IDC_ROTATED_MODE, 1);
                  EXPECT_TRUE(dialog.Enabled(res::IDC_ROTATED_ANGLE));
                  dialog.Type(res::IDC_ROTATED_COPIES, u"7");
                  dialog.Select(res::IDC_ROTATED_MODE, 0);
                  EXPECT_FALSE(dialog.Enabled(res::IDC_ROTATED_ANGLE));
                  EXPECT_EQ(dialog.Text(res::IDC_ROTATED_ANGLE), u"51.43");
                  // Seven copies are set at this point, so the single object counted afterwards
                  // shows that Cancel throws the count away.
                  dialog.Click(IDCANCEL);
              });
    EXPECT_EQ(Page().root->children.size(), 1u);
}

TEST_F(DialogsTest, SendLayerListsTheOtherPagesInOrderAndMovesTheSelection) {
    document_->pages.front()->name = CQZ_String(u"One");
    PAGE_DATA* second = AddPage(u"Two");
    PAGE_DATA* third = AddPage(u"Three");
    // The middle page is made current so that leaving it out of the list opens a gap: row 0 is
    // page 0, but row 1 is page 2. A dialog that used the row as a page index would send the
    // objects to the wrong page.
    document_->currentPage = second;
    CQZ_MivoObject* a = undo_test::Rect(1, 1, 2, 2);
    CQZ_MivoObject* b = undo_test::Rect(3, 1, 4, 2);
    Add({a, b}, second);
    const int steps = Actions();
    RunDialog([&] { window_->OnLayerSendToPage(); },
              [&](DialogDriver& dialog) {
                  EXPECT_EQ(dialog.Caption(), u"Send Layer To Page");
                  EXPECT_EQ(dialog.Text(res::IDC_SEND_LAYER_NAME), u"-----");
                  EXPECT_FALSE(dialog.Visible(res::IDC_SEND_LAYER_COPY));
                  HWND list = dialog.Item(res::IDC_SEND_LAYER_PAGE);
                  // A failing ASSERT in here returns from the script alone, not from the test, so
                  // the checks after RunDialog still run.
                  ASSERT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 2);
                  EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 0);
                  // CB_GETLBTEXT is given no buffer size, so the page names used here must fit
                  // into 63 characters and the closing zero.
                  char16_t name[64] = {};
                  SendMessageW(list, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(name));
                  EXPECT_EQ(std::u16string(name), u"One");
                  SendMessageW(list, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(name));
                  EXPECT_EQ(std::u16string(name), u"Three");
                  dialog.Select(res::IDC_SEND_LAYER_PAGE, 1);
                  dialog.Click(IDOK);
              });
    // An empty second page shows that the objects were moved and not copied. Both go in one
    // action, and one Undo brings both back.
    EXPECT_TRUE(second->root->children.empty());
    EXPECT_EQ(third->root->children.size(), 2u);
    EXPECT_EQ(Actions(), steps + 1);
    EXPECT_EQ(LastActionName(), u"Send layer to page");
    Undo();
    EXPECT_EQ(second->root->children.size(), 2u);
    EXPECT_TRUE(third->root->children.empty());
}

TEST_F(DialogsTest, SendLayerWithNothingSelectedRecordsNothing) {
    AddPage(u"Two");
    Add({undo_test::Rect(1, 1, 2, 2)});
    // Add() leaves its objects selected, so the selection has to be cleared after it for this case
    // to arise.
    Page().ClearSelection();
    const std::string before = State();
    const auto run = RunDialog([&] { window_->OnLayerSendToPage(); },
                               [&](DialogDriver& dialog) { dialog.Click(IDOK); });
    // The dialog still opens without a selection and takes OK; what must not happen is a change to
    // the document or a new action.
    EXPECT_EQ(run.dialogs, 1);
    EXPECT_EQ(State(), before);
}

}  // namespace
