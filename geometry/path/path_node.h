#pragma once
// PATH_NODE: one anchor or handle of a path.

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "geometry/math/point_2d.h"
#include "geometry/path/path_node_ids.h"

enum PATH_NODE_KIND : int {
    NODE_ANCHOR = 0,   // a point on the curve, the end of a segment
    NODE_CONTROL = 2,  // a Bezier handle
};

// Meaningful on anchors; project files write "p", "c", "s" and "y".
enum PATH_NODE_TYPE : int {
    NODE_CUSP = 0,
    NODE_CORNER = 1,
    NODE_SMOOTH = 2,
    NODE_SYMMETRIC = 3,
};

// One node of a path's chain. Current (x, y) is what is drawn, measured and
// cut; the stored pair is the object-space position the project files keep.
// A page holds millions of them, so a node is kept to 40 bytes: every node
// made with new is a cell of the node pool, its links to the nodes before
// and after are the pool's 28-bit ids of those nodes, and the small fields
// share the spare bits of the two link words. A node does not know its
// path: whoever walks or edits nodes has the path at hand and passes it on.
struct PATH_NODE final {
    double x = 0.0;
    double y = 0.0;
    double storedX = 0.0;
    double storedY = 0.0;

private:
    std::uint32_t prevId_ : kPathNodeIdBits = 0;

public:
    std::uint32_t kind : 2 = NODE_ANCHOR;    // a PATH_NODE_KIND
    std::uint32_t nodeType : 2 = NODE_CUSP;  // a PATH_NODE_TYPE

private:
    std::uint32_t nextId_ : kPathNodeIdBits = 0;

public:
    std::uint32_t spareFlag : 1 = 0;    // never read or set by the path code
    std::uint32_t selected : 1 = 0;     // selected in node editing, or the pen's active node
    std::uint32_t handleShown : 1 = 0;  // drawn by the node-editing view
    std::uint32_t visible : 1 = 1;      // 0 on the handles of a corner node

    static void* operator new(std::size_t size);
    static void operator delete(void* node, std::size_t size);

    PATH_NODE() = default;
    // A fresh unlinked node with both pairs at (px, py); any kind but
    // NODE_CONTROL makes an anchor.
    PATH_NODE(double px, double py, int nodeKind)
        : x(px),
          y(py),
          storedX(px),
          storedY(py),
          kind(nodeKind == NODE_CONTROL ? NODE_CONTROL : NODE_ANCHOR) {}

    // The linked nodes; null at a path's ends. Only nodes made with new can
    // be linked to: a node on the stack or in a container has no id.
    PATH_NODE* Prev() const { return NodeOfId(prevId_); }
    PATH_NODE* Next() const { return NodeOfId(nextId_); }
    void SetPrev(PATH_NODE* node) { prevId_ = IdOf(node); }
    void SetNext(PATH_NODE* node) { nextId_ = IdOf(node); }

    bool IsControl() const { return kind == NODE_CONTROL; }
    POINT_2D Position() const { return POINT_2D{x, y}; }
    POINT_2D StoredPosition() const { return POINT_2D{storedX, storedY}; }

    // A new unlinked node at this node's current position, same kind and type.
    // Without resetStored it keeps this node's stored pair too.
    PATH_NODE* Copy(bool resetStored) const;

    // True when a cubic starts or ends at this node.
    bool HasAdjacentCurve() const;

    // Sets the node type and hides the adjacent handles of a corner node
    // (shows them for every other type).
    void SetType(int type);

private:
    static constexpr std::uint32_t kCellMask = (std::uint32_t{1} << kPathNodeCellBits) - 1;

    // One table read and a multiply-add: slot 0 holds no block, so id 0
    // comes back as null without a test.
    static PATH_NODE* NodeOfId(std::uint32_t id) {
        return reinterpret_cast<PATH_NODE*>(g_pathNodeBlocks[id >> kPathNodeCellBits] +
                                            (id & kCellMask) * sizeof(PATH_NODE));
    }
    // The block's header (its first cell) holds the block's slot.
    static std::uint32_t IdOf(const PATH_NODE* node) {
        if (node == nullptr) return 0;
        assert(PathNodeIsPooled(node) && "only a node made with new can be linked to");
        const auto address = reinterpret_cast<std::uintptr_t>(node);
        const std::uintptr_t block = address & ~std::uintptr_t{kPathNodeBlockBytes - 1};
        const std::uint32_t slot = *reinterpret_cast<const std::uint32_t*>(block);
        return slot << kPathNodeCellBits |
               static_cast<std::uint32_t>((address - block) / sizeof(PATH_NODE));
    }
    // True when node is a cell of one of the node pool's blocks (debug checks).
    static bool PathNodeIsPooled(const PATH_NODE* node);
};

static_assert(sizeof(PATH_NODE) == 40, "a node fills one pool cell");

// Gives the node pool's wholly free blocks back to the system (a closed
// document's nodes); returns the bytes given back.
std::size_t ReleaseUnusedPathNodeMemory();

// The node itself when it is not a handle, else the nearest anchor through
// Prev (Backward) or Next (Forward) links; null when none.
PATH_NODE* FindAnchorBackward(PATH_NODE* node);
PATH_NODE* FindAnchorForward(PATH_NODE* node);
