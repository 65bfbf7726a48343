// The knife: outlines split along a segment.
#include "tools/shapeops/knife.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/path/bezier_path.h"
#include "geometry/units.h"
#include "model/kinds/shape.h"
#include "model/object/copy_flags.h"
#include "model/object/object.h"
#include "shapeops/clipper_outline.h"

namespace {

// PathOf closes a run whose ends lie within this distance, about 0.005 inch, which absorbs
// rounding at the joins.
constexpr double kClosedGap = 0.5;  // internal units between the ends of a closed piece
constexpr int kRootSamples = 64;

// One segment of a path: a line (p1, p2 unused) or a cubic.
struct CURVE_PIECE {
    bool cubic = false;
    std::array<POINT_2D, 4> p{};
};

POINT_2D Mix(const POINT_2D& a, const POINT_2D& b, double t) {
    return POINT_2D{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Evaluates a cubic by repeated interpolation between its control points (de Casteljau), the same
// construction Split uses, so a point found here matches the cut made there.
POINT_2D PointAt(const CURVE_PIECE& piece, double t) {
    if (!piece.cubic) return Mix(piece.p[0], piece.p[3], t);
    const POINT_2D a = Mix(piece.p[0], piece.p[1], t), b = Mix(piece.p[1], piece.p[2], t),
                   c = Mix(piece.p[2], piece.p[3], t);
    return Mix(Mix(a, b, t), Mix(b, c, t), t);
}

// The piece cut at t into its first and second part.
void Split(const CURVE_PIECE& piece, double t, CURVE_PIECE& first, CURVE_PIECE& second) {
    // Copying the whole piece first keeps the cubic flag and the outer end points; only the inner
    // points need setting.
    first = second = piece;
    if (!piece.cubic) {
        const POINT_2D m = Mix(piece.p[0], piece.p[3], t);
        first.p[3] = second.p[0] = m;
        return;
    }
    const POINT_2D a = Mix(piece.p[0], piece.p[1], t), b = Mix(piece.p[1], piece.p[2], t),
                   c = Mix(piece.p[2], piece.p[3], t);
    const POINT_2D ab = Mix(a, b, t), bc = Mix(b, c, t), m = Mix(ab, bc, t);
    // Both halves share the very same point m, so they meet without a gap, and together they trace
    // the original curve exactly.
    first.p = {piece.p[0], a, ab, m};
    second.p = {m, bc, c, piece.p[3]};
}

// The segments of a path, from its anchors and handles.
std::vector<CURVE_PIECE> PiecesOf(const BEZIER_PATH& path) {
    std::vector<CURVE_PIECE> pieces;
    const std::vector<PATH_NODE*>& nodes = path.nodes;
    size_t i = 0;
    while (i < nodes.size() && nodes[i]->IsControl()) ++i;
    while (i + 1 < nodes.size()) {
        CURVE_PIECE piece;
        piece.p[0] = nodes[i]->Position();
        // A cubic needs two handles and an end anchor after the current anchor: with nodes 0 to 3,
        // i is 0 and 3 < 4 holds.
        if (nodes[i + 1]->IsControl() && i + 3 < nodes.size()) {
            piece.cubic = true;
            piece.p[1] = nodes[i + 1]->Position();
            piece.p[2] = nodes[i + 2]->Position();
            piece.p[3] = nodes[i + 3]->Position();
            i += 3;
        } else if (nodes[i + 1]->IsControl()) {
            // A trailing handle without its full set of nodes ends the walk, so that a handle is
            // never taken for an anchor.
            break;
        } else {
            piece.p[3] = nodes[i + 1]->Position();
            i += 1;
        }
        pieces.push_back(piece);
    }
    if (path.closed && !pieces.empty()) {
        const POINT_2D first = pieces.front().p[0], last = pieces.back().p[3];
        // The closing side is implied by the closed flag, so it is added as a line, unless the
        // last node already repeats the first point exactly.
        if (first.x != last.x || first.y != last.y) {
            CURVE_PIECE closing;
            closing.p[0] = last;
            closing.p[3] = first;
            pieces.push_back(closing);
        }
    }
    return pieces;
}

// Signed distance (times the segment's length) of q from the cut line.
double Side(const POINT_2D& s, const POINT_2D& l, const POINT_2D& q) {
    // A cross product, so its sign tells the side: for s (0, 0) and l (10, 0), the point (3, 2)
    // gives 20 and (3, -2) gives -20. It is 0 on the line, also beyond the segment's ends.
    return (l.x - s.x) * (q.y - s.y) - (l.y - s.y) * (q.x - s.x);
}

// Parameters where the piece crosses the cut segment, ascending.
std::vector<double> Crossings(const CURVE_PIECE& piece, const POINT_2D& s, const POINT_2D& l) {
    std::vector<double> found;
    const double length2 = (l.x - s.x) * (l.x - s.x) + (l.y - s.y) * (l.y - s.y);
    // Written as a negation so that NaN is turned away along with a segment of zero length, by
    // which onSegment would divide.
    if (!(length2 > 0)) return found;
    auto onSegment = [&](double t) {
        const POINT_2D q = PointAt(piece, t);
        // Side only knows the endless line, so this projects the point onto the segment: u is 0 at
        // s and 1 at l, and anything outside that range misses the cut.
        const double u = ((q.x - s.x) * (l.x - s.x) + (q.y - s.y) * (l.y - s.y)) / length2;
        return u >= 0.0 && u <= 1.0;
    };
    // Along a straight piece Side changes linearly, so comparing the two ends is enough. A cubic
    // can change sides up to three times and is searched in 64 steps.
    const int samples = piece.cubic ? kRootSamples : 1;
    double t0 = 0.0, d0 = Side(s, l, PointAt(piece, 0.0));
    for (int k = 1; k <= samples; ++k) {
        const double t1 = static_cast<double>(k) / samples;
        const double d1 = Side(s, l, PointAt(piece, t1));
        // A zero counts at the end of a step but not at its start, so a sample lying exactly on
        // the line is found once rather than by both neighbouring steps.
        if ((d0 < 0 && d1 >= 0) || (d0 > 0 && d1 <= 0)) {
            double a = t0, b = t1, da = d0;
            // Bisection keeps the crossing between a and b; 60 halvings bring the interval down to
            // the limit of double precision.
            for (int step = 0; step < 60; ++step) {
                const double m = (a + b) / 2;
                const double dm = Side(s, l, PointAt(piece, m));
                if ((da < 0) == (dm < 0)) {
                    a = m;
                    da = dm;
                } else {
                    b = m;
                }
            }
            const double t = (a + b) / 2;
            // A crossing at the very start belongs to the previous segment.
            if (t > 1e-9 && t < 1.0 - 1e-12 && onSegment(t))
                found.push_back(t);
            else if (t >= 1.0 - 1e-12 && onSegment(1.0))
                found.push_back(1.0);
        }
        t0 = t1;
        d0 = d1;
    }
    return found;
}

BEZIER_PATH* PathOf(const std::vector<CURVE_PIECE>& pieces) {
    auto* path = new BEZIER_PATH;
    // The run must not be empty; SplitPath removes empty runs before they get here.
    path->MoveTo(pieces.front().p[0].x, pieces.front().p[0].y);
    for (const CURVE_PIECE& piece : pieces) {
        if (piece.cubic) {
            path->CurveTo(piece.p[1].x, piece.p[1].y, piece.p[2].x, piece.p[2].y, piece.p[3].x,
                          piece.p[3].y);
        } else {
            path->LineTo(piece.p[3].x, piece.p[3].y);
        }
    }
    const POINT_2D a = pieces.front().p[0], b = pieces.back().p[3];
    if (std::hypot(a.x - b.x, a.y - b.y) <= kClosedGap) path->Close();
    return path;
}

// The path's runs between crossings; the number of crossings into cuts.
std::vector<std::vector<CURVE_PIECE>> SplitPath(const BEZIER_PATH& path, const POINT_2D& s,
                                                const POINT_2D& l, int& cuts) {
    std::vector<std::vector<CURVE_PIECE>> runs(1);
    int crossings = 0;
    for (const CURVE_PIECE& whole : PiecesOf(path)) {
        CURVE_PIECE rest = whole;
        double consumed = 0.0;
        for (double t : Crossings(whole, s, l)) {
            CURVE_PIECE first, second;
            // Crossings are measured on the whole piece, but the cut is made on what is left of
            // it. For crossings at 0.25 and 0.75, the rest after the first cut spans 0.25 to 1, so
            // the second falls at 0.5 / 0.75, about 0.667.
            const double local = (t - consumed) / (1.0 - consumed);
            Split(rest, std::clamp(local, 0.0, 1.0), first, second);
            runs.back().push_back(first);
            // Each crossing ends the current run and opens the next, so there is one more run than
            // crossings at this point.
            runs.emplace_back();
            rest = second;
            consumed = t;
            ++crossings;
        }
        if (consumed < 1.0) runs.back().push_back(rest);
    }
    for (auto& run : runs) {
        // Lines without length would give no usable midpoint for the side test in CutLeaf, and a
        // run made only of them must count as empty.
        run.erase(std::remove_if(run.begin(), run.end(),
                                 [](const CURVE_PIECE& p) {
                                     return !p.cubic && p.p[0].x == p.p[3].x &&
                                            p.p[0].y == p.p[3].y;
                                 }),
                  run.end());
    }
    // A closed path cut at least once: its last run continues into its first.
    if (path.closed && crossings > 0 && runs.size() > 1) {
        // A square crossed twice yields three runs, and the third ends at the start point where
        // the first begins, so joining them leaves two. With a single crossing the one run left
        // starts and ends at the cut point, and PathOf closes it again.
        std::vector<CURVE_PIECE>& last = runs.back();
        last.insert(last.end(), runs.front().begin(), runs.front().end());
        runs.erase(runs.begin());
    }
    runs.erase(std::remove_if(runs.begin(), runs.end(), [](const auto& r) { return r.empty(); }),
               runs.end());
    cuts += crossings;
    return runs;
}

// The leaf split into one shape per side in its place; the crossings cut.
int CutLeaf(CQZ_MivoObject* leaf, const POINT_2D& s, const POINT_2D& l) {
    int cuts = 0;
    std::vector<std::vector<CURVE_PIECE>> sides[2];
    for (BEZIER_PATH* path : leaf->outline.paths) {
        if (path == nullptr) continue;
        for (auto& run : SplitPath(*path, s, l, cuts)) {
            // The side is judged halfway along the run's middle piece, because the ends of a run
            // usually lie on the cut, where Side is about 0. A path that is not crossed is one run
            // and goes whole to one side.
            const CURVE_PIECE& middle = run[run.size() / 2];
            const double side = Side(s, l, PointAt(middle, 0.5));
            sides[side < 0 ? 0 : 1].push_back(std::move(run));
        }
    }
    // Nothing has been built or changed yet, so an object the cut misses stays as it is.
    if (cuts == 0) return 0;
    CQZ_MivoObject* parent = leaf->parent;
    CQZ_MivoObject* place = leaf;
    bool replaced = false;
    for (auto& runs : sides) {
        if (runs.empty()) continue;
        auto* shape = new CQZ_MivoObjectShape;
        for (const auto& run : runs) shape->outline.AddPath(PathOf(run));
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        leaf->CopyPropertiesTo(shape, COPY_ALL_PROPERTIES);
        // The first shape takes the leaf's position and the second goes in directly after it,
        // which keeps the stacking order among the siblings.
        if (!replaced) {
            parent->ReplaceChild(leaf, shape);
            replaced = true;
        } else {
            const auto at = std::find(parent->children.begin(), parent->children.end(), place);
            parent->InsertChild(shape, static_cast<int>(at - parent->children.begin()) + 1);
        }
        place = shape;
    }
    // Deleted only now because both shapes copy their properties from the leaf. If no run was left
    // on either side, the leaf stays.
    if (replaced) delete leaf;
    return cuts;
}

}  // namespace

void CQZ_MivoObjectUtilsKnife::AddObject(CQZ_MivoObject* object, LEAVES_FLAGS) {
    CollectShapeLeaves(object, sources);
}

int CQZ_MivoObjectUtilsKnife::Cut(double x0, double y0, double x1, double y1) {
    const POINT_2D s{x0 * INTERNAL_UNITS_PER_INCH, y0 * INTERNAL_UNITS_PER_INCH};
    const POINT_2D l{x1 * INTERNAL_UNITS_PER_INCH, y1 * INTERNAL_UNITS_PER_INCH};
    if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(l.x) || !std::isfinite(l.y)) {
        return 0;
    }
    int cuts = 0;
    // Cutting deletes leaves, so the list is taken out of the member first; a later Cut needs its
    // objects added anew. The early return above leaves the list intact.
    std::vector<CQZ_MivoObject*> leaves = std::move(sources);
    // A moved-from vector has no guaranteed content, hence the explicit clear.
    sources.clear();
    for (CQZ_MivoObject* leaf : leaves) {
        cuts += CutLeaf(leaf, s, l);
    }
    return cuts;
}
