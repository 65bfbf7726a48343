#pragma once
// The element records the SVG reader builds while it reads a document.
#include <memory>
#include <string>
#include <vector>

#include "importexport/svg/svg_number.h"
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
    SVG_KIND_MARKER = 17,  // never created
    SVG_KIND_STYLE = 18,
    SVG_KIND_TEXT_RUN = 19,
};

struct SVG_ELEMENT;

// svg, g, defs, use, symbol, clipPath and mask.
struct SVG_GROUP_RECORD {
    std::vector<std::unique_ptr<SVG_ELEMENT>> children;
    SVG_LENGTH width{0, SVG_UNIT_PX, SVG_HORIZONTAL};
    SVG_LENGTH height{0, SVG_UNIT_PX, SVG_VERTICAL};
    SVG_VIEW_BOX viewBox;
    SVG_LENGTH x{0, SVG_UNIT_PX, SVG_HORIZONTAL};
    SVG_LENGTH y{0, SVG_UNIT_PX, SVG_VERTICAL};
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
    std::unique_ptr<SVG_GROUP_RECORD> group;  // the group kinds
    std::unique_ptr<SVG_PATH> path;           // path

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
