// The Export command: the export save dialog, and the current page written
// to the chosen file in the chosen format with the stored export settings.
#include <memory>
#include <string>

#include "cutter/tiling/tiling_data.h"
#include "foundation/prefs/preferences.h"
#include "importexport/exporters/svg_exporter.h"
#include "importexport/fcm/fcm_exporter.h"
#include "importexport/plt/plt_exporter.h"
#include "importexport/image_export/bitmap_export.h"
#include "importexport/image_export/export_image_options.h"
#include "importexport/pdf_export/pdf_exporter.h"
#include "model/document/project_document.h"
#include "projectfile/v23/mesk_v23.h"
#include "ui/dialogs/message_box.h"
#include "ui/file_dialog/file_dialog.h"
#include "workspace/window/import_export_dialogs.h"
#include "workspace/window/import_routing.h"
#include "workspace/window/older_product.h"
#include "workspace/window/workspace_ui.h"

namespace {

// The stored export settings as an options record.
EXPORT_IMAGE_OPTIONS StoredExportOptions() {
    EXPORT_IMAGE_OPTIONS options;
    // Must run before the preferences are laid over it: fields not set below, such as shadow_blur,
    // keep the values they have after this call.
    InitExportImageOptions(&options);
    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    // A stored value of 0 or less counts as unset and leaves the initial resolution in place. One
    // preference serves both axes.
    if (prefs.export_dpi > 0) {
        options.resolution_x = prefs.export_dpi;
        options.resolution_y = prefs.export_dpi;
    }
    options.design_space_compatible = prefs.export_svg_ds ? 1 : 0;
    options.show_reg_marks = prefs.export_reg_marks ? 1 : 0;
    options.selection_only = prefs.export_selection ? 1 : 0;
    options.transparent_background = prefs.export_bg_transparent ? 1 : 0;
    options.background_color = prefs.export_bg_color;
    options.crop_to_objects = prefs.export_crop ? 1 : 0;
    options.crop_border_x = prefs.export_crop_bx;
    options.crop_border_y = prefs.export_crop_by;
    options.drop_shadow = prefs.export_drop_shadow ? 1 : 0;
    options.shadow_per_object = prefs.export_drop_shadow_layers ? 1 : 0;
    options.shadow_color = prefs.export_drop_shadow_color;
    options.shadow_offset_x = prefs.export_drop_shadow_x;
    options.shadow_offset_y = prefs.export_drop_shadow_y;
    options.shadow_opacity = prefs.export_drop_shadow_opacity;
    options.image_export = 1;
    return options;
}

// What the vector exporters take from the options record.
EXPORTER_OPTIONS VectorOptions(const EXPORT_IMAGE_OPTIONS& options) {
    // The vector exporters get a single resolution, taken from the x axis. Crop, background and
    // shadow settings have no place here, so they affect only the picture formats.
    EXPORTER_OPTIONS vector;
    vector.resolution = options.resolution_x;
    vector.selected_only = options.selection_only;
    vector.show_reg_marks = options.show_reg_marks;
    vector.design_space_compatible = options.design_space_compatible;
    vector.units_mode = static_cast<std::int32_t>(options.document_units);
    vector.tile_list = options.tile_list;
    vector.export_tiles = options.export_tiles;
    return vector;
}

// The export type a file name asks for by its extension; -1 when it names
// none of them.
std::int32_t ExportTypeOfName(const CQZ_FilePath& path) {
    // The patterns have the form "*.svg", so the name's extension is given the same form before
    // comparing.
    const std::u16string extension = u"*." + path.GetExtension();
    for (std::int32_t type = 0; type < EXPORT_TYPE_COUNT; ++type) {
        const std::u16string_view pattern = ExportPatternOf(type);
        // Equal lengths are what make indexing both texts with one i valid below. They also rule
        // out partial matches: "*.jpeg" has six characters and cannot match a "*.jpg" of five.
        if (pattern.size() != extension.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < pattern.size() && same; ++i) {
            char16_t c = extension[i];
            // Only the letters A to Z of the typed name are lowered, so "PNG" finds "*.png". The
            // patterns are not folded and must stay in lower case to match.
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
            same = c == pattern[i];
        }
        if (same) return type;
    }
    return -1;
}

// Tells the user that a write failed. The reason is UTF-8 text and goes on a line of its own; when
// it is empty the message ends after the file name.
void ReportExportFailure(platform::HWND owner, const CQZ_FilePath& path,
                         const std::string& reason) {
    std::u16string text = u"The export could not be written to \"" + path.GetFileName() + u"\".";
    if (!reason.empty()) text += u"\n" + CQZ_String::FromUtf8(reason).ToWString();
    MESSAGE_BOX* box = InitMessageBox(new MESSAGE_BOX, owner,
                                      platform::MB_OK | platform::MB_ICONERROR, nullptr, nullptr);
    ShowMessageText(box, u"Error", text.c_str());
}

// The plain save dialog with one row per export type (when the export
// dialogs are not installed).
CQZ_FileDialog* PlainExportDialog(FILE_DIALOG_REQUEST& request, const PROJECT_DOCUMENT* document) {
    // Fills the caller's request in place, so it must run before the request is moved into Show.
    request.flags = FDR_FILTERS | FDR_INITIAL_NAME | FDR_DEFAULT_EXTENSION;
    request.defaultExtension = CQZ_String(u"svg");
    request.initialName =
        document != nullptr && !document->name.IsEmpty() ? document->name : CQZ_String(u"Untitled");
    auto* dialog = new CQZ_FileSaveDialog(FILE_DIALOG_SAVE);
    for (std::int32_t type = 0; type < EXPORT_TYPE_COUNT; ++type) {
        request.filters.AddPattern(ExportPatternOf(type));
        // Pushed in step with the filter pattern, so the row at a given position and the entry in
        // fileTypes stand for the same export type.
        dialog->fileTypes.push_back(type);
    }
    return dialog;
}

// The options a format's dialog offers (23 for SVG, 15 for PNG, 7 for the
// others: the two low bits go with every format and no dialog reads them).
std::uint32_t OfferedOptions(std::int32_t type) {
    // RunExportDialog asks only for SVG, PDF and the picture formats; FCM and PLT never reach this
    // function.
    constexpr std::uint32_t kOfferedAlways = 1 | 2;
    switch (type) {
    case EXPORT_TYPE_SVG: return kOfferedAlways | EXPORT_OFFER_SELECTION | EXPORT_OFFER_DESIGN_SPACE;
    case EXPORT_TYPE_PNG: return kOfferedAlways | EXPORT_OFFER_SELECTION | EXPORT_OFFER_TRANSPARENT;
    default: return kOfferedAlways | EXPORT_OFFER_SELECTION;
    }
}

}  // namespace

// Asks for a file, settles its type and passes it to the writer or options dialog of that format.
// The result says whether the file dialog was shown, not whether a file was written: a cancelled
// choice or a failed write still returns true.
bool CQZ_MivoWorkspaceUI::RunExportDialog(std::int32_t exportKind) {
    CQZ_ImportExportDialogs& dialogs = GetImportExportDialogs();
    auto request = std::make_unique<FILE_DIALOG_REQUEST>();
    // Carries the export kind, page or tiles, along with the request; it has to be set before the
    // move into Show.
    request->callerValue = static_cast<std::uint32_t>(exportKind);
    CQZ_FileDialog* dialog = dialogs.MakeExportFileDialog(*this);
    // Remembered now because the next line replaces the null pointer, and the choice decides
    // further down whether an options dialog follows.
    const bool plain = dialog == nullptr;
    if (plain) dialog = PlainExportDialog(*request, GetCurrentDocument());
    const bool shown = dialog->Show(std::move(request), window, nullptr);
    FILE_DIALOG_RESULT chosen;
    // Copied out of the dialog so that the choice outlives Release.
    if (shown && dialog->result && dialog->result->chosen) chosen = *dialog->result;
    dialog->Release();
    if (!chosen.chosen || chosen.path.IsEmpty()) return shown;
    // A name typed with a known extension wins over the row left selected;
    // a name without one takes the row's.
    std::int32_t type = chosen.fileType;
    const std::int32_t byName = ExportTypeOfName(chosen.path);
    if (byName >= 0) {
        type = byName;
    } else if (const std::u16string_view pattern = ExportPatternOf(type); !pattern.empty()) {
        CQZ_FilePath withExtension;
        // substr(1) drops the star: with the "*.pdf" row, "card" becomes "card.pdf". An extension
        // that matches no type counts as part of the name, so "card.v2" becomes "card.v2.pdf".
        withExtension.SetPath((chosen.path.path + std::u16string(pattern.substr(1))).c_str());
        chosen.path = withExtension;
    }
    // Written back because the options dialog receives the whole result and must see the settled
    // type, not the selected row.
    chosen.fileType = type;
    // Without the installed dialogs there is no options step; the stored preferences are used and
    // the export counts as confirmed.
    if (plain) {
        ExportWithOptions(chosen.path, type, true);
        return shown;
    }
    switch (type) {
    // FCM and PLT need no options record here, since their functions gather their own settings and
    // report their own failures.
    case EXPORT_TYPE_FCM: ExportFcmFile(chosen.path); break;
    case EXPORT_TYPE_PLT: ExportPlotFile(chosen.path); break;
    case EXPORT_TYPE_SVG:
    case EXPORT_TYPE_PDF:
    case EXPORT_TYPE_BMP:
    case EXPORT_TYPE_JPG:
    case EXPORT_TYPE_PNG:
    case EXPORT_TYPE_TIFF: {
        EXPORT_OPTIONS_RECORD options = NewExportOptions(OfferedOptions(type));
        // The path is already known here and travels in the record; in ExportAs the options come
        // first and the path is chosen afterwards.
        options.outputPath = chosen.path;
        const bool raster = type != EXPORT_TYPE_SVG && type != EXPORT_TYPE_PDF;
        bool accepted = false;
        dialogs.RunExportOptions(*this, options, &chosen, raster, accepted);
        break;
    }
    default: break;
    }
    return shown;
}

// Builds the starting values of an options dialog in two layers: the preferences first, then the
// last-used options, if a dialog has stored some, over all of them.
EXPORT_OPTIONS_RECORD CQZ_MivoWorkspaceUI::NewExportOptions(std::uint32_t offered) {
    const EXPORT_IMAGE_OPTIONS stored = StoredExportOptions();
    EXPORT_OPTIONS_RECORD options;
    options.resolution = static_cast<std::int32_t>(stored.resolution_x);
    options.regMarks = stored.show_reg_marks != 0;
    options.selectionOnly = stored.selection_only != 0;
    options.transparent = stored.transparent_background != 0;
    options.designSpace = stored.design_space_compatible != 0;
    options.crop = stored.crop_to_objects != 0;
    options.borderX = stored.crop_border_x;
    options.borderY = stored.crop_border_y;
    options.background = stored.background_color;
    options.dropShadow = stored.drop_shadow != 0;
    options.shadowOnLayers = stored.shadow_per_object != 0;
    options.shadowColor = stored.shadow_color;
    options.shadowOffsetX = stored.shadow_offset_x;
    options.shadowOffsetY = stored.shadow_offset_y;
    options.shadowOpacity = stored.shadow_opacity;
    // CopyFrom replaces the whole record, including offered, renderFlag and outputPath. The two
    // assignments after it must stay there, or the switches offered for the previous format would
    // come back.
    const EXPORT_OPTIONS_MEMORY& last = LastUsedExportOptions();
    if (last.stored) options.CopyFrom(last.options);
    options.offered = offered;
    options.renderFlag = true;
    return options;
}

// Writes with the preferences alone, not the last-used options. An unconfirmed call returns true
// without writing, so true here does not prove that a file exists.
bool CQZ_MivoWorkspaceUI::ExportWithOptions(const CQZ_FilePath& path, std::int32_t type,
                                            bool confirmed) {
    if (!confirmed) return true;
    return WriteExport(path, type, StoredExportOptions());
}

// Sends the page to the writer of the given type and shows one message if that fails. Having no
// page counts as nothing to do and returns true.
bool CQZ_MivoWorkspaceUI::WriteExport(const CQZ_FilePath& path, std::int32_t type,
                                      const EXPORT_IMAGE_OPTIONS& optionsArg) {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    PAGE_DATA* page = CurrentEditPage();
    if (page == nullptr) return true;
    // A copy, because the tile list may be filled in while the caller's options are const. That
    // pointer is only borrowed from the page, which must outlive the export.
    EXPORT_IMAGE_OPTIONS options = optionsArg;
    // One file per tile takes the page's own tiles, as the Tiling dialog left them.
    if (options.export_tiles != 0 && options.tile_list == nullptr)
        options.tile_list = static_cast<CQZ_MivoTilingData*>(page->tilingData.get());
    // Filled by ExportFile or by the default case; a failed PDF leaves it empty, and the message
    // then gives no reason.
    std::string reason;
    bool written = false;
    switch (type) {
    case EXPORT_TYPE_SVG:
    case EXPORT_TYPE_BMP:
    case EXPORT_TYPE_JPG:
    case EXPORT_TYPE_PNG:
    case EXPORT_TYPE_TIFF: written = ExportFile(path, options, 0, &reason); break;
    case EXPORT_TYPE_PDF: {
        CQZ_MivoObjectExporterPdf exporter;
        written = exporter.Export(document, page, path, VectorOptions(options));
        break;
    }
    // FCM and PLT return directly because their functions already report a failure; falling
    // through would show a second message. The options passed in are not used for them.
    case EXPORT_TYPE_FCM: return ExportFcmFile(path);
    case EXPORT_TYPE_PLT: return ExportPlotFile(path);
    default: reason = "This format cannot be written yet."; break;
    }
    if (!written) ReportExportFailure(window, path, reason);
    return written;
}

// Takes resolution, registration marks and selection from the preferences or the last-used
// options. Unlike WriteExport, it returns false when there is no page.
bool CQZ_MivoWorkspaceUI::ExportFcmFile(const CQZ_FilePath& path) {
    PAGE_DATA* page = CurrentEditPage();
    if (page == nullptr) return false;
    // Offers nothing, because the record is only read here and no dialog shows it.
    const EXPORT_OPTIONS_RECORD last = NewExportOptions(0);
    EXPORTER_OPTIONS options;
    options.resolution = last.resolution;
    options.show_reg_marks = last.regMarks ? 1 : 0;
    options.selected_only = last.selectionOnly ? 1 : 0;
    CQZ_MivoObjectExporterFcm exporter;
    const bool written = exporter.Export(GetCurrentDocument(), page, path, options);
    if (!written) ReportExportFailure(window, path, {});
    return written;
}

// Returns true when the user declines the options, so that a cancel does not look like a failure;
// false means no page or a failed write.
bool CQZ_MivoWorkspaceUI::ExportPlotFile(const CQZ_FilePath& path) {
    PAGE_DATA* page = CurrentEditPage();
    if (page == nullptr) return false;
    EXPORTER_OPTIONS options;
    options.resolution = 72.0;
    bool accepted = false;
    // Without the options dialog the start values are written as they are.
    if (GetImportExportDialogs().RunPltOptions(*this, options, accepted) && !accepted) return true;
    // Set after the dialog, so this replaces whatever resolution the record held: svg_dpi 1 gives
    // 90, every other value 72.
    options.resolution = CQZ_Preferences::Global().svg_dpi == 1 ? 90.0 : 72.0;
    CQZ_MivoObjectExporterPlt exporter;
    const bool written = exporter.Export(GetCurrentDocument(), page, path, options);
    if (!written) ReportExportFailure(window, path, {});
    return written;
}

void CQZ_MivoWorkspaceUI::RunFcmBatchConvert() {
    // Ends the running tool operation before the batch dialog opens, as the effect commands do
    // before theirs.
    EndToolOperation();
    GetImportExportDialogs().RunBatchFcm(*this);
}

// Writes SVG or a picture without showing a message; the reason goes to error, which may be null.
// The unnamed number is ignored.
bool CQZ_MivoWorkspaceUI::ExportFile(const CQZ_FilePath& path, const EXPORT_IMAGE_OPTIONS& options,
                                     std::uint32_t, std::string* error) {
    // The format follows the path's extension, not the type WriteExport switched on, so the path
    // must carry its extension by now. This is tested before the page, so an unknown extension
    // fails even when there is no page.
    const EXPORT_FILE_KIND kind = ExportFileKindFor(path.GetExtension());
    if (kind == EXPORT_FILE_NONE) {
        if (error != nullptr) *error = "The file name's extension names no export format.";
        return false;
    }
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    PAGE_DATA* page = CurrentEditPage();
    if (page == nullptr) return true;
    if (kind == EXPORT_FILE_SVG) {
        CQZ_MivoObjectExporterSvg exporter;
        // An SVG failure returns without touching error, so the caller's message has no reason to
        // add.
        return exporter.Export(document, page, path, VectorOptions(options));
    }
    BITMAP_RENDERER renderer;
    renderer.document = document;
    renderer.page = page;
    // The renderer gets the full options, including the crop, background and shadow settings that
    // VectorOptions leaves out.
    renderer.options = options;
    bool written = false;
    switch (kind) {
    case EXPORT_FILE_JPG: written = ExportBitmapAsJpeg(&renderer, path); break;
    case EXPORT_FILE_PNG: written = ExportBitmapAsPng(&renderer, path); break;
    case EXPORT_FILE_BMP: written = ExportBitmapAsBmp(&renderer, path); break;
    case EXPORT_FILE_TIFF: written = ExportBitmapAsTiff(&renderer, path); break;
    default: break;
    }
    // The text is copied on failure only, while the renderer that holds it still exists.
    if (!written && error != nullptr) *error = renderer.error_text;
    return written;
}

// Writes the page as SVG with default options apart from the resolution, asking nothing and
// showing no message; the caller has to act on false.
bool CQZ_MivoWorkspaceUI::ExportSvgFile(const CQZ_FilePath& path) {
    PAGE_DATA* page = CurrentEditPage();
    if (page == nullptr) return false;
    EXPORTER_OPTIONS options;
    options.resolution = CQZ_Preferences::Global().svg_dpi == 1 ? 90.0 : 72.0;
    CQZ_MivoObjectExporterSvg exporter;
    return exporter.Export(GetCurrentDocument(), page, path, options);
}

// Writes the whole document rather than the current page, and returns false when there is none.
bool CQZ_MivoWorkspaceUI::WriteOlderProductFile(const CQZ_FilePath& path) {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr) return false;
    CQZ_MivoMeskV2 writer;
    return writer.Write(path, document, MESK_WRITE_NO_PREVIEW);
}

// Writes the document into the older product's import folder, then launches that product on it.
// Missing paths, no page or a failed write end the command silently; only a failed launch shows a
// message.
void CQZ_MivoWorkspaceUI::SendToOlderProduct() {
    OLDER_PRODUCT_PATHS paths;
    if (!ReadOlderProductPaths(paths) || CurrentEditPage() == nullptr) return;
    CQZ_FilePath file = paths.importFolder;
    std::u16string folder = file.GetPath();
    // Adds the separator only when it is missing: "/a/b" and "/a/b/" both lead to
    // "/a/b/mivo2.mesk2". An empty folder gets none, as a lone slash would point at the root.
    if (!folder.empty() && folder.back() != u'/') folder += u'/';
    // The name is fixed, so every send to the same folder uses the same file.
    file.SetPath(folder + u"mivo2.mesk2");
    if (!WriteOlderProductFile(file)) return;
    std::string problem;
    // The launch is given the bare name "mivo2", without folder or extension, so the file must
    // already be in the import folder.
    if (!LaunchOlderProduct(file.GetFileName(FILE_NAME_NO_EXTENSION), problem)) {
        const std::u16string text = CQZ_String::FromUtf8(problem).ToWString();
        MESSAGE_BOX* box = InitMessageBox(
            new MESSAGE_BOX, nullptr, platform::MB_OK | platform::MB_ICONERROR, nullptr, nullptr);
        ShowMessageText(box, u"Error", text.c_str());
    }
}
