/*
 * Moves and transforms a path's nodes and keeps its two boxes in step. Translate, ShiftAndFlip and
 * BakeMatrix change the stored positions along with the current ones and then call
 * MarkStoredChanged. ApplyMatrix and ApplyProjectiveMatrix write current positions only, computed
 * from the stored ones, so a second call replaces the first result instead of adding to it. Once
 * the nodes are changed the boxes are measured again, except in Translate, which shifts them.
 */
#include <cmath>

#include "geometry/math/cubic_segment.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/segment_walk.h"

namespace {

// Pair selects stored or current positions, so one walk serves both getters. A path without an
// anchor gives the zero box.
template <typename Pair>
void CurveBoxOf(const std::vector<PATH_NODE*>& nodes, BOX_2D& box) {
    const size_t first = FirstAnchorIndex(nodes);
    if (first >= nodes.size()) {
        box = BOX_2D{0, 0, 0, 0};
        return;
    }
    const POINT_2D start = Pair::Of(nodes[first]);
    SetBoxToPoint(box, start.x, start.y);
    WalkSegmentsFrom(nodes, first, [&](const PATH_SEGMENT& s) {
        const POINT_2D end = Pair::Of(s.end);
        if (s.cubic) {
            BOX_2D extent;
            // Handles don't widen this box, only the curve's own extent does: a cubic (0,0),
            // (0,4), (4,4), (4,0) peaks at y = 3, though its handles lie at 4.
            GetCubicBounds(CubicOf<Pair>(s), extent);
            GrowBoxByBox(box, extent);
        } else {
            GrowBox(box, end.x, end.y);
        }
        return true;
    });
}

// Points are row vectors, so the translation sits in m[2][0] and m[2][1]; the third column isn't
// read. With m[0][0] = 2, m[1][0] = 0 and m[2][0] = 5, x = 3 maps to 11.
POINT_2D MapAffine(const MATRIX_3X3& matrix, double x, double y) {
    const double(&m)[3][3] = matrix.m;
    return POINT_2D{m[0][0] * x + m[1][0] * y + m[2][0], m[0][1] * x + m[1][1] * y + m[2][1]};
}

double CleanNearZero(double v) {
    return std::fabs(v) < 1e-5 ? 0.0 : v;
}

// The node box of every node's current point; the first node sets it. An
// empty path leaves the box as it is.
void NodeBoxOfCurrentPoints(const std::vector<PATH_NODE*>& nodes, BOX_2D& box) {
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (i == 0) {
            SetBoxToPoint(box, nodes[i]->x, nodes[i]->y);
        } else {
            GrowBox(box, nodes[i]->x, nodes[i]->y);
        }
    }
}

// Both boxes from the current positions: the node box takes every handle and
// end, the curve box the anchors and each cubic's extremes. cleanNearZero
// snaps rounding noise to 0 on line ends and on the lower corner of every
// cubic's extent.
void RebuildBoxes(BEZIER_PATH& path, bool cleanNearZero) {
    const std::vector<PATH_NODE*>& nodes = path.nodes;
    BOX_2D& bounds = path.bounds;
    BOX_2D& curveBounds = path.curveBounds;
    const size_t first = FirstAnchorIndex(nodes);
    if (first >= nodes.size()) {
        bounds = curveBounds = BOX_2D{0, 0, 0, 0};
        return;
    }
    SetBoxToPoint(bounds, nodes[first]->x, nodes[first]->y);
    curveBounds = bounds;
    WalkSegmentsFrom(nodes, first, [&](const PATH_SEGMENT& s) {
        if (s.cubic) {
            GrowBox(bounds, s.handle1->x, s.handle1->y);
            GrowBox(bounds, s.handle2->x, s.handle2->y);
            GrowBox(bounds, s.end->x, s.end->y);
            BOX_2D extent;
            GetCubicBounds(CubicOf(s), extent);
            if (cleanNearZero) {
                extent.x0 = CleanNearZero(extent.x0);
                extent.y0 = CleanNearZero(extent.y0);
            }
            GrowBoxByBox(curveBounds, extent);
        } else {
            if (cleanNearZero) {
                // Written to the node itself, not just to the box, so a segment that starts here
                // reads the snapped position when the walk reaches it.
                s.end->x = CleanNearZero(s.end->x);
                s.end->y = CleanNearZero(s.end->y);
            }
            GrowBox(bounds, s.end->x, s.end->y);
            GrowBox(curveBounds, s.end->x, s.end->y);
        }
        return true;
    });
}

}  // namespace

void BEZIER_PATH::GetCurveBounds(BOX_2D& box) const {
    CurveBoxOf<CurrentPair>(nodes, box);
}

void BEZIER_PATH::GetStoredCurveBounds(BOX_2D& box) const {
    CurveBoxOf<StoredPair>(nodes, box);
}

void BEZIER_PATH::RecomputeBounds() {
    RebuildBoxes(*this, false);
}

void BEZIER_PATH::Translate(double dx, double dy) {
    for (PATH_NODE* node : nodes) {
        node->x += dx;
        node->y += dy;
        node->storedX += dx;
        node->storedY += dy;
    }
    MarkStoredChanged();
    for (BOX_2D* box : {&bounds, &curveBounds}) {
        box->x0 += dx;
        box->x1 += dx;
        box->y0 += dy;
        box->y1 += dy;
    }
}

// The shift comes before the flip, so height is measured in shifted coordinates: with dy = 10 and
// height = 100, a stored y of 30 becomes 20, then 80. Current positions are overwritten from the
// stored ones, which drops the effect of an earlier ApplyMatrix.
void BEZIER_PATH::ShiftAndFlip(double dx, double dy, double height, bool flip) {
    for (PATH_NODE* node : nodes) {
        node->storedX -= dx;
        node->storedY -= dy;
        if (flip) {
            node->storedY = height - node->storedY;
        }
        node->x = node->storedX;
        node->y = node->storedY;
    }
    MarkStoredChanged();
    NodeBoxOfCurrentPoints(nodes, bounds);
    GetCurveBounds(curveBounds);
}

// The result becomes the new stored position, so successive calls compound.
void BEZIER_PATH::BakeMatrix(const MATRIX_3X3& matrix) {
    if (nodes.empty()) {
        bounds = BOX_2D{0, 0, 0, 0};
        return;
    }
    // Handles before the first anchor belong to no segment; they keep their coordinates and stay
    // out of the boxes.
    for (size_t i = FirstAnchorIndex(nodes); i < nodes.size(); ++i) {
        PATH_NODE* node = nodes[i];
        const POINT_2D p = MapAffine(matrix, node->storedX, node->storedY);
        node->x = node->storedX = p.x;
        node->y = node->storedY = p.y;
    }
    MarkStoredChanged();
    RecomputeBounds();
}

void BEZIER_PATH::ApplyMatrix(const MATRIX_3X3& matrix) {
    if (nodes.empty()) {
        bounds = BOX_2D{0, 0, 0, 0};
        return;
    }
    const size_t first = FirstAnchorIndex(nodes);
    for (size_t i = first; i < nodes.size(); ++i) {
        PATH_NODE* node = nodes[i];
        const POINT_2D p = MapAffine(matrix, node->storedX, node->storedY);
        node->x = p.x;
        node->y = p.y;
    }
    RebuildBoxes(*this, true);
}

void BEZIER_PATH::ApplyProjectiveMatrix(const MATRIX_3X3& matrix) {
    const double(&m)[3][3] = matrix.m;
    for (PATH_NODE* node : nodes) {
        const double x = node->storedX;
        const double y = node->storedY;
        // The divisor varies by point: with m[0][2] = 0.5, m[1][2] = 0 and m[2][2] = 1, a point at
        // x = 2 has w = 2 and is halved. A third column of 0, 0, 1 gives the affine result.
        const double w = m[0][2] * x + m[1][2] * y + m[2][2];
        node->x = (m[0][0] * x + m[1][0] * y + m[2][0]) / w;
        node->y = (m[0][1] * x + m[1][1] * y + m[2][1]) / w;
    }
    NodeBoxOfCurrentPoints(nodes, bounds);
    GetCurveBounds(curveBounds);
}
