/*
 * Turns a path's descriptions into polyline vertices in one of three modes that share one walk,
 * Flattener::run. The walk keeps a current point, appends the end vertex of each segment itself,
 * and leaves only the inner vertices to evenPieces and the two Subdivide methods. Those split a
 * cubic at its middle and recurse in the order first half, middle vertex, second half, so that
 * vertices come out in drawing order. Depending on the mode, either the vertices record their
 * description and parameter, or the descriptions record the index of their vertex.
 */
#include <cmath>
#include <utility>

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
        // In the Evenly mode tolerance holds the wanted distance between vertices.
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
        // The end is left to the caller: a length of 10 and a step of 4 give vertices at 4 and 8.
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
        // A path that does not open with a move starts at (0, 0), and its first description is
        // then handled by the loop.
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
                const CubicPiece piece{POINT_2D{cx, cy},
                                       POINT_2D{c->startTangentX, c->startTangentY},
                                       POINT_2D{ex, ey}, POINT_2D{c->endTangentX, c->endTangentY}};
                if (mode == FlattenMode::WithOrigins) {
                    path.SubdivideCubicWithOrigins(piece, tolerance, 8, 0.0, 1.0, di);
                } else {
                    // Eight levels of halving allow at most 255 inner vertices. Only the Evenly
                    // mode also limits the chord, to four steps; -1 switches that limit off.
                    const double maxChord = mode == FlattenMode::Evenly ? 4.0 * tolerance : -1.0;
                    path.SubdivideCubic(piece, tolerance, 8, maxChord);
                }
                idx = append(ex, ey, di, 1.0, false);
                break;
            }
            case PATH_DESCR_CLOSE:
                // A close ends at the vertex that opened the subpath, whatever coordinates its
                // description holds.
                ex = path.polyline[subStart].x;
                ey = path.polyline[subStart].y;
                if (mode == FlattenMode::Evenly) {
                    evenPieces(cx, cy, ex, ey);
                }
                idx = append(ex, ey, di, 1.0, false);
                break;
            // Other kinds draw nothing and leave the current point and their own index as they
            // were.
            default: continue;
            }
            if (setsIndices()) {
                // When append answers with a negative index, the description shares the vertex
                // index of the one before it.
                d->polylineIndex = idx >= 0 ? idx : (i > 0 ? descr[i - 1]->polylineIndex : 0);
            }
            if (mode == FlattenMode::Evenly) {
                // Tiny moves do not shift the current point, so they add up: of three moves of
                // 0.000004 along x, the first two leave it in place and the third shifts it by
                // 0.000012.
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

// The step serves twice, as the spacing on straight pieces and as the flatness tolerance on
// cubics.
void Path::FlattenEvenly(double step) {
    Flattener{*this, FlattenMode::Evenly, step}.run();
}

namespace {

// Whether a cubic piece is flat enough; short pieces are judged by their tangents.
bool pieceIsFlat(const POINT_2D& chord, double len, const CubicPiece& piece, double tolerance) {
    const POINT_2D& t0 = piece.startTangent;
    const POINT_2D& t1 = piece.endTangent;
    // A loop whose ends meet has no chord to measure against, and dividing by a tiny one would
    // tell little, so the squared tangent lengths decide.
    if (len < 0.01) {
        return tolerance > SquaredLength(t0) && tolerance > SquaredLength(t1);
    }
    // This is the distance of the tangent's tip from the chord line: chord (10,0) and tangent
    // (6,3) give 30 / 10 = 3.
    const double e0 = std::fabs(Cross(chord, t0)) / len;
    const double e1 = std::fabs(Cross(chord, t1)) / len;
    return tolerance > e0 && tolerance > e1;
}

// The two halves of a cubic piece, split at its middle.
std::pair<CubicPiece, CubicPiece> splitPiece(const CubicPiece& c) {
    // Tangents are derivatives over a piece's own range of 0 to 1, so each half carries half of
    // them, mt included. In one dimension, a piece from 0 to 8 with tangents of 8 gives m = 4 and
    // mt = 6 - 2 = 4.
    const POINT_2D &p0 = c.start, &p1 = c.end, &t0 = c.startTangent, &t1 = c.endTangent;
    const POINT_2D m{(p0.x + p1.x) / 2.0 + (t0.x - t1.x) / 8.0,
                     (p0.y + p1.y) / 2.0 + (t0.y - t1.y) / 8.0};
    const POINT_2D mt{0.75 * (p1.x - p0.x) - (t0.x + t1.x) / 8.0,
                      0.75 * (p1.y - p0.y) - (t0.y + t1.y) / 8.0};
    return {CubicPiece{p0, POINT_2D{t0.x / 2.0, t0.y / 2.0}, m, mt},
            CubicPiece{m, mt, p1, POINT_2D{t1.x / 2.0, t1.y / 2.0}}};
}

}  // namespace

void Path::SubdivideCubic(const CubicPiece& piece, double tolerance, int depth, double maxChord) {
    const POINT_2D chord = piece.end - piece.start;
    const double len = chord.Length();
    // A short flat piece always ends; a longer one only once its chord fits maxChord.
    if (pieceIsFlat(chord, len, piece, tolerance) &&
        (len < 0.01 || !(maxChord > 0.0 && len > maxChord))) {
        return;
    }
    // The depth stops a piece that never counts as flat, as with a tolerance of 0, which the
    // strict comparisons cannot meet.
    if (depth <= 0) {
        return;
    }
    const auto [first, second] = splitPiece(piece);
    SubdivideCubic(first, tolerance, depth - 1, maxChord);
    AppendVertex(first.end.x, first.end.y, false);
    SubdivideCubic(second, tolerance, depth - 1, maxChord);
}

void Path::SubdivideCubicWithOrigins(const CubicPiece& piece, double tolerance, int depth,
                                     double t0, double t1, int descr) {
    const POINT_2D chord = piece.end - piece.start;
    const double len = chord.Length();
    if (pieceIsFlat(chord, len, piece, tolerance) || depth <= 0) {
        return;
    }
    const auto [first, second] = splitPiece(piece);
    // Halving the cubic halves its parameter range too, so the middle of 0.5 to 1 is recorded as
    // 0.75.
    const double tm = (t0 + t1) / 2.0;
    SubdivideCubicWithOrigins(first, tolerance, depth - 1, t0, tm, descr);
    AppendVertexWithOrigin(first.end.x, first.end.y, descr, tm, false);
    SubdivideCubicWithOrigins(second, tolerance, depth - 1, tm, t1, descr);
}

}  // namespace livarot
