#include "foundation/system/gdi_paint_context.h"

using namespace platform;

namespace {

thread_local GDI_PAINT_CONTEXT* current = nullptr;

}  // namespace

GDI_PAINT_CONTEXT* CurrentPaintContext() {
    return current;
}

GDI_PAINT_CONTEXT* SetCurrentPaintContext(GDI_PAINT_CONTEXT* context) {
    GDI_PAINT_CONTEXT* previous = current;
    current = context;
    return previous;
}

COLORREF SetGdiContextColor(COLORREF color) {
    GDI_PAINT_CONTEXT* context = current;
    if (context == nullptr) return color;
    if (context->brush != nullptr && context->color == color) return color;
    context->color = color;
    if (context->brush != nullptr) DeleteObject(context->brush);
    context->brush = CreateSolidBrush(color);
    if (context->pen != nullptr) {
        SelectObject(context->dc, context->previousPen);
        DeleteObject(context->pen);
    }
    context->pen = CreatePen(PS_SOLID, 1, color);
    context->previousPen = SelectObject(context->dc, context->pen);
    return SetTextColor(context->dc, color);
}

void ReleaseGdiContextObjects(GDI_PAINT_CONTEXT& context) {
    if (context.pen != nullptr) {
        SelectObject(context.dc, context.previousPen);
        DeleteObject(context.pen);
        context.pen = nullptr;
    }
    if (context.brush != nullptr) {
        DeleteObject(context.brush);
        context.brush = nullptr;
    }
}
