#pragma once
// The sign that a strip of the program's own controls (the tool palette, the
// side bar's section icons) holds more than it shows: a small arrow in a band
// at the strip's end, which scrolls the strip when clicked.
#include "platform/winsys/winsys.h"

// A solid triangle in the middle of the band, pointing up or down.
void PaintScrollArrow(platform::HDC dc, const platform::RECT& band, bool up,
                      platform::COLORREF colour);
