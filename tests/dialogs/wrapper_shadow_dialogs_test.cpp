// The Cone Wrapper dialog (its size and height forms, its remembered values,
// refused cones) and the Cast Shadow and Drop Shadow dialogs (one new
// top-level "Shadow" before the selection's layer, undone as one step;
// previews on the mat; Cancel without a trace), on a real page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/prefs/preferences.h"
#include "foundation/prefs/prefs_load_save.h"
#include "model/render/render_flags.h"
#include "platform/registry/registry.h"
#include "resources/resource_ids.h"
#include "support/temp_dir.h"
#include "tests/dialogs/dialogs_fixture.h"
#include "tests/ui/draw/draw_canvas.h"
#include "ui/controls/color_picker_service.h"
#include "ui/draw/draw_surface.h"

using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;
using namespace platform;

namespace {

// Answers every colour pick with blue.
class BluePicker : public CQZ_ColorPickerService {
public:
    // Opens no window: it writes the colour through the pointer and returns 1, which the dialogs
    // take as a choice made. Channels run from 0 to 1.
    int PickColor(HWND, CQZ_Color* color) override {
        color->SetRgb(0.0, 0.0, 1.0);
        return 1;
    }
};

// Adds to the dialog fixture a known set of effect preferences and ways to look at the preview on
// the mat and at the state of an open dialog.
class WrapperShadowDialogsTest : public DialogsTest {
protected:
    // The preferences are one global object that the dialogs read and the tests change. Setting
    // them before each test keeps the tests independent of their order; it comes after the base
    // set-up so that these values are the ones in force.
    void SetUp() override {
        DialogsTest::SetUp();
        // First use: the nine remembered values at their defaults.
        CQZ_Preferences& prefs = CQZ_Preferences::Global();
        // Sizes are kept in inches, td and bd as diameters and sh as the slant height, whichever
        // form the dialog shows.
        prefs.fx_wrapper_td = 2.25;
        prefs.fx_wrapper_bd = 1.5;
        prefs.fx_wrapper_sh = 2.25;
        prefs.fx_wrapper_x = prefs.fx_wrapper_y = 0.0;
        // Scales are kept as factors: 1.0 appears as 100 % in the box, and 80 % is stored as 0.8.
        prefs.fx_wrapper_w = prefs.fx_wrapper_h = 1.0;
        prefs.fx_wrapper_at = prefs.fx_wrapper_kp = true;
        // Not one of the wrapper's values. Automatic previews start switched off, and tests that
        // want them turn them on before opening the dialog.
        prefs.fx_auto_update = false;
    }
    // One inch square with its corner at (1, 1). At 96 internal units to the inch it covers 96 to
    // 192 both ways, which the pictures, bounds and points below rely on.
    CQZ_MivoObject* AddSquare() {
        CQZ_MivoObject* square = undo_test::Rect(1, 1, 2, 2);
        Add({square});
        return square;
    }
    // Previews lie in the mat view's front objects and not on the page, so they can be counted
    // apart from the page's children.
    size_t Shown() { return window_->matView.frontObjects.size(); }
    // Null when there is no preview and also when there is more than one, so callers must check
    // before using the result.
    CQZ_MivoObject* ShownObject() {
        return Shown() == 1 ? window_->matView.frontObjects[0] : nullptr;
    }
    // A modal dialog keeps its owner disabled while it runs, so an enabled owner means that the
    // dialog has ended. Ask inside the driver callback, where the dialog's window can still name
    // its owner.
    static bool Ended(DialogDriver& dialog) {
        return IsWindowEnabled(GetWindow(dialog.window, GW_OWNER)) != 0;
    }
    static bool Checked(DialogDriver& dialog, std::uint32_t id) {
        return IsDlgButtonChecked(dialog.window, static_cast<int>(id)) == BST_CHECKED;
    }
    // The object drawn filled at one pixel per internal unit, compared with
    // the expected picture.
    static void ExpectPicture(CQZ_MivoObject* object, const std::string& name) {
        // A failed ASSERT leaves only this helper, not the calling test; here it keeps a null
        // object from being drawn.
        ASSERT_NE(object, nullptr);
        draw_test::DrawCanvas canvas(240, 240);
        FillDrawSurface(&canvas.surface, 0xFFFFFF);
        // The shift of 48 makes the 240 pixel canvas show units 48 to 288, half an inch to three
        // inches. The square then starts at pixel 48, with room for a shadow on every side.
        cairo_translate(canvas.surface.context, -48.0, -48.0);
        object->Render(&canvas.surface, RENDER_FILL | RENDER_STROKE | RENDER_CHILDREN, nullptr,
                       nullptr);
        EXPECT_TRUE(testing_support::MatchesExpectedImage(canvas.surface.surface, name));
    }
};

// --- Cone Wrapper ------------------------------------------------------------------------

TEST_F(WrapperShadowDialogsTest, WrapperFirstUseAndTheSizeAndHeightForms) {
    AddSquare();
    RunDialog([&] { window_->EffectWrapper(); },
              [&](DialogDriver& dialog) {
                  EXPECT_EQ(dialog.Caption(), u"Cone Wrapper");
                  EXPECT_EQ(dialog.Text(res::IDC_FX_WRAPPER_TOP), u"2.250 in");
                  EXPECT_EQ(dialog.Text(res::IDC_FX_WRAPPER_BOTTOM), u"1.500 in");
                  EXPECT_EQ(dialog.Text(res::IDC_FX_WRAPPER_HEIGHT), u"2.250 in");
                  EXPECT_EQ(dialog.Text(res::IDC_FX_WRAPPER_X_OFFSET), u"0.000 in");
                  EXPECT_EQ(dialog.Text(res::IDC_FX_WRAPPER_Y_OFFSET), u"0.000 in");
                  EXPECT_EQ(dialog.Text(res::IDC_FX_WRAPPER_X_SCALE), u"100 %");
                  EXPECT_EQ(dialog.Text(res::IDC_FX_WRAPPER_Y_SCALE), u"100 %");
                  EXPECT_TRUE(Checked(dialog, res::IDC_FX_WRAPPER_ADD_TEMPLATE));
                  EXPECT_TRUE(Checked(dialog, res::IDC_FX_WRAPPER_KEEP_PROPORTIONS));
                  // Radius: the stored diameter stays; a typed radius doubles.
                  dialog.Select(res::IDC_FX_WRAPPER_TOP_FORM, 1);
                  // Half of the stored 2.25. Typing a radius of 1.5 then stores 3, which the
                  // diameter form shows as 3.000 in.
                  EXPECT_EQ(dialog.Text(res::IDC_FX_WRAPPER_TOP), u"1.125 in");
                  dialog.Type(res::IDC_FX_WRAPPER_TOP, u"1.5");
                  dialog.Select(res::IDC_FX_WRAPPER_TOP_FORM, 0);
                  EXPECT_EQ(dialog.Text(res::IDC_FX_WRAPPER_TOP), u"3.000 in");
                  // Keep Proportions: the other scale follows.
                  dialog.Type(res::IDC_FX_WRAPPER_X_SCALE, u"50");
                  EXPECT_EQ(dialog.Text(res::IDC_FX_WRAPPER_Y_SCALE), u"50 %");
                  dialog.Click(IDCANCEL);
              });
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    // Set directly in the preferences, because the dialog reads them when it opens. They give the
    // next run numbers that are easy to follow.
    prefs.fx_wrapper_td = 1.0;
    prefs.fx_wrapper_bd = 4.0;
    prefs.fx_wrapper_sh = 5.0;
    RunDialog([&] { window_->EffectWrapper(); },
              [&](DialogDriver& dialog) {
                  // Form 2 is the circumference: a diameter of 1 shows as pi, 3.142.
                  dialog.Select(res::IDC_FX_WRAPPER_TOP_FORM, 2);
                  EXPECT_EQ(dialog.Text(res::IDC_FX_WRAPPER_TOP), u"3.142 in");
                  // Back to the diameter before typing, or the 2 would be read as a circumference.
                  dialog.Select(res::IDC_FX_WRAPPER_TOP_FORM, 0);
                  dialog.Type(res::IDC_FX_WRAPPER_TOP, u"2");
                  // Form 1 is the upright height instead of the slant. The radii are now 1 and 2,
                  // so a slant of 5 gives sqrt(5 * 5 - 1 * 1) = 4.899.
                  dialog.Select(res::IDC_FX_WRAPPER_HEIGHT_FORM, 1);
                  EXPECT_EQ(dialog.Text(res::IDC_FX_WRAPPER_HEIGHT), u"4.899 in");
                  dialog.Click(IDCANCEL);
              });
}

TEST_F(WrapperShadowDialogsTest, WrapperOkBendsIntoOneGroupAndRemembersItsValues) {
    AddSquare();
    const std::string before = State();
    bool closed = false;
    RunDialog([&] { window_->EffectWrapper(); },
              [&](DialogDriver& dialog) {
                  dialog.Type(res::IDC_FX_WRAPPER_BOTTOM, u"1.75");
                  dialog.Type(res::IDC_FX_WRAPPER_X_OFFSET, u"0.25");
                  // Switched off before the Y scale is typed, or the X scale would follow to 80 %.
                  // It is expected to be still 1.0 below.
                  dialog.Check(res::IDC_FX_WRAPPER_KEEP_PROPORTIONS, false);
                  dialog.Type(res::IDC_FX_WRAPPER_Y_SCALE, u"80");
                  dialog.Click(IDOK);
                  // Has to be read inside the callback, since it asks the dialog's own window.
                  closed = Ended(dialog);
              });
    EXPECT_TRUE(closed);
    EXPECT_EQ(LastActionName(), u"FX");
    // The square was a top-level object: only the new group is left.
    ASSERT_EQ(Page().root->children.size(), 1u);
    CQZ_MivoObject* result = Page().root->children.back();
    EXPECT_EQ(result->name.ToUtf8String(), "<wrapper>");
    EXPECT_EQ(result->children.size(), 2u);  // the square and the template
    Undo();
    // The text from the last "steps" on is cut from both sides. It belongs to the history, which
    // after an undo need not be as it was before the effect; everything ahead of it must match.
    EXPECT_EQ(State().substr(0, State().rfind("steps")), before.substr(0, before.rfind("steps")));

    // The values are kept, in this run and in the preferences file.
    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    EXPECT_DOUBLE_EQ(prefs.fx_wrapper_bd, 1.75);
    EXPECT_DOUBLE_EQ(prefs.fx_wrapper_x, 0.25);
    EXPECT_DOUBLE_EQ(prefs.fx_wrapper_h, 0.8);
    EXPECT_DOUBLE_EQ(prefs.fx_wrapper_w, 1.0);
    EXPECT_FALSE(prefs.fx_wrapper_kp);
    // The registry is pointed at a file in a temporary directory, so that saving here does not
    // write to the default store.
    testing_support::TempDir store;
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied into a string because the pointer from getenv may no longer hold after the
    // environment is changed. An empty copy means there is nothing to put back.
    const std::string savedBus = bus != nullptr ? bus : "";
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    RegistrySetStoreFile(store.path() / "registry.dat");
    ASSERT_TRUE(SavePreferences(CQZ_Preferences::Global()));
    // Two values are changed in memory after saving. If loading did nothing, the dialog below
    // would show 1.500 in and a checked box.
    CQZ_Preferences::Global().fx_wrapper_bd = 1.5;
    CQZ_Preferences::Global().fx_wrapper_kp = true;
    RegistrySetStoreFile(store.path() / "registry.dat");  // a new run reads the file
    ASSERT_TRUE(LoadPreferences(CQZ_Preferences::Global()));
    // Back to the default store while the temporary directory still exists; it goes away at the
    // end of the test.
    RegistrySetStoreFile(RegistryDefaultStoreFile());
    if (!savedBus.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", savedBus.c_str(), 1);
    RunDialog([&] { window_->EffectWrapper(); },
              [&](DialogDriver& dialog) {
                  EXPECT_EQ(dialog.Text(res::IDC_FX_WRAPPER_BOTTOM), u"1.750 in");
                  EXPECT_EQ(dialog.Text(res::IDC_FX_WRAPPER_X_OFFSET), u"0.250 in");
                  EXPECT_EQ(dialog.Text(res::IDC_FX_WRAPPER_X_SCALE), u"100 %");
                  EXPECT_EQ(dialog.Text(res::IDC_FX_WRAPPER_Y_SCALE), u"80 %");
                  EXPECT_FALSE(Checked(dialog, res::IDC_FX_WRAPPER_KEEP_PROPORTIONS));
                  dialog.Click(IDCANCEL);
              });
}

// A refused OK leaves the dialog open, the page unchanged and the preferences as they were. For
// the cone the upright height would be the root of 0.3 * 0.3 - 0.375 * 0.375, which is negative.
TEST_F(WrapperShadowDialogsTest, WrapperRefusesEmptySizesAndConesWithoutHeight) {
    AddSquare();
    const std::string before = State();
    struct CASE {
        const char* label;
        std::uint32_t box;
        const char16_t* typed;
    };
    // A slant height of 0.3 is below the difference of the radii (0.375).
    for (const CASE& c : {CASE{"empty top", res::IDC_FX_WRAPPER_TOP, u""},
                          CASE{"cone without height", res::IDC_FX_WRAPPER_HEIGHT, u"0.3"}}) {
        SCOPED_TRACE(c.label);
        bool stayedOpen = false;
        RunDialog([&] { window_->EffectWrapper(); },
                  [&](DialogDriver& dialog) {
                      dialog.SetText(c.box, c.typed);
                      dialog.Click(IDOK);
                      stayedOpen = !Ended(dialog);
                      // The refused dialog is still running, so it has to be cancelled for the
                      // command to return.
                      dialog.Click(IDCANCEL);
                  });
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(State(), before);
        // The refused 0.3 must not be remembered: values are stored only by an OK that succeeds.
        EXPECT_DOUBLE_EQ(CQZ_Preferences::Global().fx_wrapper_sh, 2.25);
    }
}

// --- Shadows -----------------------------------------------------------------------------

TEST_F(WrapperShadowDialogsTest, ShadowsAreOneTopLevelObjectBeforeTheLayerThatUndoRemoves) {
    // Both shadow commands must place, undo and redo their result alike, so they share one body
    // and differ only in the command and the caption.
    struct CASE {
        const char* label;
        void (CQZ_MivoWorkspaceUI::*command)();
        const char16_t* caption;
    };
    for (const CASE& c : {CASE{"cast", &CQZ_MivoWorkspaceUI::EffectCastShadow, u"Cast Shadow"},
                          CASE{"drop", &CQZ_MivoWorkspaceUI::EffectDropShadow, u"Drop Shadow"}}) {
        SCOPED_TRACE(c.label);
        Page().ClearSelection();
        while (!Page().root->children.empty())
            Page().DeleteObject(Page().root->children.back(), nullptr, nullptr);
        CQZ_MivoObject* first = AddSquare();
        CQZ_MivoObject* second = undo_test::Rect(3, 1, 4, 2);
        Add({second});
        // With the first square added to the selection as well, the backmost selected object is
        // the page's first child. The shadow is therefore expected at index 0 and not between the
        // squares.
        GetPageSelection(&Page())->Add(first, false, false);
        const std::string before = State();
        const int steps = Actions();
        bool closed = false;
        RunDialog([&] { (window_.get()->*c.command)(); },
                  [&](DialogDriver& dialog) {
                      EXPECT_EQ(dialog.Caption(), c.caption);
                      dialog.Click(IDOK);
                      closed = Ended(dialog);
                  });
        EXPECT_TRUE(closed);
        // Nothing of a preview may stay on the mat once the real shadow is on the page.
        EXPECT_EQ(Shown(), 0u);
        // The shadow stands before the layer of the backmost selected object.
        ASSERT_EQ(Page().root->children.size(), 3u);
        CQZ_MivoObject* shadow = Page().root->children[0];
        EXPECT_EQ(shadow->name.ToUtf8String(), "Shadow");
        EXPECT_EQ(Page().root->children[1], first);
        EXPECT_EQ(Page().root->children[2], second);
        // OK leaves nothing selected, neither the squares nor the new shadow.
        EXPECT_TRUE(GetPageSelection(&Page())->GetObjects().empty());
        EXPECT_EQ(Actions(), steps + 1);
        const std::string shadowed = State();
        Undo();
        EXPECT_EQ(Page().root->children.size(), 2u);
        EXPECT_EQ(State().substr(0, State().rfind("steps")),
                  before.substr(0, before.rfind("steps")));
        // Redo has to put the shadow back at the same index, not merely somewhere on the page.
        window_->OnEditRedo();
        ASSERT_EQ(Page().root->children.size(), 3u);
        EXPECT_EQ(Page().root->children[0]->name.ToUtf8String(), "Shadow");
    }
}

TEST_F(WrapperShadowDialogsTest, CastShadowPreviewsCancelAndEmptySelection) {
    AddSquare();
    // Changed before the dialog opens: the boxes still show 2.000, without a unit and without
    // conversion.
    document_->displayUnits = 1;  // the cast shadow's values stay inches
    CQZ_Preferences::Global().fx_auto_update = true;
    const std::string before = State();
    RunDialog([&] { window_->EffectCastShadow(); },
              [&](DialogDriver& dialog) {
                  EXPECT_EQ(dialog.Text(res::IDC_FX_CAST_LIGHT_X), u"2.000");
                  EXPECT_EQ(dialog.Text(res::IDC_FX_CAST_VIEW_Z), u"2.000");
                  // Of the view position only the height can be set; the other two boxes exist but
                  // are hidden.
                  EXPECT_FALSE(dialog.Visible(res::IDC_FX_CAST_VIEW_X));
                  EXPECT_FALSE(dialog.Visible(res::IDC_FX_CAST_VIEW_Y));
                  EXPECT_TRUE(dialog.Visible(res::IDC_FX_CAST_VIEW_Z));
                  EXPECT_FALSE(Checked(dialog, res::IDC_FX_CAST_REMOVE_FOREGROUND));
                  // Auto preview: half transparent at once, again after a change.
                  ASSERT_EQ(Shown(), 1u);
                  // The change must replace the preview: the count stays at one, where a preview
                  // left behind would make it two.
                  dialog.Type(res::IDC_FX_CAST_LIGHT_X, u"0");
                  ASSERT_EQ(Shown(), 1u);
                  // Starts at 0, so the 0.5 expected below can only come from the preview's fill.
                  // The fill sits on the first child, not on the shown object itself.
                  double alpha = 0.0;
                  ShownObject()->children[0]->GetFillAlpha(alpha);
                  EXPECT_DOUBLE_EQ(alpha, 0.5);
                  ExpectPicture(ShownObject(), "effects/cast_shadow_preview.png");
                  dialog.Click(IDCANCEL);
              });
    // Cancel clears the mat and leaves the page and its history exactly as before, so here the
    // whole state text is compared without cutting anything.
    EXPECT_EQ(Shown(), 0u);
    EXPECT_EQ(State(), before);
    // Nothing selected: the shadow has no place, OK keeps the dialog open.
    Page().ClearSelection();
    bool stayedOpen = false;
    RunDialog([&] { window_->EffectCastShadow(); },
              [&](DialogDriver& dialog) {
                  // Automatic preview is still on, but without a selection OK has nothing to put a
                  // shadow before. The page must stay unchanged and the mat empty.
                  dialog.Click(IDOK);
                  stayedOpen = !Ended(dialog);
                  dialog.Click(IDCANCEL);
              });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Shown(), 0u);
}

// Remove Foreground is on in both runs, but only OK cuts the artwork out; the preview shows the
// shadow whole.
TEST_F(WrapperShadowDialogsTest, DropShadowPreviewKeepsTheForegroundTheFinalShadowDoesNot) {
    AddSquare();
    CQZ_Preferences::Global().fx_auto_update = true;
    const std::string before = State();
    RunDialog([&] { window_->EffectDropShadow(); },
              [&](DialogDriver& dialog) {
                  EXPECT_EQ(dialog.Text(res::IDC_FX_DROP_X_OFFSET), u"0.100 in");
                  EXPECT_EQ(dialog.Text(res::IDC_FX_DROP_INSET), u"0.000 in");
                  EXPECT_FALSE(Checked(dialog, res::IDC_FX_DROP_REMOVE_FOREGROUND));
                  dialog.Check(res::IDC_FX_DROP_REMOVE_FOREGROUND, true);
                  dialog.Type(res::IDC_FX_DROP_Y_OFFSET, u"0.25");
                  // The whole offset square, the artwork not cut out.
                  ASSERT_EQ(Shown(), 1u);
                  // At 96 units to the inch the offset of 0.1 moves the left edge to 96 + 9.6 =
                  // 105.6, and the typed 0.25 moves the top to 96 + 24 = 120. A preview with the
                  // square cut out would not begin there on both sides.
                  const BOX_2D box = ShownObject()->GetBounds();
                  EXPECT_NEAR(box.x0, 96 + 9.6, 0.01);
                  EXPECT_NEAR(box.y0, 96 + 24, 0.01);
                  ExpectPicture(ShownObject(), "effects/drop_shadow_preview.png");
                  dialog.Click(IDCANCEL);
              });
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Shown(), 0u);
    RunDialog([&] { window_->EffectDropShadow(); },
              [&](DialogDriver& dialog) {
                  dialog.Check(res::IDC_FX_DROP_REMOVE_FOREGROUND, true);
                  dialog.Click(IDOK);
              });
    // The shadow and the square: the cancelled run before has added nothing.
    ASSERT_EQ(Page().root->children.size(), 2u);
    CQZ_MivoObject* shadow = Page().root->children[0];
    EXPECT_EQ(shadow->name.ToUtf8String(), "Shadow");
    // The artwork's area is cut out: only the L-shaped rest beyond the
    // square's right and bottom edges is left.
    CQZ_MivoPathList* outline = shadow->GetPathList(PATH_LIST_ALL);
    ASSERT_NE(outline, nullptr);
    // The square ends at 192, so 196.8 lies 0.05 inch beyond its right and bottom edges, inside
    // the shadow. 144 is the centre of the square, where the shadow must be gone.
    EXPECT_TRUE(outline->ContainsPoint(196.8, 196.8, LIST_NONE));
    EXPECT_FALSE(outline->ContainsPoint(144.0, 144.0, LIST_NONE));
}

TEST_F(WrapperShadowDialogsTest, AChosenColourShowsAtOnceOnlyWithAutoPreview) {
    AddSquare();
    BluePicker picker;
    // The service is global and held by pointer, while the picker lives only in this test. The
    // former one is kept and must be put back before the picker goes away.
    CQZ_ColorPickerService* installed = GetColorPickerService();
    SetColorPickerService(&picker);
    const auto shownBlue = [&] {
        CQZ_MivoObject* shown = ShownObject();
        if (shown == nullptr) return false;
        // The colour is read from the first child if the preview is a group and from the object
        // itself if it is not, so the same check serves both shadows.
        CQZ_MivoObject* leaf = shown->children.empty() ? shown : shown->children[0];
        // Starts as black, so a leaf that gives no colour does not count as blue.
        CQZ_Color colour{};
        leaf->GetFillColor(colour);
        return colour.blue > 0.99 && colour.red < 0.01;
    };
    for (const bool automatic : {true, false}) {
        SCOPED_TRACE(automatic ? "auto preview" : "no auto preview");
        CQZ_Preferences::Global().fx_auto_update = automatic;
        struct CASE {
            void (CQZ_MivoWorkspaceUI::*command)();
            std::uint32_t button;
        };
        for (const CASE& c : {CASE{&CQZ_MivoWorkspaceUI::EffectCastShadow, res::IDC_FX_CAST_COLOR},
                              CASE{&CQZ_MivoWorkspaceUI::EffectDropShadow, res::IDC_FX_DROP_COLOR}}) {
            RunDialog([&] { (window_.get()->*c.command)(); },
                      [&](DialogDriver& dialog) {
                          // Asks for a preview explicitly, so that without auto preview too there
                          // is one in the old colour on the mat before the choice is made.
                          dialog.Click(res::IDC_FX_UPDATE_PREVIEW);
                          EXPECT_FALSE(shownBlue());
                          // The button opens the picker on the press itself, so the message goes
                          // straight to the control.
                          SendMessageW(dialog.Item(c.button), WM_LBUTTONDOWN, 0, 0);
                          // Lets the dialog work through its waiting messages, so that an
                          // automatic update has had its chance before the colour is checked.
                          dialog_harness::PumpDialog(dialog.window);
                          // Blue at once with auto preview. Without it the old preview stays until
                          // Update Preview is clicked, which must then use the chosen colour.
                          EXPECT_EQ(shownBlue(), automatic);
                          dialog.Click(res::IDC_FX_UPDATE_PREVIEW);
                          EXPECT_TRUE(shownBlue());
                          // Cancel must also drop the chosen blue: the second round opens the same
                          // dialogs and expects their first preview not to be blue.
                          dialog.Click(IDCANCEL);
                      });
        }
    }
    SetColorPickerService(installed);
}

}  // namespace
