#pragma once
// CQZ_MivoToolUI_StencilBridge, the stencil bridge tool (id 28): a drag
// draws a straight line with the outline of a bridge of stencil_width around
// it (Shift: multiples of 45 degrees); the release cuts the bridge out of
// the objects the line crosses (stencil_neg) or joins it to them, as one
// undo step "Stencil bridge". Escape abandons the line.
#include "tools/base/drag_state.h"
#include "tools/base/line_drag_tool.h"

class CQZ_MivoToolUI_StencilBridge : public CQZ_MivoToolUI_LineDrag {
public:
    CQZ_MivoToolUI_StencilBridge(CQZ_MivoControlMatUI* owner, CQZ_ToolWorkspace* toolWorkspace,
                                 DRAG_STATE* drag)
        : CQZ_MivoToolUI_LineDrag(owner, toolWorkspace, drag, DRAG_BRIDGE) {}

    // Escape drops the line; nothing is bridged.
    void CancelDrag() override;
    // Applies the bridge along the drag's start and last points.
    void FinishDrag() override;

protected:
    // The centre line and the bridge's outline.
    void DrawLine(_cairo* cr, double x0, double y0, double x1, double y1) const override;
};
