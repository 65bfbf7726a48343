// Windings carried on the sweep's active edges, stamped on the result pieces and compared
// with the windings of the merged graph.
#include <algorithm>
#include <utility>

#include "geometry/livarot/shape.h"
#include "geometry/livarot/sweep_structures.h"

namespace livarot {

namespace {

// Moves edge e into slot k, whose edge is linked to nothing: e's neighbours in the lists of its
// ends and the ends themselves name k instead (what SwapEdges leaves of the linked edges, at
// less cost), and its result records go along.
void moveEdgeOverUnlinked(Shape& s, int e, int k) {
    const ShapeEdge& ed = s.edges[e];
    auto rename = [&s, e, k](int p, int prev, int next) {
        if (prev >= 0) {
            ShapeEdge& pe = s.edges[prev];
            (pe.start == p ? pe.nextAtStart : pe.nextAtEnd) = k;
        }
        if (next >= 0) {
            ShapeEdge& ne = s.edges[next];
            (ne.start == p ? ne.prevAtStart : ne.prevAtEnd) = k;
        }
        ShapePoint& pt = s.points[p];
        if (pt.firstEdge == e) {
            pt.firstEdge = k;
        }
        if (pt.lastEdge == e) {
            pt.lastEdge = k;
        }
    };
    rename(ed.start, ed.prevAtStart, ed.nextAtStart);
    rename(ed.end, ed.prevAtEnd, ed.nextAtEnd);
    std::swap(s.edges[k], s.edges[e]);
    if (s.edgeResultOn) {
        std::swap(s.edgeResult[k], s.edgeResult[e]);
    }
    if (s.backDataOn) {
        std::swap(s.backData[k], s.backData[e]);
    }
}

}  // namespace

void MergeCarriedWinding(CarriedWinding& into, const CarriedWinding& piece) {
    if (into.level || piece.level) {
        // Level pieces between the same points share the region below them.
        if (into.state == CarriedState::Known && piece.state == CarriedState::Known && into.level &&
            piece.level) {
            into.sideGap += piece.sideGap;
            into.before = into.after + into.sideGap;
        } else {
            into.state = CarriedState::Conflict;
        }
        return;
    }
    auto chains = [](CarriedState c) { return c == CarriedState::Known || c == CarriedState::Gap; };
    if (chains(into.state) && chains(piece.state)) {
        // Pieces between the same two points lie side by side, a chain of windings from the
        // merged edge's before to its after: with d = before - after and q = before^2 -
        // after^2 summed over the pieces, before + after = q / d.
        into.sideGap += piece.sideGap;
        into.squareGap += piece.squareGap;
        const int d = into.sideGap, q = into.squareGap;
        if (d == 0) {
            // Pieces whose weights cancel bound nothing: no rule keeps the edge, whatever
            // lies beside it.
            into.after = into.before;
            into.state = CarriedState::Known;
        } else if (q % d != 0 || (q / d + d) % 2 != 0) {
            into.state = CarriedState::Gap;
        } else {
            into.before = (q / d + d) / 2;
            into.after = (q / d - d) / 2;
            into.state = CarriedState::Known;
        }
    } else if (into.state != piece.state) {
        into.state = CarriedState::Conflict;
    }
}

namespace {

// Where a node's edge meets the line y = py (its extent, for a level edge), from the rounded
// ends the node holds: the same values, and the same arithmetic, as the edge's start point and
// geometry record, without visiting them.
inline void rangeAt(const SweepTreeNode& nd, double py, double& lo, double& hi) {
    double sx, sy, ex, ey;
    nd.startAndEnd(sx, sy, ex, ey);
    const double rdx = ex - sx, rdy = ey - sy;
    if (rdy == 0.0) {
        lo = std::min(sx, sx + rdx);
        hi = std::max(sx, sx + rdx);
        return;
    }
    lo = hi = sx + (py - sy) * rdx / rdy;
}

// Whether a node's edge meets the line y = py (its extent's right end, for a level edge)
// before x, as rangeAt places it. Where the line meets the edge between its ends, that place
// lies within the span of the ends, give or take rounding far below this margin: an edge whose
// span is clear of x is decided without the division.
inline bool placedBefore(const SweepTreeNode& nd, double py, double x) {
    constexpr double kMargin = 1.0 / 1024;
    if (nd.upperY <= py && py <= nd.lowerY) {
        const double left = std::min(nd.upperX, nd.lowerX);
        const double right = std::max(nd.upperX, nd.lowerX);
        if (right + kMargin < x) {
            return true;
        }
        if (left - kMargin >= x) {
            return false;
        }
    }
    double lo, hi;
    rangeAt(nd, py, lo, hi);
    return hi < x;
}

// Whether a node's edge leaves the source point (-1: none, at a crossing): the point is its
// upper end and its lower end differs. (Node start points are result point indices of earlier
// lines, which the lines' assembly hands out again: the source's ends are compared.)
inline bool leavesPoint(const SweepTreeNode& nd, int sourcePoint) {
    return (sourcePoint >= 0) & (nd.upper == sourcePoint) & (nd.lower > sourcePoint);
}

}  // namespace

void Shape::noteCarriedRemoval(int left, int right) {
    carriedAnchor = left >= 0 ? left : right;
    carriedRemoval = true;
}

// Between the sweep's events every node's winding before is the winding after its left
// neighbour (0 for the first): an event breaks this only where it changed the tree, and the
// carry mends it from there on until a node's winding stays.
void Shape::carryAfterChanges(int node, int last, int sourcePoint, double px, double py) {
    const bool removal = carriedRemoval;
    carriedRemoval = false;
    if (node < 0) {
        return;
    }
    SweepTreeList& tree = *activeEdges;
    auto leaves = [&tree, sourcePoint](int k) { return leavesPoint(tree[k], sourcePoint); };
    if (sourcePoint < 0 || removal || !leaves(node)) {
        carryAcrossCell(node, last, sourcePoint, px, py);
        return;
    }
    // Edges only left the point (one may have taken over the node of the one arriving). They
    // lie side by side (each is inserted beside those through the point): the nodes before them
    // kept their windings, every one of them takes its winding from the node before, and those
    // after them keep theirs from the first that is unchanged on.
    const Shape& src = *sweepSource;
    int first = node;
    int guard = tree.count + 1;
    for (int l = tree[first].leftNeighbour; l >= 0 && leaves(l) && guard-- > 0;
         l = tree[first].leftNeighbour) {
        first = l;
    }
    const int l = tree[first].leftNeighbour;
    int before = l >= 0 ? tree[l].carriedAfter() : 0;
    guard = tree.count + 1;
    for (int k = first; k >= 0 && guard-- > 0; k = tree[k].rightNeighbour) {
        SweepTreeNode& nd = tree[k];
        if (leaves(k)) {
            lineOf(&src, nd.edge).pieceBefore = before;
        } else if (nd.carriedBefore == before) {
            break;
        }
        nd.carriedBefore = before;
        before = nd.carriedAfter();
    }
}

void Shape::carryAcrossCell(int node, int last, int sourcePoint, double px, double py) {
    SweepTreeList& tree = *activeEdges;
    const double h = 0.5 / SHAPE_GRID;
    double lo, hi;
    const Shape& src = *sweepSource;
    auto leaves = [&tree, sourcePoint](int k) { return leavesPoint(tree[k], sourcePoint); };
    // From the first edge wholly before the point's cell...
    int first = node;
    int guard = tree.count + 1;
    while (guard-- > 0 && tree[first].leftNeighbour >= 0) {
        rangeAt(tree[first], py, lo, hi);
        if ((hi < px - h) & !leaves(first)) {
            break;
        }
        first = tree[first].leftNeighbour;
    }
    // ... each edge takes the winding after the one before it, up to the first edge wholly
    // after the cell whose winding stays, and not before `last`.
    guard = tree.count + 1;
    bool reached = last < 0;
    for (int k = first; k >= 0 && guard-- > 0; k = tree[k].rightNeighbour) {
        reached = reached || k == last;
        const int l = tree[k].leftNeighbour;
        const int before = l >= 0 ? tree[l].carriedAfter() : 0;
        const bool same = tree[k].carriedBefore == before;
        tree[k].carriedBefore = before;
        if (leaves(k)) {
            lineOf(&src, tree[k].edge).pieceBefore = before;
        }
        if (!same || !reached) {
            continue;
        }
        rangeAt(tree[k], py, lo, hi);
        if ((lo > px + h) & !leaves(k)) {
            break;
        }
    }
}

int Shape::carriedBelow(double x, double y, int lineStart) const {
    const SweepTreeList& tree = *activeEdges;
    const Shape& src = *sweepSource;
    const int pointsNow = pointCount();
    // Past the crossings snapped onto the line (they lie less than half a cell below it).
    const double below = y + 0.499 / SHAPE_GRID;
    int found = -1;
    int guard = tree.count + 1;
    for (int k = tree.root; k >= 0 && guard-- > 0;) {
        const SweepTreeNode& nd = tree[k];
        // An edge routed through a point of the line leaves it from there.
        const int last = lineOf(&src, nd.edge).lastResult;
        const bool routed = last >= lineStart && last < pointsNow && points[last].y == y;
        if (routed ? points[last].x < x : placedBefore(nd, below, x)) {
            found = k;
            k = nd.rightChild;
        } else {
            k = nd.leftChild;
        }
    }
    return found >= 0 ? tree[found].carriedAfter() : 0;
}

void Shape::stampPiece(int sourceEdge, int resultEdge, bool merged, int from, int to) {
    const size_t held = edges.size() - static_cast<size_t>(carriedFirst);
    const size_t at = static_cast<size_t>(resultEdge - carriedFirst);
    const CarriedWinding piece = carriedPiece(sourceEdge, from, to);
    if (!merged && at == edgeCarried.size() && at + 1 == held) {
        // The edge just made, the last of those held: its record comes last.
        edgeCarried.push_back(piece);
    } else {
        if (edgeCarried.size() < held) {
            edgeCarried.resize(held);
        }
        CarriedWinding& c = carriedOf(resultEdge);
        if (merged) {
            MergeCarriedWinding(c, piece);
            return;
        }
        c = piece;
    }
    if (piece.level) {
        levelPieces.push_back(resultEdge);
    }
}

void Shape::stampLevelPieces(int lineStart) {
    for (const int e : levelPieces) {
        CarriedWinding& c = carriedOf(e);
        const ShapePoint& a = points[edges[e].start];
        const ShapePoint& b = points[edges[e].end];
        c.after = carriedBelow(0.5 * (a.x + b.x), a.y, lineStart);
        c.before = c.after + c.sideGap;
    }
    levelPieces.clear();
}

void Shape::mergeLineDuplicates(int first) {
    // Every piece joins a point of the line, so pieces between the same two points all belong
    // to the line: those the emission could not merge (long incidence lists) merge here, into
    // the first of them as MergeDuplicateEdges would.
    lineEdges.clear();
    for (int e = first; e < edgeCount(); ++e) {
        lineEdges.push_back(e);
    }
    auto ends = [this](int e) {
        const ShapeEdge& ed = edges[e];
        return std::make_pair(std::min(ed.start, ed.end), std::max(ed.start, ed.end));
    };
    std::sort(lineEdges.begin(), lineEdges.end(), [&ends](int a, int b) {
        const auto ka = ends(a), kb = ends(b);
        return ka != kb ? ka < kb : a < b;
    });
    size_t keep = 0;
    for (size_t i = 1; i < lineEdges.size(); ++i) {
        const int e = lineEdges[i], into = lineEdges[keep];
        if (ends(e) != ends(into)) {
            keep = i;
            continue;
        }
        edgeResult[into].weight +=
            edges[into].start == edges[e].start ? edgeResult[e].weight : -edgeResult[e].weight;
        MergeCarriedWinding(carriedOf(into), carriedOf(e));
        DisconnectStart(e);
        DisconnectEnd(e);
    }
}

void Shape::decideLine(int first) {
    const int count = edgeCount();
    if (first >= count) {
        return;
    }
    if (duplicatesLeft) {
        mergeLineDuplicates(first);
        duplicatesLeft = false;
    }
    // Merged pieces and those the rule drops are unlinked (start -1)...
    for (int e = first; e < count; ++e) {
        if (edges[e].start < 0) {
            continue;
        }
        const CarriedWinding& c = carriedOf(e);
        if (c.state != CarriedState::Known) {
            carriedGaveUp = true;
            return;
        }
        const bool rightBefore = carriedRightBefore(e);
        const int takes = ruleTakesSides(lineRule, c.before, c.after, rightBefore);
        if (takes == 0) {
            DisconnectStart(e);
            DisconnectEnd(e);
            continue;
        }
        if (takes < 0) {
            ReverseEdge(e);
        }
        edgeResult[e].weight = 1;
    }
    // ... and the kept ones move down in their order over them.
    edgeCarried.clear();
    const bool onlyResultRecords = !edgeGeometryOn && !edgeSweepOn && !edgeWindingOn;
    int kept = first;
    for (int e = first; e < count; ++e) {
        if (edges[e].start < 0) {
            continue;
        }
        if (kept != e) {
            if (onlyResultRecords) {
                moveEdgeOverUnlinked(*this, e, kept);
            } else {
                SwapEdges(kept, e);
            }
        }
        ++kept;
    }
    edges.resize(static_cast<size_t>(kept));
    carriedFirst = kept;
}

void Shape::checkCarriedWindings() {
    CarriedWindingCheck check;
    check.edges = edgeCount();
    if (edgeCarried.size() < edges.size()) {
        edgeCarried.resize(edges.size());
    }
    for (int e = 0; e < edgeCount(); ++e) {
        CarriedWinding& c = edgeCarried[static_cast<size_t>(e)];
        const EdgeWindingData& w = edgeWinding[e];
        const bool rightBefore = carriedRightBefore(e);
        const int before = rightBefore ? w.rightWinding : w.leftWinding;
        const int after = rightBefore ? w.leftWinding : w.rightWinding;
        c.graphBefore = before;
        c.graphAfter = after;
        if (c.state != CarriedState::Known) {
            continue;
        }
        ++check.compared;
        if ((before == c.before && after == c.after) || (before == after && c.before == c.after)) {
            ++check.equal;
        }
        for (FillRule rule : {FillRule::OddEven, FillRule::Positive}) {
            if ((ruleTakes(rule, before, after) != 0) ==
                (ruleTakes(rule, c.before, c.after) != 0)) {
                ++(rule == FillRule::OddEven ? check.alikeOddEven : check.alikePositive);
            }
        }
    }
    carriedCheck = check;
}

}  // namespace livarot
