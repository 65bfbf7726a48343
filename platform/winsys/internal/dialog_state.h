#pragma once
// Internal to the window system's core. State the dialog manager keeps per
// dialog window.
#include <atomic>

#include "platform/winsys/dialog.h"

namespace platform::winsys {

struct DialogInfo {
    HFONT font = nullptr;
    bool ownsFont = false;
    int baseX = 0;  // pixels per 4 horizontal dialog units
    int baseY = 0;  // pixels per 8 vertical dialog units
    int defaultId = 0;
    HWND savedFocus = nullptr;
    bool modal = false;
    std::atomic<bool> ended{false};
    // A dialog cut to the work area (dialog_scroll.h): the client size its
    // items ask for, 0 x 0 when it fits, and how far they are scrolled.
    SIZE content{0, 0};
    POINT scrolled{0, 0};
};

// Null for a window that is not a dialog.
DialogInfo* DialogInfoOf(HWND window);

// Makes the dialog and its items, sends WM_INITDIALOG and sets the first
// focus; the window stays hidden for a modal run. Null on failure.
HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND owner,
                              DLGPROC proc, LPARAM param, bool modal);

// Dialog units to pixels, rounded as MulDiv rounds.
void ScaleDialogRect(const DialogInfo& info, RECT& rect);

// The record goes with the window: attached at creation (the window takes
// it over), freed with an owned font when the window record goes.
void AttachDialogInfo(HWND dialog, DialogInfo* info);

// Base units of a font (average width of the letters, and height).
void FontBaseUnits(HFONT font, int& baseX, int& baseY);

// The window's dialog code for a key message.
LRESULT DialogCodeOf(HWND control, const MSG* message);

// Gives the control the focus and, for an edit box, selects its text.
void FocusDialogControl(HWND dialog, HWND control);

}  // namespace platform::winsys
