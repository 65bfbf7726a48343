#include "workspace/startup/document_services.h"

#include "cutter/tiling/tiling_project_service.h"
#include "device/printing/printer_settings.h"
#include "editing/autosave/auto_save.h"
#include "editing/selection/selection_set_factory.h"
#include "editing/undo/undo_manager.h"
#include "projectfile/notes/project_notes.h"
#include "projectfile/v1/mesk_v1.h"
#include "projectfile/v23/mesk_v23.h"
#include "projectfile/v456/mesk_v456.h"
#include "workspace/startup/user_stroke_set.h"

void InstallDocumentServices() {
    // Each version factory hands the versions it does not make to the one
    // installed before it.
    InstallMeskV1Factory();
    InstallMeskV23Factory();
    InstallMeskV456Factory();
    InstallProjectTilingService();
    InstallProjectNotesFactory();
    InstallSelectionSetFactory();
    InstallUndoManagerFactory();
    // The open-document list keeps the chosen printer.
    InstallPrinterFactory();
    // The dash patterns objects share; a design library installed before
    // keeps its own.
    InstallUserStrokeSet();
    // Undo managers made from here on snapshot their documents for recovery.
    InstallAutoSaveWriter();
}
