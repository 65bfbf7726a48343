#pragma once
// The desktop's look where the program does not draw its own: the system
// colours from the GTK theme (light or dark), the dialog font from the
// desktop's font setting and the screen's resolution, read at start and again
// whenever the theme, the font or the resolution changes; the windows then
// hear of it and repaint. On the display thread only.
#include <gtk/gtk.h>

#include <vector>

#include "platform/winsys/gdi/sys_colors.h"

namespace platform::gtk {

// Reads the desktop's look now and follows its changes for the rest of the
// process. The first dialog font is made meanwhile on a thread of its own:
// FinishDesktopLook waits until it is made, before anything uses fonts.
void FollowDesktopLook();
void FinishDesktopLook();

// The theme's colours that the system colours come from.
struct ThemeColors {
    GdkRGBA window;         // background of windows and buttons
    GdkRGBA windowText;     // text on it
    GdkRGBA view;           // background of text fields and lists
    GdkRGBA viewText;       // text on it
    GdkRGBA selection;      // selected items
    GdkRGBA selectionText;  // text on them
    GdkRGBA disabledText;   // insensitive text
    GdkRGBA border;         // borders of frames and fields
};

// The system colours the theme's colours make (every index the layer draws
// with).
std::vector<winsys::SystemColor> SystemColorsOf(const ThemeColors& theme);

}  // namespace platform::gtk
