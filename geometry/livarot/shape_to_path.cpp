/*
 * Turns a shape's directed edges into closed contours of a path. The walk goes depth first: it
 * leaves an edge at its end by the next unvisited outgoing edge, and when there is none it closes
 * the contour and backs up along traversalParent to look for branches left over. The visited flags
 * and parents live in the edgeWinding array, which is switched on for the walk and off afterwards.
 */
#include "geometry/livarot/path.h"
#include "geometry/livarot/shape.h"

namespace livarot {

void Shape::ConvertToPath(Path* path) {
    if (path == nullptr || pointCount() < 2 || edgeCount() < 2) {
        return;
    }
    path->ClearDescriptions();
    SetEdgeWinding(true);
    SortEdges();
    for (int e = 0; e < edgeCount(); ++e) {
        edgeWinding[e].visited = false;
        edgeWinding[e].traversalParent = -1;
    }
    for (int p = 0; p < pointCount(); ++p) {
        const int first = points[p].firstEdge;
        if (first < 0 || edgeWinding[first].visited) {
            continue;
        }
        int start = first;
        int guard = edgeCount() + 1;
        while (start >= 0 && edges[start].end == p && guard-- > 0) {
            start = edges[start].nextAtEnd;
        }
        if (start < 0 || edges[start].start != p) {
            continue;
        }
        path->AddMoveTo(points[edges[start].end].x, points[edges[start].end].y);
        edgeWinding[start].visited = true;
        edgeWinding[start].traversalParent = -1;
        bool closed = false;
        int c = start;
        while (c >= 0) {
            const int q = edges[c].end;
            int found = -1;
            int x = c;
            int steps = points[q].inDegree + points[q].outDegree + 1;
            while (steps-- > 0) {
                int nx = NextAt(q, x);
                if (nx < 0) {
                    nx = points[q].firstEdge;
                }
                if (nx < 0 || nx == c) {
                    break;
                }
                if (edges[nx].start == q && !edgeWinding[nx].visited) {
                    found = nx;
                    break;
                }
                x = nx;
            }
            if (found >= 0) {
                // After a close the pen must first move to the branch point q. The flag also keeps
                // the climb back from closing one contour twice.
                if (closed) {
                    path->AddMoveTo(points[q].x, points[q].y);
                    closed = false;
                }
                edgeWinding[found].visited = true;
                edgeWinding[found].traversalParent = c;
                path->AddLineTo(points[edges[found].end].x, points[edges[found].end].y);
                c = found;
            } else {
                if (!closed) {
                    path->AddClose();
                    closed = true;
                }
                c = edgeWinding[c].traversalParent;
            }
        }
    }
    SetEdgeGeometry(false);
    SetEdgeWinding(false);
}

}  // namespace livarot
