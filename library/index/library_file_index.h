#pragma once
// LIBRARY_FILE_INDEX: the SQLite index of one library's files (table files
// in "<name>.dat" of the data folder), so that entries are found again by
// content id, title, path and text search.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/text/wide_string.h"
#include "library/index/index_rows.h"

struct sqlite3;
struct SQLITE_LIBRARY;

struct LIBRARY_FILE_INDEX {
    explicit LIBRARY_FILE_INDEX(const char16_t* indexName = u"") : name(indexName) {}
    ~LIBRARY_FILE_INDEX();
    LIBRARY_FILE_INDEX(const LIBRARY_FILE_INDEX&) = delete;
    LIBRARY_FILE_INDEX& operator=(const LIBRARY_FILE_INDEX&) = delete;

    // Opens (creating when missing) the database of the data folder; true at
    // once when it is open.
    bool Open();
    // The same for a database file of the caller's choice.
    bool OpenAt(const CQZ_FilePath& file);
    bool DeleteAll();
    // Entries of the manager's tree; never the caller's.
    CQZ_MivoFileEntry* FindById(std::int32_t contentId, CQZ_MivoLibraryTree* manager);
    CQZ_MivoFileEntry* FindByTitle(const CQZ_String& title, const CQZ_String* fileName,
                                   CQZ_MivoLibraryTree* manager);
    CQZ_MivoFileEntry* FindByPath(const CQZ_FilePath& file, CQZ_MivoLibraryTree* manager);
    bool DeleteById(const std::vector<std::int32_t>& ids);
    // Deletes the rows with a content id whose file is gone.
    bool PurgeMissingFiles(std::uint32_t typeFlags);
    bool ListIdsByType(std::vector<std::int32_t>& ids, std::uint32_t typeFlags);
    bool UpdateTags(CQZ_MivoFileEntry* entry);
    bool Remove(CQZ_MivoFileEntry* entry);
    bool Insert(CQZ_MivoFileEntry* entry, std::uint32_t rowFlags);
    // A new folder that refers to the matching entries of the manager's
    // tree (titles first); its holder empties it with
    // ENTRY_CLEAR_KEEP_ENTRIES before destroying it.
    CQZ_MivoFileEntry* Search(const CQZ_String& text, CQZ_MivoLibraryTree* manager);

    // Runs a statement without results (a pragma, a transaction mark).
    bool Execute(const char* statement);

    CQZ_String name;
    sqlite3* database = nullptr;
    const SQLITE_LIBRARY* sqlite = nullptr;  // what the database was opened through
    std::string error;  // why the last open failed (no library, say), for the log
};
