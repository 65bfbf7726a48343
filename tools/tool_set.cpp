// The drawing tools of one mat view.
#include "tools/tool_set.h"

#include "matview/view/mat_view.h"
#include "tools/draw/stroke_tools.h"
#include "tools/edit/crop_tool.h"
#include "tools/edit/distort_tool.h"
#include "tools/edit/knife_tool.h"
#include "tools/edit/stencil_bridge_tool.h"
#include "tools/pick/eyedropper_tool.h"
#include "tools/pick/line_tools.h"
#include "tools/select/arrow_tool.h"
#include "tools/select/lasso_tool.h"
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
    freehand = std::make_unique<CQZ_MivoToolUI_DrawFreehand>(matView, workspace, &drag);
    brush = std::make_unique<CQZ_MivoToolUI_DrawBrush>(matView, workspace, &drag);
    erase = std::make_unique<CQZ_MivoToolUI_Erase>(matView, workspace, &drag);
    knife = std::make_unique<CQZ_MivoToolUI_Cut>(matView, workspace, &drag);
    crop = std::make_unique<CQZ_MivoToolUI_Crop>(matView, workspace, &drag);
    distort = std::make_unique<CQZ_MivoToolUI_Distort>(matView, workspace, &drag);
    lasso = std::make_unique<CQZ_MivoToolUI_SelectLasso>(matView, workspace, &drag);
    bridge = std::make_unique<CQZ_MivoToolUI_StencilBridge>(matView, workspace, &drag);
    eyeDropper = std::make_unique<CQZ_MivoToolUI_EyeDropper>(matView, workspace, &drag);
    gradient = std::make_unique<CQZ_MivoToolUI_Gradient>(matView, workspace, &drag);
    ruler = std::make_unique<CQZ_MivoToolUI_Ruler>(matView, workspace, &drag);
}

CQZ_MivoToolSet::~CQZ_MivoToolSet() = default;

void CQZ_MivoToolSet::Install() {
    if (view == nullptr) return;
    view->arrowTool = arrow.get();
    view->handTool = hand.get();
    view->zoomTool = zoom.get();
    view->zoomOutTool = zoomOut.get();
    view->freehandTool = freehand.get();
    view->brushTool = brush.get();
    view->eraseTool = erase.get();
    view->knifeTool = knife.get();
    view->cropTool = crop.get();
    view->distortTool = distort.get();
    view->lassoTool = lasso.get();
    view->bridgeTool = bridge.get();
    view->eyeDropperTool = eyeDropper.get();
    view->gradientTool = gradient.get();
    view->rulerTool = ruler.get();
    if (view->currentTool == nullptr) view->currentTool = arrow.get();
}

void CQZ_MivoToolSet::Uninstall() {
    if (view == nullptr) return;
    CQZ_MivoToolUI* mine[] = {arrow.get(), hand.get(),  zoom.get(),  zoomOut.get(), freehand.get(),
                              brush.get(), erase.get(), knife.get(), crop.get(),    distort.get()};
    for (CQZ_MivoToolUI* tool : mine) {
        if (view->currentTool == tool) view->currentTool = nullptr;
        if (view->previousTool == tool) view->previousTool = nullptr;
    }
    view->arrowTool = view->handTool = view->zoomTool = view->zoomOutTool = nullptr;
    view->freehandTool = view->brushTool = view->eraseTool = nullptr;
    view->knifeTool = view->cropTool = view->distortTool = view->lassoTool = nullptr;
    view->bridgeTool = view->eyeDropperTool = view->gradientTool = view->rulerTool = nullptr;
}
