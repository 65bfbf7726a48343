// The designs and projects folder panes in a window on the headless desktop,
// over a library folder on disk: the buttons each folder kind enables,
// deleting folders and shortcuts, thumbnails dropped on folders, and what a
// refresh selects.
#include "library/browser/folder_pane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "library/entries/folder_entries.h"
#include "library/managers/library_manager.h"
#include "platform/text/utf.h"
#include "platform/winsys/controls/tree_view_messages.h"
#include "platform/winsys/file_chooser.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "support/temp_dir.h"
#include "tests/dialogs/support/dialog_harness.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Stands in for the content pane behind the folder pane. Calls that would show, import, forget or
// favour something are only written to vectors, which the tests read back afterwards. The getters
// hand out whatever a test has put in the fields, so a test decides beforehand which selection,
// manager and basic shapes folder the pane will see. The entry and manager pointers are borrowed,
// and nothing here deletes them.
struct FakeOwner : CQZ_MivoFolderPaneOwner {
    void ShowFolder(CQZ_MivoFileEntry* folder) override { shown.push_back(folder); }
    // Counts the call first and then runs the hook a test may have set to rebuild the entries. The
    // check is needed because calling an empty std::function throws.
    void Reload() override {
        ++reloads;
        if (onReload) onReload();
    }
    CQZ_MivoFileEntrySelection& GetSelection() override { return selection; }
    void AddToFavorites(CQZ_MivoFileEntry* entry, bool refresh) override {
        favorites.push_back({entry, refresh});
    }
    void ForgetFolder(CQZ_MivoFileEntry* folder) override { forgotten.push_back(folder); }
    CQZ_MivoFileEntry* BasicShapesFolder() override { return basicShapes; }
    CQZ_MivoMyLibraryManager* GetManager() override { return manager; }
    // Reports success for each file without touching the disk, so the pane goes on to the next
    // chosen file and the test sees the full list.
    bool ImportFileIntoFolder(const CQZ_FilePath& file, CQZ_MivoFileEntry* folder) override {
        imported.push_back({file.GetPath(), folder});
        return true;
    }
    std::vector<std::pair<std::u16string, CQZ_MivoFileEntry*>> imported;

    std::vector<CQZ_MivoFileEntry*> shown, forgotten;
    std::vector<std::pair<CQZ_MivoFileEntry*, bool>> favorites;
    CQZ_MivoFileEntrySelection selection;
    CQZ_MivoFileEntry* basicShapes = nullptr;
    // Points at a manager on a test's stack, so the test sets it back to null before that manager
    // goes out of scope.
    CQZ_MivoMyLibraryManager* manager = nullptr;
    std::function<void()> onReload;
    int reloads = 0;
};

// A manager that makes an entry of each SVG file it is given.
struct SvgManager : CQZ_MivoMyLibraryManager {
    SvgManager() : CQZ_MivoMyLibraryManager(nullptr) {}
    std::int32_t GetKind() override { return LIBRARY_KIND_DESIGNS; }
    // Null tells the caller that the file makes no entry, which is how "notes.txt" stays out of a
    // listing that takes "tag.svg" and "card.svg". The extension is compared without its dot. The
    // two integers are ignored, and the fake keeps no pointer to the entry it returns.
    CQZ_MivoFileEntry* CreateEntryForFile(const CQZ_FilePath& path, int, int) override {
        if (path.GetExtension() != u"svg") return nullptr;
        auto* entry = new CQZ_MivoFileEntry();
        entry->kind = MIVO_ENTRY_SVG;
        entry->SetPath(path, 0);
        return entry;
    }
};

// Makes the entry only; a test that needs the folder on disk creates it separately. The result is
// a raw pointer, which the caller either wraps in a unique_ptr or hands to a parent with AddChild.
CQZ_MivoFileEntryFolder* Folder(const char16_t* name, std::int32_t subKind, const fs::path& path) {
    auto* folder = new CQZ_MivoFileEntryFolder(name);
    folder->subKind = subKind;
    // An empty path leaves the entry's own path untouched, for folders such as the favourites that
    // have no place on disk.
    if (!path.empty()) folder->path = CQZ_FilePath(Utf8ToUtf16(path.string()));
    return folder;
}

// Makes the entry and hangs it under its parent at once, so tests do not delete it themselves. The
// file on disk must be written separately.
CQZ_MivoFileEntry* File(std::int32_t kind, const fs::path& path, CQZ_MivoFileEntry* parent) {
    auto* file = new CQZ_MivoFileEntry();
    file->kind = kind;
    file->path = CQZ_FilePath(Utf8ToUtf16(path.string()));
    parent->AddChild(file, 0);
    return file;
}

// Gives each test a bare frame window, an entry root, a recording owner and a private temporary
// folder. A test calls Make for the kind of pane it wants, adds folders with Top, acts on the pane
// and then checks three places: the disk, the entries and what the owner recorded.
class FolderPaneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Registering a window class holds for the whole process, so it is done once for the suite
        // and not for each test. The frame needs no behaviour of its own, hence the default window
        // procedure.
        WNDCLASSEXW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"FolderPaneTestFrame";
        RegisterClassExW(&wc);
    }
    void SetUp() override {
        // The trash of this test only.
        const char* old = std::getenv("XDG_DATA_HOME");
        // The value is copied because the pointer from getenv may no longer be valid after the
        // setenv below. The flag keeps an unset variable apart from one set to an empty string, so
        // that TearDown can restore either.
        oldDataHome = old != nullptr ? old : "";
        hadDataHome = old != nullptr;
        setenv("XDG_DATA_HOME", (temp / "data").c_str(), 1);
        frame = CreateWindowExW(0, u"FolderPaneTestFrame", u"", WS_POPUP | WS_VISIBLE, 0, 0, 400,
                                500, nullptr, nullptr, nullptr, nullptr);
        root.kind = MIVO_ENTRY_ROOT;
    }
    void TearDown() override {
        // The pane goes before the frame, so it is destroyed while its parent window still exists.
        // The environment is put back last, because later tests in the same process read the same
        // variable.
        headless::SetModalHandler(nullptr);
        pane.reset();
        DestroyWindow(frame);
        if (hadDataHome) setenv("XDG_DATA_HOME", oldDataHome.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
    }
    void Make(bool projects) {
        // Assigning also destroys a pane left from an earlier call. The first branch names the
        // base pointer type so that both branches of the conditional have a common type to convert
        // to.
        pane = projects ? std::unique_ptr<CQZ_MivoMyLibraryTreeView>(
                              new CQZ_MivoMyLibraryTreeView_Projects(&owner))
                        : std::make_unique<CQZ_MivoMyLibraryTreeView_MyLibrary>(&owner);
        ASSERT_TRUE(pane->CreateIn(frame));
    }
    // Adds a top-level folder of the root to the tree.
    HTREEITEM Top(CQZ_MivoFileEntry* folder) {
        // The folder joins the entries before the tree gets its item, so it already has a parent
        // when the pane sees it. Tests that delete or move a folder check both places.
        root.AddChild(folder, 0);
        return pane->AddFolderItem(folder, nullptr);
    }
    void Select(HTREEITEM item) {
        // Goes through the tree control's own message and not through a method of the pane.
        SendMessageW(pane->tree.window, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    }
    bool Enabled(std::uint32_t item) { return IsWindowEnabled(GetDlgItem(pane->window, item)); }
    // The message box texts raised while `run` runs, each answered with `answer`.
    std::vector<std::u16string> BoxesOf(const std::function<void()>& run, int answer = IDOK) {
        std::vector<std::u16string> texts;
        // The handler receives the window of each box while the call that raised it is still
        // waiting, so it has to read the text and click a button before that call can return. It
        // captures locals by reference and must therefore be cleared before this method ends.
        headless::SetModalHandler([&](HWND box) {
            char16_t text[256] = {};
            // The control with this id holds the message. The buffer has room for 255 characters
            // and the terminator, so a longer message would be compared in shortened form.
            GetWindowTextW(GetDlgItem(box, 0xFFFF), text, 256);
            texts.push_back(text);
            HWND button = GetDlgItem(box, answer);
            // A box without the wanted button is closed with OK. An error box with a single
            // button, raised while the answer is IDYES, would otherwise have nothing to click.
            if (button == nullptr) button = GetDlgItem(box, IDOK);
            SendMessageW(button, BM_CLICK, 0, 0);
        });
        run();
        headless::SetModalHandler(nullptr);
        return texts;
    }
    fs::path TrashFiles() { return temp / "data" / "Trash" / "files"; }

    testing_support::TempDir temp;
    std::string oldDataHome;
    bool hadDataHome = false;
    HWND frame = nullptr;
    // The pane keeps a pointer to the owner. Members are destroyed in reverse order, so the owner
    // and the root, declared before the pane, outlive it.
    FakeOwner owner;
    CQZ_MivoFileEntry root;
    std::unique_ptr<CQZ_MivoMyLibraryTreeView> pane;
};

// Runs every case on a new pane, so that no button state is carried over from the case before. The
// same kind can differ between the two panes: MIVO_FOLDER_LINKED_6 turns everything off in the
// designs pane but leaves adding possible in the projects pane.
TEST_F(FolderPaneTest, EachFolderKindSetsTheFolderButtons) {
    struct CASE {
        bool projects;
        std::int32_t subKind;
        bool add, remove, import;
    };
    // Start from all on; "unchanged" kinds keep that, the refresh button never changes.
    const CASE cases[] = {
        {false, MIVO_FOLDER_PLAIN, true, true, true},
        {false, MIVO_FOLDER_MY_LIBRARY, true, false, true},
        {false, MIVO_FOLDER_VIRTUAL_5, false, true, false},
        {false, MIVO_FOLDER_LINKED_6, false, false, false},
        {true, MIVO_FOLDER_LINKED_6, true, false, false},
        {true, MIVO_FOLDER_LINKED_7, true, true, false},
        {false, MIVO_FOLDER_FAVORITES, false, false, false},
        {false, MIVO_FOLDER_BUNDLE, false, false, false},
        {true, MIVO_FOLDER_BUNDLE, true, true, true},
        {false, MIVO_FOLDER_TEST, true, true, true},
        {false, 9, true, true, true},
        {false, MIVO_FOLDER_MY_CANVAS, true, true, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.projects) + "/" + std::to_string(c.subKind));
        Make(c.projects);
        // These two folders are never added to the root, so the test owns them. They are freed at
        // the end of the loop body, after pane.reset() has removed the pane that was told about
        // them.
        std::unique_ptr<CQZ_MivoFileEntryFolder> plain(Folder(u"Plain", MIVO_FOLDER_PLAIN, {}));
        std::unique_ptr<CQZ_MivoFileEntryFolder> folder(Folder(u"F", c.subKind, {}));
        // The plain folder comes first to switch all three buttons on. An expected false therefore
        // proves that the second folder switched the button off, and a kind that touches no button
        // reads true, true, true.
        pane->NotifySelection(plain.get());
        pane->NotifySelection(folder.get());
        EXPECT_EQ(owner.shown.back(), folder.get());
        EXPECT_EQ(Enabled(res::IDC_FOLDER_ADD), c.add);
        EXPECT_EQ(Enabled(res::IDC_FOLDER_DELETE), c.remove);
        EXPECT_EQ(Enabled(res::IDC_FOLDER_IMPORT), c.import);
        EXPECT_TRUE(Enabled(res::IDC_FOLDER_REFRESH));
        // Not a folder: all three off.
        pane->NotifySelection(nullptr);
        EXPECT_FALSE(Enabled(res::IDC_FOLDER_ADD));
        pane.reset();
    }
}

TEST_F(FolderPaneTest, DeleteSendsAFolderToTheTrashAndAShortcutLosesOnlyItsLink) {
    Make(false);
    // This write also creates "lib", which the symbolic link below needs as its parent. The file
    // makes Cards a non-empty folder, which a plain directory removal would refuse.
    temp.write("lib/Cards/star.svg", "<svg/>");
    fs::create_directories(temp / "elsewhere");
    temp.write("elsewhere/moon.svg", "<svg/>");
    fs::create_directory_symlink(temp / "elsewhere", temp / "lib" / "Link");
    auto* cards = Folder(u"Cards", MIVO_FOLDER_PLAIN, temp / "lib" / "Cards");
    auto* link = Folder(u"Link", MIVO_FOLDER_SHORTCUT, temp / "lib" / "Link");
    const HTREEITEM cardsItem = Top(cards);
    const HTREEITEM linkItem = Top(link);

    // No: nothing changes. Yes: the non-empty folder goes to the trash.
    Select(cardsItem);
    // With null the pane takes the folder selected in the tree, so the question naming "Cards"
    // also shows that the selection was used. The deletions below pass the folder explicitly.
    EXPECT_EQ(BoxesOf([&] { pane->DeleteFolder(nullptr); }, IDNO),
              std::vector<std::u16string>{u"Are you sure you want to delete the folder \"Cards\"?"});
    EXPECT_TRUE(fs::exists(temp / "lib" / "Cards" / "star.svg"));
    BoxesOf([&] { pane->DeleteFolder(cards); }, IDYES);
    EXPECT_FALSE(fs::exists(temp / "lib" / "Cards"));
    // The folder keeps its name and its contents in the trash, which SetUp has redirected into the
    // temporary folder.
    EXPECT_TRUE(fs::exists(TrashFiles() / "Cards" / "star.svg"));
    // From here on `cards` serves only as an address to compare; its members are not read again.
    EXPECT_EQ(owner.forgotten, std::vector<CQZ_MivoFileEntry*>{cards});
    EXPECT_EQ(root.Folders(), std::vector<CQZ_MivoFileEntry*>{link});
    EXPECT_EQ(pane->tree.FindItemOfEntry(cards, nullptr), nullptr);

    BoxesOf([&] { pane->DeleteFolder(link); }, IDYES);
    // symlink_status looks at the link itself. A plain exists() would follow the link and answer
    // for the folder behind it, so it would miss a link left dangling.
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp / "lib" / "Link")));
    // Deleting the shortcut must not follow the link: the file in the target folder has to
    // survive.
    EXPECT_TRUE(fs::exists(temp / "elsewhere" / "moon.svg"));
    EXPECT_TRUE(root.Folders().empty());
    EXPECT_EQ(pane->tree.FindItemOfEntry(nullptr, nullptr), nullptr);
    (void)linkItem;

    // Nothing selected: the error, nothing else.
    EXPECT_EQ(BoxesOf([&] { pane->DeleteFolder(nullptr); }),
              std::vector<std::u16string>{u"Please select a folder"});
}

TEST_F(FolderPaneTest, DroppedThumbnailsMoveIntoFoldersOrJoinTheFavourites) {
    Make(false);
    // One file lies directly in a plain folder and the other inside a bundle. That difference
    // decides below which of them may be moved.
    temp.write("lib/A/rose.svg", "<svg/>");
    temp.write("lib/A/Bundle/part.mivo", "x");
    fs::create_directories(temp / "lib" / "B");
    auto* a = Folder(u"A", MIVO_FOLDER_PLAIN, temp / "lib" / "A");
    auto* b = Folder(u"B", MIVO_FOLDER_PLAIN, temp / "lib" / "B");
    auto* favorites = Folder(u"Favorites", MIVO_FOLDER_FAVORITES, {});
    auto* product = Folder(u"Library", MIVO_FOLDER_MIVO_LIBRARY, {});
    auto* bundle = Folder(u"Bundle", MIVO_FOLDER_BUNDLE, temp / "lib" / "A" / "Bundle");
    // The bundle is attached to its parent before the loop below puts the parent into the tree.
    a->AddChild(bundle, 0);
    for (auto* folder : {a, b, favorites, product}) Top(folder);
    CQZ_MivoFileEntry* rose = File(MIVO_ENTRY_SVG, temp / "lib" / "A" / "rose.svg", a);
    CQZ_MivoFileEntry* part = File(MIVO_ENTRY_DESIGN, temp / "lib" / "A" / "Bundle" / "part.mivo", bundle);

    // `errors` is the exact list of boxes expected, so an empty list also demands that no box
    // appears. `favourites` counts the entries handed to the owner. For example, dropping `part`
    // on B expects one box and no favourite, since `part` sits in a bundle.
    struct CASE {
        CQZ_MivoFileEntry* target;
        std::vector<CQZ_MivoFileEntry*> dropped;
        std::vector<std::u16string> errors;
        std::size_t favourites;
    };
    const CASE cases[] = {
        {favorites, {rose, part}, {}, 2},
        {favorites, {}, {u"The file cannot be moved to this location."}, 0},
        {product, {rose}, {u"The file cannot be moved to this location."}, 0},
        {b, {part}, {u"Some of the files cannot be moved."}, 0},
    };
    for (const CASE& c : cases) {
        // The cases share one owner, so the selection and the recorded favourites of the previous
        // case must go first, or the counts would add up.
        owner.selection.Clear();
        owner.favorites.clear();
        for (std::size_t i = 0; i < c.dropped.size(); ++i)
            owner.selection.Add(static_cast<int>(i), c.dropped[i]);
        EXPECT_EQ(BoxesOf([&] { pane->DropEntriesOnFolder(&owner.selection, c.target); }), c.errors);
        EXPECT_EQ(owner.favorites.size(), c.favourites);
        // Nothing moved on disk.
        EXPECT_TRUE(fs::exists(temp / "lib" / "A" / "rose.svg"));
        // Checked even after the drop that succeeds: joining the favourites only records the entry
        // and leaves its file where it was.
        EXPECT_TRUE(fs::exists(temp / "lib" / "A" / "Bundle" / "part.mivo"));
    }
    // Only the last favourite asks for a refresh.
    owner.selection.Clear();
    owner.selection.Add(0, rose);
    owner.selection.Add(1, part);
    pane->DropEntriesOnFolder(&owner.selection, favorites);
    ASSERT_EQ(owner.favorites.size(), 2u);
    // With rose and part dropped together, rose is added with false and part with true, so a drop
    // of several entries refreshes once, at the end.
    EXPECT_FALSE(owner.favorites[0].second);
    EXPECT_TRUE(owner.favorites[1].second);

    // A design moves into a plain folder: on disk and among the children.
    owner.selection.Clear();
    // This move comes last because the cases above rely on rose.svg still lying in A.
    owner.selection.Add(0, rose);
    EXPECT_TRUE(BoxesOf([&] { pane->DropEntriesOnFolder(&owner.selection, b); }).empty());
    EXPECT_FALSE(fs::exists(temp / "lib" / "A" / "rose.svg"));
    EXPECT_TRUE(fs::exists(temp / "lib" / "B" / "rose.svg"));
    // The same entry object is moved to its new parent and not replaced by a new one, so pointers
    // to it remain good.
    EXPECT_EQ(rose->Parent(), b);
    EXPECT_EQ(b->Files(), std::vector<CQZ_MivoFileEntry*>{rose});
}

// Replaces the file chooser with a handler, first one that returns two paths and then one that
// returns none. The counters are not reset in between, so the unchanged values 2 and 1 at the end
// prove that cancelling did nothing.
TEST_F(FolderPaneTest, ImportHandsEveryChosenFileToTheContentPaneThenRefreshes) {
    Make(false);
    temp.write("in/a.svg", "<svg/>");
    temp.write("in/b.svg", "<svg/>");
    fs::create_directories(temp / "lib" / "Cards");
    auto* cards = Folder(u"Cards", MIVO_FOLDER_PLAIN, temp / "lib" / "Cards");
    // ImportFiles is first called with null and then has to use the selected folder, so one must
    // be selected here.
    Select(Top(cards));
    const std::vector<std::u16string> paths = {Utf8ToUtf16((temp / "in" / "a.svg").string()),
                                               Utf8ToUtf16((temp / "in" / "b.svg").string())};
    std::u16string title;
    headless::SetFileDialogHandler([&](const FILE_CHOOSER_REQUEST& request) {
        title = request.title;
        return std::optional<FILE_CHOOSER_RESULT>(FILE_CHOOSER_RESULT{paths, 0});
    });
    pane->ImportFiles(nullptr);
    ASSERT_EQ(owner.imported.size(), 2u);
    EXPECT_EQ(owner.imported[0], (std::pair<std::u16string, CQZ_MivoFileEntry*>{paths[0], cards}));
    EXPECT_EQ(owner.imported[1].first, paths[1]);
    // One refresh for the two files together, not one for each.
    EXPECT_EQ(owner.reloads, 1);
    EXPECT_EQ(title, u"Choose a SVG file to import");
    // Cancelled: nothing imported, no refresh.
    headless::SetFileDialogHandler([](const FILE_CHOOSER_REQUEST&) { return std::optional<FILE_CHOOSER_RESULT>(); });
    pane->ImportFiles(cards);
    EXPECT_EQ(owner.imported.size(), 2u);
    EXPECT_EQ(owner.reloads, 1);
    // The handler is global and TearDown clears only the one for message boxes, so the test has to
    // remove this one itself.
    headless::SetFileDialogHandler(nullptr);
}

// Plays a reload that replaces every entry object while the pane refreshes. A folder that is still
// there is selected again. If it has gone, the designs pane falls back to the basic shapes folder,
// and the projects pane tells the owner that no folder is shown.
TEST_F(FolderPaneTest, RefreshSelectsTheFolderAgainOrFallsBack) {
    fs::create_directories(temp / "lib" / "Cards");
    struct CASE {
        bool projects;
        bool folderStays;
        const char* selected;  // "Cards", "Basic", or "none"
        bool notifiedNull;
    };
    const CASE cases[] = {
        {false, true, "Cards", false},
        {false, false, "Basic", false},
        {true, false, "none", true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.projects) + std::to_string(c.folderStays));
        Make(c.projects);
        auto* basic = Folder(u"Basic Shapes", MIVO_FOLDER_BUNDLE, temp / "lib" / "Basic");
        auto* cards = Folder(u"Cards", MIVO_FOLDER_PLAIN, temp / "lib" / "Cards");
        Top(basic);
        Select(Top(cards));
        owner.basicShapes = basic;
        CQZ_MivoFileEntry* newCards = nullptr;
        // Captures `basic` and `newCards` by reference and reassigns them, so the checks after
        // Refresh compare with the rebuilt entries and not with those from before.
        owner.onReload = [&] {
            // The manager builds new entries; the old ones go.
            pane->ClearTree();
            // Only after the tree has dropped its items, since those refer to the entries removed
            // here.
            root.ClearChildren(ENTRY_CLEAR_FOLDERS);
            basic = Folder(u"Basic Shapes", MIVO_FOLDER_BUNDLE, temp / "lib" / "Basic");
            owner.basicShapes = basic;
            Top(basic);
            if (c.folderStays) {
                // The new entry shares name, kind and path with the old one but is another object,
                // so the pane cannot find it again by comparing pointers.
                newCards = Folder(u"Cards", MIVO_FOLDER_PLAIN, temp / "lib" / "Cards");
                Top(newCards);
            }
        };
        // Selecting Cards above may already have been recorded. Clearing leaves only what Refresh
        // itself reports.
        owner.shown.clear();
        pane->Refresh();
        EXPECT_EQ(owner.reloads > 0, true);
        CQZ_MivoFileEntry* selected = pane->SelectedFolder();
        const std::string expected = c.selected;
        if (expected == "Cards") {
            EXPECT_EQ(selected, newCards);
            ASSERT_FALSE(owner.shown.empty());
            EXPECT_EQ(owner.shown.back(), newCards);
        } else if (expected == "Basic") {
            EXPECT_EQ(selected, basic);
        }
        if (c.notifiedNull) {
            ASSERT_FALSE(owner.shown.empty());
            EXPECT_EQ(owner.shown.back(), nullptr);
        }
        // The same order as in the reload: first the tree items, then the entries they refer to.
        pane->ClearTree();
        root.ClearChildren(ENTRY_CLEAR_FOLDERS);
        // The hook refers to variables of this loop pass and must not stay behind when they go out
        // of scope.
        owner.onReload = nullptr;
        pane.reset();
    }
}

}  // namespace

TEST_F(FolderPaneTest, AFolderDraggedInTheTreeMovesUnderTheFolderItIsReleasedOver) {
    Make(false);
    // The inner folder shows later that the whole subtree moves along with A.
    fs::create_directories(temp / "lib" / "A" / "inner");
    fs::create_directories(temp / "lib" / "B");
    auto* a = Folder(u"A", MIVO_FOLDER_PLAIN, temp / "lib" / "A");
    auto* b = Folder(u"B", MIVO_FOLDER_PLAIN, temp / "lib" / "B");
    HTREEITEM aItem = Top(a);
    HTREEITEM bItem = Top(b);
    // The mouse reaches only a shown pane.
    ShowWindow(pane->window, SW_SHOW);
    // The middle of an item on the screen.
    auto centre = [&](HTREEITEM item) {
        // The message reads the item's handle from the first bytes of the rectangle and then
        // overwrites them with the bounds. The result is relative to the tree's client area, while
        // the mouse functions take screen positions, hence the conversion.
        RECT bounds{};
        *reinterpret_cast<HTREEITEM*>(&bounds) = item;
        SendMessageW(pane->tree.window, TVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&bounds));
        POINT p{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
        ClientToScreen(pane->tree.window, &p);
        return p;
    };
    // Each press well apart in time, so that none makes a double click.
    DWORD time = 1000;
    auto drag = [&](POINT from, POINT to) {
        // The first drag presses at 6010 and releases at 6050; the second presses at 11010.
        time += 5000;
        headless::MouseMove(from, time);
        headless::MouseButton(headless::Button::Left, true, from, time + 10);
        // The pointer travels in steps with the button held: a few pixels, half the way, then the
        // target. A single jump would give the pane no chance to see a drag under way before the
        // release.
        headless::MouseMove(POINT{from.x, from.y + 4}, time + 20);
        headless::MouseMove(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2}, time + 30);
        headless::MouseMove(to, time + 40);
        headless::MouseButton(headless::Button::Left, false, to, time + 50);
        // Delivers what is still queued, so that the checks after the drag see its final state.
        headless::PumpMessages();
    };

    // Released over itself, the folder stays and is selected.
    const POINT aAt = centre(aItem);
    // Six pixels to the right at the same height is still on A's own row, so source and target are
    // the same folder.
    drag(aAt, POINT{aAt.x + 6, aAt.y});
    EXPECT_FALSE(pane->dragging);
    EXPECT_TRUE(fs::exists(temp / "lib" / "A" / "inner"));
    EXPECT_EQ(pane->SelectedFolder(), a);

    // Over B it moves there, on disk and in the tree of entries.
    drag(centre(aItem), centre(bItem));
    EXPECT_FALSE(pane->dragging);
    EXPECT_FALSE(fs::exists(temp / "lib" / "A"));
    EXPECT_TRUE(fs::exists(temp / "lib" / "B" / "A" / "inner"));
    EXPECT_EQ(a->Parent(), b);
    // A mouse capture left over after the drop would keep sending later mouse input to the pane.
    EXPECT_EQ(GetCapture(), nullptr);
}

namespace {

TEST_F(FolderPaneTest, TheDraggedFolderShowsItsPictureBesideTheCursorUntilTheDrop) {
    Make(false);
    fs::create_directories(temp / "lib" / "Cards");
    HTREEITEM item = Top(Folder(u"Cards", MIVO_FOLDER_PLAIN, temp / "lib" / "Cards"));
    ShowWindow(pane->window, SW_SHOW);
    RECT bounds{};
    *reinterpret_cast<HTREEITEM*>(&bounds) = item;
    // Asks for the item's bounds in the same way as the drag test above, with the handle passed in
    // the rectangle.
    SendMessageW(pane->tree.window, TVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&bounds));
    POINT from{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    ClientToScreen(pane->tree.window, &from);
    headless::MouseMove(from, 1000);
    headless::MouseButton(headless::Button::Left, true, from, 1010);
    headless::MouseMove(POINT{from.x, from.y + 4}, 1020);
    // The button stays down from here on, so the picture can be examined in the middle of the
    // drag.
    headless::MouseMove(POINT{from.x + 30, from.y + 40}, 1030);
    headless::PumpMessages();
    ASSERT_TRUE(pane->dragging);
    // The handle is kept so that the end of the test can ask about this very window after the pane
    // has let go of it.
    HWND popUp = pane->dragPopUp.Window();
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(IsWindowVisible(popUp));
    RECT at{};
    GetWindowRect(popUp, &at);
    EXPECT_EQ(at.left, from.x + 30) << "the picture's corner is at the cursor";
    EXPECT_EQ(at.top, from.y + 40);
    EXPECT_EQ(at.bottom - at.top, 16);
    EXPECT_GT(at.right - at.left, 32) << "wider than the icon by the name";
    // White behind the icon and the name, and the name drawn right of the icon.
    cairo_surface_t* picture = headless::CaptureWindow(popUp);
    ASSERT_NE(picture, nullptr);
    // cairo requires a flush before the pixels of a surface are read directly.
    cairo_surface_flush(picture);
    const int width = cairo_image_surface_get_width(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    auto pixel = [&](int x, int y) {
        // Rows are found by the stride, which may be larger than width times 4. The mask drops the
        // top byte, so only the colour is compared: 0xFF000000 becomes 0 and counts as black.
        return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF;
    };
    EXPECT_EQ(pixel(width - 1, 0), 0xFFFFFFu);
    int dark = 0;
    // Starts at x = 20 to skip the icon at the left, so the dark pixels counted come from the
    // name.
    for (int y = 0; y < cairo_image_surface_get_height(picture); ++y)
        for (int x = 20; x < width; ++x) dark += pixel(x, y) != 0xFFFFFFu ? 1 : 0;
    EXPECT_GT(dark, 10) << "the name is drawn";
    cairo_surface_destroy(picture);

    headless::MouseMove(POINT{from.x + 50, from.y + 60}, 1040);
    headless::PumpMessages();
    GetWindowRect(popUp, &at);
    EXPECT_EQ(at.left, from.x + 50);
    EXPECT_EQ(at.top, from.y + 60);

    headless::MouseButton(headless::Button::Left, false, POINT{from.x + 50, from.y + 60}, 1050);
    headless::PumpMessages();
    EXPECT_FALSE(pane->dragging);
    EXPECT_EQ(pane->dragPopUp.Window(), nullptr);
    // The window must really be destroyed; one that was merely hidden would still count as a
    // window.
    EXPECT_FALSE(IsWindow(popUp));
}

// Runs the add folder dialog on both panes, once for a shortcut and once for a plain folder. The
// shortcut's files must be among its children as soon as AddFolder returns, without a refresh.
TEST_F(FolderPaneTest, AnAddedShortcutListsTheFilesOfItsTargetAtOnce) {
    for (bool projects : {false, true}) {
        SCOPED_TRACE(projects ? "projects" : "designs");
        // Each pane gets folders of its own, so the second pass does not find what the first one
        // created.
        const fs::path library = temp / (projects ? "projects" : "designs");
        const fs::path target = temp / (projects ? "projects target" : "designs target");
        fs::create_directories(library);
        fs::create_directories(target);
        for (const char* name : {"tag.svg", "card.svg", "notes.txt"})
            std::ofstream(target / name) << "<svg/>";
        SvgManager manager;
        // Set before the pane is made, so the manager is available whenever the pane asks its
        // owner for it.
        owner.manager = &manager;
        Make(projects);
        auto* top = Folder(u"Library", MIVO_FOLDER_MY_LIBRARY, library);
        Top(top);
        headless::SetFileDialogHandler([&](const FILE_CHOOSER_REQUEST&) {
            return std::optional<FILE_CHOOSER_RESULT>(
                FILE_CHOOSER_RESULT{{Utf8ToUtf16(target.string())}, 0});
        });
        // The first function opens the dialog and the second operates it while it is open. The
        // shortcut box is ticked before the choose button is clicked, and the handler above then
        // answers with the target folder.
        const auto run = dialog_harness::RunDialog(
            [&] { pane->AddFolder(top); },
            [](dialog_harness::DialogDriver& d) {
                d.Check(res::IDC_ADD_FOLDER_SHORTCUT, true);
                d.Click(res::IDC_ADD_FOLDER_CHOOSE);
                d.Click(IDOK);
            });
        headless::SetFileDialogHandler(nullptr);
        EXPECT_TRUE(run.messages.empty());
        // Stops the test on failure, because the next line reads the first element.
        ASSERT_EQ(top->Folders().size(), 1u);
        CQZ_MivoFileEntry* shortcut = top->Folders()[0];
        EXPECT_EQ(shortcut->subKind, MIVO_FOLDER_SHORTCUT);
        std::vector<std::string> listed;
        for (CQZ_MivoFileEntry* file : shortcut->Files())
            listed.push_back(Utf16ToUtf8(file->path.GetFileName()));
        // The order in which a directory is read is not defined, so the names are sorted before
        // they are compared.
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, (std::vector<std::string>{"card.svg", "tag.svg"}));

        // A plain folder is new and empty: nothing to list.
        dialog_harness::RunDialog([&] { pane->AddFolder(top); },
                                  [](dialog_harness::DialogDriver& d) {
                                      d.SetText(res::IDC_ADD_FOLDER_NAME, u"Plain");
                                      d.Click(IDOK);
                                  });
        EXPECT_EQ(top->Folders().size(), 2u);
        // The pane goes first and the owner's pointer is cleared next, both before the local
        // manager is destroyed at the end of the pass.
        pane.reset();
        owner.manager = nullptr;
    }
}

}  // namespace
