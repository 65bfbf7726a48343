// Every dialog of the main window through the common checks: its look in a
// light and a dark theme and at scale 2, its fit on a small monitor, Tab,
// Enter and Escape, and typing into a box.
#include <gtest/gtest.h>

#include "model/document/data_list.h"
#include "resources/resource_ids.h"
#include "tests/dialogs/dialogs_fixture.h"

namespace {

TEST_F(DialogsTest, EveryDialogPassesTheDialogChecks) {
    // Send Layer To Page offers the pages other than the current one, so its list needs a second
    // page to have a row.
    AddPage(u"Second");
    struct CASE {
        const char* name;
        void (CQZ_MivoWorkspaceUI::*command)();
        // The box the checks type into, by its control id. 0 together with an empty text stands
        // for a dialog with no box to type into.
        std::uint32_t box;
        std::u16string typed;
    };
    const CASE cases[] = {
        {"move", &CQZ_MivoWorkspaceUI::OnObjectMove, res::IDC_MOVE_X, u"2.5"},
        {"rotate", &CQZ_MivoWorkspaceUI::OnObjectRotate, res::IDC_ROTATE_FIRST, u"-45"},
        {"scale", &CQZ_MivoWorkspaceUI::OnObjectScale, res::IDC_SCALE_WIDTH, u"3.25"},
        {"duplicate", &CQZ_MivoWorkspaceUI::OnObjectDuplicate, res::IDC_DUPLICATE_COLUMNS, u"4"},
        {"rotated_duplicate", &CQZ_MivoWorkspaceUI::OnObjectDuplicateRotated,
         res::IDC_ROTATED_COPIES, u"12"},
        {"send_layer", &CQZ_MivoWorkspaceUI::OnLayerSendToPage, 0, u""},
        {"page_properties", &CQZ_MivoWorkspaceUI::ShowPageProperties, res::IDC_PAGE_NAME,
         u"Front p\u00e4ge"},
        {"guidelines", &CQZ_MivoWorkspaceUI::EditGuidelines, 0, u""},
        {"project_info", &CQZ_MivoWorkspaceUI::ShowProjectInfo, 0, u""},
    };
    for (const CASE& c : cases) {
        // Each dialog starts from one selected square (Enter in an earlier
        // one may have replaced it).
        Page().ClearSelection();
        // back() on an empty vector is undefined, so emptiness is tested before each deletion. The
        // loop ends because DeleteObject takes the object out of the root's children.
        while (!Page().root->children.empty())
            Page().DeleteObject(Page().root->children.back(), nullptr, nullptr);
        Add({undo_test::Rect(1, 1, 2, 2)});
        // The lambdas hold c by reference, which is fine as long as DialogChecks runs them before
        // it returns. The command is a pointer to a member, so it is called on the window with
        // ->*.
        dialog_harness::DialogChecks({c.name, [&] { (window_.get()->*c.command)(); },
                                      [&] { return State(); }, c.box, c.typed});
        // The window outlives the single cases. Clearing this memory keeps values entered in one
        // transform dialog from being the starting values of the next, so the cases don't depend
        // on their order.
        window_->transformDialogMemory = {};
    }
    // New Project last: its Enter adds a document and makes it current.
    dialog_harness::DialogChecks({"new_project", [&] { window_->NewProject(); },
                                  [&] {
                                      // State() describes document_ and its actions, so a project
                                      // added beside it would go unnoticed. Appending the number
                                      // of open documents makes Enter's effect visible and lets a
                                      // cancelled dialog be told from an accepted one.
                                      return State() + " documents " +
                                             std::to_string(window_->documents->documents.size());
                                  },
                                  res::IDC_NEW_PROJECT_NAME, u"Karte"});
}

// Same scheme as the test above, for the effect dialogs: one selected square per case, rebuilt
// because an accepted effect may have replaced the earlier one.
TEST_F(DialogsTest, EveryEffectDialogPassesTheDialogChecks) {
    struct CASE {
        const char* name;
        void (CQZ_MivoWorkspaceUI::*command)();
        std::uint32_t box;
        std::u16string typed;
    };
    const CASE cases[] = {
        {"fx_perspective", &CQZ_MivoWorkspaceUI::EffectPerspective, res::IDC_FX_PERSPECTIVE_X,
         u"12"},
        {"fx_random_edge", &CQZ_MivoWorkspaceUI::EffectRandomEdge, res::IDC_FX_RANDOM_THRESHOLD,
         u"25"},
        {"fx_title_crawl", &CQZ_MivoWorkspaceUI::EffectTitleCrawl, res::IDC_FX_CRAWL_ANGLE,
         u"30"},
        {"fx_canned", &CQZ_MivoWorkspaceUI::EffectCanned, res::IDC_FX_CAN_DIAMETER, u"2.5"},
        {"fx_wave", &CQZ_MivoWorkspaceUI::EffectWave, res::IDC_FX_WAVE_AMPLITUDE, u"-0.3"},
        {"fx_barrel_distortion", &CQZ_MivoWorkspaceUI::EffectBarrelDistortion,
         res::IDC_FX_BARREL_STRENGTH, u"40"},
        {"fx_3d_rotate", &CQZ_MivoWorkspaceUI::Effect3DRotate, res::IDC_FX_ROTATE_Y, u"45"},
    };
    for (const CASE& c : cases) {
        Page().ClearSelection();
        while (!Page().root->children.empty())
            Page().DeleteObject(Page().root->children.back(), nullptr, nullptr);
        Add({undo_test::Rect(1, 1, 2, 2)});
        dialog_harness::DIALOG_CHECKS checks{c.name, [&] { (window_.get()->*c.command)(); },
                                             [&] { return State(); }, c.box, c.typed};
        // In these dialogs Enter in a box moves on instead of closing at once, so the checks must
        // be told to expect that. The flag is set apart from the braces because the Spherical Map
        // case below leaves it at its default.
        checks.enterMovesOn = true;
        dialog_harness::DialogChecks(checks);
    }
    // Spherical Map has no box: Enter closes at once.
    Page().ClearSelection();
    while (!Page().root->children.empty())
        Page().DeleteObject(Page().root->children.back(), nullptr, nullptr);
    Add({undo_test::Rect(1, 1, 2, 2)});
    dialog_harness::DialogChecks({"fx_spherical_map",
                                  [&] { window_->EffectSphericalMap(); },
                                  [&] { return State(); }, 0, u""});
}

}  // namespace
