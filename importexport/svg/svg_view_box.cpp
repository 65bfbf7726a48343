#include "importexport/svg/svg_view_box.h"

#include "importexport/svg/svg_number.h"
#include "importexport/svg/svg_status.h"

int ParseSvgViewBox(std::string_view text, double& x, double& y, double& width, double& height) {
    double* targets[] = {&x, &y, &width, &height};
    std::size_t i = 0;
    for (double* target : targets) {
        while (i < text.size() && (IsSvgSpace(text[i]) || text[i] == ',')) ++i;
        std::size_t used = 0;
        const double value = SvgReadNumber(text.substr(i), &used);
        if (used == 0) return SVG_PARSE_ERROR;
        *target = value;
        i += used;
    }
    return SVG_OK;
}

void ParseSvgAspectRatio(std::string_view text, SVG_VIEW_BOX& viewBox) {
    if (text.size() <= 7) return;
    static constexpr std::string_view kAlignments[] = {
        "xMinYMin", "xMidYMin", "xMaxYMin", "xMinYMid", "xMidYMid",
        "xMaxYMid", "xMinYMax", "xMidYMax", "xMaxYMax",
    };
    std::uint32_t alignment = SVG_ASPECT_NONE;
    for (std::uint32_t k = 0; k < 9; ++k) {
        if (text.substr(0, 8) == kAlignments[k]) alignment = k + 2;
    }
    viewBox.aspect = (viewBox.aspect & ~std::uint32_t{SVG_ASPECT_ALIGN_MASK}) | alignment;
    std::size_t i = 8;
    while (i < text.size() && IsSvgSpace(text[i])) ++i;
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("meet")) {
        viewBox.aspect = (viewBox.aspect | SVG_ASPECT_MEET) & ~std::uint32_t{SVG_ASPECT_SLICE};
    } else if (rest.starts_with("slice")) {
        viewBox.aspect = (viewBox.aspect | SVG_ASPECT_SLICE) & ~std::uint32_t{SVG_ASPECT_MEET};
    }
}
