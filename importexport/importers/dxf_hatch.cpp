/*
 * Collects the groups of one HATCH, SOLID or TRACE into loops of vertices or edges, then replays
 * the loops as drawing callbacks. Group must see the groups in file order, since a value belongs
 * to the loop or edge opened last; Finish then hands over the result for EmitFilled. Polyline
 * loops go straight to EmitPolyline, while edges pass through a LoopSink that joins those that
 * meet. Arcs become cubics on the way and splines short lines. A negative extrusion is only noted
 * while collecting, and x is negated when emitting.
 */
#include "importexport/importers/dxf_hatch.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Points of one entity beyond this are dropped: no drawing needs them.
constexpr std::size_t kMaxPoints = 100000;

double Number(const std::string& text) {
    double value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin < end && (*begin == ' ' || *begin == '\t')) ++begin;
    // Text without a number leaves value at 0. Spelled-out infinities and NaN do parse, so the
    // return turns them into 0 too.
    std::from_chars(begin, end, value);
    return std::isfinite(value) ? value : 0.0;
}

int Integer(const std::string& text) {
    // The clamp comes before the cast because converting a double outside the range of int is
    // undefined. Fractions are cut: "3.7" gives 3.
    return static_cast<int>(std::clamp(Number(text), -1e9, 1e9));
}

}  // namespace

// The curve is centre + major cos t + minor sin t, from t0 on; a negative sweep runs clockwise
// when minor lies to the left of major. A zero or non-finite sweep gives no cubics.
std::vector<DXF_CUBIC> EllipseArcCubics(POINT_2D centre, POINT_2D major, POINT_2D minor, double t0,
                                        double sweep) {
    std::vector<DXF_CUBIC> cubics;
    if (!std::isfinite(t0 + sweep) || sweep == 0) return cubics;
    sweep = std::clamp(sweep, -2 * kPi, 2 * kPi);
    // Pieces span a quarter turn at most. The small subtraction stops rounding from adding a
    // piece: a full turn gives 4, 100 degrees gives 2 of 50.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 2) - 1e-9)));
    const double step = sweep / pieces;
    // Scales the derivative at each end into a Bezier handle, about 0.5523 for a quarter turn. It
    // takes the sign of step, so handles follow the direction of travel.
    const double h = 4.0 / 3.0 * std::tan(step / 4);
    auto at = [&](double t) { return centre + major * std::cos(t) + minor * std::sin(t); };
    auto tangent = [&](double t) { return minor * std::cos(t) - major * std::sin(t); };
    for (int i = 0; i < pieces; ++i) {
        const double a = t0 + step * i, b = a + step;
        cubics.push_back({at(a) + tangent(a) * h, at(b) - tangent(b) * h, at(b)});
    }
    return cubics;
}

bool CQZ_DxfFilledCollector::Reads(const std::string& entity) {
    return entity == "HATCH" || entity == "SOLID" || entity == "TRACE";
}

// Every name but HATCH is taken as a four-corner entity, so Reads should have accepted the name
// first.
CQZ_DxfFilledCollector::CQZ_DxfFilledCollector(const std::string& entity) : solid_(entity != "HATCH") {}

// Null until a group 72 has opened an edge in the newest loop. The pointer lasts only until that
// loop's edges or the loops grow.
DXF_HATCH_EDGE* CQZ_DxfFilledCollector::Edge() {
    if (filled_.loops.empty() || filled_.loops.back().edges.empty()) return nullptr;
    return &filled_.loops.back().edges.back();
}

void CQZ_DxfFilledCollector::Group(unsigned int code, const std::string& value) {
    // Handled before the stages, so the extrusion counts wherever it stands in the entity.
    if (code == 230) {
        extrusionZ_ = Number(value);
        return;
    }
    if (solid_) {
        // Corners 10..13 (x) and 20..23 (y).
        if (code >= 10 && code <= 13) {
            corners_[code - 10].x = Number(value);
            // Holds the highest corner index plus one, taken from x groups alone: code 12 makes it
            // 3.
            cornersSeen_ = std::max(cornersSeen_, static_cast<int>(code - 10) + 1);
        } else if (code >= 20 && code <= 23) {
            corners_[code - 20].y = Number(value);
        }
        return;
    }
    switch (stage_) {
    case Stage::HEADER:
        if (code == 71) filled_.associative = Integer(value) != 0;
        // Only after the path count can groups open loops.
        if (code == 91) stage_ = Stage::PATHS;
        return;
    case Stage::TAIL: return;
    case Stage::PATHS: break;
    }
    // The boundary paths end where the pattern and seed points begin.
    if (code == 75 || code == 76 || code == 98) {
        // Seed points reuse codes 10 and 20 and would otherwise be added to the last loop.
        stage_ = Stage::TAIL;
        return;
    }
    if (code == 92) {
        if (filled_.loops.size() >= kMaxPoints) return;
        filled_.loops.emplace_back();
        // Bit 2 marks a polyline loop: 7 (4 + 2 + 1) has it, 5 does not.
        filled_.loops.back().polyline = (Integer(value) & 2) != 0;
        return;
    }
    if (filled_.loops.empty()) return;
    DXF_HATCH_LOOP& loop = filled_.loops.back();
    // A loop's source entities follow its edges (after their count, 97,
    // which a spline edge uses for its fit points too).
    if (code == 330) {
        if (loop.sources.size() < kMaxPoints) loop.sources.push_back(value);
        return;
    }
    // Counts groups over all loops together, not whole points, which bounds what a huge entity can
    // store.
    if (++points_ > kMaxPoints * 4) return;
    // Must come before the test for 72, which in a polyline loop is the has-bulge flag and opens
    // no edge.
    if (loop.polyline) {
        if (code == 10) {
            // The x opens a vertex; the y and bulge that follow complete it.
            loop.vertices.push_back({Number(value), 0, 0});
        } else if (code == 20 && !loop.vertices.empty()) {
            loop.vertices.back().y = Number(value);
        } else if (code == 42 && !loop.vertices.empty()) {
            loop.vertices.back().bulge = Number(value);
        }
        return;
    }
    if (code == 72) {
        DXF_HATCH_EDGE edge;
        const int kind = Integer(value);
        // An unknown kind still opens an edge, as a line, so that its groups do not overwrite the
        // edge before it.
        edge.kind = kind >= 1 && kind <= 4 ? static_cast<DXF_HATCH_EDGE::Kind>(kind) : DXF_HATCH_EDGE::LINE;
        loop.edges.push_back(edge);
        return;
    }
    DXF_HATCH_EDGE* edge = Edge();
    if (edge == nullptr) return;
    const double number = Number(value);
    switch (edge->kind) {
    case DXF_HATCH_EDGE::LINE:
        if (code == 10) edge->start.x = number;
        if (code == 20) edge->start.y = number;
        if (code == 11) edge->end.x = number;
        if (code == 21) edge->end.y = number;
        break;
    case DXF_HATCH_EDGE::ARC:
    case DXF_HATCH_EDGE::ELLIPSE:
        // For these kinds start holds the centre, and for an ellipse radius holds the ratio of
        // minor to major axis.
        if (code == 10) edge->start.x = number;
        if (code == 20) edge->start.y = number;
        if (code == 11) edge->major.x = number;
        if (code == 21) edge->major.y = number;
        if (code == 40) edge->radius = number;
        if (code == 50) edge->startAngle = number;
        if (code == 51) edge->endAngle = number;
        if (code == 73) edge->counterClockwise = number != 0;
        break;
    case DXF_HATCH_EDGE::SPLINE: {
        DXF_SPLINE& s = edge->spline;
        // The cap limits the work of EvaluateSplineAt, whose steps grow with the square of the
        // degree.
        if (code == 94) s.degree = std::clamp(Integer(value), 0, 64);
        if (code == 40) s.knots.push_back(number);
        if (code == 10) s.controls.push_back({number, 0});
        if (code == 20 && !s.controls.empty()) s.controls.back().y = number;
        if (code == 42) s.weights.push_back(number);
        if (code == 11) s.fitPoints.push_back({number, 0});
        if (code == 21 && !s.fitPoints.empty()) s.fitPoints.back().y = number;
        if (code == 12) s.startTangent.x = number;
        if (code == 22) s.startTangent.y = number;
        if (code == 13) s.endTangent.x = number;
        if (code == 23) s.endTangent.y = number;
        break;
    }
    }
}

DXF_FILLED CQZ_DxfFilledCollector::Finish() {
    // With fewer than three corners no loop is added, and EmitFilled then emits nothing.
    if (solid_ && cornersSeen_ >= 3) {
        // Corners in DXF's order: 1, 2, 4, 3 go round the outline; with three
        // corners (or the fourth on the third) a triangle.
        DXF_HATCH_LOOP loop;
        loop.polyline = true;
        const bool triangle =
            cornersSeen_ == 3 || (corners_[3].x == corners_[2].x && corners_[3].y == corners_[2].y);
        // Corners (0,0), (1,0), (0,1), (1,1) go out as (0,0), (1,0), (1,1), (0,1), a square; in
        // stored order the outline would cross itself.
        for (int i : {0, 1, 3, 2}) {
            if (i == 3 && triangle) continue;
            loop.vertices.push_back({corners_[i].x, corners_[i].y, 0});
        }
        filled_.loops.push_back(loop);
    }
    filled_.mirrored = extrusionZ_ < 0;
    // Moves the loops out, so Finish is to be called once, after the last group.
    return std::move(filled_);
}

namespace {

// The edges of a loop as one closed polyline, or one for each run of edges
// that meet (some programs write several outlines into one loop).
struct LoopSink {
    const DXF_READER_CALLBACKS& cb;
    // True once the current outline has had its move-to.
    bool started = false;
    POINT_2D current{0, 0};

    void To(POINT_2D p) {
        if (!started) {
            if (cb.moveTo) cb.moveTo(p.x, p.y, cb.user);
            started = true;
        } else if (cb.lineTo) {
            cb.lineTo(p.x, p.y, cb.user);
        }
        current = p;
    }
    // The next edge's start: where the last ended, or a new outline.
    void StartAt(POINT_2D p) {
        // The tolerance grows with the coordinates, as rounding does: at 5000 a gap up to 0.000005
        // still joins, and below 1 the limit is 1e-9.
        const double scale = std::max({1.0, std::fabs(p.x), std::fabs(p.y)});
        if (started && std::hypot(p.x - current.x, p.y - current.y) <= 1e-9 * scale) return;
        if (started) {
            if (cb.endPolyline) cb.endPolyline(true, cb.user);
            if (cb.beginPolyline) cb.beginPolyline(cb.user);
            started = false;
        }
        To(p);
    }
    void Curves(const std::vector<DXF_CUBIC>& cubics, POINT_2D start) {
        // Returning before StartAt keeps an empty arc from breaking the outline.
        if (cubics.empty()) return;
        StartAt(start);
        for (const DXF_CUBIC& c : cubics) {
            if (cb.curveTo) cb.curveTo(c.c1.x, c.c1.y, c.c2.x, c.c2.y, c.end.x, c.end.y, cb.user);
        }
        // The curves bypass To, so the position must be set here for the next edge's joining test.
        current = cubics.back().end;
    }
};

void EmitEdge(LoopSink& sink, const DXF_HATCH_EDGE& edge) {
    switch (edge.kind) {
    case DXF_HATCH_EDGE::LINE:
        sink.StartAt(edge.start);
        sink.To(edge.end);
        return;
    case DXF_HATCH_EDGE::ARC:
    case DXF_HATCH_EDGE::ELLIPSE: {
        // A clockwise edge stores the angles of its counter-clockwise
        // mirror image (360 - angle): it runs from -start to -end.
        double a0 = edge.startAngle, a1 = edge.endAngle;
        // A circular arc is treated as an ellipse with a horizontal major axis and ratio 1.
        POINT_2D major{edge.radius, 0};
        double ratio = 1;
        if (edge.kind == DXF_HATCH_EDGE::ELLIPSE) {
            major = edge.major;
            ratio = edge.radius;
        }
        // The major axis turned a quarter turn counter-clockwise and scaled: (4, 0) with ratio 0.5
        // gives (0, 2).
        const POINT_2D minor{-major.y * ratio, major.x * ratio};
        double t0, sweep;
        if (edge.counterClockwise) {
            t0 = a0 * kPi / 180;
            sweep = (a1 - a0) * kPi / 180;
            // Carries the arc across 0 degrees: 350 to 10 gives -340, then 20. Equal angles become
            // a full turn.
            if (sweep <= 0) sweep += 2 * kPi;
        } else {
            t0 = -a0 * kPi / 180;
            // Angles 30 to 90 run from -30 by -60 degrees.
            sweep = -(a1 - a0) * kPi / 180;
            if (sweep >= 0) sweep -= 2 * kPi;
        }
        // Needed for 360 to 0 counter-clockwise, where the added turn above leaves a sweep of 0.
        if (std::fabs(a1 - a0) >= 360) sweep = edge.counterClockwise ? 2 * kPi : -2 * kPi;
        if (edge.kind == DXF_HATCH_EDGE::ELLIPSE && ratio > 0) {
            // An ellipse's angles are its parameters seen from the centre:
            // turned into parameters along the axes.
            auto parameter = [ratio](double angle) {
                // With ratio 0.5, an angle of 45 degrees becomes a parameter of about 63.4. The
                // ratio is a divisor, hence the test for ratio > 0.
                return std::atan2(std::sin(angle) / ratio, std::cos(angle));
            };
            const double end = parameter(t0 + sweep);
            const double start = parameter(t0);
            double s = end - start;
            // atan2 answers within half a turn either way, so the difference can lose a turn that
            // is put back here.
            if (edge.counterClockwise && s <= 0) s += 2 * kPi;
            if (!edge.counterClockwise && s >= 0) s -= 2 * kPi;
            // On a full turn start and end coincide but for rounding, so their difference could
            // come out near 0; the known sweep is used instead.
            if (std::fabs(sweep) >= 2 * kPi - 1e-12) s = sweep;
            t0 = start;
            sweep = s;
        }
        const POINT_2D start = edge.start + major * std::cos(t0) + minor * std::sin(t0);
        sink.Curves(EllipseArcCubics(edge.start, major, minor, t0, sweep), start);
        return;
    }
    case DXF_HATCH_EDGE::SPLINE: {
        DXF_READER_CALLBACKS lines{};
        lines.user = &sink;
        // Only lineTo is set, so EmitSpline's begin and end calls vanish and its points continue
        // the sink's outline.
        lines.lineTo = [](double x, double y, void* user) { static_cast<LoopSink*>(user)->To({x, y}); };
        DXF_SPLINE spline = edge.spline;
        // EmitSpline emits nothing when the weights do not match the control points, so such a
        // spline is drawn unweighted.
        if (!spline.weights.empty() && spline.weights.size() != spline.controls.size()) spline.weights.clear();
        const POINT_2D first = !spline.controls.empty() ? spline.controls.front()
                               : !spline.fitPoints.empty() ? spline.fitPoints.front()
                                                          : sink.current;
        sink.StartAt(first);
        EmitSpline(lines, spline);
        return;
    }
    }
}

}  // namespace

void EmitFilled(const DXF_READER_CALLBACKS& cb, const DXF_FILLED& given) {
    // A copy, because mirroring rewrites the vertices and the caller's data is const.
    DXF_FILLED filled = given;
    if (filled.mirrored) {
        for (DXF_HATCH_LOOP& loop : filled.loops) {
            for (DXF_VERTEX& v : loop.vertices) {
                v.x = -v.x;
                // A reflection reverses the turning direction, so the bulge changes sign along
                // with x.
                v.bulge = -v.bulge;
            }
        }
    }
    bool any = false;
    for (const DXF_HATCH_LOOP& loop : filled.loops) any |= !loop.vertices.empty() || !loop.edges.empty();
    // Without vertices or edges not even beginFill is called.
    if (!any) return;
    if (cb.beginFill) cb.beginFill(cb.user);
    for (const DXF_HATCH_LOOP& loop : filled.loops) {
        // The sources come before their loop's geometry, and only for an associative hatch.
        if (cb.loopSources && filled.associative) cb.loopSources(loop.sources, cb.user);
        if (loop.polyline) {
            EmitPolyline(cb, loop.vertices, true);
            continue;
        }
        if (loop.edges.empty()) continue;
        // The edges through the mirror, as the polyline's vertices go.
        DXF_READER_CALLBACKS mirrored = cb;
        struct Mirror {
            const DXF_READER_CALLBACKS* outer;
        } mirror{&cb};
        if (filled.mirrored) {
            mirrored.user = &mirror;
            mirrored.moveTo = [](double x, double y, void* u) {
                const auto* o = static_cast<Mirror*>(u)->outer;
                if (o->moveTo) o->moveTo(-x, y, o->user);
            };
            mirrored.lineTo = [](double x, double y, void* u) {
                const auto* o = static_cast<Mirror*>(u)->outer;
                if (o->lineTo) o->lineTo(-x, y, o->user);
            };
            // Negating x of both handles and the end mirrors the whole cubic exactly.
            mirrored.curveTo = [](double x1, double y1, double x2, double y2, double x3, double y3, void* u) {
                const auto* o = static_cast<Mirror*>(u)->outer;
                if (o->curveTo) o->curveTo(-x1, y1, -x2, y2, -x3, y3, o->user);
            };
        }
        if (cb.beginPolyline) cb.beginPolyline(cb.user);
        // A new sink for each loop, so its first edge starts with a move-to inside the polyline
        // just begun.
        LoopSink sink{mirrored};
        for (const DXF_HATCH_EDGE& edge : loop.edges) EmitEdge(sink, edge);
        if (cb.endPolyline) cb.endPolyline(true, cb.user);
    }
    if (cb.endFill) cb.endFill(cb.user);
}
