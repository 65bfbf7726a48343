#pragma once
// The GTK 3 display: each top-level window of the layer becomes a GTK
// window showing its backing store; GTK's input, drops, cursors and
// monitors feed the layer, and the layer's message loop runs GLib's main
// context. Started once, on the thread that runs the user interface.
#include <functional>

namespace platform::gtk {

inline constexpr const char* kDesktopProgramName = "zevadezode";
inline constexpr const char* kDesktopApplicationName = "ZevadezOde";

// Opens the display when the environment names one and installs the GTK
// back end and display services; false (the headless back end stays) when
// there is no display.
// The desktop knows the program by the name of its .desktop file
// (kDesktopProgramName) and shows kDesktopApplicationName and the icon of
// that name for its windows. `toolkitStarted` (if given) is called once GTK
// has opened the display and the back end is in place, before the theme
// loads.
bool StartGtkDisplay(const std::function<void()>& toolkitStarted = {});
bool GtkDisplayRunning();

}  // namespace platform::gtk
