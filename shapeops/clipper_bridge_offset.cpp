// Offsets of outlines through Clipper's offsetter.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "geometry/path/path_list.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/style_types.h"
#include "shapeops/clipper_bridge.h"

namespace {

// Integer units: polygons are cleaned of points closer than this.
constexpr double kOffsetCleanDistance = 1.415;
// In Clipper's integer units as well: the straight steps that replace a round join stay within a
// quarter of a unit of the true arc, which is 0.0025 internal units.
constexpr double kOffsetArcTolerance = 0.25;

// The distance, scaled, must be a number the integer coordinates can carry.
bool OffsetDistanceFits(double distance) {
    // With the scale of 100, distances up to about 21,474,836 internal units pass, in either
    // direction.
    return std::isfinite(distance) &&
           std::fabs(distance * kClipperBridgeScale) <= std::numeric_limits<std::int32_t>::max();
}

ClipperLib::JoinType JoinOf(std::uint32_t joinType) {
    switch (joinType) {
    case OFFSET_JOIN_SQUARE: return ClipperLib::jtSquare;
    case OFFSET_JOIN_ROUND: return ClipperLib::jtRound;
    default: return ClipperLib::jtMiter;
    }
}

// Paths added here stay in the offsetter, so one preparation serves several Execute calls with
// different distances. Closed polygons grow or shrink with the sign of the distance. Open lines
// become a band reaching the distance to both sides, and give nothing when the distance is zero or
// negative.
void PrepareOffsetter(ClipperLib::ClipperOffset& offsetter, const ClipperLib::Paths& closed,
                      const ClipperLib::Paths& open, const OFFSET_PARAMS& params) {
    // A multiple of the distance: with a limit of 10 and a distance of 2, a mitered tip may lie up
    // to 20 units from its corner before it is squared off.
    offsetter.MiterLimit = params.miterLimit;
    offsetter.ArcTolerance = kOffsetArcTolerance;
    const ClipperLib::JoinType join = JoinOf(params.joinType);
    offsetter.AddPaths(closed, join, ClipperLib::etClosedPolygon);
    offsetter.AddPaths(open, join, ClipperLib::etOpenButt);
}

// The object's outline paths appended as they are (stored positions).
void AppendSourceOutline(CQZ_MivoObject* object, CQZ_MivoObjectShape* shape,
                         const OFFSET_PARAMS& params) {
    CQZ_MivoPathList* list = object->GetPathList(params.pathSelector);
    if (list == nullptr) return;
    int style = STYLE_NORMAL;
    object->GetStyle(style);
    // The same condition as in ObjectToClipperPaths, which classifies the holes when it holds. The
    // roles are merely read here, so that conversion has to run first.
    const bool skipHoles =
        params.outerOnly || style == STYLE_BLACKOUT || style == STYLE_SHADOW_BLACKOUT;
    for (const BEZIER_PATH* path : list->paths) {
        if (path == nullptr || (skipHoles && path->role == PATH_ROLE_HOLE)) continue;
        // The new shape takes ownership of what it is given, so it gets a clone and the source
        // keeps its own path.
        shape->outline.AddPath(path->CloneStored());
    }
}

}  // namespace

CQZ_MivoObjectShape* OffsetObjectWithClipper(CQZ_MivoObject* object, OFFSET_PARAMS& params) {
    params.status = CLIPPER_BRIDGE_OK;
    if (object == nullptr) {
        params.status = CLIPPER_BRIDGE_NOTHING;
        return nullptr;
    }
    ClipperLib::Paths closed, open;
    if (!OffsetDistanceFits(params.distance) ||
        !ObjectToClipperPaths(object, closed, open, params)) {
        params.status = CLIPPER_BRIDGE_OUT_OF_RANGE;
        return nullptr;
    }
    closed = NormalizeClipperPolygons(closed);
    // Cleaning follows the normalisation, whose intersections are rounded to integers and can
    // leave nearly coincident points. The limit is just above the square root of 2, so diagonal
    // neighbours such as (0,0) and (1,1) merge too.
    ClipperLib::CleanPolygons(closed, kOffsetCleanDistance);
    ClipperLib::ClipperOffset offsetter;
    PrepareOffsetter(offsetter, closed, open, params);
    ClipperLib::Paths grown;
    offsetter.Execute(grown, params.distance * kClipperBridgeScale);
    // Shrinking can use up the whole area: a square 10 wide at distance -6 leaves nothing,
    // whatever the outline mode.
    if (grown.empty()) {
        params.status = CLIPPER_BRIDGE_NOTHING;
        return nullptr;
    }
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    for (const ClipperLib::Path& points : grown)
        ClipperPathToPath(points, shape.get(), params, true);
    if (params.outlineMode == 2) {
        ClipperLib::Paths inner;
        // Distance 3 gives contours at +3 and -3, a band 6 wide around the edge. An empty second
        // result is no failure; the first contours then stand alone.
        offsetter.Execute(inner, -params.distance * kClipperBridgeScale);
        for (const ClipperLib::Path& points : inner) {
            ClipperPathToPath(points, shape.get(), params, true);
        }
    } else if (params.outlineMode == 1) {
        AppendSourceOutline(object, shape.get(), params);
    }
    shape->CopyLibraryIdsFrom(*object);
    // Comes after the last path is added, so a re-fit covers the second contours or the source
    // outline too.
    FinishClipperShape(shape.get(), params);
    return shape.release();
}

bool UniteSourcesForOffset(const std::vector<CQZ_MivoObject*>& sources, OFFSET_PARAMS& params,
                           ClipperLib::Paths& outClosed, ClipperLib::Paths& outOpen,
                           std::vector<std::uint32_t>& outZ, std::vector<std::uint32_t>& outZ2) {
    params.status = CLIPPER_BRIDGE_OK;
    if (sources.empty()) {
        params.status = CLIPPER_BRIDGE_NOTHING;
        return false;
    }
    ClipperLib::Paths closed, open;
    // A lone source skips the union, so its open lines stay whole even inside its own area; with
    // several sources, the parts inside an area are cut away.
    if (sources.size() == 1) {
        outZ = sources.front()->ZIds();
        outZ2 = sources.front()->Z2Ids();
        if (!ObjectToClipperPaths(sources.front(), closed, open, params)) {
            params.status = CLIPPER_BRIDGE_OUT_OF_RANGE;
            return false;
        }
    } else {
        for (CQZ_MivoObject* source : sources) {
            // Appended in source order with duplicates kept, whereas the single source above
            // overwrites the lists.
            outZ.insert(outZ.end(), source->ZIds().begin(), source->ZIds().end());
            outZ2.insert(outZ2.end(), source->Z2Ids().begin(), source->Z2Ids().end());
        }
        if (!UniteObjectOutlines(sources, params, closed, open)) {
            params.status = CLIPPER_BRIDGE_OUT_OF_RANGE;
            return false;
        }
    }
    // The path outputs are replaced on success alone; the id lists are already filled when an
    // outline turns out to be out of range.
    outClosed.clear();
    if (!closed.empty()) {
        // The offsetter unites its input again: strictly simple polygons,
        // whose cost grows with the square of a contour's points, buy nothing.
        outClosed = NormalizeClipperPolygons(closed, false);
        ClipperLib::CleanPolygons(outClosed, kOffsetCleanDistance);
    }
    outOpen = std::move(open);
    return true;
}

// Expects closed polygons already normalised and cleaned, as UniteSourcesForOffset leaves them.
// The inputs are not changed, so one preparation can serve several distances. The outline mode is
// not consulted here.
CQZ_MivoObjectShape* OffsetPreparedPaths(const ClipperLib::Paths& closed,
                                         const ClipperLib::Paths& open,
                                         const std::vector<std::uint32_t>& z,
                                         const std::vector<std::uint32_t>& z2,
                                         OFFSET_PARAMS& params) {
    params.status = CLIPPER_BRIDGE_OK;
    if (!OffsetDistanceFits(params.distance)) {
        params.status = CLIPPER_BRIDGE_OUT_OF_RANGE;
        return nullptr;
    }
    ClipperLib::ClipperOffset offsetter;
    PrepareOffsetter(offsetter, closed, open, params);
    ClipperLib::PolyTree tree;
    offsetter.Execute(tree, params.distance * kClipperBridgeScale);
    ClipperLib::Paths contours;
    // Takes the contours of every level of the tree, holes included.
    ClipperLib::ClosedPathsFromPolyTree(tree, contours);
    CQZ_MivoObjectShape* shape = ClosedPathsToShape(contours, params);
    if (shape == nullptr) {
        params.status = CLIPPER_BRIDGE_NOTHING;
        return nullptr;
    }
    shape->SetLibraryIds(z, z2);
    return shape;
}
