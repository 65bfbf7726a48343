// A path's revision: every write of stored pairs, kinds or the node list
// gives a new one, writes of the shown pairs alone keep it, and no path ever
// takes an earlier path's revision.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "geometry/path/node_editing.h"
#include "geometry/path/path_list.h"

namespace {

// A leading handle, a cubic and a line: 0,0 -> 30,0 -> 40,20.
BEZIER_PATH* SamplePath() {
    // Builds six nodes: 0 is the leading handle, 1 the anchor at 0,0, 2 and 3 the cubic's handles,
    // 4 its end at 30,0 and 5 the end of the line. The cases below pick nodes by these indexes, so
    // a node added here shifts what they edit. The caller owns the path.
    auto* path = new BEZIER_PATH;
    path->AppendNode(new PATH_NODE(-5, 5, NODE_CONTROL));
    path->AppendNode(new PATH_NODE(0, 0, NODE_ANCHOR));
    path->CurveTo(10, 10, 20, 10, 30, 0);
    path->LineTo(40, 20);
    return path;
}

// One row of a table test. The name goes into SCOPED_TRACE, so a failure tells which row it came
// from.
struct WRITE_CASE {
    const char* name;
    std::function<void(BEZIER_PATH&)> write;
};

// Whether the write gives a fresh sample path a new revision.
bool WriteRenewsRevision(const WRITE_CASE& c) {
    std::unique_ptr<BEZIER_PATH> path(SamplePath());
    // Read only after the sample is built, so that the writes that built it do not count as the
    // tested one.
    const std::uint64_t before = path->Revision();
    c.write(*path);
    return path->Revision() != before;
}

TEST(PathRevision, EveryStoredWriteTakesANewRevision) {
    // The revision follows writes, not differences: baking the identity moves no point, yet it
    // must renew the revision.
    const WRITE_CASE writes[] = {
        {"append", [](BEZIER_PATH& p) { p.LineTo(50, 0); }},
        {"insert", [](BEZIER_PATH& p) { p.InsertNode(2, new PATH_NODE(1, 1, NODE_ANCHOR)); }},
        {"pop",
         [](BEZIER_PATH& p) {
             // Fetched before the pop, since afterwards the path no longer leads to this node. The
             // pop does not free it, so the case does.
             PATH_NODE* last = p.LastNode();
             p.PopLastNode();
             delete last;
         }},
        {"remove last segment", [](BEZIER_PATH& p) { p.RemoveLastSegment(); }},
        {"remove leading handles", [](BEZIER_PATH& p) { p.RemoveLeadingControlNodes(); }},
        {"remove a node", [](BEZIER_PATH& p) { RemovePathNode(p, p.nodes.back()); }},
        {"reverse", [](BEZIER_PATH& p) { p.Reverse(); }},
        {"close", [](BEZIER_PATH& p) { p.Close(); }},
        {"translate", [](BEZIER_PATH& p) { p.Translate(1, 0); }},
        {"shift and flip", [](BEZIER_PATH& p) { p.ShiftAndFlip(1, 2, 100, true); }},
        {"bake", [](BEZIER_PATH& p) { p.BakeMatrix(MATRIX_3X3::Identity()); }},
        {"node type", [](BEZIER_PATH& p) { p.SetNodeType(p.nodes[4], NODE_CORNER); }},
        {"handle moved", [](BEZIER_PATH& p) { MovePathHandle(p, p.nodes[2], 12, 14); }},
        {"flatten", [](BEZIER_PATH& p) { p.Flatten(1.0, 1.0, false); }},
        {"clear", [](BEZIER_PATH& p) { p.Clear(); }},
        {"nodes taken from another path",
         [](BEZIER_PATH& p) {
             // This case checks the receiver. The giver dies at the end of the lambda while p
             // lives on, so the node must belong to p by then.
             BEZIER_PATH other;
             other.MoveTo(3, 3);
             other.MoveNodesTo(p);
         }},
    };
    for (const WRITE_CASE& c : writes) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(WriteRenewsRevision(c));
    }
}

TEST(PathRevision, NodesGivenAwayChangeTheGiver) {
    BEZIER_PATH* path = SamplePath();
    BEZIER_PATH target;
    const std::uint64_t before = path->Revision();
    path->MoveNodesTo(target);
    EXPECT_NE(path->Revision(), before);
    delete path;
}

TEST(PathRevision, SavingTheShownPairsChangesEveryPath) {
    CQZ_MivoPathList list;
    list.AddPath(SamplePath());
    list.AddPath(SamplePath());
    // One revision is kept per path, because a save that reached only the first path would pass a
    // check of that one alone.
    const std::uint64_t first = list.paths[0]->Revision(), second = list.paths[1]->Revision();
    list.SaveNodePositions();
    EXPECT_NE(list.paths[0]->Revision(), first);
    EXPECT_NE(list.paths[1]->Revision(), second);
}

TEST(PathRevision, ShownWritesAndReadsKeepIt) {
    // The counterpart of the table above: ApplyMatrix gets the same identity as BakeMatrix there,
    // but it writes x and y and leaves the stored pair alone.
    const WRITE_CASE writes[] = {
        {"matrix applied", [](BEZIER_PATH& p) { p.ApplyMatrix(MATRIX_3X3::Identity()); }},
        {"boxes", [](BEZIER_PATH& p) { p.RecomputeBounds(); }},
        {"length", [](BEZIER_PATH& p) { EXPECT_GT(p.GetLength(), 0.0); }},
        {"flattened copy",
         [](BEZIER_PATH& p) {
             std::vector<POINT_2D> points;
             p.FlattenInto(points, 1.0, 1.0, false);
             // Shows that the copy was really made, since a call that did nothing would keep the
             // revision too.
             EXPECT_FALSE(points.empty());
         }},
    };
    for (const WRITE_CASE& c : writes) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(WriteRenewsRevision(c));
    }
}

// A path made where a freed one stood is still a different path.
TEST(PathRevision, NoPathRepeatsAnEarlierRevision) {
    std::vector<std::uint64_t> seen;
    // Each path is deleted before the next is made, so the allocator may hand out the same address
    // again. A revision taken from the address, or counted from zero in each path, could then
    // repeat, as all four are built by the same calls.
    for (int i = 0; i < 4; ++i) {
        BEZIER_PATH* path = SamplePath();
        for (std::uint64_t earlier : seen) EXPECT_NE(path->Revision(), earlier);
        seen.push_back(path->Revision());
        delete path;
    }
}

}  // namespace
