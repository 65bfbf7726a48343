// The Arch, Bulge and Bridge Warp dialogs on a real page: refused values,
// the drop lists taken only on Apply, the coupled sides, the curves' range,
// the sizes that open with the selection's, and the synchronised offsets.
#include <gtest/gtest.h>

#include "dialogs/effects/edge_warp_dialogs.h"
#include "foundation/prefs/preferences.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "resources/resource_ids.h"
#include "shapeops/effects/fx_arch.h"
#include "shapeops/effects/fx_bridge_warp.h"
#include "shapeops/effects/fx_bulge.h"
#include "tests/dialogs/dialogs_fixture.h"
#include "tests/model/services/scoped_model_services.h"
#include "tests/support/image_compare.h"
#include "workspace/startup/user_stroke_set.h"
#include "workspace/window/effect_dialogs.h"

using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;
using namespace platform;

namespace {

// Gives the tests a selected 2 by 2 inch square and a way to reach into a running dialog. The
// sizes expected below, such as 2.00 in or 50.80 mm, come from this square, so changing it changes
// them too.
class EdgeWarpDialogsTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        Add({undo_test::Rect(1, 1, 3, 3)});  // 2 x 2 inches
    }
    // Runs the dialog itself (not through the menu) so that the script can
    // look at its effect's settings.
    template <typename Dialog>
    void Run(std::uint32_t templateId, const std::function<void(Dialog&, DialogDriver&)>& script) {
        // The dialog is built from the page's current selection, so a test that wants other
        // objects must select them before it calls Run. The dialog lives on this stack frame:
        // references to it or to its settings end with Run, and a script must copy out what it
        // needs later.
        Dialog dialog(window_.get(), GetPageSelection(&Page()));
        RunDialog(
            [&] {
                // DoModal blocks until the dialog ends, so the script can't follow it in plain
                // order. RunDialog is handed both and drives the script while the dialog is open.
                dialog.DoModal(MAKEINTRESOURCEW(templateId), window_->GetHwnd(),
                               kEffectDialogLogNumber, nullptr);
            },
            [&](DialogDriver& driver) { script(dialog, driver); });
    }
    // The first of the mat's front objects, or null when there are none; the effect dialogs show
    // their preview there. The pointer is not owned, and the tests use it just to see whether a
    // preview exists or has been replaced.
    CQZ_MivoObject* ShownGroup() {
        return window_->matView.frontObjects.empty() ? nullptr
                                                     : window_->matView.frontObjects.front();
    }
    // The text of the list's chosen row.
    static std::u16string Row(DialogDriver& dialog, std::uint32_t id) {
        // CB_GETCURSEL answers CB_ERR, which is -1, when no row is chosen. That has to be caught
        // before the index is cast to the unsigned WPARAM.
        const LRESULT index = SendMessageW(dialog.Item(id), CB_GETCURSEL, 0, 0);
        if (index < 0) return u"";
        char16_t text[256] = {};
        SendMessageW(dialog.Item(id), CB_GETLBTEXT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(text));
        return text;
    }
    // A modal dialog keeps its owner disabled while it runs, and ending it enables the owner
    // again. So the owner's state tells whether a click on OK was accepted, even from inside the
    // script.
    static bool Ended(DialogDriver& dialog) {
        return IsWindowEnabled(GetWindow(dialog.window, GW_OWNER)) != 0;
    }
};

// The cast is not checked at run time: Fx must be the very effect the dialog runs. The result is a
// reference to the live settings, so a script that keeps it sees each change as the dialog stores
// it.
template <typename Fx>
auto& SettingsOf(CQZ_MivoFxDialog& dialog) {
    return static_cast<Fx&>(*dialog.effect).settings;
}

TEST_F(EdgeWarpDialogsTest, MenuCommandsOpenTheirDialogsAndOkIsOneStep) {
    const struct {
        void (CQZ_MivoWorkspaceUI::*command)();
        const char16_t* caption;
    } rows[] = {
        {&CQZ_MivoWorkspaceUI::EffectArch, u"Arch"},
        {&CQZ_MivoWorkspaceUI::EffectBulge, u"Bulge"},
        {&CQZ_MivoWorkspaceUI::EffectBridgeWarp, u"Bridge Warp"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::PrintToString(std::u16string(row.caption)));
        Page().ClearSelection();
        // Rows start from the same single square, so the result of one effect never becomes the
        // input of the next.
        while (!Page().root->children.empty())
            Page().DeleteObject(Page().root->children.back(), nullptr, nullptr);
        Add({undo_test::Rect(1, 1, 3, 3)});
        // With automatic update on, a preview must be there as soon as the dialog is open, without
        // a click on the update button.
        CQZ_Preferences::Global().fx_auto_update = true;
        const std::string before = State();
        const auto run = RunDialog([&] { (window_.get()->*row.command)(); },
                                   [&](DialogDriver& dialog) {
                                       EXPECT_EQ(dialog.Caption(), row.caption);
                                       EXPECT_NE(ShownGroup(), nullptr) << "auto preview";
                                       // The caption is turned into a std::u16string because
                                       // comparing two char16_t pointers would compare addresses.
                                       // Bulge opens with a top offset of 0.0, so it is given half
                                       // an inch to have something to bend.
                                       if (row.caption == std::u16string(u"Bulge"))
                                           dialog.Type(res::IDC_FX_BULGE_TOP_OFFSET, u"0.5");
                                       dialog.Click(IDOK);
                                   });
        EXPECT_EQ(run.dialogs, 1);
        // The preview must be gone once the dialog has closed; what stays is the change on the
        // page, recorded under the name FX.
        EXPECT_EQ(ShownGroup(), nullptr);
        EXPECT_NE(State(), before);
        EXPECT_EQ(LastActionName(), u"FX");
        // Undo puts the page back.
        Undo();
        // State() ends with "steps" and the number of actions. rfind finds that last part and
        // substr cuts it off on both sides, so just the described document is compared and the
        // count may differ after Undo.
        EXPECT_EQ(State().substr(0, State().rfind("steps")),
                  before.substr(0, before.rfind("steps")));
    }
}

TEST_F(EdgeWarpDialogsTest, ArchRefusesADiameterOfZeroAndTakesRowsOnlyOnApply) {
    CQZ_Preferences::Global().fx_auto_update = true;
    const std::string before = State();
    // Set inside the script and checked after Run, because the dialog and its window are gone by
    // then.
    bool stayedOpen = false;
    Run<CQZ_MivoFxDialog_Arch>(res::IDD_FX_ARCH, [&](CQZ_MivoFxDialog_Arch& arch,
                                                      DialogDriver& dialog) {
        CQZ_MivoFxArchSettings& settings = SettingsOf<CQZ_MivoFxArch>(arch);
        // For the 2 by 2 inch square the dialog opens with an ellipse 3 inches wide and 2 inches
        // high, shown to three decimals.
        EXPECT_EQ(dialog.Text(res::IDC_FX_ARCH_X_DIAMETER), u"3.000 in");
        EXPECT_EQ(dialog.Text(res::IDC_FX_ARCH_Y_DIAMETER), u"2.000 in");
        EXPECT_EQ(dialog.Text(res::IDC_FX_ARCH_START_OFFSET), u"0.000 in");
        EXPECT_EQ(Row(dialog, res::IDC_FX_ARCH_POSITION), u"Top");
        EXPECT_EQ(Row(dialog, res::IDC_FX_ARCH_ALIGN), u"Outside");
        // "Inside" alone: neither stored nor previewed.
        CQZ_MivoObject* shown = ShownGroup();
        // Without this check two null pointers would count as the same preview below, and the
        // comparison would prove nothing.
        ASSERT_NE(shown, nullptr);
        dialog.Select(res::IDC_FX_ARCH_ALIGN, 1);
        dialog.Select(res::IDC_FX_ARCH_POSITION, 3);
        // The same pointer means that no new preview was built although automatic update is on.
        // The drop lists wait for the update button, unlike the diameter boxes, which take effect
        // as they are typed into.
        EXPECT_EQ(ShownGroup(), shown);
        EXPECT_EQ(settings.align, 0);
        EXPECT_EQ(settings.position, 0);
        dialog.Click(res::IDC_FX_UPDATE_PREVIEW);
        EXPECT_EQ(settings.align, 1);
        EXPECT_EQ(settings.position, 3);
        // A different pointer shows that the update button built a new preview from the rows it
        // had just stored.
        EXPECT_NE(ShownGroup(), shown);
        // A typed diameter previews; 0 is refused and keeps the dialog open.
        dialog.Type(res::IDC_FX_ARCH_Y_DIAMETER, u"4");
        EXPECT_EQ(settings.diameterY, 4.0);
        dialog.Type(res::IDC_FX_ARCH_X_DIAMETER, u"0");
        // The refused 0 never reaches the settings, which keep the 3.0 the dialog opened with.
        EXPECT_EQ(settings.diameterX, 3.0);
        dialog.Click(IDOK);
        // Asked between OK and Cancel: the refused diameter must have kept OK from ending the
        // dialog, and Cancel then closes it so that Run can return.
        stayedOpen = !Ended(dialog);
        dialog.Click(IDCANCEL);
    });
    EXPECT_TRUE(stayedOpen);
    // Several previews were built by now, yet the document and its action count are as before, so
    // previews leave no trace in the history.
    EXPECT_EQ(State(), before);
}

TEST_F(EdgeWarpDialogsTest, BulgeCouplesTheOppositeSideAndClampsCurves) {
    // With automatic update off the boxes must still store and couple their values at once; the
    // update button is used once, near the end.
    CQZ_Preferences::Global().fx_auto_update = false;
    Run<CQZ_MivoFxDialog_Bulge>(res::IDD_FX_BULGE, [&](CQZ_MivoFxDialog_Bulge& bulge,
                                                        DialogDriver& dialog) {
        CQZ_MivoFxBulgeSettings& settings = SettingsOf<CQZ_MivoFxBulge>(bulge);
        EXPECT_EQ(dialog.Text(res::IDC_FX_BULGE_TOP_OFFSET), u"0.0 in");
        EXPECT_EQ(dialog.Text(res::IDC_FX_BULGE_TOP_CURVE), u"0");
        EXPECT_EQ(Row(dialog, res::IDC_FX_BULGE_TOP_BOTTOM), u"Separately");
        EXPECT_TRUE(dialog.Enabled(res::IDC_FX_BULGE_BOTTOM_OFFSET));
        // "Together": the bottom is the negated top, its boxes disabled.
        dialog.Select(res::IDC_FX_BULGE_TOP_BOTTOM, 1);
        EXPECT_FALSE(dialog.Enabled(res::IDC_FX_BULGE_BOTTOM_OFFSET));
        EXPECT_FALSE(dialog.Enabled(res::IDC_FX_BULGE_BOTTOM_CURVE));
        // In "Together" the offset changes its sign on the way to the other side, 0.5 becoming
        // -0.5, while the curve is copied as it is, 30 staying 30.
        dialog.Type(res::IDC_FX_BULGE_TOP_OFFSET, u"0.5");
        EXPECT_EQ(dialog.Text(res::IDC_FX_BULGE_BOTTOM_OFFSET), u"-0.5 in");
        EXPECT_EQ(settings.bottomOffset, -0.5);
        dialog.Type(res::IDC_FX_BULGE_TOP_CURVE, u"30");
        EXPECT_EQ(dialog.Text(res::IDC_FX_BULGE_BOTTOM_CURVE), u"30");
        // "Separately" enables the box with the value still in it.
        dialog.Select(res::IDC_FX_BULGE_TOP_BOTTOM, 0);
        EXPECT_TRUE(dialog.Enabled(res::IDC_FX_BULGE_BOTTOM_OFFSET));
        EXPECT_EQ(dialog.Text(res::IDC_FX_BULGE_BOTTOM_OFFSET), u"-0.5 in");
        // "Opposite" on the left/right pair: equal offsets.
        dialog.Select(res::IDC_FX_BULGE_LEFT_RIGHT, 2);
        dialog.Type(res::IDC_FX_BULGE_LEFT_OFFSET, u"0.3");
        EXPECT_EQ(dialog.Text(res::IDC_FX_BULGE_RIGHT_OFFSET), u"0.3 in");
        EXPECT_EQ(settings.rightOffset, 0.3);
        // Curves are clamped into 0 to 100.
        const struct {
            const char16_t* typed;
            double stored;
        } curves[] = {{u"150", 100}, {u"-20", 0}, {u"45", 45}};
        // 150 is stored as 100 and -20 as 0, while 45 passes unchanged. The bottom curve can be
        // typed into here because the top and bottom were set back to "Separately" above.
        for (const auto& c : curves) {
            dialog.Type(res::IDC_FX_BULGE_BOTTOM_CURVE, c.typed);
            EXPECT_EQ(settings.bottomCurve, c.stored);
        }
        // Apply reads the coupled right side as its box shows it.
        dialog.Click(res::IDC_FX_UPDATE_PREVIEW);
        EXPECT_EQ(settings.rightOffset, 0.3);
        EXPECT_EQ(settings.rightCurve, settings.leftCurve);
        dialog.Click(IDCANCEL);
    });
}

TEST_F(EdgeWarpDialogsTest, BridgeWarpSizesOpenWithTheSelectionAndSyncFollowsTheTop) {
    CQZ_Preferences::Global().fx_auto_update = true;
    Run<CQZ_MivoFxDialog_BridgeWarp>(res::IDD_FX_BRIDGE_WARP, [&](CQZ_MivoFxDialog_BridgeWarp& warp,
                                                                   DialogDriver& dialog) {
        CQZ_MivoFxBridgeWarpSettings& settings = SettingsOf<CQZ_MivoFxBridgeWarp>(warp);
        EXPECT_EQ(dialog.Text(res::IDC_FX_BRIDGE_WIDTH), u"2.00 in");
        EXPECT_EQ(dialog.Text(res::IDC_FX_BRIDGE_HEIGHT), u"2.00 in");
        EXPECT_EQ(dialog.Text(res::IDC_FX_BRIDGE_BOTTOM_OFFSET), u"0.10 in");
        // A width of 0 is replaced by the previous width.
        dialog.Type(res::IDC_FX_BRIDGE_WIDTH, u"0");
        EXPECT_EQ(dialog.Text(res::IDC_FX_BRIDGE_WIDTH), u"2.00 in");
        EXPECT_EQ(settings.targetWidth, 2.0);
        dialog.Type(res::IDC_FX_BRIDGE_HEIGHT, u"3");
        EXPECT_EQ(settings.targetHeight, 3.0);
        // Straight and synchronised: the bottom takes the top's offset.
        dialog.Check(res::IDC_FX_BRIDGE_STRAIGHT, true);
        EXPECT_TRUE(settings.straightWarp);
        dialog.Check(res::IDC_FX_BRIDGE_SYNC, true);
        EXPECT_TRUE(settings.syncOffsets);
        // The typed 0.3 must replace the 0.10 the bottom offset opened with, both in its box and
        // in the settings.
        dialog.Type(res::IDC_FX_BRIDGE_TOP_OFFSET, u"0.3");
        EXPECT_EQ(dialog.Text(res::IDC_FX_BRIDGE_BOTTOM_OFFSET), u"0.30 in");
        EXPECT_EQ(settings.bottomOffset, settings.topOffset);
        // With arcs the bottom arc becomes concentric with the top one.
        dialog.Check(res::IDC_FX_BRIDGE_STRAIGHT, false);
        dialog.Type(res::IDC_FX_BRIDGE_TOP_OFFSET, u"0.5");
        CQZ_MivoFxBridgeWarp& fx = static_cast<CQZ_MivoFxBridgeWarp&>(*warp.effect);
        // The centres come from computed geometry, so they are compared within a tolerance; the
        // test looks at their height, y.
        EXPECT_NEAR(fx.bottom.centre.y, fx.top.centre.y, 1e-6);
        EXPECT_NE(settings.bottomOffset, 0.5);
        dialog.Click(IDCANCEL);
    });
    // The width and height open with the selection's size again.
    Run<CQZ_MivoFxDialog_BridgeWarp>(res::IDD_FX_BRIDGE_WARP,
                                     [&](CQZ_MivoFxDialog_BridgeWarp&, DialogDriver& dialog) {
                                         EXPECT_EQ(dialog.Text(res::IDC_FX_BRIDGE_HEIGHT),
                                                   u"2.00 in");
                                         dialog.Click(IDCANCEL);
                                     });
}

TEST_F(EdgeWarpDialogsTest, LengthsFollowTheDocumentUnit) {
    // With this unit the boxes show millimetres while the settings stay in inches: 2 inches read
    // as 50.80 mm, and a typed 25.4 is stored as 1.0. It is set before the dialogs are built, so
    // that they open with it.
    document_->displayUnits = 1;
    Run<CQZ_MivoFxDialog_BridgeWarp>(res::IDD_FX_BRIDGE_WARP,
                                     [&](CQZ_MivoFxDialog_BridgeWarp& warp, DialogDriver& dialog) {
                                         EXPECT_EQ(dialog.Text(res::IDC_FX_BRIDGE_WIDTH),
                                                   u"50.80 mm");
                                         dialog.Type(res::IDC_FX_BRIDGE_TOP_OFFSET, u"25.4");
                                         // A tolerance of 1e-12 allows for rounding in the
                                         // conversion from millimetres, where the tests in inches
                                         // can compare typed values exactly.
                                         EXPECT_NEAR(SettingsOf<CQZ_MivoFxBridgeWarp>(warp).topOffset,
                                                     1.0, 1e-12);
                                         dialog.Click(IDCANCEL);
                                     });
    Run<CQZ_MivoFxDialog_Arch>(res::IDD_FX_ARCH, [&](CQZ_MivoFxDialog_Arch&, DialogDriver& dialog) {
        // The 3 inch diameter from the Arch test, times 25.4. The number of decimals belongs to
        // the box and not to the unit: three here, two in Bridge Warp.
        EXPECT_EQ(dialog.Text(res::IDC_FX_ARCH_X_DIAMETER), u"76.200 mm");
        dialog.Click(IDCANCEL);
    });
    Run<CQZ_MivoFxDialog_Bulge>(res::IDD_FX_BULGE, [&](CQZ_MivoFxDialog_Bulge& bulge,
                                                        DialogDriver& dialog) {
        dialog.Type(res::IDC_FX_BULGE_TOP_OFFSET, u"12.7");
        EXPECT_NEAR(SettingsOf<CQZ_MivoFxBulge>(bulge).topOffset, 0.5, 1e-12);
        dialog.Click(IDCANCEL);
    });
}

// The previews on the mat: the bent square and the effect's guide (the
// ellipse, the bulge's four curves, the bridge's dashed arcs).
TEST_F(EdgeWarpDialogsTest, PreviewsOnTheMatMatchTheirPictures) {
    // Two squares on a diagonal: the guides show in the gaps of the box.
    Page().ClearSelection();
    while (!Page().root->children.empty())
        Page().DeleteObject(Page().root->children.back(), nullptr, nullptr);
    // Together the squares span 3 by 2 inches, from (1, 1) to (4, 3), and leave two opposite
    // corners of that box empty.
    Add({undo_test::Rect(1, 1, 2, 2), undo_test::Rect(3, 2, 4, 3)});
    CQZ_Preferences::Global().fx_auto_update = true;
    // The program's stroke set dashes the bridge's guide.
    CQZ_MivoUserStrokeSet strokes;
    // strokes is declared first so that it outlives the scope that installs it; locals are
    // destroyed in reverse order, so the service is put back before the set goes away.
    ScopedModelServices installed{&MODEL_SERVICES::userStrokeSet, &strokes};
    // The mat is redrawn before its surface is compared, so the picture shows the preview of the
    // latest value. It has to be called while a dialog is open, since closing takes the preview
    // away.
    auto expectPicture = [&](const char* name) {
        window_->matView.RedrawView(MAT_REDRAW_NO_OVERLAY);
        EXPECT_TRUE(testing_support::MatchesExpectedImage(window_->matView.screenSurface.surface,
                                                          name));
    };
    Run<CQZ_MivoFxDialog_Arch>(res::IDD_FX_ARCH, [&](CQZ_MivoFxDialog_Arch&, DialogDriver& dialog) {
        dialog.Type(res::IDC_FX_ARCH_X_DIAMETER, u"4");
        expectPicture("dialogs/fx_arch_preview.png");
        dialog.Click(IDCANCEL);
    });
    Run<CQZ_MivoFxDialog_Bulge>(res::IDD_FX_BULGE, [&](CQZ_MivoFxDialog_Bulge&,
                                                        DialogDriver& dialog) {
        dialog.Select(res::IDC_FX_BULGE_TOP_BOTTOM, 2);
        dialog.Type(res::IDC_FX_BULGE_TOP_OFFSET, u"0.5");
        dialog.Type(res::IDC_FX_BULGE_RIGHT_OFFSET, u"0.3");
        dialog.Type(res::IDC_FX_BULGE_RIGHT_CURVE, u"20");
        expectPicture("dialogs/fx_bulge_preview.png");
        dialog.Click(IDCANCEL);
    });
    Run<CQZ_MivoFxDialog_BridgeWarp>(res::IDD_FX_BRIDGE_WARP, [&](CQZ_MivoFxDialog_BridgeWarp&,
                                                                   DialogDriver& dialog) {
        dialog.Type(res::IDC_FX_BRIDGE_TOP_OFFSET, u"0.5");
        expectPicture("dialogs/fx_bridge_warp_preview.png");
        // Ticked in the same dialog, so the top offset of 0.5 still applies and the two bridge
        // pictures differ by the straight setting alone.
        dialog.Check(res::IDC_FX_BRIDGE_STRAIGHT, true);
        expectPicture("dialogs/fx_bridge_warp_straight_preview.png");
        dialog.Click(IDCANCEL);
    });
}

}  // namespace
