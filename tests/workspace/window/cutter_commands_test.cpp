// The Cutter menu's commands without a primary cutter, and the Page Size
// list of the custom mat sizes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cutter/models/brantle.h"
#include "cutter/models/cutter_list.h"
#include "matview/matsizes/custom_mat_sizes.h"
#include "cutter/jobs/cut_job_list.h"
#include "platform/winsys/menu.h"
#include "tests/editing/undo/undo_test_support.h"
#include "tests/workspace/window/recording_workspace.h"
#include "workspace/window/cut_dialogs.h"
#include "workspace/window/mat_size_menu_text.h"
#include "workspace/window/workspace_cut_host.h"

using namespace workspace_test;
using namespace platform;

namespace cutter_commands_test {

struct DIALOG_COUNTS {
    int cutterManager = 0;
    std::vector<std::uint32_t> settingsTemplates;
    std::vector<CQZ_MivoCutUI*> settingsCutUIs;
};

// Holds only a reference to the counts, because the installed object is handed over and the test
// could not read it afterwards. The counts must outlive it.
class CountingCutDialogs : public CQZ_CutDialogs {
public:
    explicit CountingCutDialogs(DIALOG_COUNTS& counts) : counts(counts) {}
    bool RunCutterManager(CQZ_MivoWorkspaceUI&) override {
        ++counts.cutterManager;
        return true;
    }
    bool RunCutterSettings(CQZ_MivoWorkspaceUI&, CQZ_MivoCutUI* ui, CQZ_MivoCutter&,
                           std::uint32_t templateId, std::int32_t& endCode) override {
        counts.settingsTemplates.push_back(templateId);
        counts.settingsCutUIs.push_back(ui);
        // Differs from the 0 expected when no dialog runs, so the caller's answer tells the two
        // cases apart.
        endCode = 1;
        return true;
    }

private:
    DIALOG_COUNTS& counts;
};

class CutterCommandsTest : public WorkspaceTest {
protected:
    void SetUp() override {
        WorkspaceTest::SetUp();
        users = FindCutterListById(kUserCutterListId);
        if (users == nullptr) users = CreateCutterList(kUserCutterListId);
        ASSERT_NE(users, nullptr);
        savedCurrent = users->current;
        // A list without a current cutter is what the commands see as having no primary cutter.
        users->current = nullptr;
        SetCutDialogs(std::make_unique<CountingCutDialogs>(counts));
    }
    // The dialogs go first because they refer to the fixture's counts, and the base fixture is
    // torn down last.
    void TearDown() override {
        SetCutDialogs(nullptr);
        users->current = savedCurrent;
        WorkspaceTest::TearDown();
    }
    CUTTER_LIST* users = nullptr;
    CQZ_MivoCutter* savedCurrent = nullptr;
    DIALOG_COUNTS counts;
};

TEST_F(CutterCommandsTest, WithoutAPrimaryCutterTheCommandsOpenTheCutterManager) {
    CQZ_MivoWorkspaceUI& w = *window;
    struct CASE {
        const char* name;
        bool (*run)(CQZ_MivoWorkspaceUI&);
        bool opensManager;
    };
    // The qualified calls bypass the recording overrides, so the real commands run. The
    // ShowCutterManager they call in turn is still recorded by the window and opens nothing.
    const CASE cases[] = {
        {"Cut", [](CQZ_MivoWorkspaceUI& u) { return u.CQZ_MivoWorkspaceUI::StartCut(); }, true},
        {"Cut 1", [](CQZ_MivoWorkspaceUI& u) { return u.CQZ_MivoWorkspaceUI::StartCutMode1(); },
         true},
        {"Cut 2", [](CQZ_MivoWorkspaceUI& u) { return u.CQZ_MivoWorkspaceUI::StartCutMode2(); },
         true},
        {"Cutter Settings",
         [](CQZ_MivoWorkspaceUI& u) { return u.CQZ_MivoWorkspaceUI::ShowCutterSettings(); }, true},
        {"mat option",
         [](CQZ_MivoWorkspaceUI& u) { return u.CQZ_MivoWorkspaceUI::StartCutWithOptions(true); },
         true},
        {"Load Mat Toggle",
         [](CQZ_MivoWorkspaceUI& u) { return u.CQZ_MivoWorkspaceUI::ToggleLoadMat(); }, true},
        {"direct cut",
         [](CQZ_MivoWorkspaceUI& u) { return u.CQZ_MivoWorkspaceUI::StartDirectCut(); }, false},
        {"Calibrate Origin",
         [](CQZ_MivoWorkspaceUI& u) { return u.CQZ_MivoWorkspaceUI::CalibrateOrigin(); }, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops whatever was recorded before, so that only this command's calls are compared.
        window->Take();
        // False in every row: opening the cutter manager does not count as having started the
        // command.
        EXPECT_FALSE(c.run(w));
        EXPECT_EQ(window->Take(), c.opensManager ? "ShowCutterManager" : "");
    }
    // The cutter manager is the installed dialog.
    EXPECT_TRUE(w.CQZ_MivoWorkspaceUI::ShowCutterManager());
    // Exactly one, from the direct call above; the commands in the loop reached only the recording
    // override.
    EXPECT_EQ(counts.cutterManager, 1);
}

// Cutter Settings opens on the template of the cutter's model, with the cut
// UI whose device Update Firmware uses; the cutters tuned by Test Cut have
// no such window.
TEST_F(CutterCommandsTest, CutterSettingsOpensOnTheModelsTemplateWithTheCutUI) {
    CQZ_WorkspaceCutHost host(*window);
    CQZ_MivoCutter_Brantle cutter;
    // Each kind is paired with the templates expected to open. The empty list for 32 means that no
    // settings dialog may run, though the call still succeeds.
    const std::pair<std::int32_t, std::vector<std::uint32_t>> cases[] = {
        {104, {630}}, {105, {642}}, {7, {589}}, {32, {}}};
    for (const auto& [kind, templates] : cases) {
        SCOPED_TRACE(kind);
        counts.settingsTemplates.clear();
        counts.settingsCutUIs.clear();
        cutter.kind = kind;
        // Starts at a value neither outcome gives, so the host must write it: 0 without a dialog,
        // 1 from the counting one.
        std::int32_t endCode = -1;
        EXPECT_TRUE(host.ShowCutterSettingsDialog(cutter, endCode));
        EXPECT_EQ(counts.settingsTemplates, templates);
        EXPECT_EQ(endCode, templates.empty() ? 0 : 1);
        for (CQZ_MivoCutUI* ui : counts.settingsCutUIs) EXPECT_EQ(ui, &host.CutUI());
    }
}

// The cut keeps the design where the mat shows the cut area: a rectangle in
// the lower part of a new project's portrait mat (3 inches across, 4 down)
// is cut whole, and so on the mat turned to landscape (4 across, 3 down) a
// rectangle at its right.
TEST_F(CutterCommandsTest, TheCutKeepsTheDesignWhereverTheMatShowsIt) {
    struct CASE {
        const char* name;
        std::int32_t orientation;
        BOX_2D shape;  // inches on the page: x across the screen, y down
    };
    // The span from 2.82 to 3.82 fits only along the 4-inch side. If the cut area had its sides
    // swapped, the 3-inch limit would lose part of the first or last rectangle.
    const CASE cases[] = {
        {"portrait, low", MAT_VERTICAL, {0.5, 2.82, 1.5, 3.82}},
        {"portrait, high", MAT_VERTICAL, {0.5, 0.5, 1.5, 1.5}},
        {"landscape, right", MAT_HORIZONTAL, {2.82, 0.5, 3.82, 1.5}},
    };
    CQZ_WorkspaceCutHost host(*window);
    CQZ_MivoCutter_Brantle cutter;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument(1, {undo_test::Rect(c.shape.x0, c.shape.y0, c.shape.x1, c.shape.y1)}, {});
        PROJECT_DOCUMENT& document = *window->GetCurrentDocument();
        // The size is the same for both orientations; only the call below decides which side runs
        // across.
        ASSERT_TRUE(document.SetMatSizeThousandths(4000, 3000));
        document.SetOrientation(c.orientation, false);
        CQZ_MivoCutJobList jobs;
        ASSERT_TRUE(host.PrepareCutJobs(cutter, jobs));
        // These are plain pointers into the jobs, so the bounds are read before jobs.Clear().
        const std::vector<CQZ_MivoObject*>& cut = jobs.colorGroups.loadedObjects;
        ASSERT_EQ(cut.size(), 1u);
        const BOX_2D kept = cut[0]->GetBounds();
        constexpr double kUnits = INTERNAL_UNITS_PER_INCH, kSlack = 1e-3;
        EXPECT_NEAR(kept.x0 / kUnits, c.shape.x0, kSlack);
        EXPECT_NEAR(kept.y0 / kUnits, c.shape.y0, kSlack);
        EXPECT_NEAR(kept.x1 / kUnits, c.shape.x1, kSlack);
        EXPECT_NEAR(kept.y1 / kUnits, c.shape.y1, kSlack);
        jobs.Clear();
    }
}

// Keeps the menu's order, so comparing the result checks positions as well as contents.
std::vector<UINT> PageSizeIds(HMENU menu) {
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) ids.push_back(GetMenuItemID(menu, i));
    return ids;
}

// The buffer starts zeroed, so an item that yields no text reads as an empty string.
std::string PageSizeText(HMENU menu, UINT id) {
    char16_t buffer[256] = {};
    GetMenuStringW(menu, id, buffer, 256, MF_BYCOMMAND);
    return Arg(static_cast<const char16_t*>(buffer));
}

TEST_F(CutterCommandsTest, ThePageSizeListHoldsTheStoreThenCustomSize) {
    CQZ_MivoWorkspaceUI& w = *window;
    HMENU menu = w.cutterPageSizeMenu.menu;
    ASSERT_NE(menu, nullptr);
    CUSTOM_MAT_SIZE_STORE store;
    CUSTOM_MAT_SIZE_STORE* saved = w.customMatSizes;
    w.customMatSizes = &store;
    // Taken out first so that fixed holds only the items a rebuild leaves alone; the rebuild has
    // to append 33200 again.
    DeleteMenu(menu, 33200, MF_BYCOMMAND);
    const std::vector<UINT> fixed = PageSizeIds(menu);

    auto add = [&](const char16_t* name, std::int32_t unit, std::int32_t width,
                   std::int32_t height) {
        auto entry = std::make_unique<CUSTOM_MAT_SIZE>();
        entry->name.Assign(name);
        entry->unit = unit;
        entry->width = width;
        entry->height = height;
        store.entries.push_back(std::move(entry));
    };
    // Stored sizes are thousandths of an inch whatever the unit, which affects only the text:
    // 12000 is 12 inches, times 2.54 gives 30.48 cm, and for Card 8.5 times 25.4 gives 215.90 mm.
    add(u"Vinyl", CUSTOM_MAT_CENTIMETRES, 12000, 24000);
    add(u"Card", CUSTOM_MAT_MILLIMETRES, 8500, 11000);
    add(u"Sheet", CUSTOM_MAT_INCHES, 12500, 12000);
    // Twice: a rebuild replaces the items of the one before.
    w.CQZ_MivoWorkspaceUI::RebuildMatSizeMenu();
    w.CQZ_MivoWorkspaceUI::RebuildMatSizeMenu();
    std::vector<UINT> expected = fixed;
    // Store entries get consecutive ids from 6900, the same range that OnCommand reads as
    // positions in the store.
    for (UINT id : {6900u, 6901u, 6902u, 33200u}) expected.push_back(id);
    EXPECT_EQ(PageSizeIds(menu), expected);
    EXPECT_EQ(PageSizeText(menu, 6900), "Vinyl (30.48 x 60.96 cm)");
    EXPECT_EQ(PageSizeText(menu, 6901), "Card (215.90 x 279.40 mm)");
    EXPECT_EQ(PageSizeText(menu, 6902), "Sheet (12.50 x 12.00\")");
    EXPECT_EQ(PageSizeText(menu, 33200), "Custom Size...");

    store.entries.clear();
    w.CQZ_MivoWorkspaceUI::RebuildMatSizeMenu();
    expected = fixed;
    expected.push_back(33200);
    EXPECT_EQ(PageSizeIds(menu), expected) << "Custom Size... alone for an empty store";
    // The local store ends with this test, so the window must not keep pointing at it.
    w.customMatSizes = saved;
}

// A unit outside the known ones falls back to inches: 1000 and 2500 become 1.00 and 2.50, with the
// inch mark.
TEST(MatSizeMenuTextTest, AnUnknownUnitIsShownInInches) {
    CUSTOM_MAT_SIZE entry;
    entry.name.Assign(u"Odd");
    entry.unit = 7;
    entry.width = 1000;
    entry.height = 2500;
    const std::u16string text = MatSizeMenuText(entry);
    EXPECT_EQ(Arg(text.c_str()), "Odd (1.00 x 2.50\")");
}

}  // namespace cutter_commands_test
