// Program entry point. The main window does not exist yet: start-up opens
// the desktop's display when there is one (the window system runs without a
// display otherwise), checks that the libraries link and ends cleanly.
#include <cstdio>

#include "platform/winsys/gtk/gtk_display.h"
#include "ui/color/color_picker_dialog_service.h"

int main() {
    const bool display = platform::gtk::StartGtkDisplay();
    // Colour buttons pick through the colour picker dialog.
    InstallColorPickerDialogService();
    std::printf("ZevadezOde design-and-cut: no main window yet, nothing to show (%s).\n",
                display ? "desktop display" : "no display");
    return 0;
}
