// The main window's object, text and font operations on the headless
// display: objects put on the page, a pasted text made out of the selected
// text's characters, a pasted picture, fonts chosen for several texts and
// texts broken apart, each with its undo steps.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "editing/undo/undo_manager.h"
#include "foundation/files/app_folders.h"
#include "foundation/prefs/preferences.h"
#include "foundation/prefs/prefs_load_save.h"
#include "foundation/system/clipboard.h"
#include "matview/view/mat_view.h"
#include "model/document/data_list.h"
#include "model/document/project_document.h"
#include "model/document/tool_data.h"
#include "model/kinds/image.h"
#include "model/object/appearance_types.h"
#include "model/object/style_record.h"
#include "model/text/font_cache.h"
#include "model/text/glyph_attributes.h"
#include "model/text/glyph_loading.h"
#include "model/text/group_text.h"
#include "model/text/text_split.h"
#include "platform/winsys/clipboard.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "support/env_guard.h"
#include "support/file_path_of.h"
#include "support/installed_fonts.h"
#include "support/temp_dir.h"
#include "tests/editing/undo/undo_test_support.h"
#include "workspace/startup/document_services.h"
#include "workspace/window/document_undo.h"
#include "workspace/window/workspace_dialog5.h"
#include "workspace_fixture.h"

using namespace platform;
using testing_support::TempDir;

namespace {

// Records the font list refreshes the panels would make.
class FontListWorkspace : public CQZ_MivoWorkspaceDialog5 {
public:
    // Only stores the call and does not pass it on to the base class, so a test can compare the
    // kind, the index and the direction with what a font edit returned.
    void RefreshFontLists(std::uint32_t fontKind, std::int32_t index, bool added) override {
        refreshes.push_back({fontKind, index, added});
    }
    struct REFRESH {
        std::uint32_t kind;
        std::int32_t index;
        bool added;
    };
    std::vector<REFRESH> refreshes;
};

// Gives each test a window with one document of one page, and helpers that read the page tree, the
// selection and the undo position. The window's document list owns the document, so document_ is a
// bare pointer that holds only while ui_ lives.
class TextOperationsTest : public WorkspaceWindowTest {
protected:
    void SetUp() override {
        WorkspaceWindowTest::SetUp();
        // Static, so one directory serves all tests of this fixture and is not destroyed when
        // SetUp returns.
        static TempDir runtime;
        env_.Set("XDG_RUNTIME_DIR", runtime.path().string());
        InstallDocumentServices();
        // Every message box is answered, and counted with its text; the
        // progress display closes by itself.
        headless::SetModalHandler([this](HWND box) {
            // A box without this control has no text to record, so it is neither counted nor
            // answered.
            if (GetDlgItem(box, 0xFFFF) == nullptr) return;
            char16_t text[256] = {};
            GetWindowTextW(GetDlgItem(box, 0xFFFF), text, 256);
            boxTexts_.push_back(CQZ_String(text).ToUtf8String());
            SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        });
        // The default attributes outlive a single test, so they are saved here and copied back in
        // TearDown. Tests may therefore load another default font without undoing it themselves.
        savedAttributes_.CopyFrom(DefaultGlyphAttributes());
        ASSERT_TRUE(DefaultGlyphAttributes().font.LoadFromFile(
            testing_support::PathOf(testing_support::kDejaVuSans)));
        ui_ = std::make_unique<FontListWorkspace>();
        ui_->CreateModeless(MAKEINTRESOURCEW(res::IDD_WORKSPACE), nullptr, 0);
        ASSERT_NE(ui_->GetHwnd(), nullptr);
        // Closes whatever the window opened at creation, so that the document added below is the
        // only one and becomes the current one. The loop ends because each close has to change
        // what GetCurrentDocument returns.
        while (ui_->GetCurrentDocument() != nullptr) {
            ui_->documents->CloseDocument(ui_->GetCurrentDocument()->number);
        }
        auto document = std::make_unique<PROJECT_DOCUMENT>();
        document->name = CQZ_String(u"Texts");
        document->matWidth = 4250;  // a label mat: no cutting warning
        document->matHeight = 4250;
        document->pages.push_back(std::make_unique<PAGE_DATA>(document.get()));
        document->currentPage = document->pages.back().get();
        // Taken before the move below, after which the unique_ptr is null.
        document_ = document.get();
        ui_->documents->AddDocument(std::move(document));
        ASSERT_EQ(ui_->GetCurrentDocument(), document_);
        DocumentUndoManager(document_)->SetActionLimit(50);
    }
    void TearDown() override {
        // The window goes first, while the handler can still answer a box that closing might open.
        // The handler captures this fixture, so it must be removed before the fixture ends.
        ui_.reset();
        headless::SetModalHandler(nullptr);
        DefaultGlyphAttributes().CopyFrom(savedAttributes_);
        WorkspaceWindowTest::TearDown();
    }

    PAGE_DATA& Page() { return *document_->currentPage; }
    SELECTION_SET& Selection() { return *GetPageSelection(&Page()); }
    // The index rises by one with each recorded step and falls by one with each undo, so the tests
    // compare it before and after an operation instead of expecting a fixed value.
    int Actions() { return DocumentUndoManager(document_)->GetCurrentIndex(); }
    std::u16string LastActionName() {
        const CQZ_UndoActionBase* action = DocumentUndoManager(document_)->GetUndoAction();
        return action != nullptr ? std::u16string(action->name.c_str()) : u"";
    }
    // Reads the page tree anew on each call, so it can be used after an undo, when a pointer taken
    // earlier may no longer be the object on the page. Null when the index is past the end or the
    // object there is not a text.
    CQZ_MivoObjectGroupText* TopText(std::size_t index = 0) {
        if (Page().root->children.size() <= index) return nullptr;
        return dynamic_cast<CQZ_MivoObjectGroupText*>(Page().root->children[index]);
    }
    static std::u16string TextOf(CQZ_MivoObjectGroupText* text) {
        std::u16string out;
        if (text != nullptr) text->GetText(out, 0, false);
        return out;
    }
    // A new text typed through the window, selected alone.
    CQZ_MivoObjectGroupText* TypeText(const std::u16string& characters) {
        // A paste goes into the selected text when there is one. Without this, a second call would
        // change the first text instead of making a new one.
        Page().ClearSelection();
        EXPECT_TRUE(ui_->InsertClipboardText(CQZ_String(characters.c_str())));
        CQZ_MivoObjectGroupText* text = Selection().GetSingleText();
        EXPECT_EQ(TextOf(text), characters);
        return text;
    }
    // A null text gives an empty list, so a text that is gone shows up as a wrong count in
    // ExpectSamePlaces and not as a crash.
    static std::vector<BOX_2D> GlyphPlaces(CQZ_MivoObjectGroupText* text) {
        std::vector<BOX_2D> places;
        for (int i = 0; text != nullptr && i < text->GlyphCount(); ++i)
            places.push_back(text->GlyphAt(i)->GetBounds());
        return places;
    }
    static void ExpectSamePlaces(const std::vector<BOX_2D>& now, const std::vector<BOX_2D>& was) {
        // Stops this helper when the counts differ, since the loop would otherwise read past the
        // end of the shorter list. The calling test goes on after the failure.
        ASSERT_EQ(now.size(), was.size());
        for (std::size_t i = 0; i < now.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(now[i].x0, was[i].x0, 1e-6);
            EXPECT_NEAR(now[i].y0, was[i].y0, 1e-6);
            EXPECT_NEAR(now[i].x1, was[i].x1, 1e-6);
            EXPECT_NEAR(now[i].y1, was[i].y1, 1e-6);
        }
    }
    // The objects join the selection in the order given; an empty list simply leaves nothing
    // selected.
    void SelectOnly(std::vector<CQZ_MivoObject*> objects) {
        Page().ClearSelection();
        for (CQZ_MivoObject* object : objects) Selection().Add(object, false, false);
    }

    GLYPH_ATTRIBUTES savedAttributes_;
    std::vector<std::string> boxTexts_;
    std::unique_ptr<FontListWorkspace> ui_;
    PROJECT_DOCUMENT* document_ = nullptr;
};

TEST_F(TextOperationsTest, APastedTextKeepsTheSharedCharactersAndUndoBringsTheOldTextBack) {
    // The counts are of glyph objects, not of letters that look different. From "abc" to "axyz"
    // one glyph is kept, so three are added and two deleted. From "a c" to "a_c" the counts are 2
    // and 2: only one of the three old glyphs survives, although a single character differs.
    struct CASE {
        std::u16string old, pasted;
        int added, deleted;
    };
    const CASE cases[] = {
        {u"abc", u"abd", 1, 1}, {u"abc", u"axyz", 3, 2}, {u"abc", u"abcd", 1, 0},
        {u"abc", u"abc", 0, 0}, {u"abc", u"", 0, 3},     {u"a c", u"a_c", 2, 2},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.old.begin(), c.old.end()) + " -> " +
                     std::string(c.pasted.begin(), c.pasted.end()));
        // Empties the page from the front, because each deletion shortens the list. This is done
        // before the undo index is read, so the clearing cannot count as a step of the paste.
        while (!Page().root->children.empty())
            Page().DeleteObject(Page().root->children[0], nullptr, nullptr);
        CQZ_MivoObjectGroupText* text = TypeText(c.old);
        ASSERT_NE(text, nullptr);
        // These pointers are only compared with the new children, never followed, since the paste
        // may have freed the glyphs it dropped.
        std::vector<CQZ_MivoObject*> oldGlyphs = text->children.ToVector();
        const std::vector<BOX_2D> places = GlyphPlaces(text);
        const int before = Actions();

        ASSERT_TRUE(ui_->InsertClipboardText(CQZ_String(c.pasted.c_str())));

        EXPECT_EQ(TextOf(text), c.pasted);
        ASSERT_EQ(Page().root->children.size(), 1u);
        int kept = 0;
        for (CQZ_MivoObject* glyph : text->children) {
            kept += std::count(oldGlyphs.begin(), oldGlyphs.end(), glyph) > 0 ? 1 : 0;
        }
        // With "abc" pasted over by "abcd", four children less three kept gives one added, and
        // three old glyphs less three kept gives none deleted.
        EXPECT_EQ(static_cast<int>(text->children.size()) - kept, c.added);
        EXPECT_EQ(static_cast<int>(oldGlyphs.size()) - kept, c.deleted);
        // One step for the whole paste, when it changed the text; one Undo
        // gives the old text back, each glyph in its place.
        const bool changed = c.added + c.deleted > 0;
        EXPECT_EQ(Actions() - before, changed ? 1 : 0);
        // An unchanged text recorded no step, so an undo here would take back something that
        // happened before the paste.
        if (!changed) continue;
        EXPECT_EQ(LastActionName(), u"Paste");
        ASSERT_TRUE(ui_->OnEditUndo());
        EXPECT_EQ(Actions(), before);
        EXPECT_EQ(TextOf(TopText()), c.old);
        ExpectSamePlaces(GlyphPlaces(TopText()), places);
    }
}

// Characters that the current font lacks, its missing glyph blank: the
// text keeps them as boxes to see and pick, and one Undo gives the old text
// back in its place.
TEST_F(TextOperationsTest, APasteOfCharactersTheFontLacksKeepsTheTextAndUndoesInPlace) {
    // Replaces the fixture's font with one that lacks the characters pasted below; the text "def"
    // is typed in it too, so the whole test runs on that font.
    ASSERT_TRUE(DefaultGlyphAttributes().font.LoadFromFile(
        testing_support::PathOf(testing_support::kNimbusSansType1)));
    CQZ_MivoObjectGroupText* text = TypeText(u"def");
    ASSERT_NE(text, nullptr);
    const std::vector<BOX_2D> places = GlyphPlaces(text);
    const BOX_2D bounds = text->GetBounds();
    const int before = Actions();

    // The second character lies outside the basic plane and takes two UTF-16 units, so the pasted
    // string has three units. Comparing the whole string below shows that the pair was kept
    // together.
    ASSERT_TRUE(ui_->InsertClipboardText(CQZ_String(u"\u6F22\U0001F600")));
    // Runs the selection handler before the checks, so that they also hold for what the window
    // does to a text once the selection is looked at again.
    ui_->OnSelectionChanged();

    ASSERT_EQ(Page().root->children.size(), 1u);
    EXPECT_EQ(TopText(), text);
    EXPECT_EQ(TextOf(text), u"\u6F22\U0001F600");
    for (int i = 0; i < text->GlyphCount(); ++i)
        EXPECT_FALSE(text->GlyphAt(i)->outline.paths.empty()) << i;
    const BOX_2D shown = text->GetBounds();
    // A text with no width or height could not be seen or clicked, so both sides must have a real
    // extent, not just outlines that exist.
    EXPECT_GT(shown.x1 - shown.x0, 1.0);
    EXPECT_GT(shown.y1 - shown.y0, 1.0);
    EXPECT_EQ(Actions(), before + 1);

    ASSERT_TRUE(ui_->OnEditUndo());
    EXPECT_EQ(TextOf(TopText()), u"def");
    ExpectSamePlaces(GlyphPlaces(TopText()), places);
    const BOX_2D back = TopText()->GetBounds();
    EXPECT_NEAR(back.x0, bounds.x0, 1e-6);
    EXPECT_NEAR(back.y0, bounds.y0, 1e-6);
    // The document list's font list is the process's: the font file goes.
    ui_->RemoveFileFont(&DefaultGlyphAttributes().font);
}

// Goes the whole way through the system clipboard and the Paste command, where the other tests
// hand the string straight to InsertClipboardText.
TEST_F(TextOperationsTest, PasteOfClipboardTextGoesIntoTheSelectedText) {
    CQZ_MivoObjectGroupText* text = TypeText(u"Hello");
    CQZ_Clipboard clipboard;
    ASSERT_TRUE(clipboard.SetText(CQZ_String(u"Help!"), nullptr));
    // Taken after the text was typed, so the same count after the paste means that no second
    // object was made for the pasted string.
    const std::size_t layers = Page().root->children.size();

    ui_->OnEditPaste();

    EXPECT_EQ(TextOf(text), u"Help!");
    EXPECT_EQ(Page().root->children.size(), layers);
    CQZ_String shown;
    ASSERT_TRUE(ui_->GetSelectedTextString(shown));
    EXPECT_EQ(shown.ToUtf8String(), "Help!");
    // Blanks and controls become "_"; letters of every script stay.
    TypeText(u"A b\u00e9\u0007");
    ASSERT_TRUE(ui_->GetSelectedTextString(shown));
    EXPECT_EQ(shown.ToUtf8String(), "A_b\u00e9_");
    Page().ClearSelection();
    // Without a selected text the call returns false and must leave the caller's string as the
    // last successful call filled it.
    EXPECT_FALSE(ui_->GetSelectedTextString(shown));
    EXPECT_EQ(shown.ToUtf8String(), "A_b\u00e9_");  // untouched
}

// Each keystroke gives the text the new-object style's colours, and undo
// takes a change of them back; a keystroke that changes no colour records its
// glyph alone, so its undo step does not grow with the text.
TEST_F(TextOperationsTest, TypingGivesTheStyleColoursAndRecordsThemOnlyWhenTheyChange) {
    // The fixture starts no default style: this test makes one for its time.
    const bool ownStyle = GetDefaultStyle() == nullptr;
    STYLE_RECORD* style = ownStyle ? InitDefaultStyle() : GetDefaultStyle();
    ASSERT_NE(style, nullptr);
    // The style may be shared with other tests, so the four fields changed or relied on here are
    // put back at the end, in case the style was not made by this test.
    const int savedFillType = style->fillType, savedStrokeType = style->strokeType;
    const CQZ_Color savedFill = style->fillColor, savedStroke = style->strokeColor;
    style->fillType = FILL_TYPE_COLOR;
    style->strokeType = STROKE_TYPE_COLOR;
    // Each character goes in by a call of its own, as a keystroke does, so the newest undo step
    // afterwards belongs to the last character alone.
    auto type = [this](const std::u16string& characters) {
        for (char16_t c : characters) ASSERT_TRUE(ui_->AddGlyphToPage(c, TOOL_TYPE_TEXT));
    };
    // Measures the newest undo step by the size of the file that holds its items. It gives 0 when
    // there is no such action or the file size cannot be read.
    auto lastStepBytes = [this] {
        auto* action = dynamic_cast<const CQZ_UndoAction_Mivo*>(
            DocumentUndoManager(document_)->GetUndoAction());
        std::error_code error;
        const auto size = action != nullptr ? std::filesystem::file_size(
                                                  action->itemsFile.GetPathUtf8(), error)
                                            : 0;
        return error ? 0 : size;
    };
    Page().ClearSelection();
    type(u"abcdefghij");
    type(u"x");
    const auto shortText = lastStepBytes();
    // The text grows from 11 glyphs to 201, and the next letter makes 202. A step that recorded
    // every glyph would grow about eighteenfold, far beyond the factor of two allowed below.
    type(std::u16string(190, u'k'));
    type(u"x");
    const auto longText = lastStepBytes();
    EXPECT_GT(shortText, 0u);
    EXPECT_LT(longText, shortText * 2) << "a keystroke recorded the whole text";

    CQZ_MivoObjectGroupText* text = Selection().GetSingleText();
    ASSERT_NE(text, nullptr);
    const CQZ_Color before = style->fillColor;
    CQZ_Color red;
    red.SetRgb(1.0, 0.0, 0.0);
    // From here the style's colour differs from the text's, so the next keystroke has to recolour
    // the 202 older glyphs as well as add its own.
    style->fillColor = red;
    type(u"y");
    ASSERT_EQ(text->GlyphCount(), 203);
    // The text has a fill colour of its own beside those of its glyphs, so both are compared. The
    // captured pointer is used again after the undo, which therefore has to change this text in
    // place.
    auto expectFill = [text](const CQZ_Color& colour, int glyphs) {
        EXPECT_FALSE(ColoursDiffer(text->FillColor(), colour));
        for (int i = 0; i < glyphs; ++i) {
            EXPECT_FALSE(ColoursDiffer(text->GlyphAt(i)->FillColor(), colour)) << i;
        }
    };
    expectFill(red, 203);
    // One undo takes back both effects of the keystroke: the letter "y" goes and the remaining 202
    // glyphs return to the earlier colour.
    EXPECT_TRUE(ui_->OnEditUndo());
    ASSERT_EQ(text->GlyphCount(), 202);
    expectFill(before, 202);

    style->fillType = savedFillType;
    style->fillColor = savedFill;
    style->strokeType = savedStrokeType;
    style->strokeColor = savedStroke;
    // A style made here is freed again, so later tests find none, as this one did.
    if (ownStyle) FreeDefaultStyle();
}

TEST_F(TextOperationsTest, PasteOfAPictureImportsAnImageObject) {
    // A reference to the program's own folder entry, so the assignments below redirect it to the
    // temporary directory and the last line of the test restores it.
    CQZ_FilePath& assets = GetAppFolders().folders[APP_FOLDER_ASSETS];
    const CQZ_FilePath savedAssets = assets;
    std::filesystem::create_directories(temp_ / "assets");
    assets.SetPathUtf8((temp_ / "assets").string());
    // A 2 x 2 picture of 24 bits, bottom row first, rows of 8 bytes.
    const std::uint8_t pixels[16] = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
    // A 40-byte bitmap header followed by 16 bytes of pixels. Two pixels of three bytes make 6,
    // padded to 8 because bitmap rows end on a multiple of four bytes. Fields not written below
    // stay zero, among them the compression, which then means plain RGB.
    std::vector<std::uint8_t> dib(40 + sizeof(pixels), 0);
    const std::int32_t header[] = {40, 2, 2};
    std::memcpy(dib.data(), header, sizeof(header));
    const std::uint16_t planesAndBits[] = {1, 24};
    std::memcpy(dib.data() + 12, planesAndBits, sizeof(planesAndBits));
    const std::uint32_t imageSize = sizeof(pixels);
    std::memcpy(dib.data() + 20, &imageSize, sizeof(imageSize));
    std::memcpy(dib.data() + 40, pixels, sizeof(pixels));
    // The clipboard needs a movable block. Once SetClipboardData succeeds the block belongs to the
    // clipboard, so the test must not free it.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, dib.size());
    std::memcpy(GlobalLock(block), dib.data(), dib.size());
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    ASSERT_NE(SetClipboardData(CF_DIB, block), nullptr);
    CloseClipboard();

    ui_->OnEditPaste();

    ASSERT_EQ(Page().root->children.size(), 1u);
    auto* image = dynamic_cast<CQZ_MivoObjectImage*>(Page().root->children[0]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Selection().objects, std::vector<CQZ_MivoObject*>{image});
    EXPECT_EQ(LastActionName(), u"Add shape");
    // The message reads the first text only when there is one, since it is built from an element
    // that an empty list does not have.
    EXPECT_TRUE(boxTexts_.empty()) << (boxTexts_.empty() ? "" : boxTexts_[0]);
    // The pasted file was only the way in.
    const std::string pasted = image->Rare().sourcePath.GetPathUtf8();
    EXPECT_NE(pasted.find("cb"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(pasted));
    assets = savedAssets;
}

TEST_F(TextOperationsTest, AFontChosenForTwoTextsIsOneStepThatUndoes) {
    CQZ_MivoObjectGroupText* first = TypeText(u"ab");
    CQZ_MivoObjectGroupText* second = TypeText(u"cd");
    FONT_INFO other;
    ASSERT_TRUE(other.LoadFromFile(testing_support::PathOf(testing_support::kLiberationSans)));
    const std::string before = DefaultGlyphAttributes().font.name.ToUtf8String();
    // If both fonts had the same name, every comparison of names below would hold without any
    // change.
    ASSERT_NE(before, other.name.ToUtf8String());
    const auto fontsOf = [](CQZ_MivoObjectGroupText* text) {
        std::vector<std::string> names;
        for (int i = 0; i < text->GlyphCount(); ++i)
            names.push_back(text->GlyphAt(i)->font.name.ToUtf8String());
        return names;
    };
    // Two entries, one for each glyph of a two-letter text.
    const std::vector<std::string> was = {before, before};
    const std::vector<std::string> now = {other.name.ToUtf8String(), other.name.ToUtf8String()};
    SelectOnly({first, second});
    const int steps = Actions();

    // The last argument is a set of flags: 9 contains 8, which records the change. Both texts must
    // share a single step, so that one undo restores them together.
    ui_->SelectFont(&other, 0, 9);

    EXPECT_EQ(Actions(), steps + 1);
    EXPECT_EQ(LastActionName(), u"Select font");
    EXPECT_EQ(fontsOf(first), now);
    EXPECT_EQ(fontsOf(second), now);
    EXPECT_EQ(DefaultGlyphAttributes().font.name.ToUtf8String(), other.name.ToUtf8String());
    ASSERT_TRUE(ui_->OnEditUndo());
    EXPECT_EQ(fontsOf(TopText(0)), was);
    EXPECT_EQ(fontsOf(TopText(1)), was);

    // Without flag 8 the texts change outside the history; with a shape in
    // the selection only the current font does.
    SelectOnly({TopText(0)});
    // The flags value 4 does not contain 8, so the undo index has to stay where the undo above
    // left it.
    ui_->SelectFont(&DefaultGlyphAttributes().font, 0, 4);
    EXPECT_EQ(Actions(), steps);
    // Added to the page directly and not through the window, which records no step here, so the
    // index can still be compared with the same number below.
    Page().AddObject(undo_test::Rect(1, 1, 2, 2), ADD_OBJECT_NONE, nullptr);
    SelectOnly({TopText(1), Page().root->children.back()});
    ui_->SelectFont(&other, 0, 9);
    EXPECT_EQ(fontsOf(TopText(1)), was);
    EXPECT_EQ(Actions(), steps);
}

TEST_F(TextOperationsTest, AFontChosenWhileTypingGoesToTheEditedTextOrItsMarkedCharacters) {
    FONT_INFO other;
    ASSERT_TRUE(other.LoadFromFile(testing_support::PathOf(testing_support::kLiberationSans)));
    const std::string chosen = other.name.ToUtf8String();
    struct CASE {
        const char* name;
        // Equal values are a caret with nothing marked, and then the whole text takes the font.
        // With 0 and 2 the glyphs 0 and 1 are marked, so the third letter keeps its old font.
        int cursorStart, cursorEnd;
        int changedFrom, changedTo;  // the glyphs that take the font
    } cases[] = {
        {"the caret after the last letter", 3, 3, 0, 3},
        {"the caret between two letters", 1, 1, 0, 3},
        {"the first two letters marked", 0, 2, 0, 2},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // The round before ends with the text tool on, so the arrow is chosen again before a new
        // text is made. The texts of earlier rounds stay on the page.
        document_->toolData.toolType = TOOL_TYPE_ARROW;
        CQZ_MivoObjectGroupText* text = TypeText(u"abc");
        const std::string before = text->GlyphAt(0)->font.name.ToUtf8String();
        ASSERT_NE(before, chosen);
        document_->toolData.toolType = TOOL_TYPE_TEXT;
        // The cursor is set on the text itself after the tool is switched, which stands for a user
        // who clicked or dragged in it.
        text->cursorStart = c.cursorStart;
        text->cursorEnd = c.cursorEnd;
        const int steps = Actions();

        // The value 12 contains 8, so the change is recorded as one step whether it reaches all
        // letters or only the marked ones.
        ui_->SelectFont(&other, 0, 12);  // the side bar's font list

        for (int i = 0; i < text->GlyphCount(); ++i) {
            SCOPED_TRACE(i);
            const bool changed = i >= c.changedFrom && i < c.changedTo;
            EXPECT_EQ(text->GlyphAt(i)->font.name.ToUtf8String(), changed ? chosen : before);
        }
        EXPECT_EQ(Actions(), steps + 1);
        // The next letters typed take it too.
        EXPECT_EQ(DefaultGlyphAttributes().font.name.ToUtf8String(), chosen);
        // SelectFont has changed the default font. Without loading the first one again, the next
        // round's text would be typed in the chosen font and the check that the two differ would
        // stop the test.
        ASSERT_TRUE(DefaultGlyphAttributes().font.LoadFromFile(
            testing_support::PathOf(testing_support::kDejaVuSans)));
    }
    document_->toolData.toolType = TOOL_TYPE_ARROW;
}

TEST_F(TextOperationsTest, BreakApartMakesAFolderOfOneLetterTextsInFrontAndUndoRestores) {
    CQZ_MivoObjectGroupText* text = TypeText(u"abc");
    std::vector<BOX_2D> places;
    // Measured before the break, because the original text has no glyphs left afterwards.
    for (int i = 0; i < text->GlyphCount(); ++i) places.push_back(text->GlyphAt(i)->GetBounds());
    SelectOnly({text});
    const int steps = Actions();

    ui_->BreakTextApart(TEXT_SPLIT_LETTERS);

    EXPECT_EQ(Actions(), steps + 1);
    EXPECT_EQ(LastActionName(), u"Ungroup");
    EXPECT_TRUE(Selection().objects.empty());
    // The text stays emptied; the folder lies in front of it.
    ASSERT_EQ(Page().root->children.size(), 2u);
    EXPECT_EQ(Page().root->children[0], text);
    EXPECT_EQ(text->GlyphCount(), 0);
    CQZ_MivoObject* folder = Page().root->children[1];
    EXPECT_EQ(folder->name.ToUtf8String(), "<Text Folder>");
    ASSERT_EQ(folder->children.size(), 3u);
    const std::u16string letters = u"abc";
    for (std::size_t i = 0; i < 3; ++i) {
        auto* part = dynamic_cast<CQZ_MivoObjectGroupText*>(folder->children[i]);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(TextOf(part), letters.substr(i, 1));
        const BOX_2D& box = part->GlyphAt(0)->GetBounds();
        // Each one-letter text must lie where its letter lay in the whole word, so breaking the
        // text moves nothing on the page.
        EXPECT_NEAR(box.x0, places[i].x0, 1e-6);
        EXPECT_NEAR(box.y0, places[i].y0, 1e-6);
        EXPECT_NEAR(box.x1, places[i].x1, 1e-6);
    }

    ASSERT_TRUE(ui_->OnEditUndo());
    ASSERT_EQ(Page().root->children.size(), 1u);
    EXPECT_EQ(TextOf(TopText()), u"abc");
    // Nothing to break: no step.
    SelectOnly({});
    // With an empty selection the index must remain at the value the undo restored, which shows
    // that no empty step is recorded.
    ui_->BreakTextApart(TEXT_SPLIT_LETTERS);
    EXPECT_EQ(Actions(), steps);
}

TEST_F(TextOperationsTest, ObjectsAddedSideBySideAndTheCuttingWarningOfLargeMats) {
    struct CASE {
        const char* name;
        // In thousandths of an inch: 12000 is 12 inches and 4250 is 4.25. The label is 6 inches
        // wide yet expects no warning, so one side within the limit is enough.
        std::int32_t matWidth, matHeight;
        // One warning for each object added, so three for the large mat.
        int warnings;
    };
    const CASE cases[] = {
        {"12 x 12 inch mat", 12000, 12000, 3},
        {"4.25 x 6 inch label", 6000, 4250, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        while (!Page().root->children.empty())
            Page().DeleteObject(Page().root->children[0], nullptr, nullptr);
        document_->matWidth = c.matWidth;
        document_->matHeight = c.matHeight;
        boxTexts_.clear();
        const int steps = Actions();
        CQZ_MivoObject* shapes[3] = {undo_test::Rect(0, 0, 1, 2), undo_test::Rect(0, 0, 2, 1),
                                     undo_test::Rect(0, 0, 0.5, 0.5)};
        // With 0x100 the object goes to the point given, here 1 inch from the left and 3 from the
        // top. With 0x200 the next two go to the right of the one before, and the zeros passed as
        // their position are not used.
        ASSERT_TRUE(ui_->AddObjectToPage(shapes[0], 0x100, 1.0, 3.0));
        ASSERT_TRUE(ui_->AddObjectToPage(shapes[1], 0x200, 0.0, 0.0));
        ASSERT_TRUE(ui_->AddObjectToPage(shapes[2], 0x200, 0.0, 0.0));
        // The warnings come once the caller's input is done, one after the
        // other.
        EXPECT_TRUE(boxTexts_.empty()) << "a warning ran inside the caller";
        headless::PumpMessages();

        EXPECT_EQ(static_cast<int>(boxTexts_.size()), c.warnings);
        for (const std::string& text : boxTexts_)
            EXPECT_EQ(text, "Cutting is only allowed on page sizes of 4.25\" or less.");
        EXPECT_EQ(Actions(), steps + 3);
        EXPECT_EQ(LastActionName(), u"Add shape");
        // Each added object replaces the selection, so only the last one is left in it.
        EXPECT_EQ(Selection().objects, std::vector<CQZ_MivoObject*>{shapes[2]});
        // The first shape starts at 1 and is 1 wide, so the second starts at 2; that one is 2
        // wide, so the third starts at 4. All three share the top edge at 3.
        const double lefts[3] = {1.0, 2.0, 4.0};
        for (int i = 0; i < 3; ++i) {
            // A selection without a page, used only to measure one shape at a time.
            SELECTION_SET one(nullptr);
            one.objects.push_back(shapes[i]);
            BOX_2D box{};
            one.GetBounds(box, SELECTION_BOUNDS_ALL);
            // Bounds are in units of 96 to the inch, while AddObjectToPage takes inches.
            EXPECT_NEAR(box.x0 / 96.0, lefts[i], 1e-6) << i;
            EXPECT_NEAR(box.y0 / 96.0, 3.0, 1e-6) << i;
        }
    }
    // Without a page nothing is taken and the caller keeps its object.
    auto loose = std::unique_ptr<CQZ_MivoObject>(undo_test::Rect(0, 0, 1, 1));
    document_->currentPage = nullptr;
    // On false the unique_ptr still owns the shape and frees it; had the page taken it as well, it
    // would be freed twice.
    EXPECT_FALSE(ui_->AddObjectToPage(loose.get(), 0, 0, 0));
    // The page is put back because the fixture's helpers follow this pointer without a check.
    document_->currentPage = document_->pages.front().get();
}

// The rows depend on their order: a font can be refused as already listed only after the row that
// added it, and can be removed only once before it counts as unknown.
TEST_F(TextOperationsTest, FontListsChangeOnlyWithANewOrAListedFont) {
    FONT_INFO file;
    ASSERT_TRUE(file.LoadFromFile(testing_support::PathOf(testing_support::kLiberationSans)));
    FONT_INFO installed;
    // Made from a name alone, with no file behind it, which is why adding it as a file font has to
    // be refused.
    installed.CreateByName(u"Test Family");
    struct CASE {
        const char* name;
        // A pointer to the member function, so that adding and removing for both kinds of font run
        // through the same checks.
        std::int32_t (CQZ_MivoWorkspaceUI::*edit)(const FONT_INFO*);
        const FONT_INFO* font;
        bool changes;
        std::uint32_t kind;
        bool added;
    };
    const CASE cases[] = {
        {"new font file", &CQZ_MivoWorkspaceUI::AddFileFont, &file, true, FONT_KIND_FILE, true},
        {"the same file again", &CQZ_MivoWorkspaceUI::AddFileFont, &file, false, 0, false},
        {"installed font as a file", &CQZ_MivoWorkspaceUI::AddFileFont, &installed, false, 0,
         false},
        {"new installed font", &CQZ_MivoWorkspaceUI::AddSystemFont, &installed, true,
         FONT_KIND_SYSTEM, true},
        {"the installed font again", &CQZ_MivoWorkspaceUI::AddSystemFont, &installed, false, 0,
         false},
        {"file removed as installed", &CQZ_MivoWorkspaceUI::RemoveSystemFont, &file, false, 0,
         false},
        {"file removed", &CQZ_MivoWorkspaceUI::RemoveFileFont, &file, true, FONT_KIND_FILE, false},
        {"file removed again", &CQZ_MivoWorkspaceUI::RemoveFileFont, &file, false, 0, false},
        {"installed removed", &CQZ_MivoWorkspaceUI::RemoveSystemFont, &installed, true,
         FONT_KIND_SYSTEM, false},
    };
    FONT_CACHE& cache = ui_->FontCache();
    // The cache is the process's: earlier tests may have left their files.
    const auto pathsBefore = cache.fileFontPaths;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        ui_->refreshes.clear();
        // Counted anew for each row, since the rows before it have changed the list.
        const std::size_t count = cache.allFonts.size();
        const std::int32_t index = (ui_.get()->*c.edit)(c.font);
        if (!c.changes) {
            // A refused edit returns -1, refreshes no panel and leaves the list at its old length.
            EXPECT_EQ(index, -1);
            EXPECT_TRUE(ui_->refreshes.empty());
            EXPECT_EQ(cache.allFonts.size(), count);
            continue;
        }
        ASSERT_GE(index, 0);
        EXPECT_EQ(cache.allFonts.size(), c.added ? count + 1 : count - 1);
        // Only an added font can be looked up at the returned index; after a removal that place
        // holds another font or lies past the end.
        if (c.added) {
            EXPECT_EQ(cache.allFonts[index]->name.view(), c.font->name.view());
        }
        ASSERT_EQ(ui_->refreshes.size(), 1u);
        EXPECT_EQ(ui_->refreshes[0].kind, c.kind);
        // The panels must be told the same index that the caller got, or they would change the
        // wrong entry.
        EXPECT_EQ(ui_->refreshes[0].index, index);
        EXPECT_EQ(ui_->refreshes[0].added, c.added);
    }
    // The rows remove the font file they added, so the list of paths must end as it began, with
    // any entries of earlier tests still in it.
    EXPECT_EQ(cache.fileFontPaths, pathsBefore);
}

}  // namespace
