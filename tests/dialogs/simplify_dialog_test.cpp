// The Simplify dialog's previews and layout: node counts and node markers
// in both previews, the accepted threshold and Show Nodes coming back, and
// each side taking half of a widening.
#include <gtest/gtest.h>

#include "foundation/prefs/preferences.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/window_position.h"
#include "resources/resource_ids.h"
#include "tests/dialogs/dialogs_fixture.h"
#include "tests/support/image_compare.h"
#include "dialogs/paths/simplify_dialog.h"

using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;
using namespace platform;

namespace {

// Tests the Simplify dialog through scripts that read its node counts, compare pictures of its two
// previews and resize its window. The fixture gives the global preferences known values, threshold
// 10 and nodes hidden, and puts the old ones back afterwards. Each test adds rectangles and opens
// the dialog on them. The dialog writes accepted values to those same preferences, so a second
// opening within one test sees what the first one stored.
class SimplifyDialogTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        CQZ_Preferences& preferences = CQZ_Preferences::Global();
        // Both values must be saved before they are overwritten below; TearDown writes them back
        // even after a failed test, so later tests do not inherit them.
        savedThreshold_ = preferences.simplify_thresh;
        savedShowNodes_ = preferences.simplify_show_nodes;
        preferences.simplify_thresh = 10;
        preferences.simplify_show_nodes = false;
    }
    void TearDown() override {
        CQZ_Preferences::Global().simplify_thresh = savedThreshold_;
        CQZ_Preferences::Global().simplify_show_nodes = savedShowNodes_;
        DialogsTest::TearDown();
    }
    // Returns only once the dialog is over, so scripts may capture locals by reference and a test
    // may read the preferences right after the call.
    void Open(const std::function<void(DialogDriver&)>& script) {
        RunDialog([&] { window_->OnPathSimplify(); }, script);
    }
    // The box is in screen coordinates, not relative to the dialog, so two boxes are comparable
    // only while the dialog's own corner stays in place.
    static RECT Bounds(const DialogDriver& dialog, std::uint32_t item) {
        RECT box{};
        GetWindowRect(dialog.Item(item), &box);
        return box;
    }
    std::int32_t savedThreshold_ = 0;
    bool savedShowNodes_ = false;
};

TEST_F(SimplifyDialogTest, PreviewsShowTheCountsAndTheNodesAndTheAcceptedValuesComeBack) {
    Add({undo_test::Rect(1, 1, 2, 2), undo_test::Rect(2.5, 1, 3, 2)});
    const std::string before = State();
    Open([&](DialogDriver& dialog) {
        // Two rectangles with four corners each make 8 nodes. The output count is 8 too, as
        // simplifying must not drop a real corner.
        EXPECT_EQ(dialog.Text(res::IDC_SIMPLIFY_INPUT_COUNT), u"8");
        EXPECT_EQ(dialog.Text(res::IDC_SIMPLIFY_OUTPUT_COUNT), u"8");
        // Show Nodes has to be on before the capture, because SetUp switches it off and the
        // expected pictures contain the markers.
        dialog.Check(res::IDC_SIMPLIFY_SHOW_NODES, true);
        for (std::uint32_t item : {res::IDC_SIMPLIFY_INPUT_PREVIEW, res::IDC_SIMPLIFY_OUTPUT_PREVIEW}) {
            cairo_surface_t* picture = headless::CaptureWindow(dialog.Item(item));
            // A missing capture must stop the script here, before the comparison uses the picture.
            // Each capture is released at the end of its round.
            ASSERT_NE(picture, nullptr);
            EXPECT_TRUE(testing_support::MatchesExpectedImage(
                picture, item == res::IDC_SIMPLIFY_INPUT_PREVIEW
                             ? "dialogs/simplify_input_nodes.png"
                             : "dialogs/simplify_output_nodes.png"));
            cairo_surface_destroy(picture);
        }
        dialog.SetText(res::IDC_SIMPLIFY_THRESHOLD, u"25");
        dialog.Click(res::IDC_SIMPLIFY_PREVIEW);
        // Cancelling right after Preview separates the two effects: the threshold stays stored
        // while the page keeps its nodes.
        dialog.Click(IDCANCEL);
    });
    // Accepted by Preview, kept although the dialog was cancelled.
    EXPECT_EQ(CQZ_Preferences::Global().simplify_thresh, 25);
    EXPECT_EQ(State(), before);
    Open([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(res::IDC_SIMPLIFY_THRESHOLD), u"25");
        // Show Nodes was ticked in the first dialog and never confirmed with OK, yet it comes back
        // ticked.
        EXPECT_EQ(IsDlgButtonChecked(dialog.window, res::IDC_SIMPLIFY_SHOW_NODES), BST_CHECKED);
        // Out of range: refused, the stored threshold stays.
        dialog.SetText(res::IDC_SIMPLIFY_THRESHOLD, u"101");
        dialog.Click(res::IDC_SIMPLIFY_PREVIEW);
    });
    // The value must be the earlier 25, neither the refused 101 nor the 10 from SetUp.
    EXPECT_EQ(CQZ_Preferences::Global().simplify_thresh, 25);
}

TEST_F(SimplifyDialogTest, WideningBy100PixelsWidensEachPreviewBy50) {
    Add({undo_test::Rect(1, 1, 2, 2)});
    Open([&](DialogDriver& dialog) {
        // All boxes are measured before the resize, since the checks below compare differences and
        // not fixed pixel positions.
        const RECT input = Bounds(dialog, res::IDC_SIMPLIFY_INPUT_PREVIEW);
        const RECT output = Bounds(dialog, res::IDC_SIMPLIFY_OUTPUT_PREVIEW);
        const RECT ok = Bounds(dialog, IDOK);
        RECT outer{};
        GetWindowRect(dialog.window, &outer);
        // SWP_NOMOVE makes the 0, 0 position ignored, so the top-left corner stays put and the
        // screen positions before and after can be compared.
        SetWindowPos(dialog.window, nullptr, 0, 0, outer.right - outer.left + 100,
                     outer.bottom - outer.top + 30, SWP_NOMOVE | SWP_NOZORDER);
        // Pending messages are handled first, so that the boxes read next are those of the
        // finished layout.
        dialog_harness::PumpDialog(dialog.window);
        const RECT grownInput = Bounds(dialog, res::IDC_SIMPLIFY_INPUT_PREVIEW);
        const RECT grownOutput = Bounds(dialog, res::IDC_SIMPLIFY_OUTPUT_PREVIEW);
        const RECT movedOk = Bounds(dialog, IDOK);
        EXPECT_EQ(grownInput.right - grownInput.left, input.right - input.left + 50);
        EXPECT_EQ(grownInput.bottom - grownInput.top, input.bottom - input.top + 30);
        EXPECT_EQ(grownOutput.right - grownOutput.left, output.right - output.left + 50);
        // The output preview starts 50 pixels further right because the input preview beside it
        // took the other half of the 100.
        EXPECT_EQ(grownOutput.left - outer.left, output.left - outer.left + 50);
        // OK keeps its distance to the bottom right corner, so it moves by the full 100 and 30
        // pixels.
        EXPECT_EQ(movedOk.left - ok.left, 100);
        EXPECT_EQ(movedOk.top - ok.top, 30);
    });
}

TEST_F(SimplifyDialogTest, PassesTheDialogChecks) {
    Add({undo_test::Rect(1, 1, 2, 2)});
    // The typed 30 differs from the threshold 10 set in SetUp, so the box really changes.
    dialog_harness::DialogChecks({"simplify", [&] { window_->OnPathSimplify(); },
                                  [&] { return State(); }, res::IDC_SIMPLIFY_THRESHOLD, u"30"});
}

}  // namespace
