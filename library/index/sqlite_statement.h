#pragma once
// One prepared SQLite statement of the library indexes, finalized when it
// goes. Texts are bound as UTF-8 copies; "done" is a step that finished.
#include <sqlite3.h>

#include <string>

class INDEX_STATEMENT {
public:
    INDEX_STATEMENT(sqlite3* database, const char* text) {
        if (database == nullptr) return;
        if (sqlite3_prepare_v2(database, text, -1, &statement_, nullptr) != SQLITE_OK) {
            error_ = sqlite3_errmsg(database);
            sqlite3_finalize(statement_);
            statement_ = nullptr;
        }
    }
    ~INDEX_STATEMENT() { sqlite3_finalize(statement_); }
    INDEX_STATEMENT(const INDEX_STATEMENT&) = delete;
    INDEX_STATEMENT& operator=(const INDEX_STATEMENT&) = delete;

    bool Prepared() const { return statement_ != nullptr; }
    const std::string& Error() const { return error_; }
    sqlite3_stmt* get() const { return statement_; }

    void BindText(int index, const std::string& utf8) {
        sqlite3_bind_text(statement_, index, utf8.data(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT);
    }
    void BindInt(int index, int value) { sqlite3_bind_int(statement_, index, value); }
    int Step() { return sqlite3_step(statement_); }
    bool StepDone() { return Step() == SQLITE_DONE; }
    void Reset() { sqlite3_reset(statement_); }

    // A text column; empty for NULL.
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(statement_, column);
        return text == nullptr ? std::string()
                               : std::string(reinterpret_cast<const char*>(text),
                                             static_cast<std::size_t>(sqlite3_column_bytes(
                                                 statement_, column)));
    }
    int Int(int column) const { return sqlite3_column_int(statement_, column); }

private:
    sqlite3_stmt* statement_ = nullptr;
    std::string error_;
};
