// The undo root and its private sub-folders.
#include "editing/undo/undo_folders.h"

#include <cerrno>

#include "foundation/files/program_folders.h"
#include "platform/files/file_system.h"
#include "platform/files/known_folders.h"

namespace {

// Makes the folder private when missing; an existing one must be private.
bool EnsurePrivateFolder(const std::string& path) {
    if (!platform::LinkExists(path)) {
        const int err = platform::MakeDirectory(path, true);
        // EEXIST is no failure: another process may have made the folder between the check above
        // and this call. Whoever made it, the privacy test below decides whether it can be used.
        if (err != 0 && err != EEXIST) {
            LastFileError = err;
            return false;
        }
    }
    if (platform::IsPrivateFolder(path)) return true;
    LastFileError = EACCES;
    return false;
}

}  // namespace

bool GetUndoRoot(CQZ_FilePath& root) {
    root.Destroy();
    CQZ_FilePath path;
    if (!MakeTempFilePath(path, u"ru", true)) return false;
    if (!EnsurePrivateFolder(path.GetPathUtf8())) return false;
    // The caller's path is filled in only after the folder has passed the check, so an early
    // return leaves it empty from the Destroy above.
    root = path;
    return true;
}

bool MakePrivateSubFolder(const CQZ_FilePath& parent, std::int32_t number, CQZ_FilePath& folder) {
    folder.Destroy();
    if (parent.IsEmpty()) return false;
    CQZ_FilePath path;
    const std::u16string name = CQZ_String::FromUtf8(std::to_string(number)).ToWString();
    if (!BuildFilePathInFolder(path, name.c_str(), parent)) return false;
    if (!EnsurePrivateFolder(path.GetPathUtf8())) return false;
    folder = path;
    return true;
}

bool IsUndoFileName(const std::u16string& name) {
    for (const char16_t* prefix : {u"_undo", u"_redo", u"_mivoauto", u"_sa_", u"cp_"}) {
        // rfind with position 0 compares at the very start only: "_undo12" matches, "my_undo12"
        // does not.
        if (name.rfind(prefix, 0) == 0) return true;
    }
    return false;
}
