/*
 * Inverts a 2x3 affine matrix through its determinant, carrying the translation back through the
 * inverted linear part.
 */
#include "geometry/livarot/affine_matrix.h"

#include <cmath>

namespace livarot {

AffineMatrix InvertAffineMatrix(const AffineMatrix& m) {
    const double det = m.a * m.d - m.c * m.b;
    // Written as a negated comparison so that a NaN determinant also gives the identity.
    if (!(std::fabs(det) > 1e-18)) {
        return AffineMatrix{};
    }
    const double r = 1.0 / det;
    AffineMatrix inv;
    inv.a = m.d * r;
    inv.b = -m.b * r;
    inv.c = -m.c * r;
    inv.d = m.a * r;
    inv.e = -(m.d * r * m.e) - m.f * inv.c;
    inv.f = -(m.e * inv.b) - m.a * r * m.f;
    return inv;
}

}  // namespace livarot
