#pragma once
// Point-and-edge graph of the Livarot sweep engine: editing, sweep conversion, offset.

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <vector>

#include "geometry/math/point_2d.h"

namespace livarot {

class Path;
class SweepTreeList;
class SweepEventQueue;
class DroppedPieces;

// Grid of the sweep: 1/32 unit.
constexpr double SHAPE_GRID = 32.0;

// Rounds a coordinate to the 1/32 grid: (32 v + 0.5) truncated toward zero.
double RoundToGrid(double v);

struct ShapePoint {
    double x = 0.0, y = 0.0;
    int inDegree = 0, outDegree = 0;
    int firstEdge = -1, lastEdge = -1;
};

struct ShapeEdge {
    double dx = 0.0, dy = 0.0;
    int start = -1, end = -1;
    int nextAtStart = -1, prevAtStart = -1;
    int nextAtEnd = -1, prevAtEnd = -1;
};

// Whose edge a point's windingEdge names: none, the sweep's source's, or the point's own
// shape's.
enum class WindingOwner : unsigned char {
    None = 0,
    Source = 1,
    Own = 2,
};

// What a point of a sweep's result needs while the sweep builds it: the edge whose winding it
// takes, and the next point asking the same.
struct ResultPointData {
    int nextWindingRequest = -1;
    int windingEdge = -1;
    WindingOwner windingOwner = WindingOwner::None;
};

// A point moving to another place of its line hands its winding edge on; one merging into an
// equal point hands it on only where that point has none.
inline void TakeWindingEdge(ResultPointData& into, const ResultPointData& from) {
    into.windingOwner = from.windingOwner;
    into.windingEdge = from.windingEdge;
}
inline void MergeWindingEdge(ResultPointData& into, const ResultPointData& from) {
    if (into.windingEdge < 0 && from.windingEdge >= 0) {
        TakeWindingEdge(into, from);
    }
}

// Work record of a point of a sweep's source: its coordinates rounded to the grid and the
// crossings still waiting below it (pending); and, on other shapes, the place that breaks
// ties in SortPointRange.
struct PointSweepData {
    double roundedX = 0.0, roundedY = 0.0;
    int oldIndex = -1;
    int pending = 0;
};

// An edge's vector between its rounded ends; what follows from it is worked out on use, so
// that the records of a large source take less memory.
struct EdgeGeometryData {
    double rdx = 0.0, rdy = 0.0;
    double inverseLength = 0.0;

    double lengthSquared() const { return rdx * rdx + rdy * rdy; }
    // Sine of the edge's angle to the horizontal.
    double sinY() const { return std::fabs(rdy) * inverseLength; }
};

struct EdgeSweepData {
    int node = -1;  // slot of the active-tree node holding the edge
    int startResult = -1, endResult = -1;
    int line = -1;  // the edge's EdgeLineData in the sweep, from its leaving to its last line
};

// What a source edge needs only from the line it leaves on to the end of the line it arrives
// on: the sweep keeps these records for the edges active at once (a few of the source's), and
// hands a record on once its edge is done. The record also holds the edge's rounded start and
// vector, which the line's adjacency tests and pieces read: one cache line, where the edge's
// point and geometry records would be two more visits to large arrays. (Aligned to 64 bytes:
// records of a power of two bytes are found by a shift.)
struct alignas(64) EdgeLineData {
    double startX = 0.0, startY = 0.0;  // the edge's rounded start
    double rdx = 0.0, rdy = 0.0;        // its vector between its rounded ends
    int leftTouched = -1, rightTouched = -1;
    int nextPendingEdge = -1;  // the next edge touched on the current line
    int lastResult = -1;
    int arriveChange = -1;  // the edge's arrival in the change list, while its line lasts
    // The winding before the edge's open piece (the part since its last result point), when
    // the sweep carries windings.
    int pieceBefore = 0;
    // The step of the winding from before to after the edge: +1 for an edge running down the
    // sweep (its right side is before it), -1 otherwise.
    int step = 0;
    // Forward: the edge runs down the sweep, or right along a level line; ascending: its
    // points on a line come in increasing x.
    bool forward = false, ascending = false;
};

// What a result edge needs while the sweep builds it: the weight its merged duplicates add
// up, and the first of the points that take their winding from it.
struct ResultEdgeData {
    int weight = 1;
    int firstWindingRequest = -1;
};

struct EdgeWindingData {
    bool visited = false;
    int traversalParent = -1;
    int leftWinding = 0, rightWinding = 0;
};

struct EdgeBackData {
    int pathIndex = -1, pieceIndex = -1;
    double startParameter = 0.0, endParameter = 0.0;
};

enum class SweepChangeKind : int {
    Leave = 0,   // an edge starts at the point
    Arrive = 1,  // an edge ends at the point
    Cross = 2,   // two edges cross at the point
};

struct SweepChange {
    SweepChangeKind kind = SweepChangeKind::Leave;
    int point = -1;
    class Shape* shape = nullptr;
    int edge = -1;
    class Shape* otherShape = nullptr;
    int otherEdge = -1;
    class Shape* leftShape = nullptr;
    int leftEdge = -1;
    class Shape* rightShape = nullptr;
    int rightEdge = -1;
};

enum ShapeGraphKind : int {
    SHAPE_GRAPH_RAW = 0,
    SHAPE_GRAPH_POLYGON = 1,
};

// Fill rules of the sweep conversion; the values are those callers store.
enum class FillRule : int {
    OddEven = 0,    // keeps the edges between odd and even windings
    KeepEdges = 1,  // keeps every edge of the planar graph, merged, with its orientation
    Positive = 2,   // keeps the edges between positive and other windings
    // As KeepEdges, but of duplicate edges the one with the smaller back reference stays,
    // its weight unchanged; without back data it is KeepEdges.
    KeepFirstOrigin = 3,
};

// Corner joins of the offset; any other value joins straight.
enum class ShapeJoin : int {
    Straight = 0,
    Round = 1,
    Miter = 2,
};

// Side to which an offset moves an outline: outward for a positive distance.
enum class OffsetSide : int {
    Outward = 0,
    Inward = 1,
};

// What a sweep conversion may do with its source: leave its graph as it was (its points
// sorted), or take it apart as the sweep goes, for a source nobody reads again (a raw offset
// made for the conversion): the sweep then holds less at once, and the source is left empty
// (one the conversion turns down, too small or unbalanced, stays).
enum class SourceUse : int {
    Keep = 0,
    Consume = 1,
};

// Result codes of the sweep conversion.
enum ShapeResult : int {
    SHAPE_OK = 0,
    SHAPE_ERROR_UNBALANCED = 5,  // not a set of closed contours, or unusable coordinates
};

// A point's sort keys and its index, sorted in place of the point itself.
struct PointOrderEntry {
    double primary, secondary;
    int tie;
    int index;
};

// Whether a result edge's carried windings are known: not where merged pieces disagree on
// them.
enum class CarriedState : unsigned char {
    None = 0,
    Known = 1,
    Conflict = 2,
    // The pieces merged so far do not chain (one between them has not merged yet, or an
    // edge that is not theirs lies between them).
    Gap = 3,
};

// Windings the sweep carries on its active edges, on the two sides of a result edge as the
// sweep line passes it: before it (smaller x) and after it; for a level edge, above it
// (smaller y) and below it.
struct CarriedWinding {
    int before = 0, after = 0;
    CarriedState state = CarriedState::None;
    bool level = false;
    // The merged graph's windings on the same sides, once the conversion has compared them.
    int graphBefore = 0, graphAfter = 0;
    // Over the pieces merged into the edge, the sums of before - after and of before^2 -
    // after^2: pieces side by side form a chain from the edge's before to its after, so these
    // give its two ends whatever the order the pieces came in.
    int sideGap = 0, squareGap = 0;
};

// Carried windings of an edge that absorbs a duplicate piece between the same two points.
void MergeCarriedWinding(CarriedWinding& into, const CarriedWinding& piece);

// How the windings carried through a sweep compare with those ComputeWindings finds on the
// merged graph, over the result edges (before the fill rule drops any).
struct CarriedWindingCheck {
    int edges = 0;     // result edges
    int compared = 0;  // with known carried windings
    // Both sides the same, or the same on both sides in either (an edge of no weight, which
    // bounds nothing).
    int equal = 0;
    // Edges the odd-even and the positive rules decide alike (keep or drop) from either.
    int alikeOddEven = 0, alikePositive = 0;
};

// Point-and-edge graph of the sweep engine.
class Shape {
public:
    std::vector<ShapePoint> points;
    std::vector<ShapeEdge> edges;
    int pointCapacity = 0;  // largest point (edge) count room was reserved for
    int edgeCapacity = 0;
    int graphKind = SHAPE_GRAPH_POLYGON;
    bool edgesChanged = false;
    bool pointDataOn = false, roundedValid = false;
    bool edgeGeometryOn = false, edgeSweepOn = false, edgeWindingOn = false, backDataOn = false;
    bool edgeResultOn = false, pointResultOn = false;
    std::vector<PointSweepData> pointData;
    std::vector<EdgeGeometryData> edgeGeometry;
    std::vector<EdgeSweepData> edgeSweep;
    std::vector<EdgeWindingData> edgeWinding;
    std::vector<ResultEdgeData> edgeResult;
    std::vector<ResultPointData> pointResult;
    std::vector<EdgeBackData> backData;
    std::vector<SweepChange> changes;
    std::unique_ptr<SweepTreeList> activeEdges;
    std::unique_ptr<SweepEventQueue> events;

    // Under the odd-even and positive rules the sweep carries windings on its active edges
    // and the rule reads them off each line's result edges as soon as the line is done: the
    // edges it drops leave the result at once (and the points they leave without edges, so
    // the result holds no point without edges), the walk of ComputeWindings is left out and
    // the sweep keeps no winding requests for it. Should some edge lack known carried windings,
    // the sweep runs again walking the faces. Off: every rule walks the faces of the whole
    // arrangement.
    bool decideByCarriedWindings = true;
    // Check of the carried windings: a conversion that walks the faces also carries windings,
    // stamps every result piece with those beside it and compares them with the walk's in
    // carriedCheck; the result edges stay the same.
    bool carryWindings = false;
    // Checks of the second sweep: a sweep deciding by carried windings gives up at the end of
    // the first line past this many result edges, as it does when an edge's carried windings
    // are not known, and the conversion sweeps again walking the faces (-1: only then).
    int giveUpPastEdges = -1;
    // Carried windings of each result edge; a conversion that decides by them keeps none.
    std::vector<CarriedWinding> edgeCarried;
    CarriedWindingCheck carriedCheck;

    Shape();
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;
    virtual ~Shape();

    int pointCount() const { return static_cast<int>(points.size()); }
    int edgeCount() const { return static_cast<int>(edges.size()); }

    // Editing.
    void Reset(int pointCap, int edgeCap);
    int AddPoint(double x, double y);
    int AddEdge(int start, int end);
    void RemoveEdge(int e);
    // Removes every edge whose flag is set in one pass; the others keep their order. Returns
    // each old edge's new index (-1 for a removed one).
    std::vector<int> RemoveMarkedEdges(const std::vector<char>& drop);
    void SwapEdges(int a, int b);
    void SwapPoints(int a, int b);
    void ConnectStart(int p, int e);
    void ConnectEnd(int p, int e);
    void DisconnectStart(int e);
    void DisconnectEnd(int e);
    void ReverseEdge(int e);
    bool IsBalanced() const;

    // Incidence-list walking.
    int NextAt(int p, int e) const;
    int PrevAt(int p, int e) const;
    int OtherEnd(int e, int p) const { return edges[e].start == p ? edges[e].end : edges[e].start; }

    // Work arrays.
    void SetPointData(bool on);
    void SetEdgeGeometry(bool on);
    void SetEdgeSweep(bool on);
    void SetEdgeWinding(bool on);
    void SetBackData(bool on);
    void SetEdgeResult(bool on);
    void SetPointResult(bool on);
    void EnableSweepData();
    void ComputeRoundedPoints();
    void ComputeEdgeGeometry();

    // Ordering.
    void SortPoints();
    void SortPointsRounded(int first, int last);
    // SortPoints for a shape whose points go once sorted (a consumed sweep source): only the
    // work records and the edges' ends follow the order; firstEdges[k] takes the first edge of
    // the k-th point in it, and the points are left as they were, to be dropped. False (nothing
    // done) when some rounded point is off the grid.
    bool SortPointsToFirstEdges(std::vector<int>& firstEdges);
    void SortPointRange(int first, int last);
    void SortEdges();

    // Sweep conversion into a clean polygon; the result is this shape.
    int ConvertToShape(Shape* source, FillRule fillRule, SourceUse use = SourceUse::Keep);
    // Steps of the conversion on its result edges (edgeResult on, and pointResult for the
    // points' winding requests; windings also need edgeWinding): duplicates merge into one edge of
    // their summed weight, then every edge gets the windings on its two sides.
    void MergeDuplicateEdges(FillRule rule);
    void ComputeWindings();

    // Clean polygon back into path descriptions.
    void ConvertToPath(Path* path);

    // Raw graph of the source moved outward (distance > 0) or inward; clean it
    // with ConvertToShape and the positive rule.
    void MakeOffset(Shape* source, double distance, ShapeJoin join, double limit);
    // Offset points of the corner at vertex v between the unit directions d1 (the edge
    // before) and d2 (the edge after), and the join edges between them: p1 ends the
    // previous edge's copy, p2 starts this edge's copy.
    void AddJoin(OffsetSide side, double width, ShapeJoin join, const POINT_2D& v,
                 const POINT_2D& d1, const POINT_2D& d2, double limit, const EdgeBackData& back,
                 int& p1, int& p2);
    // Arc around v from point `from` to point `to`, whose unit normals are u and w.
    void AddRoundJoin(int from, int to, const POINT_2D& v, const POINT_2D& u, const POINT_2D& w,
                      double width, const EdgeBackData& back);

    // Sweep internals (used while a conversion runs). The inline ones are defined beside the
    // sweep, their only user.
    int AssemblePoints(int first, int last);
    inline void AddChange(int n, int lineStart, SweepChangeKind kind, Shape* shape, int edge,
                          Shape* otherShape, int otherEdge);
    void CheckAdjacencies(int lineEnd, int lineStart);
    // Routes every edge touched on the line through its points; changedHead is where the
    // pending list's edges of the line's changes start.
    void CheckEdges(int lineEnd, int lineStart, int changedHead);
    void EmitEdgeTo(int edge, EdgeLineData& es, int point, bool forward);
    void TestNeighbourIntersection(int node, int side);

private:
    // Steps of ConvertToShape.
    // One sweep of src into this shape under fillRule. decide: the rule reads the carried
    // windings and no winding requests are kept; false (the shape left empty) when some result
    // edge has no known carried windings.
    bool sweepInto(Shape& src, FillRule fillRule, bool decide);
    void prepareSweep(Shape& src, bool windingRequests);
    void runSweep(Shape& src);
    void sweepCrossing(int n, int lineStart, int leftNode, int rightNode);
    void sweepSourcePoint(Shape& src, int p, int n, int lineStart, double px, double py);
    void removeArrivingEdges(Shape& src, int p, int n, int lineStart, int reused);
    void insertLeavingEdges(Shape& src, int p, int n, int lineStart, int d, int reused, double px,
                            double py);
    // Queues the crossing of two neighbouring nodes' edges below the line, if they cross.
    void queueCrossing(int left, int right);
    void applyFillRule(FillRule fillRule);
    // How a fill rule takes an edge with these windings on its left and right: 1 as it runs,
    // -1 turned round, 0 not at all.
    static int ruleTakes(FillRule fillRule, int left, int right) {
        if (fillRule == FillRule::OddEven) {
            left = std::abs(left % 2);
            right = std::abs(right % 2);
        }
        if (left > 0 && right <= 0) {
            return 1;
        }
        return right > 0 && left <= 0 ? -1 : 0;
    }
    // The same for a piece with the windings before and after it in the sweep's order, whose
    // right side is the before side when rightBefore.
    static int ruleTakesSides(FillRule fillRule, int before, int after, bool rightBefore) {
        return rightBefore ? ruleTakes(fillRule, after, before)
                           : ruleTakes(fillRule, before, after);
    }
    void endSweep();

    // Carried windings (deciding by them, or with carryWindings on).
    // After the changes of an event at (px, py), the nodes they touched, from `node` (beside
    // them) on and at least to `last` (-1: none), take their windings in tree order from the
    // node before them: the crossing's right node, the edges that left the source point
    // `sourcePoint` (-1 at a crossing) and those after them, or, where a point removed a node,
    // those through the point's cell, on until a node keeps its winding.
    // (Inline, in sweep_structures.h: crossings; the other events go on to carryAfterChanges.)
    void carryAroundPoint(int node, int last, int sourcePoint, double px, double py);
    void carryAfterChanges(int node, int last, int sourcePoint, double px, double py);
    // A point's change removed an active node between these two: the carry starts beside it
    // and walks the point's cell.
    void noteCarriedRemoval(int left, int right);
    // The carry through every node of the point's cell, and on past `last`.
    void carryAcrossCell(int node, int last, int sourcePoint, double px, double py);
    // Stamps a result piece made from a source edge (ne new, or merged into `same`), and
    // moves the edge's open piece on to what its node carries now.
    // A level piece from point `from` to `to` takes the winding below it once the line's
    // edges are all routed (stampLevelPieces).
    // (Inline, in sweep_structures.h: most calls stamp no result piece.)
    void stampCarried(int sourceEdge, int resultEdge, bool merged, int from, int to);
    void stampPiece(int sourceEdge, int resultEdge, bool merged, int from, int to);
    // The carried windings of a piece of a source edge from `from` to `to`, as it stands.
    CarriedWinding carriedPiece(int sourceEdge, int from, int to) const;
    // A piece joins dropped piece k at its point of the line: made an edge when the rule would
    // keep what they make together (or could not yet decide it).
    void joinDroppedPiece(int sourceEdge, int k, int point, int from, int to, bool withBack);
    // The winding just below the line y at x, after the line's changes: edges routed through
    // a point of the line (from lineStart on) count from there.
    int carriedBelow(double x, double y, int lineStart) const;
    void stampLevelPieces(int lineStart);
    void checkCarriedWindings();
    // The carried windings of result edge e (edgeCarried starts at edge carriedFirst).
    CarriedWinding& carriedOf(int e) { return edgeCarried[static_cast<size_t>(e - carriedFirst)]; }
    // Once a line is done (deciding by carried windings): its result edges from `first` on
    // merge where they join the same two points, the rule turns those it keeps its way and
    // the others leave the arrays (only the line's edges are renamed). An edge without known
    // carried windings ends the sweep instead (carriedGaveUp).
    void decideLine(int first);
    void mergeLineDuplicates(int first);
    // Whether an edge's right side is the sweep's before side.
    bool carriedRightBefore(int e) const;

    // The source's points while a sweep runs: the first edge of a point's incidence list, a
    // bound on the list's length, and whether the point has edges at all. A consumed source's
    // points are gone once sorted: only their first edges stay (sourceFirstEdges).
    int sourceFirstEdge(const Shape& src, int p) const {
        return consumingSource ? sourceFirstEdges[static_cast<size_t>(p)]
                               : src.points[static_cast<size_t>(p)].firstEdge;
    }
    int sourceListBound(const Shape& src, int p) const {
        return consumingSource ? src.edgeCount() + 1
                               : src.points[static_cast<size_t>(p)].inDegree +
                                     src.points[static_cast<size_t>(p)].outDegree + 1;
    }
    bool sourceHasEdges(const Shape& src, int p) const {
        return consumingSource ? sourceFirstEdges[static_cast<size_t>(p)] >= 0
                               : src.points[static_cast<size_t>(p)].inDegree +
                                         src.points[static_cast<size_t>(p)].outDegree >
                                     0;
    }
    // A consumed source's points are sorted and give way to their first edges (consumingSource).
    void dropSourcePoints(Shape& src);
    // Once its sweep is done, a consumed source goes; or, should the sweep run again
    // (`again`), its points come back from their rounded coordinates and first edges, on the
    // grid already (pointsOnGrid).
    void finishSourceSweep(Shape& src, bool again);

    void growWorkArrays();
    // Room in the result's arrays for what the whole sweep will make at the rate of the
    // source points swept so far.
    void projectSweepRoom();
    // Points, edges and back data keep no more room than half their count again.
    void giveBackRoom();
    // The same, with no more than an eighth of their count unused.
    void fitRoomTightly();
    void reservePointArrays(int n);
    void reserveEdgeArrays(int n);
    void resetPointSweepData(int p);
    // Every edge the sweep touches is one of its source's.
    void addPending(int edge);
    // The line record of an edge of the sweep's source: taken as the edge leaves, given back
    // with the line it arrives on (taken again from the next line on; the edge names it still,
    // but is read no more).
    EdgeLineData& lineOf(const Shape* shape, int edge) {
        return edgeLines[static_cast<size_t>(shape->edgeSweep[static_cast<size_t>(edge)].line)];
    }
    const EdgeLineData& lineOf(const Shape* shape, int edge) const {
        return edgeLines[static_cast<size_t>(shape->edgeSweep[static_cast<size_t>(edge)].line)];
    }
    void openEdgeLine(Shape& shape, int edge);
    inline void touchEdge(EdgeLineData& es, int edge, int n, int lineStart);
    inline int neighbourEdge(Shape* shape, int edge, bool left, Shape** nbShape) const;
    void finishLine(int& n, int& lineStart, bool movePoint);
    // Deciding line by line, once enough points were added since the last time (or at the
    // `last` line): points without edges that no open piece starts from leave the result;
    // the others keep their order, and every index of them (n and lineStart too) is renamed.
    void dropLonePoints(int& n, int& lineStart, bool last);
    void moveWindingChain(int from, int to);
    // Hands the points of the winding request chain starting at `head` to result edge `to`.
    void giveWindingRequests(int head, int to);
    // Hands the requests waiting on source edge `sourceEdge`'s next piece to result edge `to`.
    void giveSourceRequests(int sourceEdge, int to);
    // The first result edge between points a and b, looked for on the shorter of their
    // incidence lists when that list is short; -1 when there is none or the lists are long
    // (then duplicatesLeft is set).
    int findEdgeBetween(int a, int b);
    int nearestLeftEdge(int windingEdge, int point) const;

    // Sorts points first..last by their keys; with sortedPlace, also writes there the index
    // each point moves to, by its offset from first.
    template <class KeyOf>
    void sortPoints(int first, int last, const KeyOf& keyOf, int* sortedPlace = nullptr);
    // Sorts a line of the sweep's result, points first..last, by position (those at the same
    // position in their order of arrival), writing where each point went to lineIndex.
    void sortLine(int first, int last);
    // A point of a line to sort: its x and its offset from the line's start.
    struct LineKey {
        double x;
        int offset;
    };
    // For a line of fresh points (no edges) at one y: sorts it as sortLine does and merges equal
    // points as AssemblePoints does, writing where each point went to lineIndex and the end of
    // the merged line to `end`; false (nothing done) otherwise.
    bool assembleLevelLine(int first, int last, int& end);
    // The keys of the m points of a long line from `first` on (x and offset), sorted.
    LineKey* sortLongLine(int first, int m);
    void reorderPoints(int first);

    // Scratch of the point sorts, kept between the lines of a sweep.
    std::vector<PointOrderEntry> pointOrder;
    std::vector<int> renamedEdges;
    // Scratch of a line's assembly: where each point of the line went, by its offset from the
    // line's start (and behind that, the final index of each sorted place).
    std::vector<int> lineIndex;
    // Whether AssemblePoints moved some point of the line (lineIndex is not the identity).
    bool lineRenamed = false;
    // Scratch of assembleLevelLine: the line's points' result records as they came, and a
    // long line's keys.
    std::vector<ResultPointData> heldResults;
    std::vector<LineKey> lineKeys;
    // Scratch of CheckEdges: the edges touched on the line, in the order they are routed.
    std::vector<int> changedEdges;
    // Result points before this one had edges at the last dropLonePoints (with keptPoints,
    // of the current sweep only when the smaller).
    int keptWithEdges = 0;

    // Source points swept so far, of all, while a conversion into this shape runs (sizes the
    // growth of the result's arrays).
    int sweptPoints = 0, sweptPointTotal = 0;
    // Whether this conversion takes its source apart (SourceUse::Consume), the source's point
    // count, and, once its points are gone, each one's first edge.
    bool consumeSource = false, consumingSource = false;
    int sourcePointCount = 0;
    std::vector<int> sourceFirstEdges;
    std::vector<int> pointEdges;  // scratch: the edges at the source point being swept
    // This shape's coordinates are on the sweep's grid already (points brought back from their
    // rounded coordinates): the next sweep takes them as they are.
    bool pointsOnGrid = false;

    int pendingHeadEdge = -1;
    Shape* sweepSource = nullptr;
    // Line records of the source's edges that are active or arrived on the current line
    // (EdgeSweepData::line), and those free for the next leaving edges.
    std::vector<EdgeLineData> edgeLines;
    std::vector<int> freeEdgeLines;
    // Per source edge, the first result point asking for the winding of its next piece (only
    // when the face walk will read the requests; empty otherwise).
    std::vector<int> sourceRequests;
    // Whether a result edge between two points already joined adds its weight to the edge
    // there instead of being made (all rules but keep-first-origin on back data).
    bool mergeWhileEmitting = false;
    // Whether the result may hold edges between the same two points: unless the sweep merged
    // every piece as it made it, MergeDuplicateEdges looks for them at every point.
    bool duplicatesLeft = true;
    // Carried windings are stamped through this conversion (each source edge's open piece
    // starts from EdgeLineData::pieceBefore).
    bool carriedOn = false;
    int carriedAnchor = -1;        // an active node beside the edges a point's changes removed
    bool carriedRemoval = false;   // whether the current point's changes removed a node
    std::vector<int> levelPieces;  // level result edges of the current line
    // Whether each line's result edges are decided as it ends (then edgeCarried holds only
    // the current line's, from result edge carriedFirst on), under this rule; and whether a
    // line had an edge the carried windings could not decide.
    bool decideLines = false;
    FillRule lineRule = FillRule::OddEven;
    int carriedFirst = 0;
    bool carriedGaveUp = false;
    int keptPoints = 0;          // result points after the last dropLonePoints
    std::vector<int> lineEdges;  // scratch of mergeLineDuplicates
    // Pieces of the current line the rule drops as they stand (deciding line by line).
    std::unique_ptr<DroppedPieces> droppedPieces;
    DroppedPieces* lineDropped = nullptr;  // the same while the line's edges are routed, if any
};

inline bool Shape::carriedRightBefore(int e) const {
    // Before is the right side of an edge running down, the left of a level one running to
    // larger x.
    const ShapePoint& s = points[edges[e].start];
    const ShapePoint& t = points[edges[e].end];
    return s.y != t.y ? s.y < t.y : s.x > t.x;
}

inline CarriedWinding Shape::carriedPiece(int sourceEdge, int from, int to) const {
    const EdgeLineData& el = lineOf(sweepSource, sourceEdge);
    const int open = el.pieceBefore;
    CarriedWinding piece;
    piece.state = CarriedState::Known;
    if (points[from].y != points[to].y) {
        piece.before = open;
        piece.after = open + el.step;
        piece.sideGap = piece.before - piece.after;
        piece.squareGap = piece.before * piece.before - piece.after * piece.after;
    } else {
        // With y down, a piece running to larger x has its left side above it. The side
        // below waits for the line's other edges (stampLevelPieces).
        piece.level = true;
        piece.sideGap = points[to].x > points[from].x ? 1 : -1;
    }
    return piece;
}

// Bytes of work memory this thread keeps for its next sweeps (the buffers of the work arrays
// of finished sweeps and of destroyed shapes, 64 MiB at most in all), and a way to give them
// back.
size_t SpareSweepMemory();
void ReleaseSweepMemory();

// Angular comparison of two directions leaving a point: 1 when a comes first,
// -1 when b does, 0 when neither.
int CompareEdgeDirections(double adx, double ady, double bdx, double bdy, bool aStarts,
                          bool bStarts);

}  // namespace livarot
