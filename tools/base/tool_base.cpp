// The defaults and drag steps every drawing tool shares.
#include "tools/base/tool_base.h"

#include <utility>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "matview/view/mat_view.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "tools/base/drag_state.h"
#include "tools/base/tool_workspace.h"

// Gives the drawing tools their defaults and shared steps over the view, the workspace and one
// drag record, each tested for null before use. Document, Page and Selection build on one another
// and look things up on every call, so a change of page needs no notice here. StartDrag and
// EndDrag keep the view's drag and the record in step; an undo action still pending at EndDrag is
// dropped, so it has to be committed before.
CQZ_MivoTool::CQZ_MivoTool(CQZ_MivoControlMatUI* owner, CQZ_ToolWorkspace* toolWorkspace,
                           DRAG_STATE* dragState)
    : CQZ_MivoToolUI(owner), workspace(toolWorkspace), drag(dragState) {}

PROJECT_DOCUMENT* CQZ_MivoTool::Document() const {
    return workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
}

PAGE_DATA* CQZ_MivoTool::Page() const {
    PROJECT_DOCUMENT* document = Document();
    return document != nullptr ? document->currentPage : nullptr;
}

SELECTION_SET* CQZ_MivoTool::Selection() const {
    PAGE_DATA* page = Page();
    return page != nullptr ? dynamic_cast<SELECTION_SET*>(page->selection.get()) : nullptr;
}

void CQZ_MivoTool::PointerPixels(double& x, double& y) const {
    x = y = 0;
    if (view != nullptr) view->GetCursorClientPos(x, y);
}

void CQZ_MivoTool::PointerInches(double& x, double& y) const {
    double px = 0, py = 0;
    PointerPixels(px, py);
    // Without a view the result stays 0, 0, which a caller can't tell from a pointer at the
    // document's origin.
    x = y = 0;
    if (view != nullptr) view->ViewToDocument(px, py, x, y);
}

void CQZ_MivoTool::OnDeletePressed() {
    if (workspace == nullptr) return;
    workspace->DeleteSelection();
    // Selection is looked up after the deletion, so the workspace is told of the page's selection
    // as it then stands.
    workspace->OnSelectionChanged(Selection(), false);
    workspace->RedrawMat(MAT_REDRAW_NONE);
    workspace->RefreshProperties(false);
}

void CQZ_MivoTool::OnSelectAll() {
    PAGE_DATA* page = Page();
    if (page == nullptr) return;
    page->SelectAll(true);
    if (view != nullptr) view->RedrawView(MAT_REDRAW_NONE);
    if (workspace != nullptr) workspace->OnSelectionChanged(Selection(), false);
}

void CQZ_MivoTool::StartDrag(double x, double y, std::int32_t kind,
                             std::unique_ptr<CQZ_UndoAction_Mivo> action) {
    if (view == nullptr || drag == nullptr) return;
    double px = 0, py = 0;
    // The view takes whole pixels while the record keeps the exact inches: a position of 120.7
    // pixels reaches the view as 120.
    view->DocumentToView(x, y, px, py);
    view->BeginToolDrag(static_cast<std::int32_t>(px), static_cast<std::int32_t>(py), kind,
                        std::move(action));
    drag->Begin(x, y, kind);
}

void CQZ_MivoTool::EndDrag(bool pop) {
    if (drag != nullptr) drag->End();
    if (view != nullptr) view->EndDrag(pop);
}

void CQZ_MivoTool::ShowPointerPosition() const {
    if (workspace == nullptr || view == nullptr) return;
    double x = 0, y = 0;
    PointerInches(x, y);
    const double factor = view->GetUnitFactor();
    workspace->ShowCursorPosition(x * factor, y * factor);
}
