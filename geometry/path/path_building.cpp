/*
 * Builds a path node by node and edits its ends and its interior. A path holds its nodes twice
 * over, as an array and as a chain of Prev and Next links, and the methods here must leave both in
 * the same order, since RemovePathNode refuses a node where they differ. The drawing calls end in
 * Link, which extends array and chain together, and then grow the box and copy it to curveBounds.
 * Deletions go through DeleteNodeRange, after which the caller mends the links at the cut. A
 * change of nodes or of stored coordinates is reported with MarkStoredChanged.
 */
#include <algorithm>
#include <cmath>

#include "geometry/math/cubic_segment.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/segment_walk.h"
#include "platform/core/pointer_vector.h"

namespace {

// A quadratic's handle lies two thirds of the way from each end to its control point when written
// as a cubic.
constexpr double kTwoThirds = 0.6666666666666666;
// Handle length over radius for a cubic that stands for a quarter circle, 4/3 * (sqrt(2) - 1).
constexpr double kCircleKappa = 0.5522847498;

// Links the node after the current last node without touching the boxes.
void Link(BEZIER_PATH& path, PATH_NODE* node) {
    // The node's own Next is not touched, and on an empty path neither is its Prev, so a new node
    // should come with both null.
    if (!path.nodes.empty()) {
        PATH_NODE* last = path.nodes.back();
        last->SetNext(node);
        node->SetPrev(last);
    }
    path.nodes.push_back(node);
    path.MarkStoredChanged();
}

// Copies the current and the stored position but neither links nor node type. It does not mark the
// path changed; the callers do.
void TakePairs(PATH_NODE* target, const PATH_NODE* source) {
    target->x = source->x;
    target->y = source->y;
    target->storedX = source->storedX;
    target->storedY = source->storedY;
}

}  // namespace

// The first node sets the box instead of growing it, or whatever the box held before would stay
// inside. curveBounds is left alone, unlike in the drawing calls.
PATH_NODE* BEZIER_PATH::AppendNode(PATH_NODE* node) {
    const bool first = nodes.empty();
    Link(*this, node);
    if (first) {
        SetBoxToPoint(bounds, node->x, node->y);
    } else {
        GrowBox(bounds, node->x, node->y);
    }
    return node;
}

// Puts the node before the one now at position and returns the index it got: with 5 nodes,
// position 2 gives 2, while position 9 appends and gives 5.
size_t BEZIER_PATH::InsertNode(size_t position, PATH_NODE* node) {
    if (position >= nodes.size()) {
        // Not a position inside the array: the end is the only safe place.
        AppendNode(node);
        return nodes.size() - 1;
    }
    PATH_NODE* at = nodes[position];
    // The old predecessor has to be read and linked before at's Prev is overwritten, or it could
    // no longer be reached from here.
    node->SetPrev(at->Prev());
    if (at->Prev() != nullptr) {
        at->Prev()->SetNext(node);
    }
    node->SetNext(at);
    at->SetPrev(node);
    nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(position), node);
    MarkStoredChanged();
    GrowBox(bounds, node->x, node->y);
    return position;
}

// Both boxes restart at this point whatever they held, and the segments drawn next grow them from
// here.
void BEZIER_PATH::StartWithNode(PATH_NODE* node) {
    AppendNode(node);
    SetBoxToPoint(bounds, node->x, node->y);
    curveBounds = bounds;
}

void BEZIER_PATH::MoveTo(double x, double y) {
    StartWithNode(new PATH_NODE(x, y, NODE_ANCHOR));
}

void BEZIER_PATH::LineTo(double x, double y) {
    LineToNode(new PATH_NODE(x, y, NODE_ANCHOR));
}

void BEZIER_PATH::LineToNode(PATH_NODE* node) {
    // Read before Link, after which the last node would be the new one.
    const PATH_NODE* previous = LastNode();
    Link(*this, node);
    if (previous == nullptr) {
        SetBoxToPoint(bounds, node->x, node->y);
    } else {
        GrowBox(bounds, previous->x, previous->y);
        GrowBox(bounds, node->x, node->y);
    }
    curveBounds = bounds;
}

void BEZIER_PATH::CurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    // A curve needs a start point. Testing here, before the three nodes are made, avoids
    // allocating nodes that CurveToNodes would not take.
    if (nodes.empty()) {
        return;
    }
    CurveToNodes(new PATH_NODE(c1x, c1y, NODE_CONTROL), new PATH_NODE(c2x, c2y, NODE_CONTROL),
                 new PATH_NODE(x, y, NODE_ANCHOR));
}

void BEZIER_PATH::CurveToNodes(PATH_NODE* handle1, PATH_NODE* handle2, PATH_NODE* end) {
    if (nodes.empty()) {
        // The three nodes are not taken over in this case and remain the caller's.
        return;
    }
    // The start must be fetched before linking, since back() then gives the curve's end.
    const PATH_NODE* start = nodes.back();
    CUBIC_SEGMENT cubic{{start->x, start->y},
                        {handle1->x, handle1->y},
                        {handle2->x, handle2->y},
                        {end->x, end->y},
                        0};
    Link(*this, handle1);
    Link(*this, handle2);
    Link(*this, end);
    BOX_2D extent;
    GetCubicBounds(cubic, extent);
    GrowBoxByBox(bounds, extent);
    curveBounds = bounds;
}

void BEZIER_PATH::QuadTo(double qx, double qy, double x, double y) {
    if (nodes.empty()) {
        return;
    }
    const PATH_NODE* p = nodes.back();
    // From (0,0) with control point (3,6) to (6,0), the handles come out at (2,4) and (4,4).
    auto* h1 = new PATH_NODE(p->x + kTwoThirds * (qx - p->x), p->y + kTwoThirds * (qy - p->y),
                             NODE_CONTROL);
    auto* h2 = new PATH_NODE(x + kTwoThirds * (qx - x), y + kTwoThirds * (qy - y), NODE_CONTROL);
    CurveToNodes(h1, h2, new PATH_NODE(x, y, NODE_ANCHOR));
}

// The radius comes from the width alone; the height just places the centre. A rectangle from (0,0)
// to (10,20) gives radius 5 about (5,10). The four curves start and end at the leftmost point with
// identical coordinates, but the closed flag is not set here.
void BEZIER_PATH::AddCircle(const BOX_2D& rectangle) {
    const double x0 = rectangle.x0;
    const double r = (rectangle.x1 - rectangle.x0) / 2.0;
    const double cx = x0 + r;
    const double cy = rectangle.y0 + (rectangle.y1 - rectangle.y0) / 2.0;
    const double k = r * kCircleKappa;
    MoveTo(x0, cy);
    CurveTo(x0, cy - k, cx - k, cy - r, cx, cy - r);
    CurveTo(cx + k, cy - r, cx + r, cy - k, cx + r, cy);
    CurveTo(cx + r, cy + k, cx + k, cy + r, cx, cy + r);
    CurveTo(cx - k, cy + r, x0, cy + k, x0, cy);
}

// The node leaves the array without being deleted, so it must be freed by whoever still holds it.
// The boxes are not shrunk here.
void BEZIER_PATH::PopLastNode() {
    if (nodes.empty()) {
        return;
    }
    PATH_NODE* last = nodes.back();
    if (last->Prev() != nullptr) {
        last->Prev()->SetNext(nullptr);
    }
    if (last == activeNode) {
        activeNode = nullptr;
    }
    nodes.pop_back();
    MarkStoredChanged();
}

bool BEZIER_PATH::RemoveLastSegment() {
    if (nodes.size() < 2 || nodes.back()->Prev() == nullptr) {
        return false;
    }
    const PATH_NODE* predecessor = nodes.back()->Prev();
    // A line gives up its end anchor alone, a cubic its end anchor and two handles. The segment's
    // start anchor stays, and a lone handle before the end is refused with the path unchanged.
    size_t count = 1;
    if (predecessor->IsControl()) {
        if (predecessor->Prev() == nullptr || !predecessor->Prev()->IsControl() ||
            nodes.size() < 3) {
            return false;
        }
        count = 3;
    }
    DeleteNodeRange(nodes.size() - count, count);
    if (!nodes.empty()) {
        nodes.back()->SetNext(nullptr);
    }
    return true;
}

// Counts on the first segment being a cubic, without checking: its start anchor and two handles
// go, and its end anchor becomes the first node. Paths of fewer than four nodes are left as they
// are.
void BEZIER_PATH::RemoveFirstSegment() {
    if (nodes.size() < 4) {
        return;
    }
    DeleteNodeRange(0, 3);
    nodes.front()->SetPrev(nullptr);
}

void BEZIER_PATH::RemoveLeadingControlNodes() {
    const size_t count = FirstAnchorIndex(nodes);
    if (count == 0) {
        return;
    }
    // Done before the deletion, which shifts the indices. Without any anchor there is no node to
    // become the new front.
    if (count < nodes.size()) {
        nodes[count]->SetPrev(nullptr);
    }
    DeleteNodeRange(0, count);
}

void BEZIER_PATH::MoveNodesTo(BEZIER_PATH& target) {
    // Moving a path onto itself would otherwise delete the very nodes to be moved.
    if (&target == this) {
        return;
    }
    // The target's old nodes are destroyed and it takes ownership of the new ones. Their links
    // stay valid because the whole chain moves; boxes and closed flag are not carried over.
    DeleteAllPointers(target.nodes);
    target.activeNode = nullptr;
    target.nodes.reserve(nodes.size());
    target.nodes.insert(target.nodes.end(), nodes.begin(), nodes.end());
    nodes.clear();
    // The pen's node now belongs to the target.
    activeNode = nullptr;
    MarkStoredChanged();
    target.MarkStoredChanged();
}

void BEZIER_PATH::Reverse() {
    std::reverse(nodes.begin(), nodes.end());
    MarkStoredChanged();
    // The links still run the old way after the array is turned, so they are rebuilt from it.
    for (size_t i = 0; i < nodes.size(); ++i) {
        nodes[i]->SetPrev(i > 0 ? nodes[i - 1] : nullptr);
        nodes[i]->SetNext(i + 1 < nodes.size() ? nodes[i + 1] : nullptr);
    }
}

bool BEZIER_PATH::DetectClosed() {
    closed = 0;
    if (nodes.empty()) {
        return false;
    }
    const PATH_NODE* first = nodes.front();
    const PATH_NODE* last = nodes.back();
    // Each axis of the stored positions must differ by less than 0.5: ends at (0,0) and (0.4,0.3)
    // close the path, a gap of exactly 0.5 does not. Written as a negated test, so a NaN counts as
    // open.
    if (!(std::fabs(first->storedX - last->storedX) < 0.5 &&
          std::fabs(first->storedY - last->storedY) < 0.5)) {
        return false;
    }
    closed = 1;

    // Drop trailing anchors that repeat the end point.
    const double a = last->storedX;
    const double b = last->storedY;
    // Positions are compared with the copies in a and b, as the last node itself may be deleted on
    // the way. The loop goes on to the cubic test below just when a handle precedes the last node;
    // a differing anchor or a single remaining node ends the whole method.
    while (true) {
        if (nodes.size() < 2) {
            return true;
        }
        PATH_NODE* predecessor = nodes[nodes.size() - 2];
        if (predecessor->IsControl()) {
            break;
        }
        if (!(std::fabs(predecessor->storedX - a) < 0.1 &&
              std::fabs(predecessor->storedY - b) < 0.1)) {
            return true;
        }
        DeleteNodeRange(nodes.size() - 1, 1);
        predecessor->SetNext(nullptr);
    }

    // A final cubic whose second handle sits on its start anchor is dropped.
    if (nodes.size() >= 4) {
        const size_t n = nodes.size();
        const PATH_NODE* c2 = nodes[n - 2];
        const PATH_NODE* c1 = nodes[n - 3];
        PATH_NODE* start = nodes[n - 4];
        // c2 needs no type test, since the loop above is left for this point when that node is a
        // handle.
        if (c1->IsControl() && !start->IsControl() && std::fabs(c2->storedX - start->x) < 0.1 &&
            std::fabs(c2->storedY - start->y) < 0.1) {
            DeleteNodeRange(n - 3, 3);
            start->SetNext(nullptr);
        }
    }
    return true;
}

void BEZIER_PATH::Close() {
    if (closed) {
        return;
    }
    PATH_NODE* start = FirstAnchorNode();
    PATH_NODE* end = LastAnchorNode();
    if (start == nullptr || end == nullptr || start == end) {
        return;
    }
    // An end at (3,4) from a start at (0,0) gets a new anchor on the start; one at (0.003,0.004)
    // is 0.005 away and is moved onto it instead. Either way the two ends then agree in both
    // coordinate pairs.
    if (std::hypot(end->x - start->x, end->y - start->y) > 0.01) {
        auto* closing = new PATH_NODE(start->x, start->y, NODE_ANCHOR);
        closing->storedX = start->storedX;
        closing->storedY = start->storedY;
        AppendNode(closing);
    } else {
        TakePairs(end, start);
        MarkStoredChanged();
    }
    closed = 1;
}

// Takes node to be an anchor and joins its neighbours across the gap. All refusals come before the
// deletion, so false means an unchanged path.
bool RemovePathNode(BEZIER_PATH& path, PATH_NODE* node) {
    if (node == nullptr || path.nodes.size() < 2) {
        return false;
    }
    std::vector<PATH_NODE*>& nodes = path.nodes;
    const auto found = std::find(nodes.begin(), nodes.end(), node);
    if (found == nodes.end()) {
        return false;
    }
    const long idx = static_cast<long>(found - nodes.begin());
    const long size = static_cast<long>(nodes.size());
    PATH_NODE* next = node->Next();
    PATH_NODE* prev = node->Prev();
    // The links must agree with the array for the node runs below to be whole.
    if ((next != nullptr && (idx + 1 >= size || nodes[idx + 1] != next)) ||
        (prev != nullptr && (idx < 1 || nodes[idx - 1] != prev))) {
        return false;
    }
    // An index outside the array gives null, which the checks below turn into a refusal.
    auto at = [&](long i) -> PATH_NODE* { return i >= 0 && i < size ? nodes[i] : nullptr; };

    long first = idx;           // first array index to delete
    long count = 1;             // how many
    PATH_NODE* left = nullptr;  // joined to right afterwards
    PATH_NODE* right = nullptr;
    enum { kNone, kLastTakesRight, kFirstTakesLeft } fixup = kNone;

    if (next != nullptr && prev == nullptr) {
        // The first anchor takes the two handles of its cubic with it, so the path then begins at
        // that cubic's end.
        if (next->IsControl()) {
            right = at(idx + 3);
            count = 3;
        } else {
            right = next;
        }
        fixup = kLastTakesRight;
    } else if (next != nullptr && prev != nullptr) {
        // Line in, cubic out: the cubic's handles go too, and a line joins the neighbouring
        // anchors.
        if (next->IsControl() && !prev->IsControl()) {
            left = prev;
            right = at(idx + 3);
            count = 3;
        } else if (next->IsControl() && prev->IsControl()) {
            // Between two cubics the outer handles survive and shape one new cubic: in A0 c1 c2 A3
            // c4 c5 A6, removing A3 deletes c2, A3 and c4 and leaves A0 c1 c5 A6.
            left = at(idx - 2);
            right = at(idx + 2);
            first = idx - 1;
            count = 3;
        } else if (prev->IsControl()) {
            left = at(idx - 3);
            right = next;
            first = idx - 2;
            count = 3;
        } else {
            left = prev;
            right = next;
        }
        if (left == nullptr || right == nullptr) {
            return false;
        }
    } else if (prev != nullptr) {
        if (prev->IsControl()) {
            left = at(idx - 3);
            first = idx - 2;
            count = 3;
        } else {
            left = prev;
        }
        fixup = kFirstTakesLeft;
    } else {
        return false;
    }
    if ((fixup == kLastTakesRight && right == nullptr) ||
        (fixup == kFirstTakesLeft && left == nullptr) || first < 0 || first + count > size) {
        return false;
    }

    // left and right lie outside the deleted run, so these pointers stay good while indices past
    // the cut do not.
    path.DeleteNodeRange(static_cast<size_t>(first), static_cast<size_t>(count));
    if (left != nullptr) {
        left->SetNext(right);
    }
    if (right != nullptr) {
        right->SetPrev(left);
    }
    // A closed path repeats its start at its end, so losing one end moves the other to match. With
    // (0,0), (10,0), (10,10), (0,0), removing the first node moves the last to (10,0). Interior
    // removals need no such step.
    if (path.closed && !nodes.empty()) {
        if (fixup == kLastTakesRight) {
            TakePairs(nodes.back(), right);
        } else if (fixup == kFirstTakesLeft) {
            TakePairs(nodes.front(), left);
        }
        path.MarkStoredChanged();
    }
    return true;
}
