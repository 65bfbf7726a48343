/*
 * Draws a grid of stones into an off-screen cairo surface, copies that surface to the window and
 * turns clicks into a current stone. SetCurrentStone, SelectStoneAt and OnResize draw the cells
 * first and present them afterwards, while WM_PAINT presents what the surface already holds. The
 * stone set is fetched from the library service on each use and not cached, so drawing and hit
 * testing have to agree on the column count, which is recomputed whenever the width changes. The
 * window procedure finds its control through the window's user data, set in OnAttached and cleared
 * in the destructor.
 */
#include "appcontrols/rhinestone/rhinestone_stones.h"

#include <algorithm>

#include "model/object/object.h"
#include "model/render/render_flags.h"
#include "model/services/model_services.h"
#include "model/services/stone_library.h"
#include "ui/color/color_control_class.h"

using namespace platform;

namespace {

constexpr COLORREF kCellsWhite = 0xFFFFFF;
constexpr LRESULT kStonesWantAllKeys = 4;
// Stones are drawn filled, group children included.
constexpr RENDER_FLAGS kStoneRenderFlags = RENDER_FILL | RENDER_CHILDREN;
// A cell holds one stone; the grid is never taller than this.
constexpr int kContentHeight = 500;

// Messages that arrive before OnAttached has stored the control, or after the destructor has
// cleared it, take the default path.
LRESULT RhinestoneStonesProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* stones = PickerControlOf<CQZ_MivoControlRhinestoneStones>(hwnd);
    if (stones == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // Present draws through a DC of its own, but this pair is still needed: it validates the
        // update region, without which Windows would keep sending WM_PAINT.
        BeginPaint(hwnd, &ps);
        stones->Present();
        EndPaint(hwnd, &ps);
        return 1;
    }
    case WM_ERASEBKGND: return 1;  // the surface covers every pixel
    case WM_GETDLGCODE: return kStonesWantAllKeys;
    case WM_LBUTTONDOWN: {
        SetFocus(hwnd);
        const POINT p = MousePoint(lParam);
        stones->SelectStoneAt(p.x, p.y);
        break;
    }
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

std::vector<const RHINESTONE_LIBRARY_ENTRY*> DefaultStoneSet() {
    CQZ_StoneLibraryService* library = ModelServices().stoneLibrary;
    if (library == nullptr) return {};
    return library->GetDefaultStones();
}

// With 10 columns the point (85, 45) gives column 2 in row 1, so index 12.
int StoneCellIndex(int x, int y, int columns) {
    // Division truncates toward zero, so without this test x = -5 would land in column 0.
    if (x < 0 || y < 0 || columns < 1) return -1;
    const int column = x / kStoneCellSize;
    // The strip right of the last full column must not wrap into the next row: at width 410 there
    // are 10 columns, and x = 405 would otherwise give index 10, the first cell of the second row.
    if (column >= columns) return -1;
    return (y / kStoneCellSize) * columns + column;
}

CQZ_MivoControlRhinestoneStones::CQZ_MivoControlRhinestoneStones(CQZ_MivoWorkspaceUI* owner,
                                                                 CQZ_Dialog* ownerDialog)
    : workspace(owner), dialog(ownerDialog) {
    InitDrawSurface(&surface);
    // The class has to exist before the window is created, which happens after construction.
    RegisterPickerControlClass(kRhinestoneStonesClassName, RhinestoneStonesProc,
                               CreateSolidBrush(kPickerControlBackground));
}

CQZ_MivoControlRhinestoneStones::~CQZ_MivoControlRhinestoneStones() {
    FreeDrawSurface(&surface);
    // DestroyWindow sends messages to the procedure while it runs. Clearing the pointer first
    // keeps them away from a control whose surface is already freed.
    if (window != nullptr) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow();
}

bool CQZ_MivoControlRhinestoneStones::OnAttached() {
    // Stored as the CQZ_Control base, so the address does not depend on which derived control put
    // it there.
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(static_cast<CQZ_Control*>(this)));
    // This changes the class, not just this window. The second press of a double click then
    // arrives as its own message, which the procedure leaves to the default handling.
    const ULONG_PTR style = GetClassLongPtrW(window, GCL_STYLE);
    SetClassLongPtrW(window, GCL_STYLE, static_cast<LONG_PTR>(style | CS_DBLCLKS));
    RECT client{};
    GetClientRect(client);
    width = RectWidth(client);
    height = RectHeight(client);
    columns = width / kStoneCellSize;
    ResizeSurface(width, height);
    RenderCells();
    return true;
}

void CQZ_MivoControlRhinestoneStones::GetContentSize(int& contentWidth, int& contentHeight) {
    contentWidth = width;
    contentHeight = kContentHeight;
}

bool CQZ_MivoControlRhinestoneStones::OnResize() {
    RECT client{};
    GetClientRect(client);
    width = RectWidth(client);
    height = RectHeight(client);
    columns = width / kStoneCellSize;
    ResizeSurface(width, height);
    RenderCells();
    Present();
    return true;
}

bool CQZ_MivoControlRhinestoneStones::OnMouseDown(int x, int y) {
    return SelectStoneAt(x, y);
}

void CQZ_MivoControlRhinestoneStones::ResizeSurface(int newWidth, int newHeight) {
    // A collapsed client area reports 0, and the surface still needs a real size.
    newWidth = std::max(newWidth, 1);
    newHeight = std::max(newHeight, 1);
    if (surface.context != nullptr && surface.right - surface.left == newWidth &&
        surface.bottom - surface.top == newHeight) {
        return;
    }
    SetupDrawSurface(&surface, newWidth, newHeight, DRAW_SURFACE_WINDOW);
    // A new cairo context starts with the winding rule, so even-odd is set again after each setup.
    if (surface.context != nullptr) cairo_set_fill_rule(surface.context, CAIRO_FILL_RULE_EVEN_ODD);
}

bool CQZ_MivoControlRhinestoneStones::Present() {
    if (window == nullptr || surface.surface == nullptr) return false;
    HDC dc = GetDC(window);
    // Cairo must finish its pending drawing before GDI reads the pixels; marking the surface dirty
    // afterwards tells cairo to drop what it had cached about them.
    cairo_surface_flush(surface.surface);
    RECT client{};
    GetClientRect(client);
    StretchDrawSurface(&surface, RECT{0, 0, width, height}, dc, client);
    cairo_surface_mark_dirty(surface.surface);
    ReleaseDC(window, dc);
    return false;
}

void CQZ_MivoControlRhinestoneStones::SetCurrentStone(const RHINESTONE_LIBRARY_ENTRY* stone) {
    if (stone == nullptr) {
        const std::vector<const RHINESTONE_LIBRARY_ENTRY*> stones = DefaultStoneSet();
        if (!stones.empty()) stone = stones.front();
    }
    // RenderCells finds the current stone by address, so an entry that is not in the default set
    // is kept here but gets no frame.
    currentStone = stone;
    RenderCells();
    Present();
}

bool CQZ_MivoControlRhinestoneStones::SelectStoneAt(int x, int y) {
    // The scroll position is not taken into account: the grid is drawn
    // from its first row whatever the host's position.
    const int index = StoneCellIndex(x, y, columns);
    if (index < 0) return false;
    const std::vector<const RHINESTONE_LIBRARY_ENTRY*> stones = DefaultStoneSet();
    // The last row may be partly empty, and null entries keep their cell but cannot be picked.
    if (index >= static_cast<int>(stones.size()) || stones[static_cast<size_t>(index)] == nullptr)
        return false;
    currentStone = stones[static_cast<size_t>(index)];
    RenderCells();
    Present();
    return false;
}

void CQZ_MivoControlRhinestoneStones::RenderCells() {
    if (window != nullptr) {
        RECT client{};
        GetClientRect(client);
        const int w = RectWidth(client), h = RectHeight(client);
        // Catches a client size that changed without OnResize; an empty client area keeps the last
        // size.
        if (w > 0 && h > 0 && (w != width || h != height)) {
            width = w;
            height = h;
            columns = width / kStoneCellSize;
            ResizeSurface(width, height);
        }
    }
    if (surface.context == nullptr) return;
    FillDrawSurface(&surface, kCellsWhite);
    CQZ_StoneLibraryService* library = ModelServices().stoneLibrary;
    if (library == nullptr) return;
    const std::vector<const RHINESTONE_LIBRARY_ENTRY*> stones = library->GetDefaultStones();
    const int perRow = width / kStoneCellSize;
    const int count = static_cast<int>(stones.size());
    // 23 stones at 10 per row give 2 full rows and a remainder of 3, so 3 rows and a height of
    // 120. Below 40 pixels of width both counts are 0, which avoids the division by zero and
    // leaves the loop empty.
    const int fullRows = perRow >= 1 ? count / perRow : 0;
    const int remainder = perRow >= 1 ? count % perRow : 0;
    rowsHeight = (fullRows + (remainder > 0 ? 1 : 0)) * kStoneCellSize;
    cairo_t* cr = surface.context;
    for (int index = 0; index < fullRows * perRow + remainder; ++index) {
        const RHINESTONE_LIBRARY_ENTRY* stone = stones[static_cast<size_t>(index)];
        if (stone == nullptr) continue;
        const int left = (index % perRow) * kStoneCellSize;
        const int top = (index / perRow) * kStoneCellSize;
        const RECT cell{left, top, left + kStoneCellSize, top + kStoneCellSize};
        if (CQZ_MivoObject* object = library->GetStoneObject(stone)) {
            // Keeps any transform or clip set while drawing one stone from reaching the next cell.
            cairo_save(cr);
            object->RenderPreview(&surface, cell, kStoneRenderFlags, nullptr, nullptr);
            cairo_restore(cr);
        }
        if (stone == currentStone) {
            cairo_save(cr);
            // The frame is measured in surface pixels and drawn after the stone, so it lies on
            // top.
            cairo_identity_matrix(cr);
            cairo_set_line_width(cr, 1.0);
            cairo_set_source_rgb(cr, 0.0, 0.0, 1.0);
            // The half pixel centres the one-pixel line on a pixel row, and the side of 39 keeps
            // the frame within its own 40-pixel cell.
            cairo_rectangle(cr, left + 0.5, top + 0.5, kStoneCellSize - 1, kStoneCellSize - 1);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    }
}
