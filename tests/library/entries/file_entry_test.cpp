// The library tree: title-ordered inserts, the two child lists, path lookups
// with the favourites left out, shortcut folders, the favourites' borrowed
// entries and the thumbnail selection.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/entries/file_entry.h"
#include "library/entries/folder_entries.h"
#include "model/text/font_info.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

namespace {

using testing_support::PathOf;
using testing_support::TempDir;

// Carries a title and a kind but no path, so it serves the tests on order and ownership, not the
// lookups by path.
CQZ_MivoFileEntry* NewFile(const char* title) {
    auto* entry = new CQZ_MivoFileEntry;
    entry->kind = MIVO_ENTRY_DESIGN;
    entry->title = CQZ_String::FromUtf8(title);
    return entry;
}

CQZ_MivoFileEntry* NewFolderAt(const std::string& path) {
    auto* folder = new CQZ_MivoFileEntryFolder;
    CQZ_FilePath reference;
    reference.SetPathUtf8(path);
    folder->SetPath(reference, 0);
    return folder;
}

std::vector<std::string> TitlesOf(const std::vector<CQZ_MivoFileEntry*>& list) {
    std::vector<std::string> titles;
    for (const CQZ_MivoFileEntry* entry : list) titles.push_back(entry->title.ToUtf8String());
    return titles;
}

// Records what the manager is asked to make.
class RecordingFactory : public CQZ_MivoFileEntryFactory {
public:
    // Notes the path before making the entry, so the length of asked is the number of calls. The
    // new entry gets its path set, which lets a later lookup find it in the tree.
    CQZ_MivoFileEntry* CreateEntryForFile(const CQZ_FilePath& path, int, int) override {
        asked.push_back(path.GetPathUtf8());
        auto* entry = new CQZ_MivoFileEntry;
        entry->kind = MIVO_ENTRY_SVG;
        entry->SetPath(path, 0);
        return entry;
    }
    std::vector<std::string> asked;
};

TEST(FileEntryTree, TitleOrderKeepsEqualTitlesInInsertionOrder) {
    CQZ_MivoFileEntryFolder folder(u"Designs");
    CQZ_MivoFileEntry* beta = NewFile("beta");
    CQZ_MivoFileEntry* upper = NewFile("Alpha");
    CQZ_MivoFileEntry* lower = NewFile("alpha");
    // With beta in the list, Alpha is put before it. Then alpha, arriving last, goes after Alpha
    // and still before beta, so the two titles that differ only in case stay in the order they
    // came.
    for (CQZ_MivoFileEntry* entry : {beta, upper, lower}) {
        ASSERT_TRUE(folder.AddChild(entry, ENTRY_ADD_TITLE_ORDER));
    }
    EXPECT_EQ(TitlesOf(folder.Files()), (std::vector<std::string>{"Alpha", "alpha", "beta"}));
    // Without the order flag the entry goes last.
    CQZ_MivoFileEntry* early = NewFile("aardvark");
    ASSERT_TRUE(folder.AddChild(early, 0));
    EXPECT_EQ(folder.Files().back(), early);
    EXPECT_EQ(early->Parent(), &folder);
}

TEST(FileEntryTree, ListsAreChosenByKindAndAnEntryIsAddedOnce) {
    CQZ_MivoFileEntryFolder folder(u"Top");
    CQZ_MivoFileEntry* file = NewFile("one");
    auto* sub = new CQZ_MivoFileEntryFolder(u"Sub");
    ASSERT_TRUE(folder.AddChild(file, 0));
    ASSERT_TRUE(folder.AddChild(sub, 0));
    // Both entries are already listed, and the order flag does not get a second add through. A
    // refused add changes nothing: the lists below still hold one entry each.
    EXPECT_FALSE(folder.AddChild(file, 0));
    EXPECT_FALSE(folder.AddChild(sub, ENTRY_ADD_TITLE_ORDER));
    EXPECT_FALSE(folder.AddChild(nullptr, 0));
    EXPECT_EQ(folder.Files(), std::vector<CQZ_MivoFileEntry*>{file});
    EXPECT_EQ(folder.Folders(), std::vector<CQZ_MivoFileEntry*>{sub});

    // Flag 1 leaves the parent link alone.
    CQZ_MivoFileEntryFolder other(u"Other");
    // The file is now listed by two folders while its parent stays the first one. The second
    // folder must let go of it before the test deletes the file, or its list would keep a dangling
    // pointer.
    ASSERT_TRUE(other.AddChild(file, ENTRY_ADD_KEEP_PARENT));
    EXPECT_EQ(file->Parent(), &folder);
    ASSERT_TRUE(other.RemoveChild(file, ENTRY_REMOVE_KEEP_PARENT));

    // RemoveChild finds either list and hands the entry back.
    ASSERT_TRUE(sub->DetachFromParent());
    EXPECT_EQ(sub->Parent(), nullptr);
    EXPECT_TRUE(folder.Folders().empty());
    EXPECT_FALSE(folder.RemoveChild(sub, 0));
    ASSERT_TRUE(folder.RemoveChild(file, 0));
    EXPECT_TRUE(folder.Files().empty());
    delete sub;
    delete file;
}

TEST(FileEntryTree, FoldersUnderLinkedKindsBecomeKindSeven) {
    CQZ_MivoFileEntryFolder folder(u"Linked");
    // The kind is set before the add because AddChild is where the sub-folder's own kind is
    // changed to follow the parent's.
    folder.subKind = MIVO_FOLDER_LINKED_6;
    auto* sub = new CQZ_MivoFileEntryFolder(u"Sub");
    ASSERT_TRUE(folder.AddChild(sub, 0));
    EXPECT_EQ(sub->subKind, MIVO_FOLDER_LINKED_7);
}

TEST(FileEntryTree, SetPathNamesTitlesAndLowersTheExtension) {
    struct Case {
        const char* path;
        const char* name;
        const char* extension;
    };
    // For archive.tar.GZ just the part after the last dot counts, giving gz, while name and title
    // keep the case used in the path. Without a dot the extension is empty.
    const Case cases[] = {
        {"/home/u/Designs/Star.SVG", "Star.SVG", "svg"},
        {"/home/u/Designs/archive.tar.GZ", "archive.tar.GZ", "gz"},
        {"/home/u/Designs/README", "README", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CQZ_MivoFileEntry entry;
        CQZ_FilePath path;
        path.SetPathUtf8(c.path);
        ASSERT_TRUE(entry.SetPath(path, 0));
        EXPECT_EQ(entry.name.ToUtf8String(), c.name);
        EXPECT_EQ(entry.title.ToUtf8String(), c.name);
        EXPECT_EQ(entry.extension.ToUtf8String(), c.extension);
        EXPECT_EQ(entry.date.Length(), 10u);
        EXPECT_EQ(entry.date.c_str()[4], u'-');
    }
}

TEST(FileEntryTree, FindFolderByPathPassesOverTheFavouritesButSearchesBelowThem) {
    CQZ_MivoFileEntryRoot root;
    auto* favourites = new CQZ_MivoFileEntryFolderFavorites;
    CQZ_FilePath shared;
    shared.SetPathUtf8("/lib/shared");
    // The path is assigned directly, so the favourites do carry a matching path and the null
    // answer below cannot be put down to an empty one.
    favourites->path = shared;
    CQZ_MivoFileEntry* below = NewFolderAt("/lib/below");
    ASSERT_TRUE(favourites->AddChild(below, 0));
    ASSERT_TRUE(root.AddChild(favourites, 0));

    EXPECT_EQ(root.FindFolderByPath(shared), nullptr);
    CQZ_FilePath belowPath;
    // The folder was made without the trailing slash, so the comparison must treat both spellings
    // as one path. The match also shows that the search goes on below the favourites although it
    // does not return them.
    belowPath.SetPathUtf8("/lib/below/");
    EXPECT_EQ(root.FindFolderByPath(belowPath), below);

    // A plain folder of the same path is found, and direct children first.
    CQZ_MivoFileEntry* plain = NewFolderAt("/lib/shared");
    ASSERT_TRUE(root.AddChild(plain, 0));
    EXPECT_EQ(root.FindFolderByPath(shared), plain);
    CQZ_MivoFileEntry* twin = NewFolderAt("/lib/below");
    // twin and below share a path. below was added first but sits one level deeper, so the answer
    // changes from below to twin once a direct child of the root matches.
    ASSERT_TRUE(root.AddChild(twin, 0));
    EXPECT_EQ(root.FindFolderByPath(belowPath), twin);
    // Paths compare exactly: another case is another folder.
    CQZ_FilePath otherCase;
    otherCase.SetPathUtf8("/lib/Below");
    EXPECT_EQ(root.FindFolderByPath(otherCase), nullptr);
    EXPECT_EQ(root.FindChildFolderByPathText(u"/lib/below/"), twin);
    EXPECT_EQ(root.FindChildFolderByPathText(u"/lib/none"), nullptr);
    // The favourites' own sub-folders go with ClearChildren(2); its
    // destructor only forgets what it lists.
    favourites->ClearChildren(ENTRY_CLEAR_FOLDERS);
    EXPECT_TRUE(favourites->Folders().empty());
}

TEST(FileEntryTree, FindOrCreateAsksTheManagerOnlyForFilesThatExist) {
    TempDir dir;
    dir.write("lib/a.svg", "<svg/>");
    CQZ_MivoFileEntryRoot root;
    CQZ_MivoFileEntry* folder = NewFolderAt((dir / "lib").string());
    ASSERT_TRUE(root.AddChild(folder, 0));
    RecordingFactory factory;

    // Two conditions are needed before the factory is called: the file must exist and the last
    // argument must be 1, not 0. The first call fails on the file, the second on the argument, and
    // asked stays empty after both.
    EXPECT_EQ(root.FindOrCreateEntryForPath(PathOf(dir / "lib/missing.svg"), nullptr, &factory, 1),
              nullptr);
    EXPECT_EQ(root.FindOrCreateEntryForPath(PathOf(dir / "lib/a.svg"), nullptr, &factory, 0),
              nullptr);
    EXPECT_TRUE(factory.asked.empty());

    CQZ_MivoFileEntry* made =
        root.FindOrCreateEntryForPath(PathOf(dir / "lib/a.svg"), nullptr, &factory, 1);
    ASSERT_NE(made, nullptr);
    // The new entry is hung under the folder whose path is the file's own directory, not under the
    // root where the search began.
    EXPECT_EQ(made->Parent(), folder);
    // The entry is in the tree by now, so the same call returns it and the factory's count stays
    // at one.
    EXPECT_EQ(root.FindOrCreateEntryForPath(PathOf(dir / "lib/a.svg"), nullptr, &factory, 1), made);
    EXPECT_EQ(factory.asked.size(), 1u);
    EXPECT_EQ(root.FindFileByPath(PathOf(dir / "lib/a.svg")), made);
}

TEST(FileEntryTree, FavouritesAndKeptSearchResultsLeaveTheTreesEntriesAlive) {
    CQZ_MivoFileEntryFolder tree(u"Tree");
    CQZ_MivoFileEntry* a = NewFile("a");
    CQZ_MivoFileEntry* b = NewFile("b");
    ASSERT_TRUE(tree.AddChild(a, 0));
    ASSERT_TRUE(tree.AddChild(b, 0));
    {
        CQZ_MivoFileEntryFolderFavorites favourites;
        ASSERT_TRUE(favourites.AddChild(a, ENTRY_ADD_KEEP_PARENT));
        ASSERT_TRUE(favourites.AddChild(b, ENTRY_ADD_KEEP_PARENT));
        favourites.ClearChildren(ENTRY_CLEAR_FILES);
        EXPECT_TRUE(favourites.Files().empty());
        // Puts a back so that the destructor runs with a borrowed entry still listed and has to
        // leave it alive.
        ASSERT_TRUE(favourites.AddChild(a, ENTRY_ADD_KEEP_PARENT));
        // Its own sub-folders are destroyed by ClearChildren(2), whatever
        // the other flags.
        ASSERT_TRUE(favourites.AddChild(new CQZ_MivoFileEntryFolder(u"Own"), 0));
        // The keep flag does not spare the sub-folder Own, and the files list is outside this
        // call's reach, so the borrowed entry stays listed.
        favourites.ClearChildren(ENTRY_CLEAR_FOLDERS | ENTRY_CLEAR_KEEP_ENTRIES);
        EXPECT_TRUE(favourites.Folders().empty());
        EXPECT_EQ(favourites.Files().size(), 1u);
    }
    {
        auto* results = new CQZ_MivoFileEntryFolder(u"Results");
        ASSERT_TRUE(results->AddChild(b, ENTRY_ADD_KEEP_PARENT));
        // Empties the list without deleting b, so deleting results afterwards has no entry left to
        // take along.
        results->ClearChildren(ENTRY_CLEAR_FILES | ENTRY_CLEAR_KEEP_ENTRIES);
        delete results;
    }
    // Both still belong to the tree (the sanitizers see any use after free).
    EXPECT_EQ(TitlesOf(tree.Files()), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(a->kind, MIVO_ENTRY_DESIGN);
    EXPECT_EQ(b->GetTopParent(), &tree);
}

TEST(FileEntryTree, KeywordsRefuseEmptyTextsAndJoinWithSpaces) {
    CQZ_MivoFileEntry entry;
    EXPECT_FALSE(entry.AddKeyword(nullptr));
    // A null pointer and an empty string are both refused, which keeps stray spaces out of the
    // joined text.
    EXPECT_FALSE(entry.AddKeyword(new CQZ_String));
    EXPECT_TRUE(entry.AddKeyword(new CQZ_String(u"rose")));
    EXPECT_TRUE(entry.AddKeyword(new CQZ_String(u"leaf")));
    CQZ_String joined;
    entry.JoinKeywords(joined);
    EXPECT_EQ(joined.ToUtf8String(), "rose leaf");
    entry.ClearKeywords();
    // joined still holds "rose leaf" from the call before, so the empty result shows that
    // JoinKeywords replaces the text and does not append to it.
    entry.JoinKeywords(joined);
    EXPECT_TRUE(joined.IsEmpty());
}

TEST(FileEntryTree, IndexFolderTextIsAPlaceholderOnlyWhenFlagged) {
    struct Case {
        std::int32_t kind;
        const char* placeholderText;
    };
    const Case cases[] = {{MIVO_ENTRY_DESIGN, "<lib>"},
                          {MIVO_ENTRY_PATTERN_IMAGE, "<pat>"},
                          {MIVO_ENTRY_PATTERN_CONTAINER, "<pat>"},
                          {MIVO_ENTRY_MAT_TEMPLATE, "<mat>"},
                          {MIVO_ENTRY_SVG, "/lib/designs"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CQZ_MivoFileEntry entry;
        CQZ_FilePath path;
        path.SetPathUtf8("/lib/designs/rose.mivo");
        entry.SetPath(path, 0);
        // The kind is assigned after SetPath, so the case's value is what GetIndexFolderText sees.
        // With the placeholder flag at its default each kind gives the folder of the path; with
        // the flag set the kind decides, and an SVG entry still gives the real folder.
        entry.kind = c.kind;
        CQZ_String text;
        entry.GetIndexFolderText(text);
        EXPECT_EQ(text.ToUtf8String(), "/lib/designs");
        entry.placeholder = 1;
        entry.GetIndexFolderText(text);
        EXPECT_EQ(text.ToUtf8String(), c.placeholderText);
    }
}

TEST(FileEntryTree, NamedFoldersAndVirtualKinds) {
    CQZ_MivoFileEntryFolderMivoLibrary mivo;
    CQZ_MivoFileEntryFolderMyLibrary mine;
    CQZ_MivoFileEntryFolderFavorites favourites;
    CQZ_MivoFileEntryFolderTest testing;
    CQZ_MivoFileEntryFolderMyPatterns patterns;
    CQZ_MivoFileEntryFolderMyCanvas canvas;
    EXPECT_EQ(mivo.title.ToUtf8String(), "MIVO Library");
    EXPECT_EQ(mine.title.ToUtf8String(), "My Library");
    EXPECT_EQ(favourites.title.ToUtf8String(), "Favorites");
    EXPECT_EQ(testing.title.ToUtf8String(), "** Testing **");
    EXPECT_EQ(patterns.title.ToUtf8String(), "My Patterns");
    EXPECT_EQ(canvas.name.ToUtf8String(), "My Mat Templates");
    EXPECT_TRUE(favourites.IsVirtualFolder());
    EXPECT_FALSE(mine.IsVirtualFolder());
    // Runs through kinds 0 to 23: the seven listed kinds must answer true and the other seventeen
    // false.
    for (std::int32_t subKind = 0; subKind < 24; ++subKind) {
        CQZ_MivoFileEntryFolder folder;
        folder.subKind = subKind;
        const bool expected = subKind == 4 || subKind == 5 || subKind == 8 || subKind == 12 ||
                              subKind == 19 || subKind == 20 || subKind == 21;
        EXPECT_EQ(folder.IsVirtualFolder(), expected) << subKind;
    }
}

TEST(ShortcutFolder, TakesTheTargetsPathAndItsOwnName) {
    TempDir dir;
    std::filesystem::create_directories(dir / "Work");
    std::filesystem::create_directory_symlink(dir / "Work", dir / "Work shortcut.lnk");
    // This link stores the bare target Work, so SetPath must resolve it against the directory the
    // link is in; taken from the test's working directory it would lead elsewhere.
    std::filesystem::create_directory_symlink("Work", dir / "relative.lnk");
    CQZ_MivoFileEntryFolderShortcut shortcut;
    ASSERT_TRUE(shortcut.SetPath(PathOf(dir / "Work shortcut.lnk"), 0));
    EXPECT_TRUE(IsSamePath(shortcut.path, PathOf(dir / "Work")));
    // The four values come from two places: path and name from the target, title and link from the
    // shortcut itself.
    EXPECT_EQ(shortcut.title.ToUtf8String(), "Work shortcut.lnk");
    EXPECT_EQ(shortcut.name.ToUtf8String(), "Work");
    EXPECT_TRUE(IsSamePath(shortcut.link, PathOf(dir / "Work shortcut.lnk")));

    CQZ_MivoFileEntryFolderShortcut relative;
    ASSERT_TRUE(relative.SetPath(PathOf(dir / "relative.lnk"), 0));
    EXPECT_TRUE(IsSamePath(relative.path, PathOf(dir / "Work")));

    CQZ_MivoFileEntryFolderShortcut plain;
    EXPECT_FALSE(plain.SetPath(PathOf(dir / "Work"), 0));
}

TEST(FileEntrySelection, AnchorFollowsTheLastAddAndRefusalsKeepIt) {
    // The entries live on the stack: the selection holds bare pointers, and Clear must drop them
    // without deleting.
    CQZ_MivoFileEntry a, b;
    CQZ_MivoFileEntrySelection selection;
    EXPECT_EQ(selection.anchor, -1);
    EXPECT_TRUE(selection.Add(3, &a));
    EXPECT_TRUE(selection.Add(1, &b));
    EXPECT_EQ(selection.anchor, 1);
    EXPECT_FALSE(selection.Add(-1, &a));
    EXPECT_FALSE(selection.Add(5, nullptr));
    EXPECT_EQ(selection.anchor, 1);
    EXPECT_TRUE(selection.Add(3, &b));  // replaces
    EXPECT_EQ(selection.GetEntry(3), &b);
    EXPECT_EQ(selection.GetEntry(5), nullptr);
    EXPECT_EQ(selection.anchor, 3);
    selection.Clear();
    EXPECT_EQ(selection.anchor, -1);
    EXPECT_EQ(selection.GetEntry(1), nullptr);
}

}  // namespace

namespace {

TEST(FontFolder, TakesTheFamilysNamesAndDrawsAWhiteSample) {
    CQZ_MivoFileEntryFolderFont folder;
    EXPECT_EQ(folder.subKind, MIVO_FOLDER_FONT);
    EXPECT_FALSE(folder.SetFont(nullptr, 0));
    EXPECT_FALSE(folder.EnsurePreview(nullptr, false));
    EXPECT_EQ(folder.GetContentId(), 0);

    FONT_INFO font;
    font.name = CQZ_String(u"Sample Sans");
    font.kind = FONT_KIND_CONTENT;
    font.artist = CQZ_String(u"Type Foundry");
    font.category = CQZ_String(u"Script");
    ASSERT_TRUE(folder.SetFont(&font, 0));
    EXPECT_EQ(folder.title.ToUtf8String(), "Sample Sans");
    EXPECT_EQ(folder.name.ToUtf8String(), "Sample Sans");
    EXPECT_EQ(folder.artist.ToUtf8String(), "Type Foundry");
    EXPECT_EQ(folder.category.ToUtf8String(), "Script");
    EXPECT_TRUE(folder.IsContentFont());
    font.kind = FONT_KIND_SYSTEM;
    // The answer changes with font.kind although SetFont is not called again: the folder reads the
    // font through the pointer it was given. The font must therefore stay alive for as long as the
    // folder is asked about it.
    EXPECT_FALSE(folder.IsContentFont());
    EXPECT_TRUE(folder.UnloadContent());
    EXPECT_EQ(folder.previewMade, 0);

    // The bitmap belongs to the caller, who frees it with DeleteObject. The test looks at the
    // handle alone and not at the pixels.
    platform::HBITMAP bitmap = folder.GetPreviewBitmap(40, 20);
    ASSERT_NE(bitmap, nullptr);
    platform::DeleteObject(bitmap);
}

}  // namespace
