#pragma once
// A pattern as its xlink:href chain makes it: each attribute the pattern
// leaves out comes from the nearest pattern along the chain that gives it,
// and the tile's content from the nearest one that has children.
#include "importexport/svg/svg_element.h"

struct SVG_PATTERN_TILE : SVG_PATTERN_ATTRIBUTES {
    // The g holding the children; null when no pattern of the chain has any.
    const SVG_ELEMENT* content = nullptr;

    // A tile of no area paints nothing: the paint's fallback stands in.
    bool IsEmpty() const { return !(width.value > 0) || !(height.value > 0); }
};

// The chain ends at a missing id, another kind, a pattern met before in it,
// or its length limit.
SVG_PATTERN_TILE ResolveSvgPattern(const SVG_ELEMENT& pattern);
