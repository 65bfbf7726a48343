#include "platform/winsys/gtk/gtk_cursors.h"

#include <array>

#include "platform/winsys/gdi/gdi_bitmaps.h"
#include "platform/winsys/gdi/gdi_icons.h"
#include "platform/winsys/gdi/gdi_objects.h"

namespace platform::gtk {

namespace {

struct CursorName {
    int id;
    const char* name;
};

constexpr std::array kCursorNames{
    CursorName{IDC_ARROW, "default"},
    CursorName{IDC_IBEAM, "text"},
    CursorName{IDC_WAIT, "wait"},
    CursorName{IDC_CROSS, "crosshair"},
    CursorName{IDC_UPARROW, "default"},
    CursorName{IDC_SIZENWSE, "nwse-resize"},
    CursorName{IDC_SIZENESW, "nesw-resize"},
    CursorName{IDC_SIZEWE, "ew-resize"},
    CursorName{IDC_SIZENS, "ns-resize"},
    CursorName{IDC_SIZEALL, "move"},
    CursorName{IDC_NO, "not-allowed"},
    CursorName{IDC_HAND, "pointer"},
    CursorName{IDC_APPSTARTING, "progress"},
    CursorName{IDC_HELP, "help"},
};

GdkCursor* FromPicture(GdkDisplay* display, HCURSOR cursor) {
    ICONINFO info;
    if (!GetIconInfo(cursor, &info)) return nullptr;
    GdkCursor* made = nullptr;
    if (cairo_surface_t* surface = info.hbmColor ? GetBitmapSurface(info.hbmColor) : nullptr) {
        made = gdk_cursor_new_from_surface(display, surface, info.xHotspot, info.yHotspot);
    }
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return made;
}

}  // namespace

GdkCursor* MakeGdkCursor(GdkDisplay* display, HCURSOR cursor) {
    if (cursor == nullptr) return nullptr;
    if (const int id = StandardCursorId(cursor)) {
        for (const CursorName& named : kCursorNames) {
            if (named.id == id) return gdk_cursor_new_from_name(display, named.name);
        }
        return nullptr;
    }
    return FromPicture(display, cursor);
}

}  // namespace platform::gtk
