// The points a drag knife's holder must follow: closed outlines start at
// their top point and run on past their start by the overcut, and every
// point moves forward by the blade offset with swivel arcs at sharp corners.
#include <algorithm>
#include <cmath>
#include <utility>

#include "device/commands/hpgl_commands.h"
#include "device/commands/swivel_arcs.h"

namespace {

double Distance(const CUT_POINT& a, const CUT_POINT& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

CUT_POINT Plus(const CUT_POINT& a, const CUT_POINT& from, const CUT_POINT& to) {
    CUT_POINT p;
    p.x = a.x + (to.x - from.x);
    p.y = a.y + (to.y - from.y);
    return p;
}

CUT_POINT WithMarks(CUT_POINT p, const CUT_POINT& marks) {
    p.flags = marks.flags;
    p.pass = marks.pass;
    return p;
}

// The closed outline continues past its start for the overcut length.
void AppendOvercut(std::vector<CUT_POINT>& points, double overcutLength) {
    double remaining = overcutLength;
    CUT_POINT prev = points[0];
    const std::size_t count = points.size();
    std::vector<CUT_POINT> collected;
    for (std::size_t i = 1; i < count; ++i) {
        const CUT_POINT& q = points[i];
        const double d = Distance(prev, q);
        remaining -= d;
        if (remaining < 0) {
            collected.push_back(MoveTowards(prev, prev, q, d + remaining));
            break;
        }
        collected.push_back(q);
        if (remaining == 0) break;
        prev = q;
    }
    points.insert(points.end(), collected.begin(), collected.end());
}

void OffsetPoints(const std::vector<CUT_POINT>& in, double r, std::vector<CUT_POINT>& out) {
    out.reserve(in.size() + in.size() / 2 + 8);
    CUT_POINT a = WithMarks(MoveTowards(in[0], in[0], in[1], r), in[0]);
    out.push_back(a);
    CUT_POINT b = Plus(a, in[0], in[1]);
    out.push_back(b);
    CUT_POINT p = in[1];
    for (std::size_t i = 2; i < in.size(); ++i) {
        const CUT_POINT& q = in[i];
        // Plain difference: 170 to -170 is a turn of 340 and gets an arc.
        if (std::fabs(DirectionDegrees(p, q) - DirectionDegrees(a, b)) > 25) {
            const double rho = Distance(b, p);
            const CUT_POINT c = MoveTowards(p, p, q, rho);
            AppendCornerArc(b, c, p, rho, out);
            const CUT_POINT d = WithMarks(Plus(c, p, q), p);
            out.push_back(d);
            a = c;
            b = d;
        } else {
            // Short segments run on a little further.
            const double e = Distance(p, q) < 10 ? r + 4 : r;
            const CUT_POINT end = WithMarks(MoveTowards(q, p, q, e), p);
            out.push_back(end);
            a = p;
            b = end;
        }
        p = q;
    }
}

}  // namespace

void CQZ_MivoHpglCommandCutPath::RotateToTopPoint() {
    const std::size_t count = inputPoints.size();
    if (count < 2) return;
    std::vector<std::size_t> marked;
    std::size_t k = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (inputPoints[i].flags & CUT_POINT_PASS_MARK) marked.push_back(i);
        if (inputPoints[i].y > inputPoints[k].y) k = i;
    }
    if (k == 0) return;
    // In place: k..end, then 0..k-1, then point 0 moved to the end and
    // replaced by a copy of point k.
    const auto first = inputPoints.begin();
    std::rotate(first, first + static_cast<std::ptrdiff_t>(k), inputPoints.end());
    std::rotate(first + static_cast<std::ptrdiff_t>(count - k),
                first + static_cast<std::ptrdiff_t>(count - k + 1), inputPoints.end());
    inputPoints.back() = inputPoints.front();
    for (CUT_POINT& point : inputPoints) point.flags &= ~CUT_POINT_PASS_MARK;
    std::int32_t pass = 1;
    for (std::size_t position : marked) {
        if (position < count) {
            inputPoints[position].flags |= CUT_POINT_PASS_MARK;
            inputPoints[position].pass = pass;
        }
        ++pass;
    }
}

void CQZ_MivoHpglCommandCutPath::Compensate(bool offsetEnabled, double bladeOffset,
                                            bool overcutEnabled, double overcutLength) {
    outputPoints.clear();
    if (inputPoints.size() < 2) return;
    if (closed) RotateToTopPoint();
    if (pierce) {
        offsetEnabled = false;
        overcutEnabled = false;
    }
    if (overcutEnabled && closed) AppendOvercut(inputPoints, overcutLength);
    if (!offsetEnabled) {
        // The path is followed as built: its points are handed over rather
        // than copied, so a large job holds them once. The input is left
        // empty; readers follow the output points.
        outputPoints = std::move(inputPoints);
        inputPoints.clear();
        // The points are kept until the job is written: drop what their
        // growth reserved.
        outputPoints.shrink_to_fit();
        return;
    }
    OffsetPoints(inputPoints, bladeOffset, outputPoints);
}
