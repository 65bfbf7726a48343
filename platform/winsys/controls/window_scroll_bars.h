#pragma once
// The scroll bars of WS_HSCROLL and WS_VSCROLL windows (internal): their
// state, painting in the non-client area and presses on them.
#include "platform/winsys/controls/scroll_bar_state.h"

namespace platform::winsys {

// The state of one of the window's own bars, made with the default range
// 0..100 on first use; null for a bad handle.
ScrollBarState* WindowBarState(HWND window, bool vertical);
// Paints the bars the style asks for; `inner` is the rectangle inside the
// frame and edges, in the context's coordinates.
void PaintWindowScrollBars(HWND window, HDC dc, const RECT& inner);
// A press on HTHSCROLL or HTVSCROLL at a screen point.
void PressWindowScrollBar(HWND window, bool vertical, POINT screen);

// Where a WM_HSCROLL or WM_VSCROLL request asks the window's own bar to go
// from `current`, in steps of `line` and `page` (the thumb requests read the
// track position); `current` for a request that moves nothing.
int RequestedScrollPosition(HWND window, bool vertical, WPARAM request, int current, int line,
                            int page);

}  // namespace platform::winsys
