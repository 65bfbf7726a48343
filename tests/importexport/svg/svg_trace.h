#pragma once
// A client of the SVG reader that writes every callback it receives as one
// line of text, so a test compares the whole callback stream with a table.
#include <string>

#include "importexport/svg/svg_parser.h"

namespace svg_trace {

// A parser whose callbacks append to `trace`.
class TracingParser {
public:
    TracingParser();
    bool ParseText(const std::string& text);
    bool ParseFile(const std::string& path);

    qzsvgparser::CQZ_SvgParser parser;
    std::string trace;
    // Style callbacks (SetOpacity, SetVisibility and the like) are traced only
    // when asked for: every element sends some.
    bool traceStyles = false;
};

// The trace of a text in memory.
std::string TraceOfText(const std::string& text);
// The same with the style callbacks.
std::string TraceOfTextWithStyles(const std::string& text);
// "12.5mm" and the like; "-" for none.
std::string FormatSvgLength(const SVG_LENGTH* length);
// "#rrggbb", "currentColor", "none", "url(#id)" (gradient or pattern).
std::string FormatSvgPaint(const SVG_PAINT* paint);

}  // namespace svg_trace
