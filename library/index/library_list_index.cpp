/*
 * Stores a library's favourites or its recent downloads in an SQLite file and loads them back as
 * entries of a manager's tree. An object serves one of the two lists, because both opens share one
 * connection and keep the first one made. The public methods choose the file, the table and the
 * SQL text, and the private ones do the work for both lists. A list has to be opened before rows
 * are loaded, added or deleted.
 */
#include "library/index/library_list_index.h"

#include "foundation/files/app_folders.h"
#include "foundation/files/program_folders.h"
#include "foundation/files/sqlite_library.h"
#include "library/index/sqlite_statement.h"

namespace {

// Name, folder and title together make the key, so adding the same favourite again replaces its
// row instead of doubling it.
constexpr const char* kFavoritesSchema =
    "CREATE TABLE favorites ('fname' VARCHAR(255), 'path' VARCHAR(255), 'flags' INTEGER NOT "
    "NULL, 'title' VARCHAR(64), 'type' CHAR(8), PRIMARY KEY(fname,path,title))";
// The insert does not name date_added, so SQLite fills in the current day. Downloading an item
// again replaces its row and with it the day, which keeps it from the next purge.
constexpr const char* kRecentSchema =
    "CREATE TABLE recent_downloads ('fname' VARCHAR(255), 'path' VARCHAR(255), 'flags' INTEGER "
    "NOT NULL, 'title' VARCHAR(64), 'type' CHAR(8), date_added DATE DEFAULT current_date, "
    "PRIMARY KEY(fname,path,title))";
// Both delete texts take name, folder and title in this order, which DeleteRow relies on.
constexpr const char* kDeleteFavorite = "DELETE FROM favorites WHERE fname=? AND path=? AND title=?";
constexpr const char* kDeleteRecent =
    "DELETE FROM recent_downloads WHERE fname=? AND path=? AND title=?";

}  // namespace

LIBRARY_LIST_INDEX::~LIBRARY_LIST_INDEX() {
    if (database != nullptr) sqlite->closeV2(database);
}

// Gives an empty path when there is no favourites folder; OpenList turns that into an error text.
// A list named "Fonts" would get "Fonts.fav" or "Fonts.down".
CQZ_FilePath LIBRARY_LIST_INDEX::ListFile(const char16_t* extension) const {
    CQZ_FilePath file;
    const APP_FOLDERS* folders = FindAppFolders(0);
    if (folders == nullptr || folders->folders[APP_FOLDER_FAVORITES].IsEmpty()) return file;
    const std::u16string fileName = std::u16string(name.view()) + extension;
    BuildFilePathInFolder(file, fileName.c_str(), folders->folders[APP_FOLDER_FAVORITES]);
    return file;
}

// Creates the table only when the file does not have it yet, so existing rows outlast a restart.
// The table name becomes part of the SQL text, so callers pass fixed names, and it must be the one
// the schema creates.
bool LIBRARY_LIST_INDEX::OpenList(const CQZ_FilePath& file, const char* table,
                                  const char* schema) {
    if (database != nullptr) return true;  // a second start-up pass keeps the connection
    error.clear();
    if (file.IsEmpty()) {
        error = "no favourites folder for the list";
        return false;
    }
    database = OpenIndexDatabase(file, sqlite, error);
    if (database == nullptr) return false;
    const std::string query =
        std::string("SELECT name FROM sqlite_master WHERE type='table' AND name='") + table + "'";
    int rows = 0;
    {
        // Ends with its block, before the CREATE TABLE below runs on the same connection.
        INDEX_STATEMENT statement(sqlite, database, query.c_str());
        if (!statement.Prepared()) {
            error = statement.Error();
            return false;
        }
        while (statement.Step() == SQLITE_ROW) ++rows;
    }
    if (rows > 0) return true;
    INDEX_STATEMENT create(sqlite, database, schema);
    if (!create.Prepared()) {
        error = create.Error();
        return false;
    }
    if (!create.StepDone()) {
        error = sqlite->errmsg(database);
        return false;
    }
    return true;
}

bool LIBRARY_LIST_INDEX::OpenFavorites() { return OpenFavoritesAt(ListFile(u".fav")); }

bool LIBRARY_LIST_INDEX::OpenRecentDownloads() {
    return OpenRecentDownloadsAt(ListFile(u".down"));
}

bool LIBRARY_LIST_INDEX::OpenFavoritesAt(const CQZ_FilePath& file) {
    return OpenList(file, "favorites", kFavoritesSchema);
}

bool LIBRARY_LIST_INDEX::OpenRecentDownloadsAt(const CQZ_FilePath& file) {
    if (!OpenList(file, "recent_downloads", kRecentSchema)) return false;
    // Downloads of earlier days are dropped at each opening, before anything is loaded. A failed
    // purge does not make the opening fail.
    PurgeOldDownloads();
    return true;
}

// The query must give fname, path, flags and title in this order. A row without an entry is
// deleted for good, so the manager's tree needs its root before this is called: without one, every
// row would give null. The entries belong to the tree, not to the list that is filled.
bool LIBRARY_LIST_INDEX::LoadRows(const char* query, bool favorites,
                                  std::vector<CQZ_MivoFileEntry*>& entries,
                                  CQZ_MivoLibraryTree* manager) {
    // Cleared before the query is prepared, so a failure leaves an empty list and not the former
    // one.
    entries.clear();
    struct ROW {
        std::string fname, path, title;
    };
    std::vector<ROW> gone;
    {
        INDEX_STATEMENT statement(sqlite, database, query);
        if (!statement.Prepared()) return false;
        while (statement.Step() == SQLITE_ROW) {
            // The texts are kept as stored because a row without an entry can only be deleted by
            // its own key texts.
            ROW row{statement.Text(0), statement.Text(1), statement.Text(3)};
            CQZ_MivoFileEntry* entry = CreateLibraryEntryFromRow(
                row.fname, row.path, row.title, static_cast<std::uint32_t>(statement.Int(2)),
                manager, true);
            if (entry != nullptr) {
                entries.push_back(entry);
            } else {
                gone.push_back(std::move(row));
            }
        }
    }
    // Deleted once the reading statement is done with the table.
    for (const ROW& row : gone) {
        if (favorites) {
            DeleteFavoriteRow(row.fname.c_str(), row.path.c_str(), row.title.c_str());
        } else {
            DeleteRecentRow(row.fname.c_str(), row.path.c_str(), row.title.c_str());
        }
    }
    return true;
}

bool LIBRARY_LIST_INDEX::LoadFavorites(std::vector<CQZ_MivoFileEntry*>& entries,
                                       CQZ_MivoLibraryTree* manager) {
    return LoadRows("SELECT fname,path,flags,title FROM favorites", true, entries, manager);
}

bool LIBRARY_LIST_INDEX::LoadRecentDownloads(std::vector<CQZ_MivoFileEntry*>& entries,
                                             CQZ_MivoLibraryTree* manager) {
    return LoadRows("SELECT fname,path,flags,title FROM recent_downloads", false, entries,
                    manager);
}

// Both insert texts name their five columns in the same order, so one set of binds fits either
// table.
bool LIBRARY_LIST_INDEX::AddRow(const char* text, CQZ_MivoFileEntry* entry) {
    if (entry == nullptr) return false;
    INDEX_STATEMENT statement(sqlite, database, text);
    if (!statement.Prepared()) return false;
    statement.BindText(1, EntryFileName(*entry));
    statement.BindText(2, EntryFolderText(*entry));
    // Only the bundle part flag is stored here; LoadRows hands it back when the entry is looked up
    // again.
    statement.BindInt(3, HasBundleParent(*entry) ? 1 : 0);
    statement.BindText(4, entry->title.ToUtf8String());
    statement.BindText(5, ListTypeWord(*entry));
    return statement.StepDone();
}

bool LIBRARY_LIST_INDEX::AddFavorite(CQZ_MivoFileEntry* entry) {
    return AddRow("INSERT OR REPLACE INTO favorites (fname, path, flags, title, type) VALUES "
                  "(?,?,?,?,?)",
                  entry);
}

bool LIBRARY_LIST_INDEX::AddRecentDownload(CQZ_MivoFileEntry* entry) {
    return AddRow("INSERT OR REPLACE INTO recent_downloads (fname, path, flags, title, type) "
                  "VALUES (?,?,?,?,?)",
                  entry);
}

// The three texts are the whole key, so at most one row goes. When no row matches, the statement
// still runs to its end.
bool LIBRARY_LIST_INDEX::DeleteRow(const char* text, const std::string& fname,
                                   const std::string& path, const std::string& title) {
    INDEX_STATEMENT statement(sqlite, database, text);
    if (!statement.Prepared()) return false;
    statement.BindText(1, fname);
    statement.BindText(2, path);
    statement.BindText(3, title);
    return statement.StepDone();
}

bool LIBRARY_LIST_INDEX::RemoveFavorite(CQZ_MivoFileEntry* entry) {
    if (entry == nullptr) return false;
    return DeleteRow(kDeleteFavorite, EntryFileName(*entry), LookupFolderText(entry->path),
                     entry->title.ToUtf8String());
}

// The title is part of the key, so the entry must be removed before it is given another one.
bool LIBRARY_LIST_INDEX::RemoveRecentDownload(CQZ_MivoFileEntry* entry) {
    if (entry == nullptr) return false;
    // The folder as stored: rows of the program's libraries hold placeholders.
    return DeleteRow(kDeleteRecent, EntryFileName(*entry), EntryFolderText(*entry),
                     entry->title.ToUtf8String());
}

bool LIBRARY_LIST_INDEX::DeleteFavoriteRow(const char* fname, const char* path,
                                           const char* title) {
    // Tested before the call because making a std::string from a null pointer is undefined.
    if (fname == nullptr || path == nullptr || title == nullptr) return false;
    return DeleteRow(kDeleteFavorite, fname, path, title);
}

bool LIBRARY_LIST_INDEX::DeleteRecentRow(const char* fname, const char* path, const char* title) {
    if (fname == nullptr || path == nullptr || title == nullptr) return false;
    return DeleteRow(kDeleteRecent, fname, path, title);
}

// SQLite writes current_date as year, month and day, so comparing the texts compares the days. A
// row added yesterday goes and one from today stays; the day changes at midnight UTC, not local
// time.
bool LIBRARY_LIST_INDEX::PurgeOldDownloads() {
    INDEX_STATEMENT statement(sqlite, database,
                              "DELETE FROM recent_downloads WHERE date_added < current_date");
    return statement.Prepared() && statement.StepDone();
}
