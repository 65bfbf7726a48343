#include "platform/winsys/file_chooser.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/files/known_folders.h"
#include "platform/files/special_folders.h"
#include "platform/text/utf.h"
#include "platform/winsys/backend/display_backend.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"

namespace platform {

namespace {

// Disables the enabled top-level windows of the owner's thread for the
// dialog's life and enables exactly those again.
class OwnerThreadDisabled {
public:
    explicit OwnerThreadDisabled(HWND owner) {
        if (owner == nullptr) return;
        EnumThreadWindows(GetWindowThreadProcessId(owner, nullptr), &Collect,
                          reinterpret_cast<LPARAM>(&disabled_));
        for (HWND window : disabled_) EnableWindow(window, false);
    }
    ~OwnerThreadDisabled() {
        for (HWND window : disabled_) EnableWindow(window, true);
    }
    OwnerThreadDisabled(const OwnerThreadDisabled&) = delete;
    OwnerThreadDisabled& operator=(const OwnerThreadDisabled&) = delete;

private:
    static BOOL Collect(HWND window, LPARAM list) {
        if (IsWindowEnabled(window)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return true;
    }
    std::vector<HWND> disabled_;
};

bool IsRegularFile(const std::u16string& path) {
    struct stat info {};
    return ::stat(Utf16ToUtf8(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsWithin(const std::u16string& folder, std::u16string root) {
    while (root.size() > 1 && root.back() == u'/') root.pop_back();
    if (folder == root) return true;
    return folder.size() > root.size() && folder.compare(0, root.size(), root) == 0 &&
           (root == u"/" || folder[root.size()] == u'/');
}

bool Acceptable(const FILE_CHOOSER_REQUEST& request, const FILE_CHOOSER_RESULT& result) {
    if (result.paths.empty() || (!request.multiple && result.paths.size() > 1)) return false;
    switch (request.mode) {
    case FILE_CHOOSER_MODE::Open:
        return std::all_of(result.paths.begin(), result.paths.end(), IsRegularFile);
    case FILE_CHOOSER_MODE::Folder:
        return request.root.empty() || IsWithin(result.paths.front(), request.root);
    default: return true;
    }
}

// The folder the last file of this run was chosen in; empty before one is.
std::u16string& LastChosenFolder() {
    static std::u16string folder;
    return folder;
}

std::u16string FolderOf(const std::u16string& path) {
    const size_t slash = path.rfind(u'/');
    if (slash == std::u16string::npos) return u"";
    return slash == 0 ? u"/" : path.substr(0, slash);
}

// Where a file dialog opens when its caller names no folder: where the last
// file was chosen, else the user's documents (the home folder without one),
// never the program's working folder.
std::u16string StartFolder() {
    if (!LastChosenFolder().empty()) return LastChosenFolder();
    std::string documents;
    if (!GetSpecialFolder(CSIDL_PERSONAL, false, documents)) documents = HomeFolder();
    return Utf8ToUtf16(documents);
}

const char16_t* TaskTitle(FILE_CHOOSER_MODE mode) {
    switch (mode) {
    case FILE_CHOOSER_MODE::Save: return u"Save As";
    case FILE_CHOOSER_MODE::Folder: return u"Select Folder";
    default: return u"Open";
    }
}

// The request as the desktop's dialog shows it: what the caller left empty
// takes the desktop's own title for the task and its own starting folder.
FILE_CHOOSER_REQUEST WithDesktopDefaults(const FILE_CHOOSER_REQUEST& request) {
    FILE_CHOOSER_REQUEST shown = request;
    if (shown.title.empty()) shown.title = TaskTitle(request.mode);
    if (request.mode != FILE_CHOOSER_MODE::Folder && shown.initialFolder.empty())
        shown.initialFolder = StartFolder();
    return shown;
}

}  // namespace

void ForgetChosenFolder() {
    LastChosenFolder().clear();
}

std::u16string AddDefaultExtension(std::u16string path, const std::u16string& extension) {
    if (extension.empty()) return path;
    const size_t slash = path.rfind(u'/');
    const size_t nameStart = slash == std::u16string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind(u'.');
    // A leading dot names a hidden file; it starts no extension.
    if (dot != std::u16string::npos && dot > nameStart) return path;
    return path + (extension.front() == u'.' ? u"" : u".") + extension;
}

std::optional<FILE_CHOOSER_RESULT> ChooseFiles(const FILE_CHOOSER_REQUEST& request) {
    std::optional<FILE_CHOOSER_RESULT> result;
    {
        OwnerThreadDisabled disabled(request.owner);
        result = winsys::Backend().RunFileChooser(WithDesktopDefaults(request));
    }
    if (!result || !Acceptable(request, *result)) return std::nullopt;
    if (request.mode != FILE_CHOOSER_MODE::Folder) {
        const std::u16string folder = FolderOf(result->paths.front());
        if (!folder.empty()) LastChosenFolder() = folder;
    }
    if (request.mode == FILE_CHOOSER_MODE::Save) {
        for (std::u16string& path : result->paths)
            path = AddDefaultExtension(std::move(path), request.defaultExtension);
    }
    return result;
}

}  // namespace platform
