#pragma once
// One prepared SQLite statement of the library indexes, finalized when it
// goes. Texts are bound as UTF-8 copies; "done" is a step that finished.
// It runs through the library its database was opened with; without a
// database nothing is prepared and the library is never touched.
#include <string>

#include "foundation/files/file_path.h"
#include "foundation/files/sqlite_library.h"

// Opens (or makes) an index's database file for reading and writing through
// the SQLite library, loaded now if it was not: the handle, with the library
// in `sqlite`; null with the reason in `error` when either fails.
inline sqlite3* OpenIndexDatabase(const CQZ_FilePath& file, const SQLITE_LIBRARY*& sqlite,
                                  std::string& error) {
    sqlite = GetSqliteLibrary(&error);
    if (sqlite == nullptr) return nullptr;
    if (sqlite->initialize() != SQLITE_OK) {
        error = "SQLite did not initialise";
        return nullptr;
    }
    sqlite3* database = nullptr;
    if (sqlite->openV2(file.GetPathUtf8().c_str(), &database,
                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = sqlite->errmsg(database);
        sqlite->closeV2(database);
        return nullptr;
    }
    return database;
}

class INDEX_STATEMENT {
public:
    INDEX_STATEMENT(const SQLITE_LIBRARY* sqlite, sqlite3* database, const char* text)
        : sqlite_(sqlite) {
        if (sqlite == nullptr || database == nullptr) return;
        if (sqlite->prepareV2(database, text, -1, &statement_, nullptr) != SQLITE_OK) {
            error_ = sqlite->errmsg(database);
            sqlite->finalize(statement_);
            statement_ = nullptr;
        }
    }
    ~INDEX_STATEMENT() {
        if (statement_ != nullptr) sqlite_->finalize(statement_);
    }
    INDEX_STATEMENT(const INDEX_STATEMENT&) = delete;
    INDEX_STATEMENT& operator=(const INDEX_STATEMENT&) = delete;

    bool Prepared() const { return statement_ != nullptr; }
    const std::string& Error() const { return error_; }
    sqlite3_stmt* get() const { return statement_; }

    // The rest only on a prepared statement.
    void BindText(int index, const std::string& utf8) {
        sqlite_->bindText(statement_, index, utf8.data(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT);
    }
    void BindInt(int index, int value) { sqlite_->bindInt(statement_, index, value); }
    int Step() { return sqlite_->step(statement_); }
    bool StepDone() { return Step() == SQLITE_DONE; }
    void Reset() { sqlite_->reset(statement_); }

    // A text column; empty for NULL.
    std::string Text(int column) const {
        const unsigned char* text = sqlite_->columnText(statement_, column);
        return text == nullptr
                   ? std::string()
                   : std::string(
                         reinterpret_cast<const char*>(text),
                         static_cast<std::size_t>(sqlite_->columnBytes(statement_, column)));
    }
    int Int(int column) const { return sqlite_->columnInt(statement_, column); }

private:
    const SQLITE_LIBRARY* sqlite_;
    sqlite3_stmt* statement_ = nullptr;
    std::string error_;
};
