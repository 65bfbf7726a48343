/*
 * Composes a transform list into one matrix by scanning the text from left to right and
 * multiplying each item onto the right of the running matrix. ParseSvgTransform cuts out a keyword
 * and up to six numbers, ApplySvgTransformItem matches keyword and count to a helper, and each
 * helper ends in MultiplySvgTransform. The caller's matrix is the only state carried from one item
 * to the next.
 */
#include "importexport/svg/svg_transform.h"

#include <cmath>
#include <numbers>
#include <string>

#include "importexport/svg/svg_number.h"
#include "importexport/svg/svg_status.h"

void MultiplySvgTransform(SVG_MATRIX& m, const SVG_MATRIX& t) {
    // The product is built aside because each element needs the old values of m. With m =
    // translate(10, 0) and t = scale(2), a becomes 2 and e stays 10, so x = 1 maps to 12.
    const SVG_MATRIX r{m.a * t.a + m.c * t.b,       m.b * t.a + m.d * t.b,
                       m.a * t.c + m.c * t.d,       m.b * t.c + m.d * t.d,
                       m.a * t.e + m.c * t.f + m.e, m.b * t.e + m.d * t.f + m.f};
    m = r;
}

void TranslateSvgTransform(SVG_MATRIX& matrix, double tx, double ty) {
    MultiplySvgTransform(matrix, SVG_MATRIX{1, 0, 0, 1, tx, ty});
}

void ResizeSvgTransform(SVG_MATRIX& matrix, double sx, double sy) {
    MultiplySvgTransform(matrix, SVG_MATRIX{sx, 0, 0, sy, 0, 0});
}

void RotateSvgTransform(SVG_MATRIX& matrix, double degrees) {
    const double t = degrees * std::numbers::pi / 180.0;
    MultiplySvgTransform(matrix,
                         SVG_MATRIX{std::cos(t), std::sin(t), -std::sin(t), std::cos(t), 0, 0});
}

void SkewXSvgTransform(SVG_MATRIX& matrix, double degrees) {
    MultiplySvgTransform(matrix,
                         SVG_MATRIX{1, 0, std::tan(degrees * std::numbers::pi / 180.0), 1, 0, 0});
}

void SkewYSvgTransform(SVG_MATRIX& matrix, double degrees) {
    MultiplySvgTransform(matrix,
                         SVG_MATRIX{1, std::tan(degrees * std::numbers::pi / 180.0), 0, 1, 0, 0});
}

namespace {

bool IsKeywordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

// Tests the first character only, so a lone sign passes here and is left for the count of
// characters read to reject.
bool StartsSvgTransformArgument(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

int ApplySvgTransformItem(SVG_MATRIX& matrix, std::string_view keyword, const double* v,
                          int count) {
    if (keyword == "matrix" && count == 6) {
        MultiplySvgTransform(matrix, SVG_MATRIX{v[0], v[1], v[2], v[3], v[4], v[5]});
    } else if (keyword == "translate" && (count == 1 || count == 2)) {
        TranslateSvgTransform(matrix, v[0], count == 2 ? v[1] : 0.0);
    } else if (keyword == "scale" && (count == 1 || count == 2)) {
        // One value scales both axes alike, whereas a missing second value of translate means 0.
        ResizeSvgTransform(matrix, v[0], count == 2 ? v[1] : v[0]);
    } else if (keyword == "rotate" && (count == 1 || count == 3)) {
        // rotate(a cx cy) turns about the point (cx, cy).
        if (count == 3) TranslateSvgTransform(matrix, v[1], v[2]);
        // The last factor acts first: the centre goes to the origin, the turn follows, then the
        // centre goes back. For rotate(90 10 0), the point (11, 0) becomes (1, 0), then (0, 1),
        // then (10, 1).
        RotateSvgTransform(matrix, v[0]);
        if (count == 3) TranslateSvgTransform(matrix, -v[1], -v[2]);
    } else if (keyword == "skewX" && count == 1) {
        SkewXSvgTransform(matrix, v[0]);
    } else if (keyword == "skewY" && count == 1) {
        SkewYSvgTransform(matrix, v[0]);
    } else {
        // Reached by a known keyword with a wrong count too, such as rotate with two values, and
        // before anything was multiplied in.
        return SVG_PARSE_ERROR;
    }
    return SVG_OK;
}

}  // namespace

int ParseSvgTransform(SVG_MATRIX& matrix, std::string_view text) {
    // What the caller had in the matrix is dropped; an empty text gives the identity and SVG_OK.
    matrix = SVG_MATRIX{};
    std::size_t i = 0;
    const auto skipSpace = [&] {
        while (i < text.size() && IsSvgSpace(text[i])) ++i;
    };
    for (;;) {
        while (i < text.size() && (IsSvgSpace(text[i]) || text[i] == ',')) ++i;
        if (i >= text.size()) return SVG_OK;
        const std::size_t keywordStart = i;
        while (i < text.size() && IsKeywordChar(text[i])) ++i;
        if (i - keywordStart > 31) return SVG_PARSE_ERROR;
        const std::string_view keyword = text.substr(keywordStart, i - keywordStart);
        skipSpace();
        if (i >= text.size() || text[i] != '(') return SVG_PARSE_ERROR;
        ++i;
        double values[6];
        int count = 0;
        for (;;) {
            skipSpace();
            if (i >= text.size() || !StartsSvgTransformArgument(text[i])) break;
            // Must come before the store: a seventh number would land past the end of values.
            if (count == 6) return SVG_PARSE_ERROR;
            std::size_t used = 0;
            values[count++] = SvgReadNumber(text.substr(i), &used);
            if (used == 0) return SVG_PARSE_ERROR;
            i += used;
            skipSpace();
            // Commas are optional, but just one is taken: in "1,,2" the second ends the loop and
            // fails the test for ')'.
            if (i < text.size() && text[i] == ',') ++i;
        }
        if (i >= text.size() || text[i] != ')') return SVG_PARSE_ERROR;
        ++i;
        if (ApplySvgTransformItem(matrix, keyword, values, count) != SVG_OK) {
            return SVG_PARSE_ERROR;
        }
    }
}
