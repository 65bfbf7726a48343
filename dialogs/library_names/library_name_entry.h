#pragma once
// What the library's name dialogs need of a library file or folder entry:
// its path, its shown name, and taking a new path (which renews the name).
// The library's entries adapt to it.
#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"

class CQZ_LibraryNameEntry {
public:
    virtual ~CQZ_LibraryNameEntry() = default;
    virtual CQZ_FilePath GetEntryPath() const = 0;
    virtual CQZ_String GetEntryName() const = 0;
    virtual bool SetEntryPath(const CQZ_FilePath& path) = 0;
};
