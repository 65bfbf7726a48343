#pragma once
// The style of one SVG element as the reader hands it to its client. Every
// element starts from fresh defaults; the client inherits through the
// nesting of its begin and end callbacks. The reader does not read
// presentation attributes, style attributes or style sheets yet, so every
// element keeps these defaults.

struct SVG_ELEMENT;

struct SVG_STYLE {
    bool display = true;  // display "none" clears it: nothing of the subtree renders
    bool visible = true;  // visibility "hidden" clears it: no geometry
    double opacity = 1.0;
    SVG_ELEMENT* clipPath = nullptr;  // the clipPath element referred to
    SVG_ELEMENT* mask = nullptr;      // the mask element referred to
};
