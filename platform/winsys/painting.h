#pragma once
// Painting windows: update regions, WM_PAINT, and device contexts over a
// window. Windows are painted into the backing store of their top-level
// window, parents before children; a window clips its children only with
// WS_CLIPCHILDREN (else they are invalidated with it and paint after it).
#include "platform/winsys/window_styles.h"

namespace platform {

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = 0;  // the background still needs erasing
    RECT rcPaint;
    BOOL fRestore = 0;
    BOOL fIncUpdate = 0;
    BYTE rgbReserved[32] = {};
};

// A null window invalidates every top-level window.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL ValidateRgn(HWND window, HRGN region);
// Sends WM_PAINT now to the window and its children that need it.
BOOL UpdateWindow(HWND window);
BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags);
// Bounds of the update region (client coordinates); nonzero when not empty.
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
int GetUpdateRgn(HWND window, HRGN region, BOOL erase);

// Takes the update region: WM_NCPAINT when the frame needs it, WM_ERASEBKGND
// when the background does, and a context clipped to what is to be painted.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// A context over the client area (null: the screen, for measuring).
HDC GetDC(HWND window);
// A context over the whole window, frame included.
HDC GetWindowDC(HWND window);
int ReleaseDC(HWND window, HDC dc);

// How many display pixels show one pixel of the window: its top-level
// window's display scale (1 when unknown). Back buffers made at that density
// keep their text and lines sharp when blitted to the window.
int GetWindowPixelScale(HWND window);

// Posts the message to a top-level window once the display shows the window
// whole: it is on the screen, no window of its tree waits for WM_PAINT and
// the display has drawn what they painted. Work that can wait (a window made
// hidden, say) goes after the window's first frame instead of holding that
// frame halfway on the screen. Without a display the message goes at once.
// False for a window that is not a top-level window on the desktop.
BOOL PostMessageWhenDrawn(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Sends what is queued for the display now (windows shown or closed), where
// the loop would send it only when it next runs.
void FlushDisplay();

}  // namespace platform
