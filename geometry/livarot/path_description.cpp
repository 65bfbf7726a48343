/*
 * Applies affine matrices to path commands in place and prints the commands as text. The base
 * Transform maps the end point; the cubic builds on it and maps its tangents too.
 */
#include "geometry/livarot/path_description.h"

#include "platform/text/c_locale.h"

namespace livarot {

void PathDescr::Transform(const AffineMatrix& m) {
    // Both coordinates are computed before either is stored, because ny still needs the old x.
    const double nx = m.a * x + m.c * y + m.e;
    const double ny = m.b * x + m.d * y + m.f;
    x = nx;
    y = ny;
}

void PathDescrMoveTo::WriteText(std::ostream& out) const {
    out << platform::FormatC("  m %g %g", x, y);
}

void PathDescrLineTo::WriteText(std::ostream& out) const {
    out << platform::FormatC("  l %g %g", x, y);
}

void PathDescrCubicTo::Transform(const AffineMatrix& m) {
    // With a = 2, c = 0 and e = 5, an end point x of 1 becomes 7, while a start tangent x of 1
    // becomes 2.
    PathDescr::Transform(m);
    // Tangents are vectors: linear part only.
    const double sx = m.a * startTangentX + m.c * startTangentY;
    const double sy = m.b * startTangentX + m.d * startTangentY;
    const double ex = m.a * endTangentX + m.c * endTangentY;
    const double ey = m.b * endTangentX + m.d * endTangentY;
    startTangentX = sx;
    startTangentY = sy;
    endTangentX = ex;
    endTangentY = ey;
}

void PathDescrCubicTo::WriteText(std::ostream& out) const {
    out << platform::FormatC("  c %g %g %g %g %g %g ", x, y, startTangentX, startTangentY,
                             endTangentX, endTangentY);
}

}  // namespace livarot
