// The drawing tools of one mat view.
#include "tools/tool_set.h"

#include "matview/view/mat_view.h"
#include "tools/node/node_tool.h"
#include "tools/pen/pen_tool.h"
#include "tools/select/arrow_tool.h"
#include "tools/view/hand_tool.h"
#include "tools/view/zoom_tool.h"

CQZ_MivoToolSet::CQZ_MivoToolSet(CQZ_MivoControlMatUI* matView, CQZ_ToolWorkspace* workspace)
    : view(matView) {
    drag.view = matView;
    drag.workspace = workspace;
    arrow = std::make_unique<CQZ_MivoToolUI_Arrow>(matView, workspace, &drag);
    hand = std::make_unique<CQZ_MivoToolUI_Hand>(matView, workspace, &drag);
    zoom = std::make_unique<CQZ_MivoToolUI_Zoom>(matView, workspace, &drag);
    zoomOut = std::make_unique<CQZ_MivoToolUI_ZoomOut>(matView, workspace, &drag);
    node = std::make_unique<CQZ_MivoToolUI_ArrowNode>(matView, workspace, &drag);
    pen = std::make_unique<CQZ_MivoToolUI_Draw>(matView, workspace, &drag);
}

CQZ_MivoToolSet::~CQZ_MivoToolSet() = default;

void CQZ_MivoToolSet::Install() {
    if (view == nullptr) return;
    view->arrowTool = arrow.get();
    view->handTool = hand.get();
    view->zoomTool = zoom.get();
    view->zoomOutTool = zoomOut.get();
    view->nodeTool = node.get();
    view->penTool = pen.get();
    if (view->currentTool == nullptr) view->currentTool = arrow.get();
}

void CQZ_MivoToolSet::Uninstall() {
    if (view == nullptr) return;
    CQZ_MivoToolUI* mine[] = {arrow.get(), hand.get(), zoom.get(), zoomOut.get(), node.get(),
                              pen.get()};
    for (CQZ_MivoToolUI* tool : mine) {
        if (view->currentTool == tool) view->currentTool = nullptr;
        if (view->previousTool == tool) view->previousTool = nullptr;
    }
    view->arrowTool = view->handTool = view->zoomTool = view->zoomOutTool = nullptr;
    view->nodeTool = view->penTool = nullptr;
}
