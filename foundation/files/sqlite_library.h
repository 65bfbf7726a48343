#pragma once
// SQLite, bound at run time: loaded by the first database opened (the mat
// sizes, the library's indexes), not at every start of the program, which
// opens none. Its users share this one binding.
#include <sqlite3.h>

#include <string>

struct SQLITE_LIBRARY {
    decltype(&::sqlite3_initialize) initialize = nullptr;
    decltype(&::sqlite3_open_v2) openV2 = nullptr;
    decltype(&::sqlite3_close_v2) closeV2 = nullptr;
    decltype(&::sqlite3_errmsg) errmsg = nullptr;
    decltype(&::sqlite3_exec) exec = nullptr;
    decltype(&::sqlite3_db_config) dbConfig = nullptr;
    decltype(&::sqlite3_limit) limit = nullptr;
    decltype(&::sqlite3_progress_handler) progressHandler = nullptr;
    decltype(&::sqlite3_prepare_v2) prepareV2 = nullptr;
    decltype(&::sqlite3_step) step = nullptr;
    decltype(&::sqlite3_reset) reset = nullptr;
    decltype(&::sqlite3_finalize) finalize = nullptr;
    decltype(&::sqlite3_bind_int) bindInt = nullptr;
    decltype(&::sqlite3_bind_text) bindText = nullptr;
    decltype(&::sqlite3_column_type) columnType = nullptr;
    decltype(&::sqlite3_column_int) columnInt = nullptr;
    decltype(&::sqlite3_column_double) columnDouble = nullptr;
    decltype(&::sqlite3_column_text) columnText = nullptr;
    decltype(&::sqlite3_column_bytes) columnBytes = nullptr;
    decltype(&::sqlite3_column_text16) columnText16 = nullptr;
    decltype(&::sqlite3_column_bytes16) columnBytes16 = nullptr;
};

// The library, loaded on first use; null when it cannot be loaded or lacks
// one of the functions above. Then `error` (when given) says why, naming the
// file; the first failure is also written to the standard error.
const SQLITE_LIBRARY* GetSqliteLibrary(std::string* error = nullptr);
// The library file to load instead of the system's (tests: a missing file),
// loaded at the next use; null restores the system's. Only while nothing of
// the earlier library is in use (no database open).
void SetSqliteLibraryName(const char* fileName);
