// The Symmetrical Mirror dialog on a real page: the centre boxes at opening
// and after a drag in millimetres, the mirror about the typed Center Y,
// Cancel after previews leaving no trace, OK as one step that Undo takes
// back, and the checks every dialog passes.
#include <gtest/gtest.h>

#include <string>

#include "appcontrols/preview/symmetrical_mirror_preview.h"
#include "dialogs/effects/symmetrical_mirror_dialog.h"
#include "editing/selection/selection_set.h"
#include "platform/winsys/headless/headless.h"
#include "resources/resource_ids.h"
#include "tests/dialogs/dialogs_fixture.h"

using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;
using namespace platform;

namespace {

class SymmetricalMirrorDialogTest : public DialogsTest {
protected:
    void Open(const std::function<void(DialogDriver&)>& script) {
        const auto run = RunDialog([&] { window_->RunSymmetricalMirror(); }, script);
        ASSERT_EQ(run.dialogs, 1);
        EXPECT_EQ(run.captions.front(), u"Symmetrical Mirror");
    }
    static CQZ_MivoControlSymmetricalMirrorObjectPreviewScrollable* Input(DialogDriver& dialog) {
        auto* control = reinterpret_cast<CQZ_Control*>(
            GetWindowLongPtrW(dialog.Item(res::IDC_MIRROR_INPUT_PREVIEW), GWLP_USERDATA));
        return dynamic_cast<CQZ_MivoControlSymmetricalMirrorObjectPreviewScrollable*>(control);
    }
    // The pixel column of an x in inches in the input preview.
    static int ColumnOf(CQZ_MivoControlSymmetricalMirrorObjectPreviewScrollable& preview,
                        double inches) {
        return static_cast<int>(preview.marginUnitsX * preview.zoom +
                                (inches - preview.bounds.left) * 96 * preview.zoom);
    }
    static void Mouse(DialogDriver& dialog, UINT message, int x, int y) {
        SendMessageW(dialog.Item(res::IDC_MIRROR_INPUT_PREVIEW), message,
                     message == WM_LBUTTONUP ? WPARAM{0} : WPARAM{MK_LBUTTON}, MAKELPARAM(x, y));
    }
};

TEST_F(SymmetricalMirrorDialogTest, TheCentreBoxesShowTheSelectionsCentreAndADraggedAxis) {
    Add({undo_test::Rect(2, 1, 4, 3)});
    struct CASE {
        std::int32_t unit;
        std::u16string x, y, dragged;
    };
    const CASE cases[] = {
        {0, u"3.000 in", u"2.000 in", u"2.000 in"},
        {1, u"76.200 mm", u"50.800 mm", u"50.800 mm"},
        {2, u"7.620 cm", u"5.080 cm", u"5.080 cm"},
    };
    for (const CASE& c : cases) {
        document_->displayUnits = c.unit;
        Open([&](DialogDriver& dialog) {
            EXPECT_EQ(dialog.Text(res::IDC_MIRROR_CENTER_X), c.x);
            EXPECT_EQ(dialog.Text(res::IDC_MIRROR_CENTER_Y), c.y);
            auto* preview = Input(dialog);
            ASSERT_NE(preview, nullptr);
            // A press that hardly moves leaves the axis; a drag past the
            // objects' left edge stops at 2 inches.
            const int axis = ColumnOf(*preview, 3.0);
            Mouse(dialog, WM_LBUTTONDOWN, axis, 40);
            Mouse(dialog, WM_MOUSEMOVE, axis - 2, 41);
            Mouse(dialog, WM_LBUTTONUP, axis - 2, 41);
            EXPECT_EQ(dialog.Text(res::IDC_MIRROR_CENTER_X), c.x);
            Mouse(dialog, WM_LBUTTONDOWN, axis, 40);
            Mouse(dialog, WM_MOUSEMOVE, axis - 10, 40);
            Mouse(dialog, WM_MOUSEMOVE, 0, 40);
            Mouse(dialog, WM_LBUTTONUP, 0, 40);
            EXPECT_EQ(dialog.Text(res::IDC_MIRROR_CENTER_X), c.dragged);
            EXPECT_DOUBLE_EQ(preview->axisX, 2.0);
        });
    }
    document_->displayUnits = 0;
}

TEST_F(SymmetricalMirrorDialogTest, TopToBottomMirrorsAboutCenterYAsOneStepThatUndoRestores) {
    Add({undo_test::Rect(1, 1, 3, 3)});
    const std::string before = State();
    const int steps = Actions();
    Open([&](DialogDriver& dialog) {
        dialog.Select(res::IDC_MIRROR_TYPE, 2);
        auto* preview = Input(dialog);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->mirrorType, 2);
        dialog.Type(res::IDC_MIRROR_CENTER_Y, u"2.5");
        EXPECT_DOUBLE_EQ(preview->axisY, 2.5);
        dialog.Click(IDOK);
    });
    ASSERT_EQ(Actions(), steps + 1);
    EXPECT_EQ(LastActionName(), u"FX");
    ASSERT_EQ(Page().root->children.size(), 1u);
    // The top part, from 1 to 2.5, and its image down to 4.
    const BOX_2D box = Inches(Page().root->children.front());
    EXPECT_NEAR(box.x0, 1.0, 1e-6);
    EXPECT_NEAR(box.x1, 3.0, 1e-6);
    EXPECT_NEAR(box.y0, 1.0, 1e-6);
    EXPECT_NEAR(box.y1, 4.0, 1e-6);
    Undo();
    EXPECT_EQ(State().substr(0, State().rfind("steps")), before.substr(0, before.rfind("steps")));
}

TEST_F(SymmetricalMirrorDialogTest, CancelAfterPreviewsLeavesThePageAndTheHistory) {
    Add({undo_test::Rect(1, 1, 3, 2), undo_test::Rect(2.5, 1.5, 4, 3)});
    const std::string before = State();
    Open([&](DialogDriver& dialog) {
        dialog.Click(res::IDC_MIRROR_UPDATE_PREVIEW);
        dialog.Select(res::IDC_MIRROR_TYPE, 1);
        dialog.Type(res::IDC_MIRROR_CENTER_X, u"2");
        dialog.Click(res::IDC_MIRROR_UPDATE_PREVIEW);
        auto* control = reinterpret_cast<CQZ_Control*>(
            GetWindowLongPtrW(dialog.Item(res::IDC_MIRROR_OUTPUT_PREVIEW), GWLP_USERDATA));
        auto* output = dynamic_cast<CQZ_MivoControlObjectPreviewScrollable*>(control);
        ASSERT_NE(output, nullptr);
        ASSERT_NE(output->objects, nullptr);
        // Right to left about x = 2: the right side and its image, 0 to 4.
        EXPECT_NEAR(output->bounds.left, 0.0, 1e-6);
        EXPECT_NEAR(output->bounds.right, 4.0, 1e-6);
        dialog.Click(res::IDC_MIRROR_OUTPUT_ZOOM_IN);
        dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(State(), before);
}

TEST_F(SymmetricalMirrorDialogTest, PassesTheDialogChecks) {
    Add({undo_test::Rect(1, 1, 2.5, 2)});
    dialog_harness::DialogChecks({"symmetrical_mirror", [&] { window_->RunSymmetricalMirror(); },
                                  [&] { return State(); }, res::IDC_MIRROR_CENTER_X, u"1.25"});
}

}  // namespace
