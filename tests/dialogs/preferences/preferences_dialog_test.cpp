// The Preferences dialog through the main window's command: lengths in the
// document's unit with their arrows, the inverted and hidden boxes, Restore
// Defaults with Cancel and with OK, the SVG resolution, and the common
// dialog checks.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/preferences/options_dialog.h"
#include "foundation/prefs/preferences.h"
#include "importexport/svg/svg_importer.h"
#include "model/document/project_document.h"
#include "platform/winsys/controls/tab_control_messages.h"
#include "resources/resource_ids.h"
#include "tests/dialogs/dialogs_fixture.h"

namespace {

using dialog_harness::DialogDriver;
using namespace platform;

// The page (a tab's child dialog) holding the item.
DialogDriver PageWith(const DialogDriver& dialog, std::uint32_t id) {
    // Each tab keeps its page's window handle in its lParam, so the page is found by asking both
    // tabs for the item. This works for the page behind the other one too.
    for (int tab = 0; tab < 2; ++tab) {
        TCITEMW item;
        // Only the lParam is requested, so the other fields may stay unset. It starts at 0 so that
        // a tab that cannot be read gives a null page, which is skipped.
        item.mask = TCIF_PARAM;
        item.lParam = 0;
        SendMessageW(dialog.Item(res::IDC_PREFERENCES_TABS), TCM_GETITEMW,
                     static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
        const auto page = reinterpret_cast<HWND>(item.lParam);
        if (page != nullptr && GetDlgItem(page, static_cast<int>(id)) != nullptr)
            return DialogDriver(page);
    }
    // No page has the item. Callers check the driver's window before relying on it.
    return DialogDriver(nullptr);
}

// One step of a box's arrows, as a click on them does.
void Step(const DialogDriver& page, std::uint32_t id, int direction) {
    auto* box =
        reinterpret_cast<CQZ_ControlEditBox*>(GetWindowLongPtrW(page.Item(id), GWLP_USERDATA));
    // A fatal check leaves only this function, so the test itself goes on after a failure here.
    ASSERT_NE(box, nullptr);
    box->SpinStep(direction);
}

// The preferences are one global record shared by the whole test program, so they are reset before
// each test and again after it; otherwise a changed value would reach later tests.
class PreferencesDialogTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        Reset();
    }
    void TearDown() override {
        Reset();
        DialogsTest::TearDown();
    }
    // The values the tests change, at their defaults.
    static void Reset() {
        // A newly built record supplies the defaults, but only the fields listed here are copied.
        // A test that changes another field has to add it, or the change outlives the test.
        const CQZ_Preferences defaults;
        CQZ_Preferences& p = CQZ_Preferences::Global();
        p.nudge_increment = defaults.nudge_increment;
        p.arrow_key_increment = defaults.arrow_key_increment;
        p.default_shadow_size = defaults.default_shadow_size;
        p.angle_constrain = defaults.angle_constrain;
        p.auto_simplify_thresh = defaults.auto_simplify_thresh;
        p.keep_proportions_free_transform = defaults.keep_proportions_free_transform;
        p.remember_last_mat_size = defaults.remember_last_mat_size;
        p.show_font_menu_sample = defaults.show_font_menu_sample;
        p.fill_closed_only = defaults.fill_closed_only;
        p.svg_dpi = defaults.svg_dpi;
        // Set to true outright because the millimetre test expects OK to turn it to false, which
        // shows only from a known true.
        p.defaultShadowing = true;
    }
    static CQZ_Preferences& Prefs() { return CQZ_Preferences::Global(); }
    void OpenPreferences(const std::function<void(DialogDriver&)>& script) {
        dialog_harness::RunDialog([&] { window_->OnPreferences(0); }, script);
    }
};

TEST_F(PreferencesDialogTest, MillimetreLengthsStepByOneToTwoHundredAndAreStoredInInches) {
    document_->displayUnits = 1;
    OpenPreferences([](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Caption(), u"Preferences");
        const DialogDriver edit = PageWith(dialog, res::IDC_PREFS_NUDGE);
        ASSERT_NE(edit.window, nullptr);
        // The stored inches times 25.4: 0.01 gives 0.254, 0.1 gives 2.540 and 0.05 gives 1.270.
        // The angle and the threshold are not lengths and show no unit.
        EXPECT_EQ(edit.Text(res::IDC_PREFS_NUDGE), u"0.254 mm");
        EXPECT_EQ(edit.Text(res::IDC_PREFS_ARROW_KEY), u"2.540 mm");
        EXPECT_EQ(edit.Text(res::IDC_PREFS_SHADOW_SIZE), u"1.270 mm");
        EXPECT_EQ(edit.Text(res::IDC_PREFS_CONSTRAIN_ANGLE), u"15.000");
        EXPECT_EQ(edit.Text(res::IDC_PREFS_SIMPLIFY_THRESHOLD), u"10");
        Step(edit, res::IDC_PREFS_ARROW_KEY, 1);
        EXPECT_EQ(edit.Text(res::IDC_PREFS_ARROW_KEY), u"3.540 mm");
        // A step of 1 from 199.5 would give 200.5, so the box stops at its upper limit of 200.
        edit.SetText(res::IDC_PREFS_NUDGE, u"199.5");
        Step(edit, res::IDC_PREFS_NUDGE, 1);
        EXPECT_EQ(edit.Text(res::IDC_PREFS_NUDGE), u"200.000 mm");
        // Typed in another unit: converted into the box's.
        edit.SetText(res::IDC_PREFS_SHADOW_SIZE, u"0.1 in");
        EXPECT_FALSE(edit.Visible(res::IDC_PREFS_DEFAULT_SHADOWING));
        // Ticked exactly when free transform does not keep proportions.
        EXPECT_EQ(IsDlgButtonChecked(edit.window, res::IDC_PREFS_FREE_TRANSFORM), BST_CHECKED);
        edit.Check(res::IDC_PREFS_FREE_TRANSFORM, false);
        // An emptied threshold is stored as 0; it neither keeps the old 10 nor holds the dialog
        // open.
        edit.SetText(res::IDC_PREFS_SIMPLIFY_THRESHOLD, u"");
        dialog.Click(IDOK);
        // Holds whether the dialog has been destroyed or only hidden; visibility is asked only of
        // a window that still exists.
        EXPECT_FALSE(IsWindow(dialog.window) && IsWindowVisible(dialog.window));
    });
    EXPECT_NEAR(Prefs().arrow_key_increment, 3.54 / 25.4, 1e-9);
    EXPECT_NEAR(Prefs().nudge_increment, 200.0 / 25.4, 1e-9);
    EXPECT_NEAR(Prefs().default_shadow_size, 0.1, 1e-9);
    EXPECT_DOUBLE_EQ(Prefs().angle_constrain, 15.0);
    // The box has the opposite sense of the preference: unticking it stored true.
    EXPECT_TRUE(Prefs().keep_proportions_free_transform);
    EXPECT_EQ(Prefs().auto_simplify_thresh, 0);
    // The box is hidden, yet OK still writes the preference, here from true to false.
    EXPECT_FALSE(Prefs().defaultShadowing);
}

TEST_F(PreferencesDialogTest, RestoreDefaultsChangesTheRecordOnlyOnOk) {
    // These four values differ from the defaults, so the tests below can tell a restored value
    // from one left alone.
    Prefs().nudge_increment = 0.5;
    Prefs().remember_last_mat_size = false;
    Prefs().svg_dpi = 2;
    Prefs().fill_closed_only = false;
    const auto restore = [](DialogDriver& dialog, bool ok) {
        // Restore Defaults asks for confirmation in a box of its own, so a second RunDialog is
        // nested here to answer Yes while the Preferences dialog stays open.
        dialog_harness::RunDialog(
            [&] { dialog.Click(res::IDC_PREFERENCES_RESTORE_DEFAULTS); },
            [](DialogDriver& box) { box.Click(IDYES); });
        const DialogDriver general = PageWith(dialog, res::IDC_PREFS_SVG_DPI);
        const DialogDriver edit = PageWith(dialog, res::IDC_PREFS_NUDGE);
        EXPECT_EQ(IsDlgButtonChecked(general.window, res::IDC_PREFS_REMEMBER_MAT_SIZE),
                  BST_CHECKED);
        EXPECT_EQ(SendMessageW(general.Item(res::IDC_PREFS_SVG_DPI), CB_GETCURSEL, 0, 0), 0);
        // The boxes show the defaults at once, before OK or Cancel decides whether the record gets
        // them.
        EXPECT_EQ(edit.Text(res::IDC_PREFS_NUDGE), u"0.010 in");
        EXPECT_EQ(IsDlgButtonChecked(edit.window, res::IDC_PREFS_FILL_CLOSED_ONLY), BST_CHECKED);
        dialog.Click(ok ? IDOK : IDCANCEL);
    };
    // Cancel has to come first: it leaves the changed values in the record for the second round,
    // while OK would overwrite them.
    OpenPreferences([&](DialogDriver& dialog) { restore(dialog, false); });
    EXPECT_DOUBLE_EQ(Prefs().nudge_increment, 0.5);
    EXPECT_FALSE(Prefs().remember_last_mat_size);
    EXPECT_EQ(Prefs().svg_dpi, 2);
    EXPECT_FALSE(Prefs().fill_closed_only);
    OpenPreferences([&](DialogDriver& dialog) { restore(dialog, true); });
    EXPECT_DOUBLE_EQ(Prefs().nudge_increment, 0.01);
    EXPECT_TRUE(Prefs().remember_last_mat_size);
    EXPECT_EQ(Prefs().svg_dpi, 0);
    EXPECT_TRUE(Prefs().fill_closed_only);
}

TEST_F(PreferencesDialogTest, ThreeHundredDpiIsStoredAsItsIndexAndReadsAsThreeHundred) {
    OpenPreferences([](DialogDriver& dialog) {
        const DialogDriver general = PageWith(dialog, res::IDC_PREFS_SVG_DPI);
        ASSERT_NE(general.window, nullptr);
        // Five choices have the indices 0 to 4, so the one selected below is the last.
        EXPECT_EQ(SendMessageW(general.Item(res::IDC_PREFS_SVG_DPI), CB_GETCOUNT, 0, 0), 5);
        general.Select(res::IDC_PREFS_SVG_DPI, 4);
        general.Check(res::IDC_PREFS_FONT_MENU_SAMPLE, false);
        dialog.Click(IDOK);
    });
    EXPECT_EQ(Prefs().svg_dpi, 4);
    // The record holds the index 4 and not 300; whoever needs the resolution must convert it
    // through ResolutionOfChoice.
    EXPECT_DOUBLE_EQ(CQZ_MivoObjectImporterSvg::ResolutionOfChoice(Prefs().svg_dpi), 300.0);
    EXPECT_FALSE(Prefs().show_font_menu_sample);
}

// Each page's boxes, their arrows among them, lie whole inside their page
// (which cuts off what passes its edge) and inside the tab control's frame.
TEST_F(PreferencesDialogTest, EveryItemOfBothPagesLiesInsideTheTabFrame) {
    OpenPreferences([](DialogDriver& dialog) {
        HWND tabs = dialog.Item(res::IDC_PREFERENCES_TABS);
        RECT frame{};
        // Frame, pages and items are all measured in screen coordinates, so they can be compared
        // without converting between windows.
        GetWindowRect(tabs, &frame);
        // The pages' room: the frame without its border and tab row.
        SendMessageW(tabs, TCM_ADJUSTRECT, 0, reinterpret_cast<LPARAM>(&frame));
        // One item from each page stands for that page, since PageWith finds pages by what they
        // hold.
        for (const std::uint32_t id : {res::IDC_PREFS_SVG_DPI, res::IDC_PREFS_NUDGE}) {
            const DialogDriver page = PageWith(dialog, id);
            ASSERT_NE(page.window, nullptr);
            RECT room{};
            GetWindowRect(page.window, &room);
            // What counts is the part of the page that also lies in the frame, so one set of
            // comparisons checks both limits.
            IntersectRect(&room, &room, &frame);
            for (HWND item = GetWindow(page.window, GW_CHILD); item != nullptr;
                 item = GetWindow(item, GW_HWNDNEXT)) {
                // Shown on its page (the page itself may be behind the other).
                if ((GetWindowLongPtrW(item, GWL_STYLE) & WS_VISIBLE) == 0) continue;
                // Names the control's ID in a failure, as the four comparisons alone would not
                // tell which item is outside.
                SCOPED_TRACE(GetDlgCtrlID(item));
                RECT box{};
                GetWindowRect(item, &box);
                EXPECT_GE(box.left, room.left);
                // Right and bottom edges lie just past a rectangle's last pixel, so an item that
                // ends exactly at the edge is still inside.
                EXPECT_LE(box.right, room.right);
                EXPECT_GE(box.top, room.top);
                EXPECT_LE(box.bottom, room.bottom);
            }
        }
    });
}

TEST_F(PreferencesDialogTest, PassesTheDialogChecks) {
    dialog_harness::DialogChecks({"preferences", [&] { window_->OnPreferences(0); },
                                  [&] {
                                      // The state the checks compare consists of these two values
                                      // only, the first with six decimals; a change to another
                                      // preference would not show in it.
                                      return std::to_string(Prefs().nudge_increment) + " " +
                                             std::to_string(Prefs().svg_dpi);
                                  },
                                  0, u""});
}

}  // namespace
