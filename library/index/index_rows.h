#pragma once
// What the library indexes store of an entry and how a row becomes an entry
// again: the type words, the placeholders that keep rows of the program's
// own libraries independent of where the program lies, the folder texts and
// the tree a row is looked up in.
#include <cstdint>
#include <string>

#include "library/entries/file_entry.h"

// A library tree that rows are looked up in: the library managers. Entries
// it makes for files it does not hold yet come from CreateEntryForFile.
class CQZ_MivoLibraryTree : public CQZ_MivoFileEntryFactory {
public:
    virtual CQZ_MivoFileEntry* GetRootEntry() = 0;
};

// Row flags of table files.
enum : std::uint32_t {
    INDEX_ROW_BUNDLE_PART = 0x01,
    INDEX_ROW_PRODUCT_LIBRARY = 0x02 | 0x04 | 0x08 | 0x10 | 0x20,
};

// Type flags: which type words a purge or an id listing selects.
enum : std::uint32_t {
    INDEX_TYPE_DESIGN = 0x01,
    INDEX_TYPE_FONT = 0x02,
    INDEX_TYPE_PATTERN = 0x04,
    INDEX_TYPE_PATTERN_SECOND = 0x08,  // no type word of its own: selects no row
    INDEX_TYPE_DESIGN2 = 0x10,
    INDEX_TYPE_PROJECT = 0x20,
};

// The type word of table files for the entry.
const char* IndexTypeWord(CQZ_MivoFileEntry& entry);
// The type word of the favourites and recent-downloads lists.
const char* ListTypeWord(const CQZ_MivoFileEntry& entry);
// The condition of a type-flag selection (" type='mivo2' OR type='mivo'");
// empty without a known flag.
std::string TypeClauses(std::uint32_t typeFlags);

// The entry's parent is a bundle file's folder.
bool HasBundleParent(const CQZ_MivoFileEntry& entry);
// The program's "Library", "Patterns" or "Mats" folder.
CQZ_FilePath ProgramLibraryFolder(const char16_t* name);
// The folder of a path as the index looks it up: a placeholder when the
// folder is one of the program's library roots, else the folder itself.
std::string LookupFolderText(const CQZ_FilePath& file);
// The folder a stored path text stands for: placeholders expanded.
CQZ_FilePath ExpandFolderText(const std::string& utf8);
// The entry's file name with its extension, UTF-8.
std::string EntryFileName(const CQZ_MivoFileEntry& entry);
// The folder text the index stores for the entry (placeholder or folder).
std::string EntryFolderText(const CQZ_MivoFileEntry& entry);

// The entry of the tree for one row: found, or (with create) made by the
// tree's manager. Null when the tree has no root or the file is gone.
CQZ_MivoFileEntry* CreateLibraryEntryFromRow(const std::string& fname, const std::string& path,
                                             const std::string& title, std::uint32_t rowFlags,
                                             CQZ_MivoLibraryTree* manager, bool create);
