#pragma once
// CQZ_MivoToolUI_Draw, the pen (id 9): builds a path anchor by anchor. A
// click places an anchor joined by a straight segment, a press-and-drag
// pulls out the anchor's handles symmetrically, and between presses a
// trailing segment follows the pointer. Each placed anchor is one undo step
// "Draw path". A press on the first anchor closes the path; on the last
// placed anchor it makes that anchor a corner, on another anchor it removes
// it, on a segment it inserts a node. With no drawing in progress a press on
// an end node of a path continues it, on a middle node deletes it and on a
// segment inserts a node. Enter, Escape, Delete or leaving the tool ends the
// drawing (Shift+Enter closes it first); Ctrl pushes the node tool over the
// pen, which takes the drawing up again when the node tool goes.
#include <memory>

#include "tools/base/tool_base.h"

class CQZ_MivoObject;
class CQZ_MivoPathList;
class BEZIER_PATH;
struct PATH_NODE;

class CQZ_MivoToolUI_Draw : public CQZ_MivoTool {
public:
    using CQZ_MivoTool::CQZ_MivoTool;
    ~CQZ_MivoToolUI_Draw() override;

    void OnDeactivate() override { FinishDrawing(false); }
    bool OnMouseDown(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseUp(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    // Ctrl pushes the node tool while no temporary tool is pushed.
    bool OnModifierKeys(std::uint32_t mask) override;
    // Enter and the apply key end the drawing, closing it with Shift (or
    // draw_bez_constrain); Escape, Delete and Backspace end it open.
    void OnEnter() override;
    void OnExecuteKey() override { OnEnter(); }
    void CancelDrag() override { FinishDrawing(false); }
    void OnDeletePressed() override { FinishDrawing(false); }
    void OnArrowLeft() override { ArrowNudge(-1, 0); }
    void OnArrowRight() override { ArrowNudge(1, 0); }
    void OnArrowUp() override { ArrowNudge(0, -1); }
    void OnArrowDown() override { ArrowNudge(0, 1); }
    void OnSuspend() override;
    void OnResume() override;
    void OnChosen() override { ForgetHoveredObject(); }
    void ForgetHoveredObject() override;

    // Ends the path (closing it when asked); a drawing left with fewer than
    // two anchors is deleted. Then EndDrawing.
    void FinishDrawing(bool close);
    // The default style goes to the drawn object; the drawing state is
    // cleared and the view redrawn. No undo step: the clicks are steps.
    void EndDrawing();
    // A pointer move of the pen's drag, view pixels.
    void DragHandle(double x, double y);
    // Moves the active anchor with its handles by internal units, as one
    // undo step "Draw path".
    void NudgeActiveAnchor(double dx, double dy);
    // The options bar's node type for the active anchor of the drawing, as
    // one undo step "Draw path"; false without a drawing or when the type
    // is already the anchor's.
    bool SetActiveNodeType(int type);

    // The object being drawn, also while another tool is pushed over the
    // pen; null when idle.
    CQZ_MivoObject* ObjectInProgress() const;

    bool closing = false;  // the press snapped onto the first anchor
    std::int32_t closeOffsetX = 0, closeOffsetY = 0;  // view pixels added during that press
    // The drawing kept while another tool is pushed over the pen.
    struct SUSPENDED_DRAWING {
        CQZ_MivoObject* object = nullptr;
    };
    std::unique_ptr<SUSPENDED_DRAWING> suspended;
    // The press's "Draw path" action, handed over at the release.
    std::unique_ptr<CQZ_UndoAction_Mivo> pendingAction;
    CQZ_MivoObject* hoveredObject = nullptr;  // highlighted while idle; not owned
    PATH_NODE* markedNode = nullptr;          // marked under the pointer; not owned

protected:
    void OnLastRelease() override { suspended.reset(); }

private:
    // The pointer read anew with the pen cursor's hot spot, in inches.
    void PointerPoint(double& x, double& y) const;
    // Shift or draw_bez_constrain: the point turned to a multiple of 45
    // degrees about the active anchor.
    void Constrain(double& x, double& y) const;
    BEZIER_PATH* CurrentPath() const;
    // Starts a drawing on an object's path end, or edits its path (a middle
    // node deleted, a node added on a segment); true when the press is done.
    bool PressOnObject(double x, double y, bool& continued);
    // While drawing: a press on the drawing's own anchors and segments;
    // true when the press is done (edited, no anchor placed).
    bool PressOnDrawing(double& x, double& y);
    // One "Draw path" step made at once around the edit.
    template <typename Edit>
    bool DrawPathStep(Edit&& edit);
    void ArrowNudge(double dx, double dy);
    void Hover(double x, double y);
    // The trailing segment's end anchor and second handle to (x, y) inches.
    void PlaceTrailing(double x, double y);
    // The object image, the drawing over it and the window.
    void ShowDrawing();
};
