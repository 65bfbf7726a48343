#pragma once
// LIBRARY_LIST_INDEX: a library's favourites ("<name>.fav", table favorites)
// or recently downloaded items ("<name>.down", table recent_downloads) in the
// favourites folder of the data folder.
#include <string>
#include <vector>

#include "foundation/text/wide_string.h"
#include "library/index/index_rows.h"

struct sqlite3;
struct SQLITE_LIBRARY;

struct LIBRARY_LIST_INDEX {
    explicit LIBRARY_LIST_INDEX(const char16_t* listName = u"") : name(listName) {}
    ~LIBRARY_LIST_INDEX();
    LIBRARY_LIST_INDEX(const LIBRARY_LIST_INDEX&) = delete;
    LIBRARY_LIST_INDEX& operator=(const LIBRARY_LIST_INDEX&) = delete;

    // Each is called once per list.
    bool OpenFavorites();
    bool OpenRecentDownloads();
    // The same on a file of the caller's choice.
    bool OpenFavoritesAt(const CQZ_FilePath& file);
    bool OpenRecentDownloadsAt(const CQZ_FilePath& file);

    // The entries of the manager's tree for the rows; rows whose entry
    // cannot be made are deleted.
    bool LoadFavorites(std::vector<CQZ_MivoFileEntry*>& entries, CQZ_MivoLibraryTree* manager);
    bool LoadRecentDownloads(std::vector<CQZ_MivoFileEntry*>& entries,
                             CQZ_MivoLibraryTree* manager);
    bool AddFavorite(CQZ_MivoFileEntry* entry);
    bool AddRecentDownload(CQZ_MivoFileEntry* entry);
    bool RemoveFavorite(CQZ_MivoFileEntry* entry);
    bool RemoveRecentDownload(CQZ_MivoFileEntry* entry);
    // UTF-8 texts as a row holds them; false when one is null.
    bool DeleteFavoriteRow(const char* fname, const char* path, const char* title);
    bool DeleteRecentRow(const char* fname, const char* path, const char* title);
    bool PurgeOldDownloads();

    CQZ_String name;
    sqlite3* database = nullptr;
    const SQLITE_LIBRARY* sqlite = nullptr;  // what the database was opened through
    std::string error;  // why the last open failed (no library, say), for the log

private:
    bool OpenList(const CQZ_FilePath& file, const char* table, const char* schema);
    bool LoadRows(const char* query, bool favorites, std::vector<CQZ_MivoFileEntry*>& entries,
                  CQZ_MivoLibraryTree* manager);
    bool AddRow(const char* statement, CQZ_MivoFileEntry* entry);
    bool DeleteRow(const char* statement, const std::string& fname, const std::string& path,
                   const std::string& title);
    CQZ_FilePath ListFile(const char16_t* extension) const;
};
