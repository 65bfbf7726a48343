#pragma once
// The paint context the memory bitmaps and the toolkit's painters draw
// through: a device context with the pen, brush and font state they keep on
// it. The current context is swapped in around each drawing (one per
// thread, so painters on different threads cannot see each other's).
#include "platform/winsys/gdi/win_types.h"

struct GDI_PAINT_CONTEXT {
    platform::HDC dc = nullptr;
    platform::HGDIOBJ previousBitmap = nullptr;
    platform::HBITMAP bitmap = nullptr;
    platform::HPEN pen = nullptr;
    platform::HGDIOBJ previousPen = nullptr;
    platform::COLORREF color = 0;
    platform::HBRUSH brush = nullptr;
    platform::HFONT font = nullptr;
    platform::HGDIOBJ previousFont = nullptr;
    int fontSize = 0;  // at 96 dots per inch
};

GDI_PAINT_CONTEXT* CurrentPaintContext();
// Answers the context it replaces.
GDI_PAINT_CONTEXT* SetCurrentPaintContext(GDI_PAINT_CONTEXT* context);

// Makes the colour the current context's brush (kept, not selected), pen (a
// solid one-pixel pen, selected) and text colour; nothing changes when the
// context already has a brush of that colour. Answers the previous text
// colour, or the colour itself when nothing changed.
platform::COLORREF SetGdiContextColor(platform::COLORREF color);

// Makes the described font (face, size in 96-dpi units, italic; weights of
// 700 and more bold, the rest normal) the current context's font, starting
// from the font it has; the size is kept in the context.
void SetGdiContextFont(const struct CQZ_MeasureDC& description);

// Deletes the context's brush and pen (the previous pen selected back).
void ReleaseGdiContextObjects(GDI_PAINT_CONTEXT& context);
