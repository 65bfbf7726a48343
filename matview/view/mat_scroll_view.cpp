// The mat view's scrolling frame.
#include "matview/view/mat_scroll_view.h"

#include <cstdint>

#include "matview/view/mat_view.h"
#include "matview/view/mat_view_host.h"

CQZ_MivoControlMatScrollView::~CQZ_MivoControlMatScrollView() {
    // The pane first: its window is a child of this one.
    pane.DestroyWindow();
    CQZ_Control::DestroyWindow();
}

void CQZ_MivoControlMatScrollView::GetContentSize(int& width, int& height) {
    width = 0;
    height = 0;
    CQZ_MivoControlMatUI* view = workspace != nullptr ? workspace->GetMatView() : nullptr;
    if (view == nullptr) return;
    std::int32_t w = 0, h = 0;
    view->GetContentSize(w, h);
    width = w;
    height = h;
}
