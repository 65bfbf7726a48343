// The library's Add Folder / Rename Folder and Rename File dialogs on real
// folders: what each name does on disk, the error each refusal shows, and
// the dialog checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/library_names/library_name_dialogs.h"
#include "platform/text/utf.h"
#include "resources/resource_ids.h"
#include "support/temp_dir.h"
#include "tests/dialogs/support/dialog_harness.h"

namespace {

using dialog_harness::DialogDriver;
using namespace platform;
namespace fs = std::filesystem;

// An entry as the library keeps one: its path and its name from the path.
struct FakeEntry : CQZ_LibraryNameEntry {
    // SetEntryPath overwrites this, and GetEntryName is derived from it, so after a rename that
    // reports back the entry shows the new name too.
    CQZ_FilePath path;
    // Counts the calls of SetEntryPath. The tests read it to tell whether a dialog handed the new
    // path back to its entry: a folder that moves on disk gives 1, while Add Folder and Rename
    // File leave it at 0.
    int pathsSet = 0;
    explicit FakeEntry(const fs::path& where) : path(Utf8ToUtf16(where.string())) {}
    CQZ_FilePath GetEntryPath() const override { return path; }
    CQZ_String GetEntryName() const override { return CQZ_String(path.GetFileName().c_str()); }
    bool SetEntryPath(const CQZ_FilePath& newPath) override {
        path = newPath;
        ++pathsSet;
        return true;
    }
};

// What one run of Enter produced: the value DoModal returned and the text of each message box in
// the order shown. A refused name shows up as IDCANCEL with one message.
struct OUTCOME {
    INT_PTR result = 0;
    std::vector<std::u16string> messages;
};

// Gives each test a real directory tree with Library/Designs, which holds star.svg and moon.svg,
// and an empty sibling Library/Taken to collide with, plus a visible window that owns the dialogs.
// Enter runs a dialog to its end, and Listing then reads back what happened on disk.
class LibraryNameDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root_ / "Library" / "Designs");
        fs::create_directories(root_ / "Library" / "Taken");
        std::ofstream(root_ / "Library" / "Designs" / "star.svg") << "s";
        std::ofstream(root_ / "Library" / "Designs" / "moon.svg") << "m";
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"LibraryNamesTestOwner";
        RegisterClassExW(&wc);
        window_ = CreateWindowExW(0, u"LibraryNamesTestOwner", u"", WS_POPUP | WS_VISIBLE, 0, 0,
                                  800, 600, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        // The handler goes first, so nothing is left to drive modals once the owner window is
        // destroyed.
        headless::SetModalHandler(nullptr);
        DestroyWindow(window_);
    }

    // Types the name into the box and presses OK; error boxes are answered.
    OUTCOME Enter(CQZ_Dialog& dialog, std::uint32_t templateId, std::uint32_t box,
                  const std::u16string& name, std::u16string* shown = nullptr) {
        // The handler below fills this by reference while DoModal is still running, so the
        // messages are complete when DoModal returns.
        OUTCOME outcome;
        // Null until the first modal window appears. That one is the name dialog, and each later
        // one is taken to be an error box raised by it.
        HWND first = nullptr;
        headless::SetModalHandler([&](HWND modal) {
            if (first == nullptr) {
                // Must be set before OK is pressed: an error box opens inside that click and calls
                // this handler again while the first call is still on the stack.
                first = modal;
                DialogDriver d(modal);
                // Read before the name is typed, so it holds the caption and the text the dialog
                // opened with, for example "Rename File|star.svg".
                if (shown != nullptr) *shown = d.Caption() + u"|" + d.Text(box);
                d.SetText(box, name);
                d.Click(IDOK);
                // A refused name leaves the dialog open, and DoModal would not return. Cancelling
                // it here is what makes a refusal come back as IDCANCEL, while an accepted name
                // has already ended the dialog with IDOK.
                if (IsWindow(modal) && IsWindowVisible(modal)) d.Click(IDCANCEL);
                return;
            }
            char16_t text[512] = {};
            // 0xFFFF is the id a message box gives its text control. The text is taken before OK
            // is clicked, because the click destroys the box.
            GetWindowTextW(GetDlgItem(modal, 0xFFFF), text, 512);
            outcome.messages.push_back(text);
            SendMessageW(GetDlgItem(modal, IDOK), BM_CLICK, 0, 0);
        });
        outcome.result = dialog.DoModal(MAKEINTRESOURCEW(templateId), window_, 0, nullptr);
        // The handler refers to locals of this call, so it has to be removed before they go out of
        // scope.
        headless::SetModalHandler(nullptr);
        return outcome;
    }

    // Names of the direct children only, files and folders alike. Directory iteration has no fixed
    // order, so the names are sorted to let tests compare whole vectors; capitals come before
    // small letters.
    std::vector<std::string> Listing(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Must stay declared before library_, whose initialiser uses it; members are initialised in
    // declaration order.
    testing_support::TempDir root_;
    fs::path library_ = root_ / "Library";
    HWND window_ = nullptr;
};

TEST_F(LibraryNameDialogsTest, AddFolderMakesOnePlainFolderInsideTheEntry) {
    struct CASE {
        std::u16string name;
        INT_PTR result;
        const char16_t* message;  // empty: none
    };
    // The cases share one folder on disk, so each sees what the earlier ones left. "star.svg" is a
    // file, yet it blocks a folder of that name with the same message. "../x" would land beside
    // Designs and "a/b" one level too deep, so both are refused, each with the general message.
    const CASE cases[] = {
        {u"", IDCANCEL, u"Please enter a folder name."},
        {u"star.svg", IDCANCEL,
         u"A folder with that name already exists. Please choose a different name."},
        {u"../x", IDCANCEL, u"Unable to create the folder."},
        {u"a/b", IDCANCEL, u"Unable to create the folder."},
        {u"..", IDCANCEL, u"Unable to create the folder."},
        {u"Hearts", IDOK, u""},
    };
    FakeEntry folder(library_ / "Designs");
    for (const CASE& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.name));
        CQZ_MivoSvgAddFolderDialog dialog(&folder, LIBRARY_FOLDER_ADD);
        std::u16string shown;
        const OUTCOME outcome =
            Enter(dialog, res::IDD_LIBRARY_ADD_FOLDER, res::IDC_LIBRARY_FOLDER_NAME, c.name, &shown);
        EXPECT_EQ(shown, u"Add Folder|");
        EXPECT_EQ(outcome.result, c.result);
        // A message whose first character is the terminator means that no box is expected, so the
        // vector must be empty. Otherwise exactly one box with this text must have appeared.
        EXPECT_EQ(outcome.messages,
                  c.message[0] ? std::vector<std::u16string>{c.message}
                               : std::vector<std::u16string>{});
        if (c.result == IDOK) {
            // On success the dialog reports the full path of the folder it made, not just the
            // typed name.
            EXPECT_EQ(dialog.resultPath.GetPathUtf8(), (library_ / "Designs" / "Hearts").string());
        }
    }
    // Checked once after all the cases: Hearts is the single addition, so none of the refused
    // names left anything behind.
    EXPECT_EQ(Listing(library_ / "Designs"),
              (std::vector<std::string>{"Hearts", "moon.svg", "star.svg"}));
    // "../x" would have appeared at this level.
    EXPECT_EQ(Listing(library_), (std::vector<std::string>{"Designs", "Taken"}));
    // Adding a folder inside the entry does not move the entry itself, so its path is not set.
    EXPECT_EQ(folder.pathsSet, 0);
}

TEST_F(LibraryNameDialogsTest, RenameFolderKeepsCaseOnlyChangesAndRefusesPaths) {
    struct CASE {
        std::u16string name;
        INT_PTR result;
        const char16_t* message;
        std::vector<std::string> listing;  // of the library afterwards
    };
    // Longer than the dialog accepts: of the 300 characters, 254 reach the disk, as the last case
    // expects.
    const std::u16string longName(300, u'n');
    // The order matters: the long name really renames Designs, so it comes last. "designs" differs
    // only in case and is accepted without a message, but the folder keeps its old spelling on
    // disk. In the last listing "Taken" sorts before the run of small n.
    const CASE cases[] = {
        {u"designs", IDOK, u"", {"Designs", "Taken"}},
        {u"Taken", IDCANCEL,
         u"A folder with that name already exists. Please choose a different name.",
         {"Designs", "Taken"}},
        {u"../Out", IDCANCEL, u"Unable to rename the folder.", {"Designs", "Taken"}},
        {u"x/y", IDCANCEL, u"Unable to rename the folder.", {"Designs", "Taken"}},
        {u".", IDCANCEL, u"Unable to rename the folder.", {"Designs", "Taken"}},
        {u"..", IDCANCEL, u"Unable to rename the folder.", {"Designs", "Taken"}},
        {longName, IDOK, u"", {"Taken", std::string(254, 'n')}},
    };
    for (const CASE& c : cases) {
        // Only the first 20 characters go into the trace, which keeps the 300-character case
        // readable.
        SCOPED_TRACE(Utf16ToUtf8(c.name.substr(0, 20)));
        FakeEntry folder(library_ / (fs::exists(library_ / "Designs") ? "Designs"
                                                                      : std::string(254, 'n')));
        CQZ_MivoSvgAddFolderDialog dialog(&folder, LIBRARY_FOLDER_RENAME);
        std::u16string shown;
        const OUTCOME outcome = Enter(dialog, res::IDD_LIBRARY_ADD_FOLDER,
                                      res::IDC_LIBRARY_FOLDER_NAME, c.name, &shown);
        EXPECT_EQ(shown, u"Rename Folder|Designs");
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.messages,
                  c.message[0] ? std::vector<std::u16string>{c.message}
                               : std::vector<std::u16string>{});
        EXPECT_EQ(Listing(library_), c.listing);
        // Derived from the expected listing: if Designs is gone, the folder was moved and the
        // entry must have been given its new path once. The case-only change ends with IDOK but
        // still counts as not renamed.
        const bool renamed =
            std::find(c.listing.begin(), c.listing.end(), "Designs") == c.listing.end();
        EXPECT_EQ(folder.pathsSet, renamed ? 1 : 0);
        // Unlike Add Folder, a rename leaves resultPath empty even when it succeeds; the new path
        // goes through the entry instead.
        EXPECT_TRUE(dialog.resultPath.IsEmpty());
    }
    // "../Out" would have moved the folder up beside Library.
    EXPECT_EQ(Listing(root_.path()), std::vector<std::string>{"Library"});
}

TEST_F(LibraryNameDialogsTest, RenameFileTakesTheNameAsTypedInsideItsFolder) {
    struct CASE {
        std::u16string name;
        INT_PTR result;
        const char16_t* message;
        std::vector<std::string> listing;  // of Designs afterwards
    };
    // Each case starts from star.svg, so "sun", which moves that file away, has to stay last. It
    // also shows that no extension is added: the file becomes "sun", not "sun.svg". "STAR.SVG" is
    // accepted, but the name on disk keeps its case.
    const CASE cases[] = {
        {u"STAR.SVG", IDOK, u"", {"moon.svg", "star.svg"}},
        {u"moon.svg", IDCANCEL,
         u"A file with that name already exists. Please choose a different name.",
         {"moon.svg", "star.svg"}},
        // An empty name names the folder itself.
        {u"", IDCANCEL, u"A file with that name already exists. Please choose a different name.",
         {"moon.svg", "star.svg"}},
        {u"../star", IDCANCEL, u"Unable to rename the file.", {"moon.svg", "star.svg"}},
        {u"sub/star", IDCANCEL, u"Unable to rename the file.", {"moon.svg", "star.svg"}},
        {u"sun", IDOK, u"", {"moon.svg", "sun"}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.name));
        FakeEntry file(library_ / "Designs" / "star.svg");
        CQZ_MivoSvgRenameFileDialog dialog(&file);
        std::u16string shown;
        const OUTCOME outcome =
            Enter(dialog, res::IDD_LIBRARY_RENAME_FILE, res::IDC_LIBRARY_FILE_NAME, c.name, &shown);
        EXPECT_EQ(shown, u"Rename File|star.svg");
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.messages,
                  c.message[0] ? std::vector<std::u16string>{c.message}
                               : std::vector<std::u16string>{});
        EXPECT_EQ(Listing(library_ / "Designs"), c.listing);
        // Holds for "sun" as well: the file is renamed on disk without the dialog setting the
        // entry's path, which differs from Rename Folder.
        EXPECT_EQ(file.pathsSet, 0);
    }
    // "../star" would have put the file at this level.
    EXPECT_EQ(Listing(library_), (std::vector<std::string>{"Designs", "Taken"}));
}

TEST_F(LibraryNameDialogsTest, TheNameDialogsPassTheDialogChecks) {
    // Sums up the disk for the checks as two entry counts written one after the other. With two
    // folders in Library and two files in Designs it starts as "22".
    const auto state = [&] {
        return std::to_string(Listing(library_).size()) +
               std::to_string(Listing(library_ / "Designs").size());
    };
    // Both entries are declared outside the lambdas, which build a new dialog on them at each
    // call.
    FakeEntry folder(library_ / "Designs");
    FakeEntry file(library_ / "Designs" / "star.svg");
    dialog_harness::DialogChecks({"library_add_folder",
                                  [&] {
                                      CQZ_MivoSvgAddFolderDialog dialog(&folder,
                                                                        LIBRARY_FOLDER_RENAME);
                                      dialog.DoModal(MAKEINTRESOURCEW(res::IDD_LIBRARY_ADD_FOLDER),
                                                     window_, 2124, nullptr);
                                  },
                                  state, res::IDC_LIBRARY_FOLDER_NAME, u"Designs"});
    dialog_harness::DialogChecks({"library_rename_file",
                                  [&] {
                                      CQZ_MivoSvgRenameFileDialog dialog(&file);
                                      dialog.DoModal(MAKEINTRESOURCEW(res::IDD_LIBRARY_RENAME_FILE),
                                                     window_, 2125, nullptr);
                                  },
                                  state, res::IDC_LIBRARY_FILE_NAME, u"star.svg"});
}

}  // namespace
