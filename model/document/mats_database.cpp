#include "model/document/mats_database.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "foundation/files/app_folders.h"
#include "foundation/files/program_folders.h"
#include "foundation/files/sqlite_library.h"
#include "platform/files/outside_file.h"

namespace {

constexpr const char* kSizeQuery =
    "SELECT sz,w,h FROM mat_sz JOIN mats ON mats.mat_id=mat_sz.mat_id "
    "WHERE mats.name=? AND mat_sz.v LIKE ?";

// Reading the schema reaches the file's header and first page: a file that is
// not a database fails here rather than at the first size query.
constexpr const char* kProbeQuery = "SELECT count(*) FROM sqlite_master";

// The two names the size query reads must be plain stored tables: a view or
// a virtual table would run whatever the file's author wrote.
constexpr const char* kTableCheckQuery =
    "SELECT count(*) FROM sqlite_master WHERE type='table' AND name IN ('mats','mat_sz') "
    "AND sql NOT LIKE 'CREATE VIRTUAL%'";

// No text or blob the library writes comes near this; a longer one (made by
// a generated column, say) fails the statement instead of taking memory.
constexpr int kMaxValueBytes = 1 << 20;
// The virtual-machine steps between two looks at the budget.
constexpr int kStepsPerCheck = 1000;

bool Fail(MATS_DATABASE& slot, MatsDatabaseStatus status, std::string message) {
    slot.status = status;
    slot.message = std::move(message);
    return false;
}

bool FailWithDatabaseError(MATS_DATABASE& slot, MatsDatabaseStatus status, const char* what) {
    return Fail(slot, status, std::string(what) + ": " + slot.library->errmsg(slot.handle));
}

// Whether the path is a regular file that can be opened, before SQLite sees
// it (SQLite would block on a pipe and read a device).
bool CheckIsRegularFile(MATS_DATABASE& slot, const std::string& path) {
    platform::OutsideFile probe;
    const int error = probe.Open(path, UINT64_MAX);
    if (error == 0) {
        return true;
    }
    if (error == ENOENT) {
        return Fail(slot, MatsDatabaseStatus::Missing, "\"Mats.dat\" not found: " + path);
    }
    if (error == EISDIR || error == EINVAL) {
        return Fail(slot, MatsDatabaseStatus::NotARegularFile,
                    "\"Mats.dat\" is not a regular file: " + path);
    }
    return Fail(slot, MatsDatabaseStatus::CannotOpen,
                "\"Mats.dat\" cannot be opened: " + path + ": " + std::strerror(error));
}

// Counts the budget down; a statement that spends it is interrupted.
int SpendStepBudget(void* context) {
    auto* left = static_cast<std::uint64_t*>(context);
    if (*left < kStepsPerCheck) {
        return 1;
    }
    *left -= kStepsPerCheck;
    return 0;
}

// Gives the statements that follow a fresh budget of steps.
void StartStepBudget(MATS_DATABASE& slot) {
    slot.stepsLeft = slot.stepBudget;
    slot.library->progressHandler(slot.handle, kStepsPerCheck, SpendStepBudget, &slot.stepsLeft);
}

// A hostile file may hold views and triggers that run code of its own: the
// connection trusts nothing in the schema and limits what a value may take.
void HardenConnection(const SQLITE_LIBRARY& sqlite, sqlite3* handle) {
    sqlite.dbConfig(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite.dbConfig(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite.dbConfig(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite.dbConfig(handle, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite.limit(handle, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
    sqlite.limit(handle, SQLITE_LIMIT_SQL_LENGTH, kMaxValueBytes);
}

// Whether both tables of the size query are stored tables.
bool CheckSizeTables(MATS_DATABASE& slot) {
    const SQLITE_LIBRARY& sqlite = *slot.library;
    sqlite3_stmt* statement = nullptr;
    if (sqlite.prepareV2(slot.handle, kTableCheckQuery, -1, &statement, nullptr) != SQLITE_OK) {
        return FailWithDatabaseError(slot, MatsDatabaseStatus::QueryFailed,
                                     "the schema of \"Mats.dat\" cannot be read");
    }
    const int step = sqlite.step(statement);
    const bool both = step == SQLITE_ROW && sqlite.columnInt(statement, 0) == 2;
    sqlite.finalize(statement);
    if (step != SQLITE_ROW) {
        return FailWithDatabaseError(slot, MatsDatabaseStatus::QueryFailed,
                                     "the schema of \"Mats.dat\" cannot be read");
    }
    if (!both) {
        return Fail(slot, MatsDatabaseStatus::QueryFailed,
                    "no such table: \"Mats.dat\" lacks \"mats\" or \"mat_sz\" as a stored table");
    }
    return true;
}

// A width or height as the library writes it: a finite positive number.
bool ReadSizeValue(const SQLITE_LIBRARY& sqlite, sqlite3_stmt* statement, int column,
                   double& value) {
    const int kind = sqlite.columnType(statement, column);
    if (kind != SQLITE_INTEGER && kind != SQLITE_FLOAT) {
        return false;
    }
    value = sqlite.columnDouble(statement, column);
    return std::isfinite(value) && value > 0.0;
}

// Column 0 of the row as UTF-16; an empty text for a null column.
void ReadSizeName(const SQLITE_LIBRARY& sqlite, sqlite3_stmt* statement, CQZ_String& name) {
    const auto* text = static_cast<const char16_t*>(sqlite.columnText16(statement, 0));
    const int bytes = sqlite.columnBytes16(statement, 0);
    if (text == nullptr || bytes <= 0) {
        name.Assign(u"");
        return;
    }
    name.Assign(std::u16string_view(text, static_cast<size_t>(bytes) / sizeof(char16_t)));
}

// Runs the prepared size query, appending a size per row; a row without a
// usable width and height is passed over.
bool CollectSizes(MATS_DATABASE& slot, sqlite3_stmt* statement, CQZ_MatTemplateEntry& entry) {
    const SQLITE_LIBRARY& sqlite = *slot.library;
    int step;
    while ((step = sqlite.step(statement)) == SQLITE_ROW) {
        MAT_SIZE size;
        if (!ReadSizeValue(sqlite, statement, 1, size.width) ||
            !ReadSizeValue(sqlite, statement, 2, size.height)) {
            continue;
        }
        ReadSizeName(sqlite, statement, size.name);
        entry.matSizes.push_back(std::move(size));
    }
    if (step != SQLITE_DONE) {
        // A half list would look complete to the user.
        entry.matSizes.clear();
        return FailWithDatabaseError(slot, MatsDatabaseStatus::QueryFailed,
                                     "reading the mat sizes failed");
    }
    return true;
}

}  // namespace

void MATS_DATABASE::Close() {
    // Closed through the library it was opened with, which stays loaded.
    if (handle != nullptr) {
        library->closeV2(handle);
        handle = nullptr;
    }
}

bool OpenMatsDatabase(MATS_DATABASE& slot) {
    if (slot.IsOpen()) {
        return true;
    }
    const APP_FOLDERS* folders = FindAppFolders(0);
    if (folders == nullptr || folders->folders[APP_FOLDER_DATA].IsEmpty()) {
        return Fail(slot, MatsDatabaseStatus::NoDataFolder,
                    "no data folder to look for \"Mats.dat\" in");
    }
    CQZ_FilePath file;
    BuildFilePathInFolder(file, u"Mats.dat", folders->folders[APP_FOLDER_DATA]);
    return OpenMatsDatabaseAt(slot, file);
}

bool OpenMatsDatabaseAt(MATS_DATABASE& slot, const CQZ_FilePath& file) {
    if (slot.IsOpen()) {
        return true;
    }
    std::string why;
    const SQLITE_LIBRARY* sqlite = GetSqliteLibrary(&why);
    if (sqlite == nullptr) {
        return Fail(slot, MatsDatabaseStatus::LibraryFailed, why);
    }
    if (sqlite->initialize() != SQLITE_OK) {
        return Fail(slot, MatsDatabaseStatus::LibraryFailed, "SQLite did not initialise");
    }
    const std::string path = file.GetPathUtf8();
    if (!CheckIsRegularFile(slot, path)) {
        return false;
    }
    // Read-only and without SQLITE_OPEN_CREATE: the file is never made here.
    // Even a failed open hands out a handle to close, through this library.
    slot.library = sqlite;
    if (sqlite->openV2(path.c_str(), &slot.handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        FailWithDatabaseError(slot, MatsDatabaseStatus::CannotOpen,
                              "\"Mats.dat\" cannot be opened");
        slot.Close();
        return false;
    }
    HardenConnection(*sqlite, slot.handle);
    StartStepBudget(slot);
    if (sqlite->exec(slot.handle, kProbeQuery, nullptr, nullptr, nullptr) != SQLITE_OK) {
        FailWithDatabaseError(slot, MatsDatabaseStatus::Damaged, "\"Mats.dat\" is damaged");
        slot.Close();
        return false;
    }
    // The library's writer keeps the file in write-ahead-log mode; a reader
    // cannot change the mode, so the answer does not matter.
    sqlite->exec(slot.handle, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    slot.status = MatsDatabaseStatus::Ok;
    slot.message.clear();
    return true;
}

bool ReadMatSizes(MATS_DATABASE& slot, CQZ_MatTemplateEntry& entry,
                  const CANVAS_SETTINGS& settings) {
    entry.matSizes.clear();
    if (!slot.IsOpen()) {
        return Fail(slot, MatsDatabaseStatus::NotOpen, "\"Mats.dat\" is not open");
    }
    StartStepBudget(slot);
    if (!CheckSizeTables(slot)) {
        return false;
    }
    const SQLITE_LIBRARY& sqlite = *slot.library;
    sqlite3_stmt* statement = nullptr;
    if (sqlite.prepareV2(slot.handle, kSizeQuery, -1, &statement, nullptr) != SQLITE_OK) {
        return FailWithDatabaseError(slot, MatsDatabaseStatus::QueryFailed,
                                     "the mat size query does not prepare");
    }
    const std::string name = entry.name.ToUtf8String();
    const std::string pattern = "%" + settings.variantName.ToUtf8String() + "%";
    sqlite.bindText(statement, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite.bindText(statement, 2, pattern.c_str(), static_cast<int>(pattern.size()),
                    SQLITE_TRANSIENT);
    const bool read = CollectSizes(slot, statement, entry);
    sqlite.finalize(statement);
    if (read) {
        slot.status = MatsDatabaseStatus::Ok;
        slot.message.clear();
    }
    return read;
}
