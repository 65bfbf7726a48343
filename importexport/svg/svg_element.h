#pragma once
// The element records the SVG reader builds while it reads a document.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "importexport/svg/svg_number.h"
#include "importexport/svg/svg_color.h"
#include "importexport/svg/svg_path.h"
#include "importexport/svg/svg_style.h"
#include "importexport/svg/svg_transform.h"
#include "importexport/svg/svg_view_box.h"

struct SVG_PARSE_CONTEXT;

enum SVG_ELEMENT_KIND : int {
    SVG_KIND_SVG = 0,
    SVG_KIND_G = 1,
    SVG_KIND_DEFS = 2,
    SVG_KIND_USE = 3,
    SVG_KIND_SYMBOL = 4,
    SVG_KIND_PATH = 5,
    SVG_KIND_CIRCLE = 6,
    SVG_KIND_ELLIPSE = 7,
    SVG_KIND_LINE = 8,
    SVG_KIND_RECT = 9,
    SVG_KIND_TEXT = 10,
    SVG_KIND_GRADIENT = 11,
    SVG_KIND_STOP = 12,  // never created
    SVG_KIND_PATTERN = 13,
    SVG_KIND_IMAGE = 14,
    SVG_KIND_CLIP_PATH = 15,
    SVG_KIND_MASK = 16,
    SVG_KIND_MARKER = 17,
    SVG_KIND_STYLE = 18,
    SVG_KIND_TEXT_RUN = 19,
};

struct SVG_ELEMENT;

// svg, g, defs, use, symbol, clipPath, mask and marker.
struct SVG_GROUP_RECORD {
    std::vector<std::unique_ptr<SVG_ELEMENT>> children;
    SVG_LENGTH width{0, SVG_UNIT_PX, SVG_HORIZONTAL};
    SVG_LENGTH height{0, SVG_UNIT_PX, SVG_VERTICAL};
    SVG_VIEW_BOX viewBox;
    SVG_LENGTH x{0, SVG_UNIT_PX, SVG_HORIZONTAL};
    SVG_LENGTH y{0, SVG_UNIT_PX, SVG_VERTICAL};
    // A clipPath or mask whose content is in fractions of the box of the
    // element it applies to (clipPathUnits, maskContentUnits).
    bool boxUnits = false;
    // A nested svg or a symbol clips its content to its viewport unless its
    // overflow is visible.
    bool clipsViewport = true;
    // The dots per inch of a user unit that the program's own files name
    // on their root ("mivo:dpi"); 0 when the file names none.
    double ownResolution = 0;
    // A switch: only its first child whose conditions pass is drawn.
    bool drawsFirstPassingChild = false;
};

enum SVG_MARKER_ORIENT : int {
    SVG_MARKER_ORIENT_ANGLE = 0,
    SVG_MARKER_ORIENT_AUTO = 1,
    SVG_MARKER_ORIENT_AUTO_START_REVERSE = 2,
};

// marker: its viewport (the view box and overflow are in its group record),
// the point of it that stands on the vertex, and how it turns there.
struct SVG_MARKER_RECORD {
    SVG_LENGTH refX{0, SVG_UNIT_PX, SVG_HORIZONTAL};
    SVG_LENGTH refY{0, SVG_UNIT_PX, SVG_VERTICAL};
    SVG_LENGTH width{3, SVG_UNIT_PX, SVG_HORIZONTAL};
    SVG_LENGTH height{3, SVG_UNIT_PX, SVG_VERTICAL};
    bool strokeWidthUnits = true;  // markerUnits: scaled by the shape's stroke width
    int orient = SVG_MARKER_ORIENT_ANGLE;
    double angle = 0;  // degrees, for SVG_MARKER_ORIENT_ANGLE
};

// circle and ellipse: cx, cy, rx, ry; line: x1, y1, x2, y2.
struct SVG_SHAPE_RECORD {
    SVG_LENGTH a{0, SVG_UNIT_PX, SVG_HORIZONTAL};
    SVG_LENGTH b{0, SVG_UNIT_PX, SVG_VERTICAL};
    SVG_LENGTH c{0, SVG_UNIT_PX, SVG_HORIZONTAL};
    SVG_LENGTH d{0, SVG_UNIT_PX, SVG_VERTICAL};
};

struct SVG_RECT_RECORD {
    SVG_LENGTH x{0, SVG_UNIT_PX, SVG_HORIZONTAL};
    SVG_LENGTH y{0, SVG_UNIT_PX, SVG_VERTICAL};
    SVG_LENGTH width{0, SVG_UNIT_PX, SVG_HORIZONTAL};
    SVG_LENGTH height{0, SVG_UNIT_PX, SVG_VERTICAL};
    SVG_LENGTH rx{0, SVG_UNIT_PX, SVG_HORIZONTAL};
    SVG_LENGTH ry{0, SVG_UNIT_PX, SVG_VERTICAL};
};

// text: its position and its runs (character data and tspan elements) in
// document order.
// The x, y, dx and dy lists of a text or a tspan: one value per letter,
// from its first; letters past a list's end take none.
struct SVG_TEXT_POSITIONS {
    std::vector<SVG_LENGTH> x, y, dx, dy;
};

struct SVG_TEXT_RECORD {
    SVG_LENGTH x{0, SVG_UNIT_PX, SVG_HORIZONTAL};
    SVG_LENGTH y{0, SVG_UNIT_PX, SVG_VERTICAL};
    std::vector<std::unique_ptr<SVG_ELEMENT>> runs;
    SVG_TEXT_POSITIONS positions;
    bool preserveSpace = false;  // xml:space="preserve"
};

// SVG_SPAN_TSPAN: the run is a tspan, whose style holds for its own letters.
enum SVG_SPAN_FLAG : int { SVG_SPAN_OWN_X = 1, SVG_SPAN_OWN_Y = 2, SVG_SPAN_TSPAN = 4 };

// A text run: character data of a text, or a tspan.
struct SVG_SPAN_RECORD {
    bool hasText = false;
    std::string text;  // UTF-8
    SVG_LENGTH x{0, SVG_UNIT_PX, SVG_HORIZONTAL};
    SVG_LENGTH y{0, SVG_UNIT_PX, SVG_VERTICAL};
    int flags = 0;  // SVG_SPAN_FLAG
    SVG_TEXT_POSITIONS positions;
};

struct SVG_GRADIENT_STOP {
    SVG_COLOR color;
    double offset = 0.0;  // as written: a percent sign is not read
    double opacity = 1.0;
};

enum SVG_GRADIENT_KIND : int { SVG_GRADIENT_LINEAR = 0, SVG_GRADIENT_RADIAL = 1 };
enum SVG_UNITS : int { SVG_UNITS_USER_SPACE = 0, SVG_UNITS_BOUNDING_BOX = 1 };

struct SVG_GRADIENT {
    int kind = SVG_GRADIENT_LINEAR;
    // Linear: x1, y1, x2, y2; radial: cx, cy, r, fx, fy.
    SVG_LENGTH lengths[5] = {{0, SVG_UNIT_PX, SVG_HORIZONTAL},
                             {0, SVG_UNIT_PX, SVG_VERTICAL},
                             {0, SVG_UNIT_PX, SVG_HORIZONTAL},
                             {0, SVG_UNIT_PX, SVG_VERTICAL},
                             {0, SVG_UNIT_PX, SVG_VERTICAL}};
    int units = SVG_UNITS_BOUNDING_BOX;
    int spread = 0;  // 0 pad, 1 repeat, 2 reflect
    SVG_MATRIX transform;
    std::vector<SVG_GRADIENT_STOP> stops;
    // The stops came with the referenced gradient: the gradient's own
    // first stop replaces them all.
    bool stopsReferenced = false;
};

// What a pattern's tile is made of, as a pattern element gives it.
struct SVG_PATTERN_ATTRIBUTES {
    int units = SVG_UNITS_BOUNDING_BOX;
    int contentUnits = SVG_UNITS_USER_SPACE;
    SVG_LENGTH x{0, SVG_UNIT_PX, SVG_HORIZONTAL};
    SVG_LENGTH y{0, SVG_UNIT_PX, SVG_VERTICAL};
    SVG_LENGTH width{0, SVG_UNIT_PX, SVG_HORIZONTAL};
    SVG_LENGTH height{0, SVG_UNIT_PX, SVG_VERTICAL};
    SVG_MATRIX transform;
    SVG_VIEW_BOX viewBox;
};

struct SVG_PATTERN_RECORD : SVG_PATTERN_ATTRIBUTES {
    bool hasReference = false;
    std::string reference;                 // the xlink:href
    std::unique_ptr<SVG_ELEMENT> content;  // a g holding the pattern's children
    // The SVG_PATTERN_SET bits of the attributes the element gives itself:
    // the others come through its xlink:href.
    unsigned given = 0;
};

enum SVG_PATTERN_SET : unsigned {
    SVG_PATTERN_SET_UNITS = 1,
    SVG_PATTERN_SET_CONTENT_UNITS = 2,
    SVG_PATTERN_SET_X = 4,
    SVG_PATTERN_SET_Y = 8,
    SVG_PATTERN_SET_WIDTH = 16,
    SVG_PATTERN_SET_HEIGHT = 32,
    SVG_PATTERN_SET_TRANSFORM = 64,
    SVG_PATTERN_SET_VIEW_BOX = 128,
};

struct SVG_IMAGE_RECORD {
    std::string idCopy;
    std::string reference;  // the xlink:href, empty without one
    bool refused = false;   // a negative width or height: never a picture
    SVG_LENGTH x{0, SVG_UNIT_PX, SVG_HORIZONTAL};
    SVG_LENGTH y{0, SVG_UNIT_PX, SVG_VERTICAL};
    SVG_LENGTH width{0, SVG_UNIT_PX, SVG_HORIZONTAL};
    SVG_LENGTH height{0, SVG_UNIT_PX, SVG_VERTICAL};
    // How the picture fits its box (preserveAspectRatio): only the low
    // alignment bits and the meet and slice bits are used.
    std::uint32_t aspect = SVG_ASPECT_XMID_YMID | SVG_ASPECT_MEET;
    // Decoded at the first render, at most once: R, G, B, A rows top down.
    mutable bool decodeTried = false;
    mutable int decodeStatus = 0;
    mutable std::vector<std::uint8_t> pixels;
    mutable std::uint32_t pixelWidth = 0;
    mutable std::uint32_t pixelHeight = 0;
};

struct SVG_ELEMENT {
    SVG_ELEMENT* parent = nullptr;
    SVG_PARSE_CONTEXT* document = nullptr;
    SVG_MATRIX transform;
    SVG_STYLE style;
    int kind = SVG_KIND_G;
    bool hasId = false;
    std::string id;
    bool hasClass = false;
    std::string elementClass;
    int depth = 0;                            // 0 for an element without parent, one more per level
    bool conditionsPass = true;  // requiredFeatures, requiredExtensions, systemLanguage
    std::unique_ptr<SVG_GROUP_RECORD> group;  // the group kinds
    std::unique_ptr<SVG_PATH> path;           // path
    std::unique_ptr<SVG_SHAPE_RECORD> shape;  // circle, ellipse, line
    std::unique_ptr<SVG_RECT_RECORD> rect;
    std::unique_ptr<SVG_TEXT_RECORD> text;
    std::unique_ptr<SVG_SPAN_RECORD> span;  // text run
    std::unique_ptr<SVG_GRADIENT> gradient;
    std::unique_ptr<SVG_PATTERN_RECORD> pattern;
    std::unique_ptr<SVG_IMAGE_RECORD> image;
    std::unique_ptr<SVG_MARKER_RECORD> marker;

    const char* Id() const { return hasId ? id.c_str() : nullptr; }
};

bool IsSvgGroupKind(int kind);

// Sets the defaults of the kind; 1002 for the kinds never created.
int InitSvgElement(SVG_ELEMENT& element, int kind, SVG_ELEMENT* parent,
                   SVG_PARSE_CONTEXT* document);
// A deep copy of `source` (from any context) made for `destination`'s
// document; each copied element counts against that document's limits.
// 1002 for kinds that cannot be copied, 8 past a limit (the copy then holds
// what was copied).
int CopySvgElement(SVG_ELEMENT& destination, const SVG_ELEMENT& source);
