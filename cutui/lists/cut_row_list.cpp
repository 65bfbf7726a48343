/*
 * Runs a scrolling list of fixed-height rows that can be selected, checked and dragged into a new
 * order; derived lists supply the rows and their content. The window procedure finds the list
 * through the window's user data and passes it the mouse and paint messages. Painting composes the
 * visible rows on an off-screen surface and copies that to the window. A press selects a row and
 * then either toggles it or arms a drag, which the mouse moves and the release carry through.
 * Vertical scroll positions count rows, not pixels, so a row index is the top row plus the place
 * on screen.
 */
#include "cutui/lists/cut_row_list.h"

#include <algorithm>
#include <cstdlib>

#include "platform/winsys/resource_access.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

constexpr LRESULT kListWantsAllKeys = 4;
constexpr int kCheckIconSize = 16;
constexpr int kListFontSize = 10;
// A press must move more than this many pixels across (or this many plus
// one down) before it becomes a drag.
constexpr int kDragThreshold = 5;
constexpr int kInsertionLineLength = 400;

constexpr COLORREF kCurrentRow = RGB(181, 213, 255);
constexpr COLORREF kPlainRow = RGB(200, 200, 200);
constexpr COLORREF kBevelShadow = RGB(128, 128, 128);
constexpr COLORREF kBevelDark = RGB(80, 80, 80);
constexpr COLORREF kBevelLight = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The cast keeps the sign: while the mouse is captured, a point left of or above the window
// arrives as a negative number, so 0xFFF6 must read as -10.
std::int16_t ListLowWord(LPARAM value) {
    return static_cast<std::int16_t>(value & 0xFFFF);
}
std::int16_t ListHighWord(LPARAM value) {
    return static_cast<std::int16_t>((value >> 16) & 0xFFFF);
}

// The pointer is read back as the same base type that OnAttached stored, and then narrowed. Before
// attaching it is null, and the window gets default handling.
CQZ_MivoCutRowList* ListOf(HWND hwnd) {
    auto* control = reinterpret_cast<CQZ_Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return dynamic_cast<CQZ_MivoCutRowList*>(control);
}

// Floor division: a captured mouse may report points above the list.
int FloorDiv(int value, int divisor) {
    // Plain division would turn -5 / 32 into 0, the first row; this gives -1. An exact -32 / 32
    // stays -1.
    const int q = value / divisor;
    return (value % divisor != 0 && value < 0) ? q - 1 : q;
}

LRESULT CutRowListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CQZ_MivoCutRowList* list = ListOf(hwnd);
    if (list == nullptr || list->window != hwnd)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const int x = ListLowWord(lParam), y = ListHighWord(lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint marks the window as painted. Paint takes its own device context, because it
        // is also called outside this message.
        BeginPaint(hwnd, &ps);
        list->Paint();
        EndPaint(hwnd, &ps);
        break;  // answered by the default procedure
    }
    // Claims the background is already erased, which avoids a flash before the composed picture
    // covers the client area.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return kListWantsAllKeys;
    case WM_MOUSEMOVE: list->OnMouseMove(x, y); break;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        if (list->OnLButtonDown(x, y)) return 1;
        break;
    case WM_LBUTTONUP:
        SetFocus(hwnd);
        // Ends the capture taken on the press before the drop is handled, so the owner's refresh
        // runs with the mouse free.
        ReleaseCapture();
        list->OnLButtonUp(x, y);
        break;
    // The second press of a double click takes the focus and nothing else, so it does not flip a
    // check mark back.
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONUP: SetFocus(hwnd); break;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A one-pixel line between pixel centres.
void RowLine(cairo_t* cr, int x0, int y0, int x1, int y1) {
    // Cairo centres a stroke on its path: at y 10.5 a one-pixel line fills pixel row 10 exactly,
    // while at 10 it would blur over two rows.
    cairo_move_to(cr, x0 + 0.5, y0 + 0.5);
    cairo_line_to(cr, x1 + 0.5, y1 + 0.5);
}

}  // namespace

// Lists with different class names share one procedure; the object behind the window decides the
// behaviour.
void RegisterCutRowListClass(const char16_t* className) {
    WNDCLASSEXW existing{};
    if (GetClassInfoExW(nullptr, className, &existing)) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = CutRowListProc;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    wc.hbrBackground = CreateSolidBrush(kCutListClassBrush);
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
}

CQZ_MivoCutRowList::CQZ_MivoCutRowList(const CUT_ROW_LAYOUT& rows, CQZ_MivoCutListOwner* forOwner)
    : layout(rows), owner(forOwner) {
    InitDrawSurface(&listSurface);
    InitDrawSurface(&dragSurface);
}

CQZ_MivoCutRowList::~CQZ_MivoCutRowList() {
    // The icon was loaded without LR_SHARED, so this list owns it and has to destroy it.
    if (checkIcon != nullptr) DestroyIcon(checkIcon);
    FreeDrawSurface(&listSurface);
    FreeDrawSurface(&dragSurface);
    DestroyWindow();
}

bool CQZ_MivoCutRowList::OnAttached() {
    if (window != nullptr) {
        // The cast to the base comes first because ListOf reads the value as that type, and a
        // derived pointer need not have the same address.
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(static_cast<CQZ_Control*>(this)));
        const ULONG_PTR style = GetClassLongPtrW(window, GCL_STYLE);
        // The style belongs to the window class, so this affects every window of it. Without it,
        // Windows sends two ordinary presses instead of a double click.
        SetClassLongPtrW(window, GCL_STYLE, static_cast<LONG_PTR>(style | CS_DBLCLKS));
    }
    if (host != nullptr) {
        host->lineHeight = layout.rowHeight;
        host->SetScrollPosition(0, 0);
    }
    if (checkIcon == nullptr) {
        checkIcon = static_cast<HICON>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(res::IDI_CUT_LIST_CHECK),
                       IMAGE_ICON, kCheckIconSize, kCheckIconSize, LR_DEFAULTCOLOR));
    }
    int cw = 0, ch = 0;
    ClientSize(cw, ch);
    const int width = std::max(layout.listWidth, cw);
    SetupDrawSurface(&listSurface, width, allocatedHeight, DRAW_SURFACE_WINDOW);
    SetupDrawSurface(&dragSurface, width, allocatedHeight, DRAW_SURFACE_WINDOW);
    if (listSurface.measureDC.dc == nullptr) listSurface.measureDC.Init();
    listSurface.measureDC.SetFontSize(kListFontSize);
    SetDrawSurfaceFont(&listSurface, &listSurface.measureDC);
    return true;
}

// Without a window the off-screen size stands in, so rows can still be composed.
void CQZ_MivoCutRowList::ClientSize(int& width, int& height) {
    RECT client{};
    if (window != nullptr && GetClientBounds(client)) {
        width = client.right - client.left;
        height = client.bottom - client.top;
        return;
    }
    width = offscreenWidth;
    height = offscreenHeight;
}

int CQZ_MivoCutRowList::TopRow() {
    int x = 0, y = 0;
    GetScrollOffset(x, y);
    return y;
}

// The units differ: the width is in pixels, the height in rows.
void CQZ_MivoCutRowList::GetContentSize(int& width, int& height) {
    width = layout.listWidth;
    height = RowCount();
}

void CQZ_MivoCutRowList::ScrollContentTo(int x, int y) {
    if (host != nullptr) host->SetScrollPosition(x, y);
    Paint();
}

void CQZ_MivoCutRowList::OnScrollChanged(bool present) {
    if (present) Paint();
}

void CQZ_MivoCutRowList::UpdateScrollMaximum() {
    if (host == nullptr || host->verticalBar == nullptr) return;
    int cw = 0, ch = 0;
    ClientSize(cw, ch);
    const int h = layout.rowHeight;
    const int total = h * RowCount();
    // Rounds up so that the last row can be brought fully into view. Ten rows of 32 in a client
    // height of 100 leave 220 pixels hidden, and (220 + 31) / 32 gives 7; from row 7 the last
    // three rows take 96 pixels.
    host->verticalBar->SetMaximum(total > ch ? (total - ch + h - 1) / h : 0);
}

// Rows are collected first, since the frame and content calls below look them up by index.
void CQZ_MivoCutRowList::ComposeRows() {
    RebuildRows();
    int cw = 0, ch = 0;
    ClientSize(cw, ch);
    const int h = layout.rowHeight;
    const int n = RowCount();
    UpdateScrollMaximum();
    int top = TopRow();
    // A new set of rows starts at the top. Checked before drawing, so the
    // rows drawn are the ones the host shows.
    if (n != lastRowCount) {
        lastRowCount = n;
        if (host != nullptr) host->SetScrollPosition(0, 0);
        top = 0;
    }
    // Counts a partly visible last row as well: a height of 100 gives 4 rows of 32.
    const int visible = (ch + h - 1) / h;
    if (top >= n && top > 0) {
        // Handles a scroll position past the end while the count is unchanged: with 10 rows, 4
        // visible and top at 10, it goes back to 6.
        top = std::max(0, top - visible);
        if (host != nullptr) host->SetScrollPosition(0, top);
    }
    const int drawn = std::max(0, std::min(visible, n - top));
    const int width = std::max(layout.listWidth, cw);
    // The surface grows but does not shrink here, as the height already allocated is one of the
    // candidates.
    const int height = std::max({allocatedHeight, h * drawn + layout.listTop, ch});
    if (listSurface.context == nullptr || listSurface.right < width ||
        listSurface.bottom < height) {
        allocatedHeight = height;
        SetupDrawSurface(&listSurface, width, height, DRAW_SURFACE_WINDOW);
        if (listSurface.measureDC.dc == nullptr) {
            listSurface.measureDC.Init();
            listSurface.measureDC.SetFontSize(kListFontSize);
        }
        // The surface has just been set up anew, so the font is selected on it again.
        SetDrawSurfaceFont(&listSurface, &listSurface.measureDC);
    }
    if (listSurface.context == nullptr) return;
    // Clears what earlier rows left behind, including the area below the last one.
    FillDrawSurface(&listSurface, kCutListBackground);
    for (int i = 0; i < drawn; ++i) {
        const RECT row{0, layout.listTop + h * i, cw, layout.listTop + h * i + h};
        // The frame fills the whole row with its background, so the content has to come after it.
        DrawRowFrame(top + i, row);
        DrawRowContent(top + i, row);
    }
}

// The grip cell looks raised: light along its left and top, dark along its right and bottom. With
// a grip width of 28 the dark edge is at x 27 and the black separator at 28.
void CQZ_MivoCutRowList::DrawRowFrame(int index, const RECT& row) {
    cairo_t* cr = listSurface.context;
    FillDrawSurfaceRect(&listSurface, row, IsCurrentRow(index) ? kCurrentRow : kPlainRow);
    const int left = row.left, top = row.top, bottom = row.bottom;
    const int edge = layout.gripWidth - 1;
    cairo_save(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    SetDrawSurfaceColor(&listSurface, kBevelShadow);
    RowLine(cr, left, bottom - 1, row.right, bottom - 1);
    cairo_stroke(cr);
    SetDrawSurfaceColor(&listSurface, kBevelLight);
    cairo_move_to(cr, left + 0.5, bottom + 0.5);
    cairo_line_to(cr, left + 0.5, top + 0.5);
    cairo_line_to(cr, edge + 0.5, top + 0.5);
    cairo_stroke(cr);
    SetDrawSurfaceColor(&listSurface, kBevelDark);
    cairo_move_to(cr, edge + 0.5, top + 0.5);
    cairo_line_to(cr, edge + 0.5, bottom - 0.5);
    cairo_line_to(cr, left + 1.5, bottom - 0.5);
    cairo_stroke(cr);
    SetDrawSurfaceColor(&listSurface, kBlack);
    RowLine(cr, layout.gripWidth, top, layout.gripWidth, bottom);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The grip mark: a plus sign three pixels across.
    const int cx = left + layout.gripMarkX, cy = top + layout.gripMarkTop;
    FillDrawSurfaceRect(&listSurface, RECT{cx - 1, cy, cx + 2, cy + 1}, kBlack);
    FillDrawSurfaceRect(&listSurface, RECT{cx, cy - 1, cx + 1, cy + 2}, kBlack);
    // Set after the restore, so this width is still in force when the row content is drawn.
    cairo_set_line_width(cr, 1.0);
    if (checkIcon != nullptr && IsRowChecked(index)) {
        DrawSurfaceIcon(&listSurface, checkIcon, layout.checkLeft, top + layout.checkIconTop,
                        kCheckIconSize, kCheckIconSize);
    }
}

void CQZ_MivoCutRowList::Paint() {
    ComposeRows();
    if (window == nullptr || listSurface.context == nullptr) return;
    RECT client{};
    GetClientBounds(client);
    // Source and target are the same rectangle, so the copy is not scaled.
    const RECT visible{0, 0, client.right - client.left, client.bottom - client.top};
    HDC dc = GetDC(window);
    StretchDrawSurface(&listSurface, visible, dc, visible);
    ReleaseDC(window, dc);
}

bool CQZ_MivoCutRowList::OnLButtonDown(int x, int y) {
    if (enabled == 0) return true;
    // With row 5 at the top, a press 70 pixels below the list top lands on 5 + 2 = 7. A press
    // above the first row while unscrolled gives -1, which ChooseRow has to reject.
    const int index = TopRow() + FloorDiv(y - layout.listTop, layout.rowHeight);
    if (!ChooseRow(index)) {
        // Repaints even on a miss, because ChooseRow may have cleared the selection.
        Paint();
        return false;
    }
    // A press in the check column leaves the drag state alone, so moving on from there does not
    // drag the row.
    if (x >= layout.checkLeft && x <= layout.checkRight) {
        ToggleRow(index);
        AfterToggle();
        Paint();
        return true;
    }
    AfterPress();
    Paint();
    pressX = x;
    pressY = y;
    dragState = CUT_ROW_PRESSED;
    // A row index in the whole list rather than a place on screen, so it still holds if the list
    // scrolls during the drag.
    dragSource = index;
    dragTarget = 0;
    // Keeps moves and the release coming when the mouse leaves the window; otherwise a drag could
    // miss its end.
    if (window != nullptr) SetCapture();
    return true;
}

int CQZ_MivoCutRowList::DropTargetAt(int y) {
    const int h = layout.rowHeight;
    const int offset = y - layout.listTop;
    int target = FloorDiv(offset, h);
    // Past the middle of a row the gap below it is meant. With 32-pixel rows, offset 40 is 8 into
    // row 1 and gives 1, while offset 50 is 18 in and gives 2.
    if (offset - target * h > h / 2) ++target;
    target += TopRow();
    // The row count itself is allowed and means a drop after the last row.
    return std::clamp(target, 0, RowCount());
}

bool CQZ_MivoCutRowList::OnMouseMove(int x, int y) {
    if (enabled == 0) return false;
    if (dragState == CUT_ROW_PRESSED) {
        // A move of 5 pixels on both axes is still a click; 6 on either one starts the drag.
        if (std::abs(x - pressX) <= kDragThreshold && std::abs(y - pressY) <= kDragThreshold)
            return false;
        dragState = CUT_ROW_DRAGGING;
    }
    if (dragState != CUT_ROW_DRAGGING) return false;
    dragTarget = DropTargetAt(y);
    DrawInsertionLine();
    return false;
}

// Draws over a copy of the rows composed last, so each move wipes the previous line without
// composing the rows again.
void CQZ_MivoCutRowList::DrawInsertionLine() {
    if (listSurface.context == nullptr) return;
    if (dragSurface.context == nullptr || dragSurface.right < listSurface.right ||
        dragSurface.bottom < listSurface.bottom) {
        SetupDrawSurface(&dragSurface, listSurface.right, listSurface.bottom, DRAW_SURFACE_WINDOW);
    }
    if (dragSurface.context == nullptr) return;
    int cw = 0, ch = 0;
    ClientSize(cw, ch);
    const RECT visible{0, 0, cw, ch};
    cairo_surface_flush(listSurface.surface);
    DrawSurfaceImageAt(&listSurface, 0, 0, 0, 0, cw, ch, &dragSurface);
    const int lineY = layout.listTop + (dragTarget - TopRow()) * layout.rowHeight;
    cairo_t* cr = dragSurface.context;
    cairo_save(cr);
    cairo_set_line_width(cr, 1.0);
    SetDrawSurfaceColor(&dragSurface, kBlack);
    cairo_move_to(cr, 0.0, lineY + 0.5);
    cairo_line_to(cr, std::max(kInsertionLineLength, cw), lineY + 0.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    if (window == nullptr) return;
    HDC dc = GetDC(window);
    StretchDrawSurface(&dragSurface, visible, dc, visible);
    ReleaseDC(window, dc);
}

void CQZ_MivoCutRowList::OnLButtonUp(int, int) {
    // A release without a drag moves nothing and asks for no refresh.
    if (dragState != CUT_ROW_DRAGGING) {
        dragState = CUT_ROW_IDLE;
        return;
    }
    // Idle is set before the calls below, so a mouse move handled during the refresh does not
    // continue the drag.
    dragState = CUT_ROW_IDLE;
    MoveRow(dragSource, dragTarget);
    // Follows MoveRow so that the owner sees the new order. It also runs when the derived list
    // declined the move.
    AfterDrop();
    // The repaint shows the new order and removes the insertion line.
    if (window != nullptr) InvalidateRect(window, nullptr, true);
}
