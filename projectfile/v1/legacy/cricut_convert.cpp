// What the legacy base does with its finished outline: hole classification,
// the out-of-area check and the conversion into a current shape.
#include <algorithm>
#include <cmath>
#include <memory>

#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "model/kinds/shape.h"
#include "projectfile/v1/legacy/cricut_livarot.h"
#include "projectfile/v1/legacy/cricut_object.h"

namespace {

// Compares bounding boxes, not outlines, and touching edges count as inside. Two equal boxes are
// therefore each inside the other.
bool Inside(const CRICUT_PATH& outer, const CRICUT_PATH& inner) {
    return outer.xMin <= inner.xMin && inner.xMax <= outer.xMax && outer.yMin <= inner.yMin &&
           inner.yMax <= outer.yMax;
}

// Tests the sum, so a bad offset is caught as well as a bad point.
bool FinitePoint(const CRICUT_POINT& point, double offsetX, double offsetY) {
    return std::isfinite(point.x + offsetX) && std::isfinite(point.y + offsetY);
}

// The Bezier path of one legacy path at its positioned points moved by the
// offset; null for a path that cannot be walked (a curve point cut short)
// or that has a point which is not finite.
std::unique_ptr<BEZIER_PATH> ConvertPath(const CRICUT_PATH& path, double offsetX, double offsetY) {
    std::vector<CRICUT_SEGMENT> segments;
    if (!CollectCricutSegments(path, CRICUT_WALK::OtherTypesCurve, segments)) return nullptr;
    for (const CRICUT_POINT& point : path.points) {
        if (!FinitePoint(point, offsetX, offsetY)) return nullptr;
    }
    auto bezier = std::make_unique<BEZIER_PATH>();
    const CRICUT_POINT& first = path.points.front();
    // Only the start point is cut to whole units, toward zero: 10.7 moved by 0.5 starts at 11. The
    // points after it keep their fractions. The caller has already left out paths without points,
    // which front() relies on.
    bezier->MoveTo(std::trunc(first.x + offsetX), std::trunc(first.y + offsetY));
    for (const CRICUT_SEGMENT& segment : segments) {
        const double ex = segment.to->x + offsetX;
        const double ey = segment.to->y + offsetY;
        if (segment.cubic) {
            bezier->CurveTo(segment.c1->x + offsetX, segment.c1->y + offsetY,
                            segment.c2->x + offsetX, segment.c2->y + offsetY, ex, ey);
        } else {
            bezier->LineTo(ex, ey);
        }
    }
    bezier->Close();
    return bezier;
}

}  // namespace

void CQZ_CricutObject::ClassifyHoles(bool useShadow) {
    CQZ_CricutObject* target = this;
    if (useShadow) {
        if (!shadow) BuildShadow();
        if (!shadow) return;
        target = shadow.get();
    }
    CRICUT_PATH_LIST& list = target->paths;
    if (list.size() == 1) {
        list.front()->role = CRICUT_ROLE_OUTER;
        return;
    }
    // A path already marked as a hole is no longer a container, and containers keep the unknown
    // role. With A around B around C in that order, A marks both B and C, so a path nested two
    // deep is a hole as well. Of two equal boxes the first in the list marks the second.
    for (const auto& container : list) {
        if (container->role != CRICUT_ROLE_UNKNOWN) continue;
        for (const auto& other : list) {
            if (other != container && other->role == CRICUT_ROLE_UNKNOWN &&
                Inside(*container, *other)) {
                other->role = CRICUT_ROLE_HOLE;
            }
        }
    }
}

void CQZ_CricutObject::CollectIfOutsideArea(double left, double right, double top, double bottom,
                                            std::vector<CQZ_CricutObject*>& list) {
    // A welded object keeps its earlier flag and hull values.
    if (weld) return;
    std::size_t count = 0;
    double xMin = 0.0, xMax = 0.0, yMin = 0.0, yMax = 0.0;
    for (const auto& path : paths) {
        for (const CRICUT_POINT& point : path->points) {
            const double px = std::trunc(static_cast<double>(point.x));
            const double py = std::trunc(static_cast<double>(point.y));
            if (count == 0) {
                xMin = xMax = px;
                yMin = yMax = py;
            } else {
                xMin = std::min(xMin, px);
                xMax = std::max(xMax, px);
                yMin = std::min(yMin, py);
                yMax = std::max(yMax, py);
            }
            ++count;
        }
    }
    // Fewer than three points enclose no area, so the object counts as inside and its hull values
    // stay as they were.
    if (count < 3) {
        outsideArea = false;
        return;
    }
    hullXMin = xMin;
    hullXMax = xMax;
    hullYMin = yMin;
    hullYMax = yMax;
    // The limits come in inches and are scaled to legacy units before comparing. The comparison is
    // strict, so an outline that just touches a limit is still inside. The top is the smaller y
    // value.
    outsideArea = kCricutUnitsPerInch * left > hullXMin || kCricutUnitsPerInch * right < hullXMax ||
                  kCricutUnitsPerInch * top > hullYMin || kCricutUnitsPerInch * bottom < hullYMax;
    // The list only borrows the object, which must outlive its use there.
    if (outsideArea) list.push_back(this);
}

void CQZ_CricutObject::ConvertToMivoObject(CQZ_MivoObject* parentObject, std::int32_t) {
    auto* shapeObject = new CQZ_MivoObjectShape;
    CQZ_MivoPathList* list = shapeObject->GetOwnPathList();
    double offsetX = 0.0;
    double offsetY = 0.0;
    AncestorOffset(offsetX, offsetY);
    // The blackout styles leave the holes out so that the shape comes out filled. This works from
    // the roles set by ClassifyHoles; a path whose role is still unknown is converted.
    const bool skipHoles = style == CRICUT_STYLE_BLACKOUT || style == CRICUT_STYLE_SHADOW_BLACKOUT;
    for (const auto& path : ActivePaths()) {
        if ((skipHoles && path->role == CRICUT_ROLE_HOLE) || path->points.empty()) continue;
        std::unique_ptr<BEZIER_PATH> bezier = ConvertPath(*path, offsetX, offsetY);
        // One path that cannot be converted is left out without giving up the rest of the shape.
        if (!bezier) continue;
        list->AddPath(bezier.release());
        shapeObject->UpdateBounds();
    }
    // The parent owns the shape once AddChild accepts it. With no parent or a refusal it is still
    // ours and is deleted here, along with the paths handed to its list.
    if (parentObject == nullptr || !parentObject->AddChild(shapeObject)) delete shapeObject;
}
