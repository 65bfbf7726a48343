// The stencil bridge tool.
#include "tools/edit/stencil_bridge_tool.h"

#include <cairo.h>

#include <cmath>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "foundation/prefs/preferences.h"
#include "geometry/units.h"
#include "matview/view/mat_view.h"
#include "model/document/page_data.h"
#include "model/object/object_counters.h"
#include "tools/base/back_buffer.h"
#include "tools/base/drag_state.h"
#include "tools/base/line_constraint.h"
#include "tools/base/tool_workspace.h"
#include "tools/shapeops/stencil_bridge.h"

bool CQZ_MivoToolUI_StencilBridge::OnMouseDown(std::int32_t, std::int32_t, std::uint32_t) {
    if (view == nullptr || drag == nullptr) return true;
    double x = 0, y = 0;
    PointerInches(x, y);
    StartDrag(x, y, DRAG_BRIDGE, nullptr);
    RestoreBackBuffer(*view);  // without the selection frame
    view->Present();
    return true;
}

bool CQZ_MivoToolUI_StencilBridge::OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t) {
    if (drag == nullptr || drag->kind != DRAG_BRIDGE) return true;
    TrackDrag(x, y);
    return false;
}

bool CQZ_MivoToolUI_StencilBridge::OnMouseUp(std::int32_t, std::int32_t, std::uint32_t) {
    if (drag != nullptr && drag->kind == DRAG_BRIDGE) FinishDrag();
    EndDrag(false);
    return true;
}

void CQZ_MivoToolUI_StencilBridge::CancelDrag() {
    if (drag == nullptr || drag->kind != DRAG_BRIDGE) return;
    EndDrag(false);
    if (view != nullptr) view->Redraw(MAT_REDRAW_NONE);
}

void CQZ_MivoToolUI_StencilBridge::TrackDrag(double x, double y) {
    if (view == nullptr || drag == nullptr) return;
    double qx = 0, qy = 0;
    view->ViewToDocument(x, y, qx, qy);
    if (CQZ_MivoControlMatUI::IsShiftDown())
        ConstrainTo45Degrees(drag->startX, drag->startY, qx, qy);
    RestoreBackBuffer(*view);
    if (cairo_t* cr = view->screenSurface.context) {
        const double u = INTERNAL_UNITS_PER_INCH;
        const double sx = drag->startX * u, sy = drag->startY * u, ex = qx * u, ey = qy * u;
        const double length = std::hypot(ex - sx, ey - sy);
        const double half = CQZ_Preferences::Global().stencil_width * u / 2;
        const double nx = length > 0 ? (ey - sy) / length * half : 0;
        const double ny = length > 0 ? -(ex - sx) / length * half : 0;
        const double dashes[] = {2.0, 2.0};
        cairo_save(cr);
        view->ApplyViewTransform(&view->screenSurface);
        cairo_set_line_width(cr, 1);
        cairo_set_dash(cr, dashes, 2, 0);
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, ex, ey);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_set_source_rgb(cr, 0, 0, 0.5333);
        cairo_move_to(cr, sx + nx, sy + ny);
        cairo_line_to(cr, ex + nx, ey + ny);
        cairo_line_to(cr, ex - nx, ey - ny);
        cairo_line_to(cr, sx - nx, sy - ny);
        cairo_close_path(cr);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    drag->lastX = qx;
    drag->lastY = qy;
    drag->moved = true;
    view->Present();
}

void CQZ_MivoToolUI_StencilBridge::FinishDrag() {
    if (view == nullptr || drag == nullptr) return;
    RestoreBackBuffer(*view);
    PAGE_DATA* page = Page();
    SELECTION_SET* selection = Selection();
    if (page == nullptr || selection == nullptr || workspace == nullptr) {
        view->Present();
        return;
    }
    const double x0 = drag->startX, y0 = drag->startY, x1 = drag->lastX, y1 = drag->lastY;
    SetChangeCounter(0);
    page->ClearSelection();
    if (page->SelectAlongLine(x0, y0, x1, y1, selection) == 0 || selection->GetObjects().empty()) {
        ShowObjectImage(*view, nullptr);
        return;
    }
    std::unique_ptr<CQZ_UndoAction_Mivo> action =
        workspace->CreateUndoAction(CQZ_String::FromUtf8("Stencil bridge"), 0);
    if (action != nullptr) action->BeginEdit(UNDO_EDIT_SNAPSHOT);
    selection->BakeParentTransforms(TRANSFORM_NONE);
    CQZ_MivoObjectUtilsStencilBridge bridge;
    for (CQZ_MivoObject* object : selection->GetObjects()) bridge.AddObject(object, 0);
    page->ClearSelection();
    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    if (bridge.Apply(page, x0, y0, x1, y1, prefs.stencil_width, prefs.stencil_neg) > 0) {
        if (action != nullptr) {
            action->EndEdit(UNDO_EDIT_SNAPSHOT);
            workspace->AddUndoAction(std::move(action));
        }
        workspace->RefreshProperties(false);
        workspace->RedrawMat(MAT_REDRAW_NONE);
        return;
    }
    ShowObjectImage(*view, nullptr);
}
