#include <algorithm>
#include <cstdlib>
#include <vector>

#include "geometry/livarot/shape.h"

namespace livarot {

namespace {

bool lessBack(const EdgeBackData& a, const EdgeBackData& b) {
    if (a.pathIndex != b.pathIndex) {
        return a.pathIndex < b.pathIndex;
    }
    if (a.pieceIndex != b.pieceIndex) {
        return a.pieceIndex < b.pieceIndex;
    }
    return a.startParameter < b.startParameter;
}

// Where an edge crosses the line y = py, exact at its end points.
double xOnLine(const Shape& s, int e, double py) {
    const ShapePoint& a = s.points[s.edges[e].start];
    const ShapePoint& b = s.points[s.edges[e].end];
    if (a.y == py) {
        return a.x;
    }
    if (b.y == py) {
        return b.x;
    }
    return a.x + (py - a.y) / (b.y - a.y) * (b.x - a.x);
}

// Whether the edge covers the strip just below the line y = py.
bool spansBelow(const Shape& s, int e, double py) {
    const double ay = s.points[s.edges[e].start].y, by = s.points[s.edges[e].end].y;
    return std::min(ay, by) <= py && std::max(ay, by) > py;
}

// Whether edge a lies left of edge b just below the line y = py (both span it).
bool leftBelow(const Shape& s, int a, int b, double py) {
    const double xa = xOnLine(s, a, py), xb = xOnLine(s, b, py);
    if (xa != xb) {
        return xa < xb;
    }
    auto slope = [&s](int e) {
        const ShapePoint& p = s.points[s.edges[e].start];
        const ShapePoint& q = s.points[s.edges[e].end];
        return (q.x - p.x) / (q.y - p.y);
    };
    return slope(a) < slope(b);
}

}  // namespace

// The sweep names the source edge left of a component's first point and the point takes
// its winding from that edge's next result edge. Snapping to the grid can reorder edges
// that pass through one grid cell: an edge routed through a snapped point may end up left
// of another edge leaving that point, though it lay right of it in the sweep, and the
// region between them (a sliver of another winding) would lend its winding to the point.
// Step right to any edge at the named edge's ends that lies between it and the point.
int Shape::nearestLeftEdge(int we, int p) const {
    const double px = points[p].x, py = points[p].y;
    if (!spansBelow(*this, we, py)) {
        return we;
    }
    int guard = edgeCount() + 1;
    while (guard-- > 0) {
        int better = -1;
        for (const int q : {edges[we].start, edges[we].end}) {
            int around = points[q].inDegree + points[q].outDegree + 1;
            for (int e = points[q].firstEdge; e >= 0 && around-- > 0; e = NextAt(q, e)) {
                if (e == we || !edgeWinding[e].visited || !spansBelow(*this, e, py) ||
                    !(xOnLine(*this, e, py) < px)) {
                    continue;
                }
                if (leftBelow(*this, we, e, py) &&
                    (better < 0 || leftBelow(*this, better, e, py))) {
                    better = e;
                }
            }
        }
        if (better < 0) {
            break;
        }
        we = better;
    }
    return we;
}

void Shape::giveWindingRequests(int head, int to) {
    if (head < 0) {
        return;
    }
    int tail = head;
    int guard = pointCount() + 1;
    for (int j = head; j >= 0 && guard-- > 0; j = pointResult[j].nextWindingRequest) {
        pointResult[j].windingOwner = WindingOwner::Own;
        pointResult[j].windingEdge = to;
        tail = j;
    }
    pointResult[tail].nextWindingRequest = edgeResult[to].firstWindingRequest;
    edgeResult[to].firstWindingRequest = head;
}

void Shape::moveWindingChain(int from, int to) {
    const int head = edgeResult[from].firstWindingRequest;
    edgeResult[from].firstWindingRequest = -1;
    giveWindingRequests(head, to);
}

void Shape::MergeDuplicateEdges(FillRule rule) {
    const bool byOrigin = rule == FillRule::KeepFirstOrigin && backDataOn;
    if (!edgeResultOn) {
        return;
    }
    // Dropped edges leave their points' lists at once and the arrays in one pass at the end.
    std::vector<char> dropped(duplicatesLeft ? static_cast<size_t>(edgeCount()) : 0, 0);
    bool anyDropped = false;
    std::vector<int> list;
    for (int p = 0; duplicatesLeft && p < pointCount(); ++p) {
        if (points[p].inDegree + points[p].outDegree < 2) {
            continue;
        }
        list.clear();
        int guard = points[p].inDegree + points[p].outDegree + 1;
        for (int e = points[p].firstEdge; e >= 0 && guard-- > 0; e = NextAt(p, e)) {
            list.push_back(e);
        }
        // Stable order by far end. Lists are short: an insertion sort allocates nothing,
        // where stable_sort takes a buffer for every point.
        auto farLess = [this, p](int a, int b) { return OtherEnd(a, p) < OtherEnd(b, p); };
        if (list.size() <= 32) {
            for (size_t k = 1; k < list.size(); ++k) {
                const int e = list[k];
                size_t j = k;
                for (; j > 0 && farLess(e, list[j - 1]); --j) {
                    list[j] = list[j - 1];
                }
                list[j] = e;
            }
        } else {
            std::stable_sort(list.begin(), list.end(), farLess);
        }
        size_t i = 0;
        while (i < list.size()) {
            size_t j = i + 1;
            while (j < list.size() && OtherEnd(list[j], p) == OtherEnd(list[i], p)) {
                int keep = list[i];
                int drop = list[j];
                if (byOrigin) {
                    if (lessBack(backData[drop], backData[keep])) {
                        std::swap(keep, drop);
                    }
                } else if (edges[keep].start == edges[drop].start) {
                    edgeResult[keep].weight += edgeResult[drop].weight;
                } else {
                    edgeResult[keep].weight -= edgeResult[drop].weight;
                }
                edgeResult[drop].weight = 0;
                if (static_cast<int>(edgeCarried.size()) > std::max(keep, drop)) {
                    CarriedWinding& into = edgeCarried[static_cast<size_t>(keep)];
                    if (byOrigin) {
                        into.state = CarriedState::Conflict;
                    } else {
                        MergeCarriedWinding(into, edgeCarried[static_cast<size_t>(drop)]);
                    }
                }
                if (pointResultOn) {
                    moveWindingChain(drop, keep);
                }
                DisconnectStart(drop);
                DisconnectEnd(drop);
                dropped[static_cast<size_t>(drop)] = 1;
                anyDropped = true;
                list[i] = keep;
                list.erase(list.begin() + static_cast<long>(j));
            }
            i = j;
        }
    }
    if (anyDropped) {
        const std::vector<int> renamed = RemoveMarkedEdges(dropped);
        // Winding edges follow their edges (the dropped ones handed their points on).
        for (int p = 0; pointResultOn && p < pointCount(); ++p) {
            ResultPointData& pd = pointResult[p];
            if (pd.windingOwner == WindingOwner::Own && pd.windingEdge >= 0 &&
                pd.windingEdge < static_cast<int>(renamed.size())) {
                pd.windingEdge = renamed[static_cast<size_t>(pd.windingEdge)];
            }
        }
    }
    for (int e = 0; e < edgeCount(); ++e) {
        if (edgeResult[e].weight < 0) {
            ReverseEdge(e);
        }
    }
}

void Shape::ComputeWindings() {
    if (!edgeWindingOn || !edgeResultOn) {
        return;
    }
    const int ne = edgeCount();
    for (int e = 0; e < ne; ++e) {
        edgeWinding[e].visited = false;
        edgeWinding[e].traversalParent = -1;
        edgeWinding[e].leftWinding = edgeWinding[e].rightWinding = 0;
    }
    SortEdges();
    std::vector<int> farPoint(ne, -1);
    auto weight = [this](int e) { return edgeResult[e].weight; };
    for (int p = 0; p < pointCount(); ++p) {
        const int first = points[p].firstEdge;
        if (first < 0 || edgeWinding[first].visited) {
            continue;
        }
        int w = 0;
        const ResultPointData* pd = pointResultOn ? &pointResult[p] : nullptr;
        if (p != 0 && pd != nullptr && pd->windingOwner == WindingOwner::Own &&
            pd->windingEdge >= 0 && pd->windingEdge < ne) {
            const int we = nearestLeftEdge(pd->windingEdge, p);
            w = edges[we].start < edges[we].end ? edgeWinding[we].leftWinding
                                                : edgeWinding[we].rightWinding;
        }
        if (points[p].inDegree + points[p].outDegree == 1 && edges[first].end == p) {
            if (weight(first) == 0) {
                ReverseEdge(first);
            } else if (pd != nullptr) {
                pointResult[edges[first].start].windingOwner = pd->windingOwner;
                pointResult[edges[first].start].windingEdge = pd->windingEdge;
            }
        }
        int e = first;
        if (edges[e].end == p) {
            w += weight(e);
        }
        edgeWinding[e].visited = true;
        edgeWinding[e].leftWinding = w;
        edgeWinding[e].rightWinding = w - weight(e);
        farPoint[e] = OtherEnd(e, p);

        int cur = e;
        bool rootStartDone = false;
        while (cur >= 0) {
            const int q = farPoint[cur];
            int found = -1;
            int region = 0;
            int x = cur;
            int guard = points[q].inDegree + points[q].outDegree + 1;
            while (guard-- > 0) {
                // The region counter-clockwise of x at q.
                region =
                    edges[x].end == q ? edgeWinding[x].rightWinding : edgeWinding[x].leftWinding;
                int nx = PrevAt(q, x);
                if (nx < 0) {
                    nx = points[q].lastEdge;
                }
                if (nx < 0 || nx == cur) {
                    break;
                }
                if (!edgeWinding[nx].visited) {
                    found = nx;
                    break;
                }
                x = nx;
            }
            if (found >= 0) {
                EdgeWindingData& k = edgeWinding[found];
                k.visited = true;
                k.traversalParent = cur;
                if (edges[found].start == q) {
                    k.rightWinding = region;
                    k.leftWinding = region + weight(found);
                } else {
                    k.leftWinding = region;
                    k.rightWinding = region - weight(found);
                }
                farPoint[found] = OtherEnd(found, q);
                cur = found;
            } else {
                cur = edgeWinding[cur].traversalParent;
                if (cur < 0 && !rootStartDone) {
                    // The walk from the first edge's far end need not come back to p: when
                    // that edge is a dangling spike (weight 0 after merging), p's other edges
                    // would be left unvisited and later points would read windings off them.
                    // Walk around p too, with the first edge as parent of what hangs there.
                    rootStartDone = true;
                    farPoint[e] = p;
                    cur = e;
                }
            }
        }
    }
}

}  // namespace livarot
