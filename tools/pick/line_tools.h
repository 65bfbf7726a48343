#pragma once
// Two tools that draw one straight dashed line by a drag and create no
// object: the gradient tool CQZ_MivoToolUI_Gradient (id 18) gives the line to
// the gradient fills of the selected objects as one undo step "Gradient"
// (Escape drops it), and the ruler CQZ_MivoToolUI_Ruler (id 19) measures
// between its ends (Shift: multiples of 45 degrees) for the options bar.
#include "tools/base/tool_base.h"

class CQZ_MivoToolUI_LineDrag : public CQZ_MivoTool {
public:
    using CQZ_MivoTool::CQZ_MivoTool;

    bool OnMouseDown(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseUp(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    void CancelDrag() override;

    // The line's end follows the pointer (client pixels).
    virtual void TrackDrag(double x, double y);
    virtual void FinishDrag() = 0;

protected:
    // The end (inches) the line goes to for the pointer at (x, y) inches.
    virtual void ConstrainEnd(double&, double&) const {}
    // The line gone: the object image and the selection overlay, presented.
    void EraseLine();
};

class CQZ_MivoToolUI_Gradient : public CQZ_MivoToolUI_LineDrag {
public:
    using CQZ_MivoToolUI_LineDrag::CQZ_MivoToolUI_LineDrag;

    // Escape drops the line; the gradients stay as they were.
    void CancelDrag() override;
    // The selected objects' gradient lines from the start to the last point,
    // one undo step when any of them has a gradient.
    void FinishDrag() override;
};

class CQZ_MivoToolUI_Ruler : public CQZ_MivoToolUI_LineDrag {
public:
    using CQZ_MivoToolUI_LineDrag::CQZ_MivoToolUI_LineDrag;

    void TrackDrag(double x, double y) override;
    void FinishDrag() override { EraseLine(); }

    // The last measured line, inches (x0, y0, x1, y1), and whether there is
    // one; kept after the release for the ruler section of the options bar.
    double measurement[4] = {0, 0, 0, 0};
    bool measured = false;

protected:
    void ConstrainEnd(double& x, double& y) const override;
};
