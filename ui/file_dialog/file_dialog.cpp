/*
 * Translates a dialog request into the desktop chooser's request, runs the chooser and stores what
 * was picked. Show drives this: it takes the request, prepares an empty result, lets
 * PrepareChooser adjust the chooser, then fills the result and fires the event. Request and result
 * stay with the dialog afterwards, so a handler can read both through the dialog it is given.
 */
#include "ui/file_dialog/file_dialog.h"

#include "platform/winsys/file_chooser.h"

namespace {

using platform::FILE_CHOOSER_MODE;
using platform::FILE_CHOOSER_REQUEST;
using platform::FILE_CHOOSER_RESULT;

// Each row becomes one filter in the same order, with the alternatives of its entries flattened
// into one list, so a filter index is also a row index.
std::vector<platform::FILE_CHOOSER_FILTER> FiltersOf(const FILE_DIALOG_REQUEST& request) {
    std::vector<platform::FILE_CHOOSER_FILTER> filters;
    if (!(request.flags & FDR_FILTERS)) {
        filters.push_back({u"All Files(*.*)", {u"*.*"}});
        return filters;
    }
    for (const auto& row : request.filters.rows) {
        platform::FILE_CHOOSER_FILTER filter{row->description, {}};
        for (const FILE_FILTER_ENTRY& entry : row->entries)
            filter.patterns.insert(filter.patterns.end(), entry.alternatives.begin(),
                                   entry.alternatives.end());
        filters.push_back(std::move(filter));
    }
    return filters;
}

FILE_CHOOSER_REQUEST ChooserRequest(std::int32_t mode, const FILE_DIALOG_REQUEST& request,
                                    platform::HWND owner) {
    FILE_CHOOSER_REQUEST chooser;
    chooser.owner = owner;
    std::u16string folder;
    if (request.flags & FDR_INITIAL_FOLDER_PATH) {
        folder = request.initialFolder.GetPath();
    } else if (request.flags & FDR_INITIAL_FOLDER_TEXT) {
        folder = request.initialFolderText;
    }
    // A folder chooser returns early: names, filters and the multiple flag do not apply, and a
    // folder given as text is not used.
    if (mode == FILE_DIALOG_FOLDER) {
        chooser.mode = FILE_CHOOSER_MODE::Folder;
        if (request.flags & FDR_TITLE) chooser.title = request.title.view();
        // The folder tree starts at the given folder; nothing above it.
        if (request.flags & FDR_INITIAL_FOLDER_PATH) chooser.root = folder;
        return chooser;
    }
    chooser.mode = mode == FILE_DIALOG_SAVE ? FILE_CHOOSER_MODE::Save : FILE_CHOOSER_MODE::Open;
    // A caller's own title ("Choose an image") over the task's.
    if (request.flags & FDR_TITLE) chooser.title = request.title.view();
    chooser.initialFolder = folder;
    if (request.flags & FDR_INITIAL_NAME) chooser.initialName = request.initialName.view();
    if (request.flags & FDR_DEFAULT_EXTENSION)
        chooser.defaultExtension = request.defaultExtension.view();
    chooser.filters = FiltersOf(request);
    // The request counts from 1 and the chooser from 0: 3 becomes 2, while 0 and 1 both become 0.
    chooser.filterIndex = request.filterIndex > 0 ? request.filterIndex - 1 : 0;
    chooser.multiple = (request.flags & FDR_MULTIPLE) != 0;
    return chooser;
}

// Needs at least one path, since front() is undefined on an empty list. With multiple set, three
// paths give count 3 and two entries in morePaths.
void StorePaths(const FILE_CHOOSER_RESULT& chosen, bool multiple, FILE_DIALOG_RESULT& result) {
    result.path.SetPath(chosen.paths.front());
    if (!multiple) return;
    result.count = 1;
    for (size_t i = 1; i < chosen.paths.size(); ++i) {
        result.morePaths.emplace_back(chosen.paths[i]);
        ++result.count;
    }
}

}  // namespace

CQZ_FileDialog::CQZ_FileDialog(std::int32_t dialogMode) : mode(dialogMode) {}

void CQZ_FileDialog::NotifyResult() {
    resultEvent.Dispatch(this);
}

void CQZ_FileDialog::FreeRequest() {
    request.reset();
}

void CQZ_FileDialog::FreeResult() {
    result.reset();
}

// The dialog must have been created with new, and nothing may touch it after this call.
void CQZ_FileDialog::Release() {
    FreeRequest();
    FreeResult();
    delete this;
}

bool CQZ_FileDialog::Show(std::unique_ptr<FILE_DIALOG_REQUEST> given, platform::HWND owner,
                          EVENT_HANDLER* handler) {
    // Handlers of an earlier Show go even when the new handler is null.
    resultEvent.RemoveAllHandlers();
    if (handler != nullptr) resultEvent.AddHandler(handler);
    request = std::move(given);
    // The code below dereferences the request unchecked; a default one has no flags and so offers
    // just the all-files filter.
    if (!request) request = std::make_unique<FILE_DIALOG_REQUEST>();
    result = std::make_unique<FILE_DIALOG_RESULT>();
    result->callerValue = request->callerValue;
    // ChooserRequest would treat an unknown mode as Open, so such modes stop here.
    if (mode != FILE_DIALOG_SAVE && mode != FILE_DIALOG_OPEN && mode != FILE_DIALOG_FOLDER)
        return false;
    FILE_CHOOSER_REQUEST chooser = ChooserRequest(mode, *request, owner);
    if (mode != FILE_DIALOG_FOLDER) {
        chooser.preview = [this](const std::u16string& file, cairo_surface_t* target) {
            return DrawChooserPreview(file, target);
        };
    }
    if (mode == FILE_DIALOG_SAVE) {
        chooser.nameForFilter = [this](std::size_t index, const std::u16string& name) {
            return NameForFilter(index, name);
        };
    }
    // Called once the base has set its callbacks, so that a subclass can replace them.
    PrepareChooser(chooser);
    const auto chosen = platform::ChooseFiles(chooser);
    if (!chosen) return false;
    if (mode == FILE_DIALOG_SAVE) {
        result->filterIndex = static_cast<std::int32_t>(chosen->filterIndex);
        // fileTypes runs parallel to the filter rows; if it is shorter than the chosen index,
        // fileType stays 0.
        if (chosen->filterIndex < fileTypes.size())
            result->fileType = fileTypes[chosen->filterIndex];
    }
    StorePaths(*chosen, mode != FILE_DIALOG_FOLDER && (request->flags & FDR_MULTIPLE), *result);
    // Set before the event, so that handlers see a complete result.
    result->chosen = true;
    NotifyResult();
    return true;
}

std::u16string CQZ_FileDialog::NameForFilter(std::size_t, const std::u16string& name) {
    return name;
}

// Works without an earlier Show by creating the result itself. A null file clears just the chosen
// flag and leaves the stored path.
bool CQZ_FileDialog::SetResultPath(const CQZ_FilePath* file) {
    if (!result) result = std::make_unique<FILE_DIALOG_RESULT>();
    if (file == nullptr) {
        result->chosen = false;
        return false;
    }
    result->chosen = true;
    result->path = *file;
    NotifyResult();
    return true;
}
