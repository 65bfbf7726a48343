#include "model/document/mats_database.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#include "foundation/files/app_folders.h"
#include "foundation/files/program_folders.h"
#include "platform/files/outside_file.h"

namespace {

constexpr const char* kSizeQuery =
    "SELECT sz,w,h FROM mat_sz JOIN mats ON mats.mat_id=mat_sz.mat_id "
    "WHERE mats.name=? AND mat_sz.v LIKE ?";

// Reading the schema reaches the file's header and first page: a file that is
// not a database fails here rather than at the first size query.
constexpr const char* kProbeQuery = "SELECT count(*) FROM sqlite_master";

bool Fail(MATS_DATABASE& slot, MatsDatabaseStatus status, std::string message) {
    slot.status = status;
    slot.message = std::move(message);
    return false;
}

bool FailWithDatabaseError(MATS_DATABASE& slot, MatsDatabaseStatus status, const char* what) {
    return Fail(slot, status, std::string(what) + ": " + sqlite3_errmsg(slot.handle));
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

// Column 0 of the row as UTF-16; an empty text for a null column.
void ReadSizeName(sqlite3_stmt* statement, CQZ_String& name) {
    const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(statement, 0));
    const int bytes = sqlite3_column_bytes16(statement, 0);
    if (text == nullptr || bytes <= 0) {
        name.Assign(u"");
        return;
    }
    name.Assign(std::u16string_view(text, static_cast<size_t>(bytes) / sizeof(char16_t)));
}

// Runs the prepared size query, appending a size per row.
bool CollectSizes(MATS_DATABASE& slot, sqlite3_stmt* statement, CQZ_MatTemplateEntry& entry) {
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        MAT_SIZE size;
        ReadSizeName(statement, size.name);
        size.width = sqlite3_column_double(statement, 1);
        size.height = sqlite3_column_double(statement, 2);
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
    if (handle != nullptr) {
        sqlite3_close_v2(handle);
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
    if (sqlite3_initialize() != SQLITE_OK) {
        return Fail(slot, MatsDatabaseStatus::LibraryFailed, "SQLite did not initialise");
    }
    const std::string path = file.GetPathUtf8();
    if (!CheckIsRegularFile(slot, path)) {
        return false;
    }
    // Read-only and without SQLITE_OPEN_CREATE: the file is never made here.
    if (sqlite3_open_v2(path.c_str(), &slot.handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        FailWithDatabaseError(slot, MatsDatabaseStatus::CannotOpen,
                              "\"Mats.dat\" cannot be opened");
        slot.Close();
        return false;
    }
    if (sqlite3_exec(slot.handle, kProbeQuery, nullptr, nullptr, nullptr) != SQLITE_OK) {
        FailWithDatabaseError(slot, MatsDatabaseStatus::Damaged, "\"Mats.dat\" is damaged");
        slot.Close();
        return false;
    }
    // The library's writer keeps the file in write-ahead-log mode; a reader
    // cannot change the mode, so the answer does not matter.
    sqlite3_exec(slot.handle, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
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
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(slot.handle, kSizeQuery, -1, &statement, nullptr) != SQLITE_OK) {
        return FailWithDatabaseError(slot, MatsDatabaseStatus::QueryFailed,
                                     "the mat size query does not prepare");
    }
    const std::string name = entry.name.ToUtf8String();
    const std::string pattern = "%" + settings.variantName.ToUtf8String() + "%";
    sqlite3_bind_text(statement, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, pattern.c_str(), static_cast<int>(pattern.size()),
                      SQLITE_TRANSIENT);
    const bool read = CollectSizes(slot, statement, entry);
    sqlite3_finalize(statement);
    if (read) {
        slot.status = MatsDatabaseStatus::Ok;
        slot.message.clear();
    }
    return read;
}
