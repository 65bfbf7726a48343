// The library managers over a fixture tree: the folders and entries each
// builds, the rows it indexes, shortcuts (also to an ancestor and to a
// deleted folder) and the re-filing of downloads.
#include <sys/stat.h>

#include <algorithm>

#include "foundation/files/app_folders.h"
#include "raster/media/media_importer_registry.h"
#include "foundation/files/program_folders.h"
#include "library/container/digi_bundle.h"
#include "library/entries/entry_fixtures.h"
#include "library/index/index_fixture.h"
#include "library/index/library_db_list.h"
#include "library/managers/library_managers.h"

using namespace index_test;
using namespace entry_test;
namespace fs = std::filesystem;

namespace {

// The order of the entries is kept, so comparing the titles also checks how a folder sorts its
// children.
std::vector<std::string> Titles(const std::vector<CQZ_MivoFileEntry*>& entries) {
    std::vector<std::string> titles;
    for (const CQZ_MivoFileEntry* entry : entries) titles.push_back(entry->title.ToUtf8String());
    return titles;
}

// Adds the user's folders to the private program and data folders of IndexTest. The inherited
// TearDown puts the whole folder table back, so the paths set here need no clean-up of their own.
class LibraryManagers : public IndexTest {
protected:
    void SetUp() override {
        IndexTest::SetUp();
        // The importers are registered for the whole process, so they are installed by the first
        // test that finds none.
        if (FindMediaImporterRegistry() == nullptr) {
            ASSERT_TRUE(InstallMediaImporters());
        }
        ASSERT_TRUE(CreateProgramTempFolder());
        APP_FOLDERS& folders = GetAppFolders();
        const struct {
            int index;
            const char* name;
        } kUser[] = {{APP_FOLDER_MY_DESIGNS, "My Designs"},
                     {APP_FOLDER_MY_PATTERNS, "My Patterns"},
                     {APP_FOLDER_MY_MATS, "My Mats"},
                     {APP_FOLDER_MY_PROJECTS, "My Projects"},
                     {APP_FOLDER_DESIGN_DOWNLOADS, "Design Downloads"},
                     {APP_FOLDER_PATTERN_DOWNLOADS, "Pattern Downloads"}};
        for (const auto& folder : kUser) {
            fs::create_directories(dir / "user" / folder.name);
            folders.folders[folder.index] = PathOf(dir / "user" / folder.name);
        }
        // Each test's indexes live in its own data folder.
        if (LIBRARY_DB_LIST* list = FindLibraryDbList()) {
            for (LIBRARY_FILE_INDEX& index : list->indexes) {
                // The index set lives on between tests, and its connections may still point into
                // the folder of an earlier one. Closing and clearing them lets the next Open start
                // on this test's files; closing a null connection does nothing.
                sqlite3_close_v2(index.database);
                index.database = nullptr;
            }
        }
    }
    // Writes a bundle whose first part holds just a header with the set's title, followed by one
    // design for each name. For {"Circle", "Star"} the parts are head0, part1.mivo and part2.mivo.
    // The numbers start again with each call, so a later bundle overwrites these loose files,
    // which are no longer needed once the bundle is written.
    fs::path Bundle(const fs::path& file, const char* setTitle,
                    std::initializer_list<const char*> parts) {
        CQZ_MivoDigiBundle bundle;
        int n = 0;
        EXPECT_TRUE(bundle.AddPart(
            PathOf(WriteHeaderOnlyContainer(dir / ("head" + std::to_string(n)), setTitle))));
        for (const char* part : parts) {
            EXPECT_TRUE(bundle.AddPart(PathOf(
                WriteDesignContainer(dir / ("part" + std::to_string(++n) + ".mivo"), part))));
        }
        EXPECT_TRUE(bundle.Write(PathOf(file), 0));
        return file;
    }
    // Files written with the same non-zero contentId count as copies of one pattern. The download
    // tests use 77 for that; the default 0 gives no id.
    fs::path Pattern(const fs::path& file, const char* title, std::uint32_t contentId = 0) {
        CQZ_MivoDigiPattern container;
        container.contentType = DIGI_CONTENT_PATTERN;
        container.contentId = contentId;
        container.SetHeaderTag(container_test::NewHeader(title));
        auto* pattern = new CQZ_MivoDigiFile_TagContentPattern;
        EXPECT_TRUE(pattern->SetImage(PathOf(WritePicture(dir / "tile.png", 40, 40))));
        container.SetContentPatternTag(pattern);
        return WriteBytes(file, container_test::ToBytes(container));
    }
    std::vector<std::string> DesignRows() {
        return Rows(dir / "data" / "Designs.dat",
                    "SELECT fname,path,flags,title,type FROM files ORDER BY title");
    }
};

TEST_F(LibraryManagers, DesignsTreeIndexesBundlesAndSvgAndShowsOnlyLiveShortcuts) {
    Bundle(dir / "prog" / "Library" / "shapes.mivo", "Basic Shapes", {"Circle", "Star"});
    // The content is not valid compressed data, yet the file is listed and indexed under its file
    // name, so the scan does not depend on unpacking it.
    dir.write("prog/Library/wave.svgz", "not really compressed");
    const fs::path mine = dir / "user" / "My Designs";
    fs::create_directories(mine / "b" / "inner");
    fs::create_directories(mine / "A");
    fs::create_directories(dir / "gone");
    // A scan that followed this link freely would go through b/loop/b/loop without end.
    fs::create_symlink(mine, mine / "b" / "loop");  // an ancestor
    // The target must exist now and is removed on the next line, which leaves a link that leads
    // nowhere. The designs manager leaves such a link out of the tree.
    fs::create_symlink(dir / "gone", mine / "dead");
    fs::remove(dir / "gone");

    CQZ_MivoMyLibraryManager_MyLibrary designs(nullptr);
    ASSERT_TRUE(designs.Open());
    EXPECT_EQ(Titles(designs.root->Folders()),
              (std::vector<std::string>{"Favorites", "MIVO Library", "My Library",
                                        "Design Downloads"}));
    ASSERT_NE(designs.basicShapes, nullptr);
    // The bundle turns into a folder with one entry for each of its two designs. It is therefore
    // not counted among the library's own files, where the SVG is the single one.
    EXPECT_EQ(designs.basicShapes->Files().size(), 2u);
    EXPECT_EQ(designs.productLibrary->Files().size(), 1u);  // the SVG
    EXPECT_EQ(Titles(designs.userFolder->Folders()), (std::vector<std::string>{"A", "b"}));
    CQZ_MivoFileEntry* b = designs.userFolder->Folders()[1];
    EXPECT_EQ(Titles(b->Folders()), (std::vector<std::string>{"inner", "loop"}));
    // The link to the ancestor is shown once; its scan stops there.
    EXPECT_TRUE(b->Folders()[1]->Folders().empty());

    // Circle and Star share fname and path and are told apart by title alone. Parts of a bundle
    // carry flags 3, a single file 0. The SVG keeps its full folder although it lies in the
    // program's Library, and its type word is svg for svgz too.
    EXPECT_EQ(DesignRows(), (std::vector<std::string>{
                                "shapes.mivo|<lib>|3|Circle|mivo",
                                "shapes.mivo|<lib>|3|Star|mivo",
                                "wave.svgz|" + (dir / "prog" / "Library").string() + "|0|wave|svg",
                            }));

    // A user's bundle keeps its own folder in the index.
    Bundle(mine / "A" / "mine.mivo", "Mine", {"Moon"});
    std::unique_ptr<CQZ_MivoFileEntry> entry(
        designs.CreateEntryForFile(PathOf(mine / "A" / "mine.mivo"), 0, 0));
    ASSERT_NE(entry, nullptr);
    // Creating the entry also wrote its row. The flags are 3 as for any part of a bundle here, but
    // the path is the user's folder and not a placeholder.
    EXPECT_EQ(Rows(dir / "data" / "Designs.dat", "SELECT path,flags FROM files WHERE title='Moon'"),
              std::vector<std::string>{(mine / "A").string() + "|3"});
    EXPECT_EQ(designs.CreateEntryForFile(PathOf(dir / "tile.png"), 0, 0), nullptr);

    // The row of a part finds the part in the tree again.
    LIBRARY_FILE_INDEX* index = designs.fileIndex;
    // Circle has the same file name and path, so the title has to pick the right part, and the
    // entry returned is the very one in the tree.
    EXPECT_EQ(index->FindByTitle(CQZ_String(u"Star"), nullptr, &designs),
              designs.basicShapes->Files()[1]);

    // Favourites: loading twice shows each once; removing the entry drops it.
    CQZ_MivoFileEntry* circle = designs.basicShapes->Files()[0];
    ASSERT_TRUE(designs.favoritesList.AddFavorite(circle));
    designs.LoadFavoritesFolder();
    designs.LoadFavoritesFolder();
    // The favourites folder shows the same object that the shapes folder holds, not a copy of it.
    EXPECT_EQ(designs.favorites->Files(), std::vector<CQZ_MivoFileEntry*>{circle});
    EXPECT_TRUE(designs.RemoveEntry(circle));
    EXPECT_EQ(Rows(dir / "data" / "Favorites" / "Library.fav", "SELECT count(*) FROM favorites"),
              std::vector<std::string>{"0"});
}

// Opening the manager shows just the subfolders of the downloads; the files in them are read when
// the folder is loaded. The block ends the first manager before the folder is deleted and a second
// one opens without it.
TEST_F(LibraryManagers, DownloadedDesignsShowInTheirOwnFolderThatCannotBeDeleted) {
    const fs::path downloads = dir / "user" / "Design Downloads";
    fs::create_directories(downloads / "Spring (Anna)");
    {
        // The store sends its designs as bundles, or one design alone.
        Bundle(downloads / "Summer.mivo", "Summer", {"Sun"});
        WriteDesignContainer(downloads / "Rose.mivo", "Rose");
        CQZ_MivoMyLibraryManager_MyLibrary designs(nullptr);
        ASSERT_TRUE(designs.Open());
        CQZ_MivoFileEntry* folder = designs.furtherLast;
        ASSERT_NE(folder, nullptr);
        EXPECT_EQ(folder->title.ToUtf8String(), "Design Downloads");
        EXPECT_EQ(folder->path.GetPath(), PathOf(downloads).GetPath());
        // Kept like "My Library": the folder pane offers no delete for it.
        EXPECT_EQ(folder->subKind, MIVO_FOLDER_MY_LIBRARY);
        // Summer.mivo and Rose.mivo are on disk already but do not show yet.
        EXPECT_EQ(Titles(folder->Folders()), std::vector<std::string>{"Spring (Anna)"});
        // Its designs are listed, and indexed, when it is shown.
        ASSERT_TRUE(designs.LoadFolderFiles(folder->path, folder));
        // Loading turns the bundle into a folder beside the real one, while the single design
        // becomes a file entry of the downloads folder.
        EXPECT_EQ(Titles(folder->Folders()),
                  (std::vector<std::string>{"Spring (Anna)", "Summer"}));
        EXPECT_EQ(Rows(dir / "data" / "Designs.dat", "SELECT title FROM files WHERE title='Sun'"),
                  std::vector<std::string>{"Sun"});
        // The single design is an entry of the folder itself, with its design.
        ASSERT_EQ(Titles(folder->Files()), std::vector<std::string>{"Rose"});
        CQZ_MivoFileEntry* rose = folder->Files()[0];
        EXPECT_EQ(rose->kind, MIVO_ENTRY_DESIGN);
        EXPECT_NE(rose->GetContent(&designs), nullptr);
        // A design in a file of its own is indexed with flags 0 and its full folder, unlike the
        // parts of a bundle.
        EXPECT_EQ(Rows(dir / "data" / "Designs.dat",
                       "SELECT fname,path,flags FROM files WHERE title='Rose'"),
                  std::vector<std::string>{"Rose.mivo|" + downloads.string() + "|0"});
    }

    // Without the folder on disk there is nothing to show.
    fs::remove_all(downloads);
    // The folder table still names the downloads path, so it is the missing directory alone that
    // leaves the pointer null. Open must succeed all the same.
    CQZ_MivoMyLibraryManager_MyLibrary without(nullptr);
    ASSERT_TRUE(without.Open());
    EXPECT_EQ(without.furtherLast, nullptr);
}

TEST_F(LibraryManagers, RescanIndexesTheProgramsFoldersThroughLinksOnce) {
    fs::create_directories(dir / "prog" / "Library" / "deep");
    Bundle(dir / "prog" / "Library" / "deep" / "set.mivo", "Set", {"Leaf"});
    // Through this link the same bundle can also be reached as deep/up/deep/set.mivo. The path is
    // part of the row's key, so following the link would add a second row for the file.
    fs::create_symlink(dir / "prog" / "Library", dir / "prog" / "Library" / "deep" / "up");
    CQZ_MivoMyLibraryManager_MyLibrary designs(nullptr);
    ASSERT_TRUE(designs.Open());
    // Opening the manager may have indexed files already. The table is emptied so that the rows
    // checked below come from the rescan.
    ASSERT_TRUE(designs.fileIndex->DeleteAll());
    EXPECT_TRUE(designs.RescanLibrary());
    // The bundle lies in a subfolder, so its row keeps the full path; <lib> was used for a bundle
    // directly in Library.
    EXPECT_EQ(Rows(dir / "data" / "Designs.dat", "SELECT fname,path,flags,title FROM files"),
              std::vector<std::string>{"set.mivo|" + (dir / "prog" / "Library" / "deep").string() +
                                       "|3|Leaf"});
    EXPECT_FALSE(designs.IndexFolder(PathOf(dir / "nowhere"), true));
}

TEST_F(LibraryManagers, PatternsMatTemplatesAndProjectsTakeTheirOwnFiles) {
    // The upper-case extension is accepted. The index keeps the file name as written but stores
    // the type word in lower case.
    Pattern(dir / "prog" / "Patterns" / "DOTS.MIVOPAT", "Dots");
    WritePicture(dir / "prog" / "Patterns" / "plain.png", 20, 20);
    fs::create_directories(dir / "gone");
    // The patterns manager shows a link that leads nowhere as a folder, while the designs manager
    // hides it.
    fs::create_symlink(dir / "gone", dir / "user" / "My Patterns" / "dead");
    fs::remove(dir / "gone");

    CQZ_MivoMyLibraryManager_Patterns patterns(nullptr);
    ASSERT_TRUE(patterns.Open());
    EXPECT_EQ(Titles(patterns.productLibrary->Files()), std::vector<std::string>{"Dots"});
    EXPECT_EQ(Titles(patterns.userFolder->Folders()), std::vector<std::string>{"dead"});
    EXPECT_EQ(Rows(dir / "data" / "Patterns.dat", "SELECT fname,path,flags,type FROM files"),
              std::vector<std::string>{"DOTS.MIVOPAT|<pat>|4|mivopat"});

    CQZ_MivoDigiBundleCanvas mats;
    ASSERT_TRUE(mats.AddPart(PathOf(WriteMatTemplate(dir / "a.mivomat", "First", false))));
    ASSERT_TRUE(mats.AddPart(PathOf(WriteMatTemplate(dir / "b.mivomat", "Second", false))));
    ASSERT_TRUE(mats.Write(PathOf(dir / "prog" / "Mats" / "cards.mivomat"), 0));
    CQZ_MivoMyLibraryManager_Canvas canvas(nullptr);
    ASSERT_TRUE(canvas.Open());
    // Two templates in one file make one folder and two rows, which share the path <mat> and
    // differ by title.
    ASSERT_EQ(canvas.productLibrary->Folders().size(), 1u);
    EXPECT_EQ(Rows(dir / "data" / "Mats.dat", "SELECT path,flags,title,type FROM files ORDER BY title"),
              (std::vector<std::string>{"<mat>|11|First|mivomat", "<mat>|11|Second|mivomat"}));

    const fs::path projects = dir / "user" / "My Projects";
    // Fifteen extensions are tried and fourteen are taken; mesk7 is the one refused. All accepted
    // files are indexed with the type word mesk, whatever their extension. They share the title P
    // too, so their names keep the rows apart.
    const char* kExtensions[] = {"mesk",  "drvq4",  "fnp4",  "fns4",  "drvq5",
                                 "qndl",  "fnp5",   "fns5",  "orvane", "mesk6",
                                 "mesk5", "mesk4",  "mesk3", "mesk2", "mesk7"};
    for (const char* extension : kExtensions)
        WriteProject(dir, std::string("user/My Projects/p.") + extension, "title=\"P\"");
    CQZ_MivoMyLibraryManager_Projects manager(nullptr);
    ASSERT_TRUE(manager.Open());
    ASSERT_TRUE(manager.LoadFolderFiles(PathOf(projects), manager.userFolder));
    std::vector<std::string> names;
    for (CQZ_MivoFileEntry* entry : manager.userFolder->Files())
        names.push_back(CQZ_String(entry->path.GetFileName()).ToUtf8String());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names.size(), 14u);
    EXPECT_EQ(std::count(names.begin(), names.end(), "p.mesk7"), 0);
    EXPECT_EQ(Rows(dir / "data" / "Projects.dat", "SELECT count(*) FROM files WHERE type='mesk'"),
              std::vector<std::string>{"14"});
}

// Files with the same content id are treated differently by place. A copy in another user folder
// stays a file of its own, whereas a file arriving in the downloads folder takes over the path,
// the row and the favourite of the older one.
TEST_F(LibraryManagers, DownloadsReplaceTheirOlderCopyByRenameOnly) {
    const fs::path mine = dir / "user" / "My Patterns";
    const fs::path downloads = dir / "user" / "Pattern Downloads";
    Pattern(mine / "old.mivopat", "Old", 77);
    CQZ_MivoMyLibraryManager_Patterns patterns(nullptr);
    ASSERT_TRUE(patterns.Open());
    // Loading the folder creates the old entry and its row, which the download must find and
    // replace later. The favourite added next has to move over as well.
    ASSERT_TRUE(patterns.LoadFolderFiles(PathOf(mine), patterns.userFolder));
    CQZ_MivoFileEntry* old = patterns.userFolder->Files().at(0);
    ASSERT_TRUE(patterns.favoritesList.AddFavorite(old));
    patterns.LoadFavoritesFolder();

    // A copy in another user folder is a file of its own.
    fs::create_directories(mine / "copies");
    Pattern(mine / "copies" / "copy.mivopat", "Copy", 77);
    std::unique_ptr<CQZ_MivoFileEntry> copy(
        patterns.CreateEntryForFile(PathOf(mine / "copies" / "copy.mivopat"), 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(fs::exists(mine / "old.mivopat"));
    EXPECT_TRUE(fs::exists(mine / "copies" / "copy.mivopat"));
    // The query for id 77 below expects a single row, so the copy's entry is taken out before the
    // download arrives.
    patterns.RemoveEntry(copy.get());

    // The download takes the old file's place by rename.
    Pattern(downloads / "new.mivopat", "New", 77);
    CQZ_MivoFileEntry* fresh = patterns.CreateEntryForFile(PathOf(downloads / "new.mivopat"), 0, 0);
    ASSERT_NE(fresh, nullptr);
    // No folder of the manager holds the new entry, as the empty user folder below shows, so the
    // test has to delete it.
    std::unique_ptr<CQZ_MivoFileEntry> owned(fresh);
    EXPECT_FALSE(fs::exists(downloads / "new.mivopat"));
    EXPECT_EQ(testing_support::readFile(mine / "old.mivopat").empty(), false);
    // The new content now lies under the old file's name: new.mivopat is gone from the downloads,
    // and old.mivopat carries the title New.
    EXPECT_EQ(fresh->path.GetPath(), PathOf(mine / "old.mivopat").GetPath());
    EXPECT_EQ(fresh->title.ToUtf8String(), "New");
    EXPECT_TRUE(patterns.userFolder->Files().empty());  // the old entry is gone
    // The favourite follows the replacement: the folder points to the new entry, and the stored
    // row has the new title.
    EXPECT_EQ(patterns.favorites->Files(), std::vector<CQZ_MivoFileEntry*>{fresh});
    EXPECT_EQ(Rows(dir / "data" / "Patterns.dat", "SELECT title FROM files WHERE file_id=77"),
              std::vector<std::string>{"New"});
    EXPECT_EQ(Rows(dir / "data" / "Favorites" / "Patterns.fav", "SELECT title FROM favorites"),
              std::vector<std::string>{"New"});
    // The manager was declared before owned and so outlives it. Without this its favourites folder
    // would keep a pointer to the deleted entry.
    patterns.favorites->ClearChildren(ENTRY_CLEAR_FILES);
}

// Root moves into any folder, so the download is filed by nobody in a child
// process, over indexes of its own.
TEST_F(LibraryManagers, AFailingMoveKeepsBothFiles) {
    const fs::path mine = dir / "user" / "My Patterns";
    const fs::path downloads = dir / "user" / "Pattern Downloads";
    Pattern(mine / "old.mivopat", "Old", 77);
    Pattern(downloads / "new.mivopat", "New", 77);
    fs::create_directories(dir / "childdata" / "Favorites");
    // The child gives up root, so it needs write access to the places it works in. Moving a file
    // out of the downloads also needs write access to that folder, and with it granted the move
    // can fail at its target alone.
    for (const fs::path& open : {dir.path(), dir / "user", downloads, dir / "childdata",
                                 dir / "childdata" / "Favorites"})
        ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    // Mode 0555 lets the child list and read the old pattern but not put a file in its folder, so
    // the rename fails.
    ASSERT_EQ(::chmod(mine.c_str(), 0555), 0);
    const auto FileDownload = [&] {
        // The group has to change first, since a process that has given up root may no longer set
        // it. Exit codes 3 and 4 mark a failed preparation and 1 a wrong result. _Exit runs no
        // destructors, so the child does not remove the temporary folder the parent still uses.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(3);
        // The parent's connections stay untouched.
        if (LIBRARY_DB_LIST* list = FindLibraryDbList()) {
            // An SQLite connection must not be used across a fork, and closing it counts as use.
            // The child therefore just forgets the pointers and opens its own databases.
            for (LIBRARY_FILE_INDEX& index : list->indexes) index.database = nullptr;
        }
        // The folder table changed here is the child's copy; the parent's stays as it was.
        GetAppFolders().folders[APP_FOLDER_DATA] = PathOf(dir / "childdata");
        GetAppFolders().folders[APP_FOLDER_FAVORITES] = PathOf(dir / "childdata" / "Favorites");
        CQZ_MivoMyLibraryManager_Patterns patterns(nullptr);
        if (!patterns.Open() || !patterns.LoadFolderFiles(PathOf(mine), patterns.userFolder))
            std::_Exit(4);
        CQZ_MivoFileEntry* fresh =
            patterns.CreateEntryForFile(PathOf(downloads / "new.mivopat"), 0, 0);
        // A failed move is not a failed download: the file still gets an entry, both files remain,
        // and the old entry stays in its folder.
        const bool kept = fresh != nullptr && fs::exists(mine / "old.mivopat") &&
                          fs::exists(downloads / "new.mivopat") &&
                          patterns.userFolder->Files().size() == 1u;
        std::_Exit(kept ? 0 : 1);
    };
    EXPECT_EXIT(FileDownload(), ::testing::ExitedWithCode(0), "");
    ::chmod(mine.c_str(), 0755);
}

TEST_F(LibraryManagers, BuildFolderTreeMakesTheMissingLevels) {
    CQZ_MivoMyLibraryManager_Patterns patterns(nullptr);
    ASSERT_TRUE(patterns.Open());
    const fs::path mine = dir / "user" / "My Patterns";
    // The folders are made after Open, so the tree has no entry for x or y yet, and the call below
    // has to add both levels.
    fs::create_directories(mine / "x" / "y");
    dir.write("user/My Patterns/top.png", "x");
    // A file lying directly in the start folder needs no new level, so that folder itself comes
    // back.
    EXPECT_EQ(patterns.BuildFolderTree(PathOf(mine / "top.png"), patterns.userFolder),
              patterns.userFolder);
    CQZ_MivoFileEntry* y = patterns.BuildFolderTree(PathOf(mine / "x" / "y"), patterns.userFolder);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->path.GetPath(), PathOf(mine / "x" / "y").GetPath());
    // A path outside the start folder gives null, and callers have to check for it.
    EXPECT_EQ(patterns.BuildFolderTree(PathOf(dir / "elsewhere"), patterns.userFolder), nullptr);
}

}  // namespace
