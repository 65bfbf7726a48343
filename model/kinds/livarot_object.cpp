// Conversions between Bezier outlines and the Livarot engine's paths and
// shapes, and the cleaning, offsetting and simplifying built on them.
#include "model/kinds/livarot_object.h"

#include <algorithm>
#include <cmath>

#include "geometry/math/line_measures.h"
#include "geometry/path/segment_walk.h"

namespace {

// Tolerance of the first flattening in OffsetShape. Each later try adds 0.05, so the third uses
// 0.13 and the tenth and last 0.48.
constexpr double kFirstOffsetTolerance = 0.03;
constexpr double kRefitTolerance = 0.2;
constexpr double kOffsetMiterLimit = 160.0;
constexpr int kOffsetTries = 10;

// Nodes carry two positions, the stored one and the current one. One conversion must pass the same
// flag for ends and handles alike, or the curve would mix the two.
POINT_2D PositionOf(const PATH_NODE* node, bool stored) {
    return stored ? POINT_2D{node->storedX, node->storedY} : POINT_2D{node->x, node->y};
}

// Compares each axis on its own and strictly, so the reach is a square, not a circle. With
// distance 0.1, points 0.09 apart on both axes pass although they lie about 0.127 apart.
bool Within(const POINT_2D& a, const POINT_2D& b, double distance) {
    return std::fabs(a.x - b.x) < distance && std::fabs(a.y - b.y) < distance;
}

// The Bezier handles of a Livarot cubic from its end tangents.
void CubicHandles(const POINT_2D& start, const livarot::PathDescrCubicTo& cubic, POINT_2D& first,
                  POINT_2D& second) {
    // A Livarot tangent is three times the offset between an end and its handle. A start at 0 with
    // tangent 30 puts the first handle at 10; an end at 100 with tangent 30 puts the second at 90.
    // AddBezierPath multiplies by the same 3.
    first = POINT_2D{start.x + cubic.startTangentX / 3.0, start.y + cubic.startTangentY / 3.0};
    second = POINT_2D{cubic.x - cubic.endTangentX / 3.0, cubic.y - cubic.endTangentY / 3.0};
}

// Sweeps the polyline of a Livarot path (already flattened) into a clean
// polygon by the fill rule.
std::unique_ptr<livarot::Shape> SweepPolyline(const livarot::Path& source,
                                              livarot::FillRule fillRule) {
    livarot::Shape edges;
    source.AddEdgesToShape(&edges);
    auto swept = std::make_unique<livarot::Shape>();
    swept->ConvertToShape(&edges, fillRule);
    return swept;
}

// A path no wider or higher than this many tolerances keeps its nodes: the
// fit would fold it into one curve looping round from its start, which
// passes within the tolerance of every point and encloses nothing like it.
constexpr double kSmallPathTolerances = 4.0;

// Measures the box around all nodes, handles included, so a short chord with far handles still
// goes to the fit. Both extents must be within the limit: at tolerance 0.2 that is 0.8, so a path
// 5 wide and 0.1 high is fitted.
bool TooSmallToFit(const BEZIER_PATH& path, bool stored, double tolerance) {
    if (path.nodes.empty()) return false;
    POINT_2D low = PositionOf(path.nodes[0], stored), high = low;
    for (const PATH_NODE* node : path.nodes) {
        const POINT_2D p = PositionOf(node, stored);
        low = POINT_2D{std::min(low.x, p.x), std::min(low.y, p.y)};
        high = POINT_2D{std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    const double limit = kSmallPathTolerances * tolerance;
    return high.x - low.x <= limit && high.y - low.y <= limit;
}

// The path as it is, at the positions the fit reads.
BEZIER_PATH* UnfittedCopy(const BEZIER_PATH& path, bool stored) {
    // The caller takes over the copy. Without the stored flag, both position pairs are overwritten
    // with the source's current one; this pairs nodes by index, so the clone must keep their
    // number and order.
    BEZIER_PATH* copy = path.CloneStored();
    if (!stored) {
        for (size_t i = 0; i < copy->nodes.size(); ++i) {
            PATH_NODE* node = copy->nodes[i];
            node->x = node->storedX = path.nodes[i]->x;
            node->y = node->storedY = path.nodes[i]->y;
        }
    }
    return copy;
}

}  // namespace

// Reads initFlags, so the flags must be set before the call; otherwise just the source's own paths
// are taken. The pointers are borrowed from the source's list and last no longer than its paths.
std::vector<const BEZIER_PATH*> CQZ_MivoObjectLivarot::TakingPartPaths(
    CQZ_MivoObject* source) const {
    std::vector<const BEZIER_PATH*> result;
    CQZ_MivoPathList* list = source->GetPathList(
        (initFlags & LIVAROT_EFFECTIVE_OUTLINE) != 0 ? PATH_LIST_ALL : PATH_LIST_OWN);
    // With holes left out, the even-odd sweep has nothing to cut from the outer paths, and these
    // styles come out filled.
    const bool skipHoles = source->style == 2 || source->style == 3;
    for (const BEZIER_PATH* bezier : list->paths) {
        if (!(skipHoles && bezier->role == PATH_ROLE_HOLE)) {
            result.push_back(bezier);
        }
    }
    return result;
}

void CQZ_MivoObjectLivarot::AddBezierPath(livarot::Path& target, const BEZIER_PATH& bezier,
                                          bool stored) {
    // The path starts at its first anchor, so handles listed before it do not become the starting
    // point. A path without an anchor adds nothing, not even a move-to.
    const size_t first = FirstAnchorIndex(bezier.nodes);
    if (first >= bezier.nodes.size()) {
        return;
    }
    const POINT_2D start = PositionOf(bezier.nodes[first], stored);
    target.AddMoveTo(start.x, start.y);
    WalkSegmentsFrom(bezier.nodes, first, [&](const PATH_SEGMENT& segment) {
        const POINT_2D p0 = PositionOf(segment.start, stored);
        const POINT_2D p3 = PositionOf(segment.end, stored);
        if (!segment.cubic) {
            target.AddLineTo(p3.x, p3.y);
            return true;
        }
        const POINT_2D c1 = PositionOf(segment.handle1, stored);
        const POINT_2D c2 = PositionOf(segment.handle2, stored);
        // Both handles are tested as well as the start, so a small loop that ends where it began
        // but has handles reaching out is kept.
        if (stored && Within(p3, p0, 0.1) && Within(p3, c1, 0.1) && Within(p3, c2, 0.1)) {
            return true;  // a cubic collapsed to a dot
        }
        target.AddCubicTo(p3.x, p3.y, 3.0 * (c1.x - p0.x), 3.0 * (c1.y - p0.y), 3.0 * (p3.x - c2.x),
                          3.0 * (p3.y - c2.y));
        return true;
    });
    if (bezier.closed != 0) {
        target.AddClose();
    }
}

// The caller owns the result. All descriptions go into a single path: a later move-to is joined on
// by a line, where AddLivarotPath would start a new path.
BEZIER_PATH* CQZ_MivoObjectLivarot::LivarotPathToBezier(const livarot::Path& source) {
    auto* bezier = new BEZIER_PATH;
    POINT_2D current{0.0, 0.0};
    for (const livarot::PathDescr* description : source.descriptions) {
        const POINT_2D end{description->x, description->y};
        switch (description->kind) {
        case livarot::PATH_DESCR_MOVETO:
            if (bezier->nodes.empty()) {
                bezier->MoveTo(end.x, end.y);
            } else {
                bezier->LineTo(end.x, end.y);
            }
            break;
        case livarot::PATH_DESCR_LINETO: bezier->LineTo(end.x, end.y); break;
        case livarot::PATH_DESCR_CUBICTO: {
            POINT_2D c1, c2;
            CubicHandles(current, *static_cast<const livarot::PathDescrCubicTo*>(description), c1,
                         c2);
            // The distance is to the chord as a segment, not as an endless line. On a chord from 0
            // to 10, a handle at 12 is 2 away, so a curve that overshoots its end stays a curve.
            if (DistancePointToSegment(c1, current, end, nullptr) <= 0.01 &&
                DistancePointToSegment(c2, current, end, nullptr) <= 0.01) {
                bezier->LineTo(end.x, end.y);
            } else {
                bezier->CurveTo(c1.x, c1.y, c2.x, c2.y, end.x, end.y);
            }
            break;
        }
        // A close and unknown kinds skip the update of current, which must stay at the last real
        // end point because the next cubic's first handle is measured from it.
        case livarot::PATH_DESCR_CLOSE: bezier->Close(); continue;
        default: continue;
        }
        current = end;
    }
    return bezier;
}

// Splits the descriptions into separate paths and hands each to the outline. A path ended by a
// close is closed outright; one cut off by a move-to or by the end of the list goes through
// DetectClosed instead.
void CQZ_MivoObjectLivarot::AddLivarotPath(const livarot::Path& source) {
    std::unique_ptr<BEZIER_PATH> building;
    auto finish = [&]() {
        if (building) {
            building->DetectClosed();
            outline.AddPath(building.release());
        }
    };
    POINT_2D current{0.0, 0.0};
    for (const livarot::PathDescr* description : source.descriptions) {
        const POINT_2D end{description->x, description->y};
        if (description->kind == livarot::PATH_DESCR_CLOSE) {
            if (building) {
                building->Close();
                outline.AddPath(building.release());
            }
            continue;
        }
        // After a close nothing is being built, so the next description opens a new path at its
        // end point whatever its kind.
        if (description->kind == livarot::PATH_DESCR_MOVETO || !building) {
            finish();
            building = std::make_unique<BEZIER_PATH>();
            building->MoveTo(end.x, end.y);
        } else if (description->kind == livarot::PATH_DESCR_LINETO) {
            building->LineTo(end.x, end.y);
        } else if (description->kind == livarot::PATH_DESCR_CUBICTO) {
            POINT_2D c1, c2;
            CubicHandles(current, *static_cast<const livarot::PathDescrCubicTo*>(description), c1,
                         c2);
            building->CurveTo(c1.x, c1.y, c2.x, c2.y, end.x, end.y);
        }
        current = end;
    }
    // Adds the last path when no close followed it; without this it would be dropped.
    finish();
}

// Uses storedCoordinates and initFlags, so Init sets both before calling it. A null source or one
// without paths gives an empty shape, never null.
std::unique_ptr<livarot::Shape> CQZ_MivoObjectLivarot::BuildShape(CQZ_MivoObject* source) {
    livarot::Shape edges;
    if (source != nullptr && !source->GetPathList(PATH_LIST_OWN)->paths.empty()) {
        path = std::make_unique<livarot::Path>();
        for (const BEZIER_PATH* bezier : TakingPartPaths(source)) {
            AddBezierPath(*path, *bezier, storedCoordinates);
        }
        // The fit reads the polyline that tracks its origins, so this flattening has to come
        // first.
        path->FlattenWithOrigins(kRefitTolerance);
        path->FitCurvesToPolyline(kRefitTolerance);
        path->AddEdgesToShape(&edges);
    }
    auto swept = std::make_unique<livarot::Shape>();
    swept->ConvertToShape(&edges, livarot::FillRule::OddEven);
    return swept;
}

bool CQZ_MivoObjectLivarot::Init(CQZ_MivoObject* source, LIVAROT_INIT_FLAGS flags) {
    initFlags = flags;
    storedCoordinates = (flags & LIVAROT_STORED_COORDINATES) != 0;
    if (source == nullptr) {
        return false;
    }
    shape = BuildShape(source);
    // An empty result leaves the outline untouched, though the empty shape stays in the member.
    if (shape->edgeCount() == 0) {
        return false;
    }
    return ShapeToOutline(shape.get());
}

// Needs the path kept by BuildShape; without it the result is an empty shape, not null. Each try
// flattens that same path anew.
std::unique_ptr<livarot::Shape> CQZ_MivoObjectLivarot::OffsetShape(double distance,
                                                                   livarot::ShapeJoin join) {
    if (!path) {
        return std::make_unique<livarot::Shape>();
    }
    std::unique_ptr<livarot::Shape> grown;
    for (int attempt = 0; attempt < kOffsetTries; ++attempt) {
        // Each empty result is tried again from a coarser polyline.
        path->Flatten(kFirstOffsetTolerance + 0.05 * attempt);
        std::unique_ptr<livarot::Shape> clean = SweepPolyline(*path, livarot::FillRule::OddEven);
        livarot::Shape raw;
        raw.MakeOffset(clean.get(), distance, join, kOffsetMiterLimit);
        grown = std::make_unique<livarot::Shape>();
        // The raw offset can overlap itself, so a second sweep cleans it, this time keeping areas
        // of positive winding. Consume gives raw up to the sweep; it must not be read afterwards.
        grown->ConvertToShape(&raw, livarot::FillRule::Positive, livarot::SourceUse::Consume);
        if (grown->edgeCount() > 0) {
            break;
        }
    }
    if (grown->edgeCount() == 0) {
        return grown;
    }
    livarot::Path outlinePath;
    grown->ConvertToPath(&outlinePath);
    const double refit = std::min(distance, 1.0);
    outlinePath.FlattenWithOrigins(refit);
    outlinePath.FitCurvesToPolyline(refit);
    // Edges are taken from a polyline, so the refitted outline is flattened once more before it is
    // handed on.
    outlinePath.Flatten(1.0);
    auto result = std::make_unique<livarot::Shape>();
    outlinePath.AddEdgesToShape(result.get());
    return result;
}

// Borrows the shape and adds to whatever paths the outline already holds. A shape without edges
// still answers true.
bool CQZ_MivoObjectLivarot::ShapeToOutline(livarot::Shape* source) {
    if (source == nullptr) {
        return false;
    }
    livarot::Path converted;
    source->ConvertToPath(&converted);
    AddLivarotPath(converted);
    ApplyIdentityPathTransform(TRANSFORM_NONE);
    return true;
}

// A null source counts as success and changes nothing. Init need not have run, but initFlags and
// storedCoordinates decide which paths and positions are read.
bool CQZ_MivoObjectLivarot::SimplifyFrom(CQZ_MivoObject* source, double tolerance,
                                         double cornerTurn) {
    if (source == nullptr) {
        return true;
    }
    const double x = tolerance > 0.0 ? tolerance : 0.01;
    for (const BEZIER_PATH* bezier : TakingPartPaths(source)) {
        if (TooSmallToFit(*bezier, storedCoordinates, x)) {
            outline.AddPath(UnfittedCopy(*bezier, storedCoordinates));
            continue;
        }
        livarot::Path simplified;
        AddBezierPath(simplified, *bezier, storedCoordinates);
        // The fitting reads the tracked polyline only; the split-moves
        // polyline at 0.03 that would precede it is replaced unread.
        simplified.FlattenWithOrigins(x);
        simplified.FitCurvesToPolyline(x, cornerTurn);
        // The outline takes over the new path. Each source path gives one result, in the source's
        // order.
        outline.AddPath(LivarotPathToBezier(simplified));
    }
    ApplyIdentityPathTransform(TRANSFORM_NONE);
    return true;
}
