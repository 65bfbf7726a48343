/*
 * Exercises path lists from adding and removing paths to hole classification, copying, transforms
 * and smoothing, and checks the boxes, roles and notifications that follow. Helpers build paths on
 * the heap; a CQZ_MivoPathList takes them over, while a CQZ_MivoPathListReference only borrows
 * them. Where both kinds meet in a test, the borrowing list is declared last and so is destroyed
 * before the paths it points to. RecordingOwner counts the calls a list makes to its object, so a
 * test can also tell which operations stay silent.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "path_list_support.h"

namespace {

// Each side is compared to within 4 ULPs, so rounding in the last bits passes. A failure is
// reported at these lines and not at the caller, and the test runs on.
void ExpectBox(const BOX_2D& box, double x0, double y0, double x1, double y1) {
    EXPECT_DOUBLE_EQ(box.x0, x0);
    EXPECT_DOUBLE_EQ(box.y0, y0);
    EXPECT_DOUBLE_EQ(box.x1, x1);
    EXPECT_DOUBLE_EQ(box.y1, y1);
}

TEST(PathList, AddPathKeepsTheUnionAndStripsLeadingHandles) {
    RecordingOwner owner;
    CQZ_MivoPathList list(&owner);
    EXPECT_EQ(list.needsClassify, 1);
    BEZIER_PATH* first = NewSquare(10, 10, 20);
    list.AddPath(first);
    EXPECT_EQ(first->ownerList, &list);
    ExpectBox(list.bounds, 10, 10, 30, 30);

    // A path whose node box is exactly zero does not widen the list.
    auto* origin = new BEZIER_PATH;
    origin->MoveTo(0, 0);
    list.AddPath(origin);
    ExpectBox(list.bounds, 10, 10, 30, 30);

    // The leading handle at (-5, -5) is dropped when the path is added, leaving the two anchors.
    // Had it stayed, the list box would start at -5 and not at 10.
    auto* led = new BEZIER_PATH;
    led->AppendNode(new PATH_NODE(-5, -5, NODE_CONTROL));
    led->AppendNode(new PATH_NODE(40, 40, NODE_ANCHOR));
    led->LineTo(50, 45);
    led->RecomputeBounds();
    list.AddPath(led);
    ASSERT_EQ(led->nodes.size(), 2u);
    EXPECT_EQ(led->nodes[0]->kind, NODE_ANCHOR);
    EXPECT_EQ(led->nodes[0]->Prev(), nullptr);
    ExpectBox(list.bounds, 10, 10, 50, 45);
    EXPECT_EQ(owner.updateBounds, 0);  // adding does not notify

    // With three paths the valid indices are 0 to 2. The refused calls also send no notification:
    // the count is one after the single removal that succeeds.
    EXPECT_FALSE(list.RemovePathAt(3));
    EXPECT_FALSE(list.RemovePathAt(-1));
    EXPECT_EQ(list.paths.size(), 3u);
    EXPECT_TRUE(list.RemovePathAt(2));
    // Removal works the box out again from the paths left, and here the point at the origin does
    // count: (0, 0) with 10..30 gives 0..30, whereas adding that same path left the box at 10..30.
    ExpectBox(list.bounds, 0, 0, 30, 30);
    EXPECT_EQ(owner.updateBounds, 1);
}

// A page of many small outlines holds each one's nodes without the slack
// the array reserved while it grew, and taking the slack back loses nothing.
TEST(PathList, OwningListTakesBackTheNodeArraysSlack) {
    auto* built = new BEZIER_PATH;
    built->nodes.reserve(100);  // as a builder that guessed high leaves it
    built->MoveTo(0, 0);
    // One start node and 20 curves of three nodes make 61 nodes in an array reserved for 100.
    for (int i = 1; i <= 20; ++i) built->CurveTo(i, 1, i, 2, i, 0);
    built->RecomputeBounds();
    // Pointers are kept, not positions: trimming may move the array but must keep the very same
    // node objects, in order.
    std::vector<PATH_NODE*> before = built->nodes;
    ASSERT_GT(built->nodes.capacity(), built->nodes.size());
    CQZ_MivoPathList list;
    list.AddPath(built);
    EXPECT_EQ(built->nodes.capacity(), built->nodes.size());
    EXPECT_EQ(built->nodes, before);
    for (std::size_t i = 1; i < built->nodes.size(); ++i)
        EXPECT_EQ(built->nodes[i]->Prev(), built->nodes[i - 1]);
    // The height of 2 comes from the second handles. The curves start and end at y = 0 and never
    // reach it, so the list box covers handles too.
    ExpectBox(list.bounds, 0, 0, 20, 2);

    // A borrowing list leaves the owner's path alone.
    built->LineTo(30, 0);
    // The array was trimmed to its size, so one more node forces it to grow, which commonly leaves
    // slack again for the borrowing list to ignore.
    const std::size_t reserved = built->nodes.capacity();
    CQZ_MivoPathListReference borrowed;
    borrowed.AddPath(built);
    EXPECT_EQ(built->nodes.capacity(), reserved);
}

// Runs the classification and returns the roles in the order the paths were added, so a whole
// layout is compared in one line.
struct Classified {
    CQZ_MivoPathList list;
    std::vector<int> Roles() {
        list.ClassifyHoles();
        std::vector<int> roles;
        for (const BEZIER_PATH* p : list.paths) {
            roles.push_back(p->role);
        }
        return roles;
    }
};

// A lone closed outline becomes OUTER. Once there are several, a path inside another becomes a
// HOLE and the rest are UNSET, so UNSET does not mean that a path has no holes.
TEST(PathList, ClassifiesHolesOfNestedOutlines) {
    {
        Classified c;
        c.list.AddPath(NewSquare(0, 0, 100));
        EXPECT_EQ(c.Roles(), (std::vector<int>{PATH_ROLE_OUTER}));
        // A new list starts with this flag at 1; classifying clears it.
        EXPECT_EQ(c.list.needsClassify, 0);
    }
    {
        Classified c;
        c.list.AddPath(NewSquare(0, 0, 100));
        c.list.AddPath(NewCircle(50, 50, 20));
        EXPECT_EQ(c.Roles(), (std::vector<int>{PATH_ROLE_UNSET, PATH_ROLE_HOLE}));
    }
    {
        // Order does not matter; separate outlines stay unset.
        Classified c;
        c.list.AddPath(NewCircle(50, 50, 20));
        c.list.AddPath(NewSquare(0, 0, 100));
        c.list.AddPath(NewSquare(200, 0, 50));
        EXPECT_EQ(c.Roles(), (std::vector<int>{PATH_ROLE_HOLE, PATH_ROLE_UNSET, PATH_ROLE_UNSET}));
    }
    {
        // Holes are not alternated by depth: an island inside a hole is a hole.
        Classified c;
        c.list.AddPath(NewSquare(0, 0, 300));
        c.list.AddPath(NewSquare(50, 50, 200));
        c.list.AddPath(NewCircle(150, 150, 30));
        EXPECT_EQ(c.Roles(), (std::vector<int>{PATH_ROLE_UNSET, PATH_ROLE_HOLE, PATH_ROLE_HOLE}));
    }
    {
        // An open outline encloses nothing.
        Classified c;
        // These are the corners of the 100 square without the closing node, so only the missing
        // closure keeps the circle from being a hole.
        c.list.AddPath(NewPolyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, false));
        c.list.AddPath(NewCircle(50, 50, 20));
        EXPECT_EQ(c.Roles(), (std::vector<int>{PATH_ROLE_UNSET, PATH_ROLE_UNSET}));
    }
}

TEST(PathList, RemoveHolesDeletesOnlyInTheOwningList) {
    CQZ_MivoPathList owning;
    BEZIER_PATH* square = NewSquare(0, 0, 100);
    BEZIER_PATH* circle = NewCircle(50, 50, 20);
    owning.AddPath(square);
    owning.AddPath(circle);

    CQZ_MivoPathListReference borrowed;
    borrowed.AddPath(square);
    borrowed.AddPath(circle);
    // A path has separate links to its owner and its borrower; being borrowed must not overwrite
    // ownerList.
    EXPECT_EQ(square->referenceList, &borrowed);
    EXPECT_EQ(square->ownerList, &owning);
    // No ClassifyHoles call comes first, yet the circle is dropped as a hole, so its role has to
    // be settled by the time RemoveHoles picks paths.
    borrowed.RemoveHoles();
    ASSERT_EQ(borrowed.paths.size(), 1u);
    EXPECT_EQ(owning.paths.size(), 2u);
    EXPECT_EQ(circle->role, PATH_ROLE_HOLE);  // still alive and readable

    // The circle belongs to this list, so its pointer must not be used after this call. The
    // borrowing list has already let go of it.
    owning.RemoveHoles();
    ASSERT_EQ(owning.paths.size(), 1u);
    EXPECT_EQ(owning.paths[0], square);

    // Clearing a borrowing list deletes nothing it borrowed.
    borrowed.Clear();
    EXPECT_TRUE(borrowed.paths.empty());
    // Four corners and the closing node repeated on the first.
    EXPECT_EQ(square->nodes.size(), 5u);
}

TEST(PathList, CopyFromSkipsHolesAndNotifies) {
    CQZ_MivoPathList source;
    source.AddPath(NewCircle(50, 50, 20));
    // Set by hand, since classifying a lone closed path would make it OUTER.
    source.paths[0]->role = PATH_ROLE_HOLE;
    RecordingOwner owner;
    CQZ_MivoPathList target(&owner);
    // The copy succeeds and notifies even though its only path was skipped; a null source is what
    // returns 0.
    EXPECT_EQ(target.CopyFrom(&source, CLONE_SKIP_HOLE), 1);
    EXPECT_TRUE(target.paths.empty());
    EXPECT_EQ(owner.updateBounds, 1);
    EXPECT_EQ(target.CopyFrom(nullptr, CLONE_NONE), 0);

    source.AddPath(NewSquare(0, 0, 10));
    // A single path is copied by index, and index 2 is past the end of two paths. The result is a
    // new object linked to the target, not the source's own path.
    EXPECT_TRUE(target.CopyPathAt(&source, 1, CLONE_RESET_STORED));
    EXPECT_FALSE(target.CopyPathAt(&source, 2, CLONE_NONE));
    ASSERT_EQ(target.paths.size(), 1u);
    EXPECT_NE(target.paths[0], source.paths[1]);
    EXPECT_EQ(target.paths[0]->ownerList, &target);
}

TEST(PathList, CountsNodesAndAnchors) {
    CQZ_MivoPathList list;
    list.AddPath(NewPolyline({{0, 0}, {10, 0}, {5, 8}}, true));  // four anchors, last on first
    list.AddPath(NewCircle(0, 0, 5));                            // 13 nodes, five anchors
    // The circle is one start node plus four curves of three nodes each: 1 + 4 * 3 = 13.
    EXPECT_EQ(list.CountNodes(), 4 + 13);
    // The closing anchor lies on the first and is not counted twice, so 4 gives 3 and 5 gives 4.
    EXPECT_EQ(list.CountAnchorPoints(), 3 + 4);
    // With the flag cleared, the circle can only be found closed again from its geometry.
    list.paths[1]->closed = 0;
    EXPECT_EQ(list.DetectClosedAll(), 2);
}

TEST(PathList, BoxesFollowTransformsAndNotify) {
    RecordingOwner owner;
    CQZ_MivoPathList list(&owner);
    list.Translate(5, 5);  // empty: zero boxes, still notifies
    ExpectBox(list.bounds, 0, 0, 0, 0);
    EXPECT_EQ(owner.updateBounds, 1);

    list.AddPath(NewSquare(0, 0, 10));
    list.AddPath(NewSquare(20, 20, 10));
    list.Translate(1, 2);
    ExpectBox(list.bounds, 1, 2, 31, 32);
    EXPECT_EQ(owner.updateBounds, 2);

    // Moving a path directly leaves the list's box stale until RefreshBounds. The first square
    // goes from 1..11 to -9..1 in x, which pulls the list's left side to -9.
    list.paths[0]->Translate(-10, 0);
    list.paths[0]->RefreshBounds();  // through the owning list
    ExpectBox(list.bounds, -9, 2, 31, 32);
    EXPECT_EQ(owner.updateBounds, 3);
    EXPECT_EQ(owner.groupLayouts, 1);

    MATRIX_3X3 scale = MATRIX_3X3::Identity();
    scale.Scale(2, 2);
    // Each side of the box doubles: -9, 2, 31, 32 becomes -18, 4, 62, 64. The stored positions
    // stay as they were, so applying a second matrix now would start from them again and not add
    // to this one.
    list.ApplyMatrix(scale);  // from the stored positions; no notification
    ExpectBox(list.bounds, -18, 4, 62, 64);
    EXPECT_EQ(owner.updateBounds, 3);
    BOX_2D stored;
    list.GetStoredCurveBounds(stored);
    ExpectBox(stored, -9, 2, 31, 32);
    // Makes the current positions the stored ones, the new starting point for later matrices.
    list.SaveNodePositions();
    list.GetStoredCurveBounds(stored);
    ExpectBox(stored, -18, 4, 62, 64);
}

TEST(PathList, AddPathsToStampsTheStrokeColourAndSkipsHoles) {
    RecordingOwner owner;
    CQZ_MivoPathList list(&owner);
    list.AddPath(NewSquare(0, 0, 100));
    list.AddPath(NewCircle(50, 50, 20));
    CQZ_MivoPathListReference job;
    // The job borrows the list's own paths, so the colour is stamped on the originals. A fresh
    // path is white, so a green of 0.4 can only come from the owner's stroke.
    list.AddPathsTo(&job, LIST_SKIP_HOLES);
    ASSERT_EQ(job.paths.size(), 1u);
    EXPECT_EQ(job.paths[0], list.paths[0]);
    EXPECT_EQ(job.paths[0]->Colour().green, 0.4);
    EXPECT_EQ(list.paths.size(), 2u);
}

TEST(PathList, SmoothRefitsEachPathWithCubics) {
    CQZ_MivoPathList list;
    // A 64-sided polygon on a circle of radius 50.
    std::vector<std::pair<double, double>> points;
    const double pi = std::acos(-1.0);
    for (int i = 0; i < 64; ++i) {
        points.emplace_back(100 + 50 * std::cos(2 * pi * i / 64),
                            100 + 50 * std::sin(2 * pi * i / 64));
    }
    list.AddPath(NewPolyline(points, true));
    BEZIER_PATH* path = list.paths[0];
    ASSERT_TRUE(list.Smooth());
    // The path is refitted in place: its object stays the same, but pointers to its old nodes
    // should not be kept across the call.
    EXPECT_EQ(list.paths[0], path);
    int handles = 0;
    for (const PATH_NODE* n : path->nodes) {
        handles += n->IsControl() ? 1 : 0;
        // Anchors must lie on the circle, but handles of an arc stand outside it: for a quarter
        // circle of radius 50 they are about 57.1 from the centre, hence the wider tolerance.
        EXPECT_NEAR(std::hypot(n->x - 100, n->y - 100), 50, n->IsControl() ? 10.0 : 0.5);
    }
    // The polygon's own corners would pass the distance check, so this is what proves that curves
    // replaced the lines.
    EXPECT_GT(handles, 0);
}

}  // namespace
