// Import Patterns and Import Shapes over a recording publishing model: files
// chosen in the file dialog become items, the detail fields follow the
// selection, removal asks first, OK checks the items, asks before replacing
// and packages into the library's folder only; and the dialog checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cairo.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/library_import/import_library_dialog.h"
#include "foundation/files/program_folders.h"
#include "platform/text/utf.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/file_chooser.h"
#include "raster/media/media_importer_registry.h"
#include "resources/resource_ids.h"
#include "support/temp_dir.h"
#include "tests/dialogs/support/dialog_harness.h"

namespace {

using dialog_harness::DialogDriver;
using namespace platform;
namespace fs = std::filesystem;

// --- A recording publishing model -------------------------------------------------

struct FakeItem : CQZ_PublishItem {
    CQZ_String title, category, keywords[kPublishKeywords], description;
    // The start value 9 marks a kind that nobody has set. A test that still finds 9 after adding a
    // file knows that the dialog left the kind alone.
    std::int32_t kind = 9, fileType = 0;
    // Starts at -1 so that a price of 0.0 found later proves that SetPrice was called.
    double price = -1;
    bool output = false;
    CQZ_FilePath source;

    CQZ_String GetTitle() const override { return title; }
    void SetTitle(const CQZ_String& text) override { title = text; }
    CQZ_String GetCategory() const override { return category; }
    void SetCategory(const CQZ_String& text) override { category = text; }
    // The index is not checked; it has to lie between 0 and kPublishKeywords - 1.
    CQZ_String GetKeyword(int i) const override { return keywords[i]; }
    void SetKeyword(int i, const CQZ_String& text) override { keywords[i] = text; }
    CQZ_String GetDescription() const override { return description; }
    void SetDescription(const CQZ_String& text) override { description = text; }
    std::int32_t GetKind() const override { return kind; }
    void SetKind(std::int32_t value) override { kind = value; }
    void SetPrice(double value) override { price = value; }
    std::int32_t GetFileType() const override { return fileType; }
    PUBLISH_SOURCE GetSource() const override { return PUBLISH_SOURCE::File; }
    CQZ_FilePath GetSourcePath() const override { return source; }
    // A picture is its own preview.
    CQZ_FilePath GetPreviewPath() const override {
        return fileType == PUBLISH_FILE_PICTURE ? source : CQZ_FilePath();
    }
    bool IsValid() const override { return true; }
    void SetOutput(bool value) override { output = value; }
    void MakeRequiredPreview() override {}
};

std::u16string Lower(std::u16string text) {
    // Works on one UTF-16 unit at a time, on a copy of the caller's text. AddFile uses it to
    // accept "PNG" like "png", Validate to treat "Rose" and "rOSE" as the same title.
    for (char16_t& c : text) c = WideToLower(c);
    return text;
}

struct FakeBatch : CQZ_PublishBatch {
    // The batch owns its items through pointers, so an item handed out by GetItem or AddFile stays
    // at its address when the vector grows. It becomes invalid once the item is removed.
    std::vector<std::unique_ptr<FakeItem>> items;
    std::int32_t error = 0;
    CQZ_String artist;

    std::size_t GetCount() const override { return items.size(); }
    CQZ_PublishItem* GetItem(std::size_t i) override { return items[i].get(); }
    // Returns null and stores nothing for an extension other than png or svg, so a caller has to
    // expect fewer items than files. A stored item is titled after its file, "Rose" for Rose.png,
    // and keeps the start kind until someone sets another.
    CQZ_PublishItem* AddFile(const CQZ_FilePath& path) override {
        const std::u16string extension = Lower(path.GetExtension());
        auto item = std::make_unique<FakeItem>();
        if (extension == u"png")
            item->fileType = PUBLISH_FILE_PICTURE;
        else if (extension == u"svg")
            item->fileType = PUBLISH_FILE_DESIGN;
        else
            return nullptr;
        item->source = path;
        item->title = CQZ_String(path.GetFileName(FILE_NAME_NO_EXTENSION).c_str());
        items.push_back(std::move(item));
        return items.back().get();
    }
    CQZ_PublishItem* GetCurrentItem() override { return nullptr; }
    void RemoveItems(int count, const int* rows) override {
        // Rows are turned into item pointers before anything is erased, because erasing shifts the
        // later rows. With a, b, c, d and rows 1 and 3, removing b first would move d to row 2 and
        // leave row 3 past the end. Rows out of range are skipped, and a row given twice does no
        // harm.
        std::vector<FakeItem*> doomed;
        for (int i = 0; i < count; ++i)
            if (rows[i] >= 0 && static_cast<std::size_t>(rows[i]) < items.size())
                doomed.push_back(items[static_cast<std::size_t>(rows[i])].get());
        std::erase_if(items, [&](const auto& item) {
            return std::find(doomed.begin(), doomed.end(), item.get()) != doomed.end();
        });
    }
    void RemoveAll() override { items.clear(); }
    // Stops at the first item with an error and keeps its code for GetErrorCode until the next
    // call. An empty batch passes, and so does a title with slashes or a tab, so refusing those is
    // up to the code that calls this.
    bool Validate() override {
        error = 0;
        for (std::size_t i = 0; i < items.size() && error == 0; ++i) {
            const std::u16string title = items[i]->title.ToWString();
            if (title.empty()) error = PUBLISH_ERROR_NO_TITLE;
            else if (items[i]->category.view().empty()) error = PUBLISH_ERROR_NO_CATEGORY;
            else if (title.size() > 30) error = 5;
            // Compares with the earlier items only, which finds each pair once. It runs after the
            // checks above, so a repeated title replaces the missing category code with 5.
            for (std::size_t j = 0; j < i; ++j)
                if (Lower(items[j]->title.ToWString()) == Lower(title)) error = 5;
        }
        return error == 0;
    }
    std::int32_t GetErrorCode() const override { return error; }
    void SetArtist(const CQZ_String& text) override { artist = text; }
};

struct FakeServices : CQZ_PublishServices {
    // Does not own the batch. The pointer is good only while whoever received it from MakeBatch
    // keeps it alive, so tests read it before their dialog is destroyed.
    FakeBatch* batch = nullptr;   // the last one made
    CQZ_FilePath workFolder;      // where it was told to keep its files
    std::vector<std::vector<int>> replaceQuestions;
    INT_PTR replaceAnswer = IDOK;
    int packaged = 0;
    PUBLISH_TARGET target;
    std::u16string artist;  // of the packaged batch

    std::unique_ptr<CQZ_PublishBatch> MakeBatch(const CQZ_FilePath& folder) override {
        workFolder = folder;
        // The caller gets the ownership; the raw pointer is taken first because the tests need to
        // reach the items behind the dialog's interface.
        auto made = std::make_unique<FakeBatch>();
        batch = made.get();
        return made;
    }
    // Writes each item where the target says, as the packager does.
    bool RunContentPackager(CQZ_PublishBatch& packagedBatch, const PUBLISH_TARGET& where,
                            std::uint32_t flags, CQZ_ProgressDisplay*) override {
        // Counts every call, including one that fails below, so a count of 0 means that packaging
        // was never started.
        ++packaged;
        target = where;
        // The artist is copied out because the batch may be gone by the time a test looks at it.
        // The cast relies on MakeBatch being the only source of batches.
        artist = static_cast<FakeBatch&>(packagedBatch).artist.ToWString();
        EXPECT_EQ(flags, kImportPackagingFlags);
        for (std::size_t i = 0; i < packagedBatch.GetCount(); ++i) {
            CQZ_PublishItem* item = packagedBatch.GetItem(i);
            const CQZ_FilePath file =
                LibraryFilePath(where.folder, item->GetKind(), item->GetTitle().view());
            // An empty path means that LibraryFilePath refused the title. The first failure ends
            // the run, and files written before it stay. The content "new" lets a test tell a
            // replaced file from one that held "old".
            if (file.IsEmpty() || !file.WriteData("new", 3, true)) return false;
        }
        return true;
    }
    INT_PTR RunReplaceDesigns(HWND, CQZ_PublishBatch&, const std::vector<int>& existing) override {
        // Only records the rows and answers at once, without opening a window. The question
        // therefore never shows up among the message box texts that Run collects.
        replaceQuestions.push_back(existing);
        return replaceAnswer;
    }
};

struct FakeOwner : CQZ_LibraryImportOwner {
    CQZ_FilePath folder;
    // Only the address of this number matters: it stands in as the library reference, and a test
    // compares it with the one that reached the packager.
    int library = 0;
    CQZ_FilePath GetLibraryFolder() override { return folder; }
    void* GetLibraryReference() override { return &library; }
};

// --- The fixture ----------------------------------------------------------------------

// What the message boxes of a run said.
struct BOXES {
    std::vector<std::u16string> texts;
};

class ImportDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CreateProgramTempFolder());
        // Once per process; later calls find them installed.
        static const bool pictures = InstallMediaImporters();
        ASSERT_TRUE(pictures);
        auto services = std::make_unique<FakeServices>();
        // The pointer is taken before the move, since SetPublishServices receives the ownership.
        // It serves the tests until TearDown replaces the services.
        services_ = services.get();
        SetPublishServices(std::move(services));
        fs::create_directories(library_);
        owner_.folder = CQZ_FilePath(Utf8ToUtf16(library_.string()));
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"ImportDialogsTestOwner";
        // The result is not checked because the class stays registered after the first test of the
        // process, so a later registration of the same name is refused. Whether the window can be
        // created is what counts.
        RegisterClassExW(&wc);
        window_ = CreateWindowExW(0, u"ImportDialogsTestOwner", u"", WS_POPUP | WS_VISIBLE, 0, 0,
                                  800, 600, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
    }
    // The handlers and services are installed through free functions and not held by the fixture,
    // so they are cleared here to keep one test's answers from reaching the next. services_ must
    // not be used after this.
    void TearDown() override {
        headless::SetModalHandler(nullptr);
        headless::SetFileDialogHandler(nullptr);
        SetPublishServices(nullptr);
        DestroyWindow(window_);
    }

    // A picture file of the size, or a small SVG.
    std::u16string Picture(const std::string& name, int width = 7, int height = 5) {
        const fs::path path = files_ / name;
        // The folder has to exist before the picture is written, since cairo does not create
        // missing folders.
        fs::create_directories(files_.path());
        // The size is what tests look for in the preview: a 7 by 5 picture should give a source
        // rectangle with right 7 and bottom 5.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        cairo_surface_write_to_png(surface, path.string().c_str());
        cairo_surface_destroy(surface);
        return Utf8ToUtf16(path.string());
    }
    std::u16string Svg(const std::string& name) {
        return Utf8ToUtf16(
            files_.write(name, "<svg xmlns='http://www.w3.org/2000/svg'/>").string());
    }

    // The file dialog answers with these files.
    static void Choose(const std::vector<std::u16string>& paths) {
        // The paths are captured by value because the handler outlives this call and the list is
        // often a temporary. The handler stays in place, so every later file dialog gets the same
        // answer until Choose is called again.
        headless::SetFileDialogHandler([paths](const FILE_CHOOSER_REQUEST&) {
            return std::optional<FILE_CHOOSER_RESULT>(FILE_CHOOSER_RESULT{paths, 0});
        });
    }

    // Runs the dialog; its window goes to `script`, later modal windows are
    // message boxes answered with `answers` in turn (the last repeats) or
    // the please-wait window, which ends by itself.
    BOXES Run(CQZ_MivoImportLibraryDialog& dialog, std::uint32_t templateId,
              const std::function<void(DialogDriver&)>& script, std::vector<int> answers = {IDOK}) {
        BOXES boxes;
        HWND first = nullptr;
        std::size_t next = 0;
        dialog.workerParams.settleDelay = std::chrono::milliseconds(0);
        // The handler refers to locals of this function and runs while DoModal is active, which is
        // why it is removed again before returning.
        headless::SetModalHandler([&](HWND modal) {
            if (first == nullptr) {
                // Has to be set before the script runs. The script clicks buttons that open
                // message boxes, and these enter this handler again while the script is still
                // going; without the mark, a box would be taken for the dialog and given the
                // script.
                first = modal;
                DialogDriver driver(modal);
                script(driver);
                // A script may leave the dialog open, and DoModal would then not return, so it is
                // cancelled here. After a successful OK the window may already be gone, hence the
                // test for it first.
                if (IsWindow(modal) && IsWindowVisible(modal))
                    SendMessageW(modal, WM_COMMAND, IDCANCEL, 0);
                return;
            }
            const HWND text = GetDlgItem(modal, 0xFFFF);
            if (text == nullptr) return;  // the please-wait window
            char16_t buffer[512] = {};
            GetWindowTextW(text, buffer, 512);
            boxes.texts.push_back(buffer);
            // With the answers No and Yes, three boxes get No, Yes, Yes: the index runs 0, 1 and
            // then stays at 1. The list must not be empty, as size() - 1 would wrap around. Each
            // answer has to be the id of a button the box really has.
            const int answer = answers[std::min(next++, answers.size() - 1)];
            SendMessageW(GetDlgItem(modal, answer), BM_CLICK, 0, 0);
        });
        result_ = dialog.DoModal(MAKEINTRESOURCEW(templateId), window_, 2931, nullptr);
        headless::SetModalHandler(nullptr);
        return boxes;
    }

    // Highlights the rows and clicks into the list, as the user would.
    static void ClickRows(DialogDriver& d, const CQZ_MivoImportLibraryDialog& dialog,
                          const std::vector<int>& rows) {
        const HWND list = dialog.fileList.window;
        LVITEMW state;
        state.stateMask = LVIS_SELECTED;
        state.state = 0;
        // Row -1 addresses all rows at once. The old highlight has to be cleared first because the
        // loop below only adds rows to it.
        SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(&state));
        state.state = LVIS_SELECTED;
        for (int row : rows)
            SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                         reinterpret_cast<LPARAM>(&state));
        // Setting the state by message is not a mouse click, so the click notification is sent by
        // hand. It goes out once, after the last row, so the dialog sees the finished highlight
        // and not the steps towards it.
        NMHDR header{list, static_cast<UINT_PTR>(GetDlgCtrlID(list)), NM_CLICK};
        SendMessageW(d.window, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    }
    static std::vector<int> Highlighted(const CQZ_MivoImportLibraryDialog& dialog) {
        std::vector<int> rows;
        int row = -1;
        // The search starts behind the given row, so -1 begins at the first one and each hit leads
        // on to the next. The list answers -1 when nothing more is highlighted, which ends the
        // loop with the rows in ascending order.
        while ((row = static_cast<int>(SendMessageW(dialog.fileList.window, LVM_GETNEXTITEM,
                                                     static_cast<WPARAM>(row), LVNI_SELECTED))) >= 0)
            rows.push_back(row);
        return rows;
    }
    std::vector<std::u16string> Titles() const {
        std::vector<std::u16string> titles;
        for (const auto& item : services_->batch->items) titles.push_back(item->title.ToWString());
        return titles;
    }
    std::vector<std::string> LibraryFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(library_))
            names.push_back(entry.path().filename().string());
        // A directory is listed in no particular order, so the names are sorted to make
        // comparisons stable.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Picks a category row and adds the usual keywords to every item.
    static void Categorise(DialogDriver& d, const CQZ_MivoImportLibraryDialog& dialog, int rows) {
        // `rows` is a number of rows and not a row index: 2 highlights rows 0 and 1.
        std::vector<int> all;
        for (int i = 0; i < rows; ++i) all.push_back(i);
        ClickRows(d, dialog, all);
        // Row 3 serves as an arbitrary real category. Row 0 would not do, since it is the prompt
        // and leaves the items without one.
        d.Select(res::IDC_IMPORT_PATTERNS_CATEGORY, 3);
    }

    // Has to be declared before library_, which is built from it. The source files get a folder of
    // their own, so that a test listing this one finds nothing but the library and whatever was
    // wrongly written beside it.
    testing_support::TempDir dir_;
    testing_support::TempDir files_;
    fs::path library_ = dir_ / "My Patterns";
    FakeServices* services_ = nullptr;
    FakeOwner owner_;
    HWND window_ = nullptr;
    INT_PTR result_ = 0;
};

TEST_F(ImportDialogsTest, AddedPicturesBecomeItemsAndTheSelectionShowsThem) {
    // Kept on the heap so that the test can destroy the dialog halfway and then look for its work
    // folder.
    auto dialog_ = std::make_unique<CQZ_MivoImportPatternsDialog>(&owner_);
    CQZ_MivoImportPatternsDialog& dialog = *dialog_;
    const std::u16string one = Picture("Rose.png", 7, 5);
    // Given out of order on purpose: c, a, b have to end up as rows 1 to 3 in the order a, b, c.
    const std::u16string others[] = {Picture("c.png"), Picture("a.png"), Svg("b.svg")};
    Run(dialog, res::IDD_IMPORT_PATTERNS, [&](DialogDriver& d) {
        EXPECT_FALSE(d.Enabled(res::IDC_IMPORT_PATTERNS_TITLE));
        EXPECT_FALSE(d.Enabled(res::IDC_IMPORT_PATTERNS_REMOVE));
        Choose({one});
        d.Click(res::IDC_IMPORT_PATTERNS_ADD);
        EXPECT_EQ(d.Text(res::IDC_IMPORT_PATTERNS_TITLE), u"Rose");
        EXPECT_EQ(d.Text(res::IDC_IMPORT_PATTERNS_SOURCE), u"Rose.png");
        EXPECT_TRUE(d.Enabled(res::IDC_IMPORT_PATTERNS_TITLE));
        EXPECT_EQ(dialog.pictureBox.sourceRect.right, 7);
        EXPECT_EQ(dialog.pictureBox.sourceRect.bottom, 5);
        // Three in one choice: all three selected, only the last row lit.
        Choose({others[0], others[1], others[2]});
        d.Click(res::IDC_IMPORT_PATTERNS_ADD);
        EXPECT_EQ(dialog.selection.Count(), 3u);
        EXPECT_EQ(d.Text(res::IDC_IMPORT_PATTERNS_SOURCE), u"<Multiple Items>");
        EXPECT_EQ(d.Text(res::IDC_IMPORT_PATTERNS_TITLE), u"");
        EXPECT_FALSE(d.Enabled(res::IDC_IMPORT_PATTERNS_TITLE));
        // Two of the three new files are 7 by 5 pictures as well, so another width shows that
        // neither of them, nor Rose, is previewed for a multiple selection.
        EXPECT_NE(dialog.pictureBox.sourceRect.right, 7);
        // The dialog's selection and the highlight in the list are separate states: rows 1 to 3
        // are selected, while only row 3 is lit.
        EXPECT_EQ(Highlighted(dialog), std::vector<int>{3});
        EXPECT_TRUE(d.Enabled(res::IDC_IMPORT_PATTERNS_REMOVE));
    });
    // Sorted by path; pictures are patterns, designs keep the batch's kind.
    EXPECT_EQ(Titles(), (std::vector<std::u16string>{u"Rose", u"a", u"b", u"c"}));
    // Refers into the batch, so it is used only before the dialog is destroyed further down.
    const auto& items = services_->batch->items;
    EXPECT_EQ(items[1]->kind, PUBLISH_KIND_PATTERN);
    EXPECT_EQ(items[2]->kind, 9);
    EXPECT_EQ(items[1]->price, 0.0);
    // The dialog's work folder is its own and goes with it.
    EXPECT_TRUE(services_->workFolder.IsFolder());
    dialog_.reset();
    // An empty path would not exist either, so this check is needed to give the next one a
    // meaning.
    EXPECT_FALSE(services_->workFolder.IsEmpty());
    EXPECT_FALSE(services_->workFolder.Exists());
}

TEST_F(ImportDialogsTest, RemoveAsksAndDeletesExactlyTheHighlightedItems) {
    CQZ_MivoImportPatternsDialog dialog(&owner_);
    const std::vector<std::u16string> files = {Picture("a.png"), Picture("b.png"),
                                               Picture("c.png"), Picture("d.png")};
    const BOXES boxes = Run(
        dialog, res::IDD_IMPORT_PATTERNS,
        [&](DialogDriver& d) {
            Choose(files);
            d.Click(res::IDC_IMPORT_PATTERNS_ADD);
            ClickRows(d, dialog, {1, 3});
            d.Click(res::IDC_IMPORT_PATTERNS_REMOVE);  // No
            EXPECT_EQ(Titles().size(), 4u);
            d.Click(res::IDC_IMPORT_PATTERNS_REMOVE);  // Yes
            EXPECT_EQ(Titles(), (std::vector<std::u16string>{u"a", u"c"}));
            // The first is lit; its details wait for a click.
            EXPECT_EQ(Highlighted(dialog), std::vector<int>{0});
            EXPECT_FALSE(d.Enabled(res::IDC_IMPORT_PATTERNS_TITLE));
            ClickRows(d, dialog, {0});
            EXPECT_EQ(d.Text(res::IDC_IMPORT_PATTERNS_TITLE), u"a");
            d.Click(res::IDC_IMPORT_PATTERNS_REMOVE_ALL);  // Yes
            EXPECT_TRUE(Titles().empty());
            EXPECT_FALSE(d.Enabled(res::IDC_IMPORT_PATTERNS_REMOVE_ALL));
        },
        {IDNO, IDYES});
    // Two boxes come from Remove, answered No and then Yes, and one from Remove All, which gets
    // the last answer again.
    ASSERT_EQ(boxes.texts.size(), 3u);
    EXPECT_EQ(boxes.texts[0], u"Are you sure you want to Remove 2 Files");
    EXPECT_EQ(boxes.texts[2], u"Are you sure you want to Remove All Files");
}

TEST_F(ImportDialogsTest, SharedFieldsGoToEverySelectedItemUnlessLeftEmpty) {
    CQZ_MivoImportPatternsDialog dialog(&owner_);
    const std::vector<std::u16string> files = {Picture("a.png"), Picture("b.png")};
    Run(dialog, res::IDD_IMPORT_PATTERNS, [&](DialogDriver& d) {
        Choose(files);
        d.Click(res::IDC_IMPORT_PATTERNS_ADD);
        auto& items = services_->batch->items;
        items[0]->keywords[0] = CQZ_String(u"red");
        items[1]->keywords[0] = CQZ_String(u"blue");
        items[0]->category = items[1]->category = CQZ_String(u"Flowers");
        // The items were changed directly, so this click is what makes the dialog read them. The
        // first keywords differ and leave their box empty; the categories agree and select the row
        // of "Flowers", 16.
        ClickRows(d, dialog, {0, 1});
        EXPECT_EQ(d.Text(res::IDC_IMPORT_PATTERNS_KEYWORD_1), u"");
        EXPECT_EQ(SendMessageW(d.Item(res::IDC_IMPORT_PATTERNS_CATEGORY), CB_GETCURSEL, 0, 0), 16);
        // "<Select a Category>" changes nothing; a typed keyword reaches both.
        d.Select(res::IDC_IMPORT_PATTERNS_CATEGORY, 0);
        d.Type(res::IDC_IMPORT_PATTERNS_KEYWORD_2, u"rose");
        ClickRows(d, dialog, {0, 1});
        for (const auto& item : items) {
            EXPECT_EQ(item->category.view(), u"Flowers");
            EXPECT_EQ(item->keywords[1].view(), u"rose");
        }
        // The first keyword box was empty only because the two values differed. Storing that empty
        // text would have wiped out both.
        EXPECT_EQ(items[0]->keywords[0].view(), u"red");
        EXPECT_EQ(items[1]->keywords[0].view(), u"blue");
        // A category picked for the two reaches both at once.
        d.Select(res::IDC_IMPORT_PATTERNS_CATEGORY, 5);
        EXPECT_EQ(items[0]->category.view(), u"Baby");
        EXPECT_EQ(items[1]->category.view(), u"Baby");
        // A title typed for one item renames that one.
        ClickRows(d, dialog, {1});
        d.Type(res::IDC_IMPORT_PATTERNS_TITLE, u"Tulip");
        EXPECT_EQ(items[1]->title.view(), u"Tulip");
    });
}

TEST_F(ImportDialogsTest, RefusedItemsKeepTheDialogOpenAndWriteNothing) {
    // One refused import: the titles to give the items and the only message box expected. An empty
    // list of titles means that no file is added at all.
    struct CASE {
        std::vector<const char16_t*> titles;
        const char16_t* message;
    };
    const CASE cases[] = {
        {{u"abcdefghijklmnopqrstuvwxyz01234"}, u"Invalid Input"},  // 31 characters
        {{u"Rose", u"rOSE"}, u"Invalid Input"},
        {{u"../Escaped"}, u"Invalid Input"},
        {{u"sub/Escaped"}, u"Invalid Input"},
        {{u"tab\tin title"}, u"Invalid Input"},
        {{u""}, u"All items must have a Title"},
        {{}, u"Nothing to publish"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.message));
        CQZ_MivoImportPatternsDialog dialog(&owner_);
        std::vector<std::u16string> files;
        // The files get plain names and the titles are set on the items later, because titles such
        // as "../Escaped" or an empty one could not come from a file name.
        for (std::size_t i = 0; i < c.titles.size(); ++i)
            files.push_back(Picture("p" + std::to_string(i) + ".png"));
        bool open = false;
        const BOXES boxes = Run(dialog, res::IDD_IMPORT_PATTERNS, [&](DialogDriver& d) {
            if (!files.empty()) {
                Choose(files);
                d.Click(res::IDC_IMPORT_PATTERNS_ADD);
                // Gives every item a category, so that a missing one cannot be the reason for the
                // refusal.
                Categorise(d, dialog, static_cast<int>(files.size()));
                for (std::size_t i = 0; i < c.titles.size(); ++i)
                    services_->batch->items[i]->title = CQZ_String(c.titles[i]);
                // A single selected item takes the box's title on OK.
                ClickRows(d, dialog, {0});
                // The titles were written to the items without going through the box, so the box
                // is set to agree with the first item before OK stores its text.
                d.SetText(res::IDC_IMPORT_PATTERNS_TITLE, c.titles[0]);
            }
            d.Click(IDOK);
            // Read inside the script, because Run cancels a dialog that is still open as soon as
            // the script returns.
            open = IsWindowVisible(d.window) != 0;
        });
        EXPECT_TRUE(open);
        EXPECT_EQ(boxes.texts, std::vector<std::u16string>{c.message});
        EXPECT_EQ(services_->packaged, 0);
    }
    EXPECT_TRUE(LibraryFiles().empty());
    // From the library folder, "../Escaped" leads to its parent, which is dir_, so a title used
    // without a check would leave its file here.
    EXPECT_FALSE(fs::exists(dir_ / "Escaped.mivopat"));
    EXPECT_FALSE(fs::exists(files_ / "Escaped.mivopat"));
}

TEST_F(ImportDialogsTest, ExistingLibraryFilesAreReplacedOnlyAfterTheQuestion) {
    fs::create_directories(library_);
    { std::ofstream(library_ / "b.mivopat") << "old"; }
    const std::vector<std::u16string> files = {Picture("a.png"), Picture("b.png")};
    // Run from beside the library: a name built without its folder would
    // land here.
    struct CurrentFolder {
        // The initialiser runs before the constructor body, so this holds the folder that was
        // current before the change. The destructor goes back to it even when an assertion ends
        // the test early.
        fs::path start = fs::current_path();
        explicit CurrentFolder(const fs::path& to) { fs::current_path(to); }
        ~CurrentFolder() { fs::current_path(start); }
    } current(dir_.path());
    // Cancel has to come first. It leaves the library as it was, so the second round again finds
    // only b there; after an OK, a would exist too and the question would name rows 0 and 1.
    for (const INT_PTR answer : {static_cast<INT_PTR>(IDCANCEL), static_cast<INT_PTR>(IDOK)}) {
        services_->replaceAnswer = answer;
        CQZ_MivoImportPatternsDialog dialog(&owner_);
        Run(dialog, res::IDD_IMPORT_PATTERNS, [&](DialogDriver& d) {
            Choose(files);
            d.Click(res::IDC_IMPORT_PATTERNS_ADD);
            Categorise(d, dialog, 2);
            d.Click(IDOK);
        });
        EXPECT_EQ(services_->replaceQuestions.back(), std::vector<int>{1});
        // If the dialog stays open after a refused question, Run cancels it, so IDCANCEL is the
        // result of that round.
        EXPECT_EQ(result_, answer == IDOK ? IDOK : IDCANCEL);
        EXPECT_EQ(testing_support::readFile(library_ / "b.mivopat"),
                  answer == IDOK ? "new" : "old");
    }
    // The count spans both rounds, so the single call belongs to the OK round and the target
    // checked below is from that one.
    EXPECT_EQ(services_->packaged, 1);
    EXPECT_EQ(services_->target.folder.GetPath(), owner_.folder.GetPath());
    EXPECT_EQ(services_->target.replaceItems, std::vector<int>{1});
    EXPECT_EQ(services_->target.library, &owner_.library);
    EXPECT_EQ(owner_.existingItems, std::vector<int>{1});
    EXPECT_EQ(services_->artist, u"Me");
    EXPECT_EQ(LibraryFiles(), (std::vector<std::string>{"a.mivopat", "b.mivopat"}));
    // Nothing beside the library or in the current folder.
    std::vector<std::string> around;
    for (const auto& entry : fs::directory_iterator(dir_.path()))
        around.push_back(entry.path().filename().string());
    EXPECT_EQ(around, std::vector<std::string>{"My Patterns"});
}

TEST_F(ImportDialogsTest, TheShapeDialogMakesCutItemsAndFollowsClicksTheSameWay) {
    CQZ_MivoImportShapesDialog dialog(&owner_, {u"<Select a Category>", u"Animals", u"Hearts"});
    Run(dialog, res::IDD_IMPORT_SHAPES, [&](DialogDriver& d) {
        EXPECT_EQ(SendMessageW(d.Item(res::IDC_IMPORT_SHAPES_CATEGORY), CB_GETCOUNT, 0, 0), 3);
        Choose({Svg("heart.svg"), Picture("dot.png"),
                Utf8ToUtf16(files_.write("x.eps", "%!PS").string())});
        d.Click(res::IDC_IMPORT_SHAPES_ADD);
        // Sorted by path, dot.png is row 0 and heart.svg row 1. The EPS file gets no row, because
        // the batch returns null for it.
        ClickRows(d, dialog, {1});
        EXPECT_EQ(d.Text(res::IDC_IMPORT_SHAPES_TITLE), u"heart");
        EXPECT_EQ(d.Text(res::IDC_IMPORT_SHAPES_SOURCE), u"heart.svg");
        d.Select(res::IDC_IMPORT_SHAPES_CATEGORY, 2);
    });
    ASSERT_EQ(services_->batch->items.size(), 2u);  // the EPS file is skipped
    // A picture is a pattern in this dialog too, while a design becomes a cut item. The pattern
    // dialog leaves a design's kind untouched.
    EXPECT_EQ(services_->batch->items[0]->kind, PUBLISH_KIND_PATTERN);
    EXPECT_EQ(services_->batch->items[1]->kind, PUBLISH_KIND_CUT);
    EXPECT_EQ(services_->batch->items[1]->category.view(), u"Hearts");
}

TEST(ImportCategories, ThePatternRowsAndTheirExactLookup) {
    std::vector<std::u16string> rows;
    CQZ_MivoImportPatternsDialog::BuildCategoryList(rows);
    // The prompt and 46 categories.
    ASSERT_EQ(rows.size(), 47u);
    EXPECT_EQ(rows.front(), u"<Select a Category>");
    EXPECT_EQ(rows.back(), u"Wedding");
    EXPECT_EQ(CQZ_MivoImportPatternsDialog::FindCategory(rows, CQZ_String(u"Swirls & Flourishes")),
              41);
    // The lookup is case-sensitive, and 0 is both the row of the prompt and the answer for a name
    // that is not in the list. "flowers" therefore ends at the prompt although "Flowers" has a
    // row.
    EXPECT_EQ(CQZ_MivoImportPatternsDialog::FindCategory(rows, CQZ_String(u"flowers")), 0);
    CQZ_MivoImportPatternsDialog::ClearCategoryList(rows);
    EXPECT_TRUE(rows.empty());
}

TEST(LibraryFileNames, TitlesNameFilesInsideTheFolderOnly) {
    const CQZ_FilePath folder(u"/lib");
    struct CASE {
        std::int32_t kind;
        const char16_t* title;
        const char16_t* path;  // empty: refused
    };
    // The extension is added to the title and does not replace part of it, so "a.b" becomes
    // a.b.mivopat. Cut and print-to-cut items share one extension, so two of them with the same
    // title name the same file.
    const CASE cases[] = {
        {PUBLISH_KIND_PATTERN, u"Rose", u"/lib/Rose.mivopat"},
        {PUBLISH_KIND_FONT, u"Script", u"/lib/Script.mivofont"},
        {PUBLISH_KIND_MAT, u"m", u"/lib/m.mivomat"},
        {PUBLISH_KIND_MGT, u"m", u"/lib/m.mivomgt"},
        {PUBLISH_KIND_MGF, u"m", u"/lib/m.mivomgf"},
        {PUBLISH_KIND_CUT, u"Star", u"/lib/Star.mivo"},
        {PUBLISH_KIND_PRINT2CUT, u"Star", u"/lib/Star.mivo"},
        {PUBLISH_KIND_PATTERN, u"a.b", u"/lib/a.b.mivopat"},
        {PUBLISH_KIND_PATTERN, u"..", u""},
        {PUBLISH_KIND_PATTERN, u"../up", u""},
        {PUBLISH_KIND_PATTERN, u"a\\b", u""},
        {PUBLISH_KIND_PATTERN, u"a\nb", u""},
        {PUBLISH_KIND_PATTERN, u"", u""},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(LibraryFilePath(folder, c.kind, c.title).GetPath(), c.path)
            << Utf16ToUtf8(c.title);
    // Without a folder the result has to be empty. A bare "Star.mivo" would be a relative path and
    // would land in the current folder.
    EXPECT_TRUE(LibraryFilePath(CQZ_FilePath(), PUBLISH_KIND_CUT, u"Star").IsEmpty());
}

TEST_F(ImportDialogsTest, TheImportDialogsPassTheDialogChecks) {
    // The number of files in the library is the state to watch: a run that writes a new file there
    // changes it.
    const auto state = [&] { return std::to_string(LibraryFiles().size()); };
    // The opener builds a new dialog on every call, so no run sees items left over from an earlier
    // one.
    dialog_harness::DialogChecks({"import_patterns",
                                  [&] {
                                      CQZ_MivoImportPatternsDialog dialog(&owner_);
                                      dialog.DoModal(MAKEINTRESOURCEW(res::IDD_IMPORT_PATTERNS),
                                                     window_, 2931, nullptr);
                                  },
                                  state, 0, u"", false, true});
    dialog_harness::DialogChecks({"import_shapes",
                                  [&] {
                                      CQZ_MivoImportShapesDialog dialog(
                                          &owner_, {u"<Select a Category>", u"Animals"});
                                      dialog.DoModal(MAKEINTRESOURCEW(res::IDD_IMPORT_SHAPES),
                                                     window_, 2932, nullptr);
                                  },
                                  state, 0, u"", false, true});
}

}  // namespace
