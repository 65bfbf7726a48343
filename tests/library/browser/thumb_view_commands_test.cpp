/*
 * Runs the thumb view's entry commands against a fake host that gives prepared answers and records
 * what the view asked of it. The view under test replaces only the showing of a folder, which
 * turns each refresh into a count. Delete and move work on real files in a temporary folder, so
 * both the disk and the host's records are checked. Answers have to be set on the host before the
 * command that asks for them is called.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fake_thumb_host.h"
#include "foundation/files/program_folders.h"
#include "library/browser/file_reveal.h"
#include "library/browser/thumb_view.h"
#include "resources/resource_ids.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"

namespace {

using thumb_test::ColorEntry;
using thumb_test::FakeHost;
using testing_support::EnvGuard;
using testing_support::TempDir;

// The view interface alone, counting how often its folder is shown again.
class CountingView : public CQZ_MivoControlMyLibraryThumbView {
public:
    using CQZ_MivoControlMyLibraryThumbView::CQZ_MivoControlMyLibraryThumbView;
    // Keeps the bare pointer and takes no ownership, so the folder object has to outlive the
    // view's use of it. A test's own call counts as well: after one setup call the baseline is 1,
    // not 0.
    bool SetFolder(CQZ_MivoFileEntry* newFolder) override {
        folder = newFolder;
        ++shown;
        return true;
    }
    int shown = 0;
};

CQZ_FilePath PathOf(const std::filesystem::path& p) {
    CQZ_FilePath path;
    path.SetPathUtf8(p.string());
    return path;
}

// An entry of the kind whose instructions write an index page.
class InstructionsEntry : public ColorEntry {
public:
    InstructionsEntry() : ColorEntry(0) { instructions = true; }
    // The page is written even when extractAnswer is false, so a refusal can come only from the
    // returned value and not from a missing page. An ofstream makes no folders, so the target has
    // to exist before this is called.
    bool ExtractInstructions(const CQZ_FilePath& target) override {
        extractedTo = target.GetPathUtf8();
        std::ofstream(std::filesystem::path(extractedTo) / "index.html") << "<p>steps</p>";
        return extractAnswer;
    }
    std::string extractedTo;
    bool extractAnswer = true;
};

TEST(ThumbViewMenu, MenusGrayTheirItemsAndRunTheChosenCommand) {
    // The last three numbers are how many entries the host was asked to favour, unfavour and tag
    // through the menu. An answer of 0 is a menu closed without a choice.
    struct Case {
        const char* what;
        bool favouritesFolder, placeholder, instructions;
        std::uint32_t answer;
        std::uint32_t menu;
        std::vector<std::uint32_t> grayed;
        int favoured, unfavoured, tagged;
    } cases[] = {
        {"dismissed runs nothing", false, false, false, 0, THUMB_MENU_ITEMS,
         {THUMB_CMD_INSTRUCTIONS}, 0, 0, 0},
        {"add to favourites", false, false, true, THUMB_CMD_ADD_FAVORITE, THUMB_MENU_ITEMS, {}, 1,
         0, 0},
        {"placeholder: delete grayed", false, true, true, THUMB_CMD_TAGS, THUMB_MENU_ITEMS,
         {THUMB_CMD_DELETE}, 0, 0, 1},
        {"favourites folder", true, false, false, THUMB_CMD_REMOVE_FAVORITE,
         THUMB_MENU_FAVORITES, {THUMB_CMD_INSTRUCTIONS}, 0, 1, 0},
        {"unknown id", false, false, true, 40000, THUMB_MENU_ITEMS, {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        FakeHost host;
        CountingView view(&host);
        CQZ_MivoFileEntryFolder plain(u"Plain");
        CQZ_MivoFileEntryFolderFavorites favourites;
        // The folder decides which menu is opened, so it has to be set before the menu is shown.
        view.SetFolder(c.favouritesFolder ? static_cast<CQZ_MivoFileEntry*>(&favourites) : &plain);
        ColorEntry entry(0);
        entry.placeholder = c.placeholder ? 1 : 0;
        entry.instructions = c.instructions;
        host.menuAnswer = c.answer;
        view.ShowContextMenu(&entry, 10, 10);
        EXPECT_EQ(host.trackedMenu, c.menu) << c.what;
        EXPECT_EQ(host.grayedItems, c.grayed) << c.what;
        // The target is set even when the menu is dismissed or answers an unknown id, which is
        // what lets RunCommand work below.
        EXPECT_EQ(view.CommandTarget(), &entry) << c.what;
        EXPECT_EQ(static_cast<int>(host.favoured.size()), c.favoured) << c.what;
        EXPECT_EQ(static_cast<int>(host.unfavoured.size()), c.unfavoured) << c.what;
        EXPECT_EQ(static_cast<int>(host.tagged.size()), c.tagged) << c.what;
        // The same ids run on the command target afterwards.
        view.RunCommand(THUMB_CMD_ADD_FAVORITE);
        // One more than before: 1 becomes 2 in the case that already added a favourite, and 0
        // becomes 1 in the others.
        EXPECT_EQ(static_cast<int>(host.favoured.size()), c.favoured + 1) << c.what;
    }
    FakeHost host;
    CountingView view(&host);
    view.ShowContextMenu(nullptr, 0, 0);
    EXPECT_EQ(host.trackedMenu, 0u) << "no entry, no menu";
}

TEST(ThumbViewCommands, DeleteMovesTheFileToTheTrash) {
    TempDir dir;
    EnvGuard env;
    // The trash is looked for under this folder, so the variable has to be set before DeleteFile,
    // or the file would land in the real user's trash.
    env.Set("XDG_DATA_HOME", (dir / "data").string());
    const auto file = dir.write("designs/rose.svg", "<svg/>");
    FakeHost host;
    CountingView view(&host);
    ColorEntry entry(0);
    entry.path = PathOf(file);
    view.DeleteFile(&entry);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(std::filesystem::exists(dir / "data/Trash/files/rose.svg"));
    EXPECT_EQ(host.treeRefreshes, 1);
    EXPECT_TRUE(host.errors.empty());
    // The trash records where the file came from, as the desktop's trash
    // reads it.
    std::ifstream info(dir / "data/Trash/info/rose.svg.trashinfo");
    const std::string record((std::istreambuf_iterator<char>(info)), {});
    EXPECT_NE(record.find("[Trash Info]"), std::string::npos) << record;
    EXPECT_NE(record.find("rose.svg"), std::string::npos) << record;

    // A file that is not there reports the failure and changes nothing.
    view.DeleteFile(&entry);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0].caption, 133u);
    EXPECT_EQ(host.errors[0].text, static_cast<std::uint32_t>(res::IDS_DELETE_FILE_FAILED));
    EXPECT_NE(host.errors[0].code, 0);
    // Still 1 from the successful delete: a failed one does not refresh the tree.
    EXPECT_EQ(host.treeRefreshes, 1);
}

TEST(ThumbViewCommands, MoveAndRenameChangeTheDiskAndShowTheFolderAgain) {
    TempDir dir;
    const auto file = dir.write("from/tulip.svg", "<svg/>");
    std::filesystem::create_directories(dir / "to");
    FakeHost host;
    host.startFolder = PathOf(dir / "from");
    CountingView view(&host);
    CQZ_MivoFileEntryFolder folder(u"From");
    view.SetFolder(&folder);
    ColorEntry entry(0);
    entry.path = PathOf(file);

    // Cancelled, then a folder that does not exist: nothing changes.
    view.MoveFile(&entry);
    EXPECT_EQ(host.chooserTitle, static_cast<std::uint32_t>(res::IDS_CHOOSE_MOVE_FOLDER));
    EXPECT_EQ(host.chooserStart.GetPathUtf8(), (dir / "from").string());
    // host.choice points at this object, so it has to stay alive through the next MoveFile.
    const CQZ_FilePath missing = PathOf(dir / "nowhere");
    host.choice = &missing;
    view.MoveFile(&entry);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(view.shown, 1);

    const CQZ_FilePath target = PathOf(dir / "to");
    host.choice = &target;
    view.MoveFile(&entry);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(std::filesystem::exists(dir / "to/tulip.svg"));
    // The entry follows its file; with the old path a later command on it would look for a file
    // that has gone.
    EXPECT_EQ(entry.path.GetPathUtf8(), (dir / "to/tulip.svg").string());
    EXPECT_EQ(view.shown, 2);
    // Covers the earlier attempts too: neither cancelling nor choosing a missing folder is
    // reported as an error.
    EXPECT_TRUE(host.errors.empty());

    // A file of the same name already there: the move fails and says so.
    const auto second = dir.write("from/tulip.svg", "<svg/>");
    // The chosen folder is still "to", which now holds tulip.svg, so this second file of that name
    // collides there.
    ColorEntry other(0);
    other.path = PathOf(second);
    view.MoveFile(&other);
    EXPECT_TRUE(std::filesystem::exists(second));
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0].text, static_cast<std::uint32_t>(res::IDS_MOVE_FILE_FAILED));
    EXPECT_EQ(view.shown, 2);

    // Rename: the folder is shown again only when the dialog renamed.
    view.RenameFile(&entry);
    EXPECT_EQ(view.shown, 2);
    host.renameAnswer = true;
    view.RenameFile(&entry);
    EXPECT_EQ(view.shown, 3);
}

TEST(ThumbViewCommands, RevealHandsThePathOverAsOneArgument) {
    std::vector<std::string> revealed;
    // The lambda refers to the local vector, and the revealer stays installed until it is
    // replaced, so it has to be reset before this test returns.
    SetFileRevealer([&](const std::string& path) {
        revealed.push_back(path);
        return true;
    });
    FakeHost host;
    CountingView view(&host);
    ColorEntry entry(0);
    // A name from a server may carry quotes and switches.
    entry.path.SetPathUtf8("/tmp/lib/a\" /select, \"b.svg");
    view.RevealFile(&entry);
    SetFileRevealer(nullptr);
    view.RevealFile(&entry);  // nothing installed: nothing happens
    ASSERT_EQ(revealed.size(), 1u);
    EXPECT_EQ(revealed[0], "/tmp/lib/a\" /select, \"b.svg");
}

TEST(ThumbViewCommands, InstructionsOpenTheExtractedIndexPage) {
    ASSERT_TRUE(CreateProgramTempFolder());
    FakeHost host;
    CountingView view(&host);
    InstructionsEntry entry;
    view.ShowInstructions(&entry);
    ASSERT_EQ(host.helpPages.size(), 1u);
    EXPECT_EQ(std::filesystem::path(entry.extractedTo).filename(), "Instructions");
    EXPECT_EQ(host.helpPages[0].GetPathUtf8(), entry.extractedTo + "/index.html");
    EXPECT_TRUE(std::filesystem::exists(host.helpPages[0].GetPathUtf8()));

    // Each refusal is tried alone: first an extraction that fails, then an entry of SVG kind whose
    // extraction would succeed. The count stays at the 1 from the first call.
    entry.extractAnswer = false;
    view.ShowInstructions(&entry);
    entry.kind = MIVO_ENTRY_SVG;
    entry.extractAnswer = true;
    view.ShowInstructions(&entry);
    EXPECT_EQ(host.helpPages.size(), 1u) << "a failed extraction and an SVG open nothing";
}

}  // namespace
