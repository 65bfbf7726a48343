#pragma once
// CQZ_MivoToolUI_LineDrag: the base of the tools that draw one straight line
// by a drag (knife, stencil bridge, gradient, ruler): the press starts the
// tool's drag kind with the selection frame hidden, every move draws the
// line from the press point to the pointer over the design, and the release
// (or Escape, unless the tool says otherwise) finishes it.
#include <functional>
#include <vector>

#include "tools/base/tool_base.h"

class CQZ_MivoObject;
struct _cairo;

class CQZ_MivoToolUI_LineDrag : public CQZ_MivoTool {
public:
    CQZ_MivoToolUI_LineDrag(CQZ_MivoControlMatUI* owner, CQZ_ToolWorkspace* toolWorkspace,
                            DRAG_STATE* drag, std::int32_t kind)
        : CQZ_MivoTool(owner, toolWorkspace, drag), lineKind(kind) {}

    bool OnMouseDown(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseUp(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    // Escape finishes the line as a release does.
    void CancelDrag() override;

    // The line's end follows the pointer (client pixels).
    virtual void TrackDrag(double x, double y);
    // The drag's start and last points (inches) are the line.
    virtual void FinishDrag() = 0;

protected:
    // The end (inches) the line goes to for the pointer at (x, y) inches:
    // with Shift held, the nearest multiple of 45 degrees from the start,
    // unless the tool takes its line as drawn.
    void ConstrainEnd(double& x, double& y) const;
    bool shiftSnapsTo45 = true;
    // Draws the line in internal units under the view transform; here dashed
    // in lineColor, one unit wide.
    virtual void DrawLine(_cairo* cr, double x0, double y0, double x1, double y1) const;
    // The line gone: the object image and the selection overlay, presented.
    void EraseLine();
    // The objects the line crosses as one undo step named `name` (a page
    // snapshot): the selection is cleared and filled along the line; with
    // objects, their owners' transforms baked, the selection cleared again
    // and `operation` run on them; its answer above 0 hands the step on,
    // otherwise nothing is recorded. False when nothing was crossed or
    // changed.
    bool EditAlongLine(const char* name,
                       const std::function<int(const std::vector<CQZ_MivoObject*>&)>& operation);

    std::int32_t lineKind;
    double lineColor[3] = {0, 0, 1};  // red, green, blue
};
