// The shape tools' outlines.
#include "tools/shape/shape_outlines.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/prefs/preferences.h"
#include "geometry/math/point_2d.h"
#include "geometry/path/path_list.h"
#include "geometry/units.h"

namespace {

constexpr double kUnits = INTERNAL_UNITS_PER_INCH;
constexpr double kCentre = 48;  // the one-inch circle's centre and radius
constexpr double kRadius = 48;
// The smallest step of a diverging spiral (internal units).
constexpr double kMinimumSpiralStep = 0.0002;

// A closed path through the vertices at the angles k × turn.
template <typename RadiusOf>
void AddRegularOutline(CQZ_MivoPathList& list, std::int32_t count, double turn, RadiusOf radius) {
    for (std::int32_t k = 0; k < count; ++k) {
        const double angle = turn * k;
        const double x = kCentre + radius(k) * std::cos(angle);
        const double y = kCentre + radius(k) * std::sin(angle);
        if (k == 0) {
            list.MoveTo(x, y, END_PATH_DETECT_CLOSED);
        } else {
            list.LineTo(x, y);
        }
    }
    list.EndCurrentPath(END_PATH_CLOSE);
}

}  // namespace

void AddPolygonOutline(CQZ_MivoPathList& list, std::int32_t corners) {
    if (corners <= 0) return;
    const std::int32_t n = std::min(corners, kShapeMaxCorners);
    AddRegularOutline(list, n, 2 * std::numbers::pi / n, [](std::int32_t) { return kRadius; });
}

void AddStarOutline(CQZ_MivoPathList& list, std::int32_t points, double ratio) {
    if (points <= 0) return;
    const std::int32_t n = std::min(points, kShapeMaxCorners);
    AddRegularOutline(list, 2 * n, std::numbers::pi / n,
                      [ratio](std::int32_t k) { return k % 2 == 0 ? kRadius : kRadius * ratio; });
}

ARROW_SHAPE_OPTIONS CurrentArrowOptions() {
    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    ARROW_SHAPE_OPTIONS options;
    options.fixedWidth = prefs.arrowFlag;
    options.width = prefs.arrowValues[0];
    options.headLength = prefs.arrowValues[1];
    options.headPercent = prefs.arrowValues[2];
    options.shaftWidth = prefs.arrowValues[3];
    options.shaftPercent = prefs.arrowValues[4];
    options.headMode = prefs.arrowCounts[0];
    options.shaftMode = prefs.arrowCounts[1];
    return options;
}

void AddArrowOutline(CQZ_MivoPathList& list, double x0, double y0, double x1, double y1,
                     const ARROW_SHAPE_OPTIONS& options) {
    const double width = options.fixedWidth ? options.width : x1 - x0;
    const double head =
        options.headMode == 1 ? (y1 - y0) * options.headPercent / 100 : options.headLength;
    const double shaft =
        options.shaftMode == 1 ? width * options.shaftPercent / 100 : options.shaftWidth;
    const double shaftLength = (y1 - y0) - head;
    list.EndCurrentPath(END_PATH_DETECT_CLOSED);
    list.MoveTo(x0 * kUnits, y0 * kUnits, END_PATH_NONE);
    list.LineTo((x0 + width / 2) * kUnits, (y0 + head) * kUnits);
    if (shaftLength != 0) {
        list.LineTo((x0 + shaft / 2) * kUnits, (y0 + head) * kUnits);
        list.LineTo((x0 + shaft / 2) * kUnits, y1 * kUnits);
        list.LineTo((x0 - shaft / 2) * kUnits, y1 * kUnits);
        list.LineTo((x0 - shaft / 2) * kUnits, (y0 + head) * kUnits);
    }
    list.LineTo((x0 - width / 2) * kUnits, (y0 + head) * kUnits);
    list.EndCurrentPath(END_PATH_CLOSE);
}

SPIRAL_SHAPE_OPTIONS CurrentSpiralOptions() {
    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    SPIRAL_SHAPE_OPTIONS options;
    options.turns = prefs.spiralValues[0];
    options.divergence = prefs.spiralValues[1];
    options.innerRadius = prefs.spiralValues[2];
    options.clockwise = prefs.spiralFlag;
    return options;
}

SPIRAL_BUILD AddSpiralOutline(CQZ_MivoPathList& list, double startX, double startY, double lastX,
                              double lastY, const SPIRAL_SHAPE_OPTIONS& options) {
    SPIRAL_BUILD build;
    const double turns =
        std::isfinite(options.turns) ? std::clamp(options.turns, 0.0, kSpiralMaxTurns) : 0.0;
    const double cx = startX * kUnits, cy = startY * kUnits;
    const double outer = std::hypot(lastX - startX, lastY - startY) * kUnits;
    const double stepCount = turns * 360;
    if (!(stepCount > 0) || !std::isfinite(outer)) return build;
    double step = outer / stepCount;
    const double inner = options.innerRadius * kUnits;
    double heading = std::numbers::pi / 2 - std::atan2(lastY - startY, lastX - startX);
    const double turn = (options.clockwise ? -1.0 : 1.0) * std::numbers::pi / 180;
    std::vector<POINT_2D> points;
    double rho = 0;
    if (options.divergence == 1) {
        for (std::int64_t i = 0; i < stepCount; ++i) {
            const double x = cx + rho * std::sin(heading), y = cy + rho * std::cos(heading);
            rho += step;
            if (rho >= inner) points.push_back(POINT_2D{x, y});
            heading += turn;
            ++build.steps;
        }
    } else {
        const double growth = (options.divergence - 1) / ((turns + 1) * 1000000);
        std::int64_t i = 0;
        double distance = 0;
        do {
            const double x = cx + rho * std::sin(heading), y = cy + rho * std::cos(heading);
            rho += step;
            step += static_cast<double>(i) * growth;
            if (!(step > kMinimumSpiralStep)) step = kMinimumSpiralStep;
            ++i;
            if (rho >= inner) points.push_back(POINT_2D{x, y});
            heading += turn;
            distance = std::hypot(x - cx, y - cy);
        } while (!(distance > outer));
        build.steps = i;
        build.rotation = static_cast<double>(i % 360);
    }
    // The diverging spiral is turned about its centre, counter-clockwise on
    // screen, into the points themselves (a rebuild must not add turns).
    const double a = build.rotation * std::numbers::pi / 180;
    const double c = std::cos(a), s = std::sin(a);
    for (std::size_t k = 0; k < points.size(); ++k) {
        const double dx = points[k].x - cx, dy = points[k].y - cy;
        const double x = cx + dx * c + dy * s, y = cy - dx * s + dy * c;
        if (k == 0) {
            list.MoveTo(x, y, END_PATH_DETECT_CLOSED);
        } else {
            list.LineTo(x, y);
        }
    }
    build.points = static_cast<std::int64_t>(points.size());
    if (!points.empty()) list.EndCurrentPath(END_PATH_NONE);
    return build;
}
