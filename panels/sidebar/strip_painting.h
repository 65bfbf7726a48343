#pragma once
// The side bar's shared drawing: a group's bottom band (the strip's resize
// handle and the view's group split bar look alike).
#include "platform/winsys/winsys.h"

// The band's background behind the strip's icons too, as a light desktop
// shows it (ChromeShade gives it in the desktop's look).
constexpr platform::COLORREF kStripBackground = 0xA5BABF;

// Fills [top, top + height) full width with the band colour and draws its
// four lines: light at the top, white below it, dark grey at the last line
// and mid grey above that; all in the desktop's look.
void PaintGroupBand(platform::HDC dc, int width, int top, int height);
