/*
 * Turns a layer cursor handle into a GDK cursor by one of two routes. A handle with a standard id
 * goes through a fixed table to a desktop cursor name, and GDK makes that cursor, or on request
 * the theme's first frame is loaded through libXcursor instead. Any other handle is built from its
 * own colour bitmap and hot spot. The first-frame route is only a shortcut: where it yields null,
 * the lookup falls back to GDK's named cursor.
 */
#include "platform/winsys/gtk/gtk_cursors.h"

#include <X11/Xcursor/Xcursor.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/winsys/gdi/gdi_bitmaps.h"
#include "platform/winsys/gdi/gdi_icons.h"
#include "platform/winsys/gdi/gdi_objects.h"

namespace platform::gtk {

namespace {

struct CursorName {
    int id;
    const char* name;
};

// Searched from the top by id. IDC_UPARROW shares "default" with the arrow, and a standard id
// without a row here ends as null, the default cursor.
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

// Null when the handle has no icon data or no colour bitmap; a cursor with only a mask is not
// drawn.
GdkCursor* FromPicture(GdkDisplay* display, HCURSOR cursor) {
    ICONINFO info;
    if (!GetIconInfo(cursor, &info)) return nullptr;
    GdkCursor* made = nullptr;
    if (cairo_surface_t* surface = info.hbmColor ? GetBitmapSurface(info.hbmColor) : nullptr) {
        // The surface is the bitmap's and is not destroyed here, so the cursor has to be made
        // before the bitmaps are deleted below.
        made = gdk_cursor_new_from_surface(display, surface, info.xHotspot, info.yHotspot);
    }
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return made;
}

// The X display's theme cursor of that name as a cursor of its first
// picture; null where GDK's own is to be made (another display, windows
// drawn at a scale, a name the theme lacks).
GdkCursor* FirstPictureOf(GdkDisplay* display, const char* name) {
    if (!GDK_IS_X11_DISPLAY(display)) return nullptr;
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    // A display need not have a primary monitor; the first one then stands for its scale.
    if (monitor == nullptr) monitor = gdk_display_get_monitor(display, 0);
    if (monitor == nullptr || gdk_monitor_get_scale_factor(monitor) != 1) return nullptr;
    // The theme and size GDK's named cursors are made at.
    Display* xdisplay = gdk_x11_display_get_xdisplay(display);
    int hotX = 0;
    int hotY = 0;
    cairo_surface_t* picture = ThemeCursorFirstPicture(name, XcursorGetTheme(xdisplay),
                                                       XcursorGetDefaultSize(xdisplay), hotX, hotY);
    if (picture == nullptr) return nullptr;
    GdkCursor* made = gdk_cursor_new_from_surface(display, picture, hotX, hotY);
    // GDK keeps what it needs of the picture, so this drops the only reference held here.
    cairo_surface_destroy(picture);
    return made;
}

}  // namespace

// The caller owns the returned surface. On null, hotX and hotY are left as they were.
cairo_surface_t* ThemeCursorFirstPicture(const char* name, const char* theme, int size, int& hotX,
                                         int& hotY) {
    XcursorImage* image = XcursorLibraryLoadImage(name, theme, size);
    if (image == nullptr) return nullptr;
    const int width = static_cast<int>(image->width);
    const int height = static_cast<int>(image->height);
    cairo_surface_t* picture = width > 0 && height > 0
                                   ? cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)
                                   : nullptr;
    // Cairo reports failure through an error surface rather than null; that one is released too,
    // along with the loaded image.
    if (picture == nullptr || cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
        if (picture != nullptr) cairo_surface_destroy(picture);
        XcursorImageDestroy(image);
        return nullptr;
    }
    // Both hold premultiplied ARGB in native order; only the rows' strides differ.
    cairo_surface_flush(picture);
    unsigned char* rows = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    for (int row = 0; row < height; ++row) {
        // The target steps in bytes, the source in 4-byte pixels: at width 24, row 2 starts at 2 *
        // stride in the surface and at pixel 48 in the image, and 96 bytes are copied.
        std::memcpy(rows + static_cast<std::size_t>(row) * static_cast<std::size_t>(stride),
                    image->pixels + static_cast<std::size_t>(row) * image->width,
                    static_cast<std::size_t>(width) * sizeof(XcursorPixel));
    }
    cairo_surface_mark_dirty(picture);
    // Keeps the hot spot inside the picture: at width 24 an xhot of 30 becomes 23. The size check
    // above guarantees the upper bound is not below 0.
    hotX = std::clamp(static_cast<int>(image->xhot), 0, width - 1);
    hotY = std::clamp(static_cast<int>(image->yhot), 0, height - 1);
    XcursorImageDestroy(image);
    return picture;
}

GdkCursor* MakeGdkCursor(GdkDisplay* display, HCURSOR cursor, bool firstPictureOnly) {
    if (cursor == nullptr) return nullptr;
    // An id of 0 means the cursor is not a standard one, and its own picture is used.
    if (const int id = StandardCursorId(cursor)) {
        for (const CursorName& named : kCursorNames) {
            if (named.id != id) continue;
            if (firstPictureOnly) {
                if (GdkCursor* first = FirstPictureOf(display, named.name)) return first;
            }
            return gdk_cursor_new_from_name(display, named.name);
        }
        return nullptr;
    }
    return FromPicture(display, cursor);
}

}  // namespace platform::gtk
