// The ways a toolkit dialog gets its window, and the end of a modal run.
#include "foundation/text/language_module.h"
#include "foundation/text/log_file.h"
#include "ui/dialogs/accelerator_hook.h"
#include "ui/dialogs/dialog.h"
#include "ui/dialogs/modal_windows.h"

using namespace platform;

namespace {

// The language module's handle, or the program's when none is loaded.
HINSTANCE FirstModule() {
    return ModuleHandleOf(GetLanguageModule());
}

bool HasSecondModule() {
    return FirstModule() != GetModuleHandleW(nullptr);
}

// A modeless dialog from the first module, then once more from the program's.
HWND CreateWithFallback(const char16_t* dialogTemplate, HWND parent, CQZ_Dialog* dialog,
                        bool secondTry = true) {
    const auto param = reinterpret_cast<LPARAM>(dialog);
    HWND window =
        CreateDialogParamW(FirstModule(), dialogTemplate, parent, CQZ_Dialog::DialogProc, param);
    if (window == nullptr && secondTry && HasSecondModule()) {
        window = CreateDialogParamW(GetModuleHandleW(nullptr), dialogTemplate, parent,
                                    CQZ_Dialog::DialogProc, param);
    }
    return window;
}

void PlaceWindow(HWND window, const RECT& rect) {
    SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void RemoveAcceleratorHook(CQZ_Dialog& dialog) {
    if (dialog.acceleratorHook == nullptr) return;
    UnhookWindowsHookEx(dialog.acceleratorHook);
    if (DialogAcceleratorState().hook == dialog.acceleratorHook)
        DialogAcceleratorState().hook = nullptr;
    dialog.acceleratorHook = nullptr;
}

void SetClosedHandler(CQZ_Dialog& dialog, EVENT_HANDLER* handler) {
    dialog.closedEvent.RemoveAllHandlers();
    if (handler != nullptr) dialog.closedEvent.AddHandler(handler);
}

}  // namespace

INT_PTR CQZ_Dialog::RunModal(const char16_t* dialogTemplate, HINSTANCE instance) {
    return DialogBoxParamW(instance, dialogTemplate, ownerWindow, DialogProc,
                           reinterpret_cast<LPARAM>(this));
}

INT_PTR CQZ_Dialog::DoModal(const char16_t* dialogTemplate, HWND owner, std::uint32_t number,
                            EVENT_HANDLER* closedHandler) {
    dialogNumber = number;
    SetClosedHandler(*this, closedHandler);
    ownerWindow = owner;
    if (g_debugLog != nullptr) g_debugLog->Printf("Dlg: %d", static_cast<int>(number));
    runningModally = true;
    ModalWindowsGuard guard;
    guard.Disable(owner);
    runGuard_ = &guard;
    INT_PTR result = RunModal(dialogTemplate, FirstModule());
    if (g_debugLog != nullptr)
        g_debugLog->Printf("DlgBox: %d, %d", static_cast<int>(result),
                           static_cast<int>(GetLastError()));
    if (result == -1 && HasSecondModule()) {
        result = RunModal(dialogTemplate, GetModuleHandleW(nullptr));
        if (result <= 0 && g_debugLog != nullptr)
            g_debugLog->Printf("DlgBox2: %d, %d", static_cast<int>(result),
                               static_cast<int>(GetLastError()));
    }
    runGuard_ = nullptr;
    // Each window gets back the state it had (not simply enabled), so an
    // inner run never re-enables what an outer one disabled.
    guard.Restore();
    runningModally = false;
    RemoveAcceleratorHook(*this);
    return result;
}

INT_PTR CQZ_Dialog::DoModalIndirect(const RECT& rect, HWND owner, DWORD style, DWORD exStyle,
                                    EVENT_HANDLER* closedHandler) {
    SetClosedHandler(*this, closedHandler);
    ownerWindow = owner;
    runningModally = true;
    const LONG units = GetDialogBaseUnits();
    DialogTemplate empty;
    empty.style = style;
    empty.exStyle = exStyle;
    empty.x = rect.left;
    empty.y = rect.top;
    empty.width = (rect.right - rect.left) * 4 / LOWORD(static_cast<std::uintptr_t>(units));
    empty.height = (rect.bottom - rect.top) * 8 / HIWORD(static_cast<std::uintptr_t>(units));
    // The rectangle's corner is in pixels already: no owner offset, no scaling.
    empty.style |= DS_ABSALIGN;
    ModalWindowsGuard guard;
    guard.Disable(owner, (style & DS_SYSMODAL) == 0);
    runGuard_ = &guard;
    const INT_PTR result = DialogBoxIndirectParamW(FirstModule(), &empty, owner, DialogProc,
                                                   reinterpret_cast<LPARAM>(this));
    runGuard_ = nullptr;
    guard.Restore();
    runningModally = false;
    RemoveAcceleratorHook(*this);
    return result;
}

bool CQZ_Dialog::CreateModeless(const char16_t* dialogTemplate, HWND owner, std::uint32_t number) {
    ownerWindow = owner;
    dialogNumber = number;
    return CreateWithFallback(dialogTemplate, owner, this) != nullptr;
}

bool CQZ_Dialog::CreateHidden(const char16_t* dialogTemplate, std::uint32_t number) {
    dialogNumber = number;
    // Made under the message-only window at once, where it stays invisible
    // until embedded (a pane's template may be a child's).
    HWND made = CreateWithFallback(dialogTemplate, HWND_MESSAGE, this);
    if (made == nullptr) return false;
    embeddable = true;
    return true;
}

bool CQZ_Dialog::CreateChild(const char16_t* dialogTemplate, const RECT* rect, CQZ_Dialog* parent,
                             std::uint32_t number, bool keepParent) {
    dialogNumber = number;
    HWND made =
        CreateWithFallback(dialogTemplate, parent != nullptr ? parent->GetHwnd() : nullptr, this);
    if (made == nullptr) return false;
    if (rect != nullptr) PlaceWindow(made, *rect);
    if (!keepParent) SetParent(made, HWND_MESSAGE);
    embeddable = true;
    return true;
}

bool CQZ_Dialog::CreateChildAt(const char16_t* dialogTemplate, const RECT* rect, CQZ_Dialog* parent,
                               std::uint32_t number) {
    dialogNumber = number;
    HWND made = CreateWithFallback(dialogTemplate, parent != nullptr ? parent->GetHwnd() : nullptr,
                                   this, false);
    if (made == nullptr) return false;
    if (rect != nullptr) {
        SetWindowPos(made, nullptr, rect->left, rect->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(made, nullptr, 0, 0, rect->right - rect->left, rect->bottom - rect->top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    embeddable = true;
    return true;
}

bool CQZ_Dialog::CreateDialogFromTemplateId(std::uint32_t templateId, HWND parent,
                                            std::uint32_t number) {
    dialogNumber = number;
    HWND made = CreateWithFallback(MAKEINTRESOURCEW(static_cast<int>(templateId)), parent, this);
    if (made == nullptr) return false;
    embeddable = true;
    return true;
}

bool CQZ_Dialog::EmbedChild(CQZ_Dialog* other, const RECT* rect) {
    HWND child = other->GetHwnd();
    SetParent(child, window);
    if (rect != nullptr) {
        PlaceWindow(child, *rect);
    } else {
        RECT client;
        GetClientRect(window, &client);
        PlaceWindow(child, client);
    }
    ShowWindow(child, SW_SHOW);
    return true;
}

bool CQZ_Dialog::Unembed() {
    ShowWindow(window, SW_HIDE);
    SetParent(window, HWND_MESSAGE);
    return true;
}

void CQZ_Dialog::EndModal(INT_PTR result) {
    ended = true;
    modalResult = result;
    TQZ_Event<CQZ_Dialog*> handlers;
    handlers.TakeHandlers(closedEvent);
    // The owner comes back before the dialog goes, so it takes the activation;
    // only when it was enabled before the run (a nested run keeps it off).
    if (ownerWindow != nullptr && (runGuard_ == nullptr || runGuard_->WasEnabled(ownerWindow)))
        EnableWindow(ownerWindow, true);
    HWND closing = window;
    if (closing != nullptr) SetWindowLongPtrW(closing, GWLP_USERDATA, 0);
    window = nullptr;
    EndDialog(closing, result);
    handlers.Dispatch(this);
}
