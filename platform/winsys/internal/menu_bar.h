#pragma once
// Internal to the window system's core. The menu bar of top-level windows: its
// room in the non-client area below the caption, painting, and tracking its
// drop-down menus with the mouse or the keyboard (Alt, F10 and mnemonics).
#include "platform/winsys/gdi/win_types.h"

namespace platform::winsys {

// Height of the bar (0 for a window without one).
int MenuBarHeight(HWND window);
// Paints the bar into a context whose origin is the window's top-left
// corner; `bar` is the bar's rectangle there.
void PaintMenuBar(HWND window, HDC dc, const RECT& bar);
// The bar's rectangle in screen coordinates (empty without a bar).
RECT MenuBarScreenRect(HWND window);
// A click on the bar at a screen point: opens the item's menu.
void TrackMenuBarAt(HWND window, POINT screen);
// Keyboard: Alt or F10 (character 0) opens the first menu; Alt with a
// letter opens the menu whose mnemonic it is. False when nothing opened.
bool TrackMenuBarByKey(HWND window, char16_t mnemonic);
// The window is going away: its bar goes with it, menu and all.
void DestroyMenuBar(HWND window);

}  // namespace platform::winsys
