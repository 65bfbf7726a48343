#pragma once
// CQZ_MivoToolSet: the drawing tools of one mat view, made once for the
// view's whole life with the workspace they edit through and the one drag
// record they share, and handed to the view's tool fields (the view does not
// own them). Ids whose tool is not built yet keep an empty field.
#include <memory>

#include "tools/base/drag_state.h"

class CQZ_MivoControlMatUI;
class CQZ_MivoToolUI_Arrow;
class CQZ_MivoToolUI_ArrowNode;
class CQZ_MivoToolUI_Draw;
class CQZ_MivoToolUI_Crop;
class CQZ_MivoToolUI_Cut;
class CQZ_MivoToolUI_Distort;
class CQZ_MivoToolUI_SelectLasso;
class CQZ_MivoToolUI_StencilBridge;
class CQZ_MivoToolUI_EyeDropper;
class CQZ_MivoToolUI_Gradient;
class CQZ_MivoToolUI_Ruler;
class CQZ_MivoToolUI_DrawBrush;
class CQZ_MivoToolUI_DrawFreehand;
class CQZ_MivoToolUI_Erase;
class CQZ_MivoToolUI_Hand;
class CQZ_MivoToolUI_Zoom;
class CQZ_MivoToolUI_ZoomOut;
class CQZ_MivoToolUI_ShapeRect;
class CQZ_MivoToolUI_ShapeCircle;
class CQZ_MivoToolUI_ShapeTriangle;
class CQZ_MivoToolUI_ShapeRectRounded;
class CQZ_MivoToolUI_ShapePolygon;
class CQZ_MivoToolUI_ShapeStar;
class CQZ_MivoToolUI_ShapeArrow;
class CQZ_MivoToolUI_ShapeSpiral;
class CQZ_MivoToolUI_Text;
class CQZ_MivoToolUI_TextVert;
class CQZ_MivoToolUI_TextPath;
class CQZ_MivoToolUI_TextArch;
class CQZ_ToolWorkspace;

class CQZ_MivoToolSet {
public:
    CQZ_MivoToolSet(CQZ_MivoControlMatUI* view, CQZ_ToolWorkspace* workspace);
    ~CQZ_MivoToolSet();
    CQZ_MivoToolSet(const CQZ_MivoToolSet&) = delete;
    CQZ_MivoToolSet& operator=(const CQZ_MivoToolSet&) = delete;

    // Fills the view's tool fields; the selection tool becomes current.
    void Install();
    // Empties the view's fields of these tools (before the set goes).
    void Uninstall();

    DRAG_STATE drag;
    std::unique_ptr<CQZ_MivoToolUI_Arrow> arrow;
    std::unique_ptr<CQZ_MivoToolUI_Hand> hand;
    std::unique_ptr<CQZ_MivoToolUI_Zoom> zoom;
    std::unique_ptr<CQZ_MivoToolUI_ZoomOut> zoomOut;
    std::unique_ptr<CQZ_MivoToolUI_ShapeRect> shapeRect;
    std::unique_ptr<CQZ_MivoToolUI_ShapeCircle> shapeCircle;
    std::unique_ptr<CQZ_MivoToolUI_ShapeTriangle> shapeTriangle;
    std::unique_ptr<CQZ_MivoToolUI_ShapeRectRounded> shapeRectRounded;
    std::unique_ptr<CQZ_MivoToolUI_ShapePolygon> shapePolygon;
    std::unique_ptr<CQZ_MivoToolUI_ShapeStar> shapeStar;
    std::unique_ptr<CQZ_MivoToolUI_ShapeArrow> shapeArrow;
    std::unique_ptr<CQZ_MivoToolUI_ShapeSpiral> shapeSpiral;
    std::unique_ptr<CQZ_MivoToolUI_Text> text;
    std::unique_ptr<CQZ_MivoToolUI_TextVert> textVert;
    std::unique_ptr<CQZ_MivoToolUI_TextPath> textPath;
    std::unique_ptr<CQZ_MivoToolUI_TextArch> textArch;
    std::unique_ptr<CQZ_MivoToolUI_ArrowNode> node;
    std::unique_ptr<CQZ_MivoToolUI_Draw> pen;
    std::unique_ptr<CQZ_MivoToolUI_DrawFreehand> freehand;
    std::unique_ptr<CQZ_MivoToolUI_DrawBrush> brush;
    std::unique_ptr<CQZ_MivoToolUI_Erase> erase;
    std::unique_ptr<CQZ_MivoToolUI_Cut> knife;
    std::unique_ptr<CQZ_MivoToolUI_Crop> crop;
    std::unique_ptr<CQZ_MivoToolUI_Distort> distort;
    std::unique_ptr<CQZ_MivoToolUI_SelectLasso> lasso;
    std::unique_ptr<CQZ_MivoToolUI_StencilBridge> bridge;
    std::unique_ptr<CQZ_MivoToolUI_EyeDropper> eyeDropper;
    std::unique_ptr<CQZ_MivoToolUI_Gradient> gradient;
    std::unique_ptr<CQZ_MivoToolUI_Ruler> ruler;

private:
    CQZ_MivoControlMatUI* view;
};
