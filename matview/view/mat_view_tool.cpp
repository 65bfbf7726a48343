// The default behaviour of the drawing tools' base class.
#include "matview/view/mat_view_tool.h"

#include "matview/view/mat_view.h"
#include "matview/view/mat_view_commands.h"
#include "matview/view/mat_view_host.h"
#include "model/document/project_document.h"

// A double click acts as one more full click: press and release run again at the same point, and
// the result is false whatever they return.
bool CQZ_MivoToolUI::OnDoubleClick(std::int32_t x, std::int32_t y, std::uint32_t keys) {
    OnMouseDown(x, y, keys);
    OnMouseUp(x, y, keys);
    return false;
}

// The deletion comes first, so SelectionChanged and the redraw see the selection it left.
void CQZ_MivoToolUI::OnDeletePressed() {
    if (view == nullptr || view->commands == nullptr) return;
    view->commands->DeleteSelection();
    view->commands->SelectionChanged();
    view->RedrawView(MAT_REDRAW_NONE);
}

void CQZ_MivoToolUI::OnSelectAll() {
    if (view == nullptr || view->workspace == nullptr) return;
    PROJECT_DOCUMENT* document = view->workspace->GetCurrentDocument();
    if (document == nullptr || document->currentPage == nullptr) return;
    document->currentPage->SelectAll(true);
    view->RedrawView(MAT_REDRAW_NONE);
    if (view->commands != nullptr) view->commands->SelectionChanged();
}

// The call that takes the count from 1 to 0 runs OnLastRelease; at 0 a further call does nothing.
void CQZ_MivoToolUI::Release() {
    if (references > 0 && --references == 0) OnLastRelease();
}
