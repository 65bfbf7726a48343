// The tag dialogs on the headless display: the limits of each field and
// their messages, the read-only content-container design, and an SVG
// design's tags reaching its file and its index row.
#include "library/browser/tags_dialog.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "library/entries/svg_entry.h"
#include "library/fonts/font_glyph_set.h"
#include "library/index/library_file_index.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "tests/dialogs/support/dialog_harness.h"

using namespace platform;

namespace {

using testing_support::PathOf;

std::u16string TextOf(HWND window) {
    char16_t buffer[1024] = {};
    GetWindowTextW(window, buffer, 1024);
    return buffer;
}

const char* TagsDialogTestSvg() {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
           "<rect width=\"10\" height=\"10\"/></svg>";
}

struct SHOWN_BOX {
    std::u16string caption;
    std::u16string text;
};

class TagsDialogTest : public ::testing::Test {
protected:
    // The handler also runs for a box raised from inside the dialog's own script: a refused OK
    // click opens the box, this handler closes it, and only then does the click return. That is
    // why a script can check boxes right after Click(IDOK). The handler captures this fixture, so
    // TearDown has to remove it.
    void SetUp() override {
        // Each modal loop: a message box is confirmed and recorded; the
        // dialog runs the test's script and is cancelled if still open.
        headless::SetModalHandler([this](HWND shown) {
            // The title field tells the tags dialog from a message box. A box has its caption and
            // text (control 0xFFFF) read before the OK click closes it.
            if (GetDlgItem(shown, res::IDC_TAGS_TITLE) == nullptr) {
                boxes.push_back({TextOf(shown), TextOf(GetDlgItem(shown, 0xFFFF))});
                SendMessageW(GetDlgItem(shown, IDOK), BM_CLICK, 0, 0);
                return;
            }
            dialog = shown;
            if (script) script();
            // A script whose OK was accepted has already ended the dialog, and then no cancel is
            // sent. After a refused OK the dialog is still open, so the cancel makes Run return
            // IDCANCEL, the result the refused cases expect.
            if (IsWindow(dialog) && GetWindowLongPtrW(dialog, GWLP_USERDATA) != 0) Click(IDCANCEL);
        });
        // The SVG on disk carries no tags. The title, artist and category are set on the entry in
        // memory afterwards, so what the dialog shows comes from the entry.
        entry.SetPath(PathOf(temp.write("rose.svg", TagsDialogTestSvg())), 0);
        entry.title = CQZ_String::FromUtf8("Rose");
        entry.artist = CQZ_String::FromUtf8("Ann");
        entry.category = CQZ_String::FromUtf8("Flowers");
    }
    void TearDown() override { headless::SetModalHandler(nullptr); }

    HWND Item(int id) const { return GetDlgItem(dialog, id); }
    // SendMessageW returns after the button's handling is done, including a message box opened by
    // it, so the effects can be checked on the next line.
    void Click(int id) const { SendMessageW(Item(id), BM_CLICK, 0, 0); }
    void Type(int id, const std::u16string& text) const { SetWindowTextW(Item(id), text.c_str()); }
    void PickCategory(int row) const {
        SendMessageW(Item(res::IDC_TAGS_CATEGORY), CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    }
    int CategoryRow() const {
        return static_cast<int>(SendMessageW(Item(res::IDC_TAGS_CATEGORY), CB_GETCURSEL, 0, 0));
    }
    bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != 0; }

    testing_support::TempDir temp;
    CQZ_MivoFileEntrySvg entry;
    std::function<void()> script;
    std::vector<SHOWN_BOX> boxes;
    HWND dialog = nullptr;
};

TEST_F(TagsDialogTest, EachFieldIsCheckedAgainstItsLimit) {
    struct Case {
        const char* name;
        std::u16string title;
        int category;
        std::u16string description;
        bool designsLibrary;
        const char16_t* message;  // null: accepted
    };
    // Each length limit is tried on both sides: 64 and 65 characters for the title, 255 and 256
    // for the description. The last case gives the same 256 characters to the patterns dialog,
    // which accepts them.
    const Case cases[] = {
        {"64-character title", std::u16string(64, u't'), 3, u"", true, nullptr},
        {"65-character title", std::u16string(65, u't'), 3, u"", true,
         u"Please enter a valid Title"},
        {"empty title", u"", 3, u"", true, u"Please enter a valid Title"},
        {"no category chosen", u"Rose", 0, u"", true, u"Please select a Category"},
        {"255-character description", u"Rose", 3, std::u16string(255, u'd'), true, nullptr},
        {"256-character description", u"Rose", 3, std::u16string(256, u'd'), true,
         u"Description cannot exceed 255 characters"},
        {"256 characters where the description is not kept", u"Rose", 3,
         std::u16string(256, u'd'), false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // An accepted case writes its title into the entry. Without this reset the 64 letters of
        // the first case would still be there for the next ones.
        entry.title = CQZ_String::FromUtf8("Rose");
        script = [&] {
            Type(res::IDC_TAGS_TITLE, c.title);
            PickCategory(c.category);
            Type(res::IDC_TAGS_DESCRIPTION, c.description);
            Click(IDOK);
        };
        std::unique_ptr<CQZ_MivoMyLibraryTagsDialog> tags;
        if (c.designsLibrary) {
            tags = std::make_unique<CQZ_MivoMyLibraryTagsDialog>(&entry, nullptr);
        } else {
            tags = std::make_unique<CQZ_MivoMyPatternsTagsDialog>(&entry, nullptr);
        }
        const INT_PTR result = tags->Run(nullptr);
        if (c.message == nullptr) {
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(entry.title.view(), c.title);
        } else {
            EXPECT_EQ(result, IDCANCEL);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].caption, u"Invalid Input");
            EXPECT_EQ(boxes[0].text, c.message);
        }
    }
}

TEST_F(TagsDialogTest, ShowsTheEntryAndStoresOnlyTheKeywordsGiven) {
    // A category outside the list selects no real row: the combo box falls back to the prompt, and
    // OK is refused until the script picks one.
    entry.category = CQZ_String::FromUtf8("Not A Listed Category");
    script = [&] {
        EXPECT_EQ(TextOf(Item(res::IDC_TAGS_SOURCE)), entry.path.GetPath());
        EXPECT_EQ(TextOf(Item(res::IDC_TAGS_TITLE)), u"Rose");
        EXPECT_EQ(TextOf(Item(res::IDC_TAGS_ARTIST)), u"Ann");
        EXPECT_EQ(CategoryRow(), 0);  // "<Select a Category>"
        for (int id = int(res::IDC_TAGS_KEYWORD1); id <= int(res::IDC_TAGS_KEYWORD4); ++id)
            EXPECT_EQ(TextOf(Item(id)), u"");
        Click(IDOK);  // refused until a category is chosen
        EXPECT_EQ(boxes.size(), 1u);
        PickCategory(5);
        // One of the four keyword fields is filled, the third. The blank ones are dropped, so the
        // stored list has one keyword, at index 0 and not at 2.
        Type(res::IDC_TAGS_KEYWORD3, u"thorny");
        Click(IDOK);
    };
    CQZ_MivoMyLibraryTagsDialog tags(&entry, nullptr);
    EXPECT_EQ(tags.Run(nullptr), IDOK);
    ASSERT_EQ(entry.Keywords().size(), 1u);
    EXPECT_EQ(entry.Keywords()[0]->view(), u"thorny");
    // The row number indexes categories without a shift: row 5 gives categories[5], the prompt
    // counting as row 0.
    EXPECT_EQ(entry.category.view(), tags.categories[5]);
}

TEST_F(TagsDialogTest, AContainerDesignOpensReadOnlyInTheDesignsLibraryOnly) {
    CQZ_MivoFileEntry design;
    design.kind = MIVO_ENTRY_DESIGN;
    design.title = CQZ_String::FromUtf8("Bought");
    for (const bool designsLibrary : {true, false}) {
        SCOPED_TRACE(designsLibrary);
        // Nothing is clicked here, so the handler cancels the dialog. IDOK is in the list as well:
        // a read-only design cannot be confirmed, only closed.
        script = [&] {
            for (int id : {int(res::IDC_TAGS_TITLE), int(res::IDC_TAGS_ARTIST),
                           int(res::IDC_TAGS_CATEGORY), int(res::IDC_TAGS_KEYWORD1),
                           int(res::IDC_TAGS_DESCRIPTION), int(IDOK)})
                EXPECT_EQ(Enabled(id), !designsLibrary) << id;
        };
        if (designsLibrary) {
            CQZ_MivoMyLibraryTagsDialog(&design, nullptr).Run(nullptr);
        } else {
            CQZ_MivoMyCanvasTagsDialog(&design, nullptr).Run(nullptr);
        }
    }
}

TEST_F(TagsDialogTest, AnSvgDesignsTagsReachItsFileAndItsIndexRow) {
    LIBRARY_FILE_INDEX index(u"designs");
    const auto database = temp / "designs.dat";
    ASSERT_TRUE(index.OpenAt(PathOf(database)));
    // The row is inserted with the old title, so the "Red Rose" read from it below has to come
    // from the dialog.
    ASSERT_TRUE(index.Insert(&entry, 0));
    script = [&] {
        Type(res::IDC_TAGS_TITLE, u"Red Rose");
        PickCategory(2);
        Type(res::IDC_TAGS_KEYWORD1, u"red");
        Click(IDOK);
    };
    CQZ_MivoMyLibraryTagsDialog tags(&entry, &index);
    ASSERT_EQ(tags.Run(nullptr), IDOK);

    // A second entry reads the tags back from the file, so the checks do not pass on values left
    // in the first entry's memory.
    CQZ_MivoFileEntrySvg reread;
    reread.SetPath(entry.path, SVG_ENTRY_READ_METADATA);
    EXPECT_EQ(reread.title.view(), u"Red Rose");
    EXPECT_EQ(reread.category.view(), tags.categories[2]);
    ASSERT_EQ(reread.Keywords().size(), 1u);

    sqlite3* db = nullptr;
    // A separate read-only connection sees what was committed to the file, not what the index
    // holds in memory. One entry was inserted, so the query needs no WHERE clause.
    ASSERT_EQ(sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* row = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT title, keywords FROM files", -1, &row, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)), "Red Rose");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(row, 1)), "red");
    // The column texts belong to the statement and are gone after this, so they are compared
    // first.
    sqlite3_finalize(row);
    sqlite3_close(db);
}

TEST_F(TagsDialogTest, AFileThatCannotBeRewrittenKeepsTheDialogOpen) {
    // The entry names a file that is gone: nothing to rewrite.
    entry.SetPath(PathOf(temp / "gone.svg"), 0);
    script = [&] {
        PickCategory(1);
        Click(IDOK);
        // The assertion returns from the script alone; the handler then cancels the dialog and Run
        // still ends.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, u"Error");
        EXPECT_EQ(boxes[0].text, u"Unable to save data");
    };
    CQZ_MivoMyLibraryTagsDialog tags(&entry, nullptr);
    EXPECT_EQ(tags.Run(nullptr), IDCANCEL);
    // A failed save must not create the missing file.
    EXPECT_FALSE(std::filesystem::exists(temp / "gone.svg"));
}

}  // namespace

namespace {

TEST(TagsDialogChecks, PassesTheDialogChecks) {
    // A project entry: its tags stay in memory, so OK closes at once.
    CQZ_MivoFileEntry entry;
    entry.kind = MIVO_ENTRY_PROJECT;
    entry.path.SetPath(u"/library/Projects/Rose Card.mesk");
    // The entry gets a category from the list, because OK is refused while the prompt is selected.
    std::vector<std::u16string> categories;
    FillShapeCategories(categories);
    entry.title = CQZ_String::FromUtf8("Rose Card");
    entry.artist = CQZ_String::FromUtf8("Ann");
    entry.category.Assign(categories[1]);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"TagsDialogTestOwner";
    RegisterClassExW(&wc);
    HWND owner = CreateWindowExW(0, u"TagsDialogTestOwner", u"", WS_POPUP | WS_VISIBLE, 0, 0, 800,
                                 600, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    dialog_harness::DialogChecks({"library_tags",
                                  [&] { CQZ_MivoMyLibraryTagsDialog(&entry, nullptr).Run(owner); },
                                  [&] { return entry.title.ToUtf8String(); }, res::IDC_TAGS_TITLE,
                                  u"Gartenrose"});
    DestroyWindow(owner);
}

}  // namespace
