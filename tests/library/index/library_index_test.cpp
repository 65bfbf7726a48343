// The library index databases: schemas and journal mode, placeholder rows,
// type selections, search order, the step results and the lists.
#include <sqlite3.h>

#include <algorithm>
#include <memory>

#include "library/container/container_test_support.h"
#include "library/container/digi_file.h"
#include "library/entries/canvas_entry.h"
#include "library/entries/design_entry.h"
#include "library/entries/entry_fixtures.h"
#include "library/index/index_fixture.h"
#include "library/index/library_db_list.h"
#include "library/index/library_list_index.h"
#include "library/managers/library_managers.h"

using namespace index_test;
namespace fs = std::filesystem;

namespace {

using IndexDatabase = IndexTest;

// The expected texts are compared with what Rows reads through its own read-only connection, so
// they show what reached the file and not what the index object holds in memory.
TEST_F(IndexDatabase, OpenCreatesTheSchemasInWriteAheadMode) {
    LIBRARY_FILE_INDEX index(u"Designs");
    ASSERT_TRUE(index.Open());
    EXPECT_TRUE(index.Open());  // open already
    // Both lists carry the name Library and share the Favorites folder. The open call picks the
    // extension, Library.fav for favourites and Library.down for downloads, so they do not
    // collide.
    LIBRARY_LIST_INDEX favorites(u"Library"), recent(u"Library");
    ASSERT_TRUE(favorites.OpenFavorites());
    ASSERT_TRUE(recent.OpenRecentDownloads());

    const fs::path dat = dir / "data" / "Designs.dat";
    // SQLite keeps the column part of a CREATE TABLE statement as it was typed, so a change of
    // spacing or quotes in the schema fails here too. The title belongs to the key because one
    // bundle file gets a row for each of its parts, all with the same fname and path.
    EXPECT_EQ(Rows(dat, "SELECT sql FROM sqlite_master WHERE name='files'"),
              std::vector<std::string>{
                  "CREATE TABLE files ('fname' VARCHAR(255) NOT NULL, 'path' VARCHAR(255) NOT "
                  "NULL, 'flags' INTEGER NOT NULL, 'file_id' INTEGER, 'title' VARCHAR(64), "
                  "'category' VARCHAR(64), 'keywords' VARCHAR(255), 'type' CHAR(8), PRIMARY "
                  "KEY(fname, path,title))"});
    // Write-ahead mode is stored in the database file, which is why a second connection can report
    // it.
    EXPECT_EQ(Rows(dat, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_EQ(Rows(dat, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    EXPECT_EQ(Rows(dir / "data" / "Favorites" / "Library.fav",
                   "SELECT sql FROM sqlite_master WHERE name='favorites'"),
              std::vector<std::string>{
                  "CREATE TABLE favorites ('fname' VARCHAR(255), 'path' VARCHAR(255), 'flags' "
                  "INTEGER NOT NULL, 'title' VARCHAR(64), 'type' CHAR(8), "
                  "PRIMARY KEY(fname,path,title))"});
    // date_added has a default, so an insert that leaves it out gets the current date from SQLite.
    EXPECT_EQ(Rows(dir / "data" / "Favorites" / "Library.down",
                   "SELECT sql FROM sqlite_master WHERE name='recent_downloads'"),
              std::vector<std::string>{
                  "CREATE TABLE recent_downloads ('fname' VARCHAR(255), 'path' VARCHAR(255), "
                  "'flags' INTEGER NOT NULL, 'title' VARCHAR(64), 'type' CHAR(8), date_added "
                  "DATE DEFAULT current_date, PRIMARY KEY(fname,path,title))"});

    // A second connection in the same run finds the table and keeps it.
    LIBRARY_FILE_INDEX again(u"Designs");
    EXPECT_TRUE(again.Open());

    // A data folder that is not a database is refused.
    dir.write("data/Broken.dat", std::string(4096, 'z'));
    // SQLite reads a file's header when the first statement needs it, not when the connection is
    // opened. 4096 bytes of 'z' carry no such header, so Open has to run something on the file to
    // notice, and it keeps the message in error.
    LIBRARY_FILE_INDEX broken(u"Broken");
    EXPECT_FALSE(broken.Open());
    EXPECT_NE(broken.error.find("not a database"), std::string::npos) << broken.error;
}

// A row for a file in one of the program's own folders stores a placeholder such as <lib> or <pat>
// for its path, while other files keep their full folder. The test follows three rows, 11, 12 and
// 13, through insert, lookup, tag update, a move of the program and a purge.
TEST_F(IndexDatabase, PlaceholderRowsSurviveAMovedProgramFolderAndAPurge) {
    TestTree tree;
    CQZ_MivoFileEntry* library = tree.AddFolder(dir / "prog" / "Library");
    CQZ_MivoFileEntry* mine = tree.AddFolder(dir / "mine");
    IdEntry* rose = AddFile(library, dir / "prog" / "Library" / "rose.mivo", MIVO_ENTRY_DESIGN,
                            11, "Rose");
    IdEntry* tulip = AddFile(mine, dir / "mine" / "tulip.mivo", MIVO_ENTRY_DESIGN, 12, "Tulip");
    IdEntry* pattern = AddFile(tree.AddFolder(dir / "prog" / "Patterns"),
                               dir / "prog" / "Patterns" / "dots.mivopat",
                               MIVO_ENTRY_PATTERN_CONTAINER, 13, "Dots");

    LIBRARY_FILE_INDEX index(u"Designs");
    ASSERT_TRUE(index.Open());
    // The second argument reaches the flags column unchanged: 0x02 is read back as 2, 0 as 0 and
    // 0x04 as 4.
    ASSERT_TRUE(index.Insert(rose, 0x02));
    ASSERT_TRUE(index.Insert(tulip, 0));
    ASSERT_TRUE(index.Insert(pattern, 0x04));
    // After the insert the entry itself tells which form its row has: 1 for rose under the program
    // folder, 0 for tulip under a user's folder.
    EXPECT_EQ(rose->placeholder, 1);
    EXPECT_EQ(tulip->placeholder, 0);
    EXPECT_EQ(Rows(dir / "data" / "Designs.dat",
                   "SELECT fname,path,flags,file_id,title,type FROM files ORDER BY file_id"),
              (std::vector<std::string>{"rose.mivo|<lib>|2|11|Rose|mivo",
                                        "tulip.mivo|" + (dir / "mine").string() + "|0|12|Tulip|mivo",
                                        "dots.mivopat|<pat>|4|13|Dots|mivopat"}));

    // Lookups by path bind the placeholder of the program's own folders.
    EXPECT_EQ(index.FindByPath(PathOf(dir / "prog" / "Library" / "rose.mivo"), &tree), rose);
    EXPECT_EQ(index.FindByPath(PathOf(dir / "mine" / "tulip.mivo"), &tree), tulip);
    EXPECT_EQ(index.FindByPath(PathOf(dir / "mine" / "none.mivo"), &tree), nullptr);
    EXPECT_EQ(index.FindById(11, &tree), rose);
    // An IdEntry starts with id 0, so 0 is what an entry without an id of its own reports. Looking
    // it up must give null and not some entry.
    EXPECT_EQ(index.FindById(0, &tree), nullptr);

    // Tags and removal match the stored placeholder form.
    rose->title = CQZ_String(u"Red Rose");
    // The row still says Rose when the entry already says Red Rose, so UpdateTags cannot find it
    // by the entry's new title. The two keywords end up in one column, joined by a space.
    rose->category = CQZ_String(u"Flowers");
    rose->AddKeyword(new CQZ_String(u"red"));
    rose->AddKeyword(new CQZ_String(u"bloom"));
    EXPECT_TRUE(index.UpdateTags(rose));
    EXPECT_EQ(Rows(dir / "data" / "Designs.dat",
                   "SELECT title,category,keywords FROM files WHERE file_id=11"),
              std::vector<std::string>{"Red Rose|Flowers|red bloom"});

    // The program moves; a user's file vanishes.
    fs::rename(dir / "prog", dir / "moved");
    // <lib> and <pat> are resolved through the folder table. If it still named the old folder, the
    // purge would take rose and dots for missing and drop rows 11 and 13 as well.
    SetProgram(dir / "moved");
    fs::remove(dir / "mine" / "tulip.mivo");
    ASSERT_TRUE(index.PurgeMissingFiles(INDEX_TYPE_DESIGN));
    EXPECT_EQ(Rows(dir / "data" / "Designs.dat", "SELECT file_id FROM files ORDER BY file_id"),
              (std::vector<std::string>{"11", "13"}));

    // This tree has no folders, so the row cannot lead to an entry that exists already and a new
    // one is made. Its path comes from <lib> and the moved program folder.
    TestTree moved;
    CQZ_MivoFileEntry* found =
        CreateLibraryEntryFromRow("rose.mivo", "<lib>", "Red Rose", 2, &moved, true);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->path.GetPath(), PathOf(dir / "moved" / "Library" / "rose.mivo").GetPath());
    delete found;  // no folder of the tree took it

    // The entry's own path still names the old prog folder, which is gone, so the match cannot
    // rest on that path lying inside the present program folder.
    EXPECT_TRUE(index.Remove(rose));
    EXPECT_EQ(Rows(dir / "data" / "Designs.dat", "SELECT file_id FROM files"),
              std::vector<std::string>{"13"});
}

TEST_F(IndexDatabase, TypeWordsTellDesignKindsApartAndSelectRows) {
    TestTree tree;
    CQZ_MivoFileEntry* mine = tree.AddFolder(dir / "mine");
    // The file on disk is a single byte, there so that the later purge finds it. The design's
    // content comes from the container built in memory and given to SetContent.
    auto makeDesign = [&](const char* name, std::uint32_t contentId, std::uint32_t protection) {
        dir.write(std::string("mine/") + name, "x");
        auto* container = new CQZ_MivoDigiFile;
        container->contentId = contentId;
        container->protectionFlags = protection;
        container->SetHeaderTag(container_test::NewHeader(name));
        auto* contents = new CQZ_MivoDigiFile_TagContents;
        contents->SetDesign(container_test::NewTwoShapeDesign(name));
        container->SetContentsTag(contents);
        auto* design = new CQZ_MivoFileEntryMivo;
        // EXPECT is needed here because the lambda returns a value, and a failing ASSERT returns
        // without one.
        EXPECT_TRUE(design->SetContent(container, PathOf(dir / "mine" / name)));
        mine->AddChild(design, 0);
        return design;
    };
    // The set is shared by the whole process and can be created once. If an earlier test made it,
    // the create call gives null and the existing set is fetched.
    LIBRARY_DB_LIST* list = CreateLibraryDbList();
    if (list == nullptr) list = FindLibraryDbList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(CreateLibraryDbList(), nullptr);
    EXPECT_EQ(list->indexes[LIBRARY_DB_MONOGRAM_TEXT].name.ToUtf8String(), "MonogramText");
    ASSERT_TRUE(list->OpenAll());
    // OpenAll reports success although this slot stays without a connection, so code that walks
    // the indexes has to expect a null database.
    EXPECT_EQ(list->indexes[LIBRARY_DB_PENNAFOLD].database, nullptr);

    LIBRARY_FILE_INDEX& designs = list->Index(LIBRARY_DB_DESIGNS);
    ASSERT_TRUE(designs.DeleteAll());
    ASSERT_TRUE(designs.Insert(makeDesign("plain.mivo", 21, 0), 0));
    ASSERT_TRUE(designs.Insert(makeDesign("second.mivo2", 22, 0x100), 0));
    // The font folder gets a title but no path. Its row takes the title as fname and leaves the
    // path empty.
    auto* font = new CQZ_MivoFileEntryFolderFont;
    font->title = CQZ_String(u"Garden Script");
    tree.root.AddChild(font, 0);
    ASSERT_TRUE(list->Index(LIBRARY_DB_FONTS).DeleteAll());
    ASSERT_TRUE(list->Index(LIBRARY_DB_FONTS).Insert(font, 0));
    EXPECT_EQ(Rows(dir / "data" / "Fonts.dat", "SELECT fname,path,type FROM files"),
              std::vector<std::string>{"Garden Script||mivofont"});

    struct Case {
        std::uint32_t flags;
        std::vector<std::int32_t> ids;
        bool result;
    };
    // The ids are compared in order. 21 was inserted before 22, yet asking for both types lists 22
    // first, so the result does not follow the order of insertion.
    const Case cases[] = {
        {INDEX_TYPE_DESIGN, {21}, true},
        {INDEX_TYPE_DESIGN2, {22}, true},
        {INDEX_TYPE_DESIGN | INDEX_TYPE_DESIGN2, {22, 21}, true},
        // The second patterns list selects no row, and no longer fails.
        {INDEX_TYPE_PATTERN_SECOND | INDEX_TYPE_DESIGN, {21}, true},
    };
    for (const Case& c : cases) {
        std::vector<std::int32_t> ids;
        EXPECT_EQ(list->ListIdsByType(ids, c.flags), c.result) << c.flags;
        EXPECT_EQ(ids, c.ids) << c.flags;
    }
    std::vector<std::int32_t> ids;
    EXPECT_TRUE(list->Index(LIBRARY_DB_PATTERNS).ListIdsByType(ids, INDEX_TYPE_PATTERN_SECOND));
    // Both design files exist on disk, so the purge must succeed and leave the count at 2, also
    // with the second patterns flag set.
    EXPECT_TRUE(list->PurgeMissingFiles(INDEX_TYPE_DESIGN | INDEX_TYPE_PATTERN_SECOND));
    EXPECT_EQ(Rows(dir / "data" / "Designs.dat", "SELECT count(*) FROM files"),
              std::vector<std::string>{"2"});
    // Leaves the set's connections pointing at this test's folder closed.
    for (LIBRARY_FILE_INDEX& index : list->indexes) {
        // sqlite3_close_v2 does nothing on null, so the slot that was not opened needs no check.
        // The pointer is cleared because the set outlives this test, and another close of the same
        // connection would act on freed memory.
        sqlite3_close_v2(index.database);
        index.database = nullptr;
    }
}

// The word star, in any case, hits Star and BIG STAR by title and Moon by its keyword stars, and
// misses Sun. Moon is inserted first but must come last, so insertion order alone cannot pass.
TEST_F(IndexDatabase, SearchListsTitleMatchesFirstAndRefersToTheTree) {
    TestTree tree;
    CQZ_MivoFileEntry* mine = tree.AddFolder(dir / "mine");
    LIBRARY_FILE_INDEX index(u"Designs");
    ASSERT_TRUE(index.Open());
    IdEntry* moon = AddFile(mine, dir / "mine" / "moon.svg", MIVO_ENTRY_SVG, 0, "Moon");
    moon->AddKeyword(new CQZ_String(u"stars"));
    ASSERT_TRUE(index.Insert(moon, 0));
    ASSERT_TRUE(index.Insert(AddFile(mine, dir / "mine" / "a.svg", MIVO_ENTRY_SVG, 0, "Star"), 0));
    ASSERT_TRUE(index.Insert(AddFile(mine, dir / "mine" / "b.svg", MIVO_ENTRY_SVG, 0, "Sun"), 0));
    ASSERT_TRUE(
        index.Insert(AddFile(mine, dir / "mine" / "c.svg", MIVO_ENTRY_SVG, 0, "BIG STAR"), 0));

    std::unique_ptr<CQZ_MivoFileEntry> results(index.Search(CQZ_String(u"star"), &tree));
    ASSERT_NE(results, nullptr);
    std::vector<std::string> titles;
    for (CQZ_MivoFileEntry* entry : results->Files()) {
        titles.push_back(entry->title.ToUtf8String());
        // The result node lists entries of the tree without taking them over: their parent is
        // still the folder.
        EXPECT_EQ(entry->Parent(), mine);
    }
    ASSERT_EQ(titles.size(), 3u);
    // The order of the two title matches is left open; what is checked is that the keyword match
    // follows them.
    EXPECT_EQ(titles[2], "Moon");
    // A count of 0 means that each hit was found in the tree and CreateEntryForFile was not
    // called.
    EXPECT_EQ(tree.made, 0);
    // This empties the result node but keeps the entries, which still belong to the folder. It has
    // to happen before the unique_ptr destroys the node.
    results->ClearChildren(ENTRY_CLEAR_FILES | ENTRY_CLEAR_KEEP_ENTRIES);

    // A percent sign acts as a wildcard.
    std::unique_ptr<CQZ_MivoFileEntry> all(index.Search(CQZ_String(u"%"), &tree));
    EXPECT_EQ(all->Files().size(), 4u);
    all->ClearChildren(ENTRY_CLEAR_FILES | ENTRY_CLEAR_KEEP_ENTRIES);

    EXPECT_EQ(index.FindByTitle(CQZ_String(u"Sun"), nullptr, &tree)->path.GetFileName(),
              u"b.svg");
    const CQZ_String wrongName(u"x.svg");
    // The second argument narrows the search to a file name, and null leaves the title to decide
    // alone. Sun is in b.svg, so asking for x.svg finds nothing.
    EXPECT_EQ(index.FindByTitle(CQZ_String(u"Sun"), &wrongName, &tree), nullptr);
}

TEST_F(IndexDatabase, WritesReportAStepThatFails) {
    TestTree tree;
    CQZ_MivoFileEntry* mine = tree.AddFolder(dir / "mine");
    IdEntry* moon = AddFile(mine, dir / "mine" / "moon.svg", MIVO_ENTRY_SVG, 5, "Moon");
    LIBRARY_FILE_INDEX index(u"Designs");
    ASSERT_TRUE(index.Open());
    LIBRARY_LIST_INDEX favorites(u"Library"), recent(u"Library");
    ASSERT_TRUE(favorites.OpenFavorites());
    ASSERT_TRUE(recent.OpenRecentDownloads());
    // With query_only set, SQLite still prepares a write but refuses it when it is stepped, which
    // is the failure wanted here. The setting belongs to one connection, so each of the three
    // needs it.
    for (sqlite3* db : {index.database, favorites.database, recent.database})
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA query_only = 1", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(index.Insert(moon, 0));
    EXPECT_FALSE(index.UpdateTags(moon));
    EXPECT_FALSE(favorites.AddFavorite(moon));
    EXPECT_FALSE(recent.AddRecentDownload(moon));
    EXPECT_FALSE(index.Insert(nullptr, 0));
    // An empty list of ids leaves nothing to write, so this succeeds even on a connection that
    // refuses writes.
    EXPECT_TRUE(index.DeleteById({}));

    // An index that was not opened has no connection, and its writes must answer false.
    LIBRARY_FILE_INDEX closed(u"Never");
    EXPECT_FALSE(closed.Insert(moon, 0));
    EXPECT_FALSE(closed.DeleteAll());
}

TEST_F(IndexDatabase, ListsRebuildTheirEntriesAndDropRowsOfVanishedFiles) {
    TestTree tree;
    CQZ_MivoFileEntry* library = tree.AddFolder(dir / "prog" / "Library");
    CQZ_MivoFileEntry* mine = tree.AddFolder(dir / "mine");
    IdEntry* rose = AddFile(library, dir / "prog" / "Library" / "rose.mivo", MIVO_ENTRY_DESIGN,
                            1, "Rose");
    // No file index has seen rose in this test, so the flag is set by hand. The lists rely on it
    // to store <lib> in place of the full folder.
    rose->placeholder = 1;
    IdEntry* moon = AddFile(mine, dir / "mine" / "moon.svg", MIVO_ENTRY_SVG, 0, "Moon");
    IdEntry* gone = AddFile(mine, dir / "mine" / "gone.svg", MIVO_ENTRY_SVG, 0, "Gone");

    LIBRARY_LIST_INDEX favorites(u"Library"), recent(u"Library");
    ASSERT_TRUE(favorites.OpenFavorites());
    ASSERT_TRUE(recent.OpenRecentDownloads());
    for (IdEntry* entry : {rose, moon, gone}) {
        ASSERT_TRUE(favorites.AddFavorite(entry));
        ASSERT_TRUE(recent.AddRecentDownload(entry));
    }
    EXPECT_EQ(Rows(dir / "data" / "Favorites" / "Library.fav",
                   "SELECT fname,path,flags,type FROM favorites WHERE title='Rose'"),
              std::vector<std::string>{"rose.mivo|<lib>|0|mivo"});
    // The file goes after its rows were added. Loading a list is what drops such a row, so
    // favourites shrink to 2 on their load while Gone stays in the downloads until theirs.
    fs::remove(dir / "mine" / "gone.svg");

    std::vector<CQZ_MivoFileEntry*> entries;
    ASSERT_TRUE(favorites.LoadFavorites(entries, &tree));
    EXPECT_EQ(entries.size(), 2u);
    EXPECT_NE(std::find(entries.begin(), entries.end(), rose), entries.end());
    EXPECT_EQ(Rows(dir / "data" / "Favorites" / "Library.fav", "SELECT count(*) FROM favorites"),
              std::vector<std::string>{"2"});

    // Removing by entry matches the placeholder rows in both lists.
    EXPECT_TRUE(favorites.RemoveFavorite(rose));
    EXPECT_TRUE(recent.RemoveRecentDownload(rose));
    EXPECT_EQ(Rows(dir / "data" / "Favorites" / "Library.down",
                   "SELECT title FROM recent_downloads ORDER BY title"),
              (std::vector<std::string>{"Gone", "Moon"}));
    // The vector still holds rose and moon from the favourites. The result is moon alone, so
    // loading replaces the old content and does not append to it.
    ASSERT_TRUE(recent.LoadRecentDownloads(entries, &tree));
    EXPECT_EQ(entries, std::vector<CQZ_MivoFileEntry*>{moon});
    EXPECT_FALSE(favorites.DeleteFavoriteRow(nullptr, "", ""));
}

// A file the tree does not hold yet gets its entry made, which indexes it
// again: the lookup still ends, with that one entry.
TEST_F(IndexDatabase, FindByPathOfAFileOutsideTheTreeMakesItsEntryOnce) {
    LIBRARY_FILE_INDEX index(u"Mats");
    ASSERT_TRUE(index.Open());
    CQZ_MivoMyLibraryManager_Canvas manager(nullptr);
    manager.fileIndex = &index;
    fs::create_directories(dir / "mats");
    const fs::path file = entry_test::WriteMatTemplate(dir / "mats" / "cards.mivomat", "Cards", false);
    {
        // The row is written through an entry that ends with this block. The index then knows the
        // file while the manager has no entry for it, which forces the lookup to make one.
        CQZ_MivoFileEntryMivoCanvas indexed;
        ASSERT_TRUE(indexed.LoadFromFile(PathOf(file), 1, nullptr));
        ASSERT_TRUE(index.Insert(&indexed, 0));
    }
    CQZ_MivoFileEntry* found = index.FindByPath(PathOf(file), &manager);
    ASSERT_NE(found, nullptr);
    // Outside every folder of the manager, the entry is the caller's.
    std::unique_ptr<CQZ_MivoFileEntry> outside(found->Parent() == nullptr ? found : nullptr);
    EXPECT_EQ(found->title.ToWString(), u"Cards");
    // Making the entry indexes the file a second time, and the count of 1 shows that this left no
    // duplicate row.
    EXPECT_EQ(Rows(dir / "data" / "Mats.dat", "SELECT count(*) FROM files"),
              std::vector<std::string>{"1"});
    // The index is a local of this test, lent to the manager, so the pointer is taken back before
    // the manager is destroyed.
    manager.fileIndex = nullptr;
}

}  // namespace
