// The Lattice, Line Fill and Object On Path dialogs on a real page: their
// opening values, the units of their boxes and sliders, previews that change
// the objects (Cancel puts them back) or show a group on the mat, and the one
// undo step of OK.
#include <gtest/gtest.h>

#include <cmath>

#include "appcontrols/lattice/lattice_preview.h"
#include "dialogs/fill/lattice_dialog.h"
#include "dialogs/fill/object_on_path_dialog.h"
#include "foundation/prefs/preferences.h"
#include "model/object/lattice_settings.h"
#include "platform/text/wide_format.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "resources/resource_ids.h"
#include "shapeops/line_fill_settings.h"
#include "shapeops/shape_operation_services.h"
#include "support/image_compare.h"
#include "tests/dialogs/dialogs_fixture.h"

using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;
using namespace platform;

namespace {

// Opens three modal effect dialogs through the workspace window's commands and works them as a
// user would. RunDialog takes one callback that issues the command and one that types, clicks and
// checks while the dialog is open; checks after it returns see what OK or Cancel left behind. The
// tests compare four things: the texts and sliders of the controls, the settings on the page's
// objects, the State() snapshot, and the count and name of undo steps. The line fill values live
// in global preferences that the dialog itself writes, so the fixture sets them anew before each
// test.
class FillDialogsTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        InstallShapeOperationServices();
        // The Line Fill dialog opens with these values and writes its own back on Preview and on
        // OK. Without the reset, a test that leaves an angle of 45 behind would break the next one
        // that expects 0. The spacing is in inches: 0.05 opens as "0.050 in", or as "1.270 mm" on
        // a millimetre document.
        CQZ_Preferences& prefs = CQZ_Preferences::Global();
        prefs.linefill_spacing = 0.05;
        prefs.linefill_angle = 0.0;
        prefs.linefill_crosshatch = 0;
        prefs.linefill_alternate = true;
        prefs.linefill_original = false;
    }
    CQZ_MivoObject* AddSquare() {
        CQZ_MivoObject* square = undo_test::Rect(1, 1, 3, 3);
        Add({square});
        return square;
    }
    // Gets from the dialog's window to its C++ object by way of the preview pane: the pane's
    // window keeps its control in the user data, and the control knows its owner. The dynamic_cast
    // turns a missing control or one of another kind into null, which the tests assert against
    // before they read settings, results or pane.
    static CQZ_MivoLatticeDialog* LatticeOf(DialogDriver& dialog) {
        auto* control = reinterpret_cast<CQZ_Control*>(
            GetWindowLongPtrW(dialog.Item(res::IDC_LATTICE_PANE), GWLP_USERDATA));
        auto* pane = dynamic_cast<CQZ_MivoControlLatticePreview*>(control);
        return pane != nullptr ? static_cast<CQZ_MivoLatticeDialog*>(pane->owner) : nullptr;
    }
    static int SliderAt(DialogDriver& dialog, std::uint32_t id) {
        return static_cast<int>(SendMessageW(dialog.Item(id), TBM_GETPOS, 0, 0));
    }
    // The user drags the slider to the position.
    static void MoveSlider(DialogDriver& dialog, std::uint32_t id, int position) {
        // TBM_SETPOS moves the thumb but sends the parent no notice, so the scroll message that a
        // real drag would cause has to follow by hand. The position must be set first: the message
        // carries 0 in its high word, so the dialog can learn the new value only from the slider
        // named in lParam.
        SendMessageW(dialog.Item(id), TBM_SETPOS, 1, position);
        SendMessageW(dialog.window, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0),
                     reinterpret_cast<LPARAM>(dialog.Item(id)));
    }
    // A modal dialog disables its owner while it runs, and ending it enables the owner again. The
    // owner therefore tells whether OK was accepted even while the driver callback is still
    // running and the dialog's window still exists.
    static bool Ended(DialogDriver& dialog) {
        return IsWindowEnabled(GetWindow(dialog.window, GW_OWNER)) != 0;
    }
    // Null both when the object has no line fill and when its settings are of another type. The
    // tests call it again after each change instead of holding on to the pointer, so they don't
    // depend on a preview altering the settings in place.
    static const LINE_FILL_SETTINGS* LineFillOf(CQZ_MivoObject* object) {
        return dynamic_cast<const LINE_FILL_SETTINGS*>(object->GetLineFillSettings());
    }
};

// Rows and columns of the pane filled from edge to edge.
struct FULL_LINES {
    int rows = 0, columns = 0;
};
// Tells the direction of the strips from the pixels of the preview. A line counts only if none of
// its pixels is pure white, so in a 3 by 3 pane with just the middle row inked the result is 1 row
// and 0 columns. Strips crossing both ways give some of each.
FULL_LINES FullLines(CQZ_MivoControlLatticePreview& pane) {
    cairo_surface_t* surface = pane.surface.surface;
    const auto inked = [&](int x, int y) {
        return testing_support::RgbAt(surface, x, y) != testing_support::Rgb{255, 255, 255};
    };
    FULL_LINES lines;
    for (int y = 0; y < pane.height; ++y) {
        bool full = true;
        // The scan of a line stops at its first white pixel; the bool then adds 0 or 1 to the
        // count.
        for (int x = 0; x < pane.width && full; ++x) full = inked(x, y);
        lines.rows += full;
    }
    for (int x = 0; x < pane.width; ++x) {
        bool full = true;
        for (int y = 0; y < pane.height && full; ++y) full = inked(x, y);
        lines.columns += full;
    }
    return lines;
}

// --- Lattice -------------------------------------------------------------------------------

TEST_F(FillDialogsTest, LatticeOpensWithTheDefaultsOrTheFirstObjectsLattice) {
    CQZ_MivoObject* square = AddSquare();
    RunDialog([&] { window_->OnEffectLattice(); },
              [&](DialogDriver& dialog) {
                  EXPECT_EQ(dialog.Caption(), u"Lattice");
                  EXPECT_EQ(dialog.Text(res::IDC_LATTICE_WIDTH), u"0.10");
                  EXPECT_EQ(dialog.Text(res::IDC_LATTICE_GAP), u"0.300 in");
                  EXPECT_EQ(dialog.Text(res::IDC_LATTICE_ANGLE), u"30");
                  EXPECT_EQ(dialog.Text(res::IDC_LATTICE_ROTATE), u"0");
                  // The width and gap sliders count tenths of the shown unit, so 0.10 stands at 1
                  // and 0.300 at 3. The angle slider counts whole degrees.
                  EXPECT_EQ(SliderAt(dialog, res::IDC_LATTICE_WIDTH_SLIDER), 1);
                  EXPECT_EQ(SliderAt(dialog, res::IDC_LATTICE_GAP_SLIDER), 3);
                  EXPECT_EQ(SliderAt(dialog, res::IDC_LATTICE_ANGLE_SLIDER), 30);
                  EXPECT_EQ(SendMessageW(dialog.Item(res::IDC_LATTICE_LINES), CB_GETCURSEL, 0, 0),
                            0);
                  EXPECT_EQ(IsDlgButtonChecked(dialog.window, res::IDC_LATTICE_INVERSE),
                            BST_UNCHECKED);
                  dialog.Click(IDCANCEL);
              });
    // Every value here differs from the opening defaults checked above, so a box that ignored the
    // object's own lattice would show up.
    LATTICE_SETTINGS own;
    own.width = 0.2;
    own.gap = 0.5;
    own.angle = -45;
    own.rotation = 10;
    own.inverse = 1;
    own.directions = LATTICE_VERTICAL;
    square->SetLatticeSettings(&own, true);
    RunDialog([&] { window_->OnEffectLattice(); },
              [&](DialogDriver& dialog) {
                  EXPECT_EQ(dialog.Text(res::IDC_LATTICE_WIDTH), u"0.20");
                  EXPECT_EQ(dialog.Text(res::IDC_LATTICE_GAP), u"0.500 in");
                  EXPECT_EQ(dialog.Text(res::IDC_LATTICE_ANGLE), u"-45");
                  // Opening shows the stored angle with its sign, but the slider covers one turn
                  // from 0 upwards: -45 + 360 = 315. Only a typed angle has its text wrapped as
                  // well, as the next test shows.
                  EXPECT_EQ(SliderAt(dialog, res::IDC_LATTICE_ANGLE_SLIDER), 315);
                  EXPECT_EQ(dialog.Text(res::IDC_LATTICE_ROTATE), u"10");
                  // The list runs 0 for both directions, 1 for horizontal and 2 for vertical.
                  EXPECT_EQ(SendMessageW(dialog.Item(res::IDC_LATTICE_LINES), CB_GETCURSEL, 0, 0),
                            2);
                  EXPECT_EQ(IsDlgButtonChecked(dialog.window, res::IDC_LATTICE_INVERSE),
                            BST_CHECKED);
                  dialog.Click(IDCANCEL);
              });
}

TEST_F(FillDialogsTest, LatticeAnglesWrapIntoAWholeTurnAndTheLinesListPicksTheStrips) {
    AddSquare();
    RunDialog([&] { window_->OnEffectLattice(); },
              [&](DialogDriver& dialog) {
                  struct CASE {
                      const char16_t* typed;
                      const char16_t* shown;
                      int slider;
                  };
                  // -30 + 360 = 330, and 725 - 2 * 360 = 5. The 0 has to come last: it leaves the
                  // strips upright for the pixel counts below, since leaning strips fill no whole
                  // row or column.
                  const CASE cases[] = {{u"-30", u"330", 330}, {u"725", u"5", 5}, {u"0", u"0", 0}};
                  for (const CASE& c : cases) {
                      dialog.Type(res::IDC_LATTICE_ANGLE, c.typed);
                      EXPECT_EQ(dialog.Text(res::IDC_LATTICE_ANGLE), c.shown);
                      EXPECT_EQ(SliderAt(dialog, res::IDC_LATTICE_ANGLE_SLIDER), c.slider);
                  }
                  CQZ_MivoLatticeDialog* lattice = LatticeOf(dialog);
                  // A failed ASSERT returns from this callback only, not from the whole test, but
                  // that is enough to keep the lines below from using a null dialog.
                  ASSERT_NE(lattice, nullptr);
                  EXPECT_EQ(lattice->settings.angle, 0.0);
                  // Both: full rows and full columns; one direction: only its own.
                  FULL_LINES both = FullLines(lattice->pane);
                  EXPECT_GT(both.rows, 0);
                  EXPECT_GT(both.columns, 0);
                  dialog.Select(res::IDC_LATTICE_LINES, 1);
                  // With a single direction chosen, the preview is built from one result.
                  EXPECT_EQ(lattice->results.size(), 1u);
                  FULL_LINES horizontal = FullLines(lattice->pane);
                  EXPECT_GT(horizontal.rows, 0);
                  EXPECT_EQ(horizontal.columns, 0);
                  dialog.Select(res::IDC_LATTICE_LINES, 2);
                  FULL_LINES vertical = FullLines(lattice->pane);
                  EXPECT_EQ(vertical.rows, 0);
                  EXPECT_GT(vertical.columns, 0);
                  // Turned by Angle, the vertical strips cross no full column.
                  dialog.Type(res::IDC_LATTICE_ANGLE, u"30");
                  EXPECT_EQ(FullLines(lattice->pane).columns, 0);
                  dialog.Click(IDCANCEL);
              });
}

TEST_F(FillDialogsTest, LatticePreviewThenCancelRestoresAndPreviewThenOkIsOneStep) {
    CQZ_MivoObject* square = AddSquare();
    CQZ_MivoObject* other = undo_test::Rect(4, 1, 5, 2);
    Add({square, other});
    // The snapshot is taken after both objects are on the page, so an equal snapshot after Cancel
    // means the preview left no trace on either.
    const std::string before = State();
    RunDialog([&] { window_->OnEffectLattice(); },
              [&](DialogDriver& dialog) {
                  dialog.Click(res::IDC_LATTICE_PREVIEW);
                  EXPECT_NE(square->GetLatticeSettings(), nullptr);
                  EXPECT_NE(other->GetLatticeSettings(), nullptr);
                  dialog.Click(IDCANCEL);
              });
    EXPECT_EQ(State(), before);
    ASSERT_EQ(Page().root->children.size(), 2u);
    // The objects are read from the page rather than through the earlier pointers, so the check
    // also holds if Cancel puts new objects in their place.
    for (CQZ_MivoObject* object : Page().root->children)
        EXPECT_EQ(object->GetLatticeSettings(), nullptr);

    const int steps = Actions();
    // The second opening works on the first object alone, so the selection is rebuilt by hand.
    Page().ClearSelection();
    GetPageSelection(&Page())->Add(Page().root->children[0], false, false);
    RunDialog([&] { window_->OnEffectLattice(); },
              [&](DialogDriver& dialog) {
                  dialog.Type(res::IDC_LATTICE_GAP, u"0.5");
                  dialog.Click(res::IDC_LATTICE_PREVIEW);
                  // The width changes after the preview and is not previewed again. OK must still
                  // store it, together with the gap of 0.5 that the preview already applied.
                  dialog.Type(res::IDC_LATTICE_WIDTH, u"0.25");
                  dialog.Click(IDOK);
                  EXPECT_TRUE(Ended(dialog));
              });
    // The baseline was taken after the cancelled dialog, so a step left by the preview would make
    // this two. The single Undo below must then take away both the previewed and the later value.
    EXPECT_EQ(Actions(), steps + 1);
    EXPECT_EQ(LastActionName(), u"Lattice");
    LATTICE_SETTINGS* kept = Page().root->children[0]->GetLatticeSettings();
    ASSERT_NE(kept, nullptr);
    EXPECT_DOUBLE_EQ(kept->width, 0.25);
    EXPECT_DOUBLE_EQ(kept->gap, 0.5);
    Undo();
    EXPECT_EQ(Page().root->children[0]->GetLatticeSettings(), nullptr);
}

// The page starts empty and nothing is selected, yet OK neither refuses nor skips the undo step.
// This differs from Object On Path, which stays open when it has nothing to place.
TEST_F(FillDialogsTest, LatticeWithNothingSelectedStillHandsAnEmptyStep) {
    const int steps = Actions();
    RunDialog([&] { window_->OnEffectLattice(); },
              [&](DialogDriver& dialog) { dialog.Click(IDOK); });
    EXPECT_EQ(Actions(), steps + 1);
    EXPECT_EQ(LastActionName(), u"Lattice");
}

TEST_F(FillDialogsTest, LatticeSlidersAndTypedValuesAgreeInEveryUnit) {
    AddSquare();
    struct CASE {
        std::int32_t unit;
        // Shown units per inch. The settings stay in inches whatever the document shows: the
        // default gap of 0.3 reads "0.300 in", "7.620 mm" or "0.762 cm".
        double factor;
        const char16_t* unitText;
    };
    const CASE cases[] = {{0, 1.0, u"in"}, {1, 25.4, u"mm"}, {2, 2.54, u"cm"}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.unit);
        // Set before the dialog opens, because the opening texts are already written in this unit.
        document_->displayUnits = c.unit;
        RunDialog([&] { window_->OnEffectLattice(); },
                  [&](DialogDriver& dialog) {
                      CQZ_MivoLatticeDialog* lattice = LatticeOf(dialog);
                      ASSERT_NE(lattice, nullptr);
                      EXPECT_EQ(dialog.Text(res::IDC_LATTICE_GAP),
                                FormatWide(u"%.3f %s", 0.3 * c.factor, c.unitText));
                      // A slider position is a tenth of the shown unit.
                      MoveSlider(dialog, res::IDC_LATTICE_WIDTH_SLIDER, 15);
                      EXPECT_EQ(dialog.Text(res::IDC_LATTICE_WIDTH), u"1.50");
                      // Position 15 is 1.5 of the shown unit, so on a millimetre document the
                      // stored width is 1.5 / 25.4, about 0.059 inches. The division is rarely
                      // exact, hence the small tolerance.
                      EXPECT_NEAR(lattice->settings.width, 1.5 / c.factor, 1e-12);
                      // A typed value moves the slider to its tenths.
                      dialog.Type(res::IDC_LATTICE_GAP, u"1.2");
                      EXPECT_EQ(SliderAt(dialog, res::IDC_LATTICE_GAP_SLIDER), 12);
                      EXPECT_NEAR(lattice->settings.gap, 1.2 / c.factor, 1e-12);
                      // The number was typed without a unit; the box writes it back with three
                      // decimals and the unit's name.
                      EXPECT_EQ(dialog.Text(res::IDC_LATTICE_GAP),
                                FormatWide(u"%.3f %s", 1.2, c.unitText));
                      dialog.Click(IDCANCEL);
                  });
    }
}

// --- Line Fill -----------------------------------------------------------------------------

TEST_F(FillDialogsTest, LineFillTakesAnglesModuloATurnAndStoresItsValues) {
    CQZ_MivoObject* square = AddSquare();
    const int steps = Actions();
    RunDialog([&] { window_->OnEffectLineFill(); },
              [&](DialogDriver& dialog) {
                  EXPECT_EQ(dialog.Caption(), u"Line Fill");
                  EXPECT_EQ(dialog.Text(res::IDC_LINE_FILL_SPACING), u"0.050 in");
                  EXPECT_EQ(dialog.Text(res::IDC_LINE_FILL_ANGLE), u"0");
                  // 400 - 360 = 40, and the wrapped value is the one that reaches both the object
                  // and the preferences.
                  dialog.Type(res::IDC_LINE_FILL_ANGLE, u"400");
                  dialog.Type(res::IDC_LINE_FILL_CROSS_HATCH, u"2");
                  dialog.Check(res::IDC_LINE_FILL_KEEP_OUTLINE, true);
                  dialog.Click(IDOK);
                  EXPECT_TRUE(Ended(dialog));
              });
    EXPECT_EQ(Actions(), steps + 1);
    EXPECT_EQ(LastActionName(), u"Line fill");
    const LINE_FILL_SETTINGS* fill = LineFillOf(square);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->angle, 40.0);
    EXPECT_EQ(fill->crosshatch, 2);
    EXPECT_EQ(fill->keepOutline, 1);
    // OK also stores the values as the next opening's defaults. The Keep Outline box goes to
    // linefill_original here and to keepOutline on the object.
    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    EXPECT_EQ(prefs.linefill_angle, 40.0);
    EXPECT_EQ(prefs.linefill_crosshatch, 2);
    EXPECT_TRUE(prefs.linefill_original);
    Undo();
    // Undo is checked through the page's child list, since the page may hold a different object
    // from the one the test added.
    EXPECT_EQ(Page().root->children[0]->GetLineFillSettings(), nullptr);
}

TEST_F(FillDialogsTest, LineFillAutoPreviewFollowsEveryChangeAndPreviewThenCancelRestores) {
    CQZ_MivoObject* square = AddSquare();
    const std::string before = State();
    RunDialog([&] { window_->OnEffectLineFill(); },
              [&](DialogDriver& dialog) {
                  // Off: a change waits for Preview.
                  dialog.Type(res::IDC_LINE_FILL_SPACING, u"0.2");
                  dialog.Check(res::IDC_LINE_FILL_ALTERNATE, false);
                  // Two changes have been made, yet the object has no line fill at all until
                  // Preview is clicked.
                  EXPECT_EQ(square->GetLineFillSettings(), nullptr);
                  dialog.Click(res::IDC_LINE_FILL_PREVIEW);
                  ASSERT_NE(LineFillOf(square), nullptr);
                  EXPECT_DOUBLE_EQ(LineFillOf(square)->spacing, 0.2);
                  // On: every box and check box applies at once.
                  dialog.Check(res::IDC_LINE_FILL_AUTO_PREVIEW, true);
                  dialog.Type(res::IDC_LINE_FILL_SPACING, u"0.3");
                  EXPECT_DOUBLE_EQ(LineFillOf(square)->spacing, 0.3);
                  dialog.Type(res::IDC_LINE_FILL_ANGLE, u"45");
                  EXPECT_EQ(LineFillOf(square)->angle, 45.0);
                  dialog.Check(res::IDC_LINE_FILL_KEEP_OUTLINE, true);
                  EXPECT_EQ(LineFillOf(square)->keepOutline, 1);
                  dialog.Click(IDCANCEL);
              });
    // Cancel puts back the document but not the preferences, which is why the second opening below
    // shows 0.300 and 45 instead of the fixture's 0.050 and 0.
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Page().root->children[0]->GetLineFillSettings(), nullptr);
    // The previewed values are the next opening's.
    RunDialog([&] { window_->OnEffectLineFill(); },
              [&](DialogDriver& dialog) {
                  EXPECT_EQ(dialog.Text(res::IDC_LINE_FILL_SPACING), u"0.300 in");
                  EXPECT_EQ(dialog.Text(res::IDC_LINE_FILL_ANGLE), u"45");
                  EXPECT_EQ(IsDlgButtonChecked(dialog.window, res::IDC_LINE_FILL_ALTERNATE),
                            BST_UNCHECKED);
                  // Auto Preview is the exception: it was switched on in the first dialog, but
                  // each opening starts with it off.
                  EXPECT_EQ(IsDlgButtonChecked(dialog.window, res::IDC_LINE_FILL_AUTO_PREVIEW),
                            BST_UNCHECKED);
                  dialog.Click(IDCANCEL);
              });
}

TEST_F(FillDialogsTest, LineFillSpacingInMillimetresAndAZeroSpacingKeepsTheDialogOpen) {
    CQZ_MivoObject* square = AddSquare();
    document_->displayUnits = 1;
    const int steps = Actions();
    RunDialog([&] { window_->OnEffectLineFill(); },
              [&](DialogDriver& dialog) {
                  EXPECT_EQ(dialog.Text(res::IDC_LINE_FILL_SPACING), u"1.270 mm");
                  // A spacing of zero is refused on OK: the dialog stays open and the object gets
                  // no fill. The count below, taken before the dialog, proves that the refused OK
                  // added no undo step either.
                  dialog.Type(res::IDC_LINE_FILL_SPACING, u"0");
                  dialog.Click(IDOK);
                  EXPECT_FALSE(Ended(dialog));
                  EXPECT_EQ(square->GetLineFillSettings(), nullptr);
                  dialog.Type(res::IDC_LINE_FILL_SPACING, u"2.54");
                  // The last typed value wins. 1.27 / 25.4 brings the spacing back to 0.05 inches,
                  // up to rounding.
                  dialog.Type(res::IDC_LINE_FILL_SPACING, u"1.27");
                  dialog.Click(IDOK);
                  EXPECT_TRUE(Ended(dialog));
              });
    EXPECT_EQ(Actions(), steps + 1);
    ASSERT_NE(LineFillOf(square), nullptr);
    EXPECT_NEAR(LineFillOf(square)->spacing, 0.05, 1e-12);
    EXPECT_NEAR(CQZ_Preferences::Global().linefill_spacing, 0.05, 1e-12);
}

// --- Object On Path ------------------------------------------------------------------------

class ObjectOnPathTest : public FillDialogsTest {
protected:
    // A long bar as the path and a small square below it in paint order.
    void AddPathAndObject() {
        path = undo_test::Rect(0, 4, 8, 4.5);
        object = undo_test::Rect(1, 1, 1.5, 1.5);
        Add({path, object});
        Page().RenumberObjects();
    }
    // Counts the objects the mat draws in front of the page: 2 while a preview is up, the path and
    // the placed group, and 0 once the dialog has closed.
    size_t Shown() { return window_->matView.frontObjects.size(); }
    // The id must belong to an edit box, as the control's type is not tested here; the callers
    // check only for null.
    static CQZ_ControlEditBox* Box(DialogDriver& dialog, std::uint32_t id) {
        return reinterpret_cast<CQZ_ControlEditBox*>(
            GetWindowLongPtrW(dialog.Item(id), GWLP_USERDATA));
    }
    CQZ_MivoObject* path = nullptr;
    CQZ_MivoObject* object = nullptr;
};

TEST_F(ObjectOnPathTest, OkAfterPreviewAddsTheGroupThePreviewShowed) {
    AddPathAndObject();
    const int steps = Actions();
    // Copied before the dialog runs: OK deletes the placed object, so the pointer must not be
    // followed afterwards.
    const double objectLeft = object->GetBounds().x0;
    CQZ_MivoObject* shown = nullptr;
    RunDialog([&] { window_->OnEffectObjectOnPath(); },
              [&](DialogDriver& dialog) {
                  EXPECT_EQ(dialog.Caption(), u"Object On Path");
                  dialog.Type(res::IDC_OBJECT_ON_PATH_COUNT, u"2");
                  dialog.Click(res::IDC_OBJECT_ON_PATH_PREVIEW);
                  ASSERT_EQ(Shown(), 2u);
                  EXPECT_EQ(window_->matView.frontObjects[0], path);
                  // Kept for comparison after the dialog. The page must take over this very group,
                  // not an equal one built again on OK.
                  shown = window_->matView.frontObjects[1];
                  // Auto Preview off: a later change leaves the preview.
                  dialog.Type(res::IDC_OBJECT_ON_PATH_COUNT, u"5");
                  EXPECT_EQ(window_->matView.frontObjects[1], shown);
                  // The count now reads 5 but the preview still shows the group made for 2. OK
                  // adds that group as it stands, so what the user saw is what the page gets.
                  dialog.Click(IDOK);
                  EXPECT_TRUE(Ended(dialog));
              });
    EXPECT_EQ(Shown(), 0u);
    EXPECT_EQ(Actions(), steps + 1);
    // The path stays, the placed object goes, the previewed group is added.
    ASSERT_EQ(Page().root->children.size(), 2u);
    EXPECT_EQ(Page().root->children[0], path);
    EXPECT_EQ(Page().root->children[1], shown);
    Undo();
    ASSERT_EQ(Page().root->children.size(), 2u);
    // The placed object is back (a new one: the page deleted the old).
    EXPECT_EQ(Page().root->children[1]->GetBounds().x0, objectLeft);
}

TEST_F(ObjectOnPathTest, CancelAddsNoStepAndOneObjectRemovesNothing) {
    AddPathAndObject();
    const std::string before = State();
    RunDialog([&] { window_->OnEffectObjectOnPath(); },
              [&](DialogDriver& dialog) {
                  dialog.Check(res::IDC_OBJECT_ON_PATH_AUTO_PREVIEW, true);
                  // Checking the box shows a preview at once, without a click on Preview or a
                  // change of value.
                  EXPECT_EQ(Shown(), 2u);
                  dialog.Click(IDCANCEL);
              });
    EXPECT_EQ(Shown(), 0u);
    EXPECT_EQ(State(), before);

    Page().ClearSelection();
    GetPageSelection(&Page())->Add(path, false, false);
    RunDialog([&] { window_->OnEffectObjectOnPath(); },
              [&](DialogDriver& dialog) {
                  // With this box checked, an OK that went through would take the only object off
                  // the page, so the unchanged snapshot at the end shows that the refusal came
                  // before any removal.
                  dialog.Check(res::IDC_OBJECT_ON_PATH_REMOVE_PATH, true);
                  dialog.Click(IDOK);
                  // Nothing to place: the dialog stays open.
                  EXPECT_FALSE(Ended(dialog));
                  dialog.Click(IDCANCEL);
              });
    EXPECT_EQ(State(), before);
}

TEST_F(ObjectOnPathTest, FillPathLengthHidesTheCountAndTheBoxesStepInTheDocumentUnit) {
    AddPathAndObject();
    struct CASE {
        std::int32_t unit;
        double minimum, maximum, step;
    };
    // Limits and steps are in the shown unit and are not one range converted: 200 mm equals 20 cm,
    // but the inch range is its own, from -99 to 99 in steps of 0.05. They are compared exactly
    // because no conversion is involved.
    const CASE cases[] = {{0, -99, 99, 0.05}, {1, -20, 200, 1}, {2, -20, 20, 0.1}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.unit);
        document_->displayUnits = c.unit;
        RunDialog([&] { window_->OnEffectObjectOnPath(); },
                  [&](DialogDriver& dialog) {
                      for (std::uint32_t id : {res::IDC_OBJECT_ON_PATH_START,
                                               res::IDC_OBJECT_ON_PATH_SPACING,
                                               res::IDC_OBJECT_ON_PATH_OFFSET}) {
                          CQZ_ControlEditBox* box = Box(dialog, id);
                          ASSERT_NE(box, nullptr);
                          EXPECT_EQ(box->decimalMinimum, c.minimum);
                          EXPECT_EQ(box->decimalMaximum, c.maximum);
                          EXPECT_EQ(box->decimalStep, c.step);
                      }
                      EXPECT_TRUE(dialog.Visible(res::IDC_OBJECT_ON_PATH_COUNT));
                      EXPECT_FALSE(dialog.Visible(res::IDC_OBJECT_ON_PATH_SPACING_KIND));
                      // Item 1 fills the path's length, so the count has no part in it and its box
                      // is hidden; item 0 brings it back. Each case starts from a newly opened
                      // dialog, with the count visible.
                      dialog.Select(res::IDC_OBJECT_ON_PATH_REPEAT, 1);
                      EXPECT_FALSE(dialog.Visible(res::IDC_OBJECT_ON_PATH_COUNT));
                      dialog.Select(res::IDC_OBJECT_ON_PATH_REPEAT, 0);
                      EXPECT_TRUE(dialog.Visible(res::IDC_OBJECT_ON_PATH_COUNT));
                      dialog.Click(IDCANCEL);
                  });
    }
}

TEST_F(ObjectOnPathTest, TabGoesFromTheCountBoxOverTheSettingsToOk) {
    AddPathAndObject();
    RunDialog([&] { window_->OnEffectObjectOnPath(); },
              [&](DialogDriver& dialog) {
                  const std::vector<int> stops = dialog_harness::TabStops(dialog.window);
                  // The spacing kind list is missing from the order because it is hidden when the
                  // dialog opens. The expected stops are therefore those of the opening state,
                  // before any choice in the repeat list.
                  const std::vector<int> expected = {
                      res::IDC_OBJECT_ON_PATH_START,        res::IDC_OBJECT_ON_PATH_REPEAT,
                      res::IDC_OBJECT_ON_PATH_COUNT,        res::IDC_OBJECT_ON_PATH_SPACING,
                      res::IDC_OBJECT_ON_PATH_ALIGNMENT,    res::IDC_OBJECT_ON_PATH_OFFSET,
                      res::IDC_OBJECT_ON_PATH_CROP,         res::IDC_OBJECT_ON_PATH_FOLLOW,
                      res::IDC_OBJECT_ON_PATH_STRETCH,      res::IDC_OBJECT_ON_PATH_WARP,
                      res::IDC_OBJECT_ON_PATH_REVERSE,      res::IDC_OBJECT_ON_PATH_WELD,
                      res::IDC_OBJECT_ON_PATH_REMOVE_PATH,  res::IDC_OBJECT_ON_PATH_REMOVE_OBJECTS,
                      res::IDC_OBJECT_ON_PATH_AUTO_PREVIEW, res::IDC_OBJECT_ON_PATH_PREVIEW,
                      IDOK,                                 IDCANCEL};
                  EXPECT_EQ(stops, expected);
                  dialog.Click(IDCANCEL);
              });
}

// --- The checks every dialog passes ----------------------------------------------------------

TEST_F(FillDialogsTest, TheThreeDialogsPassTheDialogChecks) {
    struct CASE {
        const char* name;
        // A pointer to the window's command, so that one loop can open all three dialogs. The box
        // and text beside it give the checks a value to change that differs from the opening one.
        void (CQZ_MivoWorkspaceUI::*command)();
        std::uint32_t box;
        std::u16string typed;
    };
    const CASE cases[] = {
        {"lattice", &CQZ_MivoWorkspaceUI::OnEffectLattice, res::IDC_LATTICE_ANGLE, u"45"},
        {"line_fill", &CQZ_MivoWorkspaceUI::OnEffectLineFill, res::IDC_LINE_FILL_ANGLE, u"30"},
        {"object_on_path", &CQZ_MivoWorkspaceUI::OnEffectObjectOnPath,
         res::IDC_OBJECT_ON_PATH_COUNT, u"3"},
    };
    for (const CASE& c : cases) {
        // The three cases share one page. The selection goes first so that it names no deleted
        // object, then the page is emptied from the back, and each dialog starts with a new pair
        // of objects whatever the one before did.
        Page().ClearSelection();
        while (!Page().root->children.empty())
            Page().DeleteObject(Page().root->children.back(), nullptr, nullptr);
        // Object On Path needs two objects, a path and something to place; the other two dialogs
        // work on the same pair.
        Add({undo_test::Rect(0, 3, 4, 3.5), undo_test::Rect(1, 1, 1.5, 1.5)});
        // The lambdas hold the loop's case by reference, so the checks have to run within the same
        // pass. The command is called through get() because the member pointer needs a plain
        // pointer to the window.
        dialog_harness::DIALOG_CHECKS checks{c.name, [&] { (window_.get()->*c.command)(); },
                                             [&] { return State(); }, c.box, c.typed};
        checks.enterMovesOn = true;
        dialog_harness::DialogChecks(checks);
    }
}

}  // namespace
