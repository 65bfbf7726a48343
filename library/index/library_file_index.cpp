/*
 * Keeps one library's files as rows of an SQLite table and turns rows back into entries of a
 * manager's tree. Open or OpenAt comes first, because the other methods work on the connection
 * they leave in the members sqlite and database. Insert writes the file name, the folder text, the
 * tags and the type word of an entry; the lookups hand such rows to CreateLibraryEntryFromRow. The
 * stored texts have to be built the same way for writing and for finding, or a row is not met
 * again.
 */
#include "library/index/library_file_index.h"

#include <string>
#include <vector>

#include "foundation/files/app_folders.h"
#include "foundation/files/program_folders.h"
#include "foundation/files/sqlite_library.h"
#include "foundation/text/log_file.h"
#include "library/entries/folder_entries.h"
#include "library/index/sqlite_statement.h"

namespace {

// The title is part of the key, so one file can have several rows under different titles, and
// inserting a retitled entry adds a row instead of replacing the old one. FindById reads by column
// position, so the order of the first five columns must stay.
constexpr const char* kFilesSchema =
    "CREATE TABLE files ('fname' VARCHAR(255) NOT NULL, 'path' VARCHAR(255) NOT NULL, 'flags' "
    "INTEGER NOT NULL, 'file_id' INTEGER, 'title' VARCHAR(64), 'category' VARCHAR(64), "
    "'keywords' VARCHAR(255), 'type' CHAR(8), PRIMARY KEY(fname, path,title))";

std::string Utf8(const CQZ_String& text) { return text.ToUtf8String(); }

bool IsFontFamily(const CQZ_MivoFileEntry& entry) {
    return entry.kind == MIVO_ENTRY_FOLDER && entry.subKind == MIVO_FOLDER_FONT;
}

}  // namespace

// The connection is closed through the same function table that opened it; sqlite is used only
// when database is set.
LIBRARY_FILE_INDEX::~LIBRARY_FILE_INDEX() {
    if (database != nullptr) sqlite->closeV2(database);
}

bool LIBRARY_FILE_INDEX::Open() {
    if (database != nullptr) return true;
    const APP_FOLDERS* folders = FindAppFolders(0);
    if (folders == nullptr || folders->folders[APP_FOLDER_DATA].IsEmpty()) {
        error = "no data folder for the index";
        return false;
    }
    // An index named "Designs" lies in "Designs.dat".
    const std::u16string fileName = std::u16string(name.view()) + u".dat";
    CQZ_FilePath file;
    BuildFilePathInFolder(file, fileName.c_str(), folders->folders[APP_FOLDER_DATA]);
    return OpenAt(file);
}

bool LIBRARY_FILE_INDEX::OpenAt(const CQZ_FilePath& file) {
    if (database != nullptr) return true;
    error.clear();
    database = OpenIndexDatabase(file, sqlite, error);
    if (database == nullptr) {
        TraceDebugMessage("sqlerr: %s", error.c_str());
        return false;
    }
    // Write-ahead logging lets readers go on while a row is written. The result is not looked at,
    // since the index also works in another journal mode.
    sqlite->exec(database, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    int rows = 0;
    {
        // The inner block destroys this statement before the table is created on the same
        // connection.
        INDEX_STATEMENT query(sqlite, database,
                              "SELECT name FROM sqlite_master WHERE type='table' AND name='files'");
        if (!query.Prepared()) {
            error = query.Error();
            return false;
        }
        while (query.Step() == SQLITE_ROW) ++rows;
    }
    if (rows > 0) return true;
    INDEX_STATEMENT create(sqlite, database, kFilesSchema);
    if (!create.Prepared()) {
        error = create.Error();
        TraceDebugMessage("sqlerr: %s", error.c_str());
        return false;
    }
    if (!create.StepDone()) {
        // The message belongs to the connection and is copied before a later call on it can
        // replace it.
        error = sqlite->errmsg(database);
        TraceDebugMessage("sqlerr finalize: %s", error.c_str());
        return false;
    }
    return true;
}

bool LIBRARY_FILE_INDEX::Execute(const char* statement) {
    return database != nullptr &&
           sqlite->exec(database, statement, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The table itself stays, so rows can be inserted again without another open.
bool LIBRARY_FILE_INDEX::DeleteAll() {
    INDEX_STATEMENT statement(sqlite, database, "DELETE FROM files");
    return statement.Prepared() && statement.StepDone();
}

// An id of 0 stands for no content id and finds nothing. The lookup passes create as false, so
// unlike the lookups by title and path it makes no new entry for a row.
CQZ_MivoFileEntry* LIBRARY_FILE_INDEX::FindById(std::int32_t contentId,
                                                CQZ_MivoLibraryTree* manager) {
    if (contentId == 0) return nullptr;
    INDEX_STATEMENT statement(sqlite, database, "SELECT * FROM files WHERE file_id=?");
    if (!statement.Prepared()) return nullptr;
    statement.BindInt(1, contentId);
    CQZ_MivoFileEntry* found = nullptr;
    // Columns: fname, path, flags, file_id, title, ...; the last row counts.
    while (statement.Step() == SQLITE_ROW) {
        // SELECT * gives the schema's order: the title is column 4 and the flags are column 2, not
        // 2 and 3 as in the other lookups.
        found = CreateLibraryEntryFromRow(statement.Text(0), statement.Text(1), statement.Text(4),
                                          static_cast<std::uint32_t>(statement.Int(2)), manager,
                                          false);
    }
    return found;
}

// Gives the first row that leads to an entry; rows that give null, such as those whose file is
// gone, are passed over. The title must match exactly. A null fileName leaves the search to the
// title alone.
CQZ_MivoFileEntry* LIBRARY_FILE_INDEX::FindByTitle(const CQZ_String& title,
                                                   const CQZ_String* fileName,
                                                   CQZ_MivoLibraryTree* manager) {
    std::string text = "SELECT fname,path,title,flags FROM files WHERE title=?";
    // The second placeholder exists only with a file name, so the second bind below hangs on the
    // same test.
    if (fileName != nullptr) text += " AND fname=?";
    INDEX_STATEMENT statement(sqlite, database, text.c_str());
    if (!statement.Prepared()) return nullptr;
    statement.BindText(1, Utf8(title));
    if (fileName != nullptr) statement.BindText(2, Utf8(*fileName));
    while (statement.Step() == SQLITE_ROW) {
        if (CQZ_MivoFileEntry* entry = CreateLibraryEntryFromRow(
                statement.Text(0), statement.Text(1), statement.Text(2),
                static_cast<std::uint32_t>(statement.Int(3)), manager, true))
            return entry;
    }
    return nullptr;
}

CQZ_MivoFileEntry* LIBRARY_FILE_INDEX::FindByPath(const CQZ_FilePath& file,
                                                  CQZ_MivoLibraryTree* manager) {
    // A file that is gone is answered without a query; its row stays in the table.
    if (file.IsEmpty() || !file.Exists()) return nullptr;
    INDEX_STATEMENT statement(sqlite, database,
                              "SELECT fname,path,title,flags FROM files WHERE path=? AND fname=?");
    if (!statement.Prepared()) return nullptr;
    // Rows of the program's own libraries hold a placeholder instead of a folder, so the folder of
    // the path is turned into the same form before it is compared.
    statement.BindText(1, LookupFolderText(file));
    statement.BindText(2, CQZ_String(file.GetFileName()).ToUtf8String());
    // The rows are read to the end first: making an entry may index it
    // anew, and a row added while the query runs would come up again.
    struct ROW {
        std::string fname, path, title;
        std::uint32_t flags;
    };
    std::vector<ROW> rows;
    while (statement.Step() == SQLITE_ROW) {
        rows.push_back({statement.Text(0), statement.Text(1), statement.Text(2),
                        static_cast<std::uint32_t>(statement.Int(3))});
    }
    CQZ_MivoFileEntry* found = nullptr;
    for (const ROW& row : rows)
        found = CreateLibraryEntryFromRow(row.fname, row.path, row.title, row.flags, manager, true);
    return found;
}

// One prepared statement serves all ids. A failed id makes the result false but does not stop the
// rest; an empty list gives true.
bool LIBRARY_FILE_INDEX::DeleteById(const std::vector<std::int32_t>& ids) {
    INDEX_STATEMENT statement(sqlite, database, "DELETE FROM files WHERE file_id=?");
    if (!statement.Prepared()) return false;
    bool allDone = true;
    for (std::int32_t id : ids) {
        statement.BindInt(1, id);
        if (!statement.StepDone()) allDone = false;
        // SQLite refuses new values on a statement that has been stepped and not reset, so this
        // must come before the next BindInt.
        statement.Reset();
    }
    return allDone;
}

// Works in two passes: the query collects the ids of rows whose file does not exist, and the rows
// are deleted after the query's block has ended, so the table does not change under the reading.
bool LIBRARY_FILE_INDEX::PurgeMissingFiles(std::uint32_t typeFlags) {
    const std::string text = "SELECT file_id,fname,path FROM files WHERE " + TypeClauses(typeFlags);
    std::vector<std::int32_t> missing;
    {
        INDEX_STATEMENT statement(sqlite, database, text.c_str());
        if (!statement.Prepared()) return false;
        while (statement.Step() == SQLITE_ROW) {
            const std::int32_t id = statement.Int(0);
            // Deletion goes by id. If a row with id 0 were listed, every other row with id 0 would
            // be deleted along with it.
            if (id <= 0) continue;
            // Placeholders stand for the program's folders wherever it lies.
            CQZ_FilePath file;
            const CQZ_FilePath folder = ExpandFolderText(statement.Text(2));
            CQZ_FilePath fileName;
            // The path object serves to turn the stored UTF-8 name into the wide text that
            // BuildFilePathInFolder takes.
            fileName.SetPathUtf8(statement.Text(1));
            BuildFilePathInFolder(file, fileName.GetPath().c_str(), folder);
            if (!file.Exists()) missing.push_back(id);
        }
    }
    DeleteById(missing);
    return true;
}

// Adds to ids without clearing it, so a caller can gather from several indexes. An id that stands
// in two rows is added twice.
bool LIBRARY_FILE_INDEX::ListIdsByType(std::vector<std::int32_t>& ids, std::uint32_t typeFlags) {
    const std::string text = "SELECT file_id FROM files WHERE " + TypeClauses(typeFlags);
    INDEX_STATEMENT statement(sqlite, database, text.c_str());
    if (!statement.Prepared()) return false;
    while (statement.Step() == SQLITE_ROW) {
        const std::int32_t id = statement.Int(0);
        if (id > 0) ids.push_back(id);
    }
    return true;
}

// The row is found by name and folder only, because the title is one of the values being changed
// and the old one is no longer known here.
bool LIBRARY_FILE_INDEX::UpdateTags(CQZ_MivoFileEntry* entry) {
    if (entry == nullptr) return false;
    INDEX_STATEMENT statement(
        sqlite, database,
        "UPDATE files SET title=?, category=?, keywords=? WHERE fname=? AND path=?");
    if (!statement.Prepared()) return false;
    CQZ_String keywords;
    entry->JoinKeywords(keywords);
    statement.BindText(1, Utf8(entry->title));
    statement.BindText(2, Utf8(entry->category));
    statement.BindText(3, Utf8(keywords));
    statement.BindText(4, EntryFileName(*entry));
    // The folder as stored: rows of the program's libraries hold placeholders.
    statement.BindText(5, EntryFolderText(*entry));
    return statement.StepDone();
}

// The title is compared too, so the entry must still carry the title its row was stored with.
bool LIBRARY_FILE_INDEX::Remove(CQZ_MivoFileEntry* entry) {
    if (entry == nullptr) return false;
    INDEX_STATEMENT statement(sqlite, database,
                              "DELETE FROM files WHERE fname=? AND path=? AND title=?");
    if (!statement.Prepared()) return false;
    statement.BindText(1, EntryFileName(*entry));
    statement.BindText(2, EntryFolderText(*entry));
    statement.BindText(3, Utf8(entry->title));
    return statement.StepDone();
}

// Adds the entry's row or replaces the one with the same name, folder and title. The parameters
// are numbered in the order of the column list, so a new column shifts the binds below.
bool LIBRARY_FILE_INDEX::Insert(CQZ_MivoFileEntry* entry, std::uint32_t rowFlags) {
    if (entry == nullptr) return false;
    // A bundle's part gets the part flag and one product library bit. Row flags of 0 become 3, and
    // 3 & 0x3E leaves 2, so the placeholder test below is made for it as well.
    if (HasBundleParent(*entry)) rowFlags |= 0x01 | 0x02;
    INDEX_STATEMENT statement(
        sqlite, database,
        "INSERT OR REPLACE INTO files (fname, path, flags, file_id, title, category, keywords, "
        "type) VALUES (?,?,?,?,?,?,?,?)");
    if (!statement.Prepared()) {
        TraceDebugMessage("sqlerr: %s", statement.Error().c_str());
        return false;
    }
    if (IsFontFamily(*entry)) {
        // A font family is a folder entry, so its title stands in for the file name. The path
        // column is NOT NULL and gets an empty text.
        statement.BindText(1, Utf8(entry->title));
        statement.BindText(2, std::string());
    } else {
        statement.BindText(1, EntryFileName(*entry));
        // Only an entry that lies in one of the program's libraries stands
        // there by placeholder: a bundle of the user's keeps its folder.
        if ((rowFlags & INDEX_ROW_PRODUCT_LIBRARY) && LookupFolderText(entry->path)[0] == '<')
            entry->placeholder = 1;
        // Comes after the placeholder mark is set, as the folder text depends on it. The mark
        // stays on the entry, so UpdateTags and Remove later ask for the same text.
        statement.BindText(2, EntryFolderText(*entry));
    }
    CQZ_String keywords;
    entry->JoinKeywords(keywords);
    statement.BindInt(3, static_cast<int>(rowFlags));
    statement.BindInt(4, entry->GetContentId());
    statement.BindText(5, Utf8(entry->title));
    statement.BindText(6, Utf8(entry->category));
    statement.BindText(7, Utf8(keywords));
    // This word is what the type conditions of PurgeMissingFiles and ListIdsByType select by.
    statement.BindText(8, IndexTypeWord(*entry));
    return statement.StepDone();
}

// Gives null only when the query cannot be prepared; without a match the folder is empty. Each
// ORDER BY term is 1 for a match and 0 otherwise, so for "rose" a row titled "Rose garden" comes
// before one that has the word only in its keywords. LIKE takes ASCII letters without regard to
// case.
CQZ_MivoFileEntry* LIBRARY_FILE_INDEX::Search(const CQZ_String& text,
                                              CQZ_MivoLibraryTree* manager) {
    INDEX_STATEMENT statement(
        sqlite, database,
        "SELECT fname,path,title,flags FROM files WHERE title LIKE ? OR keywords LIKE ? ORDER BY "
        "((title LIKE ?)) DESC, ((keywords LIKE ?)) DESC ");
    if (!statement.Prepared()) return nullptr;
    std::string pattern(1, '%');
    pattern += Utf8(text);
    pattern += '%';
    // All four placeholders take the same text, two for choosing the rows and two for ordering
    // them. An empty search text gives "%%", which matches every title.
    for (int index = 1; index <= 4; ++index) statement.BindText(index, pattern);
    auto* results = new CQZ_MivoFileEntryFolder(u"");
    while (statement.Step() == SQLITE_ROW) {
        CQZ_MivoFileEntry* entry = CreateLibraryEntryFromRow(
            statement.Text(0), statement.Text(1), statement.Text(2),
            static_cast<std::uint32_t>(statement.Int(3)), manager, true);
        // The entry keeps its parent in the manager's tree; the result folder only refers to it.
        if (entry != nullptr) results->AddChild(entry, ENTRY_ADD_KEEP_PARENT);
    }
    return results;
}
