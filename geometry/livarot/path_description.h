#pragma once
// The drawing commands of a Livarot path: move, line, cubic and close.

#include <ostream>

#include "geometry/livarot/affine_matrix.h"

namespace livarot {

// Kinds of drawing commands; Close is 5 because 3 and 4 were never used.
enum PathDescrKind : int {
    PATH_DESCR_MOVETO = 0,
    PATH_DESCR_LINETO = 1,
    PATH_DESCR_CUBICTO = 2,
    PATH_DESCR_CLOSE = 5,
};

// One drawing command of a Path.
class PathDescr {
public:
    int kind;
    int polylineIndex = -1;   // polyline vertex at which this command ends
    double x = 0.0, y = 0.0;  // end point (start point for a MoveTo)

    explicit PathDescr(int k, double px = 0.0, double py = 0.0) : kind(k), x(px), y(py) {}
    virtual ~PathDescr() = default;
    virtual PathDescr* Clone() const = 0;
    virtual void Transform(const AffineMatrix& m);
    virtual void WriteText(std::ostream& out) const = 0;
};

class PathDescrMoveTo : public PathDescr {
public:
    PathDescrMoveTo(double px, double py) : PathDescr(PATH_DESCR_MOVETO, px, py) {}
    PathDescr* Clone() const override { return new PathDescrMoveTo(*this); }
    void WriteText(std::ostream& out) const override;
};

class PathDescrLineTo : public PathDescr {
public:
    PathDescrLineTo(double px, double py) : PathDescr(PATH_DESCR_LINETO, px, py) {}
    PathDescr* Clone() const override { return new PathDescrLineTo(*this); }
    void WriteText(std::ostream& out) const override;
};

// Tangents are the curve's derivatives at its ends: 3 (C1 - start), 3 (end - C2).
class PathDescrCubicTo : public PathDescr {
public:
    double startTangentX = 0.0, startTangentY = 0.0;
    double endTangentX = 0.0, endTangentY = 0.0;

    PathDescrCubicTo(double px, double py, double stx, double sty, double etx, double ety)
        : PathDescr(PATH_DESCR_CUBICTO, px, py),
          startTangentX(stx),
          startTangentY(sty),
          endTangentX(etx),
          endTangentY(ety) {}
    PathDescr* Clone() const override { return new PathDescrCubicTo(*this); }
    void Transform(const AffineMatrix& m) override;
    void WriteText(std::ostream& out) const override;
};

class PathDescrClose : public PathDescr {
public:
    PathDescrClose() : PathDescr(PATH_DESCR_CLOSE) {}
    PathDescr* Clone() const override { return new PathDescrClose(*this); }
    void Transform(const AffineMatrix&) override {}
    void WriteText(std::ostream&) const override {}
};

}  // namespace livarot
