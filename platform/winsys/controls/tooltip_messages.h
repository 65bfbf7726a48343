#pragma once
// Styles, messages, records and notifications of tool tips
// ("tooltips_class32").
#include "platform/winsys/win_messages.h"

namespace platform {

enum : DWORD { TTS_ALWAYSTIP = 0x01, TTS_NOPREFIX = 0x02 };

enum : UINT {
    TTF_IDISHWND = 0x0001,
    TTF_CENTERTIP = 0x0002,
    TTF_SUBCLASS = 0x0010,
    TTF_TRACK = 0x0020,
    TTF_ABSOLUTE = 0x0080,
    TTF_TRANSPARENT = 0x0100,
};

enum : WPARAM { TTDT_AUTOMATIC = 0, TTDT_RESHOW = 1, TTDT_AUTOPOP = 2, TTDT_INITIAL = 3 };

enum : UINT {
    TTM_ACTIVATE = WM_USER + 1,
    TTM_SETDELAYTIME = WM_USER + 3,
    TTM_RELAYEVENT = WM_USER + 7,
    TTM_GETTOOLCOUNT = WM_USER + 13,
    TTM_GETDELAYTIME = WM_USER + 21,
    TTM_SETMAXTIPWIDTH = WM_USER + 24,
    TTM_GETMAXTIPWIDTH = WM_USER + 25,
    TTM_POP = WM_USER + 28,
    TTM_POPUP = WM_USER + 34,
    TTM_ADDTOOLW = WM_USER + 50,
    TTM_DELTOOLW = WM_USER + 51,
    TTM_NEWTOOLRECTW = WM_USER + 52,
    TTM_GETTOOLINFOW = WM_USER + 53,
    TTM_SETTOOLINFOW = WM_USER + 54,
    TTM_GETTEXTW = WM_USER + 56,
    TTM_UPDATETIPTEXTW = WM_USER + 57,
};

enum : UINT {
    TTN_SHOW = static_cast<UINT>(-521),
    TTN_POP = static_cast<UINT>(-522),
    TTN_GETDISPINFOW = static_cast<UINT>(-530),
};

// The request for a tool's text: the owner fills szText (or points lpszText
// at a text of its own).
struct NMTTDISPINFOW {
    NMHDR hdr;
    char16_t* lpszText = nullptr;
    char16_t szText[80] = {};
    HINSTANCE hinst = nullptr;
    UINT uFlags = 0;
    LPARAM lParam = 0;
};

// A tool: a window (TTF_IDISHWND, uId holding the window) or a rectangle of
// the window hwnd named by uId. The tip copies the text.
struct TOOLINFOW {
    UINT cbSize = sizeof(TOOLINFOW);
    UINT uFlags = 0;
    HWND hwnd = nullptr;
    UINT_PTR uId = 0;
    RECT rect;
    HINSTANCE hinst = nullptr;
    char16_t* lpszText = nullptr;
    LPARAM lParam = 0;
    void* lpReserved = nullptr;
};

}  // namespace platform
