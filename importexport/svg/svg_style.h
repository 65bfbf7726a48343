#pragma once
// The style of one SVG element as the reader hands it to its client: the
// values of the presentation properties and a flag word saying which of them
// the element sets. Every element starts from fresh defaults; the client
// inherits through the nesting of its begin and end callbacks.
#include <cstdint>
#include <string>
#include <vector>

#include "importexport/svg/svg_number.h"

struct SVG_ELEMENT;
struct SVG_GRADIENT;
struct SVG_PARSE_CONTEXT;

struct SVG_COLOR {
    int isCurrentColor = 0;  // 1 for "currentColor"; rgb is then left as it was
    std::uint32_t rgb = 0;   // 0xRRGGBB
};

enum SVG_PAINT_KIND : int {
    SVG_PAINT_NONE = 0,
    SVG_PAINT_COLOR = 1,
    SVG_PAINT_GRADIENT = 2,
    SVG_PAINT_PATTERN = 3,
};

// Every element keeps two of these in its style: the members are in an order
// that leaves no gaps.
struct SVG_PAINT {
    int kind = SVG_PAINT_NONE;
    // What a pattern that paints nothing leaves: none, or a colour given
    // after the url().
    int fallbackKind = SVG_PAINT_NONE;
    SVG_COLOR color;  // kind 1
    SVG_COLOR fallbackColor;
    const SVG_GRADIENT* gradient = nullptr;  // kind 2
    const SVG_ELEMENT* pattern = nullptr;    // kind 3
};

// Bits of SVG_STYLE::flags. The display and visibility bits hold the value
// itself; every other bit says that the element sets the property.
enum SVG_STYLE_FLAG : int {
    SVG_FLAG_COLOR = 1,
    SVG_FLAG_DISPLAY = 8,
    SVG_FLAG_FILL_OPACITY = 9,
    SVG_FLAG_FILL = 10,
    SVG_FLAG_FILL_RULE = 11,
    SVG_FLAG_FONT_FAMILY = 12,
    SVG_FLAG_FONT_SIZE = 13,
    SVG_FLAG_FONT_STYLE = 16,
    SVG_FLAG_FONT_WEIGHT = 18,
    SVG_FLAG_OPACITY = 27,
    SVG_FLAG_DASH_ARRAY = 30,
    SVG_FLAG_DASH_OFFSET = 31,
    SVG_FLAG_LINE_CAP = 32,
    SVG_FLAG_LINE_JOIN = 33,
    SVG_FLAG_MITER_LIMIT = 34,
    SVG_FLAG_STROKE_OPACITY = 35,
    SVG_FLAG_STROKE = 36,
    SVG_FLAG_STROKE_WIDTH = 37,
    SVG_FLAG_TEXT_ANCHOR = 38,
    SVG_FLAG_VISIBILITY = 40,
    SVG_FLAG_CLIP_PATH = 45,
    SVG_FLAG_MASK = 46,
    SVG_FLAG_MARKER_START = 47,
    SVG_FLAG_MARKER_MID = 48,
    SVG_FLAG_MARKER_END = 49,
    SVG_FLAG_BASELINE_SHIFT = 50,
    SVG_FLAG_STOP_COLOR = 51,
    SVG_FLAG_STOP_OPACITY = 52,
    // "inherit": the stop properties are not inherited unless asked to be.
    SVG_FLAG_STOP_COLOR_INHERITED = 53,
    SVG_FLAG_STOP_OPACITY_INHERITED = 54,
};

constexpr std::uint64_t SvgFlagBit(int flag) {
    return std::uint64_t{1} << flag;
}

struct SVG_STYLE {
    SVG_PARSE_CONTEXT* document = nullptr;  // for id lookups
    std::uint64_t flags = SvgFlagBit(SVG_FLAG_DISPLAY) | SvgFlagBit(SVG_FLAG_OPACITY) |
                          SvgFlagBit(SVG_FLAG_VISIBILITY);
    double fillOpacity = 1.0;
    SVG_PAINT fill;
    std::string fontFamily;
    SVG_LENGTH fontSize{10.0, SVG_UNIT_PX, SVG_HORIZONTAL};
    int fontStyle = 0;     // 0 normal, 1 italic, 2 oblique
    int fontWeight = 400;  // "lighter" and "bolder" step from 400 on an element without one
    // "bolder" (1) and "lighter" (-1) step from the weight the element
    // inherits, known only when it is drawn.
    int fontWeightStep = 0;
    int fillRule = 0;  // 0 nonzero, 1 evenodd
    // Up from the parent's baseline; "sub", "super" and percentages are
    // held in ems of the font size.
    SVG_LENGTH baselineShift{0.0, SVG_UNIT_PX, SVG_VERTICAL};
    double opacity = 1.0;
    std::vector<double> dashArray;
    SVG_LENGTH dashOffset;
    int lineCap = 0;   // 0 butt, 1 round, 2 square
    int lineJoin = 1;  // 0 bevel, 1 miter, 2 round
    double miterLimit = 4.0;
    double strokeOpacity = 1.0;
    SVG_PAINT stroke;
    SVG_LENGTH strokeWidth{1.0, SVG_UNIT_PX, SVG_HORIZONTAL};
    SVG_COLOR color;  // the color property
    SVG_COLOR stopColor;
    double stopOpacity = 1.0;
    int textAnchor = 0;  // 0 start, 1 middle, 2 end
    // Rules of complex selectors reached the element: its class rule, if any,
    // was weighed against them and is not applied again when it is drawn.
    bool cascaded = false;
    SVG_ELEMENT* clipPath = nullptr;  // the clipPath element referred to
    SVG_ELEMENT* mask = nullptr;      // the mask element referred to
    // The marker elements of marker-start, marker-mid and marker-end; null
    // for "none". Inherited: the reader looks them up the element's parents.
    SVG_ELEMENT* markers[3] = {nullptr, nullptr, nullptr};
    // References to elements the file defines further down (a gradient or
    // clip path after the shape that uses it), by property flag: resolved
    // when the element is drawn, once the whole file has been read.
    struct PENDING_REFERENCE {
        int flag;
        std::string id;
        std::string fallback;  // the text after the url()
    };
    std::vector<PENDING_REFERENCE> pendingReferences;

    bool Has(int flag) const { return (flags & SvgFlagBit(flag)) != 0; }
    void Set(int flag) { flags |= SvgFlagBit(flag); }
    void Clear(int flag) { flags &= ~SvgFlagBit(flag); }
    bool Displayed() const { return Has(SVG_FLAG_DISPLAY); }
    bool Visible() const { return Has(SVG_FLAG_VISIBILITY); }
};
