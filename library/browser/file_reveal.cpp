/*
 * Holds one program-wide function in a static built on first use, and calls it only when it is not
 * empty.
 */
#include "library/browser/file_reveal.h"

#include <utility>

namespace {
FileRevealer& InstalledRevealer() {
    static FileRevealer revealer;
    return revealer;
}
}  // namespace

void SetFileRevealer(FileRevealer revealer) { InstalledRevealer() = std::move(revealer); }

bool RevealFileInFileManager(const std::string& path) {
    const FileRevealer& revealer = InstalledRevealer();
    return revealer ? revealer(path) : false;
}
