#pragma once
// Node editing: dragging handles and bending segments.

#include <memory>

#include "geometry/math/point_2d.h"
#include "geometry/path/bezier_path.h"

// Moves a handle of path to (x, y); its partner across the anchor follows by
// the anchor's node type (mirrored for symmetric, turned for smooth). Anchors
// are ignored.
void MovePathHandle(BEZIER_PATH& path, PATH_NODE* handle, double x, double y);

// The four points of a grabbed cubic as they were when the drag began.
struct CUBIC_SNAPSHOT {
    POINT_2D start;
    POINT_2D handle1;
    POINT_2D handle2;
    POINT_2D end;
};

// A drag of one segment in node editing: a cubic bends so that the grabbed
// point follows the pointer; a line moves as a whole. Pointer positions are in
// inches.
struct SEGMENT_DRAG {
    SEGMENT_HIT hit{};  // with the path it lies on
    double t = 0.0;
    std::unique_ptr<CUBIC_SNAPSHOT> capturedCurve;  // null for a line
    double lastX = 0.0;
    double lastY = 0.0;

    bool CaptureCurve(CUBIC_SNAPSHOT& cubic) const;
    void Begin(double x, double y);
    void Drag(double x, double y);
    void ReleaseCurve();
};
