#pragma once
// Transform lists of SVG attributes, composed into one affine matrix
// mapping (x, y) to (a x + c y + e, b x + d y + f).
#include <string_view>

struct SVG_MATRIX {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// M becomes M x T: the later item acts on coordinates first.
void MultiplySvgTransform(SVG_MATRIX& matrix, const SVG_MATRIX& item);
void TranslateSvgTransform(SVG_MATRIX& matrix, double tx, double ty);
void ResizeSvgTransform(SVG_MATRIX& matrix, double sx, double sy);
void RotateSvgTransform(SVG_MATRIX& matrix, double degrees);
void SkewXSvgTransform(SVG_MATRIX& matrix, double degrees);
void SkewYSvgTransform(SVG_MATRIX& matrix, double degrees);

// Status 6 on malformed text; the matrix keeps the items composed before it.
int ParseSvgTransform(SVG_MATRIX& matrix, std::string_view text);
