/*
 * Keeps a current paint context for each thread and replaces the pen, brush and font it carries. A
 * painter swaps its context in, sets a colour or font, draws, and puts the former context back. A
 * pen or font in use is selected out of the device context before it is deleted, because GDI
 * objects must not be deleted while selected.
 */
#include "foundation/system/gdi_paint_context.h"

#include "foundation/system/measure_dc.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_objects.h"

#include <algorithm>
#include <iterator>

using namespace platform;

namespace {

// Starts null on each thread; until a context is set, the colour and font setters do nothing.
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
    // The brush test matters for a new context: its colour is already 0, so black would otherwise
    // be skipped and no brush or pen made.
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

void SetGdiContextFont(const CQZ_MeasureDC& description) {
    GDI_PAINT_CONTEXT* context = current;
    if (context == nullptr) return;
    CQZ_MeasureDC measuring;
    measuring.Init();
    // An existing font supplies the fields not overwritten below, such as the character set; the
    // first font takes them from the description.
    LOGFONTW start = description.logFont;
    if (context->font != nullptr) GetObjectW(context->font, sizeof start, &start);
    measuring.logFont = start;
    measuring.RecreateFont();
    context->fontSize = description.GetFontSize();
    measuring.SetFontSize(context->fontSize);
    LOGFONTW wanted = measuring.logFont;
    // Weights collapse to two: 600 becomes normal, 700 and 900 bold.
    wanted.lfWeight = description.logFont.lfWeight >= FW_BOLD ? FW_BOLD : FW_NORMAL;
    wanted.lfItalic = description.logFont.lfItalic != 0 ? 1 : 0;
    std::copy(std::begin(description.logFont.lfFaceName), std::end(description.logFont.lfFaceName),
              std::begin(wanted.lfFaceName));
    if (context->font != nullptr) {
        SelectObject(context->dc, context->previousFont);
        DeleteObject(context->font);
    }
    context->font = CreateFontIndirectW(&wanted);
    context->previousFont = SelectObject(context->dc, context->font);
    // The measuring context has no destructor, so its handles must be released by hand.
    measuring.Release();
}

void ReleaseGdiContextObjects(GDI_PAINT_CONTEXT& context) {
    if (context.pen != nullptr) {
        SelectObject(context.dc, context.previousPen);
        DeleteObject(context.pen);
        // Cleared so that a second call does nothing and the next colour change makes new objects.
        context.pen = nullptr;
    }
    if (context.brush != nullptr) {
        DeleteObject(context.brush);
        context.brush = nullptr;
    }
}
