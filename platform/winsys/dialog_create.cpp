// Making dialogs from templates: the window, its font and base units, the
// items in dialog units, WM_INITDIALOG and the first focus.
#include <memory>

#include "platform/winsys/controls/edit_messages.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/input.h"
#include "platform/winsys/internal/dialog_scroll.h"
#include "platform/winsys/internal/dialog_state.h"
#include "platform/winsys/internal/nonclient.h"
#include "platform/winsys/internal/window_store.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/monitors.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/system_metrics.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"

namespace platform {

namespace winsys {

namespace {

// The face that stands for "the system's dialog face" is the one of the
// dialog font, which follows the desktop where the display says so.
bool IsShellDialogFace(const std::u16string& face) {
    return face == u"MS Shell Dlg" || face == u"MS Shell Dlg 2";
}

HFONT MakeDialogFont(const DialogTemplate& dialogTemplate, bool& owned) {
    owned = false;
    if (!(dialogTemplate.style & DS_SETFONT) || dialogTemplate.fontFace.empty())
        return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTW font;
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    // Points at the screen's resolution, rounded.
    const int dpi = ScreenDpi();
    font.lfHeight = -(dialogTemplate.fontPointSize * dpi + 36) / 72;
    font.lfWidth = 0;
    font.lfWeight = FW_NORMAL;
    font.lfItalic = 0;
    if (!IsShellDialogFace(dialogTemplate.fontFace))
        SetLogFontFaceName(font, dialogTemplate.fontFace);
    HFONT made = CreateFontIndirectW(&font);
    if (made == nullptr) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    owned = true;
    return made;
}

// Where the dialog goes on screen (or in its parent, for a child dialog);
// `wanted` gets the place before it was kept on the work area.
RECT DialogWindowRect(const DialogTemplate& dialogTemplate, const DialogInfo& info, HWND owner,
                      DWORD style, DWORD exStyle, RECT& wanted) {
    RECT units{dialogTemplate.x, dialogTemplate.y, dialogTemplate.width, dialogTemplate.height};
    ScaleDialogRect(info, units);
    RECT rect{0, 0, units.right, units.bottom};
    AdjustWindowRectEx(&rect, style, false, exStyle);
    const int width = RectWidth(rect);
    const int height = RectHeight(rect);
    int x = units.left;
    int y = units.top;
    wanted = RECT{x, y, x + width, y + height};
    if (style & WS_CHILD) return wanted;
    if (dialogTemplate.style & DS_CENTER) {
        RECT area;
        if (owner != nullptr) {
            GetWindowRect(owner, &area);
        } else {
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        }
        x = area.left + (RectWidth(area) - width) / 2;
        y = area.top + (RectHeight(area) - height) / 2;
    } else if (owner != nullptr && !(dialogTemplate.style & DS_ABSALIGN)) {
        POINT origin{0, 0};
        ClientToScreen(owner, &origin);
        x += origin.x;
        y += origin.y;
    }
    // Centred over a small owner near a screen edge, or placed from a
    // template written for another screen: the caption must stay reachable.
    wanted = RECT{x, y, x + width, y + height};
    return KeepOnWorkArea(wanted);
}

bool CreateItems(HWND dialog, HINSTANCE instance, const DialogTemplate& dialogTemplate,
                 const DialogInfo& info) {
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        RECT rect{item.x, item.y, item.x + item.width, item.y + item.height};
        MapDialogRect(dialog, &rect);
        HWND control = CreateWindowExW(
            item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(), item.text.c_str(),
            (item.style | WS_CHILD) & ~WS_POPUP, rect.left, rect.top, RectWidth(rect),
            RectHeight(rect), dialog, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(item.id)),
            instance, nullptr);
        if (control == nullptr) {
            if (!(dialogTemplate.style & DS_NOFAILCREATE)) return false;
            continue;
        }
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(info.font), false);
    }
    return true;
}

}  // namespace

DialogInfo* DialogInfoOf(HWND window) {
    WindowGuard guard(WindowLock());
    Window* w = LookupWindowLocked(window);
    return w != nullptr ? static_cast<DialogInfo*>(w->dialogState.get()) : nullptr;
}

void FocusDialogControl(HWND /*dialog*/, HWND control) {
    if (control == nullptr) return;
    SetFocus(control);
    ScrollControlIntoView(control);
    if (DialogCodeOf(control, nullptr) & DLGC_HASSETSEL) SendMessageW(control, EM_SETSEL, 0, -1);
}

LRESULT DialogCodeOf(HWND control, const MSG* message) {
    return SendMessageW(control, WM_GETDLGCODE, message != nullptr ? message->wParam : 0,
                        reinterpret_cast<LPARAM>(message));
}

HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND owner,
                              DLGPROC proc, LPARAM param, bool modal) {
    auto info = std::make_unique<DialogInfo>();
    info->modal = modal;
    info->font = MakeDialogFont(dialogTemplate, info->ownsFont);
    FontBaseUnits(info->font, info->baseX, info->baseY);
    const bool visible = (dialogTemplate.style & WS_VISIBLE) != 0;
    // The low word of a dialog's style holds the dialog styles, not the window's.
    DWORD style = dialogTemplate.style & ~(DWORD{WS_VISIBLE} | 0xFFFFu);
    DWORD exStyle = dialogTemplate.exStyle;
    if (dialogTemplate.style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
    if (dialogTemplate.style & DS_CONTROL) exStyle |= WS_EX_CONTROLPARENT;
    RECT wanted;
    RECT place = DialogWindowRect(dialogTemplate, *info, owner, style, exStyle, wanted);
    // Larger than the screen: shown at the size that fits, its items
    // scrolled. A resizable window of its own (the main window, a library)
    // lays its items out at any size it is given; a form does not, and a
    // modal one is resizable only to grow.
    const bool laysItselfOut = !modal && (style & WS_THICKFRAME);
    if (DWORD bars = laysItselfOut ? 0 : OversizeScrollStyle(wanted, place, style, exStyle)) {
        // A bar takes room the work area may still have beside the window.
        RECT grown = place;
        if (bars & WS_VSCROLL) grown.right += GetSystemMetrics(SM_CXVSCROLL);
        if (bars & WS_HSCROLL) grown.bottom += GetSystemMetrics(SM_CYHSCROLL);
        place = KeepOnWorkArea(grown);
        bars = OversizeScrollStyle(wanted, place, style, exStyle);
        style |= bars;
        const RECT frame = FrameInsets(style & ~(DWORD{WS_VSCROLL} | WS_HSCROLL), exStyle);
        info->content = SIZE{RectWidth(wanted) - frame.left - frame.right,
                             RectHeight(wanted) - frame.top - frame.bottom};
    }
    const char16_t* className =
        dialogTemplate.className.empty() ? WC_DIALOG : dialogTemplate.className.c_str();
    const bool ownsFont = info->ownsFont;
    HFONT font = info->font;
    HWND dialog = CreateWindowExW(exStyle, className, dialogTemplate.caption.c_str(), style,
                                  place.left, place.top, RectWidth(place), RectHeight(place), owner,
                                  nullptr, instance, info.get());
    if (dialog == nullptr) {
        if (ownsFont) DeleteObject(font);
        return nullptr;
    }
    // The window takes the record over (nothing reads it before this point).
    AttachDialogInfo(dialog, info.release());
    SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    if (!CreateItems(dialog, instance, dialogTemplate, *DialogInfoOf(dialog))) {
        DestroyWindow(dialog);
        return nullptr;
    }
    UpdateDialogScrollBars(dialog, *DialogInfoOf(dialog));
    HWND first = GetNextDlgTabItem(dialog, nullptr, false);
    const LRESULT focusDefault =
        SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    if (!IsWindow(dialog)) return nullptr;
    if (focusDefault) FocusDialogControl(dialog, GetNextDlgTabItem(dialog, nullptr, false));
    if (visible && !DialogInfoOf(dialog)->ended) ShowWindow(dialog, SW_SHOW);
    return dialog;
}

void AttachDialogInfo(HWND dialog, DialogInfo* info) {
    std::shared_ptr<void> state(info, [](void* record) {
        auto* dialogInfo = static_cast<DialogInfo*>(record);
        if (dialogInfo->ownsFont) DeleteObject(dialogInfo->font);
        delete dialogInfo;
    });
    WindowGuard guard(WindowLock());
    if (Window* w = LookupWindowLocked(dialog)) {
        w->dialogState = std::move(state);
    }
}

}  // namespace winsys

using namespace winsys;

HWND CreateDialogIndirectParamW(HINSTANCE instance, const DialogTemplate* dialogTemplate,
                                HWND parent, DLGPROC proc, LPARAM param) {
    if (dialogTemplate == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateDialogFromTemplate(instance, *dialogTemplate, parent, proc, param, false);
}

HWND CreateDialogParamW(HINSTANCE instance, const char16_t* templateName, HWND parent, DLGPROC proc,
                        LPARAM param) {
    const DialogTemplate* dialogTemplate = FindDialogTemplate(instance, templateName);
    if (dialogTemplate == nullptr) return nullptr;
    return CreateDialogIndirectParamW(instance, dialogTemplate, parent, proc, param);
}

}  // namespace platform
