#pragma once
// PATH_NODE: one anchor or handle of a path.

#include <cstddef>
#include <cstdint>

#include "geometry/math/point_2d.h"

class BEZIER_PATH;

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
// A page holds millions of them: the small fields share one word, and nodes
// made with new come from a pool of 64-byte cells (plain allocations in
// sanitized builds, so a freed node stays poisoned for the checker).
struct PATH_NODE final {
    double x = 0.0;
    double y = 0.0;
    double storedX = 0.0;
    double storedY = 0.0;
    PATH_NODE* prev = nullptr;
    PATH_NODE* next = nullptr;
    BEZIER_PATH* owner = nullptr;
    std::int8_t kind = NODE_ANCHOR;    // a PATH_NODE_KIND
    std::int8_t nodeType = NODE_CUSP;  // a PATH_NODE_TYPE
    uint8_t spareFlag = 0;             // never read or set by the path code
    uint8_t selected = 0;              // selected in node editing, or the pen's active node
    uint8_t handleShown = 0;           // drawn by the node-editing view
    uint8_t visible = 1;               // 0 on the handles of a corner node

    static void* operator new(std::size_t size);
    static void operator delete(void* node, std::size_t size);

    PATH_NODE() = default;
    // A fresh unlinked node with both pairs at (px, py).
    PATH_NODE(double px, double py, int nodeKind)
        : x(px), y(py), storedX(px), storedY(py), kind(static_cast<std::int8_t>(nodeKind)) {}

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
};

static_assert(sizeof(PATH_NODE) == 64, "a node fills one pool cell");

// Gives the node pool's wholly free blocks back to the system (a closed
// document's nodes); returns the bytes given back.
std::size_t ReleaseUnusedPathNodeMemory();

// The node itself when it is not a handle, else the nearest anchor through
// prev (Backward) or next (Forward) links; null when none.
PATH_NODE* FindAnchorBackward(PATH_NODE* node);
PATH_NODE* FindAnchorForward(PATH_NODE* node);
