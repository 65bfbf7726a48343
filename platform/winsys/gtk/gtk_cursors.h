#pragma once
// The layer's cursors as GDK cursors: standard ones by their desktop names,
// the program's own from their pictures with the hot spot.
#include <gdk/gdk.h>

#include "platform/winsys/gdi/win_types.h"

namespace platform::gtk {

// A new reference, or null for the default cursor.
GdkCursor* MakeGdkCursor(GdkDisplay* display, HCURSOR cursor);

}  // namespace platform::gtk
