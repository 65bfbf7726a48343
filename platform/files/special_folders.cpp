/*
 * Turns a CSIDL number into a path in two steps: the switch picks the folder, and the code after
 * it checks that the folder exists or makes it on request. `folder` is empty after a false return,
 * so a caller cannot go on with a path that is not there.
 */
#include "platform/files/special_folders.h"

#include "platform/files/file_system.h"
#include "platform/files/known_folders.h"

namespace platform {

namespace {

// A user directory of user-dirs.dirs, else its usual place in the home folder.
std::string UserFolder(const char* name, const char* fallback) {
    std::string folder = UserDirectory(name);
    // A configured folder that does not exist is still preferred to the fallback.
    return folder.empty() ? JoinPath(HomeFolder(), fallback) : folder;
}

}  // namespace

bool GetSpecialFolder(int csidl, bool create, std::string& folder) {
    switch (csidl) {
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY:
    case CSIDL_COMMON_DESKTOPDIRECTORY: folder = UserFolder("DESKTOP", "Desktop"); break;
    case CSIDL_PERSONAL: folder = UserFolder("DOCUMENTS", "Documents"); break;
    case CSIDL_MYPICTURES: folder = UserFolder("PICTURES", "Pictures"); break;
    case CSIDL_MYMUSIC: folder = UserFolder("MUSIC", "Music"); break;
    case CSIDL_MYVIDEO: folder = UserFolder("VIDEOS", "Videos"); break;
    // These four numbers share one folder, so files stored under one show up under the others.
    case CSIDL_APPDATA:
    case CSIDL_LOCAL_APPDATA:
    case CSIDL_COMMON_APPDATA:
    case CSIDL_COMMON_DOCUMENTS: folder = DataHomeFolder(); break;
    case CSIDL_FONTS: folder = JoinPath(DataHomeFolder(), "fonts"); break;
    case CSIDL_PROFILE: folder = HomeFolder(); break;
    default: folder.clear(); return false;
    }
    if (IsDirectory(folder)) return true;
    if (create && MakeDirectories(folder) == 0) return true;
    folder.clear();
    return false;
}

}  // namespace platform
