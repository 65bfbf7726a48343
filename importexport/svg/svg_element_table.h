#pragma once
// The element names the SVG reader understands and what their start tags do.
#include "importexport/svg/svg_parse_context.h"

// The row of a known element name (exact comparison); null for the others.
const SVG_ELEMENT_HANDLER* FindSvgElementHandler(const char* name);

// The transform, style, id and class of a new element, then the attributes
// of its kind. A transform error returns at once (nothing else is read).
int ParseSvgCommonAttributes(SVG_PARSER_STATE& state, SVG_ELEMENT& element,
                             SvgAttributes attributes);

// The element an xlink:href names: the text after its first character (an
// empty text names nothing), in the document, else through a second reading
// of the whole source.
const SVG_ELEMENT* FindSvgReferencedElement(SVG_PARSE_CONTEXT& context, const char* href,
                                            bool forward);
