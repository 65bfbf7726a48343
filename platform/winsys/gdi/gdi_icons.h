#pragma once
// Icons and cursors: pictures with transparency (and a hot spot for
// cursors), the standard cursors, and drawing icons on a device context.
#include <cairo.h>

#include <cstdint>

#include "platform/winsys/gdi/win_types.h"

namespace platform {

struct ICONINFO {
    BOOL fIcon = 1;
    DWORD xHotspot = 0;
    DWORD yHotspot = 0;
    HBITMAP hbmMask = nullptr;
    HBITMAP hbmColor = nullptr;
};

// From a colour bitmap with its alpha (32 bits with any alpha set) or with
// the mask (set bits are transparent). The bitmaps are copied.
HICON CreateIconIndirect(const ICONINFO* info);
// From straight (not premultiplied) 0xAARRGGBB pixels, rows top-down.
HICON CreateIconFromPixels(int width, int height, const std::uint32_t* argb, BOOL isIcon, int hotX,
                           int hotY);
// From a copy of a cairo ARGB32 image surface (premultiplied, as cairo keeps it).
HICON CreateIconFromSurface(cairo_surface_t* image, BOOL isIcon, int hotX, int hotY);
BOOL DestroyIcon(HICON icon);
BOOL DestroyCursor(HCURSOR cursor);
HICON CopyIcon(HICON icon);
// Copies of the picture (a 32-bit colour bitmap with alpha and a mask), which
// the caller deletes.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
// Size in pixels; false for a bad handle.
BOOL GetIconSize(HICON icon, SIZE* size);

// The size of the system's icons and cursors in pixels (SM_CXICON, SM_CXCURSOR).
inline constexpr int kSystemIconSize = 32;

enum : UINT {
    DI_MASK = 0x0001,
    DI_IMAGE = 0x0002,
    DI_NORMAL = 0x0003,
    DI_COMPAT = 0x0004,
    DI_DEFAULTSIZE = 0x0008,
};
// Width and height 0 draw at the icon's own size (or the system size with
// DI_DEFAULTSIZE). A brush fills behind the icon first.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step,
                HBRUSH background, UINT flags);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);

// The standard cursors (LoadCursorW with a null module).
enum : int {
    IDC_ARROW = 32512,
    IDC_IBEAM = 32513,
    IDC_WAIT = 32514,
    IDC_CROSS = 32515,
    IDC_UPARROW = 32516,
    IDC_SIZENWSE = 32642,
    IDC_SIZENESW = 32643,
    IDC_SIZEWE = 32644,
    IDC_SIZENS = 32645,
    IDC_SIZEALL = 32646,
    IDC_NO = 32648,
    IDC_HAND = 32649,
    IDC_APPSTARTING = 32650,
    IDC_HELP = 32651,
};
// The standard cursor of an id (MAKEINTRESOURCEW(IDC_...)); null for others
// (ERROR_RESOURCE_NAME_NOT_FOUND for a name that is no id).
HCURSOR LoadStandardCursor(const char16_t* name);
// The standard cursor's id (IDC_...) for the display back end, or 0.
int StandardCursorId(HCURSOR cursor);

}  // namespace platform
