/*
 * Gives the progress bar its style bits, its message numbers, mostly offsets from WM_USER, and a
 * record for a low and a high limit.
 */
#pragma once
// Styles and messages of the progress bar ("msctls_progress32").
#include "platform/winsys/win_messages.h"

namespace platform {

enum : DWORD { PBS_SMOOTH = 0x01, PBS_VERTICAL = 0x04, PBS_MARQUEE = 0x08 };

// The offsets jump from 10 to 13, so a new message needs its number checked, not counted on.
enum : UINT {
    PBM_SETRANGE = WM_USER + 1,
    PBM_SETPOS = WM_USER + 2,
    PBM_DELTAPOS = WM_USER + 3,
    PBM_SETSTEP = WM_USER + 4,
    PBM_STEPIT = WM_USER + 5,
    PBM_SETRANGE32 = WM_USER + 6,
    PBM_GETRANGE = WM_USER + 7,
    PBM_GETPOS = WM_USER + 8,
    PBM_SETBARCOLOR = WM_USER + 9,
    PBM_SETMARQUEE = WM_USER + 10,
    PBM_GETSTEP = WM_USER + 13,
    PBM_GETBKCOLOR = WM_USER + 14,
    PBM_GETBARCOLOR = WM_USER + 15,
    PBM_SETBKCOLOR = 0x2001,  // CCM_SETBKCOLOR
};

struct PBRANGE {
    int iLow = 0;
    int iHigh = 0;
};


}  // namespace platform
