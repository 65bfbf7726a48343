#pragma once
// Two tools that draw one straight dashed line by a drag and create no
// object: the gradient tool CQZ_MivoToolUI_Gradient (id 18) gives the line to
// the gradient fills of the selected objects (a release and Escape alike; no
// undo step), and the ruler CQZ_MivoToolUI_Ruler (id 19) measures between its
// ends (Shift: multiples of 45 degrees) for the options bar.
#include "tools/base/drag_state.h"
#include "tools/base/line_drag_tool.h"

class CQZ_MivoToolUI_Gradient : public CQZ_MivoToolUI_LineDrag {
public:
    CQZ_MivoToolUI_Gradient(CQZ_MivoControlMatUI* owner, CQZ_ToolWorkspace* toolWorkspace,
                            DRAG_STATE* drag)
        : CQZ_MivoToolUI_LineDrag(owner, toolWorkspace, drag, DRAG_LINE) {
        shiftSnapsTo45 = false;
    }

    // The selected objects' gradient lines from the start to the last point.
    // The change makes no undo step.
    void FinishDrag() override;
};

class CQZ_MivoToolUI_Ruler : public CQZ_MivoToolUI_LineDrag {
public:
    CQZ_MivoToolUI_Ruler(CQZ_MivoControlMatUI* owner, CQZ_ToolWorkspace* toolWorkspace,
                         DRAG_STATE* drag)
        : CQZ_MivoToolUI_LineDrag(owner, toolWorkspace, drag, DRAG_LINE) {}

    void TrackDrag(double x, double y) override;
    void FinishDrag() override { EraseLine(); }

    // The last measured line, inches (x0, y0, x1, y1), and whether there is
    // one; kept after the release for the ruler section of the options bar.
    double measurement[4] = {0, 0, 0, 0};
    bool measured = false;

};
