#pragma once
// A library tree for the index tests: a root with the folders the test
// names; files it does not hold yet become plain entries of the kind their
// extension says. The folder table points into a private folder.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "foundation/files/app_folders.h"
#include "library/entries/folder_entries.h"
#include "library/index/index_rows.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

namespace index_test {

using testing_support::PathOf;

// An entry whose content id the test sets.
class IdEntry : public CQZ_MivoFileEntry {
public:
    std::int32_t GetContentId() override { return id; }
    std::int32_t id = 0;
};

inline std::int32_t KindOfExtension(const std::u16string& extension) {
    if (extension == u"svg") return MIVO_ENTRY_SVG;
    if (extension == u"mesk") return MIVO_ENTRY_PROJECT;
    if (extension == u"mivopat") return MIVO_ENTRY_PATTERN_CONTAINER;
    if (extension == u"mivomat") return MIVO_ENTRY_MAT_TEMPLATE;
    return MIVO_ENTRY_DESIGN;
}

class TestTree : public CQZ_MivoLibraryTree {
public:
    CQZ_MivoFileEntry* GetRootEntry() override { return &root; }
    CQZ_MivoFileEntry* CreateEntryForFile(const CQZ_FilePath& path, int, int) override {
        ++made;
        auto* entry = new IdEntry;
        entry->SetPath(path, 0);
        entry->kind = KindOfExtension(path.GetExtension());
        return entry;
    }
    CQZ_MivoFileEntry* AddFolder(const std::filesystem::path& folder) {
        auto* entry = new CQZ_MivoFileEntryFolder;
        entry->SetPath(PathOf(folder), 255);
        root.AddChild(entry, 0);
        return entry;
    }
    CQZ_MivoFileEntryRoot root;
    int made = 0;
};

// The folder table of the process pointed at a private program folder
// ("prog") and data folder ("data", with "Favorites").
class IndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "prog" / "Library");
        std::filesystem::create_directories(dir / "prog" / "Patterns");
        std::filesystem::create_directories(dir / "prog" / "Mats");
        std::filesystem::create_directories(dir / "data" / "Favorites");
        APP_FOLDERS& folders = GetAppFolders();
        saved = folders;
        SetProgram(dir / "prog");
        folders.folders[APP_FOLDER_DATA] = PathOf(dir / "data");
        folders.folders[APP_FOLDER_FAVORITES] = PathOf(dir / "data" / "Favorites");
    }
    void TearDown() override { GetAppFolders() = saved; }
    static void SetProgram(const std::filesystem::path& folder) {
        GetAppFolders().folders[APP_FOLDER_PROGRAM] = PathOf(folder);
    }
    // An entry of a file written into the folder entry.
    IdEntry* AddFile(CQZ_MivoFileEntry* folder, const std::filesystem::path& file,
                     std::int32_t kind, std::int32_t id, const char* title) {
        dir.write(std::filesystem::relative(file, dir.path()).string(), "x");
        auto* entry = new IdEntry;
        entry->SetPath(PathOf(file), 0);
        entry->kind = kind;
        entry->id = id;
        entry->title = CQZ_String::FromUtf8(title);
        folder->AddChild(entry, 0);
        return entry;
    }

    testing_support::TempDir dir;
    APP_FOLDERS saved;
};

// The rows of a query on a database file, cells joined by '|'.
inline std::vector<std::string> Rows(const std::filesystem::path& file, const char* query) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, query, -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                if (c > 0) row += '|';
                const unsigned char* text = sqlite3_column_text(statement, c);
                row += text != nullptr ? reinterpret_cast<const char*>(text) : "NULL";
            }
            rows.push_back(row);
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

}  // namespace index_test
