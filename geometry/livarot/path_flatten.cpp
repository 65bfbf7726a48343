#include <cmath>

#include "geometry/livarot/path.h"

namespace livarot {

namespace {

enum class FlattenMode { Plain, WithOrigins, Evenly };

// Most inner vertices one straight segment may get from an even flattening.
constexpr double kMaxEvenPieces = 4194304.0;

struct Flattener {
    Path& path;
    FlattenMode mode;
    double tolerance;

    bool setsIndices() const { return mode != FlattenMode::WithOrigins; }

    int append(double x, double y, int descr, double t, bool start) {
        if (mode == FlattenMode::WithOrigins) {
            return path.AppendVertexWithOrigin(x, y, descr, t, start);
        }
        return path.AppendVertex(x, y, start);
    }

    // Inner vertices of a straight piece, at most one step apart.
    void evenPieces(double cx, double cy, double ex, double ey) {
        const double step = tolerance;
        const double len = std::hypot(ex - cx, ey - cy);
        if (!(step > 0.0) || !std::isfinite(len) || !std::isfinite(step)) {
            return;
        }
        // A step absurdly small for the segment would flood memory, or never
        // end once s + step rounds back to s: such a segment gets no pieces.
        if (len / step > kMaxEvenPieces) {
            return;
        }
        for (double s = step; s < len; s += step) {
            append((cx * (len - s) + ex * s) / len, (cy * (len - s) + ey * s) / len, -1, 0.0,
                   false);
        }
    }

    void run() {
        path.stateFlags &= ~Path::SUBPATH_OPEN;
        path.hasOrigins = mode == FlattenMode::WithOrigins;
        path.polyline.clear();
        auto& descr = path.descriptions;
        if (descr.empty()) {
            return;
        }
        size_t first = 0;
        double sx = 0.0, sy = 0.0;
        if (descr[0]->kind == PATH_DESCR_MOVETO) {
            sx = descr[0]->x;
            sy = descr[0]->y;
            first = 1;
        }
        int subStart = append(sx, sy, 0, 0.0, true);
        if (setsIndices()) {
            descr[0]->polylineIndex = subStart;
        }
        double cx = sx, cy = sy;
        for (size_t i = first; i < descr.size(); ++i) {
            PathDescr* d = descr[i];
            const int di = static_cast<int>(i);
            double ex = d->x, ey = d->y;
            int idx = -1;
            switch (d->kind) {
            case PATH_DESCR_MOVETO:
                idx = append(ex, ey, di, 0.0, true);
                subStart = idx;
                break;
            case PATH_DESCR_LINETO:
                if (mode == FlattenMode::Evenly) {
                    evenPieces(cx, cy, ex, ey);
                }
                idx = append(ex, ey, di, 1.0, false);
                break;
            case PATH_DESCR_CUBICTO: {
                auto* c = static_cast<PathDescrCubicTo*>(d);
                if (mode == FlattenMode::WithOrigins) {
                    path.SubdivideCubicWithOrigins(cx, cy, c->startTangentX, c->startTangentY, ex,
                                                   ey, c->endTangentX, c->endTangentY, tolerance, 8,
                                                   0.0, 1.0, di);
                } else {
                    const double maxChord = mode == FlattenMode::Evenly ? 4.0 * tolerance : -1.0;
                    path.SubdivideCubic(cx, cy, c->startTangentX, c->startTangentY, ex, ey,
                                        c->endTangentX, c->endTangentY, tolerance, 8, maxChord);
                }
                idx = append(ex, ey, di, 1.0, false);
                break;
            }
            case PATH_DESCR_CLOSE:
                ex = path.polyline[subStart].x;
                ey = path.polyline[subStart].y;
                if (mode == FlattenMode::Evenly) {
                    evenPieces(cx, cy, ex, ey);
                }
                idx = append(ex, ey, di, 1.0, false);
                break;
            default: continue;
            }
            if (setsIndices()) {
                d->polylineIndex = idx >= 0 ? idx : (i > 0 ? descr[i - 1]->polylineIndex : 0);
            }
            if (mode == FlattenMode::Evenly) {
                if (std::fmax(std::fabs(ex - cx), std::fabs(ey - cy)) > 1e-5) {
                    cx = ex;
                    cy = ey;
                }
            } else {
                cx = ex;
                cy = ey;
            }
        }
    }
};

}  // namespace

void Path::Flatten(double tolerance) {
    Flattener{*this, FlattenMode::Plain, tolerance}.run();
}

void Path::FlattenWithOrigins(double tolerance) {
    Flattener{*this, FlattenMode::WithOrigins, tolerance}.run();
}

void Path::FlattenEvenly(double step) {
    Flattener{*this, FlattenMode::Evenly, step}.run();
}

namespace {

// Whether a cubic piece is flat enough; short pieces are judged by their tangents.
bool pieceIsFlat(double dx, double dy, double len, double tx0, double ty0, double tx1, double ty1,
                 double tolerance) {
    if (len < 0.01) {
        return tolerance > tx0 * tx0 + ty0 * ty0 && tolerance > tx1 * tx1 + ty1 * ty1;
    }
    const double e0 = std::fabs(dx * ty0 - dy * tx0) / len;
    const double e1 = std::fabs(dx * ty1 - dy * tx1) / len;
    return tolerance > e0 && tolerance > e1;
}

}  // namespace

void Path::SubdivideCubic(double x0, double y0, double tx0, double ty0, double x1, double y1,
                          double tx1, double ty1, double tolerance, int depth, double maxChord) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double len = std::sqrt(dx * dx + dy * dy);
    // A short flat piece always ends; a longer one only once its chord fits maxChord.
    if (pieceIsFlat(dx, dy, len, tx0, ty0, tx1, ty1, tolerance) &&
        (len < 0.01 || !(maxChord > 0.0 && len > maxChord))) {
        return;
    }
    if (depth <= 0) {
        return;
    }
    const double mx = (x0 + x1) / 2.0 + (tx0 - tx1) / 8.0;
    const double my = (y0 + y1) / 2.0 + (ty0 - ty1) / 8.0;
    const double mtx = 0.75 * (x1 - x0) - (tx0 + tx1) / 8.0;
    const double mty = 0.75 * (y1 - y0) - (ty0 + ty1) / 8.0;
    SubdivideCubic(x0, y0, tx0 / 2.0, ty0 / 2.0, mx, my, mtx, mty, tolerance, depth - 1, maxChord);
    AppendVertex(mx, my, false);
    SubdivideCubic(mx, my, mtx, mty, x1, y1, tx1 / 2.0, ty1 / 2.0, tolerance, depth - 1, maxChord);
}

void Path::SubdivideCubicWithOrigins(double x0, double y0, double tx0, double ty0, double x1,
                                     double y1, double tx1, double ty1, double tolerance, int depth,
                                     double t0, double t1, int descr) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (pieceIsFlat(dx, dy, len, tx0, ty0, tx1, ty1, tolerance) || depth <= 0) {
        return;
    }
    const double mx = (x0 + x1) / 2.0 + (tx0 - tx1) / 8.0;
    const double my = (y0 + y1) / 2.0 + (ty0 - ty1) / 8.0;
    const double mtx = 0.75 * (x1 - x0) - (tx0 + tx1) / 8.0;
    const double mty = 0.75 * (y1 - y0) - (ty0 + ty1) / 8.0;
    const double tm = (t0 + t1) / 2.0;
    SubdivideCubicWithOrigins(x0, y0, tx0 / 2.0, ty0 / 2.0, mx, my, mtx, mty, tolerance, depth - 1,
                              t0, tm, descr);
    AppendVertexWithOrigin(mx, my, descr, tm, false);
    SubdivideCubicWithOrigins(mx, my, mtx, mty, x1, y1, tx1 / 2.0, ty1 / 2.0, tolerance, depth - 1,
                              tm, t1, descr);
}

}  // namespace livarot
