/*
 * Bends the effect's entries round an ellipse: the distance sideways from the middle of the bounds
 * becomes length along the rim, and the height above their bottom edge becomes distance outwards.
 * Apply builds the rim as four cubic quarters with length tables, then runs the translator, whose
 * MapPoint reads those quarters, tables and radii back from the effect. The rim must therefore be
 * complete before any entry is translated. Apply also draws the ellipse as a guide path, which
 * BuildResultGroup adds to the group and committing discards.
 */
#include "shapeops/effects/fx_arch.h"

#include <cmath>

#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "geometry/units.h"
#include "model/kinds/shape.h"
#include "model/object/copy_flags.h"

namespace {

// The handle length of a quarter ellipse drawn with one cubic.
constexpr double kQuarterArcHandle = 0.5522847498;

// Segments tried per point after whole turns are taken off: one turn and
// room for the rounding of the measured lengths.
constexpr int kArchWalkTries = 8;

bool UsableDiameter(double d) { return std::isfinite(d) && d > 0.0; }

}  // namespace

CQZ_MivoFxArch::CQZ_MivoFxArch() : translator(this) {}

CQZ_MivoFxArch::~CQZ_MivoFxArch() = default;

// The quarters are centred on the origin and joined end to end: left to top, top to right, right
// to bottom, bottom to left. MapPoint's walking order and its normals depend on this numbering.
void CQZ_MivoFxArch::BuildSegments() {
    const double rx = radiusX;
    const double ry = radiusY;
    const double kx = kQuarterArcHandle * rx;
    const double ky = kQuarterArcHandle * ry;
    // y grows downwards: -ry is the top.
    segments[0].P0 = {-rx, 0.0};
    segments[0].P1 = {-rx, -ky};
    segments[0].P2 = {-kx, -ry};
    segments[0].P3 = {0.0, -ry};
    segments[1].P0 = {0.0, -ry};
    segments[1].P1 = {kx, -ry};
    segments[1].P2 = {rx, -ky};
    segments[1].P3 = {rx, 0.0};
    segments[2].P0 = {rx, 0.0};
    segments[2].P1 = {rx, ky};
    segments[2].P2 = {kx, ry};
    segments[2].P3 = {0.0, ry};
    segments[3].P0 = {0.0, ry};
    segments[3].P1 = {-kx, ry};
    segments[3].P2 = {-rx, ky};
    segments[3].P3 = {-rx, 0.0};
}

double CQZ_MivoFxArch::Perimeter() {
    double total = 0.0;
    for (int i = 0; i < 4; ++i) {
        // Each quarter is measured twice, from its start and from its end, so that MapPoint can
        // walk the rim both ways from the top.
        lengths[i][0].Build(segments[i], false);
        lengths[i][1].Build(segments[i], true);
        segments[i].length = lengths[i][0].Length();
        total += segments[i].length;
    }
    return total;
}

bool CQZ_MivoFxArch::Apply() {
    // Old results and the old guide go first, so a refused Apply leaves no guide from earlier
    // settings.
    ClearResults();
    guide.reset();
    if (!UsableDiameter(settings.diameterX) || !UsableDiameter(settings.diameterY)) {
        // Refused: the results are the sources, so nothing changes.
        CQZ_MivoTranslateCurve identity;
        TranslateEntries(identity);
        return false;
    }
    // The diameters are in inches: 4 inches gives a radius of 2 inches in internal units.
    radiusX = INTERNAL_UNITS_PER_INCH * settings.diameterX / 2.0;
    radiusY = INTERNAL_UNITS_PER_INCH * settings.diameterY / 2.0;
    BuildSegments();
    perimeter = Perimeter();
    TranslateEntries(translator);

    const double cx = (sourceBounds.x0 + (sourceBounds.x1 - sourceBounds.x0) / 2.0) *
                      INTERNAL_UNITS_PER_INCH;
    const double cy = (sourceBounds.y0 + (sourceBounds.y1 - sourceBounds.y0) / 2.0) *
                      INTERNAL_UNITS_PER_INCH;
    guide = std::make_unique<CQZ_MivoPathList>();
    // The guide starts at the left end, where the first quarter begins. Each curve then needs only
    // three points, because its start is the end of the one before.
    guide->MoveTo(cx - radiusX, cy, END_PATH_NONE);
    for (const CUBIC_SEGMENT& s : segments) {
        guide->currentPath->CurveTo(cx + s.P1.x, cy + s.P1.y, cx + s.P2.x, cy + s.P2.y,
                                    cx + s.P3.x, cy + s.P3.y);
    }
    guide->EndCurrentPath(END_PATH_CLOSE);
    return true;
}

CQZ_MivoObject* CQZ_MivoFxArch::BuildResultGroup() {
    CQZ_MivoObject* group = CQZ_MivoFx::BuildResultGroup();
    // There is no guide after a refused Apply or an earlier call of this method; the group then
    // holds only the results.
    if (guide != nullptr) {
        auto* shape = new CQZ_MivoObjectShape;
        shape->SetPathList(guide.get(), CLONE_NONE);
        shape->fillType = 0;
        group->AddChild(shape);
        // The next Apply draws it again.
        guide.reset();
    }
    group->fillType = 0;
    return group;
}

bool CQZ_MivoFxArch::CommitResults() {
    guide.reset();
    return CommitGrouped(FX_GROUPED_COMMIT{nullptr, false});
}

void CQZ_MivoFxArch::FinishCommit(PAGE_DATA* page) {
    if (page != nullptr) guide.reset();
}

void CQZ_MivoTranslateCurve_Arch::ComputeCenter() {
    // The reference point is the middle of the bottom edge, as y grows downwards. A point on that
    // edge has dy 0 and lands exactly on the rim.
    centerX = (bounds.x0 + (bounds.x1 - bounds.x0) / 2.0) * INTERNAL_UNITS_PER_INCH;
    centerY = bounds.y1 * INTERNAL_UNITS_PER_INCH;
}

void CQZ_MivoTranslateCurve_Arch::MapPoint(double x, double y, double& outX, double& outY) {
    const double dx = x - centerX;
    const double dy = y - centerY;
    // Directly above the middle no walk is needed, since the normal at the top is vertical: with
    // radiusY 100 and dy -10 the point ends 110 above centerY.
    if (dx == 0.0) {
        outX = centerX;
        outY = centerY + dy - effect->radiusY;
        return;
    }
    double s = std::fabs(dx);
    // Whole turns come off at once: text longer than the rim wraps round.
    const double perimeter = effect->perimeter;
    // Without a usable perimeter or distance the point stays where it is; fmod with a zero
    // perimeter would give NaN.
    if (!(perimeter > 0.0) || !std::isfinite(s)) {
        outX = x;
        outY = y;
        return;
    }
    if (s >= perimeter) s = std::fmod(s, perimeter);
    const bool clockwise = dx > 0.0;
    // Clockwise from the top: 2, 3, 4, 1 from their starts; counter-clockwise:
    // 1, 4, 3, 2 from their ends.
    static constexpr int kClockwise[4] = {1, 2, 3, 0};
    static constexpr int kCounterClockwise[4] = {0, 3, 2, 1};
    // On a circle of perimeter 400, dx 150 uses up the 100 of quarter 1 and stops 50 into quarter
    // 2, at the lower right. With dx -150 it passes quarter 0 from its end and stops 50 into
    // quarter 3, at the lower left.
    const int* order = clockwise ? kClockwise : kCounterClockwise;
    int found = -1;
    double t = 0.0;
    for (int i = 0; i < kArchWalkTries; ++i) {
        // Written as a negation so that NaN ends the walk too, as does a remainder that rounding
        // pushed below 0.
        if (!(s >= 0.0)) break;
        const CUBIC_LENGTH_TABLE& table = effect->lengths[order[i % 4]][clockwise ? 0 : 1];
        if (table.ParameterAtLength(s, t)) {
            found = order[i % 4];
            break;
        }
        s -= table.Length();
    }
    if (found < 0) {
        outX = x;
        outY = y;
        return;
    }
    POINT_2D p{0.0, 0.0};
    POINT_2D d{0.0, 0.0};
    // The last argument matches the table used above: counter-clockwise, t was measured from the
    // quarter's end.
    EvaluateCubicWithTangent(effect->segments[found], t, p, d, !clockwise);
    const double ax = std::fabs(d.x);
    const double ay = std::fabs(d.y);
    // The outward normal by quadrant.
    POINT_2D n{0.0, 0.0};
    // The tangent's signs depend on the walking direction, so only its magnitudes are used,
    // swapped to make it perpendicular, and the quarter supplies the signs.
    switch (found) {
    case 0: n = {-ay, -ax}; break;
    case 1: n = {ay, -ax}; break;
    case 2: n = {ay, ax}; break;
    default: n = {-ay, ax}; break;
    }
    const double length = std::hypot(n.x, n.y);
    // Dividing by the length keeps heights true: dy -10 moves the point 10 outwards, dy 10 moves
    // it 10 inwards. Where the tangent vanishes the point stays on the rim.
    if (length != 0.0) {
        p.x += -dy * n.x / length;
        p.y += -dy * n.y / length;
    }
    outX = p.x + centerX;
    outY = p.y + centerY;
}
