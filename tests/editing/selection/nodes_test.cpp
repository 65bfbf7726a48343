// The node selection filled from the listed objects.
#include <gtest/gtest.h>

#include <set>

#include "geometry/path/bezier_path.h"
#include "selection_test_support.h"

namespace {

using namespace selection_test;

class NodesTest : public SelectionTest {
public:
    std::set<PATH_NODE*> SelectedNodes() {
        std::set<PATH_NODE*> nodes;
        for (const auto& entry : Selection().nodeSelection.selection) nodes.insert(entry->anchor);
        return nodes;
    }
};

TEST_F(NodesTest, SelectAllNodesLeavesOutTheClosingDuplicateAndHiddenNodes) {
    CountingShape* square = Rect(0, 0, 1, 1);
    CountingShape* other = Rect(2, 0, 3, 1);
    AddLayers(square, other);
    Select({square, other});
    BEZIER_PATH* path = square->outline.paths.front();
    ASSERT_TRUE(path->closed);
    const size_t nodes = path->nodes.size();
    path->nodes[2]->visible = 0;
    Selection().SelectAllNodes();
    const std::set<PATH_NODE*> selected = SelectedNodes();
    EXPECT_EQ(selected.count(path->nodes[0]), 0u);  // the duplicate of the last
    EXPECT_EQ(selected.count(path->nodes[2]), 0u);
    EXPECT_EQ(selected.size(), (nodes - 2) + (other->outline.paths.front()->nodes.size() - 1));
    // Not cleared first: running it again adds nothing new.
    Selection().SelectAllNodes();
    EXPECT_EQ(SelectedNodes(), selected);
}

TEST_F(NodesTest, SelectNodesInRectIgnoresTheSignsOfItsExtent) {
    CountingShape* square = Rect(0, 0, 2, 2);
    AddLayers(square);
    Select({square});
    struct Case {
        const char* name;
        double x, y, w, h;
    } cases[] = {
        {"normalised", -0.5, -0.5, 1.0, 3.0},
        {"negative width and height", 0.5, 2.5, -1.0, -3.0},
    };
    std::set<PATH_NODE*> first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Selection().SelectNodesInRect(c.x, c.y, c.w, c.h);
        const std::set<PATH_NODE*> selected = SelectedNodes();
        // The left edge's two corners.
        std::set<POINT_2D, bool (*)(const POINT_2D&, const POINT_2D&)> corners(
            [](const POINT_2D& p, const POINT_2D& q) {
                return p.x < q.x || (p.x == q.x && p.y < q.y);
            });
        for (PATH_NODE* node : selected) corners.insert(node->Position());
        EXPECT_EQ(corners.size(), 2u);
        for (const POINT_2D& p : corners) EXPECT_EQ(p.x, 0.0);
        if (first.empty()) first = selected;
        EXPECT_EQ(selected, first);
    }
}

TEST_F(NodesTest, SelectPathNodesTakesThePathsOfTheMap) {
    CountingShape* square = Rect(0, 0, 1, 1);
    AddLayers(square);
    BEZIER_PATH* path = square->outline.paths.front();
    Selection().SelectPathNodes({{path, square}, {nullptr, square}});
    EXPECT_EQ(SelectedNodes().size(), path->nodes.size() - 1);
    Selection().Clear();
    EXPECT_TRUE(Selection().nodeSelection.selection.empty());
}

}  // namespace
