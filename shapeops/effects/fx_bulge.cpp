/*
 * Bulges a selection by turning the four sides of its box into cubic curves and stretching the
 * points towards them. Apply converts the box to internal units, builds the edges and the guide,
 * and only then lets the translator map points. MapPoint shoots a vertical and a horizontal
 * segment from the box's centre lines to the curves and scales the point's distance from the
 * centre by what it hits.
 */
#include "shapeops/effects/fx_bulge.h"

#include <cmath>
#include <vector>

#include "geometry/math/polynomial_roots.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "geometry/units.h"
#include "model/kinds/shape.h"
#include "model/object/copy_flags.h"

namespace {

// Makes the middle of each edge's cubic lie exactly at the offset.
constexpr double kMiddleAtOffset = 4.0 / 3.0;

// How far past the curve's farthest point the measuring segment reaches.
constexpr double kBulgeReach = 200.0;

// The first crossing of the segment p-q with the cubic, if any.
bool FirstCrossing(const CUBIC_SEGMENT& curve, const POINT_2D& p, const POINT_2D& q,
                   POINT_2D& crossing) {
    // The parameters are required by the call but not used. Without a hit the crossing is left as
    // the caller set it.
    std::vector<POINT_2D> points;
    std::vector<double> parameters;
    if (IntersectCubicWithSegment(curve.P0, curve.P1, curve.P2, curve.P3, p, q, points,
                                  parameters) <= 0 ||
        points.empty()) {
        return false;
    }
    crossing = points.front();
    return true;
}

CUBIC_SEGMENT Cubic(POINT_2D a, POINT_2D b, POINT_2D c, POINT_2D d) {
    CUBIC_SEGMENT segment{};
    segment.P0 = a;
    segment.P1 = b;
    segment.P2 = c;
    segment.P3 = d;
    return segment;
}

}  // namespace

CQZ_MivoFxBulge::CQZ_MivoFxBulge() : translator(this) {}

CQZ_MivoFxBulge::~CQZ_MivoFxBulge() = default;

void CQZ_MivoFxBulge::BuildEdges() {
    const CQZ_MivoFxBulgeSettings& s = settings;
    const double w = x1 - x0;
    const double h = y1 - y0;
    // At its middle a cubic weighs its points 1/8, 3/8, 3/8 and 1/8, so two controls at the same
    // distance move it by 3/4 of that distance. An offset of 0.5 inch puts the controls 64 units
    // out and the middle 48 units out.
    const double k = kMiddleAtOffset * INTERNAL_UNITS_PER_INCH;
    // The curve settings are percentages of the side, measured inwards from both corners: 25 on a
    // width of 192 puts the controls 48 units from either end. The signs differ by side so that a
    // positive offset points outwards on all four.
    top = Cubic({x0, y0}, {x0 + s.topCurve / 100.0 * w, y0 - k * s.topOffset},
                {x1 - s.topCurve / 100.0 * w, y0 - k * s.topOffset}, {x1, y0});
    right = Cubic({x1, y0}, {x1 + k * s.rightOffset, y0 + s.rightCurve / 100.0 * h},
                  {x1 + k * s.rightOffset, y1 - s.rightCurve / 100.0 * h}, {x1, y1});
    bottom = Cubic({x0, y1}, {x0 + s.bottomCurve / 100.0 * w, y1 + k * s.bottomOffset},
                   {x1 - s.bottomCurve / 100.0 * w, y1 + k * s.bottomOffset}, {x1, y1});
    left = Cubic({x0, y0}, {x0 - k * s.leftOffset, y0 + s.leftCurve / 100.0 * h},
                 {x0 - k * s.leftOffset, y1 - s.leftCurve / 100.0 * h}, {x0, y1});
    guide = std::make_unique<CQZ_MivoPathList>();
    for (const CUBIC_SEGMENT* edge : {&top, &right, &bottom, &left}) {
        guide->MoveTo(edge->P0.x, edge->P0.y, END_PATH_NONE);
        guide->currentPath->CurveTo(edge->P1.x, edge->P1.y, edge->P2.x, edge->P2.y, edge->P3.x,
                                    edge->P3.y);
        guide->EndCurrentPath(END_PATH_NONE);
    }
}

bool CQZ_MivoFxBulge::Apply() {
    ClearResults();
    x0 = sourceBounds.x0 * INTERNAL_UNITS_PER_INCH;
    y0 = sourceBounds.y0 * INTERNAL_UNITS_PER_INCH;
    x1 = sourceBounds.x1 * INTERNAL_UNITS_PER_INCH;
    y1 = sourceBounds.y1 * INTERNAL_UNITS_PER_INCH;
    // These limits are where the middles of the edges lie. For an outward bulge that is the
    // farthest point, so a segment reaching past it crosses the curve.
    leftLimit = x0 - INTERNAL_UNITS_PER_INCH * settings.leftOffset;
    topLimit = y0 - INTERNAL_UNITS_PER_INCH * settings.topOffset;
    rightLimit = x1 + INTERNAL_UNITS_PER_INCH * settings.rightOffset;
    bottomLimit = y1 + INTERNAL_UNITS_PER_INCH * settings.bottomOffset;
    halfHeight = (y1 - y0) / 2.0;
    halfWidth = (x1 - x0) / 2.0;
    centreX = x0 + halfWidth;
    centreY = y0 + halfHeight;
    guide.reset();
    BuildEdges();
    TranslateEntries(translator);
    return true;
}

// The guide is added last, so the bent shapes keep the child positions that match their entries.
CQZ_MivoObject* CQZ_MivoFxBulge::BuildResultGroup() {
    CQZ_MivoObject* group = CQZ_MivoFx::BuildResultGroup();
    if (guide != nullptr) {
        auto* shape = new CQZ_MivoObjectShape;
        shape->SetPathList(guide.get(), CLONE_NONE);
        shape->fillType = 0;
        group->AddChild(shape);
    }
    return group;
}

// With a centre of (0, 0) the translator works in the same absolute coordinates as the edges and
// limits.
void CQZ_MivoTranslateCurve_Bulge::ComputeCenter() {
    centerX = 0.0;
    centerY = 0.0;
}

// Both directions measure from the incoming x and y, not from each other's output, so their order
// does not matter. A point on a centre line keeps that coordinate, and so does one whose segment
// meets no curve.
void CQZ_MivoTranslateCurve_Bulge::MapPoint(double x, double y, double& outX, double& outY) {
    const CQZ_MivoFxBulge& fx = *effect;
    outX = x;
    outY = y;
    POINT_2D crossing{0.0, 0.0};
    // A box without height (or width) has every point on its centre line.
    if (fx.halfHeight > 0.0) {
        // Example: with centreY = 48, halfHeight = 48 and a crossing at y = -48, a point at y = 24
        // is halfway out and moves to 48 + 0.5 * (-96) = 0, while one on the box's top side lands
        // on the curve itself.
        if (y < fx.centreY) {
            if (FirstCrossing(fx.top, {x, fx.centreY}, {x, fx.topLimit - kBulgeReach}, crossing))
                outY = fx.centreY + (fx.centreY - y) / fx.halfHeight * (crossing.y - fx.centreY);
        } else if (y > fx.centreY) {
            if (FirstCrossing(fx.bottom, {x, fx.centreY}, {x, fx.bottomLimit + kBulgeReach},
                              crossing))
                outY = fx.centreY + (y - fx.centreY) / fx.halfHeight * (crossing.y - fx.centreY);
        }
    }
    if (fx.halfWidth > 0.0) {
        if (x < fx.centreX) {
            if (FirstCrossing(fx.left, {fx.centreX, y}, {fx.leftLimit - kBulgeReach, y}, crossing))
                outX = fx.centreX + (fx.centreX - x) / fx.halfWidth * (crossing.x - fx.centreX);
        } else if (x > fx.centreX) {
            if (FirstCrossing(fx.right, {fx.centreX, y}, {fx.rightLimit + kBulgeReach, y},
                              crossing))
                outX = fx.centreX + (x - fx.centreX) / fx.halfWidth * (crossing.x - fx.centreX);
        }
    }
}
