#pragma once
// Colours and paints of SVG style values.
#include <string_view>

#include "importexport/svg/svg_style.h"

// "#rgb", "#rrggbb", "rgb(...)", a colour keyword or "currentColor". An empty
// text and an unknown word give black with status 0; a component of rgb()
// that is not a number (and "rgba(") gives 6.
int ParseSvgColor(SVG_COLOR& color, std::string_view text);

// "none", "url(#id)" naming a gradient or a pattern read before, or a colour.
// 6 for an id not read yet or naming another kind.
int ParseSvgPaint(SVG_PAINT& paint, SVG_PARSE_CONTEXT* document, std::string_view text);

// The element that "url(#id)" names (the id runs to the first ')'); null when
// the text is no such reference or the id is unknown. `isReference` tells
// which of the two.
SVG_ELEMENT* FindSvgUrlReference(SVG_PARSE_CONTEXT* document, std::string_view text,
                                 bool* isReference);
