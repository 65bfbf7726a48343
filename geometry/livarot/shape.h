#pragma once
// livarot::Shape: the graph of points and edges that sweeps turn into polygons.

#include <memory>
#include <vector>

namespace livarot {

class Path;
class SweepTreeList;
class SweepEventQueue;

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

struct PointSweepData {
    int oldIndex = -1, newIndex = -1;
    int pending = 0;
    int nextWindingRequest = -1;
    class Shape* windingShape = nullptr;
    int windingEdge = -1;
    double roundedX = 0.0, roundedY = 0.0;
};

struct EdgeGeometryData {
    int weight = 1;
    double rdx = 0.0, rdy = 0.0;
    double lengthSquared = 0.0, inverseLengthSquared = 0.0, inverseLength = 0.0;
    double sinY = 0.0;
};

struct EdgeSweepData {
    int node = -1;  // slot of the active-tree node holding the edge
    int firstWindingRequest = -1;
    int startResult = -1, endResult = -1;
    int leftTouched = -1, rightTouched = -1;
    class Shape* nextPendingShape = nullptr;
    int nextPendingEdge = -1;
    int lastResult = -1;
    int lastAdvanced = -1;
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

enum SweepChangeKind : int {
    SWEEP_CHANGE_LEAVE = 0,   // an edge starts at the point
    SWEEP_CHANGE_ARRIVE = 1,  // an edge ends at the point
    SWEEP_CHANGE_CROSS = 2,   // two edges cross at the point
};

struct SweepChange {
    int kind = 0;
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

// Fill rules of the sweep conversion.
enum FillRule : int {
    FILL_ODD_EVEN = 0,
    FILL_POSITIVE = 2,
};

// Corner joins of the offset; any other value joins straight.
enum ShapeJoin : int {
    SHAPE_JOIN_STRAIGHT = 0,
    SHAPE_JOIN_ROUND = 1,
    SHAPE_JOIN_MITER = 2,
};

// Result codes of the sweep conversion.
enum ShapeResult : int {
    SHAPE_OK = 0,
    SHAPE_ERROR_UNBALANCED = 5,  // not a set of closed contours, or unusable coordinates
};

// Point-and-edge graph of the sweep engine.
class Shape {
public:
    std::vector<ShapePoint> points;
    std::vector<ShapeEdge> edges;
    int pointCapacity = 0;
    int edgeCapacity = 0;
    int graphKind = SHAPE_GRAPH_POLYGON;
    bool edgesChanged = false;
    bool pointDataOn = false, roundedValid = false;
    bool edgeGeometryOn = false, edgeSweepOn = false, edgeWindingOn = false, backDataOn = false;
    std::vector<PointSweepData> pointData;
    std::vector<EdgeGeometryData> edgeGeometry;
    std::vector<EdgeSweepData> edgeSweep;
    std::vector<EdgeWindingData> edgeWinding;
    std::vector<EdgeBackData> backData;
    std::vector<SweepChange> changes;
    std::unique_ptr<SweepTreeList> activeEdges;
    std::unique_ptr<SweepEventQueue> events;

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
    void EnableSweepData();
    void ComputeRoundedPoints();
    void ComputeEdgeGeometry();

    // Ordering.
    void SortPoints();
    void SortPointsRounded(int first, int last);
    void SortPointRange(int first, int last);
    void SortEdges();

    // Sweep conversion into a clean polygon; the result is this shape.
    int ConvertToShape(Shape* source, int fillRule);
    void MergeDuplicateEdges(int rule);
    void ComputeWindings();

    // Clean polygon back into path descriptions.
    void ConvertToPath(Path* path);

    // Raw graph of the source moved outward (distance > 0) or inward; clean it
    // with ConvertToShape and the positive rule. join is a ShapeJoin.
    void MakeOffset(Shape* source, double distance, int join, double limit);
    void AddJoinNegative(double width, int join, double vx, double vy, double d1x, double d1y,
                         double d2x, double d2y, double limit, const EdgeBackData& back, int& p1,
                         int& p2);
    void AddJoinPositive(double width, int join, double vx, double vy, double d1x, double d1y,
                         double d2x, double d2y, double limit, const EdgeBackData& back, int& p1,
                         int& p2);
    void AddRoundJoin(int from, int to, double vx, double vy, double ux, double uy, double wx,
                      double wy, double width, const EdgeBackData& back);

    // Sweep internals (used while a conversion runs).
    int AssemblePoints(int first, int last);
    void AddChange(int n, int lineStart, int kind, Shape* shape, int edge, Shape* otherShape,
                   int otherEdge);
    bool TestAdjacency(int edge, int i, double px, double py) const;
    void CheckAdjacencies(int lineEnd, int lineStart);
    void CheckEdges(int lineEnd, int lineStart);
    void AdvanceEdge(int lineEnd, int lineStart, Shape* shape, int edge);
    void EmitEdgeTo(Shape* shape, int edge, int point, bool forward);
    void TestNeighbourIntersection(int node, int side);

private:
    void resizePointArrays();
    void resizeEdgeArrays();
    void resetPointSweepData(int p);
    void addPending(Shape* shape, int edge);
    void touchEdge(Shape* shape, int edge, int n, int lineStart);
    int neighbourEdge(Shape* shape, int edge, bool left, Shape** nbShape) const;
    void finishLine(int& n, int& lineStart, bool movePoint);
    void removeEdgeKeepingWindings(int e);
    void moveWindingChain(int from, int to);
    int nearestLeftEdge(int windingEdge, int point) const;

    Shape* pendingHeadShape = nullptr;
    int pendingHeadEdge = -1;
    Shape* sweepSource = nullptr;
};

// Angular comparison of two directions leaving a point: 1 when a comes first,
// -1 when b does, 0 when neither.
int CompareEdgeDirections(double adx, double ady, double bdx, double bdy, bool aStarts,
                          bool bStarts);

}  // namespace livarot
