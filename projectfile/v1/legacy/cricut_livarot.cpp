// Shadow outlines of legacy objects: the active paths become a Livarot path
// and a clean polygon, the polygon is offset outwards, and the result is read
// back as legacy paths.
#include "projectfile/v1/legacy/cricut_livarot.h"

#include <cmath>

#include "geometry/livarot/path_description.h"

namespace {

// Grows an object's outline into the wider outline drawn for the shadow styles. BuildShadow drives
// it: BuildFromObject turns the source's paths into one Livarot path and keeps it, MakeOffsetShape
// flattens that path and offsets the polygon, and SetFromShape reads the grown contours back as
// paths of a new holder. MakeOffsetShape depends on the path BuildShape leaves behind, so it has
// to come after it. Flattening is bounded by an estimate of the outline's length, and paths with
// unusable coordinates are left out before they reach the engine.
constexpr double kUniformStep = 1.0;
constexpr double kFirstThreshold = 0.5;
// Added after each attempt: the first flattens at 0.5, the second at 0.6, and the hundredth would
// use about 10.4.
constexpr double kThresholdStep = 0.1;
constexpr double kMiterLimit = 160.0;
constexpr double kSimplifyTolerance = 1.0;

double Length(double dx, double dy) {
    return std::hypot(dx, dy);
}

// The length of every description's chord plus, for cubics, the tangents:
// at least the length of the curve, which the even flattening walks.
double PathLengthBound(const livarot::Path& path) {
    double total = 0.0;
    double cx = 0.0, cy = 0.0, sx = 0.0, sy = 0.0;
    for (const livarot::PathDescr* description : path.descriptions) {
        switch (description->kind) {
        case livarot::PATH_DESCR_MOVETO:
            sx = cx = description->x;
            sy = cy = description->y;
            continue;
        case livarot::PATH_DESCR_LINETO:
            total += Length(description->x - cx, description->y - cy);
            break;
        case livarot::PATH_DESCR_CUBICTO: {
            const auto* cubic = static_cast<const livarot::PathDescrCubicTo*>(description);
            // A tangent is three times the control leg, as AppendPath writes it, so a third gives
            // the leg back: a control point 30 units from the start has a tangent of 90 and adds
            // 30.
            total += Length(cubic->startTangentX, cubic->startTangentY) / 3.0 +
                     Length(cubic->endTangentX, cubic->endTangentY) / 3.0 +
                     Length(description->x - cx, description->y - cy);
            break;
        }
        // Closing draws back to the subpath's start and leaves the pen there. It skips the common
        // pen update below, which takes the description's own end point.
        case livarot::PATH_DESCR_CLOSE:
            total += Length(sx - cx, sy - cy);
            cx = sx;
            cy = sy;
            continue;
        default: continue;
        }
        cx = description->x;
        cy = description->y;
    }
    return total;
}

// The step of an even flattening of the path: one unit, or longer for an
// outline so long that one unit would flood memory; 0 when its length is not
// finite.
double EvenStep(const livarot::Path& path) {
    const double length = PathLengthBound(path);
    if (!std::isfinite(length)) return 0.0;
    // With a budget of 65536 vertices, a length of 131072 gives a step of 2, while anything up to
    // 65536 keeps a step of 1.
    return length / kUniformStep > kShadowPolylineBudget ? length / kShadowPolylineBudget
                                                         : kUniformStep;
}

// Whether a glyph's path reaches farther than an em beyond its em box, in
// outline units: no glyph of a font draws there, and such a path would make
// the shadow's polyline, offset and curve fit scale with how far it reaches.
bool FarOutsideEmBox(const CRICUT_PATH& legacy, const CQZ_CricutObject& glyph) {
    // For an em of 1024 the accepted range is -1024 to 2048 on both axes, control points included.
    // A NaN coordinate fails every comparison and is not reported here; AppendPath drops such a
    // path.
    const double width = glyph.emWidth, height = glyph.emHeight;
    if (glyph.kind != CRICUT_KIND_GLYPH || !(width > 0.0) || !(height > 0.0) ||
        !std::isfinite(width) || !std::isfinite(height))
        return false;
    for (const CRICUT_POINT& point : legacy.points) {
        if (point.outlineX < -width || point.outlineX > 2.0 * width || point.outlineY < -height ||
            point.outlineY > 2.0 * height)
            return true;
    }
    return false;
}

bool SamePolyline(const std::vector<livarot::PolylineVertex>& a,
                  const std::vector<livarot::PolylineVertex>& b) {
    // Exact comparison is meant: it asks whether a larger threshold changed the flattening at all.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].x != b[i].x || a[i].y != b[i].y) return false;
    }
    return true;
}

}  // namespace

CQZ_CricutObjectLivarot::CQZ_CricutObjectLivarot() {
    kind = CRICUT_KIND_SHADOW;
}

CQZ_CricutObjectLivarot::~CQZ_CricutObjectLivarot() {
    path.reset();
    shape.reset();
}

void CQZ_CricutObject::BuildShadow() {
    // An existing shadow is kept, so a caller that wants a new one must reset it first. With none
    // set, ActivePaths yields the object's own paths even under a shadow style, which is what the
    // source has to be built from.
    if (shadow || CountPoints() == 0) return;
    CQZ_CricutObjectLivarot source;
    source.BuildFromObject(this);
    // The size is a percentage of the em height, and the 0.001 keeps the distance above zero for
    // size 0. At an em of 1024, size 2 gives 0.021 * 1024 = 21.504 units, and size 0 gives 1.024.
    std::unique_ptr<livarot::Shape> grown =
        source.MakeOffsetShape((shadowSize / 100.0 + 0.001) * emHeight);
    shadow = std::make_unique<CQZ_CricutObjectLivarot>();
    shadow->SetFromShape(grown.get());
}

bool CQZ_CricutObjectLivarot::BuildFromObject(CQZ_CricutObject* source) {
    // Has to be set before BuildShape, which picks the coordinates and applies the em box test by
    // it.
    useOutlineCoordinates = true;
    shape = BuildShape(source);
    if (!shape) return false;
    SetFromShape(shape.get());
    return true;
}

std::unique_ptr<livarot::Shape> CQZ_CricutObjectLivarot::BuildShape(CQZ_CricutObject* source) {
    AncestorOffsetOf(source);
    livarot::Shape edges;
    if (source != nullptr && !source->ActivePaths().empty()) {
        path = std::make_unique<livarot::Path>();
        path->ClearDescriptions();
        const std::int32_t sourceStyle = source->GetStyle();
        // Blackout styles leave holes out of the input, so the grown shape covers them.
        const bool skipHoles =
            sourceStyle == CRICUT_STYLE_BLACKOUT || sourceStyle == CRICUT_STYLE_SHADOW_BLACKOUT;
        for (const auto& each : source->ActivePaths()) {
            if (skipHoles && each->role == CRICUT_ROLE_HOLE) continue;
            // The em box is measured in outline units, so the test means something only for
            // outline coordinates.
            if (useOutlineCoordinates && FarOutsideEmBox(*each, *source)) continue;
            if (useOutlineCoordinates) {
                AppendPathOutline(*each);
            } else {
                AppendPathCurrent(*each);
            }
        }
        path->AddClose();
        const double step = EvenStep(*path);
        if (step > 0.0) path->FlattenEvenly(step);
        path->AddEdgesToShape(&edges);
    }
    auto result = std::make_unique<livarot::Shape>();
    // The even-odd rule keeps a counter open whichever way its contour runs.
    result->ConvertToShape(&edges, livarot::FillRule::OddEven);
    return result;
}

void CQZ_CricutObjectLivarot::AncestorOffsetOf(CQZ_CricutObject* source) {
    xOffset = 0.0;
    yOffset = 0.0;
    if (source != nullptr) source->AncestorOffset(xOffset, yOffset);
}

void CQZ_CricutObjectLivarot::AppendPathOutline(const CRICUT_PATH& legacy) {
    AppendPath(legacy, true);
}

void CQZ_CricutObjectLivarot::AppendPathCurrent(const CRICUT_PATH& legacy) {
    AppendPath(legacy, false);
}

void CQZ_CricutObjectLivarot::AppendPath(const CRICUT_PATH& legacy, bool outline) {
    // All checks come before the first AddMoveTo, so a rejected path leaves no half-written
    // subpath behind.
    if (!path || legacy.points.empty()) return;
    std::vector<CRICUT_SEGMENT> segments;
    if (!CollectCricutSegments(legacy, CRICUT_WALK::OtherTypesSkip, segments)) return;
    // Current coordinates are relative to the parent and need the ancestors' offset; outline
    // coordinates belong to the object alone.
    const double dx = outline ? 0.0 : xOffset;
    const double dy = outline ? 0.0 : yOffset;
    const auto px = [&](const CRICUT_POINT* point) {
        return (outline ? point->outlineX : point->x) + dx;
    };
    const auto py = [&](const CRICUT_POINT* point) {
        return (outline ? point->outlineY : point->y) + dy;
    };
    for (const CRICUT_POINT& point : legacy.points) {
        if (!std::isfinite(px(&point)) || !std::isfinite(py(&point))) return;
    }
    const CRICUT_POINT* first = &legacy.points.front();
    path->AddMoveTo(px(first), py(first));
    for (const CRICUT_SEGMENT& segment : segments) {
        if (segment.cubic) {
            // The engine takes end tangents in place of control points, each three times its
            // control leg: from x 0 with a control point at 10, the start tangent is 30.
            // ReadLivarotPath divides by 3 to undo this.
            path->AddCubicTo(
                px(segment.to), py(segment.to), 3.0 * (px(segment.c1) - px(segment.from)),
                3.0 * (py(segment.c1) - py(segment.from)), 3.0 * (px(segment.to) - px(segment.c2)),
                3.0 * (py(segment.to) - py(segment.c2)));
        } else {
            path->AddLineTo(px(segment.to), py(segment.to));
        }
    }
}

std::unique_ptr<livarot::Shape> CQZ_CricutObjectLivarot::MakeOffsetShape(double distance) {
    auto result = std::make_unique<livarot::Shape>();
    if (!path) return result;
    // The engine takes the distance as a 32-bit float.
    const double offset = static_cast<double>(CricutFloat(distance));
    double threshold = kFirstThreshold;
    std::vector<livarot::PolylineVertex> previous;
    for (int attempt = 0; attempt < kShadowOffsetAttempts; ++attempt) {
        // A fresh shape per attempt means that leaving the loop at the polyline comparison returns
        // an empty result, not one from an earlier threshold.
        result = std::make_unique<livarot::Shape>();
        path->Flatten(threshold);
        threshold += kThresholdStep;
        // A polyline no coarser than the last one gives the same empty
        // result again, as does a distance the engine cannot use.
        if (attempt > 0 && SamePolyline(previous, path->polyline)) break;
        livarot::Shape edges;
        path->AddEdgesToShape(&edges);
        livarot::Shape clean;
        // The flattened contours are cleaned first, then offset, then resolved with the positive
        // rule, which keeps only areas of positive winding and so drops loops the offset turned
        // inside out.
        clean.ConvertToShape(&edges, livarot::FillRule::OddEven);
        livarot::Shape raw;
        raw.MakeOffset(&clean, offset, livarot::ShapeJoin::Straight, kMiterLimit);
        result->ConvertToShape(&raw, livarot::FillRule::Positive, livarot::SourceUse::Consume);
        if (result->pointCount() > 0 || !std::isfinite(offset)) break;
        previous = path->polyline;
    }
    return result;
}

bool CQZ_CricutObjectLivarot::SetFromShape(livarot::Shape* source) {
    if (source == nullptr) return false;
    livarot::Path contours;
    contours.ClearDescriptions();
    // The contours read back are added to the paths already held; nothing here clears them. A step
    // of 0 skips the curve fit and reads them as they are.
    source->ConvertToPath(&contours);
    // The cubics are fitted to points one unit apart along the contours, so
    // that they follow the outline between its corners too, not only at them.
    const double step = EvenStep(contours);
    if (step > 0.0) {
        contours.FlattenEvenly(step);
        contours.FitCurvesToPolyline(kSimplifyTolerance);
    }
    ReadLivarotPath(contours);
    return true;
}

void CQZ_CricutObjectLivarot::ReadLivarotPath(const livarot::Path& source) {
    std::unique_ptr<CRICUT_PATH> open;
    // Ends the open subpath, adding a line to its start when the pen stopped elsewhere: (0,0),
    // (10,0), (10,10) gets a last line to (0,0). The pen pointers are dropped because the path is
    // finished.
    const auto close = [&]() {
        if (!open) return;
        if (penX != subpathStartX || penY != subpathStartY) LineTo(subpathStartX, subpathStartY);
        paths.push_back(std::move(open));
        currentPath = nullptr;
        currentPoint = nullptr;
    };
    for (const livarot::PathDescr* description : source.descriptions) {
        switch (description->kind) {
        case livarot::PATH_DESCR_MOVETO:
            close();
            open = std::make_unique<CRICUT_PATH>();
            currentPath = open.get();
            currentPoint = nullptr;
            penX = subpathStartX = CricutFloat(description->x);
            penY = subpathStartY = CricutFloat(description->y);
            // The start point is held back until the first segment, which decides whether it is a
            // line or a curve point.
            startPending = true;
            break;
        case livarot::PATH_DESCR_LINETO:
            if (open) LineTo(description->x, description->y);
            break;
        case livarot::PATH_DESCR_CUBICTO: {
            if (!open) break;
            const auto* cubic = static_cast<const livarot::PathDescrCubicTo*>(description);
            CubicTo(penX + cubic->startTangentX / 3.0, penY + cubic->startTangentY / 3.0,
                    cubic->x - cubic->endTangentX / 3.0, cubic->y - cubic->endTangentY / 3.0,
                    cubic->x, cubic->y);
            break;
        }
        case livarot::PATH_DESCR_CLOSE: close(); break;
        default: break;
        }
    }
    // The last subpath may end without a close description and would otherwise be lost.
    close();
}
