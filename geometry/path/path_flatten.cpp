/*
 * Turns the lines and cubics of a path into polylines, and measures a path's length. The public
 * methods choose the coordinates, current or stored, through a template argument and pass the work
 * to one of two walks: FlattenWalk appends points to a vector and merges near ones, ResampleWalk
 * builds a new path of anchors. Both draw curve points from SampleCubic and line points from
 * SubdivideLine. The step is measured in unscaled path units, since the scale is applied only when
 * a point is written out.
 */
#include <cmath>

#include "geometry/math/cubic_segment.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/segment_walk.h"
#include "platform/core/huge_pages.h"
#include "platform/core/pointer_vector.h"

namespace {

// Upper bound on the points one segment may produce, so that a tiny step on a
// long segment cannot run away with time and memory.
constexpr long kMaxPointsPerSegment = 1000000;

PATH_NODE* NewScaledAnchor(const POINT_2D& p, double scale) {
    return new PATH_NODE(p.x * scale, p.y * scale, NODE_ANCHOR);
}

// Emits the curve samples: k = floor(L / step) points at t = 1/k, 2/k, ...,
// each t rounded to single precision. Returns the sampled length L when
// wantLength; otherwise k is taken from the curve's length bounds where they
// settle it, and 0 is returned.
template <typename Emit>
double SampleCubic(CUBIC_SEGMENT cubic, double step, bool wantLength, Emit&& emit) {
    // A negative value means the step count is still open and the curve has to be measured; a
    // wanted length forces that from the start.
    const double settled = wantLength ? -1.0 : SettledCubicStepCount(cubic, step);
    double length = 0.0;
    double ratio = settled;
    if (settled < 0.0) {
        length = ApproximateCubicLength(cubic);
        // Written as a negation so that a NaN step ends here along with zero and negative ones. A
        // wanted length is still returned, just without samples.
        if (!(step > 0.0)) {
            return wantLength ? length : 0.0;
        }
        ratio = length / step;
    }
    if (!wantLength) {
        length = 0.0;
    }
    // A curve shorter than one step, or a NaN ratio, gives no samples at all; FlattenWalk adds the
    // curve's end itself.
    if (!(ratio >= 1.0)) {
        return length;
    }
    // The cap is compared before the cast, because converting a double too large for a long is
    // undefined. A curve of length 23 at step 5 has ratio 4.6, so k = 4 and t runs 0.25, 0.5,
    // 0.75, 1: the samples are spread evenly, 5.75 apart instead of 5.
    const long k = ratio >= static_cast<double>(kMaxPointsPerSegment) ? kMaxPointsPerSegment
                                                                      : static_cast<long>(ratio);
    const double increment = 1.0 / static_cast<double>(k);
    double t = increment;
    for (long i = 0; i < k; ++i) {
        POINT_2D p;
        EvaluateCubicAt(cubic, static_cast<float>(t), p);
        emit(p);
        t += increment;
        // Adding the increment up gathers rounding error, so t is held at 1 to keep the last
        // sample on the curve.
        if (t > 1.0) {
            t = 1.0;
        }
    }
    return length;
}

// Emits the points at step, 2 step, ... strictly before `to`, then `to`
// unless the last of them equals it exactly.
template <typename Emit>
void SubdivideLine(const POINT_2D& from, const POINT_2D& to, double length, double step,
                   Emit&& emit) {
    POINT_2D last{};
    bool any = false;
    // With length 12 and step 5 this emits points at 5 and 10, and `to` follows. With length 10 it
    // emits just the one at 5, as 10 < 10 fails, and `to` closes the line. A zero length never
    // enters the loop, so the division by length is not reached.
    for (long j = 1; j * step < length && j <= kMaxPointsPerSegment; ++j) {
        const double along = static_cast<double>(j) * step;
        last = POINT_2D{from.x + (to.x - from.x) / length * along,
                        from.y + (to.y - from.y) / length * along};
        any = true;
        emit(last);
    }
    if (!any || last.x != to.x || last.y != to.y) {
        emit(to);
    }
}

// Compares each axis by itself, not the true distance: at a limit of 0.1, points 0.09 apart on
// both axes count as the same.
bool DiffersBy(const POINT_2D& a, const POINT_2D& b, double limit) {
    return std::fabs(a.x - b.x) > limit || std::fabs(a.y - b.y) > limit;
}

// An upper bound on the points a flattening emits: a cubic's samples by the
// length of its control polygon (never shorter than the curve), a line's by
// its length when lines are subdivided. Reserving it spares the regrowth and
// its page faults on long paths.
template <typename Pair>
size_t FlattenPointBound(const std::vector<PATH_NODE*>& nodes, size_t first, double step,
                         bool subdivideLines) {
    // One for the starting anchor; each segment then adds its samples and one more for its end. A
    // cubic whose control polygon is 23 long adds 1 + 4 at step 5.
    size_t bound = 1;
    WalkSegmentsFrom(nodes, first, [&](const PATH_SEGMENT& s) {
        double reach = 0.0;
        if (s.cubic) {
            const CUBIC_SEGMENT c = CubicOf<Pair>(s);
            reach = Distance(c.P0, c.P1) + Distance(c.P1, c.P2) + Distance(c.P2, c.P3);
        } else if (subdivideLines) {
            reach = Distance(Pair::Of(s.start), Pair::Of(s.end));
        }
        const double ratio = step > 0.0 ? reach / step : 0.0;
        const double samples =
            ratio < static_cast<double>(kMaxPointsPerSegment) ? ratio : kMaxPointsPerSegment;
        // NaN compares false above and counts as none.
        bound += 1 + (samples >= 1.0 ? static_cast<size_t>(samples) : 0);
        return true;
    });
    return bound;
}

template <typename Pair>
double FlattenWalk(const std::vector<PATH_NODE*>& nodes, std::vector<POINT_2D>& out, double step,
                   double scale, bool subdivideLines, bool wantLength) {
    // Without an anchor there is no place to start, and `out` is left as it was.
    const size_t first = FirstAnchorIndex(nodes);
    if (first >= nodes.size()) {
        return 0.0;
    }
    // Without a positive step lines cannot be subdivided.
    subdivideLines = subdivideLines && step > 0.0;
    // Points are appended after whatever `out` already holds, so the room is asked for on top of
    // its present size and the advice covers just the unused tail.
    out.reserve(out.size() + FlattenPointBound<Pair>(nodes, first, step, subdivideLines));
    AdviseHugePages(out.data() + out.size(), (out.capacity() - out.size()) * sizeof(POINT_2D));
    double length = 0.0;
    POINT_2D current = Pair::Of(nodes[first]);
    // `emitted` is the last point written out and `current` is where the next line starts. They
    // part when a subdivided line is too short to give a point.
    POINT_2D emitted = current;
    out.push_back(POINT_2D{current.x * scale, current.y * scale});
    auto append = [&](const POINT_2D& p) { out.push_back(POINT_2D{p.x * scale, p.y * scale}); };

    WalkSegmentsFrom(nodes, first, [&](const PATH_SEGMENT& s) {
        const POINT_2D end = Pair::Of(s.end);
        if (s.cubic) {
            length += SampleCubic(CubicOf<Pair>(s), step, wantLength, [&](const POINT_2D& p) {
                if (DiffersBy(p, emitted, kFlattenMergeDistance)) {
                    append(p);
                    emitted = p;
                }
            });
            if (DiffersBy(end, emitted, kFlattenMergeDistance)) {
                append(end);
                emitted = end;
            }
            // If the curve's end was merged away, the next line starts from the point really
            // written, so the polyline has no gap.
            current = emitted;
            return true;
        }
        // A line within the merge distance adds neither point nor length, and `current` stays put.
        // A run of tiny lines is thus measured from one fixed start until it has moved far enough
        // to count.
        if (!DiffersBy(end, current, kFlattenMergeDistance)) {
            return true;
        }
        const double segmentLength = Distance(current, end);
        length += segmentLength;
        if (!subdivideLines) {
            append(end);
            current = emitted = end;
        } else if (segmentLength > step) {
            // `append` does not update `emitted`, so both markers are set to the end afterwards.
            SubdivideLine(current, end, segmentLength, step, append);
            current = emitted = end;
        } else {
            current = end;
        }
        return true;
    });
    return length;
}

template <typename Pair>
BEZIER_PATH* ResampleWalk(const BEZIER_PATH& source, double step, double scale, bool subdivideLines,
                          double sampleFilter) {
    const std::vector<PATH_NODE*>& nodes = source.nodes;
    // Null stands for a path without nodes; otherwise the caller owns the new path.
    if (nodes.empty()) {
        return nullptr;
    }
    subdivideLines = subdivideLines && step > 0.0;
    auto* path = new BEZIER_PATH;
    // `reference` is the last kept sample while a curve is walked, and is set to the segment's
    // true end after each segment, whether or not that end became an anchor.
    POINT_2D reference = Pair::Of(nodes[0]);
    path->StartWithNode(NewScaledAnchor(reference, scale));
    auto append = [&](const POINT_2D& p) { path->LineToNode(NewScaledAnchor(p, scale)); };

    WalkSegmentsFrom(nodes, 0, [&](const PATH_SEGMENT& s) {
        const POINT_2D end = Pair::Of(s.end);
        if (s.cubic) {
            SampleCubic(CubicOf<Pair>(s), step, false, [&](const POINT_2D& p) {
                // Without a filter, just exact repeats of the last point are dropped.
                const bool differs = sampleFilter > 0.0
                                         ? DiffersBy(p, reference, sampleFilter)
                                         : (p.x != reference.x || p.y != reference.y);
                if (differs) {
                    append(p);
                    reference = p;
                }
            });
        } else if (!subdivideLines) {
            append(end);
        } else {
            const double segmentLength = Distance(reference, end);
            if (segmentLength > step) {
                SubdivideLine(reference, end, segmentLength, step, append);
            }
        }
        reference = end;
        return true;
    });
    path->closed = source.closed;
    path->role = source.role;
    return path;
}

}  // namespace

// The returned length is in unscaled units, whatever the scale of the points.
double BEZIER_PATH::FlattenInto(std::vector<POINT_2D>& out, double step, double scale,
                                bool subdivideLines) const {
    return FlattenWalk<CurrentPair>(nodes, out, step, scale, subdivideLines, true);
}

// Giving up the length lets SampleCubic take its step count from the curve's length bounds where
// they suffice, which saves measuring it.
void BEZIER_PATH::FlattenPointsInto(std::vector<POINT_2D>& out, double step, double scale,
                                    bool subdivideLines) const {
    FlattenWalk<CurrentPair>(nodes, out, step, scale, subdivideLines, false);
}

void BEZIER_PATH::FlattenStoredInto(std::vector<POINT_2D>& out, double step, double scale) const {
    FlattenWalk<StoredPair>(nodes, out, step, scale, false, false);
}

void BEZIER_PATH::Flatten(double step, double scale, bool subdivideLines) {
    std::vector<POINT_2D> polyline;
    // The polyline is taken at scale 1 while the old nodes still exist; the scale is applied once,
    // when the new anchors are made.
    FlattenInto(polyline, step, 1.0, subdivideLines);
    DeleteAllPointers(nodes);
    MarkStoredChanged();
    // The active node was one of those just deleted.
    activeNode = nullptr;
    nodes.reserve(polyline.size());
    for (const POINT_2D& p : polyline) {
        AppendNode(NewScaledAnchor(p, scale));
    }
}

BEZIER_PATH* BEZIER_PATH::Resample(double step, double scale, bool subdivideLines) const {
    return ResampleWalk<CurrentPair>(*this, step, scale, subdivideLines, 0.0);
}

// Samples of a curve within 0.1 of the last kept one on both axes are dropped, which thins very
// small steps.
BEZIER_PATH* BEZIER_PATH::ResampleStored(double step, double scale) const {
    return ResampleWalk<StoredPair>(*this, step, scale, true, 0.1);
}

double BEZIER_PATH::GetLength() const {
    double length = 0.0;
    // Adds up every segment without merging near points, so the result can differ slightly from
    // what FlattenInto returns.
    WalkSegments(nodes, [&](const PATH_SEGMENT& s) {
        if (s.cubic) {
            CUBIC_SEGMENT cubic = CubicOf(s);
            length += ApproximateCubicLength(cubic);
        } else {
            length += Distance(s.start->Position(), s.end->Position());
        }
        return true;
    });
    return length;
}
