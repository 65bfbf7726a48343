#pragma once
// The viewBox and preserveAspectRatio of svg and symbol elements.
#include <cstdint>
#include <string_view>

#include "importexport/svg/svg_transform.h"

// Alignment values of the low four bits of `aspect`.
enum SVG_ASPECT : std::uint32_t {
    SVG_ASPECT_ABSENT = 0,  // no viewBox
    SVG_ASPECT_NONE = 1,
    SVG_ASPECT_XMIN_YMIN = 2,
    SVG_ASPECT_XMID_YMIN = 3,
    SVG_ASPECT_XMAX_YMIN = 4,
    SVG_ASPECT_XMIN_YMID = 5,
    SVG_ASPECT_XMID_YMID = 6,
    SVG_ASPECT_XMAX_YMID = 7,
    SVG_ASPECT_XMIN_YMAX = 8,
    SVG_ASPECT_XMID_YMAX = 9,
    SVG_ASPECT_XMAX_YMAX = 10,
    SVG_ASPECT_ALIGN_MASK = 0x0F,
    SVG_ASPECT_MEET = 0x10,
    SVG_ASPECT_SLICE = 0x20,
};

struct SVG_VIEW_BOX {
    double x = 0, y = 0, width = 0, height = 0;
    std::uint32_t aspect = SVG_ASPECT_ABSENT;

    bool IsPresent() const { return (aspect & SVG_ASPECT_ALIGN_MASK) != 0; }
};

// Four numbers, each stored as soon as it is read; 6 when one is missing.
int ParseSvgViewBox(std::string_view text, double& x, double& y, double& width, double& height);
// An optional "defer", then "none" or one of the nine alignments, then
// "meet" or "slice"; a text that names no alignment leaves the box as it is.
void ParseSvgAspectRatio(std::string_view text, SVG_VIEW_BOX& viewBox);

// The matrix that maps the view box onto the viewport at (x, y) of
// width x height as its alignment says: "none" stretches each axis, the
// others scale both alike (meet: the whole box shows, slice: the viewport
// is filled) and place the box by the alignment. Without a view box, or
// with one of no area, it only moves to (x, y).
SVG_MATRIX SvgViewBoxMatrix(const SVG_VIEW_BOX& viewBox, double x, double y, double width,
                            double height);
