/*
 * Shows the page's design with the tile grid over it and turns mouse gestures into edits of the
 * dialog's tiling. Rebuild draws into the surface, and DrawObjects keeps a copy of that picture in
 * objectsLayer, which RedrawOverlay puts back before it draws the tiles. A press chooses the
 * gesture in dragState, moves just track the pointer, and the release changes the tiling; a
 * removal is the exception and happens at the press. The guide line goes straight to the window in
 * PaintToWindow and never enters the surface.
 */
#include "dialogs/tiling/tile_preview.h"

#include <algorithm>
#include <cmath>

#include "cutter/tiling/tiling_data.h"
#include "dialogs/tiling/tiling_dialog.h"
#include "geometry/units.h"
#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/gdi/gdi_icons.h"
#include "platform/winsys/input.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"

using namespace platform;

namespace {

constexpr std::uint32_t kTilePreviewBrush = 0x97D5B3;
// Every edge kind, for the hover test.
constexpr std::int32_t kAnyTileEdge = 0xFFFF;

// Finds the object preview's window procedure by its class name. The result is null if that class
// is not registered, so the caller needs a fallback.
WNDPROC TileBasePreviewProcedure() {
    WNDCLASSEXW base{};
    base.cbSize = sizeof(base);
    return GetClassInfoExW(nullptr, kObjectPreviewClassName, &base) ? base.lpfnWndProc : nullptr;
}

// The object preview's procedure, with the keyboard focus following the
// pointer into the control.
LRESULT TilePreviewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Focus moves only if the control in the window's user data really owns this window and focus
    // is elsewhere, so a stream of moves does not set it again and again.
    if (message == WM_MOUSEMOVE) {
        auto* control = reinterpret_cast<CQZ_Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (control != nullptr && control->window == hwnd && GetFocus() != hwnd) SetFocus(hwnd);
    }
    // The lookup runs once, at the first message, and its result is kept. The object preview class
    // must be registered by then, or the messages go to DefWindowProcW from there on.
    static const WNDPROC base = TileBasePreviewProcedure();
    return base != nullptr ? base(hwnd, message, wParam, lParam)
                           : DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterTilePreviewClass() {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    // A class that is already known ends the call here, before another brush is created.
    if (GetClassInfoExW(nullptr, kTilePreviewClassName, &existing)) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = TilePreviewProc;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    wc.hbrBackground = CreateSolidBrush(kTilePreviewBrush);
    wc.lpszClassName = kTilePreviewClassName;
    RegisterClassExW(&wc);
}

// The edge kinds a press may pick up in each edit mode.
std::int32_t TileEdgeKindsOfMode(int mode) {
    // Remove mode falls to the default. A press on a horizontal line edge therefore drags that
    // edge even in remove mode, and only a press elsewhere removes a tile.
    switch (mode) {
    case TILE_EDIT_SPLIT_HORIZONTAL: return TILE_EDGE_HORIZONTAL_SEGMENT;
    case TILE_EDIT_LINE_VERTICAL: return TILE_EDGE_VERTICAL_LINE;
    case TILE_EDIT_SPLIT_VERTICAL: return TILE_EDGE_VERTICAL_SEGMENT;
    default: return TILE_EDGE_HORIZONTAL_LINE;
    }
}

bool IsHorizontalTileEdge(std::int32_t kind) {
    return kind == TILE_EDGE_HORIZONTAL_LINE || kind == TILE_EDGE_HORIZONTAL_SEGMENT;
}

}  // namespace

CQZ_MivoControlTilePreview::CQZ_MivoControlTilePreview(CQZ_MivoTilingDialog* owner)
    : dialog(owner) {
    InitDrawSurface(&objectsLayer);
    // The class must exist before a window that names it can be created, so it is registered on
    // construction and not on attach.
    RegisterTilePreviewClass();
}

CQZ_MivoControlTilePreview::~CQZ_MivoControlTilePreview() {
    FreeDrawSurface(&objectsLayer);
}

bool CQZ_MivoControlTilePreview::OnAttached() {
    CQZ_MivoControlObjectPreview::OnAttached();
    // The render list gets the address of the dialog's own tiling, not a copy, so later edits are
    // seen through it.
    if (dialog != nullptr) renderList.tilingData = &dialog->tiling;
    sizeWeCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_SIZEWE));
    sizeNsCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_SIZENS));
    return true;
}

void CQZ_MivoControlTilePreview::ClientToDesign(int px, int py, double& x, double& y) const {
    const double s = renderList.scale;
    // A scale that is zero, negative, infinite or NaN cannot be inverted, and the point becomes
    // the origin.
    if (!std::isfinite(s) || !(s > 0.0)) {
        x = y = 0.0;
        return;
    }
    // The offset is in design units, so the pixel is divided by the scale first. With scale 2 and
    // offset 10, pixel 500 gives (250 - 10) / INTERNAL_UNITS_PER_INCH.
    x = (px / s - renderList.offsetX) / INTERNAL_UNITS_PER_INCH;
    y = (py / s - renderList.offsetY) / INTERNAL_UNITS_PER_INCH;
}

void CQZ_MivoControlTilePreview::ResizeSurface(int newWidth, int newHeight) {
    CQZ_MivoControlObjectPreview::ResizeSurface(newWidth, newHeight);
    const int w = std::max(newWidth, 1), h = std::max(newHeight, 1);
    // The layer is set up again only when it has no context or its size differs from the new one,
    // which is at least 1 by 1.
    if (objectsLayer.context == nullptr || objectsLayer.right - objectsLayer.left != w ||
        objectsLayer.bottom - objectsLayer.top != h)
        SetupDrawSurface(&objectsLayer, w, h, DRAW_SURFACE_IMAGE);
}

void CQZ_MivoControlTilePreview::Rebuild() {
    int cw = 0, ch = 0;
    ClientSize(cw, ch);
    // A shrinking client area keeps the larger surface. Going from 400 to 300 pixels, only width
    // and drawRect change.
    if (surface.context == nullptr || cw > surface.right - surface.left ||
        ch > surface.bottom - surface.top) {
        ResizeSurface(cw, ch);
        // The fill rule belongs to the cairo context, so it is set again after a resize; cairo's
        // own default is the winding rule.
        if (surface.context != nullptr)
            cairo_set_fill_rule(surface.context, CAIRO_FILL_RULE_EVEN_ODD);
    }
    width = cw;
    height = ch;
    drawRect = RECT{0, 0, width, height};
    if (surface.context == nullptr) return;
    FillDrawSurface(&surface, 0xFFFFFF);
    cairo_set_line_width(surface.context, 1.0);
    DrawGrid();
    // This comes last because DrawObjects also copies the surface, and the copy must hold the
    // white ground and the grid as well.
    DrawObjects(0);
}

void CQZ_MivoControlTilePreview::DrawObjects(std::uint32_t mode) {
    CQZ_MivoControlObjectPreview::DrawObjects(mode);
    ++designRenders;
    if (surface.surface == nullptr || objectsLayer.context == nullptr) return;
    cairo_surface_flush(surface.surface);
    cairo_t* cr = objectsLayer.context;
    cairo_save(cr);
    // SOURCE replaces the layer's pixels, alpha included, so nothing of the former picture is
    // blended in. The save and restore pair keeps the operator from leaking into later drawing.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, surface.surface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void CQZ_MivoControlTilePreview::DrawOverlay() {
    renderList.DrawTileOverlay(&surface);
}

// Painting the layer over the surface erases the previous tile overlay, so it has to come before
// DrawOverlay. The layer must have been filled by an earlier DrawObjects.
void CQZ_MivoControlTilePreview::RedrawOverlay() {
    if (surface.context == nullptr || objectsLayer.surface == nullptr) return;
    cairo_surface_flush(objectsLayer.surface);
    cairo_t* cr = surface.context;
    cairo_save(cr);
    cairo_set_source_surface(cr, objectsLayer.surface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    DrawOverlay();
    Present();
}

bool CQZ_MivoControlTilePreview::PaintToWindow() {
    // Reset first, so that each early return reports that no guide was drawn.
    lastGuide = TILE_GUIDE_NONE;
    if (window == nullptr || surface.surface == nullptr) return false;
    CQZ_MivoControlObjectPreview::PaintToWindow();
    if (dragState != TILE_DRAG_SPLIT_LINE && dragState != TILE_DRAG_EDGE) return false;
    const int mode = dialog != nullptr ? dialog->editMode : 0;
    const TILE_EDGE* edge = dialog != nullptr ? dialog->tiling.currentEdge.get() : nullptr;
    // A split line takes its direction from the edit mode, a dragged edge from its own kind. The
    // mode would not do for edges: remove mode can drag a horizontal one.
    const bool horizontal =
        (dragState == TILE_DRAG_SPLIT_LINE &&
         (mode == TILE_EDIT_LINE_HORIZONTAL || mode == TILE_EDIT_SPLIT_HORIZONTAL)) ||
        (dragState == TILE_DRAG_EDGE && edge != nullptr && IsHorizontalTileEdge(edge->kind));
    HDC dc = GetDC(window);
    if (horizontal) {
        MoveToEx(dc, 0, pointerY, nullptr);
        LineTo(dc, width, pointerY);
    } else {
        MoveToEx(dc, pointerX, 0, nullptr);
        LineTo(dc, pointerX, height);
    }
    ReleaseDC(window, dc);
    lastGuide = horizontal ? TILE_GUIDE_HORIZONTAL : TILE_GUIDE_VERTICAL;
    return false;
}

bool CQZ_MivoControlTilePreview::OnMouseDown(int x, int y, std::uint32_t) {
    if (dialog == nullptr) return false;
    pointerX = x;
    pointerY = y;
    double dx = 0.0, dy = 0.0;
    ClientToDesign(x, y, dx, dy);
    CQZ_MivoTilingData& tiling = dialog->tiling;
    // An edge under the pointer takes precedence over a split or a removal.
    if (auto edge = tiling.HitTestTileEdge(dx, dy, TileEdgeKindsOfMode(dialog->editMode))) {
        tiling.currentEdge = std::move(edge);
        dragState = TILE_DRAG_EDGE;
    } else if (dialog->editMode == TILE_EDIT_REMOVE) {
        if (CQZ_MivoTilingData_Tile* tile = tiling.FindTileAt(dx, dy)) {
            tiling.MergeTile(tile);
            // The removal is complete here. The state is cleared so that the release edits
            // nothing, and the return skips the mouse capture.
            dragState = TILE_DRAG_NONE;
            RedrawOverlay();
            dialog->RefreshGridControls();
            return true;
        }
        dragState = TILE_DRAG_SPLIT_LINE;
    } else {
        dragState = TILE_DRAG_SPLIT_LINE;
    }
    // With the capture, the release reaches this window even when the button is let go outside it,
    // and the drag can end.
    if (window != nullptr) platform::SetCapture(window);
    return true;
}

bool CQZ_MivoControlTilePreview::OnMouseMove(int x, int y, std::uint32_t) {
    if (dragState == TILE_DRAG_SPLIT_LINE || dragState == TILE_DRAG_EDGE) {
        pointerX = x;
        pointerY = y;
        Present();
        return false;
    }
    if (dialog == nullptr) return false;
    double dx = 0.0, dy = 0.0;
    ClientToDesign(x, y, dx, dy);
    const auto edge = dialog->tiling.HitTestTileEdge(dx, dy, kAnyTileEdge);
    if (edge == nullptr) {
        dragState = TILE_DRAG_NONE;
        SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
    } else if (IsHorizontalTileEdge(edge->kind)) {
        // The hover states are not drags: OnMouseUp just clears them, and the next move works them
        // out again.
        dragState = TILE_HOVER_HORIZONTAL_EDGE;
        SetCursor(sizeNsCursor);
    } else {
        dragState = TILE_HOVER_VERTICAL_EDGE;
        SetCursor(sizeWeCursor);
    }
    return false;
}

bool CQZ_MivoControlTilePreview::OnMouseUp(int x, int y, std::uint32_t) {
    if (window != nullptr && GetCapture() == window) platform::ReleaseCapture();
    if (dialog == nullptr) {
        dragState = TILE_DRAG_NONE;
        return false;
    }
    double dx = 0.0, dy = 0.0;
    ClientToDesign(x, y, dx, dy);
    CQZ_MivoTilingData& tiling = dialog->tiling;
    if (dragState == TILE_DRAG_SPLIT_LINE) {
        bool split = false;
        // A line through all tiles needs one coordinate; a split of one tile needs both, to find
        // the tile as well as the cut.
        switch (dialog->editMode) {
        case TILE_EDIT_LINE_HORIZONTAL: split = tiling.SplitAllHorizontal(dy); break;
        case TILE_EDIT_SPLIT_HORIZONTAL: split = tiling.SplitTileHorizontal(dx, dy); break;
        case TILE_EDIT_LINE_VERTICAL: split = tiling.SplitAllVertical(dx); break;
        case TILE_EDIT_SPLIT_VERTICAL: split = tiling.SplitTileVertical(dx, dy); break;
        default: break;
        }
        if (split) {
            // A cut by hand no longer follows an even or fixed layout, so its axis turns custom: a
            // horizontal cut changes the rows, a vertical one the columns.
            if (dialog->editMode == TILE_EDIT_LINE_HORIZONTAL ||
                dialog->editMode == TILE_EDIT_SPLIT_HORIZONTAL)
                tiling.rowType = TILE_LAYOUT_CUSTOM;
            else
                tiling.columnType = TILE_LAYOUT_CUSTOM;
        }
        // The state is cleared before the redraw, so that PaintToWindow draws no guide. The redraw
        // also runs after a refused split, to take the old guide off the window.
        dragState = TILE_DRAG_NONE;
        RedrawOverlay();
        if (split) dialog->RefreshGridControls();
    } else if (dragState == TILE_DRAG_EDGE) {
        if (tiling.currentEdge != nullptr) tiling.DragEdge(tiling.currentEdge.get(), dx, dy);
        tiling.currentEdge.reset();
        dragState = TILE_DRAG_NONE;
        RedrawOverlay();
        dialog->RefreshGridControls();
    } else {
        dragState = TILE_DRAG_NONE;
    }
    return false;
}
