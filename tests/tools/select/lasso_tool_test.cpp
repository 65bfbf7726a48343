// The lasso tool on a real mat view: what a loop selects, whole or, with
// Shift, touching its line; no undo step.
#include <gtest/gtest.h>

#include "model/document/root.h"
#include "model/document/tool_data.h"
#include "tests/tools/tool_fixture.h"
#include "tools/select/lasso_tool.h"

namespace tools_test {
namespace {

struct LassoToolTest : ToolFixture {
    // A loop through the corners of the rectangle (inches), Shift held at
    // the release when asked.
    void Loop(double x0, double y0, double x1, double y1, bool shift) {
        workspace.SetTool(TOOL_TYPE_LASSO, false);
        Press(ViewX(x0), ViewY(y0));
        Move(ViewX(x1), ViewY(y0));
        Move(ViewX(x1), ViewY(y1));
        Move(ViewX(x0), ViewY(y1));
        Move(ViewX(x0), ViewY(y0 + 0.01));
        if (shift) {
            platform::SetFocus(matWindow);
            KeyDown(platform::VK_SHIFT);
        }
        Release(ViewX(x0), ViewY(y0 + 0.01));
        if (shift) KeyUp(platform::VK_SHIFT);
    }
    std::vector<CQZ_MivoObject*> Selected() {
        std::vector<CQZ_MivoObject*> objects = Selection()->GetObjects();
        std::sort(objects.begin(), objects.end());
        return objects;
    }
};

TEST_F(LassoToolTest, SelectsWhatTheLoopEnclosesOrWithShiftWhatItsLineTouches) {
    struct Case {
        const char* name;
        double x0, y0, x1, y1;
        bool shift;
        bool first, second;  // which of the two shapes end selected
    };
    const Case cases[] = {
        {"around both", 0.5, 0.5, 3.5, 2.5, false, true, true},
        {"around one and half the other", 0.5, 0.5, 2.5, 2.5, false, true, false},
        {"the same, touching", 0.5, 0.5, 2.5, 2.5, true, false, true},
        {"around nothing", 0.2, 2.7, 0.4, 2.9, false, false, false},
    };
    CQZ_MivoObject* first = AddRect(1, 1, 1.5, 1.5);
    CQZ_MivoObject* second = AddRect(2, 1, 3, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Selection()->Add(second, false, false);  // replaced, never kept
        Loop(c.x0, c.y0, c.x1, c.y1, c.shift);
        std::vector<CQZ_MivoObject*> expected;
        if (c.first) expected.push_back(first);
        if (c.second) expected.push_back(second);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Selected(), expected);
        EXPECT_EQ(tools.lasso->lasso, nullptr);
    }
    EXPECT_TRUE(workspace.steps.empty());
}

TEST_F(LassoToolTest, LockedObjectsAreNotSelectedAndAClickSelectsNothing) {
    CQZ_MivoObject* locked = AddRect(1, 1, 1.5, 1.5);
    locked->locked = true;
    CQZ_MivoObject* free = AddRect(2, 1, 2.5, 1.5);
    Loop(0.5, 0.5, 3, 2, false);
    EXPECT_EQ(Selection()->GetObjects(), std::vector<CQZ_MivoObject*>{free});
    Press(ViewX(2.2), ViewY(1.2));
    Release(ViewX(2.2), ViewY(1.2));
    EXPECT_TRUE(Selection()->GetObjects().empty());
}

}  // namespace
}  // namespace tools_test
