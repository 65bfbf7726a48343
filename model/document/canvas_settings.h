#pragma once
// CANVAS_SETTINGS: where a mat template sits on a page and how it looks (the
// page's "canvas" element). The setters count every change, so the canvas
// panel and the canvas group can tell when to redraw.
#include <cstdint>

#include "foundation/system/color.h"
#include "foundation/text/wide_string.h"

// How the template is drawn: project attribute "st", written "l" and "f".
enum CANVAS_KIND : int32_t {
    CANVAS_KIND_LINE = 0,
    CANVAS_KIND_FILL = 1,
};

struct CANVAS_SETTINGS {
    CQZ_String variantName;  // "vn"; also the filter of the size query
    CQZ_String sizeName;     // "sn"
    double x = 0.0;          // "x", "y": position
    double y = 0.0;
    double width = 1.0;  // "w", "h"
    double height = 1.0;
    double angle = 0.0;  // "a", degrees; SetCanvasAngle keeps it in [0, 360)
    int32_t id = 0;      // "id"
    int32_t kind = CANVAS_KIND_LINE;
    bool keepProportions = false;  // "kr"
    bool flipHorizontal = false;   // "fh"
    bool flipVertical = false;     // "fv"
    bool useFillColor = true;      // "ufc"
    CQZ_Color fillColor;           // "fc"
    int32_t changeCount = 0;

    CANVAS_SETTINGS();
};

// Gives the record its defaults (a light grey fill of 0.9 in red, green and
// blue).
void InitCanvasSettings(CANVAS_SETTINGS& settings);
// With keep proportions the height follows by the same factor. A width equal
// to the current one changes nothing. Always true.
bool SetCanvasWidth(CANVAS_SETTINGS& settings, double width);
bool SetCanvasHeight(CANVAS_SETTINGS& settings, double height);
// Wraps the angle into [0, 360) and stores it; returns the angle stored before.
double SetCanvasAngle(CANVAS_SETTINGS& settings, double angle);
// Every field but the keep-proportions flag and the change counter; the
// target counts one change.
CANVAS_SETTINGS& CopyCanvasSettings(CANVAS_SETTINGS& target, const CANVAS_SETTINGS& source);
