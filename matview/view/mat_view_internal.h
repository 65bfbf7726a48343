#pragma once
// Helpers the mat view's source files share: copying a surface's image and
// the page's selection set.
#include "ui/draw/draw_surface.h"

class SELECTION_SET;
struct PAGE_DATA;

// The whole client area of the source's image into the target, replacing
// what the target held, whatever the target's transform.
void CopySurfaceImage(DRAW_SURFACE* source, DRAW_SURFACE* target, int width, int height);
// cairo_save and cairo_restore of the surface's context, counted in its
// saveDepth.
void SaveSurfaceState(DRAW_SURFACE* surface);
void RestoreSurfaceState(DRAW_SURFACE* surface);
// The page's selection set, or null (no page, or no set installed).
SELECTION_SET* SelectionOf(PAGE_DATA* page);
// The objects the page's selection holds, a selected group or folder
// counting its members (recursively) instead of itself; 0 without a set.
int CountSelectedObjects(PAGE_DATA* page);
