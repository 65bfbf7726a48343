// Tool switching through the main window: the document keeps the tool, the
// mat view makes the window's tool object current, status text 0 names it;
// the tools' requests reach the window (zoom limits, cursor position).
#include <gtest/gtest.h>

#include <string>

#include "tests/workspace/window/recording_workspace.h"
#include "tools/select/arrow_tool.h"
#include "tools/shape/arrow_spiral_tools.h"
#include "tools/tool_set.h"
#include "tools/view/hand_tool.h"
#include "tools/view/zoom_tool.h"
#include "workspace/bars/status_bar.h"
#include "workspace/window/workspace_tool_host.h"
#include "support/user_locale.h"

using namespace workspace_test;

namespace {

class ToolSwitchingTest : public WorkspaceTest {
protected:
    // The window's own form, not the recorder's.
    void ChooseTool(std::int32_t toolId, bool fit) {
        window->CQZ_MivoWorkspaceDialog::SetCurrentTool(toolId, fit);
    }
    PROJECT_DOCUMENT* Document() { return window->GetCurrentDocument(); }
};

TEST_F(ToolSwitchingTest, ChoosingAToolMakesTheWindowsToolCurrentAndNamesIt) {
    NewDocument(1, {}, {});
    CQZ_MivoToolSet& tools = *window->toolSet;
    struct CASE {
        std::int32_t toolId;
        CQZ_MivoToolUI* tool;
        const char* calls;
    } cases[] = {
        {TOOL_TYPE_ZOOM, tools.zoom.get(), "SetStatusText(Zoom In Tool)"},
        {TOOL_TYPE_HAND, tools.hand.get(), "SetStatusText(Hand Tool)"},
        {TOOL_TYPE_ZOOM_OUT, tools.zoomOut.get(), "SetStatusText(Zoom Out Tool)"},
        {TOOL_TYPE_ARROW, tools.arrow.get(), "OnSelectionChanged SetStatusText(Selection Tool)"},
        // Tools past 9 have no name: the status text is emptied.
        {TOOL_TYPE_SHAPE_SPIRAL, tools.shapeSpiral.get(), "SetStatusText()"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.toolId);
        ChooseTool(c.toolId, false);
        EXPECT_EQ(Document()->toolData.toolType, c.toolId);
        EXPECT_EQ(window->matView.toolType, c.toolId);
        EXPECT_EQ(window->matView.currentTool, c.tool);
        EXPECT_EQ(window->Take(), c.calls);
    }
}

TEST_F(ToolSwitchingTest, TheHandToolFitsTheMatOnlyWhenAsked) {
    NewDocument(1, {}, {});
    struct CASE {
        std::int32_t toolId;
        bool fit;
        const char* calls;
    } cases[] = {
        {TOOL_TYPE_HAND, false, "SetStatusText(Hand Tool)"},
        {TOOL_TYPE_ZOOM, true, "SetStatusText(Zoom In Tool)"},
        {TOOL_TYPE_HAND, true, "SetStatusText(Hand Tool) FitToWindow(0)"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.calls);
        ChooseTool(c.toolId, c.fit);
        EXPECT_EQ(window->Take(), c.calls);
    }
}

TEST_F(ToolSwitchingTest, WithoutADocumentNothingChangesAndWithoutAPageNothingIsShown) {
    ASSERT_EQ(Document(), nullptr);
    const std::int32_t toolType = window->matView.toolType;
    ChooseTool(TOOL_TYPE_ZOOM, false);
    EXPECT_EQ(window->matView.toolType, toolType);
    EXPECT_EQ(window->Take(), "");

    NewDocument(1, {}, {});
    Document()->currentPage = nullptr;
    ChooseTool(TOOL_TYPE_ZOOM, false);
    EXPECT_EQ(Document()->toolData.toolType, TOOL_TYPE_ZOOM);
    EXPECT_EQ(window->matView.currentTool, window->toolSet->zoom.get());
    EXPECT_EQ(window->Take(), "");
}

// The tools ask through their workspace interface, as a drag of the view does.
TEST_F(ToolSwitchingTest, TheToolsRequestsReachTheWindow) {
    // The texts as written in the "C" locale (a user's locale may write a
    // decimal comma).
    testing_support::UserLocale cLocale("C");
    NewDocument(1, {}, {});
    CQZ_ToolWorkspace& host = *window->toolHost;
    EXPECT_EQ(host.GetCurrentDocument(), Document());
    EXPECT_EQ(host.GetMatView(), &window->matView);

    host.SetTool(TOOL_TYPE_ZOOM_OUT, true);
    host.SetStatusText(u"drag");
    host.RedrawMat(MAT_REDRAW_BACKGROUND);
    EXPECT_EQ(window->Take(), "SetCurrentTool(7,1) SetStatusText(drag) RedrawMat(1)");

    ASSERT_TRUE(window->statusBar);
    host.ShowCursorPosition(1.234, -5.0);
    EXPECT_EQ(std::u16string(window->statusBar->textBuffers[0].c_str()), u" 1.23, -5.00");

    host.SetScrollPosition(-4, 7);
    std::int32_t x = -1, y = -1;
    host.GetScrollPosition(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 7);
}

TEST_F(ToolSwitchingTest, StatusTextOneIsFormattedSavedAndRestored) {
    // The texts as written in the "C" locale (a user's locale may write a
    // decimal comma).
    testing_support::UserLocale cLocale("C");
    ASSERT_TRUE(window->statusBar);
    auto text1 = [&] { return std::u16string(window->statusBar->textBuffers[1].c_str()); };
    window->SetStatusTextFormat("%d objects, %.1f%%", 3, 12.5);
    EXPECT_EQ(text1(), u"3 objects, 12.5%");
    window->SaveStatusText();
    // A text longer than any first buffer guess.
    const std::string longText(5000, 'x');
    window->SetStatusTextFormat("%s", longText.c_str());
    EXPECT_EQ(text1().size(), longText.size());
    window->RestoreStatusText();
    EXPECT_EQ(text1(), u"3 objects, 12.5%");
}

// A zoom is taken when 0.01 < zoom < 100; otherwise the document keeps its own.
TEST_F(ToolSwitchingTest, ZoomRequestsOutsideTheLimitsKeepTheDocumentsZoom) {
    NewDocument(1, {}, {});
    struct CASE {
        double zoom;
        bool taken;
    } cases[] = {
        {0.005, false}, {0.01, false},  {0.02, true},    {2.5, true},
        {99.95, true},  {100.0, false}, {100.05, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.zoom);
        Document()->viewZoom = 1.5;
        window->toolHost->SetZoomAt(c.zoom, 0.0, 0.0);
        EXPECT_DOUBLE_EQ(Document()->viewZoom, c.taken ? c.zoom : 1.5);
    }
}

}  // namespace
