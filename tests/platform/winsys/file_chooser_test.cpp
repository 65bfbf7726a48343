// File and folder dialogs through the headless display: the rules the layer
// holds every answer to, and the owner's windows while a dialog is up.
#include "platform/winsys/file_chooser.h"

#include <gtest/gtest.h>

#include "platform/text/utf.h"
#include "platform/winsys/headless/headless.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"
#include "window_test_support.h"

namespace {

using namespace platform;
using testing_support::TempDir;

// Requests and answers carry UTF-16 paths. path.string() gives the path's narrow bytes, which are
// taken as UTF-8 here.
std::u16string Wide(const std::filesystem::path& path) {
    return Utf8ToUtf16(path.string());
}

class FileChooserTest : public ::testing::Test {
protected:
    // The handler outlives the call that set it and refers to this fixture or to a test's locals,
    // so it must not stay for the next test. NobodyAnsweringIsCancel also needs to start without
    // one.
    void TearDown() override { headless::SetFileDialogHandler(nullptr); }

    // The answer the user gives; the request the dialog was shown with.
    std::optional<FILE_CHOOSER_RESULT> Choose(const FILE_CHOOSER_REQUEST& request,
                                              std::vector<std::u16string> paths,
                                              size_t filterIndex = 0) {
        // paths and filterIndex are copied because the handler stays installed after Choose
        // returns, when its parameters are gone.
        headless::SetFileDialogHandler([&, paths, filterIndex](const FILE_CHOOSER_REQUEST& shown) {
            // Recorded before answering, so a refused answer still leaves the request to look at.
            seen_ = shown;
            return std::optional<FILE_CHOOSER_RESULT>(FILE_CHOOSER_RESULT{paths, filterIndex});
        });
        // The result is what the layer makes of the answer: empty when it refuses the paths, and
        // possibly changed, as when a save gets its extension.
        return ChooseFiles(request);
    }

    // Empty until a handler has run, then the latest request. It keeps its value between calls, so
    // a test that must know whether this very dialog appeared resets it first.
    std::optional<FILE_CHOOSER_REQUEST> seen_;
    TempDir dir_;
};

TEST_F(FileChooserTest, NobodyAnsweringIsCancel) {
    EXPECT_FALSE(ChooseFiles(FILE_CHOOSER_REQUEST{}).has_value());
}

// One bad path refuses the whole answer instead of being dropped from it: {a, missing} gives no
// result, not {a}.
TEST_F(FileChooserTest, OpenTakesExistingFilesOnly) {
    const std::u16string a = Wide(dir_.write("a.svg", "<svg/>"));
    const std::u16string b = Wide(dir_.write("b.svg", "<svg/>"));
    const std::u16string missing = Wide(dir_ / "missing.svg");
    FILE_CHOOSER_REQUEST request;
    // On for the table, so that the two-file case passes and the refusal after the loop can come
    // from this flag alone.
    request.multiple = true;
    struct Case {
        const char* what;
        std::vector<std::u16string> paths;
        bool accepted;
    };
    const Case cases[] = {
        {"two files", {a, b}, true},
        {"a missing one", {a, missing}, false},
        {"a folder", {Wide(dir_.path())}, false},
        {"nothing", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = Choose(request, c.paths, 1);
        ASSERT_EQ(result.has_value(), c.accepted);
        if (result) {
            EXPECT_EQ(result->paths, c.paths);
            EXPECT_EQ(result->filterIndex, 1u);
        }
    }
    request.multiple = false;
    EXPECT_FALSE(Choose(request, {a, b}).has_value());
    // The handler did run, so the refusal was made after the dialog answered.
    ASSERT_TRUE(seen_.has_value());
    EXPECT_FALSE(seen_->multiple);
}

// The extension is added when the last path component has none. A dot in a folder name (u.v) and
// the leading dot of .hidden do not count as one, while .png is kept although the default is svg.
// The default is given without its dot, and the file need not exist.
TEST_F(FileChooserTest, SaveAddsTheDefaultExtension) {
    FILE_CHOOSER_REQUEST request;
    request.mode = FILE_CHOOSER_MODE::Save;
    request.defaultExtension = u"svg";
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"/home/u/drawing", u"/home/u/drawing.svg"},
        {u"/home/u/drawing.png", u"/home/u/drawing.png"},
        {u"/home/u.v/drawing", u"/home/u.v/drawing.svg"},
        {u"/home/u/.hidden", u"/home/u/.hidden.svg"},
    };
    for (const auto& [typed, saved] : cases) {
        SCOPED_TRACE(Utf16ToUtf8(typed));
        const auto result = Choose(request, {typed});
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->paths.front(), saved);
    }
}

TEST_F(FileChooserTest, FolderStaysAtOrBelowTheRoot) {
    FILE_CHOOSER_REQUEST request;
    request.mode = FILE_CHOOSER_MODE::Folder;
    // The closing slash must not matter: the root itself is accepted without it. /data/designs2
    // begins with the same text but is a sibling, so comparing plain prefixes would wrongly let it
    // through.
    request.root = u"/data/designs/";
    const std::pair<std::u16string, bool> cases[] = {
        {u"/data/designs", true},
        {u"/data/designs/cards", true},
        {u"/data/designs2", false},
        {u"/data", false},
    };
    for (const auto& [folder, accepted] : cases) {
        SCOPED_TRACE(Utf16ToUtf8(folder));
        EXPECT_EQ(Choose(request, {folder}).has_value(), accepted);
    }
}

TEST_F(FileChooserTest, OwnerThreadWindowsAreDisabledMeanwhile) {
    winsys_test::Recorder recorder;
    const HWND owner = recorder.Create(WS_OVERLAPPEDWINDOW, 0, 0, 200, 100);
    const HWND other = recorder.Create(WS_OVERLAPPEDWINDOW, 0, 0, 200, 100);
    const HWND off = recorder.Create(WS_OVERLAPPEDWINDOW, 0, 0, 200, 100);
    // Disabled before the dialog opens, to show that closing it enables again just the windows the
    // dialog had disabled.
    EnableWindow(off, false);
    FILE_CHOOSER_REQUEST request;
    // The request names one window; the other is disabled too because it belongs to the same
    // thread.
    request.owner = owner;
    bool disabledMeanwhile = false;
    headless::SetFileDialogHandler([&](const FILE_CHOOSER_REQUEST&) {
        // This has to be read inside the handler, which runs while ChooseFiles is still under way;
        // afterwards the windows are enabled again.
        disabledMeanwhile = !IsWindowEnabled(owner) && !IsWindowEnabled(other);
        return std::optional<FILE_CHOOSER_RESULT>();
    });
    EXPECT_FALSE(ChooseFiles(request).has_value());
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_TRUE(IsWindowEnabled(other));
    EXPECT_FALSE(IsWindowEnabled(off));  // stays as it was
    for (HWND w : {owner, other, off}) DestroyWindow(w);
}

TEST_F(FileChooserTest, AnEmptyRequestShowsTheTasksTitleAndStartsInTheDocumentsFolder) {
    testing_support::EnvGuard env;
    // Both variables point into the temporary folder, so the real user's home and folder settings
    // have no say in the result.
    env.Set("HOME", dir_.path().string());
    env.Set("XDG_CONFIG_HOME", (dir_ / "config").string());
    const std::filesystem::path documents = dir_ / "Documents";
    const std::u16string home = Wide(dir_.path());
    // A remembered folder would win over the documents folder, and it is shared by the whole
    // process, so an earlier test could leave one.
    ForgetChosenFolder();
    // title and folder go into the request; shownTitle and shownFolder are what the handler should
    // receive once the documents folder exists.
    struct Case {
        const char* what;
        FILE_CHOOSER_MODE mode;
        std::u16string title, folder;  // given
        std::u16string shownTitle, shownFolder;
    };
    const Case cases[] = {
        {"open", FILE_CHOOSER_MODE::Open, u"", u"", u"Open", Wide(documents)},
        {"save", FILE_CHOOSER_MODE::Save, u"", u"", u"Save As", Wide(documents)},
        {"folder", FILE_CHOOSER_MODE::Folder, u"", u"", u"Select Folder", u""},
        {"the caller's own", FILE_CHOOSER_MODE::Open, u"Choose an image", u"/srv/pictures",
         u"Choose an image", u"/srv/pictures"},
    };
    // The round without the folder has to come first, since the second round creates it and
    // nothing removes it in between.
    for (const bool withDocuments : {false, true}) {
        if (withDocuments) std::filesystem::create_directories(documents);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (withDocuments ? " with" : " without") +
                         " a documents folder");
            FILE_CHOOSER_REQUEST request;
            request.mode = c.mode;
            request.title = c.title;
            request.initialFolder = c.folder;
            // Cleared so that the check below proves this case's dialog was shown, not the one
            // before.
            seen_.reset();
            headless::SetFileDialogHandler([&](const FILE_CHOOSER_REQUEST& shown) {
                seen_ = shown;
                // Cancelling keeps a choice from being remembered, which would move the start
                // folder of the following cases.
                return std::optional<FILE_CHOOSER_RESULT>();
            });
            EXPECT_FALSE(ChooseFiles(request).has_value());
            ASSERT_TRUE(seen_.has_value());
            EXPECT_EQ(seen_->title, c.shownTitle);
            // True where the layer picks the start itself: open or save with no folder given.
            // Without a documents folder these two fall back to home; folder mode stays empty and
            // the caller's /srv/pictures stays as given in both rounds.
            const bool started = c.mode != FILE_CHOOSER_MODE::Folder && c.folder.empty();
            EXPECT_EQ(seen_->initialFolder, started && !withDocuments ? home : c.shownFolder);
        }
    }
}

TEST_F(FileChooserTest, TheNextDialogStartsWhereTheLastFileWasChosen) {
    testing_support::EnvGuard env;
    env.Set("HOME", dir_.path().string());
    env.Set("XDG_CONFIG_HOME", (dir_ / "config").string());
    ForgetChosenFolder();
    const std::u16string picked = Wide(dir_.write("cards/owl.mesk5", "x"));
    FILE_CHOOSER_REQUEST open;
    ASSERT_TRUE(Choose(open, {picked}).has_value());
    // seen_ holds the request as shown, before its answer counted, so each check here reads the
    // folder left by the choice before. Nothing was chosen yet and there is no documents folder,
    // so this is home.
    EXPECT_EQ(seen_->initialFolder, Wide(dir_.path()));
    // Open and save alike start in the folder of the last choice.
    FILE_CHOOSER_REQUEST save;
    save.mode = FILE_CHOOSER_MODE::Save;
    // Neither out nor the file is created: a save is accepted and remembered all the same.
    const std::u16string saved = Wide(dir_ / "out" / "copy.mesk5");
    ASSERT_TRUE(Choose(save, {saved}).has_value());
    EXPECT_EQ(seen_->initialFolder, Wide(dir_ / "cards"));
    // Refused because the file is missing. The dialog itself started in out, from the save, and
    // must not leave cards as the next start.
    ASSERT_FALSE(Choose(open, {Wide(dir_ / "cards" / "missing.mesk5")}).has_value());
    EXPECT_EQ(seen_->initialFolder, Wide(dir_ / "out"));
    // A refused answer and a chosen folder leave the start where it was.
    FILE_CHOOSER_REQUEST folder;
    folder.mode = FILE_CHOOSER_MODE::Folder;
    ASSERT_TRUE(Choose(folder, {Wide(dir_ / "cards")}).has_value());
    ASSERT_FALSE(Choose(open, {}).has_value());
    EXPECT_EQ(seen_->initialFolder, Wide(dir_ / "out"));
    // The remembered folder lies in this test's temporary folder, so it is dropped before other
    // tests run.
    ForgetChosenFolder();
}

}  // namespace
