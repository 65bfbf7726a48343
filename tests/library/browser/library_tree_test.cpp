// The library folder trees on the headless desktop: item texts with their
// file counts, the folder menu by folder kind, the commands it sends,
// folder moves on disk, and the events of selection and double click.
#include "library/browser/library_tree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "library/entries/folder_entries.h"
#include "platform/text/utf.h"
#include "platform/winsys/headless/headless.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

// Turns each folder command into a number and the folder it was sent for. The numbers 33041 to
// 33044 are the ids of the tree's menu items, so a test can compare a chosen item directly with
// the call it led to.
struct RecordingPane : CQZ_MivoFolderTreeHost {
    void AddFolder(CQZ_MivoFileEntry* f, CQZ_ControlTree*) override { calls.push_back({33041, f}); }
    void RenameFolder(CQZ_MivoFileEntry* f, CQZ_ControlTree*) override {
        calls.push_back({33042, f});
    }
    void DeleteFolder(CQZ_MivoFileEntry* f, CQZ_ControlTree*) override {
        calls.push_back({33043, f});
    }
    void ImportFiles(CQZ_MivoFileEntry* f, CQZ_ControlTree*) override { calls.push_back({33044, f}); }
    struct Call {
        std::uint32_t command;
        CQZ_MivoFileEntry* folder;
    };
    std::vector<Call> calls;
};

// A global because the selection handler is a plain function with no access to the fixture. SetUp
// empties it, so a test sees only its own events.
std::vector<CQZ_MivoFileEntry*> g_selected;
// The tree whose notifications the test window hands on, as a pane would.
CQZ_ControlTree* g_notified = nullptr;
// A tree view reports to its parent window through WM_NOTIFY, so the tree object learns of clicks
// only if the parent hands the message on. With g_notified null the message just gets the default
// handling.
LRESULT TestParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY && g_notified != nullptr)
        g_notified->OnNotify(static_cast<std::uint32_t>(wParam), reinterpret_cast<NMHDR*>(lParam));
    return DefWindowProcW(window, message, wParam, lParam);
}
void RecordSelection(CQZ_MivoFileEntry* entry) {
    g_selected.push_back(entry);
}

// A folder entry of the sub-kind named `name`, with `files` file entries.
CQZ_MivoFileEntry* MakeFolder(const char16_t* name, std::int32_t subKind = MIVO_FOLDER_PLAIN,
                              int files = 0) {
    // Returned as a raw pointer: the tests hold top folders in a unique_ptr and hand the others to
    // a parent through AddChild.
    auto* folder = new CQZ_MivoFileEntryFolder(name);
    folder->subKind = subKind;
    for (int i = 0; i < files; ++i) {
        auto* file = new CQZ_MivoFileEntry();
        file->kind = MIVO_ENTRY_SVG;
        folder->AddChild(file, 0);
    }
    return folder;
}

class LibraryTreeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WNDCLASSEXW wc;
        wc.lpfnWndProc = TestParentProc;
        wc.lpszClassName = u"LibraryTreeTestClass";
        RegisterClassExW(&wc);
    }
    void SetUp() override {
        g_selected.clear();
        parent = CreateWindowExW(0, u"LibraryTreeTestClass", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300,
                                 400, nullptr, nullptr, nullptr, nullptr);
        SetForegroundWindow(parent);
    }
    void TearDown() override {
        headless::SetModalHandler(nullptr);
        // The tree is a local of the test body and is already gone here. Clearing the pointer
        // before the window is destroyed keeps notifications sent during destruction from reaching
        // it.
        g_notified = nullptr;
        DestroyWindow(parent);
    }
    // Makes a plain tree view under id 1209 and binds the tree object to it by that id. A test
    // that attaches several trees in turn must remove the earlier control first, or the lookup
    // could find the wrong one.
    void Attach(CQZ_MivoControlMyLibraryTree& tree) {
        CreateWindowExW(0, WC_TREEVIEWW, u"", WS_CHILD | WS_VISIBLE, 0, 0, 300, 400, parent,
                        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(1209)), nullptr,
                        nullptr);
        ASSERT_TRUE(tree.AttachToDlgItem(1209, parent, 1));
    }
    std::u16string ItemText(CQZ_MivoControlMyLibraryTree& tree, HTREEITEM item) {
        // Zero-filled, so an item that cannot be read gives an empty string and not leftover
        // bytes.
        char16_t text[128] = {};
        TVITEMW read;
        read.mask = TVIF_TEXT | TVIF_HANDLE;
        read.hItem = item;
        read.pszText = text;
        read.cchTextMax = 128;
        SendMessageW(tree.window, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read));
        return text;
    }
    // Error box texts raised while `run` runs, each answered with OK.
    std::vector<std::u16string> ErrorsOf(const std::function<void()>& run) {
        std::vector<std::u16string> texts;
        // An error box blocks `run` until it is answered, so the handler works from inside the
        // box: it copies the message text, then clicks OK to let `run` go on. One call can collect
        // several boxes, in the order they appear.
        headless::SetModalHandler([&](HWND box) {
            char16_t text[256] = {};
            GetWindowTextW(GetDlgItem(box, 0xFFFF), text, 256);
            texts.push_back(text);
            SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        });
        run();
        // The handler holds a reference to the local `texts`, so it must not stay installed after
        // this function returns.
        headless::SetModalHandler(nullptr);
        return texts;
    }

    RecordingPane pane;
    HWND parent = nullptr;
};

TEST_F(LibraryTreeTest, ItemsCountOnlyTheFilesOfTheirFolder) {
    CQZ_MivoControlMyLibraryTree_MyLibrary tree(&pane);
    Attach(tree);
    std::unique_ptr<CQZ_MivoFileEntry> empty(MakeFolder(u"Empty"));
    std::unique_ptr<CQZ_MivoFileEntry> withFiles(MakeFolder(u"Cards", 0, 3));
    std::unique_ptr<CQZ_MivoFileEntry> onlyFolders(MakeFolder(u"Holiday"));
    // The two files lie one level below Holiday. Its text is expected without a number, which
    // shows that files in sub-folders are not added up.
    onlyFolders->AddChild(MakeFolder(u"Inner", 0, 2), 0);
    struct Case {
        CQZ_MivoFileEntry* folder;
        const char16_t* text;
    };
    const Case cases[] = {{empty.get(), u"Empty"},
                          {withFiles.get(), u"Cards (3)"},
                          {onlyFolders.get(), u"Holiday"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        HTREEITEM item = tree.InsertFolderItem(c.folder, nullptr);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(ItemText(tree, item), c.text);
        EXPECT_EQ(tree.GetItemEntry(item), c.folder);
    }
    EXPECT_EQ(tree.InsertFolderItem(nullptr, nullptr), nullptr);

    // The sub-folders below, found by entry and path; a renamed folder's
    // new name shows after an update of its parent's items.
    ASSERT_TRUE(tree.AddChildFolders(onlyFolders.get(), nullptr, true));
    CQZ_MivoFileEntry* inner = onlyFolders->Folders()[0];
    // The path is set after the item was inserted, so the search by path below has to go by the
    // entry's present path.
    inner->path.SetPath(u"/lib/Holiday/Inner");
    HTREEITEM innerItem = tree.FindItemOfEntry(inner, TVI_ROOT);
    ASSERT_NE(innerItem, nullptr);
    EXPECT_EQ(ItemText(tree, innerItem), u"Inner (2)");
    CQZ_MivoFileEntry* found = nullptr;
    // The path searched for ends in a slash and the entry's does not, yet both must count as the
    // same folder.
    EXPECT_EQ(tree.FindItemOfPath(CQZ_FilePath(u"/lib/Holiday/Inner/"), TVI_ROOT, &found),
              innerItem);
    EXPECT_EQ(found, inner);
    inner->name.Assign(u"Renamed");
    tree.UpdateItemText(nullptr, onlyFolders.get(), true);
    EXPECT_EQ(ItemText(tree, innerItem), u"Renamed (2)");
    // Only the items go; the entries stay alive, so `inner` can still be used for the search that
    // follows.
    EXPECT_TRUE(tree.RemoveChildItems(onlyFolders.get()));
    EXPECT_EQ(tree.FindItemOfEntry(inner, TVI_ROOT), nullptr);
}

TEST_F(LibraryTreeTest, TheFolderMenuIsEnabledByTheFolderKind) {
    CQZ_MivoControlMyLibraryTree_MyLibrary tree(&pane);
    Attach(tree);
    ASSERT_NE(tree.MenuHandle(), nullptr);
    struct Case {
        std::int32_t subKind;
        std::vector<bool> enabled;  // add folder, rename, delete, add file
    };
    // The order of the cases matters. They share one tree and one menu, and the last case expects
    // the greyed state that the bundle case before it left behind; placed after the plain folder
    // it would find all four items enabled.
    const Case cases[] = {
        {MIVO_FOLDER_PLAIN, {true, true, true, true}},
        {MIVO_FOLDER_MY_LIBRARY, {true, false, false, true}},
        {MIVO_FOLDER_FAVORITES, {false, false, false, false}},
        {MIVO_FOLDER_MIVO_LIBRARY, {false, false, false, false}},
        {MIVO_FOLDER_MY_PATTERNS, {true, false, false, true}},
        {MIVO_FOLDER_BUNDLE, {false, false, false, false}},
        // A kind the table does not name leaves the menu as it was.
        {MIVO_FOLDER_SHORTCUT, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subKind);
        std::unique_ptr<CQZ_MivoFileEntry> folder(MakeFolder(u"F", c.subKind));
        HTREEITEM item = tree.InsertFolderItem(folder.get(), nullptr);
        std::vector<bool> enabled;
        // OnContextMenu does not return while the menu is open, so the item states are read from
        // inside the handler. Escape then closes the menu without choosing anything, which is why
        // no call reaches the pane in this test.
        headless::SetModalHandler([&](HWND) {
            // The ids run in the same order as the flags in Case::enabled. For My Library, rename
            // and delete are grey, which gives true, false, false, true.
            for (std::uint32_t id : {33041u, 33042u, 33043u, 33044u})
                enabled.push_back((GetMenuState(tree.MenuHandle(), id, MF_BYCOMMAND) & MF_GRAYED) ==
                                  0);
            headless::SetModalHandler(nullptr);
            headless::PressKey(VK_ESCAPE);
        });
        tree.OnContextMenu(item, 20, 20, 0);
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(tree.ContextEntry(), folder.get());
        // The folder is freed at the end of this pass, so its item is taken out first and the tree
        // keeps no item for a dead entry.
        SendMessageW(tree.window, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
    }
    EXPECT_TRUE(pane.calls.empty());
}

TEST_F(LibraryTreeTest, ChosenCommandsGoToThePaneWithTheFolder) {
    struct Case {
        const char* name;
        std::unique_ptr<CQZ_MivoControlMyLibraryTree> tree;
        // Pressed while the menu is open. Down from a fresh menu lands on the first item, and Up
        // wraps round to the last.
        std::vector<UINT> keys;
        std::vector<std::uint32_t> sent;
    };
    // A Case owns its tree and can only be moved, which rules out filling the vector from an
    // initializer list.
    std::vector<Case> cases;
    cases.push_back({"add folder", std::make_unique<CQZ_MivoControlMyLibraryTree_MyLibrary>(&pane),
                     {VK_DOWN, VK_RETURN}, {33041}});
    cases.push_back({"add file", std::make_unique<CQZ_MivoControlMyCanvasTree>(&pane),
                     {VK_UP, VK_RETURN}, {33044}});
    // The same keys as for the canvas tree, but from the patterns tree nothing is expected to
    // reach the pane.
    cases.push_back({"add file in patterns", std::make_unique<CQZ_MivoControlMyPatternsTree>(&pane),
                     {VK_UP, VK_RETURN}, {}});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        pane.calls.clear();
        Attach(*c.tree);
        std::unique_ptr<CQZ_MivoFileEntry> folder(MakeFolder(u"F"));
        HTREEITEM item = c.tree->InsertFolderItem(folder.get(), nullptr);
        headless::SetModalHandler([&](HWND) {
            headless::SetModalHandler(nullptr);
            for (UINT key : c.keys) headless::PressKey(key);
        });
        c.tree->OnContextMenu(item, 20, 20, 0);
        // Stops the test on a mismatch, because the loop below indexes `calls` by the length of
        // `sent`.
        ASSERT_EQ(pane.calls.size(), c.sent.size());
        for (std::size_t i = 0; i < c.sent.size(); ++i) {
            EXPECT_EQ(pane.calls[i].command, c.sent[i]);
            EXPECT_EQ(pane.calls[i].folder, folder.get());
        }
        c.tree->DestroyWindow();
        // The next case attaches under the same id 1209, so this control has to be gone by then.
        DestroyWindow(GetDlgItem(parent, 1209));
    }
}

TEST_F(LibraryTreeTest, SelectionAndDoubleClickFireTheSelectionEvent) {
    CQZ_MivoControlMyLibraryTree_MyLibrary tree(&pane);
    Attach(tree);
    // Set before the clicks, since the selection reaches the tree only by way of the parent's
    // WM_NOTIFY.
    g_notified = &tree;
    tree.selectionEvent.AddHandler(&RecordSelection);
    std::unique_ptr<CQZ_MivoFileEntry> folder(MakeFolder(u"Cards"));
    HTREEITEM item = tree.InsertFolderItem(folder.get(), nullptr);
    // TVM_GETITEMRECT reads the item handle from the start of the same RECT it then fills, so the
    // handle is written there first. The 1 asks for the label's rectangle alone, which puts its
    // centre on the text.
    RECT bounds{};
    *reinterpret_cast<HTREEITEM*>(&bounds) = item;
    ASSERT_TRUE(SendMessageW(tree.window, TVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&bounds)));
    const int x = (bounds.left + bounds.right) / 2, y = (bounds.top + bounds.bottom) / 2;
    // A click selects; a second click on the same spot makes it a double click.
    headless::Click(tree.window, x, y, headless::Button::Left, 1000);
    headless::Click(tree.window, x, y, headless::Button::Left, 1010);
    headless::PumpMessages();
    // The folder is expected twice: once for the selection made by the first click and once for
    // the double click.
    EXPECT_EQ(g_selected, (std::vector<CQZ_MivoFileEntry*>{folder.get(), folder.get()}));
}

TEST_F(LibraryTreeTest, FoldersMoveOnlyIntoPlainFoldersAndMyLibrary) {
    testing_support::TempDir dir;
    const auto root = dir.path();
    // The move works on real directories, so each folder entry that is moved, or moved into, needs
    // one on disk that matches its path.
    std::filesystem::create_directories(root / "Mine" / "Cards" / "Inner");
    std::filesystem::create_directories(root / "Product");
    std::filesystem::create_directories(root / "Favs" / "Sub");
    auto pathOf = [&](const std::filesystem::path& p) { return CQZ_FilePath(Utf8ToUtf16(p.string())); };

    CQZ_MivoControlMyLibraryTree_MyLibrary tree(&pane);
    Attach(tree);
    std::unique_ptr<CQZ_MivoFileEntry> mine(MakeFolder(u"My Library", MIVO_FOLDER_MY_LIBRARY));
    mine->path = pathOf(root / "Mine");
    CQZ_MivoFileEntry* cards = MakeFolder(u"Cards");
    cards->path = pathOf(root / "Mine" / "Cards");
    CQZ_MivoFileEntry* inner = MakeFolder(u"Inner");
    inner->path = pathOf(root / "Mine" / "Cards" / "Inner");
    cards->AddChild(inner, 0);
    CQZ_MivoFileEntry* plain = MakeFolder(u"Plain");
    std::filesystem::create_directories(root / "Mine" / "Plain");
    plain->path = pathOf(root / "Mine" / "Plain");
    mine->AddChild(cards, 0);
    mine->AddChild(plain, 0);
    std::unique_ptr<CQZ_MivoFileEntry> product(MakeFolder(u"Product", MIVO_FOLDER_MIVO_LIBRARY));
    product->path = pathOf(root / "Product");
    std::unique_ptr<CQZ_MivoFileEntry> favourites(MakeFolder(u"Favs", MIVO_FOLDER_FAVORITES));
    CQZ_MivoFileEntry* favouritesSub = MakeFolder(u"Sub", MIVO_FOLDER_FAVORITES);
    favouritesSub->path = pathOf(root / "Favs" / "Sub");
    favourites->AddChild(favouritesSub, 0);

    HTREEITEM mineItem = tree.InsertFolderItem(mine.get(), nullptr);
    tree.AddChildFolders(mine.get(), mineItem, true);
    HTREEITEM productItem = tree.InsertFolderItem(product.get(), nullptr);
    HTREEITEM favouritesItem = tree.InsertFolderItem(favourites.get(), nullptr);
    tree.AddChildFolders(favourites.get(), favouritesItem, false);

    struct Refused {
        const char* name;
        CQZ_MivoFileEntry* target;
        HTREEITEM item;
    };
    const Refused refused[] = {
        {"product library", product.get(), productItem},
        {"favourites sub-folder", favouritesSub, tree.FindItemOfEntry(favouritesSub, TVI_ROOT)},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        const auto errors = ErrorsOf([&] {
            // A refused move must leave everything as it was, so `cards` can serve as the source
            // again in the next case. The checks cover the message, the disk and the entry's
            // parent.
            tree.MoveFolder(tree.FindItemOfEntry(cards, TVI_ROOT), cards, r.item, r.target);
        });
        EXPECT_EQ(errors, std::vector<std::u16string>{u"The folder cannot be moved to this location."});
        EXPECT_TRUE(std::filesystem::is_directory(root / "Mine" / "Cards" / "Inner"));
        EXPECT_EQ(cards->Parent(), mine.get());
    }

    // Into a plain folder: on disk, in the entries (paths follow) and in the tree.
    HTREEITEM plainItem = tree.FindItemOfEntry(plain, TVI_ROOT);
    const auto errors = ErrorsOf([&] {
        tree.MoveFolder(tree.FindItemOfEntry(cards, TVI_ROOT), cards, plainItem, plain);
    });
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(std::filesystem::is_directory(root / "Mine" / "Plain" / "Cards" / "Inner"));
    EXPECT_FALSE(std::filesystem::exists(root / "Mine" / "Cards"));
    EXPECT_EQ(cards->Parent(), plain);
    // `inner` was not moved itself, but its path begins with that of its parent. It has to change
    // from Mine/Cards/Inner to Mine/Plain/Cards/Inner, or later work on the entry would look in a
    // directory that no longer exists.
    EXPECT_EQ(inner->path.GetPath(), Utf8ToUtf16((root / "Mine" / "Plain" / "Cards" / "Inner").string()));
    // Looked up again, because a tree view cannot give an item a new parent: the moved folder
    // needs a new item, and a handle from before the move would be stale.
    HTREEITEM movedItem = tree.FindItemOfEntry(cards, TVI_ROOT);
    ASSERT_NE(movedItem, nullptr);
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessageW(tree.window, TVM_GETNEXTITEM, TVGN_PARENT,
                                                       reinterpret_cast<LPARAM>(movedItem))),
              plainItem);
    // TVGN_CARET asks for the selected item, so the moved folder must end up selected in its new
    // place.
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(
                  SendMessageW(tree.window, TVM_GETNEXTITEM, TVGN_CARET, 0)),
              movedItem);
}

}  // namespace
