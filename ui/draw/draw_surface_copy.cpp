// Copying a drawing surface to windows, device contexts and other surfaces,
// and icons onto it.
#include "platform/winsys/gdi/gdi_bitmaps.h"
#include "platform/winsys/gdi/gdi_icons.h"
#include "ui/draw/draw_surface.h"

using namespace platform;

// Needs a store with a device context, so nothing happens for kinds that GetDrawSurfaceDC answers
// with null. Without a source point the copy starts at the surface's own top left corner; the
// target rectangle is passed on as given, null included.
void PresentDrawSurface(DRAW_SURFACE* surface, const POINT* sourcePoint, HWND window,
                        const RECT* targetRect) {
    HDC source = GetDrawSurfaceDC(surface);
    if (source == nullptr) return;
    // cairo may still hold drawing back; the flush completes it in the store's bits before GDI
    // reads them.
    cairo_surface_flush(surface->surface);
    BlitToWindowFrom(source,
                     sourcePoint != nullptr ? *sourcePoint : POINT{surface->left, surface->top},
                     window, targetRect);
}

void BlitDrawSurface(DRAW_SURFACE* surface, int sourceX, int sourceY, HDC target, int x, int y,
                     int width, int height) {
    HDC source = GetDrawSurfaceDC(surface);
    if (source == nullptr) return;
    cairo_surface_flush(surface->surface);
    BitBlt(target, x, y, width, height, source, sourceX, sourceY, SRCCOPY);
}

// Source and target sizes may differ, as each is taken from its own rectangle. The stretch mode
// and brush origin stay changed on the target device context.
void StretchDrawSurface(DRAW_SURFACE* surface, const RECT& sourceRect, HDC target,
                        const RECT& targetRect) {
    HDC source = GetDrawSurfaceDC(surface);
    if (source == nullptr) return;
    cairo_surface_flush(surface->surface);
    SetStretchBltMode(target, HALFTONE);
    // GDI asks for the brush origin to be set again after HALFTONE is chosen, or brush patterns
    // may be misaligned.
    SetBrushOrgEx(target, 0, 0, nullptr);
    StretchBlt(target, targetRect.left, targetRect.top, targetRect.right - targetRect.left,
               targetRect.bottom - targetRect.top, source, sourceRect.left, sourceRect.top,
               sourceRect.right - sourceRect.left, sourceRect.bottom - sourceRect.top, SRCCOPY);
}

// Goes through cairo on both sides, so neither surface needs a device context. The source surface
// stays set as the target's source afterwards.
void DrawSurfaceImageAt(DRAW_SURFACE* source, int x, int y, int sourceX, int sourceY, int width,
                        int height, DRAW_SURFACE* target) {
    cairo_t* cr = target->context;
    if (cr == nullptr || source->surface == nullptr) return;
    // The offset places the source's origin, not its first copied pixel: with x = 100 and sourceX
    // = 20 the origin lies at 80, so source column 20 lands on 100.
    cairo_set_source_surface(cr, source->surface, x - sourceX, y - sourceY);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
}

// The target rectangle alone sets the copied size; the source point only shifts which part is
// taken.
void DrawSurfaceOnto(DRAW_SURFACE* source, const POINT* sourcePoint, DRAW_SURFACE* target,
                     const RECT* targetRect) {
    const POINT from = sourcePoint != nullptr ? *sourcePoint : POINT{source->left, source->top};
    const RECT to = targetRect != nullptr
                        ? *targetRect
                        : RECT{target->left, target->top, target->right, target->bottom};
    DrawSurfaceImageAt(source, to.left, to.top, from.x, from.y, to.right - to.left,
                       to.bottom - to.top, target);
}

void DrawSurfaceIcon(DRAW_SURFACE* surface, HICON icon, int x, int y, int width, int height) {
    HDC dc = GetDrawSurfaceDC(surface);
    if (dc == nullptr) return;
    cairo_surface_flush(surface->surface);
    DrawIconEx(dc, x, y, icon, width, height, 0, nullptr, DI_NORMAL | DI_COMPAT);
    // GDI has drawn behind cairo's back; marking the icon's area makes cairo read those pixels
    // again instead of relying on anything it cached.
    cairo_surface_mark_dirty_rectangle(surface->surface, x, y, width, height);
}
