/*
 * Owns an off-screen bitmap selected into its own memory device context, paints plain colours on
 * it and copies it to windows. Create drops the old surface and builds a new one. Each fill or
 * frame makes the surface the thread's current paint context, sets the colour, draws, then
 * restores both. Without a surface the drawing methods do nothing.
 */
#include "foundation/system/memory_bitmap.h"

#include <algorithm>

#include "platform/winsys/gdi/gdi_bitmaps.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/window_position.h"

using namespace platform;

bool CQZ_MemoryBitmap::Create(std::int32_t newWidth, std::int32_t newHeight,
                              std::int32_t newFormat, std::int32_t newScale) {
    // The size and format fields change even if the new surface then fails, in which case surface
    // stays null.
    Release();
    format = newFormat;
    originX = originY = 0;
    width = std::max<std::int32_t>(newWidth, 1);
    height = std::max<std::int32_t>(newHeight, 1);
    return CreateSurface(width, height, format, newScale);
}

// Replaces the surface pointer without freeing what it held, so an old surface must be released
// first, as Create does.
bool CQZ_MemoryBitmap::CreateSurface(std::int32_t newWidth, std::int32_t newHeight,
                                     std::int32_t newFormat, std::int32_t newScale) {
    // Other formats ignore the scale: 24 bits at scale 2 is made at 1.
    scale = newFormat == 32 ? std::max<std::int32_t>(newScale, 1) : 1;
    auto* context = new GDI_PAINT_CONTEXT();
    context->dc = CreateCompatibleDC(nullptr);
    if (context->dc == nullptr) {
        delete context;
        return false;
    }
    if (newFormat < 2) {
        context->bitmap = CreateBitmap(newWidth, newHeight, 1, 1, nullptr);
    } else if (scale > 1) {
        void* bits = nullptr;
        context->bitmap = CreateScaledDIBSection(newWidth, newHeight, scale, &bits);
    } else {
        BITMAPINFO info{};
        info.bmiHeader.biSize = 40;
        info.bmiHeader.biWidth = newWidth;
        // A negative height stores the rows top down.
        info.bmiHeader.biHeight = -newHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = static_cast<WORD>(newFormat);
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        context->bitmap = CreateDIBSection(context->dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    }
    if (context->bitmap == nullptr) {
        DeleteDC(context->dc);
        delete context;
        return false;
    }
    // The bitmap selected before is kept, because FreeSurface must put it back before deleting
    // ours.
    context->previousBitmap = SelectObject(context->dc, context->bitmap);
    SetBkMode(context->dc, TRANSPARENT);
    surface = context;
    return true;
}

bool CQZ_MemoryBitmap::FreeSurface() {
    if (surface == nullptr) return true;
    // The pen and brush the painters made go too.
    ReleaseGdiContextObjects(*surface);
    SelectObject(surface->dc, surface->previousBitmap);
    // Both results are taken before they are combined, so a failed bitmap deletion does not skip
    // the device context.
    const bool bitmapGone = DeleteObject(surface->bitmap) != 0;
    const bool dcGone = DeleteDC(surface->dc) != 0;
    // Keeps this thread's current context from pointing at freed memory.
    if (CurrentPaintContext() == surface) SetCurrentPaintContext(nullptr);
    delete surface;
    surface = nullptr;
    return bitmapGone && dcGone;
}

void CQZ_MemoryBitmap::Release() {
    if (surface != nullptr) FreeSurface();
}

int BlitToWindowFrom(HDC source, POINT sourcePoint, HWND window, const RECT* target) {
    HDC dc = GetDC(window);
    RECT to;
    if (target != nullptr) {
        to = *target;
    } else {
        GetClientRect(window, &to);
    }
    // The target sets the size copied, with no stretching: a target from 10 to 110 takes 100 units
    // from the source point.
    BitBlt(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, source, sourcePoint.x,
           sourcePoint.y, SRCCOPY);
    return ReleaseDC(window, dc);
}

int CQZ_MemoryBitmap::BlitToWindow(const RECT* source, HWND window, const RECT* target) {
    if (surface == nullptr) return 0;
    // Only the source's top left corner counts; its width and height are not used.
    const POINT from =
        source != nullptr ? POINT{source->left, source->top} : POINT{originX, originY};
    return BlitToWindowFrom(surface->dc, from, window, target);
}

template <class Draw>
void CQZ_MemoryBitmap::PaintWith(COLORREF color, Draw&& draw) {
    if (surface == nullptr) return;
    // The swap must come first, because SetGdiContextColor works on the current context.
    GDI_PAINT_CONTEXT* previous = SetCurrentPaintContext(surface);
    const COLORREF remembered = surface->color;
    SetGdiContextColor(color);
    // The callers' lambdas read the brush when they run, so they get the one just made for this
    // colour.
    draw();
    // Puts the earlier colour back, so a fill does not disturb a colour left by SetDrawColor.
    SetGdiContextColor(remembered);
    SetCurrentPaintContext(previous);
}

void CQZ_MemoryBitmap::Fill(COLORREF color) {
    // The rectangle starts at the origin: origin 5 and width 10 cover 5 up to 15.
    FillRect(RECT{originX, originY, originX + width, originY + height}, color);
}

void CQZ_MemoryBitmap::FillRect(const RECT& rect, COLORREF color) {
    PaintWith(color, [&] { platform::FillRect(surface->dc, &rect, surface->brush); });
}

void CQZ_MemoryBitmap::FillRectColor(const RECT& rect, CQZ_Color color) {
    // The colour is a copy, so the RGB refresh inside ToColorRef does not reach the caller's.
    FillRect(rect, color.ToColorRef());
}

void CQZ_MemoryBitmap::FrameRect(const RECT& rect, COLORREF color) {
    PaintWith(color, [&] { platform::FrameRect(surface->dc, &rect, surface->brush); });
}

void CQZ_MemoryBitmap::SetDrawColor(COLORREF color) {
    if (surface == nullptr) return;
    GDI_PAINT_CONTEXT* previous = SetCurrentPaintContext(surface);
    // Unlike PaintWith, the colour is not put back; later fills return to it.
    SetGdiContextColor(color);
    SetCurrentPaintContext(previous);
}

bool StretchBlitHalftone(HDC source, const RECT& sourceRect, GDI_PAINT_CONTEXT* target,
                         const RECT& targetRect) {
    if (target == nullptr) return false;
    SetStretchBltMode(target->dc, HALFTONE);
    // Windows asks for the brush origin to be set after choosing HALFTONE, or the brush pattern
    // can be misaligned.
    SetBrushOrgEx(target->dc, 0, 0, nullptr);
    return StretchBlt(target->dc, targetRect.left, targetRect.top,
                      targetRect.right - targetRect.left, targetRect.bottom - targetRect.top,
                      source, sourceRect.left, sourceRect.top, sourceRect.right - sourceRect.left,
                      sourceRect.bottom - sourceRect.top, SRCCOPY) != 0;
}
