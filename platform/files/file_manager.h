#pragma once
// Showing a file to the user in the desktop's file manager.
#include <string>

namespace platform {

// Asks the desktop's file manager (org.freedesktop.FileManager1 on the
// session bus) to show the file selected; without one, opens the file's
// folder with the desktop's handler of folders. The path is passed as one
// URI, never through a shell. True when either was taken.
bool ShowFileInFileManager(const std::string& path);

}  // namespace platform
