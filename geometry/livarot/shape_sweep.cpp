#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "geometry/livarot/shape.h"
#include "geometry/livarot/sweep_structures.h"

namespace livarot {

namespace {

// Active edges and queued crossings the sweep makes room for before it grows its stores.
constexpr int kSweepStartSize = 16;

// Source points from which a sweep sizes its result from its progress (below, the room
// reserved at the start and growth when full do).
constexpr int kProjectFrom = 4096;

// Coordinates beyond this cannot be rounded to the grid in 32-bit integers.
constexpr double MAX_SWEEP_COORDINATE = 67108864.0;  // 2^26

bool usableCoordinates(const Shape& s) {
    for (const ShapePoint& p : s.points) {
        if (!(std::fabs(p.x) < MAX_SWEEP_COORDINATE) || !(std::fabs(p.y) < MAX_SWEEP_COORDINATE)) {
            return false;
        }
    }
    return true;
}

// Crossing points snap to the nearest grid point of the sweep's rounded frame. Unlike the
// input rounding (truncation toward zero), this keeps grid values where they are, so a
// crossing never passes the rounded end of its own edges.
double snapCrossing(double v) {
    const double t = v * SHAPE_GRID + 0.5;
    // Beyond 32 bits (or not a number) the value stays; within them, truncation is exact and
    // one more than the floor below a negative fraction.
    if (!(std::fabs(t) < 2147483647.0)) {
        return v;
    }
    double s = static_cast<double>(static_cast<std::int64_t>(t));
    s = s > t ? s - 1.0 : s;
    if (!(std::fabs(s) < 2147483647.0)) {
        return v;
    }
    return s / SHAPE_GRID;
}

}  // namespace

int Shape::ConvertToShape(Shape* source, FillRule fillRule, SourceUse use) {
    if (source == this) {
        return SHAPE_ERROR_UNBALANCED;
    }
    Reset(0, 0);
    if (source == nullptr || source->pointCount() < 2 || source->edgeCount() < 2) {
        return SHAPE_OK;
    }
    if (!source->IsBalanced() || !usableCoordinates(*source)) {
        return SHAPE_ERROR_UNBALANCED;
    }
    Shape& src = *source;
    // Deciding by the carried windings needs none of the winding requests the face walk
    // reads: that sweep keeps none. Should some result edge lack known carried windings, the
    // sweep runs again keeping them, and the walk decides.
    const bool ruleDrops = fillRule == FillRule::OddEven || fillRule == FillRule::Positive;
    consumeSource = use == SourceUse::Consume;
    if (!(decideByCarriedWindings && ruleDrops && sweepInto(src, fillRule, true))) {
        sweepInto(src, fillRule, false);
    }
    consumeSource = false;
    return SHAPE_OK;
}

bool Shape::sweepInto(Shape& src, FillRule fillRule, bool decide) {
    Reset(0, 0);
    decideLines = decide;
    lineRule = fillRule;
    prepareSweep(src, !decide);
    mergeWhileEmitting = !(fillRule == FillRule::KeepFirstOrigin && backDataOn);
    duplicatesLeft = !mergeWhileEmitting;
    runSweep(src);
    finishSourceSweep(src, decide && carriedGaveUp);
    // Nothing reads the source's work records once every result edge is made: they go before
    // the windings take theirs.
    src.SetPointData(false);
    src.SetEdgeGeometry(false);
    src.SetEdgeSweep(false);
    edgesChanged = true;
    if (decide) {
        // Each line's edges were merged and decided as it ended, with the windings carried
        // beside them: no walk around the faces. (The walk also turns some edges of no
        // weight, which only the rules that keep every edge show.)
        const bool decided = !carriedGaveUp;
        if (decided) {
            SortEdges();
        }
        endSweep();
        return decided;
    }
    MergeDuplicateEdges(fillRule);
    // Windings are only needed once the duplicates are merged: fewer records, taken later.
    SetEdgeWinding(true);
    ComputeWindings();
    if (carriedOn) {
        checkCarriedWindings();
    }
    applyFillRule(fillRule);
    endSweep();
    return true;
}

void Shape::prepareSweep(Shape& src, bool windingRequests) {
    // The source's points are rounded and sorted first: the sort's scratch is given back
    // before the edges' work arrays and the result's room are taken, so that the three are
    // never held at once. Always round afresh: the caller may have moved points since the
    // last sweep.
    src.SetPointData(true);
    src.growWorkArrays();
    src.roundedValid = false;
    src.ComputeRoundedPoints();
    // A consumed source's points go before the edges' work arrays come: the sweep reads only
    // their first edges (and the rounded coordinates beside them), sorted as they go.
    sourcePointCount = src.pointCount();
    consumingSource = false;
    if (consumeSource) {
        dropSourcePoints(src);
    } else {
        src.SortPoints();
    }
    src.EnableSweepData();
    src.ComputeEdgeGeometry();
    // Only the edges crossing one sweep line are active at once: the tree and the queue
    // start small and grow with them.
    activeEdges = std::make_unique<SweepTreeList>(kSweepStartSize);
    events = std::make_unique<SweepEventQueue>(kSweepStartSize);
    // Result edges carry only what the merging and the windings need; result points only the
    // winding requests, when the face walk will read them.
    SetPointResult(windingRequests);
    SetEdgeResult(true);
    SetBackData(src.backDataOn);
    carriedOn = carryWindings || decideLines;
    carriedFirst = 0;
    keptPoints = 0;
    carriedGaveUp = false;
    // The result has about as many points and edges as the source, a few more where
    // crossings cut edges: room for them at once saves growing (copying and touching
    // fresh memory) five arrays step by step. Deciding line by line keeps only the edges
    // the rule takes and their points, from none to all of them: they start small, and their
    // room follows from the rate of the lines swept (projectedRoom, projectSweepRoom).
    const int room = src.edgeCount() + src.edgeCount() / 8;
    reservePointArrays(decideLines ? room / 16 : room);
    reserveEdgeArrays(decideLines ? room / 16 : room);
    changes.clear();
    sweepSource = &src;
    pendingHeadEdge = -1;
    edgeLines.clear();
    freeEdgeLines.clear();
    if (windingRequests) {
        sourceRequests.assign(static_cast<size_t>(src.edgeCount()), -1);
    } else {
        std::vector<int>().swap(sourceRequests);
    }
    edgeCarried.clear();
    carriedCheck = CarriedWindingCheck{};
}

void Shape::runSweep(Shape& src) {
    SweepTreeList& tree = *activeEdges;
    SweepEventQueue& queue = *events;
    double lastY = src.pointData[0].roundedY - 1.0;
    int lineStart = 0;
    int nextPoint = 0;
    const int sourcePoints = sourcePointCount;
    sweptPointTotal = sourcePoints;
    // A quarter into a large sweep its result's arrays move once into the room the whole
    // sweep will need, before they fill: growing them when full copies more, and touches
    // every page of the first buffer on the way. (Earlier, the rate of the first lines,
    // near-level edges at the top of outlines, overstates the room.)
    int projectAt = sourcePoints >= kProjectFrom ? sourcePoints / 4 : -1;

    while (nextPoint < sourcePoints || queue.count > 0) {
        // The next source point comes first unless a crossing lies above it; a point whose
        // edges still wait for crossings waits too.
        bool isPoint = true;
        if (queue.count > 0) {
            const SweepEventQueue::HeapEntry& ev = queue.TopKey();
            if (nextPoint < sourcePoints) {
                const PointSweepData& pd = src.pointData[nextPoint];
                isPoint = pd.pending == 0 &&
                          (pd.roundedY < ev.y || (pd.roundedY == ev.y && pd.roundedX <= ev.x));
            } else {
                isPoint = false;
            }
        }
        double px, py;
        int leftNode = -1, rightNode = -1;
        if (isPoint) {
            if (!sourceHasEdges(src, nextPoint)) {
                ++nextPoint;
                continue;
            }
            // Already on the grid; rounding again would move negative values.
            px = src.pointData[nextPoint].roundedX;
            py = src.pointData[nextPoint].roundedY;
        } else {
            const int eventSlot = queue.Top();
            const SweepEvent& ev = queue.store[eventSlot];
            leftNode = ev.leftNode;
            rightNode = ev.rightNode;
            px = snapCrossing(ev.x);
            py = snapCrossing(ev.y);
            queue.Pop(tree);
        }
        // A crossing found late can lie above the current line; keep lines in order.
        if (py < lastY) {
            py = lastY;
        }
        sweptPoints = nextPoint;
        if (projectAt > 0 && nextPoint >= projectAt) {
            projectAt = -1;
            projectSweepRoom();
        }
        int n = AddPoint(px, py);

        if (py > lastY) {
            finishLine(n, lineStart, true);
            lastY = py;
            if (carriedGaveUp) {
                return;
            }
        }
        if (isPoint) {
            // The next point's first edge and its sweep record lie anywhere in the source's
            // arrays: their loads start now, while this point is swept.
            if (nextPoint + 1 < sourcePoints) {
                const int e = sourceFirstEdge(src, nextPoint + 1);
                if (e >= 0) {
                    __builtin_prefetch(&src.edges[static_cast<size_t>(e)]);
                    __builtin_prefetch(&src.edgeSweep[static_cast<size_t>(e)]);
                }
            }
            sweepSourcePoint(src, nextPoint++, n, lineStart, px, py);
        } else if (leftNode >= 0 && rightNode >= 0) {
            sweepCrossing(n, lineStart, leftNode, rightNode);
        }
    }
    int n = pointCount();
    finishLine(n, lineStart, false);
}

void Shape::sweepCrossing(int n, int lineStart, int leftNode, int rightNode) {
    SweepTreeList& tree = *activeEdges;
    SweepEventQueue& queue = *events;
    if (tree[leftNode].leftEvent >= 0) {
        queue.Remove(tree, tree[leftNode].leftEvent);
    }
    if (tree[rightNode].rightEvent >= 0) {
        queue.Remove(tree, tree[rightNode].rightEvent);
    }
    AddChange(n, lineStart, SweepChangeKind::Cross, tree[leftNode].shape, tree[leftNode].edge,
              tree[rightNode].shape, tree[rightNode].edge);
    // The two edges change places in the tree; the nodes stay.
    SweepTreeNode& l = tree[leftNode];
    SweepTreeNode& r = tree[rightNode];
    l.shape->edgeSweep[l.edge].node = rightNode;
    r.shape->edgeSweep[r.edge].node = leftNode;
    tree.SwapEdges(leftNode, rightNode);
    if (carriedOn) {
        carryAroundPoint(leftNode, rightNode, -1, points[n].x, points[n].y);
    }
    TestNeighbourIntersection(leftNode, 0);
    TestNeighbourIntersection(rightNode, 1);
}

void Shape::sweepSourcePoint(Shape& src, int p, int n, int lineStart, double px, double py) {
    // The point's incidence list is walked once; the steps below read its edges from here.
    pointEdges.clear();
    int lastArriving = -1, lastLeaving = -1;
    {
        int guard = sourceListBound(src, p);
        // OtherEnd and NextAt, from one read of the edge.
        for (int e = sourceFirstEdge(src, p); e >= 0 && guard-- > 0;) {
            const ShapeEdge& ed = src.edges[static_cast<size_t>(e)];
            const bool atStart = ed.start == p;
            const int other = atStart ? ed.end : ed.start;
            pointEdges.push_back(e);
            (other < p ? lastArriving : lastLeaving) = e;
            // A leaving edge's node reads its far end's record, which lies anywhere ahead: the
            // load starts while the arriving edges go.
            __builtin_prefetch(&src.pointData[static_cast<size_t>(other)]);
            e = atStart ? ed.nextAtStart : ed.nextAtEnd;
        }
    }
    // A point where edges both arrive and leave hands the last arriving edge's node on to a
    // leaving edge.
    int reused = -1;
    if (lastLeaving >= 0 && lastArriving >= 0 && src.edgeSweep[lastArriving].node >= 0) {
        reused = src.edgeSweep[lastArriving].node;
    }
    carriedAnchor = -1;
    removeArrivingEdges(src, p, n, lineStart, reused);
    if (lastLeaving >= 0) {
        insertLeavingEdges(src, p, n, lineStart, lastLeaving, reused, px, py);
    }
    if (carriedOn) {
        carryAroundPoint(carriedAnchor, -1, p, px, py);
    }
}

void Shape::removeArrivingEdges(Shape& src, int p, int n, int lineStart, int reused) {
    SweepTreeList& tree = *activeEdges;
    for (const int e : pointEdges) {
        if (src.OtherEnd(e, p) > p) {
            continue;
        }
        const int node = src.edgeSweep[e].node;
        if (node < 0 || node == reused) {
            continue;
        }
        AddChange(n, lineStart, SweepChangeKind::Arrive, &src, e, nullptr, -1);
        src.edgeSweep[e].node = -1;
        const int l = tree[node].leftNeighbour, r = tree[node].rightNeighbour;
        tree.Remove(node, *events);
        noteCarriedRemoval(l, r);
        if (l >= 0 && r >= 0) {
            // A node's ends are its edge's (read without visiting the edge).
            const bool lTouches =
                tree[l].shape == &src && (tree[l].upper == p || tree[l].lower == p);
            const bool rTouches =
                tree[r].shape == &src && (tree[r].upper == p || tree[r].lower == p);
            if (!lTouches && !rTouches) {
                TestNeighbourIntersection(l, 1);
            }
        }
    }
}

void Shape::insertLeavingEdges(Shape& src, int p, int n, int lineStart, int d, int reused,
                               double px, double py) {
    SweepTreeList& tree = *activeEdges;
    SweepEventQueue& queue = *events;
    bool windingSet = false;
    // The point's winding comes from the edge just left of its first edge.
    auto recordWinding = [&](int node) {
        windingSet = true;
        if (!pointResultOn) {
            return;
        }
        const int l = tree[node].leftNeighbour;
        // Active edges are all the source's.
        pointResult[n].windingOwner = l >= 0 ? WindingOwner::Source : WindingOwner::None;
        pointResult[n].windingEdge = l >= 0 ? tree[l].edge : -1;
    };
    if (reused < 0) {
        const int node = tree.AddNode(&src, d, n);
        if (node < 0) {
            return;
        }
        src.edgeSweep[d].node = node;
        openEdgeLine(src, d);
        tree.InsertAtPoint(node, queue, px, py);
        recordWinding(node);
        TestNeighbourIntersection(node, 0);
        TestNeighbourIntersection(node, 1);
    } else {
        SweepTreeNode& nd = tree[reused];
        AddChange(n, lineStart, SweepChangeKind::Arrive, nd.shape, nd.edge, nullptr, -1);
        nd.shape->edgeSweep[nd.edge].node = -1;
        tree.RemoveEvents(reused, queue);
        tree.SetEdge(reused, &src, d, n);
        src.edgeSweep[d].node = reused;
        openEdgeLine(src, d);
        TestNeighbourIntersection(reused, 0);
        TestNeighbourIntersection(reused, 1);
    }
    lineOf(&src, d).lastResult = n;
    AddChange(n, lineStart, SweepChangeKind::Leave, &src, d, nullptr, -1);

    for (const int e : pointEdges) {
        if (e == d || src.OtherEnd(e, p) < p) {
            continue;
        }
        const int node = tree.AddNode(&src, e, n);
        if (node < 0) {
            continue;
        }
        src.edgeSweep[e].node = node;
        openEdgeLine(src, e);
        tree.InsertBeside(node, queue, src.edgeSweep[d].node, p);
        if (!windingSet) {
            recordWinding(node);
        }
        TestNeighbourIntersection(node, 0);
        TestNeighbourIntersection(node, 1);
        lineOf(&src, e).lastResult = n;
        AddChange(n, lineStart, SweepChangeKind::Leave, &src, e, nullptr, -1);
    }
    if (carriedOn) {
        carriedAnchor = src.edgeSweep[d].node;
    }
}

// The rule reads the windings of the merged graph (ComputeWindings), so the sweep builds
// every piece of the arrangement first. (Deciding by carried windings, decideLine applies
// the rule line by line instead.)
void Shape::applyFillRule(FillRule fillRule) {
    if (fillRule != FillRule::OddEven && fillRule != FillRule::Positive) {
        return;
    }
    std::vector<char> drop(static_cast<size_t>(edgeCount()), 0);
    bool any = false;
    for (int i = 0; i < edgeCount(); ++i) {
        const int takes =
            ruleTakes(fillRule, edgeWinding[i].leftWinding, edgeWinding[i].rightWinding);
        if (takes < 0) {
            ReverseEdge(i);
        }
        if (takes != 0) {
            edgeResult[i].weight = 1;
        } else {
            drop[static_cast<size_t>(i)] = 1;
            any = true;
        }
    }
    if (any) {
        RemoveMarkedEdges(drop);
    }
}

void Shape::endSweep() {
    activeEdges.reset();
    events.reset();
    SetEdgeGeometry(false);
    SetEdgeSweep(false);
    SetEdgeWinding(false);
    SetEdgeResult(false);
    SetPointResult(false);
    SetPointData(false);
    // The rule dropped most of what the sweep made: the result keeps only room for its edges.
    giveBackRoom();
    sweepSource = nullptr;
    carriedOn = false;
    decideLines = false;
    carriedFirst = 0;
    std::vector<int>().swap(sourceRequests);
    std::vector<int>().swap(levelPieces);
    std::vector<int>().swap(lineEdges);
    std::vector<int>().swap(pointEdges);
    std::vector<int>().swap(changedEdges);
    std::vector<EdgeLineData>().swap(edgeLines);
    std::vector<int>().swap(freeEdgeLines);
    droppedPieces.reset();
    lineDropped = nullptr;
    mergeWhileEmitting = false;
    duplicatesLeft = true;
    sweptPoints = sweptPointTotal = 0;
    changes.clear();
    std::vector<int>().swap(lineIndex);
    std::vector<ResultPointData>().swap(heldResults);
    std::vector<LineKey>().swap(lineKeys);
    graphKind = SHAPE_GRAPH_POLYGON;
}

void Shape::finishLine(int& n, int& lineStart, bool movePoint) {
    const int firstEdge = edgeCount();
    const int newEnd = AssemblePoints(lineStart, n);
    // The changes touched the edges on the pending list so far; the adjacency checks add more.
    const int changedHead = pendingHeadEdge;
    // Points that kept their places keep their names. (A name on the line is lineStart + k,
    // k below the line's count: one unsigned comparison.)
    const unsigned lineCount = static_cast<unsigned>(n - lineStart);
    auto rename = [this, lineStart, lineCount](int& p) {
        const unsigned k = static_cast<unsigned>(p - lineStart);
        if (k < lineCount) {
            p = lineIndex[k];
        }
    };
    for (int e = lineRenamed ? pendingHeadEdge : -1; e >= 0;) {
        EdgeLineData& es = lineOf(sweepSource, e);
        rename(es.leftTouched);
        rename(es.rightTouched);
        e = es.nextPendingEdge;
    }
    for (SweepChange& c : changes) {
        if (lineRenamed) {
            rename(c.point);
        }
        const ShapeEdge& ed = c.shape->edges[c.edge];
        EdgeSweepData& es = c.shape->edgeSweep[c.edge];
        if (c.kind == SweepChangeKind::Leave) {
            (ed.start < ed.end ? es.startResult : es.endResult) = c.point;
            lineOf(c.shape, c.edge).lastResult = c.point;
        } else if (c.kind == SweepChangeKind::Arrive) {
            (ed.start <= ed.end ? es.endResult : es.startResult) = c.point;
            // An edge arrives once: its line record is read no more after this line, and no
            // edge leaves before the next one.
            freeEdgeLines.push_back(es.line);
        }
    }
    CheckAdjacencies(newEnd, lineStart);
    if (decideLines) {
        if (droppedPieces == nullptr) {
            droppedPieces = std::make_unique<DroppedPieces>();
        }
        droppedPieces->startLine(lineStart, newEnd - lineStart);
    }
    lineDropped = decideLines ? droppedPieces.get() : nullptr;
    CheckEdges(newEnd, lineStart, changedHead);
    if (carriedOn) {
        stampLevelPieces(lineStart);
    }
    if (decideLines) {
        decideLine(firstEdge);
        carriedGaveUp = carriedGaveUp || (giveUpPastEdges >= 0 && edgeCount() > giveUpPastEdges);
    }
    for (int j = lineStart; pointResultOn && j < newEnd; ++j) {
        ResultPointData& pd = pointResult[j];
        if (pd.windingOwner != WindingOwner::None && pd.windingEdge >= 0) {
            int& head = pd.windingOwner == WindingOwner::Own
                            ? edgeResult[pd.windingEdge].firstWindingRequest
                            : sourceRequests[static_cast<size_t>(pd.windingEdge)];
            pd.nextWindingRequest = head;
            head = j;
        }
    }
    if (movePoint) {
        if (newEnd < n) {
            points[newEnd] = points[n];
            if (pointResultOn) {
                pointResult[newEnd] = pointResult[n];
            }
        }
        points.resize(newEnd + 1);
    } else {
        points.resize(newEnd);
    }
    changes.clear();
    pendingHeadEdge = -1;
    lineStart = newEnd;
    n = newEnd;
    if (decideLines && !carriedGaveUp) {
        dropLonePoints(n, lineStart, !movePoint);
    }
}

void Shape::dropLonePoints(int& n, int& lineStart, bool last) {
    // Renaming costs a pass over the result and the source's edges: it waits until the
    // points added since the last pass are as many as those that stayed, and an eighth of the
    // source's edges; or, when the points' room is about to grow, an eighth of those.
    const int count = pointCount();
    const int added = count - keptPoints;
    const bool nearlyFull = static_cast<size_t>(count + count / 32 + 16) >= points.capacity();
    const int enough = nearlyFull ? std::max(keptPoints / 8, 1024)
                                  : std::max({keptPoints, sweepSource->edgeCount() / 8, 1024});
    if (!last && added < enough) {
        return;
    }
    if (pointDataOn || pointResultOn) {
        return;
    }
    // A point stays while it has edges, or an active source edge's open piece starts there
    // (its next piece will), or it is the point of the next line (the last one). The points
    // before `from` had edges at the last pass, and the edges of decided lines stay: those
    // points stay too, under their names.
    const int from = std::min(keptWithEdges, keptPoints);
    std::vector<int>& renamed = lineIndex;
    renamed.assign(static_cast<size_t>(count - from), 0);
    Shape& src = *sweepSource;
    // Only the active source edges are read again: the others are done, or not reached yet
    // (their point fields unset). They are found through the slots of the active tree (a
    // freed slot names an edge held by no slot or by another one).
    const SweepTreeList& tree = *activeEdges;
    auto forActiveEdges = [this, &tree, &src](auto&& visit) {
        const int slots = static_cast<int>(tree.store.size());
        for (int k = 0; k < slots; ++k) {
            const SweepTreeNode& nd = tree.store[static_cast<size_t>(k)];
            if (nd.shape == &src && nd.edge >= 0 && nd.edge < src.edgeCount() &&
                src.edgeSweep[static_cast<size_t>(nd.edge)].node == k) {
                visit(src.edgeSweep[static_cast<size_t>(nd.edge)], lineOf(&src, nd.edge));
            }
        }
    };
    forActiveEdges([&renamed, from, count](const EdgeSweepData&, const EdgeLineData& es) {
        if (es.lastResult >= from && es.lastResult < count) {
            renamed[static_cast<size_t>(es.lastResult - from)] = 1;
        }
    });
    // The y of the first point that may move, before it does.
    const double fromY = from < count ? points[from].y : 0.0;
    int kept = from;
    int firstLone = -1;
    for (int p = from; p < count; ++p) {
        const ShapePoint& pt = points[p];
        const bool hasEdges = pt.inDegree + pt.outDegree > 0;
        const bool stays =
            hasEdges || renamed[static_cast<size_t>(p - from)] != 0 || (!last && p == lineStart);
        renamed[static_cast<size_t>(p - from)] = stays ? kept : -1;
        if (stays) {
            firstLone = firstLone < 0 && !hasEdges ? kept : firstLone;
            if (kept != p) {
                points[kept] = points[p];
            }
            ++kept;
        }
    }
    keptPoints = kept;
    keptWithEdges = firstLone < 0 ? kept : firstLone;
    if (kept == count) {
        return;
    }
    auto rename = [&renamed, from, count](int& v) {
        if (v >= from && v < count) {
            v = renamed[static_cast<size_t>(v - from)];
        }
    };
    // Every edge has an end on the line it was made on, and the edges come line by line: from
    // the last back, the first whose far end lies on a line above the first point that may
    // move (not moved itself) ends those with ends to rename.
    for (int e = edgeCount() - 1; e >= 0; --e) {
        ShapeEdge& ed = edges[static_cast<size_t>(e)];
        const int far = std::max(ed.start, ed.end);
        if (far >= 0 && far < from && points[far].y < fromY) {
            break;
        }
        rename(ed.start);
        rename(ed.end);
    }
    points.resize(static_cast<size_t>(kept));
    // Indices of points on the active source edges name dropped points no more (-1: older
    // than any line).
    forActiveEdges([&rename](EdgeSweepData& es, EdgeLineData& el) {
        rename(es.startResult);
        rename(es.endResult);
        rename(el.leftTouched);
        rename(el.rightTouched);
        rename(el.lastResult);
    });
    if (last) {
        lineStart = n = kept;
    } else {
        rename(lineStart);
        rename(n);
    }
}

int Shape::AssemblePoints(int first, int last) {
    lineRenamed = false;
    if (last <= first) {
        return first;
    }
    const int m = last - first;
    // The sweep adds most lines' points in order already (crossings and source points come
    // by position): then they only close up over the equal ones, in place.
    bool inOrder = true;
    for (int i = first + 1; i < last && inOrder; ++i) {
        const ShapePoint& a = points[i - 1];
        const ShapePoint& b = points[i];
        inOrder = a.y < b.y || (a.y == b.y && a.x <= b.x);
    }
    if (inOrder) {
        lineIndex.resize(static_cast<size_t>(m));
        int kept = first;
        lineIndex[0] = first;
        for (int pos = first + 1; pos < last; ++pos) {
            if (points[pos].x == points[kept].x && points[pos].y == points[kept].y) {
                lineIndex[static_cast<size_t>(pos - first)] = kept;
                if (pointResultOn) {
                    MergeWindingEdge(pointResult[kept], pointResult[pos]);
                }
                continue;
            }
            ++kept;
            if (kept != pos) {
                points[kept] = points[pos];
                if (pointResultOn) {
                    TakeWindingEdge(pointResult[kept], pointResult[pos]);
                }
            }
            lineIndex[static_cast<size_t>(pos - first)] = kept;
        }
        lineRenamed = kept + 1 != last;
        return kept + 1;
    }
    lineRenamed = true;
    int end = first;
    if (assembleLevelLine(first, last - 1, end)) {
        return end;
    }
    // lineIndex first holds where each point went in the sort, by its offset from first;
    // behind that, the final index of each sorted place.
    sortLine(first, last - 1);
    lineIndex.resize(static_cast<size_t>(2 * m));
    int* const placeOf = lineIndex.data();
    int* const finalOf = placeOf + m;
    // Places in sorted order map to final indices; equal points merge.
    int kept = -1;
    int nextFree = first;
    for (int pos = first; pos < last; ++pos) {
        if (kept >= 0 && points[pos].x == points[kept].x && points[pos].y == points[kept].y) {
            finalOf[pos - first] = kept;
            if (pointResultOn) {
                MergeWindingEdge(pointResult[kept], pointResult[pos]);
            }
            continue;
        }
        kept = nextFree++;
        if (kept != pos) {
            points[kept] = points[pos];
            if (pointResultOn) {
                TakeWindingEdge(pointResult[kept], pointResult[pos]);
            }
        }
        finalOf[pos - first] = kept;
    }
    for (int i = 0; i < m; ++i) {
        placeOf[i] = finalOf[placeOf[i] - first];
    }
    return nextFree;
}

void Shape::openEdgeLine(Shape& shape, int edge) {
    int k;
    if (freeEdgeLines.empty()) {
        k = static_cast<int>(edgeLines.size());
        edgeLines.emplace_back();
    } else {
        k = freeEdgeLines.back();
        freeEdgeLines.pop_back();
        edgeLines[static_cast<size_t>(k)] = EdgeLineData{};
    }
    EdgeSweepData& es = shape.edgeSweep[static_cast<size_t>(edge)];
    es.line = k;
    // The edge's node was just given it: its rounded ends are at hand.
    EdgeLineData& el = edgeLines[static_cast<size_t>(k)];
    SweepTreeNode& nd = (*activeEdges)[es.node];
    nd.line = k;
    double ex, ey;
    nd.startAndEnd(el.startX, el.startY, ex, ey);
    el.rdx = ex - el.startX;
    el.rdy = ey - el.startY;
    el.step = nd.downward ? 1 : -1;
    const bool level = el.rdy == 0.0, down = el.rdy > 0.0, right = el.rdx >= 0.0;
    el.forward = down || (level && right);
    el.ascending = level || down == right;
}

void Shape::addPending(int edge) {
    lineOf(sweepSource, edge).nextPendingEdge = pendingHeadEdge;
    pendingHeadEdge = edge;
}

inline void Shape::touchEdge(EdgeLineData& es, int edge, int n, int lineStart) {
    if (es.leftTouched < lineStart) {
        es.leftTouched = n;
        es.nextPendingEdge = pendingHeadEdge;
        pendingHeadEdge = edge;
    } else if (points[n].x < points[es.leftTouched].x) {
        es.leftTouched = n;
    }
    if (es.rightTouched < lineStart || points[n].x > points[es.rightTouched].x) {
        es.rightTouched = n;
    }
}

inline int Shape::neighbourEdge(Shape* shape, int edge, bool left, Shape** nbShape) const {
    *nbShape = nullptr;
    const int node = shape->edgeSweep[edge].node;
    if (node < 0) {
        // An edge that ended on the current line has left the tree: its neighbours are the
        // ones its arrival recorded, so that walks along the line can go on past it. An edge
        // arrives once, so a recorded arrival that is not in today's list is gone with its
        // line.
        const int k = lineOf(shape, edge).arriveChange;
        if (k < 0 || k >= static_cast<int>(changes.size())) {
            return -1;
        }
        const SweepChange& c = changes[static_cast<size_t>(k)];
        if (c.kind != SweepChangeKind::Arrive || c.shape != shape || c.edge != edge) {
            return -1;
        }
        *nbShape = left ? c.leftShape : c.rightShape;
        return left ? c.leftEdge : c.rightEdge;
    }
    const SweepTreeNode& nd = (*activeEdges)[node];
    const int nb = left ? nd.leftNeighbour : nd.rightNeighbour;
    if (nb < 0) {
        return -1;
    }
    *nbShape = (*activeEdges)[nb].shape;
    return (*activeEdges)[nb].edge;
}

// Inlined into its few callers: it runs for every change of the sweep, and the call's cost was
// a good part of its own.
__attribute__((always_inline)) inline void Shape::AddChange(int n, int lineStart,
                                                            SweepChangeKind kind, Shape* shape,
                                                            int edge, Shape* otherShape,
                                                            int otherEdge) {
    const SweepTreeList& tree = *activeEdges;
    SweepChange c;
    c.kind = kind;
    c.point = n;
    c.shape = shape;
    c.edge = edge;
    c.otherShape = otherEdge >= 0 ? otherShape : nullptr;
    c.otherEdge = otherEdge >= 0 ? otherEdge : -1;
    const EdgeSweepData& es = shape->edgeSweep[static_cast<size_t>(edge)];
    const EdgeSweepData* os =
        c.otherEdge >= 0 ? &otherShape->edgeSweep[static_cast<size_t>(otherEdge)] : nullptr;
    // The left neighbour is the edge's node's; the right one that of the other edge's node at
    // a crossing, else the edge's. (An edge without a node has those its arrival recorded.)
    const int leftOf = es.node;
    const int rightOf = os != nullptr ? os->node : es.node;
    if ((leftOf >= 0) & (rightOf >= 0)) {
        const int l = tree[leftOf].leftNeighbour, r = tree[rightOf].rightNeighbour;
        c.leftShape = l >= 0 ? tree[l].shape : nullptr;
        c.leftEdge = l >= 0 ? tree[l].edge : -1;
        c.rightShape = r >= 0 ? tree[r].shape : nullptr;
        c.rightEdge = r >= 0 ? tree[r].edge : -1;
    } else {
        c.leftEdge = neighbourEdge(shape, edge, true, &c.leftShape);
        c.rightEdge = os != nullptr ? neighbourEdge(otherShape, otherEdge, false, &c.rightShape)
                                    : neighbourEdge(shape, edge, false, &c.rightShape);
    }
    EdgeLineData& el = edgeLines[static_cast<size_t>(es.line)];
    touchEdge(el, edge, n, lineStart);
    if (os != nullptr) {
        touchEdge(edgeLines[static_cast<size_t>(os->line)], otherEdge, n, lineStart);
    }
    if (kind == SweepChangeKind::Arrive) {
        el.arriveChange = static_cast<int>(changes.size());
    }
    changes.push_back(c);
}

namespace {

// Whether the edge from (sx, sy) along (rdx, rdy) passes through the grid cell of (px, py)
// with the point's projection strictly inside the edge. (A line through the cell lies within
// half its diagonal of the point: no test of the distance is needed.)
inline bool passesThroughCell(double sx, double sy, double rdx, double rdy, double px, double py) {
    const double h = 0.5 / SHAPE_GRID;
    // The tests are all worked out and combined without branches: which of them fails cannot
    // be foreseen, and a mispredicted early exit costs more than the arithmetic.
    // The side of each corner (px + u, py + v) is a(v) - b(u); rounded, it still rises with a
    // and falls with b, so the lowest and highest over the four corners come from the
    // extremes of a and of b.
    const double a1 = (py - sy - h) * rdx, a2 = (py - sy + h) * rdx;
    const double b1 = (px - sx - h) * rdy, b2 = (px - sx + h) * rdy;
    const double c1 = a1 - b1;  // the top-left corner
    const double lo = std::min(a1, a2) - std::max(b1, b2);
    const double hi = std::max(a1, a2) - std::min(b1, b2);
    // The cell is half open like the snapping of crossings, [-h, h) on both axes: a line that
    // only grazes it counts when it touches the top-left corner (then the top or left side).
    const bool crosses = ((lo < 0.0) & (hi > 0.0)) | (c1 == 0.0);
    const double t = (px - sx) * rdx + (py - sy) * rdy;
    const bool within = (t > 0.0) & (t < rdx * rdx + rdy * rdy);
    return crosses & within;
}

}  // namespace

void Shape::CheckAdjacencies(int lineEnd, int lineStart) {
    // Every touched edge belongs to the sweep's source.
    // An edge that passes through a point's cell comes within half the cell's diagonal of the
    // point at its projection inside the edge: an edge whose span in x stays a cell's width
    // away cannot, and is not tested (most are not, the points of a line lying far apart).
    auto adjacent = [this](const EdgeLineData& el, int edge, int i) {
        const double x = points[i].x;
        const double w = 1.0 / SHAPE_GRID;
        // Twice the point's distance from the middle of the span against the span's width and a
        // cell on either side: exact on grid values, and off the grid an edge found apart by a
        // rounding still stays half a cell from the point's cell.
        const double d = (x - el.startX) * 2.0 - el.rdx;
        const bool apart = std::fabs(d) >= std::fabs(el.rdx) + 2.0 * w;
        if (apart) {
            return false;
        }
        // Most edges miss the cell: the source's record of the edge's ends is only read for
        // those that pass.
        if (!passesThroughCell(el.startX, el.startY, el.rdx, el.rdy, x, points[i].y)) {
            return false;
        }
        const EdgeSweepData& es = sweepSource->edgeSweep[static_cast<size_t>(edge)];
        return i != es.startResult && i != es.endResult;
    };
    SweepTreeList& tree = *activeEdges;
    const int round = ++tree.adjacencyRound;
    // No walk meets an edge twice.
    const int walkLimit = sweepSource->edgeCount() + 1;
    for (const SweepChange& c : changes) {
        int lo = c.point, hi = c.point;
        // The change's edges (two at a crossing) reach on to the points beside their own.
        auto extend = [&](Shape* s, int edge) {
            EdgeLineData& es = lineOf(s, edge);
            if (es.leftTouched < lineStart || es.rightTouched < lineStart) {
                return;
            }
            lo = std::min(lo, es.leftTouched);
            hi = std::max(hi, es.rightTouched);
            while (es.leftTouched - 1 >= lineStart && adjacent(es, edge, es.leftTouched - 1)) {
                --es.leftTouched;
            }
            while (es.rightTouched + 1 < lineEnd && adjacent(es, edge, es.rightTouched + 1)) {
                ++es.rightTouched;
            }
        };
        extend(c.shape, c.edge);
        if (c.otherEdge >= 0) {
            extend(c.otherShape, c.otherEdge);
        }
        // Untouched neighbours that pass through points of the line go through them too. An
        // edge already touched on this line was routed by its own change; the walk looks past
        // it, since an edge beyond it can still pass through a point of [lo, hi] (dense
        // clusters of snapped crossings), and would otherwise cross the edges routed there.
        // Each side's walk is its own copy of the code: their branches go differently.
        auto walk = [&](const bool left) {
            Shape* ns = left ? c.leftShape : c.rightShape;
            int ne = left ? c.leftEdge : c.rightEdge;
            if (ne < 0) {
                return;
            }
            // An active edge is visited through its node, which names its line record.
            int node = ns->edgeSweep[static_cast<size_t>(ne)].node;
            int guard = walkLimit;
            while (guard-- > 0) {
                SweepTreeNode* nd = node >= 0 ? &tree[node] : nullptr;
                ne = nd != nullptr ? nd->edge : ne;
                EdgeLineData& es =
                    nd != nullptr ? edgeLines[static_cast<size_t>(nd->line)] : lineOf(ns, ne);
                if (es.leftTouched < lineStart) {
                    // An untouched edge has no change on the line: it is still active. Points
                    // an earlier walk of this line found it miss are not tested again.
                    const bool known = nd != nullptr && nd->missRound == round;
                    auto passes = [&](int i) { return adjacent(es, ne, i); };
                    int first = -1, last = -1;
                    auto scan = [&](int from, int to) {
                        for (int i = from; i <= to; ++i) {
                            if (passes(i)) {
                                first = first < 0 ? i : first;
                                last = i;
                            }
                        }
                    };
                    // Only the points on either side of the known misses, in order (none
                    // known: all of them, before an empty run past hi).
                    const int missLo = known ? nd->missLo : hi + 1;
                    const int missHi = known ? nd->missHi : hi;
                    if (lo == hi) {
                        // Mostly a single point, tested unless known (then nothing is learnt).
                        if ((missLo <= lo) & (missHi >= lo)) {
                            break;
                        }
                        if (passes(lo)) {
                            first = last = lo;
                        }
                    } else {
                        scan(lo, std::min(hi, missLo - 1));
                        scan(std::max(lo, missHi + 1), hi);
                    }
                    if (first < 0) {
                        if (nd != nullptr) {
                            // Two runs of misses that meet or overlap make one.
                            const bool joins =
                                known && lo <= nd->missHi + 1 && hi >= nd->missLo - 1;
                            nd->missLo = joins ? std::min(lo, nd->missLo) : lo;
                            nd->missHi = joins ? std::max(hi, nd->missHi) : hi;
                            nd->missRound = round;
                        }
                        break;
                    }
                    while (left && first - 1 >= lineStart && passes(first - 1)) {
                        --first;
                    }
                    while (!left && last + 1 < lineEnd && passes(last + 1)) {
                        ++last;
                    }
                    addPending(ne);
                    es.leftTouched = first;
                    es.rightTouched = last;
                }
                // An active edge's neighbour is its node's; one that arrived on the line has
                // those its arrival recorded.
                if (nd != nullptr) {
                    node = left ? nd->leftNeighbour : nd->rightNeighbour;
                    if (node < 0) {
                        break;
                    }
                } else {
                    Shape* next = nullptr;
                    ne = neighbourEdge(ns, ne, left, &next);
                    ns = next;
                    if (ns == nullptr || ne < 0) {
                        break;
                    }
                    node = ns->edgeSweep[static_cast<size_t>(ne)].node;
                }
            }
        };
        walk(true);
        walk(false);
    }
}

void Shape::CheckEdges(int lineEnd, int lineStart, int changedHead) {
    // The pending list runs from the last edge touched back to the first: the edges the
    // adjacency checks found, then from changedHead on those of the changes, in reverse of
    // the order the changes first named them. Those of the changes are advanced first, in that
    // order, then the others from the last found; each edge is on the list once.
    std::vector<int>& order = changedEdges;
    order.clear();
    for (int e = changedHead; e >= 0; e = lineOf(sweepSource, e).nextPendingEdge) {
        order.push_back(e);
    }
    std::reverse(order.begin(), order.end());
    for (int e = pendingHeadEdge; e >= 0 && e != changedHead;
         e = lineOf(sweepSource, e).nextPendingEdge) {
        order.push_back(e);
    }
    for (const int edge : order) {
        EdgeLineData& es = lineOf(sweepSource, edge);
        const int lo = es.leftTouched, hi = es.rightTouched;
        if (!(lo >= lineStart && lo <= hi && hi < lineEnd)) {
            continue;
        }
        const bool forward = es.forward;
        const int step = es.ascending ? 1 : -1;
        for (int i = es.ascending ? lo : hi, k = hi - lo; k >= 0; i += step, --k) {
            EmitEdgeTo(edge, es, i, forward);
        }
    }
}

// Inline: CheckEdges, its one caller, takes it in (no call and no frame per piece).
inline void Shape::EmitEdgeTo(int edge, EdgeLineData& es, int point, bool forward) {
    Shape* const shape = sweepSource;
    const int other = es.lastResult;
    const int from = forward ? other : point;
    const int to = forward ? point : other;
    if (from == to) {
        // No piece (an edge routed to the point it was at): only its open piece moves on.
        if (carriedOn) {
            stampCarried(edge, -1, false, from, to);
        }
        return;
    }
    const bool withBack = backDataOn && shape->backDataOn;
    // The back references of a piece from `from` to `to` of the source edge.
    auto backOf = [&](int a, int b) {
        const EdgeBackData& bd = shape->backData[edge];
        EdgeBackData nb;
        nb.pathIndex = bd.pathIndex;
        nb.pieceIndex = bd.pieceIndex;
        const EdgeGeometryData& g = shape->edgeGeometry[edge];
        if (g.lengthSquared() >= 1e-5) {
            const PointSweepData& s = shape->pointData[shape->edges[edge].start];
            auto param = [&](int q) {
                const double t =
                    ((points[q].x - s.roundedX) * g.rdx + (points[q].y - s.roundedY) * g.rdy) /
                    g.lengthSquared();
                return (1.0 - t) * bd.startParameter + t * bd.endParameter;
            };
            nb.startParameter = param(a);
            nb.endParameter = param(b);
        } else {
            nb.startParameter = nb.endParameter = bd.startParameter;
        }
        return nb;
    };
    // Deciding line by line, a piece that is not level (its windings are known at once) and
    // that the rule drops as it stands is only remembered for the rest of the line (a later
    // piece between the same points may still join it): most pieces never become edges.
    // (A point the line holds is one of the result's.)
    DroppedPieces* dropped =
        lineDropped != nullptr && lineDropped->holds(point) &&
                static_cast<unsigned>(other) < static_cast<unsigned>(pointCount()) &&
                points[other].y != points[point].y
            ? lineDropped
            : nullptr;
    if (dropped != nullptr) {
        const int k = dropped->find(point, other);
        if (k >= 0) {
            joinDroppedPiece(edge, k, point, from, to, withBack);
            es.lastResult = point;
            return;
        }
    }
    // A piece between two points already joined merges at once, as MergeDuplicateEdges
    // would merge it into the first edge there: its weight goes to that edge, its winding
    // requests too, and it never takes a record.
    bool noneThere = false;
    if (mergeWhileEmitting) {
        // The line's point has no edge before its first piece: most pieces find none there.
        const ShapePoint& at = points[point];
        const bool first = at.inDegree + at.outDegree == 0;
        const bool leftBefore = duplicatesLeft;
        duplicatesLeft = false;
        const int same = first ? -1 : findEdgeBetween(from, to);
        noneThere = same < 0 && !duplicatesLeft;
        duplicatesLeft = duplicatesLeft || leftBefore;
        if (same >= 0) {
            edgeResult[same].weight += edges[same].start == from ? 1 : -1;
            if (carriedOn) {
                stampCarried(edge, same, true, from, to);
            }
            es.lastResult = point;
            giveSourceRequests(edge, same);
            return;
        }
    }
    if (dropped != nullptr && noneThere) {
        // The windings beside the piece; before is the right side of a piece running down.
        const int before = es.pieceBefore;
        const int after = before + es.step;
        const bool rightBefore = points[from].y < points[to].y;
        if (ruleTakesSides(lineRule, before, after, rightBefore) == 0) {
            DroppedPiece& d = dropped->add(point, from, to, carriedPiece(edge, from, to));
            if (withBack) {
                d.back = backOf(from, to);
            }
            es.lastResult = point;
            stampCarried(edge, -1, false, from, to);
            return;
        }
    }
    const int ne = AddEdge(from, to);
    if (ne >= 0 && withBack) {
        backData[ne] = backOf(edges[ne].start, edges[ne].end);
    }
    es.lastResult = point;
    if (carriedOn) {
        stampCarried(edge, ne, false, from, to);
    }
    if (ne >= 0) {
        giveSourceRequests(edge, ne);
    }
}

void Shape::joinDroppedPiece(int sourceEdge, int k, int point, int from, int to, bool withBack) {
    DroppedPieces& dropped = *droppedPieces;
    DroppedPiece& d = dropped[k];
    d.weight += d.from == from ? 1 : -1;
    MergeCarriedWinding(d.carried, carriedPiece(sourceEdge, from, to));
    const CarriedWinding& c = d.carried;
    const bool rightBefore = points[d.from].y < points[d.to].y;
    const bool stillDropped = c.state == CarriedState::Known &&
                              ruleTakesSides(lineRule, c.before, c.after, rightBefore) == 0;
    if (!stillDropped) {
        // The pieces now make an edge the rule keeps (or one it cannot decide yet): it is made
        // as the first piece ran, with all that was merged into it.
        const int ne = AddEdge(d.from, d.to);
        if (ne >= 0) {
            edgeResult[ne].weight = d.weight;
            if (withBack) {
                backData[ne] = d.back;
            }
            const size_t held = edges.size() - static_cast<size_t>(carriedFirst);
            if (edgeCarried.size() < held) {
                edgeCarried.resize(held);
            }
            carriedOf(ne) = d.carried;
        }
        dropped.remove(point, k);
    }
    stampCarried(sourceEdge, -1, false, from, to);
}

void Shape::giveSourceRequests(int sourceEdge, int to) {
    if (sourceRequests.empty()) {
        return;
    }
    const int head = sourceRequests[static_cast<size_t>(sourceEdge)];
    sourceRequests[static_cast<size_t>(sourceEdge)] = -1;
    giveWindingRequests(head, to);
}

int Shape::findEdgeBetween(int a, int b) {
    // Longer lists are left to MergeDuplicateEdges: walking them for every piece could cost
    // the square of a point's degree.
    constexpr int kLongestWalk = 16;
    const int np = pointCount();
    if (a == b || a < 0 || b < 0 || a >= np || b >= np) {
        return -1;
    }
    const int da = points[a].inDegree + points[a].outDegree;
    const int db = points[b].inDegree + points[b].outDegree;
    const int p = da <= db ? a : b;
    const int q = da <= db ? b : a;
    if (std::min(da, db) > kLongestWalk) {
        duplicatesLeft = true;
        return -1;
    }
    int guard = kLongestWalk + 1;
    for (int e = points[p].firstEdge; e >= 0 && guard-- > 0; e = NextAt(p, e)) {
        if (OtherEnd(e, p) == q) {
            return e;
        }
    }
    return -1;
}

void Shape::TestNeighbourIntersection(int node, int side) {
    const SweepTreeList& tree = *activeEdges;
    const int other = side == 0 ? tree[node].leftNeighbour : tree[node].rightNeighbour;
    if (other < 0) {
        return;
    }
    const int l = side == 0 ? other : node;
    const int r = side == 0 ? node : other;
    // Most pairs are rejected here: the rest (and the queue) is out of line, so that this stays
    // a short leaf.
    if (MayCrossBelow(tree[l], tree[r])) {
        queueCrossing(l, r);
    }
}

void Shape::queueCrossing(int left, int right) {
    SweepTreeList& tree = *activeEdges;
    double x, y;
    if (EdgesCrossBelow(tree[left], tree[right], x, y)) {
        events->Push(tree, left, right, x, y);
    }
}

}  // namespace livarot
