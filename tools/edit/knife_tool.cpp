// The knife tool.
#include "tools/edit/knife_tool.h"

#include <cairo.h>

#include <cmath>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "geometry/units.h"
#include "matview/view/mat_view.h"
#include "model/document/page_data.h"
#include "tools/base/back_buffer.h"
#include "tools/base/drag_state.h"
#include "tools/base/line_constraint.h"
#include "tools/base/tool_workspace.h"
#include "tools/shapeops/knife.h"

bool CQZ_MivoToolUI_Cut::OnMouseDown(std::int32_t, std::int32_t, std::uint32_t) {
    if (view == nullptr || drag == nullptr) return true;
    double x = 0, y = 0;
    PointerInches(x, y);
    StartDrag(x, y, DRAG_CUT_LINE, nullptr);
    // The selection frame goes: the design alone is shown under the line.
    RestoreBackBuffer(*view);
    view->Present();
    return true;
}

bool CQZ_MivoToolUI_Cut::OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t) {
    if (drag == nullptr || drag->kind != DRAG_CUT_LINE) return true;
    DragCutLine(x, y);
    return false;
}

bool CQZ_MivoToolUI_Cut::OnMouseUp(std::int32_t, std::int32_t, std::uint32_t keys) {
    if (drag != nullptr && drag->kind == DRAG_CUT_LINE) FinishCut(keys);
    EndDrag(false);
    return true;
}

void CQZ_MivoToolUI_Cut::CancelDrag() {
    if (drag == nullptr || drag->kind != DRAG_CUT_LINE) return;
    FinishCut(0);
    EndDrag(false);
}

void CQZ_MivoToolUI_Cut::DragCutLine(double x, double y) {
    if (view == nullptr || drag == nullptr) return;
    double px = 0, py = 0;
    view->ViewToDocument(x, y, px, py);
    if (CQZ_MivoControlMatUI::IsShiftDown())
        ConstrainTo45Degrees(drag->startX, drag->startY, px, py);
    RestoreBackBuffer(*view);
    if (cairo_t* cr = view->screenSurface.context) {
        const double u = INTERNAL_UNITS_PER_INCH;
        const double dashes[] = {2.0, 2.0};
        cairo_save(cr);
        view->ApplyViewTransform(&view->screenSurface);
        cairo_set_dash(cr, dashes, 2, 0);
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_set_line_width(cr, 1.0);
        cairo_move_to(cr, drag->startX * u, drag->startY * u);
        cairo_line_to(cr, px * u, py * u);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    drag->lastX = px;
    drag->lastY = py;
    drag->moved = true;
    view->Present();
}

void CQZ_MivoToolUI_Cut::FinishCut(std::uint32_t) {
    if (view == nullptr || drag == nullptr) return;
    RestoreBackBuffer(*view);
    PAGE_DATA* page = Page();
    SELECTION_SET* selection = Selection();
    if (page == nullptr || selection == nullptr || workspace == nullptr) {
        view->Present();
        return;
    }
    const double x0 = drag->startX, y0 = drag->startY, x1 = drag->lastX, y1 = drag->lastY;
    page->ClearSelection();
    if (page->SelectAlongLine(x0, y0, x1, y1, selection) == 0 || selection->GetObjects().empty()) {
        view->Present();
        return;
    }
    std::unique_ptr<CQZ_UndoAction_Mivo> action =
        workspace->CreateUndoAction(CQZ_String::FromUtf8("Knife"), 0);
    if (action != nullptr) action->BeginEdit(UNDO_EDIT_SNAPSHOT);
    selection->BakeParentTransforms(TRANSFORM_NONE);
    CQZ_MivoObjectUtilsKnife knife;
    for (CQZ_MivoObject* object : selection->GetObjects()) knife.AddObject(object, 0);
    page->ClearSelection();
    if (knife.Cut(x0, y0, x1, y1) > 0) {
        if (action != nullptr) {
            action->EndEdit(UNDO_EDIT_SNAPSHOT);
            workspace->AddUndoAction(std::move(action));
        }
        workspace->RefreshProperties(false);
        workspace->RedrawMat(MAT_REDRAW_NONE);
        return;
    }
    view->Present();
}
