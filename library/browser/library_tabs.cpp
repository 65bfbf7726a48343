/*
 * Draws a row of tabs off screen, copies it to the window and turns presses into pane choices.
 * OnAttached links the window to its object and prepares the bitmap and its font; from then on the
 * window procedure routes painting to Present and presses to Click. DrawStrip records the right
 * edge of each tab, and Click reads those edges, so a press is judged by the strip as last drawn.
 */
#include "library/browser/library_tabs.h"

#include <set>
#include <string>

#include "foundation/system/measure_dc.h"
#include "panels/bars/tab_strip.h"
#include "platform/winsys/winsys.h"

using namespace platform;

namespace {

constexpr int kTabFontSize = 11;
constexpr int kTitleInset = 4;

// Gives null until OnAttached has stored the pointer, and again after the destructor has cleared
// it; messages in those spans go to the default procedure.
CQZ_MivoControlLibraryTabBar* BarOf(HWND hwnd) {
    auto* bar =
        reinterpret_cast<CQZ_MivoControlLibraryTabBar*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return bar != nullptr && bar->window == hwnd ? bar : nullptr;
}

LRESULT TabBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CQZ_MivoControlLibraryTabBar* bar = BarOf(hwnd);
    if (bar != nullptr) {
        switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // Present draws straight to the window, but the BeginPaint and EndPaint pair is still
            // needed: it validates the update region, without which WM_PAINT would keep coming.
            BeginPaint(hwnd, &ps);
            bar->Present();
            EndPaint(hwnd, &ps);
            break;
        }
        case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
        case WM_LBUTTONDOWN:
            SetFocus(hwnd);
            // The coordinates are signed 16-bit values, so the cast turns 0xFFFF into -1 and not
            // 65535.
            if (bar->Click(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))))
                return 1;
            break;
        // Reports the background as erased, so the class brush is not painted before each blit and
        // the strip does not flicker.
        case WM_ERASEBKGND: return 1;
        default: break;
        }
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Each family's class once per process; a failed registration is tried
// again at the next construction.
void RegisterTabBarClass(const char16_t* className) {
    static std::set<std::u16string> registered;
    // Static because the registered classes go on using the brush; it is shared by them and made
    // once.
    static HBRUSH background = CreateSolidBrush(RGB(179, 213, 151));
    if (registered.count(className) != 0) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = TabBarProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    wc.hbrBackground = background;
    wc.lpszClassName = className;
    if (RegisterClassExW(&wc) != 0) registered.insert(className);
}

}  // namespace

CQZ_MivoControlLibraryTabBar::CQZ_MivoControlLibraryTabBar(CQZ_MivoLibraryTabsOwner* owner,
                                                           const char16_t* className)
    : owner(owner), className(className) {
    // Registered at construction, so that the class exists by the time a window of it is created.
    // The name is kept as a pointer, not copied, and must outlive the bar; the derived classes
    // pass literals.
    RegisterTabBarClass(className);
}

CQZ_MivoControlLibraryTabBar::~CQZ_MivoControlLibraryTabBar() {
    if (window != nullptr) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    bitmap.Release();
}

bool CQZ_MivoControlLibraryTabBar::OnAttached() {
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // This changes the window class, not just this window, so it holds for the other windows of
    // the same class too.
    SetClassLongPtrW(window, GCL_STYLE,
                     static_cast<LONG_PTR>(GetClassLongPtrW(window, GCL_STYLE) | CS_DBLCLKS));
    bitmap.Release();
    bitmap.CreateSurface(kLibraryTabsBitmapWidth, kLibraryTabsBitmapHeight, 32);
    CQZ_MeasureDC measure;
    if (bitmap.surface != nullptr && measure.Init() && measure.SetFontSize(kTabFontSize)) {
        // The surface is the current paint context only while the font is selected into it; the
        // previous context is then put back for whoever was drawing.
        GDI_PAINT_CONTEXT* previous = SetCurrentPaintContext(bitmap.surface);
        SetGdiContextFont(measure);
        SetCurrentPaintContext(previous);
    }
    measure.Release();
    RECT client{};
    GetClientRect(client);
    clientHeight = client.bottom - client.top;
    return true;
}

void CQZ_MivoControlLibraryTabBar::Redraw() {
    if (window == nullptr || !IsWindow(window)) return;
    InvalidateRect(window, nullptr, 1);
}

void CQZ_MivoControlLibraryTabBar::DrawStrip() {
    // Cleared before the early returns, so that Click finds no tabs when none could be drawn.
    rightEdges.clear();
    if (bitmap.surface == nullptr || window == nullptr) return;
    RECT client{};
    GetClientRect(client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    FillBarRect(bitmap, 0, 0, width, height / 2, kLibraryTabsTop);
    FillBarRect(bitmap, 0, height / 2, width, height, kLibraryTabsBottom);
    if (owner == nullptr) return;
    HDC dc = bitmap.surface->dc;
    const int current = owner->GetCurrentPane();
    const int count = owner->GetPaneCount();
    int x = 0;
    for (int i = 0; i < count; ++i) {
        const std::u16string title = owner->GetPaneTitle(i);
        SIZE extent{};
        // Measured in the DC the title is later drawn in, so the widths match the text.
        GetTextExtentPoint32W(dc, title.c_str(), static_cast<int>(title.size()), &extent);
        const int textWidth = static_cast<int>(extent.cx);
        // Titles 60 and 40 pixels wide give right edges 104 and 188: 0 + 60 + 44, then 104 + 40 +
        // 44.
        const int right = x + textWidth + kLibraryTabPadding;
        if (i == current) {
            // The desktop's own colour: no light-look grey to shade.
            bitmap.FillRect(RECT{x, 0, right, height}, GetSysColor(COLOR_MENU));
        } else {
            FrameBarRect(bitmap, x + 1, 1, right - 1, height - 1, kLibraryTabFrame);
            FillBarRect(bitmap, right - 1, 0, right, height, kLibraryTabEdge);
        }
        // The font selected at attachment stays selected: no font is passed.
        DrawBarText(bitmap, nullptr, title.c_str(),
                    RECT{x + kTitleInset, kTitleInset, x + kTitleInset + textWidth, height});
        // One edge is stored per pane, which makes the position in rightEdges the pane index.
        rightEdges.push_back(right);
        x = right;
    }
}

void CQZ_MivoControlLibraryTabBar::Present() {
    DrawStrip();
    if (bitmap.surface == nullptr || window == nullptr) return;
    RECT client{};
    GetClientRect(client);
    const RECT source{0, 0, client.right - client.left, client.bottom - client.top};
    bitmap.BlitToWindow(&source, window, nullptr);
}

bool CQZ_MivoControlLibraryTabBar::Click(int x, int y) {
    RECT client{};
    GetClientRect(client);
    const int width = client.right - client.left;
    // Tested before the tabs, so a tab reaching under the menu button cannot be chosen there. In a
    // strip 300 wide this takes x from 251 to 299.
    if (width - kLibraryTabsMenuReserve < x && x < width && client.top < y && y < client.bottom)
        return true;
    for (std::size_t i = 0; i < rightEdges.size(); ++i) {
        // Edges ascend, so the first one beyond x belongs to the tab under it. With edges 104 and
        // 188, x = 103 is tab 0, x = 104 is tab 1 and x = 188 is none.
        if (rightEdges[i] > x) {
            if (owner != nullptr) owner->SelectPane(static_cast<int>(i));
            // Comes after SelectPane, since the repaint asks the owner which pane is current.
            Redraw();
            return true;
        }
    }
    return false;
}

CQZ_MivoControlMyLibraryTabs::CQZ_MivoControlMyLibraryTabs(CQZ_MivoLibraryTabsOwner* owner)
    : CQZ_MivoControlLibraryTabBar(owner, u"WNDCLASS_CONTROLMIVOMYLIBTABBAR") {}

CQZ_MivoControlMyCanvasTabs::CQZ_MivoControlMyCanvasTabs(CQZ_MivoLibraryTabsOwner* owner)
    : CQZ_MivoControlLibraryTabBar(owner, u"WNDCLASS_CONTROLMIVOMYCANVASTABBAR") {}

CQZ_MivoControlMyPatternsTabs::CQZ_MivoControlMyPatternsTabs(CQZ_MivoLibraryTabsOwner* owner)
    : CQZ_MivoControlLibraryTabBar(owner, u"WNDCLASS_CONTROLMIVOMYPATTERNSTABBAR") {}
