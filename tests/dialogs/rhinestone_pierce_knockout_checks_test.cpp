// The Rhinestone, Pierce and Knockout dialogs through the common dialog
// checks, the rhinestone dialog with a few stones in its picker (the first
// one framed in blue).
#include <gtest/gtest.h>

#include "resources/resource_ids.h"
#include "shapeops/shape_operation_services.h"
#include "tests/appcontrols/rhinestone/fake_stone_library.h"
#include "tests/dialogs/dialogs_fixture.h"

namespace {

TEST_F(DialogsTest, RhinestonePierceAndKnockoutPassTheDialogChecks) {
    InstallShapeOperationServices();
    FakeStoneLibrary library(14);
    struct CASE {
        const char* name;
        void (CQZ_MivoWorkspaceUI::*command)();
        std::uint32_t box;
        std::u16string typed;
    };
    const CASE cases[] = {
        {"rhinestone", &CQZ_MivoWorkspaceUI::OnEffectRhinestones, res::IDC_RHINESTONE_SIZE, u"4.5"},
        {"pierce", &CQZ_MivoWorkspaceUI::OnEffectPierce, res::IDC_PIERCE_SPACING, u"0.125"},
        {"knockout", &CQZ_MivoWorkspaceUI::OnEffectKnockout, res::IDC_KNOCKOUT_GAP, u"-0.05"},
    };
    for (const CASE& c : cases) {
        // Each dialog starts from two selected squares (Enter in an earlier
        // one may have changed them).
        Page().ClearSelection();
        while (!Page().root->children.empty())
            Page().DeleteObject(Page().root->children.back(), nullptr, nullptr);
        Add({undo_test::Rect(1, 1, 2, 2), undo_test::Rect(1.5, 1.5, 3, 3)});
        dialog_harness::DialogChecks({c.name, [&] { (window_.get()->*c.command)(); },
                                      [&] { return State(); }, c.box, c.typed});
    }
}

}  // namespace
