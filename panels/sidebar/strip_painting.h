#pragma once
// The side bar's shared drawing: a group's bottom band (the strip's resize
// handle and the view's group split bar look alike) and the strip's icons.
#include "platform/winsys/winsys.h"

class CQZ_Image;
struct CQZ_MemoryBitmap;

// The band's background behind the strip's icons too, as a light desktop
// shows it (ChromeShade gives it in the desktop's look).
constexpr platform::COLORREF kStripBackground = 0xA5BABF;

// Fills [top, top + height) full width with the band colour and draws its
// four lines: light at the top, white below it, dark grey at the last line
// and mid grey above that; all in the desktop's look.
void PaintGroupBand(platform::HDC dc, int width, int top, int height);

// Paints a 24- or 32-bit picture (32 bits blend by their alpha) with its
// top-left pixel at (x, y) in units of the bitmap, clipped to it. A bitmap at
// one pixel a unit takes the picture's pixels as they are; one made at a
// display scale has the picture drawn smoothly at its own density, so the
// icons' edges lie on display pixels rather than on doubled ones.
void PaintStripPicture(CQZ_MemoryBitmap& target, const CQZ_Image& picture, int x, int y);
