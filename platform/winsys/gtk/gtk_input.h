#pragma once
// GTK's input signals of one shown window, handed to the layer as its
// display input (internal to the GTK display).
#include <gtk/gtk.h>

#include "platform/winsys/gdi/win_types.h"

namespace platform::gtk {

// Connects mouse, wheel, key, close and file-drop signals of the window and
// its drawing area to the layer's window `hwnd`.
void ConnectInput(HWND hwnd, GtkWidget* window, GtkWidget* area);

}  // namespace platform::gtk
