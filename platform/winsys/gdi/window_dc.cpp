/*
 * Creates the screen's context, releases window and screen contexts with a report of their
 * drawing, and moves rectangles between region handles and cairo regions. Handles are looked up on
 * each call, and regions are copied in both directions, so neither side keeps the other's cairo
 * object.
 */
#include "platform/winsys/gdi/window_dc.h"

#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/gdi/internal/device_context.h"
#include "platform/winsys/gdi/screen_device.h"

namespace platform::winsys {

HDC CreateScreenDc(cairo_surface_t* nowhere) {
    auto dc = std::make_shared<DeviceContext>();
    dc->kind = DeviceContext::Kind::Screen;
    dc->dpiX = dc->dpiY = ScreenDpi();
    dc->SetTarget(nowhere, 1, 1);
    dc->state.pen = FindGdi<PenObject>(GetStockObject(BLACK_PEN), GdiKind::Pen);
    dc->state.brush = FindGdi<BrushObject>(GetStockObject(WHITE_BRUSH), GdiKind::Brush);
    dc->state.font = FindGdi<FontObject>(GetStockObject(SYSTEM_FONT), GdiKind::Font);
    return AddDc(dc);
}

std::optional<WindowDcDrawing> ReleaseWindowDc(HDC dc) {
    auto context = FindDc(dc);
    if (context == nullptr || (context->kind != DeviceContext::Kind::Window &&
                               context->kind != DeviceContext::Kind::Screen)) {
        return std::nullopt;
    }
    WindowDcDrawing drawing;
    // Otherwise the answer holds a null window, which differs from the nullopt given for a refused
    // handle.
    if (context->drew && context->window != nullptr) {
        drawing.window = context->window;
        // The bounds are those of the clip, not of the single strokes; adding the origin turns
        // them into store pixels.
        drawing.drawn = context->ClipBox();
        OffsetRect(&drawing.drawn, context->origin.x, context->origin.y);
    }
    RemoveDc(dc);
    return drawing;
}

bool IsRedirectedPaintDc(HDC dc) {
    auto context = FindDc(dc);
    return context != nullptr && !context->paint;
}

cairo_region_t* CopyRegionRects(HRGN region) {
    auto object = FindGdi<RegionObject>(region, GdiKind::Region);
    return object != nullptr ? cairo_region_copy(object->region) : nullptr;
}

bool SetRegionRects(HRGN region, const cairo_region_t* rects) {
    auto object = FindGdi<RegionObject>(region, GdiKind::Region);
    if (object == nullptr) return false;
    // The old region goes before the copy is made, so `rects` must not be this object's own
    // region.
    cairo_region_destroy(object->region);
    object->region = cairo_region_copy(rects);
    return true;
}

}  // namespace platform::winsys
