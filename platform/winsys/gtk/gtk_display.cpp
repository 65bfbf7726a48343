#include "platform/winsys/gtk/gtk_display.h"

#include <gtk/gtk.h>

#include "platform/winsys/gtk/gtk_backend.h"
#include "platform/winsys/gtk/gtk_keymap_history.h"
#include "platform/winsys/gtk/gtk_theme.h"

namespace platform::gtk {

namespace {

GtkBackend* running = nullptr;

void OnMonitorsChanged(GdkDisplay*, GdkMonitor*, gpointer) {
    if (running != nullptr) running->UpdateMonitors();
}

}  // namespace

bool StartGtkDisplay(const std::function<void()>& toolkitStarted) {
    if (running != nullptr) return true;
    // Before GTK starts: the name becomes the windows' class and the
    // application id the desktop matches with the .desktop file.
    g_set_prgname(kDesktopProgramName);
    g_set_application_name(kDesktopApplicationName);
    // Nothing here draws through OpenGL: without GDK's probe of the GL
    // driver (a fifth of start-up) the toolkit comes up sooner. A setting
    // the user made stays, and programs started later do not inherit ours.
    const bool glSetByUser = g_getenv("GDK_GL") != nullptr;
    if (!glSetByUser) g_setenv("GDK_GL", "disable", TRUE);
    const bool started = gtk_init_check(nullptr, nullptr);
    if (!glSetByUser) g_unsetenv("GDK_GL");
    if (!started) return false;
    // The launcher entry's StartupWMClass names this class.
    gdk_set_program_class(kDesktopProgramName);
    // The icon of that name is set by the back end once the first window
    // has shown (looking it up loads the icon theme).
    // It lives for the rest of the process: windows may be shown until exit.
    running = new GtkBackend();
    running->UpdateMonitors();
    if (toolkitStarted) toolkitStarted();
    FollowDesktopLook();
    GdkDisplay* display = gdk_display_get_default();
    WatchKeymapChanges(display);
    g_signal_connect(display, "monitor-added", G_CALLBACK(OnMonitorsChanged), nullptr);
    g_signal_connect(display, "monitor-removed", G_CALLBACK(OnMonitorsChanged), nullptr);
    winsys::SetBackend(running);
    FinishDesktopLook();
    return true;
}

bool GtkDisplayRunning() {
    return running != nullptr;
}

}  // namespace platform::gtk
