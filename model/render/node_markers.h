#pragma once
// The node-editing markers that Render draws over an object's outline.
#include <cstdint>

class CQZ_MivoObject;
struct DRAW_SURFACE;

// Squares on the anchors (white, or blue-grey when selected), the handles of
// selected nodes, and the end mark of a closed path whose start alone is
// selected. Saves and restores the context.
void DrawOutlineNodeMarkers(CQZ_MivoObject& object, DRAW_SURFACE* surface, RENDER_FLAGS flags);
