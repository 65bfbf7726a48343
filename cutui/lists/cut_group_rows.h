#pragma once
// Drawing what the colour and layer rows share: a framed white thumbnail of
// objects fitted into the box's inner area.
#include <vector>

#include "platform/winsys/gdi/win_types.h"

struct DRAW_SURFACE;
class CQZ_MivoObject;

// Fills the outer box white, frames it black and draws the objects fitted
// into the inner area, aspect kept and centred.
void DrawCutRowThumbnail(DRAW_SURFACE* surface, const platform::RECT& outer,
                         const platform::RECT& inner, const std::vector<CQZ_MivoObject*>& objects);
