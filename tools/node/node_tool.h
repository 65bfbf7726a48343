#pragma once
// CQZ_MivoToolUI_ArrowNode, the node editing tool (id 1): edits the outlines
// of the selected objects node by node. A press on a node selects it (Shift
// toggles) and drags the selected nodes, a press on a segment bends it, a
// press elsewhere selects nodes with a rubber band; the arrow keys nudge the
// selected nodes, Delete removes them, Select All selects every node. Each
// drag and each nudge is one undo step. Pushed over the pen (Ctrl), it
// edits the pen's unfinished path only, recording path-edit items of it.
#include <memory>

#include "geometry/path/node_editing.h"
#include "tools/base/tool_base.h"

class CQZ_MivoObject;
class CQZ_UndoAction_Mivo;
struct NODE_SEARCH_RESULT;

// The drag modifiers of a node drag started with Alt held.
inline constexpr std::uint32_t kNodeDragAlt = 0x1004;

class CQZ_MivoToolUI_ArrowNode : public CQZ_MivoTool {
public:
    using CQZ_MivoTool::CQZ_MivoTool;

    bool OnMouseDown(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseUp(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    void CancelDrag() override;
    // The selected nodes go as one undo step "Delete nodes".
    void OnDeletePressed() override;
    void OnArrowLeft() override;
    void OnArrowRight() override;
    void OnArrowUp() override;
    void OnArrowDown() override;
    void OnSelectAll() override;
    void ResetState() override;
    void OnChosen() override { hoveredNode = nullptr; }

    // The drag of the selected nodes from (x, y) inches, as one undo step
    // "Move nodes".
    void BeginNodeDrag(double x, double y);
    // Moves the selected nodes by (dx, dy) inches as one undo step "Move
    // nodes" (made even when no node is selected).
    void NudgeNodes(double dx, double dy);

    std::uint32_t dragModifiers = 0;  // kNodeDragAlt while an Alt node drag lasts
    PATH_NODE* hoveredNode = nullptr;  // highlighted under the pointer; not owned
    SEGMENT_DRAG segmentDrag;          // the segment being bent

private:
    // The pen's object in progress when this tool is pushed over the pen;
    // null otherwise.
    CQZ_MivoObject* PenObject() const;
    // The node search at (x, y) inches (Algorithms of the press and hover).
    bool Search(double x, double y, NODE_SEARCH_RESULT& result) const;
    // The pending action for a node drag or bend: page snapshots, or over
    // the pen a path-edit item of the node target.
    std::unique_ptr<CQZ_UndoAction_Mivo> NewDragAction(const char* name);
    // A pointer move of a node drag or bend: false while it stays on the
    // last point; the first real move bakes the parents' transforms (and,
    // for an Alt node drag, makes the nodes plain); every move counts a
    // change.
    bool StepDrag(double x, double y);
    void DragNodes(double x, double y);
    void DragSegment(double x, double y);
    void DragBand(double x, double y);
    // Hands the drag's action on: over the pen its path-edit items always,
    // otherwise the snapshot step when something changed. False without a
    // page (nothing is handed on).
    bool CommitDragAction();
    void FinishNodeDrag();
    void FinishBand();
    void Hover(double x, double y);
    // The node overlay image rebuilt from the page image and the selection
    // with its nodes, copied to the back buffer with the overlays, shown.
    void ShowNodeImage(bool renderDesign);
    void ArrowNudge(double dx, double dy);
};
