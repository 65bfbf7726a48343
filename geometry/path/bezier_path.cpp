/*
 * Manages the lifetime of a path's nodes: setting up an empty path, deep copies, finding its ends
 * and deleting nodes. The node array owns its elements, so copies allocate new nodes and pass them
 * to AppendNode. Code here that empties or shortens the array takes a new revision, so that views
 * caching derived data notice, and resets activeNode when its node is deleted.
 */
#include "geometry/path/bezier_path.h"

#include "platform/core/pointer_vector.h"

// Pages hold paths by the hundred thousand: what each one carries counts.
static_assert(sizeof(BEZIER_PATH) <= 128, "a path's fields fit in 128 bytes");

namespace {

// What both copies take over besides the nodes.
void CopyShapeFields(const BEZIER_PATH& from, BEZIER_PATH& to) {
    // The role is left to the callers, which treat it differently. ownerList, referenceList and
    // activeNode are not taken over: they describe the source's place in its lists and one of its
    // own nodes.
    to.bounds = from.bounds;
    to.curveBounds = from.curveBounds;
    to.closed = from.closed;
    to.pierce = from.pierce;
    to.drawState = from.drawState;
}

}  // namespace

PATH_NODE* PATH_NODE::Copy(bool resetStored) const {
    auto* copy = new PATH_NODE(x, y, kind);
    copy->nodeType = nodeType;
    if (!resetStored) {
        copy->storedX = storedX;
        copy->storedY = storedY;
    }
    return copy;
}

bool PATH_NODE::HasAdjacentCurve() const {
    const PATH_NODE* prev = Prev();
    const PATH_NODE* next = Next();
    // A cubic has two handles between its anchors, so for an anchor two controls in a row on one
    // side mean a curve there. controlsAround also accepts a single control on each side.
    const bool twoControlsBefore = prev != nullptr && prev->IsControl() &&
                                   prev->Prev() != nullptr && prev->Prev()->IsControl();
    const bool twoControlsAfter = next != nullptr && next->IsControl() && next->Next() != nullptr &&
                                  next->Next()->IsControl();
    const bool controlsAround =
        prev != nullptr && prev->IsControl() && next != nullptr && next->IsControl();
    return twoControlsBefore || twoControlsAfter || controlsAround;
}

void PATH_NODE::SetType(int type) {
    // Two bits are kept, enough for 0 to 3. A corner hides the handles directly beside the node,
    // other types show them; neighbouring anchors are left alone.
    nodeType = static_cast<std::uint32_t>(type) & 3u;
    const std::uint32_t shown = type == NODE_CORNER ? 0 : 1;
    if (PATH_NODE* next = Next(); next != nullptr && next->IsControl()) {
        next->visible = shown;
    }
    if (PATH_NODE* prev = Prev(); prev != nullptr && prev->IsControl()) {
        prev->visible = shown;
    }
}

// Returns the node itself if it is already an anchor, and null if the chain ends before one is
// found.
PATH_NODE* FindAnchorBackward(PATH_NODE* node) {
    while (node != nullptr && node->IsControl()) {
        node = node->Prev();
    }
    return node;
}

PATH_NODE* FindAnchorForward(PATH_NODE* node) {
    while (node != nullptr && node->IsControl()) {
        node = node->Next();
    }
    return node;
}

void DeletePointVector(std::vector<PATH_NODE*>& array) {
    DeleteAllPointers(array);
}

void BEZIER_PATH::Init() {
    colour_.Reset();
    // Drops the pointers without deleting the nodes, so a path that already holds nodes needs
    // Clear first.
    nodes.clear();
    MarkStoredChanged();
    role = PATH_ROLE_UNSET;
    drawState = 0;
    closed = 0;
    pierce = 0;
    bounds = BOX_2D{0, 0, 0, 0};
    curveBounds = BOX_2D{0, 0, 0, 0};
    ownerList = nullptr;
    referenceList = nullptr;
    activeNode = nullptr;
}

void BEZIER_PATH::Clear() {
    DestroyPointerVector(nodes);
    MarkStoredChanged();
    // The pen's node went with the others.
    activeNode = nullptr;
}

BEZIER_PATH* BEZIER_PATH::Clone(PATH_CLONE_FLAGS flags) const {
    // Callers passing CLONE_SKIP_HOLE must expect null; otherwise they own the new path.
    if ((flags & CLONE_SKIP_HOLE) != 0 && role == PATH_ROLE_HOLE) {
        return nullptr;
    }
    auto* copy = new BEZIER_PATH;
    copy->nodes.reserve(nodes.size());
    const bool resetStored = (flags & CLONE_RESET_STORED) != 0;
    for (const PATH_NODE* node : nodes) {
        copy->AppendNode(node->Copy(resetStored));
    }
    CopyShapeFields(*this, *copy);
    copy->role = role;
    return copy;
}

BEZIER_PATH* BEZIER_PATH::CloneStored() const {
    auto* copy = new BEZIER_PATH;
    copy->nodes.reserve(nodes.size());
    for (const PATH_NODE* node : nodes) {
        // The stored pair becomes the new node's current position, so later edits to the source's
        // x and y do not show in the copy.
        auto* stored = new PATH_NODE(node->storedX, node->storedY, node->kind);
        stored->nodeType = node->nodeType;
        copy->AppendNode(stored);
    }
    copy->colour_ = colour_;
    CopyShapeFields(*this, *copy);
    copy->role = PATH_ROLE_UNSET;
    return copy;
}

PATH_NODE* BEZIER_PATH::FirstNode() const {
    return nodes.empty() ? nullptr : nodes.front();
}

PATH_NODE* BEZIER_PATH::LastNode() const {
    return nodes.empty() ? nullptr : nodes.back();
}

PATH_NODE* BEZIER_PATH::FirstAnchorNode() const {
    for (PATH_NODE* node : nodes) {
        if (!node->IsControl()) {
            return node;
        }
    }
    return nullptr;
}

PATH_NODE* BEZIER_PATH::LastAnchorNode() const {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!(*it)->IsControl()) {
            return *it;
        }
    }
    return nullptr;
}

void BEZIER_PATH::DeleteNodeRange(size_t first, size_t count) {
    // The range must lie within the array, as nothing checks it. With first = 2 and count = 3,
    // nodes 2 to 4 are deleted and the old node 5 moves to index 2.
    for (size_t i = first; i < first + count; ++i) {
        if (nodes[i] == activeNode) {
            activeNode = nullptr;
        }
        delete nodes[i];
    }
    nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(first),
                nodes.begin() + static_cast<std::ptrdiff_t>(first + count));
    MarkStoredChanged();
}
