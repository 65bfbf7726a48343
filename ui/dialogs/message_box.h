#pragma once
// The one message-box routine of the program: the caller fills a
// MESSAGE_BOX request (owner, style, optional captions for the Yes, No and
// Cancel buttons, and where the answer goes) and hands it over with a
// caption and a printf-style text. The routine shows the box (always on
// top, in the foreground, task-modal, the second button as default unless
// the request keeps the first), delivers the answer and frees the request.
//
// Format texts are the program's own: a text from outside (a file name, a
// message from a server) goes through ShowMessageText, never as a format.
#include <cstdarg>
#include <cstdint>

#include "foundation/system/multicast_event.h"
#include "foundation/text/wide_string.h"
#include "platform/winsys/winsys.h"

using MessageBoxResultFunction = void (*)(int answer, std::uint64_t userData);

struct MESSAGE_BOX {
    MessageBoxResultFunction resultFunction = nullptr;
    std::uint64_t userData = 0;
    platform::HWND owner = nullptr;
    std::uint32_t style = 0;
    bool customYes = false;
    bool customNo = false;
    bool customCancel = false;
    CQZ_String yesCaption;
    CQZ_String noCaption;
    CQZ_String cancelCaption;
    int* resultTarget = nullptr;
    // The first button stays the default: for a question whose second
    // answer throws work away (No to saving changes).
    bool firstButtonDefault = false;
    // Fired with the target's address, or with the answer itself as the
    // pointer-sized value when there is no target.
    TQZ_Event<void*> resultEvent;
};

// Fills the request; the handler (when given) joins the result event.
MESSAGE_BOX* InitMessageBox(MESSAGE_BOX* request, platform::HWND owner, std::uint32_t style,
                            EVENT_HANDLER* resultHandler, int* resultTarget);

// Each of these takes over the request (allocated with new) and answers true.
bool ShowMessageBox(MESSAGE_BOX* request, const char16_t* caption, const char16_t* format, ...);
bool ShowMessageBoxV(MESSAGE_BOX* request, const char16_t* caption, const char16_t* format,
                     va_list args);
// Caption and format from the string table (language module first). A
// translated format whose arguments differ from the program's own text is
// not trusted: the program's text is used instead.
bool ShowMessageBoxById(MESSAGE_BOX* request, std::uint32_t captionId, std::uint32_t formatId, ...);
// A text shown as it stands (no formatting).
bool ShowMessageText(MESSAGE_BOX* request, const char16_t* caption, const char16_t* text);

// Error boxes (MB_ICONERROR) with a request of their own.
bool ShowErrorBox(platform::HWND owner, const char16_t* caption, const char16_t* format, ...);
bool ShowErrorBoxById(platform::HWND owner, std::uint32_t captionId, std::uint32_t formatId, ...);

// The request being shown (read by the caption hook); null otherwise.
MESSAGE_BOX* CurrentMessageBoxRequest();

// The WH_CBT hook that renames the buttons of the box being activated.
platform::LRESULT MessageBoxCaptionHookProc(int code, platform::WPARAM wParam,
                                            platform::LPARAM lParam);

// The program's plain window class "VM_DEFAULT_WINDOW_CLASSNAME"; false when
// it exists already.
bool RegisterDefaultWindowClass();
// The program's module handle kept by RegisterDefaultWindowClass.
platform::HINSTANCE ProgramInstance();
