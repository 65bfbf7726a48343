// Placing the main window and the library window: the first layout on a work
// area, the saved rectangles, the Basic layout's reset, and saved workspaces.
#include "workspace/window/workspace_layout.h"
#include "workspace_fixture.h"

using namespace platform;

namespace {

// Puts the default monitor back when a test that set others ends.
struct RestoreMonitors {
    ~RestoreMonitors() { headless::SetMonitors({}); }
};

TEST(FirstWorkspaceLayout, FollowsTheWorkAreaWithinTheLimits) {
    struct Case {
        const char* name;
        int left, top, width, height;
        SCREEN_RECT main, library;
    };
    const Case cases[] = {
        {"1920 x 1040", 0, 0, 1920, 1040, {260, 0, 1660, 1040}, {960, 740, 1660, 1040}},
        // Narrower than the least width (a scaled screen): the main window
        // takes the whole width, never more.
        {"600 wide", 0, 0, 600, 900, {0, 0, 600, 900}, {300, 600, 600, 900}},
        {"1600 x 1000 at scale 2", 0, 0, 800, 500, {0, 0, 800, 500}, {400, 200, 800, 500}},
        {"offset second monitor", 1920, 100, 1280, 700, {1920, 100, 3200, 800}, {2560, 500, 3200, 800}},
        {"larger than the limits", 0, 0, 3000, 2000, {800, 300, 2200, 1700}, {1500, 1400, 2200, 1700}},
        // Taller than the area: the library window stays inside the area.
        {"400 high", 0, 0, 1024, 400, {0, 0, 1024, 400}, {512, 100, 1024, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WORKSPACE_FIRST_LAYOUT layout = ComputeFirstWorkspaceLayout(c.left, c.top, c.width, c.height);
        for (const auto& [got, want] : {std::pair{layout.main, c.main}, std::pair{layout.library, c.library}}) {
            EXPECT_EQ(got.left, want.left);
            EXPECT_EQ(got.top, want.top);
            EXPECT_EQ(got.right, want.right);
            EXPECT_EQ(got.bottom, want.bottom);
        }
    }
}

RECT WindowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

TEST_F(WorkspaceWindowTest, FirstStartPlacesTheMainWindowOnTheWorkArea) {
    // The headless monitor's work area is 1920 x 1040 at (0, 0).
    RecordingWorkspace& w = Create();
    EXPECT_TRUE(SameRect(WindowRect(w.GetHwnd()), RECT{260, 0, 1660, 1040}));

    // Saved rectangles are used as they are.
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    prefs.mainWindow = {100, 50, 900, 650};
    prefs.shapesWindow = {10, 10, 300, 300};
    w.LayoutWorkspace();
    EXPECT_TRUE(SameRect(WindowRect(w.GetHwnd()), RECT{100, 50, 900, 650}));

    // Basic with the reset flag throws them away and computes the first layout.
    w.ApplyBasicLayout(true);
    EXPECT_EQ(prefs.current_workspace, 0);
    EXPECT_TRUE(prefs.lstwnd_shape_sh);
    EXPECT_TRUE(SameRect(WindowRect(w.GetHwnd()), RECT{260, 0, 1660, 1040}));
    w.ApplyAdvancedLayout(false);
    EXPECT_EQ(prefs.current_workspace, 1);
}

TEST_F(WorkspaceWindowTest, SavedPlacesShrinkOntoASmallerWorkArea) {
    RecordingWorkspace& w = Create();
    // The screen of 1600 x 1000 device pixels at scale 2, with a panel.
    headless::SetMonitors({{RECT{0, 0, 800, 500}, RECT{0, 20, 800, 500}}});
    const RestoreMonitors restore;
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    prefs.shapesWindow = {10, 30, 300, 300};
    struct Case {
        const char* what;
        SCREEN_RECT saved;
        RECT placed;
    } const cases[] = {
        // Kept at scale 1 on the same screen: twice too large now.
        {"whole screen at scale 1", {100, 0, 1500, 1000}, {0, 20, 800, 500}},
        {"wider only", {50, 100, 1250, 400}, {0, 100, 800, 400}},
        {"fits, off the bottom", {100, 300, 700, 700}, {100, 100, 700, 500}},
        {"fits as it is", {10, 30, 610, 430}, {10, 30, 610, 430}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prefs.mainWindow = c.saved;
        w.LayoutWorkspace();
        EXPECT_TRUE(SameRect(WindowRect(w.GetHwnd()), c.placed));
    }
}

// A place is kept in the display's logical pixels: kept at one scale, it
// comes back at another as large in points, shrunk only where the work
// area is smaller.
TEST_F(WorkspaceWindowTest, SavedPlacesKeepTheirPointsAtAnotherScale) {
    RecordingWorkspace& w = Create();
    const RestoreMonitors restore;
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    prefs.shapesWindow = {10, 30, 300, 300};
    struct Case {
        const char* what;
        int savedScale, scale;
        RECT monitor;
        SCREEN_RECT saved;
        RECT placed;
    } const cases[] = {
        {"kept at 1, shown at 2", 1, 2, {0, 0, 1366, 768}, {100, 50, 1100, 650},
         {100, 50, 1100, 650}},
        {"kept at 2, shown at 1", 2, 1, {0, 0, 1366, 768}, {20, 10, 620, 410}, {20, 10, 620, 410}},
        {"kept at 1 larger than the screen at 2", 1, 2, {0, 0, 683, 384}, {0, 0, 1366, 768},
         {0, 0, 683, 384}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless::SetMonitors({{c.monitor, c.monitor, c.scale}});
        prefs.windowsScale = c.savedScale;
        prefs.mainWindow = c.saved;
        w.LayoutWorkspace();
        EXPECT_TRUE(SameRect(WindowRect(w.GetHwnd()), c.placed));
    }
    prefs.windowsScale = 0;
}

TEST_F(WorkspaceWindowTest, SavedWorkspacesRoundTripAndASameNameReplaces) {
    RecordingWorkspace& w = Create();
    ASSERT_NE(OpenDocument(24000, 12000, 1), nullptr);
    MoveWindow(w.GetHwnd(), 120, 80, 900, 700, 1);
    CQZ_Preferences& prefs = CQZ_Preferences::Global();

    w.workspaceName = u"Cutting";
    w.SaveWorkspace();
    ASSERT_EQ(prefs.workspaceLayouts.size(), 1u);
    EXPECT_EQ(prefs.current_workspace, 100);
    const WORKSPACE_LAYOUT& saved = *prefs.workspaceLayouts[0];
    EXPECT_EQ(saved.name.view(), std::u16string_view(u"Cutting"));
    EXPECT_EQ(saved.matWidth, 2400);
    EXPECT_EQ(saved.matHeight, 1200);
    EXPECT_EQ(saved.units, 1);
    EXPECT_EQ(saved.mainWindow.x, 120);
    EXPECT_EQ(saved.mainWindow.y, 80);
    EXPECT_EQ(saved.mainWindow.width, 900);
    EXPECT_EQ(saved.mainWindow.height, 700);

    // The same name (in other letter case) replaces the entry.
    MoveWindow(w.GetHwnd(), 200, 90, 800, 600, 1);
    w.workspaceName = u"CUTTING";
    w.SaveWorkspace();
    ASSERT_EQ(prefs.workspaceLayouts.size(), 1u);
    EXPECT_EQ(prefs.workspaceLayouts[0]->mainWindow.x, 200);
    w.workspaceName = u"Drawing";
    w.SaveWorkspace();
    ASSERT_EQ(prefs.workspaceLayouts.size(), 2u);
    EXPECT_EQ(prefs.current_workspace, 101);
    // A cancelled dialog saves nothing.
    w.workspaceName.clear();
    w.SaveWorkspace();
    EXPECT_EQ(prefs.workspaceLayouts.size(), 2u);

    // Stored and read back.
    ASSERT_TRUE(SavePreferences(prefs));
    ClearWorkspaceLayouts(prefs);
    ASSERT_TRUE(LoadPreferences(prefs));
    ASSERT_EQ(prefs.workspaceLayouts.size(), 2u);
    const WORKSPACE_LAYOUT& back = *prefs.workspaceLayouts[0];
    EXPECT_EQ(back.name.view(), std::u16string_view(u"Cutting"));
    EXPECT_EQ(back.mainWindow.x, 200);
    EXPECT_EQ(back.mainWindow.width, 800);
    EXPECT_EQ(back.matWidth, 2400);
    EXPECT_EQ(prefs.workspaceLayouts[1]->name.view(), std::u16string_view(u"Drawing"));

    // Choosing one without saved rectangles in the preferences places the
    // window at the workspace's; with them, where the preferences say.
    prefs.mainWindow = {};
    w.ChooseSavedWorkspace(0);
    EXPECT_EQ(prefs.current_workspace, 100);
    EXPECT_TRUE(SameRect(WindowRect(w.GetHwnd()), RECT{200, 90, 1000, 690}));
    prefs.mainWindow = {300, 100, 1100, 700};
    w.ChooseSavedWorkspace(1);
    EXPECT_EQ(prefs.current_workspace, 101);
    EXPECT_TRUE(SameRect(WindowRect(w.GetHwnd()), RECT{300, 100, 1100, 700}));
}

}  // namespace
