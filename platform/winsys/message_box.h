#pragma once
// Message boxes: a caption, a text, an icon and a row of standard buttons,
// run modally; the answer is the id of the pressed button. A WH_CBT hook
// sees HCBT_ACTIVATE with the box's window, so a caller can rename the
// buttons (found with GetDlgItem by their ids).
#include "platform/winsys/gdi/win_types.h"

namespace platform {

enum : UINT {
    MB_OK = 0x00000000,
    MB_OKCANCEL = 0x00000001,
    MB_ABORTRETRYIGNORE = 0x00000002,
    MB_YESNOCANCEL = 0x00000003,
    MB_YESNO = 0x00000004,
    MB_RETRYCANCEL = 0x00000005,
    MB_TYPEMASK = 0x0000000F,
    MB_ICONHAND = 0x00000010,
    MB_ICONERROR = 0x00000010,
    MB_ICONSTOP = 0x00000010,
    MB_ICONQUESTION = 0x00000020,
    MB_ICONEXCLAMATION = 0x00000030,
    MB_ICONWARNING = 0x00000030,
    MB_ICONASTERISK = 0x00000040,
    MB_ICONINFORMATION = 0x00000040,
    MB_ICONMASK = 0x000000F0,
    MB_DEFBUTTON1 = 0x00000000,
    MB_DEFBUTTON2 = 0x00000100,
    MB_DEFBUTTON3 = 0x00000200,
    MB_DEFMASK = 0x00000F00,
    MB_APPLMODAL = 0x00000000,
    MB_SYSTEMMODAL = 0x00001000,
    MB_TASKMODAL = 0x00002000,
    MB_SETFOREGROUND = 0x00010000,
    MB_TOPMOST = 0x00040000,
};

// The system's icons for LoadIconW(nullptr, ...).
enum : int {
    IDI_APPLICATION = 32512,
    IDI_HAND = 32513,
    IDI_ERROR = 32513,
    IDI_QUESTION = 32514,
    IDI_EXCLAMATION = 32515,
    IDI_WARNING = 32515,
    IDI_ASTERISK = 32516,
    IDI_INFORMATION = 32516,
};

// The owner's top-level window is disabled while the box runs (with
// MB_TASKMODAL every top-level window of the thread), and each window
// disabled for it is enabled again afterwards. Answers IDOK, IDCANCEL,
// IDYES, IDNO, IDABORT, IDRETRY or IDIGNORE; 0 when the box cannot be shown.
int MessageBoxW(HWND owner, const char16_t* text, const char16_t* caption, UINT type);

// A shared system icon (not to be destroyed); null for an unknown id.
HICON SystemIcon(int id);

}  // namespace platform
