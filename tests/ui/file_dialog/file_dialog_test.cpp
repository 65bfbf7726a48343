// CQZ_FileDialog over the headless display: what the shown dialog is asked
// for, and how the user's answer fills the result.
#include "ui/file_dialog/file_dialog.h"

#include <gtest/gtest.h>

#include "platform/text/utf.h"
#include "platform/winsys/headless/headless.h"
#include "support/temp_dir.h"

namespace {

using namespace platform;

// CountResult is a plain function without access to the fixture, so the count lives at namespace
// scope and SetUp has to reset it for each test.
int eventsFired = 0;
void CountResult(CQZ_FileDialog*) {
    ++eventsFired;
}

// The handler keeps its target as raw bytes, so the function pointer is copied into its storage
// instead of being assigned. The tests hand the allocated handler to Show or AddHandler and do not
// delete it themselves.
EVENT_HANDLER* CountingHandler() {
    auto* handler = new EVENT_HANDLER;
    TQZ_Event<CQZ_FileDialog*>::Function function = &CountResult;
    std::memcpy(handler->callable, &function, sizeof function);
    return handler;
}

class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override { eventsFired = 0; }
    void TearDown() override { headless::SetFileDialogHandler(nullptr); }

    // The user answers with these paths and filter row; the request shown is kept.
    void Answer(std::vector<std::u16string> paths, size_t filterIndex = 0) {
        // Paths and filter row are captured by value, as the handler runs later, inside Show. Each
        // request shown overwrites shown_, so a test sees the latest one, while shownCount_ tells
        // whether any was shown through this handler.
        headless::SetFileDialogHandler([this, paths, filterIndex](const FILE_CHOOSER_REQUEST& r) {
            shown_ = r;
            ++shownCount_;
            return std::optional<FILE_CHOOSER_RESULT>(FILE_CHOOSER_RESULT{paths, filterIndex});
        });
    }
    // Creates a real file in the test's temporary folder and returns its full path in UTF-16, the
    // form the dialog's results use.
    std::u16string File(const std::string& name) {
        return Utf8ToUtf16(dir_.write(name, "x").string());
    }

    testing_support::TempDir dir_;
    FILE_CHOOSER_REQUEST shown_;
    int shownCount_ = 0;
};

// The first chosen file goes to path and the others to morePaths: from a, b and c, path is a, and
// morePaths holds b and c. The count is filled only with FDR_MULTIPLE, where a single file gives
// 1. Without the flag it stays 0 although a path was chosen.
TEST_F(FileDialogTest, OpenWithSeveralFiles) {
    const std::u16string a = File("a.svg"), b = File("b.svg"), c = File("c.svg");
    struct Case {
        std::uint32_t flags;
        std::vector<std::u16string> chosen;
        int count;
        size_t more;
    };
    const Case cases[] = {
        {FDR_MULTIPLE, {a, b, c}, 3, 2},
        {FDR_MULTIPLE, {b}, 1, 0},
        {0, {c}, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.chosen.size());
        Answer(k.chosen);
        // A new dialog for each case, so that no count or further paths of the previous answer can
        // show up in this result.
        CQZ_FileOpenDialog dialog(FILE_DIALOG_OPEN);
        auto request = std::make_unique<FILE_DIALOG_REQUEST>();
        request->flags = k.flags;
        // An arbitrary number that the dialog has to hand back unchanged in its result.
        request->callerValue = 77;
        ASSERT_TRUE(dialog.Show(std::move(request), nullptr, CountingHandler()));
        EXPECT_EQ(shown_.mode, FILE_CHOOSER_MODE::Open);
        EXPECT_EQ(shown_.multiple, (k.flags & FDR_MULTIPLE) != 0);
        EXPECT_TRUE(dialog.result->chosen);
        EXPECT_EQ(dialog.result->path.GetPath(), k.chosen.front());
        EXPECT_EQ(dialog.result->count, k.count);
        ASSERT_EQ(dialog.result->morePaths.size(), k.more);
        if (k.more == 2) {
            EXPECT_EQ(dialog.result->morePaths[1].GetPath(), c);
        }
        EXPECT_EQ(dialog.result->callerValue, 77u);
    }
    // One event per accepted dialog, so three for the three cases, however many files each answer
    // held.
    EXPECT_EQ(eventsFired, 3);
}

// Rows are counted from 1 in the request but from 0 in the shown dialog and the result:
// filterIndex 2 is shown as 1. The user answers with row 1, which picks fileTypes[1], so 20. With
// no file types listed the result reports 0.
TEST_F(FileDialogTest, SaveReportsTheChosenRowAndItsFileType) {
    for (const bool withTypes : {true, false}) {
        SCOPED_TRACE(withTypes);
        Answer({u"/tmp/out"}, 1);
        CQZ_FileSaveDialog dialog(FILE_DIALOG_SAVE);
        if (withTypes) dialog.fileTypes = {10, 20};
        auto request = std::make_unique<FILE_DIALOG_REQUEST>();
        request->flags = FDR_FILTERS | FDR_DEFAULT_EXTENSION | FDR_INITIAL_NAME |
                         FDR_INITIAL_FOLDER_TEXT | FDR_INITIAL_FOLDER_PATH;
        request->filters.AddPattern(u"*.jpg");
        request->filters.AddPattern(u"*.svg");
        request->filterIndex = 2;
        request->defaultExtension.Assign(u"svg");
        request->initialName.Assign(u"card");
        // Both forms of the initial folder are set, with different values, to show that the path
        // wins over the text.
        request->initialFolderText = u"/from/text";
        request->initialFolder.SetPath(u"/from/path");
        ASSERT_TRUE(dialog.Show(std::move(request), nullptr, nullptr));
        ASSERT_EQ(shown_.filters.size(), 2u);
        // The request held only the pattern *.jpg. The description and the added *.jpeg come from
        // the dialog's own handling of file types.
        EXPECT_EQ(shown_.filters[0].description, u"JPEG (*.jpg)");
        EXPECT_EQ(shown_.filters[0].patterns, (std::vector<std::u16string>{u"*.jpg", u"*.jpeg"}));
        EXPECT_EQ(shown_.filterIndex, 1u);
        EXPECT_EQ(shown_.initialFolder, u"/from/path");
        EXPECT_EQ(shown_.initialName, u"card");
        // The answer had no extension. The default extension and the chosen row's pattern are both
        // svg here, so the test does not tell which of them supplied it.
        EXPECT_EQ(dialog.result->path.GetPath(), u"/tmp/out.svg");
        EXPECT_EQ(dialog.result->filterIndex, 1);
        EXPECT_EQ(dialog.result->fileType, withTypes ? 20 : 0);
    }
}

// A field of the request counts only when its flag is set. The filter, name and extension filled
// in here are all dropped, the single row for all files takes their place, and the chosen path
// gets no extension.
TEST_F(FileDialogTest, WithoutFlagsTheDialogShowsAllFiles) {
    Answer({u"/tmp/x"});
    CQZ_FileSaveDialog dialog(FILE_DIALOG_SAVE);
    auto request = std::make_unique<FILE_DIALOG_REQUEST>();
    request->filters.AddPattern(u"*.svg");  // ignored without FDR_FILTERS
    request->initialName.Assign(u"ignored");
    request->defaultExtension.Assign(u"svg");
    ASSERT_TRUE(dialog.Show(std::move(request), nullptr, nullptr));
    ASSERT_EQ(shown_.filters.size(), 1u);
    EXPECT_EQ(shown_.filters[0].description, u"All Files(*.*)");
    EXPECT_TRUE(shown_.initialName.empty());
    EXPECT_TRUE(shown_.defaultExtension.empty());
    EXPECT_EQ(dialog.result->path.GetPath(), u"/tmp/x");
}

// The initial folder acts as the root of the chooser, and only a folder inside it is accepted
// here. FDR_MULTIPLE has no effect on a folder dialog: the count stays 0.
TEST_F(FileDialogTest, FolderChooserStartsAtItsRoot) {
    Answer({u"/data/designs/cards"});
    CQZ_FolderChooseDialog dialog(FILE_DIALOG_FOLDER);
    auto request = std::make_unique<FILE_DIALOG_REQUEST>();
    request->flags = FDR_INITIAL_FOLDER_PATH | FDR_TITLE | FDR_MULTIPLE;
    request->initialFolder.SetPath(u"/data/designs");
    request->title.Assign(u"Choose a folder");
    ASSERT_TRUE(dialog.Show(std::move(request), nullptr, CountingHandler()));
    EXPECT_EQ(shown_.mode, FILE_CHOOSER_MODE::Folder);
    EXPECT_EQ(shown_.root, u"/data/designs");
    EXPECT_EQ(shown_.title, u"Choose a folder");
    EXPECT_EQ(dialog.result->path.GetPath(), u"/data/designs/cards");
    EXPECT_EQ(dialog.result->count, 0);
    EXPECT_EQ(eventsFired, 1);

    // Above the root is refused like a cancel.
    Answer({u"/data"});
    CQZ_FolderChooseDialog above(FILE_DIALOG_FOLDER);
    auto again = std::make_unique<FILE_DIALOG_REQUEST>();
    again->flags = FDR_INITIAL_FOLDER_PATH;
    again->initialFolder.SetPath(u"/data/designs");
    // /data is the parent of the root, so Show fails although the user did answer. The event count
    // stays at the 1 left by the first dialog.
    EXPECT_FALSE(above.Show(std::move(again), nullptr, CountingHandler()));
    EXPECT_FALSE(above.result->chosen);
    EXPECT_EQ(eventsFired, 1);
}

TEST_F(FileDialogTest, CancelAndUnknownModesFireNothing) {
    headless::SetFileDialogHandler(nullptr);  // the user cancels
    CQZ_FileOpenDialog cancelled(FILE_DIALOG_OPEN);
    EXPECT_FALSE(
        cancelled.Show(std::make_unique<FILE_DIALOG_REQUEST>(), nullptr, CountingHandler()));
    EXPECT_FALSE(cancelled.result->chosen);

    // An answer is ready this time, so the failure below comes from the mode alone. The cancelled
    // dialog did not go through this handler, which is why shownCount_ can still be expected to be
    // 0.
    Answer({File("a.svg")});
    CQZ_FileDialog odd(2);
    EXPECT_FALSE(odd.Show(std::make_unique<FILE_DIALOG_REQUEST>(), nullptr, CountingHandler()));
    EXPECT_EQ(shownCount_, 0);  // nothing was shown
    EXPECT_EQ(eventsFired, 0);
}

// The dialog is allocated with new because Release at the end deletes it; a local object must not
// be released this way. The handler is attached directly, since no dialog is shown.
TEST_F(FileDialogTest, SetResultPathFiresOnlyWithAFile) {
    auto* dialog = new CQZ_FileDialog(FILE_DIALOG_OPEN);
    dialog->resultEvent.AddHandler(CountingHandler());
    // A null path leaves the result unchosen and fires nothing, as the single event counted at the
    // end belongs to the second call.
    EXPECT_FALSE(dialog->SetResultPath(nullptr));
    EXPECT_FALSE(dialog->result->chosen);
    const CQZ_FilePath file(u"/tmp/picked.svg");
    EXPECT_TRUE(dialog->SetResultPath(&file));
    EXPECT_TRUE(dialog->result->chosen);
    EXPECT_EQ(dialog->result->path.GetPath(), u"/tmp/picked.svg");
    EXPECT_EQ(eventsFired, 1);
    dialog->Release();  // frees request, result and the dialog (checked by the sanitizer)
}

}  // namespace
