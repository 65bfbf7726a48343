#pragma once
// The gradients of the hue bar and the saturation/value map, written
// straight into the pixels of a window surface's image view (blue, green,
// red, 0 per pixel): one colour conversion per row of the bar, one per pixel
// of the map.
#include "ui/draw/draw_surface.h"

// Hue 360 in the top row, falling by 360 / height per row.
void RenderHueBar(DRAW_SURFACE* surface);
// Value 1 in the top row falling by 1 / height, saturation 0 in the left
// column rising by 1 / width, at one hue.
void RenderSatValueMap(DRAW_SURFACE* surface, double hue);
// Rebuilds the surface as a window surface with an image view when the size
// changed (at least 1 x 1); false when there is no store.
bool FitPickerSurface(DRAW_SURFACE* surface, int width, int height);
