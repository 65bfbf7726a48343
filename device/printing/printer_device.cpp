/*
 * Renders a page's outlines through cairo at the printer's resolution. PrintPage wraps the
 * caller's context in a draw surface, maps internal units to device units and runs the page's
 * objects through cut-path processing. The objects that come out go to DrawPrinterObject, which
 * walks each tree and applies clip and mask groups. Registration marks are drawn last, under the
 * same transform, from a pointer the device does not own.
 */
#include "device/printing/printer_device.h"

#include <numbers>

#include "cutter/paths/cut_path_processor.h"
#include "cutter/regmarks/regmarks.h"
#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/render/render_flags.h"
#include "ui/draw/draw_surface.h"
#include "ui/progress/progress_reports.h"

namespace {

// Stroke, rhinestone mode and output; the filled style adds the fill.
constexpr std::uint32_t kOutlineRenderFlags = RENDER_STROKE | RENDER_RHINESTONE_MODE |
                                              RENDER_FOR_OUTPUT;
constexpr std::uint32_t kFilledRenderFlags = kOutlineRenderFlags | RENDER_FILL;

// The mode is preset, so an object whose GetClipMode leaves the argument alone is drawn as a plain
// group.
int PrinterClipMode(CQZ_MivoObject& object) {
    int mode = CLIP_MODE_NONE;
    object.GetClipMode(mode);
    return mode;
}

}  // namespace

CQZ_MivoDevicePrinter::~CQZ_MivoDevicePrinter() = default;

bool CQZ_MivoDevicePrinter::BeginPrint(void* host, std::int32_t, CQZ_MivoProgress* progressIn,
                                       cairo_t*) {
    hostData = host;
    progress = progressIn;
    if (progress) progress->SetCancelEnabled(false);
    pageCounter = 0;
    return true;
}

void DrawPrinterObject(CQZ_MivoObject* object, DRAW_SURFACE* surface, std::uint32_t flags) {
    if (object == nullptr) return;
    // Only objects without children render themselves; past this point there is at least one
    // child, which children.back() relies on.
    if (object->children.empty()) {
        object->Render(surface, static_cast<RENDER_FLAGS>(flags), nullptr, nullptr);
        return;
    }
    cairo_t* cr = surface->context;
    const CHILD_LIST& children = object->children;
    CQZ_MivoObject* shape = children.back();
    switch (PrinterClipMode(*object)) {
    case CLIP_MODE_PATH:
        // The shape's path is built before cairo_save. Cairo does not keep the path in the saved
        // state, so it is still there for cairo_clip, which narrows any clip set by an outer
        // group.
        DrawPrinterObject(shape, surface, flags | RENDER_PATH_ONLY);
        cairo_save(cr);
        cairo_clip(cr);
        cairo_new_path(cr);
        for (size_t i = 0; i + 1 < children.size(); ++i) {
            DrawPrinterObject(children[i], surface, flags);
        }
        // A cairo clip can only be narrowed, so restoring the saved state is what lifts it for the
        // objects drawn after this group.
        cairo_restore(cr);
        return;
    case CLIP_MODE_MASK: {
        // Two off-page groups: the shape becomes the mask pattern, the other children become the
        // source, and cairo_mask paints that source through the mask's alpha.
        cairo_push_group(cr);
        DrawPrinterObject(shape, surface, flags | RENDER_GREYSCALE);
        cairo_pattern_t* mask = cairo_pop_group(cr);
        cairo_push_group(cr);
        for (size_t i = 0; i + 1 < children.size(); ++i) {
            DrawPrinterObject(children[i], surface, flags);
        }
        cairo_pop_group_to_source(cr);
        cairo_mask(cr, mask);
        // cairo_pop_group handed over a reference to the mask, which has to be released here; the
        // source pattern is held by the context.
        cairo_pattern_destroy(mask);
        return;
    }
    default:
        for (CQZ_MivoObject* child : children) DrawPrinterObject(child, surface, flags);
    }
}

bool CQZ_MivoDevicePrinter::PrintPage(PROJECT_DOCUMENT* document, PAGE_DATA* page,
                                      const PRINT_GEOMETRY& geometry, cairo_t* printer) {
    // All refusals come before the context is touched, so a false return leaves it and the page
    // counter unchanged.
    if (page == nullptr || printer == nullptr || cairo_status(printer) != CAIRO_STATUS_SUCCESS) {
        return false;
    }
    if (geometry.dpiX <= 0 || geometry.dpiY <= 0) return false;
    DRAW_SURFACE surface;
    InitDrawSurface(&surface);
    surface.context = printer;
    surface.surface = cairo_get_target(printer);
    surface.dpiX = geometry.dpiX;
    surface.dpiY = geometry.dpiY;
    cairo_set_fill_rule(printer, CAIRO_FILL_RULE_EVEN_ODD);
    // This page's own resolution, on this thread only.
    CQZ_ScopedOutputValues outputValues(1.0, geometry.dpiX, geometry.dpiY);

    // Device units per internal unit: a length of INTERNAL_UNITS_PER_INCH comes out as dpiX device
    // units, 72 at 72 dpi.
    const double sx = geometry.dpiX / INTERNAL_UNITS_PER_INCH;
    const double sy = geometry.dpiY / INTERNAL_UNITS_PER_INCH;
    cairo_save(printer);
    // A quarter turn sends (x, y) to (-y, x), which would put the page left of the origin; the
    // shift by the mat height brings it back. A matHeight of 12000 is 12 inches, so at 72 dpi the
    // shift is 864.
    if (document != nullptr && document->orientation != MAT_VERTICAL) {
        const double matHeightInches = document->matHeight / 1000.0;
        cairo_translate(printer, INTERNAL_UNITS_PER_INCH * matHeightInches * sx, 0.0);
        cairo_rotate(printer, std::numbers::pi / 2.0);
    }
    cairo_scale(printer, sx, sy);
    // The offset is in device units but this translation is applied before the scale, hence the
    // division: an offset of 18 at 72 dpi still moves the drawing by 18 units.
    cairo_translate(printer, -geometry.physicalOffsetX / sx, -geometry.physicalOffsetY / sy);

    CUT_PATH_PROCESSOR processor;
    InitCutPathProcessor(processor);
    std::vector<CQZ_MivoObject*> objects;
    if (page->root != nullptr) {
        std::vector<CQZ_MivoObject*> candidates;
        page->root->CollectStrokeCheckObjects(candidates);
        AddCutPathObjects(processor, candidates);
        CUT_PATH_OPTIONS options;
        options.x0 = 0.0;
        options.x1 = 12.0;
        options.y0 = 0.0;
        options.y1 = 12.0;
        options.simplifyThreshold = 0.2;
        options.simplify = 0;
        options.weldPass = 1;
        options.cropPass = 0;
        options.dashPass = 1;
        options.includeImages = 0;
        ProcessCutPaths(processor, options);
        CollectCutPathObjects(processor, objects,
                              geometry.skipKinds != 0
                                  ? CUT_COLLECT_SKIP_PRINTCUT_CUT | CUT_COLLECT_SELECTED_ONLY
                                  : CUT_COLLECT_SKIP_PRINTCUT_CUT);
    }
    const std::uint32_t flags =
        geometry.outlineStyle != 0 ? kOutlineRenderFlags : kFilledRenderFlags;
    for (CQZ_MivoObject* object : objects) DrawPrinterObject(object, &surface, flags);

    if (geometry.printRegistrationMarks != 0 && marks != nullptr) marks->DrawForOutput(&surface);
    cairo_restore(printer);
    // Released only after the drawing, because `objects` was filled from the processor.
    DestroyCutPathProcessor(processor);
    // The context and its target belong to the caller.
    surface.context = nullptr;
    surface.surface = nullptr;
    ++pageCounter;
    return true;
}
