/*
 * Shows modal message boxes and hands the user's answer back to whoever asked. The show functions
 * first turn their arguments into finished text and then go through Show, which owns the request
 * from there on, disables the windows of the owner's thread, runs the box and calls Deliver. While
 * a box runs, g_currentRequest tells the caption hook which button names to set. InitMessageBox
 * has to fill a request before it is shown, and the caller may not touch it afterwards because
 * Show deletes it. The default window class and the program's module handle are kept here too.
 */
#include "ui/dialogs/message_box.h"

#include <memory>

#include "foundation/text/language_module.h"
#include "platform/text/wide_format.h"
#include "ui/dialogs/modal_windows.h"

using namespace platform;

namespace {

// Borrowed, not owned: Show holds the request. It is a global because a hook procedure has no
// parameter for data of its own.
MESSAGE_BOX* g_currentRequest = nullptr;
HHOOK g_captionHook = nullptr;
// Null until RegisterDefaultWindowClass has run.
HINSTANCE g_programInstance = nullptr;

constexpr UINT kAlwaysStyle = MB_TOPMOST | MB_SETFOREGROUND | MB_TASKMODAL;

// Exactly one route is taken: a result function wins over a target, and the event is not fired
// when there is a function. Without a target, an answer of 6 (IDYES) reaches the handlers as the
// pointer value 6, which they must not dereference.
void Deliver(MESSAGE_BOX& request, int answer) {
    if (request.resultFunction != nullptr) {
        request.resultFunction(answer, request.userData);
    } else if (request.resultTarget != nullptr) {
        *request.resultTarget = answer;
        request.resultEvent.Dispatch(request.resultTarget);
    } else {
        request.resultEvent.Dispatch(reinterpret_cast<void*>(static_cast<std::intptr_t>(answer)));
    }
}

// Shows the formatted text; takes over the request.
bool Show(MESSAGE_BOX* request, const char16_t* caption, const std::u16string& text) {
    std::unique_ptr<MESSAGE_BOX> owned(request);
    // A box opened while another is still running puts the outer request back when it ends.
    MESSAGE_BOX* previous = g_currentRequest;
    g_currentRequest = request;
    ModalWindowsGuard guard;
    // The text is already formatted by now; a request without an owner disables nothing here.
    guard.Disable(request->owner);
    const bool renames = request->customYes || request->customNo || request->customCancel;
    if (renames) {
        // The hook is limited to this thread and goes in only when a button is renamed. It must be
        // in place before MessageBoxW, which does not return until the box has closed.
        g_captionHook =
            SetWindowsHookExW(WH_CBT, MessageBoxCaptionHookProc, nullptr, GetCurrentThreadId());
    }
    const UINT defaultButton = request->firstButtonDefault ? MB_DEFBUTTON1 : MB_DEFBUTTON2;
    const int answer = MessageBoxW(request->owner, text.c_str(), caption != nullptr ? caption : u"",
                                   request->style | kAlwaysStyle | defaultButton);
    if (renames) {
        UnhookWindowsHookEx(g_captionHook);
        g_captionHook = nullptr;
    }
    // The windows come back before the answer goes out, so a result function or handler finds them
    // usable and can open a box of its own.
    guard.Restore();
    g_currentRequest = previous;
    // The request is still alive here; it is deleted when Show returns, so a receiver must not
    // keep a pointer to it.
    Deliver(*request, answer);
    request->resultEvent.RemoveAllHandlers();
    return true;
}

// The string-table text, or the program's own when a translation asks for
// other arguments than the original does.
CQZ_String TrustedFormat(std::uint32_t id) {
    CQZ_String text;
    text.LoadResource(id);
    std::u16string original;
    // When the program's module has no such string there is nothing to compare with, and the
    // loaded text stays. Arguments are read from the va_list by the format's kinds, so a
    // translation with a number where the caller passed a string would misread them.
    if (ProgramModule().FindString(id, original) &&
        FormatArgumentKinds(text.c_str()) != FormatArgumentKinds(original.c_str()))
        text.Assign(original);
    return text;
}

CQZ_String LoadedText(std::uint32_t id) {
    CQZ_String text;
    text.LoadResource(id);
    return text;
}

std::u16string FormatById(std::uint32_t formatId, va_list args) {
    const CQZ_String format = TrustedFormat(formatId);
    return VFormatWide(format.c_str(), args);
}

MESSAGE_BOX* ErrorRequest(HWND owner) {
    // The new request is freed by Show, to which the callers pass it directly.
    return InitMessageBox(new MESSAGE_BOX, owner, MB_ICONERROR, nullptr, nullptr);
}

}  // namespace

MESSAGE_BOX* InitMessageBox(MESSAGE_BOX* request, HWND owner, std::uint32_t style,
                            EVENT_HANDLER* resultHandler, int* resultTarget) {
    // Each field is set again, so a request that was filled earlier carries no old captions,
    // handlers or result function over. A caller who wants custom captions, a result function or
    // the first button as default sets them after this call.
    request->resultFunction = nullptr;
    request->userData = 0;
    request->owner = owner;
    request->style = style;
    request->customYes = request->customNo = request->customCancel = false;
    request->yesCaption.Assign(u"");
    request->noCaption.Assign(u"");
    request->cancelCaption.Assign(u"");
    request->resultTarget = resultTarget;
    request->firstButtonDefault = false;
    request->resultEvent.RemoveAllHandlers();
    if (resultHandler != nullptr) request->resultEvent.AddHandler(resultHandler);
    return request;
}

bool ShowMessageBoxV(MESSAGE_BOX* request, const char16_t* caption, const char16_t* format,
                     va_list args) {
    return Show(request, caption, VFormatWide(format != nullptr ? format : u"", args));
}

bool ShowMessageBox(MESSAGE_BOX* request, const char16_t* caption, const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    const std::u16string text = VFormatWide(format != nullptr ? format : u"", args);
    va_end(args);
    return Show(request, caption, text);
}

bool ShowMessageBoxById(MESSAGE_BOX* request, std::uint32_t captionId, std::uint32_t formatId,
                        ...) {
    va_list args;
    va_start(args, formatId);
    const std::u16string text = FormatById(formatId, args);
    va_end(args);
    // The temporary caption lives until the end of the full expression, so its c_str() stays valid
    // for as long as the box is open.
    return Show(request, LoadedText(captionId).c_str(), text);
}

bool ShowMessageText(MESSAGE_BOX* request, const char16_t* caption, const char16_t* text) {
    return Show(request, caption, text != nullptr ? text : u"");
}

bool ShowErrorBox(HWND owner, const char16_t* caption, const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    const std::u16string text = VFormatWide(format != nullptr ? format : u"", args);
    va_end(args);
    return Show(ErrorRequest(owner), caption, text);
}

bool ShowErrorBoxById(HWND owner, std::uint32_t captionId, std::uint32_t formatId, ...) {
    va_list args;
    va_start(args, formatId);
    const std::u16string text = FormatById(formatId, args);
    va_end(args);
    return Show(ErrorRequest(owner), LoadedText(captionId).c_str(), text);
}

MESSAGE_BOX* CurrentMessageBoxRequest() {
    return g_currentRequest;
}

LRESULT MessageBoxCaptionHookProc(int code, WPARAM wParam, LPARAM lParam) {
    // Other hook codes are passed down the chain. At activation the box's buttons already exist
    // but the user has not yet used them, which makes it the moment to rename them.
    if (code != HCBT_ACTIVATE || g_currentRequest == nullptr)
        return CallNextHookEx(g_captionHook, code, wParam, lParam);
    HWND box = reinterpret_cast<HWND>(wParam);
    const MESSAGE_BOX& request = *g_currentRequest;
    if (request.customYes) SetWindowTextW(GetDlgItem(box, IDYES), request.yesCaption.c_str());
    if (request.customNo) SetWindowTextW(GetDlgItem(box, IDNO), request.noCaption.c_str());
    if (request.customCancel)
        SetWindowTextW(GetDlgItem(box, IDCANCEL), request.cancelCaption.c_str());
    // Zero lets the activation go ahead.
    return 0;
}

bool RegisterDefaultWindowClass() {
    // Stored before the class is registered, so ProgramInstance has its value even when this
    // function answers false.
    g_programInstance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = g_programInstance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = u"VM_DEFAULT_WINDOW_CLASSNAME";
    return RegisterClassExW(&windowClass) != 0;
}

HINSTANCE ProgramInstance() {
    return g_programInstance;
}
