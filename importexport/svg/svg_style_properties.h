#pragma once
// Reading an element's style: the property table with one parser a row, the
// style attribute, class rules and presentation attributes.
#include <string_view>

#include "importexport/svg/svg_number.h"
#include "importexport/svg/svg_style.h"

struct SVG_PARSER_STATE;

// The style attribute (or else the class rules), then the presentation
// attributes in table order, which override both. The first failing
// presentation attribute's status is returned and the later ones are not
// applied. Nothing is applied to an element whose first "type" attribute is
// "text/css".
int ApplySvgStyleAttributes(SVG_PARSER_STATE& state, SVG_STYLE& style, SvgAttributes attributes);

// A declaration list ("fill:red;stroke:blue"); bad values are ignored one by
// one. Names and values are not trimmed at their end.
int ParseSvgStyleText(SVG_STYLE& style, std::string_view text);

// "bolder" (a step of 1) or "lighter" (-1) of the inherited weight.
int SteppedSvgFontWeight(int inherited, int step);

// The default of every property, in table order (the root element's style).
void ApplySvgStyleDefaults(SVG_STYLE& style);

// The parser of the property named exactly `name`; 1003 for no such property.
int ParseSvgStyleProperty(SVG_STYLE& style, std::string_view name, std::string_view value);

// The references the style waited for, looked up now that the whole file
// is read; those still unknown are dropped.
void ResolvePendingSvgReferences(SVG_STYLE& style);
