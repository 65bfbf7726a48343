/*
 * Turns an SVG reader's callbacks into plain text, one line for each call, so that a test can
 * compare a whole drawing with an expected string. The constructor hangs a handler on the parser
 * for each callback it records and passes itself as the client pointer; while parsing runs, the
 * handlers append to the object's trace through that pointer. Drawing and grouping calls go
 * straight to the trace, while style calls pass a switch that can drop them. The TraceOf functions
 * wrap one parse of a text in a fresh object and hand back the trace.
 */
#include "svg_trace.h"

#include "importexport/svg/svg_element.h"
#include "platform/text/c_locale.h"

namespace svg_trace {

namespace {

// The cast is right only because the constructor stores a TracingParser pointer in ClientData; a
// handler given another client would write to the wrong memory.
std::string& Out(void* client) {
    return static_cast<TracingParser*>(client)->trace;
}

// Where style callbacks go: the trace, or nowhere.
std::string& StyleOut(void* client) {
    // One buffer per thread, so traces running on different threads don't write to the same
    // string.
    static thread_local std::string discarded;
    auto* tracing = static_cast<TracingParser*>(client);
    if (tracing->traceStyles) return tracing->trace;
    // Emptied on each use, so the buffer holds at most the last dropped line instead of growing
    // through a long document.
    discarded.clear();
    return discarded;
}

// currentColor wins over whatever rgb holds. Otherwise the value is padded to six hex digits, so
// 0xff gives #0000ff.
std::string ColorText(const SVG_COLOR* color) {
    if (color->isCurrentColor != 0) return "currentColor";
    return platform::FormatC("#%06x", static_cast<unsigned>(color->rgb));
}

// Keeps six significant digits and drops trailing zeros: 0.5 stays 0.5, 1.0 becomes 1 and 1234567
// becomes 1.23457e+06. Expected strings have to be written in this form, and differences beyond
// the sixth digit don't show.
std::string Number(double value) {
    return platform::FormatC("%g", value);
}

// Only a null id becomes a dash; an empty one prints as nothing, so the two can be told apart in
// the trace.
const char* IdText(const char* id) {
    return id != nullptr ? id : "-";
}

}  // namespace

std::string FormatSvgLength(const SVG_LENGTH* length) {
    static const char* const kUnits[] = {"cm", "em", "ex", "in", "mm", "pc", "%", "pt", "px"};
    if (length == nullptr) return "-";
    const int unit = length->unit;
    return Number(length->value) + (unit >= 0 && unit <= 8 ? kUnits[unit] : "?");
}

// The kind decides which member is read: the gradient and pattern pointers are followed only for
// their own kinds. The paint itself must not be null.
std::string FormatSvgPaint(const SVG_PAINT* paint) {
    switch (paint->kind) {
    case SVG_PAINT_NONE: return "none";
    case SVG_PAINT_COLOR: return ColorText(&paint->color);
    case SVG_PAINT_GRADIENT: {
        const SVG_GRADIENT* g = paint->gradient;
        std::string text = g->kind == SVG_GRADIENT_RADIAL ? "radial" : "linear";
        // A radial gradient prints five lengths and a linear one four; the fifth is left out for
        // linear so that it can't affect a comparison.
        for (int i = 0; i < (g->kind == SVG_GRADIENT_RADIAL ? 5 : 4); ++i) {
            text += " " + FormatSvgLength(&g->lengths[i]);
        }
        text += " units " + std::to_string(g->units) + " spread " + std::to_string(g->spread);
        for (const SVG_GRADIENT_STOP& stop : g->stops) {
            text += " stop " + Number(stop.offset) + " " + ColorText(&stop.color) + " " +
                    Number(stop.opacity);
        }
        return text;
    }
    // A pattern is named by its id alone, so a change in its content doesn't show in this line.
    case SVG_PAINT_PATTERN: return std::string("url(#") + IdText(paint->pattern->Id()) + ")";
    default: return "?";
    }
}

// ClientData keeps this object's address, so the object has to stay where it is while its parser
// is in use. The handlers capture nothing and reach the trace only through their first argument.
// Each returns 0.
TracingParser::TracingParser() {
    parser.ClientData = this;
    SVG_RENDER_CALLBACKS& t = parser.callbacks;
    t.BeginGroup = [](void* c, double opacity, const char* id, const SVG_STYLE*) {
        Out(c) += "BeginGroup " + Number(opacity) + " " + IdText(id) + "\n";
        return 0;
    };
    t.EndGroup = [](void* c, double) {
        Out(c) += "EndGroup\n";
        return 0;
    };
    t.BeginElement = [](void* c, const char* id, const SVG_STYLE*) {
        Out(c) += std::string("BeginElement ") + IdText(id) + "\n";
        return 0;
    };
    t.EndElement = [](void* c) {
        Out(c) += "EndElement\n";
        return 0;
    };
    t.MoveTo = [](void* c, double x, double y) {
        Out(c) += "MoveTo " + Number(x) + " " + Number(y) + "\n";
        return 0;
    };
    t.LineTo = [](void* c, double x, double y) {
        Out(c) += "LineTo " + Number(x) + " " + Number(y) + "\n";
        return 0;
    };
    t.CurveTo = [](void* c, double x1, double y1, double x2, double y2, double x, double y) {
        Out(c) += "CurveTo " + Number(x1) + " " + Number(y1) + " " + Number(x2) + " " + Number(y2) +
                  " " + Number(x) + " " + Number(y) + "\n";
        return 0;
    };
    t.QuadraticCurveTo = [](void* c, double x1, double y1, double x, double y) {
        Out(c) +=
            "QuadTo " + Number(x1) + " " + Number(y1) + " " + Number(x) + " " + Number(y) + "\n";
        return 0;
    };
    t.ArcTo = [](void* c, double rx, double ry, double rotation, int large, int sweep, double x,
                 double y) {
        Out(c) += "ArcTo " + Number(rx) + " " + Number(ry) + " " + Number(rotation) + " " +
                  std::to_string(large) + " " + std::to_string(sweep) + " " + Number(x) + " " +
                  Number(y) + "\n";
        return 0;
    };
    t.ClosePath = [](void* c) {
        Out(c) += "ClosePath\n";
        return 0;
    };
    // The fourth parameter is cc because c is already the client. The identity test is exact: a
    // matrix with a = 1.0000001 prints as "Transform 1 0 0 1 0 0", not as identity, although its
    // rounded numbers look the same.
    t.Transform = [](void* c, double a, double b, double cc, double d, double e, double f) {
        if (a == 1 && b == 0 && cc == 0 && d == 1 && e == 0 && f == 0) {
            Out(c) += "Transform identity\n";
        } else {
            Out(c) += "Transform " + Number(a) + " " + Number(b) + " " + Number(cc) + " " +
                      Number(d) + " " + Number(e) + " " + Number(f) + "\n";
        }
        return 0;
    };
    t.ApplyViewBox = [](void* c, SVG_VIEW_BOX box, const SVG_LENGTH* x, const SVG_LENGTH* y,
                        const SVG_LENGTH* w, const SVG_LENGTH* h) {
        Out(c) += "ApplyViewBox " + Number(box.x) + " " + Number(box.y) + " " + Number(box.width) +
                  " " + Number(box.height) + " aspect " + std::to_string(box.aspect) + " at " +
                  FormatSvgLength(x) + " " + FormatSvgLength(y) + " size " + FormatSvgLength(w) +
                  " " + FormatSvgLength(h) + "\n";
        return 0;
    };
    t.SetViewportDimension = [](void* c, const SVG_LENGTH* w, const SVG_LENGTH* h) {
        Out(c) += "Viewport " + FormatSvgLength(w) + " " + FormatSvgLength(h) + "\n";
        return 0;
    };
    t.RenderPath = [](void* c) {
        Out(c) += "RenderPath\n";
        return 0;
    };
    t.RenderLine = [](void* c, const SVG_LENGTH* x1, const SVG_LENGTH* y1, const SVG_LENGTH* x2,
                      const SVG_LENGTH* y2) {
        Out(c) += "RenderLine " + FormatSvgLength(x1) + " " + FormatSvgLength(y1) + " " +
                  FormatSvgLength(x2) + " " + FormatSvgLength(y2) + "\n";
        return 0;
    };
    t.RenderEllipse = [](void* c, const SVG_LENGTH* cx, const SVG_LENGTH* cy, const SVG_LENGTH* rx,
                         const SVG_LENGTH* ry) {
        Out(c) += "RenderEllipse " + FormatSvgLength(cx) + " " + FormatSvgLength(cy) + " " +
                  FormatSvgLength(rx) + " " + FormatSvgLength(ry) + "\n";
        return 0;
    };
    t.RenderRect = [](void* c, const SVG_LENGTH* x, const SVG_LENGTH* y, const SVG_LENGTH* w,
                      const SVG_LENGTH* h, const SVG_LENGTH* rx, const SVG_LENGTH* ry) {
        Out(c) += "RenderRect " + FormatSvgLength(x) + " " + FormatSvgLength(y) + " " +
                  FormatSvgLength(w) + " " + FormatSvgLength(h) + " " + FormatSvgLength(rx) + " " +
                  FormatSvgLength(ry) + "\n";
        return 0;
    };
    // The brackets make leading and trailing spaces visible, which the white space tests depend
    // on. A new line inside the text would break the rule of one line for each call.
    t.RenderText = [](void* c, const SVG_LENGTH* x, const SVG_LENGTH* y, const char* text) {
        Out(c) +=
            "RenderText " + FormatSvgLength(x) + " " + FormatSvgLength(y) + " [" + text + "]\n";
        return 0;
    };
    // Only the pixel size is recorded, not the pixels, so two images of equal size and placement
    // give the same line.
    t.RenderImage = [](void* c, const unsigned char*, unsigned pw, unsigned ph, const SVG_LENGTH* x,
                       const SVG_LENGTH* y, const SVG_LENGTH* w, const SVG_LENGTH* h) {
        Out(c) += "RenderImage " + std::to_string(pw) + "x" + std::to_string(ph) + " at " +
                  FormatSvgLength(x) + " " + FormatSvgLength(y) + " size " + FormatSvgLength(w) +
                  " " + FormatSvgLength(h) + "\n";
        return 0;
    };
    t.BeginClippedGroup = [](void* c, const char* id) {
        Out(c) += std::string("BeginClippedGroup ") + IdText(id) + "\n";
        return 0;
    };
    t.EndClippedGroup = [](void* c) {
        Out(c) += "EndClippedGroup\n";
        return 0;
    };
    t.BeginMaskedGroup = [](void* c, const char* id) {
        Out(c) += std::string("BeginMaskedGroup ") + IdText(id) + "\n";
        return 0;
    };
    t.EndMaskedGroup = [](void* c) {
        Out(c) += "EndMaskedGroup\n";
        return 0;
    };
    t.BeginClipPath = [](void* c, const char* id) {
        Out(c) += std::string("BeginClipPath ") + IdText(id) + "\n";
        return 0;
    };
    t.EndClipPath = [](void* c) {
        Out(c) += "EndClipPath\n";
        return 0;
    };
    t.BeginMask = [](void* c, const char* id) {
        Out(c) += std::string("BeginMask ") + IdText(id) + "\n";
        return 0;
    };
    t.EndMask = [](void* c) {
        Out(c) += "EndMask\n";
        return 0;
    };
    // Written with the drawing calls, not the styles, so shifts appear in a trace without styles,
    // where the letter tests look for them.
    t.ShiftText = [](void* c, const SVG_LENGTH* dx, const SVG_LENGTH* dy) {
        Out(c) += "ShiftText " + FormatSvgLength(dx) + " " + FormatSvgLength(dy) + "\n";
        return 0;
    };
    // From here on the handlers write through StyleOut, so their lines appear only with
    // traceStyles set.
    t.SetColor = [](void* c, const SVG_COLOR* color) {
        StyleOut(c) += "Color " + ColorText(color) + "\n";
        return 0;
    };
    t.SetFillOpacity = [](void* c, double v) {
        StyleOut(c) += "FillOpacity " + Number(v) + "\n";
        return 0;
    };
    t.SetFillPaint = [](void* c, const SVG_PAINT* paint) {
        StyleOut(c) += "Fill " + FormatSvgPaint(paint) + "\n";
        return 0;
    };
    t.SetFillRule = [](void* c, int v) {
        StyleOut(c) += "FillRule " + std::to_string(v) + "\n";
        return 0;
    };
    t.SetFontFamily = [](void* c, const char* family) {
        StyleOut(c) += std::string("FontFamily [") + family + "]\n";
        return 0;
    };
    t.SetFontSize = [](void* c, const SVG_LENGTH* v) {
        StyleOut(c) += "FontSize " + FormatSvgLength(v) + "\n";
        return 0;
    };
    t.SetFontStyle = [](void* c, int v) {
        StyleOut(c) += "FontStyle " + std::to_string(v) + "\n";
        return 0;
    };
    t.SetFontWeight = [](void* c, int v) {
        // The two relative weights are special values of the same int, printed as words so they
        // can't be mistaken for a numeric weight.
        StyleOut(c) += "FontWeight " +
                       (v == kSvgFontWeightBolder    ? std::string("bolder")
                        : v == kSvgFontWeightLighter ? std::string("lighter")
                                                     : std::to_string(v)) +
                       "\n";
        return 0;
    };
    t.SetOpacity = [](void* c, double v) {
        StyleOut(c) += "Opacity " + Number(v) + "\n";
        return 0;
    };
    t.SetStrokeDashArray = [](void* c, const double* dashes, int count) {
        std::string text = "DashArray";
        // With a count of 0 the array isn't touched and the line is just "DashArray".
        for (int i = 0; i < count; ++i) text += " " + Number(dashes[i]);
        StyleOut(c) += text + "\n";
        return 0;
    };
    t.SetStrokeDashOffset = [](void* c, const SVG_LENGTH* v) {
        StyleOut(c) += "DashOffset " + FormatSvgLength(v) + "\n";
        return 0;
    };
    t.SetStrokeLineCap = [](void* c, int v) {
        StyleOut(c) += "LineCap " + std::to_string(v) + "\n";
        return 0;
    };
    t.SetStrokeLineJoin = [](void* c, int v) {
        StyleOut(c) += "LineJoin " + std::to_string(v) + "\n";
        return 0;
    };
    t.SetStrokeMiterLimit = [](void* c, double v) {
        StyleOut(c) += "MiterLimit " + Number(v) + "\n";
        return 0;
    };
    t.SetStrokeOpacity = [](void* c, double v) {
        StyleOut(c) += "StrokeOpacity " + Number(v) + "\n";
        return 0;
    };
    t.SetStrokePaint = [](void* c, const SVG_PAINT* paint) {
        StyleOut(c) += "Stroke " + FormatSvgPaint(paint) + "\n";
        return 0;
    };
    t.SetStrokeWidth = [](void* c, const SVG_LENGTH* v) {
        StyleOut(c) += "StrokeWidth " + FormatSvgLength(v) + "\n";
        return 0;
    };
    t.SetVisibility = [](void* c, bool visible) {
        StyleOut(c) += std::string("Visibility ") + (visible ? "1" : "0") + "\n";
        return 0;
    };
    t.SetBaselineShift = [](void* c, const SVG_LENGTH* v) {
        StyleOut(c) += "BaselineShift " + FormatSvgLength(v) + "\n";
        return 0;
    };
    t.SetTextAnchor = [](void* c, int v) {
        StyleOut(c) += "TextAnchor " + std::to_string(v) + "\n";
        return 0;
    };
}

// The length is passed as an int, so the text has to fit in one. The trace isn't cleared first: a
// second parse on the same object adds to the lines of the first.
bool TracingParser::ParseText(const std::string& text) {
    return parser.SvgParserParseMemory(text.data(), static_cast<int>(text.size()));
}

bool TracingParser::ParseFile(const std::string& path) {
    CQZ_FilePath filePath;
    filePath.SetPathUtf8(path);
    return parser.SvgParserParseFile(filePath);
}

std::string TraceOfTextWithStyles(const std::string& text) {
    TracingParser tracing;
    // Has to be set before parsing, since StyleOut looks at it on each call.
    tracing.traceStyles = true;
    tracing.ParseText(text);
    return tracing.trace;
}

// The parse result is dropped, so a failed read gives just the lines recorded up to then. A test
// that needs the result or the read status uses TracingParser itself, as the letter list bounds
// test does.
std::string TraceOfText(const std::string& text) {
    TracingParser tracing;
    tracing.ParseText(text);
    return tracing.trace;
}

}  // namespace svg_trace
