// The menu button: a grey owner-drawn square that drops down a pop-up menu.
#include "appcontrols/menu_button/menu_button.h"

#include "platform/winsys/desktop_look_chrome.h"
#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/input.h"
#include "platform/winsys/menu.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "ui/controls/subclass.h"
#include "ui/dialogs/message_box.h"

using namespace platform;

namespace {

// The greys of the light look; they pass through ChromeShade before they are used.
constexpr COLORREF kTopHalf = RGB(150, 150, 150);
constexpr COLORREF kBottomHalf = RGB(135, 135, 135);
constexpr COLORREF kFrame = RGB(100, 100, 100);
constexpr int kIconSize = 16;

// The icon belongs to the record and must go through ReleaseIcon. If loading fails, the record
// stays empty, and drawing skips it.
MENU_BUTTON_ICON LoadButtonIcon(std::uint32_t id) {
    MENU_BUTTON_ICON record;
    record.icon = static_cast<HICON>(LoadImageW(ProgramInstance(), MAKEINTRESOURCEW(id), IMAGE_ICON,
                                                kIconSize, kIconSize, LR_DEFAULTCOLOR));
    if (record.icon != nullptr) {
        record.width = kIconSize;
        record.height = kIconSize;
    }
    return record;
}

void ReleaseIcon(MENU_BUTTON_ICON& record) {
    if (record.icon != nullptr) DestroyIcon(record.icon);
    // Emptying the record makes a second release harmless.
    record = {};
}

void FillWith(HDC dc, const RECT& rect, COLORREF lightLook) {
    HBRUSH brush = CreateSolidBrush(ChromeShade(lightLook));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// The line-art icon as the desktop's look shows it: turned over on a dark one.
void DrawLineIcon(HDC dc, int x, int y, HICON icon) {
    if (icon == nullptr) return;
    if (DesktopLookIsDark()) {
        // If no dark version can be made, the code falls through and draws the icon as it is. The
        // dark copy is made for this one drawing and destroyed right after.
        if (HICON dark = MakeIconForDarkChrome(icon)) {
            DrawIconEx(dc, x, y, dark, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
            DestroyIcon(dark);
            return;
        }
    }
    DrawIconEx(dc, x, y, icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
}

}  // namespace

CQZ_MivoMenuButton::~CQZ_MivoMenuButton() {
    // The old procedure goes back first; otherwise the window would go on calling ButtonProc with
    // a pointer to a destroyed button.
    if (window != nullptr && previousProc != nullptr) RestoreWindowProc(window, previousProc);
    for (MENU_BUTTON_ICON& record : icons) ReleaseIcon(record);
}

bool CQZ_MivoMenuButton::OnAttached() {
    // Stored before the subclassing, because ButtonProc looks the button up here as soon as it
    // receives messages.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Subclassed once only. A second time would record ButtonProc as its own predecessor, and
    // forwarding a message would then never end.
    if (previousProc == nullptr) previousProc = SubclassWindow(window, ButtonProc);
    pressed = false;
    hover = false;
    // Attaching again would otherwise leak the icons loaded before.
    for (MENU_BUTTON_ICON& record : icons) ReleaseIcon(record);
    icons[0] = LoadButtonIcon(res::IDI_MENU_BUTTON_ARROW);
    icons[1] = LoadButtonIcon(res::IDI_MENU_BUTTON_HOVER);
    return true;
}

void CQZ_MivoMenuButton::DrawButton(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT client{0, 0, 0, 0};
    if (window != nullptr) ::platform::GetClientRect(window, &client);
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    // The halves share the edge h / 2, so an odd height leaves no gap: 25 gives 0 to 12 and 12 to
    // 25.
    FillWith(dc, RECT{0, 0, w, h / 2}, kTopHalf);
    FillWith(dc, RECT{0, h / 2, w, h}, kBottomHalf);
    // An inactive button shows the two halves and nothing else.
    if (inactive) return;
    // The left edge lies outside, so the button joins the control on its left.
    const RECT frame{-2, 0, w, h};
    HBRUSH frameBrush = CreateSolidBrush(ChromeShade(kFrame));
    FrameRect(dc, &frame, frameBrush);
    DeleteObject(frameBrush);
    if ((item.itemState & ODS_SELECTED) != 0) pressed = !pressed;
    // Centres the icon: a width of 24 gives x = 12 - 8 = 4, so it covers 4 to 20.
    const int x = w / 2 - kIconSize / 2;
    const int y = h / 2 - kIconSize / 2;
    DrawLineIcon(dc, x, y, icons[0].icon);
    // Drawn after the arrow so that it lies on top of it.
    if (hover) DrawLineIcon(dc, x, y, icons[1].icon);
    // Reached with Tab, the button shows that Space or Enter would press it.
    if ((item.itemState & ODS_FOCUS) != 0) {
        const RECT focus{2, 2, w - 2, h - 2};
        DrawFocusRect(dc, &focus);
    }
}

void CQZ_MivoMenuButton::OnClick() {
    // A callback that answers true has dealt with the press, so neither a menu nor an event
    // follows.
    if (prepareCallback != nullptr && prepareCallback(this, prepareUser)) return;
    if (popupMenu != nullptr) {
        RECT rect{0, 0, 0, 0};
        ::platform::GetWindowRect(window, &rect);
        HMENU shown = firstSubmenu ? GetSubMenu(popupMenu, 0) : popupMenu;
        // TPM_RETURNCMD makes the call wait until the menu closes and return the chosen command
        // instead of posting it to the parent. A dismissed menu returns 0, which is dispatched
        // too, so handlers of commandEvent must expect it.
        const BOOL chosen = TrackPopupMenu(shown, TPM_RETURNCMD, rect.left, rect.bottom, 0,
                                           GetParent(window), nullptr);
        commandEvent.Dispatch(static_cast<unsigned long>(chosen));
        return;
    }
    clickedEvent.Dispatch(this);
}

void CQZ_MivoMenuButton::OnMouseMove() {
    // The hover flag limits this to the first move after the pointer enters, as one tracking
    // request yields one leave message.
    if (inactive || hover || window == nullptr) return;
    TRACKMOUSEEVENT request;
    request.dwFlags = TME_LEAVE;
    request.hwndTrack = window;
    // Without tracking no leave message would come and the hover frame would stay on, so the flag
    // is set only after the request succeeds.
    if (!TrackMouseEvent(&request)) return;
    hover = true;
    InvalidateRect(window, nullptr, 0);
}

void CQZ_MivoMenuButton::OnMouseLeave() {
    if (inactive || window == nullptr) return;
    hover = false;
    InvalidateRect(window, nullptr, 0);
}

LRESULT CQZ_MivoMenuButton::ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* button = reinterpret_cast<CQZ_MivoMenuButton*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Also covers messages sent while the subclassing is still under way, before previousProc is
    // known.
    if (button == nullptr || button->previousProc == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:  // a quick second press opens the menu again
        if (button->inactive) return 0;
        // The button acts when the mouse goes down, not when it is released.
        button->pressed = true;
        button->OnClick();
        return 0;  // the press is the button's own, never a click of the standard button
    case WM_MOUSEMOVE:
        button->OnMouseMove();
        // The standard button sees the move as well.
        break;
    case WM_MOUSELEAVE:
        if (button->inactive) break;
        button->OnMouseLeave();
        return 1;
    default: break;
    }
    return CallWindowProcW(button->previousProc, window, message, wParam, lParam);
}
