#include "geometry/livarot/shape.h"

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "geometry/livarot/sweep_structures.h"

namespace livarot {

double RoundToGrid(double v) {
    const double s = v * SHAPE_GRID + 0.5;
    // Out of the 32-bit range (or not a number): the cast would be undefined.
    if (!(std::fabs(s) < 2147483647.0)) {
        return v;
    }
    return static_cast<double>(static_cast<std::int32_t>(s)) / SHAPE_GRID;
}

namespace {

// A point's sweep record afresh: no crossing waits below it, and its rounded coordinates.
// Rounding is not idempotent (it truncates toward zero): points already on the grid stay.
template <bool OnGrid>
void resetSweepRecord(PointSweepData& d, const ShapePoint& p) {
    d.pending = 0;
    d.roundedX = OnGrid ? p.x : RoundToGrid(p.x);
    d.roundedY = OnGrid ? p.y : RoundToGrid(p.y);
}

// Buffers of work arrays switched off and of shapes destroyed, kept per thread for the next
// sweep. A sweep's work memory is about as large as its input, and memory freshly taken
// from the system costs a page fault per page on first use, which outweighed the sweep
// itself; two buffers per type serve a sweep's source and its result.
constexpr size_t kSparesPerType = 2;

// The spares of all types together stay within this budget, so that what a thread keeps is
// bounded; a buffer that would go over it returns to the allocator. Large buffers are kept
// too: with the allocator's defaults each large buffer freed would come back as fresh pages
// (a fault per page) on the next clean-up, which costs more than the sweep itself on some
// machines. ReleaseSweepMemory gives everything back once the work is done.
constexpr size_t kSpareBudgetBytes = size_t{64} << 20;

// The bytes held by the thread's spare buffers of every type.
thread_local size_t spareBytesHeld = 0;

// Set when the thread's lists start going away: shapes destroyed later (static ones, at
// exit) free their buffers instead. A plain flag stays readable to the thread's end.
thread_local bool sparesClosed = false;

template <class T>
struct SpareList {
    std::vector<std::vector<T>> buffers;
    ~SpareList() { sparesClosed = true; }
};

// The thread's spare buffers of one record type, or null once they are going away.
template <class T>
std::vector<std::vector<T>>* spares() {
    if (sparesClosed) {
        return nullptr;
    }
    thread_local SpareList<T> list;
    return &list.buffers;
}

// An empty array takes the smallest spare buffer that holds `need` records, else the
// roomiest one.
template <class T>
void takeSpare(std::vector<T>& array, size_t need) {
    std::vector<std::vector<T>>* kept = spares<T>();
    if (array.capacity() > 0 || kept == nullptr || kept->empty()) {
        return;
    }
    std::vector<std::vector<T>>& list = *kept;
    auto best = list.begin();
    for (auto it = list.begin(); it != list.end(); ++it) {
        const bool fits = it->capacity() >= need, bestFits = best->capacity() >= need;
        if (fits != bestFits
                ? fits
                : (fits ? it->capacity() < best->capacity() : it->capacity() > best->capacity())) {
            best = it;
        }
    }
    spareBytesHeld -= best->capacity() * sizeof(T);
    array.swap(*best);
    list.erase(best);
}

// The array's buffer goes to the spares (replacing a smaller one when they are full).
template <class T>
void keepSpare(std::vector<T>& array) {
    array.clear();
    std::vector<std::vector<T>>* kept = spares<T>();
    const size_t bytes = array.capacity() * sizeof(T);
    if (bytes > 0 && kept != nullptr) {
        std::vector<std::vector<T>>& list = *kept;
        if (list.size() < kSparesPerType) {
            if (spareBytesHeld + bytes <= kSpareBudgetBytes) {
                spareBytesHeld += bytes;
                list.emplace_back();
                list.back().swap(array);
            }
        } else {
            auto smallest = std::min_element(
                list.begin(), list.end(),
                [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
            const size_t smallestBytes = smallest->capacity() * sizeof(T);
            if (smallestBytes < bytes &&
                spareBytesHeld - smallestBytes + bytes <= kSpareBudgetBytes) {
                spareBytesHeld = spareBytesHeld - smallestBytes + bytes;
                smallest->swap(array);
            }
        }
    }
    std::vector<T>().swap(array);
}

// Room after a full array of `capacity` records: half as much again. Doubling would leave
// up to half of each of the parallel arrays unused.
size_t grownRoom(size_t capacity) {
    return capacity + capacity / 2 + 16;
}

// What a sweep's result will hold of something it has `count` of after `done` of `total`
// source points: the count at the rate so far and an eighth more, at most four times `room`
// (or the count) and what the counts can name.
size_t projectedCount(size_t count, size_t room, int done, int total) {
    const double projected = static_cast<double>(count) * total / done * 1.125 + 16.0;
    const double cap = std::min(4.0 * static_cast<double>(std::max(room, count)),
                                static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<size_t>(std::min(projected, cap));
}

// A sweep's result grows about in step with the source points swept. Once a sixteenth of
// them are done, the room after a full array of `capacity` records is what the whole source
// would make at the rate so far, and at least an eighth more: one or two growths instead of
// a long run of them, without the half again of plain growth lying unused at the end.
size_t projectedRoom(size_t capacity, int done, int total) {
    size_t room = grownRoom(capacity);
    if (total > 0 && done >= total / 16 && done > 0) {
        room =
            std::max(capacity + capacity / 8 + 16, projectedCount(capacity, capacity, done, total));
    }
    return std::min<size_t>(room, static_cast<size_t>(std::numeric_limits<int>::max()));
}

// Room for n records in an array; an empty one trades its buffer for a better-fitting spare.
template <class T>
void roomFor(std::vector<T>& array, int n) {
    const size_t need = static_cast<size_t>(std::max(n, 0));
    if (array.capacity() >= need) {
        return;
    }
    if (array.empty()) {
        keepSpare(array);
        takeSpare(array, need);
    }
    array.reserve(need);
}

// An array with more than a `slack`th of its records (and 16) in unused room moves into a
// buffer of its size; answers the old buffer (empty when the array stayed).
template <class T>
std::vector<T> fittedAway(std::vector<T>& array, size_t slack) {
    if (array.capacity() - array.size() <= array.size() / slack + 16) {
        return {};
    }
    std::vector<T> fitted(array.begin(), array.end());
    array.swap(fitted);
    return fitted;
}

// An array with much more room than records moves into a buffer of its size; the old one
// goes to the spares.
template <class T>
void fitRoom(std::vector<T>& array) {
    std::vector<T> old = fittedAway(array, 2);
    keepSpare(old);
}

template <class T>
void releaseSpares() {
    if (std::vector<std::vector<T>>* kept = spares<T>()) {
        for (const std::vector<T>& v : *kept) {
            spareBytesHeld -= v.capacity() * sizeof(T);
        }
        kept->clear();
    }
}

template <class T>
size_t spareBytes() {
    size_t bytes = 0;
    if (const std::vector<std::vector<T>>* kept = spares<T>()) {
        for (const std::vector<T>& v : *kept) {
            bytes += v.capacity() * sizeof(T);
        }
    }
    return bytes;
}

}  // namespace

size_t SpareSweepMemory() {
    return spareBytes<ShapePoint>() + spareBytes<ShapeEdge>() + spareBytes<PointSweepData>() +
           spareBytes<ResultPointData>() + spareBytes<EdgeGeometryData>() +
           spareBytes<EdgeSweepData>() + spareBytes<EdgeWindingData>() +
           spareBytes<ResultEdgeData>();
}

void ReleaseSweepMemory() {
    releaseSpares<ShapePoint>();
    releaseSpares<ShapeEdge>();
    releaseSpares<PointSweepData>();
    releaseSpares<ResultPointData>();
    releaseSpares<EdgeGeometryData>();
    releaseSpares<EdgeSweepData>();
    releaseSpares<EdgeWindingData>();
    releaseSpares<ResultEdgeData>();
}

Shape::Shape() = default;

Shape::~Shape() {
    keepSpare(points);
    keepSpare(edges);
    keepSpare(pointData);
    keepSpare(pointResult);
    keepSpare(edgeGeometry);
    keepSpare(edgeSweep);
    keepSpare(edgeWinding);
    keepSpare(edgeResult);
}

void Shape::giveBackRoom() {
    fitRoom(points);
    fitRoom(edges);
    if (backDataOn) {
        fittedAway(backData, 2);
    }
    fittedAway(edgeCarried, 2);
}

void Shape::fitRoomTightly() {
    fittedAway(points, 8);
    fittedAway(edges, 8);
    if (backDataOn) {
        fittedAway(backData, 8);
    }
}

// Work arrays hold a record for every point or edge (and may hold stale ones beyond the
// counts); room is reserved, never filled ahead, so that unused capacity costs no pages.
template <class T>
void growTo(std::vector<T>& array, int count) {
    if (static_cast<int>(array.size()) < count) {
        array.resize(static_cast<size_t>(count));
    }
}

void Shape::reservePointArrays(int n) {
    pointCapacity = std::max(pointCapacity, n);
    roomFor(points, n);
    if (pointDataOn) {
        roomFor(pointData, n);
    }
    if (pointResultOn) {
        roomFor(pointResult, n);
    }
}

void Shape::reserveEdgeArrays(int n) {
    edgeCapacity = std::max(edgeCapacity, n);
    roomFor(edges, n);
    if (edgeGeometryOn) {
        roomFor(edgeGeometry, n);
    }
    if (edgeSweepOn) {
        roomFor(edgeSweep, n);
    }
    if (edgeWindingOn) {
        roomFor(edgeWinding, n);
    }
    if (edgeResultOn) {
        roomFor(edgeResult, n);
    }
    if (backDataOn) {
        backData.reserve(static_cast<size_t>(std::max(n, 0)));
    }
    // Deciding line by line, carried windings are kept for one line's edges only.
    if (carriedOn && !decideLines) {
        edgeCarried.reserve(static_cast<size_t>(std::max(n, 0)));
    }
}

void Shape::projectSweepRoom() {
    if (sweptPoints <= 0 || sweptPointTotal <= 0) {
        return;
    }
    // Deciding line by line, the points still hold the lone ones the next dropLonePoints
    // renames away; every point that stays has edges, and the edges at least as many ends:
    // the points the result keeps follow its edges.
    const size_t pointsSoFar =
        decideLines ? std::min(points.size(), edges.size() + 16) : points.size();
    const size_t pointRoom =
        projectedCount(pointsSoFar, points.capacity(), sweptPoints, sweptPointTotal);
    const size_t edgeRoom =
        projectedCount(edges.size(), edges.capacity(), sweptPoints, sweptPointTotal);
    if (pointRoom > points.capacity()) {
        reservePointArrays(static_cast<int>(pointRoom));
    }
    if (edgeRoom > edges.capacity()) {
        reserveEdgeArrays(static_cast<int>(edgeRoom));
    }
}

void Shape::dropSourcePoints(Shape& src) {
    // The points are sorted as they go: only the order of their first edges is kept, and the
    // points themselves are not moved.
    if (!src.SortPointsToFirstEdges(sourceFirstEdges)) {
        src.SortPoints();
        sourceFirstEdges.resize(static_cast<size_t>(src.pointCount()));
        for (int p = 0; p < src.pointCount(); ++p) {
            sourceFirstEdges[static_cast<size_t>(p)] = src.points[static_cast<size_t>(p)].firstEdge;
        }
    }
    keepSpare(src.points);
    consumingSource = true;
}

void Shape::finishSourceSweep(Shape& src, bool again) {
    if (!consumingSource) {
        return;
    }
    consumingSource = false;
    if (again) {
        // The points come back in their sorted order, at their rounded coordinates; the
        // edges' ends and links still name them.
        src.points.assign(static_cast<size_t>(sourcePointCount), ShapePoint{});
        for (int p = 0; p < sourcePointCount; ++p) {
            ShapePoint& pt = src.points[static_cast<size_t>(p)];
            pt.x = src.pointData[static_cast<size_t>(p)].roundedX;
            pt.y = src.pointData[static_cast<size_t>(p)].roundedY;
            pt.firstEdge = sourceFirstEdges[static_cast<size_t>(p)];
        }
        for (const ShapeEdge& ed : src.edges) {
            src.points[static_cast<size_t>(ed.start)].outDegree++;
            src.points[static_cast<size_t>(ed.end)].inDegree++;
        }
        for (int p = 0; p < sourcePointCount; ++p) {
            ShapePoint& pt = src.points[static_cast<size_t>(p)];
            int guard = pt.inDegree + pt.outDegree;
            for (int e = pt.firstEdge; e >= 0 && guard-- > 0; e = src.NextAt(p, e)) {
                pt.lastEdge = e;
            }
        }
        src.pointsOnGrid = true;
    } else {
        src.SetPointData(false);
        src.SetEdgeGeometry(false);
        src.SetEdgeSweep(false);
        src.Reset(0, 0);
        keepSpare(src.points);
        keepSpare(src.edges);
        std::vector<EdgeBackData>().swap(src.backData);
    }
    std::vector<int>().swap(sourceFirstEdges);
}

void Shape::growWorkArrays() {
    if (pointDataOn) {
        growTo(pointData, pointCount());
    }
    if (pointResultOn) {
        growTo(pointResult, pointCount());
    }
    if (edgeGeometryOn) {
        growTo(edgeGeometry, edgeCount());
    }
    if (edgeSweepOn) {
        growTo(edgeSweep, edgeCount());
    }
    if (edgeWindingOn) {
        growTo(edgeWinding, edgeCount());
    }
    if (edgeResultOn) {
        growTo(edgeResult, edgeCount());
    }
    if (backDataOn) {
        growTo(backData, edgeCount());
    }
}

void Shape::Reset(int pointCap, int edgeCap) {
    points.clear();
    edges.clear();
    edgeCarried.clear();
    takeSpare(points, static_cast<size_t>(std::max(pointCap, 0)));
    takeSpare(edges, static_cast<size_t>(std::max(edgeCap, 0)));
    graphKind = SHAPE_GRAPH_POLYGON;
    pointsOnGrid = false;
    reservePointArrays(pointCap);
    reserveEdgeArrays(edgeCap);
    edgesChanged = false;
    roundedValid = false;
}

void Shape::resetPointSweepData(int p) {
    if (pointsOnGrid) {
        resetSweepRecord<true>(pointData[p], points[p]);
    } else {
        resetSweepRecord<false>(pointData[p], points[p]);
    }
}

int Shape::AddPoint(double x, double y) {
    const int n = pointCount();
    if (points.size() == points.capacity()) {
        reservePointArrays(
            static_cast<int>(projectedRoom(points.capacity(), sweptPoints, sweptPointTotal)));
    }
    ShapePoint p;
    p.x = x;
    p.y = y;
    points.push_back(p);
    if (pointDataOn) {
        growTo(pointData, n + 1);
        resetPointSweepData(n);
    }
    if (pointResultOn) {
        growTo(pointResult, n + 1);
        pointResult[n] = ResultPointData{};
    }
    return n;
}

namespace {

template <typename Point>
void appendAtPoint(std::vector<ShapeEdge>& edges, Point& point, int p, int e);

}  // namespace

int Shape::AddEdge(int start, int end) {
    const int np = pointCount();
    if (start == end || start < 0 || end < 0 || start >= np || end >= np) {
        return -1;
    }
    graphKind = SHAPE_GRAPH_RAW;
    const int n = edgeCount();
    if (edges.size() == edges.capacity()) {
        reserveEdgeArrays(
            static_cast<int>(projectedRoom(edges.capacity(), sweptPoints, sweptPointTotal)));
    }
    // The new edge goes last in its start's list, then in its end's, as ConnectStart and
    // ConnectEnd would put it; its own links are set before it is stored.
    ShapePoint& from = points[start];
    ShapePoint& to = points[end];
    ShapeEdge e;
    e.dx = to.x - from.x;
    e.dy = to.y - from.y;
    e.start = start;
    e.end = end;
    e.prevAtStart = from.lastEdge;
    e.prevAtEnd = to.lastEdge;
    edges.push_back(e);
    from.outDegree++;
    to.inDegree++;
    appendAtPoint(edges, from, start, n);
    appendAtPoint(edges, to, end, n);
    if (edgeGeometryOn) {
        growTo(edgeGeometry, n + 1);
        edgeGeometry[n].rdx = e.dx;
        edgeGeometry[n].rdy = e.dy;
    }
    if (edgeSweepOn) {
        growTo(edgeSweep, n + 1);
        edgeSweep[n].node = -1;
    }
    if (edgeWindingOn) {
        growTo(edgeWinding, n + 1);
    }
    if (edgeResultOn) {
        // Most often the records end with the edges: one more goes on in line.
        if (edgeResult.size() == static_cast<size_t>(n)) {
            edgeResult.push_back(ResultEdgeData{});
        } else {
            growTo(edgeResult, n + 1);
            edgeResult[n] = ResultEdgeData{};
        }
    }
    if (backDataOn) {
        growTo(backData, n + 1);
        backData[n] = EdgeBackData{};
    }
    edgesChanged = true;
    return n;
}

void Shape::RemoveEdge(int e) {
    if (e < 0 || e >= edgeCount()) {
        return;
    }
    graphKind = SHAPE_GRAPH_RAW;
    DisconnectStart(e);
    DisconnectEnd(e);
    const int last = edgeCount() - 1;
    if (e != last) {
        SwapEdges(e, last);
    }
    edges.pop_back();
    edgesChanged = true;
}

std::vector<int> Shape::RemoveMarkedEdges(const std::vector<char>& drop) {
    const int n = edgeCount();
    for (int e = 0; e < n; ++e) {
        if (drop[static_cast<size_t>(e)] != 0) {
            DisconnectStart(e);
            DisconnectEnd(e);
        }
    }
    std::vector<int> renamed(static_cast<size_t>(n), -1);
    int kept = 0;
    for (int e = 0; e < n; ++e) {
        if (drop[static_cast<size_t>(e)] != 0) {
            continue;
        }
        renamed[static_cast<size_t>(e)] = kept;
        if (kept != e) {
            edges[kept] = edges[e];
            if (edgeGeometryOn) {
                edgeGeometry[kept] = edgeGeometry[e];
            }
            if (edgeSweepOn) {
                edgeSweep[kept] = edgeSweep[e];
            }
            if (edgeWindingOn) {
                edgeWinding[kept] = edgeWinding[e];
            }
            if (edgeResultOn) {
                edgeResult[kept] = edgeResult[e];
            }
            if (backDataOn) {
                backData[kept] = backData[e];
            }
            if (static_cast<int>(edgeCarried.size()) > e) {
                edgeCarried[static_cast<size_t>(kept)] = edgeCarried[static_cast<size_t>(e)];
            }
        }
        ++kept;
    }
    // Links only name kept edges: the dropped ones were unlinked first.
    auto rename = [&renamed](int& x) {
        if (x >= 0) {
            x = renamed[static_cast<size_t>(x)];
        }
    };
    edges.resize(static_cast<size_t>(kept));
    if (edgeCarried.size() > edges.size()) {
        edgeCarried.resize(edges.size());
    }
    for (ShapeEdge& ed : edges) {
        rename(ed.nextAtStart);
        rename(ed.prevAtStart);
        rename(ed.nextAtEnd);
        rename(ed.prevAtEnd);
    }
    for (ShapePoint& p : points) {
        rename(p.firstEdge);
        rename(p.lastEdge);
    }
    graphKind = SHAPE_GRAPH_RAW;
    edgesChanged = true;
    return renamed;
}

void Shape::SwapEdges(int a, int b) {
    if (a == b) {
        return;
    }
    auto map = [a, b](int& x) {
        if (x == a) {
            x = b;
        } else if (x == b) {
            x = a;
        }
    };
    // Every edge and point that may refer to a or b, each once.
    int touchedEdges[10];
    int edgeCount = 0;
    int touchedPoints[4];
    int pointCount = 0;
    auto addEdge = [&](int x) {
        if (x < 0) {
            return;
        }
        for (int i = 0; i < edgeCount; ++i) {
            if (touchedEdges[i] == x) {
                return;
            }
        }
        touchedEdges[edgeCount++] = x;
    };
    auto addPoint = [&](int p) {
        if (p < 0) {
            return;
        }
        for (int i = 0; i < pointCount; ++i) {
            if (touchedPoints[i] == p) {
                return;
            }
        }
        touchedPoints[pointCount++] = p;
    };
    for (int x : {a, b}) {
        const ShapeEdge& ed = edges[x];
        addEdge(x);
        addEdge(ed.nextAtStart);
        addEdge(ed.prevAtStart);
        addEdge(ed.nextAtEnd);
        addEdge(ed.prevAtEnd);
        addPoint(ed.start);
        addPoint(ed.end);
    }
    for (int i = 0; i < edgeCount; ++i) {
        ShapeEdge& ed = edges[touchedEdges[i]];
        map(ed.nextAtStart);
        map(ed.prevAtStart);
        map(ed.nextAtEnd);
        map(ed.prevAtEnd);
    }
    for (int i = 0; i < pointCount; ++i) {
        map(points[touchedPoints[i]].firstEdge);
        map(points[touchedPoints[i]].lastEdge);
    }
    std::swap(edges[a], edges[b]);
    if (edgeGeometryOn) {
        std::swap(edgeGeometry[a], edgeGeometry[b]);
    }
    if (edgeSweepOn) {
        std::swap(edgeSweep[a], edgeSweep[b]);
    }
    if (edgeWindingOn) {
        std::swap(edgeWinding[a], edgeWinding[b]);
    }
    if (edgeResultOn) {
        std::swap(edgeResult[a], edgeResult[b]);
    }
    if (static_cast<int>(edgeCarried.size()) > std::max(a, b)) {
        std::swap(edgeCarried[static_cast<size_t>(a)], edgeCarried[static_cast<size_t>(b)]);
    }
    if (backDataOn) {
        std::swap(backData[a], backData[b]);
    }
}

void Shape::SwapPoints(int a, int b) {
    if (a == b) {
        return;
    }
    const int tmp = pointCount();
    // Walk a's list renaming a to tmp, then b's renaming b to a, then tmp's to b.
    auto rename = [this](int from, int to) {
        int e = points[from].firstEdge;
        int guard = edgeCount() + 1;
        while (e >= 0 && guard-- > 0) {
            ShapeEdge& ed = edges[e];
            int next;
            if (ed.start == from) {
                next = ed.nextAtStart;
                ed.start = to;
            } else {
                next = ed.nextAtEnd;
                ed.end = to;
            }
            e = next;
        }
    };
    rename(a, tmp);
    rename(b, a);
    // a's list is still headed in a's record, now under the name tmp.
    {
        int e = points[a].firstEdge;
        int guard = edgeCount() + 1;
        while (e >= 0 && guard-- > 0) {
            ShapeEdge& ed = edges[e];
            int next;
            if (ed.start == tmp) {
                next = ed.nextAtStart;
                ed.start = b;
            } else {
                next = ed.nextAtEnd;
                ed.end = b;
            }
            e = next;
        }
    }
    std::swap(points[a], points[b]);
    if (pointDataOn) {
        std::swap(pointData[a], pointData[b]);
    }
    if (pointResultOn) {
        std::swap(pointResult[a], pointResult[b]);
    }
}

namespace {

void setNextAt(std::vector<ShapeEdge>& edges, int x, int p, int value) {
    if (edges[x].start == p) {
        edges[x].nextAtStart = value;
    } else {
        edges[x].nextAtEnd = value;
    }
}

void setPrevAt(std::vector<ShapeEdge>& edges, int x, int p, int value) {
    if (edges[x].start == p) {
        edges[x].prevAtStart = value;
    } else {
        edges[x].prevAtEnd = value;
    }
}

// Appends edge e at the end of point p's incidence list (e's own link fields
// at p are set by the caller).
template <typename Point>
void appendAtPoint(std::vector<ShapeEdge>& edges, Point& point, int p, int e) {
    if (point.lastEdge >= 0) {
        setNextAt(edges, point.lastEdge, p, e);
    }
    point.lastEdge = e;
    if (point.firstEdge < 0) {
        point.firstEdge = e;
    }
}

// Closes the gap an edge leaves between its neighbours prev and next at p.
template <typename Point>
void unlinkAtPoint(std::vector<ShapeEdge>& edges, Point& point, int p, int prev, int next) {
    if (prev >= 0) {
        setNextAt(edges, prev, p, next);
    } else {
        point.firstEdge = next;
    }
    if (next >= 0) {
        setPrevAt(edges, next, p, prev);
    } else {
        point.lastEdge = prev;
    }
}

}  // namespace

void Shape::ConnectStart(int p, int e) {
    if (edges[e].start >= 0) {
        DisconnectStart(e);
    }
    ShapeEdge& ed = edges[e];
    ed.start = p;
    points[p].outDegree++;
    ed.nextAtStart = -1;
    ed.prevAtStart = points[p].lastEdge;
    appendAtPoint(edges, points[p], p, e);
}

void Shape::ConnectEnd(int p, int e) {
    if (edges[e].end >= 0) {
        DisconnectEnd(e);
    }
    ShapeEdge& ed = edges[e];
    ed.end = p;
    points[p].inDegree++;
    ed.nextAtEnd = -1;
    ed.prevAtEnd = points[p].lastEdge;
    appendAtPoint(edges, points[p], p, e);
}

void Shape::DisconnectStart(int e) {
    ShapeEdge& ed = edges[e];
    const int p = ed.start;
    if (p < 0) {
        return;
    }
    points[p].outDegree--;
    unlinkAtPoint(edges, points[p], p, ed.prevAtStart, ed.nextAtStart);
    ed.start = -1;
    ed.nextAtStart = ed.prevAtStart = -1;
}

void Shape::DisconnectEnd(int e) {
    ShapeEdge& ed = edges[e];
    const int p = ed.end;
    if (p < 0) {
        return;
    }
    points[p].inDegree--;
    unlinkAtPoint(edges, points[p], p, ed.prevAtEnd, ed.nextAtEnd);
    ed.end = -1;
    ed.nextAtEnd = ed.prevAtEnd = -1;
}

void Shape::ReverseEdge(int e) {
    ShapeEdge& ed = edges[e];
    std::swap(ed.start, ed.end);
    std::swap(ed.nextAtStart, ed.nextAtEnd);
    std::swap(ed.prevAtStart, ed.prevAtEnd);
    ed.dx = -ed.dx;
    ed.dy = -ed.dy;
    if (ed.start >= 0) {
        points[ed.start].inDegree--;
        points[ed.start].outDegree++;
    }
    if (ed.end >= 0) {
        points[ed.end].outDegree--;
        points[ed.end].inDegree++;
    }
    if (edgeGeometryOn) {
        edgeGeometry[e].rdx = -edgeGeometry[e].rdx;
        edgeGeometry[e].rdy = -edgeGeometry[e].rdy;
    }
    if (edgeWindingOn) {
        std::swap(edgeWinding[e].leftWinding, edgeWinding[e].rightWinding);
    }
    if (edgeResultOn) {
        edgeResult[e].weight = -edgeResult[e].weight;
    }
    if (backDataOn) {
        std::swap(backData[e].startParameter, backData[e].endParameter);
    }
}

bool Shape::IsBalanced() const {
    for (const ShapePoint& p : points) {
        if (p.inDegree != p.outDegree) {
            return false;
        }
    }
    return true;
}

int Shape::NextAt(int p, int e) const {
    return edges[e].start == p ? edges[e].nextAtStart : edges[e].nextAtEnd;
}

int Shape::PrevAt(int p, int e) const {
    return edges[e].start == p ? edges[e].prevAtStart : edges[e].prevAtEnd;
}

namespace {

// Switches one work array on (a fresh record for every existing item) or off (its buffer
// kept for the next sweep).
template <class T>
bool switchArray(bool on, bool& flag, std::vector<T>& array, int count) {
    if (on == flag) {
        return false;
    }
    flag = on;
    if (on) {
        takeSpare(array, static_cast<size_t>(count));
        array.assign(static_cast<size_t>(count), T{});
    } else {
        keepSpare(array);
    }
    return true;
}

}  // namespace

void Shape::SetPointData(bool on) {
    if (switchArray(on, pointDataOn, pointData, pointCount()) && on) {
        roundedValid = false;
    }
}

void Shape::SetEdgeGeometry(bool on) {
    switchArray(on, edgeGeometryOn, edgeGeometry, edgeCount());
}

void Shape::SetEdgeSweep(bool on) {
    switchArray(on, edgeSweepOn, edgeSweep, edgeCount());
}

void Shape::SetEdgeWinding(bool on) {
    switchArray(on, edgeWindingOn, edgeWinding, edgeCount());
}

void Shape::SetBackData(bool on) {
    switchArray(on, backDataOn, backData, edgeCount());
}

void Shape::SetEdgeResult(bool on) {
    switchArray(on, edgeResultOn, edgeResult, edgeCount());
}

void Shape::SetPointResult(bool on) {
    switchArray(on, pointResultOn, pointResult, pointCount());
}

void Shape::EnableSweepData() {
    SetPointData(true);
    SetEdgeGeometry(true);
    SetEdgeSweep(true);
    // Points or edges may have been copied in whole rather than added one by one.
    growWorkArrays();
}

void Shape::ComputeRoundedPoints() {
    if (roundedValid || !pointDataOn) {
        return;
    }
    // resetPointSweepData for every point, with the choice made once.
    const int count = pointCount();
    if (pointsOnGrid) {
        for (int i = 0; i < count; ++i) {
            resetSweepRecord<true>(pointData[i], points[i]);
        }
    } else {
        for (int i = 0; i < count; ++i) {
            resetSweepRecord<false>(pointData[i], points[i]);
        }
    }
    roundedValid = true;
}

void Shape::ComputeEdgeGeometry() {
    for (int i = 0; i < edgeCount(); ++i) {
        const ShapeEdge& ed = edges[i];
        EdgeGeometryData& g = edgeGeometry[i];
        g.rdx = pointData[ed.end].roundedX - pointData[ed.start].roundedX;
        g.rdy = pointData[ed.end].roundedY - pointData[ed.start].roundedY;
        g.inverseLength = 1.0 / std::sqrt(g.lengthSquared());
        EdgeSweepData& s = edgeSweep[i];
        s.node = -1;
        s.startResult = s.endResult = -1;
        s.line = -1;
    }
}

}  // namespace livarot
