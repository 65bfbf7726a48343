// The three ways to a no-fit polygon, the pair list of an order and the NFP
// stage that fills the cache.
#include "shapeops/nesting/no_fit_polygon.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "geometry/math/point_2d.h"
#include "shapeops/nesting/convex_minkowski.h"
#include "shapeops/nesting/nest_predicates.h"

namespace {

// Backward moves closer than this to the previous move (as the cross
// product of the unit vectors) would lead straight back.
constexpr double kOrbitBacktrackSine = 0.0001;
// Coordinates beyond this cannot be summed by the Minkowski sum safely.
constexpr ClipperLib::cInt kMinkowskiRange = kNestClipperRange / 2;

// A degree value as the key writes it: truncated toward zero.
int KeyDegrees(double degrees) {
    // Casting a double outside the range of int is undefined, so such values and non-finite ones
    // become 0 before the cast. 90.7 gives 90 and -0.5 gives 0.
    if (!std::isfinite(degrees)) return 0;
    const double truncated = std::trunc(degrees);
    if (truncated <= std::numeric_limits<int>::min() ||
        truncated >= std::numeric_limits<int>::max()) {
        return 0;
    }
    return static_cast<int>(truncated);
}

bool InMinkowskiRange(const ClipperLib::Path& path) {
    // Both operands must pass: with each coordinate within half the range, the sum of two stays
    // within the whole.
    for (const ClipperLib::IntPoint& p : path) {
        if (p.X > kMinkowskiRange || p.X < -kMinkowskiRange || p.Y > kMinkowskiRange ||
            p.Y < -kMinkowskiRange) {
            return false;
        }
    }
    return true;
}

void ReversePositive(NFP_LIST& list) {
    for (std::unique_ptr<NEST_POLYGON>& polygon : list) {
        // Gives the list a single winding, with no positive signed area left, whichever method
        // produced the outlines.
        if (polygon->PolygonArea() > 0.0) polygon->ReversePoints();
    }
}

POINT_2D PointOf(const NEST_POLYGON& polygon, std::size_t index) {
    const NEST_POINT& p = *polygon.Points()[index];
    return POINT_2D{p.x, p.y};
}

POINT_2D MovedPointOf(const NEST_POLYGON& polygon, std::size_t index) {
    const NEST_POINT& p = *polygon.Points()[index];
    // The offset is added for B, which travels. A stays at offset zero during an orbit, so PointOf
    // is enough for it.
    return POINT_2D{p.x + polygon.offsetX, p.y + polygon.offsetY};
}

// The moves that keep the touching contacts of A and B (B at its offset):
// along the edges at a shared vertex, or along the edge a vertex lies on.
std::vector<POINT_2D> OrbitMoves(NEST_POLYGON& a, const NEST_POLYGON& b) {
    std::vector<POINT_2D> moves;
    const std::size_t countA = a.PointCount(), countB = b.PointCount();
    const auto previousOf = [](std::size_t i, std::size_t n) { return i == 0 ? n - 1 : i - 1; };
    const auto nextOf = [](std::size_t i, std::size_t n) { return i + 1 == n ? 0 : i + 1; };
    for (std::size_t i = 0; i < countA; ++i) {
        const std::size_t nextI = nextOf(i, countA);
        const POINT_2D pointA = PointOf(a, i);
        for (std::size_t j = 0; j < countB; ++j) {
            const std::size_t nextJ = nextOf(j, countB);
            const POINT_2D pointB = MovedPointOf(b, j);
            if (NestAlmostEqual(pointA.x, pointB.x) && NestAlmostEqual(pointA.y, pointB.y)) {
                // The mark records the contact on A, and SearchStartPoint passes over marked
                // vertices.
                a.Points()[i]->marked = true;
                const POINT_2D rawB = PointOf(b, j);
                // B can follow either of A's edges away from the shared vertex. Along its own
                // edges B moves the opposite way, so those vectors run from the neighbour to the
                // vertex. B's offset cancels out in the differences, hence the raw points.
                moves.push_back(PointOf(a, previousOf(i, countA)) - pointA);
                moves.push_back(PointOf(a, nextI) - pointA);
                moves.push_back(rawB - PointOf(b, previousOf(j, countB)));
                moves.push_back(rawB - PointOf(b, nextJ));
            } else if (OnSegment(pointA, PointOf(a, nextI), pointB)) {
                // B's vertex on A's edge i - next i.
                a.Points()[nextI]->marked = true;
                // B's vertex can slide to either end of the edge. On the edge (0,0)-(10,0) with
                // the vertex at (4,0) the moves are (6,0) and (-4,0).
                moves.push_back(PointOf(a, nextI) - pointB);
                moves.push_back(pointA - pointB);
            } else if (OnSegment(pointB, MovedPointOf(b, nextJ), pointA)) {
                // A's vertex on B's edge j - next j.
                a.Points()[i]->marked = true;
                // Here B's edge slides along A's fixed vertex until one of the edge's ends reaches
                // it.
                moves.push_back(pointA - MovedPointOf(b, nextJ));
                moves.push_back(pointA - pointB);
            }
        }
    }
    return moves;
}

// Whether the move points back along the previous one.
bool LeadsBack(const POINT_2D& move, const std::optional<POINT_2D>& previous) {
    // A dot product of zero or more means the move does not turn back. Otherwise the sine between
    // the two tells whether it is nearly opposite: after (1,0) the move (-2,0) has sine 0 and is
    // refused, while (-1,1) has about 0.7 and is allowed. Without this B could shuttle between two
    // positions.
    if (!previous || move.x * previous->x + move.y * previous->y >= 0.0) return false;
    const POINT_2D unit = move.Normalized(), previousUnit = previous->Normalized();
    return std::fabs(unit.y * previousUnit.x - unit.x * previousUnit.y) < kOrbitBacktrackSine;
}

// The move B can travel farthest along (each at most its own length); none
// when every move is blocked.
std::optional<POINT_2D> ChooseOrbitMove(NEST_POLYGON& a, NEST_POLYGON& b,
                                        const std::vector<POINT_2D>& moves,
                                        const std::optional<POINT_2D>& previous, double& distance) {
    std::optional<POINT_2D> chosen;
    distance = 0.0;
    for (const POINT_2D& move : moves) {
        // Closed rings yield zero vectors where a point's neighbour is its own repetition. They
        // have no direction and would turn into NaN when normalized.
        if (move.x == 0.0 && move.y == 0.0) continue;
        if (LeadsBack(move, previous)) continue;
        std::optional<double> d = PolygonSlideDistance(a, b, move);
        const double length2 = move.x * move.x + move.y * move.y;
        // With nothing in the way, or only something beyond the edge's end, the move stops at its
        // own length, because the contact it follows ends there.
        if (!d || *d * *d > length2) d = std::sqrt(length2);
        // The comparison is strict and starts from 0, so blocked moves are not chosen and the
        // first of several equal ones wins. The chosen move keeps its full length; the travel goes
        // back in distance, and OrbitNfp shortens the move.
        if (*d > distance) {
            distance = *d;
            chosen = move;
        }
    }
    return chosen;
}

bool OnTracedPoint(const NEST_POLYGON& nfp, const POINT_2D& reference) {
    const std::size_t count = nfp.PointCount();
    if (count <= 1) return false;
    // The last traced point is left out, as it is where B's reference stood before this move. A
    // match with an earlier one means the path has closed on itself.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const POINT_2D p = PointOf(nfp, i);
        if (NestAlmostEqual(reference.x, p.x) && NestAlmostEqual(reference.y, p.y)) return true;
    }
    return false;
}

// The start offset of B: under A's lowest point outside, searched inside.
std::optional<POINT_2D> OrbitStart(NEST_POLYGON& a, NEST_POLYGON& b, bool inside) {
    const NEST_POINT_LIST& pointsA = a.Points();
    const NEST_POINT_LIST& pointsB = b.Points();
    std::size_t lowestA = 0, highestB = 0;
    for (std::size_t i = 1; i < pointsA.size(); ++i) {
        pointsA[i]->marked = false;
        if (pointsA[i]->y < pointsA[lowestA]->y) lowestA = i;
    }
    for (std::size_t i = 1; i < pointsB.size(); ++i) {
        pointsB[i]->marked = false;
        if (pointsB[i]->y > pointsB[highestB]->y) highestB = i;
    }
    // An inner start needs a search, since touching at extreme points would place B outside. The
    // null list excludes no positions.
    if (inside) return SearchStartPoint(a, b, true, nullptr);
    // B's highest point is laid on A's lowest, so B hangs below A and touches it. With A's lowest
    // at (2,0) and B's highest at (1,5) the offset is (1,-5).
    return POINT_2D{pointsA[lowestA]->x - pointsB[highestB]->x,
                    pointsA[lowestA]->y - pointsB[highestB]->y};
}

void StoreNfp(NFP_CACHE& cache, const NFP_PAIR& pair) {
    // Works on rotated copies, because OrbitNfp closes the rings and changes offsets and marks.
    const std::unique_ptr<NEST_POLYGON> a = pair.a->RotatedCopy(pair.key.aRotation);
    const std::unique_ptr<NEST_POLYGON> b = pair.b->RotatedCopy(pair.key.bRotation);
    if (pair.key.inside) {
        NFP_LIST nfp = a->IsRectangle() ? RectangleInnerNfp(*a, *b) : OrbitNfp(*a, *b, true);
        ReversePositive(nfp);
        // An inner result is stored even when empty, so a part that does not fit is remembered and
        // not computed again for the next order.
        cache[pair.key.ToString()] = std::move(nfp);
        return;
    }
    NFP_LIST nfp = MinkowskiDifferenceNfp(*a, *b);
    // Unlike an inner result, an empty outer one gets no entry, so BuildNfpPairs lists the pair
    // again next time.
    if (nfp.empty()) return;
    // A sum smaller than A itself is degenerate: not stored.
    const double areaA = std::fabs(pair.a->PolygonArea());
    for (const std::unique_ptr<NEST_POLYGON>& polygon : nfp) {
        if (std::fabs(polygon->PolygonArea()) < areaA) return;
    }
    ReversePositive(nfp);
    cache[pair.key.ToString()] = std::move(nfp);
}

}  // namespace

std::string NFP_KEY::ToString() const {
    char text[128];
    // The text is the cache key, so the same ids, side and whole degrees must give the same
    // string, such as A:3,B:7,inside:0,Arotation:90,Brotation:0. With 32-bit ints it takes at most
    // 80 characters, well within the buffer.
    std::snprintf(text, sizeof text, "A:%d,B:%d,inside:%d,Arotation:%d,Brotation:%d",
                  static_cast<int>(a), static_cast<int>(b), inside ? 1 : 0, KeyDegrees(aRotation),
                  KeyDegrees(bRotation));
    return text;
}

std::vector<NFP_PAIR> BuildNfpPairs(const std::vector<const NEST_POLYGON*>& order,
                                    const std::vector<double>& rotations, const NEST_POLYGON* bin,
                                    NFP_CACHE& cache) {
    std::vector<NFP_PAIR> pairs;
    // Entries that this order asks for move here from the cache, and keys without an entry become
    // pairs to compute.
    NFP_CACHE kept;
    const auto want = [&](const NEST_POLYGON* a, const NEST_POLYGON* b, const NFP_KEY& key) {
        const std::string text = key.ToString();
        if (const auto found = cache.find(text); found != cache.end()) {
            kept[text] = std::move(found->second);
            return;
        }
        if (kept.count(text) != 0) return;
        pairs.push_back(NFP_PAIR{a, b, key});
    };
    const auto rotationOf = [&](std::size_t i) {
        // A part without a rotation in the list counts as unrotated.
        return i < rotations.size() ? rotations[i] : 0.0;
    };
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == nullptr) continue;
        // Each part is paired with the bin and then with the parts before it in the order, the
        // earlier one as the fixed A. Three parts give three bin pairs and three part pairs.
        want(bin, order[i], NFP_KEY{kNestBinId, order[i]->id, true, 0.0, rotationOf(i)});
        for (std::size_t j = 0; j < i; ++j) {
            if (order[j] == nullptr) continue;
            want(order[j], order[i],
                 NFP_KEY{order[j]->id, order[i]->id, false, rotationOf(j), rotationOf(i)});
        }
    }
    // After the swap the cache holds only what this order uses. The rest goes away with kept, so
    // the cache does not grow from order to order.
    cache.swap(kept);
    return pairs;
}

void ComputeNfps(const std::vector<NFP_PAIR>& pairs, NFP_CACHE& cache,
                 const std::atomic<bool>& stopRequested) {
    for (const NFP_PAIR& pair : pairs) {
        // The flag is read between pairs, so a pair already begun is finished, and what was stored
        // before the stop stays in the cache.
        if (stopRequested.load()) return;
        if (pair.a == nullptr || pair.b == nullptr) continue;
        StoreNfp(cache, pair);
    }
}

NFP_LIST RectangleInnerNfp(const NEST_POLYGON& a, const NEST_POLYGON& b) {
    NFP_LIST result;
    if (b.PointCount() == 0 || a.PointCount() == 0) return result;
    const auto boxOf = [](const NEST_POLYGON& p, double& minX, double& minY, double& maxX,
                          double& maxY) {
        minX = maxX = p.Points().front()->x;
        minY = maxY = p.Points().front()->y;
        for (const NEST_POINT_REF& q : p.Points()) {
            minX = std::min(minX, q->x);
            maxX = std::max(maxX, q->x);
            minY = std::min(minY, q->y);
            maxY = std::max(maxY, q->y);
        }
    };
    double minAx, minAy, maxAx, maxAy, minBx, minBy, maxBx, maxBy;
    boxOf(a, minAx, minAy, maxAx, maxAy);
    boxOf(b, minBx, minBy, maxBx, maxBy);
    // A part wider or taller than the rectangle has no position, and the list stays empty. An
    // exact fit passes and gives an outline without width or height.
    if (maxBx - minBx > maxAx - minAx || maxBy - minBy > maxAy - minAy) return result;
    const double b0x = b.Points().front()->x, b0y = b.Points().front()->y;
    auto nfp = std::make_unique<NEST_POLYGON>();
    // The corners are the positions of B's first point as B's box touches A's box in each corner.
    // With A from (0,0) to (10,8), and B a 4 by 2 box whose first point is its lower corner (0,0),
    // they are (0,0), (6,0), (6,6) and (0,6).
    nfp->AppendPoint(minAx - minBx + b0x, minAy - minBy + b0y);
    nfp->AppendPoint(maxAx - maxBx + b0x, minAy - minBy + b0y);
    nfp->AppendPoint(maxAx - maxBx + b0x, maxAy - maxBy + b0y);
    nfp->AppendPoint(minAx - minBx + b0x, maxAy - maxBy + b0y);
    nfp->RefreshBounds();
    result.push_back(std::move(nfp));
    return result;
}

NFP_LIST MinkowskiDifferenceNfp(const NEST_POLYGON& a, const NEST_POLYGON& b) {
    NFP_LIST result;
    if (a.PointCount() == 0 || b.PointCount() == 0) return result;
    ClipperLib::Path pathA, pathB;
    a.ToClipperPath(pathA);
    b.ToClipperPath(pathB);
    if (!InMinkowskiRange(pathA) || !InMinkowskiRange(pathB)) return result;
    // Adding the negated B to A gives the differences a - b, which are the offsets at which a
    // point of B meets a point of A.
    for (ClipperLib::IntPoint& p : pathB) {
        p.X = -p.X;
        p.Y = -p.Y;
    }
    // Hulls of fit thresholds below the concave ones are convex: their sum
    // is found edge by edge instead of as Clipper's union of every pair of
    // edges, the nesting's costliest step.
    ClipperLib::Paths sum(1);
    if (!ConvexMinkowskiSum(pathA, pathB, sum.front())) {
        // The convex attempt may have left something in sum, so it is emptied before Clipper fills
        // it.
        sum.clear();
        try {
            ClipperLib::MinkowskiSum(pathA, pathB, sum, true);
        } catch (const ClipperLib::clipperException&) {
            // A failed sum ends as an empty list, which StoreNfp does not store.
            return result;
        }
    }
    std::unique_ptr<NEST_POLYGON> chosen;
    double chosenArea = 0.0;
    for (const ClipperLib::Path& path : sum) {
        auto polygon = std::make_unique<NEST_POLYGON>();
        polygon->FromClipperPath(path);
        const double area = polygon->PolygonArea();
        // Areas are signed here: of outlines with -50 and 3 the first is kept. Only one outline
        // goes into the result.
        if (!chosen || area < chosenArea) {
            chosen = std::move(polygon);
            chosenArea = area;
        }
    }
    if (!chosen) return result;
    // The sum describes offsets of B. Adding B's first point turns them into positions of that
    // point, the same reference that RectangleInnerNfp and OrbitNfp use.
    const double b0x = b.Points().front()->x, b0y = b.Points().front()->y;
    for (const NEST_POINT_REF& p : chosen->Points()) {
        p->x += b0x;
        p->y += b0y;
    }
    chosen->RefreshBounds();
    result.push_back(std::move(chosen));
    return result;
}

NFP_LIST OrbitNfp(NEST_POLYGON& a, NEST_POLYGON& b, bool inside) {
    NFP_LIST result;
    if (a.PointCount() < 3 || b.PointCount() < 3) return result;
    a.offsetX = 0.0;
    a.offsetY = 0.0;
    const std::optional<POINT_2D> start = OrbitStart(a, b, inside);
    if (!start) return result;
    b.offsetX = start->x;
    b.offsetY = start->y;

    auto nfp = std::make_unique<NEST_POLYGON>();
    // The outline is the path of B's first point while B goes around A in contact with it.
    POINT_2D reference = MovedPointOf(b, 0);
    const POINT_2D startPosition = reference;
    nfp->AppendPoint(reference.x, reference.y);
    std::optional<POINT_2D> previous;
    // The cap ends the loop even if the path does not close. It is worked out anew on each turn,
    // since PolygonSlideDistance may add a closing point to both rings: 4 + 4 points give 80
    // turns, 5 + 5 give 100.
    for (std::size_t counter = 0; counter < 10 * (a.PointCount() + b.PointCount()); ++counter) {
        const std::vector<POINT_2D> moves = OrbitMoves(a, b);
        double distance = 0.0;
        std::optional<POINT_2D> move = ChooseOrbitMove(a, b, moves, previous, distance);
        // If B is stuck, the points traced so far form no outline, and the result is empty.
        if (!move || NestAlmostEqual(distance, 0.0)) return NFP_LIST{};
        previous = move;
        const double length2 = move->x * move->x + move->y * move->y;
        if (distance * distance < length2 && !NestAlmostEqual(distance * distance, length2)) {
            // Cuts the move down to the free travel: for (0,5) and distance 3 the factor is 0.6
            // and the move becomes (0,3). The stored previous move stays uncut, which does not
            // matter because LeadsBack looks only at its direction.
            move->Scale(std::sqrt(distance * distance / length2));
        }
        reference.x += move->x;
        reference.y += move->y;
        // Back at the start the outline is complete. The check comes before AppendPoint, so the
        // start is not stored twice.
        if (NestAlmostEqual(reference.x, startPosition.x) &&
            NestAlmostEqual(reference.y, startPosition.y)) {
            break;
        }
        if (OnTracedPoint(*nfp, reference)) break;
        nfp->AppendPoint(reference.x, reference.y);
        // The offset follows the reference by the same step, so the next OrbitMoves sees B where
        // the last traced point says it is.
        b.offsetX += move->x;
        b.offsetY += move->y;
    }
    nfp->RefreshBounds();
    result.push_back(std::move(nfp));
    return result;
}
