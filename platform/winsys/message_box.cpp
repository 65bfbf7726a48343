// Message boxes as modal dialogs laid out in pixels from the text's size.
#include "platform/winsys/message_box.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/gdi/gdi_text.h"
#include "platform/winsys/input.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/monitors.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/system_metrics.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"
#include "platform/winsys/window_styles.h"

namespace platform {

namespace {

constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kMaxTextWidth = 420;
constexpr int kTextId = 0xFFFF;
constexpr int kIconId = 20;

struct ButtonSpec {
    int id;
    const char16_t* text;
};

std::vector<ButtonSpec> ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, u"&Abort"}, {IDRETRY, u"&Retry"}, {IDIGNORE, u"&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, u"&Yes"}, {IDNO, u"&No"}, {IDCANCEL, u"Cancel"}};
    case MB_YESNO: return {{IDYES, u"&Yes"}, {IDNO, u"&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, u"&Retry"}, {IDCANCEL, u"Cancel"}};
    default: return {{IDOK, u"OK"}};
    }
}

int IconIdOf(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return IDI_ERROR;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONWARNING: return IDI_WARNING;
    case MB_ICONINFORMATION: return IDI_INFORMATION;
    default: return 0;
    }
}

struct BoxRequest {
    const char16_t* text;
    UINT type;
    HWND owner;
};

SIZE MeasureText(HWND dialog, const char16_t* text) {
    HDC dc = GetDC(dialog);
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
    RECT bounds{0, 0, kMaxTextWidth, 0};
    DrawTextW(dc, text, -1, &bounds, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    return SIZE{RectWidth(bounds), RectHeight(bounds)};
}

HWND AddControl(HWND dialog, const char16_t* className, const char16_t* text, DWORD style, int id,
                const RECT& rect) {
    HWND control =
        CreateWindowExW(WS_EX_NOPARENTNOTIFY, className, text, WS_CHILD | WS_VISIBLE | style,
                        rect.left, rect.top, RectWidth(rect), RectHeight(rect), dialog,
                        reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
    SendMessageW(control, WM_SETFONT, static_cast<WPARAM>(SendMessageW(dialog, WM_GETFONT, 0, 0)),
                 false);
    return control;
}

// Builds the box's content and sizes it; answers the default button.
HWND LayOut(HWND dialog, const BoxRequest& request) {
    const SIZE text = MeasureText(dialog, request.text);
    const int iconId = IconIdOf(request.type);
    const int textLeft = kMargin + (iconId != 0 ? kIconSize + kMargin : 0);
    const int contentHeight = std::max<int>(text.cy, iconId != 0 ? kIconSize : 0);
    if (iconId != 0) {
        HWND icon = AddControl(dialog, u"STATIC", u"", SS_ICON, kIconId,
                               RECT{kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize});
        SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(SystemIcon(iconId)), 0);
    }
    const int textTop = kMargin + (contentHeight - text.cy) / 2;
    AddControl(dialog, u"STATIC", request.text, SS_LEFT | SS_NOPREFIX, kTextId,
               RECT{textLeft, textTop, textLeft + text.cx, textTop + text.cy});

    const std::vector<ButtonSpec> buttons = ButtonsOf(request.type);
    const int count = static_cast<int>(buttons.size());
    const int rowWidth = count * kButtonWidth + (count - 1) * kButtonGap;
    const int clientWidth = std::max<int>(textLeft + text.cx + kMargin, rowWidth + 2 * kMargin);
    const int buttonTop = kMargin + contentHeight + kMargin + 4;
    const int clientHeight = buttonTop + kButtonHeight + kMargin;
    const int defaultIndex =
        std::min<int>(static_cast<int>((request.type & MB_DEFMASK) >> 8), count - 1);
    HWND defaultButton = nullptr;
    int x = clientWidth - kMargin - rowWidth;
    for (int i = 0; i < count; ++i) {
        const DWORD style = WS_TABSTOP | (i == 0 ? DWORD{WS_GROUP} : 0u) |
                            (i == defaultIndex ? DWORD{BS_DEFPUSHBUTTON} : DWORD{BS_PUSHBUTTON});
        HWND button = AddControl(dialog, u"BUTTON", buttons[i].text, style, buttons[i].id,
                                 RECT{x, buttonTop, x + kButtonWidth, buttonTop + kButtonHeight});
        if (i == defaultIndex) defaultButton = button;
        x += kButtonWidth + kButtonGap;
    }
    SendMessageW(dialog, DM_SETDEFID, static_cast<WPARAM>(GetDlgCtrlID(defaultButton)), 0);

    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE)), false,
                       static_cast<DWORD>(GetWindowLongW(dialog, GWL_EXSTYLE)));
    RECT area;
    if (request.owner != nullptr) {
        GetWindowRect(request.owner, &area);
    } else {
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    }
    const int width = RectWidth(frame);
    const int height = RectHeight(frame);
    const int left = area.left + (RectWidth(area) - width) / 2;
    const int top = area.top + (RectHeight(area) - height) / 3;
    // Over an owner near a screen edge the box still shows whole.
    const RECT placed = KeepOnWorkArea(RECT{left, top, left + width, top + height});
    SetWindowPos(dialog, nullptr, placed.left, placed.top, RectWidth(placed), RectHeight(placed),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return defaultButton;
}

INT_PTR MessageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        const auto* request = reinterpret_cast<const BoxRequest*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, static_cast<LONG_PTR>(request->type));
        HWND defaultButton = LayOut(dialog, *request);
        SetFocus(defaultButton);
        if (request->type & MB_SETFOREGROUND) SetForegroundWindow(dialog);
        return false;  // the focus is set
    }
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const auto type = static_cast<UINT>(GetWindowLongPtrW(dialog, DWLP_USER));
        if (GetDlgItem(dialog, id) != nullptr && id != kTextId && id != kIconId) {
            EndDialog(dialog, id);
        } else if (id == IDCANCEL && (type & MB_TYPEMASK) == MB_OK) {
            // A box with only OK answers OK to Escape and to closing.
            EndDialog(dialog, IDOK);
        }
        return true;
    }
    default: return false;
    }
}

struct ThreadWindows {
    DWORD thread;
    std::vector<HWND> disabled;
};

BOOL DisableEnabled(HWND window, LPARAM lParam) {
    auto* windows = reinterpret_cast<ThreadWindows*>(lParam);
    if (IsWindowEnabled(window)) {
        EnableWindow(window, false);
        windows->disabled.push_back(window);
    }
    return true;
}

}  // namespace

int MessageBoxW(HWND owner, const char16_t* text, const char16_t* caption, UINT type) {
    DialogTemplate box;
    box.caption = caption != nullptr ? caption : u"Error";
    box.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    if (type & (MB_TOPMOST | MB_SYSTEMMODAL)) box.exStyle |= WS_EX_TOPMOST;
    if ((type & MB_TYPEMASK) == MB_YESNO || (type & MB_TYPEMASK) == MB_ABORTRETRYIGNORE)
        box.style &= ~WS_SYSMENU;  // no way to close it but a button
    ThreadWindows taskWindows{GetCurrentThreadId(), {}};
    if (type & MB_TASKMODAL)
        EnumThreadWindows(taskWindows.thread, DisableEnabled,
                          reinterpret_cast<LPARAM>(&taskWindows));
    const BoxRequest request{text != nullptr ? text : u"", type, owner};
    const INT_PTR answer = DialogBoxIndirectParamW(nullptr, &box, owner, MessageBoxProc,
                                                   reinterpret_cast<LPARAM>(&request));
    for (HWND window : taskWindows.disabled) {
        if (IsWindow(window)) EnableWindow(window, true);
    }
    return answer < 0 ? 0 : static_cast<int>(answer);
}

}  // namespace platform
