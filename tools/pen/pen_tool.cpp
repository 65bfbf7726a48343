// The pen.
#include "tools/pen/pen_tool.h"

#include <cairo.h>

#include <cmath>
#include <numbers>
#include <utility>

#include "editing/selection/selection_set.h"
#include "editing/undo/draw_path_items.h"
#include "editing/undo/undo_action.h"
#include "foundation/prefs/preferences.h"
#include "geometry/path/node_editing.h"
#include "geometry/path/path_list.h"
#include "geometry/units.h"
#include "matview/view/mat_view.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "model/object/object_types.h"
#include "model/object/style_record.h"
#include "model/render/cairo_outline.h"
#include "model/text/group_text.h"
#include "tools/base/back_buffer.h"
#include "tools/base/drag_state.h"
#include "tools/base/line_constraint.h"
#include "tools/base/tool_workspace.h"

namespace {

// Cursor kinds of the pen.
enum PEN_CURSOR : std::int32_t {
    // Shown while a drawing is in progress and a press would place the next anchor, and again when
    // the pointer leaves an object highlighted while idle.
    PEN_CURSOR_PLACE = 6,
    PEN_CURSOR_ADD = 7,     // on a segment: a node goes in
    PEN_CURSOR_REMOVE = 8,  // on an anchor that goes
    // No drawing is in progress and the pointer is on a path node with a neighbour missing on one
    // side, so a press goes on from there.
    PEN_CURSOR_CONTINUE = 9,
    PEN_CURSOR_CORNER = 10,  // on the active anchor, or the first one that closes
    // Over an object with no node or segment in reach, and after the path has been closed.
    PEN_CURSOR_IDLE = 11,
};

constexpr double kObjectReach = 4;   // internal units around an object's bounds
// Compared on each axis separately and in document inches, not pixels. A move of 0.015 in x and
// 0.015 in y is still a click, although the pointer has gone about 0.021 in all.
constexpr double kDragStart = 0.02;  // inches the pointer leaves the press point before a drag
constexpr int kNodeMarkHalf = 2;     // pixels
constexpr RENDER_FLAGS kDrawingFlags = RENDER_STROKE | RENDER_NODES | RENDER_SMALL_NODES;
constexpr const char* kDrawPathStep = "Draw path";

// In the unit HitTest and the distance comparisons expect. It is read anew on each call, so a
// changed preference counts from the next pointer event.
double PenTolerance() { return CQZ_Preferences::Global().node_hit_tolerance; }

// Besides turning points to 45 degrees, this decides in OnEnter whether the path is closed.
bool ConstrainOn() {
    return CQZ_MivoControlMatUI::IsShiftDown() || CQZ_Preferences::Global().draw_bez_constrain;
}

// Both coordinate pairs of a node to (x, y), internal units.
void SetNodePoint(PATH_NODE* node, double x, double y) {
    // The stored pair has to follow the working pair. A caller that moves nodes of a path this way
    // also calls MarkStoredChanged on it, as PlaceTrailing does.
    if (node == nullptr) return;
    node->x = node->storedX = x;
    node->y = node->storedY = y;
}

// Node and segment queries skip holes on shapes.
bool SkipsHoles(const CQZ_MivoObject* object) {
    return object->type == OBJECT_TYPE_SHAPE || object->type == 3;
}

// The first anchor of its path: no previous node, or only a leading handle.
bool IsFirstAnchor(const PATH_NODE* node) {
    // With nodes A, h1, h2, B the first anchor is A. With h0, A, h1, h2, B it is still A, because
    // h0 is a handle with nothing before it.
    return node->Prev() == nullptr ||
           (node->Prev()->IsControl() && node->Prev()->Prev() == nullptr);
}

// The topmost visible, unlocked object of the page under the point; of a
// text laid on a path, its path.
CQZ_MivoObject* ObjectUnderPen(PAGE_DATA* page, double x, double y) {
    if (page == nullptr || page->root == nullptr) return nullptr;
    // The reach is defined in internal units, while FindChildAt gets its point and reach in
    // inches.
    const double reach = kObjectReach / INTERNAL_UNITS_PER_INCH;
    CQZ_MivoObject* object = page->root->FindChildAt(x, y, nullptr, reach, reach, PICK_NONE);
    if (object != nullptr && object->children.size() == 2) {
        for (std::size_t i = 0; i < 2; ++i) {
            auto* text = dynamic_cast<CQZ_MivoObjectGroupText*>(object->children[i]);
            // The other one of exactly two children: text at index 0 gives child 1, text at index
            // 1 gives child 0.
            if (text != nullptr && text->textKind == TEXT_KIND_PATH) return object->children[1 - i];
        }
    }
    return object;
}

void RenderUnderView(CQZ_MivoControlMatUI& view, CQZ_MivoObject* object, RENDER_FLAGS flags) {
    cairo_t* target = view.screenSurface.context;
    if (object == nullptr || target == nullptr) return;
    // Save and restore keep the view transform from leaking into later drawing on the same
    // context, such as DrawMarker, which works in plain view pixels.
    cairo_save(target);
    view.ApplyViewTransform(&view.screenSurface);
    object->Render(&view.screenSurface, flags, nullptr, nullptr);
    cairo_restore(target);
}

void DrawMarker(CQZ_MivoControlMatUI& view, const PATH_NODE* node, double r, double g, double b,
                int half) {
    cairo_t* target = view.screenSurface.context;
    if (node == nullptr || target == nullptr) return;
    double vx = 0, vy = 0;
    // The position is converted to view pixels first and the shape drawn untransformed, so a
    // marker keeps its size at each zoom.
    view.DocumentToView(node->x / INTERNAL_UNITS_PER_INCH, node->y / INTERNAL_UNITS_PER_INCH, vx,
                        vy);
    cairo_save(target);
    cairo_set_source_rgb(target, r, g, b);
    if (node->IsControl()) {
        cairo_arc(target, vx, vy, half, 0, 2 * std::numbers::pi);
    } else {
        // The floor puts the square on whole pixels. With vx 10.7 and half 2 it runs from 8 to 12.
        cairo_rectangle(target, std::floor(vx) - half, std::floor(vy) - half, 2 * half, 2 * half);
    }
    cairo_fill(target);
    cairo_restore(target);
}

}  // namespace

// Defined here because destroying the unique_ptr to the undo action needs its complete type.
CQZ_MivoToolUI_Draw::~CQZ_MivoToolUI_Draw() = default;

CQZ_MivoObject* CQZ_MivoToolUI_Draw::ObjectInProgress() const {
    // While another tool is on top, the document's drawingObject is not consulted. The pointer
    // kept by OnSuspend is what OnResume writes back.
    if (suspended != nullptr) return suspended->object;
    PROJECT_DOCUMENT* document = Document();
    return document != nullptr ? document->drawingObject : nullptr;
}

// Null when a link in the chain is missing: document, drawing object, path list or current path.
// Callers use that as the test for a drawing in progress.
BEZIER_PATH* CQZ_MivoToolUI_Draw::CurrentPath() const {
    PROJECT_DOCUMENT* document = Document();
    CQZ_MivoObject* object = document != nullptr ? document->drawingObject : nullptr;
    CQZ_MivoPathList* list = object != nullptr ? object->GetOwnPathList() : nullptr;
    return list != nullptr ? list->currentPath : nullptr;
}

void CQZ_MivoToolUI_Draw::PointerPoint(double& x, double& y) const {
    double px = 0, py = 0;
    PointerPixels(px, py);
    x = y = 0;
    if (view == nullptr) return;
    // The hot spot offset is added in pixels before the conversion, so its size on screen does not
    // depend on the zoom. Without a view the result is (0, 0).
    view->ViewToDocument(px + view->hotspotX, py + view->hotspotY, x, y);
}

void CQZ_MivoToolUI_Draw::Constrain(double& x, double& y) const {
    BEZIER_PATH* path = CurrentPath();
    if (path == nullptr || path->activeNode == nullptr || !ConstrainOn()) return;
    // Node coordinates are internal units and the point is in inches, so the pivot is converted
    // before the two are combined. The point stays as it is when there is no active anchor.
    ConstrainTo45Degrees(path->activeNode->x / INTERNAL_UNITS_PER_INCH,
                         path->activeNode->y / INTERNAL_UNITS_PER_INCH, x, y);
}

void CQZ_MivoToolUI_Draw::PlaceTrailing(double x, double y) {
    BEZIER_PATH* path = CurrentPath();
    // When the active anchor is itself the last node there is no trailing segment, and moving the
    // last node would displace an anchor already placed.
    if (path == nullptr || path->activeNode == nullptr || path->nodes.back() == path->activeNode) {
        return;
    }
    PATH_NODE* end = path->nodes.back();
    SetNodePoint(end, x * INTERNAL_UNITS_PER_INCH, y * INTERNAL_UNITS_PER_INCH);
    // The handle before the end anchor is laid exactly on it, so the trailing segment has no curve
    // of its own at that end until the user drags.
    if (end->Prev() != nullptr && end->Prev()->IsControl()) {
        SetNodePoint(end->Prev(), end->x, end->y);
    }
    path->MarkStoredChanged();
}

template <typename Edit>
bool CQZ_MivoToolUI_Draw::DrawPathStep(Edit&& edit) {
    // Runs an edit that is complete within one event. Steps that last from press to release use
    // pendingAction instead. The edit must return false only if it left the path untouched,
    // because no undo step is added then.
    PROJECT_DOCUMENT* document = Document();
    if (document == nullptr || document->drawingObject == nullptr || workspace == nullptr) {
        return false;
    }
    std::unique_ptr<CQZ_UndoAction_Mivo> action =
        workspace->CreateUndoAction(CQZ_String::FromUtf8(kDrawPathStep), 0);
    if (action != nullptr) {
        // The item is made before the edit runs and committed after it. Moving either call across
        // the edit would leave the step without one of the two states. If no action could be
        // created, the edit still runs, without an undo step.
        action->BeginEdit(UNDO_EDIT_ITEMS);
        action->AddItem(
            std::make_unique<CQZ_UndoActionItem_Mivo_DrawBezierPath>(document->drawingObject));
    }
    if (!edit()) return false;  // the action is dropped: nothing changed
    if (action != nullptr) {
        action->CommitItems();
        action->EndEdit(UNDO_EDIT_ITEMS);
        workspace->AddUndoAction(std::move(action));
    }
    return true;
}

// Called with no drawing in progress. True means the press is used up. False with continued set
// means an existing path was taken up as the drawing, and false without it tells OnMouseDown to
// start a new path.
bool CQZ_MivoToolUI_Draw::PressOnObject(double x, double y, bool& continued) {
    continued = false;
    PROJECT_DOCUMENT* document = Document();
    PAGE_DATA* page = Page();
    CQZ_MivoObject* object = ObjectUnderPen(page, x, y);
    CQZ_MivoPathList* list = object != nullptr ? object->GetOwnPathList() : nullptr;
    if (list == nullptr) return false;
    PATH_NODE* node = nullptr;
    BEZIER_PATH* nodePath = nullptr;
    if (!object->locked) {
        double distance = 0;
        NODE_QUERY_FLAGS flags = NODES_SKIP_HANDLES;
        if (SkipsHoles(object)) flags = flags | NODES_SKIP_HOLES;
        node = list->HitTestPoint(x, y, flags, &distance, &nodePath);
    }
    if (node != nullptr) {
        // A node with neighbours on both sides is inside the path. With one missing it is an end,
        // and the path can be continued from it.
        if (node->Prev() != nullptr && node->Next() != nullptr) {
            if (SELECTION_SET* selection = Selection()) {
                // DeleteSelectedNodes works on the node selection, so nodes selected earlier have
                // to leave it or they would be deleted along with this one.
                selection->nodeSelection.ClearSelection();
                selection->nodeSelection.SelectNode(object, node, nodePath, NODE_SELECT_NONE);
                view->DeleteSelectedNodes();
            }
            return true;
        }
        list->ContinuePathAt(nodePath, node, false);
        document->drawingObject = object;
        // A count other than 0 stops the release from calling RemoveFirstSegment, which is meant
        // for a path started with PenStart. Here it would cut off a segment the path already had.
        document->continueDrawing = 1;
        continued = true;
        return false;
    }
    SEGMENT_HIT hit{};
    PATH_HIT_FLAGS flags = SkipsHoles(object) ? HIT_SKIP_HOLE : HIT_NONE;
    // HitTest takes internal units, while HitTestPoint and InsertNodeOnSegment take inches. Hence
    // the same x and y are scaled here and passed unscaled elsewhere.
    if (!list->HitTest(x * INTERNAL_UNITS_PER_INCH, y * INTERNAL_UNITS_PER_INCH, view->zoom, &hit,
                       PenTolerance(), flags)) {
        return false;
    }
    SetChangeCounter(0);
    std::unique_ptr<CQZ_UndoAction_Mivo> action =
        workspace->CreateUndoAction(CQZ_String::FromUtf8("Add node"), 0);
    // DrawPathStep needs a drawing object and there is none here, so this edit is enclosed in a
    // snapshot step. The insertion and the bounds refresh both belong between begin and end.
    if (action != nullptr) action->BeginEdit(UNDO_EDIT_SNAPSHOT);
    InsertNodeOnSegment(hit.path, x, y, hit.start, hit.end);
    list->RefreshBounds();
    if (action != nullptr) {
        action->EndEdit(UNDO_EDIT_SNAPSHOT);
        workspace->AddUndoAction(std::move(action));
    }
    view->RedrawView(MAT_REDRAW_NONE);
    return true;
}

// The point comes in already constrained. When the press closes the path, x and y are changed to
// the first anchor, and the caller starts the drag from there.
bool CQZ_MivoToolUI_Draw::PressOnDrawing(double& x, double& y) {
    PROJECT_DOCUMENT* document = Document();
    CQZ_MivoObject* object = document->drawingObject;
    CQZ_MivoPathList* list = object->GetOwnPathList();
    BEZIER_PATH* path = list != nullptr ? list->currentPath : nullptr;
    if (list == nullptr || path == nullptr) return false;
    const bool holes = SkipsHoles(object);
    if (!object->locked) {
        double distance = 0;
        // The last node is the trailing end that follows the pointer. Without skipping it, the
        // query would find it under nearly every press.
        NODE_QUERY_FLAGS flags = NODES_SKIP_HANDLES | NODES_SKIP_LAST;
        if (holes) flags = flags | NODES_SKIP_HOLES;
        BEZIER_PATH* nodePath = nullptr;
        PATH_NODE* node = list->HitTestPoint(x, y, flags, &distance, &nodePath);
        if (node != nullptr && distance < PenTolerance()) {
            // The active anchor is excluded, so a path with a single placed anchor cannot be
            // closed onto itself. That press falls through to the corner case below.
            if (IsFirstAnchor(node) && node != path->activeNode) {
                const PATH_NODE* first = list->paths.front()->FirstNode();
                double px = 0, py = 0, fx = 0, fy = 0;
                PointerPixels(px, py);
                view->DocumentToView(first->x / INTERNAL_UNITS_PER_INCH,
                                     first->y / INTERNAL_UNITS_PER_INCH, fx, fy);
                x = first->x / INTERNAL_UNITS_PER_INCH;
                y = first->y / INTERNAL_UNITS_PER_INCH;
                // The pixels still missing from the pointer to the anchor, cut to whole ones. With
                // the anchor at view x 100 and pointer plus hot spot at 97, the offset is 3.
                // DragHandle adds it, so the snap itself does not count as a drag.
                closeOffsetX = static_cast<std::int32_t>(std::trunc(fx - px - view->hotspotX));
                closeOffsetY = static_cast<std::int32_t>(std::trunc(fy - py - view->hotspotY));
                // The trailing end must lie on the first anchor before the release, which finishes
                // the step from where that end is.
                PlaceTrailing(x, y);
                closing = true;
                return false;
            }
            if (node == path->activeNode) {
                view->SetCursorKind(PEN_CURSOR_CORNER, false);
                // The edit reports success whatever SetNodeType returns, so this press adds an
                // undo step in either case.
                DrawPathStep([&] { return path->SetNodeType(node, NODE_CUSP) || true; });
            } else {
                view->SetCursorKind(PEN_CURSOR_REMOVE, false);
                if (nodePath != nullptr) {
                    DrawPathStep([&] {
                        const bool removed = RemovePathNode(*nodePath, node);
                        // Refreshed inside the edit, so the bounds are up to date before the step
                        // is committed.
                        list->RefreshBounds();
                        return removed;
                    });
                }
            }
            ShowDrawing();
            return true;
        }
    }
    SEGMENT_HIT hit{};
    // Segments are tested after anchors, because an anchor also lies on the segments that meet in
    // it. The last segment is left out since it ends at the pointer.
    PATH_HIT_FLAGS flags = HIT_SKIP_LAST_SEGMENT;
    if (holes) flags = flags | HIT_SKIP_HOLE;
    if (list->HitTest(x * INTERNAL_UNITS_PER_INCH, y * INTERNAL_UNITS_PER_INCH, view->zoom, &hit,
                      PenTolerance(), flags)) {
        view->SetCursorKind(PEN_CURSOR_ADD, false);
        DrawPathStep([&] {
            const bool inserted = InsertNodeOnSegment(hit.path, x, y, hit.start, hit.end);
            list->RefreshBounds();
            return inserted;
        });
        ShowDrawing();
        return true;
    }
    view->SetCursorKind(PEN_CURSOR_PLACE, false);
    // Moves the end to the constrained press point. A click without a drag places its anchor where
    // this end lies, not where the pointer is at the release.
    PlaceTrailing(x, y);
    return false;
}

bool CQZ_MivoToolUI_Draw::OnMouseDown(std::int32_t, std::int32_t, std::uint32_t) {
    PROJECT_DOCUMENT* document = Document();
    PAGE_DATA* page = Page();
    SELECTION_SET* selection = Selection();
    if (document == nullptr || page == nullptr || view == nullptr || drag == nullptr) return false;
    // The closing state belongs to one press. A leftover offset would shift the handle of the next
    // drag.
    closing = false;
    closeOffsetX = closeOffsetY = 0;
    hoveredObject = nullptr;
    double x = 0, y = 0;
    PointerPoint(x, y);

    bool created = false;
    if (document->drawingObject == nullptr) {
        document->continueDrawing = 0;
        bool continued = false;
        // Edits on an existing path finish within the press and start no drag.
        if (PressOnObject(x, y, continued)) return true;
        if (selection != nullptr) selection->Clear();
        if (!continued) {
            auto* shape = new CQZ_MivoObjectShape;
            shape->name = CQZ_String::FromUtf8("<path>");
            // If the page refuses the object it still belongs to this function and is deleted
            // here. The press counts as handled all the same.
            if (!page->AddObject(shape, ADD_OBJECT_NEXT_LAYER_COLOR, nullptr)) {
                delete shape;
                return true;
            }
            CQZ_MivoPathList* list = shape->GetOwnPathList();
            list->FinishPath(FINISH_PATH_NONE);
            auto* path = new BEZIER_PATH;
            list->AddPath(path);
            // CurrentPath and the later pointer events reach the new path through this pointer, so
            // it has to be set along with adding the path.
            list->currentPath = path;
            path->PenStart(x * INTERNAL_UNITS_PER_INCH, y * INTERNAL_UNITS_PER_INCH);
            list->RefreshBounds();
            if (workspace != nullptr) workspace->RefreshProperties(false);
            document->drawingObject = shape;
            created = true;
        }
        // A new path and a continued one both end up as the selection, which was cleared above.
        if (selection != nullptr) selection->Add(document->drawingObject, false, false);
    } else {
        // Constrained in the same way as in Hover, so the anchor lands where the preview showed
        // it.
        Constrain(x, y);
        if (PressOnDrawing(x, y)) return true;
    }

    pendingAction = workspace != nullptr
                        ? workspace->CreateUndoAction(CQZ_String::FromUtf8(kDrawPathStep), 0)
                        : nullptr;
    if (pendingAction != nullptr) {
        // The action stays open until OnMouseUp, so the anchor and the handles dragged out of it
        // form one step. Edits made by PressOnDrawing have returned before this point with steps
        // of their own.
        pendingAction->BeginEdit(UNDO_EDIT_ITEMS);
        // Only the first press of a new path adds an object, so only that step records the
        // addition.
        if (created) pendingAction->RecordAddLayer(document->drawingObject);
        pendingAction->AddItem(
            std::make_unique<CQZ_UndoActionItem_Mivo_DrawBezierPath>(document->drawingObject));
    }
    StartDrag(x, y, DRAG_PEN, nullptr);
    return true;
}

bool CQZ_MivoToolUI_Draw::OnMouseMove(std::int32_t, std::int32_t, std::uint32_t) {
    if (view == nullptr || drag == nullptr || Page() == nullptr) return false;
    double px = 0, py = 0;
    PointerPixels(px, py);
    // Drags of another kind, and moves with no button drag, go to Hover.
    if (drag->dragging && drag->kind == DRAG_PEN) {
        DragHandle(px, py);
    } else {
        Hover(px, py);
    }
    return false;
}

void CQZ_MivoToolUI_Draw::DragHandle(double x, double y) {
    BEZIER_PATH* path = CurrentPath();
    if (path == nullptr || view == nullptr) return;
    double px = 0, py = 0;
    view->ViewToDocument(x + view->hotspotX + closeOffsetX, y + view->hotspotY + closeOffsetY, px,
                         py);
    // One press makes one PenAddNode call: here when the drag begins, or in OnMouseUp when it
    // never did. The moved flag decides between them, and calling it in both would add a node too
    // many.
    if (!drag->moved) {
        if (std::fabs(px - drag->lastX) <= kDragStart && std::fabs(py - drag->lastY) <= kDragStart) {
            return;
        }
        // Once set, the threshold no longer applies, so a handle can be pulled back to within 0.02
        // inches of its anchor.
        drag->moved = true;
        path->PenAddNode(px * INTERNAL_UNITS_PER_INCH, py * INTERNAL_UNITS_PER_INCH, false);
    }
    if (path->nodes.size() >= 3) {
        PlaceTrailing(px, py);
        PATH_NODE* outgoing = path->activeNode != nullptr ? path->activeNode->Next() : nullptr;
        // The node after the active anchor is moved only if it is a handle. Otherwise it is an
        // anchor, which this drag must not shift.
        if (outgoing != nullptr && outgoing->IsControl()) {
            MovePathHandle(*path, outgoing, px * INTERNAL_UNITS_PER_INCH,
                           py * INTERNAL_UNITS_PER_INCH);
        }
        path->RefreshBounds();
    }
    drag->lastX = px;
    drag->lastY = py;
    ShowDrawing();
}

bool CQZ_MivoToolUI_Draw::OnMouseUp(std::int32_t, std::int32_t, std::uint32_t) {
    if (drag == nullptr || !drag->dragging || drag->kind != DRAG_PEN) return false;
    PROJECT_DOCUMENT* document = Document();
    CQZ_MivoObject* object = document != nullptr ? document->drawingObject : nullptr;
    CQZ_MivoPathList* list = object != nullptr ? object->GetOwnPathList() : nullptr;
    BEZIER_PATH* path = list != nullptr ? list->currentPath : nullptr;
    if (path != nullptr) {
        const bool dragged = drag->moved;
        if (!dragged) {
            const PATH_NODE* end = path->nodes.back();
            // A plain click starts the next trailing segment exactly on the end just placed, so it
            // has no length until the pointer moves.
            path->PenAddNode(end->x, end->y, false);
        }
        // True at the first release of a path begun with PenStart. Continued paths start at 1, and
        // each open release adds 1, so later releases skip this.
        if (document->continueDrawing == 0) path->RemoveFirstSegment();
        const bool closed = list->PenFinishStep(dragged, closing);
        auto complete = [&] {
            if (pendingAction == nullptr || workspace == nullptr) return;
            pendingAction->CommitItems();
            pendingAction->EndEdit(UNDO_EDIT_ITEMS);
            workspace->AddUndoAction(std::move(pendingAction));
        };
        if (closed) {
            view->SetCursorKind(PEN_CURSOR_IDLE, false);
            // Ending comes before committing here, so the default style is applied while the
            // action is still open. EndDrawing also clears drawingObject, so the document no
            // longer leads to the path afterwards.
            EndDrawing();
            complete();
        } else {
            complete();
            document->continueDrawing += 1;
            view->RedrawView(MAT_REDRAW_NO_OVERLAY);
        }
    }
    // Already empty if complete handed the action over. If there was no path, this drops the
    // unfinished step.
    pendingAction.reset();
    closing = false;
    closeOffsetX = closeOffsetY = 0;
    EndDrag(false);
    return false;
}

void CQZ_MivoToolUI_Draw::Hover(double x, double y) {
    PROJECT_DOCUMENT* document = Document();
    if (document == nullptr) return;
    double px = 0, py = 0;
    view->ViewToDocument(x + view->hotspotX, y + view->hotspotY, px, py);
    CQZ_MivoObject* drawing = document->drawingObject;
    if (drawing != nullptr) {
        Constrain(px, py);
        CQZ_MivoPathList* list = drawing->GetOwnPathList();
        BEZIER_PATH* path = list != nullptr ? list->currentPath : nullptr;
        if (path == nullptr) return;
        const bool holes = SkipsHoles(drawing);
        double distance = 0;
        NODE_QUERY_FLAGS flags = NODES_SKIP_HANDLES | NODES_SKIP_LAST;
        if (holes) flags = flags | NODES_SKIP_HOLES;
        PATH_NODE* node = drawing->locked ? nullptr : list->HitTestPoint(px, py, flags, &distance);
        SEGMENT_HIT hit{};
        PATH_HIT_FLAGS segmentFlags = HIT_SKIP_LAST_SEGMENT;
        if (holes) segmentFlags = segmentFlags | HIT_SKIP_HOLE;
        const PATH_NODE* active = path->activeNode;
        // The cases come in the same order as in PressOnDrawing: close, corner or remove, insert,
        // place. Keep both in step, or the cursor will announce something other than what the
        // press does.
        if (node != nullptr && distance < PenTolerance() && IsFirstAnchor(node) && node != active) {
            view->SetCursorKind(PEN_CURSOR_CORNER, false);
            PlaceTrailing(px, py);
        } else if (node != nullptr && distance < PenTolerance()) {
            view->SetCursorKind(node == active ? PEN_CURSOR_CORNER : PEN_CURSOR_REMOVE, false);
            if (active != nullptr) {
                // A press here would edit and place no anchor, so the trailing segment is
                // collapsed onto the active anchor and no line runs to the pointer.
                PlaceTrailing(active->x / INTERNAL_UNITS_PER_INCH,
                              active->y / INTERNAL_UNITS_PER_INCH);
            }
        } else if (list->HitTest(px * INTERNAL_UNITS_PER_INCH, py * INTERNAL_UNITS_PER_INCH,
                                 view->zoom, &hit, PenTolerance(), segmentFlags)) {
            view->SetCursorKind(PEN_CURSOR_ADD, false);
            if (active != nullptr) {
                PlaceTrailing(active->x / INTERNAL_UNITS_PER_INCH,
                              active->y / INTERNAL_UNITS_PER_INCH);
            }
        } else {
            view->SetCursorKind(PEN_CURSOR_PLACE, false);
            PlaceTrailing(px, py);
        }
        path->RecomputeBounds();
        markedNode = list->FindNodeAt(px, py, NODES_SKIP_SELECTED | NODES_SKIP_HANDLES);
        // Restoring the stored picture wipes the previous trailing segment and marker. The drawing
        // and the marker go on top, and Present comes last.
        RestoreBackBuffer(*view);
        RenderUnderView(*view, drawing, kDrawingFlags);
        DrawMarker(*view, markedNode, 1, 1, 1, kNodeMarkHalf);
        view->DrawRulerMarks(false);
        view->Present();
        return;
    }

    CQZ_MivoObject* object = ObjectUnderPen(Page(), px, py);
    CQZ_MivoPathList* list = object != nullptr ? object->GetOwnPathList() : nullptr;
    PATH_NODE* node = nullptr;
    bool onSegment = false;
    if (list != nullptr) {
        node = list->FindNodeAt(px, py, NODES_SKIP_HANDLES);
        if (node != nullptr) {
            // The same end test as in PressOnObject, so the cursor tells continuing from deleting
            // before the press.
            view->SetCursorKind(node->Next() == nullptr || node->Prev() == nullptr
                                    ? PEN_CURSOR_CONTINUE
                                    : PEN_CURSOR_REMOVE,
                                false);
        } else {
            SEGMENT_HIT hit{};
            onSegment = list->HitTest(px * INTERNAL_UNITS_PER_INCH, py * INTERNAL_UNITS_PER_INCH,
                                      view->zoom, &hit, PenTolerance(),
                                      SkipsHoles(object) ? HIT_SKIP_HOLE : HIT_NONE);
            view->SetCursorKind(onSegment ? PEN_CURSOR_ADD : PEN_CURSOR_IDLE, false);
        }
    }
    if (node != nullptr || onSegment) {
        hoveredObject = object;
        markedNode = node;
        ShowObjectImage(*view, object);
        DrawMarker(*view, node, 0, 0, 1, kNodeMarkHalf + 1);
        view->Present();
    } else if (hoveredObject != nullptr) {
        view->SetCursorKind(PEN_CURSOR_PLACE, false);
        ForgetHoveredObject();
        ShowObjectImage(*view, nullptr);
    }
}

void CQZ_MivoToolUI_Draw::ForgetHoveredObject() {
    // Both are borrowed pointers, so they have to be dropped when an object may be deleted or the
    // drawing ends.
    hoveredObject = nullptr;
    markedNode = nullptr;
}

void CQZ_MivoToolUI_Draw::ShowDrawing() {
    PROJECT_DOCUMENT* document = Document();
    if (view == nullptr || document == nullptr) return;
    // The order matters: the restored buffer would cover anything drawn before it.
    RestoreBackBuffer(*view);
    RenderUnderView(*view, document->drawingObject, kDrawingFlags);
    view->DrawRulerMarks(false);
    view->Present();
}

bool CQZ_MivoToolUI_Draw::OnModifierKeys(std::uint32_t mask) {
    // A stack of two or more means a tool is already pushed, so repeated key events do not push
    // another one.
    if ((mask & 8) == 0 || view == nullptr || view->toolStack.size() >= 2) return false;
    view->PushNodeTool();
    return true;
}

void CQZ_MivoToolUI_Draw::OnEnter() {
    FinishDrawing(ConstrainOn());
}

void CQZ_MivoToolUI_Draw::FinishDrawing(bool close) {
    PROJECT_DOCUMENT* document = Document();
    if (document == nullptr) return;
    if (CQZ_MivoObject* object = document->drawingObject) {
        CQZ_MivoPathList* list = object->GetOwnPathList();
        if (list != nullptr) {
            if (suspended != nullptr) {
                // With another tool on top of the pen, the last segment is kept and the wish to
                // close is ignored.
                list->FinishPath(FINISH_PATH_KEEP_SEGMENT);
            } else {
                list->FinishPath(close ? FINISH_PATH_CLOSE : FINISH_PATH_NONE);
            }
        }
        // Counted after FinishPath, which settles what becomes of the trailing segment. One click
        // followed by Enter leaves a single anchor, and the object goes.
        if (list == nullptr || list->CountAnchorPoints() < 2) {
            // The selection must let go of the object before the page deletes it.
            if (SELECTION_SET* selection = Selection()) selection->Clear();
            PAGE_DATA* page = object->page != nullptr ? object->page : Page();
            // The page takes the object (a group path as a whole) with the
            // containers it leaves empty.
            if (page != nullptr) page->DeleteObject(object, nullptr, nullptr);
            // Cleared before EndDrawing, which would otherwise apply the default style to a
            // deleted object.
            document->drawingObject = nullptr;
            ForgetHoveredObject();
        }
    }
    EndDrawing();
}

void CQZ_MivoToolUI_Draw::EndDrawing() {
    PROJECT_DOCUMENT* document = Document();
    if (document == nullptr) return;
    if (CQZ_MivoObject* object = document->drawingObject) {
        // The style needs drawingObject, so it is applied before the pointer is cleared below.
        if (const STYLE_RECORD* style = GetDefaultStyle()) {
            style->ApplyStrokeTo(object);
            style->ApplyFillTo(object);
        }
    }
    ForgetHoveredObject();
    document->drawingObject = nullptr;
    document->continueDrawing = 0;
    if (view != nullptr) view->RedrawView(MAT_REDRAW_NONE);
    if (workspace != nullptr) workspace->RefreshProperties(false);
    // When the drawing ends in the middle of a press, the release that follows finds no pen drag
    // and does nothing.
    if (drag != nullptr && drag->dragging) EndDrag(false);
}

void CQZ_MivoToolUI_Draw::ArrowNudge(double dx, double dy) {
    // In internal units: the left arrow moves the anchor by -1, with Shift by -10.
    const double step = CQZ_MivoControlMatUI::IsShiftDown() ? 10 : 1;
    NudgeActiveAnchor(dx * step, dy * step);
}

void CQZ_MivoToolUI_Draw::NudgeActiveAnchor(double dx, double dy) {
    BEZIER_PATH* path = CurrentPath();
    if (path == nullptr || path->activeNode == nullptr) return;
    // One undo step, so that a later undo of a snapshot step cannot revert
    // the nudge unseen.
    DrawPathStep([&] {
        path->PenMoveActiveNode(dx, dy);
        return true;
    });
    ShowDrawing();
}

bool CQZ_MivoToolUI_Draw::SetActiveNodeType(int type) {
    BEZIER_PATH* path = CurrentPath();
    if (path == nullptr || path->activeNode == nullptr || path->activeNode->nodeType == type) {
        return false;
    }
    return DrawPathStep([&] { return path->SetNodeType(path->activeNode, type); });
}

void CQZ_MivoToolUI_Draw::OnSuspend() {
    // Keeps the tool alive while another one is on top. Release at the end of OnResume is the
    // counterpart.
    Retain();
    // Created even without a drawing, because OnResume takes its presence as the sign that there
    // is a suspension to undo.
    suspended = std::make_unique<SUSPENDED_DRAWING>();
    PROJECT_DOCUMENT* document = Document();
    suspended->object = document != nullptr ? document->drawingObject : nullptr;
    CQZ_MivoPathList* list =
        suspended->object != nullptr ? suspended->object->GetOwnPathList() : nullptr;
    if (list != nullptr && !list->paths.empty()) {
        // Hides the trailing segment while the other tool works. OnResume clears the same bit.
        list->paths.front()->drawState |= kDrawStateTrailingHidden;
    }
}

void CQZ_MivoToolUI_Draw::OnResume() {
    if (suspended == nullptr) return;
    PROJECT_DOCUMENT* document = Document();
    if (document != nullptr) {
        // The object was removed in the meantime, so the kept pointer must not be used again. The
        // flag is reset once it has been taken into account.
        if (document->drawObjectRemoved != 0) {
            suspended->object = nullptr;
            document->drawObjectRemoved = 0;
        }
        document->drawingObject = suspended->object;
        CQZ_MivoPathList* list =
            suspended->object != nullptr ? suspended->object->GetOwnPathList() : nullptr;
        if (list != nullptr && !list->paths.empty() && !list->paths.front()->nodes.empty()) {
            BEZIER_PATH* first = list->paths.front();
            first->drawState &= ~kDrawStateTrailingHidden;
            PATH_NODE* last = first->LastNode();
            BEZIER_PATH* path = first;
            list->currentPath = path;
            // Walks back from the end over the expected layout anchor, h1, h2, last. If any of
            // these is missing or of the wrong kind, there is no trailing segment to restore.
            PATH_NODE* h2 = last->Prev();
            PATH_NODE* h1 = h2 != nullptr ? h2->Prev() : nullptr;
            PATH_NODE* anchor = h1 != nullptr ? h1->Prev() : nullptr;
            if (h2 != nullptr && h2->IsControl() && h1 != nullptr && h1->IsControl() &&
                anchor != nullptr && !anchor->IsControl()) {
                // Copied before RemoveLastSegment, since these three nodes go with the segment.
                const POINT_2D c1 = h1->Position(), c2 = h2->Position(), end = last->Position();
                path->activeNode = anchor;
                path->RemoveLastSegment();
                // The page surface is rendered while the trailing segment is off the path.
                // Otherwise its old position would stay in the picture beneath the moving one.
                if (view != nullptr) view->RenderObjects(&view->pageSurface, MAT_RENDER_ALL);
                path->PenAppendCurve(c1.x, c1.y, c2.x, c2.y, end.x, end.y);
                anchor->selected = 1;
            } else {
                // The trailing segment is gone (its handles were removed):
                // a new one starts on the last anchor.
                path->activeNode = last;
                path->PenAddNode(last->x, last->y, false);
            }
            path->RecomputeBounds();
            // Keeps the count above 0, so the next release does not remove the path's first
            // segment.
            document->continueDrawing += 1;
        } else {
            document->drawingObject = nullptr;
        }
    }
    // Release comes last, because it may give up the final reference to the tool, and no member
    // may be touched after that.
    suspended.reset();
    Release();
}
