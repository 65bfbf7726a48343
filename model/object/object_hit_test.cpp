// Tests of one object against points, rectangles, other objects and paths.
#include <algorithm>
#include <cmath>

#include "geometry/math/line_measures.h"
#include "geometry/units.h"
#include "model/object/bounds_rect.h"
#include "model/object/object.h"

namespace {

constexpr double kUnits = INTERNAL_UNITS_PER_INCH;
// Objects thinner than this are hit within this distance of their edge.
constexpr double kThinExtent = 1.0;

bool IsBlackoutStyle(int32_t style) {
    return style == 2 || style == 3;
}

// Flattened polygons: small paths are sampled finer so they keep their shape.
class FlatPolygon {
public:
    // One short side is enough: a box of 40 by 8 units is flattened with 1.0, one of 40 by 30 with
    // 5.0.
    explicit FlatPolygon(const BEZIER_PATH& path) {
        const BOX_2D& box = path.curveBounds;
        const bool small = box.x1 - box.x0 < 10.0 || box.y1 - box.y0 < 10.0;
        path.FlattenInto(points_, small ? 1.0 : 5.0, 1.0, false);
    }

    const std::vector<POINT_2D>& Points() const { return points_; }
    bool Contains(const POINT_2D& point) const {
        return IsPointInsideEvenOdd(points_, point.x, point.y);
    }
    // Some point of this polygon lies inside the other.
    bool HasPointInside(const FlatPolygon& other) const {
        return std::any_of(points_.begin(), points_.end(),
                           [&](const POINT_2D& p) { return other.Contains(p); });
    }
    // Some edge of this polygon crosses an edge of the other (two long
    // edges can cross with no corner of either inside the other).
    bool EdgesCross(const FlatPolygon& other) const {
        POINT_2D crossing{};
        // Starting at 1 pairs each point with the one before it, so a polygon of fewer than two
        // points has no edges and crosses nothing. The search ends at the first crossing.
        for (size_t i = 1; i < points_.size(); ++i) {
            for (size_t j = 1; j < other.points_.size(); ++j) {
                if (IntersectLineSegments(points_[i - 1], points_[i], other.points_[j - 1],
                                          other.points_[j], crossing) == 1) {
                    return true;
                }
            }
        }
        return false;
    }

private:
    std::vector<POINT_2D> points_;
};

// EnclosesPath marks a contained path as a hole; these tests only ask.
bool PathEncloses(const BEZIER_PATH& outer, BEZIER_PATH& inner) {
    // The role is put back because the callers skip holes by role: a mark left behind would drop
    // the path from the next round of their loops and from later tests.
    const int role = inner.role;
    const bool encloses = outer.EnclosesPath(inner);
    inner.role = role;
    return encloses;
}

}  // namespace

// The point comes in inches and is scaled here, while the tolerances are added unscaled and so
// must already be in internal units.
bool CQZ_MivoObject::HitTestPoint(double x, double y, double toleranceX, double toleranceY) {
    // A copy, so that growing it by the pending path leaves the stored bounds alone.
    BOX_2D box = outlineBounds;
    // The path being drawn counts from its second node on.
    const BEZIER_PATH* pending = outline.currentPath;
    if (pending != nullptr && pending->nodes.size() >= 2) {
        GrowBox(box, pending->nodes[1]->x, pending->nodes[1]->y);
    }
    x *= kUnits;
    y *= kUnits;
    const bool inX = box.x0 - toleranceX <= x && x <= box.x1 + toleranceX;
    const bool inY = box.y0 - toleranceY <= y && y <= box.y1 + toleranceY;
    if (inX && inY) {
        return true;
    }
    // Lets a line without width be hit when the tolerance is zero. With x0 and x1 both at 100, a
    // point at 100.6 fails inX, but it is 0.6 from the edge and counts as long as its y is in
    // range.
    if (box.x1 - box.x0 < kThinExtent && inY && std::fabs(x - box.x1) < kThinExtent) {
        return true;
    }
    return box.y1 - box.y0 < kThinExtent && inX && std::fabs(y - box.y1) < kThinExtent;
}

bool CQZ_MivoObject::HitTestOutline(double x, double y, LIST_QUERY_FLAGS mode) {
    // The holes of a blackout object are part of its area.
    const LIST_QUERY_FLAGS flags = IsBlackoutStyle(style) ? (mode | LIST_SKIP_HOLES) : mode;
    return GetPathList(PATH_LIST_STYLE)->ContainsPoint(x * kUnits, y * kUnits, flags);
}

bool CQZ_MivoObject::HitTestRectangle(double x, double y, double width, double height,
                                      bool enclose) {
    // Width and height may be negative, as when a rectangle is dragged leftwards: x = 5 with width
    // = -2 covers 3 to 5 inches.
    const double left = std::min(x, x + width) * kUnits;
    const double right = std::max(x, x + width) * kUnits;
    const double top = std::min(y, y + height) * kUnits;
    const double bottom = std::max(y, y + height) * kUnits;
    const BOX_2D& box = GetBounds();
    if (enclose) {
        // The left and top edges are inclusive, the right and bottom ones exclusive, so an object
        // that ends exactly on the right edge is not enclosed.
        return box.x0 >= left && box.x1 < right && box.y0 >= top && box.y1 < bottom;
    }
    return RectsOverlap(box, BOX_2D{left, top, right, bottom});
}

bool CQZ_MivoObject::IntersectsBoundsOf(CQZ_MivoObject* other) {
    return other != nullptr && RectsOverlap(GetBounds(), other->GetBounds());
}

bool CQZ_MivoObject::ContainsBoundsOf(CQZ_MivoObject* other) {
    return other != nullptr && RectContains(GetBounds(), other->GetBounds());
}

// Every outer path of this object must enclose every outer path of the other; the first pair that
// fails settles it.
bool CQZ_MivoObject::ContainsObject(CQZ_MivoObject* other) {
    // This also covers a null argument, for which ContainsBoundsOf answers false, so other can be
    // used below.
    if (!ContainsBoundsOf(other)) {
        return false;
    }
    // Stays false when either side has no outer path. Without it, two objects with nothing to
    // compare would count as one containing the other.
    bool tested = false;
    for (const BEZIER_PATH* mine : GetPathList(PATH_LIST_STYLE)->paths) {
        if (mine->role == PATH_ROLE_HOLE) continue;
        for (BEZIER_PATH* theirs : other->GetPathList(PATH_LIST_STYLE)->paths) {
            if (theirs->role == PATH_ROLE_HOLE) continue;
            tested = true;
            if (!PathEncloses(*mine, *theirs)) {
                return false;
            }
        }
    }
    return tested;
}

bool CQZ_MivoObject::IntersectsPathBounds(BEZIER_PATH* path, bool enclose) {
    if (path == nullptr) {
        return false;
    }
    const BOX_2D& box = GetBounds();
    // The boxes are compared first, so the path tests run only for objects that can still pass.
    // For a container this is the box around all its children.
    if (enclose ? !RectContains(path->curveBounds, box) : !RectsOverlap(box, path->curveBounds)) {
        return false;
    }
    // A container is judged by its children, and one that passes is enough; its own paths are not
    // looked at.
    if (!children.empty()) {
        return std::any_of(children.begin(), children.end(), [&](CQZ_MivoObject* child) {
            return child->IntersectsPathBounds(path, enclose);
        });
    }
    for (BEZIER_PATH* own : GetPathList(PATH_LIST_STYLE)->paths) {
        if (own->role == PATH_ROLE_HOLE) continue;
        if (enclose ? PathEncloses(*path, *own) : path->Crosses(*own)) {
            return true;
        }
    }
    return false;
}

bool CQZ_MivoObject::IntersectsPath(BEZIER_PATH* lasso) {
    if (lasso == nullptr || !RectsOverlap(GetBounds(), lasso->curveBounds)) {
        return false;
    }
    if (!children.empty()) {
        return std::any_of(children.begin(), children.end(),
                           [&](CQZ_MivoObject* child) { return child->IntersectsPath(lasso); });
    }
    // Built once for all own paths, and only for a childless object whose box overlaps the
    // lasso's.
    const FlatPolygon lassoPolygon(*lasso);
    for (const BEZIER_PATH* own : GetPathList(PATH_LIST_STYLE)->paths) {
        if (own->role == PATH_ROLE_HOLE) continue;
        const FlatPolygon ownPolygon(*own);
        // The point tests find either shape lying within the other. Comparing all pairs of edges
        // costs more and runs only when both fail.
        if (ownPolygon.HasPointInside(lassoPolygon) || lassoPolygon.HasPointInside(ownPolygon) ||
            ownPolygon.EdgesCross(lassoPolygon)) {
            return true;
        }
    }
    return false;
}

// Goes depth first, so the object itself is the answer only when no descendant is hit. Children
// are asked from the front of the list, and neither visibility nor the lock is looked at.
CQZ_MivoObject* CQZ_MivoObject::FindObjectAt(double x, double y, double toleranceX,
                                             double toleranceY) {
    for (CQZ_MivoObject* child : children) {
        if (CQZ_MivoObject* found = child->FindObjectAt(x, y, toleranceX, toleranceY)) {
            return found;
        }
    }
    return HitTestPoint(x, y, toleranceX, toleranceY) ? this : nullptr;
}
