/*
 * Keeps a gradient's colour stops in offset order and its three point sets in step with its
 * transform. Placing calls write the base set and bring the applied and drawn sets along, apart
 * from the radius points of a linear gradient. ApplyMatrix then moves drawn away from applied
 * until a commit, and BakeTransform makes drawn the new base. SaveState and RestoreState bracket
 * an edit through one saved slot, so a second save replaces the first. Drawing reads the drawn
 * set, while Equals compares only base.
 */
#include "model/render/gradient.h"

#include <algorithm>
#include <cmath>

#include "geometry/math/saturated_int.h"
#include "model/object/color_values.h"

namespace {

int32_t g_gradientIdCounter = 0;

const CQZ_Color kBlack = MakeRgbColor(0.0, 0.0, 0.0);
const CQZ_Color kWhite = MakeRgbColor(1.0, 1.0, 1.0);

POINT_2D MapPoint(const POINT_2D& p, const MATRIX_3X3& m) {
    return POINT_2D{p.x * m.m[0][0] + p.y * m.m[1][0] + m.m[2][0],
                    p.x * m.m[0][1] + p.y * m.m[1][1] + m.m[2][1]};
}

bool SamePoints(const POINT_2D& a, const POINT_2D& b) {
    return a.x == b.x && a.y == b.y;
}

uint32_t ColorRefOf(CQZ_Color color) {
    return color.ToColorRef();  // a copy: a CMYK master refreshes its RGB form
}

// One channel of the 8-bit step between two stop colours, as a byte in place.
uint32_t BlendChannel(uint32_t from, uint32_t to, int shift, double t) {
    const int a = static_cast<int>((from >> shift) & 0xFFu);
    const int b = static_cast<int>((to >> shift) & 0xFFu);
    // The step is cut toward zero, so direction matters: halfway from 0 to 255 gives 127, and
    // halfway from 255 to 0 gives 128. With t in 0..1 the sum stays between the two bytes and
    // cannot spill into a neighbouring channel.
    return static_cast<uint32_t>(a + static_cast<int>((b - a) * t)) << shift;
}

}  // namespace

GRADIENT_POINTS GRADIENT_POINTS::Mapped(const MATRIX_3X3& matrix) const {
    return GRADIENT_POINTS{MapPoint(start, matrix), MapPoint(end, matrix),
                           MapPoint(radius1, matrix), MapPoint(radius2, matrix),
                           MapPoint(radius2Across, matrix)};
}

RADIAL_GRADIENT_FRAME RadialGradientFrame(const GRADIENT_POINTS& points, bool elliptical) {
    RADIAL_GRADIENT_FRAME frame;
    const double ux = points.radius2.x - points.end.x, uy = points.radius2.y - points.end.y;
    const double vx = points.radius2Across.x - points.end.x;
    const double vy = points.radius2Across.y - points.end.y;
    const double det = ux * vy - uy * vx;
    const double scale = std::hypot(ux, uy) * std::hypot(vx, vy);
    // det is the product of the axis lengths and the sine of their angle, so the test depends on
    // the angle and not on the size. The negated comparison also catches an axis of length 0 (0 >
    // 0 is false) and NaN.
    if (!elliptical || !(std::fabs(det) > 1e-9 * scale) || !std::isfinite(det)) {
        frame.innerX = points.start.x, frame.innerY = points.start.y;
        frame.innerRadius =
            std::hypot(points.radius1.x - points.start.x, points.radius1.y - points.start.y);
        frame.outerX = points.end.x, frame.outerY = points.end.y;
        frame.outerRadius = std::hypot(ux, uy);
        return frame;
    }
    // The outer ellipse is the frame's unit circle about its origin.
    const double m[6] = {ux, uy, vx, vy, points.end.x, points.end.y};
    // Frame point (1, 0) lands on radius2, (0, 1) on radius2Across, and the origin on end.
    std::copy(m, m + 6, frame.matrix);
    const auto inFrame = [&](const POINT_2D& p, double& x, double& y) {
        const double dx = p.x - points.end.x, dy = p.y - points.end.y;
        // The inverse of that matrix by Cramer's rule; the flatness test above keeps det from
        // being 0. With axes (2, 0) and (0, 1) about the origin, the point (2, 0) comes out as (1,
        // 0).
        x = (vy * dx - vx * dy) / det;
        y = (ux * dy - uy * dx) / det;
    };
    double rx, ry;
    inFrame(points.start, frame.innerX, frame.innerY);
    inFrame(points.radius1, rx, ry);
    frame.innerRadius = std::hypot(rx - frame.innerX, ry - frame.innerY);
    frame.outerRadius = 1.0;
    return frame;
}

CQZ_MivoGradient::CQZ_MivoGradient(bool builtInPreset)
    : id(++g_gradientIdCounter), builtIn(builtInPreset) {
    ClearStops();
    AddStop(0.0f, kBlack, 1.0f);
    AddStop(1.0f, kWhite, 1.0f);
}

CQZ_MivoGradient::~CQZ_MivoGradient() = default;

void CQZ_MivoGradient::ClearStops() {
    stops.clear();
}

// Each stop has its own heap allocation, so pointers handed out earlier stay valid while the
// vector grows and sorts. The stable sort puts the new stop after others at the same offset.
GRADIENT_STOP* CQZ_MivoGradient::AppendSorted(std::unique_ptr<GRADIENT_STOP> stop) {
    GRADIENT_STOP* added = stop.get();
    stops.push_back(std::move(stop));
    std::stable_sort(stops.begin(), stops.end(),
                     [](const auto& a, const auto& b) { return a->offset < b->offset; });
    return added;
}

GRADIENT_STOP* CQZ_MivoGradient::AddStop(float offset, const CQZ_Color& color, float opacity) {
    if (std::isnan(offset)) offset = 0.0f;  // keeps the offset order a strict one
    for (const auto& stop : stops) {
        if (stop->offset == offset) {
            stop->color = color;
            stop->opacity = opacity;
            return stop.get();
        }
    }
    return AppendSorted(std::make_unique<GRADIENT_STOP>(GRADIENT_STOP{offset, color, opacity}));
}

GRADIENT_STOP* CQZ_MivoGradient::InsertStopAt(float offset) {
    if (std::isnan(offset)) offset = 0.0f;
    CQZ_Color color = kBlack;
    if (!stops.empty()) {
        // Beyond either end the ramp holds its end colour. These two tests also guarantee that the
        // search below finds a stop that is neither the first nor past the last.
        if (offset <= stops.front()->offset) {
            color = stops.front()->color;
        } else if (offset >= stops.back()->offset) {
            color = stops.back()->color;
        } else {
            const auto after = std::find_if(stops.begin(), stops.end(),
                                            [&](const auto& s) { return s->offset >= offset; });
            const GRADIENT_STOP& s1 = **(after - 1);
            const GRADIENT_STOP& s2 = **after;
            const uint32_t c1 = ColorRefOf(s1.color);
            const uint32_t c2 = ColorRefOf(s2.color);
            // s1 lies strictly before the offset and s2 at or after it, so the divisor is above 0.
            // At 0.25 between black at 0 and white at 1, each channel becomes 63 (63.75 cut).
            const double t = (offset - s1.offset) / (s2.offset - s1.offset);
            color = ColorFromColorRef(BlendChannel(c1, c2, 0, t) | BlendChannel(c1, c2, 8, t) |
                                      BlendChannel(c1, c2, 16, t));
        }
    }
    return AppendSorted(std::make_unique<GRADIENT_STOP>(GRADIENT_STOP{offset, color, 1.0f}));
}

GRADIENT_STOP* CQZ_MivoGradient::RemoveStop(GRADIENT_STOP* stop) {
    GRADIENT_STOP* first = stops.empty() ? nullptr : stops.front().get();
    if (stops.size() <= 2) return first;
    const auto found =
        std::find_if(stops.begin(), stops.end(), [&](const auto& s) { return s.get() == stop; });
    if (found == stops.end()) return first;
    // Taken before the erase, which invalidates the iterator. The erase also destroys the stop, so
    // callers must go on with the returned pointer instead of the one they passed.
    const auto index = found - stops.begin();
    stops.erase(found);
    return index == 0 ? stops.front().get() : stops[index - 1].get();
}

void CQZ_MivoGradient::ReverseStops() {
    for (const auto& stop : stops) stop->offset = 1.0f - stop->offset;
    // Mirroring turns ascending offsets into descending ones, so reversing the list restores the
    // order without a sort: 0, 0.2, 1 become 1, 0.8, 0 and then 0, 0.8, 1.
    std::reverse(stops.begin(), stops.end());
}

void CQZ_MivoGradient::CopyFrom(const CQZ_MivoGradient& other) {
    // Without this a self-copy would clear the very stops it is about to read.
    if (&other == this) return;
    transform = other.transform;
    secondMatrix = other.secondMatrix;
    ClearStops();
    for (const auto& stop : other.stops) AddStop(stop->offset, stop->color, stop->opacity);
    type = other.type;
    elliptical = other.elliptical;
    geometry = other.geometry;
    name = other.name;
    // The copy takes over the id as well, so both gradients carry the same one afterwards.
    id = other.id;
    builtIn = other.builtIn;
    file.Assign(other.file);
}

bool CQZ_MivoGradient::Equals(const CQZ_MivoGradient& other) const {
    const GRADIENT_POINTS& a = geometry.base;
    const GRADIENT_POINTS& b = other.geometry.base;
    if (stops.size() != other.stops.size() || type != other.type || !SamePoints(a.start, b.start) ||
        !SamePoints(a.end, b.end)) {
        return false;
    }
    // A linear gradient may hold leftover radius points, which must not make two equal ramps
    // differ.
    if (type == GRADIENT_RADIAL &&
        (!SamePoints(a.radius1, b.radius1) || !SamePoints(a.radius2, b.radius2) ||
         elliptical != other.elliptical ||
         (elliptical && !SamePoints(a.radius2Across, b.radius2Across)))) {
        return false;
    }
    for (std::size_t i = 0; i < stops.size(); ++i) {
        const GRADIENT_STOP& s = *stops[i];
        const GRADIENT_STOP& t = *other.stops[i];
        // Colours held in different models count as different, whatever they look like.
        if (s.offset != t.offset || s.color.model != t.color.model ||
            s.color.IsDifferent(t.color) || s.opacity != t.opacity) {
            return false;
        }
    }
    return true;
}

void CQZ_MivoGradient::SetImportGeometry(double x1, double y1, double r1, double x2, double y2,
                                         double r2) {
    // Radii become rim points: radius1 and radius2 lie to the right of their centres,
    // radius2Across at r2 along y. A circle at (10, 20) with r2 = 5 gives (15, 20) and (10, 25).
    geometry.SetAll(GRADIENT_POINTS{{x1, y1}, {x2, y2}, {x1 + r1, y1}, {x2 + r2, y2}, {x2, y2 + r2}});
    elliptical = false;
}

void CQZ_MivoGradient::SetImportEllipse(const GRADIENT_POINTS& points) {
    geometry.SetAll(points);
    elliptical = true;
}

void CQZ_MivoGradient::SetEndPoints(double x0, double y0, double x1, double y1) {
    const POINT_2D from{x0 * 96.0, y0 * 96.0};
    const POINT_2D to{x1 * 96.0, y1 * 96.0};
    elliptical = false;
    if (type == GRADIENT_RADIAL) {
        // The drag runs from the common centre to the outer rim; radius1 on the centre makes the
        // inner radius 0.
        geometry.SetAll(GRADIENT_POINTS{from, from, from, to, from});
    } else {
        // The radius points stay as they were in every set.
        for (GRADIENT_POINTS* set : {&geometry.applied, &geometry.drawn, &geometry.base}) {
            set->start = from;
            set->end = to;
        }
    }
    transform = MATRIX_3X3::Identity();
}

void CQZ_MivoGradient::FitToCorners(double x0, double y0, double x1, int64_t halfWidth,
                                    int64_t halfHeight) {
    GRADIENT_POINTS& base = geometry.base;
    const double midY = y0 + static_cast<double>(halfHeight);
    if (type == GRADIENT_RADIAL) {
        const POINT_2D centre{x0 + static_cast<double>(halfWidth), midY};
        base.start = base.end = base.radius1 = base.radius2Across = centre;
        base.radius2 = POINT_2D{x1, midY};
        elliptical = false;
    } else {
        base.start = POINT_2D{x0, midY};
        base.end = POINT_2D{x1, midY};
    }
    // Copies the whole base set, so a linear gradient's old base radius points go into the other
    // two sets too.
    geometry.applied = geometry.drawn = base;
    transform = MATRIX_3X3::Identity();
}

void CQZ_MivoGradient::FitToRect(const BOX_2D& rect) {
    // Halved by an arithmetic shift: odd sizes and negative ones round down.
    const int64_t halfHeight = static_cast<int64_t>(SaturatedTruncate(rect.y1 - rect.y0)) >> 1;
    const int64_t halfWidth = static_cast<int64_t>(SaturatedTruncate(rect.x1 - rect.x0)) >> 1;
    FitToCorners(rect.x0, rect.y0, rect.x1, halfWidth, halfHeight);
}

void CQZ_MivoGradient::FitToPixelRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // Widened before subtracting, because the difference of two far-apart 32-bit edges can
    // overflow 32 bits.
    const int64_t halfHeight = (static_cast<int64_t>(bottom) - top) >> 1;
    const int64_t halfWidth = (static_cast<int64_t>(right) - left) >> 1;
    FitToCorners(left, top, right, halfWidth, halfHeight);
}

void CQZ_MivoGradient::SaveState() {
    savedTransform = transform;
    savedGeometry = geometry;
}

void CQZ_MivoGradient::RestoreState() {
    transform = savedTransform;
    geometry.base = savedGeometry.base;
    // Applied is rebuilt from the saved base and transform, and drawn follows it, which drops any
    // transform in progress.
    geometry.applied = geometry.base.Mapped(transform);
    geometry.drawn = geometry.applied;
}

void CQZ_MivoGradient::ApplyMatrix(const MATRIX_3X3& matrix, GRADIENT_APPLY_FLAGS flags) {
    if (flags & GRADIENT_APPLY_COMMIT) transform.Multiply(matrix);
    // Always starts from applied, so uncommitted calls don't add up: a shift of 10 followed by one
    // of 15 leaves drawn 15 away, not 25.
    geometry.drawn = geometry.applied.Mapped(matrix);
    if (flags & GRADIENT_APPLY_COMMIT) geometry.applied = geometry.drawn;
}

void CQZ_MivoGradient::BakeTransform() {
    // Reads drawn, so a matrix applied without a commit is baked in as well.
    geometry.applied = geometry.base = geometry.drawn;
    transform = MATRIX_3X3::Identity();
}
