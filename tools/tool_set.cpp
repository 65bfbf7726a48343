// The drawing tools of one mat view.
#include "tools/tool_set.h"

#include "matview/view/mat_view.h"
#include "tools/draw/stroke_tools.h"
#include "tools/edit/crop_tool.h"
#include "tools/edit/distort_tool.h"
#include "tools/edit/knife_tool.h"
#include "tools/edit/stencil_bridge_tool.h"
#include "tools/node/node_tool.h"
#include "tools/pen/pen_tool.h"
#include "tools/pick/eyedropper_tool.h"
#include "tools/pick/line_tools.h"
#include "tools/select/arrow_tool.h"
#include "tools/select/lasso_tool.h"
#include "tools/shape/arrow_spiral_tools.h"
#include "tools/shape/box_shape_tools.h"
#include "tools/shape/centre_shape_tools.h"
#include "tools/text/text_kind_tools.h"
#include "tools/view/hand_tool.h"
#include "tools/view/zoom_tool.h"

// Builds the drawing tools of one mat view up front, owns them and lends them to the view as raw
// pointers. Each tool gets the same view, the same workspace and the address of the set's single
// drag record, so drag state written by one tool can be read by the others. Install puts the
// pointers into the view's fields and Uninstall takes them out. Uninstall has to run before the
// set is destroyed, because the destructor does not touch the view and its fields would be left
// pointing at deleted tools.
CQZ_MivoToolSet::CQZ_MivoToolSet(CQZ_MivoControlMatUI* matView, CQZ_ToolWorkspace* workspace)
    : view(matView) {
    // The record is filled before its address goes to the first tool, so no tool ever holds a
    // record without its view and workspace set.
    drag.view = matView;
    drag.workspace = workspace;
    arrow = std::make_unique<CQZ_MivoToolUI_Arrow>(matView, workspace, &drag);
    hand = std::make_unique<CQZ_MivoToolUI_Hand>(matView, workspace, &drag);
    zoom = std::make_unique<CQZ_MivoToolUI_Zoom>(matView, workspace, &drag);
    zoomOut = std::make_unique<CQZ_MivoToolUI_ZoomOut>(matView, workspace, &drag);
    shapeRect = std::make_unique<CQZ_MivoToolUI_ShapeRect>(matView, workspace, &drag);
    shapeCircle = std::make_unique<CQZ_MivoToolUI_ShapeCircle>(matView, workspace, &drag);
    shapeTriangle = std::make_unique<CQZ_MivoToolUI_ShapeTriangle>(matView, workspace, &drag);
    shapeRectRounded =
        std::make_unique<CQZ_MivoToolUI_ShapeRectRounded>(matView, workspace, &drag);
    shapePolygon = std::make_unique<CQZ_MivoToolUI_ShapePolygon>(matView, workspace, &drag);
    shapeStar = std::make_unique<CQZ_MivoToolUI_ShapeStar>(matView, workspace, &drag);
    shapeArrow = std::make_unique<CQZ_MivoToolUI_ShapeArrow>(matView, workspace, &drag);
    shapeSpiral = std::make_unique<CQZ_MivoToolUI_ShapeSpiral>(matView, workspace, &drag);
    text = std::make_unique<CQZ_MivoToolUI_Text>(matView, workspace, &drag);
    textVert = std::make_unique<CQZ_MivoToolUI_TextVert>(matView, workspace, &drag);
    textPath = std::make_unique<CQZ_MivoToolUI_TextPath>(matView, workspace, &drag);
    textArch = std::make_unique<CQZ_MivoToolUI_TextArch>(matView, workspace, &drag);
    node = std::make_unique<CQZ_MivoToolUI_ArrowNode>(matView, workspace, &drag);
    pen = std::make_unique<CQZ_MivoToolUI_Draw>(matView, workspace, &drag);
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

// Defined here because the header only forward-declares the tool classes, and unique_ptr needs the
// complete types to delete them. Members are destroyed in reverse order of declaration, so the
// tools go before the drag record they point to.
CQZ_MivoToolSet::~CQZ_MivoToolSet() = default;

// Overwrites the fields whatever they held. A new tool needs an entry in the constructor, here,
// and in both the list and the resets of Uninstall.
void CQZ_MivoToolSet::Install() {
    if (view == nullptr) return;
    view->arrowTool = arrow.get();
    view->handTool = hand.get();
    view->zoomTool = zoom.get();
    view->zoomOutTool = zoomOut.get();
    view->rectTool = shapeRect.get();
    view->ellipseTool = shapeCircle.get();
    view->triangleTool = shapeTriangle.get();
    view->roundRectTool = shapeRectRounded.get();
    view->polygonTool = shapePolygon.get();
    view->starTool = shapeStar.get();
    view->arrowShapeTool = shapeArrow.get();
    view->spiralTool = shapeSpiral.get();
    view->textTool = text.get();
    view->textVertTool = textVert.get();
    view->textPathTool = textPath.get();
    view->textArchTool = textArch.get();
    view->nodeTool = node.get();
    view->penTool = pen.get();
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
    // Only an empty current tool is replaced, so a tool that is already active stays active. After
    // an Uninstall that cleared the field, the next Install starts with the selection tool again.
    if (view->currentTool == nullptr) view->currentTool = arrow.get();
}

void CQZ_MivoToolSet::Uninstall() {
    if (view == nullptr) return;
    // Collected as base pointers, so that the view's current and previous tool can be compared
    // with each tool of this set.
    CQZ_MivoToolUI* mine[] = {arrow.get(),         hand.get(),          zoom.get(),
                              zoomOut.get(),       shapeRect.get(),     shapeCircle.get(),
                              shapeTriangle.get(), shapeRectRounded.get(), shapePolygon.get(),
                              shapeStar.get(),     shapeArrow.get(),    shapeSpiral.get(),
                              text.get(),          textVert.get(),      textPath.get(),
                              textArch.get(),       node.get(),          pen.get(),
                              freehand.get(),      brush.get(),         erase.get(),
                              knife.get(),         crop.get(),          distort.get(),
                              lasso.get(),         bridge.get(),        eyeDropper.get(),
                              gradient.get(),      ruler.get()};
    for (CQZ_MivoToolUI* tool : mine) {
        // Cleared only when the field points to a tool of this set; one owned elsewhere stays.
        // With the pen current and the arrow previous, both fields end up null, and no other tool
        // is chosen in their place.
        if (view->currentTool == tool) view->currentTool = nullptr;
        if (view->previousTool == tool) view->previousTool = nullptr;
    }
    // These fields are emptied without a comparison, even if another set has filled them since.
    // When sets are exchanged on one view, the old one must be uninstalled before the new one is
    // installed.
    view->arrowTool = view->handTool = view->zoomTool = view->zoomOutTool = nullptr;
    view->rectTool = view->ellipseTool = view->triangleTool = view->roundRectTool = nullptr;
    view->polygonTool = view->starTool = view->arrowShapeTool = view->spiralTool = nullptr;
    view->textTool = view->textVertTool = view->textPathTool = view->textArchTool = nullptr;
    // Each chain assigns from right to left, handing on the pointer of the field to its right, so
    // fields joined in one chain need compatible pointer types.
    view->nodeTool = view->penTool = nullptr;
    view->freehandTool = view->brushTool = view->eraseTool = nullptr;
    view->knifeTool = view->cropTool = view->distortTool = view->lassoTool = nullptr;
    view->bridgeTool = view->eyeDropperTool = view->gradientTool = view->rulerTool = nullptr;
}
