#pragma once
// Internal to the window system's core. The non-client area of windows: frame,
// edges, caption and the room kept for scroll bars, as the styles ask for them;
// the default client rectangle, hit test and frame painting.
#include "platform/winsys/gdi/win_types.h"

namespace platform::winsys {

// Distances from each side of the window rectangle to the client area.
RECT FrameInsets(DWORD style, DWORD exStyle);
// The client rectangle inside a window rectangle (never inverted).
RECT ClientFromWindowRect(const RECT& window, DWORD style, DWORD exStyle);
// Hit-test code of a screen point for a window with these rectangles
// (screen coordinates).
LONG_PTR DefaultHitTest(const RECT& window, const RECT& client, DWORD style, DWORD exStyle,
                        POINT screen);
// Height of the caption bar the style gives (0 without one).
int CaptionHeight(DWORD style, DWORD exStyle);
// Paints the frame of a window into its window DC.
void PaintFrame(HWND window, bool active);
// The same into a context whose origin is the window's top-left corner.
void PaintFrameInto(HWND window, HDC dc);

}  // namespace platform::winsys
