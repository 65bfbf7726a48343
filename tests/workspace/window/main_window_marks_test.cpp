// What the main window shows of its state: the status text that names the
// tool just chosen, and the marks of the Orientation, Alignment, Distribute
// and Page Size menus from the start and as projects come and go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/document/data_list.h"
#include "platform/winsys/menu.h"
#include "tests/workspace/window/workspace_fixture.h"
#include "workspace/bars/status_bar.h"

using namespace platform;

namespace {

constexpr UINT kLandscape = 33195, kPortrait = 33196;
constexpr UINT kAlignToPage = 33546, kAlignToSelection = 33547;
constexpr UINT kDistributeTargets[] = {33502, 33503, 33542};
constexpr UINT kCustomPageSize = 33200;

bool Checked(HMENU menu, UINT id) {
    return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// The commands of the menu's items that carry a mark.
std::vector<UINT> CheckedItems(HMENU menu) {
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if ((GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0)
            ids.push_back(GetMenuItemID(menu, i));
    }
    return ids;
}

class MainWindowMarksTest : public WorkspaceWindowTest {
protected:
    // The window as the program starts it: its empty project opened after
    // the start-up steps.
    RecordingWorkspace& Start() {
        RecordingWorkspace& window = Create();
        window.OpenStartupFiles(STARTUP_OPEN_REQUEST{});
        EXPECT_NE(window.GetCurrentDocument(), nullptr);
        return window;
    }
    std::u16string StatusText(RecordingWorkspace& window) {
        return window.statusBar ? std::u16string(window.statusBar->textBuffers[0].c_str()) : u"?";
    }
};

TEST_F(MainWindowMarksTest, TheStatusBarNamesTheToolChosenOrNothing) {
    RecordingWorkspace& window = Start();
    ASSERT_TRUE(window.statusBar);
    struct Case {
        std::int32_t toolId;
        const char16_t* status;
    };
    const Case cases[] = {
        {TOOL_TYPE_ARROW, u"Selection Tool"},
        {TOOL_TYPE_ARROW_NODE, u"Shape Edit Tool"},
        {TOOL_TYPE_TEXT, u"Type Tool"},
        {TOOL_TYPE_TEXT_VERT, u"Vertical Type Tool"},
        {TOOL_TYPE_ZOOM, u"Zoom In Tool"},
        {TOOL_TYPE_ZOOM_OUT, u"Zoom Out Tool"},
        {TOOL_TYPE_HAND, u"Hand Tool"},
        {TOOL_TYPE_DRAW_BEZIER, u"Draw Tool"},
        // The tools without a name of their own show none, not the name of
        // the tool chosen before them.
        {TOOL_TYPE_TEXT_PATH, u""},
        {TOOL_TYPE_LASSO, u""},
        {TOOL_TYPE_RULER, u""},
        {TOOL_TYPE_FREEHAND, u""},
        {TOOL_TYPE_SHAPE_RECT, u""},
        {TOOL_TYPE_TEXT_ARCH, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toolId);
        // Each after a tool with a name, which must not stay.
        window.SetCurrentTool(c.toolId == TOOL_TYPE_ZOOM ? TOOL_TYPE_HAND : TOOL_TYPE_ZOOM, false);
        window.SetCurrentTool(c.toolId, false);
        EXPECT_EQ(StatusText(window), c.status);
    }
}

TEST_F(MainWindowMarksTest, TheMenusMarkTheStartingProjectsMatAndTheChosenTargets) {
    struct Case {
        const char* what;
        bool alignToPage;
        std::int32_t distributeTo;
    };
    const Case cases[] = {
        {"defaults", false, 0},
        {"to the page, below the selection", true, 2},
        {"to the selection", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQZ_Preferences& prefs = CQZ_Preferences::Global();
        ResetPreferences(prefs);
        prefs.align_obj_page = c.alignToPage;
        prefs.distribute_obj_to = c.distributeTo;
        RecordingWorkspace& window = Start();
        PROJECT_DOCUMENT* document = window.GetCurrentDocument();
        ASSERT_NE(document, nullptr);
        // The starting project's portrait mat of 4 by 3 inches is none of
        // the label sizes: Custom... carries the mark.
        ASSERT_EQ(document->orientation, MAT_VERTICAL);
        EXPECT_EQ(CheckedItems(window.cutterOrientationMenu.menu), std::vector<UINT>{kPortrait});
        EXPECT_EQ(CheckedItems(window.cutterPageSizeMenu.menu), std::vector<UINT>{kCustomPageSize});
        EXPECT_EQ(Checked(window.objectMenu.menu, kAlignToPage), c.alignToPage);
        EXPECT_EQ(Checked(window.objectMenu.menu, kAlignToSelection), !c.alignToPage);
        for (std::int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(Checked(window.objectMenu.menu, kDistributeTargets[i]), i == c.distributeTo)
                << i;
        // A label size chosen takes the mark alone.
        SendMessageW(window.GetHwnd(), WM_COMMAND, 33647, 0);
        EXPECT_EQ(document->matHeight, 4250);
        EXPECT_EQ(CheckedItems(window.cutterPageSizeMenu.menu), std::vector<UINT>{33647});
        window_.reset();
    }
}

TEST_F(MainWindowMarksTest, OrientationMarksFollowTheProjectShown) {
    RecordingWorkspace& window = Start();
    PROJECT_DOCUMENT* first = window.GetCurrentDocument();
    ASSERT_NE(first, nullptr);
    window.SetOrientationCommand(kLandscape);
    EXPECT_EQ(CheckedItems(window.cutterOrientationMenu.menu), std::vector<UINT>{kLandscape});
    // A new project shows its own portrait mat.
    window.NewProject();
    PROJECT_DOCUMENT* second = window.GetCurrentDocument();
    ASSERT_NE(second, first);
    ASSERT_EQ(second->orientation, MAT_VERTICAL);
    EXPECT_EQ(CheckedItems(window.cutterOrientationMenu.menu), std::vector<UINT>{kPortrait});
    // Back to the first project: its landscape mat is marked again.
    window.documents->currentDocument = first;
    window.OnDocumentActivated(2);
    EXPECT_EQ(CheckedItems(window.cutterOrientationMenu.menu), std::vector<UINT>{kLandscape});
}

TEST_F(MainWindowMarksTest, ChoosingATargetMovesTheMarkAndTheNextStartShowsIt) {
    RecordingWorkspace& window = Start();
    const HMENU object = window.objectMenu.menu;
    SendMessageW(window.GetHwnd(), WM_COMMAND, kAlignToPage, 0);
    EXPECT_TRUE(Checked(object, kAlignToPage));
    EXPECT_FALSE(Checked(object, kAlignToSelection));
    SendMessageW(window.GetHwnd(), WM_COMMAND, kDistributeTargets[1], 0);
    EXPECT_FALSE(Checked(object, kDistributeTargets[0]));
    EXPECT_TRUE(Checked(object, kDistributeTargets[1]));
    EXPECT_FALSE(Checked(object, kDistributeTargets[2]));
    // A further menu update keeps what was chosen.
    window.UpdateMenus();
    EXPECT_TRUE(Checked(object, kAlignToPage));
    EXPECT_TRUE(Checked(object, kDistributeTargets[1]));
}

}  // namespace
