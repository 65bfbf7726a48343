// The nesting's polygon: building from an outline, turning, measuring and
// the conversions to and from Clipper's integer points.
#include "shapeops/nesting/nest_polygon.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "model/object/object.h"
#include "shapeops/nesting/nest_outline.h"

namespace {

// Builds a part polygon from an object's outline and provides the turning, measuring and
// conversion that nesting needs. The outline is simplified, grown, united with the enclosed area
// if one is given, reduced to its largest contour, cleaned and brought back to path units. Points
// are held by shared pointers, so moving a point shows in every clone, while a rotated copy has
// points of its own. The bounds fields are a snapshot: whoever changes points directly has to
// refresh them.
constexpr double kNestMiterLimit = 10.0;
// In integer units, so a rounded corner departs from the true arc by about 0.025 path units at
// most.
constexpr double kNestArcTolerance = 0.25;
// Integer units: drops points closer than about 1.4 (a diagonal step).
constexpr double kNestCleanDistance = 1.415;
constexpr double kNestPathUnitsPerInch = 96.0;

// The closed paths made simple, grown by the offset when there is one
// (open paths then grow too, with butt ends).
bool GrowNestPaths(ClipperLib::Paths& simple, const ClipperLib::Paths& open, double offsetInches) {
    try {
        ClipperLib::Paths unioned;
        ClipperLib::SimplifyPolygons(simple, unioned, ClipperLib::pftNonZero);
        simple.swap(unioned);
        // Open paths alone do not make a part: without a closed path that encloses some area there
        // is no polygon.
        if (simple.empty()) return false;
        // Without an offset the open paths contribute nothing, as a line has no area until it is
        // grown.
        if (offsetInches == 0.0) return true;
        ClipperLib::ClipperOffset offsetter(kNestMiterLimit, kNestArcTolerance);
        offsetter.AddPaths(simple, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
        offsetter.AddPaths(open, ClipperLib::jtMiter, ClipperLib::etOpenButt);
        ClipperLib::PolyTree tree;
        // Inches become integer units here: 0.1 inch is 9.6 path units, or 96 integer units.
        offsetter.Execute(tree, kNestPathUnitsPerInch * offsetInches * kNestClipperScale);
        // Holes come out as contours of their own beside the outer ones.
        ClipperLib::ClosedPathsFromPolyTree(tree, simple);
        return true;
    } catch (const ClipperLib::clipperException&) {
        // Coordinates beyond Clipper's range: no polygon.
        return false;
    }
}

// The first of the paths with the largest absolute area, or null.
const ClipperLib::Path* LargestNestPath(const ClipperLib::Paths& paths) {
    const ClipperLib::Path* best = nullptr;
    // Below any real area, so even a path of zero area is chosen; null is returned only for an
    // empty list.
    double bestArea = -1.0;
    for (const ClipperLib::Path& path : paths) {
        const double area = std::fabs(ClipperLib::Area(path));
        if (area > bestArea) {
            bestArea = area;
            best = &path;
        }
    }
    return best;
}

// The grown paths united with the area grown by the same distance with
// round corners: every point within the distance of the area is then held.
// (Uniting before growing would leave slivers where the area reaches out of
// the paths, whose sharp tips the mitred growth draws out into spikes.)
bool UniteGrownArea(ClipperLib::Paths& grown, const ClipperLib::Paths& area, double offsetInches) {
    try {
        ClipperLib::ClipperOffset offsetter(kNestMiterLimit, kNestArcTolerance);
        offsetter.AddPaths(area, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
        ClipperLib::Paths around;
        offsetter.Execute(around, kNestPathUnitsPerInch * offsetInches * kNestClipperScale);
        ClipperLib::Clipper clipper;
        clipper.AddPaths(grown, ClipperLib::ptSubject, true);
        clipper.AddPaths(around, ClipperLib::ptClip, true);
        // The result may overwrite its own input because AddPaths has already taken the points
        // into the clipper.
        return clipper.Execute(ClipperLib::ctUnion, grown, ClipperLib::pftNonZero,
                               ClipperLib::pftNonZero);
    } catch (const ClipperLib::clipperException&) {
        return false;
    }
}

NEST_POINT_REF NewNestPoint(double x, double y) {
    auto point = std::make_shared<NEST_POINT>();
    point->x = x;
    point->y = y;
    return point;
}

// Lets the const Points() return a reference even when the polygon has no list.
const NEST_POINT_LIST kNoNestPoints;

}  // namespace

ClipperLib::cInt NestToClipper(double value) {
    const double scaled = value * kNestClipperScale;
    // Beyond Clipper's range (or not a number) the point cannot be used: the
    // value just past the range makes Clipper refuse the path.
    if (!(std::fabs(scaled) <= static_cast<double>(kNestClipperRange))) {
        return kNestClipperRange + 1;
    }
    // 1.25 becomes 13 and -1.25 becomes -13.
    return static_cast<ClipperLib::cInt>(std::llround(scaled));
}

CQZ_MivoObjectUtilsNest_ObjectClipper::CQZ_MivoObjectUtilsNest_ObjectClipper() {
    tolerance = 1.0 / std::pow(10.0, 9);
}

// Meant for a fresh polygon: each call appends a point list, but the first one stays the polygon.
// Every failure returns before any points are written.
bool CQZ_MivoObjectUtilsNest_ObjectClipper::SetFromObject(CQZ_MivoObject* object,
                                                          double offsetInches,
                                                          const ClipperLib::Paths* enclosed) {
    AddPointList();
    source = object;
    closedPaths.clear();
    openPaths.clear();
    ObjectToNestPaths(object, closedPaths, openPaths);
    // Growing overwrites its input, so it works on a copy and closedPaths keeps the outline at its
    // original size.
    ClipperLib::Paths paths = closedPaths;
    if (!GrowNestPaths(paths, openPaths, offsetInches)) return false;
    if (enclosed != nullptr && !enclosed->empty() &&
        !UniteGrownArea(paths, *enclosed, offsetInches)) {
        return false;
    }
    // A hole is never larger than the contour around it, so the largest is an outer one. Of two
    // separate islands, 50 by 50 and 20 by 20, only the first survives.
    const ClipperLib::Path* largest = LargestNestPath(paths);
    if (largest == nullptr) return false;
    ClipperLib::Path cleaned;
    ClipperLib::CleanPolygon(*largest, cleaned, kNestCleanDistance);
    // Cleaning can leave nothing of a very thin or tiny contour.
    if (cleaned.empty()) return false;
    FromClipperPath(cleaned);
    return true;
}

std::unique_ptr<CQZ_MivoObjectUtilsNest_ObjectClipper>
CQZ_MivoObjectUtilsNest_ObjectClipper::RotatedCopy(double degrees) const {
    auto copy = std::make_unique<CQZ_MivoObjectUtilsNest_ObjectClipper>();
    copy->AddPointList();
    const double a = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    for (const NEST_POINT_REF& p : Points()) {
        copy->polygon->push_back(NewNestPoint(p->x * c - p->y * s, p->x * s + p->y * c));
    }
    copy->RefreshBounds();
    copy->offsetX = offsetX;
    copy->offsetY = offsetY;
    copy->rotation = degrees;
    copy->id = id;
    copy->source = source;
    return copy;
}

// Clones share these points and turn along, but only this polygon's bounds are refreshed.
void CQZ_MivoObjectUtilsNest_ObjectClipper::RotateInPlace(double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    for (const NEST_POINT_REF& p : Points()) {
        // Held back until y is computed, which still needs the old x.
        const double x = p->x * c - p->y * s;
        p->y = p->x * s + p->y * c;
        p->x = x;
    }
    RefreshBounds();
}

void CQZ_MivoObjectUtilsNest_ObjectClipper::GetBounds(double& minX, double& minY, double& maxX,
                                                      double& maxY) const {
    minX = minY = maxX = maxY = 0.0;
    const NEST_POINT_LIST& points = Points();
    if (points.size() < 3) return;
    minX = maxX = points.front()->x;
    minY = maxY = points.front()->y;
    for (const NEST_POINT_REF& p : points) {
        minX = std::min(minX, p->x);
        maxX = std::max(maxX, p->x);
        minY = std::min(minY, p->y);
        maxY = std::max(maxY, p->y);
    }
}

void CQZ_MivoObjectUtilsNest_ObjectClipper::RefreshBounds() {
    double minX, minY, maxX, maxY;
    GetBounds(minX, minY, maxX, maxY);
    boundsX = minX;
    boundsY = minY;
    boundsWidth = maxX - minX;
    boundsHeight = maxY - minY;
}

double CQZ_MivoObjectUtilsNest_ObjectClipper::PolygonArea() const {
    const NEST_POINT_LIST& points = Points();
    double area = 0.0;
    // Starts with the edge from the last point to the first. For an empty polygon j wraps around,
    // but the loop body never runs and the area is 0.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        // The square (0,0), (10,0), (10,10), (0,10) sums to -200 and so has area -100, where
        // Clipper reports +100.
        area += (points[j]->x + points[i]->x) * (points[j]->y - points[i]->y);
    }
    return 0.5 * area;
}

bool CQZ_MivoObjectUtilsNest_ObjectClipper::IsRectangle() const {
    double minX, minY, maxX, maxY;
    GetBounds(minX, minY, maxX, maxY);
    // Each point must sit on a corner of the box: on a 10 by 10 box an extra point at (5, 0) makes
    // the answer false.
    for (const NEST_POINT_REF& p : Points()) {
        const bool onX = std::fabs(p->x - minX) < tolerance || std::fabs(p->x - maxX) < tolerance;
        const bool onY = std::fabs(p->y - minY) < tolerance || std::fabs(p->y - maxY) < tolerance;
        if (!onX || !onY) return false;
    }
    return true;
}

std::unique_ptr<CQZ_MivoObjectUtilsNest_ObjectClipper>
CQZ_MivoObjectUtilsNest_ObjectClipper::Clone() const {
    auto copy = std::make_unique<CQZ_MivoObjectUtilsNest_ObjectClipper>();
    copy->boundsX = boundsX;
    copy->boundsY = boundsY;
    copy->boundsWidth = boundsWidth;
    copy->boundsHeight = boundsHeight;
    copy->offsetX = offsetX;
    copy->offsetY = offsetY;
    copy->id = id;
    for (const std::unique_ptr<NEST_POINT_LIST>& list : pointLists) {
        // Copies the pointers, not the points: appending to or reversing the copy leaves the
        // original alone, whereas moving a point changes both.
        copy->pointLists.push_back(std::make_unique<NEST_POINT_LIST>(*list));
    }
    // Must lead to the copy's own list; the original's pointer would dangle once that polygon is
    // gone.
    if (!copy->pointLists.empty()) copy->polygon = copy->pointLists.front().get();
    return copy;
}

void CQZ_MivoObjectUtilsNest_ObjectClipper::AddPointList() {
    pointLists.push_back(std::make_unique<NEST_POINT_LIST>());
    // The lists are allocated separately, so this pointer stays valid when pointLists grows.
    polygon = pointLists.front().get();
}

void CQZ_MivoObjectUtilsNest_ObjectClipper::ToClipperPath(ClipperLib::Path& out) const {
    out.clear();
    out.reserve(PointCount());
    for (const NEST_POINT_REF& p : Points()) {
        out.emplace_back(NestToClipper(p->x), NestToClipper(p->y));
    }
}

void CQZ_MivoObjectUtilsNest_ObjectClipper::FromClipperPath(const ClipperLib::Path& path) {
    if (polygon == nullptr) AddPointList();
    // Drops only this polygon's references; clones keep the old points.
    polygon->clear();
    polygon->reserve(path.size());
    for (const ClipperLib::IntPoint& p : path) {
        polygon->push_back(NewNestPoint(static_cast<double>(p.X) / kNestClipperScale,
                                        static_cast<double>(p.Y) / kNestClipperScale));
    }
    RefreshBounds();
}

const NEST_POINT_LIST& CQZ_MivoObjectUtilsNest_ObjectClipper::Points() const {
    return polygon != nullptr ? *polygon : kNoNestPoints;
}

NEST_POINT_LIST& CQZ_MivoObjectUtilsNest_ObjectClipper::Points() {
    // Creates the list on demand, so callers never write to the shared empty one.
    if (polygon == nullptr) AddPointList();
    return *polygon;
}

// Leaves the bounds stale; call RefreshBounds after the last point.
void CQZ_MivoObjectUtilsNest_ObjectClipper::AppendPoint(double x, double y) {
    Points().push_back(NewNestPoint(x, y));
}

// Flips the sign of PolygonArea; the bounds stay valid.
void CQZ_MivoObjectUtilsNest_ObjectClipper::ReversePoints() {
    std::reverse(Points().begin(), Points().end());
}
