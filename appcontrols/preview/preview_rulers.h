#pragma once
// The inch rulers along the top and left edges of the sheet previews (the
// nest sheet, the mat template): grey bands with a tick and its number at
// each whole inch, the corner square where the two meet.
#include <vector>

#include "platform/winsys/gdi/win_types.h"
#include "ui/draw/draw_surface.h"

// `across` and `down` are the pixel places of inches 0, 1, 2... along the
// top and the left ruler; `inchPixels` is the width one number may take.
void DrawPreviewInchRulers(DRAW_SURFACE* target, const platform::RECT& rect, int rulerSize,
                           double inchPixels, const std::vector<double>& across,
                           const std::vector<double>& down);
// The grey corner square where the rulers meet and the black frame of both
// bands.
void DrawPreviewRulerCorner(DRAW_SURFACE* target, const platform::RECT& rect, int rulerSize);
