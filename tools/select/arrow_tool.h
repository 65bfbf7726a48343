#pragma once
// CQZ_MivoToolUI_Arrow, the selection tool (id 0): a click selects the
// object under the pointer (Shift adds), a drag on empty space selects with
// a rubber band, a drag on the selection moves it, the eight handles around
// it scale, rotate and skew it (basic or advanced grip mode), Alt at the
// release of a move leaves the objects and pastes moved copies, the arrow
// keys nudge it and Tab steps through the page's objects. Every drag that
// changed something and every nudge is one undo step.
#include "tools/base/tool_base.h"

class CQZ_MivoObject;

class CQZ_MivoToolUI_Arrow : public CQZ_MivoTool {
public:
    using CQZ_MivoTool::CQZ_MivoTool;

    bool OnMouseDown(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseUp(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnLeftDoubleClick(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    void CancelDrag() override;
    bool OnTabKey() override;
    void OnArrowLeft() override { Nudge(-1, 0); }
    void OnArrowRight() override { Nudge(1, 0); }
    void OnArrowUp() override { Nudge(0, -1); }
    void OnArrowDown() override { Nudge(0, 1); }
    // The options bar chose the grip mode: the handles scale again.
    void ApplyOptions() override;

    // A press on a handle of the selection (pointer at view pixels x, y and
    // document point px, py): true when the press was taken, with or
    // without a drag.
    bool PressHandle(double x, double y, double px, double py);
    // One nudge of the selection by arrow_key_increment in the direction
    // (-1, 0, 1 each) as one undo step "Move object".
    void Nudge(int dx, int dy);

    bool bodyPress = false;  // the move drag began on the selection's body
    // 0 basic grips; in advanced mode 1 scale handles, 2 rotate handles.
    std::int32_t handleMode = 0;
    CQZ_MivoObject* hoveredObject = nullptr;  // drawn highlighted; not owned
    // The selection's size in inches at the press of a drag.
    double startWidth = 0, startHeight = 0;

private:
    // The selection's frame in view pixels (left, top, width, height);
    // false when nothing is selected.
    bool SelectionFrame(double frame[4]) const;
    void BeginTransformDrag(std::int32_t kind, std::int32_t handle, double px, double py);
    void DragTransform(double qx, double qy);
    void DragBand(double qx, double qy);
    void FinishBand(bool overlap);
    void FinishTransform(bool release);
    void DuplicateMovedObjects();
    void Hover(double x, double y);
    // The handle mode a drag ends in.
    void ResetHandleMode();
};
