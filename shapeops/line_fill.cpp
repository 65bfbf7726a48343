// Line fills: hatching, contours, gradient lines and circles, rays.
#include "shapeops/line_fill.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "geometry/math/box_2d.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "geometry/units.h"
#include "model/kinds/shape.h"
#include "model/object/appearance_types.h"
#include "model/object/object.h"
#include "model/object/transform_flags.h"
#include "shapeops/clipper_bridge.h"
#include "shapeops/object_offset.h"

namespace {

// Draws an object's area as open lines, circles or rays, or as repeated insets of its outline.
// BuildLineFill checks the settings, writes the bounds into them and calls the generator for the
// kind; then it passes on the appearance. Apart from contours, the generators draw past the bounds
// and let ClipToObject trim the result to the object. They share the settings: the bounds must be
// set before any generator runs, and the gradient kinds fill gradientSteps before reading it.
// Bounds are in internal units, while spacing, offsets and gradient lengths are scaled by kUnits.
constexpr double kUnits = INTERNAL_UNITS_PER_INCH;
constexpr double kDegrees = M_PI / 180.0;
// Ends the contour loop even when the insets have not run out by then.
constexpr int kMostContourPasses = 10000;

double Width(const LINE_FILL_SETTINGS& s) {
    return s.boundsRight - s.boundsLeft;
}
double Height(const LINE_FILL_SETTINGS& s) {
    return s.boundsBottom - s.boundsTop;
}

void AddLine(CQZ_MivoObjectShape& shape, double x0, double y0, double x1, double y1) {
    auto* path = new BEZIER_PATH;
    path->MoveTo(x0, y0);
    path->LineTo(x1, y1);
    shape.outline.AddPath(path);
}

// The lines kept inside the object's closed outline; the lines go.
CQZ_MivoObjectShape* ClipToObject(std::unique_ptr<CQZ_MivoObjectShape> lines,
                                  CQZ_MivoObject* object) {
    // Nothing to clip means no result, so callers get null rather than an empty shape.
    if (lines == nullptr || lines->outline.paths.empty()) return nullptr;
    lines->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return ClipperBooleanPair(lines.get(), object, CLIPPER_PAIR_INTERSECTION, false);
}

// Centre of rays and circles: the origin corner moved by the offset.
POINT_2D OriginOf(const LINE_FILL_SETTINGS& s) {
    // An origin that is none of the four corners keeps this centre. The offset is added in each
    // case, and a positive originY moves down, since top is the smaller y.
    POINT_2D centre{(s.boundsLeft + s.boundsRight) / 2.0, (s.boundsTop + s.boundsBottom) / 2.0};
    switch (s.origin) {
    case LINE_FILL_ORIGIN_TOP_LEFT: centre = {s.boundsLeft, s.boundsTop}; break;
    case LINE_FILL_ORIGIN_TOP_RIGHT: centre = {s.boundsRight, s.boundsTop}; break;
    case LINE_FILL_ORIGIN_BOTTOM_LEFT: centre = {s.boundsLeft, s.boundsBottom}; break;
    case LINE_FILL_ORIGIN_BOTTOM_RIGHT: centre = {s.boundsRight, s.boundsBottom}; break;
    default: break;
    }
    return {centre.x + s.originX * kUnits, centre.y + s.originY * kUnits};
}

}  // namespace

// Fits a whole number of gaps into the height by widening (mode 2), narrowing (mode 1) or the
// smaller change of the two (mode 0). Height 100 with s = 30 could widen by 3.33 to make 3 gaps or
// narrow by 5 to make 4; with a tolerance of 50 percent both are allowed and 33.33 wins.
double AdjustedLineFillSpacing(const LINE_FILL_SETTINGS& settings, double height, double s) {
    if (!settings.adjustSpacing) return s;
    const double p = settings.adjustTolerance / 100.0;
    bool widen = false, narrow = false;
    double u = 0.0, t = 0.0;
    if (settings.adjustMode == 0 || settings.adjustMode == 2) {
        const double k = std::floor(height / s);
        // With k below 1 the spacing exceeds the height, and dividing by k would be a division by
        // zero.
        u = k < 1.0 ? height - k * s : (height - k * s) / k;
        widen = p >= u / s;
    }
    if (settings.adjustMode == 0 || settings.adjustMode == 1) {
        const double k = std::floor(height / s) + 1.0;
        t = (k * s - height) / k;
        narrow = p >= t / s;
    }
    // A tie goes to the narrower spacing.
    if (widen && narrow) return std::fabs(t) <= std::fabs(u) ? s - t : s + u;
    if (narrow) return s - t;
    if (widen) return s + u;
    return s;
}

CQZ_MivoObjectShape* LineFillParallelLines(const LINE_FILL_SETTINGS& settings,
                                           CQZ_MivoObject* object, double angle) {
    const double x0 = settings.boundsLeft, x1 = settings.boundsRight;
    const double y0 = settings.boundsTop, y1 = settings.boundsBottom;
    const double W = x1 - x0, H = y1 - y0;
    const double D = std::sqrt(W * W + H * H);
    const double s = AdjustedLineFillSpacing(settings, H, settings.spacing * kUnits);
    if (!(s > 0.0) || !std::isfinite(D)) return nullptr;
    // The margins make a square of side D + 40 about the centre, so the bounds stay covered at any
    // angle. Bounds of 300 by 400 have D = 500 and margins of 120 and 70.
    const double marginX = (D + 40.0 - W) / 2.0;
    const double m = (D + 40.0 - H) / 2.0;
    // The number of lines is limited before a path is allocated.
    if ((D + 40.0) / s > kMostLineFillLines) return nullptr;
    double left = x0 - marginX, right = x1 + marginX;
    if (settings.reverse) std::swap(left, right);
    const double yEnd = y1 + m;
    // Uncentred lines are counted back from the top edge so that one falls on y0: m = 70 and s =
    // 30 start at y0 - 60.
    double y = y0 - std::floor(m / s) * s;
    if (settings.centered) {
        const double yStart = y0 - m;
        const double band = yEnd - yStart;
        // Centred lines share the leftover between both ends: a band of 540 with s = 50 leaves 40,
        // so the first line lies 20 in. The shift is cut to a whole unit.
        y = yStart + std::trunc((band - std::floor(band / s) * s) / 2.0);
    }
    auto lines = std::make_unique<CQZ_MivoObjectShape>();
    // Alternating lines form one zigzag path. Its connecting segments run in the side margins,
    // outside the bounds.
    if (settings.alternate) {
        auto* path = new BEZIER_PATH;
        bool forward = true, first = true;
        for (; y < yEnd; y += s) {
            const double from = forward ? left : right, to = forward ? right : left;
            if (first) {
                path->MoveTo(from, y);
                first = false;
            } else {
                path->LineTo(from, y);  // the connecting segment
            }
            path->LineTo(to, y);
            forward = !forward;
        }
        lines->outline.AddPath(path);
        // The loop stops short of yEnd, so a line that falls exactly on it is added here.
        if (!settings.centered && y == yEnd) AddLine(*lines, left, y, right, y);
    } else {
        for (; y < yEnd; y += s) {
            double at = y;
            // A line within one unit of the top or bottom edge is moved to one unit inside, so
            // that it does not run along the edge: with y0 = 100, a line at 100.4 goes to 101.
            if (std::fabs(at - y0) < 1.0) at = y0 + 1.0;
            if (std::fabs(at - y1) < 1.0) at = y1 - 1.0;
            AddLine(*lines, left, at, right, at);
        }
        if (!settings.centered && y == yEnd && yEnd != y1) AddLine(*lines, left, y, right, y);
    }
    lines->ApplyIdentityPathTransform(TRANSFORM_NONE);
    if (angle != 0.0) {
        // The pivot takes inches, unlike the bounds, hence the division.
        lines->SetPivot((x0 + x1) / 2.0 / kUnits, (y0 + y1) / 2.0 / kUnits);
        lines->Rotate(angle, angle, TRANSFORM_COMMIT);
    }
    return ClipToObject(std::move(lines), object);
}

CQZ_MivoObjectShape* LineFillHatch(LINE_FILL_SETTINGS& settings, CQZ_MivoObject* object) {
    const int c = settings.crosshatch;
    // c counts the extra directions, spread evenly over a half turn: 1 gives steps of 90 degrees,
    // 2 gives steps of 60.
    const double step = c == 0 ? 0.0 : 180.0 / (c + 1);
    auto result = std::make_unique<CQZ_MivoObjectShape>();
    for (int i = 0; i <= c; ++i) {
        std::unique_ptr<CQZ_MivoObjectShape> lines(
            LineFillParallelLines(settings, object, settings.angle + i * step));
        // A direction that yields nothing is passed over; the hatch fails only if all of them do.
        if (lines != nullptr) result->outline.CopyFrom(&lines->outline, CLONE_NONE);
    }
    if (result->outline.paths.empty()) return nullptr;
    return result.release();
}

CQZ_MivoObjectShape* LineFillContours(LINE_FILL_SETTINGS& settings, CQZ_MivoObject* object) {
    const double s = settings.spacing * kUnits;
    const double H = Height(settings);
    auto result = std::make_unique<CQZ_MivoObjectShape>();
    std::unique_ptr<CQZ_MivoObjectShape> previous;
    double distance = -s;
    bool last = false;
    for (int pass = 0; pass < kMostContourPasses && !last; ++pass) {
        // When one spacing is more than half the height but within the tolerance of it, a single
        // ring is set just short of the middle: H = 100, s = 60 and 50 percent give a distance of
        // -49.5.
        if (settings.adjustSpacing && H / 2.0 < s &&
            s - H / 2.0 <= settings.adjustTolerance / 100.0 * s) {
            distance = -H / 2.0 + 0.5;
            last = true;
        }
        CQZ_MivoObjectUtilsOffset offset;
        // The first pass insets the object, later ones the ring before, so the same distance each
        // time moves the rings evenly inward.
        offset.AddObject(previous != nullptr ? previous.get() : object, LEAVES_ALL);
        OFFSET_SETTINGS inset;
        inset.distance = distance;
        std::unique_ptr<CQZ_MivoObjectShape> next(offset.OffsetPaths(inset));
        // The loop normally ends here, once the inset has used up the shape.
        if (next == nullptr || next->outline.CountNodes() < 2) break;
        result->outline.CopyFrom(&next->outline, CLONE_NONE);
        previous = std::move(next);
    }
    if (result->outline.paths.empty()) return nullptr;
    return result.release();
}

bool BuildGradientSteps(LINE_FILL_SETTINGS& settings, double length) {
    std::vector<double>& steps = settings.gradientSteps;
    steps.assign(1, 0.0);
    if (!(length > 0.0)) return true;
    // e is chosen so that e * e / (4 * length) is the first step; raising e by a constant h then
    // widens the steps. With length 100, a first step of 1 and growth 50, e runs 20, 28, 36 and
    // the steps are 1, 1.96, 3.24. Growth 0 keeps them equal.
    double e = std::sqrt(kUnits * settings.gradientStart * 4.0 * length);
    const double whole = std::floor(length / e);
    const double h = whole >= 1.0 ? (settings.gradientGrowth / 100.0) * (length - e) / whole : 0.0;
    double sum = 0.0;
    // The step that reaches the length is kept whole, so the sum may end beyond it.
    while (sum < length) {
        if (static_cast<std::int32_t>(steps.size()) > kMostLineFillLines) return false;
        const double step = e * e / (4.0 * length);
        steps.push_back(step);
        sum += step;
        e += h;
    }
    std::sort(steps.begin(), steps.end());
    return true;
}

void LineFillGradientLines(const LINE_FILL_SETTINGS& settings, CQZ_MivoObjectShape& shape,
                           const POINT_2D& start, const POINT_2D& direction) {
    const double W = Width(settings), H = Height(settings);
    const double R = std::sqrt(W * W + H * H) + 20.0;
    const POINT_2D across{-direction.y, direction.x};
    // The leading 0 in gradientSteps puts the first line on the start point itself.
    double sum = 0.0;
    for (double step : settings.gradientSteps) {
        sum += step;
        const POINT_2D at{start.x + sum * direction.x, start.y + sum * direction.y};
        AddLine(shape, at.x - R * across.x, at.y - R * across.y, at.x + R * across.x,
                at.y + R * across.y);
    }
}

CQZ_MivoObjectShape* LineFillLinearGradient(LINE_FILL_SETTINGS& settings, CQZ_MivoObject* object) {
    // The direction leaves the corner behind it into the bounds; at 0
    // degrees it runs up from the bottom left, so the lines lie flat.
    const double theta = settings.angle * kDegrees;
    POINT_2D direction{std::sin(theta), -std::cos(theta)};
    // Rounding leaves a tiny sine or cosine at right angles, and its sign would pick the corner.
    // At 270 degrees direction.y comes out just above 0 and would start from the top instead of
    // the bottom.
    if (std::fabs(direction.x) < 1e-12) direction.x = 0.0;
    if (std::fabs(direction.y) < 1e-12) direction.y = 0.0;
    const POINT_2D start{direction.x >= 0.0 ? settings.boundsLeft : settings.boundsRight,
                         direction.y <= 0.0 ? settings.boundsBottom : settings.boundsTop};
    if (!BuildGradientSteps(settings, settings.gradientLength * kUnits)) return nullptr;
    auto lines = std::make_unique<CQZ_MivoObjectShape>();
    LineFillGradientLines(settings, *lines, start, direction);
    return ClipToObject(std::move(lines), object);
}

CQZ_MivoObjectShape* LineFillCircles(LINE_FILL_SETTINGS& settings, CQZ_MivoObject* object) {
    if (!BuildGradientSteps(settings, settings.gradientLength * kUnits)) return nullptr;
    const POINT_2D centre = OriginOf(settings);
    auto circles = std::make_unique<CQZ_MivoObjectShape>();
    double radius = 0.0;
    for (double step : settings.gradientSteps) {
        radius += step;
        // The leading 0 step has no circle; with a gradient length of 0 there is none at all.
        if (!(radius > 0.0)) continue;
        // Left open, so that the clip keeps its arcs.
        auto* path = new BEZIER_PATH;
        path->AddCircle(
            BOX_2D{centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius});
        path->closed = 0;
        circles->outline.AddPath(path);
    }
    return ClipToObject(std::move(circles), object);
}

CQZ_MivoObjectShape* LineFillRays(LINE_FILL_SETTINGS& settings, CQZ_MivoObject* object) {
    if (settings.angle == 0.0) return nullptr;
    const POINT_2D centre = OriginOf(settings);
    const double W = Width(settings), H = Height(settings);
    // The offset's length is added so that rays still cross the bounds when their centre has been
    // moved away.
    const double length = std::sqrt(W * W + H * H) + 40.0 +
                          std::hypot(settings.originX * kUnits, settings.originY * kUnits);
    // The angle is the step between rays: 15 gives 24 rays, and 50 gives 7, the last at 350
    // degrees.
    const double count = std::floor(360.0 / settings.angle);
    if (!(count >= 1.0) || count > kMostLineFillLines) return nullptr;
    auto rays = std::make_unique<CQZ_MivoObjectShape>();
    for (int i = 0; i < static_cast<int>(count); ++i) {
        // The first ray lies at one step, not at 0. Subtracting the sine makes angles run
        // counterclockwise with y down, so 90 degrees points up.
        const double a = (i + 1) * settings.angle * kDegrees;
        AddLine(*rays, centre.x, centre.y, centre.x + length * std::cos(a),
                centre.y - length * std::sin(a));
    }
    return ClipToObject(std::move(rays), object);
}

CQZ_MivoObjectShape* BuildLineFill(LINE_FILL_SETTINGS& settings, CQZ_MivoObject* object,
                                   CQZ_MivoObject* reference) {
    if (object == nullptr || !ValidLineFillSettings(settings)) return nullptr;
    // With a reference, its box sets where the lines fall, while the clip still uses the object.
    const BOX_2D bounds =
        reference != nullptr && !settings.ownBounds ? reference->GetBounds() : object->GetBounds();
    settings.boundsLeft = bounds.x0;
    settings.boundsRight = bounds.x1;
    settings.boundsTop = bounds.y0;
    settings.boundsBottom = bounds.y1;
    std::unique_ptr<CQZ_MivoObjectShape> result;
    switch (settings.kind) {
    case LINE_FILL_CONTOURS: result.reset(LineFillContours(settings, object)); break;
    case LINE_FILL_GRADIENT_LINES: result.reset(LineFillLinearGradient(settings, object)); break;
    case LINE_FILL_GRADIENT_CIRCLES: result.reset(LineFillCircles(settings, object)); break;
    case LINE_FILL_PARALLEL: result.reset(LineFillHatch(settings, object)); break;
    case LINE_FILL_RAYS: result.reset(LineFillRays(settings, object)); break;
    default: return nullptr;
    }
    // A failed build leaves the object's appearance alone, though the bounds in the settings have
    // already changed.
    if (result == nullptr) return nullptr;
    if (settings.keepOutline) result->outline.CopyFrom(&object->outline, CLONE_NONE);
    // An object without a stroke takes its fill colour as one; an existing stroke is kept. This
    // has to come before the appearance is copied, which gives the lines their colour, and before
    // the fill is removed, while its colour can still be read.
    if (object->strokeType == STROKE_TYPE_NONE) {
        CQZ_Color fill;
        object->GetFillColor(fill);
        object->SetStrokeType(STROKE_TYPE_COLOR);
        object->SetStrokeColor(fill);
    }
    object->CopyAppearanceTo(result.get());
    object->SetFillType(FILL_TYPE_NONE);
    // Cleared after the copy, so that a fill brought over with the appearance does not stay on the
    // lines.
    result->SetFillType(FILL_TYPE_NONE);
    result->owner = object;
    return result.release();
}
