/*
 * Reads mat sizes from SQLite files that the tests build themselves, with the sqlite3 program or
 * the library, and checks what opening and reading report. Opening comes first and turns away
 * files that are missing, damaged or no database at all; absent tables, views in their place and
 * queries that cost too much show up only when sizes are read. An outcome appears in three places
 * that belong together: the return value, the status and message in the database record, and the
 * sizes in the entry, which a failed read leaves empty.
 */
#include "model/document/mats_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "foundation/files/app_folders.h"
#include "support/file_path_of.h"
#include "support/run_command.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

using testing_support::PathOf;
using testing_support::TempDir;

namespace {

// Names that must reach SQLite as values, never as statement text.
constexpr const char16_t* kQuotedMat = u"Tote \"Bag\" it's";
// Used as a LIKE pattern, this name would also match the third mat, '50x offxsale': "%" stands for
// any run of characters and "_" for any single one.
constexpr const char16_t* kWildMat = u"50% off_sale";

// The rows are chosen so that a wrong match shows. Variants are comma-separated text, one size has
// no name, and '50%' stands beside '50x' to tell a wildcard from a literal. A doubled single quote
// inside an SQL string stores one quote.
const char* kSchemaAndRows = R"SQL(
CREATE TABLE mats (mat_id INTEGER PRIMARY KEY, name TEXT);
CREATE TABLE mat_sz (mat_id INTEGER, sz TEXT, w REAL, h REAL, v TEXT);
INSERT INTO mats VALUES (1, 'Tote "Bag" it''s'), (2, '50% off_sale'), (3, '50x offxsale');
INSERT INTO mat_sz VALUES
  (1, 'Small', 10.5, 12.25, 'round,square'),
  (1, 'Large', 20, 24, 'square'),
  (1, NULL, 1, 2, 'round'),
  (1, 'Kid''s "mini"', 3, 4, 'round'),
  (2, 'Promo', 5, 6, '50%'),
  (2, 'Plain', 7, 8, '50x'),
  (3, 'Other', 9, 9, 'round');
)SQL";

// Builds a database with the sqlite3 program; the tests read it back.
void BuildDatabase(const std::filesystem::path& file, const std::string& sql) {
    // The SQL goes through a script file, so its many quotes need no shell quoting; only the two
    // paths do.
    TempDir scripts;
    const auto script = scripts.write("build.sql", sql);
    const auto result =
        testing_support::runCommand("sqlite3 " + testing_support::shellQuote(file.string()) +
                                    " < " + testing_support::shellQuote(script.string()));
    // A failed ASSERT leaves just this helper, and the calling code carries on after it.
    ASSERT_EQ(result.exitCode, 0) << "sqlite3 could not build " << file;
}

class MatsDatabaseTest : public ::testing::Test {
protected:
    // The file is built but not opened, which lets each test choose between opening it by path and
    // through the data folder.
    void SetUp() override {
        file = folder / "Mats.dat";
        BuildDatabase(file, kSchemaAndRows);
    }

    // The names of the sizes read for a mat and a variant.
    std::vector<std::u16string> SizesFor(const char16_t* mat, const char16_t* variant) {
        // The database must be open already. Finding no rows is a successful read with an empty
        // list, so the check below also holds for names that match nothing.
        CQZ_MatTemplateEntry entry;
        entry.name.Assign(mat);
        CANVAS_SETTINGS settings;
        settings.variantName.Assign(variant);
        EXPECT_TRUE(ReadMatSizes(database, entry, settings)) << database.message;
        std::vector<std::u16string> names;
        for (const MAT_SIZE& size : entry.matSizes) {
            names.push_back(size.name.ToWString());
        }
        return names;
    }

    // Members are destroyed in reverse order, so the database record goes before the folder that
    // holds its file.
    TempDir folder;
    std::filesystem::path file;
    MATS_DATABASE database;
};

TEST_F(MatsDatabaseTest, ReadsTheSizesOfAVariantInTheDatabaseOrder) {
    ASSERT_TRUE(OpenMatsDatabaseAt(database, PathOf(file))) << database.message;
    EXPECT_EQ(database.status, MatsDatabaseStatus::Ok);

    CQZ_MatTemplateEntry entry;
    entry.name.Assign(kQuotedMat);
    // This leftover must be replaced by the read; if sizes were appended to it, there would be
    // four instead of three.
    entry.matSizes.push_back(MAT_SIZE{CQZ_String(u"stale"), 1.0, 1.0});
    CANVAS_SETTINGS settings;
    settings.variantName.Assign(u"round");
    ASSERT_TRUE(ReadMatSizes(database, entry, settings)) << database.message;
    // Small matches because its variants are 'round,square'; Large has only 'square' and is left
    // out. The other two rows of this mat are 'round'.
    ASSERT_EQ(entry.matSizes.size(), 3u);
    EXPECT_EQ(entry.matSizes[0].name.ToWString(), u"Small");
    EXPECT_EQ(entry.matSizes[0].width, 10.5);
    EXPECT_EQ(entry.matSizes[0].height, 12.25);
    EXPECT_TRUE(entry.matSizes[1].name.IsEmpty());  // a null size name
    EXPECT_EQ(entry.matSizes[1].height, 2.0);
    EXPECT_EQ(entry.matSizes[2].name.ToWString(), u"Kid's \"mini\"");
}

TEST_F(MatsDatabaseTest, NamesWithWildcardsAndQuotesAreValues) {
    ASSERT_TRUE(OpenMatsDatabaseAt(database, PathOf(file))) << database.message;
    struct Case {
        const char16_t* mat;
        const char16_t* variant;
        std::vector<std::u16string> sizes;
    };
    // An empty variant matches both sizes of the mat. With "50%" the percent sign acts as a
    // wildcard, so '50x' is found along with '50%'. The names made of SQL fragments find nothing,
    // since they are compared as text and do not alter the statement.
    const Case cases[] = {
        // The mat name is compared exactly: "%" and "_" in it match only themselves.
        {kWildMat, u"", {u"Promo", u"Plain"}},
        {u"50x offxsale", u"", {u"Other"}},
        // The variant goes into the LIKE pattern as it stands.
        {kWildMat, u"50%", {u"Promo", u"Plain"}},
        {kQuotedMat, u"square", {u"Small", u"Large"}},
        {kQuotedMat, u"' OR 1=1 --", {}},
        {u"' OR ''='", u"", {}},
        {u"no such mat", u"round", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CQZ_String(c.mat).ToUtf8String());
        EXPECT_EQ(SizesFor(c.mat, c.variant), c.sizes);
    }
}

TEST_F(MatsDatabaseTest, OpensOnceFromTheDataFolder) {
    APP_FOLDERS* folders = FindAppFolders(0);
    if (folders == nullptr) {
        folders = &GetAppFolders();
    }
    const CQZ_FilePath saved = folders->folders[APP_FOLDER_DATA];
    folders->folders[APP_FOLDER_DATA] = PathOf(folder.path());
    const bool opened = OpenMatsDatabase(database);
    sqlite3* handle = database.handle;
    const bool again = OpenMatsDatabase(database);
    // The folder table is shared, so the old path is put back before the first ASSERT. A failing
    // ASSERT ends the test at once and would leave later code with the temporary folder.
    folders->folders[APP_FOLDER_DATA] = saved;

    ASSERT_TRUE(opened) << database.message;
    EXPECT_TRUE(again);
    // The second call keeps the connection that is already open. The read after it shows that the
    // handle goes on working once the folder setting has changed back.
    EXPECT_EQ(database.handle, handle);
    EXPECT_EQ(SizesFor(kQuotedMat, u"square"), (std::vector<std::u16string>{u"Small", u"Large"}));
}

TEST(MatsDatabase, AMissingFileIsReportedAndNotCreated) {
    TempDir folder;
    const auto file = folder / "Mats.dat";
    MATS_DATABASE database;
    EXPECT_FALSE(OpenMatsDatabaseAt(database, PathOf(file)));
    EXPECT_EQ(database.status, MatsDatabaseStatus::Missing);
    EXPECT_NE(database.message.find(file.string()), std::string::npos) << database.message;
    EXPECT_FALSE(database.IsOpen());
    // SQLite can create a missing file when it opens one, and an empty file counts as a valid
    // database, so a creating open would hide the real problem.
    EXPECT_FALSE(std::filesystem::exists(file));
    // A second call still fails: nothing was left in the slot to answer true.
    EXPECT_FALSE(OpenMatsDatabaseAt(database, PathOf(file)));

    CQZ_MatTemplateEntry entry;
    // The entry must be emptied even when there is no open database to read from.
    entry.matSizes.push_back(MAT_SIZE{});
    EXPECT_FALSE(ReadMatSizes(database, entry, CANVAS_SETTINGS{}));
    EXPECT_EQ(database.status, MatsDatabaseStatus::NotOpen);
    EXPECT_TRUE(entry.matSizes.empty());
}

TEST(MatsDatabase, AFileThatIsNotADatabaseIsRefusedWhenOpened) {
    TempDir folder;
    // 5000 bytes are more than SQLite's 100-byte header, so the file is refused for its content
    // and not for being too short.
    const auto file = folder.write("Mats.dat", std::string(5000, 'x'));
    MATS_DATABASE database;
    EXPECT_FALSE(OpenMatsDatabaseAt(database, PathOf(file)));
    EXPECT_EQ(database.status, MatsDatabaseStatus::Damaged);
    EXPECT_NE(database.message.find("damaged"), std::string::npos) << database.message;
    EXPECT_FALSE(database.IsOpen());
}

TEST(MatsDatabase, SpecialFilesAreRefusedWithoutBlocking) {
    testing_support::ExpectRefusesSpecialFiles([](const std::string& path) {
        CQZ_FilePath file;
        file.SetPathUtf8(path);
        // A new record for each path, because one that is already open could answer true without
        // looking at the file.
        MATS_DATABASE database;
        return OpenMatsDatabaseAt(database, file);
    });
}

TEST(MatsDatabase, ATruncatedDatabaseIsRefusedWhenOpened) {
    // The page size has to be set before the first table is created. With pages of 512 bytes, the
    // 2000 filler rows reach well past the 40 pages that the longest cut keeps.
    std::string sql = "PRAGMA page_size = 512;\n";
    sql += kSchemaAndRows;
    sql +=
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)\n"
        "INSERT INTO mat_sz SELECT 1, 'Filler size ' || i, i, i, 'round' FROM n;\n";
    // Inside the header, after the schema page, and with most rows gone.
    for (const std::uintmax_t size : {std::uintmax_t{50}, std::uintmax_t{512},
                                      std::uintmax_t{512 * 4}, std::uintmax_t{512 * 40}}) {
        SCOPED_TRACE(size);
        TempDir folder;
        const auto file = folder / "Mats.dat";
        BuildDatabase(file, sql);
        // 50 bytes cut into the 100-byte header, while the other sizes keep 1, 4 and 40 whole
        // pages. Those files still begin with a sound header, so the loss must be noticed by
        // looking beyond it, and already on opening rather than at the first query.
        std::filesystem::resize_file(file, size);
        MATS_DATABASE database;
        EXPECT_FALSE(OpenMatsDatabaseAt(database, PathOf(file)));
        EXPECT_EQ(database.status, MatsDatabaseStatus::Damaged);
        EXPECT_FALSE(database.IsOpen());
    }
}

TEST(MatsDatabase, ADatabaseWithoutTheTablesFailsTheQuery) {
    TempDir folder;
    const auto other = folder / "other.dat";
    BuildDatabase(other, "CREATE TABLE other (x INTEGER);");
    const auto empty = folder.write("empty.dat", "");  // SQLite reads an empty file as a database
    for (const auto& file : {other, empty}) {
        SCOPED_TRACE(file.string());
        MATS_DATABASE database;
        // Both files are valid databases, so opening succeeds; the absent tables come to light
        // only in the query.
        ASSERT_TRUE(OpenMatsDatabaseAt(database, PathOf(file))) << database.message;
        CQZ_MatTemplateEntry entry;
        entry.matSizes.push_back(MAT_SIZE{});
        EXPECT_FALSE(ReadMatSizes(database, entry, CANVAS_SETTINGS{}));
        EXPECT_EQ(database.status, MatsDatabaseStatus::QueryFailed);
        EXPECT_NE(database.message.find("no such table"), std::string::npos) << database.message;
        EXPECT_TRUE(entry.matSizes.empty());
    }
}

// Builds a database through the library itself, for schemas that a reader
// must not trust.
void BuildDatabaseWithApi(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.string().c_str(), &handle,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    char* error = nullptr;
    const int built = sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error);
    // The text is copied before SQLite's buffer is freed. On success the pointer stays null, which
    // sqlite3_free accepts.
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    // Closed before the result is checked, because a failing ASSERT returns at once and would
    // leave the handle open.
    sqlite3_close_v2(handle);
    ASSERT_EQ(built, SQLITE_OK) << message;
}

// Reads the sizes of the variant "round" of the mat "Mat" into the entry.
bool ReadRoundSizesOfMat(MATS_DATABASE& database, CQZ_MatTemplateEntry& entry) {
    entry.name.Assign(u"Mat");
    CANVAS_SETTINGS settings;
    settings.variantName.Assign(u"round");
    return ReadMatSizes(database, entry, settings);
}

// Files whose tables are not what the size query may read: each is refused
// (with a small step budget, so that a query left to run would be stopped
// too) rather than run, and nothing is read from it.
TEST(MatsDatabase, HostileSchemasAreRefused) {
    const std::string sizeTable = "CREATE TABLE mat_sz (mat_id INTEGER, sz TEXT, w, h, v TEXT);\n";
    const std::string matTable = "CREATE TABLE mats (mat_id INTEGER PRIMARY KEY, name TEXT);\n";
    struct Case {
        const char* what;
        std::string sql;
        const char* message;  // found in the refusal
    };
    // The first two cases are refused because a view stands where a stored table is required, so
    // neither view has to be evaluated. In the third, hex doubles 1,000,000 bytes into a text of
    // 2,000,000 characters, over the length limit. The fourth has ordinary tables and values, but
    // 20,000 matching rows.
    const Case cases[] = {
        {"mats, a view that never ends",
         sizeTable +
             "CREATE VIEW mats AS WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r) "
             "SELECT i AS mat_id, 'Mat' AS name FROM r;",
         "stored table"},
        {"mat_sz, a view of huge values",
         matTable + "INSERT INTO mats VALUES (1, 'Mat');\n"
                    "CREATE VIEW mat_sz AS SELECT 1 AS mat_id, hex(zeroblob(900000000)) AS sz, "
                    "1 AS w, 1 AS h, 'round' AS v;",
         "stored table"},
        {"a value longer than any the library writes",
         matTable + sizeTable +
             "INSERT INTO mats VALUES (1, 'Mat');\n"
             "INSERT INTO mat_sz VALUES (1, hex(zeroblob(1000000)), 1, 1, 'round');",
         "too big"},
        {"a query past the budget",
         matTable + sizeTable +
             "INSERT INTO mats VALUES (1, 'Mat');\n"
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)\n"
             "INSERT INTO mat_sz SELECT 1, 'Size ' || i, i, i, 'round' FROM n;",
         "interrupt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        const auto file = folder / "Mats.dat";
        BuildDatabaseWithApi(file, c.sql);
        MATS_DATABASE database;
        // For the 20,000 rows of the last case this leaves 100,000 / 20,000 = 5 steps a row, too
        // few to finish, so the query is interrupted.
        database.stepBudget = 100'000;
        ASSERT_TRUE(OpenMatsDatabaseAt(database, PathOf(file))) << database.message;
        CQZ_MatTemplateEntry entry;
        EXPECT_FALSE(ReadRoundSizesOfMat(database, entry));
        EXPECT_EQ(database.status, MatsDatabaseStatus::QueryFailed);
        EXPECT_NE(database.message.find(c.message), std::string::npos) << database.message;
        EXPECT_TRUE(entry.matSizes.empty());
    }
}

// Only finite positive numbers are widths and heights; any other row is
// passed over and the good ones around it are kept.
TEST(MatsDatabase, RowsWithoutAUsableSizeArePassedOver) {
    TempDir folder;
    const auto file = folder / "Mats.dat";
    // Here w and h have no declared type, unlike in the sample schema: a REAL column would turn
    // the text '12' into the number 12, and that row would no longer test text. 9e999 is too large
    // for a double and becomes infinity; 0.0 * 9e999 is NaN, which SQLite stores as NULL.
    BuildDatabaseWithApi(file, R"SQL(
CREATE TABLE mats (mat_id INTEGER PRIMARY KEY, name TEXT);
CREATE TABLE mat_sz (mat_id INTEGER, sz TEXT, w, h, v TEXT);
INSERT INTO mats VALUES (1, 'Mat');
INSERT INTO mat_sz VALUES
  (1, 'good', 12, 12.5, 'round'),
  (1, 'very negative', -1e308, 5, 'round'),
  (1, 'infinite', 5, 9e999, 'round'),
  (1, 'minus infinite', -9e999, 5, 'round'),
  (1, 'zero', 0, 5, 'round'),
  (1, 'negative height', 5, -2, 'round'),
  (1, 'null', NULL, 5, 'round'),
  (1, 'text', 'twelve', 5, 'round'),
  (1, 'numeric text', '12', 5, 'round'),
  (1, 'blob', 5, x'0102', 'round'),
  (1, 'not a number', 5, 0.0 * 9e999, 'round'),
  (1, 'also good', 1e-3, 300, 'round');
)SQL");
    MATS_DATABASE database;
    ASSERT_TRUE(OpenMatsDatabaseAt(database, PathOf(file))) << database.message;
    CQZ_MatTemplateEntry entry;
    ASSERT_TRUE(ReadRoundSizesOfMat(database, entry)) << database.message;
    // Of the twelve rows only the first and the last remain. '12' is passed over although it could
    // be converted, and 1e-3 is kept because a positive width may be very small. Skipped rows do
    // not make the read fail.
    ASSERT_EQ(entry.matSizes.size(), 2u);
    EXPECT_EQ(entry.matSizes[0].name.ToWString(), u"good");
    EXPECT_EQ(entry.matSizes[0].width, 12.0);
    EXPECT_EQ(entry.matSizes[0].height, 12.5);
    EXPECT_EQ(entry.matSizes[1].name.ToWString(), u"also good");
}

}  // namespace
