/*
 * Prepares the open, folder and save requests by giving each chooser its own dialog request and
 * filling in its type filters. The constructors allocate the request; a caller then picks a
 * setter, which hands its pattern lists to one of two helpers. The helpers append rows in the
 * order given and never clear earlier ones, so calling two setters on one chooser stacks both
 * sets. The setters return true, as nothing in the helpers reports a failure.
 */
#include "workspace/window/file_choosers.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The group row, a row per type from the file-type table, then "All Files".
bool AddFilterSet(FILE_DIALOG_REQUEST& request, const char16_t* group,
                  const std::vector<std::u16string>& groupPatterns,
                  std::initializer_list<const char16_t*> rows) {
    request.flags |= FDR_FILTERS;
    request.filters.AddGroup(group, groupPatterns);
    // The project filters, for example, end up as seven rows: the group, five types and "All
    // Files".
    for (const char16_t* pattern : rows) request.filters.AddPattern(pattern);
    request.filters.AddAllFiles();
    return true;
}

bool AddTypeRows(FILE_DIALOG_REQUEST& request, std::initializer_list<const char16_t*> rows) {
    request.flags |= FDR_FILTERS;
    for (const char16_t* pattern : rows) request.filters.AddPattern(pattern);
    return true;
}

}  // namespace

CQZ_MivoChooseFileUI::CQZ_MivoChooseFileUI(CQZ_MivoWorkspaceUI* owner)
    : request(std::make_unique<FILE_DIALOG_REQUEST>()), workspace(owner) {}

bool CQZ_MivoChooseFileUI::SetProjectFilters() {
    return AddFilterSet(*request, u"All Vandrel Projects (*.mesk5, *.mesk4, *.mesk3, *.mesk2, *.mesk)",
                        {u"*.mesk5", u"*.mesk4", u"*.mesk3", u"*.mesk2", u"*.mesk"},
                        {u"*.mesk5", u"*.mesk4", u"*.mesk3", u"*.mesk2", u"*.mesk"});
}

// The label is shorter than the filter: it names only *.mesk, while the group's patterns also take
// in *.mesk2 to *.mesk5. A new type has to go into the label, the group patterns and the rows
// separately.
bool CQZ_MivoChooseFileUI::SetReadableFilters() {
    return AddFilterSet(*request, u"Readable Files (*.svg, *.mesk, *.pdf, *.eps, *.ai, *.wpc)",
                        {u"*.svg", u"*.pdf", u"*.eps", u"*.wpc", u"*.ai", u"*.mesk", u"*.mesk2",
                         u"*.mesk3", u"*.mesk4", u"*.mesk5"},
                        {u"*.svg", u"*.mesk5", u"*.mesk4", u"*.mesk3", u"*.mesk2", u"*.mesk",
                         u"*.pdf", u"*.eps", u"*.ai", u"*.wpc"});
}

bool CQZ_MivoChooseFileUI::SetImageFilters() {
    return AddFilterSet(*request, u"Readable Files (*.bmp, *.gif, *.jpg, *.png, *.tiff)",
                        {u"*.bmp", u"*.gif", u"*.jpg", u"*.png", u"*.tiff"},
                        {u"*.bmp", u"*.gif", u"*.jpg", u"*.png", u"*.tiff"});
}

bool CQZ_MivoChooseFileUI::SetFontFilters() {
    return AddFilterSet(*request, u"Readable Files (*.ttf, *.otf, *.opf)",
                        {u"*.ttf", u"*.otf", u"*.opf"}, {u"*.ttf", u"*.otf", u"*.opf"});
}

CQZ_MivoChooseFolderUI::CQZ_MivoChooseFolderUI(CQZ_MivoWorkspaceUI* owner)
    : request(std::make_unique<FILE_DIALOG_REQUEST>()), workspace(owner) {}

// Handlers are dropped before the request and the event itself are destroyed.
CQZ_MivoChooseFolderUI::~CQZ_MivoChooseFolderUI() {
    folderChosen.RemoveAllHandlers();
}

CQZ_MivoSaveFileUI::CQZ_MivoSaveFileUI(CQZ_MivoWorkspaceUI* owner)
    : request(std::make_unique<FILE_DIALOG_REQUEST>()), workspace(owner) {}

bool CQZ_MivoSaveFileUI::SetProjectFilters() {
    return AddTypeRows(*request, {u"*.mesk5"});
}

// SVG can be saved here although the open request's picture filters do not list it; there it
// belongs to the readable files.
bool CQZ_MivoSaveFileUI::SetImageFilters() {
    return AddTypeRows(*request, {u"*.svg", u"*.bmp", u"*.gif", u"*.jpg", u"*.png", u"*.tiff"});
}
