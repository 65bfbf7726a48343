// The stencil bridge tool on a real mat view: the bridge cut out of or
// joined to what the line crosses, as one undo step "Stencil bridge".
#include <gtest/gtest.h>

#include "foundation/prefs/preferences.h"
#include "model/document/root.h"
#include "model/document/tool_data.h"
#include "tests/tools/shape_measures.h"
#include "tests/tools/tool_fixture.h"
#include "tools/edit/stencil_bridge_tool.h"

namespace tools_test {
namespace {

struct StencilBridgeTest : ToolFixture {
    StencilBridgeTest() {
        CQZ_Preferences& prefs = CQZ_Preferences::Global();
        savedWidth = prefs.stencil_width;
        savedNegative = prefs.stencil_neg;
        prefs.stencil_width = 0.2;
    }
    ~StencilBridgeTest() override {
        CQZ_Preferences::Global().stencil_width = savedWidth;
        CQZ_Preferences::Global().stencil_neg = savedNegative;
    }
    double savedWidth = 0;
    bool savedNegative = true;
};

// A ring (a 2-inch square with a 1-inch hole) and a bridge line straight
// down its middle: negative cuts two 0.2 by 0.5 strips out of the ring;
// joined, the bridge over the hole (which it splits in two) and past the
// outside is added.
TEST_F(StencilBridgeTest, CutsTheBridgeOutOrJoinsItAsOneStep) {
    struct Case {
        const char* name;
        bool negative;
        double area;
        size_t paths;  // outlines and holes
    };
    const Case cases[] = {{"negative", true, 3.0 - 2 * 0.2 * 0.5, 2},
                          {"joined", false, 3.0 + 0.2 * 1.0 + 2 * 0.2 * 0.25, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (CQZ_MivoObject* leaf : Leaves()) leaf->parent->RemoveChild(leaf, true, nullptr);
        workspace.steps.clear();
        CQZ_Preferences::Global().stencil_neg = c.negative;
        auto* ring = new CQZ_MivoObjectShape;
        ring->outline.AddRectangle(BOX_2D{1 * kUnits, 1 * kUnits, 3 * kUnits, 3 * kUnits});
        ring->outline.AddRectangle(BOX_2D{1.5 * kUnits, 1.5 * kUnits, 2.5 * kUnits, 2.5 * kUnits});
        ring->ApplyIdentityPathTransform(TRANSFORM_NONE);
        ASSERT_TRUE(page->AddObject(ring, ADD_OBJECT_NONE, nullptr));
        workspace.SetTool(TOOL_TYPE_STENCIL, false);
        Drag(ViewX(2), ViewY(0.75), ViewX(2), ViewY(3.25));
        EXPECT_EQ(workspace.steps, std::vector<std::string>{"Stencil bridge"});
        const std::vector<CQZ_MivoObject*> leaves = Leaves();
        ASSERT_EQ(leaves.size(), 1u);
        ClipperLib::Paths closed, open;
        OutlineToClipper(*leaves[0], false, closed, open);
        EXPECT_NEAR(AreaInches(*leaves[0]), c.area, 0.02);
        EXPECT_EQ(closed.size(), c.paths);
    }
}

TEST_F(StencilBridgeTest, ALineMissingEverythingAndEscapeChangeNothing) {
    CQZ_MivoObject* square = AddRect(1, 1, 2, 2);
    workspace.SetTool(TOOL_TYPE_STENCIL, false);
    Drag(ViewX(3), ViewY(1), ViewX(3.5), ViewY(2));
    Press(ViewX(1.5), ViewY(0.5));
    Move(ViewX(1.5), ViewY(1.5));
    Move(ViewX(1.5), ViewY(2.5));
    platform::SetFocus(matWindow);
    KeyDown(platform::VK_ESCAPE);
    Release(ViewX(1.5), ViewY(2.5));
    EXPECT_TRUE(workspace.steps.empty());
    EXPECT_EQ(Leaves(), std::vector<CQZ_MivoObject*>{square});
    EXPECT_NEAR(AreaInches(*square), 1.0, 1e-9);
}

}  // namespace
}  // namespace tools_test
