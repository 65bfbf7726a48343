#pragma once
// Livarot path: drawing commands, their polyline, flattening and curve refitting.

#include <vector>

#include "geometry/livarot/path_description.h"
#include "geometry/math/point_2d.h"

namespace livarot {

class Shape;
struct CubicFitWork;

// A cubic by its ends and its end tangents (the curve's derivatives there).
struct CubicPiece {
    POINT_2D start, startTangent, end, endTangent;
};

// One vertex of a path's polyline.
struct PolylineVertex {
    int kind = 0;  // 0 plain vertex, 1 subpath start
    double x = 0.0, y = 0.0;
    int originDescr = -1;  // description that produced the vertex
    double originT = 0.0;  // parameter on that description, 0 at its start, 1 at its end
};

enum PolylineVertexKind : int {
    POLYLINE_PLAIN = 0,
    POLYLINE_SUBPATH_START = 1,
};

// The engine's outline: drawing commands plus a polyline derived from them.
class Path {
public:
    static constexpr int SUBPATH_OPEN = 2;

    int stateFlags = 0;
    std::vector<PathDescr*> descriptions;  // owned
    std::vector<PolylineVertex> polyline;
    bool hasOrigins = false;

    Path() = default;
    Path(const Path&) = delete;
    Path& operator=(const Path&) = delete;
    virtual ~Path();

    void ClearDescriptions();
    int AddMoveTo(double x, double y);
    int AddLineTo(double x, double y);
    int AddCubicTo(double x, double y, double stx, double sty, double etx, double ety);
    int AddClose();

    int AppendVertex(double x, double y, bool isSubpathStart);
    int AppendVertexWithOrigin(double x, double y, int descr, double t, bool isSubpathStart);

    // Flattening into the polyline.
    void Flatten(double tolerance);
    void FlattenWithOrigins(double tolerance);
    void FlattenEvenly(double step);
    void SubdivideCubic(const CubicPiece& piece, double tolerance, int depth, double maxChord);
    void SubdivideCubicWithOrigins(const CubicPiece& piece, double tolerance, int depth, double t0,
                                   double t1, int descr);

    // Loads the polyline into a shape as closed loops of edges.
    void AddEdgesToShape(Shape* shape) const;

    // Replaces the descriptions by lines and cubics that follow the polyline
    // within the tolerance, one run per subpath. With cornerTurn above zero
    // (radians), a vertex where the polyline turns by more than that ends a
    // piece and stays a corner: a fit measures its error at the vertices
    // only, and a curve across a sharp corner cuts it off between them.
    void FitCurvesToPolyline(double tolerance, double cornerTurn = 0.0);
    void FitRun(int first, int count, double tolerance, double cornerTurn = 0.0);
    bool TryFitCubic(int first, int n, CubicFitWork& work, double tolerance,
                     PathDescrCubicTo& cubic) const;
    bool FitCubicRefined(CubicFitWork& work, double tolerance, PathDescrCubicTo& cubic) const;
    void RefitCubic(int first, int n, double tolerance, PathDescrCubicTo& cubic) const;

private:
    bool subpathOpen() const { return (stateFlags & SUBPATH_OPEN) != 0; }
    int append(PathDescr* d);
};

}  // namespace livarot
