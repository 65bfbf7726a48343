#pragma once
// Scroll bars: the "SCROLLBAR" control's styles and messages, the scroll
// information record, and the functions that read and change the range, page
// and position of a scroll bar control (SB_CTL) or of a window's own bars
// (SB_HORZ, SB_VERT; WS_HSCROLL and WS_VSCROLL keep their room in the
// non-client area).
#include "platform/winsys/gdi/win_types.h"

namespace platform {

inline constexpr const char16_t* WC_SCROLLBARW = u"SCROLLBAR";

enum : DWORD {
    SBS_HORZ = 0x0000,
    SBS_VERT = 0x0001,
};

enum : UINT {
    SBM_SETPOS = 0x00E0,
    SBM_GETPOS = 0x00E1,
    SBM_SETRANGE = 0x00E2,
    SBM_GETRANGE = 0x00E3,
    SBM_SETRANGEREDRAW = 0x00E6,
    SBM_SETSCROLLINFO = 0x00E9,
    SBM_GETSCROLLINFO = 0x00EA,
};

enum : UINT {
    SIF_RANGE = 0x0001,
    SIF_PAGE = 0x0002,
    SIF_POS = 0x0004,
    SIF_DISABLENOSCROLL = 0x0008,
    SIF_TRACKPOS = 0x0010,
    SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS,
};

struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    // While the thumb is dragged, where it is; else the position.
    int nTrackPos = 0;
};

// Answers the position after the change (clamped into the range less the
// page).
int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw);
// False when the window has no such bar or the record is null.
BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info);
// Answers the previous position.
int SetScrollPos(HWND window, int bar, int position, BOOL redraw);
int GetScrollPos(HWND window, int bar);
BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw);
BOOL GetScrollRange(HWND window, int bar, int* minimum, int* maximum);

}  // namespace platform
