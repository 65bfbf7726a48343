// The crop tool.
#include "tools/edit/crop_tool.h"

#include <cmath>
#include <utility>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "foundation/prefs/preferences.h"
#include "geometry/units.h"
#include "matview/view/mat_view.h"
#include "model/document/page_data.h"
#include "model/document/root.h"
#include "tools/base/drag_state.h"
#include "tools/base/tool_workspace.h"
#include "shapeops/chop.h"

namespace {

// Lets the user draw, move and resize a crop rectangle, then chops the page's or the selection's
// objects with it. The rectangle, in inches, outlives a single drag: hasRectangle decides whether
// a press starts a new one or takes hold of the present one, and the drag's kind tells each move
// what to change. The objects stay as they are until the rectangle is applied, which uses it up;
// cancelling drops it.
constexpr std::int32_t kHandleDragFirst = 2;  // drag kinds 2 to 9: handles 1 to 8
constexpr std::int32_t kHandleDragLast = 9;
constexpr double kNewRectangleThreshold = 5.0;  // view pixels

}  // namespace

void CQZ_MivoToolUI_Crop::Normalise() {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
}

void CQZ_MivoToolUI_Crop::HandlePoint(std::int32_t handle, double& x, double& y) const {
    // Handles run round the rectangle from corner (x0, y0): 1, 3, 5 and 7 are corners, 2, 4, 6 and
    // 8 edge middles. handle must be 1 to 8, since it indexes the arrays directly.
    const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    const double xs[] = {x0, mx, x1, x1, x1, mx, x0, x0};
    const double ys[] = {y0, y0, y0, my, y1, y1, y1, my};
    x = xs[handle - 1];
    y = ys[handle - 1];
}

std::int32_t CQZ_MivoToolUI_Crop::HitHandleAt(double x, double y) const {
    if (view == nullptr || Page() == nullptr || !(view->zoom > 0)) return 0;
    // A handle has a fixed size on the screen, so its reach in inches shrinks as the zoom grows:
    // twice the zoom, half the reach.
    const double half = handleSize / view->zoom / INTERNAL_UNITS_PER_INCH / 2;
    for (std::int32_t handle = 1; handle <= 8; ++handle) {
        double hx = 0, hy = 0;
        HandlePoint(handle, hx, hy);
        if (std::fabs(x - hx) <= half && std::fabs(y - hy) <= half) return handle;
    }
    return 0;
}

std::int32_t CQZ_MivoToolUI_Crop::HoverHandleAt(double x, double y) const {
    if (view == nullptr || Page() == nullptr) return 0;
    const double half = handleSize / 2.0;
    for (std::int32_t handle = 1; handle <= 8; ++handle) {
        double hx = 0, hy = 0, vx = 0, vy = 0;
        HandlePoint(handle, hx, hy);
        view->DocumentToView(hx, hy, vx, vy);
        if (std::fabs(x - vx) <= half && std::fabs(y - vy) <= half) return handle;
    }
    return 0;
}

bool CQZ_MivoToolUI_Crop::OnMouseDown(std::int32_t, std::int32_t, std::uint32_t) {
    if (view == nullptr || drag == nullptr) return false;
    double x = 0, y = 0;
    PointerInches(x, y);
    if (!hasRectangle) {
        StartDrag(x, y, DRAG_CROP_NEW, nullptr);
        return true;
    }
    // Handles are tested before the inside, because their squares reach into the rectangle.
    if (const std::int32_t handle = HitHandleAt(x, y)) {
        // The offset from pointer to edge is kept so that the edge doesn't jump on the first move:
        // with x1 at 5 and a press at 5.03, a pointer at 6.03 gives x1 = 6. For an edge middle,
        // DragHandle uses just one of the two offsets.
        double cx = x1, cy = y0;  // handles 2, 3 and 4
        if (handle == 1) cx = x0;
        if (handle == 5 || handle == 6) cy = y1;
        if (handle == 7 || handle == 8) cx = x0, cy = y1;
        StartDrag(x, y, kHandleDragFirst + handle - 1, nullptr);
        drag->offsetX = x - cx;
        drag->offsetY = y - cy;
        return true;
    }
    if (x >= x0 && x <= x1 && y >= y0 && y <= y1) {
        StartDrag(x, y, DRAG_CROP_MOVE, nullptr);
        drag->offsetX = x - x0;
        drag->offsetY = y - y0;
        return true;
    }
    return false;
}

bool CQZ_MivoToolUI_Crop::OnMouseUp(std::int32_t, std::int32_t, std::uint32_t) {
    hoveredHandle = 0;
    EndDrag(false);
    return true;
}

bool CQZ_MivoToolUI_Crop::OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t) {
    const std::int32_t kind = drag != nullptr ? drag->kind : DRAG_NONE;
    if (kind >= kHandleDragFirst && kind <= kHandleDragLast) {
        DragHandle(kind - kHandleDragFirst + 1, x, y);
    } else if (kind == DRAG_CROP_NEW) {
        DragNewRectangle(x, y);
        return false;
    } else if (kind == DRAG_CROP_MOVE) {
        DragMove(x, y);
    } else if (hasRectangle) {
        const std::int32_t handle = HoverHandleAt(x, y);
        // The overlay is redrawn while the pointer is on a handle and once more when it leaves, so
        // that the highlight can go.
        const bool changed = handle != 0 || hoveredHandle != 0;
        hoveredHandle = handle;
        if (changed) ShowOverlay();
    }
    return true;
}

void CQZ_MivoToolUI_Crop::DragNewRectangle(double x, double y) {
    if (view == nullptr || drag == nullptr) return;
    if (!hasRectangle) {
        double sx = 0, sy = 0;
        view->DocumentToView(drag->startX, drag->startY, sx, sy);
        // The threshold is in pixels, so it doesn't depend on the zoom. Moving more than 5 along
        // one axis is enough to start the rectangle, and from then on it may shrink below that.
        if (std::fabs(x - sx) <= kNewRectangleThreshold &&
            std::fabs(y - sy) <= kNewRectangleThreshold) {
            return;
        }
        hasRectangle = true;
    }
    double px = 0, py = 0;
    view->ViewToDocument(x, y, px, py);
    // The rectangle is rebuilt from the press point on each move, so a swap in Normalise doesn't
    // carry over into the next one.
    x0 = drag->startX;
    y0 = drag->startY;
    x1 = px;
    y1 = py;
    Normalise();
    drag->lastX = px;
    drag->lastY = py;
    ShowOverlay();
}

void CQZ_MivoToolUI_Crop::DragMove(double x, double y) {
    if (view == nullptr || drag == nullptr) return;
    double px = 0, py = 0;
    view->ViewToDocument(x, y, px, py);
    const double width = x1 - x0, height = y1 - y0;
    x0 = px - drag->offsetX;
    y0 = py - drag->offsetY;
    x1 = x0 + width;
    y1 = y0 + height;
    ShowOverlay();
}

void CQZ_MivoToolUI_Crop::DragHandle(std::int32_t handle, double x, double y) {
    if (view == nullptr || drag == nullptr) return;
    double px = 0, py = 0;
    view->ViewToDocument(x, y, px, py);
    const double nx = px - drag->offsetX, ny = py - drag->offsetY;
    switch (handle) {
    case 1: x0 = nx, y0 = ny; break;
    case 2: y0 = ny; break;
    case 3: x1 = nx, y0 = ny; break;
    case 4: x1 = nx; break;
    case 5: x1 = nx, y1 = ny; break;
    case 6: y1 = ny; break;
    case 7: x0 = nx, y1 = ny; break;
    case 8: x0 = nx; break;
    default: return;
    }
    // Dragged past the opposite edge, the handle becomes its mirror, so that
    // the next move goes on moving the same edge.
    if (x0 > x1) {
        // Handle 1 dragged past both edges becomes 3 here and 5 in the next table. Handles 2 and 6
        // don't move x and map to themselves.
        constexpr std::int32_t mirror[] = {0, 3, 2, 1, 8, 7, 6, 5, 4};
        handle = mirror[handle];
    }
    if (y0 > y1) {
        constexpr std::int32_t mirror[] = {0, 7, 6, 5, 4, 3, 2, 1, 8};
        handle = mirror[handle];
    }
    // The new kind has to go together with the swap in Normalise; one without the other would make
    // the next move pull the opposite edge.
    drag->kind = kHandleDragFirst + handle - 1;
    Normalise();
    ShowOverlay();
}

void CQZ_MivoToolUI_Crop::ShowOverlay() {
    if (view == nullptr) return;
    const double rect[4] = {x0, y0, x1, y1};
    view->DrawCropOverlay(&view->screenSurface, rect);
    view->Present();
}

void CQZ_MivoToolUI_Crop::CancelDrag() {
    hasRectangle = false;
    hoveredHandle = 0;
    if (drag != nullptr && drag->kind != DRAG_NONE) EndDrag(false);
    if (view != nullptr) view->RedrawView(MAT_REDRAW_NONE);
}

bool CQZ_MivoToolUI_Crop::OnApply() {
    ApplyCrop();
    return true;
}

void CQZ_MivoToolUI_Crop::ApplyCrop() {
    if (!hasRectangle) return;
    // Cleared first, so the rectangle is gone even when nothing gets cut; its coordinates stay for
    // Run.
    hasRectangle = false;
    hoveredHandle = 0;
    PAGE_DATA* page = Page();
    if (page == nullptr || !page->root || workspace == nullptr) return;
    CQZ_MivoObjectUtilsChop chop;
    SELECTION_SET* selection = Selection();
    // The objects are collected before ClearSelection below, which would leave a crop of the
    // selection with nothing to cut.
    if (CQZ_Preferences::Global().crop_selection) {
        if (selection != nullptr) chop.AddObjects(selection->GetObjects(), LEAVES_ALL);
    } else {
        chop.AddObjects(page->root->children.ToVector(), LEAVES_ALL);
    }
    std::unique_ptr<CQZ_UndoAction_Mivo> action =
        workspace->CreateUndoAction(CQZ_String::FromUtf8("Knife"), 0);
    if (action != nullptr) action->BeginEdit(UNDO_EDIT_SNAPSHOT);
    page->ClearSelection();
    // Emptied groups are deleted before EndEdit, so that their removal belongs to the same undo
    // step. With a result of 0 or less the action is destroyed and no step is added.
    if (chop.Run(x0, y0, x1, y1) > 0) {
        // Groups the crop emptied go; layers stay.
        page->DeleteEmptyContainers(page->root.get(), DELETE_EMPTY_GROUPS, nullptr);
        if (action != nullptr) {
            action->EndEdit(UNDO_EDIT_SNAPSHOT);
            workspace->AddUndoAction(std::move(action));
        }
    }
    workspace->RefreshProperties(false);
    if (view != nullptr) view->RedrawView(MAT_REDRAW_NONE);
}
