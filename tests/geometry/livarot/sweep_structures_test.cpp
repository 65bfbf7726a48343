// The sweep's active-edge tree and crossing queue keep their invariants through long mixed
// runs of insertions and removals.
#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/livarot/shape.h"
#include "geometry/livarot/sweep_structures.h"

using namespace livarot;

namespace {

// Vertical edges at x = 0..n-1 from y = 0 to y = 10.
void addVerticalEdges(Shape& s, int n) {
    s.EnableSweepData();
    for (int i = 0; i < n; ++i) {
        s.AddPoint(i, 0);
        s.AddPoint(i, 10);
        s.AddEdge(2 * i, 2 * i + 1);
    }
    s.ComputeRoundedPoints();
    s.ComputeEdgeGeometry();
}

// Checks the subtree at n: parent links, exact heights, balance; appends its nodes in order.
// Returns the subtree's height.
int checkSubtree(const SweepTreeList& tree, int n, int parent, std::vector<int>& inOrder) {
    if (n < 0) {
        return 0;
    }
    EXPECT_EQ(tree[n].parent, parent);
    const int hl = checkSubtree(tree, tree[n].leftChild, n, inOrder);
    inOrder.push_back(n);
    const int hr = checkSubtree(tree, tree[n].rightChild, n, inOrder);
    EXPECT_EQ(tree[n].height, 1 + std::max(hl, hr)) << "node " << n;
    EXPECT_LE(std::abs(hl - hr), 1) << "node " << n;
    return 1 + std::max(hl, hr);
}

// The tree is a valid balanced tree whose in-order walk is the neighbour chain and runs
// along the edges' x in order, holding exactly the edges in `active`.
void expectValidTree(const SweepTreeList& tree, const std::vector<int>& active) {
    std::vector<int> inOrder;
    checkSubtree(tree, tree.root, -1, inOrder);
    ASSERT_EQ(static_cast<int>(inOrder.size()), tree.count);
    std::vector<int> edges;
    for (size_t k = 0; k < inOrder.size(); ++k) {
        const int n = inOrder[k];
        EXPECT_EQ(tree[n].leftNeighbour, k > 0 ? inOrder[k - 1] : -1);
        EXPECT_EQ(tree[n].rightNeighbour, k + 1 < inOrder.size() ? inOrder[k + 1] : -1);
        edges.push_back(tree[n].edge);
    }
    std::vector<int> expected = active;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(edges, expected);
}

}  // namespace

TEST(SweepStructures, TreeStaysBalancedThroughMixedInsertsAndRemoves) {
    // Edges come and go in scrambled orders, with runs that grow and shrink the tree at both
    // ends and in the middle, so that every kind of rotation and removal happens.
    struct Case {
        int edges, insertStride, removeStride, removeEvery;
    };
    const Case cases[] = {{97, 37, 11, 3}, {128, 1, 1, 2}, {61, 60, 7, 4}, {200, 73, 59, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edges);
        Shape s;
        addVerticalEdges(s, c.edges);
        SweepTreeList tree(4);
        SweepEventQueue queue(4);
        std::vector<int> active;
        int removed = 0;
        for (int k = 0; k < c.edges; ++k) {
            const int e = (k * c.insertStride) % c.edges;
            const int node = tree.AddNode(&s, e, 0);
            s.edgeSweep[e].node = node;
            ASSERT_EQ(tree.InsertAtPoint(node, queue, e, 0), SWEEP_TREE_OK);
            active.push_back(e);
            if (k % c.removeEvery == c.removeEvery - 1) {
                // Takes out an active edge picked by stride.
                const size_t pick = static_cast<size_t>(removed * c.removeStride) % active.size();
                const int gone = active[pick];
                active.erase(active.begin() + static_cast<long>(pick));
                ASSERT_EQ(tree.Remove(s.edgeSweep[gone].node, queue), SWEEP_TREE_OK);
                s.edgeSweep[gone].node = -1;
                ++removed;
            }
            expectValidTree(tree, active);
        }
        while (!active.empty()) {
            const size_t pick = static_cast<size_t>(removed * c.removeStride) % active.size();
            const int gone = active[pick];
            active.erase(active.begin() + static_cast<long>(pick));
            ASSERT_EQ(tree.Remove(s.edgeSweep[gone].node, queue), SWEEP_TREE_OK);
            ++removed;
            expectValidTree(tree, active);
        }
        EXPECT_EQ(tree.root, -1);
    }
}

TEST(SweepStructures, QueuePopsInOrderThroughRemovalsAnywhere) {
    // Crossings between neighbouring pairs of many edges, with keys that tie on y (and some
    // on both y and x); some are taken out wherever they sit in the heap before the rest pop.
    const int n = 120;
    Shape s;
    addVerticalEdges(s, n);
    SweepTreeList tree(n);
    SweepEventQueue queue(2);
    std::vector<int> nodes;
    for (int i = 0; i < n; ++i) {
        nodes.push_back(tree.AddNode(&s, i, 0));
    }
    std::vector<std::pair<double, double>> kept;
    std::vector<int> slots;
    for (int i = 0; i + 1 < n; i += 2) {
        const double y = (i * 7) % 13;
        const double x = (i * 5) % 4;
        slots.push_back(queue.Push(tree, nodes[i], nodes[i + 1], x, y));
        kept.emplace_back(y, x);
    }
    for (size_t k = 0; k < slots.size(); k += 3) {
        const SweepEvent& ev = queue.store[slots[k]];
        kept.erase(std::find(kept.begin(), kept.end(), std::make_pair(ev.y, ev.x)));
        queue.Remove(tree, slots[k]);
    }
    EXPECT_EQ(queue.count, static_cast<int>(kept.size()));
    std::vector<std::pair<double, double>> popped;
    while (queue.count > 0) {
        const int top = queue.Top();
        EXPECT_EQ(queue.store[top].heapPosition, 0);
        popped.emplace_back(queue.store[top].y, queue.store[top].x);
        queue.Remove(tree, top);
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(popped, kept);
    for (int i = 0; i < 2 * n; ++i) {
        EXPECT_EQ(s.pointData[i].pending, 0);
    }
    for (int node : nodes) {
        EXPECT_EQ(tree[node].leftEvent, -1);
        EXPECT_EQ(tree[node].rightEvent, -1);
    }
}

TEST(SweepStructures, NodesFollowTheirEdgesEnds) {
    // Edges that run down and up the sweep; the nodes' copies of the ends must follow every
    // change of edge.
    Shape s;
    s.EnableSweepData();
    s.AddPoint(0, 0);
    s.AddPoint(3, 8);
    s.AddPoint(-2, 5);
    s.AddPoint(7, 1);
    s.AddEdge(0, 1);  // down
    s.AddEdge(2, 0);  // up
    s.AddEdge(3, 2);  // down
    s.ComputeRoundedPoints();
    s.SortPoints();
    s.ComputeEdgeGeometry();
    auto expectEnds = [&](const SweepTreeList& tree, int node, int edge) {
        const SweepTreeNode& nd = tree[node];
        const ShapeEdge& e = s.edges[edge];
        EXPECT_EQ(nd.edge, edge);
        EXPECT_EQ(nd.downward, e.start < e.end);
        EXPECT_EQ(nd.upper, std::min(e.start, e.end));
        EXPECT_EQ(nd.lower, std::max(e.start, e.end));
        EXPECT_EQ(nd.startX(), s.pointData[e.start].roundedX);
        EXPECT_EQ(nd.startY(), s.pointData[e.start].roundedY);
        EXPECT_EQ(nd.endX(), s.pointData[e.end].roundedX);
        EXPECT_EQ(nd.endY(), s.pointData[e.end].roundedY);
        double sx, sy, ex, ey;
        nd.startAndEnd(sx, sy, ex, ey);
        EXPECT_EQ(sx, s.pointData[e.start].roundedX);
        EXPECT_EQ(sy, s.pointData[e.start].roundedY);
        EXPECT_EQ(ex, s.pointData[e.end].roundedX);
        EXPECT_EQ(ey, s.pointData[e.end].roundedY);
        double dx, dy;
        tree.DownwardDirection(node, dx, dy);
        const EdgeGeometryData& g = s.edgeGeometry[edge];
        EXPECT_EQ(dx, nd.downward ? g.rdx : -g.rdx);
        EXPECT_EQ(dy, nd.downward ? g.rdy : -g.rdy);
    };
    SweepTreeList tree(2);
    const int a = tree.AddNode(&s, 0, 0);
    const int b = tree.AddNode(&s, 1, 0);
    expectEnds(tree, a, 0);
    expectEnds(tree, b, 1);
    tree.SwapEdges(a, b);
    expectEnds(tree, a, 1);
    expectEnds(tree, b, 0);
    tree.SetEdge(a, &s, 2, 1);
    expectEnds(tree, a, 2);
    EXPECT_EQ(tree[a].startPoint, 1);
}

TEST(SweepStructures, TreeKeepsOrderThroughInsertAndRemove) {
    // Vertical edges at x = 0..n-1, inserted in scrambled order, then half removed.
    const int n = 64;
    Shape s;
    addVerticalEdges(s, n);
    SweepTreeList tree(n);
    SweepEventQueue queue(n);
    std::vector<int> node(n);
    for (int k = 0; k < n; ++k) {
        const int i = (k * 37) % n;
        node[i] = tree.AddNode(&s, i, 0);
        s.edgeSweep[i].node = node[i];
        tree.InsertAtPoint(node[i], queue, i, 0);
    }
    auto order = [&]() {
        std::vector<int> out;
        int c = tree.root;
        while (c >= 0 && tree[c].leftChild >= 0) {
            c = tree[c].leftChild;
        }
        for (; c >= 0; c = tree[c].rightNeighbour) {
            out.push_back(tree[c].edge);
        }
        return out;
    };
    std::vector<int> expected(n);
    for (int i = 0; i < n; ++i) {
        expected[i] = i;
    }
    EXPECT_EQ(order(), expected);
    for (int i = 0; i < n; i += 2) {
        tree.Remove(s.edgeSweep[i].node, queue);
    }
    expected.clear();
    for (int i = 1; i < n; i += 2) {
        expected.push_back(i);
    }
    EXPECT_EQ(order(), expected);
    EXPECT_EQ(tree.count, n / 2);
    // Balanced: the height stays logarithmic.
    EXPECT_LE(tree[tree.root].height, 7);
}
