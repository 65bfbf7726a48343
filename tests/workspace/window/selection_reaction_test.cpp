// The main window's reaction to a changed selection and to a chosen tool:
// what the menus, the properties side bar and the text attributes are told,
// texts without characters removed; the hints and side-bar entries of the
// tools; the current text attributes; the tools' requests that reach the
// window.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/prefs/preferences.h"
#include "model/group/group_folder.h"
#include "model/object/object_types.h"
#include "model/text/glyph.h"
#include "model/text/glyph_attributes.h"
#include "model/text/glyph_loading.h"
#include "model/text/group_text.h"
#include "support/file_path_of.h"
#include "support/installed_fonts.h"
#include "tests/editing/undo/undo_test_support.h"
#include "tests/workspace/window/recording_workspace.h"
#include "workspace/startup/document_services.h"
#include "workspace/window/later_subsystems.h"
#include "workspace/window/workspace_tool_host.h"

using namespace workspace_test;

namespace {

// The window whose own forms of the selection reaction and the tool choice
// run, with the steps they take recorded.
class ReactionWorkspace : public RecordingWorkspace {
public:
    // The record is made even when the reaction itself is switched off, so a test can see that the
    // window was asked. Tests that call the dialog's form by its qualified name go past this
    // override, and "OnSelectionChanged" is then absent from their expected calls.
    void OnSelectionChanged() override {
        Record("OnSelectionChanged");
        if (runReaction) CQZ_MivoWorkspaceDialog::OnSelectionChanged();
    }
    void SetCurrentTool(std::int32_t toolId, bool fit) override {
        CQZ_MivoWorkspaceDialog::SetCurrentTool(toolId, fit);
    }
    // The two menu overrides and the ones after them replace the real work and do not call the
    // base. The selection is recorded only as "ptr" or "null", so the expectations tell whether
    // one was passed, not which.
    void AdjustObjectMenus(bool enabled, SELECTION_SET* selection) override {
        Record("AdjustObjectMenus", Arg(enabled), Arg(selection));
    }
    void AdjustPathMenu(bool enabled, SELECTION_SET* selection) override {
        Record("AdjustPathMenu", Arg(enabled), Arg(selection));
    }
    void AdjustLayerMenu() override { Record("AdjustLayerMenu"); }
    void UpdatePropertiesBar(bool full) override { Record("UpdatePropertiesBar", Arg(full)); }
    // The attributes arrive by reference, so the facts the tests ask for are copied out during the
    // call: whether the font is mixed, how many glyphs are covered and the name of the leading
    // font. A later call overwrites them.
    void SetTextAttributes(const GLYPH_ATTRIBUTES& attributes) override {
        Record("SetTextAttributes");
        textFontMixed = attributes.IsMixed(GLYPH_ATTRIBUTE_FONT);
        textGlyphs = attributes.glyphs.size();
        textFontName = Arg(attributes.font.name);
    }
    // Reports success without adding anything to the page. The character is recorded as its code,
    // so U'a' appears as 97 in the expected text.
    bool AddGlyphToPage(char32_t character, std::int32_t toolId) override {
        Record("AddGlyphToPage", Arg(static_cast<std::int32_t>(character)), Arg(toolId));
        return true;
    }
    bool DeleteTextCharacter(bool before) override {
        Record("DeleteTextCharacter", Arg(before));
        return true;
    }

    // Set to false by a test that wants the bare "OnSelectionChanged" entry without the menu and
    // side-bar calls that the reaction would add after it.
    bool runReaction = true;
    bool textFontMixed = false;
    std::size_t textGlyphs = 0;
    std::string textFontName;
};

// The side bar's hints section and entries, as the window asks for them.
class RecordingPanels : public CQZ_WorkspacePanels {
public:
    // The window owns this object through its panels member, so the reference stays valid for as
    // long as the panels can be called. Every request is written into the window's own record,
    // which puts panel calls and window calls in one common order.
    explicit RecordingPanels(RecordingWorkspace& owner) : window(owner) {}
    void CreatePanels() override {}
    void ShowToolHint(std::int32_t hint) override { window.Record("ShowToolHint", Arg(hint)); }
    void ShowSideBarEntry(SIDE_BAR_ENTRY entry) override {
        window.Record("ShowSideBarEntry", Arg(static_cast<std::int32_t>(entry)));
    }
    void RefreshDocumentSection() override { window.Record("RefreshDocumentSection"); }
    void RefreshPositionSection() override { window.Record("RefreshPositionSection"); }
    void SetAppearanceValues(std::int32_t value, double first, double second) override {
        window.Record("SetAppearanceValues", Arg(value), std::to_string(first),
                      std::to_string(second));
    }
    void SetAppearanceValues2(std::int32_t value, double first, double second) override {
        window.Record("SetAppearanceValues2", Arg(value), std::to_string(first),
                      std::to_string(second));
    }
    RecordingWorkspace& window;
};

// The calls whose names start with one of the prefixes (or, without keep,
// all others), separated by spaces.
std::string KeepCalls(const std::vector<std::string>& calls,
                      const std::vector<std::string>& prefixes, bool keep = true) {
    std::string out;
    for (const std::string& call : calls) {
        bool listed = false;
        // With a start position of 0, rfind can match only at the beginning of the call, so a name
        // appearing inside the arguments does not count. A prefix also takes in longer names:
        // "SetAppearanceValues" would match "SetAppearanceValues2(...)" too.
        for (const std::string& prefix : prefixes) listed = listed || call.rfind(prefix, 0) == 0;
        // One comparison serves both modes: with keep true the listed calls pass, with keep false
        // the unlisted ones. The order of the calls is preserved, and the separator is left out
        // before the first one.
        if (listed == keep) out += (out.empty() ? "" : " ") + call;
    }
    return out;
}

// What the window does with "auto_prop_tabs" off: the expected calls without
// the side bar's entries (split at spaces and joined again, so calls with
// spaces in their texts come through whole).
std::string WithoutSideBarEntries(const std::string& expected) {
    // For example, "SetStatusText(Type Tool) ShowSideBarEntry(2) ShowToolHint(4)" splits into four
    // pieces, the third is dropped, and joining gives "SetStatusText(Type Tool) ShowToolHint(4)".
    // This works because the dropped call has no space in its own arguments.
    std::vector<std::string> calls;
    std::size_t start = 0;
    while (start < expected.size()) {
        std::size_t end = expected.find(' ', start);
        // The last piece has no space after it. Taking the end of the text instead puts start one
        // past the size below, which ends the loop.
        if (end == std::string::npos) end = expected.size();
        calls.push_back(expected.substr(start, end - start));
        start = end + 1;
    }
    return KeepCalls(calls, {"ShowSideBarEntry"}, false);
}

class SelectionReactionTest : public WorkspaceTest {
public:
    void SetUp() override {
        // New documents get their undo managers.
        InstallDocumentServices();
        WorkspaceTest::SetUp();
        window.reset();
        auto made = std::make_unique<ReactionWorkspace>();
        // The pointer is taken before the move because the fixture's window member is used through
        // its base type, while the tests need the fields that only ReactionWorkspace has. The
        // window remains the owner.
        reaction = made.get();
        window = std::move(made);
        window->CreateModeless(platform::MAKEINTRESOURCEW(res::IDD_WORKSPACE), nullptr, 0);
        ASSERT_NE(window->GetHwnd(), nullptr);
        // The recording panels go in after the window has been created, so they replace whatever
        // the creation put there.
        window->panels = std::make_unique<RecordingPanels>(*window);
        EXPECT_TRUE(sans.LoadFromFile(testing_support::PathOf(testing_support::kDejaVuSans)));
        EXPECT_TRUE(bold.LoadFromFile(
            testing_support::PathOf("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")));
        // Creating the window may leave calls in the record. Emptying it here lets the exact
        // comparisons in the tests see only what the tests themselves set off.
        window->calls.clear();
    }
    void TearDown() override {
        // The preferences are one object for the whole process, so a value left on by a test here
        // would carry over into the tests that follow.
        CQZ_Preferences::Global().auto_prop_tabs = false;
        WorkspaceTest::TearDown();
    }

    // Returns a bare pointer that the caller has to hand to an owner; NewText adds it to its group
    // at once. A glyph whose outline fails to load is reported as a test failure but still
    // returned, so the text keeps its number of characters.
    static CQZ_MivoObjectGlyph* NewGlyph(char16_t code, const FONT_INFO& font) {
        GLYPH_LOAD_REQUEST request;
        request.code = code;
        request.font = &font;
        auto glyph = std::make_unique<CQZ_MivoObjectGlyph>();
        EXPECT_TRUE(LoadGlyphOutline(*glyph, request));
        return glyph.release();
    }
    // A text of the characters in the font, outside any page.
    CQZ_MivoObjectGroupText* NewText(const std::u16string& characters, const FONT_INFO& font) {
        auto* text = new CQZ_MivoObjectGroupText;
        for (char16_t code : characters) text->AddChild(NewGlyph(code, font));
        return text;
    }
    // Looked up anew on each call, because NewDocument gives the window another document and a
    // remembered page would belong to the earlier one.
    PAGE_DATA* Page() { return window->GetCurrentDocument()->currentPage; }

    ReactionWorkspace* reaction = nullptr;
    FONT_INFO sans, bold;
};

TEST_F(SelectionReactionTest, TheMenusAndTheSideBarFollowWhatIsSelected) {
    struct CASE {
        const char* name;
        // The page's layers and the selected ones (indexes into them).
        std::function<std::vector<CQZ_MivoObject*>(SelectionReactionTest&)> layers;
        // Kept as indexes rather than pointers because the objects do not exist until the case
        // runs, and they are different objects on each run.
        std::vector<int> selected;
        const char* calls;  // with "auto_prop_tabs" on
        std::size_t layersLeft;
    };
    auto rects = [](int n) {
        // The helper returns a maker instead of the objects. Each case runs twice, once for each
        // side-bar setting, and needs new objects each time, since the documents take the layers
        // and one case even removes a layer. The count is captured by value because the outer call
        // has returned by then.
        return [n](SelectionReactionTest&) {
            std::vector<CQZ_MivoObject*> made;
            for (int i = 0; i < n; ++i) made.push_back(undo_test::Rect(i, 0, i + 1, 1));
            return made;
        };
    };
    auto folder = [](int children) {
        return [children](SelectionReactionTest&) {
            auto* made = new CQZ_MivoObjectGroupFolder;
            for (int i = 0; i < children; ++i) made->AddChild(undo_test::Rect(i, 0, i + 1, 1));
            return std::vector<CQZ_MivoObject*>{made};
        };
    };
    // The side-bar entry is 0 when nothing counts as selected, 1 for shapes and 2 when only texts
    // are selected. The object menus are still enabled with nothing selected, while the path menu
    // is not. Only the case that removes the selected text passes a null selection and redraws the
    // mat.
    const CASE cases[] = {
        {"nothing selected",
         rects(2),
         {},
         "UpdatePropertySections ShowSideBarEntry(0) AdjustObjectMenus(1,ptr) "
         "AdjustPathMenu(0,ptr) AdjustLayerMenu UpdatePropertiesBar(0)",
         2},
        {"an empty folder counts nothing",
         folder(0),
         {0},
         "UpdatePropertySections ShowSideBarEntry(0) AdjustObjectMenus(1,ptr) "
         "AdjustPathMenu(0,ptr) AdjustLayerMenu UpdatePropertiesBar(0)",
         1},
        {"a shape",
         rects(2),
         {1},
         "UpdatePropertySections ShowSideBarEntry(1) AdjustObjectMenus(1,ptr) "
         "AdjustPathMenu(1,ptr) AdjustLayerMenu UpdatePropertiesBar(0)",
         2},
        {"a folder counts its children",
         folder(2),
         {0},
         "UpdatePropertySections ShowSideBarEntry(1) AdjustObjectMenus(1,ptr) "
         "AdjustPathMenu(1,ptr) AdjustLayerMenu UpdatePropertiesBar(0)",
         1},
        // The empty text goes as one step; nothing is left selected.
        {"only empty texts",
         [](SelectionReactionTest&) {
             // The selected index is 1, the empty text. The rectangle at index 0 is not selected
             // and survives, which is why one layer is left of the two.
             return std::vector<CQZ_MivoObject*>{undo_test::Rect(0, 0, 1, 1),
                                                 new CQZ_MivoObjectGroupText};
         },
         {1},
         "AddUndoAction(ptr) UpdatePropertySections ShowSideBarEntry(0) "
         "AdjustObjectMenus(0,null) RedrawMat(0)",
         1},
        {"texts with characters",
         [](SelectionReactionTest& t) {
             return std::vector<CQZ_MivoObject*>{t.NewText(u"ab", t.sans), t.NewText(u"c", t.bold)};
         },
         {0, 1},
         "SetTextAttributes UpdatePropertySections ShowSideBarEntry(2) "
         "AdjustObjectMenus(1,ptr) AdjustPathMenu(1,ptr) AdjustLayerMenu UpdatePropertiesBar(0)",
         2},
    };
    for (bool autoTabs : {true, false}) {
        CQZ_Preferences::Global().auto_prop_tabs = autoTabs;
        for (const CASE& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (autoTabs ? " (side bar follows)" : ""));
            std::vector<CQZ_MivoObject*> layers = c.layers(*this);
            std::vector<CQZ_MivoObject*> selected;
            for (int index : c.selected) selected.push_back(layers[index]);
            NewDocument(1, layers, selected);
            // The qualified name calls the dialog's reaction directly and not the recording
            // override, so the record holds just the steps of the reaction.
            window->CQZ_MivoWorkspaceDialog::OnSelectionChanged();
            // Take hands over the calls as one text and leaves the record empty for the next case.
            // The comparison is exact, so an extra, missing or reordered call fails. With the
            // preference off, the same expectation is used minus the side-bar entries.
            EXPECT_EQ(window->Take(),
                      autoTabs ? std::string(c.calls) : WithoutSideBarEntries(c.calls));
            EXPECT_EQ(Page()->root->children.size(), c.layersLeft);
        }
    }
}

// The glyph count covers all selected texts together: "ab" and "c" give 3, "ab" and "cd" give 4.
// Two different fonts set the mixed mark, yet the name passed on is still that of the first text.
TEST_F(SelectionReactionTest, SelectedTextsGiveTheirFontsToTheTextAttributes) {
    struct CASE {
        const char* name;
        std::vector<std::pair<std::u16string, bool>> texts;  // characters, bold
        bool fontMixed;
        std::size_t glyphs;
    } cases[] = {
        {"one font", {{u"ab", false}, {u"c", false}}, false, 3},
        {"two fonts", {{u"ab", false}, {u"cd", true}}, true, 4},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CQZ_MivoObject*> texts;
        for (const auto& [characters, isBold] : c.texts)
            texts.push_back(NewText(characters, isBold ? bold : sans));
        // The same list serves as layers and as selection, so everything on the page is selected.
        NewDocument(1, texts, texts);
        window->CQZ_MivoWorkspaceDialog::OnSelectionChanged();
        EXPECT_EQ(reaction->textFontMixed, c.fontMixed);
        EXPECT_EQ(reaction->textGlyphs, c.glyphs);
        // The first text's font leads.
        EXPECT_EQ(reaction->textFontName, Arg(sans.name));
    }
    // A selection with one object that is not a text leaves them alone.
    std::vector<CQZ_MivoObject*> mixed = {NewText(u"x", bold), undo_test::Rect(0, 0, 1, 1)};
    // The cases above left a font name here. With it cleared, a name found afterwards could only
    // come from the reaction to the mixed selection.
    reaction->textFontName.clear();
    NewDocument(1, mixed, mixed);
    window->CQZ_MivoWorkspaceDialog::OnSelectionChanged();
    EXPECT_EQ(window->Take().find("SetTextAttributes"), std::string::npos);
    EXPECT_EQ(reaction->textFontName, "");
}

TEST_F(SelectionReactionTest, ChoosingAToolShowsItsHintAndForTextItsSideBarEntry) {
    struct CASE {
        std::int32_t toolId;
        const char* calls;  // with "auto_prop_tabs" on
    } cases[] = {
        {TOOL_TYPE_ARROW_NODE, "SetStatusText(Shape Edit Tool) ShowToolHint(2)"},
        {TOOL_TYPE_TEXT, "SetStatusText(Type Tool) ShowSideBarEntry(2) ShowToolHint(4)"},
        {TOOL_TYPE_TEXT_VERT,
         "SetStatusText(Vertical Type Tool) ShowSideBarEntry(2) ShowToolHint(4)"},
        // Tools without a name empty the status text.
        {TOOL_TYPE_TEXT_PATH, "SetStatusText() ShowSideBarEntry(2) ShowToolHint(4)"},
        {TOOL_TYPE_TEXT_ARCH, "SetStatusText() ShowSideBarEntry(2) ShowToolHint(4)"},
        {TOOL_TYPE_ZOOM, "SetStatusText(Zoom In Tool) ShowToolHint(5)"},
        {TOOL_TYPE_ZOOM_OUT, "SetStatusText(Zoom Out Tool) ShowToolHint(6)"},
        {TOOL_TYPE_HAND, "SetStatusText(Hand Tool) ShowToolHint(7)"},
        {TOOL_TYPE_DRAW_BEZIER, "SetStatusText(Draw Tool) ShowToolHint(3)"},
        // The other tools only change the options bar, and show no name.
        {12, "SetStatusText()"},
        {11, "SetStatusText()"},
        {13, "SetStatusText()"},
    };
    // One empty document serves all the cases, so each tool is chosen while the one before it is
    // still current.
    NewDocument(1, {}, {});
    for (bool autoTabs : {true, false}) {
        CQZ_Preferences::Global().auto_prop_tabs = autoTabs;
        for (const CASE& c : cases) {
            SCOPED_TRACE(std::to_string(c.toolId) + (autoTabs ? " (side bar follows)" : ""));
            window->SetCurrentTool(c.toolId, false);
            // The tools themselves may refresh the properties bar on the way.
            const std::string shown =
                KeepCalls(window->calls, {"SetStatusText", "ShowToolHint", "ShowSideBarEntry"});
            window->calls.clear();
            EXPECT_EQ(shown, autoTabs ? std::string(c.calls) : WithoutSideBarEntries(c.calls));
        }
    }
}

// Choosing the selection tool runs the selection reaction first.
TEST_F(SelectionReactionTest, TheSelectionToolReactsToTheSelectionBeforeNamingItself) {
    // The tool is chosen through the virtual call, so the recording override runs and
    // "OnSelectionChanged" leads the list. The empty text is both the only layer and the whole
    // selection: the reaction removes it, and only after that come the tool's name and its hint.
    CQZ_Preferences::Global().auto_prop_tabs = true;
    CQZ_MivoObject* empty = new CQZ_MivoObjectGroupText;
    NewDocument(1, {empty}, {empty});
    window->SetCurrentTool(TOOL_TYPE_ARROW, false);
    EXPECT_EQ(window->Take(),
              "OnSelectionChanged AddUndoAction(ptr) UpdatePropertySections ShowSideBarEntry(0) "
              "AdjustObjectMenus(0,null) RedrawMat(0) SetStatusText(Selection Tool) "
              "ShowToolHint(1)");
    EXPECT_TRUE(Page()->root->children.empty());
}

TEST_F(SelectionReactionTest, TheGlyphFontAndSizeBecomeThoseOfNewText) {
    // A reference to attributes that outlive this test, so the size and the font are saved first
    // and put back at the end. Without that, later tests would start from the values set here.
    GLYPH_ATTRIBUTES& current = DefaultGlyphAttributes();
    const double startSize = current.fontSize;
    struct CASE {
        double size;
        bool taken;
    } sizes[] = {{2.5, true}, {0.0, false}, {-1.0, false}, {0.25, true}};
    // The expected size carries over from case to case: 2.5 is taken, 0.0 and -1.0 leave it at
    // 2.5, and 0.25 is taken. Only sizes above zero count.
    double expected = startSize;
    for (const CASE& c : sizes) {
        SCOPED_TRACE(c.size);
        // Marked as mixed before each call, so that the mark itself shows the outcome: a size that
        // is taken clears it, a refused one leaves it standing.
        current.mixed[GLYPH_ATTRIBUTE_FONT_SIZE] = 1;
        window->SetGlyphSize(c.size);
        if (c.taken) expected = c.size;
        EXPECT_DOUBLE_EQ(current.fontSize, expected);
        EXPECT_EQ(current.IsMixed(GLYPH_ATTRIBUTE_FONT_SIZE), !c.taken);
        // The side bar's sections follow in every case.
        EXPECT_EQ(window->Take(), "UpdatePropertySections");
    }
    current.fontSize = startSize;
    current.mixed[GLYPH_ATTRIBUTE_FONT_SIZE] = 0;

    FONT_INFO before;
    before.CopyFrom(current.font);
    // A null font changes nothing and does not refresh the side bar either, unlike a refused size,
    // which still does.
    window->SetGlyphFont(nullptr);
    EXPECT_EQ(window->Take(), "");
    current.mixed[GLYPH_ATTRIBUTE_FONT] = 1;
    window->SetGlyphFont(&bold);
    EXPECT_FALSE(current.font.IsDifferentFont(bold));
    EXPECT_FALSE(current.IsMixed(GLYPH_ATTRIBUTE_FONT));
    EXPECT_EQ(window->Take(), "UpdatePropertySections");
    // The current font handed back is kept as it is.
    window->SetGlyphFont(&current.font);
    // Source and target are the same object in this call. A copy that emptied its target first
    // would lose the font, so the check is that it is still the bold one.
    EXPECT_FALSE(current.font.IsDifferentFont(bold));
    // Through the tools' request.
    GLYPH_ATTRIBUTES format;
    format.font.CopyFrom(sans);
    window->toolHost->SetCurrentFont(format);
    EXPECT_FALSE(current.font.IsDifferentFont(sans));
    // Compares addresses, not contents: the tools get the very object that new text takes its
    // attributes from, so a change made in one place is seen in the other.
    EXPECT_EQ(&window->toolHost->GetCurrentTextFormat(), &current);
    current.font.CopyFrom(before);
}

TEST_F(SelectionReactionTest, TheToolsTypingAndFormatRequestsReachTheWindow) {
    NewDocument(1, {}, {});
    CQZ_ToolWorkspace& host = *window->toolHost;
    // The expected "AddGlyphToPage(97,3)" is the code of 'a' followed by the id of the vertical
    // type tool. The tool id given by the caller is passed on, although that tool was never chosen
    // in the window.
    host.AddGlyph(U'a', TOOL_TYPE_TEXT_VERT);
    host.DeleteGlyphs(true);
    host.DeleteGlyphs(false);
    GLYPH_ATTRIBUTES format;
    format.font.CopyFrom(bold);
    format.glyphs.clear();
    host.SetCurrentTextFormat(format);
    host.ApplyTextFormat(format, 3, 12);
    EXPECT_EQ(window->Take(),
              "AddGlyphToPage(97,3) DeleteTextCharacter(1) DeleteTextCharacter(0) "
              "SetTextAttributes SelectFont(ptr,3,12)");

    // A character typed on the mat while the type tool is current.
    window->SetCurrentTool(TOOL_TYPE_TEXT, false);
    // Drops the calls made by choosing the tool, leaving only what the typed character causes.
    window->calls.clear();
    // SendMessageW returns after the message has been handled, so the call is already in the
    // record. The 107 is the code of 'k' and the 2 is the id of the type tool, taken this time
    // from the current tool.
    platform::SendMessageW(window->matView.GetHwnd(), platform::WM_CHAR, 'k', 0);
    EXPECT_EQ(window->Take(), "AddGlyphToPage(107,2)");
}

// The flags as bits: 12 is bits 2 and 3, 9 is bits 0 and 3, 24 is bits 3 and 4, and 0x12 is bits 1
// and 4. The format is pinned only with the type tool and a selection of nothing but texts. Bit 0
// then prevents it, and bit 4 does so unless bit 1 is set as well.
TEST_F(SelectionReactionTest, ApplyingATextFormatPinsItWhileTheTypeToolEditsTexts) {
    struct CASE {
        const char* name;
        std::int32_t tool;
        bool onlyTexts;
        std::uint32_t flags;
        bool pinned;
    } cases[] = {
        {"type tool, texts, side bar list", TOOL_TYPE_TEXT, true, 12, true},
        {"type tool, texts, bit 2 only", TOOL_TYPE_TEXT, true, 4, true},
        {"selection tool", TOOL_TYPE_ARROW, true, 12, false},
        {"vertical type tool", TOOL_TYPE_TEXT_VERT, true, 12, false},
        {"a shape among the texts", TOOL_TYPE_TEXT, false, 12, false},
        {"bit 0 ends it", TOOL_TYPE_TEXT, true, 9, false},
        {"bit 4 alone ends it", TOOL_TYPE_TEXT, true, 24, false},
        {"bit 4 with bit 1 keeps it", TOOL_TYPE_TEXT, true, 0x12, true},
    };
    GLYPH_ATTRIBUTES format;
    format.font.CopyFrom(sans);
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CQZ_MivoObject*> layers = {NewText(u"a", sans)};
        if (!c.onlyTexts) layers.push_back(undo_test::Rect(0, 0, 1, 1));
        NewDocument(1, layers, layers);
        // The tool is written straight into the document, which avoids the selection reaction that
        // choosing the selection tool would run.
        window->GetCurrentDocument()->toolData.toolType = c.tool;
        // Starts from the opposite of the expected result, so a call that left the pin untouched
        // would fail in every case, whether it should be set or cleared.
        window->textFormatPinned = !c.pinned;
        window->toolHost->ApplyTextFormat(format, 0, c.flags);
        EXPECT_EQ(window->toolHost->IsTextFormatPinned(), c.pinned);
    }
    // The last case above leaves the pin set, so this call has something to clear.
    window->toolHost->SetTextFormatPinned(false);
    EXPECT_FALSE(window->textFormatPinned);
}

// The forwarding operations reach the side bar's sections with their values.
TEST_F(SelectionReactionTest, TheSideBarSectionsGetTheForwardedRequests) {
    // The window's own refresh and the one asked for by the tools both end in the document
    // section, hence the two equal entries at the start of the expected text.
    window->RefreshPropertiesPanel();
    window->toolHost->UpdatePropertiesPanel();
    window->RefreshPositionSection();
    window->SetAppearanceValues(3, 0.5, 2.0);
    window->SetAppearanceValues2(-1, 1.5, 0.0);
    EXPECT_EQ(window->Take(),
              "RefreshDocumentSection RefreshDocumentSection RefreshPositionSection "
              "SetAppearanceValues(3," +
                  std::to_string(0.5) + "," + std::to_string(2.0) + ") SetAppearanceValues2(-1," +
                  std::to_string(1.5) + "," + std::to_string(0.0) + ")");
}

TEST_F(SelectionReactionTest, SelectNextObjectStepsThroughThePage) {
    // Only the stepping is of interest, so the reaction is held back and each step leaves the same
    // three calls.
    reaction->runReaction = false;
    std::vector<CQZ_MivoObject*> layers = {undo_test::Rect(0, 0, 1, 1), undo_test::Rect(2, 0, 3, 1),
                                           undo_test::Rect(4, 0, 5, 1)};
    // Later layers lie above earlier ones, so index 2 is the top object. Direction 1 walks down
    // from 2 to 1 to 0, and -1 walks back up to 1 and 2.
    SELECTION_SET* selection = NewDocument(1, layers, {});
    struct CASE {
        std::int32_t direction;
        int selected;  // the layer selected afterwards
    } cases[] = {
        {1, 2},  // nothing selected: the top object
        {1, 1}, {1, 0}, {-1, 1}, {-1, 2},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.selected);
        EXPECT_TRUE(window->toolHost->SelectNextObject(c.direction));
        // Has to stop the test when it fails, because front() on an empty list is undefined.
        ASSERT_EQ(selection->GetObjects().size(), 1u);
        EXPECT_EQ(selection->GetObjects().front(), layers[c.selected]);
        EXPECT_EQ(window->Take(), "OnSelectionChanged RedrawMat(0) UpdatePropertiesBar(0)");
    }
    // Without a current page the request returns false and makes no call at all, not even a
    // redraw.
    window->GetCurrentDocument()->currentPage = nullptr;
    EXPECT_FALSE(window->toolHost->SelectNextObject(1));
    EXPECT_EQ(window->Take(), "");
}

}  // namespace
