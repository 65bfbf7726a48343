/*
 * Supplies the Win32 numbers that callers pass to the window calls, and two structures they fill.
 * Flag groups are made to be joined with |, while commands, relations and indices are plain
 * numbers to compare whole. The same number recurs across groups, as 0x0001 is CS_VREDRAW,
 * SWP_NOSIZE and RDW_INVALIDATE, so a value has a meaning only together with the parameter it is
 * passed in.
 */
#pragma once
// Window and class styles, the flags of the positioning and redrawing calls,
// the indices of the window and class longs, and the special window values,
// with their platform numbers.
#include "platform/winsys/gdi/win_types.h"

namespace platform {

enum : DWORD {
    // Zero, so it cannot be tested with &; a window is overlapped when neither WS_POPUP nor
    // WS_CHILD is set.
    WS_OVERLAPPED = 0x00000000,
    // Shares its bit with WS_MAXIMIZEBOX, as WS_GROUP does with WS_MINIMIZEBOX; which one is meant
    // depends on whether the window is a control or a framed window.
    WS_TABSTOP = 0x00010000,
    WS_MAXIMIZEBOX = 0x00010000,
    WS_GROUP = 0x00020000,
    WS_MINIMIZEBOX = 0x00020000,
    WS_THICKFRAME = 0x00040000,
    WS_SIZEBOX = 0x00040000,
    WS_SYSMENU = 0x00080000,
    WS_HSCROLL = 0x00100000,
    WS_VSCROLL = 0x00200000,
    WS_DLGFRAME = 0x00400000,
    WS_BORDER = 0x00800000,
    // Equals WS_BORDER | WS_DLGFRAME (0x00800000 + 0x00400000), so a test for a caption must
    // compare both bits: a plain border also gives a nonzero &.
    WS_CAPTION = 0x00C00000,
    WS_MAXIMIZE = 0x01000000,
    WS_CLIPCHILDREN = 0x02000000,
    WS_CLIPSIBLINGS = 0x04000000,
    WS_DISABLED = 0x08000000,
    WS_VISIBLE = 0x10000000,
    WS_MINIMIZE = 0x20000000,
    WS_CHILD = 0x40000000,
    WS_POPUP = 0x80000000,
    // Comes to 0x00CF0000.
    WS_OVERLAPPEDWINDOW =
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
    WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU,
};

enum : DWORD {
    WS_EX_DLGMODALFRAME = 0x00000001,
    WS_EX_NOPARENTNOTIFY = 0x00000004,
    WS_EX_TOPMOST = 0x00000008,
    WS_EX_ACCEPTFILES = 0x00000010,
    WS_EX_TRANSPARENT = 0x00000020,
    WS_EX_TOOLWINDOW = 0x00000080,
    WS_EX_WINDOWEDGE = 0x00000100,
    WS_EX_CLIENTEDGE = 0x00000200,
    WS_EX_CONTROLPARENT = 0x00010000,
    WS_EX_STATICEDGE = 0x00020000,
    WS_EX_APPWINDOW = 0x00040000,
    WS_EX_LAYERED = 0x00080000,
    WS_EX_NOACTIVATE = 0x08000000,
};

enum : UINT {
    CS_VREDRAW = 0x0001,
    CS_HREDRAW = 0x0002,
    CS_DBLCLKS = 0x0008,
    CS_OWNDC = 0x0020,
    CS_CLASSDC = 0x0040,
    CS_PARENTDC = 0x0080,
    CS_NOCLOSE = 0x0200,
    CS_SAVEBITS = 0x0800,
    CS_GLOBALCLASS = 0x4000,
    CS_DROPSHADOW = 0x00020000,
};

// ShowWindow commands.
enum : int {
    // Commands are numbers, not bits: SW_SHOWMAXIMIZED (3) is not a mix of 1 and 2.
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_NORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    SW_MAXIMIZE = 3,
    SW_SHOWNOACTIVATE = 4,
    SW_SHOW = 5,
    SW_MINIMIZE = 6,
    SW_SHOWMINNOACTIVE = 7,
    SW_SHOWNA = 8,
    SW_RESTORE = 9,
    SW_SHOWDEFAULT = 10,
};

// SetWindowPos flags.
enum : UINT {
    SWP_NOSIZE = 0x0001,
    SWP_NOMOVE = 0x0002,
    SWP_NOZORDER = 0x0004,
    SWP_NOREDRAW = 0x0008,
    SWP_NOACTIVATE = 0x0010,
    SWP_FRAMECHANGED = 0x0020,
    SWP_SHOWWINDOW = 0x0040,
    SWP_HIDEWINDOW = 0x0080,
    SWP_NOCOPYBITS = 0x0100,
    SWP_NOOWNERZORDER = 0x0200,
    SWP_NOSENDCHANGING = 0x0400,
    SWP_DEFERERASE = 0x2000,
    SWP_ASYNCWINDOWPOS = 0x4000,
    // Set by the system in WM_WINDOWPOSCHANGED when only one of the two changed.
    SWP_NOCLIENTSIZE = 0x0800,
    SWP_NOCLIENTMOVE = 0x1000,
};

// RedrawWindow flags.
enum : UINT {
    RDW_INVALIDATE = 0x0001,
    RDW_INTERNALPAINT = 0x0002,
    RDW_ERASE = 0x0004,
    RDW_VALIDATE = 0x0008,
    RDW_NOINTERNALPAINT = 0x0010,
    RDW_NOERASE = 0x0020,
    RDW_NOCHILDREN = 0x0040,
    RDW_ALLCHILDREN = 0x0080,
    RDW_UPDATENOW = 0x0100,
    RDW_ERASENOW = 0x0200,
    RDW_FRAME = 0x0400,
    RDW_NOFRAME = 0x0800,
};

// Window long indices.
enum : int {
    // The system's own indices are negative, which leaves zero and up for byte offsets into a
    // window's extra bytes, such as the DWLP values below.
    GWLP_WNDPROC = -4,
    GWLP_HINSTANCE = -6,
    GWLP_HWNDPARENT = -8,
    GWLP_ID = -12,
    GWL_STYLE = -16,
    GWL_EXSTYLE = -20,
    GWLP_USERDATA = -21,
};
// Extra-byte offsets of dialog windows (their class reserves 30 bytes).
enum : int { DWLP_MSGRESULT = 0, DWLP_DLGPROC = 8, DWLP_USER = 16 };
// With 8-byte values the three slots start at 0, 8 and 16 and end at byte 24, within the 30.
constexpr int DLGWINDOWEXTRA = 30;

// Class long indices.
enum : int {
    GCLP_MENUNAME = -8,
    GCLP_HBRBACKGROUND = -10,
    GCLP_HCURSOR = -12,
    GCLP_HICON = -14,
    GCLP_HMODULE = -16,
    GCL_CBWNDEXTRA = -18,
    GCL_CBCLSEXTRA = -20,
    GCLP_WNDPROC = -24,
    GCL_STYLE = -26,
    GCW_ATOM = -32,
    GCLP_HICONSM = -34,
};

// GetWindow relations.
enum : UINT {
    GW_HWNDFIRST = 0,
    GW_HWNDLAST = 1,
    GW_HWNDNEXT = 2,
    GW_HWNDPREV = 3,
    GW_OWNER = 4,
    GW_CHILD = 5,
    GW_ENABLEDPOPUP = 6,
};

// GetAncestor relations.
enum : UINT { GA_PARENT = 1, GA_ROOT = 2, GA_ROOTOWNER = 3 };

// ChildWindowFromPointEx flags.
enum : UINT {
    // Zero, so it means that no skip flag is set and cannot be tested with &.
    CWP_ALL = 0,
    CWP_SKIPINVISIBLE = 1,
    CWP_SKIPDISABLED = 2,
    CWP_SKIPTRANSPARENT = 4,
};

// The cast is needed because 0x80000000 does not fit a signed int; the result is the lowest one,
// -2147483648.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// Special values in the place of a window.
inline HWND SpecialWindow(std::intptr_t value) {
    // A reinterpret_cast is not allowed in a constant expression, so the values built here are
    // const and not constexpr.
    return reinterpret_cast<HWND>(value);
}
// The same null value as HWND_TOP: as a parent it stands for the desktop, as an insert-after
// window for the top of the z-order.
inline const HWND HWND_DESKTOP = nullptr;
inline const HWND HWND_TOP = SpecialWindow(0);
inline const HWND HWND_BOTTOM = SpecialWindow(1);
inline const HWND HWND_TOPMOST = SpecialWindow(-1);
inline const HWND HWND_NOTOPMOST = SpecialWindow(-2);
// A parent, not a position: SetParent turns it into the message root.
inline const HWND HWND_MESSAGE = SpecialWindow(-3);

// cbSize starts at the structure's size and the other members at zero or null, so a caller sets
// just what it needs.
struct WNDCLASSEXW {
    UINT cbSize = sizeof(WNDCLASSEXW);
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    const char16_t* lpszMenuName = nullptr;
    const char16_t* lpszClassName = nullptr;
    HICON hIconSm = nullptr;
};

struct WINDOWPLACEMENT {
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = 0;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};

}  // namespace platform
