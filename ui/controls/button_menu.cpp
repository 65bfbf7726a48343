// The button that drops down a pop-up menu.
#include "platform/winsys/menu.h"
#include "ui/controls/button.h"
#include "ui/dialogs/dialog.h"

using namespace platform;

namespace {

LRESULT MenuButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* button =
        reinterpret_cast<CQZ_ControlButtonMenu*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (button == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        button->OnPress();
        return 0;  // the press is the menu's, never a click
    }
    return CallWindowProcW(button->previousProc, window, message, wParam, lParam);
}

}  // namespace

CQZ_ControlButtonMenu::~CQZ_ControlButtonMenu() {
    if (window != nullptr && previousProc != nullptr) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc));
    }
    if (icon != nullptr) DestroyIcon(icon);
    // The base step then clears the user data and destroys an owned window.
    CQZ_Control::DestroyWindow();
}

bool CQZ_ControlButtonMenu::Create(CQZ_Dialog* parent, std::uint32_t itemId, const RECT& rect,
                                   const char16_t* text) {
    HWND parentWindow = parent != nullptr ? parent->GetHwnd() : nullptr;
    if (!CreateControlWindow(parentWindow, itemId, rect, u"BUTTON", text, BS_PUSHBUTTON))
        return false;
    if (!FinishCreate(parentWindow, itemId)) return false;
    return OnAttached();
}

bool CQZ_ControlButtonMenu::DestroyWindow() {
    return true;
}

bool CQZ_ControlButtonMenu::OnAttached() {
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    previousProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MenuButtonProc)));
    return true;
}

int CQZ_ControlButtonMenu::GetPreferredHeight() {
    return 16;
}

bool CQZ_ControlButtonMenu::SetIcon(std::uint32_t newIconId) {
    if (newIconId == iconId && icon != nullptr) return true;
    if (icon != nullptr) DestroyIcon(icon);
    icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                         MAKEINTRESOURCEW(static_cast<int>(newIconId)), IMAGE_ICON,
                                         16, 16, LR_DEFAULTCOLOR));
    if (icon == nullptr) return false;
    iconId = newIconId;
    SendMessageW(window, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    return true;
}

void CQZ_ControlButtonMenu::OnPress() {
    menuOpeningEvent.Dispatch(this);
    RECT rect;
    ::platform::GetWindowRect(window, &rect);
    HMENU shown = useFirstSubmenu ? GetSubMenu(menu, 0) : menu;
    const BOOL chosen =
        TrackPopupMenu(shown, TPM_RETURNCMD, rect.left, rect.bottom, 0, window, nullptr);
    commandEvent.Dispatch(static_cast<unsigned long>(chosen));
}
