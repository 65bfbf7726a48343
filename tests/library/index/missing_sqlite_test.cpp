// SQLite is loaded by the first database opened: without the library the
// mat sizes and the library's indexes fail to open, saying why, make no
// file and crash on nothing; with it back, the same files open.
#include <filesystem>
#include <string>

#include "foundation/files/sqlite_library.h"
#include "library/index/index_fixture.h"
#include "library/index/library_list_index.h"
#include "model/document/mats_database.h"
#include "support/missing_library.h"

using namespace index_test;
namespace fs = std::filesystem;

namespace {

using MissingSqlite = IndexTest;

TEST_F(MissingSqlite, DatabasesFailToOpenAndSayWhyUntilTheLibraryIsBack) {
    // A real database, made with the system's library, for both to read.
    const fs::path database = dir / "data" / "Designs.dat";
    {
        LIBRARY_FILE_INDEX made(u"Designs");
        ASSERT_TRUE(made.OpenAt(PathOf(database))) << made.error;
        MATS_DATABASE mats;
        ASSERT_TRUE(OpenMatsDatabaseAt(mats, PathOf(database))) << mats.message;
    }
    const fs::path newIndex = dir / "data" / "Projects.dat";
    const fs::path favorites = dir / "data" / "Favorites" / "Library.fav";

    testing_support::MissingLibrary missing(SetSqliteLibraryName);
    std::string why;
    EXPECT_EQ(GetSqliteLibrary(&why), nullptr);
    EXPECT_NE(why.find("The SQLite library could not be loaded"), std::string::npos) << why;
    EXPECT_NE(why.find(testing_support::kMissingLibrary), std::string::npos) << why;

    MATS_DATABASE mats;
    EXPECT_FALSE(OpenMatsDatabaseAt(mats, PathOf(database)));
    EXPECT_EQ(mats.status, MatsDatabaseStatus::LibraryFailed);
    EXPECT_EQ(mats.message, why);
    EXPECT_FALSE(mats.IsOpen());
    CQZ_MatTemplateEntry entry;
    entry.name.Assign(u"Tote");
    EXPECT_FALSE(ReadMatSizes(mats, entry, CANVAS_SETTINGS()));
    EXPECT_EQ(mats.status, MatsDatabaseStatus::NotOpen);

    // The indexes: an existing file and one that would be made.
    for (const fs::path& file : {database, newIndex}) {
        SCOPED_TRACE(file.filename().string());
        LIBRARY_FILE_INDEX index(u"Designs");
        EXPECT_FALSE(index.OpenAt(PathOf(file)));
        EXPECT_EQ(index.database, nullptr);
        EXPECT_EQ(index.error, why);
        // What runs on an index that did not open prepares nothing.
        TestTree tree;
        EXPECT_EQ(index.FindById(7, &tree), nullptr);
        EXPECT_EQ(index.FindByTitle(CQZ_String(u"Rose"), nullptr, &tree), nullptr);
        EXPECT_FALSE(index.DeleteAll());
        EXPECT_FALSE(index.Execute("BEGIN"));
        std::vector<std::int32_t> ids;
        EXPECT_FALSE(index.ListIdsByType(ids, 0xFFFFFFFFu));
        EXPECT_TRUE(ids.empty());
    }
    EXPECT_FALSE(fs::exists(newIndex));
    LIBRARY_LIST_INDEX list(u"Library");
    EXPECT_FALSE(list.OpenFavoritesAt(PathOf(favorites)));
    EXPECT_EQ(list.database, nullptr);
    EXPECT_EQ(list.error, why);
    EXPECT_FALSE(list.DeleteFavoriteRow("a.svg", "<lib>", "A"));
    EXPECT_FALSE(fs::exists(favorites));

    missing.Restore();
    EXPECT_TRUE(OpenMatsDatabaseAt(mats, PathOf(database))) << mats.message;
    EXPECT_EQ(mats.status, MatsDatabaseStatus::Ok);
    LIBRARY_FILE_INDEX index(u"Projects");
    EXPECT_TRUE(index.OpenAt(PathOf(newIndex))) << index.error;
    EXPECT_TRUE(index.error.empty());
    EXPECT_TRUE(list.OpenFavoritesAt(PathOf(favorites))) << list.error;
    EXPECT_TRUE(fs::exists(newIndex));
    EXPECT_TRUE(fs::exists(favorites));
}

}  // namespace
