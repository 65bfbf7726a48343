#pragma once
// CQZ_MivoToolUI_Cut, the knife (id 11): a drag draws a straight cut line
// (red, dashed; Shift holds it to multiples of 45 degrees), and the release
// cuts every object the line crosses along it as one undo step "Knife".
#include "tools/base/tool_base.h"

class CQZ_MivoToolUI_Cut : public CQZ_MivoTool {
public:
    using CQZ_MivoTool::CQZ_MivoTool;

    bool OnMouseDown(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseUp(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    // Escape cuts along the line drawn so far, as a release does.
    void CancelDrag() override;

    // The line's end follows the pointer (client pixels).
    virtual void DragCutLine(double x, double y);
    // Cuts along the drag's start and last points.
    virtual void FinishCut(std::uint32_t keys);
};
