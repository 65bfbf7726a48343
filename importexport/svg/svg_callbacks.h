#pragma once
// The table of client callbacks through which the SVG reader reports a
// document. Every slot must hold a function (an empty one for events the
// client ignores); every call carries the client's pointer first. Return
// values are not read.
#include "importexport/svg/svg_number.h"
#include "importexport/svg/svg_view_box.h"

struct SVG_STYLE;
struct SVG_COLOR;
struct SVG_PAINT;

// What SetFontWeight takes in place of a weight for "bolder" and "lighter":
// a step from the weight the element inherits.
inline constexpr int kSvgFontWeightBolder = -1;
inline constexpr int kSvgFontWeightLighter = -2;

struct SVG_RENDER_CALLBACKS {
    int (*BeginGroup)(void* client, double opacity, const char* id, const SVG_STYLE* style);
    int (*EndGroup)(void* client, double opacity);
    int (*BeginElement)(void* client, const char* id, const SVG_STYLE* style);
    int (*EndElement)(void* client);
    int (*MoveTo)(void* client, double x, double y);
    int (*LineTo)(void* client, double x, double y);
    int (*CurveTo)(void* client, double x1, double y1, double x2, double y2, double x, double y);
    int (*QuadraticCurveTo)(void* client, double x1, double y1, double x, double y);
    int (*ArcTo)(void* client, double rx, double ry, double rotation, int largeArc, int sweep,
                 double x, double y);
    int (*ClosePath)(void* client);
    int (*SetColor)(void* client, const SVG_COLOR* color);
    int (*SetFillOpacity)(void* client, double opacity);
    int (*SetFillPaint)(void* client, const SVG_PAINT* paint);
    int (*SetFillRule)(void* client, int evenOdd);
    int (*SetFontFamily)(void* client, const char* family);
    // em, ex and % are of the inherited size.
    int (*SetFontSize)(void* client, const SVG_LENGTH* size);
    int (*SetFontStyle)(void* client, int style);
    int (*SetFontWeight)(void* client, int weight);
    int (*SetOpacity)(void* client, double opacity);
    int (*SetStrokeDashArray)(void* client, const double* dashes, int count);
    int (*SetStrokeDashOffset)(void* client, const SVG_LENGTH* offset);
    int (*SetStrokeLineCap)(void* client, int cap);
    int (*SetStrokeLineJoin)(void* client, int join);
    int (*SetStrokeMiterLimit)(void* client, double limit);
    int (*SetStrokeOpacity)(void* client, double opacity);
    int (*SetStrokePaint)(void* client, const SVG_PAINT* paint);
    int (*SetStrokeWidth)(void* client, const SVG_LENGTH* width);
    int (*SetVisibility)(void* client, bool visible);
    // Up from the baseline of the text around: the letters drawn until the
    // element ends stand that much higher.
    int (*SetBaselineShift)(void* client, const SVG_LENGTH* shift);
    int (*SetTextAnchor)(void* client, int anchor);
    int (*Transform)(void* client, double a, double b, double c, double d, double e, double f);
    int (*ApplyViewBox)(void* client, SVG_VIEW_BOX viewBox, const SVG_LENGTH* x,
                        const SVG_LENGTH* y, const SVG_LENGTH* width, const SVG_LENGTH* height);
    int (*SetViewportDimension)(void* client, const SVG_LENGTH* width, const SVG_LENGTH* height);
    int (*RenderLine)(void* client, const SVG_LENGTH* x1, const SVG_LENGTH* y1,
                      const SVG_LENGTH* x2, const SVG_LENGTH* y2);
    int (*RenderPath)(void* client);
    int (*RenderEllipse)(void* client, const SVG_LENGTH* cx, const SVG_LENGTH* cy,
                         const SVG_LENGTH* rx, const SVG_LENGTH* ry);
    int (*RenderRect)(void* client, const SVG_LENGTH* x, const SVG_LENGTH* y,
                      const SVG_LENGTH* width, const SVG_LENGTH* height, const SVG_LENGTH* rx,
                      const SVG_LENGTH* ry);
    // A null x or y: the run starts where the text's previous run ended.
    int (*RenderText)(void* client, const SVG_LENGTH* x, const SVG_LENGTH* y, const char* text);
    int (*RenderReserved)(void* client);  // never called
    int (*RenderImage)(void* client, const unsigned char* pixels, unsigned pixelWidth,
                       unsigned pixelHeight, const SVG_LENGTH* x, const SVG_LENGTH* y,
                       const SVG_LENGTH* width, const SVG_LENGTH* height);
    int (*BeginClippedGroup)(void* client, const char* id);
    int (*EndClippedGroup)(void* client);
    int (*BeginClipPath)(void* client, const char* id);
    int (*EndClipPath)(void* client);
    int (*BeginMaskedGroup)(void* client, const char* id);
    int (*EndMaskedGroup)(void* client);
    int (*BeginMask)(void* client, const char* id);
    int (*EndMask)(void* client);
    // Moves the start of the next RenderText by dx and dy (either null for
    // none); em units are of that run's font size.
    int (*ShiftText)(void* client, const SVG_LENGTH* dx, const SVG_LENGTH* dy);
};

// A table whose every slot does nothing, for clients to fill what they need.
SVG_RENDER_CALLBACKS EmptySvgRenderCallbacks();
