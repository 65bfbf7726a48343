// The lasso tool.
#include "tools/select/lasso_tool.h"

#include <cairo.h>

#include "editing/selection/selection_set.h"
#include "geometry/path/bezier_path.h"
#include "matview/view/mat_view.h"
#include "model/document/page_data.h"
#include "model/document/root.h"
#include "model/object/object_types.h"
#include "tools/base/back_buffer.h"
#include "tools/base/drag_state.h"
#include "tools/base/tool_workspace.h"

// Collects the pointer's path during a DRAG_LASSO drag and selects the objects that pass a test
// against the finished loop. OnMouseDown creates the lasso with its first point, TrackDrag adds
// points and draws the newest piece, and FinishDrag builds the loop and gives its first path to
// SelectInsideLoop, which descends through folders. Release and Escape both run FinishDrag before
// EndDrag, so Escape selects too.
int SelectInsideLoop(CQZ_MivoObject* object, BEZIER_PATH* loop, SELECTION_SET* selection,
                     bool touching) {
    if (object == nullptr || loop == nullptr) return 0;
    int passed = 0;
    for (auto it = object->children.rbegin(); it != object->children.rend(); ++it) {
        CQZ_MivoObject* child = *it;
        const bool container = !child->children.empty() || child->type == OBJECT_TYPE_FOLDER;
        // A hidden or locked container is passed over together with everything in it.
        if (container && (!child->IsVisible() || child->locked)) continue;
        // Only folders are entered. Any other object with children is tested and selected as a
        // whole.
        if (child->type == OBJECT_TYPE_FOLDER) {
            passed += SelectInsideLoop(child, loop, selection, touching);
            continue;
        }
        if (!child->IntersectsPathBounds(loop, !touching)) continue;
        // Counts each object that meets the loop, even one that is not added below because it is
        // hidden, locked or already selected.
        ++passed;
        if (selection != nullptr && child->IsVisible() && !child->locked && !child->selected) {
            selection->Add(child, false, false);
        }
    }
    return passed;
}

CQZ_MivoToolUI_SelectLasso::~CQZ_MivoToolUI_SelectLasso() = default;

bool CQZ_MivoToolUI_SelectLasso::OnMouseDown(std::int32_t, std::int32_t, std::uint32_t) {
    if (view == nullptr || drag == nullptr) return true;
    double x = 0, y = 0;
    PointerInches(x, y);
    StartDrag(x, y, DRAG_LASSO, nullptr);
    lasso = std::make_unique<CQZ_MivoObjectShapeFreehandLasso>();
    lasso->AddPoint(x, y);
    return true;
}

bool CQZ_MivoToolUI_SelectLasso::OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t) {
    if (drag == nullptr || drag->kind != DRAG_LASSO) return true;
    TrackDrag(x, y);
    return false;
}

bool CQZ_MivoToolUI_SelectLasso::OnMouseUp(std::int32_t, std::int32_t, std::uint32_t) {
    if (drag != nullptr && drag->kind == DRAG_LASSO) FinishDrag();
    EndDrag(false);
    return true;
}

void CQZ_MivoToolUI_SelectLasso::CancelDrag() {
    if (drag == nullptr || drag->kind != DRAG_LASSO) return;
    FinishDrag();
    EndDrag(false);
}

void CQZ_MivoToolUI_SelectLasso::TrackDrag(double x, double y) {
    if (view == nullptr || !lasso) return;
    double qx = 0, qy = 0;
    view->ViewToDocument(x, y, qx, qy);
    // A copy, taken before AddPoint changes what back() returns. The new end is read back from the
    // list too, so the drawn piece joins the points as stored.
    const POINT_2D last = lasso->points.back();
    lasso->AddPoint(qx, qy);
    const POINT_2D added = lasso->points.back();
    if (cairo_t* cr = view->screenSurface.context) {
        const double dashes[] = {2.0, 2.0};
        // The save and restore keep the dashes, colour and view transform from affecting later
        // drawing on this shared context.
        cairo_save(cr);
        cairo_set_dash(cr, dashes, 2, 0);
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_set_line_width(cr, 1);
        view->ApplyViewTransform(&view->screenSurface);
        cairo_move_to(cr, last.x, last.y);
        cairo_line_to(cr, added.x, added.y);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    view->Present();
}

void CQZ_MivoToolUI_SelectLasso::FinishDrag() {
    if (!lasso) return;
    std::unique_ptr<CQZ_MivoObjectShape> loop(lasso->BuildResult());
    // Cleared at once, so a second call returns at the top. The built shape is owned by loop, and
    // the path taken from it below is valid only as long as loop lives.
    lasso.reset();
    const bool touching = CQZ_MivoControlMatUI::IsShiftDown();
    PAGE_DATA* page = Page();
    SELECTION_SET* selection = Selection();
    if (page == nullptr || selection == nullptr || !page->root) return;
    // Runs before the loop is examined, so a mere click with the lasso clears the selection.
    page->ClearSelection();
    // A click without movement gives no loop to select with.
    BEZIER_PATH* path =
        loop && !loop->outline.paths.empty() ? loop->outline.paths.front() : nullptr;
    // Fewer than three nodes enclose no area, so nothing is tested against them.
    if (path != nullptr && path->nodes.size() > 2) {
        SelectInsideLoop(page->root.get(), path, selection, touching);
    }
    if (view != nullptr) ShowObjectImage(*view, nullptr);
    if (workspace != nullptr) workspace->OnSelectionChanged(selection, false);
}
