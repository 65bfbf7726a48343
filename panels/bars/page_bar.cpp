/*
 * Draws the page tabs into an off-screen bitmap, copies it to the window, and turns mouse input
 * into requests to the workspace. The window procedure finds its bar through the pointer that
 * OnAttached stores in the window; until then messages get the default handling. Rendering fills
 * tabRightEdges and addTabWidth, and hit testing reads them, so clicks are judged by the last
 * render. A drag runs from OnLButtonDown through OnMouseMove, which draws a drop line into the
 * overlay bitmap, to OnLButtonUp, which requests the move. presentMode picks the bitmap that Paint
 * shows.
 */
#include "panels/bars/page_bar.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/text/wide_string.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "resources/resource_ids.h"
#include "ui/menus/menu.h"
#include "workspace/window/command_table.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

constexpr int kMenuZone = 50;
// ShowPagesMenu compares the chosen command with these two ids, so they must equal the ids
// FillPageMenu gives its items.
constexpr int kAddPageItem = 32863;
constexpr int kDeletePageItem = 32864;
// The pages menu opens this far left of the bar's right edge.
constexpr int kMenuInset = 20;
// A press must move further than this before it drags.
constexpr int kDragThreshold = 1;
constexpr int kDropLineWidth = 4;
// Before the client size is known.
constexpr int kInitialBitmapWidth = 2560;
constexpr int kInitialBitmapHeight = 100;
constexpr LRESULT kWantsAllKeys = 4;

// The cast back must name CQZ_Control, the type OnAttached stored. dynamic_cast turns an unset
// pointer or another kind of control into null, and the window check rejects a bar that does not
// hold this handle.
CQZ_MivoControlPageBarUI* BarOf(HWND hwnd) {
    auto* control = reinterpret_cast<CQZ_Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    auto* bar = dynamic_cast<CQZ_MivoControlPageBarUI*>(control);
    return bar != nullptr && bar->window == hwnd ? bar : nullptr;
}

// The casts to short keep the sign. While the mouse is captured a drag can leave the window to the
// left, and a low word of 0xFFFB must then read as -5, not 65531.
POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)};
}

LRESULT PageBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CQZ_MivoControlPageBarUI* bar = BarOf(hwnd);
    if (bar == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    const POINT p = PointOf(lParam);
    const auto keys = static_cast<std::uint32_t>(wParam);
    switch (message) {
    case WM_PAINT: {
        // Paint draws to the window without using ps, but the BeginPaint and EndPaint pair is
        // still needed: it clears the update region, and without that Windows would keep sending
        // WM_PAINT.
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        bar->Paint();
        EndPaint(hwnd, &ps);
        return 0;
    }
    // Reports the background as erased. The bitmap covers it anyway, and a separate erase would
    // flicker.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return kWantsAllKeys;
    case WM_KEYDOWN: bar->OnKeyDown(static_cast<UINT>(wParam)); return 0;
    case WM_MOUSEMOVE: bar->OnMouseMove(p.x, p.y, keys); return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        bar->OnLButtonDown(p.x, p.y, keys);
        return 0;
    case WM_LBUTTONUP: bar->OnLButtonUp(p.x, p.y, keys); return 0;
    case WM_LBUTTONDBLCLK:
        SetFocus(hwnd);
        // A double click that hits no tab goes on to the default handling.
        if (bar->OnLButtonDblClk(p.x, p.y, keys)) return 1;
        break;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

const char16_t* PageName(const PAGE_DATA& page) {
    return page.name.c_str() != nullptr ? page.name.c_str() : u"";
}

}  // namespace

void RegisterPageBarClass() {
    static bool registered = false;
    if (registered) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &PageBarProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    wc.lpszClassName = kPageBarClass;
    // A failed registration is tried again by the next bar.
    registered = RegisterClassExW(&wc) != 0;
}

// --- The base --------------------------------------------------------------------

CQZ_MivoControlPageBarUI::CQZ_MivoControlPageBarUI(CQZ_MivoWorkspaceUI* owner)
    : workspace(owner) {}

// The call runs in the destructor body, while the bitmaps, icons and fonts still exist; members
// are destroyed only after the body ends.
CQZ_MivoControlPageBarUI::~CQZ_MivoControlPageBarUI() {
    DestroyWindow();
}

// Replaces both bitmaps, so what was drawn before is gone and a Render must follow before the next
// copy to the window.
void CQZ_MivoControlPageBarUI::CreateSurfaces() {
    icons.Load();
    RECT client{};
    GetClientRect(client);
    barHeight = client.bottom - client.top;
    // At the window's display scale, so that the tabs' names stay sharp on a
    // scaled screen.
    const int scale = GetWindowPixelScale(window);
    mainBitmap.Create(client.right - client.left, barHeight, 32, scale);
    overlayBitmap.Create(client.right - client.left, barHeight, 32, scale);
}

PROJECT_DOCUMENT* CQZ_MivoControlPageBarUI::Document() {
    return workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
}

void CQZ_MivoControlPageBarUI::RequestSelectPage(int index) {
    if (workspace != nullptr) workspace->SelectPage(index);
}

void CQZ_MivoControlPageBarUI::RequestDeleteCurrentPage() {
    if (workspace != nullptr) workspace->DeletePage();
}

void CQZ_MivoControlPageBarUI::RequestEditCurrentPage() {
    if (workspace != nullptr) workspace->ShowPageProperties();
}

void CQZ_MivoControlPageBarUI::RequestAddPage() {
    if (workspace != nullptr) workspace->AddPage();
}

void CQZ_MivoControlPageBarUI::RequestMovePage(int from, int to) {
    if (workspace != nullptr) workspace->MovePage(from, to);
}

bool CQZ_MivoControlPageBarUI::OnLButtonDown(int x, int y, std::uint32_t) {
    RECT client{};
    GetClientRect(client);
    // All four comparisons are strict: with a client 800 wide the zone is x 751 to 799, and x =
    // 750 is still tested against the tabs. The zone is tested first, so it wins over a tab that
    // reaches under it.
    if (x > client.right - kMenuZone && x < client.right && y > client.top && y < client.bottom) {
        ShowPagesMenu();
        return true;
    }
    const int tab = TabAtX(tabRightEdges, x);
    if (tab >= 0) {
        // The edge is read before the request, because a render in between would rebuild
        // tabRightEdges.
        const int right = tabRightEdges[static_cast<std::size_t>(tab)];
        RequestSelectPage(tab);
        // Deletion works on the current page, so the clicked page has to be selected first.
        if (x > right - kTabCloseZone) RequestDeleteCurrentPage();
        return true;
    }
    const int last = tabRightEdges.empty() ? 0 : tabRightEdges.back();
    if (x < last + addTabWidth) RequestAddPage();
    return false;
}

bool CQZ_MivoControlPageBarUI::ClickAt(int x, int y, std::uint32_t keys) {
    OnLButtonDown(x, y, keys);
    return true;
}

bool CQZ_MivoControlPageBarUI::DoubleClickAt(int x, int y, std::uint32_t keys) {
    OnLButtonDblClk(x, y, keys);
    return true;
}

bool CQZ_MivoControlPageBarUI::FindInsertPosition(int x, int& index, int& lineX) {
    return FindTabInsertPosition(tabRightEdges, x, index, lineX);
}

// Rebuilds tabRightEdges along with the picture, one edge for each tab drawn. Without a project
// the list stays empty and 0 is returned, so the add tab starts at the left edge.
int CQZ_MivoControlPageBarUI::RenderPageTabs(int width, int height) {
    tabRightEdges.clear();
    FillBarBackground(mainBitmap, width, height);
    PROJECT_DOCUMENT* document = Document();
    int x = 0;
    if (document == nullptr) return x;
    for (const auto& page : document->pages) {
        if (page == nullptr) continue;
        const char16_t* name = PageName(*page);
        const int tw = fonts.TextWidth(name, false);
        // The 44 extra pixels hold the margins, the colour swatch and the close icon. A name 60
        // wide at x = 0 gives text from 4 to 64, the swatch from 68 to 76, the icon at 86 and the
        // edge at 104, where the next tab starts.
        const int r = x + tw + 44;
        const bool current = page.get() == document->currentPage;
        if (current) {
            FillBarRect(mainBitmap, x, 0, r, height / 2, kTabCurrentTop);
            FillBarRect(mainBitmap, x, height / 2, r, height, kTabCurrentBottom);
        }
        FrameBarRect(mainBitmap, x + 1, 1, r - 1, height - 1, current ? kWhite : kTabFrame);
        FillBarRect(mainBitmap, r - 1, 0, r, height, kTabSeparator);
        DrawBarText(mainBitmap, fonts.measure.font, name, RECT{x + 4, 4, x + 4 + tw, height});
        FillBarRect(mainBitmap, x + tw + 8, 6, x + tw + 16, height - 6, page->color.ToColorRef());
        FrameBarRect(mainBitmap, x + tw + 8, 6, x + tw + 16, height - 6, kBlack);
        DrawBarIcon(mainBitmap, icons.close, x + tw + 26, height / 2 - 8);
        tabRightEdges.push_back(r);
        x = r;
    }
    return x;
}

void CQZ_MivoControlPageBarUI::Render() {
    RECT client{};
    GetClientRect(client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // Any difference in size makes new bitmaps here; the derived Render only replaces bitmaps that
    // are too small.
    if (width != mainBitmap.width || height != mainBitmap.height) CreateSurfaces();
    fonts.Init();
    const int x = RenderPageTabs(width, height);
    addTabWidth = kInitialAddTabWidth;
    FillBarRect(mainBitmap, x, 0, x + addTabWidth, height, kTabCurrentBottom);
    FrameBarRect(mainBitmap, x + 1, 1, x + addTabWidth - 1, height - 1, kWhite);
    DrawBarIcon(mainBitmap, icons.add, x + 5, height / 2 - 8);
    // The outer frame comes last so that the tab fills do not cover it.
    FrameBarRect(mainBitmap, 0, 0, width, height, kTabSeparator);
}

void CQZ_MivoControlPageBarUI::Redraw() {
    Render();
    presentMode = 0;
    if (window != nullptr) InvalidateRect(window, nullptr, 0);
}

void CQZ_MivoControlPageBarUI::Paint() {
    if (window == nullptr || !IsVisible()) return;
    // Shown at another display scale than the bitmaps were made for.
    if (mainBitmap.scale != GetWindowPixelScale(window)) {
        CreateSurfaces();
        // The new bitmaps need a fresh drawing. The call is virtual, so a derived bar draws its
        // own version.
        Render();
    }
    if (presentMode == 1) {
        overlayBitmap.BlitToWindow(nullptr, window, nullptr);
        return;
    }
    RECT client{};
    GetClientRect(client);
    mainBitmap.BlitToWindow(&client, window, nullptr);
}

// --- The page bar ----------------------------------------------------------------

CQZ_MivoControlPageBar::CQZ_MivoControlPageBar(CQZ_MivoWorkspaceUI* owner)
    : CQZ_MivoControlPageBarUI(owner) {
    RegisterPageBarClass();
}

CQZ_MivoControlPageBar::~CQZ_MivoControlPageBar() = default;

bool CQZ_MivoControlPageBar::CreateIn(HWND parentWindow, int id, const RECT& rect) {
    if (!CreateControlWindow(parentWindow, static_cast<std::uint32_t>(id), rect, kPageBarClass,
                             u"", 0) ||
        !FinishCreate(parentWindow, static_cast<std::uint32_t>(id)))
        return false;
    return OnAttached();
}

bool CQZ_MivoControlPageBar::OnAttached() {
    // Converted to CQZ_Control first because BarOf reads the value back as that type; a pointer to
    // another class in the hierarchy need not have the same address.
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(static_cast<CQZ_Control*>(this)));
    const ULONG_PTR style = GetClassLongPtrW(window, GCL_STYLE);
    // Without CS_DBLCLKS Windows sends no WM_LBUTTONDBLCLK. The style belongs to the window class,
    // so it applies to every window of that class.
    SetClassLongPtrW(window, GCL_STYLE, static_cast<LONG_PTR>(style | CS_DBLCLKS));
    icons.Load();
    // The fonts are made by the first drawing: the bar starts hidden.
    mainBitmap.Create(kInitialBitmapWidth, kInitialBitmapHeight, 32);
    // Made larger than a usual bar, so Render can draw into the upper left part without new
    // bitmaps while the client fits. If the window's scale differs from the bitmap's, the first
    // Paint replaces them.
    overlayBitmap.Create(kInitialBitmapWidth, kInitialBitmapHeight, 32);
    RECT client{};
    GetClientRect(client);
    barHeight = client.bottom - client.top;
    return true;
}

// Unlike the base rule this has no menu zone. A press on a tab selects it and records it as
// sourceIndex; outside the close zone it also arms a drag.
bool CQZ_MivoControlPageBar::OnLButtonDown(int x, int y, std::uint32_t) {
    pressPoint = POINT{x, y};
    pressed = 0;
    targetIndex = 0;
    const int tab = TabAtX(tabRightEdges, x);
    if (tab >= 0) {
        const int right = tabRightEdges[static_cast<std::size_t>(tab)];
        RequestSelectPage(tab);
        sourceIndex = tab;
        if (x > right - kTabCloseZone) {
            RequestDeleteCurrentPage();
        } else {
            pressed = 1;
            // With the capture, moves and the release still arrive when the mouse leaves the bar,
            // so a drag can be ended anywhere.
            SetCapture();
        }
        return true;
    }
    const int last = tabRightEdges.empty() ? 0 : tabRightEdges.back();
    if (x < last + addTabWidth) RequestAddPage();
    return false;
}

bool CQZ_MivoControlPageBar::OnMouseMove(int x, int y, std::uint32_t) {
    // Plain hovering ends here, since only a press on a tab sets pressed.
    if (pressed == 0) return false;
    // Either axis can start the drag: after a press at x = 100, a move to 101 does not and a move
    // to 102 does. Once started it lasts until the release, even if the mouse returns to the press
    // point.
    if (!dragging &&
        (std::abs(x - pressPoint.x) > kDragThreshold || std::abs(y - pressPoint.y) > kDragThreshold))
        dragging = true;
    if (!dragging) return false;
    int lineX = 0;
    FindInsertPosition(x, targetIndex, lineX);
    if (mainBitmap.surface == nullptr || overlayBitmap.surface == nullptr) return false;
    // Each move starts again from the clean main bitmap, which removes the line drawn for the
    // previous position.
    BitBlt(overlayBitmap.surface->dc, 0, 0, overlayBitmap.width, overlayBitmap.height,
           mainBitmap.surface->dc, 0, 0, SRCCOPY);
    HDC dc = overlayBitmap.surface->dc;
    HPEN pen = CreatePen(PS_SOLID, kDropLineWidth, kBlack);
    HGDIOBJ previousPen = SelectObject(dc, pen);
    // R2_NOT inverts the pixels under the line, so it shows on light and dark tabs alike and the
    // pen's colour has no effect.
    const int previousMode = SetROP2(dc, R2_NOT);
    MoveToEx(dc, lineX, 0, nullptr);
    LineTo(dc, lineX, barHeight);
    SetROP2(dc, previousMode);
    // The old pen goes back first, because a pen should not be deleted while it is selected into a
    // device context.
    SelectObject(dc, previousPen);
    DeleteObject(pen);
    SetPresentMode(1);
    return false;
}

bool CQZ_MivoControlPageBar::OnLButtonUp(int, int, std::uint32_t) {
    ReleaseCapture();
    // A click without a drag requests no move. After a drag, targetIndex is the position found by
    // the last mouse move, and Redraw switches from the overlay back to the main bitmap.
    if (dragging) {
        RequestMovePage(sourceIndex, targetIndex);
        Redraw();
    }
    pressed = 0;
    dragging = false;
    return false;
}

bool CQZ_MivoControlPageBar::OnLButtonDblClk(int x, int y, std::uint32_t) {
    RECT client{};
    GetClientRect(client);
    if (x < client.left || x >= client.right || y < client.top || y >= client.bottom) return false;
    const int tab = TabAtX(tabRightEdges, x);
    if (tab < 0) return false;
    RequestSelectPage(tab);
    RequestEditCurrentPage();
    return true;
}

void CQZ_MivoControlPageBar::Render() {
    RECT client{};
    GetClientRect(client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // Bitmaps only grow: a client of 1400 by 24 fits the initial size, so narrowing or widening
    // the window within it costs no new bitmap.
    if (width > mainBitmap.width || height > mainBitmap.height) CreateSurfaces();
    fonts.Init();
    const int x = RenderPageTabs(width, height);
    CQZ_String caption;
    caption.LoadResource(res::IDS_PAGE_BAR_NEW_PAGE);
    const char16_t* text = caption.c_str() != nullptr ? caption.c_str() : u"";
    const int tw = fonts.TextWidth(text, true);
    // Measured from the loaded caption, so the clickable width follows the text. A caption 70 wide
    // gives 98: the text starts at 25, ends at 95 and leaves 3 pixels.
    addTabWidth = tw + 28;
    FillBarRect(mainBitmap, x, 0, x + addTabWidth, height, kAddTabFill);
    FrameBarRect(mainBitmap, x + 1, 1, x + addTabWidth - 1, height - 1, kWhite);
    DrawBarIcon(mainBitmap, icons.add, x + 5, 3);
    DrawBarText(mainBitmap, fonts.italic, text, RECT{x + 25, 4, x + 25 + tw, height});
    FrameBarRect(mainBitmap, 0, 0, width, height, kTabSeparator);
}

void CQZ_MivoControlPageBar::BuildPagesMenu(CQZ_Menu& menu) {
    if (workspace != nullptr) workspace->FillPageMenu(menu);
}

void CQZ_MivoControlPageBar::ShowPagesMenu() {
    if (workspace == nullptr || window == nullptr) return;
    CQZ_Menu popup(CreatePopupMenu());
    if (popup.menu == nullptr) return;
    BuildPagesMenu(popup);
    RECT bounds{};
    GetWindowRect(bounds);
    // TPM_RETURNCMD makes the call wait and return the chosen id instead of sending WM_COMMAND.
    // The page ids count up from kPageCommandFirst, so kPageCommandFirst + 2 asks for page index
    // 2.
    const auto chosen = static_cast<int>(TrackPopupMenuEx(
        popup.menu, TPM_RETURNCMD, bounds.right - kMenuInset, bounds.bottom, window, nullptr));
    DestroyMenu(popup.menu);
    if (chosen == kAddPageItem) {
        RequestAddPage();
    } else if (chosen == kDeletePageItem) {
        RequestDeleteCurrentPage();
    } else {
        // A dismissed menu (0) names no page: the page stays.
        RequestSelectPage(chosen - static_cast<int>(kPageCommandFirst));
    }
}

// Paints at once instead of waiting for WM_PAINT, so the drop line follows the mouse.
void CQZ_MivoControlPageBar::SetPresentMode(int mode) {
    presentMode = mode;
    Paint();
}

// Does not render itself, because Paint does so in mode 0. Until that paint, hit tests still use
// the old tab edges.
void CQZ_MivoControlPageBar::Redraw() {
    if (window == nullptr || !IsVisible()) return;
    presentMode = 0;
    InvalidateRect(window, nullptr, 0);
}

void CQZ_MivoControlPageBar::Paint() {
    if (window == nullptr || !IsVisible()) return;
    // During a drag the main bitmap and the tab edges stay as they are, and only the overlay is
    // copied.
    if (presentMode != 1) Render();
    CQZ_MivoControlPageBarUI::Paint();
}
