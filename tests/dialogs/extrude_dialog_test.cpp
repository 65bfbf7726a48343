// The 3D Extrude dialog on a real page: it previews at once, Cancel leaves
// no trace, OK adds one top-level "3D Extrude" below the selection's layer
// as one step that Undo removes, and an empty offset does nothing.
#include <gtest/gtest.h>

#include "platform/winsys/headless/headless.h"
#include "dialogs/effects/extrude_dialog.h"
#include "resources/resource_ids.h"
#include "tests/dialogs/dialogs_fixture.h"
#include "tests/support/image_compare.h"
#include "workspace/window/effect_dialogs.h"

using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;
using namespace platform;

namespace {

// Runs the extrude dialog on a page with real objects, mostly through Run3DExtrude and once by
// building the dialog directly to read its fields. The preview is counted in the mat view, while
// the result is looked for among the page's layers and in the history. The script callback acts
// while the dialog is modal, so what depends on the open dialog is noted there and checked
// afterwards.
class ExtrudeDialogTest : public DialogsTest {
protected:
    CQZ_MivoObject* AddSquare() {
        CQZ_MivoObject* square = undo_test::Rect(1, 1, 3, 3);
        Add({square});
        return square;
    }
    size_t Shown() { return window_->matView.frontObjects.size(); }
    static bool Ended(DialogDriver& dialog) {
        // The owner stays disabled while the dialog is modal, so an enabled owner means the run
        // has ended.
        return IsWindowEnabled(GetWindow(dialog.window, GW_OWNER)) != 0;
    }
};

TEST_F(ExtrudeDialogTest, OpensWithTheDefaultsAndPreviewsAtOnceAndCancelLeavesNoTrace) {
    AddSquare();
    // Taken after the square is added, so the later comparison covers what the dialog does and
    // nothing else.
    const std::string before = State();
    RunDialog([&] { window_->Run3DExtrude(); },
              [&](DialogDriver& dialog) {
                  EXPECT_EQ(dialog.Caption(), u"3D Extrude");
                  EXPECT_EQ(dialog.Text(res::IDC_EXTRUDE_X_OFFSET), u"1.000 in");
                  EXPECT_EQ(dialog.Text(res::IDC_EXTRUDE_Y_OFFSET), u"1.000 in");
                  EXPECT_EQ(dialog.Text(res::IDC_EXTRUDE_DEPTH), u"0.500 in");
                  EXPECT_EQ(IsDlgButtonChecked(dialog.window, res::IDC_EXTRUDE_AUTO_PREVIEW),
                            BST_CHECKED);
                  EXPECT_EQ(Shown(), 1u);
                  // The body on the mat, behind nothing: a picture of it.
                  window_->matView.RedrawView(MAT_REDRAW_BACKGROUND);
                  cairo_surface_t* picture = window_->matView.screenSurface.surface;
                  // The surface is used next, so a null one ends the script here. ASSERT leaves
                  // the lambda, not the test.
                  ASSERT_NE(picture, nullptr);
                  // Cairo may still hold drawing back, and the flush completes it before the
                  // pixels are compared.
                  cairo_surface_flush(picture);
                  EXPECT_TRUE(testing_support::MatchesExpectedImage(
                      picture, "dialogs/extrude_preview_on_mat.png"));
                  // A negative offset is valid: the preview is replaced, not dropped.
                  dialog.Type(res::IDC_EXTRUDE_X_OFFSET, u"-1");
                  EXPECT_EQ(Shown(), 1u);
                  dialog.Click(IDCANCEL);
              });
    EXPECT_EQ(Shown(), 0u);
    EXPECT_EQ(State(), before);
}

TEST_F(ExtrudeDialogTest, OkAddsOneTopLevelBodyBelowTheSelectionsLayerThatUndoRemoves) {
    CQZ_MivoObject* back = undo_test::Rect(5, 5, 6, 6);
    CQZ_MivoObject* square = undo_test::Rect(1, 1, 3, 3);
    // The order sets the layers: back at index 0, square at index 1. With an object below the
    // square, the test can tell where the body is inserted.
    Add({back, square});
    Page().ClearSelection();
    // Selects the square alone, so that back cannot widen the body's box.
    GetPageSelection(&Page())->Add(square, false, false);
    const std::string before = State();
    const int steps = Actions();
    bool closed = false;
    RunDialog([&] { window_->Run3DExtrude(); },
              [&](DialogDriver& dialog) {
                  dialog.Click(IDOK);
                  closed = Ended(dialog);
              });
    EXPECT_TRUE(closed);
    EXPECT_EQ(Shown(), 0u);
    // One step for the whole result, so that a single Undo is enough below.
    ASSERT_EQ(Actions(), steps + 1);
    EXPECT_EQ(LastActionName(), u"3D Extrude");
    const auto& layers = Page().root->children;
    // Checked before indexing: two layers from the start and one new body.
    ASSERT_EQ(layers.size(), 3u);
    // Square at index 1: the body goes in at index 0, a top-level object.
    CQZ_MivoObject* body = layers[0];
    EXPECT_EQ(body->name.ToUtf8String(), "3D Extrude");
    EXPECT_EQ(layers[1], back);
    EXPECT_EQ(layers[2], square);
    EXPECT_EQ(body->fillType, 1);
    // The body covers the square swept half an inch right and down.
    const BOX_2D box = Inches(body);
    // The square runs from 1 to 3, and the default depth of 0.5 takes the far edges to 3.5. The
    // offsets of 1 inch are not added as lengths, which would give 4.
    EXPECT_NEAR(box.x0, 1.0, 0.02);
    EXPECT_NEAR(box.y0, 1.0, 0.02);
    EXPECT_NEAR(box.x1, 3.5, 0.02);
    EXPECT_NEAR(box.y1, 3.5, 0.02);
    // The selection stays as it was.
    EXPECT_EQ(GetPageSelection(&Page())->objects, std::vector<CQZ_MivoObject*>{square});
    Undo();
    EXPECT_EQ(Page().root->children.size(), 2u);
    // The undone step still affects the history part of the text, so the comparison stops at the
    // last "steps".
    EXPECT_EQ(State().substr(0, State().rfind("steps")), before.substr(0, before.rfind("steps")));
}

TEST_F(ExtrudeDialogTest, AnEmptyOffsetDoesNothingAndAutoPreviewOffWaitsForUpdate) {
    AddSquare();
    const std::string before = State();
    bool stayedOpen = false;
    RunDialog([&] { window_->Run3DExtrude(); },
              [&](DialogDriver& dialog) {
                  // The first run turns the option off and cancels, to show in the second run that
                  // the choice is not remembered, unlike the shared flag of the effect dialogs.
                  dialog.Check(res::IDC_EXTRUDE_AUTO_PREVIEW, false);
                  dialog.Click(IDCANCEL);
              });
    RunDialog([&] { window_->Run3DExtrude(); },
              [&](DialogDriver& dialog) {
                  // Auto Preview starts on every time the dialog opens.
                  EXPECT_EQ(IsDlgButtonChecked(dialog.window, res::IDC_EXTRUDE_AUTO_PREVIEW),
                            BST_CHECKED);
                  dialog.Check(res::IDC_EXTRUDE_AUTO_PREVIEW, false);
                  // The preview made on opening is removed by hand, so that a count of 0 after the
                  // next change proves nothing was redrawn.
                  window_->ShowPreviewObjects({});
                  dialog.Check(res::IDC_EXTRUDE_PERSPECTIVE, true);
                  EXPECT_EQ(Shown(), 0u);
                  dialog.Click(res::IDC_EXTRUDE_UPDATE_PREVIEW);
                  EXPECT_EQ(Shown(), 1u);
                  window_->ShowPreviewObjects({});
                  // Set as text with the mat already cleared: the update that follows must add no
                  // preview for an empty offset.
                  dialog.SetText(res::IDC_EXTRUDE_X_OFFSET, u"");
                  dialog.Click(res::IDC_EXTRUDE_UPDATE_PREVIEW);
                  EXPECT_EQ(Shown(), 0u);
                  dialog.Click(IDOK);
                  // Noted before the Cancel below, which ends the run and would hide whether OK
                  // had closed it.
                  stayedOpen = !Ended(dialog);
                  dialog.Click(IDCANCEL);
              });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(State(), before);
}

TEST_F(ExtrudeDialogTest, TheSpinArrowsFollowTheDocumentUnit) {
    AddSquare();
    struct CASE {
        std::int32_t unit;
        const char16_t* shownX;
        double offsetMin, offsetMax, offsetStep, depthMax, depthStep;
    };
    // The shown values are conversions of one inch (25.4 mm, 2.54 cm), but limits and steps are
    // set per unit: 100 in inches against 1000 in both millimetres and centimetres.
    const CASE cases[] = {
        {0, u"1.000 in", -100, 100, 0.2, 100, 0.2},
        {1, u"25.400 mm", -1000, 1000, 1, 1000, 1},
        {2, u"2.540 cm", -1000, 1000, 0.5, 1000, 0.5},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.unit);
        document_->displayUnits = c.unit;
        RunDialog(
            [&] {
                // Built here instead of through the command, so that its boxes and settings can
                // still be read after DoModal returns.
                CQZ_MivoFxExtrudeDialog dialog(window_.get(), &Page());
                dialog.DoModal(MAKEINTRESOURCEW(kExtrudeDialogTemplate), window_->GetHwnd(),
                               kExtrudeDialogLogNumber, nullptr);
                EXPECT_EQ(dialog.xOffsetBox.decimalMinimum, c.offsetMin);
                EXPECT_EQ(dialog.yOffsetBox.decimalMaximum, c.offsetMax);
                EXPECT_EQ(dialog.xOffsetBox.decimalStep, c.offsetStep);
                // Depth starts at 0, while the offsets may go negative.
                EXPECT_EQ(dialog.depthBox.decimalMinimum, 0.0);
                EXPECT_EQ(dialog.depthBox.decimalMaximum, c.depthMax);
                EXPECT_EQ(dialog.depthBox.decimalStep, c.depthStep);
                // The values are read back in inches whatever the unit.
                EXPECT_DOUBLE_EQ(dialog.settings.offsetX, 1.0);
            },
            [&](DialogDriver& dialog) {
                EXPECT_EQ(dialog.Text(res::IDC_EXTRUDE_X_OFFSET), c.shownX);
                dialog.Click(IDCANCEL);
            });
    }
}

TEST_F(ExtrudeDialogTest, PassesTheDialogChecks) {
    AddSquare();
    // The shared checks are given a way to open the dialog, a way to read the page's state, and a
    // box with a value for it.
    dialog_harness::DialogChecks({"extrude", [&] { window_->Run3DExtrude(); },
                                  [&] { return State(); }, res::IDC_EXTRUDE_DEPTH, u"0.75"});
}

}  // namespace
