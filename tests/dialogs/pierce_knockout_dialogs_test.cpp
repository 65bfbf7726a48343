// The Pierce and Knockout dialogs on a real page: the spacing in the
// document's unit, a refused spacing, Cancel after previews and OK as one
// step; the knockout's gap, the reuse of a previewed result, Cancel's clean
// mat, and a knockout that yields nothing leaving the objects in place.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dialogs/effects/knockout_dialog.h"
#include "dialogs/effects/pierce_dialog.h"
#include "editing/selection/selection_set.h"
#include "model/group/group.h"
#include "model/object/object.h"
#include "resources/resource_ids.h"
#include "shapeops/shape_operation_services.h"
#include "tests/dialogs/dialogs_fixture.h"

using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;
using namespace platform;

namespace {

// The fixture's squares become children 0 and 1 of the page's root in the order they are added,
// which is what the index given to Pierce refers to.
class PierceKnockoutTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        InstallShapeOperationServices();
    }
    // Two overlapping squares, both selected, the second in front.
    void AddOverlapping() { Add({undo_test::Rect(1, 1, 3, 3), undo_test::Rect(2, 2, 4, 4)}); }
    // A modal dialog disables its owner and enables it again when it ends, so the owner's state
    // tells whether the click just made closed it. The dialog's window must still exist: without
    // it there is no owner to find and the answer is false.
    static bool Ended(DialogDriver& dialog) {
        return IsWindowEnabled(GetWindow(dialog.window, GW_OWNER)) != 0;
    }
    // Null while the object has no pierce; otherwise the first value is the spacing in inches,
    // whatever unit the dialog shows. The index is not checked, so the object must exist.
    const double* Pierce(size_t index) { return Page().root->children[index]->GetPierceSettings(); }
    // Counts the objects the mat view draws in front of the design, which is where the knockout's
    // preview appears: 1 during a preview, 0 once the dialog is done.
    size_t Shown() { return window_->matView.frontObjects.size(); }
};

TEST_F(PierceKnockoutTest, PierceShowsTheSpacingInTheDocumentUnit) {
    AddOverlapping();
    document_->displayUnits = 1;
    RunDialog([&] { window_->OnEffectPierce(); },
              [&](DialogDriver& dialog) {
                  EXPECT_EQ(dialog.Caption(), u"Pierce");
                  // The default of 0.05 in times 25.4 is 1.270 mm. A number typed without a unit
                  // is read in the same unit, so 2.54 below is stored as 0.1 in.
                  EXPECT_EQ(dialog.Text(res::IDC_PIERCE_SPACING), u"1.270 mm");
                  dialog.Type(res::IDC_PIERCE_SPACING, u"2.54");
                  dialog.Click(IDOK);
              });
    ASSERT_NE(Pierce(0), nullptr);
    // Compared with a tolerance because the value went through a conversion between millimetres
    // and inches.
    EXPECT_NEAR(*Pierce(0), 0.1, 1e-12);
    // Opened again, the first object's spacing shows.
    RunDialog([&] { window_->OnEffectPierce(); },
              [&](DialogDriver& dialog) {
                  EXPECT_EQ(dialog.Text(res::IDC_PIERCE_SPACING), u"2.540 mm");
              });
}

TEST_F(PierceKnockoutTest, PierceRefusesZeroAndCancelAfterPreviewsRestores) {
    AddOverlapping();
    const std::string before = State();
    bool stayedOpen = false;
    RunDialog([&] { window_->OnEffectPierce(); },
              [&](DialogDriver& dialog) {
                  dialog.Click(res::IDC_PIERCE_PREVIEW);
                  // A preview sets the pierce on the page's real objects, not on copies, so Cancel
                  // has something to take back.
                  ASSERT_NE(Pierce(0), nullptr);
                  EXPECT_EQ(*Pierce(1), 0.05);
                  dialog.Type(res::IDC_PIERCE_SPACING, u"0.2");
                  dialog.Click(res::IDC_PIERCE_PREVIEW);
                  EXPECT_EQ(*Pierce(0), 0.2);
                  dialog.Type(res::IDC_PIERCE_SPACING, u"0");
                  dialog.Click(res::IDC_PIERCE_PREVIEW);
                  // The refused zero leaves the last good preview of 0.2 in place.
                  EXPECT_EQ(*Pierce(0), 0.2);
                  dialog.Click(IDOK);
                  // Noted before Cancel is clicked, which ends the dialog in any case.
                  stayedOpen = !Ended(dialog);
                  dialog.Click(IDCANCEL);
              });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Pierce(0), nullptr);
    EXPECT_EQ(Pierce(1), nullptr);
}

TEST_F(PierceKnockoutTest, PierceOkAfterPreviewsIsOneStep) {
    AddOverlapping();
    const int steps = Actions();
    RunDialog([&] { window_->OnEffectPierce(); },
              [&](DialogDriver& dialog) {
                  dialog.Click(res::IDC_PIERCE_PREVIEW);
                  dialog.Type(res::IDC_PIERCE_SPACING, u"0.125");
                  dialog.Click(res::IDC_PIERCE_PREVIEW);
                  // This last value is never previewed, so OK has to apply what is typed and not
                  // what the latest preview left on the objects.
                  dialog.Type(res::IDC_PIERCE_SPACING, u"0.25");
                  dialog.Click(IDOK);
                  EXPECT_TRUE(Ended(dialog));
              });
    ASSERT_EQ(Actions(), steps + 1);
    EXPECT_EQ(LastActionName(), u"Pierce");
    ASSERT_NE(Pierce(1), nullptr);
    // An exact comparison works because 0.25 has an exact binary form and is typed in inches, with
    // no conversion.
    EXPECT_EQ(*Pierce(1), 0.25);
    // One undo goes back to before the first preview, not to the 0.125 of the last one.
    Undo();
    EXPECT_EQ(Pierce(0), nullptr);
    EXPECT_EQ(Pierce(1), nullptr);
}

class KnockoutDialogTest : public PierceKnockoutTest {
protected:
    // Runs the dialog on the page's selection with the maker given.
    dialog_harness::DIALOG_RUN Run(KNOCKOUT_MAKER maker,
                                   const std::function<void(DialogDriver&)>& script) {
        return RunDialog(
            [&] {
                Page().RenumberObjects();
                // Built here instead of through the window's command so that the maker can be
                // replaced before the dialog opens. An empty maker keeps the dialog's own.
                CQZ_MivoKnockoutDialog dialog(window_.get(), GetPageSelection(&Page()));
                if (maker) dialog.makeKnockout = maker;
                dialog.DoModal(MAKEINTRESOURCEW(res::IDD_KNOCKOUT), window_->GetHwnd(), 2996,
                               nullptr);
            },
            script);
    }
    // A maker that records its calls and answers a copy of the first object.
    KNOCKOUT_MAKER Recording() {
        // The answer is a new group around one fixed rectangle, whatever objects come in, so the
        // tests can tell it from the two squares by the number of children on the page. Each call
        // allocates another group and passes it on; nothing here frees it.
        return [this](const std::vector<CQZ_MivoObject*>& objects, double gap) -> CQZ_MivoObject* {
            gaps.push_back(gap);
            counts.push_back(objects.size());
            auto* group = new CQZ_MivoObjectGroup;
            group->AddChild(undo_test::Rect(1, 1, 2, 2));
            group->UpdateBounds();
            return group;
        };
    }
    std::vector<double> gaps;
    std::vector<size_t> counts;
};

TEST_F(KnockoutDialogTest, OkWithoutAPreviewUsesTheTypedGap) {
    AddOverlapping();
    const int steps = Actions();
    Run(Recording(), [&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Caption(), u"Knockout");
        EXPECT_EQ(dialog.Text(res::IDC_KNOCKOUT_GAP), u"0.00 in");
        dialog.Type(res::IDC_KNOCKOUT_GAP, u"0.1");
        dialog.Click(IDOK);
        EXPECT_TRUE(Ended(dialog));
    });
    // One entry means that OK made the knockout itself, once, with the typed gap.
    EXPECT_EQ(gaps, std::vector<double>{0.1});
    // The braces list elements: this is one entry of value 2, the number of objects passed to the
    // maker, and not a vector of length 2.
    EXPECT_EQ(counts, std::vector<size_t>{2});
    ASSERT_EQ(Page().root->children.size(), 1u);
    EXPECT_EQ(Actions(), steps + 1);
    EXPECT_EQ(Shown(), 0u);
    Undo();
    EXPECT_EQ(Page().root->children.size(), 2u);
}

TEST_F(KnockoutDialogTest, OkAfterAPreviewWithTheSameGapReusesItsResult) {
    AddOverlapping();
    Run(Recording(), [&](DialogDriver& dialog) {
        dialog.Type(res::IDC_KNOCKOUT_GAP, u"0.05");
        dialog.Click(res::IDC_KNOCKOUT_PREVIEW);
        EXPECT_EQ(Shown(), 1u);
        dialog.Click(IDOK);
    });
    // Preview and OK together called the maker once; a second entry would mean that OK had made
    // the knockout again.
    EXPECT_EQ(gaps, std::vector<double>{0.05});
    EXPECT_EQ(Page().root->children.size(), 1u);
    // A changed gap after the preview makes it again.
    gaps.clear();
    // The selection is emptied first so that it does not go on naming objects the loop deletes.
    // The page must be empty before new squares are added, or the first half's result would remain
    // among them.
    Page().ClearSelection();
    while (!Page().root->children.empty())
        Page().DeleteObject(Page().root->children.back(), nullptr, nullptr);
    AddOverlapping();
    Run(Recording(), [&](DialogDriver& dialog) {
        dialog.Click(res::IDC_KNOCKOUT_PREVIEW);
        dialog.Type(res::IDC_KNOCKOUT_GAP, u"0.2");
        dialog.Click(IDOK);
    });
    // The preview ran with the untouched default of 0.0 and OK with 0.2. The outer parentheses
    // keep the macro from taking the comma in the braces as one between its arguments.
    EXPECT_EQ(gaps, (std::vector<double>{0.0, 0.2}));
}

TEST_F(KnockoutDialogTest, CancelAfterAPreviewLeavesTheDesignAndTheMatClear) {
    AddOverlapping();
    const std::string before = State();
    // No maker is given, so this preview comes from the dialog's real one, which needs the
    // services installed in SetUp.
    Run(nullptr, [&](DialogDriver& dialog) {
        dialog.Type(res::IDC_KNOCKOUT_GAP, u"0.1");
        dialog.Click(res::IDC_KNOCKOUT_PREVIEW);
        EXPECT_EQ(Shown(), 1u);
        dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(Shown(), 0u);
    EXPECT_EQ(State(), before);
}

TEST_F(KnockoutDialogTest, AKnockoutOfNothingKeepsTheObjectsAndTheDialog) {
    AddOverlapping();
    const std::string before = State();
    bool stayedOpen = false;
    const dialog_harness::DIALOG_RUN run =
        Run([](const std::vector<CQZ_MivoObject*>&, double) -> CQZ_MivoObject* { return nullptr; },
            [&](DialogDriver& dialog) {
                dialog.Click(res::IDC_KNOCKOUT_PREVIEW);
                EXPECT_EQ(Shown(), 0u);
                dialog.Click(IDOK);
                stayedOpen = !Ended(dialog);
                EXPECT_EQ(Page().root->children.size(), 2u);
                // The selection survives as well, so another gap can be tried in the same dialog.
                EXPECT_EQ(GetPageSelection(&Page())->objects.size(), 2u);
            });
    EXPECT_TRUE(stayedOpen);
    // Preview and OK both got nothing from the maker, yet only one message was shown in the whole
    // run.
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0], u"No knockout could be made from the selected objects.");
    EXPECT_EQ(State(), before);
}

TEST_F(KnockoutDialogTest, TheShapeOperationReplacesTwoSquaresByOneGroup) {
    AddOverlapping();
    RunDialog([&] { window_->OnEffectKnockout(); },
              [&](DialogDriver& dialog) {
                  dialog.Type(res::IDC_KNOCKOUT_GAP, u"0.1");
                  dialog.Click(IDOK);
              });
    ASSERT_EQ(Page().root->children.size(), 1u);
    CQZ_MivoObject* result = Page().root->children[0];
    EXPECT_TRUE(result->HasChildObjects());
    // The real operation gives a group with one child for each of the two squares, where the
    // recording maker's group has a single child.
    EXPECT_EQ(result->children.size(), 2u);
}

}  // namespace
