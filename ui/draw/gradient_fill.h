#pragma once
// Fills the current cairo path with a linear or radial gradient. The drawing
// library sits below the object model, so the gradient arrives as plain data:
// its kind, the drawn geometry and the colour stops.
#include <cstdint>
#include <vector>

#include "ui/draw/draw_surface.h"

struct DRAW_GRADIENT_STOP {
    double offset;      // 0..1
    uint32_t colorref;  // 0x00BBGGRR
    double opacity;     // 0..1
};

struct DRAW_GRADIENT {
    bool radial = false;
    // Linear: from the start point to the end point. Radial: the inner circle
    // about the start point, the outer one about the end point.
    double startX = 0.0, startY = 0.0, endX = 0.0, endY = 0.0;
    double startRadius = 0.0, endRadius = 0.0;
    std::vector<DRAW_GRADIENT_STOP> stops;  // in stop order
};

// DrawSurfaceGradientFill flags.
enum : uint32_t {
    GRADIENT_FILL_PRESERVE = 1,   // keep the path after filling
    GRADIENT_FILL_LUMINANCE = 2,  // each stop's opacity is its colour's luminance (masks)
};

// Fills with every stop's opacity times `opacityFactor`; the surface's source
// and save depth are as before afterwards.
void DrawSurfaceGradientFill(DRAW_SURFACE* surface, const DRAW_GRADIENT& gradient,
                             double opacityFactor, uint32_t flags);
