// The Rhinestone dialog on a real page over a stand-in stone library: the
// size table and the row a size selects, what a fresh selection opens with,
// Preview's count, Cancel after previews, OK as one step, the hidden spacing
// adjustment and the clamped threshold, and a library without stones.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "dialogs/rhinestone/rhinestone_dialog.h"
#include "dialogs/rhinestone/stone_sizes.h"
#include "editing/selection/selection_set.h"
#include "model/object/object.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "resources/resource_ids.h"
#include "shapeops/shape_operation_services.h"
#include "tests/appcontrols/rhinestone/fake_stone_library.h"
#include "tests/dialogs/dialogs_fixture.h"
#include "tests/support/thread_c_locale.h"
#include "workspace/window/workspace_dialogs.h"

using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;
using namespace platform;

namespace {

TEST(StoneSizeTable, RowsAndTheRowASizeSelects) {
    const auto rows = StoneSizeRows();
    ASSERT_EQ(rows.size(), 71u);
    // 3.2 mm belongs to row 23 and 3.25 mm already to row 24. A size above the table, such as 18.5
    // when the last range ends at 18.22, gives row 0 and not the last row.
    EXPECT_EQ(FindStoneSizeRow(3.25), 24);
    EXPECT_EQ(std::u16string(rows[24].stoneSize), u"SS 13");
    EXPECT_EQ(FindStoneSizeRow(18.5), 0);  // above the last row
    EXPECT_EQ(FindStoneSizeRow(2.0), 12);  // exactly a row's diameter
    EXPECT_EQ(FindStoneSizeRow(3.2), 23);
    // Rows 1 and 2 share a name but not a diameter (1.0 and 1.1), so a name does not identify a
    // row; code has to go by the row number or the diameter.
    EXPECT_EQ(std::u16string(rows[1].stoneSize), u"SS 00");
    EXPECT_EQ(std::u16string(rows[2].stoneSize), u"SS 00");
    EXPECT_EQ(rows[1].diameter, 1.0);
    EXPECT_EQ(rows[2].diameter, 1.1);
    // The decimal sign that snprintf writes for "%.2f" depends on the locale, while the table's
    // ranges are written with a point. The comparison below holds only when both use the same
    // sign.
    testing_support::ThreadCLocale locale;
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // Pearl plates end with row 32.
        EXPECT_EQ(std::u16string(rows[i].pearlPlate).empty(), i >= 33);
        // The diameter is the upper end of the millimetre range.
        const std::u16string range(rows[i].mmRange);
        // Takes what follows the last space: "17.97 - 18.22" gives "18.22". Copying character by
        // character into a narrow string works because the text is plain digits and a point.
        const std::string upper(range.begin() + static_cast<long>(range.rfind(u' ') + 1),
                                range.end());
        char shown[16];
        std::snprintf(shown, sizeof shown, "%.2f", rows[i].diameter);
        EXPECT_EQ(upper, shown);
        // The diameters must rise strictly from row to row, so no two rows have the same one. Row
        // 0 has no row before it to compare with.
        if (i > 0) {
            EXPECT_GT(rows[i].diameter, rows[i - 1].diameter);
        }
    }
}

class RhinestoneDialogTest : public DialogsTest {
protected:
    void SetUp() override {
        // This override takes the place of the base fixture's SetUp, so that one has to be called
        // here, and first: the window and the document come from it.
        DialogsTest::SetUp();
        InstallShapeOperationServices();
    }
    // The square is added through the fixture's Add. The returned pointer is only for looking at
    // it; the page has the object.
    CQZ_MivoObject* AddSquare() {
        CQZ_MivoObject* square = undo_test::Rect(1, 1, 2, 2);
        Add({square});
        return square;
    }
    // Runs the dialog on the page's selection; the script sees the object.
    void Run(const std::function<void(DialogDriver&, CQZ_MivoRhinestoneDialog&)>& script) {
        // Held outside both lambdas because they overlap: the first creates the dialog and then
        // stays inside DoModal, while the second runs the script from within that call. By then
        // the pointer is set, so it can be dereferenced.
        std::unique_ptr<CQZ_MivoRhinestoneDialog> dialog;
        RunDialog(
            [&] {
                // The dialog gets the selection of the page as it is now, so objects have to be
                // added before Run is called.
                dialog = std::make_unique<CQZ_MivoRhinestoneDialog>(window_.get(),
                                                                    GetPageSelection(&Page()));
                dialog->DoModal(MAKEINTRESOURCEW(res::IDD_RHINESTONE), window_->GetHwnd(), 2137,
                                nullptr);
            },
            [&](DialogDriver& driver) { script(driver, *dialog); });
    }
    static std::u16string Cell(CQZ_MivoRhinestoneDialog& dialog, int row, int column) {
        // Starts zeroed, so a cell without text, such as the pearl plate of row 33, reads as an
        // empty string.
        char16_t text[64] = {};
        LIST_VIEW_ITEM item;
        item.mask = LVIF_TEXT;
        item.item = row;
        item.subItem = column;
        item.text = text;
        item.textCapacity = 64;
        dialog.sizeList.GetItem(item);
        return text;
    }
    // A click on a row of the size list, as the list reports it.
    static void ClickRow(DialogDriver& driver, CQZ_MivoRhinestoneDialog& dialog, int row) {
        LVITEMW state;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        // The row is selected before the click is reported. The notification below is a bare NMHDR
        // with no row number in it, so the dialog can learn the row only from the list's
        // selection.
        SendMessageW(dialog.sizeList.window, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&state));
        NMHDR header{};
        header.hwndFrom = dialog.sizeList.window;
        header.idFrom = res::IDC_RHINESTONE_SIZES;
        header.code = NM_CLICK;
        // Changing an item's state by message is not a click, so NM_CLICK is sent by hand with the
        // list as its source.
        SendMessageW(driver.window, WM_NOTIFY, res::IDC_RHINESTONE_SIZES,
                     reinterpret_cast<LPARAM>(&header));
    }
    // The rhinestone settings of the page's first object, or null.
    RHINESTONE_SETTINGS* Settings() {
        return Page().root->children.empty() ? nullptr
                                             : Page().root->children[0]->GetRhinestoneSettings();
    }
    // A modal dialog keeps its owner disabled while it runs. An enabled owner therefore shows,
    // from inside the script, that the dialog has ended.
    static bool Ended(DialogDriver& dialog) {
        return IsWindowEnabled(GetWindow(dialog.window, GW_OWNER)) != 0;
    }
};

TEST_F(RhinestoneDialogTest, AFreshSelectionOpensWithTheDefaultsAndRowsPutTheirDiameter) {
    FakeStoneLibrary library(5);
    AddSquare();
    Run([&](DialogDriver& driver, CQZ_MivoRhinestoneDialog& dialog) {
        EXPECT_EQ(driver.Caption(), u"Rhinestone");
        EXPECT_EQ(driver.Text(res::IDC_RHINESTONE_SIZE), u"3.20 mm");
        EXPECT_EQ(driver.Text(res::IDC_RHINESTONE_SPACING), u"2.00 mm");
        // The opening size of 3.20 mm selects the row whose diameter it is, 23, the same row the
        // table lookup gives for 3.2.
        EXPECT_EQ(dialog.GetSelectedSizeRow(), 23);
        EXPECT_EQ(Cell(dialog, 23, 0), u"SS 12");
        EXPECT_EQ(IsDlgButtonChecked(driver.window, res::IDC_RHINESTONE_FILL), BST_UNCHECKED);
        EXPECT_EQ(IsDlgButtonChecked(driver.window, res::IDC_RHINESTONE_ADJUST), BST_UNCHECKED);
        EXPECT_EQ(dialog.modeList.GetCurSel(), 0);
        // The threshold already holds its default of 50 while it is hidden; the two checks below
        // show that neither it nor the mode list is visible until the box is ticked.
        EXPECT_EQ(driver.Text(res::IDC_RHINESTONE_THRESHOLD), u"50");
        EXPECT_FALSE(driver.Visible(res::IDC_RHINESTONE_ADJUST_MODE));
        EXPECT_FALSE(driver.Visible(res::IDC_RHINESTONE_THRESHOLD));
        EXPECT_TRUE(driver.Visible(res::IDC_RHINESTONE_COUNT_LABEL));
        EXPECT_EQ(driver.Text(res::IDC_RHINESTONE_COUNT), u"");
        EXPECT_EQ(dialog.stonePicker.currentStone, library.Entry(0));
        // The list: four columns, the same name on rows 1 and 2, no pearl
        // plate from row 33 on.
        EXPECT_EQ(Cell(dialog, 1, 0), u"SS 00");
        EXPECT_EQ(Cell(dialog, 2, 0), u"SS 00");
        EXPECT_EQ(Cell(dialog, 0, 3), u"0.032 - 0.035");
        EXPECT_EQ(Cell(dialog, 32, 1), u"PP 33");
        EXPECT_EQ(Cell(dialog, 33, 1), u"");
        EXPECT_EQ(Cell(dialog, 70, 2), u"17.97 - 18.22");
        // Rows 1 and 2 have the same name, so clicking both proves that the size comes from the
        // row itself: 1.00 mm for one and 1.10 mm for the other.
        ClickRow(driver, dialog, 1);
        EXPECT_EQ(driver.Text(res::IDC_RHINESTONE_SIZE), u"1.00 mm");
        ClickRow(driver, dialog, 2);
        EXPECT_EQ(driver.Text(res::IDC_RHINESTONE_SIZE), u"1.10 mm");
        // The adjustment's controls follow the check box.
        driver.Check(res::IDC_RHINESTONE_ADJUST, true);
        EXPECT_TRUE(driver.Visible(res::IDC_RHINESTONE_ADJUST_MODE));
        EXPECT_TRUE(driver.Visible(res::IDC_RHINESTONE_THRESHOLD_LABEL));
        EXPECT_TRUE(driver.Visible(res::IDC_RHINESTONE_THRESHOLD));
    });
}

TEST_F(RhinestoneDialogTest, PreviewShowsTheModelsCountAndCancelAfterTwoPreviewsRestores) {
    FakeStoneLibrary library(3);
    AddSquare();
    CQZ_MivoObject* other = undo_test::Rect(3, 1, 5, 2);
    Page().AddObject(other, ADD_OBJECT_NONE, nullptr);
    // The second rectangle joins the selection next to the square, so the stone count and the
    // restoring after Cancel cover more than one object.
    GetPageSelection(&Page())->Add(other, false, false);
    // Taken after both objects are in place and before the dialog opens, so it is exactly the
    // state Cancel has to bring back.
    const std::string before = State();
    Run([&](DialogDriver& driver, CQZ_MivoRhinestoneDialog& dialog) {
        driver.Click(res::IDC_RHINESTONE_PREVIEW);
        ASSERT_NE(Settings(), nullptr);
        EXPECT_EQ(Settings()->stoneSize, 3.2);
        // The expected number is counted from the objects and not written down, so the test
        // follows the layout code. It only requires more than 10 stones, enough to show that the
        // shapes were really filled.
        const int count = CQZ_ShapeSelectionServices().CountStones(dialog.selection->objects);
        EXPECT_GT(count, 10);
        const std::string digits = std::to_string(count);
        EXPECT_EQ(driver.Text(res::IDC_RHINESTONE_COUNT),
                  std::u16string(digits.begin(), digits.end()));
        driver.Type(res::IDC_RHINESTONE_SIZE, u"2");
        // The second preview has to replace the first one: the settings now say 2.0 mm, with the
        // stone unchanged. The size was typed without a unit and is taken as millimetres.
        driver.Click(res::IDC_RHINESTONE_PREVIEW);
        EXPECT_EQ(Settings()->stoneSize, 2.0);
        EXPECT_EQ(Settings()->stone, library.Entry(0));
        // Smaller stones: more of them.
        EXPECT_NE(driver.Text(res::IDC_RHINESTONE_COUNT),
                  std::u16string(digits.begin(), digits.end()));
        driver.Click(IDCANCEL);
    });
    // One Cancel must take back both previews. Comparing with the state before the first one would
    // show a preview left behind, and the loop checks each object for leftover settings.
    EXPECT_EQ(State(), before);
    for (CQZ_MivoObject* object : Page().root->children)
        EXPECT_EQ(object->GetRhinestoneSettings(), nullptr);
}

TEST_F(RhinestoneDialogTest, OkIsOneStepAndTheHiddenAdjustmentStoresItsDefaults) {
    FakeStoneLibrary library(12);
    AddSquare();
    // Two previews and an OK follow, and together they may add only one action to this count.
    const int steps = Actions();
    Run([&](DialogDriver& driver, CQZ_MivoRhinestoneDialog& dialog) {
        // Hidden controls with other values: not read while the box is clear.
        dialog.modeList.SetCurSel(2);
        driver.SetText(res::IDC_RHINESTONE_THRESHOLD, u"80");
        driver.Check(res::IDC_RHINESTONE_FILL, true);
        driver.Click(res::IDC_RHINESTONE_PREVIEW);
        // The second stone of the picker.
        SendMessageW(dialog.stonePicker.window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(45, 5));
        driver.Click(res::IDC_RHINESTONE_PREVIEW);
        driver.Click(IDOK);
        EXPECT_TRUE(Ended(driver));
    });
    ASSERT_EQ(Actions(), steps + 1);
    EXPECT_EQ(LastActionName(), u"Rhinestones");
    ASSERT_NE(Settings(), nullptr);
    EXPECT_EQ(Settings()->evenSpacing, 0);
    EXPECT_EQ(Settings()->adjustDirection, 0);
    EXPECT_EQ(Settings()->adjustAmount, 50);
    EXPECT_EQ(Settings()->fill, 1);
    EXPECT_EQ(Settings()->stone, library.Entry(1));
    // A single undo must take the stones off completely, not go back to one of the previews.
    Undo();
    EXPECT_EQ(Settings(), nullptr);
}

TEST_F(RhinestoneDialogTest, AThresholdAbove100IsClampedAndShown) {
    FakeStoneLibrary library(2);
    AddSquare();
    Run([&](DialogDriver& driver, CQZ_MivoRhinestoneDialog& dialog) {
        driver.Check(res::IDC_RHINESTONE_ADJUST, true);
        // Mode 1 with the box ticked is stored as even spacing 1 and direction 1, against 0 and 0
        // when the box is clear.
        dialog.modeList.SetCurSel(1);
        driver.SetText(res::IDC_RHINESTONE_THRESHOLD, u"150");
        driver.Click(res::IDC_RHINESTONE_PREVIEW);
        // Preview writes the limited value back to the field, so 150 reads as 100 before OK is
        // clicked, and 100 is also what gets stored.
        EXPECT_EQ(driver.Text(res::IDC_RHINESTONE_THRESHOLD), u"100");
        driver.Click(IDOK);
    });
    ASSERT_NE(Settings(), nullptr);
    EXPECT_EQ(Settings()->evenSpacing, 1);
    EXPECT_EQ(Settings()->adjustDirection, 1);
    EXPECT_EQ(Settings()->adjustAmount, 100);
    // Opened again, the dialog shows the object's own settings.
    Run([&](DialogDriver& driver, CQZ_MivoRhinestoneDialog& dialog) {
        EXPECT_EQ(IsDlgButtonChecked(driver.window, res::IDC_RHINESTONE_ADJUST), BST_CHECKED);
        EXPECT_EQ(dialog.modeList.GetCurSel(), 1);
        EXPECT_EQ(driver.Text(res::IDC_RHINESTONE_THRESHOLD), u"100");
        EXPECT_TRUE(driver.Visible(res::IDC_RHINESTONE_THRESHOLD));
    });
}

TEST_F(RhinestoneDialogTest, WithoutStonesTheDialogSaysSoAndAppliesNothing) {
    // No stone library is set up in this test, which is what leaves the picker without a current
    // stone.
    AddSquare();
    const std::string before = State();
    Run([&](DialogDriver& driver, CQZ_MivoRhinestoneDialog& dialog) {
        EXPECT_EQ(dialog.stonePicker.currentStone, nullptr);
        EXPECT_EQ(driver.Text(res::IDC_RHINESTONE_COUNT), u"No stone shapes are installed.");
        driver.Click(res::IDC_RHINESTONE_PREVIEW);
        EXPECT_EQ(Settings(), nullptr);
        // An empty size is tried as well: this preview, like the one before, must leave the page
        // as it was, which the comparison of states after the dialog confirms.
        driver.SetText(res::IDC_RHINESTONE_SIZE, u"");
        driver.Click(res::IDC_RHINESTONE_PREVIEW);
        driver.Click(IDCANCEL);
    });
    EXPECT_EQ(State(), before);
}

TEST_F(RhinestoneDialogTest, TheCommandNeedsASelection) {
    FakeStoneLibrary library(2);
    // With nothing selected the command must return without opening a dialog, so the empty script
    // is not reached. The same command opens exactly one after a square is added.
    dialog_harness::DIALOG_RUN run =
        RunDialog([&] { window_->OnEffectRhinestones(); }, [](DialogDriver&) {});
    EXPECT_EQ(run.dialogs, 0);
    AddSquare();
    run = RunDialog([&] { window_->OnEffectRhinestones(); }, [](DialogDriver&) {});
    // Asserted, not just expected, because the next line reads the first caption, which exists
    // only if a dialog opened.
    ASSERT_EQ(run.dialogs, 1);
    EXPECT_EQ(run.captions[0], u"Rhinestone");
}

}  // namespace
