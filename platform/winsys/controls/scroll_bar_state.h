#pragma once
// What one scroll bar holds and how it looks and reacts (internal): the
// clamping of range, page and position, the layout of arrows, shaft and
// thumb, painting, and the drag loop that turns a press into scroll requests.
#include "platform/winsys/controls/scroll_bar_messages.h"

namespace platform::winsys {

struct ScrollBarState {
    int minimum = 0;
    int maximum = 0;
    UINT page = 0;
    int position = 0;
    int trackPosition = 0;
    bool tracking = false;
};

// Applies the fields of `info` that its mask names; answers the position.
int ApplyScrollInfo(ScrollBarState& state, const SCROLLINFO& info);
void ReadScrollInfo(const ScrollBarState& state, SCROLLINFO& info);
// The highest position the page still allows.
int MaximumPosition(const ScrollBarState& state);

enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollLayout {
    RECT bar{};
    bool vertical = false;
    RECT upArrow{};
    RECT downArrow{};
    RECT thumb{};        // empty when the bar cannot scroll
    int shaftStart = 0;  // along the bar
    int shaftLength = 0;
    int thumbLength = 0;
};

ScrollLayout LayOutScrollBar(const ScrollBarState& state, const RECT& bar, bool vertical);
ScrollPart HitScrollPart(const ScrollLayout& layout, POINT point);
// The position whose thumb starts `offset` pixels into the shaft.
int PositionAtThumbOffset(const ScrollBarState& state, const ScrollLayout& layout, int offset);

void PaintScrollBar(HDC dc, const ScrollBarState& state, const RECT& bar, bool vertical,
                    bool enabled);

// How a tracking loop reaches the bar's state and its owner.
struct ScrollTarget {
    HWND window = nullptr;    // where the mouse is captured (the control or the framed window)
    HWND notified = nullptr;  // who gets WM_HSCROLL / WM_VSCROLL
    LPARAM sender = 0;        // lParam of the requests: the control, or 0
    bool vertical = false;
    RECT bar{};  // in the capture window's client coordinates
    ScrollBarState* (*state)(HWND window, bool vertical) = nullptr;
    void (*redraw)(HWND window, bool vertical) = nullptr;
};

// Runs the press at `point` (client coordinates of the target window) until
// the button is released: arrows and page areas send one request, the thumb
// sends SB_THUMBTRACK while it moves and SB_THUMBPOSITION where it is let go;
// every press ends with SB_ENDSCROLL.
void TrackScrollBar(const ScrollTarget& target, POINT point);

}  // namespace platform::winsys
