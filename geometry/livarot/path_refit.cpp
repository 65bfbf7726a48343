/*
 * Rebuilds a path's descriptions from its polyline, one run per subpath. FitRun covers a run
 * greedily: from each start it extends a piece as far as TryFitCubic accepts without passing a
 * corner, writes it as a cubic or a line, and goes on from the piece's last vertex. The cubic in
 * hand must match the accepted vertices, which is why a refused try is followed by a refit.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/livarot/cubic_fit.h"
#include "geometry/livarot/path.h"

namespace livarot {

namespace {

// Whether the polyline turns by more than the angle at vertex k (0 < k < n - 1);
// a vertex on a zero-length segment turns by nothing.
template <typename Vertex>
bool TurnsMoreThan(const Vertex& vertex, int k, double cosine) {
    const double ax = vertex(k).x - vertex(k - 1).x, ay = vertex(k).y - vertex(k - 1).y;
    const double bx = vertex(k + 1).x - vertex(k).x, by = vertex(k + 1).y - vertex(k).y;
    // Cosines are compared instead of angles: (1,0) followed by (0,1) has a dot product of 0,
    // below cos(0.5) = 0.88, so it turns by more than 0.5.
    const double lengths = std::hypot(ax, ay) * std::hypot(bx, by);
    return lengths > 0.0 && ax * bx + ay * by < cosine * lengths;
}

}  // namespace

void Path::FitCurvesToPolyline(double tolerance, double cornerTurn) {
    if (polyline.size() < 2) {
        return;
    }
    ClearDescriptions();
    const int n = static_cast<int>(polyline.size());
    int start = 0;
    while (start < n) {
        int end = start + 1;
        while (end < n && polyline[static_cast<size_t>(end)].kind != POLYLINE_SUBPATH_START) {
            ++end;
        }
        FitRun(start, end - start, tolerance, cornerTurn);
        start = end;
    }
}

void Path::FitRun(int first, int count, double tolerance, double cornerTurn) {
    if (count < 2) {
        return;
    }
    auto vertex = [this, first](int k) -> const PolylineVertex& {
        return polyline[static_cast<size_t>(first + k)];
    };
    // The vertices pieces end at: the corners, then the run's last vertex.
    std::vector<int> ends;
    if (cornerTurn > 0.0) {
        const double cosine = std::cos(cornerTurn);
        for (int k = 1; k < count - 1; ++k) {
            if (TurnsMoreThan(vertex, k, cosine)) ends.push_back(k);
        }
    }
    ends.push_back(count - 1);
    size_t nextEnd = 0;
    CubicFitWork work;
    AddMoveTo(vertex(0).x, vertex(0).y);
    double lastX = vertex(0).x, lastY = vertex(0).y;

    PathDescrCubicTo cubic(0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    int s = 0;
    while (s < count - 1) {
        // The work area holds vertices counted from the previous start, so it cannot carry over to
        // the next piece.
        work.Restart();
        int e = s + 1;
        // k stays equal to e - s + 1, the number of vertices in the accepted piece.
        int k = 2;
        while (ends[nextEnd] <= s) ++nextEnd;
        const int limit = ends[nextEnd];
        // Grow the piece in big steps first, then refine its end by halving.
        for (int step = 64; step >= 1; step /= 2) {
            // With s = 0, a limit of 100 and every try accepted, e goes 1, 65, 97, 99, 100.
            while (e + step <= limit) {
                if (TryFitCubic(first + s, k + step, work, tolerance, cubic)) {
                    e += step;
                    k += step;
                } else {
                    RefitCubic(first + s, k, tolerance, cubic);
                    break;
                }
            }
        }
        const PolylineVertex& end = vertex(e);
        // k is still 2 when no try was accepted, and that single segment becomes a line.
        if (k > 2) {
            AddCubicTo(end.x, end.y, cubic.startTangentX, cubic.startTangentY, cubic.endTangentX,
                       cubic.endTangentY);
        } else {
            AddLineTo(end.x, end.y);
        }
        lastX = end.x;
        lastY = end.y;
        s = e;
    }
    if (std::max(std::fabs(lastX - vertex(0).x), std::fabs(lastY - vertex(0).y)) < 1e-5) {
        AddClose();
    }
}

}  // namespace livarot
