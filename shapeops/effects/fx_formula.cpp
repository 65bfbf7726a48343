#include "shapeops/effects/fx_formula.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include <numbers>

#include "geometry/path/path_list.h"
#include "geometry/units.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "shapeops/clipper_bridge.h"
#include "shapeops/effects/fx_projection.h"

namespace {

constexpr double kFxFormulaPi = std::numbers::pi;
// The translator's own cutting step (internal units).
constexpr double kRandomEdgeMinimumStep = 2.0;
// The fewest points a path is shaken at, however small.
constexpr double kFewestShakenPoints = 8.0;

// Whole part towards zero; values beyond the int range stay doubles.
double TruncateTowardsZero(double value) {
    return std::trunc(value);
}

// A shaken outline crosses itself wherever two neighbouring points swap
// sides. Each path keeps what it winds around positively, taken the way it
// runs on the whole, so a twist drops out instead of becoming a hole or an
// island of its own; the paths then combine by the even-odd rule, as the
// outline they came from.
ClipperLib::Paths UntwistShakenPolygons(const ClipperLib::Paths& closed) {
    ClipperLib::Paths untwisted;
    for (const ClipperLib::Path& polygon : closed) {
        if (polygon.size() < 3) continue;
        ClipperLib::Path forward = polygon;
        if (ClipperLib::Area(forward) < 0) ClipperLib::ReversePath(forward);
        ClipperLib::Clipper clipper;
        clipper.AddPath(forward, ClipperLib::ptSubject, true);
        ClipperLib::Paths kept;
        clipper.Execute(ClipperLib::ctUnion, kept, ClipperLib::pftPositive,
                        ClipperLib::pftPositive);
        untwisted.insert(untwisted.end(), kept.begin(), kept.end());
    }
    return NormalizeClipperPolygons(untwisted, false);
}

}  // namespace

void BarrelMapPoint(double x, double y, double centerX, double centerY, const BOX_2D& bounds,
                    int strength, bool truncate, double& outX, double& outY) {
    const double width = (bounds.x1 - bounds.x0) * INTERNAL_UNITS_PER_INCH;
    const double height = (bounds.y1 - bounds.y0) * INTERNAL_UNITS_PER_INCH;
    const double left = centerX - width / 2.0;
    const double top = centerY - height / 2.0;
    const double px = x - left;
    const double py = y - top;

    // The amplitude: the smallest whole v with H/2 - v <= -1 (n - 1 for tiny
    // heights), found by stepping as the original does; bounded by n.
    double v = 0.0;
    if (std::isfinite(height) && height >= 1.0) {
        const double half = height / 2.0;
        // Stepping stops where H/2 - v first goes negative in its whole part.
        const double n = std::trunc(height);
        const double firstNegative = std::ceil(half + 1.0);  // trunc(half - v) < 0 from here on
        const double lastReached = std::min(n - 1.0, firstNegative);
        v = lastReached < 0.0 ? 0.0 : lastReached;
    }
    double s = strength / 100.0;
    if (s < -1.0) s = -1.0;
    if (s > 1.0) s = 1.0;
    const double amplitude = (v - 2.0) * s;

    // A box without width (height) has no horizontal (vertical) bend.
    const bool hasWidth = width > 0.0;
    const bool hasHeight = height > 0.0;
    const double b = hasWidth ? (width / 2.0 - px) / (width / 2.0) * amplitude : 0.0;
    const double c = hasHeight ? (height / 2.0 - py) / (height / 2.0) * amplitude : 0.0;
    const double fx = s < 0.0 ? -b : 0.0;
    const double fy = s < 0.0 ? -c : 0.0;
    double movedX = px + fx + (hasHeight ? std::sin(kFxFormulaPi * py / height) * b : 0.0);
    double movedY = py + fy + (hasWidth ? std::sin(kFxFormulaPi * px / width) * c : 0.0);
    if (truncate) {
        movedX = TruncateTowardsZero(movedX);
        movedY = TruncateTowardsZero(movedY);
    }
    outX = left + movedX;
    outY = top + movedY;
}

void CQZ_MivoTranslateCurve_BarrelDistortion::MapPoint(double x, double y, double& outX,
                                                       double& outY) {
    BarrelMapPoint(x, y, centerX, centerY, bounds, *strength_, false, outX, outY);
}

void CQZ_MivoTranslateCurve_SphericalMap::MapPoint(double x, double y, double& outX, double& outY) {
    BarrelMapPoint(x, y, centerX, centerY, bounds, *strength_, true, outX, outY);
}

CQZ_MivoObject* CQZ_MivoFxBarrelDistortion::BuildResultGroup() {
    CQZ_MivoObject* group = CQZ_MivoFx::BuildResultGroup();
    CenterOnSource(group);
    return group;
}

bool CQZ_MivoFxBarrelDistortion::CommitResults() {
    FX_GROUPED_COMMIT how;
    how.name = u"<barreldistort>";
    how.removeEmptyOwners = true;
    return CommitGrouped(how);
}

void CQZ_MivoTranslateCurve_Wave::ComputeCenter() {
    centerX = 0.0;
    centerY = 0.0;
}

void CQZ_MivoTranslateCurve_Wave::MapPoint(double x, double y, double& outX, double& outY) {
    outX = x;
    outY = y + INTERNAL_UNITS_PER_INCH * amplitude *
                   std::sin(360.0 / INTERNAL_UNITS_PER_INCH * x * kFxFormulaPi / 180.0 * cycles);
}

void CQZ_MivoFxWave::PrepareTranslator() {
    translator.cycles = settings.cycles;
    translator.amplitude = settings.amplitude;
}

bool CQZ_MivoFxTunaCanSettings::SetAngle(double value) {
    angle = CQZ_MivoFxTitleCrawlSettings::WrapOpen360(value);
    return true;
}

void CQZ_MivoTranslateCurve_TunaCan::MapPoint(double x, double y, double& outX, double& outY) {
    const double diameter = settings_->diameter;
    const double radius = INTERNAL_UNITS_PER_INCH * diameter / 2.0;
    const double dx = x - centerX;
    const double dy = y - centerY;
    // A zero diameter gives a non-finite angle: such points are dropped.
    const double theta = dx * 1.999990243152822 / (INTERNAL_UNITS_PER_INCH * diameter);
    const double tilt = settings_->angle * kFxFormulaPi / 180.0;
    outX = centerX + std::sin(theta) * radius;
    outY = centerY + dy - std::sin(tilt) * radius * std::cos(theta);
}

bool CQZ_MivoFxTunaCan::Apply() {
    CQZ_MivoFx::Apply();
    guide.reset();
    const double circumference = settings.diameter * kFxFormulaPi * INTERNAL_UNITS_PER_INCH;
    const double middle =
        (sourceBounds.x0 + (sourceBounds.x1 - sourceBounds.x0) / 2.0) * INTERNAL_UNITS_PER_INCH;
    const double left = middle - circumference / 2.0;
    const double top = INTERNAL_UNITS_PER_INCH * sourceBounds.y0 - 20.0;
    const double bottom = INTERNAL_UNITS_PER_INCH * sourceBounds.y1 + 20.0;
    CQZ_MivoPathList rims;
    auto segment = [&](double x0, double y0, double x1, double y1) {
        rims.MoveTo(x0, y0, END_PATH_NONE);
        rims.LineTo(x1, y1);
        rims.EndCurrentPath(END_PATH_NONE);
    };
    segment(left, top, left + circumference, top);
    segment(left, bottom, left + circumference, bottom);
    segment(middle - circumference / 4.0, top, middle - circumference / 4.0, bottom);
    segment(middle + circumference / 4.0, top, middle + circumference / 4.0, bottom);
    rims.Flatten(5.0, 1.0, false);
    guide.reset(translator.TranslatePathList(&rims, sourceBounds));
    return true;
}

CQZ_MivoObject* CQZ_MivoFxTunaCan::BuildResultGroup() {
    CQZ_MivoObject* group = CQZ_MivoFx::BuildResultGroup();
    if (guide != nullptr) {
        auto* shape = new CQZ_MivoObjectShape;
        shape->SetPathList(guide.get(), CLONE_NONE);
        shape->fillType = 0;
        group->AddChild(shape);
        guide.reset();
    }
    return group;
}

void CQZ_MivoTranslateCurve_Random::MapPoint(double x, double y, double& outX, double& outY) {
    outX = x;
    outY = y;
    // A threshold below 1 (or not a number) moves nothing; above the
    // generator's range the range decides.
    if (!(threshold >= 1.0) || random == nullptr) return;
    const int n = threshold > 32768.0 ? 32768 : static_cast<int>(threshold);
    const int r1 = random->Next();
    const int r2 = random->Next();
    outX = x + static_cast<double>(r1 % n) - 3.0;
    outY = y + static_cast<double>(r2 % n) - 3.0;
}

double CQZ_MivoTranslateCurve_Random::ShakeSpacing() const {
    if (!(threshold >= 1.0)) return 0.0;
    // Two points move apart or together by less than n along each axis, so
    // by less than 1.5 n along the line between them: points that far apart
    // keep their order.
    const double n = threshold > 32768.0 ? 32768.0 : std::trunc(threshold);
    return 1.5 * n;
}

bool CQZ_MivoTranslateCurve_Random::TranslatePath(const BEZIER_PATH* path) {
    double spacing = ShakeSpacing();
    if (path == nullptr || path->nodes.size() < 3 || spacing <= 0.0)
        return CQZ_MivoTranslateCurve::TranslatePath(path);
    for (const PATH_NODE* node : path->nodes) {
        // Curves are cut by the translator itself.
        if (node->IsControl()) return CQZ_MivoTranslateCurve::TranslatePath(path);
    }
    const std::vector<PATH_NODE*>& nodes = path->nodes;
    const bool closed = path->closed != 0;
    const auto distance = [](const POINT_2D& a, const POINT_2D& b) {
        return std::hypot(a.x - b.x, a.y - b.y);
    };
    // A small path still keeps a few points to shake.
    double length = closed ? distance(nodes.back()->Position(), nodes.front()->Position()) : 0.0;
    for (size_t i = 1; i < nodes.size(); ++i)
        length += distance(nodes[i - 1]->Position(), nodes[i]->Position());
    if (std::isfinite(length)) spacing = std::min(spacing, length / kFewestShakenPoints);
    if (!(spacing > 0.0)) return CQZ_MivoTranslateCurve::TranslatePath(path);

    // A point is kept once it lies `spacing` from the last one kept. The
    // ends stay: an open path's last point takes the place of a kept point
    // too close to it, and a closed path ends a spacing before its start.
    std::vector<POINT_2D> kept{nodes[0]->Position()};
    for (size_t i = 1; i < nodes.size(); ++i) {
        const POINT_2D point = nodes[i]->Position();
        if (distance(point, kept.back()) >= spacing) {
            kept.push_back(point);
        } else if (!closed && i + 1 == nodes.size()) {
            if (kept.size() > 1) kept.pop_back();
            kept.push_back(point);
        }
    }
    while (closed && kept.size() > 3 && distance(kept.back(), kept.front()) < spacing)
        kept.pop_back();
    // What is longer than two spacings is cut into equal pieces between one
    // and two spacings long.
    BEZIER_PATH thinned;
    thinned.MoveTo(kept[0].x, kept[0].y);
    const size_t ends = closed ? kept.size() + 1 : kept.size();
    for (size_t i = 1; i < ends; ++i) {
        const POINT_2D& from = kept[i - 1];
        const POINT_2D& to = kept[i % kept.size()];
        const double pieces = std::floor(distance(from, to) / spacing);
        const int cuts = pieces >= 2.0 && pieces < 1e6 ? static_cast<int>(pieces) : 1;
        for (int k = 1; k < cuts; ++k) {
            const double t = static_cast<double>(k) / cuts;
            thinned.LineTo(from.x + t * (to.x - from.x), from.y + t * (to.y - from.y));
        }
        if (i < kept.size()) thinned.LineTo(to.x, to.y);
    }
    thinned.closed = path->closed;
    return CQZ_MivoTranslateCurve::TranslatePath(&thinned);
}

void CQZ_MivoFxRandomEdge::PrepareTranslator() {
    translator.threshold = settings.threshold;
    // Lines are cut into pieces between one and two spacings long.
    translator.step = std::max(kRandomEdgeMinimumStep, 2.0 * translator.ShakeSpacing());
}

void CQZ_MivoFxRandomEdge::ProcessObject(CQZ_MivoObject* shape) {
    OFFSET_PARAMS params;
    // Re-fitted with curves, as the other effects' commits are.
    params.refitResult = true;
    ClipperLib::Paths closed, open;
    if (ObjectToClipperPaths(shape, closed, open, params)) {
        std::unique_ptr<CQZ_MivoObjectShape> clean(
            ClipperPathsToShape(UntwistShakenPolygons(closed), open, params));
        shape->SetPathList(&clean->outline, CLONE_NONE);
    }
    FreeOffsetParams(params);
}
