#include "workspace/startup/program_services.h"

#include "cutter/models/primary_cutter.h"
#include "matview/preview/page_preview.h"
#include "ui/color/color_picker_dialog_service.h"
#include "workspace/startup/document_services.h"
#include "workspace/startup/snap_preferences.h"

void InstallProgramServices() {
    // Colour buttons pick through the colour picker dialog.
    InstallColorPickerDialogService();
    InstallDocumentServices();
    // A save without the project picture stores the mat picture.
    InstallPagePreviewService();
    // The primary cutter of the documents is the current cutter of the
    // user's list, once the cutter model has started.
    InstallDocumentCutterList();
    InstallPreferenceSnapSettings();
}
