// Program entry point: opens the desktop's display and runs the program's
// start-up, main window and message loop.
#include <string>

#include "platform/text/utf.h"
#include "platform/winsys/gtk/gtk_display.h"
#include "ui/color/color_picker_dialog_service.h"
#include "workspace/startup/application.h"
#include "workspace/startup/document_services.h"

int main(int argc, char** argv) {
    platform::gtk::StartGtkDisplay();
    // Colour buttons pick through the colour picker dialog.
    InstallColorPickerDialogService();
    InstallDocumentServices();
    COMMAND_LINE commandLine;
    for (int i = 0; i < argc; ++i) commandLine.push_back(platform::Utf8ToUtf16(argv[i]));
    return WinMain(commandLine);
}
