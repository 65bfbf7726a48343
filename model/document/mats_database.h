#pragma once
// "Mats.dat": the SQLite database in the library's data folder that lists the
// sizes each mat template offers for each variant.
//
// The object model only reads it, so it is opened read-only and never
// created: a missing file stays missing and is reported, and a file that is
// not a database is refused when it is opened. Values reach the queries as
// bound parameters only. The file may come from anywhere: its schema is not
// trusted, "mats" and "mat_sz" must be stored tables, values are kept short,
// every query runs on a budget of steps, and only finite positive widths and
// heights become sizes.
#include <cstdint>
#include <string>

#include "foundation/files/file_path.h"
#include "model/document/canvas_settings.h"
#include "model/document/mat_template_entry.h"

struct sqlite3;
struct SQLITE_LIBRARY;

enum class MatsDatabaseStatus {
    Ok,
    NoDataFolder,     // the folder table names no data folder
    LibraryFailed,    // the SQLite library could not be loaded or did not initialise
    Missing,          // no file at the path
    NotARegularFile,  // a folder, a pipe or a device
    CannotOpen,
    Damaged,      // the file is not a readable database
    NotOpen,      // a query before a successful open
    QueryFailed,  // the tables or columns are missing, or a read failed
};

// The slot that holds the open database (the mat-template library manager
// owns one). Closes the database when it goes.
struct MATS_DATABASE {
    sqlite3* handle = nullptr;
    const SQLITE_LIBRARY* library = nullptr;  // what the handle was opened through
    MatsDatabaseStatus status = MatsDatabaseStatus::NotOpen;
    std::string message;  // what went wrong last, for the log; empty when all went well
    // The SQLite virtual-machine steps that opening, or one reading of sizes,
    // may take: a query that would run longer fails instead of never
    // returning. Far above what the library's own file needs.
    std::uint64_t stepBudget = 50'000'000;
    std::uint64_t stepsLeft = 0;  // what the running query has left of it

    MATS_DATABASE() = default;
    ~MATS_DATABASE() { Close(); }
    MATS_DATABASE(const MATS_DATABASE&) = delete;
    MATS_DATABASE& operator=(const MATS_DATABASE&) = delete;

    bool IsOpen() const { return handle != nullptr; }
    void Close();
};

// Opens "Mats.dat" of the data folder of the process-wide folder table (the
// table of key 0, else the first). True at once when the slot is open
// already; false, with the status and message set, when it cannot be read.
bool OpenMatsDatabase(MATS_DATABASE& slot);
// The same for a database file at a given path.
bool OpenMatsDatabaseAt(MATS_DATABASE& slot, const CQZ_FilePath& file);

// Replaces the entry's sizes by those the database lists for the entry's name
// whose variant list contains the settings' variant name (as a LIKE pattern,
// so "%" and "_" in it match as wildcards); a row whose width or height is not
// a finite positive number is passed over. False, with the entry's sizes
// empty, when the query cannot run or a table is not a stored table.
bool ReadMatSizes(MATS_DATABASE& slot, CQZ_MatTemplateEntry& entry,
                  const CANVAS_SETTINGS& settings);
