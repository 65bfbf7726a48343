// The recovered projects dialog, the welcome page and the end of the start-up:
// recovered projects opened, removed or left; the welcome screen over the
// window and back; a start-up after a crash that offers the recovered
// projects and shows no welcome screen, and brings back the pictures that
// the ended instance kept in its asset folder before that folder goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "editing/autosave/auto_save.h"
#include "editing/undo/undo_folders.h"
#include "editing/undo/undo_manager.h"
#include "foundation/files/app_folders.h"
#include "foundation/prefs/preferences.h"
#include "foundation/prefs/recent_projects.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/image.h"
#include "model/kinds/image_assets.h"
#include "projectfile/choice/mesk_choice.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/virtual_keys.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_styles.h"
#include "resources/resource_ids.h"
#include "support/env_guard.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "startup_home.h"
#include "workspace/startup/document_services.h"
#include "workspace/window/recovered_docs.h"
#include "workspace/window/welcome_page.h"
#include "workspace/window/workspace_dialog5.h"

namespace fs = std::filesystem;
using namespace platform;
using testing_support::PathOf;
using testing_support::TempDir;

namespace {

// The main window with its document commands replaced by records of the
// calls: which file was opened with which flags, and whether a dialog was
// still on screen at that moment.
class RecordingWorkspace : public CQZ_MivoWorkspaceDialog5 {
public:
    struct Opened {
        std::string path;
        std::int32_t flags;
        // Also true when no dialog is being watched, so it means something only in a test that
        // sets the dialog member first.
        bool dialogGone;
    };
    // Reports success without reading the file, which is why the tests can use files holding a
    // single "x" as projects.
    bool OpenProjectFile(const CQZ_FilePath& path, std::int32_t flags) override {
        opened.push_back({path.GetPathUtf8(), flags, dialog == nullptr || !IsWindow(dialog)});
        return true;
    }
    // Besides counting, this really empties the global list, because the welcome page's strip is
    // expected to be empty after the command.
    void ClearRecentProjects() override {
        ++recentCleared;
        CQZ_Preferences::Global().recentProjects.Reset();
    }
    std::vector<Opened> opened;
    int recentCleared = 0;
    // Set by a test's modal handler. The window may be destroyed by the time a file is opened, so
    // the handle is only put to IsWindow then.
    HWND dialog = nullptr;
};

class WelcomeRecoveryTest : public StartupHomeTest {
protected:
    // The base class prepares the home folders first. The window classes have to be registered
    // before a test creates a dialog whose template contains controls of those classes.
    void SetUp() override {
        StartupHomeTest::SetUp();
        RegisterMatViewClass();
        RegisterProjectThumbsClasses();
    }
    // The modal handler and the recent projects are shared by the whole process; left in place,
    // the handler would keep references to a finished test's locals.
    void TearDown() override {
        headless::SetModalHandler(nullptr);
        CQZ_Preferences::Global().recentProjects.Reset();
    }

    fs::path Recovery() const { return temp_ / "Documents/Lumeza/Data/ZEVADEZODE/Recovery"; }
};

// The window's user data must be null or point to a CQZ_Dialog. The dynamic cast then gives null
// for any other kind of dialog, which is how the handlers tell the recovered projects dialog from
// a message box.
CQZ_MivoRecoveredDocsUI* RecoveryDialogOf(HWND window) {
    auto* dialog = reinterpret_cast<CQZ_Dialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return dynamic_cast<CQZ_MivoRecoveredDocsUI*>(dialog);
}

// Whether the window's own visibility flag is set (the main window itself is
// never shown here).
bool Shown(HWND window) {
    // IsWindowVisible also requires every parent to be visible, so with the main window hidden it
    // would be false for all the panels. The style bit tells about the panel alone.
    return window != nullptr && (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

// A set, because the order of a directory listing is unspecified. The folder has to exist, as the
// iterator throws otherwise.
std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST_F(WelcomeRecoveryTest, RecoveredProjectsAreOpenedRemovedOrLeft) {
    // The cell of each project: 116 pixels wide, from the left.
    auto clickCell = [](HWND dialog, int cell) {
        HWND thumbs = GetDlgItem(dialog, res::IDC_RECOVERED_THUMBS);
        ASSERT_NE(thumbs, nullptr);
        // Cell 1, for example, starts at 16 + 116 = 132 and is clicked at 182, 50 pixels inside
        // it. Pumping afterwards handles what the click queued before the caller goes on.
        headless::Click(thumbs, 16 + cell * 116 + 50, 66);
        headless::PumpMessages();
    };
    // Posted, not sent: the command waits in the queue and takes effect when messages are next
    // handled. A row that needs the result before its next step has to pump by itself.
    auto command = [](HWND dialog, int id) {
        PostMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(id), 0);
    };
    struct Case {
        const char* name;
        std::function<void(HWND)> user;
        std::set<std::string> left;
        std::vector<std::string> opened;  // file names, each opened with flag 1
    };
    // Four files but three projects: notes.txt must not be listed, and Remove All must not delete
    // it.
    const std::set<std::string> all = {"a.mesk5", "b.mesk5", "c.mesk5", "notes.txt"};
    const std::vector<Case> cases = {
        {"Remove All deletes the projects", [&](HWND d) { command(d, res::IDC_RECOVERED_REMOVE_ALL); },
         {"notes.txt"}, {}},
        {"Cancel leaves them", [&](HWND d) { command(d, IDCANCEL); }, all, {}},
        {"a click opens its project", [&](HWND d) { clickCell(d, 1); }, all, {"b.mesk5"}},
        {"the gap right of a cell opens that cell's",
         [&](HWND d) {
             // x is 16 + 2 * 116 + 108 = 356, which is 108 pixels into the third cell's 116. The
             // cell is thus found by its full width, gap included, and not by the picture drawn in
             // it.
             HWND thumbs = GetDlgItem(d, res::IDC_RECOVERED_THUMBS);
             SendMessageW(thumbs, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(16 + 2 * 116 + 108, 20));
         },
         all, {"c.mesk5"}},
        {"Enter without a choice keeps the dialog",
         [&](HWND d) {
             // IDOK with nothing chosen must leave the dialog open, and so must IDOK after a click
             // at 16 + 5 * 116 + 50 = 646, beyond the three projects. The closing IDCANCEL is what
             // lets the modal call return.
             command(d, IDOK);
             headless::PumpMessages();
             EXPECT_TRUE(IsWindowVisible(d));
             clickCell(d, 5);  // no project there
             command(d, IDOK);
             headless::PumpMessages();
             EXPECT_TRUE(IsWindowVisible(d));
             command(d, IDCANCEL);
         },
         all, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new workspace for each case, so the record of opened files starts empty.
        RecordingWorkspace workspace;
        workspace.CreateUserFolders(nullptr);
        // The contents are no valid project, so it is the file name alone that puts a file on the
        // list.
        for (const std::string& name : all) temp_.write("Documents/Lumeza/Data/ZEVADEZODE/Recovery/" + name, "x");
        std::size_t listed = 0;
        headless::SetModalHandler([&](HWND shown) {
            headless::SetModalHandler(nullptr);
            // Noted before the user's action, so that OpenProjectFile can check whether this
            // window still exists. The pending messages are then handled before the list is
            // counted.
            workspace.dialog = shown;
            headless::PumpMessages();
            if (auto* dialog = RecoveryDialogOf(shown))
                listed = dialog->thumbs.files.size();
            c.user(shown);
        });
        // Modal: it returns only after the dialog has ended, so the checks below see the finished
        // result.
        RunRecoveredProjectsDialog(&workspace);
        headless::SetModalHandler(nullptr);
        EXPECT_EQ(listed, 3u);
        EXPECT_EQ(NamesIn(Recovery()), c.left);
        // Fatal on a mismatch, because the loop below indexes both lists with the same counter.
        ASSERT_EQ(workspace.opened.size(), c.opened.size());
        for (std::size_t i = 0; i < c.opened.size(); ++i) {
            EXPECT_EQ(workspace.opened[i].path, (Recovery() / c.opened[i]).string());
            // Recovered projects are opened with flag 1, whereas the welcome page opens a recent
            // project with 0.
            EXPECT_EQ(workspace.opened[i].flags, 1);
            // The dialog must be destroyed before the project is opened, not merely about to
            // close.
            EXPECT_TRUE(workspace.opened[i].dialogGone);
        }
        // Emptied so that the next case lists only its own files; notes.txt is left even after
        // Remove All.
        for (const auto& entry : fs::directory_iterator(Recovery())) fs::remove(entry.path());
    }
}

// With nothing recovered (an empty folder, or only files that are not
// projects) the dialog does not claim a list: a box says there is none.
TEST_F(WelcomeRecoveryTest, WithNothingRecoveredABoxSaysSoInsteadOfTheDialog) {
    RecordingWorkspace workspace;
    workspace.CreateUserFolders(nullptr);
    // The empty folder has to come first, as the file written in the second pass stays there.
    for (const bool withOtherFile : {false, true}) {
        SCOPED_TRACE(withOtherFile ? "a file that is not a project" : "an empty folder");
        if (withOtherFile) temp_.write("Documents/Lumeza/Data/ZEVADEZODE/Recovery/notes.txt", "x");
        std::vector<std::u16string> captions, texts;
        headless::SetModalHandler([&](HWND shown) {
            char16_t caption[128] = {}, text[256] = {};
            GetWindowTextW(shown, caption, 128);
            GetWindowTextW(GetDlgItem(shown, 0xFFFF), text, 256);
            captions.emplace_back(caption);
            texts.emplace_back(text);
            // Should the list dialog appear after all, it is cancelled, so the test fails on its
            // texts and does not wait forever for an answer.
            PostMessageW(shown, WM_COMMAND, RecoveryDialogOf(shown) != nullptr ? IDCANCEL : IDOK, 0);
        });
        RunRecoveredProjectsDialog(&workspace);
        headless::SetModalHandler(nullptr);
        // Exactly one window may come up: a box followed by the dialog would fail here, and so
        // would no window, before index 0 is read.
        ASSERT_EQ(captions.size(), 1u);
        EXPECT_EQ(captions[0], u"Recovered Projects");
        EXPECT_EQ(texts[0], u"There are no recovered projects to open.");
        EXPECT_TRUE(workspace.opened.empty());
    }
}

TEST_F(WelcomeRecoveryTest, WelcomeScreenHidesThePanelsAndBringsThemBack) {
    auto window = std::make_unique<RecordingWorkspace>();
    // Creating the window runs the whole start-up. There is no snapshot here, so no question is
    // asked and no modal handler is needed.
    window->CreateModeless(MAKEINTRESOURCEW(res::IDD_WORKSPACE), nullptr, 0);
    ASSERT_NE(window->GetHwnd(), nullptr);
    HWND mat = GetDlgItem(window->GetHwnd(), res::IDC_WORKSPACE_MAT);
    HWND tools = GetDlgItem(window->GetHwnd(), res::IDC_WORKSPACE_TOOLS);
    // Start-up without recovered projects ends on the welcome screen.
    ASSERT_NE(window->welcomeWindow, nullptr);
    ASSERT_NE(window->welcomeBackground, nullptr);
    EXPECT_FALSE(Shown(mat));
    EXPECT_TRUE(Shown(window->welcomeWindow->GetHwnd()));

    // Shown again: the same overlay and page.
    CQZ_MivoWelcomeUI* page = window->welcomeWindow;
    CQZ_MivoTransparentBgUI* overlay = window->welcomeBackground;
    // A second show must neither build another page nor take the panels, hidden by now, as the
    // state to bring back.
    window->ShowWelcomeScreen(true);
    EXPECT_EQ(window->welcomeWindow, page);
    EXPECT_EQ(window->welcomeBackground, overlay);

    // Back: the panels as they were before the first show.
    window->ShowWelcomeScreen(false);
    // The members must be null again, since they are what tells whether the welcome screen is up.
    EXPECT_EQ(window->welcomeWindow, nullptr);
    EXPECT_EQ(window->welcomeBackground, nullptr);
    EXPECT_TRUE(Shown(mat));
    EXPECT_TRUE(Shown(tools));
    // Hiding what is not shown only shows the panels.
    ShowWindow(tools, SW_HIDE);
    window->ShowWelcomeScreen(false);
    EXPECT_TRUE(Shown(tools));
    EXPECT_EQ(window->welcomeWindow, nullptr);
}

TEST_F(WelcomeRecoveryTest, WelcomePageCommands) {
    auto window = std::make_unique<RecordingWorkspace>();
    window->CreateModeless(MAKEINTRESOURCEW(res::IDD_WORKSPACE), nullptr, 0);
    CQZ_MivoWelcomeUI* page = window->welcomeWindow;
    ASSERT_NE(page, nullptr);
    HWND pageWindow = page->GetHwnd();

    // Clear Recent empties the strip and the information text at once.
    const fs::path project = temp_.write("Documents/card.mesk5", "x");
    CQZ_Preferences::Global().recentProjects.Add(PathOf(project));
    // The strip keeps its own list of files, so it has to be rebuilt after each direct change of
    // the preferences.
    page->recentThumbs.Rebuild();
    ASSERT_EQ(page->recentThumbs.files.size(), 1u);
    // Given a text first, so that the empty text checked below is the command's work.
    page->SetInfoText(u"card.mesk5");
    // Sent, not posted, so the command has been carried out when the call returns and no pumping
    // is needed.
    SendMessageW(pageWindow, WM_COMMAND, res::IDC_WELCOME_CLEAR_RECENT, 0);
    EXPECT_EQ(window->recentCleared, 1);
    EXPECT_TRUE(page->recentThumbs.files.empty());
    // The question mark would remain if no text were fetched, so an empty result cannot come from
    // the buffer's starting value.
    char16_t info[64] = {u'?'};
    GetWindowTextW(GetDlgItem(pageWindow, res::IDC_WELCOME_INFO), info, 64);
    EXPECT_EQ(std::u16string(info), u"");

    // A recent project opens through the window's open command, flags 0.
    CQZ_Preferences::Global().recentProjects.Add(PathOf(project));
    page->recentThumbs.Rebuild();
    SendMessageW(page->recentThumbs.window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    ASSERT_EQ(window->opened.size(), 1u);
    EXPECT_EQ(window->opened[0].path, project.string());
    EXPECT_EQ(window->opened[0].flags, 0);

    // The picture of the page is the program's resource 468.
    EXPECT_NE(page->picture.imageSurface, nullptr);
}

// Both pages show the path of the project under the mouse in their
// information text and
// empty it when the mouse leaves the cells.
TEST_F(WelcomeRecoveryTest, TheCellUnderTheMouseNamesItsProject) {
    auto window = std::make_unique<RecordingWorkspace>();
    window->CreateModeless(MAKEINTRESOURCEW(res::IDD_WORKSPACE), nullptr, 0);
    ASSERT_NE(window->welcomeWindow, nullptr);
    CQZ_MivoWelcomeUI& welcome = *window->welcomeWindow;
    const fs::path recent = temp_.write("Documents/card.mesk5", "x");
    CQZ_Preferences::Global().recentProjects.Add(PathOf(recent));
    welcome.recentThumbs.Rebuild();
    temp_.write("Documents/Lumeza/Data/ZEVADEZODE/Recovery/lost.mesk5", "x");
    // The project is written before the dialog is made, because the dialog's list is not rebuilt
    // here as the recent strip is. It is created modeless, so both pages exist side by side and
    // the test keeps control.
    CQZ_MivoRecoveredDocsUI recovered(window.get());
    recovered.CreateModeless(MAKEINTRESOURCEW(res::IDD_RECOVERED_PROJECTS), window->GetHwnd(), 0);
    struct Case {
        const char* name;
        // Both pages share these base types, so one loop can drive them although their dialogs
        // differ.
        CQZ_ProjectInfoPage& page;
        CQZ_ProjectThumbs& thumbs;
        const char16_t* project;
    };
    const Case cases[] = {
        {"welcome page", welcome, welcome.recentThumbs, u"Documents/card.mesk5"},
        {"recovered projects", recovered, recovered.thumbs,
         u"Documents/Lumeza/Data/ZEVADEZODE/Recovery/lost.mesk5"},
    };
    auto infoText = [](const CQZ_ProjectInfoPage& page) {
        char16_t text[512] = {u'?'};
        GetWindowTextW(page.infoText.window, text, 512);
        return std::u16string(text);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.thumbs.window, nullptr);
        ASSERT_EQ(c.thumbs.files.size(), 1u);
        // The project's path, which ends in the name given.
        SendMessageW(c.thumbs.window, WM_MOUSEMOVE, 0, MAKELPARAM(66, 66));
        const std::u16string shown = infoText(c.page);
        const std::u16string end = c.project;
        // Only the end is compared, as the front of the path is the temporary folder, which
        // differs between runs. Demanding a longer text also makes sure that a folder stands
        // before the given name.
        EXPECT_TRUE(shown.size() > end.size() && shown.substr(shown.size() - end.size()) == end)
            << std::string(shown.begin(), shown.end());
        // x is 16 + 116 + 58 = 190, inside the second cell. Each list holds one project, so there
        // is nothing under the mouse; the move before, at x = 66, was in the first cell.
        SendMessageW(c.thumbs.window, WM_MOUSEMOVE, 0, MAKELPARAM(16 + 116 + 58, 66));
        EXPECT_EQ(infoText(c.page), u"");
    }
}

// A snapshot left by an instance that ended without closing: a document
// snapshotted here, its folder moved into the folder of a process that has
// ended.
void LeaveSnapshotOfEndedInstance() {
    auto document = std::make_unique<PROJECT_DOCUMENT>();
    document->pages.push_back(std::make_unique<PAGE_DATA>(document.get()));
    // The current page is a plain pointer into the document's own page list, so the page has to be
    // added first.
    document->currentPage = document->pages.back().get();
    // Only this kind of undo manager gives the folder that the snapshot is written to.
    auto* manager = dynamic_cast<CQZ_UndoManager_Mivo*>(document->undoManager.get());
    ASSERT_NE(manager, nullptr);
    AutoSaveDocument(document.get(), AUTO_SAVE_ALL_PAGES);
    const fs::path folder = manager->GetFolder().GetPathUtf8();
    ASSERT_TRUE(fs::exists(folder / "_mivoauto_0"));
    // A child that exits at once yields the id of an ended process. _exit skips the exit handlers
    // and buffers copied from the test process, and waitpid reaps the child, which would otherwise
    // remain as a zombie that still holds its id.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    CQZ_FilePath root;
    ASSERT_TRUE(GetUndoRoot(root));
    // An instance's undo folder is named by its process id in decimal; this is what ties the
    // snapshot to the ended process.
    const fs::path ended = fs::path(root.GetPathUtf8()) / std::to_string(child);
    fs::create_directories(ended);
    fs::permissions(ended, fs::perms::owner_all);
    // Moved while the document still exists, so that when it is destroyed next, the snapshot no
    // longer lies in the folder its undo manager knows.
    fs::rename(folder, ended / "1");
    document.reset();
}

TEST_F(WelcomeRecoveryTest, StartUpAfterACrashOffersTheRecoveredProjectsAndNoWelcome) {
    InstallDocumentServices();
    LeaveSnapshotOfEndedInstance();
    // A failed ASSERT in the helper leaves only the helper, so the test has to stop itself here.
    if (HasFatalFailure()) return;
    std::vector<std::u16string> shown;
    std::size_t listed = 0;
    // Windows are told apart by their order: the first is the question and is answered with Yes,
    // every later one is cancelled. The handler must be set before the window is created, since
    // the questions come up during its creation.
    headless::SetModalHandler([&](HWND window) {
        char16_t caption[128] = {};
        GetWindowTextW(window, caption, 128);
        shown.emplace_back(caption);
        if (shown.size() == 1) {
            PostMessageW(window, WM_COMMAND, IDYES, 0);  // "Yes" to the recovery question
            return;
        }
        if (auto* dialog = RecoveryDialogOf(window))
            listed = dialog->thumbs.files.size();
        PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    });
    auto window = std::make_unique<RecordingWorkspace>();
    window->CreateModeless(MAKEINTRESOURCEW(res::IDD_WORKSPACE), nullptr, 0);
    headless::SetModalHandler(nullptr);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], u"Recover Last Project");
    EXPECT_EQ(shown[1], u"Recovered Projects");
    // The snapshot became one project, which was listed; cancelling the list leaves its file in
    // the folder.
    EXPECT_EQ(listed, 1u);
    EXPECT_EQ(NamesIn(Recovery()).size(), 1u);
    EXPECT_EQ(window->welcomeWindow, nullptr);
    EXPECT_EQ(window->welcomeBackground, nullptr);
    EXPECT_EQ(window->recoveredCount, 0);
}

// The id of a process that has ended.
pid_t EndedProcessId() {
    // The system may hand the id out again later, so callers use it right away.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST_F(WelcomeRecoveryTest, AnEndedInstancesPicturesComeBackBeforeItsAssetFolderGoes) {
    InstallDocumentServices();
    // Either answer must end with the same clean-up; only "Yes" may leave a project behind.
    for (const int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        // This instance's folders, as a start-up makes them.
        RecordingWorkspace folders;
        folders.CreateUserFolders(nullptr);
        // A reference to the program's own entry: assigning to it redirects where pictures are
        // stored. The copy on the next line keeps the real folder, both to set it back and to
        // check at the end that it survived.
        CQZ_FilePath& assets = GetAppFolders().folders[APP_FOLDER_ASSETS];
        const CQZ_FilePath ownAssets = assets;
        // The ended instance: a document with a 300 dpi picture, its files
        // in that instance's asset folder, its snapshot in its undo folder.
        const pid_t ended = EndedProcessId();
        const fs::path endedAssets =
            InstanceAssetFolder(static_cast<std::uint32_t>(ended)).GetPathUtf8();
        fs::create_directories(endedAssets);
        // From here until the entry is set back, this process stores its pictures as if it were
        // the ended instance.
        assets = PathOf(endedAssets);
        auto document = std::make_unique<PROJECT_DOCUMENT>();
        document->pages.push_back(std::make_unique<PAGE_DATA>(document.get()));
        document->currentPage = document->pages.back().get();
        auto* image = new CQZ_MivoObjectImage;
        CQZ_Image picture;
        picture.width = 5;
        picture.height = 3;
        picture.bitsPerPixel = 32;
        picture.resolutionX = picture.resolutionY = 300;
        // 5 * 3 pixels of 4 bytes each, 60 bytes in all, with no padding between rows.
        picture.pixels.assign(5 * 3 * 4, 0xC0);
        ASSERT_TRUE(image->SetPicture(picture, SET_PICTURE_STORE));
        document->currentPage->AddObject(image, ADD_OBJECT_NONE, nullptr);
        AutoSaveDocument(document.get(), AUTO_SAVE_ALL_PAGES);
        // Set back only after the picture is stored and the snapshot taken, and before the window
        // starts up, which has to see its own folder here.
        assets = ownAssets;
        auto* manager = dynamic_cast<CQZ_UndoManager_Mivo*>(document->undoManager.get());
        ASSERT_NE(manager, nullptr);
        CQZ_FilePath root;
        ASSERT_TRUE(GetUndoRoot(root));
        const fs::path endedUndo = fs::path(root.GetPathUtf8()) / std::to_string(ended);
        fs::create_directories(endedUndo);
        fs::permissions(endedUndo, fs::perms::owner_all);
        // The snapshot is moved before the document is destroyed, while the picture files already
        // lie in the ended instance's asset folder.
        fs::rename(manager->GetFolder().GetPathUtf8(), endedUndo / "1");
        document.reset();
        // An ended instance that left pictures and no snapshot.
        const fs::path leftover =
            InstanceAssetFolder(static_cast<std::uint32_t>(EndedProcessId())).GetPathUtf8();
        fs::create_directories(leftover);
        // The helper takes a path relative to the temporary folder, so the absolute path is
        // converted first.
        temp_.write(fs::relative(leftover / "img_1_1.png", temp_.path()).string(), "png");

        headless::SetModalHandler([&](HWND window) {
            char16_t caption[128] = {};
            GetWindowTextW(window, caption, 128);
            // Here the caption decides, not the order: the question gets this pass's answer and
            // anything else is cancelled, so the same handler serves both passes.
            const bool question = std::u16string(caption) == u"Recover Last Project";
            PostMessageW(window, WM_COMMAND, question ? answer : IDCANCEL, 0);
        });
        auto window = std::make_unique<RecordingWorkspace>();
        window->CreateModeless(MAKEINTRESOURCEW(res::IDD_WORKSPACE), nullptr, 0);
        headless::SetModalHandler(nullptr);
        // The ended instances' asset folders are gone once the snapshot is
        // dealt with; this instance's own stays.
        EXPECT_FALSE(fs::exists(endedAssets));
        EXPECT_FALSE(fs::exists(leftover));
        EXPECT_FALSE(fs::exists(endedUndo));
        EXPECT_TRUE(fs::exists(ownAssets.GetPathUtf8()));

        const std::set<std::string> recovered = NamesIn(Recovery());
        // "No" gives up the snapshot: no project is made from it, although its undo folder is gone
        // as well.
        ASSERT_EQ(recovered.size(), answer == IDYES ? 1u : 0u);
        if (answer == IDYES) {
            // Read after the ended instance's asset folder has been deleted, so the picture can no
            // longer come from there.
            PROJECT_DOCUMENT read;
            CQZ_MivoMeskReader reader;
            ASSERT_TRUE(
                reader.Read(PathOf(Recovery() / *recovered.begin()), &read, MESK_READ_NONE));
            ASSERT_EQ(read.pages.size(), 1u);
            std::vector<CQZ_MivoObject*> objects = read.pages[0]->root->children.ToVector();
            // A breadth-first walk over the whole tree, as the image may lie below the root's
            // direct children. The list grows while it is walked, hence the index and the size
            // read on each turn: push_back may move the elements and would invalidate iterators.
            for (std::size_t i = 0; i < objects.size(); ++i)
                for (CQZ_MivoObject* child : objects[i]->children.ToVector())
                    objects.push_back(child);
            CQZ_MivoObjectImage* back = nullptr;
            for (CQZ_MivoObject* object : objects)
                if (auto* found = dynamic_cast<CQZ_MivoObjectImage*>(object)) back = found;
            ASSERT_NE(back, nullptr);
            CQZ_Image shown;
            ASSERT_TRUE(back->LoadImage(shown));
            EXPECT_EQ(shown.width, 5u);
            EXPECT_EQ(shown.height, 3u);
            EXPECT_EQ(shown.pixels, picture.pixels);
            // The resolution must come through storing, snapshot and recovery too; it was set to
            // 300 on the source picture.
            EXPECT_EQ(back->resolutionX, 300);
            EXPECT_EQ(back->resolutionY, 300);
        }
        // Without this the project of the "Yes" pass would still be there when the "No" pass
        // expects an empty folder.
        for (const auto& entry : fs::directory_iterator(Recovery())) fs::remove(entry.path());
    }
}

TEST_F(WelcomeRecoveryTest, AnEndedInstanceWithoutASnapshotLosesItsAssetFolderOnceTheWindowShows) {
    RecordingWorkspace folders;
    folders.CreateUserFolders(nullptr);
    // Copied before the window is made, so the last check is against the folder this process had
    // at the beginning.
    const CQZ_FilePath ownAssets = GetAppFolders().folders[APP_FOLDER_ASSETS];
    const fs::path leftover =
        InstanceAssetFolder(static_cast<std::uint32_t>(EndedProcessId())).GetPathUtf8();
    fs::create_directories(leftover);
    temp_.write(fs::relative(leftover / "img_1_1.png", temp_.path()).string(), "png");
    auto window = std::make_unique<RecordingWorkspace>();
    window->CreateModeless(MAKEINTRESOURCEW(res::IDD_WORKSPACE), nullptr, 0);
    // Making the window does not wait for the disk; the folder goes once it shows.
    EXPECT_TRUE(fs::exists(leftover));
    // Called directly, since the main window is never shown in these tests. It must take the ended
    // process's folder and spare the one of the process still running.
    window->RemoveEndedInstanceAssetsWhenDue();
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(ownAssets.GetPathUtf8()));
}

}  // namespace
