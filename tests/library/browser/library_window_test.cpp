// The library window and its content panes on the headless desktop over a
// fixture library on disk: the tabs and the shown pane, Enter and the close
// box hiding the window, sizing, downloads routed by extension, and the
// designs, projects and fonts panes' own work (tree, folders, splitter,
// favourites, search, import, options menus).
#include "library/browser/library_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "library/container/digi_bundle.h"
#include "library/entries/entry_fixtures.h"
#include "library/index/index_fixture.h"
#include "library/index/library_db_list.h"
#include "library/managers/library_manager_set.h"
#include "model/text/font_cache.h"
#include "model/text/font_info.h"
#include "platform/text/utf.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/controls/tree_view_messages.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/menu.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "support/image_compare.h"
#include "workspace/startup/application.h"

using namespace platform;
using testing_support::PathOf;
namespace fs = std::filesystem;

namespace library_window_test {

// Smallest drawing the tests need; the import test compares its file size with that of a shorter
// SVG to see whether a file was overwritten.
constexpr char kSvg[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
    "<rect width=\"5\" height=\"5\"/></svg>";

// Stands in for the program around the library. Requests to open a project or add something to the
// page are refused, font lists come from two vectors, and the sign-in, sync, download and
// font-loading requests are logged as text in `calls`, so a test can compare exactly what a pane
// asked for.
struct FakeWorkspace : CQZ_MivoLibraryWorkspace {
    bool AddObjectToPage(CQZ_MivoObject*, std::uint32_t) override { return false; }
    bool AddGlyphToPage(CQZ_MivoObject*) override { return false; }
    bool OpenProjectFile(const CQZ_FilePath&) override { return false; }
    // Any kind other than the favourites gets the full set. The lists are returned by value, so a
    // pane sees a font added later only when it asks again.
    std::vector<FONT_INFO*> FontList(int listKind) override {
        return listKind == FONT_LIST_FAVORITE ? favorites : all;
    }
    void AddFavoriteFont(FONT_INFO* font) override { favorites.push_back(font); }
    void LoadFontFile() override { calls.push_back("load font"); }
    // Signed in means exactly that `user` is not empty; `who` is overwritten in both cases.
    // SignOut only logs its call and leaves `user` alone, so one test can run several login
    // commands without setting it again.
    bool IsSignedIn(std::u16string& who) override {
        who = user;
        return !user.empty();
    }
    void SignIn() override { calls.push_back("sign in"); }
    void SignOut() override { calls.push_back("sign out"); }
    // The kinds are logged in decimal, which is how the expected texts in the options menu test
    // spell them.
    void OpenSyncDialog(std::uint32_t kinds) override { calls.push_back("sync " + std::to_string(kinds)); }
    void ShowDownloadManager(std::uint32_t flags) override {
        calls.push_back("downloads " + std::to_string(flags));
    }
    // Plain pointers: the fixture's `fonts` owns the objects, and a favourite is the same
    // FONT_INFO as in `all`.
    std::vector<FONT_INFO*> all, favorites;
    std::vector<std::string> calls;
    std::u16string user;
};

// Builds a small user library on disk, opens the managers over it and prepares an owner window and
// three fonts. No library window exists until a test calls Make(), so a test can still change the
// files or the fake workspace before the panes first read them.
class LibraryWindowTest : public index_test::IndexTest {
protected:
    // Runs once for the whole suite, as a window class name needs registering only once; each test
    // then creates its own owner window of this class.
    static void SetUpTestSuite() {
        WNDCLASSEXW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"LibraryWindowTestOwner";
        RegisterClassExW(&wc);
    }
    void SetUp() override {
        IndexTest::SetUp();
        APP_FOLDERS& folders = GetAppFolders();
        // Pairs each application folder slot with a directory name under `user`. The names must
        // match the paths written below, or the managers would look in directories without the
        // fixture's files.
        const std::pair<int, const char*> user[] = {{APP_FOLDER_MY_DESIGNS, "My Designs"},
                                                    {APP_FOLDER_MY_PROJECTS, "My Projects"},
                                                    {APP_FOLDER_TEST, "dtest"}};
        for (const auto& [index, name] : user) {
            fs::create_directories(dir / "user" / name);
            folders.folders[index] = PathOf(dir / "user" / name);
        }
        // Tests count on this layout: two designs in Cards, one in Hearts, one in the test folder.
        // The names matter as well: "star" and "o" must each match a single design in the search
        // test.
        dir.write("user/My Designs/Cards/heart.svg", kSvg);
        dir.write("user/My Designs/Cards/star.svg", kSvg);
        dir.write("user/My Designs/Hearts/moon.svg", kSvg);
        dir.write("user/dtest/test.svg", kSvg);
        // Each test's indexes live in its own data folder.
        if (LIBRARY_DB_LIST* list = FindLibraryDbList()) {
            for (LIBRARY_FILE_INDEX& index : list->indexes) {
                // sqlite3_close_v2 does nothing for a null handle, so indexes that were not opened
                // can go through the same loop. The handle is cleared afterwards so that a closed
                // database is not used or closed again.
                sqlite3_close_v2(index.database);
                index.database = nullptr;
            }
        }
        // The managers are registered globally and opened before any window is made, because the
        // panes show the managers' folders as soon as Make() returns. A failed ASSERT here skips
        // the test body, but TearDown still runs.
        managers = std::make_unique<LIBRARY_MANAGER_SET>(nullptr);
        SetLibraryManagers(managers.get());
        ASSERT_TRUE(managers->designs.Open());
        ASSERT_TRUE(managers->projects.Open());
        owner = CreateWindowExW(0, u"LibraryWindowTestOwner", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300,
                                nullptr, nullptr, nullptr, nullptr);
        // The order is relied on: Courier must sit at index 1 of the font list and Times at index
        // 2 of `workspace.all`.
        for (const char16_t* name : {u"Arial", u"Courier", u"Times"}) {
            fonts.push_back(std::make_unique<FONT_INFO>());
            fonts.back()->name.Assign(name);
            // The raw pointer stays good while `fonts` grows, since moving a unique_ptr does not
            // move the object it owns.
            workspace.all.push_back(fonts.back().get());
        }
    }
    // Takes things down in reverse order of dependence: the library window goes before its owner
    // and before the managers whose entries its panes point to, and the global manager pointer is
    // cleared before the set itself is freed. Dropping the modal handler first keeps a test's
    // lambda, with its captured locals, from being called later.
    void TearDown() override {
        headless::SetModalHandler(nullptr);
        window.reset();
        DestroyWindow(owner);
        SetLibraryManagers(nullptr);
        managers.reset();
        IndexTest::TearDown();
    }
    // Creates and shows the library window over the fake workspace. The returned reference lasts
    // until TearDown resets `window`. The creation check is an EXPECT because gtest's ASSERT
    // macros can't be used in a function that returns a value.
    CQZ_MivoMyLibraryDialog& Make() {
        window = std::make_unique<CQZ_MivoMyLibraryDialog>(&workspace);
        CQZ_Dialog ownerDialog;
        // The local dialog only lends the owner's handle to Create(). The handle is taken out
        // again below, before the local goes out of scope, because the fixture destroys that
        // window itself.
        ownerDialog.SetHwnd(owner, true);
        EXPECT_TRUE(window->Create(ownerDialog));
        ownerDialog.SetHwnd(nullptr, true);
        ShowWindow(window->window, SW_SHOW);
        // Works off the messages that creation and showing left in the queue, so that a test
        // starts from a settled window.
        headless::PumpMessages();
        return *window;
    }
    // Needs Make() first, since it goes through `window`.
    CQZ_MivoMyLibraryView_MyLibrary& Shapes() { return *window->shapes; }
    // The texts of the tree's top items.
    std::vector<std::u16string> TopItems(CQZ_MivoMyLibraryViewUI_Folders& pane) {
        std::vector<std::u16string> texts;
        HWND tree = pane.treePane.tree.window;
        // TVGN_ROOT yields the first top item and TVGN_NEXT its siblings, so nested folders are
        // not listed even when their parent is expanded.
        for (auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
             item != nullptr;
             item = reinterpret_cast<HTREEITEM>(
                 SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
            CQZ_MivoFileEntry* entry = pane.treePane.tree.GetItemEntry(item);
            // An item without an entry shows up as "?", which makes the comparison in the test
            // fail with a readable list instead of crashing here.
            texts.push_back(entry != nullptr ? std::u16string(entry->name.view()) : u"?");
        }
        return texts;
    }
    // Searches only the direct children of the user folder and gives null when none has the name.
    // The manager's user folder must exist, so this can't be called between a pane's Reset() and
    // Reload(). Entries can be rebuilt, so tests look folders up again by name where the old
    // pointer may be stale.
    CQZ_MivoFileEntry* UserFolder(const char16_t* name) {
        for (CQZ_MivoFileEntry* folder : managers->designs.userFolder->Folders())
            if (folder->name.view() == name) return folder;
        return nullptr;
    }
    // The command ids of a menu's first pop-up, separators as 0.
    static std::vector<std::uint32_t> Items(CQZ_Menu* menu) {
        std::vector<std::uint32_t> ids;
        // The commands sit in the first sub-menu, not in the menu bar itself. Were there no
        // sub-menu, GetMenuItemCount would return -1 and the list would come out empty.
        HMENU popup = GetSubMenu(menu->menu, 0);
        for (int i = 0; i < GetMenuItemCount(popup); ++i)
            ids.push_back(static_cast<std::uint32_t>(GetMenuItemID(popup, i)));
        return ids;
    }
    // Gives the outer rectangle in screen coordinates, so two windows can be compared directly;
    // subtract the parent's corner to get a position inside it. Client sizes come from
    // GetClientRect instead.
    RECT Rect(HWND child) {
        RECT r{};
        GetWindowRect(child, &r);
        return r;
    }

    std::unique_ptr<LIBRARY_MANAGER_SET> managers;
    FakeWorkspace workspace;
    // Owns the fonts that `workspace.all` and the favourites point to.
    std::vector<std::unique_ptr<FONT_INFO>> fonts;
    HWND owner = nullptr;
    // Null until Make() runs; TearDown frees it ahead of the managers.
    std::unique_ptr<CQZ_MivoMyLibraryDialog> window;
};

// Tabs and panes share one index: 0 shapes, 1 fonts, 2 projects. Selecting one must hide the pane
// shown before, and an index outside that range must change nothing.
TEST_F(LibraryWindowTest, ShowsThreeTabsAndSwapsThePaneShown) {
    CQZ_MivoMyLibraryDialog& library = Make();
    ASSERT_EQ(library.GetPanes().size(), 3u);
    EXPECT_EQ(library.GetPanes()[0]->GetTitle(), u"Shapes");
    EXPECT_EQ(library.GetPanes()[1]->GetTitle(), u"Fonts");
    EXPECT_EQ(library.GetPanes()[2]->GetTitle(), u"Projects");
    // One right edge per tab, so the strip has laid out as many tabs as there are panes.
    EXPECT_EQ(library.tabBar.TabRightEdges().size(), 3u);
    EXPECT_EQ(library.GetShownPane(), library.GetShapesPane());
    EXPECT_TRUE(IsWindowVisible(library.shapes->window));
    EXPECT_FALSE(IsWindowVisible(library.fonts->window));

    EXPECT_TRUE(library.SelectPane(2));
    EXPECT_FALSE(IsWindowVisible(library.shapes->window));
    EXPECT_TRUE(IsWindowVisible(library.projects->window));
    EXPECT_EQ(library.GetCurrentPane(), library.GetProjectsPane());
    // The pane already shown is sized and shown again.
    ShowWindow(library.projects->window, SW_HIDE);
    EXPECT_TRUE(library.SelectPane(2));
    EXPECT_TRUE(IsWindowVisible(library.projects->window));
    // One below the first and one past the last index: both are refused, and the projects pane
    // stays the shown one.
    for (int outside : {-1, 3}) EXPECT_FALSE(library.SelectPane(outside));
    EXPECT_EQ(library.GetShownPane(), library.GetProjectsPane());

    // The pane fills the client area under the 28-pixel strip.
    RECT client{};
    // Client rectangles start at 0,0, so `right` and `bottom` are plain sizes. The pane is as wide
    // as the window's client area and shorter by the height of the tab strip.
    GetClientRect(library.window, &client);
    RECT pane{};
    GetClientRect(library.projects->window, &pane);
    EXPECT_EQ(pane.right, client.right);
    EXPECT_EQ(pane.bottom, client.bottom - kLibraryTabsHeight);
}

// A hidden library window must come back as it was, with the same tab selected, so neither message
// may end the dialog or destroy its panes.
TEST_F(LibraryWindowTest, EnterAndTheCloseBoxOnlyHideTheWindow) {
    CQZ_MivoMyLibraryDialog& library = Make();
    library.SelectPane(1);
    // Enter reaches a dialog as WM_COMMAND with IDOK, the close box as WM_CLOSE; both have to take
    // the same path.
    for (UINT message : {UINT{WM_COMMAND}, UINT{WM_CLOSE}}) {
        library.Show(true);
        ASSERT_TRUE(library.IsShown());
        SendMessageW(library.window, message, message == WM_COMMAND ? IDOK : 0, 0);
        headless::PumpMessages();
        // Hidden, not ended: the window and its panes stay.
        ASSERT_NE(library.window, nullptr);
        EXPECT_TRUE(IsWindow(library.window));
        EXPECT_FALSE(library.IsShown());
        EXPECT_FALSE(library.ended);
    }
    // The fonts tab chosen before the two rounds of hiding is still the selected one, and its pane
    // is visible again with the window.
    library.Show(true);
    EXPECT_TRUE(library.IsShown());
    EXPECT_EQ(library.GetShownPane(), library.GetFontsPane());
    EXPECT_TRUE(IsWindowVisible(library.fonts->window));
    // Kept up by the main window: showing or hiding leaves it as it is.
    library.keepVisible = true;
    // The call reports success even though the window stays up, so the return value does not tell
    // whether the window was hidden.
    EXPECT_TRUE(library.Show(false));
    EXPECT_TRUE(library.IsShown());
}

// The keys as the program's message loop hands them out: through the
// keyboard interface of the dialog that holds the focus.
void PressInProgram(UINT key, bool shift = false) {
    // Shift is held only around the one key, so that Tab goes backwards without leaving the
    // modifier down for the next press.
    if (shift) headless::KeyDown(VK_SHIFT);
    headless::PressKey(key);
    if (shift) headless::KeyUp(VK_SHIFT);
    // The queue is emptied before returning, so the caller can check the focus or the window's
    // visibility straight away.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ProcessLoopMessage(message, nullptr);
}

// The pixels of a control as its window shows it.
std::vector<std::uint32_t> PixelsOf(HWND window, HWND control) {
    cairo_surface_t* shot = headless::CaptureWindow(window);
    std::vector<std::uint32_t> pixels;
    // An empty result means that the capture failed; callers have to check for it before comparing
    // pictures.
    if (shot == nullptr) return pixels;
    RECT outer{};
    RECT box{};
    GetWindowRect(window, &outer);
    GetWindowRect(control, &box);
    // Both rectangles are in screen coordinates while the picture starts at the window's corner.
    // With the window at 100,50 and a control at 110,80, the first pixel read is 10,30 of the
    // picture.
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            pixels.push_back(testing_support::PixelAt(shot, x - outer.left, y - outer.top));
    // The capture belongs to the caller and has to be released by hand.
    cairo_surface_destroy(shot);
    return pixels;
}

TEST_F(LibraryWindowTest, TabMovesAShownFocusAndEscapeHidesTheWindowFromAnyPane) {
    CQZ_MivoMyLibraryDialog& library = Make();
    HWND button = library.menuButton.window;
    HWND tree = Shapes().treePane.tree.window;
    HWND search = Shapes().thumbPane.searchBox.window;
    // Three different starting points: a control of the window itself, one in the tree pane and
    // one in the thumbnail pane. Escape has to reach the window from each of them.
    for (HWND focus : {button, tree, search}) {
        SCOPED_TRACE(focus == button ? "menu button" : focus == tree ? "folder tree" : "search box");
        library.Show(true);
        // Activating the owner first takes the activation away from the library window, so the
        // next call is a real change and the window hands out its focus again.
        SetActiveWindow(owner);
        SetActiveWindow(library.window);
        headless::PumpMessages();
        // Activated, the window gives its first tab stop the focus, and the
        // picture shows where it is: Tab moves it on to the folder tree.
        if (focus == button) {
            ASSERT_EQ(GetFocus(), button);
            headless::PumpMessages();
            // Taken while the button has the focus, as the picture to compare with once Tab has
            // moved on.
            const std::vector<std::uint32_t> focused = PixelsOf(library.window, button);
            PressInProgram(VK_TAB);
            EXPECT_EQ(GetFocus(), tree);
            headless::PumpMessages();
            const std::vector<std::uint32_t> left = PixelsOf(library.window, button);
            // A failed capture would be an empty list, which also differs from `focused`, so the
            // comparison below would pass without having seen anything.
            ASSERT_FALSE(left.empty());
            EXPECT_NE(left, focused) << "the focus left the menu button unseen";
            // Going backwards only has to leave the tree; which control gets the focus is not
            // fixed here.
            PressInProgram(VK_TAB, true);
            EXPECT_NE(GetFocus(), tree);
        }
        // Set by hand in each round, because activation gives the focus to the first tab stop and
        // the Tab presses of the first round move it on.
        SetFocus(focus);
        PressInProgram(VK_ESCAPE);
        // Hidden, not ended, whichever pane had the key.
        EXPECT_FALSE(library.IsShown());
        EXPECT_TRUE(IsWindow(library.window));
        EXPECT_FALSE(library.ended);
    }
    // Enter in a pane hides it too.
    library.Show(true);
    SetFocus(tree);
    PressInProgram(VK_RETURN);
    EXPECT_FALSE(library.IsShown());
}

// The menu button follows the right edge when the window grows but does not go left of where it
// started, while the pane tracks the client area in both directions.
TEST_F(LibraryWindowTest, ASmallerWindowKeepsTheMenuButtonWhileThePaneFollows) {
    CQZ_MivoMyLibraryDialog& library = Make();
    HWND button = GetDlgItem(library.window, res::IDC_LIBRARY_MENU_BUTTON);
    const RECT before = Rect(button);
    // Both sizes below are worked out from this first rectangle, so the second call makes the
    // window 80 pixels narrower than at the start, and 140 narrower than after the first call.
    RECT frame = Rect(library.window);
    SetWindowPos(library.window, nullptr, 0, 0, frame.right - frame.left + 60, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(Rect(button).left, before.left + 60);
    SetWindowPos(library.window, nullptr, 0, 0, frame.right - frame.left - 80,
                 frame.bottom - frame.top - 50, SWP_NOMOVE | SWP_NOZORDER);
    // Were the button tied to the right edge alone, it would now stand at `before.left - 80`.
    EXPECT_EQ(Rect(button).left, before.left);
    RECT client{};
    GetClientRect(library.window, &client);
    RECT pane{};
    GetClientRect(library.shapes->window, &pane);
    EXPECT_EQ(pane.right, client.right);
    EXPECT_EQ(pane.bottom, client.bottom - kLibraryTabsHeight);
    // The thumbnails follow inside the pane, right of the folders.
    const RECT thumbs = Rect(library.shapes->thumbPane.window);
    // The folder tree keeps its width when the window shrinks; the thumbnails get what is left
    // after the tree and the splitter.
    EXPECT_EQ(thumbs.right - thumbs.left, client.right - library.shapes->TreeWidth() - kSplitterWidth);
}

// The pixels of two pictures of one size that differ.
int DifferingPixels(cairo_surface_t* a, cairo_surface_t* b) {
    // Cairo may hold back drawing; flushing both surfaces makes sure that the pixel reads see
    // everything drawn so far.
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const int width = cairo_image_surface_get_width(a), height = cairo_image_surface_get_height(a);
    // Pictures of different sizes can't be compared point by point, so every pixel of the first
    // counts as differing and the caller's check for 0 fails.
    if (width != cairo_image_surface_get_width(b) || height != cairo_image_surface_get_height(b))
        return width * height;
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (testing_support::PixelAt(a, x, y) != testing_support::PixelAt(b, x, y)) ++count;
    return count;
}

// A resize the display makes (the user's drag, a window manager) draws the
// whole window at its new size by itself: what it shows is what a full
// redraw shows, every pane and control of the Shapes tab included.
TEST_F(LibraryWindowTest, AResizedWindowIsDrawnWholeAtItsNewSize) {
    CQZ_MivoMyLibraryDialog& library = Make();
    // A folder with designs is shown so that the comparison also covers drawn thumbnails, not just
    // empty panes.
    ASSERT_TRUE(Shapes().SelectFolder(UserFolder(u"Cards")));
    headless::PumpMessages();
    // The search box keeps its height through every size, so that its text
    // is not clipped: as tall as the template makes it (12 units, the search
    // button's 14 less 2).
    HWND search = Shapes().thumbPane.searchBox.window;
    HWND button = Shapes().thumbPane.searchButton.window;
    const auto heightOf = [this](HWND control) {
        const RECT r = Rect(control);
        return r.bottom - r.top;
    };
    const int searchHeight = heightOf(search);
    // The 1 allows for rounding from dialog units to pixels. A button 23 pixels tall gives 23 * 12
    // / 14 = 19 in whole numbers, so the box must be at least 18.
    EXPECT_GE(searchHeight, heightOf(button) * 12 / 14 - 1);
    const RECT start = Rect(library.window);
    // Every size in the table is built from these starting values, not from the step before, so
    // "back" returns to exactly the first size and covers shrinking as well as growing.
    const int width = start.right - start.left, height = start.bottom - start.top;
    const struct {
        const char* what;
        int width, height;
    } sizes[] = {{"larger", width + 150, height + 120},
                 {"back", width, height},
                 {"larger again", width + 40, height + 200}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.what);
        // Resized without being activated, so the focus, and with it the focus marks in the
        // picture, does not change between steps.
        SetWindowPos(library.window, nullptr, 0, 0, size.width, size.height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Handles only the painting that the resize itself asked for. Requesting a redraw before
        // the first capture would hide areas the resize had left undrawn.
        headless::PumpMessages();
        cairo_surface_t* shown = headless::CaptureWindow(library.window);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(cairo_image_surface_get_width(shown), size.width);
        EXPECT_EQ(heightOf(search), searchHeight);
        // The reference picture: frame, background and all child windows are invalidated and
        // painted at once, whatever the resize had already drawn.
        RedrawWindow(library.window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        headless::PumpMessages();
        cairo_surface_t* redrawn = headless::CaptureWindow(library.window);
        ASSERT_NE(redrawn, nullptr);
        // Zero, with no tolerance: a single stale pixel in any pane means that the resize did not
        // repaint that area.
        EXPECT_EQ(DifferingPixels(shown, redrawn), 0);
        cairo_surface_destroy(shown);
        cairo_surface_destroy(redrawn);
    }
}

// The window layer alone, with panes that record the downloads they get.
struct RecordingShapes : CQZ_MivoMyLibraryViewUI_MyLibrary {
    using CQZ_MivoMyLibraryViewUI_MyLibrary::CQZ_MivoMyLibraryViewUI_MyLibrary;
    // Claims every file and notes its path, so the test sees what the window routed here. The
    // second argument plays no part.
    bool OnDownloadFinished(const CQZ_FilePath& file, std::uint32_t) override {
        got.push_back(file.GetPath());
        return true;
    }
    std::vector<std::u16string> got;
};
// The counterpart for project files; with separate lists, a file sent to the wrong pane shows up
// as one.
struct RecordingProjects : CQZ_MivoMyLibraryViewUI_Projects {
    using CQZ_MivoMyLibraryViewUI_Projects::CQZ_MivoMyLibraryViewUI_Projects;
    bool OnDownloadFinished(const CQZ_FilePath& file, std::uint32_t) override {
        got.push_back(file.GetPath());
        return true;
    }
    std::vector<std::u16string> got;
};
// A window layer that is never created on screen. Its two panes are members, and the base class
// only gets pointers to them, so they live exactly as long as this object. There is no fonts pane.
struct RoutingWindow : CQZ_MivoMyLibraryUI {
    RoutingWindow() : CQZ_MivoMyLibraryUI(nullptr), shapes(this, nullptr, u"Shapes"),
                      projects(this, nullptr, u"Projects") {
        // The typed pointers and the general list are both filled, as the base class keeps the
        // panes in both forms.
        shapesPane = &shapes;
        projectsPane = &projects;
        panes = {&shapes, &projects};
    }
    RecordingShapes shapes;
    RecordingProjects projects;
};

TEST_F(LibraryWindowTest, FinishedDownloadsReachThePaneOfTheirExtension) {
    RoutingWindow library;
    // Upper and lower case are treated alike. The extension has to match whole, so ".mivopat" is
    // no design, and ".mesk" and ".mesk2" are refused where ".mesk3" and ".mesk6" are taken. In
    // "/d.mivo/plain" the dot belongs to the directory, so the file has no extension.
    const struct {
        const char16_t* file;
        bool taken;
        int shapes, projects;
    } cases[] = {
        {u"/d/A.MIVO2", true, 1, 0},  {u"/d/b.mivo", true, 1, 0},    {u"/d/c.Mesk3", true, 0, 1},
        {u"/d/e.mesk6", true, 0, 1},  {u"/d/a.mesk", false, 0, 0},   {u"/d/a.mesk2", false, 0, 0},
        {u"/d/nodot", false, 0, 0},   {u"/d.mivo/plain", false, 0, 0}, {u"/d/x.mivopat", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.file));
        // Emptied for each case, so the counts below are 0 or 1 for this file alone. A refused
        // file must reach neither pane.
        library.shapes.got.clear();
        library.projects.got.clear();
        EXPECT_EQ(library.OnDownloadFinished(CQZ_FilePath(c.file), 0), c.taken);
        EXPECT_EQ(static_cast<int>(library.shapes.got.size()), c.shapes);
        EXPECT_EQ(static_cast<int>(library.projects.got.size()), c.projects);
    }
    // The real designs pane takes no download itself.
    CQZ_MivoMyLibraryViewUI_MyLibrary plain(nullptr, nullptr, u"Shapes");
    // This is why the recording pane overrides the method: with the plain class, routing to the
    // designs pane and refusing the file would both give false.
    EXPECT_FALSE(plain.OnDownloadFinished(CQZ_FilePath(u"/d/A.mivo"), 0));
    // Without panes every pane request answers false.
    CQZ_MivoMyLibraryUI empty(nullptr);
    std::vector<std::int32_t> ids;
    EXPECT_FALSE(empty.OnDownloadFinished(CQZ_FilePath(u"/d/A.mivo"), 0));
    EXPECT_FALSE(empty.ReloadTestFolder());
    EXPECT_FALSE(empty.ReloadFontsPane());
    EXPECT_FALSE(empty.ListDesignFileIds(ids));
    EXPECT_FALSE(empty.SelectPane(0));
}

TEST_F(LibraryWindowTest, DesignsPaneShowsTheManagersFoldersAndListsPlainFoldersAfresh) {
    Make();
    CQZ_MivoMyLibraryView_MyLibrary& pane = Shapes();
    EXPECT_EQ(TopItems(pane), (std::vector<std::u16string>{u"Favorites", u"MIVO Library", u"My Library"}));
    CQZ_MivoFileEntry* cards = UserFolder(u"Cards");
    CQZ_MivoFileEntry* hearts = UserFolder(u"Hearts");
    ASSERT_NE(cards, nullptr);
    ASSERT_NE(hearts, nullptr);
    // Selecting goes through the tree, and the current folder and the thumbnails have to follow.
    // It also fills the folder: the two designs are entries only from here on.
    ASSERT_TRUE(pane.SelectFolder(cards));
    EXPECT_EQ(pane.CurrentFolder(), cards);
    EXPECT_EQ(pane.thumbPane.ShownFolder(), cards);
    ASSERT_EQ(cards->Files().size(), 2u);
    // Belongs to the present listing of Cards and is not used after Cards is listed again further
    // down, which frees it.
    CQZ_MivoFileEntry* heart = cards->Files()[0];

    // The favourites keep a design of Cards; showing them reads the list.
    EXPECT_TRUE(pane.AddEntryToFavorites(heart, true));
    // A design already among the favourites is refused, so it can't be listed twice.
    EXPECT_FALSE(pane.AddEntryToFavorites(heart, true));
    // The favourites only refer to the entry; Cards remains its parent and owner.
    EXPECT_EQ(heart->Parent(), cards);
    CQZ_MivoFileEntry* favorites = managers->designs.favorites;
    pane.ShowFolder(favorites);
    ASSERT_EQ(favorites->Files().size(), 1u);
    const std::u16string favoured = favorites->Files()[0]->path.GetPath();
    EXPECT_EQ(favoured, PathOf(dir / "user" / "My Designs" / "Cards" / "heart.svg").GetPath());
    // A virtual folder keeps its entries when another folder is shown; a
    // plain one is emptied and listed again when it is shown next.
    pane.ShowFolder(hearts);
    EXPECT_EQ(favorites->Files().size(), 1u);
    pane.ShowFolder(cards);
    EXPECT_TRUE(hearts->Files().empty());
    EXPECT_EQ(cards->Files().size(), 2u);
    // Listing Cards afresh freed the favourite's entry: the favourites let
    // go of it and read it again when they are shown.
    EXPECT_TRUE(favorites->Files().empty());
    pane.ShowFolder(favorites);
    ASSERT_EQ(favorites->Files().size(), 1u);
    // Removal takes the entry from the favourites' own list, fetched fresh because that list has
    // just been read again. The pane goes on showing the favourites afterwards.
    EXPECT_TRUE(pane.RemoveEntryFromFavorites(favorites->Files()[0]));
    EXPECT_EQ(pane.thumbPane.ShownFolder(), favorites);
    EXPECT_FALSE(pane.RemoveEntryFromFavorites(nullptr));

    // Reset forgets the manager's folders; Reload builds them again.
    EXPECT_TRUE(pane.Reset());
    EXPECT_EQ(managers->designs.userFolder, nullptr);
    EXPECT_TRUE(TopItems(pane).empty());
    EXPECT_EQ(pane.CurrentFolder(), nullptr);
    pane.Reload();
    EXPECT_EQ(TopItems(pane), (std::vector<std::u16string>{u"Favorites", u"MIVO Library", u"My Library"}));
    EXPECT_NE(UserFolder(u"Cards"), nullptr);
}

// A bundle file acts as a folder below the one that holds it. Listing that folder again must not
// add a second entry or a second tree item for the same bundle.
TEST_F(LibraryWindowTest, BundlesOfAListedFolderShowInTheTreeOnceWithTheirParts) {
    CQZ_MivoDigiBundle bundle;
    // The part without a design gives the bundle its title. Three parts go in, yet the bundle
    // later lists two files under the name "Seasons".
    ASSERT_TRUE(bundle.AddPart(PathOf(entry_test::WriteHeaderOnlyContainer(dir / "head", "Seasons"))));
    for (const char* part : {"Sun", "Snow"})
        ASSERT_TRUE(bundle.AddPart(PathOf(
            entry_test::WriteDesignContainer(dir / (std::string(part) + ".mivo"), part))));
    ASSERT_TRUE(bundle.Write(PathOf(dir / "user" / "My Designs" / "Hearts" / "seasons.mivo"), 0));
    Make();
    CQZ_MivoMyLibraryView_MyLibrary& pane = Shapes();
    CQZ_MivoFileEntry* hearts = UserFolder(u"Hearts");
    ASSERT_NE(hearts, nullptr);
    // Listed twice (another folder shown between): one bundle, one item.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(pane.SelectFolder(hearts));
        ASSERT_EQ(hearts->Folders().size(), 1u);
        // Fetched again in each round, because listing the folder anew may replace its entries.
        CQZ_MivoFileEntry* seasons = hearts->Folders()[0];
        EXPECT_EQ(seasons->title.ToUtf8String(), "Seasons");
        HTREEITEM item = pane.treePane.tree.FindItemOfEntry(seasons, nullptr);
        ASSERT_NE(item, nullptr);
        // The bundle's item has to hang directly under the item of Hearts, not at the top level.
        EXPECT_EQ(pane.treePane.tree.FindItemOfEntry(hearts, nullptr),
                  reinterpret_cast<HTREEITEM>(SendMessageW(pane.treePane.tree.window, TVM_GETNEXTITEM,
                                                           TVGN_PARENT, reinterpret_cast<LPARAM>(item))));
        // Its item shows the parts as thumbnails.
        ASSERT_TRUE(pane.SelectFolder(seasons));
        EXPECT_EQ(pane.thumbPane.ShownFolder(), seasons);
        EXPECT_EQ(seasons->Files().size(), 2u);
        // Leaves Hearts, so that the next round lists it from disk again instead of finding it
        // already shown.
        ASSERT_TRUE(pane.SelectFolder(UserFolder(u"Cards")));
    }
}

TEST_F(LibraryWindowTest, SplitterFollowsTheDragAndPanesKeepTheirSmallestSize) {
    Make();
    CQZ_MivoMyLibraryView_MyLibrary& pane = Shapes();
    const int start = pane.TreeWidth();
    EXPECT_EQ(start, kStartTreeWidth);
    // A press outside the 4-pixel band starts nothing.
    SendMessageW(pane.window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start + 10, 50));
    EXPECT_FALSE(pane.IsDragging());
    SendMessageW(pane.window, WM_LBUTTONUP, 0, MAKELPARAM(start + 10, 50));
    // The grip is 2 pixels into the band, and that offset holds for the whole drag: the pointer at
    // `start + 32` gives a tree width of `start + 30`.
    SendMessageW(pane.window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start + 2, 50));
    EXPECT_TRUE(pane.IsDragging());
    SendMessageW(pane.window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start + 32, 50));
    EXPECT_EQ(pane.TreeWidth(), start + 30);
    RECT thumbs = Rect(pane.thumbPane.window);
    RECT frame = Rect(pane.window);
    // The 2 stands on both sides and cancels out: the thumbnails begin right after the tree's
    // width plus the splitter.
    EXPECT_EQ(thumbs.left - frame.left - 2, start + 30 + kSplitterWidth - 2);
    // Going back to the point of the grip restores the starting width exactly, so no rounding or
    // drift builds up during a drag.
    SendMessageW(pane.window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start + 2, 50));
    SendMessageW(pane.window, WM_LBUTTONUP, 0, MAKELPARAM(start + 2, 50));
    EXPECT_FALSE(pane.IsDragging());
    EXPECT_EQ(pane.TreeWidth(), start);

    // A tiny pane keeps both panes at least 10 pixels.
    pane.OnSize(50, 3);
    RECT tree{};
    GetClientRect(pane.treePane.window, &tree);
    RECT grid{};
    GetClientRect(pane.thumbPane.window, &grid);
    EXPECT_GE(Rect(pane.treePane.window).bottom - Rect(pane.treePane.window).top, kSmallestPaneSize);
    EXPECT_GE(Rect(pane.thumbPane.window).bottom - Rect(pane.thumbPane.window).top, kSmallestPaneSize);
    EXPECT_GE(Rect(pane.thumbPane.window).right - Rect(pane.thumbPane.window).left, kSmallestPaneSize);
}

TEST_F(LibraryWindowTest, ImportCopiesIntoTheFolderAndRefusesANameClash) {
    Make();
    CQZ_MivoMyLibraryView_MyLibrary& pane = Shapes();
    CQZ_MivoFileEntry* hearts = UserFolder(u"Hearts");
    ASSERT_NE(hearts, nullptr);
    const fs::path outside = dir.write("outside/new.svg", kSvg);
    // Reads the index file on disk each time it is called, so it sees what the import really
    // stored and not what the pane holds in memory.
    const auto rows = [&] {
        return index_test::Rows(dir / "data" / "Designs.dat", "SELECT fname FROM files WHERE fname='new.svg'");
    };
    // Without a target folder nothing is imported; the single row found after the next call
    // belongs to that second import.
    EXPECT_FALSE(pane.ImportFileIntoFolder(PathOf(outside), nullptr));
    EXPECT_TRUE(pane.ImportFileIntoFolder(PathOf(outside), hearts));
    EXPECT_TRUE(fs::exists(dir / "user" / "My Designs" / "Hearts" / "new.svg"));
    EXPECT_EQ(rows().size(), 1u);
    // The folder makes its entries when it is shown.
    EXPECT_TRUE(hearts->Files().empty());

    // The same name again: nothing copied over, nothing indexed.
    const fs::path clash = dir.write("other/moon.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    const auto before = fs::file_size(dir / "user" / "My Designs" / "Hearts" / "moon.svg");
    EXPECT_FALSE(pane.ImportFileIntoFolder(PathOf(clash), hearts));
    EXPECT_EQ(fs::file_size(dir / "user" / "My Designs" / "Hearts" / "moon.svg"), before);
}

TEST_F(LibraryWindowTest, FoldersForPathsAreFoundOrMadeUnderTheRoot) {
    Make();
    CQZ_MivoMyLibraryView_MyLibrary& pane = Shapes();
    CQZ_MivoFileEntry* root = managers->designs.userFolder;
    const fs::path mine = dir / "user" / "My Designs";
    // Only the path counts: x.svg does not exist. A file directly under the root belongs to the
    // root itself, while a path outside it or a missing root gives null.
    EXPECT_EQ(pane.FindOrCreateFolderForPath(PathOf(mine / "x.svg"), root), root);
    EXPECT_EQ(pane.FindOrCreateFolderForPath(PathOf(dir / "elsewhere" / "x.svg"), root), nullptr);
    EXPECT_EQ(pane.FindOrCreateFolderForPath(PathOf(mine / "x.svg"), nullptr), nullptr);
    // A new nested folder: each level gets an entry and a tree item.
    fs::create_directories(mine / "New" / "Inner");
    CQZ_MivoFileEntry* inner = pane.FindOrCreateFolderForPath(PathOf(mine / "New" / "Inner" / "a.svg"), root);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->name.view(), u"Inner");
    ASSERT_NE(inner->Parent(), nullptr);
    EXPECT_EQ(inner->Parent()->name.view(), u"New");
    EXPECT_EQ(inner->Parent()->Parent(), root);
    // Checks the tree as well as the entries, since a folder without an item could not be
    // selected.
    EXPECT_NE(pane.treePane.tree.FindItemOfEntry(inner, nullptr), nullptr);
    // An existing level is found, not made again.
    EXPECT_EQ(pane.FindOrCreateFolderForPath(PathOf(mine / "Cards" / "heart.svg"), root), UserFolder(u"Cards"));
}

TEST_F(LibraryWindowTest, OptionsMenusAndTheirCommands) {
    CQZ_MivoMyLibraryDialog& library = Make();
    // Without a button the menus are only brought up to date.
    workspace.user = u"ann";
    library.shapes->ShowOptionsMenu(nullptr);
    // The pane stores the sign-in state when its menu is brought up to date; the login command
    // below depends on that stored value.
    EXPECT_TRUE(library.shapes->signedIn);
    EXPECT_EQ(Items(library.shapes->GetOptionsMenu()), (std::vector<std::uint32_t>{0}));
    library.fonts->ShowOptionsMenu(nullptr);
    EXPECT_EQ(Items(library.fonts->GetOptionsMenu()), (std::vector<std::uint32_t>{LIBRARY_CMD_LOAD_FONT}));
    // The projects pane does nothing without a button.
    library.projects->ShowOptionsMenu(nullptr);
    EXPECT_EQ(Items(library.projects->GetOptionsMenu()).size(), 4u);

    // Login turns on what each pane last learned. Shapes and fonts were brought up to date with
    // user "ann" and sign out; the projects pane was not, so it still signs in. The sync kinds
    // differ by pane, and a command a pane doesn't know is refused.
    const struct {
        CQZ_MivoMyLibraryViewUI* pane;
        std::uint32_t command;
        bool taken;
        const char* call;
    } cases[] = {
        {library.shapes.get(), LIBRARY_CMD_LOGIN, true, "sign out"},
        {library.shapes.get(), LIBRARY_CMD_SYNC, true, "sync 208"},
        {library.shapes.get(), LIBRARY_CMD_DOWNLOADS, true, "downloads 0"},
        {library.shapes.get(), LIBRARY_CMD_LOAD_FONT, false, ""},
        {library.fonts.get(), LIBRARY_CMD_SYNC, true, "sync 2"},
        {library.fonts.get(), LIBRARY_CMD_LOAD_FONT, true, "load font"},
        {library.fonts.get(), LIBRARY_CMD_LOGIN, true, "sign out"},
        {library.projects.get(), LIBRARY_CMD_LOGIN, true, "sign in"},
        {library.projects.get(), LIBRARY_CMD_SYNC, true, "sync 32"},
        {library.projects.get(), LIBRARY_CMD_LOAD_FONT, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        workspace.calls.clear();
        EXPECT_EQ(c.pane->RunMenuCommand(c.command), c.taken);
        // A refused command must not reach the workspace at all, so the log has to be empty and
        // not merely different.
        EXPECT_EQ(workspace.calls, c.taken ? std::vector<std::string>{c.call} : std::vector<std::string>{});
    }
    // Import Shapes runs its dialog over the pane; cancelled, it adds nothing.
    int dialogs = 0;
    // The dialog is modal, so RunMenuCommand comes back only once something closes it. This
    // handler does that and counts how often a dialog opened.
    headless::SetModalHandler([&](HWND dialog) {
        ++dialogs;
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    // True means that the command was recognised; cancelling the dialog does not change the
    // answer.
    EXPECT_TRUE(library.shapes->RunMenuCommand(LIBRARY_CMD_IMPORT_SHAPES));
    // Removed at once, because the handler refers to the local counter.
    headless::SetModalHandler(nullptr);
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(library.projects->RunMenuCommand(LIBRARY_CMD_IMPORT_SHAPES));
    // The window runs the current pane's command.
    library.SelectPane(1);
    workspace.calls.clear();
    EXPECT_TRUE(library.RunPaneMenuCommand(LIBRARY_CMD_LOAD_FONT));
    EXPECT_EQ(workspace.calls, std::vector<std::string>{"load font"});
}

TEST_F(LibraryWindowTest, FontsPaneSelectsFontsOfItsSetOnly) {
    CQZ_MivoMyLibraryDialog& library = Make();
    CQZ_MivoMyLibraryView_Fonts& pane = *library.fonts;
    EXPECT_EQ(pane.treePane.fontList.entries.size(), 3u);
    // A separate object that shares only the name, so the match is made by name and not by
    // address.
    FONT_INFO courier;
    courier.name.Assign(u"Courier");
    ASSERT_TRUE(library.SelectFont(&courier));
    EXPECT_EQ(pane.treePane.fontList.GetSelectedIndex(), 1);
    EXPECT_EQ(pane.CurrentFolder(), pane.treePane.fontList.entries[1].get());
    FONT_INFO unknown;
    unknown.name.Assign(u"courier");  // the case counts
    // Success only means that the request was passed on. With no matching font the old selection
    // is cleared, and the list index becomes -1.
    ASSERT_TRUE(library.SelectFont(&unknown));
    EXPECT_EQ(pane.treePane.fontList.GetSelectedIndex(), -1);
    EXPECT_EQ(pane.CurrentFolder(), nullptr);
    EXPECT_FALSE(pane.SelectFont(nullptr));

    // A favourite added while the favourites are shown lists at once.
    pane.treePane.setList.SetCurSel(FONT_SET_FAVORITES);
    pane.treePane.OnSetChosen(FONT_SET_FAVORITES);
    EXPECT_TRUE(pane.treePane.fontList.entries.empty());
    // Goes through the pane, which passes the font to the workspace and then lists the set again;
    // adding it to the workspace alone would leave the list empty.
    pane.AddFavoriteFont(workspace.all[2]);
    ASSERT_EQ(pane.treePane.fontList.entries.size(), 1u);
    EXPECT_EQ(pane.GetFontSet(), FONT_SET_FAVORITES);
}

TEST_F(LibraryWindowTest, TestFolderIsMadeAgainAndSelected) {
    CQZ_MivoMyLibraryDialog& library = Make();
    ASSERT_TRUE(library.ReloadTestFolder());
    CQZ_MivoFileEntry* first = managers->designs.testFolder;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Shapes().CurrentFolder(), first);
    EXPECT_EQ(first->Files().size(), 1u);
    // The second call replaces the folder, so `first` must not be followed after this. The two
    // pointers aren't compared either, as a new entry may land at the old address.
    ASSERT_TRUE(library.ReloadTestFolder());
    CQZ_MivoFileEntry* second = managers->designs.testFolder;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Shapes().CurrentFolder(), second);
    // One test folder under the root and in the tree.
    int tests = 0;
    // Counts the new folder alone; a left-over first one would show up in the next check, which
    // allows the three usual top items plus one.
    for (CQZ_MivoFileEntry* folder : managers->designs.root->Folders())
        if (folder == second) ++tests;
    EXPECT_EQ(tests, 1);
    EXPECT_EQ(TopItems(Shapes()).size(), 4u);
    // Clearing the results also drops the current folder, so nothing is selected afterwards.
    EXPECT_TRUE(library.ClearPaneResults());
    EXPECT_EQ(Shapes().CurrentFolder(), nullptr);
}

TEST_F(LibraryWindowTest, SearchShowsTheIndexedMatchesAndDropsTheLastResults) {
    Make();
    CQZ_MivoMyLibraryView_MyLibrary& pane = Shapes();
    // Listing the folders indexes their designs.
    ASSERT_TRUE(pane.SelectFolder(UserFolder(u"Cards")));
    ASSERT_TRUE(pane.SelectFolder(UserFolder(u"Hearts")));
    pane.Search(u"star");
    // Good only until the next search, which replaces the results; the checks after it read the
    // manager's pointer again.
    CQZ_MivoFileEntry* results = managers->designs.searchResults;
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(pane.thumbPane.ShownFolder(), results);
    ASSERT_EQ(results->Files().size(), 1u);
    EXPECT_EQ(results->Files()[0]->title.ToUtf8String(), "star");
    // A search replaces the results shown; the plain folders stay listed.
    pane.Search(u"o");
    ASSERT_NE(managers->designs.searchResults, nullptr);
    EXPECT_EQ(pane.thumbPane.ShownFolder(), managers->designs.searchResults);
    EXPECT_EQ(managers->designs.searchResults->Files().size(), 1u);  // moon
    std::vector<std::int32_t> ids;
    EXPECT_TRUE(window->ListDesignFileIds(ids));
}

TEST_F(LibraryWindowTest, RevealShowsTheFolderOfAFileInItsPane) {
    CQZ_MivoMyLibraryDialog& library = Make();
    // Starts from the fonts tab, so Reveal has to change the tab as well as select the folder.
    library.SelectPane(1);
    const fs::path cards = dir / "user" / "My Designs" / "Cards";
    EXPECT_TRUE(library.Reveal(PathOf(cards / "heart.svg"), 0));
    EXPECT_EQ(library.GetShownPane(), library.GetShapesPane());
    EXPECT_EQ(Shapes().CurrentFolder(), UserFolder(u"Cards"));
    // A file outside the library's folders is refused, and the selection made by the first call
    // stays.
    EXPECT_FALSE(library.Reveal(PathOf(dir / "elsewhere" / "a.svg"), 0));
    EXPECT_EQ(Shapes().CurrentFolder(), UserFolder(u"Cards"));
}

TEST_F(LibraryWindowTest, PictureOfTheWindowWithAFolderShown) {
    CQZ_MivoMyLibraryDialog& library = Make();
    // The outer size is fixed so that the picture has the same dimensions as the stored one,
    // whatever size the template gives the window.
    SetWindowPos(library.window, nullptr, 0, 0, 640, 360, SWP_NOZORDER);
    ASSERT_TRUE(Shapes().SelectFolder(UserFolder(u"Cards")));
    // Draws everything afresh before the capture, so the picture does not depend on what earlier
    // steps left on screen.
    RedrawWindow(library.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    headless::PumpMessages();
    cairo_surface_t* picture = headless::CaptureWindow(library.window);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, "library/library_window.png"));
    cairo_surface_destroy(picture);
}

}  // namespace library_window_test
