#pragma once
// CQZ_MivoToolUI_StencilBridge, the stencil bridge tool (id 28): a drag
// draws a straight line with the outline of a bridge of stencil_width around
// it (Shift: multiples of 45 degrees); the release cuts the bridge out of
// the objects the line crosses (stencil_neg) or joins it to them, as one
// undo step "Stencil bridge". Escape abandons the line.
#include "tools/base/tool_base.h"

class CQZ_MivoToolUI_StencilBridge : public CQZ_MivoTool {
public:
    using CQZ_MivoTool::CQZ_MivoTool;

    bool OnMouseDown(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseUp(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    void CancelDrag() override;

    // The line's end follows the pointer (client pixels) with the preview.
    void TrackDrag(double x, double y);
    // Applies the bridge along the drag's start and last points.
    void FinishDrag();
};
