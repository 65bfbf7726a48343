// The rhinestone object: building, single stones, copies and scaling.
#include "model/kinds/rhinestone.h"

#include <algorithm>
#include <cmath>

#include "foundation/text/log_file.h"
#include "geometry/path/bezier_path.h"

namespace {

// Flattening step of the source's curves, internal units.
constexpr double kFlattenStep = 5.0;
// The most points a source path flattens to: four per stone the design can
// hold. A longer path is flattened coarser, as the limit ends its walk long
// before its end anyway.
constexpr double kMaxFlattenPoints = 4.0 * kMaxStonesPerDesign;

// The flattening step of a path: kFlattenStep, or coarser for a path longer
// than kMaxFlattenPoints steps.
double FlattenStepOf(const BEZIER_PATH& path) {
    // A path of ten times kMaxFlattenPoints units is flattened in steps of 10, which keeps it at
    // about kMaxFlattenPoints points.
    double length = path.GetLength();
    // An infinite length would otherwise become an infinite step.
    if (!std::isfinite(length)) return kFlattenStep;
    return std::max(kFlattenStep, length / kMaxFlattenPoints);
}

// Takes each node as a plain point, handles included, and drops the closed flag, so the list must
// already be flattened. Build sees to that by resampling the source into flattenedSource.
std::vector<STONE_POLYLINE> PolylinesOf(CQZ_MivoPathList& list) {
    std::vector<STONE_POLYLINE> lines;
    for (BEZIER_PATH* path : list.paths) {
        STONE_POLYLINE line;
        for (const PATH_NODE* node : path->nodes) {
            line.push_back(POINT_2D{node->x, node->y});
        }
        if (!line.empty()) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

// A point of a cubic at parameter t.
POINT_2D CubicPoint(const POINT_2D& p0, const POINT_2D& p1, const POINT_2D& p2, const POINT_2D& p3,
                    double t) {
    double u = 1.0 - t;
    double a = u * u * u, b = 3.0 * u * u * t, c = 3.0 * u * t * t, d = t * t * t;
    return POINT_2D{a * p0.x + b * p1.x + c * p2.x + d * p3.x,
                    a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

}  // namespace

BEZIER_PATH* MakeStonePath(const STONE_BOX& box, bool polygon) {
    // About 0.5523: the handle length, as a share of the radius, that makes a cubic follow a
    // quarter circle. A radius of 10 gives handles of about 5.52.
    const double kappa = (static_cast<double>(std::sqrt(2.0f)) - 1.0) * 4.0 / 3.0;
    double cx = box.CenterX(), cy = box.CenterY();
    double r = (box.x1 - box.x0) / 2.0;
    double k = kappa * r;
    // Left, top, right, bottom, back to the left; each with its two handles.
    const POINT_2D ends[5] = {{cx - r, cy}, {cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}};
    const POINT_2D handles[4][2] = {{{cx - r, cy - k}, {cx - k, cy - r}},
                                    {{cx + k, cy - r}, {cx + r, cy - k}},
                                    {{cx + r, cy + k}, {cx + k, cy + r}},
                                    {{cx - k, cy + r}, {cx - r, cy + k}}};
    auto* path = new BEZIER_PATH();
    path->MoveTo(ends[0].x, ends[0].y);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const POINT_2D& from = ends[quarter];
        const POINT_2D& c1 = handles[quarter][0];
        const POINT_2D& c2 = handles[quarter][1];
        const POINT_2D& to = ends[quarter + 1];
        if (!polygon) {
            path->CurveTo(c1.x, c1.y, c2.x, c2.y, to.x, to.y);
            continue;
        }
        // Four chords a quarter, sixteen in all. With radius 10 around the origin, t = 0.5 in the
        // first quarter gives about (-7.07, -7.07), which lies on the circle. The last point of
        // the last quarter equals the start.
        for (double t : {0.25, 0.5, 0.75, 1.0}) {
            POINT_2D p = t == 1.0 ? to : CubicPoint(from, c1, c2, to, t);
            path->LineTo(p.x, p.y);
        }
    }
    path->Close();
    return path;
}

CQZ_MivoObjectRhinestone::CQZ_MivoObjectRhinestone() {
    type = OBJECT_TYPE_RHINESTONE;
    settings.Init();
    metrics = STONE_METRICS::FromSettings(settings);
}

bool CQZ_MivoObjectRhinestone::Build(CQZ_MivoObject* newSource,
                                     const RHINESTONE_SETTINGS* newSettings) {
    owner = newSource;
    source = newSource;
    if (newSource == nullptr || newSettings == nullptr) {
        return false;
    }
    transform = MATRIX_3X3::Identity();
    ClearOutline();
    stones.clear();
    stonesLeftOut = 0;
    // RebuildStones passes the object's own settings, which need no copy.
    if (newSettings != &settings) {
        settings = *newSettings;
    }

    // The flattened copy stays with the object, so PlaceStones reads its polylines from here and
    // not from the source.
    flattenedSource = std::make_unique<CQZ_MivoObject>();
    CQZ_MivoPathList* sourcePaths = newSource->GetPathList(PATH_LIST_STYLE);
    if (sourcePaths != nullptr) {
        for (const BEZIER_PATH* path : sourcePaths->paths) {
            flattenedSource->outline.AddPath(path->Resample(FlattenStepOf(*path), 1.0, false));
        }
    }
    flattenedSource->UpdateBounds();
    // By now the old stones and outline are gone, so a source without paths leaves the object
    // empty.
    if (flattenedSource->outline.paths.empty()) {
        return false;
    }

    // The source's appearance (the full property copy belongs to the copying
    // code; the colours and types are what the stones show).
    fillType = newSource->fillType;
    // The fill colour has to be stored before PlaceStones, because renewing the pictures there
    // tints the first one with FillColor().
    StoreFillColor(newSource->FillColor());
    strokeType = newSource->strokeType;
    StoreStrokeColor(newSource->StrokeColor());

    PlaceStones();
    return true;
}

// Replaces the stones, the metrics, the outline and the pictures together, since each follows from
// the settings and the flattened source. Without a flattened source the object ends up with no
// stones.
void CQZ_MivoObjectRhinestone::PlaceStones() {
    settings.fillStoneSize = settings.stoneSize;
    settings.fillSpacing = settings.spacing;
    ClearOutline();
    stones.clear();
    stonesLeftOut = 0;
    metrics = STONE_METRICS::FromSettings(settings);
    if (flattenedSource != nullptr) {
        CQZ_StoneList placed(metrics);
        ::PlaceStones(PolylinesOf(*flattenedSource->GetPathList(PATH_LIST_STYLE)), settings,
                      placed);
        stones = placed.Stones();
        // leftOut is an estimate kept as a double and can grow very large; it is capped before the
        // cast because converting a value the integer type cannot hold is undefined. A fraction is
        // cut off, so 2.7 becomes 2.
        stonesLeftOut = static_cast<std::size_t>(std::min(placed.leftOut, 1e15));
        if (stonesLeftOut > 0 && g_debugLog != nullptr) {
            g_debugLog->Printf("rhinestones: %zu placed, about %zu more left out at the limit",
                               stones.size(), stonesLeftOut);
        }
    }
    // The stones must be in place before both calls: the outlines are made from their boxes, and
    // the first picture is sized to the first box.
    BuildStoneOutlines();
    RenewStonePictures();
}

// Adds the paths in the order of the stones, so path i belongs to stone i. DrawStonePictures
// relies on this when it compares a path's index with a stone count.
void CQZ_MivoObjectRhinestone::BuildStoneOutlines() {
    outline.Clear();
    for (const STONE_BOX& box : stones) {
        outline.AddPath(MakeStonePath(box, settings.polygonOutlines != 0));
    }
    outline.RecomputeAllBounds();
    CopyBoundsFrom(outline);
}

int CQZ_MivoObjectRhinestone::CountStones() {
    return static_cast<int>(stones.size());
}

// DrawStonePictures uses this as the index from which paths take the second picture. Here it is
// the full count, so the stones of this class take the first.
int CQZ_MivoObjectRhinestone::CountFirstStones() {
    return static_cast<int>(stones.size());
}

bool CQZ_MivoObjectRhinestone::SetRhinestoneSettings(const RHINESTONE_SETTINGS* newSettings,
                                                     bool /*build*/) {
    if (newSettings == nullptr) {
        return false;
    }
    settings = *newSettings;
    double left = 0.0, top = 0.0;
    // The position must be read before the transform is reset and the outline cleared, as both
    // determine where the object is.
    GetPosition(left, top);
    // The stone is made where the object is shown, so the old transform must
    // not move it again.
    transform = MATRIX_3X3::Identity();
    ClearOutline();
    stones.clear();
    stonesLeftOut = 0;
    metrics = STONE_METRICS::FromSettings(settings);
    double radius = metrics.diameter / 2.0;
    CQZ_StoneList placed(metrics);
    // Add wants the centre in internal units, while the position is the top-left in inches. With a
    // diameter of 12, position (1, 0.5) gives the centre (102, 54) and a box from (96, 48) to
    // (108, 60).
    placed.Add(left * 96.0 + radius, top * 96.0 + radius);
    stones = placed.Stones();
    single = true;
    BuildStoneOutlines();
    RenewStonePictures();
    SetPosition(left, top);
    return true;
}

bool CQZ_MivoObjectRhinestone::RebuildStones(REBUILD_FLAGS flags) {
    if ((flags & REBUILD_STONES_MOVE_ONLY) != 0) {
        return true;
    }
    // A null source makes Build return false before it clears anything, so a clone keeps its
    // copied stones.
    return Build(source, &settings);
}

void CQZ_MivoObjectRhinestone::Scale(double sx, double sy, TRANSFORM_FLAGS flags) {
    // Stones must stay round, so one factor serves both axes: (1.5, 0.9) scales by 1.5 each way.
    double factor = UniformScaleFactor(sx, sy);
    CQZ_MivoObjectShape::Scale(factor, factor, flags);
}

// The caller owns the copy. Neither source nor flattenedSource is handed over, so the copy cannot
// rebuild its stones until Build gives it a source.
CQZ_MivoObject* CQZ_MivoObjectRhinestone::Clone(CLONE_FLAGS flags, COPY_FLAGS propertyFlags) {
    auto* copy = new CQZ_MivoObjectRhinestone();
    CopyOutlineAndNamesTo(*copy, flags, propertyFlags);
    copy->stones = stones;
    copy->stonesLeftOut = stonesLeftOut;
    copy->metrics = metrics;
    copy->settings = settings;
    copy->fillType = fillType;
    copy->StoreFillColor(FillColor());
    copy->strokeType = strokeType;
    copy->StoreStrokeColor(StrokeColor());
    copy->single = single;
    // Each object owns its pictures and moves them while drawing, so the copy needs clones of its
    // own.
    if (stonePicture) {
        copy->stonePicture.reset(stonePicture->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
    }
    if (secondStonePicture) {
        copy->secondStonePicture.reset(
            secondStonePicture->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
    }
    copy->stoneOffset = stoneOffset;
    copy->secondStoneOffset = secondStoneOffset;
    return copy;
}
