/*
 * Builds a path step by step as the pen moves, keeping a trial segment after the active node until
 * it is kept or cut off. PenAddNode makes the last node active and hangs two handles and an anchor
 * behind it, PenMoveActiveNode shifts the active node with its handles, and PenFinishStep may
 * straighten the segment before it or close the path. PenEnd drops what follows the active node.
 * The path list forwards to its current path, updates its boxes, notifies the owner and lets go of
 * the path once it is finished.
 */
#include <algorithm>
#include <cmath>

#include "geometry/path/path_list.h"

namespace {

constexpr double kCloseReach = 10.0;  // stored units between the first and the active node
constexpr double kRetractedHandle = 1.0;

PATH_NODE* NewNode(double x, double y, int kind, int type) {
    auto* node = new PATH_NODE(x, y, kind);
    node->nodeType = type;
    return node;
}

// Deletes every node after the given one; it becomes the last node.
void DeleteNodesAfter(BEZIER_PATH& path, PATH_NODE* node) {
    // The node must belong to this path: if it did not, the loop would delete every node. Pointers
    // to later nodes are dead afterwards.
    while (!path.nodes.empty() && path.nodes.back() != node) {
        delete path.nodes.back();
        path.nodes.pop_back();
    }
    node->SetNext(nullptr);
    path.MarkStoredChanged();
}

// Tests each axis by itself, strictly: with reach 1, offsets of 0.9 and 0.9 are near although the
// distance is about 1.27, while 1.0 on one axis is not.
bool Near(const PATH_NODE* a, const PATH_NODE* b, double reach) {
    return std::fabs(a->x - b->x) < reach && std::fabs(a->y - b->y) < reach;
}

}  // namespace

// Lays a whole cubic of zero length. The second anchor is active, so a later move pulls it and its
// handle away while the first anchor and its handle stay.
void BEZIER_PATH::PenStart(double x, double y) {
    AppendNode(NewNode(x, y, NODE_ANCHOR, NODE_SYMMETRIC));
    AppendNode(NewNode(x, y, NODE_CONTROL, NODE_CUSP));
    AppendNode(NewNode(x, y, NODE_CONTROL, NODE_CUSP));
    activeNode = AppendNode(NewNode(x, y, NODE_ANCHOR, NODE_SYMMETRIC));
    activeNode->selected = 1;
    SetBoxToPoint(bounds, x, y);
    curveBounds = bounds;
}

void BEZIER_PATH::PenAppendCurve(double c1x, double c1y, double c2x, double c2y, double x,
                                 double y) {
    // Only the selection mark goes; activeNode still points at the old node until PenAddNode picks
    // the new last one.
    if (activeNode != nullptr) {
        activeNode->selected = 0;
    }
    AppendNode(NewNode(c1x, c1y, NODE_CONTROL, NODE_CUSP));
    AppendNode(NewNode(c2x, c2y, NODE_CONTROL, NODE_CUSP));
    AppendNode(NewNode(x, y, NODE_ANCHOR, NODE_SYMMETRIC));
}

void BEZIER_PATH::PenAddNode(double x, double y, bool commit) {
    if (activeNode != nullptr) {
        activeNode->selected = 0;
        // Committing cuts the trial segment, so the active node is last again and is picked once
        // more below, now as a cusp. Without it the trial anchor, being last, becomes the active
        // node.
        if (commit) {
            DeleteNodesAfter(*this, activeNode);
            activeNode->nodeType = NODE_CUSP;
            if (activeNode->Prev() != nullptr && activeNode->Prev()->IsControl()) {
                activeNode->Prev()->visible = 1;
            }
        }
    }
    if (nodes.empty()) {
        activeNode = nullptr;
        return;
    }
    activeNode = nodes.back();
    activeNode->selected = 1;

    // A cusp, or a node without an incoming handle, gets its outgoing handle at the new point.
    double hx = x, hy = y;
    const PATH_NODE* incoming = activeNode->Prev();
    if (activeNode->nodeType == NODE_SYMMETRIC && incoming != nullptr && incoming->IsControl()) {
        // Mirror of the incoming handle through the active node.
        const double vx = activeNode->x - incoming->x, vy = activeNode->y - incoming->y;
        const double length = std::sqrt(vx * vx + vy * vy);
        hx = activeNode->x;
        hy = activeNode->y;
        // Active node (10, 10) with its handle at (7, 6) gives v = (3, 4), length 5 and a new
        // handle at (13, 14). A handle lying on its node has length 0 and would divide by zero, so
        // the new one stays on the node too.
        if (length != 0.0) {
            hx += vx / length * length;
            hy += vy / length * length;
        }
    }
    AppendNode(NewNode(hx, hy, NODE_CONTROL, NODE_CUSP));
    AppendNode(NewNode(x, y, NODE_CONTROL, NODE_CUSP));
    AppendNode(NewNode(x, y, NODE_ANCHOR, NODE_SYMMETRIC));
}

void BEZIER_PATH::PenMoveActiveNode(double dx, double dy) {
    if (activeNode == nullptr) {
        return;
    }
    for (PATH_NODE* node : {activeNode->Prev(), activeNode, activeNode->Next()}) {
        // A neighbouring anchor means a straight segment; it stays put.
        if (node == nullptr || (node != activeNode && !node->IsControl())) {
            continue;
        }
        // The stored position leads and x and y are set from it, so any difference between the two
        // pairs is gone after a move.
        node->storedX += dx;
        node->storedY += dy;
        node->x = node->storedX;
        node->y = node->storedY;
    }
    MarkStoredChanged();
    RefreshBounds();
}

PATH_NODE* BEZIER_PATH::PenFinishStep(bool dragged, bool autoClose) {
    if (activeNode == nullptr) {
        return nullptr;
    }
    // Taken before handles are removed: 7 nodes shrink to 5 below, yet still pass the test for
    // more than 6.
    const size_t count = nodes.size();
    GrowBox(bounds, activeNode->x, activeNode->y);

    PATH_NODE* r = activeNode;
    PATH_NODE* s = r->Prev();
    PATH_NODE* c1 = s != nullptr ? s->Prev() : nullptr;
    PATH_NODE* a = c1 != nullptr ? c1->Prev() : nullptr;
    // The four nodes PenStart lays are too few, so a first segment keeps its handles.
    if (!dragged && count > 4 && s != nullptr && c1 != nullptr && a != nullptr && s->IsControl() &&
        c1->IsControl() && Near(c1, a, kRetractedHandle) && Near(s, r, kRetractedHandle)) {
        // Neither handle was dragged out: the segment is a straight line.
        std::erase_if(nodes, [&](const PATH_NODE* node) { return node == c1 || node == s; });
        // Both have already left the vector; linking their neighbours keeps the Prev and Next
        // chain in step with it.
        delete c1;
        delete s;
        a->SetNext(r);
        r->SetPrev(a);
        MarkStoredChanged();
    }

    const PATH_NODE* first = nodes.front();
    if (count > 6 && autoClose && std::fabs(first->storedX - activeNode->storedX) < kCloseReach &&
        std::fabs(first->storedY - activeNode->storedY) < kCloseReach) {
        // Must be set before PenEnd, which joins the ends only on a closed path. Active at (108,
        // 95) and first at (100, 100) are 8 and 5 apart and close; a gap of exactly 10 does not.
        closed = 1;
        PenEnd(true);
        return nullptr;
    }
    return activeNode;
}

void BEZIER_PATH::PenEnd(bool commit) {
    if (commit) {
        if (activeNode != nullptr) {
            activeNode->selected = 0;
            DeleteNodesAfter(*this, activeNode);
        }
        if (closed != 0) {
            // Looked up after the trial nodes are gone, so the last anchor is one that was kept.
            // It takes both positions of the first, making the ends meet exactly.
            PATH_NODE* firstAnchor = FirstAnchorNode();
            PATH_NODE* lastAnchor = LastAnchorNode();
            if (firstAnchor != nullptr && lastAnchor != nullptr && firstAnchor != lastAnchor) {
                lastAnchor->x = firstAnchor->x;
                lastAnchor->y = firstAnchor->y;
                lastAnchor->storedX = firstAnchor->storedX;
                lastAnchor->storedY = firstAnchor->storedY;
                MarkStoredChanged();
            }
        }
    }
    RecomputeBounds();
    activeNode = nullptr;
}

bool CQZ_MivoPathList::ContinuePathAt(BEZIER_PATH* path, PATH_NODE* node, bool start) {
    // The search compares pointers only, so the node is not read until it is known to be in this
    // path.
    if (node == nullptr || path == nullptr ||
        std::find(path->nodes.begin(), path->nodes.end(), node) == path->nodes.end()) {
        return false;
    }
    currentPath = path;
    // New nodes are appended at the back, so a path continued from its first node is turned round.
    // A lone node has no Next and needs no turning.
    if (node->Next() != nullptr && node->Prev() == nullptr) {
        path->Reverse();
    }
    path->activeNode = node;
    if (start) {
        path->PenAddNode(node->x, node->y, false);
    }
    return true;
}

bool CQZ_MivoPathList::PenFinishStep(bool dragged, bool autoClose) {
    if (currentPath == nullptr) {
        return false;
    }
    BEZIER_PATH* path = currentPath;
    // Null means closed, or no active node to begin with; either way the path is finished and true
    // is returned.
    const PATH_NODE* active = path->PenFinishStep(dragged, autoClose);
    TakeBoxesWithPath(*path);
    NotifyOwner();
    if (active != nullptr) {
        return false;
    }
    currentPath = nullptr;
    return true;
}

void CQZ_MivoPathList::FinishPath(FINISH_PATH_FLAGS flags) {
    if (currentPath == nullptr) {
        return;
    }
    BEZIER_PATH* path = currentPath;
    // Keeping the segment leaves the nodes after the active one in place and passes over the close
    // flag. Otherwise PenEnd cuts them before Close runs.
    if ((flags & FINISH_PATH_KEEP_SEGMENT) != 0) {
        path->RecomputeBounds();
        path->activeNode = nullptr;
    } else {
        path->PenEnd(true);
        if ((flags & FINISH_PATH_CLOSE) != 0) {
            path->Close();
        }
    }
    TakeBoxesWithPath(*path);
    NotifyOwner();
    currentPath = nullptr;
}
