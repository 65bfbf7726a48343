#pragma once
// The layer's cursors as GDK cursors: standard ones by their desktop names,
// the program's own from their pictures with the hot spot.
#include <gdk/gdk.h>

#include "platform/winsys/gdi/win_types.h"

namespace platform::gtk {

// A new reference, or null for the default cursor. With `firstPictureOnly`
// a standard cursor the theme animates shows its first picture only: making
// every frame of the theme's wait cursor (a picture file read a pixel at a
// time, then each frame sent to the display) takes milliseconds the program's
// start cannot spare.
GdkCursor* MakeGdkCursor(GdkDisplay* display, HCURSOR cursor, bool firstPictureOnly = false);

// The first picture of the cursor theme's cursor of that name at the nearest
// size, with its hot spot; null when the theme (or the one it inherits) has
// no such cursor. The theme's folders are those of libXcursor (XCURSOR_PATH).
cairo_surface_t* ThemeCursorFirstPicture(const char* name, const char* theme, int size, int& hotX,
                                         int& hotY);

}  // namespace platform::gtk
