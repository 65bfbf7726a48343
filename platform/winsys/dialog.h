#pragma once
// The dialog manager: dialogs made from templates (resource ids or templates
// in memory), their default procedure, dialog units, item helpers and the
// keyboard interface (IsDialogMessageW: Tab and Shift+Tab over tab stops,
// arrow keys inside groups, Enter for the default button, Escape for
// Cancel, mnemonics).
#include "platform/resources/dialog_template.h"
#include "platform/winsys/win_messages.h"

namespace platform {

// Answers TRUE for a message it handled (the result then comes from
// DWLP_MSGRESULT, except for the messages that return a value directly:
// WM_INITDIALOG, WM_CTLCOLOR*).
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// The class of dialogs whose template names none.
inline constexpr const char16_t* WC_DIALOG = u"#32770";

enum : UINT {
    DM_GETDEFID = WM_USER + 0,
    DM_SETDEFID = WM_USER + 1,
    DM_REPOSITION = WM_USER + 2,
};
constexpr WORD DC_HASDEFID = 0x534B;

enum : DWORD {
    DS_ABSALIGN = 0x0001,
    DS_SYSMODAL = 0x0002,
    DS_3DLOOK = 0x0004,
    DS_FIXEDSYS = 0x0008,
    DS_NOFAILCREATE = 0x0010,
    DS_SETFONT = 0x0040,
    DS_MODALFRAME = 0x0080,
    DS_SETFOREGROUND = 0x0200,
    DS_CONTROL = 0x0400,
    DS_CENTER = 0x0800,
    DS_CENTERMOUSE = 0x1000,
};

// Modal runs: the owner's top-level window is disabled while the dialog
// runs and enabled again afterwards only when it was enabled before. The
// result is the one given to EndDialog, or -1 when the dialog could not be
// made (or was destroyed without EndDialog).
INT_PTR DialogBoxParamW(HINSTANCE instance, const char16_t* templateName, HWND owner, DLGPROC proc,
                        LPARAM param);
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const DialogTemplate* dialogTemplate,
                                HWND owner, DLGPROC proc, LPARAM param);
// Modeless dialogs; null when the template is missing or an item cannot be made.
HWND CreateDialogParamW(HINSTANCE instance, const char16_t* templateName, HWND parent, DLGPROC proc,
                        LPARAM param);
HWND CreateDialogIndirectParamW(HINSTANCE instance, const DialogTemplate* dialogTemplate,
                                HWND parent, DLGPROC proc, LPARAM param);
// Ends a modal dialog's run (any thread may call it); a modeless dialog is
// only hidden.
BOOL EndDialog(HWND dialog, INT_PTR result);

// What a dialog's window procedure passes on (the procedure of WC_DIALOG).
LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Dialog units to pixels with the dialog's own font.
BOOL MapDialogRect(HWND dialog, RECT* rect);
// The base units of the default GUI font: width in the low word, height in the high.
LONG GetDialogBaseUnits();

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
BOOL IsDialogMessageW(HWND dialog, MSG* message);

UINT GetDlgItemTextW(HWND dialog, int id, char16_t* buffer, int bufferCount);
BOOL SetDlgItemTextW(HWND dialog, int id, const char16_t* text);
// The item's text as a number; `translated` tells whether it was one.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `checkId` and clears the other buttons from firstId to lastId.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform
