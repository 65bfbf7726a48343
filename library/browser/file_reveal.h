#pragma once
// Shows a file in the desktop's file manager. The program installs the
// function at start-up; the path goes over as one argument, never inside a
// command text. Without one installed nothing happens.
#include <functional>
#include <string>

using FileRevealer = std::function<bool(const std::string& path)>;

// An empty function removes the revealer.
void SetFileRevealer(FileRevealer revealer);
// False when none is installed or it failed.
bool RevealFileInFileManager(const std::string& path);
