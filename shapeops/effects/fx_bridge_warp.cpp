/*
 * Bends a selection between two edges, each a circular arc or a pair of straight arms. Apply
 * derives the box, builds both edges and the guide, then runs the translator, whose MapPoint asks
 * EdgeTarget where the edges lie at a point's x and places the point between them in proportion.
 * ComputeBox has to run before BuildEdge, and both edges must exist before points are mapped. The
 * two sync methods reuse the same box and arc to derive one offset from the other. All of this is
 * in internal units with y growing downwards, so a raised edge has a smaller y.
 */
#include "shapeops/effects/fx_bridge_warp.h"

#include <cmath>

#include "geometry/math/line_measures.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "geometry/units.h"
#include "model/kinds/shape.h"
#include "model/object/dash_pattern.h"
#include "model/services/model_services.h"
#include "model/services/user_stroke_set.h"

namespace {

// How far the straight guide lines reach from the middle (internal units),
// and the half length of a flat guide line.
constexpr double kStraightReach = 1000.0;
constexpr double kFlatGuideReach = 9999.0;

// The guide's dash: the second pattern of the user's stroke set.
constexpr int kGuideDashIndex = 1;

bool Positive(double value) { return std::isfinite(value) && value > 0.0; }

}  // namespace

// Drops a perpendicular from the centre onto the line and steps half a chord to both sides of its
// foot. With centre (0, 0), radius 5, p1 (3, -10) and p2 (3, 10), the foot is (3, 0), g is 3 and s
// is 4, giving (3, -4) and (3, 4). The line is not cut off at p1 and p2, so crossings beyond them
// count too.
int IntersectSegmentWithCircle(const POINT_2D& centre, double radius, const POINT_2D& p1,
                               const POINT_2D& p2, std::vector<POINT_2D>& points) {
    points.clear();
    const double length = std::hypot(p2.x - p1.x, p2.y - p1.y);
    // Written as negated comparisons so that NaN is refused as well.
    if (!(length > 0.0) || !(radius > 0.0)) return 0;
    const double ux = (p2.x - p1.x) / length;
    const double uy = (p2.y - p1.y) / length;
    const double u = (centre.x - p1.x) * ux + (centre.y - p1.y) * uy;
    const POINT_2D foot{p1.x + u * ux, p1.y + u * uy};
    const double g = std::hypot(centre.x - foot.x, centre.y - foot.y);
    if (g < radius) {
        const double s = std::sqrt(radius * radius - g * g);
        points.push_back({p1.x + (u - s) * ux, p1.y + (u - s) * uy});
        points.push_back({p1.x + (u + s) * ux, p1.y + (u + s) * uy});
        return 2;
    }
    if (g == radius) {
        points.push_back(foot);
        return 1;
    }
    return 0;
}

CQZ_MivoFxBridgeWarp::CQZ_MivoFxBridgeWarp() : translator(this) {}

CQZ_MivoFxBridgeWarp::~CQZ_MivoFxBridgeWarp() = default;

void CQZ_MivoFxBridgeWarp::ComputeBox() {
    x0 = sourceBounds.x0 * INTERNAL_UNITS_PER_INCH;
    y0 = sourceBounds.y0 * INTERNAL_UNITS_PER_INCH;
    x1 = sourceBounds.x1 * INTERNAL_UNITS_PER_INCH;
    y1 = sourceBounds.y1 * INTERNAL_UNITS_PER_INCH;
    halfHeight = (y1 - y0) / 2.0;
    halfWidth = (x1 - x0) / 2.0;
    centreX = x0 + halfWidth;
    centreY = y0 + halfHeight;
    // Half of the added height goes to each side. A source 1 inch high with a target of 2 gives 48
    // units, so the top line rises by 48 and the bottom line sinks by 48; a smaller target makes
    // this negative and draws the lines together.
    const double extra =
        (settings.targetHeight - (sourceBounds.y1 - sourceBounds.y0)) * INTERNAL_UNITS_PER_INCH /
        2.0;
    topLine = y0 - extra;
    bottomLine = y1 + extra;
    widthFactor = settings.targetWidth / (sourceBounds.x1 - sourceBounds.x0);
}

BRIDGE_EDGE CQZ_MivoFxBridgeWarp::BuildEdge(double line, double offset,
                                            CQZ_MivoPathList* guideList) const {
    BRIDGE_EDGE edge;
    const POINT_2D middle{centreX, line - INTERNAL_UNITS_PER_INCH * offset};
    // A flat edge has no circle, and the formula below would divide by a rise of 0. The three
    // points lie on the line itself, so straight mode finds the same y that EdgeTarget falls back
    // to.
    if (offset == 0.0) {
        edge.centre = {centreX, 0.0};
        edge.radius = 0.0;
        edge.straight[0] = {-kFlatGuideReach, line};
        edge.straight[1] = {0.0, line};
        edge.straight[2] = {kFlatGuideReach, line};
        if (guideList != nullptr) {
            guideList->MoveTo(-kFlatGuideReach, line, END_PATH_NONE);
            guideList->LineTo(kFlatGuideReach, line);
            guideList->EndCurrentPath(END_PATH_NONE);
        }
        return edge;
    }
    // The circle through both corners and the middle: its centre lies on
    // the vertical through the middle, as far from the corner as from the
    // middle.
    const double halfChord = centreX - x0;
    const double rise = line - middle.y;  // 96 x offset
    // Example: x0 = 0, x1 = 192, line = 0 and offset 0.25 give a half chord of 96 and a middle at
    // y = -24. Then cy = (9216 - 576) / 48 = 180 and the radius is 204, which is also the distance
    // from (96, 180) to the corner (0, 0). A negative offset makes the rise negative and puts the
    // centre above the line.
    const double cy = (halfChord * halfChord + line * line - middle.y * middle.y) / (2.0 * rise);
    edge.centre = {centreX, cy};
    edge.radius = std::fabs(middle.y - cy);
    const POINT_2D leftCorner{x0, line};
    const POINT_2D rightCorner{x1, line};
    // The arms run on past the corners, because widening can carry points outside the original
    // box.
    OffsetPointAlongLine(middle, leftCorner, middle, kStraightReach, edge.straight[0]);
    edge.straight[1] = middle;
    OffsetPointAlongLine(middle, rightCorner, middle, kStraightReach, edge.straight[2]);
    if (guideList == nullptr) return edge;
    // The mode only chooses which guide is drawn; the circle and the straight points are both
    // filled in either way.
    if (settings.straightWarp) {
        guideList->MoveTo(edge.straight[0].x, edge.straight[0].y, END_PATH_NONE);
        guideList->LineTo(edge.straight[1].x, edge.straight[1].y);
        guideList->LineTo(edge.straight[2].x, edge.straight[2].y);
        guideList->EndCurrentPath(END_PATH_NONE);
    } else {
        guideList->AddCircle(BOX_2D{centreX - edge.radius, cy - edge.radius,
                                    centreX + edge.radius, cy + edge.radius});
    }
    return edge;
}

bool CQZ_MivoFxBridgeWarp::Apply() {
    ClearResults();
    // Dropped before the checks, so a refused Apply leaves no old guide for BuildResultGroup to
    // show.
    guide.reset();
    ComputeBox();
    if (!(halfHeight > 0.0) || !(halfWidth > 0.0) || !Positive(settings.targetWidth) ||
        !Positive(settings.targetHeight) || !std::isfinite(settings.topOffset) ||
        !std::isfinite(settings.bottomOffset)) {
        // Nothing to measure a point's place between the edges by: the
        // results are the sources, so the design stays as it is.
        CQZ_MivoTranslateCurve identity;
        TranslateEntries(identity);
        return false;
    }
    guide = std::make_unique<CQZ_MivoPathList>();
    // Both edges come before any point is mapped: EdgeTarget uses the radii of both, whichever
    // edge it is asked for.
    top = BuildEdge(topLine, settings.topOffset, guide.get());
    bottom = BuildEdge(bottomLine, settings.bottomOffset, guide.get());
    TranslateEntries(translator);
    return true;
}

double CQZ_MivoFxBridgeWarp::EdgeTarget(const BRIDGE_EDGE& edge, double offset, double line,
                                        double x) const {
    // The reach matters to straight mode, which intersects true segments; the circle test only
    // needs the direction of this vertical line.
    const POINT_2D p1{x, y0 - 2.0 * INTERNAL_UNITS_PER_INCH * top.radius};
    const POINT_2D p2{x, y1 + 2.0 * INTERNAL_UNITS_PER_INCH * bottom.radius};
    std::vector<POINT_2D>& crossings = crossings_;
    // The scratch vector is shared by all calls on this effect, so they must not overlap. Straight
    // mode only appends to it and needs it empty here.
    crossings.clear();
    if (settings.straightWarp) {
        for (int i = 0; i < 2; ++i) {
            POINT_2D crossing{0.0, 0.0};
            if (IntersectLineSegments(p1, p2, edge.straight[i], edge.straight[i + 1], crossing) ==
                1) {
                crossings.push_back(crossing);
            }
        }
    } else {
        IntersectSegmentWithCircle(edge.centre, edge.radius, p1, p2, crossings);
    }
    // A widened point can lie beside the circle. With centre x 96 and radius 204, an x above 300
    // meets nothing and gets the edge's unbent line.
    if (crossings.empty()) return line;
    // A raised edge takes the highest crossing, any other the lowest.
    double target = crossings.front().y;
    for (const POINT_2D& c : crossings) {
        // A circle is met twice: in the example of BuildEdge, x = 96 gives y = -24 and y = 384.
        // The positive offset picks -24, the raised middle; the other crossing is the far side of
        // the circle.
        if (offset > 0.0 ? c.y < target : c.y > target) target = c.y;
    }
    return target;
}

void CQZ_MivoTranslateCurve_BridgeWarp::ComputeCenter() {
    centerX = 0.0;
    centerY = 0.0;
}

void CQZ_MivoTranslateCurve_BridgeWarp::MapPoint(double x, double y, double& outX,
                                                 double& outY) {
    const CQZ_MivoFxBridgeWarp& fx = *effect;
    // Widening comes first, so the edges are measured at the x where the point ends up.
    if (fx.widthFactor != 1.0) x = fx.centreX + (x - fx.centreX) * fx.widthFactor;
    const double ty = fx.EdgeTarget(fx.top, fx.settings.topOffset, fx.topLine, x);
    const double by = fx.EdgeTarget(fx.bottom, fx.settings.bottomOffset, fx.bottomLine, x);
    const double mid = (ty + by) / 2.0;
    const double h2 = (fx.y1 - fx.y0) / 2.0;
    outX = x;
    // Example: a box from 0 to 96 with ty = -48 and by = 96 has mid = 24. A point at y = 24 is
    // halfway from the centre to the top, so it lands at 24 + 0.5 * (-48 - 24) = -12, still a
    // quarter of the way down between the edges.
    if (y < fx.centreY)
        outY = mid + (fx.centreY - y) / h2 * (ty - mid);
    else
        outY = mid + (y - fx.centreY) / h2 * (by - mid);
}

CQZ_MivoObject* CQZ_MivoFxBridgeWarp::BuildResultGroup() {
    CQZ_MivoObject* group = CQZ_MivoFx::BuildResultGroup();
    if (guide == nullptr) return group;
    auto* shape = new CQZ_MivoObjectShape;
    shape->SetPathList(guide.get(), CLONE_NONE);
    shape->fillType = 0;
    // Without a stroke set the guide keeps its plain stroke.
    if (CQZ_UserStrokeSet* strokes = ModelServices().userStrokeSet; strokes != nullptr) {
        DASH_PATTERN* dash = strokes->PatternAt(kGuideDashIndex);
        if (dash != nullptr) shape->SetCustomStroke(dash, true);
    }
    group->AddChild(shape);
    return group;
}

// Keeps the top arc's centre and takes the radius that reaches the bottom corner. With centre (96,
// 180), x0 = 0 and bottomLine = 108, r is 120, the apex lies at y = 60 and the offset becomes 48 /
// 96 = 0.5.
void CQZ_MivoFxBridgeWarp::SyncBottomOffset() {
    if (settings.straightWarp) {
        settings.bottomOffset = settings.topOffset;
        return;
    }
    if (settings.topOffset == 0.0) {
        settings.bottomOffset = 0.0;
        return;
    }
    // The settings may have changed since the last Apply, so the box fields are derived again
    // before the arc is built from them.
    ComputeBox();
    const BRIDGE_EDGE arc = BuildEdge(topLine, settings.topOffset, nullptr);
    const double r = std::hypot(x0 - arc.centre.x, bottomLine - arc.centre.y);
    const double apex = settings.topOffset >= 0.0 ? arc.centre.y - r : arc.centre.y + r;
    settings.bottomOffset = (bottomLine - apex) / INTERNAL_UNITS_PER_INCH;
}

void CQZ_MivoFxBridgeWarp::SyncTopOffset() {
    if (settings.straightWarp) {
        settings.topOffset = settings.bottomOffset;
        return;
    }
    if (settings.bottomOffset == 0.0) {
        settings.topOffset = 0.0;
        return;
    }
    ComputeBox();
    const BRIDGE_EDGE arc = BuildEdge(bottomLine, settings.bottomOffset, nullptr);
    const double r = std::hypot(x0 - arc.centre.x, topLine - arc.centre.y);
    // A raised arc has its centre below it, so its apex is r above the centre; a sunk one is the
    // mirror case.
    const double apex = settings.bottomOffset >= 0.0 ? arc.centre.y - r : arc.centre.y + r;
    settings.topOffset = (topLine - apex) / INTERNAL_UNITS_PER_INCH;
}
