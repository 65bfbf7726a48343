// The node editing tool.
#include "tools/node/node_tool.h"

#include <cairo.h>

#include <cmath>
#include <utility>

#include "editing/selection/selection_set.h"
#include "editing/undo/draw_path_items.h"
#include "editing/undo/undo_action.h"
#include "geometry/path/path_list.h"
#include "geometry/units.h"
#include "matview/view/mat_view.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "tools/base/back_buffer.h"
#include "tools/base/band_overlay.h"
#include "tools/base/drag_state.h"
#include "tools/base/tool_workspace.h"
#include "tools/node/node_search.h"
#include "tools/pen/pen_tool.h"

namespace {

// Turns presses, pointer moves and arrow keys into edits of path nodes. A press looks for the
// nearest node or segment and starts one of three drags: moving nodes, bending a segment, or a
// rubber band. Later moves and the release branch on drag->kind. Between press and release the
// pending undo action waits in view->dragFeedback, and the document's nodeEditObject decides
// whether it records path-edit items of the pen's path or a snapshot. Edits end in ShowNodeImage,
// which rebuilds the picture the hover mark is drawn over.
constexpr double kBandClick = 0.01;     // inches: a smaller band is a click
constexpr double kBandClickReach = 3;   // internal units around the clicked object
constexpr double kNudgeShift = 0.1;     // inches with Shift
constexpr int kNodeMarkHalf = 3;        // pixels of the hover mark around its node
constexpr RENDER_FLAGS kNodeImageFlags = RENDER_CHILDREN | RENDER_NODES;
constexpr TRANSFORM_FLAGS kBakeParents = TRANSFORM_BAKE | TRANSFORM_COMMIT;

// The anchor a picked node belongs to: itself, or the anchor beside a
// handle (the one before an outgoing handle, after an incoming one).
PATH_NODE* AnchorOfPick(PATH_NODE* node) {
    // Null and anchors come back unchanged, so callers can pass a search result directly.
    if (node == nullptr || !node->IsControl()) return node;
    // In a curve stored as A, h1, h2, B, h1 has the anchor A before it and yields A. For h2 the
    // node before is the handle h1, so the next line yields B.
    if (node->Prev() != nullptr && !node->Prev()->IsControl()) return node->Prev();
    return node->Next() != nullptr && !node->Next()->IsControl() ? node->Next() : nullptr;
}

// The first path of an object's outline carries the editing mark while the
// node tool drags over the pen.
void MarkFirstPath(CQZ_MivoObject* object, bool on) {
    // A null object or an empty outline is accepted, since OnMouseUp passes nodeEditObject even
    // when no target was set.
    CQZ_MivoPathList* list = object != nullptr ? object->GetOwnPathList() : nullptr;
    if (list == nullptr || list->paths.empty()) return;
    BEZIER_PATH* path = list->paths.front();
    // Just the editing bit changes; the other drawState bits keep their values.
    path->drawState = on ? (path->drawState | kDrawStateNodeEditing) : (path->drawState & ~kDrawStateNodeEditing);
}

}  // namespace

CQZ_MivoObject* CQZ_MivoToolUI_ArrowNode::PenObject() const {
    // The size test must come first: with fewer than two tools the unsigned index size() - 2 would
    // wrap around.
    if (view == nullptr || view->toolStack.size() < 2) return nullptr;
    // The pen has to lie directly below the top of the stack; a pen further down does not count.
    if (view->toolStack[view->toolStack.size() - 2] != TOOL_TYPE_DRAW_BEZIER) return nullptr;
    auto* pen = dynamic_cast<CQZ_MivoToolUI_Draw*>(view->GetToolByType(TOOL_TYPE_DRAW_BEZIER));
    return pen != nullptr ? pen->ObjectInProgress() : nullptr;
}

bool CQZ_MivoToolUI_ArrowNode::Search(double x, double y, NODE_SEARCH_RESULT& result) const {
    // While the pen has an unfinished object, nothing else on the page can be picked.
    if (CQZ_MivoObject* pen = PenObject()) return FindNearestPointOnPath(pen, x, y, result);
    return FindNearestPathSegment(Page(), Selection(), x, y, result);
}

std::unique_ptr<CQZ_UndoAction_Mivo> CQZ_MivoToolUI_ArrowNode::NewDragAction(const char* name) {
    // Without a workspace the result is null. The action starts without content, so the caller
    // must add an item or call BeginEdit before it changes any node.
    return workspace != nullptr ? workspace->CreateUndoAction(CQZ_String::FromUtf8(name), 0)
                                : nullptr;
}

// Returns true when a rubber band starts; a node drag, a bend and the early exits return false.
// The arguments are unused, as the position comes from PointerInches.
bool CQZ_MivoToolUI_ArrowNode::OnMouseDown(std::int32_t, std::int32_t, std::uint32_t) {
    PROJECT_DOCUMENT* document = Document();
    if (document == nullptr || view == nullptr || drag == nullptr) return false;
    // The target of an earlier press is dropped before anything else, because the undo code below
    // and in CommitDragAction branches on it.
    document->nodeEditObject = nullptr;
    double px = 0, py = 0;
    PointerInches(px, py);
    PAGE_DATA* page = Page();
    SELECTION_SET* selection = Selection();
    if (page == nullptr || selection == nullptr) return false;
    NODE_EDIT_STATE& nodes = selection->nodeSelection;

    if (CQZ_MivoObject* pen = PenObject()) {
        document->nodeEditObject = pen;
        MarkFirstPath(pen, true);
    }
    NODE_SEARCH_RESULT result;
    const bool found = Search(px, py, result);
    if (found && result.object != nullptr) {
        // This happens for the nearest object found, before the node and segment hit tests. A
        // press that fails both tests clears the selection again further down.
        selection->Add(result.object, false, false);
        workspace->OnSelectionChanged(selection, true);
        if (document->nodeEditObject == result.object) {
            nodes.ClearSelection();
        } else if (document->nodeEditObject != nullptr) {
            // The hit object is not the pen's, so the target is dropped and the drag records a
            // snapshot instead of path-edit items.
            document->nodeEditObject = nullptr;
        }
    }

    const double zoom = view->zoom;
    // Nodes are tested before segments, so a press near the end of a segment takes the node there.
    if (found && IsNodeHit(result, zoom)) {
        PATH_NODE* hit = result.found.node;
        // A bend registers segmentDrag with the node selection; a node drag must start without
        // that record.
        nodes.SetDragRecord(nullptr, nullptr);
        const bool shift = CQZ_MivoControlMatUI::IsShiftDown();
        if (!shift) {
            const PATH_NODE* anchor = AnchorOfPick(hit);
            // Pressing an already selected anchor, or a handle of one, keeps the other selected
            // nodes so that the whole group moves together. Just the previously picked handles are
            // forgotten. Any other press without Shift starts a new selection.
            if (anchor != nullptr && anchor->selected != 0) {
                for (auto& entry : nodes.selection) entry->handle = nullptr;
            } else {
                nodes.ClearSelection();
            }
        }
        nodes.SelectNode(result.object, hit, result.found.nodePath,
                         shift ? NODE_SELECT_TOGGLE : NODE_SELECT_NONE);
        selection->BeginTransform();
        BeginNodeDrag(px, py);
        return false;
    }
    if (found && IsSegmentHit(result, zoom)) {
        drag->moved = false;
        StartDrag(px, py, DRAG_NODE_BEND, NewDragAction("Move segment"));
        // StartDrag has taken the action over, so it is reached through the view from here on. If
        // the cast yields null, the bend still runs but records nothing.
        if (auto* action = dynamic_cast<CQZ_UndoAction_Mivo*>(view->dragFeedback.get())) {
            if (document->nodeEditObject != nullptr) {
                action->AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_DrawBezierPathEdit>(
                    document->nodeEditObject));
            } else {
                // The snapshot begins before the first change of the curve, so it holds the state
                // that undo returns to.
                action->BeginEdit(UNDO_EDIT_SNAPSHOT);
            }
        }
        // A fresh record keeps data of an earlier bend from leaking into this one. Begin must wait
        // until the hit is filled in below.
        segmentDrag = SEGMENT_DRAG{};
        segmentDrag.hit.start = result.found.segmentStart;
        segmentDrag.hit.end = result.found.segmentEnd;
        segmentDrag.hit.path = result.found.path;
        // The node selection receives the address of a member, not of a local, because the record
        // is still in use after this press returns.
        nodes.SetDragRecord(result.object, &segmentDrag);
        nodes.ClearSelection();
        BEZIER_PATH* path = result.found.path;
        nodes.SelectNode(result.object, result.found.segmentStart, path, NODE_SELECT_NONE);
        nodes.SelectNode(result.object, result.found.segmentEnd, path, NODE_SELECT_NONE);
        segmentDrag.Begin(px, py);
        return false;
    }

    workspace->OnSelectionChanged(selection, false);
    RestoreBackBuffer(*view);
    view->Present();
    selection->Clear();
    // The pointer is read again after the redraw, so the band starts at its current position.
    PointerInches(px, py);
    // A band changes the selection and no geometry, so it carries no undo action.
    StartDrag(px, py, DRAG_NODE_BAND, nullptr);
    return true;
}

void CQZ_MivoToolUI_ArrowNode::BeginNodeDrag(double x, double y) {
    PROJECT_DOCUMENT* document = Document();
    drag->moved = false;
    StartDrag(x, y, DRAG_NODE, NewDragAction("Move nodes"));
    // Alt is sampled once here; pressing or releasing it later does not alter the running drag.
    dragModifiers = CQZ_MivoControlMatUI::IsAltDown() ? kNodeDragAlt : 0;
    auto* action = dynamic_cast<CQZ_UndoAction_Mivo*>(view->dragFeedback.get());
    if (action == nullptr) return;
    if (document != nullptr && document->nodeEditObject != nullptr) {
        action->AddItem(
            std::make_unique<CQZ_UndoActionItem_Mivo_DrawBezierPathEdit>(document->nodeEditObject));
    } else {
        action->BeginEdit(UNDO_EDIT_SNAPSHOT);
    }
}

bool CQZ_MivoToolUI_ArrowNode::OnMouseMove(std::int32_t, std::int32_t, std::uint32_t) {
    if (view == nullptr || drag == nullptr) return false;
    double qx = 0, qy = 0;
    PointerInches(qx, qy);
    // When nothing is being dragged, the kind left from the last drag is ignored and the move
    // counts as hovering.
    switch (drag->dragging ? drag->kind : DRAG_NONE) {
        case DRAG_NODE: DragNodes(qx, qy); break;
        case DRAG_NODE_BEND: DragSegment(qx, qy); break;
        case DRAG_NODE_BAND: DragBand(qx, qy); break;
        default: Hover(qx, qy); break;
    }
    return false;
}

bool CQZ_MivoToolUI_ArrowNode::StepDrag(double x, double y) {
    SELECTION_SET* selection = Selection();
    // A repeated event at the same point is dropped, so a click without movement bakes nothing and
    // leaves drag->moved false.
    if (selection == nullptr || (x == drag->lastX && y == drag->lastY)) return false;
    if (!drag->moved) {
        // Baking runs once per drag and before the caller applies its first movement, so the node
        // coordinates are not rewritten in the middle of the drag.
        selection->BakeParentTransforms(kBakeParents);
        drag->moved = true;
        // kNodeDragAlt consists of two bits, and the comparison requires both.
        if (drag->kind == DRAG_NODE && (dragModifiers & kNodeDragAlt) == kNodeDragAlt) {
            selection->nodeSelection.ResetSelectedNodeTypes();
        }
    }
    CountChange();
    return true;
}

void CQZ_MivoToolUI_ArrowNode::DragNodes(double x, double y) {
    if (!StepDrag(x, y)) return;
    // The movement is relative to the last event: from x 1.00 to 1.25 the nodes shift by 0.25
    // inches. StepDrag leaves lastX and lastY alone, so they must be updated after this call or
    // the next event would repeat the shift.
    view->MoveSelectedNodesBy(x - drag->lastX, y - drag->lastY);
    drag->lastX = x;
    drag->lastY = y;
}

void CQZ_MivoToolUI_ArrowNode::DragSegment(double x, double y) {
    if (!StepDrag(x, y)) return;
    // Unlike DragNodes, this passes the pointer position itself, not the difference from the last
    // one.
    segmentDrag.Drag(x, y);
    if (BEZIER_PATH* path = segmentDrag.hit.start != nullptr ? segmentDrag.hit.path : nullptr) {
        // The bend has changed the curve, so its bounds are renewed before the page is rendered.
        path->RefreshBounds();
    }
    ShowNodeImage(true);
    drag->lastX = x;
    drag->lastY = y;
}

void CQZ_MivoToolUI_ArrowNode::DragBand(double x, double y) {
    // The band bypasses StepDrag: it bakes no transforms and counts no change.
    FollowBand(*drag, x, y, false);
    double corners[4];
    BandCorners(*view, *drag, corners);
    DrawBandOverlay(*view, drag->band, corners[0], corners[1], corners[2], corners[3]);
    ShowPointerPosition();
}

void CQZ_MivoToolUI_ArrowNode::Hover(double x, double y) {
    NODE_SEARCH_RESULT result;
    const bool found = Search(x, y, result);
    const bool onNode = found && IsNodeHit(result, view->zoom);
    const bool hadMark = hoveredNode != nullptr;
    // The nearest node is stored even when it is too far away for a mark. hadMark therefore means
    // that the previous search found a node, and the restore below may run without a mark on
    // screen.
    hoveredNode = found ? result.found.node : nullptr;
    if (onNode) {
        // Restoring the back buffer wipes the mark of the previous hover before a new one is
        // drawn.
        RestoreBackBuffer(*view);
        if (cairo_t* target = view->screenSurface.context) {
            double vx = 0, vy = 0;
            // Nodes are stored in internal units while DocumentToView takes inches.
            view->DocumentToView(hoveredNode->x / INTERNAL_UNITS_PER_INCH,
                                 hoveredNode->y / INTERNAL_UNITS_PER_INCH, vx, vy);
            cairo_save(target);
            // Blue stands for a selected anchor and grey for an unselected one; a handle shows the
            // state of its anchor.
            if (AnchorOfPick(hoveredNode) != nullptr && AnchorOfPick(hoveredNode)->selected != 0) {
                cairo_set_source_rgb(target, 0, 0, 1);
            } else {
                cairo_set_source_rgb(target, 0x88 / 255.0, 0x88 / 255.0, 0x88 / 255.0);
            }
            // With floor(vx) at 100 the square starts at 97 and is 7 pixels wide, covering 97 to
            // 103 with the node's pixel in the middle.
            cairo_rectangle(target, std::floor(vx) - kNodeMarkHalf, std::floor(vy) - kNodeMarkHalf,
                            2 * kNodeMarkHalf + 1, 2 * kNodeMarkHalf + 1);
            cairo_fill(target);
            cairo_restore(target);
        }
        view->DrawOverlay(&view->screenSurface);
        view->DrawRulerMarks(false);
        view->Present();
        view->SetCursorKind(4, false);
        return;
    }
    // Cursor kind 4 belongs to a node, 3 to a segment and 2 to everything else.
    view->SetCursorKind(found && IsSegmentHit(result, view->zoom) ? 3 : 2, false);
    if (hadMark) {
        RestoreBackBuffer(*view);
        view->DrawRulerMarks(false);
        view->DrawOverlay(&view->screenSurface);
        view->Present();
    }
}

bool CQZ_MivoToolUI_ArrowNode::OnMouseUp(std::int32_t, std::int32_t, std::uint32_t) {
    if (drag == nullptr) return true;
    dragModifiers = 0;
    // Finishing must precede EndDrag, because it still reads the drag's kind, positions and undo
    // state.
    switch (drag->dragging ? drag->kind : DRAG_NONE) {
        case DRAG_NODE:
        case DRAG_NODE_BEND: FinishNodeDrag(); break;
        case DRAG_NODE_BAND: FinishBand(); break;
        default: break;
    }
    if (PROJECT_DOCUMENT* document = Document()) MarkFirstPath(document->nodeEditObject, false);
    if (SELECTION_SET* selection = Selection()) selection->transformInProgress = false;
    segmentDrag.ReleaseCurve();
    EndDrag(false);
    return true;
}

void CQZ_MivoToolUI_ArrowNode::FinishNodeDrag() {
    if (!CommitDragAction()) return;
    ShowNodeImage(true);
    workspace->RefreshProperties(false);
}

bool CQZ_MivoToolUI_ArrowNode::CommitDragAction() {
    PROJECT_DOCUMENT* document = Document();
    SELECTION_SET* selection = Selection();
    if (Page() == nullptr || selection == nullptr || view == nullptr) return false;
    // Attachments are rebuilt before the action is closed, so its end state includes them.
    for (CQZ_MivoObject* object : selection->GetObjects()) object->RebuildAllAttachments(REBUILD_NONE);
    if (document->nodeEditObject != nullptr) {
        std::unique_ptr<CQZ_UndoAction> pending = std::move(view->dragFeedback);
        if (auto* action = dynamic_cast<CQZ_UndoAction_Mivo*>(pending.get())) {
            action->CommitItems();
            action->EndEdit(UNDO_EDIT_ITEMS);
            // The cast gives a plain pointer, so ownership is released from pending and wrapped
            // again in the derived type. Until then pending owns the action and would delete it if
            // the cast failed.
            pending.release();
            workspace->AddUndoAction(std::unique_ptr<CQZ_UndoAction_Mivo>(action));
        }
    } else {
        drag->CommitUndo();
    }
    return true;
}

void CQZ_MivoToolUI_ArrowNode::FinishBand() {
    // The band is erased before the checks, so it disappears even when there is no page.
    EraseBandOverlay(*view, drag->band);
    PAGE_DATA* page = Page();
    SELECTION_SET* selection = Selection();
    if (page == nullptr || selection == nullptr) return;
    // The band may be drawn in any direction: from (3, 2) to (1, 5) gives the corner (1, 2), width
    // 2 and height 3.
    const double x0 = std::min(drag->startX, drag->lastX), y0 = std::min(drag->startY, drag->lastY);
    const double w = std::fabs(drag->lastX - drag->startX), h = std::fabs(drag->lastY - drag->startY);
    // Both sides must be small for a click; 0.005 by 0.5 inches is still a band.
    if (w < kBandClick && h < kBandClick) {
        const double reach = kBandClickReach / INTERNAL_UNITS_PER_INCH;
        if (CQZ_MivoObject* object = page->HitTestTop(drag->lastX, drag->lastY, reach, reach)) {
            selection->SelectOnly(object);
        }
    } else if (page->SelectInRect(x0, y0, w, h) > 0) {
        // Objects were selected first by SelectInRect; their nodes follow. If the band caught no
        // object, this step is skipped.
        selection->nodeSelection.ClearSelection();
        selection->SelectNodesInRect(x0, y0, w, h);
    }
    // The geometry is unchanged, so the existing page image is reused.
    ShowNodeImage(false);
    workspace->OnSelectionChanged(selection, false);
}

void CQZ_MivoToolUI_ArrowNode::CancelDrag() {
    if (drag == nullptr || !drag->dragging ||
        (drag->kind != DRAG_NODE && drag->kind != DRAG_NODE_BEND)) {
        return;
    }
    // Cancelling keeps the movement made so far and commits it as a release would; it does not
    // move the nodes back. If the commit is refused, the pending action is discarded.
    if (CommitDragAction()) {
        workspace->UpdatePropertiesPanel();
        ShowNodeImage(true);
    } else if (view != nullptr) {
        view->dragFeedback.reset();
    }
    dragModifiers = 0;
    if (SELECTION_SET* selection = Selection()) selection->transformInProgress = false;
    EndDrag(false);
}

void CQZ_MivoToolUI_ArrowNode::OnDeletePressed() {
    if (view != nullptr) view->DeleteSelectedNodes();
}

void CQZ_MivoToolUI_ArrowNode::ArrowNudge(double dx, double dy) {
    // The arguments are directions of -1, 0 or 1. The step is 0.1 inches with Shift and one
    // internal unit without.
    const double step = CQZ_MivoControlMatUI::IsShiftDown() ? kNudgeShift
                                                            : 1.0 / INTERNAL_UNITS_PER_INCH;
    NudgeNodes(dx * step, dy * step);
}

void CQZ_MivoToolUI_ArrowNode::OnArrowLeft() { ArrowNudge(-1, 0); }
void CQZ_MivoToolUI_ArrowNode::OnArrowRight() { ArrowNudge(1, 0); }
// Document y grows downwards, so up is negative.
void CQZ_MivoToolUI_ArrowNode::OnArrowUp() { ArrowNudge(0, -1); }
void CQZ_MivoToolUI_ArrowNode::OnArrowDown() { ArrowNudge(0, 1); }

void CQZ_MivoToolUI_ArrowNode::NudgeNodes(double dx, double dy) {
    SELECTION_SET* selection = Selection();
    if (Document() == nullptr || selection == nullptr || view == nullptr || workspace == nullptr) {
        return;
    }
    SetChangeCounter(0);
    std::unique_ptr<CQZ_UndoAction_Mivo> action = NewDragAction("Move nodes");
    // The snapshot opens before the baking and closes after the attachments are rebuilt, so one
    // undo step covers all of it.
    if (action != nullptr) action->BeginEdit(UNDO_EDIT_SNAPSHOT);
    CountChange();
    selection->BakeParentTransforms(kBakeParents);
    view->MoveSelectedNodesBy(dx, dy);
    for (CQZ_MivoObject* object : selection->GetObjects()) object->RebuildAllAttachments(REBUILD_NONE);
    if (action != nullptr) {
        action->EndEdit(UNDO_EDIT_SNAPSHOT);
        workspace->AddUndoAction(std::move(action));
    }
    ShowNodeImage(true);
    workspace->RefreshProperties(false);
}

void CQZ_MivoToolUI_ArrowNode::OnSelectAll() {
    PAGE_DATA* page = Page();
    SELECTION_SET* selection = Selection();
    if (page == nullptr || selection == nullptr) return;
    // Objects come first, because the next call selects nodes within the selected objects.
    page->SelectAll(true);
    selection->SelectAllNodes();
    ShowNodeImage(false);
    if (workspace != nullptr) workspace->OnSelectionChanged(selection, false);
}

void CQZ_MivoToolUI_ArrowNode::ResetState() {
    CQZ_MivoTool::ResetState();
    if (PROJECT_DOCUMENT* document = Document()) document->nodeEditObject = nullptr;
}

void CQZ_MivoToolUI_ArrowNode::ShowNodeImage(bool renderDesign) {
    if (view == nullptr) return;
    // Callers pass true after a change of geometry; a change of selection alone can reuse the
    // rendered page.
    if (renderDesign) view->RenderObjects(&view->pageSurface, MAT_RENDER_ALL);
    SELECTION_SET* selection = Selection();
    if (cairo_t* edit = view->editSurface.context; edit != nullptr && view->pageSurface.surface) {
        // Pending drawing must reach the page surface before it serves as a source.
        cairo_surface_flush(view->pageSurface.surface);
        cairo_save(edit);
        // SOURCE replaces the old pixels instead of blending over them, so node marks of the
        // previous image do not remain.
        cairo_set_operator(edit, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(edit, view->pageSurface.surface, 0, 0);
        cairo_paint(edit);
        cairo_restore(edit);
        if (selection != nullptr) {
            // The saved state keeps the view transform from leaking into the next unscaled copy of
            // the page.
            cairo_save(edit);
            view->ApplyViewTransform(&view->editSurface);
            selection->Render(&view->editSurface, kNodeImageFlags);
            cairo_restore(edit);
        }
    }
    RestoreBackBuffer(*view);
    view->DrawOverlay(&view->screenSurface);
    view->DrawRulerMarks(false);
    view->Present();
}
