// The Add Folder dialog driven as the user would on the headless desktop:
// its errors keep it open, the folder chooser fills the name and the
// target, a shortcut becomes a symbolic link to the chosen folder, and the
// shared dialog checks.
#include "library/browser/add_folder_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "library/entries/folder_entries.h"
#include "platform/text/utf.h"
#include "resources/resource_ids.h"
#include "support/temp_dir.h"
#include "tests/dialogs/support/dialog_harness.h"

using namespace platform;
using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;

namespace {

namespace fs = std::filesystem;

// Runs the Add Folder dialog on a scratch library folder, with a script in place of the user and a
// fixed answer in place of the folder chooser. SetUp gives the parent one folder and one file to
// collide with. ChooserAnswers has to be called before the click that opens the chooser; Run then
// shows the dialog, lets the script work its controls and leaves the answer in `result`.
// Afterwards the tests compare messages, answer and the folder's contents on disk.
const std::u16string kEmpty = u"Please enter a folder name.";
// Expected both when no folder was chosen at all and when the chosen one has since been deleted.
const std::u16string kBadTarget =
    u"The chosen folder for the shortcut is not valid or does not exist";
const std::u16string kTaken =
    u"A folder with that name already exists. Please choose a different name.";
// Expected for names that cannot be a single new folder: one with a slash, the two dot names and
// one with a control character.
const std::u16string kFailed = u"Unable to create the folder.";

class AddFolderDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir.path() / "Library" / "Existing");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // any dialog runs.
        std::ofstream(dir.path() / "Library" / "card.svg") << "x";
        fs::create_directories(dir.path() / "Elsewhere" / "Designs");
        parent.path.SetPath(Utf8ToUtf16((dir.path() / "Library").string()));
    }
    // The handler is set outside the fixture and would otherwise stay in place for later tests.
    void TearDown() override { headless::SetFileDialogHandler(nullptr); }

    // The folder chooser answers with this folder (empty: cancelled).
    void ChooserAnswers(const fs::path& folder) {
        // Captures the folder by value because the handler runs later, when the argument may be
        // gone, as with the temporary in ChooserAnswers({}).
        headless::SetFileDialogHandler([folder](const FILE_CHOOSER_REQUEST&) {
            // Both returns name the same optional type, without which the lambda's return type
            // could not be deduced.
            if (folder.empty()) return std::optional<FILE_CHOOSER_RESULT>();
            return std::optional<FILE_CHOOSER_RESULT>(
                FILE_CHOOSER_RESULT{{Utf8ToUtf16(folder.string())}, 0});
        });
    }
    // The parent folder's names, sorted.
    std::vector<std::string> Listing() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path() / "Library"))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so two listings can be compared only once
        // sorted.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Runs the dialog with the script; its answer goes to `result`.
    dialog_harness::DIALOG_RUN Run(const std::function<void(DialogDriver&)>& script) {
        return RunDialog([&] { result = dialog.Run(nullptr); }, script);
    }

    testing_support::TempDir dir;
    // Declared before `dialog`, which is given its address, so it is built first and destroyed
    // last.
    CQZ_MivoFileEntryFolder parent{u"Library"};
    CQZ_MivoMyLibraryAddFolderDialog dialog{&parent};
    INT_PTR result = 0;
};

bool Open(const DialogDriver& d) {
    // OK may already have destroyed the window, so the handle is checked before its visibility is
    // asked for.
    return IsWindow(d.window) && IsWindowVisible(d.window);
}

TEST_F(AddFolderDialogTest, RefusalsKeepTheDialogOpenAndMakeNothing) {
    const fs::path gone = dir.path() / "Gone";
    // Must exist when the chooser returns it; the row that uses it deletes it between the choice
    // and OK.
    fs::create_directories(gone);
    struct Case {
        const char* name;
        std::u16string typed;
        bool shortcut;
        fs::path target;  // chosen before OK; empty: none
        bool deleteTarget;
        std::u16string message;
    };
    const Case cases[] = {
        {"empty name", u"", false, {}, false, kEmpty},
        {"shortcut without a folder", u"Mine", true, {}, false, kBadTarget},
        {"shortcut to a folder deleted since", u"Mine", true, gone, true, kBadTarget},
        {"existing folder", u"Existing", false, {}, false, kTaken},
        {"existing file", u"card.svg", false, {}, false, kTaken},
        {"shortcut over an existing folder", u"Existing", true, dir.path() / "Elsewhere", false,
         kTaken},
        {"nested name", u"a/b", false, {}, false, kFailed},
        {"dot", u".", false, {}, false, kFailed},
        {"dot dot", u"..", true, dir.path() / "Elsewhere", false, kFailed},
        {"control character", u"new\tname", false, {}, false, kFailed},
    };
    const std::vector<std::string> before = Listing();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChooserAnswers(c.target);
        bool stayedOpen = false;
        const auto run = Run([&](DialogDriver& d) {
            if (c.shortcut) {
                // The box has to be checked first, since the choose button is disabled without it.
                d.Check(res::IDC_ADD_FOLDER_SHORTCUT, true);
                if (!c.target.empty()) d.Click(res::IDC_ADD_FOLDER_CHOOSE);
            }
            if (c.deleteTarget) fs::remove(c.target);
            // Typed after choosing, because a choice fills the name box too: with the order
            // reversed, "Mine" would be replaced by "Gone".
            d.SetText(res::IDC_ADD_FOLDER_NAME, c.typed);
            d.Click(IDOK);
            // Has to be read inside the script, while the dialog is still running.
            stayedOpen = Open(d);
        });
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(run.messages, std::vector<std::u16string>{c.message});
        // OK was refused, so the dialog ends as cancelled once the script is over.
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(Listing(), before);
        // For the row typing "a/b": its first half must not be left behind as a folder.
        EXPECT_FALSE(fs::exists(dir.path() / "Library" / "a"));
    }
}

TEST_F(AddFolderDialogTest, ChooseFolderFollowsTheCheckBoxAndFillsNameAndTarget) {
    const fs::path designs = dir.path() / "Elsewhere" / "Designs";
    ChooserAnswers(designs);
    Run([&](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), u"Add Folder");
        EXPECT_FALSE(d.Enabled(res::IDC_ADD_FOLDER_CHOOSE));
        d.Check(res::IDC_ADD_FOLDER_SHORTCUT, true);
        EXPECT_TRUE(d.Enabled(res::IDC_ADD_FOLDER_CHOOSE));
        d.Click(res::IDC_ADD_FOLDER_CHOOSE);
        // The name offered is the last part of the chosen path.
        EXPECT_EQ(d.Text(res::IDC_ADD_FOLDER_NAME), u"Designs");
        EXPECT_EQ(d.Text(res::IDC_ADD_FOLDER_TARGET), Utf8ToUtf16(designs.string()));
        d.Check(res::IDC_ADD_FOLDER_SHORTCUT, false);
        EXPECT_FALSE(d.Enabled(res::IDC_ADD_FOLDER_CHOOSE));
        // A cancelled chooser changes nothing.
        d.Check(res::IDC_ADD_FOLDER_SHORTCUT, true);
        // Swaps the handler while the dialog is open; the next click on the button gets the new
        // answer.
        ChooserAnswers({});
        d.SetText(res::IDC_ADD_FOLDER_NAME, u"Typed");
        d.Click(res::IDC_ADD_FOLDER_CHOOSE);
        EXPECT_EQ(d.Text(res::IDC_ADD_FOLDER_NAME), u"Typed");
        // The target has also survived the check box being turned off and on again above.
        EXPECT_EQ(d.Text(res::IDC_ADD_FOLDER_TARGET), Utf8ToUtf16(designs.string()));
    });
}

TEST_F(AddFolderDialogTest, AShortcutIsALinkToTheChosenFolderAndAFolderIsMadeInTheParent) {
    const fs::path designs = dir.path() / "Elsewhere" / "Designs";
    ChooserAnswers(designs);
    auto run = Run([&](DialogDriver& d) {
        d.Check(res::IDC_ADD_FOLDER_SHORTCUT, true);
        d.Click(res::IDC_ADD_FOLDER_CHOOSE);
        // No name was typed, so the link takes the name filled in by the chooser.
        d.Click(IDOK);
        EXPECT_FALSE(Open(d));
    });
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(result, IDOK);
    const fs::path link = dir.path() / "Library" / "Designs";
    EXPECT_EQ(dialog.resultPath.GetPath(), Utf8ToUtf16(link.string()));
    EXPECT_TRUE(dialog.shortcut);
    // Fatal because read_symlink throws when the path is not a link.
    ASSERT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), designs);
    // The folder pane's shortcut entry resolves it.
    CQZ_MivoFileEntryFolderShortcut entry;
    EXPECT_TRUE(entry.SetPath(dialog.resultPath, 0));

    // A second dialog object, so nothing from the shortcut run carries over. RunDialog is called
    // directly because the Run helper always drives the fixture's `dialog`.
    CQZ_MivoMyLibraryAddFolderDialog plain(&parent);
    run = RunDialog([&] { result = plain.Run(nullptr); }, [&](DialogDriver& d) {
        // The accented letter checks that the name survives the way from UTF-16 to a path on disk.
        d.SetText(res::IDC_ADD_FOLDER_NAME, u"Caf\u00e9 Cards");
        d.Click(IDOK);
    });
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(plain.shortcut);
    EXPECT_TRUE(fs::is_directory(plain.resultPath.GetPathUtf8()));
    EXPECT_EQ(plain.resultPath.GetPath(),
              Utf8ToUtf16((dir.path() / "Library").string()) + u"/Caf\u00e9 Cards");
}

TEST_F(AddFolderDialogTest, PassesTheCommonDialogChecks) {
    WNDCLASSEXW wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"AddFolderOwnerClass";
    RegisterClassExW(&wc);
    const HWND owner = CreateWindowExW(0, u"AddFolderOwnerClass", u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                       0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    // Enter in the empty name box asks for a name and keeps the dialog open.
    dialog_harness::DialogChecks({"my_library_add_folder",
                                  [&] {
                                      // Built anew on each call, so text typed in one run cannot
                                      // show up in another.
                                      CQZ_MivoMyLibraryAddFolderDialog d(&parent);
                                      d.Run(owner);
                                  },
                                  [&] {
                                      // Joins the listing into one string, at first
                                      // "Existing;card.svg;", so anything added or removed in the
                                      // folder changes it.
                                      std::string state;
                                      for (const std::string& name : Listing()) state += name + ";";
                                      return state;
                                  },
                                  res::IDC_ADD_FOLDER_NAME, u"Cards", false, true});
    DestroyWindow(owner);
}

}  // namespace
