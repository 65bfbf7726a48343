// Program entry point: opens the desktop's display and runs the program's
// start-up, main window and message loop.
#include <string>

#include "device/devices/device_factory.h"
#include "dialogs/install/cut_dialogs_install.h"
#include "dialogs/install/dialog_factory.h"
#include "dialogs/install/import_export_dialogs_install.h"
#include "foundation/system/measure_dc.h"
#include "importexport/embroidery/embroidery_importers.h"
#include "importexport/importers/pdf_importer.h"
#include "importexport/importers/ps_importer.h"
#include "importexport/svg/svg_importer.h"
#include "importexport/wrappers/cut_file_importers.h"
#include "importexport/svgwriter/svg_element_factory.h"
#include "library/browser/file_reveal.h"
#include "library/browser/library_drop.h"
#include "library/browser/library_window.h"
#include "library/browser/mat_template_window.h"
#include "library/browser/patterns_fill_install.h"
#include "library/container/container_services.h"
#include "library/resources/startup_libraries.h"
#include "online/main_window/online_services.h"
#include "online/publish/import_publish_services.h"
#include "panels/install/workspace_panels.h"
#include "panels/sidebar/document_section.h"
#include "platform/core/startup_heap.h"
#include "platform/files/file_manager.h"
#include "platform/fonts/font_catalog.h"
#include "platform/resources/startup_reading.h"
#include "platform/text/utf.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/gtk/gtk_display.h"
#include "raster/media/media_importer_registry.h"
#include "raster/services/raster_draw_image_services.h"
#include "raster/trace/potrace_bitmap_tracer.h"
#include "shapeops/clipper_cut_shape_operations.h"
#include "shapeops/shape_operation_services.h"
#include "workspace/startup/application.h"
#include "workspace/startup/program_services.h"
#include "workspace/window/about_splash.h"
#include "workspace/window/later_subsystems.h"

int main(int argc, char** argv) {
    // The fonts' configuration, the splash's picture, the font list and the
    // built-in resources the last start asked for before its main window
    // was drawn load while the toolkit loads its theme, beside the heap's
    // paging. Only those: the main window asks for fewer than half of them,
    // and reading them all ahead cost a start on one processor more than
    // twice what the main thread reads.
    const platform::StartupHeap startupHeap = platform::PrefaultStartupHeap([] {
        platform::PrepareFontMatching();
        // The stock fonts the main window draws with.
        platform::winsys::PrepareStockFonts({platform::SYSTEM_FONT, platform::DEFAULT_GUI_FONT});
        PrepareMeasureFonts();
        DecodeSplashPictureAhead();
        platform::PrepareFontFamilies();
        platform::ReadProgramResourceElements(
            platform::ReadStartupReadingList(platform::StartupReadingFile()));
    });
    platform::gtk::StartGtkDisplay([&startupHeap] { startupHeap.LetHelperGoOn(); });
    InstallProgramServices();
    InstallDeviceFactory();
    InstallWorkspaceDialogs();
    InstallWorkspacePanels();
    InstallCutDialogs();
    InstallImportExportDialogs();
    InstallEmbroideryImporters();
    InstallCutFileImporters();
    InstallSvgImporter();
    InstallPdfImporter();
    InstallPostscriptImporter();
    InstallSvgElementFactory();
    InstallContainerServices();
    InstallRasterDrawImageServices();
    InstallPotraceBitmapTracer();
    // Picture files of every format reach the program through one registry.
    InstallMediaImporters();
    InstallClipperCutShapeOperations();
    InstallShapeOperationServices();
    InstallStartupLibraries();
    InstallLibraryDrop();
    InstallPatternFillWindow();
    SetMatTemplateWindowRunner(&RunMatTemplateWindow);
    InstallLibraryWindow();
    InstallImportPublishServices();
    InstallOnlineServices();
    SetFileRevealer(platform::ShowFileInFileManager);
    COMMAND_LINE commandLine;
    for (int i = 0; i < argc; ++i) commandLine.push_back(platform::Utf8ToUtf16(argv[i]));
    // A store order opened while the program runs is queued by that program.
    if (HandOverStoreOrder(commandLine)) return 0;
    return WinMain(commandLine);
}
