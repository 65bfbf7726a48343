#pragma once
// CQZ_MivoToolUI_Cut, the knife (id 11): a drag draws a straight cut line
// (red, dashed; Shift holds it to multiples of 45 degrees), and the release
// cuts every object the line crosses along it as one undo step "Knife".
#include "tools/base/drag_state.h"
#include "tools/base/line_drag_tool.h"

class CQZ_MivoToolUI_Cut : public CQZ_MivoToolUI_LineDrag {
public:
    CQZ_MivoToolUI_Cut(CQZ_MivoControlMatUI* owner, CQZ_ToolWorkspace* toolWorkspace,
                       DRAG_STATE* drag)
        : CQZ_MivoToolUI_LineDrag(owner, toolWorkspace, drag, DRAG_CUT_LINE) {
        lineColor[0] = 1;  // red
        lineColor[2] = 0;
    }

    // The line's end follows the pointer (client pixels).
    virtual void DragCutLine(double x, double y) { TrackDrag(x, y); }
    // Cuts along the drag's start and last points (also at Escape).
    virtual void FinishCut(std::uint32_t keys);
    void FinishDrag() override { FinishCut(0); }

};
