/*
 * Reads viewBox and preserveAspectRatio texts and turns a filled SVG_VIEW_BOX into a matrix. The
 * alignment and the meet or slice choice share the aspect word, which ParseSvgAspectRatio updates
 * and SvgViewBoxMatrix decodes.
 */
#include "importexport/svg/svg_view_box.h"

#include <algorithm>

#include "importexport/svg/svg_number.h"
#include "importexport/svg/svg_status.h"

int ParseSvgViewBox(std::string_view text, double& x, double& y, double& width, double& height) {
    double* targets[] = {&x, &y, &width, &height};
    std::size_t i = 0;
    for (double* target : targets) {
        while (i < text.size() && (IsSvgSpace(text[i]) || text[i] == ',')) ++i;
        std::size_t used = 0;
        const double value = SvgReadNumber(text.substr(i), &used);
        // At the end of the text substr(i) is empty rather than out of range, so "0 0 100" fails
        // here with height untouched. Text after the fourth number is not looked at.
        if (used == 0) return SVG_PARSE_ERROR;
        *target = value;
        i += used;
    }
    return SVG_OK;
}

void ParseSvgAspectRatio(std::string_view text, SVG_VIEW_BOX& viewBox) {
    std::size_t i = 0;
    const auto skipSpaces = [&] {
        while (i < text.size() && IsSvgSpace(text[i])) ++i;
    };
    skipSpaces();
    if (text.substr(i).starts_with("defer")) {
        i += 5;
        skipSpaces();
    }
    static constexpr std::string_view kAlignments[] = {
        "none",     "xMinYMin", "xMidYMin", "xMaxYMin", "xMinYMid",
        "xMidYMid", "xMaxYMid", "xMinYMax", "xMidYMax", "xMaxYMax",
    };
    std::uint32_t alignment = SVG_ASPECT_ABSENT;
    for (std::uint32_t k = 0; k < 10 && alignment == SVG_ASPECT_ABSENT; ++k) {
        if (text.substr(i).starts_with(kAlignments[k])) {
            // The table follows the order of the enum, so index 5, xMidYMid, gives 6. Reordering
            // either one breaks this.
            alignment = k + SVG_ASPECT_NONE;
            i += kAlignments[k].size();
        }
    }
    if (alignment == SVG_ASPECT_ABSENT) return;
    // The old alignment bits are cleared first, since or-ing two codes would make a third. The
    // meet and slice bits survive unless a word below changes them.
    viewBox.aspect = (viewBox.aspect & ~std::uint32_t{SVG_ASPECT_ALIGN_MASK}) | alignment;
    skipSpaces();
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("meet")) {
        viewBox.aspect = (viewBox.aspect | SVG_ASPECT_MEET) & ~std::uint32_t{SVG_ASPECT_SLICE};
    } else if (rest.starts_with("slice")) {
        viewBox.aspect = (viewBox.aspect | SVG_ASPECT_SLICE) & ~std::uint32_t{SVG_ASPECT_MEET};
    }
}

SVG_MATRIX SvgViewBoxMatrix(const SVG_VIEW_BOX& viewBox, double x, double y, double width,
                            double height) {
    SVG_MATRIX m;
    m.e = x;
    m.f = y;
    // Written as negated comparisons so that NaN sizes leave here too, before the divisions.
    if (!viewBox.IsPresent() || !(viewBox.width > 0) || !(viewBox.height > 0)) return m;
    double sx = width / viewBox.width, sy = height / viewBox.height;
    const std::uint32_t alignment = viewBox.aspect & SVG_ASPECT_ALIGN_MASK;
    double ax = 0, ay = 0;  // 0 min, 0.5 mid, 1 max
    if (alignment != SVG_ASPECT_NONE) {
        const double s =
            (viewBox.aspect & SVG_ASPECT_SLICE) != 0 ? std::max(sx, sy) : std::min(sx, sy);
        sx = sy = s;
        // The column is the remainder and the row the quotient: xMaxYMid is 7, so code 5 gives ax
        // = 1 and ay = 0.5.
        const std::uint32_t code = alignment - SVG_ASPECT_XMIN_YMIN;  // 0 to 8
        ax = (code % 3) * 0.5;
        ay = (code / 3) * 0.5;
    }
    m.a = sx;
    m.d = sy;
    // The spare room is shared out by ax and negative under slice. A 100 x 50 box at the origin in
    // a 200 x 200 viewport, xMidYMid, has scales 2 and 4: meet takes 2 and moves y by 50, slice
    // takes 4 and moves x by -100.
    m.e = x + (width - viewBox.width * sx) * ax - viewBox.x * sx;
    m.f = y + (height - viewBox.height * sy) * ay - viewBox.y * sy;
    return m;
}
