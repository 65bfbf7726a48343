/*
 * Fills in a save request with a proposed name and one filter row per export type, then leaves the
 * showing to the base class. Rows are added in type order, so a row index can later be used
 * directly as a type. When the row changes, the new extension goes into both the name and the
 * request's default extension.
 */
#include "dialogs/importexport/export_file_dialog.h"

#include "model/document/project_document.h"
#include "workspace/window/import_routing.h"
#include "workspace/window/workspace_ui.h"

std::u16string ReplaceNameExtension(const std::u16string& name, const std::u16string& extension) {
    // "logo.old.png" with "svg" gives "logo.old.svg", and "logo" gives "logo.svg".
    const std::size_t dot = name.rfind(u'.');
    if (dot == std::u16string::npos) return name + u"." + extension;
    return name.substr(0, dot + 1) + extension;
}

CQZ_MivoExportDialog::CQZ_MivoExportDialog(CQZ_MivoWorkspaceUI* owner)
    : CQZ_FileSaveDialog(FILE_DIALOG_SAVE), workspace(owner) {}

bool CQZ_MivoExportDialog::Show(std::unique_ptr<FILE_DIALOG_REQUEST> given, platform::HWND owner,
                                EVENT_HANDLER* handler) {
    // A null request is accepted and replaced by a blank one.
    if (!given) given = std::make_unique<FILE_DIALOG_REQUEST>();
    given->flags |= FDR_FILTERS | FDR_INITIAL_NAME | FDR_DEFAULT_EXTENSION;
    // The design's own name, as Save As proposes it; "Untitled" for one
    // that has none.
    const PROJECT_DOCUMENT* document =
        workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    const std::u16string name = document != nullptr && !document->name.IsEmpty()
                                    ? document->name.ToWString()
                                    : std::u16string(u"Untitled");
    given->initialName = CQZ_String(ReplaceNameExtension(name, u"svg").c_str());
    given->defaultExtension = CQZ_String(u"svg");
    // Filters the caller supplied are dropped, since extra rows would shift the indexes that
    // NameForFilter takes as types.
    given->filters = FILE_FILTER_LIST();
    fileTypes.clear();
    for (std::int32_t type = 0; type < EXPORT_TYPE_COUNT; ++type) {
        given->filters.AddPattern(ExportPatternOf(type));
        fileTypes.push_back(type);
    }
    return CQZ_FileSaveDialog::Show(std::move(given), owner, handler);
}

std::u16string CQZ_MivoExportDialog::NameForFilter(std::size_t filterIndex,
                                                   const std::u16string& name) {
    const std::u16string_view pattern = ExportPatternOf(static_cast<std::int32_t>(filterIndex));
    const std::size_t dot = pattern.find(u'.');
    // A pattern without a dot offers no extension, so the name and the remembered row stay as they
    // are.
    if (dot == std::u16string_view::npos) return name;
    lastRow = static_cast<std::int32_t>(filterIndex);
    // "*.svg" yields "svg", without the dot.
    const std::u16string extension(pattern.substr(dot + 1));
    if (request) request->defaultExtension = CQZ_String(extension.c_str());
    return ReplaceNameExtension(name, extension);
}
