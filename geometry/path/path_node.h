#pragma once
// PATH_NODE: one anchor or handle of a path.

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
struct PATH_NODE {
    double x = 0.0;
    double y = 0.0;
    double storedX = 0.0;
    double storedY = 0.0;
    int kind = NODE_ANCHOR;
    uint8_t spareFlag = 0;    // never read or set by the path code
    uint8_t selected = 0;     // selected in node editing, or the pen's active node
    uint8_t handleShown = 0;  // drawn by the node-editing view
    uint8_t visible = 1;      // 0 on the handles of a corner node
    PATH_NODE* prev = nullptr;
    PATH_NODE* next = nullptr;
    BEZIER_PATH* owner = nullptr;
    int nodeType = NODE_CUSP;

    PATH_NODE() = default;
    // A fresh unlinked node with both pairs at (px, py).
    PATH_NODE(double px, double py, int nodeKind)
        : x(px), y(py), storedX(px), storedY(py), kind(nodeKind) {}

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

// The node itself when it is not a handle, else the nearest anchor through
// prev (Backward) or next (Forward) links; null when none.
PATH_NODE* FindAnchorBackward(PATH_NODE* node);
PATH_NODE* FindAnchorForward(PATH_NODE* node);
