// Outline paths cut along a segment into runs on the two sides.
#include "shapeops/knife_runs.h"

#include <algorithm>
#include <cmath>

#include "geometry/math/cubic_segment.h"
#include "geometry/math/line_measures.h"
#include "geometry/math/polynomial_roots.h"
#include "geometry/path/bezier_path.h"

namespace {

// A crossing this close to a segment's start belongs to the segment before;
// one this close to its end is at the end.
constexpr double kStartParameter = 1e-7;

// Breaks a path into line and cubic pieces, splits them where they cross the segment s-e, and
// gathers the pieces between crossings into new open paths on two sides. InsertKnifeCrossings
// takes the segments from SegmentsOf, cuts cubics through SplitCubicAtKnife and lines itself. Its
// KNIFE_PATH then goes to DistributeRunsToSides, which ends a run after each piece with the
// crossing flag set. The crossings count must agree with those flags, because zero means that the
// path is kept whole. The caller supplies the side test, for which SideOfLine can serve.
CUBIC_SEGMENT CubicOf(const KNIFE_PIECE& piece) {
    return CUBIC_SEGMENT{piece.p[0], piece.p[1], piece.p[2], piece.p[3], 0.0};
}

// The crossing flag starts out false here, so whoever splits a cubic has to set it on the new
// piece.
KNIFE_PIECE PieceOf(const CUBIC_SEGMENT& c) {
    KNIFE_PIECE piece;
    piece.cubic = true;
    piece.p = {c.P0, c.P1, c.P2, c.P3};
    return piece;
}

// A line is read from p[0] and p[3] only. At t = 0.5 a cubic weighs its four points 1/8, 3/8, 3/8
// and 1/8.
POINT_2D PointOnPiece(const KNIFE_PIECE& piece, double t) {
    if (!piece.cubic) {
        return POINT_2D{piece.p[0].x + (piece.p[3].x - piece.p[0].x) * t,
                        piece.p[0].y + (piece.p[3].y - piece.p[0].y) * t};
    }
    const double u = 1.0 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return POINT_2D{a * piece.p[0].x + b * piece.p[1].x + c * piece.p[2].x + d * piece.p[3].x,
                    a * piece.p[0].y + b * piece.p[1].y + c * piece.p[2].y + d * piece.p[3].y};
}

// The segments of a path from its anchors and handles; a closed path's gap
// back to its first anchor becomes a line.
std::vector<KNIFE_PIECE> SegmentsOf(const BEZIER_PATH& path) {
    std::vector<KNIFE_PIECE> pieces;
    const std::vector<PATH_NODE*>& nodes = path.nodes;
    // Handles before the first anchor have no start point and are skipped.
    size_t i = 0;
    while (i < nodes.size() && nodes[i]->IsControl()) ++i;
    while (i + 1 < nodes.size()) {
        KNIFE_PIECE piece;
        piece.p[0] = nodes[i]->Position();
        if (nodes[i + 1]->IsControl()) {
            if (i + 3 >= nodes.size()) break;  // a handle without its curve ends the walk
            piece.cubic = true;
            piece.p[1] = nodes[i + 1]->Position();
            piece.p[2] = nodes[i + 2]->Position();
            piece.p[3] = nodes[i + 3]->Position();
            // The end anchor of this curve is the start of the next segment.
            i += 3;
        } else {
            piece.p[3] = nodes[i + 1]->Position();
            i += 1;
        }
        pieces.push_back(piece);
    }
    // The gap is found by exact comparison, so even a tiny one gets its own line. A closed path
    // with a single anchor has no pieces and stays empty.
    if (path.closed != 0 && !pieces.empty()) {
        const POINT_2D first = pieces.front().p[0], last = pieces.back().p[3];
        if (first.x != last.x || first.y != last.y) {
            KNIFE_PIECE closing;
            closing.p[0] = last;
            closing.p[3] = first;
            pieces.push_back(closing);
        }
    }
    return pieces;
}

// Parameters in (0, 1] where the cubic crosses s-e, ascending, doubles
// merged.
std::vector<double> CubicCrossings(const KNIFE_PIECE& cubic, const POINT_2D& s, const POINT_2D& e) {
    std::vector<POINT_2D> points;
    std::vector<double> parameters;
    IntersectCubicWithSegment(cubic.p[0], cubic.p[1], cubic.p[2], cubic.p[3], s, e, points,
                              parameters);
    std::vector<double> found;
    for (double t : parameters) {
        // A hit at a joint must count once, so one at the start is left to the segment before.
        // Near the end it is snapped: 0.99999995 becomes exactly 1.0, which callers test for,
        // while 0.00000005 is dropped.
        if (std::isfinite(t) && t > kStartParameter && t <= 1.0 + kStartParameter)
            found.push_back(t >= 1.0 - kStartParameter ? 1.0 : t);
    }
    // unique compares neighbours only, so the sort has to come first.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end(),
                            [](double a, double b) { return std::fabs(a - b) < 1e-9; }),
                found.end());
    return found;
}

// The run must not be empty. Only the first piece's start is written; each later piece is taken to
// begin where the one before it ended.
BEZIER_PATH* PathOfRun(const std::vector<KNIFE_PIECE>& run) {
    auto* path = new BEZIER_PATH;
    path->MoveTo(run.front().p[0].x, run.front().p[0].y);
    for (const KNIFE_PIECE& piece : run) {
        if (piece.cubic) {
            path->CurveTo(piece.p[1].x, piece.p[1].y, piece.p[2].x, piece.p[2].y, piece.p[3].x,
                          piece.p[3].y);
        } else {
            path->LineTo(piece.p[3].x, piece.p[3].y);
        }
    }
    return path;
}

// The middle is counted in pieces, not length: a run of three gives the second piece. Halfway
// along a piece is used because a run's ends may lie on the cut, where the side is undecided.
POINT_2D MiddleOfRun(const std::vector<KNIFE_PIECE>& run) {
    return PointOnPiece(run[run.size() / 2], 0.5);
}

// A cubic that returns to its start with a handle elsewhere is a loop, and is kept.
bool Degenerate(const KNIFE_PIECE& piece) {
    if (piece.cubic) {
        return std::all_of(piece.p.begin() + 1, piece.p.end(), [&](const POINT_2D& q) {
            return q.x == piece.p[0].x && q.y == piece.p[0].y;
        });
    }
    return piece.p[0].x == piece.p[3].x && piece.p[0].y == piece.p[3].y;
}

}  // namespace

int SideOfLine(const POINT_2D& s, const POINT_2D& e, const POINT_2D& q) {
    // With s (0,0), e (10,0) and q (5,-3) the cross product is -30, giving side 1. A point exactly
    // on the line gives 0.
    const double cross = (e.x - s.x) * (q.y - s.y) - (e.y - s.y) * (q.x - s.x);
    return cross < 0 ? 1 : 0;
}

std::vector<KNIFE_PIECE> SplitCubicAtKnife(const KNIFE_PIECE& cubic, const POINT_2D& s,
                                           const POINT_2D& e) {
    std::vector<KNIFE_PIECE> pieces;
    CUBIC_SEGMENT rest = CubicOf(cubic);
    double consumed = 0.0;
    for (double t : CubicCrossings(cubic, s, e)) {
        if (t >= 1.0) {
            break;  // the crossing is the cubic's own end
        }
        CUBIC_SEGMENT first{}, second{};
        // t refers to the whole cubic but rest is only what remains of it. Crossings at 0.25 and
        // 0.5 split first at 0.25, then at (0.5 - 0.25) / 0.75 = 1/3 of the rest.
        SplitCubicBezierAt(rest, first, second,
                           std::clamp((t - consumed) / (1.0 - consumed), 0.0, 1.0));
        KNIFE_PIECE piece = PieceOf(first);
        piece.crossing = true;
        pieces.push_back(piece);
        rest = second;
        consumed = t;
    }
    // The remainder is added unflagged, so there is at least one piece, and a crossing at the
    // cubic's end is left for the caller to mark.
    pieces.push_back(PieceOf(rest));
    return pieces;
}

KNIFE_PATH InsertKnifeCrossings(const BEZIER_PATH& path, const POINT_2D& s, const POINT_2D& e) {
    KNIFE_PATH out;
    out.closed = path.closed != 0;
    for (const KNIFE_PIECE& segment : SegmentsOf(path)) {
        if (segment.cubic) {
            std::vector<KNIFE_PIECE> pieces = SplitCubicAtKnife(segment, s, e);
            // A crossing at the cubic's end marks its last piece.
            const std::vector<double> at = CubicCrossings(segment, s, e);
            if (!at.empty() && at.back() >= 1.0) pieces.back().crossing = true;
            for (const KNIFE_PIECE& piece : pieces) {
                if (piece.crossing) ++out.crossings;
                out.pieces.push_back(piece);
            }
            continue;
        }
        POINT_2D x{};
        // 2 (along the cut) and -1 (parallel) are no crossing.
        if (IntersectLineSegments(segment.p[0], segment.p[3], s, e, x) == 1) {
            const double dx = segment.p[3].x - segment.p[0].x, dy = segment.p[3].y - segment.p[0].y;
            const double length2 = dx * dx + dy * dy;
            // The position of x along the segment, 0 at p[0] and 1 at p[3]. A segment without
            // length gets 0 and is passed on unsplit.
            const double t =
                length2 > 0 ? ((x.x - segment.p[0].x) * dx + (x.y - segment.p[0].y) * dy) / length2
                            : 0;
            if (t > kStartParameter) {
                if (t >= 1.0 - kStartParameter) x = segment.p[3];
                KNIFE_PIECE first = segment;
                first.p[3] = t >= 1.0 ? segment.p[3] : x;
                first.crossing = true;
                out.pieces.push_back(first);
                ++out.crossings;
                if (t < 1.0) {
                    // The copy keeps the segment's unset flag, since the crossing belongs to the
                    // first half.
                    KNIFE_PIECE second = segment;
                    second.p[0] = x;
                    out.pieces.push_back(second);
                }
                continue;
            }
        }
        out.pieces.push_back(segment);
    }
    // An open path that ends on the cut is not cut there.
    if (!out.closed && !out.pieces.empty() && out.pieces.back().crossing) {
        out.pieces.back().crossing = false;
        // The count follows the cleared flag; if this was the only crossing, the path is then
        // treated as uncut.
        --out.crossings;
    }
    return out;
}

bool DistributeRunsToSides(const KNIFE_PATH& path, const KNIFE_SIDE_TEST& side,
                           std::array<std::vector<BEZIER_PATH*>, 2>& sides) {
    std::vector<std::vector<KNIFE_PIECE>> runs(1);
    for (const KNIFE_PIECE& piece : path.pieces) {
        // A piece without length is left out, but its crossing flag still ends the run on the next
        // line.
        if (!Degenerate(piece)) runs.back().push_back(piece);
        if (piece.crossing) runs.emplace_back();
    }
    // A closed path's stretch before its first crossing continues its last run.
    if (path.closed && path.crossings > 0 && runs.size() > 1) {
        // Crossings that cut a closed path into A, B and C leave B and C+A. With a single
        // crossing, A and B join into one run, B+A.
        std::vector<KNIFE_PIECE>& last = runs.back();
        last.insert(last.end(), runs.front().begin(), runs.front().end());
        runs.erase(runs.begin());
    }
    // A crossing on the last piece leaves an empty run behind it, which PathOfRun and MiddleOfRun
    // could not take.
    runs.erase(std::remove_if(runs.begin(), runs.end(), [](const auto& r) { return r.empty(); }),
               runs.end());
    if (path.crossings == 0) {
        if (runs.empty()) return false;
        BEZIER_PATH* whole = PathOfRun(runs.front());
        if (path.closed) whole->Close();
        // Any nonzero answer from the side test counts as 1, so the index stays within the two
        // lists.
        sides[side(MiddleOfRun(runs.front())) != 0 ? 1 : 0].push_back(whole);
        return false;
    }
    for (const auto& run : runs)
        sides[side(MiddleOfRun(run)) != 0 ? 1 : 0].push_back(PathOfRun(run));
    return true;
}
