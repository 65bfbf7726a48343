#pragma once
// Internal to the window system's core. A top-level dialog larger than the
// work area of its monitor is shown at the size that fits, with the window's
// own scroll bars over its items, so every item (its buttons along the
// bottom among them) can still be reached and pressed.
#include "platform/winsys/winsys.h"

namespace platform::winsys {

struct DialogInfo;

// The style bits (WS_HSCROLL, WS_VSCROLL) a top-level window of `style` and
// `exStyle` needs when the window rectangle `wanted` was cut to `kept`; 0
// when it fits.
DWORD OversizeScrollStyle(const RECT& wanted, const RECT& kept, DWORD style, DWORD exStyle);

// Sets the ranges of the dialog's own bars from its items' size and its
// client area, and keeps the scrolled offset within them.
void UpdateDialogScrollBars(HWND dialog, DialogInfo& info);

// Scrolls the dialog's items so that the point (x, y) of their area lies at
// the client area's top left corner (clamped to the ends).
void ScrollDialogTo(HWND dialog, DialogInfo& info, int x, int y);

// WM_HSCROLL, WM_VSCROLL of the dialog's own bars and WM_MOUSEWHEEL; false
// for a message the scrolling leaves alone.
bool HandleDialogScroll(HWND dialog, DialogInfo& info, UINT message, WPARAM wParam, LPARAM lParam);

// Scrolls the top-level dialog holding `control` until the control is in
// view (the keyboard's focus moved to it).
void ScrollControlIntoView(HWND control);

}  // namespace platform::winsys
