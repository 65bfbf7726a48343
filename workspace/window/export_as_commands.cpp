// The one-format export shortcuts: the format's options, then the save
// chooser under the document's name, and the page written to the chosen file.
#include <memory>
#include <string>

#include "importexport/image_export/export_image_options.h"
#include "model/document/project_document.h"
#include "ui/file_dialog/file_dialog.h"
#include "workspace/window/export_options_record.h"
#include "workspace/window/import_export_dialogs.h"
#include "workspace/window/import_routing.h"
#include "workspace/window/workspace_ui.h"

namespace {

// Gives the name the save chooser starts with, without an extension. A missing document or an
// empty name becomes "Untitled".
std::u16string DocumentName(const PROJECT_DOCUMENT* document) {
    if (document == nullptr || document->name.IsEmpty()) return u"Untitled";
    std::u16string name = document->name.ToWString();
    // A project's name keeps its own extension out of the export's.
    const std::size_t dot = name.rfind(u'.');
    // Only the last extension goes: "card.v2.mesk" becomes "card.v2". A dot in first place is
    // kept, since cutting at 0 would leave an empty name.
    if (dot != std::u16string::npos && dot > 0) name.resize(dot);
    return name;
}

// Works on its own copy and drops every leading dot, so ".png" and "png" both come out as "png"
// and an empty text stays empty.
std::u16string WithoutDot(std::u16string extension) {
    while (!extension.empty() && extension.front() == u'.') extension.erase(0, 1);
    return extension;
}

// The export type whose pattern is "*." and the extension; -1 for none.
std::int32_t ExportTypeOfExtension(const std::u16string& extension) {
    // The comparison is exact, so the extension must be in the same case as the pattern;
    // ExportTypeOfName is the lookup that folds capitals.
    for (std::int32_t type = 0; type < EXPORT_TYPE_COUNT; ++type)
        if (ExportPatternOf(type) == u"*." + extension) return type;
    return -1;
}

}  // namespace

// False covers having no page, an unknown extension, refused options and a cancelled chooser as
// well as a failed write, so a caller cannot tell these apart.
bool CQZ_MivoWorkspaceUI::ExportAs(const std::u16string& dottedExtension, std::uint32_t offered,
                                   bool raster) {
    if (CurrentEditPage() == nullptr) return false;
    const std::u16string extension = WithoutDot(dottedExtension);
    const std::int32_t type = ExportTypeOfExtension(extension);
    if (type < 0) return false;
    // The options first: without the dialogs, the stored settings as they are.
    EXPORT_IMAGE_OPTIONS render;
    InitExportImageOptions(&render);
    // FCM skips the options because ExportFcmFile collects its own settings and never sees render.
    if (type != EXPORT_TYPE_FCM) {
        EXPORT_OPTIONS_RECORD options = NewExportOptions(offered);
        bool accepted = false;
        // The accepted flag counts only when RunExportOptions returns true; on false the export
        // goes on with the record as NewExportOptions filled it.
        if (GetImportExportDialogs().RunExportOptions(*this, options, nullptr, raster, accepted) &&
            !accepted)
            return false;
        options.ToRenderOptions(render);
        // ToRenderOptions leaves this switch out, so it has to be carried over by hand.
        render.design_space_compatible = options.designSpace ? 1 : 0;
    }
    auto request = std::make_unique<FILE_DIALOG_REQUEST>();
    request->flags = FDR_FILTERS | FDR_INITIAL_NAME | FDR_DEFAULT_EXTENSION;
    request->initialName = CQZ_String(DocumentName(GetCurrentDocument()) + u"." + extension);
    request->defaultExtension = CQZ_String(extension);
    request->filters.AddPattern(ExportPatternOf(type));
    auto* dialog = new CQZ_FileSaveDialog(FILE_DIALOG_SAVE);
    CQZ_FilePath chosen;
    if (dialog->Show(std::move(request), window, nullptr) && dialog->result &&
        dialog->result->chosen)
        chosen = dialog->result->path;
    // The path is copied into chosen before this call, because the dialog and its result are not
    // to be touched after Release.
    dialog->Release();
    if (chosen.IsEmpty()) return false;
    if (type == EXPORT_TYPE_FCM) return ExportFcmFile(chosen);
    return WriteExport(chosen, type, render);
}

bool CQZ_MivoWorkspaceUI::ExportAsRaster(const std::u16string& extension) {
    // 4 | 3 makes 7: the selection switch is offered, the transparency and Design Space switches
    // are not.
    return ExportAs(extension, EXPORT_OFFER_SELECTION | 3, true);
}

bool CQZ_MivoWorkspaceUI::ExportAsSvg() {
    return ExportAs(u"svg", EXPORT_OFFER_SELECTION | EXPORT_OFFER_DESIGN_SPACE | 3, false);
}

bool CQZ_MivoWorkspaceUI::ExportAsPdf() { return ExportAs(u"pdf", EXPORT_OFFER_SELECTION | 3, false); }

// The 0 is never read, as ExportAs makes no options record for FCM.
bool CQZ_MivoWorkspaceUI::ExportAsFcm() { return ExportAs(u"fcm", 0, false); }
