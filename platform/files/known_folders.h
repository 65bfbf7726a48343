#pragma once
// The user's folders after the XDG base-directory and user-directory
// conventions, the running program's own file, and the private temporary
// folder. Results never end in '/' (except the root itself).
#include <string>

namespace platform {

std::string HomeFolder();        // $HOME, else the password database
std::string ConfigHomeFolder();  // $XDG_CONFIG_HOME or ~/.config
std::string DataHomeFolder();    // $XDG_DATA_HOME or ~/.local/share
std::string CacheHomeFolder();   // $XDG_CACHE_HOME or ~/.cache

// A user folder of user-dirs.dirs ("DESKTOP", "DOCUMENTS", "PICTURES"...);
// empty when not configured.
std::string UserDirectory(const std::string& name);

// The running executable (/proc/self/exe) and its folder.
std::string ExecutablePath();
std::string ExecutableFolder();

// A folder only this user can enter, for temporary files: $XDG_RUNTIME_DIR
// when it is ours and private, else "zevadezode-tmp" in the cache folder
// (made with mode 0700). Never a fixed name in the shared /tmp. Empty only
// when no such folder can be made.
std::string PrivateTempFolder();

// True when the folder exists, is no link, belongs to this user and cannot
// be entered by anyone else.
bool IsPrivateFolder(const std::string& path);

}  // namespace platform
