// Outlines to Clipper's integer polygons and back.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "geometry/math/matrix.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "geometry/path/path_node.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/style_types.h"
#include "model/object/transform_flags.h"
#include "shapeops/clipper_bridge.h"
#include "shapeops/simplify_outlines.h"

namespace {

// Curves are flattened in steps of this many internal units.
constexpr double kBridgeFlattenStep = 0.4;
// Scaled coordinates must fit a 32-bit integer.
constexpr double kBridgeLimit = static_cast<double>(std::numeric_limits<std::int32_t>::max());

bool FitsBridgeRange(double value) {
    return std::isfinite(value) && std::fabs(value * kClipperBridgeScale) <= kBridgeLimit;
}

// Every node (handles included: a cubic stays inside the hull of its four
// points) within range, before anything is flattened: a NaN or a huge
// coordinate would make the flattening's step count meaningless.
bool PathFitsBridgeRange(const BEZIER_PATH& path, bool stored) {
    for (const PATH_NODE* node : path.nodes) {
        const double x = stored ? node->storedX : node->x;
        const double y = stored ? node->storedY : node->y;
        if (!FitsBridgeRange(x) || !FitsBridgeRange(y)) return false;
    }
    return true;
}

ClipperLib::cInt RoundToBridge(double scaled) {
    // Half away from zero, as llround does.
    return static_cast<ClipperLib::cInt>(std::llround(scaled));
}

bool IsStraight(const BEZIER_PATH& path) {
    return std::none_of(path.nodes.begin(), path.nodes.end(),
                        [](const PATH_NODE* node) { return node->IsControl(); });
}

// A path of straight segments alone, flattened as the flattening walks a
// scaled copy of it (every node in Clipper's units, one within half a unit
// of the last one kept dropped), without the copy: long polygon outlines
// would spend more on copying their nodes than on reading them.
void ScaledCorners(const BEZIER_PATH& path, bool stored, std::vector<POINT_2D>& out) {
    out.reserve(path.nodes.size());
    for (const PATH_NODE* node : path.nodes) {
        const POINT_2D p{(stored ? node->storedX : node->x) * kClipperBridgeScale,
                         (stored ? node->storedY : node->y) * kClipperBridgeScale};
        if (out.empty() || std::fabs(p.x - out.back().x) > 0.5 ||
            std::fabs(p.y - out.back().y) > 0.5) {
            out.push_back(p);
        }
    }
}

bool IsBlackoutStyle(CQZ_MivoObject* object) {
    int style = STYLE_NORMAL;
    object->GetStyle(style);
    return style == STYLE_BLACKOUT || style == STYLE_SHADOW_BLACKOUT;
}

}  // namespace

void FreeOffsetParams(OFFSET_PARAMS& params) {
    params.subjectInput.reset();
    params.clipInput.reset();
}

bool PathToClipperPolygon(const BEZIER_PATH& path, ClipperLib::Path& outPoints,
                          const OFFSET_PARAMS& params) {
    outPoints.clear();
    if (!PathFitsBridgeRange(path, params.useStoredPositions)) return false;
    // The flattening drops a point within half a unit of the one before it,
    // in the units it walks in: walked in Clipper's units, it drops only
    // what rounds onto the same integer point, and outlines smaller than a
    // unit keep their shape.
    std::vector<POINT_2D> points;
    if (IsStraight(path)) {
        ScaledCorners(path, params.useStoredPositions, points);
    } else {
        const std::unique_ptr<BEZIER_PATH> scaled(path.Clone(CLONE_NONE));
        for (PATH_NODE* node : scaled->nodes) {
            node->x *= kClipperBridgeScale;
            node->y *= kClipperBridgeScale;
            node->storedX *= kClipperBridgeScale;
            node->storedY *= kClipperBridgeScale;
        }
        const double step = kBridgeFlattenStep * kClipperBridgeScale;
        if (params.useStoredPositions) {
            scaled->FlattenStoredInto(points, step, 1.0);
        } else {
            scaled->FlattenInto(points, step, 1.0, false);
        }
    }
    outPoints.reserve(points.size());
    for (const POINT_2D& p : points) {
        // The nodes were in range, so are the points between them; the test
        // stays for rounding at the very edge.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > kBridgeLimit ||
            std::fabs(p.y) > kBridgeLimit) {
            outPoints.clear();
            return false;
        }
        const ClipperLib::IntPoint q(RoundToBridge(p.x), RoundToBridge(p.y));
        if (outPoints.empty() || !(outPoints.back() == q)) outPoints.push_back(q);
    }
    if (params.closedAsPolygons) {
        while (outPoints.size() > 1 && outPoints.back() == outPoints.front()) outPoints.pop_back();
    }
    return true;
}

bool ObjectToClipperPaths(CQZ_MivoObject* object, ClipperLib::Paths& outClosed,
                          ClipperLib::Paths& outOpen, const OFFSET_PARAMS& params) {
    if (object == nullptr) return true;
    CQZ_MivoPathList* list = object->GetPathList(params.pathSelector);
    if (list == nullptr) return true;
    const bool outerOnly = params.outerOnly || IsBlackoutStyle(object);
    if (outerOnly) list->ClassifyHoles();
    ClipperLib::Paths closed;
    ClipperLib::Paths open;
    closed.reserve(list->paths.size());
    for (const BEZIER_PATH* path : list->paths) {
        if (path == nullptr || path->nodes.size() < 2) continue;
        if (outerOnly && path->role == PATH_ROLE_HOLE) continue;
        ClipperLib::Path points;
        if (!PathToClipperPolygon(*path, points, params)) return false;
        const bool asPolygon = path->closed != 0 && params.closedAsPolygons;
        (asPolygon ? closed : open).push_back(std::move(points));
    }
    outClosed.insert(outClosed.end(), closed.begin(), closed.end());
    outOpen.insert(outOpen.end(), open.begin(), open.end());
    return true;
}

ClipperLib::Paths NormalizeClipperPolygons(const ClipperLib::Paths& closed, bool strictlySimple) {
    ClipperLib::Clipper clipper;
    clipper.StrictlySimple(strictlySimple);
    clipper.AddPaths(closed, ClipperLib::ptSubject, true);
    ClipperLib::Paths out;
    clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    return out;
}

void ClipperPathToPath(const ClipperLib::Path& points, CQZ_MivoObjectShape* shape,
                       const OFFSET_PARAMS&, bool close) {
    if (points.empty() || shape == nullptr) return;
    auto path = std::make_unique<BEZIER_PATH>();
    path->nodes.reserve(points.size() + (close ? 1 : 0));
    for (const ClipperLib::IntPoint& point : points) {
        const double x = static_cast<double>(point.X) / kClipperBridgeScale;
        const double y = static_cast<double>(point.Y) / kClipperBridgeScale;
        path->AppendNode(new PATH_NODE(x, y, NODE_ANCHOR));
    }
    if (close) path->Close();
    path->RecomputeBounds();
    shape->outline.AddPath(path.release());
}

void FinishClipperShape(CQZ_MivoObjectShape* shape, const OFFSET_PARAMS& params) {
    // One re-fit of the whole outline, after every path is in: re-fitting
    // after each path would fit the earlier ones again and again.
    if (params.refitResult) RefitObjectOutlines({shape}, kClipperRefitTolerance);
    shape->SetTransform(MATRIX_3X3::Identity(), TRANSFORM_COMMIT);
}

CQZ_MivoObjectShape* ClipperPathsToShape(const ClipperLib::Paths& closed,
                                         const ClipperLib::Paths& open,
                                         const OFFSET_PARAMS& params) {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    for (const ClipperLib::Path& points : closed) {
        ClipperPathToPath(points, shape.get(), params, true);
    }
    for (const ClipperLib::Path& points : open) {
        ClipperPathToPath(points, shape.get(), params, false);
    }
    FinishClipperShape(shape.get(), params);
    return shape.release();
}

CQZ_MivoObjectShape* ClosedPathsToShape(const ClipperLib::Paths& closed,
                                        const OFFSET_PARAMS& params) {
    if (closed.empty()) return nullptr;
    return ClipperPathsToShape(closed, {}, params);
}
