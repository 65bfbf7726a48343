// The effect dialogs on a real page: previews show on the mat and leave the
// page alone, OK bends the selection as one "FX" step that Undo and Redo
// walk, Cancel and the close box leave no trace, and refused values keep
// the dialog open.
#include <gtest/gtest.h>

#include "foundation/prefs/preferences.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "resources/resource_ids.h"
#include "tests/dialogs/dialogs_fixture.h"
#include "tests/support/image_compare.h"

using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;
using namespace platform;

namespace {

// Runs the effect commands with real dialogs, RunDialog taking one callback that starts the
// command and one that plays the user while the dialog is modal. Previews are counted in the mat
// view's frontObjects, while the page is judged by the text of State() and the name of the last
// action, so the two can be told apart. The auto preview flag is a global preference that outlives
// a dialog, and tests that depend on it set it before opening one.
class EffectDialogsTest : public DialogsTest {
protected:
    // The square spans 1 to 3 inches both ways. The commands that follow work on it without a
    // further selection step.
    CQZ_MivoObject* AddSquare() {
        CQZ_MivoObject* square = undo_test::Rect(1, 1, 3, 3);
        Add({square});
        return square;
    }
    // Preview objects belong to the view, not to the page, so a count of 0 means the mat shows no
    // preview.
    size_t Shown() { return window_->matView.frontObjects.size(); }
    // An ended run gives its owner back the input.
    static bool Ended(DialogDriver& dialog) {
        // A modal run disables its owner and enables it again at the end, so the owner's state
        // tells whether OK was accepted even while the script is still running.
        return IsWindowEnabled(GetWindow(dialog.window, GW_OWNER)) != 0;
    }
    static int SliderAt(DialogDriver& dialog, std::uint32_t id) {
        // The position comes back as an LRESULT. The cast to a signed int keeps negative angles
        // such as -5.
        return static_cast<int>(SendMessageW(dialog.Item(id), TBM_GETPOS, 0, 0));
    }
};

TEST_F(EffectDialogsTest, WaveOkIsOneStepThatUndoAndRedoWalk) {
    AddSquare();
    // Set before the command, because the dialog previews on opening according to this flag.
    CQZ_Preferences::Global().fx_auto_update = true;
    const std::string before = State();
    std::string previewed;
    const auto run = RunDialog([&] { window_->EffectWave(); },
                               [&](DialogDriver& dialog) {
                                   EXPECT_EQ(dialog.Caption(), u"Wave");
                                   EXPECT_EQ(dialog.Text(res::IDC_FX_WAVE_CYCLES), u"0.1");
                                   EXPECT_EQ(dialog.Text(res::IDC_FX_WAVE_AMPLITUDE), u"0.2");
                                   // Auto preview: the bent outlines are on the mat at once.
                                   EXPECT_EQ(Shown(), 1u);
                                   dialog.Type(res::IDC_FX_WAVE_CYCLES, u"2");
                                   dialog.Type(res::IDC_FX_WAVE_AMPLITUDE, u"-0.3");
                                   // Still one: the preview for the new values replaces the
                                   // earlier one instead of piling up beside it.
                                   EXPECT_EQ(Shown(), 1u);
                                   // Two waves over the square, on the mat.
                                   window_->matView.RedrawView(MAT_REDRAW_NO_OVERLAY);
                                   EXPECT_TRUE(testing_support::MatchesExpectedImage(
                                       window_->matView.screenSurface.surface,
                                       "dialogs/fx_wave_preview.png"));
                                   dialog.Click(IDOK);
                               });
    EXPECT_EQ(run.dialogs, 1);
    EXPECT_EQ(Shown(), 0u);
    // Taken after the run, so it holds the bent page together with its new step, and Redo must
    // bring back exactly this text.
    const std::string bent = State();
    EXPECT_NE(bent, before);
    EXPECT_EQ(LastActionName(), u"FX");
    Undo();
    // Undo restores the page but not the history, so both texts are cut at their last "steps" and
    // the part before it is compared.
    EXPECT_EQ(State().substr(0, State().rfind("steps")), before.substr(0, before.rfind("steps")));
    window_->OnEditRedo();
    // After Redo the history matches too, so the whole text is compared.
    EXPECT_EQ(State(), bent);
}

TEST_F(EffectDialogsTest, CancelAndTheCloseBoxLeaveNoTrace) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        // The second pass starts from the first one's page. The selection is emptied before its
        // objects are deleted, so that it does not keep pointers to them.
        Page().ClearSelection();
        while (!Page().root->children.empty())
            Page().DeleteObject(Page().root->children.back(), nullptr, nullptr);
        AddSquare();
        // With the flag off the dialog opens without a preview, and the counts below depend on the
        // update button alone.
        CQZ_Preferences::Global().fx_auto_update = false;
        const std::string before = State();
        RunDialog([&] { window_->EffectWave(); },
                  [&](DialogDriver& dialog) {
                      EXPECT_EQ(Shown(), 0u);
                      // Three updates in a row must leave one preview, not three, and closing must
                      // remove it.
                      for (const char16_t* cycles : {u"1", u"3", u"5"}) {
                          dialog.Type(res::IDC_FX_WAVE_CYCLES, cycles);
                          dialog.Click(res::IDC_FX_UPDATE_PREVIEW);
                          EXPECT_EQ(Shown(), 1u);
                      }
                      // The close box arrives as WM_CLOSE and Cancel as a button command. Both
                      // ways out have to clean up.
                      if (closeBox)
                          SendMessageW(dialog.window, WM_CLOSE, 0, 0);
                      else
                          dialog.Click(IDCANCEL);
                  });
        EXPECT_EQ(Shown(), 0u);
        // The full text is compared, including the part from "steps" on, so a history entry left
        // by a cancelled dialog would show.
        EXPECT_EQ(State(), before);
    }
}

TEST_F(EffectDialogsTest, AutoPreviewIsOneFlagForEveryEffectDialog) {
    AddSquare();
    CQZ_Preferences::Global().fx_auto_update = false;
    RunDialog([&] { window_->EffectRandomEdge(); },
              [&](DialogDriver& dialog) {
                  EXPECT_EQ(IsDlgButtonChecked(dialog.window, res::IDC_FX_AUTO_PREVIEW),
                            BST_UNCHECKED);
                  // The tick goes into the shared preference and is not taken back by the Cancel
                  // that follows.
                  dialog.Check(res::IDC_FX_AUTO_PREVIEW, true);
                  dialog.Click(IDCANCEL);
              });
    EXPECT_TRUE(CQZ_Preferences::Global().fx_auto_update);
    // The next dialog opens with it on and previews at once.
    RunDialog([&] { window_->EffectBarrelDistortion(); },
              [&](DialogDriver& dialog) {
                  EXPECT_EQ(IsDlgButtonChecked(dialog.window, res::IDC_FX_AUTO_PREVIEW),
                            BST_CHECKED);
                  // One preview without a click shows that the flag set in the Random Edge dialog
                  // also steers this one.
                  EXPECT_EQ(Shown(), 1u);
                  dialog.Click(IDCANCEL);
              });
}

TEST_F(EffectDialogsTest, RefusedValuesKeepTheDialogOpen) {
    AddSquare();
    const std::string before = State();
    struct CASE {
        const char* label;
        // A pointer to member, so that one loop can run a different command for each row.
        void (CQZ_MivoWorkspaceUI::*command)();
        std::uint32_t box;
        const char16_t* typed;
        // Barrel 150 is the case where the box corrects itself: after typing it reads 10.
        const char16_t* shownAfter;  // null: as typed
        // Where the box refuses the minus key, typing could not produce -1. The text is then set
        // directly, so that OK meets the bad value.
        bool byKey = true;           // false: the box's filter refuses the key
    };
    const CASE cases[] = {
        {"barrel 150", &CQZ_MivoWorkspaceUI::EffectBarrelDistortion, res::IDC_FX_BARREL_STRENGTH,
         u"150", u"10"},
        {"random edge -1", &CQZ_MivoWorkspaceUI::EffectRandomEdge, res::IDC_FX_RANDOM_THRESHOLD,
         u"-1", nullptr, false},
        {"wave cycles -1", &CQZ_MivoWorkspaceUI::EffectWave, res::IDC_FX_WAVE_CYCLES, u"-1",
         nullptr, false},
        {"title crawl height 0", &CQZ_MivoWorkspaceUI::EffectTitleCrawl, res::IDC_FX_CRAWL_HEIGHT,
         u"0", nullptr},
        {"3D perspective 150", &CQZ_MivoWorkspaceUI::Effect3DRotate, res::IDC_FX_ROTATE_PERSPECTIVE,
         u"150", nullptr},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        bool stayedOpen = false;
        // The raw pointer is needed because a smart pointer has no ->* operator.
        RunDialog([&] { (window_.get()->*c.command)(); },
                  [&](DialogDriver& dialog) {
                      if (c.byKey)
                          dialog.Type(c.box, c.typed);
                      else
                          dialog.SetText(c.box, c.typed);
                      if (c.shownAfter != nullptr) {
                          EXPECT_EQ(dialog.Text(c.box), c.shownAfter);
                          // Puts the refused value back over the corrected one, so that OK is
                          // tried with 150 and not with 10.
                          dialog.SetText(c.box, c.typed);
                      }
                      dialog.Click(IDOK);
                      // Read inside the script, right after OK. Once RunDialog has returned, the
                      // dialog is over in either case.
                      stayedOpen = !Ended(dialog);
                  });
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(State(), before);
    }
}

TEST_F(EffectDialogsTest, AcceptedEdgeValues) {
    AddSquare();
    // A threshold of 0 is accepted: OK closes and bends (nothing moves).
    bool closed = false;
    RunDialog([&] { window_->EffectRandomEdge(); },
              [&](DialogDriver& dialog) {
                  dialog.Type(res::IDC_FX_RANDOM_THRESHOLD, u"0");
                  dialog.Click(IDOK);
                  closed = Ended(dialog);
              });
    EXPECT_TRUE(closed);
    // A step is recorded although a threshold of 0 moves nothing: OK counts as an action whatever
    // the bend amounts to.
    EXPECT_EQ(LastActionName(), u"FX");
    // The 3D Rotate angles are brought into [-360, 360].
    RunDialog([&] { window_->Effect3DRotate(); },
              [&](DialogDriver& dialog) {
                  EXPECT_EQ(dialog.Caption(), u"3D Rotate");
                  // Whole turns are taken off and the sign stays: 725 - 720 = 5 and -725 + 720 =
                  // -5.
                  dialog.Type(res::IDC_FX_ROTATE_X, u"725");
                  EXPECT_EQ(SliderAt(dialog, res::IDC_FX_ROTATE_X_SLIDER), 5);
                  dialog.Type(res::IDC_FX_ROTATE_X, u"-725");
                  EXPECT_EQ(SliderAt(dialog, res::IDC_FX_ROTATE_X_SLIDER), -5);
                  // The bound itself is kept: 360 does not turn into 0.
                  dialog.Type(res::IDC_FX_ROTATE_X, u"360");
                  EXPECT_EQ(SliderAt(dialog, res::IDC_FX_ROTATE_X_SLIDER), 360);
                  // 400 becomes 400 - 360 = 40, so a value past the bound is wrapped and not
                  // clamped to 360.
                  dialog.Type(res::IDC_FX_ROTATE_Y, u"400");
                  EXPECT_EQ(SliderAt(dialog, res::IDC_FX_ROTATE_Y_SLIDER), 40);
                  // A slider moved shows its position in its box.
                  SendMessageW(dialog.Item(res::IDC_FX_ROTATE_Z_SLIDER), TBM_SETPOS, 1, -90);
                  // Setting a trackbar's position by message does not notify its parent. The
                  // scroll message is therefore sent by hand, with the slider's handle in lParam
                  // to tell which one moved.
                  SendMessageW(dialog.window, WM_HSCROLL, 0,
                               reinterpret_cast<LPARAM>(dialog.Item(res::IDC_FX_ROTATE_Z_SLIDER)));
                  EXPECT_EQ(dialog.Text(res::IDC_FX_ROTATE_Z), u"-90");
                  dialog.Click(IDCANCEL);
              });
}

TEST_F(EffectDialogsTest, SphericalMapShowsNoSettingAndBendsWithItsDefault) {
    AddSquare();
    const std::string before = State();
    bool closed = false;
    RunDialog([&] { window_->EffectSphericalMap(); },
              [&](DialogDriver& dialog) {
                  EXPECT_EQ(dialog.Caption(), u"Spherical Map");
                  // Item gives null for a control the dialog lacks, which is how the absent
                  // setting is checked.
                  EXPECT_EQ(dialog.Item(res::IDC_FX_AUTO_PREVIEW), nullptr);
                  dialog.Click(IDOK);
                  closed = Ended(dialog);
              });
    EXPECT_TRUE(closed);
    EXPECT_EQ(LastActionName(), u"FX");
    const std::string bent = State();
    EXPECT_NE(bent, before);
    Undo();
    EXPECT_EQ(State().substr(0, State().rfind("steps")), before.substr(0, before.rfind("steps")));
    window_->OnEditRedo();
    EXPECT_EQ(State(), bent);
}

TEST_F(EffectDialogsTest, LengthsFollowTheDocumentUnit) {
    AddSquare();  // 2 inches wide
    // The unit is set before opening, since the boxes are filled when the dialog starts.
    document_->displayUnits = 1;
    RunDialog([&] { window_->EffectCanned(); },
              [&](DialogDriver& dialog) {
                  EXPECT_EQ(dialog.Caption(), u"Canned");
                  // The can opens at 1.1 times the square's width: 2 x 1.1 = 2.2 inches, and 2.2 x
                  // 25.4 = 55.88 mm.
                  EXPECT_EQ(dialog.Text(res::IDC_FX_CAN_DIAMETER), u"55.880 mm");
                  dialog.Click(IDCANCEL);
              });
    RunDialog([&] { window_->EffectPerspective(); },
              [&](DialogDriver& dialog) {
                  // The perspective box shows a bare number, without the unit suffix the diameter
                  // box has.
                  EXPECT_EQ(dialog.Text(res::IDC_FX_PERSPECTIVE_X), u"0.000");
                  dialog.Type(res::IDC_FX_PERSPECTIVE_X, u"25.4");
                  dialog.Click(IDCANCEL);
              });
    document_->displayUnits = 0;
    RunDialog([&] { window_->EffectCanned(); },
              [&](DialogDriver& dialog) {
                  // The same diameter back in inches, so the earlier millimetre display did not
                  // change the length behind it.
                  EXPECT_EQ(dialog.Text(res::IDC_FX_CAN_DIAMETER), u"2.200 in");
                  dialog.Click(IDCANCEL);
              });
}

}  // namespace
