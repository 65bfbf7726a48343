// The selection tool: press, drag, release, hover, keys and double click.
#include "tools/select/arrow_tool.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "editing/copy/copy_buffer.h"
#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "foundation/prefs/preferences.h"
#include "foundation/text/wide_string.h"
#include "geometry/units.h"
#include "matview/view/mat_view.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/document/tool_data.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "model/object/object_types.h"
#include "model/object/pick_flags.h"
#include "model/text/group_text.h"
#include "tools/base/back_buffer.h"
#include "tools/base/band_overlay.h"
#include "tools/base/drag_state.h"
#include "tools/base/tool_workspace.h"
#include "tools/select/object_under_point.h"
#include "tools/select/selection_handles.h"
#include "tools/text/text_kinds.h"

namespace {

// Selects objects and moves, scales, rotates or skews them by dragging. A press tries the
// selection's handles, then the object under the pointer, then starts a rubber band; the drag kind
// chosen there decides what later moves and the release do. For a transform, BeginTransformDrag
// stores the reference values, DragTransform combines the kind with handleMode to pick the
// operation, and FinishTransform closes it. Release and Escape share the finishing methods and
// call EndDrag after them, because those methods still read the drag state.
constexpr std::int32_t kCursorSelect = 1;
constexpr std::int32_t kCursorOverObject = 14;
// The move flag passed while Alt is held (the view accepts it and changes
// nothing for it).
constexpr std::int32_t kMoveDuplicate = 0x800;

double Degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

// Shift held while rotating: the angle (the press angle minus the pointer's
// angle, degrees) snaps towards zero to a multiple of angle_constrain; the
// pointer offset (dx, dy) from the centre is turned to give that angle.
void ConstrainRotation(double pressAngle, double& dx, double& dy) {
    // At least 1, so a preference of 0 cannot divide by zero below.
    const int step = std::max(1, static_cast<int>(CQZ_Preferences::Global().angle_constrain));
    const double angle = pressAngle - Degrees(std::atan2(dy, dx));
    // The cast and the integer division both cut towards zero: with a step of 15, 37.9 becomes 37
    // / 15 * 15 = 30, and -37.9 becomes -30.
    const double snapped = static_cast<double>(static_cast<int>(angle) / step * step);
    // The distance from the centre is kept but never falls below 1, so a pointer exactly on the
    // centre still gives a direction.
    const double length = std::max(std::hypot(dx, dy), 1.0);
    // Undoes the subtraction above: with a press angle of 90 and a snapped angle of 30, the offset
    // must point to 60 degrees.
    const double direction = (pressAngle - snapped) * std::numbers::pi / 180.0;
    dx = length * std::cos(direction);
    dy = length * std::sin(direction);
}

}  // namespace

// The bounds come in internal units, are divided down to inches and then converted corner by
// corner to view pixels. The width and height are the differences of the converted corners. On
// false, which a missing view also gives, frame is left unwritten, so callers must test the result
// before using it.
bool CQZ_MivoToolUI_Arrow::SelectionFrame(double frame[4]) const {
    SELECTION_SET* selection = Selection();
    if (selection == nullptr || selection->GetObjects().empty() || view == nullptr) return false;
    BOX_2D box{0, 0, 0, 0};
    selection->GetBounds(box, SELECTION_BOUNDS_ALL);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    view->DocumentToView(box.x0 / INTERNAL_UNITS_PER_INCH, box.y0 / INTERNAL_UNITS_PER_INCH, x0,
                         y0);
    view->DocumentToView(box.x1 / INTERNAL_UNITS_PER_INCH, box.y1 / INTERNAL_UNITS_PER_INCH, x1,
                         y1);
    frame[0] = x0;
    frame[1] = y0;
    frame[2] = x1 - x0;
    frame[3] = y1 - y0;
    return true;
}

// Makes the same choice as ResetHandleMode, and redraws so that the view shows it at once.
void CQZ_MivoToolUI_Arrow::ApplyOptions() {
    handleMode = CQZ_Preferences::Global().grip_mode == 1 ? HANDLE_MODE_SCALE : HANDLE_MODE_BASIC;
    if (view != nullptr) view->RedrawView(MAT_REDRAW_NONE);
}

// Runs at the start of a press and at the end of FinishTransform, so the rotate mode that a press
// can switch on lasts for that one drag.
void CQZ_MivoToolUI_Arrow::ResetHandleMode() {
    handleMode = CQZ_Preferences::Global().grip_mode == 1 ? HANDLE_MODE_SCALE : HANDLE_MODE_BASIC;
}

// --- Press -------------------------------------------------------------------------------

bool CQZ_MivoToolUI_Arrow::OnMouseDown(std::int32_t, std::int32_t, std::uint32_t) {
    PAGE_DATA* page = Page();
    SELECTION_SET* selection = Selection();
    if (page == nullptr || selection == nullptr || view == nullptr) return true;
    // Must come before PressHandle, which may change the mode to rotate; a reset after it would
    // lose that.
    ResetHandleMode();
    double px = 0, py = 0;
    PointerPixels(px, py);
    double x = 0, y = 0;
    view->ViewToDocument(px, py, x, y);

    // Handles go first, so a handle lying over an object wins. The callee's names are the other
    // way round: its x and y are the pixels, its px and py the document point.
    if (PressHandle(px, py, x, y)) return false;

    if (CQZ_MivoObject* object = FindObjectUnderPoint(page, selection, x, y, SEARCH_PRESS)) {
        // A press on an object that is already selected leaves the selection alone, so that a drag
        // can move several objects together. Only an unselected one replaces the selection, or
        // joins it with Shift.
        if (!object->IsSelected()) {
            if (!CQZ_MivoControlMatUI::IsShiftDown()) selection->Clear();
            selection->Add(object, true, false);
            if (workspace != nullptr) workspace->OnSelectionChanged(selection, true);
        }
        // Tells this press from one on the top left handle, which also drags as DRAG_MOVE but
        // scales or rotates in advanced mode.
        bodyPress = true;
        BeginTransformDrag(DRAG_MOVE, MAT_GRIP_NONE, x, y);
        return false;
    }

    // A press on empty ground clears the selection at once, with or without Shift. The workspace
    // hears of it only when something had been selected.
    if (!selection->GetObjects().empty()) {
        selection->Clear();
        if (workspace != nullptr) workspace->OnSelectionChanged(selection, false);
    }
    ShowObjectImage(*view, nullptr);
    StartDrag(x, y, DRAG_BAND, nullptr);
    return true;
}

bool CQZ_MivoToolUI_Arrow::PressHandle(double x, double y, double px, double py) {
    SELECTION_SET* selection = Selection();
    if (selection == nullptr) return false;
    selection->PushOwnerTransforms();
    double frame[4];
    if (!SelectionFrame(frame)) return false;
    const std::int32_t gripMode = CQZ_Preferences::Global().grip_mode == 1 ? 1 : 0;
    bool inZone = false;
    const std::int32_t handle =
        HitTestSelectionHandles(frame[0], frame[1], frame[2], frame[3], gripMode, x, y, inZone);
    if (handle == MAT_GRIP_NONE) return false;
    // Set before BeginTransformDrag, which looks at the mode to decide whether it needs a pivot
    // and a press angle.
    if (inZone) handleMode = HANDLE_MODE_ROTATE;
    // A selection without width cannot be dragged wider, nor one without
    // height higher; the press is taken all the same.
    if ((handle == MAT_GRIP_MIDDLE_RIGHT && frame[2] == 0) ||
        (handle == MAT_GRIP_BOTTOM_MIDDLE && frame[3] == 0)) {
        return true;
    }
    bodyPress = false;
    BeginTransformDrag(HandleDragKind(handle), handle, px, py);
    return true;
}

void CQZ_MivoToolUI_Arrow::BeginTransformDrag(std::int32_t kind, std::int32_t handle, double px,
                                              double py) {
    SELECTION_SET* selection = Selection();
    PAGE_DATA* page = Page();
    if (selection == nullptr || page == nullptr || view == nullptr || drag == nullptr) return;
    double centerX = 0, centerY = 0, angle = 0;
    // True for every handle in rotate mode, the skewing side handles included, and for two corners
    // in basic mode. It must agree with the cases of DragTransform that call rotate: they use the
    // centre stored here, which otherwise stays (0, 0).
    const bool rotates = handleMode == HANDLE_MODE_ROTATE ||
                         (handleMode == HANDLE_MODE_BASIC &&
                          (handle == MAT_GRIP_TOP_RIGHT || handle == MAT_GRIP_BOTTOM_LEFT));
    if (rotates) {
        double cx = 0, cy = 0;
        selection->GetCenter(cx, cy);
        selection->SetPivot(cx, cy);
        // The pivot is set in document coordinates, but the angle is measured in view pixels, like
        // the pointer offsets during the drag. A pointer 50 pixels beyond the centre in both x and
        // y gives 45 degrees.
        view->DocumentToView(cx, cy, centerX, centerY);
        double mx = 0, my = 0;
        PointerPixels(mx, my);
        angle = Degrees(std::atan2(my - centerY, mx - centerX));
    }
    ShowObjectImage(*view, nullptr);

    double width = 0, height = 0, left = 0, top = 0;
    selection->GetSize(width, height);
    selection->GetPosition(left, top);
    startWidth = width;
    startHeight = height;
    selection->BeginTransform();

    std::unique_ptr<CQZ_UndoAction_Mivo> action;
    // Without a workspace the action stays null and the drag runs without an undo step.
    if (workspace != nullptr) {
        const char* name = handle == MAT_GRIP_NONE ? "Move object" : HandleUndoName(handle);
        action = workspace->CreateUndoAction(CQZ_String::FromUtf8(name), 0);
    }
    StartDrag(px, py, kind, std::move(action));
    // The distance from the pointer to the selection's position, added back at each move so that
    // the selection does not jump to the pointer. With the left edge at 2 and a press at 3 the
    // offset is -1, and a pointer at 5 puts the edge at 4.
    drag->offsetX = left - px;
    drag->offsetY = top - py;
    drag->centerX = centerX;
    drag->centerY = centerY;
    drag->angle = angle;
    // The view's live transforms keep proportions to the start size and
    // measure the rotation from the press angle.
    view->scaleRefX = startWidth;
    view->scaleRefY = startHeight;
    view->rotationStart = angle;
}

// --- Moves -------------------------------------------------------------------------------

bool CQZ_MivoToolUI_Arrow::OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t) {
    if (view == nullptr || drag == nullptr) return false;
    const std::int32_t kind = drag->kind;
    // No button drag is running, so the move only updates the cursor and the highlighted object.
    if (kind == DRAG_NONE) {
        Hover(x + view->hotspotX, y + view->hotspotY);
        return false;
    }
    double qx = 0, qy = 0;
    PointerInches(qx, qy);
    if (kind == DRAG_BAND) {
        DragBand(qx, qy);
        return false;
    }
    if (kind < DRAG_MOVE || kind > DRAG_HANDLE_LAST) return false;
    // Nothing is transformed until the pointer has left the press point, so a plain click changes
    // nothing. Once moved is set the test is skipped, and going back to the press point puts the
    // objects back as well.
    if (!drag->moved) {
        if (qx == drag->startX && qy == drag->startY) return true;
        drag->moved = true;
    }
    DragTransform(qx, qy);
    return true;
}

// Each helper passes values measured from the press or from the centre, not from the previous
// move, so one call describes the whole drag so far. The modifier keys are read afresh each time
// and can be pressed or let go during the drag.
void CQZ_MivoToolUI_Arrow::DragTransform(double qx, double qy) {
    const bool shift = CQZ_MivoControlMatUI::IsShiftDown();
    const bool alt = CQZ_MivoControlMatUI::IsAltDown();
    const double sx = drag->startX, sy = drag->startY;
    auto move = [&](std::int32_t flags) {
        view->MoveSelectionTo(qx + drag->offsetX, qy + drag->offsetY, flags);
    };
    // A positive dx or dy means growth, whichever side is dragged. Left and top handles therefore
    // pass start minus pointer: pressed at 3 and dragged to 1, a left handle gives +2, while a
    // right handle passes pointer minus start.
    auto resize = [&](double dx, double dy, std::int32_t flag) {
        view->ResizeSelection(0, 0, dx, dy, shift, flag | (alt ? MAT_HANDLE_CENTERED : 0));
    };
    auto rotate = [&](std::int32_t flags) {
        double mx = 0, my = 0;
        PointerPixels(mx, my);
        double dx = mx - drag->centerX, dy = my - drag->centerY;
        // Changes dx and dy in place, so the view receives an offset that already has the snapped
        // angle.
        if (shift) ConstrainRotation(drag->angle, dx, dy);
        view->RotateSelectionDrag(dx, dy, flags);
    };
    const bool basic = handleMode == HANDLE_MODE_BASIC;
    const bool scale = handleMode == HANDLE_MODE_SCALE;
    switch (drag->kind) {
    case DRAG_MOVE:
        // A drag by the body moves in every mode. The top left handle moves in basic mode, scales
        // in scale mode and rotates otherwise.
        if (bodyPress || basic) {
            move(MAT_MOVE_X | MAT_MOVE_Y | (shift ? MAT_MOVE_45_DEGREES : 0) |
                 (alt ? kMoveDuplicate : 0));
        } else if (scale) {
            resize(sx - qx, sy - qy, MAT_HANDLE_TOP_LEFT);
        } else {
            rotate(MAT_ROTATE);
        }
        break;
    case HandleDragKind(MAT_GRIP_TOP_MIDDLE):
        // In basic mode this handle moves the selection along one axis only; the middle left
        // handle does the same for the other axis.
        if (basic)
            move(MAT_MOVE_Y);
        else if (scale)
            resize(0, sy - qy, MAT_HANDLE_TOP_MIDDLE);
        else
            rotate(MAT_SKEW_HORIZONTAL);
        break;
    case HandleDragKind(MAT_GRIP_TOP_RIGHT):
        // Basic and rotate mode both end in the rotation here, as at the bottom left corner.
        if (scale)
            resize(qx - sx, sy - qy, MAT_HANDLE_TOP_RIGHT);
        else
            rotate(MAT_ROTATE);
        break;
    case HandleDragKind(MAT_GRIP_MIDDLE_RIGHT):
        // The right and bottom handles resize in basic mode too, so only rotate mode needs to be
        // singled out here and in the next two cases.
        if (handleMode == HANDLE_MODE_ROTATE)
            rotate(MAT_SKEW_VERTICAL);
        else
            resize(qx - sx, 0, MAT_HANDLE_MIDDLE_RIGHT);
        break;
    case HandleDragKind(MAT_GRIP_BOTTOM_RIGHT):
        if (handleMode == HANDLE_MODE_ROTATE)
            rotate(MAT_ROTATE);
        else
            resize(qx - sx, qy - sy, MAT_HANDLE_BOTTOM_RIGHT);
        break;
    case HandleDragKind(MAT_GRIP_BOTTOM_MIDDLE):
        if (handleMode == HANDLE_MODE_ROTATE)
            rotate(MAT_SKEW_HORIZONTAL);
        else
            resize(0, qy - sy, MAT_HANDLE_BOTTOM_MIDDLE);
        break;
    case HandleDragKind(MAT_GRIP_BOTTOM_LEFT):
        if (scale)
            resize(sx - qx, qy - sy, MAT_HANDLE_BOTTOM_LEFT);
        else
            rotate(MAT_ROTATE);
        break;
    case HandleDragKind(MAT_GRIP_MIDDLE_LEFT):
        if (basic)
            move(MAT_MOVE_X);
        else if (scale)
            resize(sx - qx, 0, MAT_HANDLE_MIDDLE_LEFT);
        else
            rotate(MAT_SKEW_VERTICAL);
        break;
    default: break;
    }
}

void CQZ_MivoToolUI_Arrow::DragBand(double qx, double qy) {
    // The drag takes in the new point first, because the corners drawn below, and the rectangle
    // that FinishBand selects with, are worked out from it.
    FollowBand(*drag, qx, qy, CQZ_MivoControlMatUI::IsSpaceDown());
    double corners[4];
    BandCorners(*view, *drag, corners);
    DrawBandOverlay(*view, drag->band, corners[0], corners[1], corners[2], corners[3]);
    ShowPointerPosition();
}

// --- Release and Escape ------------------------------------------------------------------

bool CQZ_MivoToolUI_Arrow::OnMouseUp(std::int32_t, std::int32_t, std::uint32_t) {
    if (view == nullptr || drag == nullptr) return true;
    // A capture mode set on the view takes precedence over the drag's own kind.
    const std::int32_t kind = view->captureMode != 0 ? view->captureMode : drag->kind;
    if (kind == DRAG_BAND) {
        FinishBand(CQZ_MivoControlMatUI::IsShiftDown());
    } else if (kind >= DRAG_MOVE && kind <= DRAG_HANDLE_LAST) {
        FinishTransform(true);
    }
    if (SELECTION_SET* selection = Selection()) selection->transformInProgress = false;
    // Comes last: FinishBand and FinishTransform still need the drag's points, kind and undo
    // action.
    EndDrag(false);
    return true;
}

void CQZ_MivoToolUI_Arrow::CancelDrag() {
    if (drag == nullptr) return;
    const std::int32_t kind = drag->kind;
    // Escape does not discard a rubber band; it selects what the band covers, just as a release
    // does.
    if (kind == DRAG_BAND) {
        FinishBand(CQZ_MivoControlMatUI::IsShiftDown());
    } else if (kind >= DRAG_MOVE && kind <= DRAG_HANDLE_LAST) {
        // Dropped before FinishTransform, which then finds no action there and commits no undo
        // step. The objects go back to their start state before the panel is updated and the view
        // redrawn.
        if (view != nullptr) view->dragFeedback.reset();
        if (SELECTION_SET* selection = Selection()) selection->RestoreTransform();
        if (workspace != nullptr) workspace->UpdatePropertiesPanel();
        FinishTransform(false);
    }
    if (kind != DRAG_NONE) EndDrag(false);
    if (SELECTION_SET* selection = Selection()) selection->transformInProgress = false;
}

void CQZ_MivoToolUI_Arrow::FinishBand(bool overlap) {
    // Done before the checks below, so the band leaves the screen even when there is nothing to
    // select from.
    EraseBandOverlay(*view, drag->band);
    PAGE_DATA* page = Page();
    SELECTION_SET* selection = Selection();
    if (page == nullptr || selection == nullptr || page->root == nullptr) return;
    // A band can be drawn in any direction, so its corners are put in order: from (5, 4) to (2, 6)
    // gives left 2, top 4, width 3 and height 2.
    const double left = std::min(drag->startX, drag->lastX);
    const double top = std::min(drag->startY, drag->lastY);
    const double width = std::fabs(drag->lastX - drag->startX);
    const double height = std::fabs(drag->lastY - drag->startY);
    // The band's result replaces the selection. Shift does not add to it here; it arrives as
    // overlap and picks the PICK_OVERLAP test.
    selection->Clear();
    page->root->SelectInRectangle(left, top, width, height, selection,
                                  overlap ? PICK_OVERLAP : PICK_NONE);
    ShowObjectImage(*view, nullptr);
    if (workspace != nullptr) workspace->OnSelectionChanged(selection, false);
}

void CQZ_MivoToolUI_Arrow::FinishTransform(bool release) {
    SELECTION_SET* selection = Selection();
    if (selection == nullptr || view == nullptr) return;
    // True for a drag by the body in any mode and for the top left handle in basic mode; the same
    // handle in scale or rotate mode is not a move.
    const bool plainMove =
        drag->kind == DRAG_MOVE && (handleMode == HANDLE_MODE_BASIC || bodyPress);
    // Out of the drag's display state.
    selection->SetHighlight(0);
    // Alt counts as it is at the release, so it can be pressed or let go at any time before. A
    // cancelled drag never duplicates.
    if (release && plainMove && CQZ_MivoControlMatUI::IsAltDown()) {
        DuplicateMovedObjects();
    } else {
        selection->RefreshAttachments(plainMove ? REBUILD_STONES_MOVE_ONLY : REBUILD_NONE);
        // The cast gives null when no undo action is attached, as after Escape, and nothing is
        // recorded. Otherwise the items must be recorded before they are committed and the drag
        // hands the step over.
        if (auto* action = dynamic_cast<CQZ_UndoAction_Mivo*>(view->dragFeedback.get())) {
            selection->RecordTransformItems(*action);
            action->CommitItems();
            drag->CommitUndo();
        }
    }
    view->RedrawView(MAT_REDRAW_NONE);
    double x = 0, y = 0;
    PointerInches(x, y);
    // The objects may have moved under a pointer that now stands still, so the highlight is looked
    // up anew instead of waiting for the next move.
    hoveredObject = FindObjectUnderPoint(Page(), selection, x, y, SEARCH_RELEASE);
    ShowObjectImage(*view, hoveredObject);
    if (workspace != nullptr) workspace->RefreshProperties(false);
    ResetHandleMode();
}

void CQZ_MivoToolUI_Arrow::DuplicateMovedObjects() {
    SELECTION_SET* selection = Selection();
    PAGE_DATA* page = Page();
    COPY_BUFFER copies;
    // The order matters: the copies are taken while the objects stand at the dragged place, and
    // only then do the originals go back. An object dragged from 1 to 4 leaves its copy at 4 and
    // returns to 1 itself.
    copies.CopySelection(selection);
    selection->RestoreTransform();
    SetChangeCounter(0);
    std::unique_ptr<CQZ_UndoAction_Mivo> paste;
    if (workspace != nullptr) paste = workspace->CreateUndoAction(CQZ_String::FromUtf8("Paste"), 0);
    if (paste != nullptr) paste->BeginEdit(UNDO_EDIT_ITEMS);
    copies.Paste(page, false, paste.get(), nullptr);
    // An action exists only if there was a workspace to create it, so workspace needs no check of
    // its own here.
    if (paste != nullptr) {
        paste->CommitItems();
        paste->EndEdit(UNDO_EDIT_ITEMS);
        workspace->AddUndoAction(std::move(paste));
    }
    // The drag's own "Move object" action is dropped by EndDrag.
    copies.Free();
}

// --- Hover -------------------------------------------------------------------------------

void CQZ_MivoToolUI_Arrow::Hover(double x, double y) {
    PAGE_DATA* page = Page();
    SELECTION_SET* selection = Selection();
    if (page == nullptr || selection == nullptr) return;
    // Only advanced mode shows handle cursors; in basic mode the search goes straight to the
    // objects.
    if (CQZ_Preferences::Global().grip_mode == 1) {
        double frame[4];
        if (SelectionFrame(frame)) {
            bool inZone = false;
            const std::int32_t handle =
                HitTestSelectionHandles(frame[0], frame[1], frame[2], frame[3], 1, x, y, inZone);
            if (handle != MAT_GRIP_NONE) {
                // PressHandle starts no drag for these two handles when the selection has no width
                // or height, so the cursor is left as it was. The return still keeps objects
                // beneath the handle from being highlighted.
                const bool thin = (handle == MAT_GRIP_MIDDLE_RIGHT && frame[2] == 0) ||
                                  (handle == MAT_GRIP_BOTTOM_MIDDLE && frame[3] == 0);
                if (!thin) view->SetCursorKind(HandleCursorKind(handle, inZone), false);
                return;
            }
        }
    }
    double dx = 0, dy = 0;
    view->ViewToDocument(x, y, dx, dy);
    CQZ_MivoObject* object = FindObjectUnderPoint(page, selection, dx, dy, SEARCH_PRESS);
    if (object != nullptr) {
        view->SetCursorKind(kCursorOverObject, false);
        // The image is renewed only when the pointer reaches another object, not at each move over
        // the same one.
        if (object != hoveredObject) {
            hoveredObject = object;
            ShowObjectImage(*view, object);
        }
        return;
    }
    view->SetCursorKind(kCursorSelect, false);
    // Leaving the last object removes its highlight once; further moves over empty ground only set
    // the cursor.
    if (hoveredObject != nullptr) {
        hoveredObject = nullptr;
        ShowObjectImage(*view, nullptr);
    }
}

// --- Keys and double click ----------------------------------------------------------------

void CQZ_MivoToolUI_Arrow::Nudge(int dx, int dy) {
    SELECTION_SET* selection = Selection();
    if (selection == nullptr || workspace == nullptr) return;
    selection->PushOwnerTransforms();
    // Zeroed before the nudge, so that the test below sees only what this nudge changed.
    SetChangeCounter(0);
    std::unique_ptr<CQZ_UndoAction_Mivo> action =
        workspace->CreateUndoAction(CQZ_String::FromUtf8("Move object"), 0);
    if (action != nullptr) action->BeginEdit(UNDO_EDIT_ITEMS);
    selection->BeginTransform();
    const double step = CQZ_Preferences::Global().arrow_key_increment;
    // The step carries no direction; the sign of dx or dy picks the method, and 0 picks none.
    // Nudge(-1, 0) calls NudgeLeft alone.
    if (dx < 0) selection->NudgeLeft(step);
    if (dx > 0) selection->NudgeRight(step);
    if (dy < 0) selection->NudgeUp(step);
    if (dy > 0) selection->NudgeDown(step);
    // A nudge that changed nothing leaves here, so no empty step reaches the undo list.
    if (GetChangeCounter() == 0 || action == nullptr) return;
    selection->RecordTransformItems(*action);
    action->CommitItems();
    action->EndEdit(UNDO_EDIT_ITEMS);
    workspace->AddUndoAction(std::move(action));
    workspace->RedrawMat(MAT_REDRAW_NONE);
}

bool CQZ_MivoToolUI_Arrow::OnTabKey() {
    if (workspace != nullptr) {
        // Shift+Tab passes -1 and so steps the other way.
        workspace->SelectNextObject(CQZ_MivoControlMatUI::IsShiftDown() ? -1 : 1);
    }
    return true;
}

bool CQZ_MivoToolUI_Arrow::OnLeftDoubleClick(std::int32_t x, std::int32_t y, std::uint32_t keys) {
    PAGE_DATA* page = Page();
    if (page == nullptr || view == nullptr) return true;
    double dx = 0, dy = 0;
    view->ViewToDocument(x, y, dx, dy);
    const std::int32_t tool =
        TextToolOf(FindObjectUnderPoint(page, Selection(), dx, dy, SEARCH_PRESS));
    // A negative tool means the double click hit nothing that a text tool edits, and the selection
    // tool stays active.
    if (tool < 0 || workspace == nullptr) return false;
    // The message's own position, without this cursor's hot-spot offset.
    const std::int32_t mx = x - view->hotspotX, my = y - view->hotspotY;
    // The hot spot is read above, before this call, because the new tool may bring another cursor
    // with it.
    workspace->SetTool(tool, false);
    // The text tool just chosen receives the same double click.
    if (view->currentTool != this) view->OnLButtonDblClk(mx, my, keys);
    return false;
}
