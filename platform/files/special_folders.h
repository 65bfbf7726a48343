#pragma once
// The system's special folders by their CSIDL numbers, mapped to the user's
// XDG folders. Shared ("common") folders map to the user's own: nothing is
// made that other users could write to.
#include <string>

namespace platform {

enum : int {
    CSIDL_DESKTOP = 0x0000,
    CSIDL_PERSONAL = 0x0005,  // the user's documents
    CSIDL_MYMUSIC = 0x000d,
    CSIDL_MYVIDEO = 0x000e,
    CSIDL_DESKTOPDIRECTORY = 0x0010,
    CSIDL_FONTS = 0x0014,
    CSIDL_COMMON_DESKTOPDIRECTORY = 0x0019,
    CSIDL_APPDATA = 0x001a,
    CSIDL_LOCAL_APPDATA = 0x001c,
    CSIDL_COMMON_APPDATA = 0x0023,
    CSIDL_MYPICTURES = 0x0027,
    CSIDL_PROFILE = 0x0028,
    CSIDL_COMMON_DOCUMENTS = 0x002e,
};

// The folder for `csidl`; with `create` a missing folder is made. False for
// an unknown value or a folder that is missing and cannot be made.
bool GetSpecialFolder(int csidl, bool create, std::string& folder);

}  // namespace platform
