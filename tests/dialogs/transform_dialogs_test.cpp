// The Move, Rotate and Scale dialogs on the live selection: Apply shows the
// change, OK records one step, Cancel leaves no trace; a box without a
// number keeps its value, and an axis without extent is never scaled.
#include <gtest/gtest.h>

#include <cmath>

#include "resources/resource_ids.h"
#include "tests/dialogs/dialogs_fixture.h"

using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;
using namespace platform;

namespace {

// Tolerance in inches for positions that are only moved. Rotated bounds are compared with a looser
// 1e-3 further down.
constexpr double kNear = 1e-6;

// Relative offsets count from where the square stood when the dialog opened, not from the last
// Apply. The square starts with its left edge at 1; two applies of 1 inch and the OK still end at
// 2.0, where adding up would give 4.0. Cancel goes back to 1.0, however many applies came before.
TEST_F(DialogsTest, MoveRelativeAppliesFromTheOpeningPositionAsOneStep) {
    struct CASE {
        const char* label;
        int applies;
        std::uint32_t closeWith;
        double expectedLeft;  // inches
        int steps;            // added to the history
    };
    const CASE cases[] = {
        {"Apply twice, then OK", 2, IDOK, 2.0, 1},
        {"OK at once", 0, IDOK, 2.0, 1},
        {"Cancel after applies", 3, IDCANCEL, 1.0, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        Page().ClearSelection();
        // Each case starts on an empty page, but the history runs on from case to case. Steps are
        // therefore compared with a count taken inside the loop.
        while (!Page().root->children.empty())
            Page().DeleteObject(Page().root->children.back(), nullptr, nullptr);
        CQZ_MivoObject* square = undo_test::Rect(1, 1, 2, 2);
        Add({square});
        // Counted after the square is added, so that the difference holds only what the dialog
        // records.
        const int before = Actions();
        const auto run = RunDialog([&] { window_->OnObjectMove(); },
                                   [&](DialogDriver& dialog) {
                                       EXPECT_EQ(dialog.Caption(), u"Move");
                                       // Mode 1 reads the boxes as offsets. It has to be chosen
                                       // before typing, because a change of mode converts what the
                                       // boxes hold.
                                       dialog.Select(res::IDC_MOVE_MODE, 1);
                                       dialog.Type(res::IDC_MOVE_X, u"1");
                                       dialog.Type(res::IDC_MOVE_Y, u"0");
                                       for (int i = 0; i < c.applies; ++i)
                                           dialog.Click(res::IDC_MOVE_APPLY);
                                       // Checked while the dialog is still open: Apply alone must
                                       // move the square. Without an apply there is nothing to see
                                       // before OK.
                                       if (c.applies > 0) {
                                           EXPECT_NEAR(Inches(square).x0, 2.0, kNear);
                                       }
                                       dialog.Click(c.closeWith);
                                   });
        // The expectations inside the callback count only if the callback ran, so the number of
        // dialogs is checked as well.
        EXPECT_EQ(run.dialogs, 1);
        EXPECT_NEAR(Inches(square).x0, c.expectedLeft, kNear);
        EXPECT_NEAR(Inches(square).y0, 1.0, kNear);
        EXPECT_EQ(Actions(), before + c.steps);
        // Undo belongs only to the cases that recorded a step; after Cancel it would take back
        // something older than the dialog.
        if (c.steps == 1) {
            EXPECT_EQ(LastActionName(), u"Move object");
            Undo();
            EXPECT_NEAR(Inches(square).x0, 1.0, kNear);
        }
    }
    // The window remembers mode and values between runs. Emptying the memory keeps them from
    // reaching a later dialog.
    window_->transformDialogMemory = {};
}

TEST_F(DialogsTest, MoveOffsetsStartAtZeroAndModesNameTheSamePlace) {
    CQZ_MivoObject* square = undo_test::Rect(1, 2, 2, 3);
    Add({square});
    // Relative remembered: the boxes open at zero, OK at once moves nothing.
    window_->transformDialogMemory.moveMode = 1;
    // An offset of zero is no change, so the count has to be the same after OK: no empty step may
    // land in the history.
    const int steps = Actions();
    RunDialog([&] { window_->OnObjectMove(); },
              [&](DialogDriver& dialog) {
                  EXPECT_EQ(dialog.Text(res::IDC_MOVE_X), u"0.000 in");
                  EXPECT_EQ(dialog.Text(res::IDC_MOVE_Y), u"0.000 in");
                  dialog.Click(IDOK);
              });
    EXPECT_NEAR(Inches(square).x0, 1.0, kNear);
    EXPECT_NEAR(Inches(square).y0, 2.0, kNear);
    EXPECT_EQ(Actions(), steps);
    // Switching the mode converts the boxes between position and offset.
    RunDialog([&] { window_->OnObjectMove(); },
              [&](DialogDriver& dialog) {
                  // Mode 0 shows the position of the top-left corner, here 1 and 2. Typing 1.5 and
                  // going back to offsets gives 1.5 - 1.0 = 0.5 across and 2.0 - 2.0 = 0 down, so
                  // both modes describe the same target.
                  dialog.Select(res::IDC_MOVE_MODE, 0);
                  EXPECT_EQ(dialog.Text(res::IDC_MOVE_X), u"1.000 in");
                  EXPECT_EQ(dialog.Text(res::IDC_MOVE_Y), u"2.000 in");
                  dialog.Type(res::IDC_MOVE_X, u"1.5");
                  dialog.Select(res::IDC_MOVE_MODE, 1);
                  EXPECT_EQ(dialog.Text(res::IDC_MOVE_X), u"0.500 in");
                  EXPECT_EQ(dialog.Text(res::IDC_MOVE_Y), u"0.000 in");
                  dialog.Click(IDOK);
              });
    EXPECT_NEAR(Inches(square).x0, 1.5, kNear);
    EXPECT_NEAR(Inches(square).y0, 2.0, kNear);
    window_->transformDialogMemory = {};
}

// One bad box must not hold back the other: "abc" falls back to the opening 1.000 in, while the 3
// beside it is applied in the same click.
TEST_F(DialogsTest, MoveBoxWithoutANumberKeepsItsValueAndIsNotApplied) {
    CQZ_MivoObject* square = undo_test::Rect(1, 1, 2, 2);
    Add({square});
    RunDialog([&] { window_->OnObjectMove(); },
              [&](DialogDriver& dialog) {
                  dialog.Select(res::IDC_MOVE_MODE, 0);
                  dialog.SetText(res::IDC_MOVE_X, u"abc");
                  dialog.SetText(res::IDC_MOVE_Y, u"3");
                  dialog.Click(res::IDC_MOVE_APPLY);
                  EXPECT_EQ(dialog.Text(res::IDC_MOVE_X), u"1.000 in");
                  dialog.Click(IDOK);
              });
    EXPECT_NEAR(Inches(square).x0, 1.0, kNear);
    EXPECT_NEAR(Inches(square).y0, 3.0, kNear);
    // The right edge is not compared with a number above, so it is at least checked for not having
    // become NaN or infinite.
    EXPECT_TRUE(std::isfinite(Inches(square).x1));
}

// The bar is 2 wide and 0.5 high. If the three applies and the OK added up, four quarter turns
// would bring back that shape; a single turn from the opening state leaves it 0.5 wide and 2 high.
TEST_F(DialogsTest, RotateAppliedThreeTimesTurnsOnceAndUndoesInOneStep) {
    CQZ_MivoObject* bar = undo_test::Rect(1, 1, 3, 1.5);
    Add({bar});
    const BOX_2D before = Inches(bar);
    const int steps = Actions();
    RunDialog([&] { window_->OnObjectRotate(); },
              [&](DialogDriver& dialog) {
                  dialog.Select(res::IDC_ROTATE_MODE, 0);
                  // Mode 0 takes a single angle, so the second box is hidden.
                  EXPECT_FALSE(dialog.Visible(res::IDC_ROTATE_SECOND));
                  dialog.Type(res::IDC_ROTATE_FIRST, u"90");
                  for (int i = 0; i < 3; ++i) dialog.Click(res::IDC_ROTATE_APPLY);
                  dialog.Click(IDOK);
              });
    // Turned a quarter once about its centre: 0.5 wide, 2 high.
    const BOX_2D after = Inches(bar);
    EXPECT_NEAR(after.x1 - after.x0, 0.5, 1e-3);
    EXPECT_NEAR(after.y1 - after.y0, 2.0, 1e-3);
    // The centre across was (1 + 3) / 2 = 2 and must stay there; turning about a corner would
    // shift it.
    EXPECT_NEAR((after.x0 + after.x1) / 2, 2.0, 1e-3);
    EXPECT_EQ(Actions(), steps + 1);
    EXPECT_EQ(LastActionName(), u"Rotate object");
    Undo();
    // One undo has to take back all three applies and the OK together.
    EXPECT_NEAR(Inches(bar).x1 - Inches(bar).x0, before.x1 - before.x0, 1e-6);
    window_->transformDialogMemory = {};
}

TEST_F(DialogsTest, ScaleKeepsAnAxisWithoutExtentAndBoxesWithoutNumbers) {
    struct CASE {
        const char* label;
        int mode;
        std::u16string width, height;
        bool keep;
        double expectedHeight;  // inches, of the 2 inch vertical line
    };
    // The line runs from (1, 1) to (1, 3), so only its height of 2 can scale. 50 % gives 1.0 and
    // 25 % gives 0.5. A typed width of 3 has no width to be compared with, so even with
    // proportions kept the height stays 2.0. "none" is no number and leaves the height at 2.0 too.
    const CASE cases[] = {
        {"50 % of a vertical line", 1, u"50", u"50", false, 1.0},
        {"50 % kept in proportion", 1, u"50", u"50", true, 1.0},
        {"width typed with proportions followed", 0, u"3", u"", true, 2.0},
        {"height without a number", 0, u"1", u"none", false, 2.0},
        {"zero width percentage", 1, u"0", u"25", false, 0.5},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        Page().ClearSelection();
        while (!Page().root->children.empty())
            Page().DeleteObject(Page().root->children.back(), nullptr, nullptr);
        // Emptied for each case, or the mode and the values of the case before would be in the
        // boxes when the dialog opens.
        window_->transformDialogMemory = {};
        CQZ_MivoObjectShape* line = undo_test::Rect(1, 1, 1, 3);
        Add({line});
        RunDialog([&] { window_->OnObjectScale(); },
                  [&](DialogDriver& dialog) {
                      dialog.Check(res::IDC_SCALE_KEEP_PROPORTIONS, c.keep);
                      dialog.Select(res::IDC_SCALE_MODE, c.mode);
                      if (c.mode == 1) {
                          // No extent across: shown as 100 %, not as a division by zero.
                          EXPECT_EQ(dialog.Text(res::IDC_SCALE_WIDTH), u"100.000 %");
                      }
                      dialog.Type(res::IDC_SCALE_WIDTH, c.width);
                      // An empty height means that the box is left alone, so that whatever the
                      // typed width did to it is what gets applied.
                      if (!c.height.empty()) dialog.SetText(res::IDC_SCALE_HEIGHT, c.height);
                      // Apply followed by OK also shows that percentages count from the opening
                      // size: 50 % taken twice would leave 0.5 instead of 1.0.
                      dialog.Click(res::IDC_SCALE_APPLY);
                      dialog.Click(IDOK);
                  });
        const BOX_2D box = Inches(line);
        for (double v : {box.x0, box.y0, box.x1, box.y1}) EXPECT_TRUE(std::isfinite(v));
        // The width stays zero in every case, even where 3 inches or 0 % was typed.
        EXPECT_NEAR(box.x1 - box.x0, 0.0, 1e-6);
        EXPECT_NEAR(box.y1 - box.y0, c.expectedHeight, 1e-6);
        EXPECT_NEAR(box.x0, 1.0, 1e-6);
        EXPECT_NEAR(box.y0, 1.0, 1e-6);
    }
    window_->transformDialogMemory = {};
}

// The objects differ in size, so one common factor could not serve both: a goes from 1 x 2 to 2 x
// 1, b from 0.5 x 0.5 to 2 x 1. Each keeps its own top-left corner.
TEST_F(DialogsTest, ScaleIndividuallyGivesEveryObjectTheSizeAtItsOwnCorner) {
    CQZ_MivoObject* a = undo_test::Rect(1, 1, 2, 3);
    CQZ_MivoObject* b = undo_test::Rect(4, 2, 4.5, 2.5);
    Add({a, b});
    RunDialog([&] { window_->OnObjectScale(); },
              [&](DialogDriver& dialog) {
                  dialog.Select(res::IDC_SCALE_MODE, 0);
                  dialog.Check(res::IDC_SCALE_INDIVIDUALLY, true);
                  dialog.Type(res::IDC_SCALE_WIDTH, u"2");
                  dialog.Type(res::IDC_SCALE_HEIGHT, u"1");
                  dialog.Click(IDOK);
              });
    struct EXPECTED {
        CQZ_MivoObject* object;
        double left, top;
    };
    for (const EXPECTED& e : {EXPECTED{a, 1, 1}, EXPECTED{b, 4, 2}}) {
        const BOX_2D box = Inches(e.object);
        EXPECT_NEAR(box.x0, e.left, 1e-6);
        EXPECT_NEAR(box.y0, e.top, 1e-6);
        EXPECT_NEAR(box.x1 - box.x0, 2.0, 1e-6);
        EXPECT_NEAR(box.y1 - box.y0, 1.0, 1e-6);
    }
    EXPECT_EQ(LastActionName(), u"Scale object");
    window_->transformDialogMemory = {};
}

TEST_F(DialogsTest, RotateSkewShowsTheSecondBoxAndCancelRestores) {
    CQZ_MivoObject* square = undo_test::Rect(1, 1, 2, 2);
    Add({square});
    // The whole state is kept as text, so that Cancel is compared in everything the text covers
    // and not only in the bounds.
    const std::string before = State();
    RunDialog([&] { window_->OnObjectRotate(); },
              [&](DialogDriver& dialog) {
                  dialog.Select(res::IDC_ROTATE_MODE, 1);
                  EXPECT_TRUE(dialog.Visible(res::IDC_ROTATE_SECOND));
                  dialog.Type(res::IDC_ROTATE_FIRST, u"30");
                  dialog.Type(res::IDC_ROTATE_SECOND, u"0");
                  dialog.Click(res::IDC_ROTATE_APPLY);
                  // Skewed across: wider than it was, as high.
                  EXPECT_GT(Inches(square).x1 - Inches(square).x0, 1.2);
                  EXPECT_NEAR(Inches(square).y1 - Inches(square).y0, 1.0, 1e-6);
                  dialog.Click(IDCANCEL);
              });
    EXPECT_EQ(State(), before);
    // The mode and the values are kept for the next run.
    EXPECT_EQ(window_->transformDialogMemory.rotateMode, 1);
    // Cancel takes back the change to the square but not the memory of the dialog. The angle is
    // kept in degrees as typed, hence the exact comparison.
    EXPECT_EQ(window_->transformDialogMemory.rotateFirst, 30.0);
    window_->transformDialogMemory = {};
}

TEST_F(DialogsTest, ScaleHalfOnAllPagesIsOneStep) {
    CQZ_MivoObject* here = undo_test::Rect(1, 1, 3, 3);
    Add({here});
    PAGE_DATA* other = AddPage(u"Second");
    CQZ_MivoObject* there = undo_test::Rect(2, 2, 6, 4);
    Add({there}, other);
    // The object on the second page is deselected on purpose: All Pages has to reach it without a
    // selection.
    other->ClearSelection();
    const int steps = Actions();
    RunDialog([&] { window_->OnObjectScale(); },
              [&](DialogDriver& dialog) {
                  dialog.Select(res::IDC_SCALE_MODE, 1);
                  dialog.Type(res::IDC_SCALE_WIDTH, u"50");
                  dialog.Type(res::IDC_SCALE_HEIGHT, u"50");
                  dialog.Check(res::IDC_SCALE_ALL_PAGES, true);
                  dialog.Click(IDOK);
              });
    // Objects on two pages change, yet the history may grow by one only. The single Undo below has
    // to restore both widths, 2 and 4.
    EXPECT_EQ(Actions(), steps + 1);
    EXPECT_EQ(LastActionName(), u"Scale object");
    const BOX_2D a = Inches(here), b = Inches(there);
    EXPECT_NEAR(a.x1 - a.x0, 1.0, 1e-6);
    EXPECT_NEAR(a.x0, 1.0, 1e-6);
    // Halved about its own top-left corner.
    EXPECT_NEAR(b.x1 - b.x0, 2.0, 1e-6);
    EXPECT_NEAR(b.y1 - b.y0, 1.0, 1e-6);
    EXPECT_NEAR(b.x0, 2.0, 1e-6);
    EXPECT_NEAR(b.y0, 2.0, 1e-6);
    Undo();
    EXPECT_NEAR(Inches(here).x1 - Inches(here).x0, 2.0, 1e-6);
    EXPECT_NEAR(Inches(there).x1 - Inches(there).x0, 4.0, 1e-6);
    window_->transformDialogMemory = {};
}

TEST_F(DialogsTest, NoDialogOpensWithoutAPage) {
    Add({undo_test::Rect(1, 1, 2, 2)});
    // An object was added first, so it is the missing page and not an empty document that keeps
    // the dialogs closed.
    document_->currentPage = nullptr;
    for (auto command :
         {&CQZ_MivoWorkspaceUI::OnObjectMove, &CQZ_MivoWorkspaceUI::OnObjectRotate,
          &CQZ_MivoWorkspaceUI::OnObjectScale, &CQZ_MivoWorkspaceUI::OnObjectDuplicate,
          &CQZ_MivoWorkspaceUI::OnObjectDuplicateRotated}) {
        const auto run = RunDialog([&] { (window_.get()->*command)(); }, [](DialogDriver&) {});
        EXPECT_EQ(run.dialogs, 0);
    }
    // The page is put back before the last command. Otherwise the missing page, not the missing
    // second one, could be what stops it.
    document_->currentPage = document_->pages.front().get();
    // Send Layer To Page needs a second page.
    EXPECT_EQ(RunDialog([&] { window_->OnLayerSendToPage(); }, [](DialogDriver&) {}).dialogs, 0);
}

}  // namespace
