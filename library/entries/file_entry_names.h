#pragma once
// A library file entry as the library's name dialogs see it.
#include "dialogs/library_names/library_name_entry.h"
#include "library/entries/file_entry.h"

class CQZ_MivoFileEntryNames : public CQZ_LibraryNameEntry {
public:
    explicit CQZ_MivoFileEntryNames(CQZ_MivoFileEntry& entry) : entry_(entry) {}

    CQZ_FilePath GetEntryPath() const override { return entry_.path; }
    CQZ_String GetEntryName() const override { return entry_.name; }
    bool SetEntryPath(const CQZ_FilePath& path) override { return entry_.SetPath(path, 0); }

private:
    CQZ_MivoFileEntry& entry_;
};
