// The straight-line drag the knife, stencil bridge, gradient and ruler share.
#include "tools/base/line_drag_tool.h"

#include <cairo.h>

#include <utility>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "geometry/units.h"
#include "matview/view/mat_view.h"
#include "model/document/page_data.h"
#include "model/object/object_counters.h"
#include "tools/base/back_buffer.h"
#include "tools/base/line_constraint.h"
#include "tools/base/drag_state.h"
#include "tools/base/tool_workspace.h"

// Runs a drag that draws one straight line. The press records the start, TrackDrag restores the
// back buffer and draws the line anew on each move, and release or cancel calls the derived tool's
// FinishDrag before the drag ends. The kind in the shared record tells whether the running drag
// belongs to this tool, and its start and last points carry the line to EditAlongLine, which makes
// one undo step of the edit.
bool CQZ_MivoToolUI_LineDrag::OnMouseDown(std::int32_t, std::int32_t, std::uint32_t) {
    if (view == nullptr || drag == nullptr) return true;
    double x = 0, y = 0;
    PointerInches(x, y);
    StartDrag(x, y, lineKind, nullptr);
    RestoreBackBuffer(*view);  // without the selection frame
    view->Present();
    return true;
}

bool CQZ_MivoToolUI_LineDrag::OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t) {
    if (drag == nullptr || drag->kind != lineKind) return true;
    TrackDrag(x, y);
    return false;
}

bool CQZ_MivoToolUI_LineDrag::OnMouseUp(std::int32_t, std::int32_t, std::uint32_t) {
    // FinishDrag goes first because EndDrag resets the record's kind and moved mark. A press
    // released without a move gets here too, with the last point equal to the start.
    if (drag != nullptr && drag->kind == lineKind) FinishDrag();
    EndDrag(false);
    return true;
}

void CQZ_MivoToolUI_LineDrag::CancelDrag() {
    if (drag == nullptr || drag->kind != lineKind) return;
    FinishDrag();
    EndDrag(false);
}

void CQZ_MivoToolUI_LineDrag::DrawLine(_cairo* cr, double x0, double y0, double x1,
                                       double y1) const {
    const double dashes[] = {2.0, 2.0};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_source_rgb(cr, lineColor[0], lineColor[1], lineColor[2]);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

void CQZ_MivoToolUI_LineDrag::TrackDrag(double x, double y) {
    if (view == nullptr || drag == nullptr) return;
    double qx = 0, qy = 0;
    view->ViewToDocument(x, y, qx, qy);
    // Constrained before it is drawn and stored, so the line on screen is the same one that
    // EditAlongLine later reads from the record.
    ConstrainEnd(qx, qy);
    RestoreBackBuffer(*view);
    if (cairo_t* cr = view->screenSurface.context) {
        // The record holds inches, but DrawLine works in internal units under the view transform.
        const double u = INTERNAL_UNITS_PER_INCH;
        cairo_save(cr);
        view->ApplyViewTransform(&view->screenSurface);
        DrawLine(cr, drag->startX * u, drag->startY * u, qx * u, qy * u);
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

bool CQZ_MivoToolUI_LineDrag::EditAlongLine(
    const char* name, const std::function<int(const std::vector<CQZ_MivoObject*>&)>& operation) {
    if (view == nullptr || drag == nullptr) return false;
    RestoreBackBuffer(*view);
    PAGE_DATA* page = Page();
    SELECTION_SET* selection = Selection();
    if (page == nullptr || selection == nullptr || workspace == nullptr) {
        view->Present();
        return false;
    }
    SetChangeCounter(0);
    page->ClearSelection();
    if (page->SelectAlongLine(drag->startX, drag->startY, drag->lastX, drag->lastY, selection) ==
            0 ||
        selection->GetObjects().empty()) {
        view->Present();
        return false;
    }
    std::unique_ptr<CQZ_UndoAction_Mivo> action =
        workspace->CreateUndoAction(CQZ_String::FromUtf8(name), 0);
    // Begun before the transforms are baked, so that change falls inside the undo step as well.
    // Without an action the edit still runs but leaves no step.
    if (action != nullptr) action->BeginEdit(UNDO_EDIT_SNAPSHOT);
    selection->BakeParentTransforms(TRANSFORM_NONE);
    // The operation gets its own list, because the selection is cleared before it runs.
    const std::vector<CQZ_MivoObject*> objects = selection->GetObjects();
    page->ClearSelection();
    if (operation(objects) <= 0) {
        view->Present();
        return false;
    }
    if (action != nullptr) {
        action->EndEdit(UNDO_EDIT_SNAPSHOT);
        workspace->AddUndoAction(std::move(action));
    }
    workspace->RefreshProperties(false);
    workspace->RedrawMat(MAT_REDRAW_NONE);
    return true;
}

void CQZ_MivoToolUI_LineDrag::ConstrainEnd(double& x, double& y) const {
    // Shift is read on each call, so pressing or releasing it in mid-drag takes effect at the next
    // move.
    if (shiftSnapsTo45 && drag != nullptr && CQZ_MivoControlMatUI::IsShiftDown())
        ConstrainTo45Degrees(drag->startX, drag->startY, x, y);
}
