// The Text section inside a main window with its side bar installed: the
// values it shows of the selected texts in each unit, typed values reaching
// the texts as one undo step each, the font list's marker, the text tool's
// cursor range, the rotation type and the justification buttons, and its
// pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/document/tool_data.h"
#include "model/text/font_cache.h"
#include "model/text/glyph.h"
#include "model/text/glyph_attributes.h"
#include "model/text/glyph_loading.h"
#include "model/text/group_text.h"
#include "model/text/text_justify_format.h"
#include "panels/install/workspace_panels.h"
#include "panels/sidebar/prop_groups.h"
#include "panels/sidebar/text_section.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "support/file_path_of.h"
#include "support/installed_fonts.h"
#include "tests/panels/sidebar/section_pictures.h"
#include "tests/workspace/window/page_commands_fixture.h"

namespace {

using namespace platform;

class TextSectionTest : public PageCommandsTest {
protected:
    // The factory must be set before the base SetUp, after which the window's font cache and
    // panels are available. The font list is filled last, because the two fonts join the cache
    // only after the window exists.
    void SetUp() override {
        InstallWorkspacePanels();
        PageCommandsTest::SetUp();
        ASSERT_TRUE(sans.LoadFromFile(testing_support::PathOf(testing_support::kDejaVuSans)));
        ASSERT_TRUE(serif.LoadFromFile(
            testing_support::PathOf("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf")));
        FONT_CACHE& fonts = window_->FontCache();
        fonts.AddFont(&sans);
        fonts.AddFont(&serif);
        // Typing in the section also changes the default glyph attributes, which outlast a single
        // test. The copy taken here lets TearDown put them back, so the next test does not inherit
        // a size or an angle.
        saved.CopyFrom(DefaultGlyphAttributes());
        auto* panels = dynamic_cast<CQZ_MivoWorkspacePanels*>(window_->panels.get());
        ASSERT_NE(panels, nullptr);
        section = dynamic_cast<CQZ_MivoPropertiesSectionUI4Text*>(
            panels->sections->SectionOfType(PROP_ENTRY_TEXT));
        ASSERT_NE(section, nullptr);
        ASSERT_NE(section->GetHwnd(), nullptr);
        section->FillFontList(TEXT_FONT_VIEW_ALL);
    }
    void TearDown() override {
        DefaultGlyphAttributes().CopyFrom(saved);
        PageCommandsTest::TearDown();
        SetWorkspacePanelsFactory(nullptr);
    }

    // A text of the characters in the font at the size (inches), on the
    // page outside the history, selected with the others, as a click
    // selects them (the window reacts).
    CQZ_MivoObjectGroupText* AddText(const std::u16string& characters, const FONT_INFO& font,
                                     double size = 1.0) {
        // Every character becomes one glyph child, so index i in the text is character i of the
        // string, which the per-glyph checks rely on.
        auto* text = new CQZ_MivoObjectGroupText;
        for (char16_t code : characters) {
            GLYPH_LOAD_REQUEST request;
            request.code = code;
            request.font = &font;
            request.size = size;
            auto glyph = std::make_unique<CQZ_MivoObjectGlyph>();
            // An EXPECT, since the ASSERT macros return without a value and cannot be used in a
            // function that returns one.
            EXPECT_TRUE(LoadGlyphOutline(*glyph, request));
            // The unique_ptr holds the glyph while its outline loads; release then passes it on to
            // the text.
            text->AddChild(glyph.release());
        }
        EXPECT_TRUE(Page().AddObject(text, ADD_OBJECT_NONE, nullptr));
        Selection().Add(text, false, false);
        return text;
    }
    void Reselect() { window_->OnSelectionChanged(); }
    static std::u16string Text(CQZ_ControlEditBox& box) {
        std::u16string text;
        box.GetTextString(text);
        return text;
    }
    // Types into the box and leaves it.
    void Type(CQZ_ControlEditBox& box, const char16_t* text) {
        // This only puts the characters into the box. The notification that follows is what makes
        // the section read and apply them.
        SetWindowTextW(box.window, text);
        section->OnControlNotify(0, reinterpret_cast<LPARAM>(box.window));
    }
    // Picks a list row as the user would.
    void Pick(CQZ_ControlDropList& list, int row) {
        list.SetCurSel(row);
        // Setting the row raises no CBN_SELCHANGE by itself, so the command is sent by hand, and
        // it has been handled by the time the call returns.
        SendMessageW(section->GetHwnd(), WM_COMMAND,
                     MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(list.window)), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list.window));
    }
    // BM_CLICK makes the button act as if pressed and released, so the parent gets its BN_CLICKED
    // without further help.
    void Click(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }
    // The section itself is hidden until the side bar shows it.
    static bool Shown(HWND control) {
        return (static_cast<std::uint32_t>(GetWindowLongW(control, GWL_STYLE)) & WS_VISIBLE) != 0;
    }
    static bool Checked(HWND button) {
        return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    static std::u16string Row(CQZ_ControlDropList& list, int row) {
        // The message has no length argument, so font names must fit in 127 characters and the
        // terminator; a missing row reads as empty.
        char16_t text[128] = {};
        SendMessageW(list.window, CB_GETLBTEXT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(text));
        return text;
    }
    static double GlyphSize(CQZ_MivoObjectGroupText* text, int index) {
        return text->GlyphAt(index)->fontSize;
    }

    FONT_INFO sans, serif;
    GLYPH_ATTRIBUTES saved;
    CQZ_MivoPropertiesSectionUI4Text* section = nullptr;
};

TEST_F(TextSectionTest, SizesShowAndReadInTheDocumentUnits) {
    // The text always starts at one inch. shown is that size in the case's units, typed is the
    // entry without a unit, and inches is what must be stored: 10 mm becomes about 0.394, 5 cm
    // about 1.969, and 0.01 in is raised to the minimum of 0.05.
    struct CASE {
        std::int32_t units;
        const char16_t* shown;
        const char16_t* typed;
        double inches;
    } cases[] = {
        {UNITS_INCHES, u"1.00 in", u"0.01", 0.05},  // below the smallest size
        {UNITS_MILLIMETRES, u"25.40 mm", u"10", 10 / 25.4},
        {UNITS_CENTIMETRES, u"2.54 cm", u"5", 5 / 2.54},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.units);
        // Earlier texts stay on the page but leave the selection, so the typed size reaches only
        // this case's text.
        Page().ClearSelection();
        document_->displayUnits = c.units;
        CQZ_MivoObjectGroupText* text = AddText(u"ab", sans);
        Reselect();
        EXPECT_EQ(Text(section->sizeBox), c.shown);
        const int steps = Actions();
        Type(section->sizeBox, c.typed);
        EXPECT_NEAR(GlyphSize(text, 0), c.inches, 1e-9);
        EXPECT_NEAR(GlyphSize(text, 1), c.inches, 1e-9);
        // The default for new text follows the typed size too. Later cases still start at one
        // inch, because AddText passes its size explicitly.
        EXPECT_NEAR(DefaultGlyphAttributes().fontSize, c.inches, 1e-9);
        // Both glyphs change in one recorded step.
        EXPECT_EQ(Actions(), steps + 1);
        EXPECT_EQ(LastActionName(), u"Text size");
        Undo();
        EXPECT_NEAR(GlyphSize(text, 0), 1.0, 1e-9);
    }
}

TEST_F(TextSectionTest, PercentBoxesAndRefusedInput) {
    CQZ_MivoObjectGroupText* text = AddText(u"ab", sans);
    Reselect();
    EXPECT_EQ(Text(section->widthBox), u"100.00 %");
    EXPECT_EQ(Text(section->trackingBox), u"100.00 %");
    Type(section->widthBox, u"120");
    // Width is stored as a factor and shown as a percentage: 120 becomes 1.2 and comes back as
    // 120.00 %.
    EXPECT_NEAR(text->GlyphAt(0)->width, 1.2, 1e-9);
    EXPECT_EQ(LastActionName(), u"Character width");
    EXPECT_EQ(Text(section->widthBox), u"120.00 %");
    // Counted after the width change, so the refused entry must leave the number alone and the
    // leading entry below must raise it by exactly one.
    const int steps = Actions();
    // No number: the box shows its value again and nothing changes.
    Type(section->widthBox, u"");
    EXPECT_EQ(Text(section->widthBox), u"120.00 %");
    EXPECT_NEAR(text->GlyphAt(0)->width, 1.2, 1e-9);
    EXPECT_EQ(Actions(), steps);
    Type(section->leadingBox, u"0.5");
    EXPECT_EQ(LastActionName(), u"Leading");
    EXPECT_EQ(Actions(), steps + 1);
}

TEST_F(TextSectionTest, TwoFontsShowTheMarkerUntilAFontIsChosenForBoth) {
    CQZ_MivoObjectGroupText* first = AddText(u"ab", sans);
    CQZ_MivoObjectGroupText* second = AddText(u"cd", serif);
    Reselect();
    // The list has one row per cached font, and a single extra row while the selected texts
    // differ.
    const int fonts = static_cast<int>(window_->FontCache().allFonts.size());
    ASSERT_EQ(section->fontList.GetCount(), fonts + 1);
    // This marker sits at the top, so every font is one row lower than its index in the cache
    // while it is shown.
    EXPECT_EQ(Row(section->fontList, 0), kFontListMixedMarker);
    EXPECT_EQ(section->fontList.GetCurSel(), 0);
    // Reselecting while they differ keeps one marker.
    Reselect();
    EXPECT_EQ(section->fontList.GetCount(), fonts + 1);
    const int serifRow = window_->FontCache().FindInList(serif, FONT_LIST_ALL);
    ASSERT_GE(serifRow, 0);
    const int steps = Actions();
    // The + 1 skips the marker: a font at index 3 is picked as row 4. The pick gives both texts
    // the same font, so the marker goes and the rows move up again.
    Pick(section->fontList, serifRow + 1);
    EXPECT_EQ(section->fontList.GetCount(), fonts);
    // Reads the name at the row now selected, which holds wherever removing the marker has moved
    // the font.
    EXPECT_EQ(Row(section->fontList, section->fontList.GetCurSel()), serif.name.view());
    EXPECT_FALSE(first->GlyphAt(0)->font.IsDifferentFont(serif));
    EXPECT_FALSE(second->GlyphAt(1)->font.IsDifferentFont(serif));
    EXPECT_EQ(Actions(), steps + 1);
    EXPECT_EQ(LastActionName(), u"Select font");
}

TEST_F(TextSectionTest, TheTextToolChangesOnlyTheCursorRange) {
    struct CASE {
        std::int32_t tool;
        // The expected size of each letter of "Hello" after typing 2. With the arrow tool the
        // whole text changes; with the text tool only the letters inside the cursor range do.
        double sizes[5];
    } cases[] = {
        {TOOL_TYPE_ARROW, {2, 2, 2, 2, 2}},
        {TOOL_TYPE_TEXT, {1, 2, 2, 1, 1}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.tool);
        Page().ClearSelection();
        CQZ_MivoObjectGroupText* text = AddText(u"Hello", sans);
        // The range counts from zero and leaves out its end: 1 to 3 covers "e" and the first "l",
        // giving 1, 2, 2, 1, 1.
        text->SetCursorRange(1, 3);
        Reselect();
        // The tool is switched after the section has read the selection, so the test depends on
        // the tool in force when the value is applied.
        document_->toolData.toolType = c.tool;
        Type(section->sizeBox, u"2");
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(GlyphSize(text, i), c.sizes[i], 1e-9) << i;
    }
    document_->toolData.toolType = TOOL_TYPE_ARROW;
}

TEST_F(TextSectionTest, SkewShowsTheYAngleAndRotateTurnsBoth) {
    CQZ_MivoObjectGroupText* text = AddText(u"ab", sans);
    Reselect();
    // The skew box belongs to rotation type 1. Type 0 hides it again, and an angle typed then has
    // to serve for both rotate and skew.
    EXPECT_FALSE(Shown(section->skewBox.window));
    Pick(section->rotationTypeList, 1);
    EXPECT_TRUE(Shown(section->skewBox.window));
    EXPECT_EQ(text->GlyphAt(0)->rotateType, 1);
    EXPECT_EQ(LastActionName(), u"Text rotate");
    Pick(section->rotationTypeList, 0);
    EXPECT_FALSE(Shown(section->skewBox.window));
    // Type 0 is back in force here, so one entry of 30 must set both default angles.
    Type(section->rotateBox, u"30");
    EXPECT_NEAR(text->GlyphAt(0)->rotate, 30, 1e-9);
    EXPECT_NEAR(DefaultGlyphAttributes().rotate, 30, 1e-9);
    EXPECT_NEAR(DefaultGlyphAttributes().skew, 30, 1e-9);
}

TEST_F(TextSectionTest, AJustifiedTextChecksRightAndJustified) {
    CQZ_MivoObjectGroupText* text = AddText(u"ab", sans);
    // Set directly on the text, without the buttons, so the checks show what the section makes of
    // the value. Full justification checks two buttons, right and full, and shows its options.
    text->SetJustification(TEXT_JUSTIFY_FULL);
    Reselect();
    EXPECT_FALSE(Checked(section->justifyButtons[TEXT_JUSTIFY_LEFT].window));
    EXPECT_TRUE(Checked(section->justifyButtons[TEXT_JUSTIFY_RIGHT].window));
    EXPECT_TRUE(Checked(section->justifyButtons[TEXT_JUSTIFY_FULL].window));
    EXPECT_TRUE(Shown(section->justifyOptions.window));
    // Clicking the justified button leaves it alone checked; nothing
    // changed, so nothing is recorded.
    const int steps = Actions();
    Click(section->justifyButtons[TEXT_JUSTIFY_FULL].window);
    EXPECT_TRUE(Checked(section->justifyButtons[TEXT_JUSTIFY_FULL].window));
    EXPECT_FALSE(Checked(section->justifyButtons[TEXT_JUSTIFY_RIGHT].window));
    EXPECT_EQ(Actions(), steps);
    // A real change, unlike the click before it: it records one step and hides the options, which
    // go with full justification only.
    Click(section->justifyButtons[TEXT_JUSTIFY_CENTER].window);
    EXPECT_EQ(text->GetJustification(), TEXT_JUSTIFY_CENTER);
    EXPECT_FALSE(Shown(section->justifyOptions.window));
    EXPECT_EQ(Actions(), steps + 1);
    EXPECT_EQ(LastActionName(), u"Justification");
    Undo();
    // The step holds the justification from before the click, so undoing it returns to full rather
    // than to a new text's value.
    EXPECT_EQ(text->GetJustification(), TEXT_JUSTIFY_FULL);
}

TEST_F(TextSectionTest, Pictures) {
    // The section alone, in a window of its own.
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = u"TextSectionHost";
    RegisterClassExW(&wc);
    HWND host = CreateWindowExW(0, u"TextSectionHost", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300,
                                400, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(host, nullptr);
    HWND view = section->GetHwnd();
    HWND parent = GetParent(view);
    SetParent(view, host);
    // With SWP_NOSIZE the zero size is ignored, and the section only moves to the corner of its
    // host.
    SetWindowPos(view, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(view, SW_SHOW);
    // A font of the set-up's packages, whatever else is installed.
    DefaultGlyphAttributes().font.CopyFrom(sans);
    Reselect();
    section_pictures::ExpectPictures(host, "text_section_empty");
    AddText(u"ab", sans);
    AddText(u"cd", serif);
    Reselect();
    section_pictures::ExpectPictures(host, "text_section_mixed");
    // The section goes back to its old parent first, since destroying the host would destroy any
    // child still in it.
    SetParent(view, parent);
    DestroyWindow(host);
}

}  // namespace
