/*
 * Keeps one table of SQLite functions for the process and fills it when it is first asked for.
 * GetSqliteLibrary and SetSqliteLibraryName both go through SqliteBinding, which ties the file
 * name, the error wording and BindSqlite together, so a name set by one is what the other loads.
 */
#include "foundation/files/sqlite_library.h"

#include "platform/core/library_symbol.h"

namespace {

using platform::BindLibrarySymbol;

// The chain stops at the first symbol that is not found, and the whole binding then fails, so
// users of the table need no null test for single functions. A field added to SQLITE_LIBRARY needs
// its line here too, or it stays null while the binding still succeeds.
bool BindSqlite(void* handle, SQLITE_LIBRARY& l) {
    return BindLibrarySymbol(handle, "sqlite3_initialize", l.initialize) &&
           BindLibrarySymbol(handle, "sqlite3_open_v2", l.openV2) &&
           BindLibrarySymbol(handle, "sqlite3_close_v2", l.closeV2) &&
           BindLibrarySymbol(handle, "sqlite3_errmsg", l.errmsg) &&
           BindLibrarySymbol(handle, "sqlite3_exec", l.exec) &&
           BindLibrarySymbol(handle, "sqlite3_db_config", l.dbConfig) &&
           BindLibrarySymbol(handle, "sqlite3_limit", l.limit) &&
           BindLibrarySymbol(handle, "sqlite3_progress_handler", l.progressHandler) &&
           BindLibrarySymbol(handle, "sqlite3_prepare_v2", l.prepareV2) &&
           BindLibrarySymbol(handle, "sqlite3_step", l.step) &&
           BindLibrarySymbol(handle, "sqlite3_reset", l.reset) &&
           BindLibrarySymbol(handle, "sqlite3_finalize", l.finalize) &&
           BindLibrarySymbol(handle, "sqlite3_bind_int", l.bindInt) &&
           BindLibrarySymbol(handle, "sqlite3_bind_text", l.bindText) &&
           BindLibrarySymbol(handle, "sqlite3_column_type", l.columnType) &&
           BindLibrarySymbol(handle, "sqlite3_column_int", l.columnInt) &&
           BindLibrarySymbol(handle, "sqlite3_column_double", l.columnDouble) &&
           BindLibrarySymbol(handle, "sqlite3_column_text", l.columnText) &&
           BindLibrarySymbol(handle, "sqlite3_column_bytes", l.columnBytes) &&
           BindLibrarySymbol(handle, "sqlite3_column_text16", l.columnText16) &&
           BindLibrarySymbol(handle, "sqlite3_column_bytes16", l.columnBytes16);
}

// The one place that names the binding; both public functions must use it to share its state.
platform::LazyLibrary<SQLITE_LIBRARY>& SqliteBinding() {
    return platform::ProcessLibrary<SQLITE_LIBRARY>(ZV_SQLITE_LIBRARY_FILE, "SQLite",
                                                    "lacks a function", BindSqlite);
}

}  // namespace

const SQLITE_LIBRARY* GetSqliteLibrary(std::string* error) {
    return SqliteBinding().Get(error);
}

void SetSqliteLibraryName(const char* fileName) {
    SqliteBinding().SetFileName(fileName);
}
