#pragma once
// The 2x3 affine matrix of the Livarot engine and its inverse.

namespace livarot {

// 2x3 affine matrix (a, b, c, d, e, f): (x, y) -> (a x + c y + e, b x + d y + f).
struct AffineMatrix {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, e = 0.0, f = 0.0;
};

// Inverse of m; a (nearly) singular matrix gives the identity rather than huge entries.
AffineMatrix InvertAffineMatrix(const AffineMatrix& m);

}  // namespace livarot
