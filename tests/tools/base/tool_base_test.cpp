// The tool base: the Delete, Backspace and Select All defaults, the state
// word, and the drag protocol's undo commit: a drag that changed something
// is one undo step, one that changed nothing or was abandoned is none.
#include <gtest/gtest.h>

#include "model/object/object_counters.h"
#include "support/image_compare.h"
#include "tests/tools/tool_fixture.h"
#include "tools/base/back_buffer.h"
#include "tools/base/drag_state.h"
#include "tools/base/tool_base.h"

using namespace tools_test;

namespace {

// A tool with the base's behaviour that lets the test drive its drag steps.
class PlainTool : public CQZ_MivoTool {
public:
    using CQZ_MivoTool::CQZ_MivoTool;
    using CQZ_MivoTool::EndDrag;
    using CQZ_MivoTool::StartDrag;
};

struct ToolBaseTest : ToolFixture {
    PlainTool tool{&view, &workspace, &tools.drag};
};

TEST_F(ToolBaseTest, DeleteAndBackspaceDeleteTheSelectionThroughTheWorkspace) {
    const std::vector<std::string> expected = {"DeleteSelection", "OnSelectionChanged false",
                                               "RedrawMat 0", "RefreshProperties false"};
    struct Case {
        const char* name;
        void (CQZ_MivoToolUI::*key)();
    } cases[] = {{"Delete", &CQZ_MivoToolUI::OnDeletePressed},
                 {"Backspace", &CQZ_MivoToolUI::OnBackspace}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        workspace.calls.clear();
        (tool.*c.key)();
        EXPECT_EQ(workspace.calls, expected);
    }
}

TEST_F(ToolBaseTest, SelectAllSelectsTheLayersAndTellsTheWorkspace) {
    CQZ_MivoObject* a = AddRect(1, 1, 2, 2);
    CQZ_MivoObject* b = AddRect(3, 1, 4, 2);
    CQZ_MivoObject* hidden = AddRect(5, 1, 6, 2);
    hidden->visible = false;
    tool.OnSelectAll();
    const auto& selected = Selection()->GetObjects();
    EXPECT_EQ(selected.size(), 2u);
    EXPECT_NE(std::find(selected.begin(), selected.end(), a), selected.end());
    EXPECT_NE(std::find(selected.begin(), selected.end(), b), selected.end());
    EXPECT_EQ(workspace.calls, std::vector<std::string>{"OnSelectionChanged false"});
}

TEST_F(ToolBaseTest, ResetStateClearsTheStateWord) {
    tool.state = 0x55;
    tool.ResetState();
    EXPECT_EQ(tool.state, 0u);
}

TEST_F(ToolBaseTest, ADragIsOneUndoStepOnlyWhenItChangedSomething) {
    struct Case {
        const char* name;
        std::uint32_t changes;
        bool commit;  // CommitUndo before EndDrag; else abandoned
        std::vector<std::string> steps;
    } cases[] = {
        {"changed and committed", 3, true, {"Move object"}},
        {"unchanged and committed", 0, true, {}},
        {"changed but abandoned", 2, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        workspace.steps.clear();
        SetChangeCounter(7);
        tool.StartDrag(1, 2, DRAG_MOVE,
                       workspace.CreateUndoAction(CQZ_String::FromUtf8("Move object"), 0));
        EXPECT_EQ(GetChangeCounter(), 0u) << "the drag starts the counter afresh";
        EXPECT_EQ(tools.drag.kind, DRAG_MOVE);
        EXPECT_TRUE(tools.drag.dragging);
        EXPECT_EQ(tools.drag.startX, 1);
        EXPECT_EQ(tools.drag.lastY, 2);
        EXPECT_NE(view.dragFeedback, nullptr);
        EXPECT_EQ(view.captureMode, DRAG_MOVE);
        SetChangeCounter(c.changes);
        if (c.commit) tools.drag.CommitUndo();
        tool.EndDrag(false);
        EXPECT_EQ(workspace.steps, c.steps);
        EXPECT_EQ(view.dragFeedback, nullptr);
        EXPECT_EQ(view.captureMode, 0);
        EXPECT_EQ(tools.drag.kind, DRAG_NONE);
        EXPECT_FALSE(tools.drag.dragging);
    }
    EXPECT_EQ(workspace.Manager()->GetActionCount(), 1);
}

TEST_F(ToolBaseTest, CommitWithoutAPendingActionAddsNothing) {
    SetChangeCounter(4);
    tools.drag.CommitUndo();
    EXPECT_TRUE(workspace.steps.empty());
    EXPECT_EQ(GetChangeCounter(), 4u) << "the counter is not reset by the commit";
}

}  // namespace

// The tools restore the screen from the back buffer, which holds the page
// alone: the rulers along the view's edges come back with it (a tool's
// hover image after a move showed the mat where the rulers belong).
TEST_F(ToolBaseTest, TheScreenRestoredFromTheBackBufferKeepsTheRulers) {
    view.RedrawView(MAT_REDRAW_BACKGROUND);
    cairo_surface_t* screen = view.screenSurface.surface;
    cairo_surface_flush(screen);
    const int ruler = view.GetRulerSize();
    ASSERT_GT(ruler, 4);
    // Points along both rulers, as the full redraw drew them.
    std::vector<std::pair<int, int>> points;
    for (int x = ruler + 3; x < 590; x += 7) points.emplace_back(x, ruler / 2);
    for (int y = ruler + 3; y < 390; y += 7) points.emplace_back(ruler / 2, y);
    std::vector<std::uint32_t> drawn;
    for (const auto& p : points)
        drawn.push_back(testing_support::PixelAt(screen, p.first, p.second));
    // The rulers differ from the page beneath them, or the test shows nothing.
    int differing = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (testing_support::PixelAt(view.editSurface.surface, points[i].first, points[i].second) !=
            drawn[i])
            ++differing;
    ASSERT_GT(differing, 10);

    RestoreBackBuffer(view);
    cairo_surface_flush(screen);
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(testing::Message() << points[i].first << ", " << points[i].second);
        EXPECT_EQ(testing_support::PixelAt(screen, points[i].first, points[i].second), drawn[i]);
    }
}
