#pragma once
// Internal to the window system and its display back ends. Input as the display
// back end delivers it: the layer queues it for the thread of the window under
// the mouse (or the capturing window, or the foreground window for keys), and
// routes it to the right window when that thread takes it.
#include <string>
#include <vector>

#include "platform/winsys/gdi/win_types.h"

namespace platform::winsys {

enum class MouseButton { Left, Right, Middle };

// Screen coordinates; a time of 0 means now. `shownIn` is the top-level
// window the display took the event in, when it says: the window the user
// sees at the point, which may be another than the layer's topmost there (a
// window manager raised it, or the display stacks the windows otherwise).
// It takes the input when it holds the point; without it, or when it does
// not, the layer's topmost window under the point does.
void DeliverMouseMove(POINT screen, DWORD time = 0, HWND shownIn = nullptr);
void DeliverMouseButton(MouseButton button, bool down, POINT screen, DWORD time = 0,
                        HWND shownIn = nullptr);
void DeliverMouseWheel(int delta, POINT screen, DWORD time = 0, HWND shownIn = nullptr);
// The horizontal wheel: a positive delta scrolls to the right.
void DeliverMouseHWheel(int delta, POINT screen, DWORD time = 0, HWND shownIn = nullptr);
void DeliverKey(UINT virtualKey, bool down, DWORD time = 0);
// A character typed (for what key translation cannot give), to the focus.
void DeliverCharacter(char16_t character);
// Posts WM_DROPFILES to the window under the point that accepts files (or
// the nearest such parent); false when no window takes them.
bool DeliverFileDrop(POINT screen, const std::vector<std::u16string>& paths);

}  // namespace platform::winsys
