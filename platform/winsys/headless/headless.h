#pragma once
// The headless display: top-level windows live only in their backing
// stores. Linked in, it is the display whenever no other back end is
// installed. Tests (and tools) drive windows through it: they set the monitors,
// inject mouse, keyboard and file-drop input, pump the calling thread's
// messages, answer modal loops and file dialogs through callbacks and save
// any window as a PNG file.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/winsys/file_chooser.h"
#include "platform/winsys/gdi/win_types.h"

namespace platform::headless {

struct Monitor {
    RECT bounds;
    RECT workArea;
    int scale = 1;  // screen pixels a point
};
// The first is the primary monitor; an empty list restores the default one
// (1920 x 1080 with a work area 40 pixels shorter).
void SetMonitors(const std::vector<Monitor>& monitors);

enum class Button { Left, Right, Middle };

// Screen coordinates; a time of 0 means now (double clicks compare times).
void MouseMove(POINT screen, DWORD time = 0);
void MouseButton(Button button, bool down, POINT screen, DWORD time = 0);
void MouseWheel(int delta, POINT screen);
// The horizontal wheel (a positive delta to the right).
void MouseHWheel(int delta, POINT screen);
// Press and release at a point of a window's client area.
void Click(HWND window, int x, int y, Button button = Button::Left, DWORD time = 0);
// The same as a display delivers it that stacks `shownIn` on top there,
// whatever the layer's own order says (a window manager raised it).
void ClickShownIn(HWND shownIn, int x, int y, Button button = Button::Left);
void KeyDown(UINT virtualKey);
void KeyUp(UINT virtualKey);
// Down and up.
void PressKey(UINT virtualKey);
// Characters as typed (WM_CHAR to the focus).
void TypeText(const std::u16string& text);
// Files dropped at a point of a window's client area; false when no window
// there accepts files.
bool DropFiles(HWND window, int x, int y, const std::vector<std::u16string>& paths);

// Dispatches the calling thread's messages (due timers and paints included)
// until none is left; answers how many it dispatched.
int PumpMessages();
// Pumps until `done` answers true or `timeoutMs` passes; answers `done()`.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Called once each time a modal loop starts waiting for input, with the
// modal window; null removes the handler.
void SetModalHandler(std::function<void(HWND)> handler);

// Answers the file and folder dialogs as the user would (nothing: cancel);
// null cancels every dialog.
using FileDialogHandler =
    std::function<std::optional<FILE_CHOOSER_RESULT>(const FILE_CHOOSER_REQUEST&)>;
void SetFileDialogHandler(FileDialogHandler handler);

// Draws a top-level window as a desktop scaled by `scale` (1 to 8) shows it:
// its backing store gets scale x scale pixels for each of the window's, and
// captures come at that density.
void SetWindowScale(HWND window, int scale);

// A copy of the window's pixels (frame included) as the user would see them,
// at the window's scale; the caller destroys it. Null for a window that is
// not on the desktop.
cairo_surface_t* CaptureWindow(HWND window);
bool SaveWindowPng(HWND window, const std::string& path);

HCURSOR LastCursor();
int BeepCount();
// Every address handed to the desktop, oldest first.
std::vector<std::string> OpenedAddresses();
// While on, the desktop takes no address (as one without a browser).
void RefuseAddresses(bool refuse);

}  // namespace platform::headless
