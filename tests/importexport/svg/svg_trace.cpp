#include "svg_trace.h"

#include "platform/text/c_locale.h"

namespace svg_trace {

namespace {

std::string& Out(void* client) {
    return static_cast<TracingParser*>(client)->trace;
}

std::string Number(double value) {
    return platform::FormatC("%g", value);
}

const char* IdText(const char* id) {
    return id != nullptr ? id : "-";
}

}  // namespace

std::string FormatSvgLength(const SVG_LENGTH* length) {
    static const char* const kUnits[] = {"cm", "em", "ex", "in", "mm", "pc", "%", "pt", "px"};
    const int unit = length->unit;
    return Number(length->value) + (unit >= 0 && unit <= 8 ? kUnits[unit] : "?");
}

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
}

bool TracingParser::ParseText(const std::string& text) {
    return parser.SvgParserParseMemory(text.data(), static_cast<int>(text.size()));
}

bool TracingParser::ParseFile(const std::string& path) {
    CQZ_FilePath filePath;
    filePath.SetPathUtf8(path);
    return parser.SvgParserParseFile(filePath);
}

std::string TraceOfText(const std::string& text) {
    TracingParser tracing;
    tracing.ParseText(text);
    return tracing.trace;
}

}  // namespace svg_trace
