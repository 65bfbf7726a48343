#include <algorithm>
#include <cmath>

#include "geometry/livarot/cubic_fit.h"
#include "geometry/livarot/path.h"

namespace livarot {

void Path::FitCurvesToPolyline(double tolerance) {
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
        FitRun(start, end - start, tolerance);
        start = end;
    }
}

void Path::FitRun(int first, int count, double tolerance) {
    if (count < 2) {
        return;
    }
    auto vertex = [this, first](int k) -> const PolylineVertex& {
        return polyline[static_cast<size_t>(first + k)];
    };
    CubicFitWork work;
    AddMoveTo(vertex(0).x, vertex(0).y);
    double lastX = vertex(0).x, lastY = vertex(0).y;

    PathDescrCubicTo cubic(0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    int s = 0;
    while (s < count - 1) {
        work.Restart();
        int e = s + 1;
        int k = 2;
        // Grow the piece in big steps first, then refine its end by halving.
        for (int step = 64; step >= 1; step /= 2) {
            while (e + step < count) {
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
