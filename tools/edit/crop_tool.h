#pragma once
// CQZ_MivoToolUI_Crop, the crop tool (id 20): a drag draws a crop rectangle
// over the mat (the rest dimmed), its eight handles resize it and a drag
// inside moves it; Enter (or the execute key) clips every object in scope to
// it as one undo step "Knife", and Escape drops it. The scope is the page's
// objects, or the selected ones with crop_selection.
#include "tools/base/tool_base.h"

class CQZ_MivoToolUI_Crop : public CQZ_MivoTool {
public:
    using CQZ_MivoTool::CQZ_MivoTool;

    bool OnMouseDown(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseUp(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    void OnExecuteKey() override { OnApply(); }
    void OnEnter() override { OnApply(); }
    // Drops the rectangle without cropping.
    void CancelDrag() override;
    std::int32_t GetGripSize() const override { return handleSize; }
    std::int32_t GetActiveGrip() const override { return hoveredHandle; }

    virtual bool OnApply();
    virtual void DragMove(double x, double y);
    virtual void DragNewRectangle(double x, double y);
    // Handle 1 to 8 (top-left, then clockwise) follows the pointer (pixels).
    void DragHandle(std::int32_t handle, double x, double y);
    // The handle (1 to 8) holding the point, 0 for none.
    std::int32_t HitHandleAt(double x, double y) const;    // inches
    std::int32_t HoverHandleAt(double x, double y) const;  // client pixels
    // Clips the scope to the rectangle and forgets it.
    void ApplyCrop();
    // The dimmed mat with the rectangle and its handles, presented.
    void ShowOverlay();

    std::int32_t handleSize = 8;     // view pixels
    std::int32_t hoveredHandle = 0;  // 0 none, 1 to 8
    bool hasRectangle = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // inches, normalised

private:
    void Normalise();
    // The handle's point (inches).
    void HandlePoint(std::int32_t handle, double& x, double& y) const;
};
