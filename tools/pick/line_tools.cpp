// The gradient and ruler tools.
#include "tools/pick/line_tools.h"

#include <cairo.h>

#include <utility>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "geometry/units.h"
#include "matview/view/mat_view.h"
#include "model/document/page_data.h"
#include "model/object/object.h"
#include "tools/base/back_buffer.h"
#include "tools/base/drag_state.h"
#include "tools/base/line_constraint.h"
#include "tools/base/tool_workspace.h"

bool CQZ_MivoToolUI_LineDrag::OnMouseDown(std::int32_t, std::int32_t, std::uint32_t) {
    if (view == nullptr || drag == nullptr) return true;
    double x = 0, y = 0;
    PointerInches(x, y);
    StartDrag(x, y, DRAG_LINE, nullptr);
    RestoreBackBuffer(*view);  // without the selection frame
    view->Present();
    return true;
}

bool CQZ_MivoToolUI_LineDrag::OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t) {
    if (drag == nullptr || drag->kind != DRAG_LINE) return true;
    TrackDrag(x, y);
    return false;
}

bool CQZ_MivoToolUI_LineDrag::OnMouseUp(std::int32_t, std::int32_t, std::uint32_t) {
    if (drag != nullptr && drag->kind == DRAG_LINE) FinishDrag();
    EndDrag(false);
    return true;
}

void CQZ_MivoToolUI_LineDrag::CancelDrag() {
    if (drag == nullptr || drag->kind != DRAG_LINE) return;
    FinishDrag();
    EndDrag(false);
}

void CQZ_MivoToolUI_LineDrag::TrackDrag(double x, double y) {
    if (view == nullptr || drag == nullptr) return;
    double qx = 0, qy = 0;
    view->ViewToDocument(x, y, qx, qy);
    ConstrainEnd(qx, qy);
    RestoreBackBuffer(*view);
    if (cairo_t* cr = view->screenSurface.context) {
        const double u = INTERNAL_UNITS_PER_INCH;
        const double dashes[] = {2.0, 2.0};
        cairo_save(cr);
        view->ApplyViewTransform(&view->screenSurface);
        cairo_set_dash(cr, dashes, 2, 0);
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, drag->startX * u, drag->startY * u);
        cairo_line_to(cr, qx * u, qy * u);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    drag->lastX = qx;
    drag->lastY = qy;
    drag->moved = true;
    view->Present();
}

void CQZ_MivoToolUI_LineDrag::EraseLine() {
    if (view != nullptr) ShowObjectImage(*view, nullptr);
}

void CQZ_MivoToolUI_Gradient::CancelDrag() {
    if (drag == nullptr || drag->kind != DRAG_LINE) return;
    EndDrag(false);
    EraseLine();
}

void CQZ_MivoToolUI_Gradient::FinishDrag() {
    SELECTION_SET* selection = Selection();
    if (selection == nullptr || drag == nullptr || workspace == nullptr) {
        EraseLine();
        return;
    }
    bool graded = false;
    for (CQZ_MivoObject* object : selection->GetObjects())
        graded = graded || object->gradient != nullptr;
    std::unique_ptr<CQZ_UndoAction_Mivo> action;
    if (graded) action = workspace->CreateUndoAction(CQZ_String::FromUtf8("Gradient"), 0);
    if (action != nullptr) action->BeginEdit(UNDO_EDIT_SNAPSHOT);
    selection->UpdateGradient(drag->startX, drag->startY, drag->lastX, drag->lastY);
    if (action != nullptr) {
        action->EndEdit(UNDO_EDIT_SNAPSHOT);
        workspace->AddUndoAction(std::move(action));
    }
    if (view != nullptr) view->Redraw(MAT_REDRAW_NONE);
}

void CQZ_MivoToolUI_Ruler::ConstrainEnd(double& x, double& y) const {
    if (drag != nullptr && CQZ_MivoControlMatUI::IsShiftDown()) {
        ConstrainTo45Degrees(drag->startX, drag->startY, x, y);
    }
}

void CQZ_MivoToolUI_Ruler::TrackDrag(double x, double y) {
    CQZ_MivoToolUI_LineDrag::TrackDrag(x, y);
    if (drag == nullptr) return;
    measurement[0] = drag->startX;
    measurement[1] = drag->startY;
    measurement[2] = drag->lastX;
    measurement[3] = drag->lastY;
    measured = true;
}
