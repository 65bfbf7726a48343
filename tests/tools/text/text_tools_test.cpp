// The text tools on a real mat view driven by scripted pointer and key
// events, typing through the tests' workspace with a real font: where typed
// text lands, the caret, character drags, the cursor keys, deleting, empty
// texts removed as one step, switching between the text tools by the kind
// of text clicked, and the path tool's new text on an outline.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/group/group_path.h"
#include "model/text/font_info.h"
#include "model/text/glyph.h"
#include "model/text/group_text.h"
#include "model/text/group_text_path.h"
#include "platform/winsys/virtual_keys.h"
#include "support/file_path_of.h"
#include "support/installed_fonts.h"
#include "tests/tools/tool_fixture.h"
#include "tools/base/drag_state.h"
#include "tools/text/text_kind_tools.h"

using namespace tools_test;
using namespace platform;

namespace {

// The font's own advance of a character at size 1, inches, read with
// FreeType apart from the code under test.
double FontAdvance(const std::string& file, char32_t character) {
    // Both handles start null because the && chain below stops at the first failing call, and the
    // clean-up then releases just what was opened.
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // NAN marks failure: EXPECT_NEAR against NaN fails, so a font that cannot be read fails the
    // test instead of passing as an advance of zero.
    double advance = NAN;
    if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, file.c_str(), 0, &face) == 0 &&
        FT_Load_Char(face, character, FT_LOAD_NO_SCALE) == 0) {
        // FT_LOAD_NO_SCALE leaves the advance in font units, so dividing by the em gives inches at
        // size 1: 1024 units in an em of 2048 are 0.5, which a caller at text size 0.5 halves to
        // 0.25 inch.
        advance = static_cast<double>(face->glyph->advance.x) / face->units_per_EM;
    }
    // The face goes before its library, since FT_Done_FreeType also destroys the faces still open
    // in it and would leave this handle dangling.
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
    return advance;
}

// Adds typing to the tool fixture: a real font for the workspace's AddGlyph, a known text size,
// and helpers that speak in inches. Presses and keys go through the window and the view, so the
// tests see what the tools do with real messages.
struct TextToolsTest : ToolFixture {
    TextToolsTest() {
        // EXPECT rather than ASSERT, because ASSERT returns from the function and gtest does not
        // allow that in a constructor. A font that fails to load is reported and the test still
        // runs on.
        EXPECT_TRUE(font.LoadFromFile(testing_support::PathOf(testing_support::kDejaVuSans)));
        // Without this pointer AddGlyph records its call and returns, so no text would appear. It
        // points at this fixture's own member.
        workspace.typingFont = &font;
        // The default attributes are shared beyond this fixture, so the old size is kept here and
        // the destructor puts it back; otherwise later tests in the process would type at 0.5.
        savedSize = DefaultGlyphAttributes().fontSize;
        DefaultGlyphAttributes().fontSize = 0.5;
    }
    ~TextToolsTest() override { DefaultGlyphAttributes().fontSize = savedSize; }

    // Switches tool the way the main window does, updating both the document's tool type and the
    // view, then forgets the recorded calls and steps. Leaving a tool can itself record a step, so
    // a test that wants to see that step must call SetTool directly. Error boxes are not cleared
    // here.
    void Choose(std::int32_t id) {
        workspace.SetTool(id, false);
        workspace.calls.clear();
        workspace.steps.clear();
    }
    // The view adds the text cursor's hot-spot offset to a press; these
    // presses take it off, so that the tool receives the pixel of (x, y).
    void PressInches(double x, double y) {
        Press(ViewX(x) - view.hotspotX, ViewY(y) - view.hotspotY);
    }
    // Press and release on the same pixel with no move between them.
    void ClickInches(double x, double y) {
        PressInches(x, y);
        Release(ViewX(x) - view.hotspotX, ViewY(y) - view.hotspotY);
    }
    // Hands WM_CHAR straight to the view without key-down or key-up messages. Each UTF-16 unit is
    // one message, so a line feed in the string arrives as character 10.
    void Type(const std::u16string& characters) {
        for (char16_t c : characters) {
            MSG message{};
            message.hwnd = matWindow;
            message.message = WM_CHAR;
            message.wParam = c;
            view.OnChar(message);
        }
    }
    // Focus is set first because key messages go to the focused window. This hides the base
    // fixture's method of the same name, which does the same.
    void MatKey(UINT key) {
        SetFocus(matWindow);
        KeyDown(key);
        KeyUp(key);
    }
    // The document point of a pixel: what a press of ClickInches gave the
    // tool.
    std::pair<double, double> DocumentAt(int x, int y) const {
        // ViewX and ViewY round to whole pixels, so a click asked for at 2 inches lands slightly
        // off it. Expected positions are therefore taken back from the pixel, not from the inches
        // requested.
        double dx = 0, dy = 0;
        view.ViewToDocument(x, y, dx, dy);
        return {dx, dy};
    }
    // Returns a copy of the list, so a result already taken does not follow later additions or
    // removals. The page still owns the objects.
    std::vector<CQZ_MivoObject*> Objects() const {
        return std::vector<CQZ_MivoObject*>(page->root->children.begin(),
                                            page->root->children.end());
    }
    // Null when the page holds no object or several, and also when its one object is not a text,
    // so a single ASSERT_NE covers all three.
    CQZ_MivoObjectGroupText* OnlyText() const {
        if (page->root->children.size() != 1) return nullptr;
        return AsTextObject(page->root->children.front());
    }
    static CQZ_MivoObjectGroupText* AsTextObject(CQZ_MivoObject* object) {
        return dynamic_cast<CQZ_MivoObjectGroupText*>(object);
    }
    static std::u16string TextOf(CQZ_MivoObjectGroupText* text) {
        std::u16string out;
        text->GetText(out, 0, false);
        return out;
    }
    // A typed text of the tool's kind at (x, y) inches; the tool stays.
    CQZ_MivoObjectGroupText* TypedText(std::int32_t tool, double x, double y,
                                       const std::u16string& characters) {
        // Choose clears the record before the typing, so afterwards the steps hold one "Add text"
        // per character typed. Tests that count later steps clear them again.
        Choose(tool);
        ClickInches(x, y);
        Type(characters);
        // The newest object is last among the children. On an empty page null goes through the
        // cast and comes back as null for the caller to assert on.
        return AsTextObject(Objects().empty() ? nullptr : Objects().back());
    }
    std::int32_t CurrentTool() const { return document->toolData.toolType; }
    // The middle between glyph i's origin and the next glyph's, inches on
    // the mat (the text's frame is only moved).
    static double BetweenOrigins(CQZ_MivoObjectGroupText* text, int i) {
        const double frame = text->transform.Get().m[2][0];
        // Works in internal units and converts at the end. With the frame at 2 inches and origins
        // at 0 and 0.3 inch in it, the result is 2.15. Glyph i + 1 must exist, so i stops short of
        // the last glyph.
        return (frame + (GlyphX(*text->GlyphAt(i)) + GlyphX(*text->GlyphAt(i + 1))) / 2) / kUnits;
    }

    FONT_INFO font;
    double savedSize = 1;
};

// Checks placement against advances read separately from the font file, so an error in the text
// layout cannot cancel itself out in the expected values.
TEST_F(TextToolsTest, ClickAndTypeSetsTheTextOnTheBaselineAtTheFontsAdvances) {
    Choose(TOOL_TYPE_TEXT);
    const int px = ViewX(2), py = ViewY(3);
    ClickInches(2, 3);
    const auto [x, y] = DocumentAt(px, py);
    // The caret: one text size high, standing on the click.
    EXPECT_TRUE(view.caretActive);
    EXPECT_NEAR(view.caretLine[0], x * kUnits, 1e-9);
    EXPECT_NEAR(view.caretLine[1], y * kUnits, 1e-9);
    EXPECT_NEAR(view.caretLine[2], x * kUnits, 1e-9);
    // Document y grows downwards, so the caret's top is the click's y minus the text size of 0.5
    // inch.
    EXPECT_NEAR(view.caretLine[3], (y - 0.5) * kUnits, 1e-9);
    // A click alone records nothing; the text object comes into being with the first character.
    EXPECT_TRUE(workspace.steps.empty());

    Type(u"abc");
    CQZ_MivoObjectGroupText* text = OnlyText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(TextOf(text), u"abc");
    EXPECT_EQ(text->textKind, TEXT_KIND_STRAIGHT);
    EXPECT_EQ(workspace.steps, (std::vector<std::string>{"Add text", "Add text", "Add text"}));
    ASSERT_EQ(text->GlyphCount(), 3);
    // Glyph positions are in the text's frame, which the text's (unrotated,
    // unscaled) transform moves onto the mat.
    ASSERT_DOUBLE_EQ(text->transform.Get().m[0][0], 1.0);
    ASSERT_DOUBLE_EQ(text->transform.Get().m[1][1], 1.0);
    const double frameX = text->transform.Get().m[2][0] / kUnits;
    const double frameY = text->transform.Get().m[2][1] / kUnits;
    // The expected origin of the next glyph. It starts at the click and grows by advance times
    // size: if "a" advances 0.6 at size 1, "b" is expected 0.3 inch to the right of it.
    double pen = x;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CQZ_MivoObjectGlyph& glyph = *text->GlyphAt(i);
        EXPECT_NEAR(frameX + GlyphX(glyph) / kUnits, pen, 1e-6);
        // GlyphY is in internal units but the ascent is already in inches, so just the former is
        // divided. Their sum goes from the glyph's top down to the baseline.
        EXPECT_NEAR(frameY + GlyphY(glyph) / kUnits + glyph.ascent, y, 1e-6);  // on the baseline
        pen += FontAdvance(testing_support::kDejaVuSans, U"abc"[i]) * 0.5;
    }
    EXPECT_EQ(text->cursorStart, 3);
}

TEST_F(TextToolsTest, ClickingElsewhereWithoutTypingAddsNothing) {
    Choose(TOOL_TYPE_TEXT);
    ClickInches(2, 3);
    ClickInches(4, 1);
    EXPECT_TRUE(Objects().empty());
    EXPECT_TRUE(workspace.steps.empty());
    // The second click replaces the first insertion point. The same pixel goes through the same
    // conversion, which is why exact equality is expected.
    const auto [x, y] = DocumentAt(ViewX(4), ViewY(1));
    EXPECT_DOUBLE_EQ(document->textInsertX, x);
    EXPECT_DOUBLE_EQ(document->textInsertY, y);
    EXPECT_DOUBLE_EQ(document->toolData.textAnchorX, x);
}

// An emptied text stays on the page while it is being edited and is removed when editing ends, as
// a step of its own. Both ways of ending it are tried.
TEST_F(TextToolsTest, ATextEmptiedByBackspaceGoesAsOneStepWhenLeft) {
    struct Case {
        const char* name;
        bool leaveTool;  // else a click on empty mat
    } cases[] = {{"click on empty mat", false}, {"leaving the tool", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPage();
        CQZ_MivoObjectGroupText* text = TypedText(TOOL_TYPE_TEXT, 2, 3, u"ab");
        ASSERT_NE(text, nullptr);
        // Drops the two "Add text" steps so that the comparisons below see deletions alone.
        workspace.steps.clear();
        MatKey(VK_BACK);
        MatKey(VK_BACK);
        EXPECT_EQ(text->GlyphCount(), 0);
        EXPECT_EQ(workspace.steps, (std::vector<std::string>{"Delete text", "Delete text"}));
        // The text still exists with no glyphs, which is also why reading its glyph count above is
        // valid.
        ASSERT_EQ(Objects().size(), 1u);
        if (c.leaveTool) {
            // SetTool and not Choose: Choose would clear the very step this case looks for.
            workspace.SetTool(TOOL_TYPE_ARROW, false);
        } else {
            ClickInches(5, 1);
        }
        EXPECT_TRUE(Objects().empty());
        // Two steps for the two characters and a third for removing the empty text object.
        EXPECT_EQ(workspace.steps,
                  (std::vector<std::string>{"Delete text", "Delete text", "Delete text"}));
    }
}

TEST_F(TextToolsTest, ClickingATextOfAnotherKindSwitchesToItsTool) {
    struct Case {
        const char* name;
        std::int32_t made, clickedWith;
    } cases[] = {
        {"arched text with the straight tool", TOOL_TYPE_TEXT_ARCH, TOOL_TYPE_TEXT},
        {"straight text with the arched tool", TOOL_TYPE_TEXT, TOOL_TYPE_TEXT_ARCH},
        {"vertical text with the straight tool", TOOL_TYPE_TEXT_VERT, TOOL_TYPE_TEXT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPage();
        CQZ_MivoObjectGroupText* text = TypedText(c.made, 2, 3, u"abc");
        ASSERT_NE(text, nullptr);
        // Going through the arrow tool ends the editing of the new text, so the click below has to
        // find it on the mat.
        Choose(TOOL_TYPE_ARROW);
        Choose(c.clickedWith);
        const BOX_2D& box = text->GetBounds();
        // Bounds are in internal units, hence the division. The middle of the box is used so that
        // the same arithmetic serves straight, arched and vertical texts.
        ClickInches((box.x0 + box.x1) / 2 / kUnits, (box.y0 + box.y1) / 2 / kUnits);
        EXPECT_EQ(CurrentTool(), c.made);
        EXPECT_TRUE(text->IsSelected());
        EXPECT_TRUE(view.caretActive);
    }
}

TEST_F(TextToolsTest, DraggingAcrossAWordSelectsItsCharacters) {
    CQZ_MivoObjectGroupText* text = TypedText(TOOL_TYPE_TEXT, 2, 3, u"abcd");
    ASSERT_NE(text, nullptr);
    workspace.calls.clear();
    // From the middle of "b" to past the end of the word.
    // Just inside "b", then on into the right half of "d".
    const double frame = text->transform.Get().m[2][0] / kUnits;
    // Just 0.02 inch right of the origin of "b", so the nearest cursor position is 1, before that
    // letter.
    const double bx = frame + GlyphX(*text->GlyphAt(1)) / kUnits + 0.02;
    const BOX_2D& box = text->GetBounds();
    // Just inside the right edge, in the right half of "d", so the drag ends at cursor position 4,
    // after the last letter.
    const double dx = box.x1 / kUnits - 0.03;
    // The baseline is at 3 inches and y grows downwards, so this is 0.1 inch above it, within the
    // letters.
    const double midY = 3 - 0.1;
    PressInches(bx, midY);
    EXPECT_EQ(tools.drag.kind, DRAG_TEXT_SELECT);
    Move(ViewX((bx + dx) / 2), ViewY(midY));
    Move(ViewX(dx), ViewY(midY));
    Release(ViewX(dx), ViewY(midY));
    int start = -1, end = -1;
    text->GetCursorRange(start, end);
    // The range may come back in either direction, so the ends are ordered before comparing.
    // Starting from -1 makes a range that was not filled in fail.
    EXPECT_EQ(std::min(start, end), 1);
    EXPECT_EQ(std::max(start, end), 4);
    EXPECT_EQ(tools.drag.kind, DRAG_NONE);
    EXPECT_EQ(tools.drag.text, nullptr);

    // Escape in the middle of another drag ends it with the tool.
    PressInches(bx, midY);
    ASSERT_EQ(tools.drag.kind, DRAG_TEXT_SELECT);
    Move(ViewX(dx), ViewY(midY));
    MatKey(VK_ESCAPE);
    EXPECT_EQ(tools.drag.kind, DRAG_NONE);
    EXPECT_EQ(tools.drag.text, nullptr);
    EXPECT_EQ(CurrentTool(), TOOL_TYPE_ARROW);
    // Lets go of the scripted button after Escape has already ended the drag; the checks on the
    // drag state come before this.
    Release(ViewX(dx), ViewY(midY));
    // The format at the cursor became the current one.
    bool took = false;
    // The recorded call carries the font's name after the method's, so it is matched by its
    // beginning. The record reaches back to the clear before the first drag.
    for (const std::string& call : workspace.calls)
        took |= call.rfind("SetCurrentTextFormat", 0) == 0;
    EXPECT_TRUE(took);
}

TEST_F(TextToolsTest, PinnedFormatSurvivesArrowKeysUntilTheNextCharacterDrag) {
    CQZ_MivoObjectGroupText* text = TypedText(TOOL_TYPE_TEXT, 2, 3, u"ab");
    ASSERT_NE(text, nullptr);
    auto formatsTaken = [&] {
        int count = 0;
        for (const std::string& call : workspace.calls) {
            count += call.rfind("SetCurrentTextFormat", 0) == 0 ? 1 : 0;
        }
        return count;
    };
    // Set directly on the workspace, which stands in for the main window as the keeper of this
    // flag.
    workspace.pinned = true;
    workspace.calls.clear();
    MatKey(VK_LEFT);
    EXPECT_EQ(formatsTaken(), 0);
    EXPECT_TRUE(workspace.pinned);
    // A character drag keeps it once and clears the flag ...
    const double ax = BetweenOrigins(text, 0);
    // A plain click between the origins of "a" and "b" already counts as a character drag, without
    // any move.
    ClickInches(ax, 2.9);
    EXPECT_EQ(formatsTaken(), 0);
    EXPECT_FALSE(workspace.pinned);
    // ... so that the next arrow key takes the format at the caret.
    MatKey(VK_RIGHT);
    EXPECT_EQ(formatsTaken(), 1);
}

TEST_F(TextToolsTest, CursorKeysStopAtTheEnds) {
    CQZ_MivoObjectGroupText* text = TypedText(TOOL_TYPE_TEXT, 2, 3, u"ab\ncd");
    ASSERT_NE(text, nullptr);
    // The line feed is a glyph too, so two letters, a break and two letters make five and the
    // cursor runs from 0 to 5.
    ASSERT_EQ(text->GlyphCount(), 5);
    struct Step {
        UINT key;
        // Where the cursor should stand after the key; -1 means not checked, because the position
        // depends on the letters' widths or is merely on the way. From 5, Up and three Lefts must
        // reach 0, another Left stays there, two Downs reach the end at 5 and Right stays there.
        int cursor;
    } steps[] = {{VK_UP, -1},  {VK_LEFT, -1}, {VK_LEFT, -1}, {VK_LEFT, 0},
                 {VK_LEFT, 0}, {VK_DOWN, -1}, {VK_DOWN, 5},  {VK_RIGHT, 5}};
    for (const Step& s : steps) {
        MatKey(s.key);
        if (s.cursor >= 0) {
            EXPECT_EQ(text->cursorStart, s.cursor) << s.key;
        }
    }
    // The caret follows the text's cursor.
    const TEXT_CARET caret = text->GetCaret();
    EXPECT_DOUBLE_EQ(view.caretLine[0], caret.x0);
    EXPECT_DOUBLE_EQ(view.caretLine[3], caret.y1);
}

TEST_F(TextToolsTest, KeysOfTheTextTools) {
    struct Case {
        const char* name;
        std::int32_t tool;
    } cases[] = {{"straight", TOOL_TYPE_TEXT},
                 {"vertical", TOOL_TYPE_TEXT_VERT},
                 {"arched", TOOL_TYPE_TEXT_ARCH}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPage();
        Choose(c.tool);
        ClickInches(2, 3);
        // A one-letter tool shortcut is typed, not obeyed.
        Type(u"t");
        EXPECT_EQ(CurrentTool(), c.tool);
        ASSERT_NE(OnlyText(), nullptr);
        EXPECT_EQ(TextOf(OnlyText()), u"t");
        // Return: a line feed, typed with the straight text tool's id.
        workspace.calls.clear();
        MatKey(VK_RETURN);
        // AddGlyph records itself before the undo calls it makes, so it is the first entry.
        // Character 10 is the line feed and 2 the tool id, expected for the vertical and arched
        // tools as well.
        EXPECT_EQ(workspace.calls.front(), "AddGlyph 10 2");
        // Ctrl switches to the selection tool while held.
        SetFocus(matWindow);
        KeyDown(VK_CONTROL);
        // Checked between key-down and key-up, because the switch lasts just as long as the key is
        // held.
        EXPECT_EQ(view.currentTool, view.arrowTool);
        KeyUp(VK_CONTROL);
        EXPECT_EQ(view.currentTool, view.GetToolByType(c.tool));
        // Escape goes back to the selection tool.
        MatKey(VK_ESCAPE);
        EXPECT_EQ(CurrentTool(), TOOL_TYPE_ARROW);
    }
}

TEST_F(TextToolsTest, DeleteWithAShapeSelectedDeletesNothing) {
    CQZ_MivoObject* shape = AddRect(1, 1, 2, 2);
    Choose(TOOL_TYPE_TEXT);
    // Selected directly, without a click, so the text tool stays current while the selection holds
    // something that is not a text.
    page->selection->Add(shape, false, false);
    MatKey(VK_DELETE);
    MatKey(VK_BACK);
    EXPECT_EQ(Objects().size(), 1u);
    for (const std::string& call : workspace.calls) {
        // Searches the whole entry, which catches DeleteSelection, DeleteGlyphs and an undo action
        // named "Delete text" alike.
        EXPECT_EQ(call.find("Delete"), std::string::npos) << call;
    }
}

TEST_F(TextToolsTest, NewTextCaretsOfTheKinds) {
    struct Case {
        const char* name;
        std::int32_t tool;
        // Multiplied by the text size below: at 0.5 inch the vertical tool's caret runs from 0.25
        // inch left of the click to 0.25 inch right of it, at the click's height.
        double dx0, dy0, dx1, dy1;  // the caret's ends from the click, text sizes
    } cases[] = {
        {"straight: upright on the click", TOOL_TYPE_TEXT, 0, 0, 0, -1},
        {"arched: upright on the click", TOOL_TYPE_TEXT_ARCH, 0, 0, 0, -1},
        {"vertical: across, centred on the click", TOOL_TYPE_TEXT_VERT, -0.5, 0, 0.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(c.tool);
        ClickInches(3, 3);
        const auto [x, y] = DocumentAt(ViewX(3), ViewY(3));
        const double size = 0.5 * kUnits;
        EXPECT_NEAR(view.caretLine[0], x * kUnits + c.dx0 * size, 1e-9);
        EXPECT_NEAR(view.caretLine[1], y * kUnits + c.dy0 * size, 1e-9);
        EXPECT_NEAR(view.caretLine[2], x * kUnits + c.dx1 * size, 1e-9);
        EXPECT_NEAR(view.caretLine[3], y * kUnits + c.dy1 * size, 1e-9);
        EXPECT_TRUE(view.caretActive);
    }
}

TEST_F(TextToolsTest, DoubleClickSelectsEveryCharacterOrOnlyClearsTheSelection) {
    CQZ_MivoObjectGroupText* text = TypedText(TOOL_TYPE_TEXT, 2, 3, u"abc");
    ASSERT_NE(text, nullptr);
    // Puts the cursor inside the word, so that the range 0 to 3 found later can come from the
    // double click alone.
    text->SetCursor(1);
    for (std::int32_t tool : {TOOL_TYPE_TEXT, TOOL_TYPE_TEXT_ARCH, TOOL_TYPE_TEXT_PATH}) {
        SCOPED_TRACE(tool);
        Choose(tool);
        page->selection->Add(text, false, false);
        const BOX_2D& box = text->GetBounds();
        // On empty mat: nothing but the selection changes.
        view.OnLButtonDblClk(ViewX(5.5), ViewY(0.5), 0);
        EXPECT_FALSE(text->IsSelected());
        EXPECT_EQ(Objects().size(), 1u);
        view.OnLButtonDblClk(ViewX((box.x0 + box.x1) / 2 / kUnits),
                             ViewY((box.y0 + box.y1) / 2 / kUnits), 0);
        int start = -1, end = -1;
        text->GetCursorRange(start, end);
        EXPECT_EQ(std::min(start, end), 0);
        EXPECT_EQ(std::max(start, end), 3);
        // Whichever tool was chosen, the double click ends in the tool of the text's own kind,
        // which is straight.
        EXPECT_EQ(CurrentTool(), TOOL_TYPE_TEXT);
        // Undoes the full selection; otherwise the next tool's pass would find 0 to 3 already
        // there.
        text->SetCursor(1);
    }
}

TEST_F(TextToolsTest, PathToolPutsANewTextOnACircleAsOneStep) {
    auto* circle = new CQZ_MivoObjectShape;
    // A box from 2 to 4 inches both ways gives a circle around (3, 3) with radius 1, the numbers
    // the distance check below relies on.
    circle->outline.AddCircle(BOX_2D{2 * kUnits, 2 * kUnits, 4 * kUnits, 4 * kUnits});
    circle->ApplyIdentityPathTransform(TRANSFORM_NONE);
    ASSERT_TRUE(page->AddObject(circle, ADD_OBJECT_NONE, nullptr));
    Choose(TOOL_TYPE_TEXT_PATH);
    // On the circle's rightmost point.
    ClickInches(4, 3);
    // Still one object, because the new group takes the circle's place on the page and holds it as
    // its second child.
    ASSERT_EQ(Objects().size(), 1u);
    auto* group = dynamic_cast<CQZ_MivoObjectGroupPath*>(Objects().front());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->name.ToUtf8String(), "<Text Path>");
    EXPECT_TRUE(group->permGroup);
    ASSERT_EQ(group->children.size(), 2u);
    auto* text = dynamic_cast<CQZ_MivoObjectGroupTextPath*>(group->children[0]);
    ASSERT_NE(text, nullptr);
    // The text is empty but stays, as it is the one now being edited.
    EXPECT_EQ(text->GlyphCount(), 0);
    EXPECT_EQ(group->children[1], circle);
    EXPECT_TRUE(group->IsSelected());
    EXPECT_EQ(workspace.steps, std::vector<std::string>{"Text on path"});
    EXPECT_TRUE(workspace.errors.empty());
    // The caret stands on the outline where the click was nearest.
    const auto [x, y] = DocumentAt(ViewX(4), ViewY(3));
    EXPECT_NEAR(document->textInsertX, 4, 0.06);
    EXPECT_NEAR(document->textInsertY, y, 0.06);
    // The insertion point must lie on the outline itself, one inch from the centre, and not merely
    // near the clicked pixel.
    EXPECT_NEAR(std::hypot(document->textInsertX - 3, document->textInsertY - 3), 1, 0.01);
    EXPECT_NEAR(view.caretLine[0], document->textInsertX * kUnits, 1e-9);
    EXPECT_TRUE(view.caretActive);
    (void)x;

    // One undo brings the circle back alone.
    ASSERT_TRUE(workspace.Manager()->Undo());
    // Undo puts a new page in place of the old one, so the fixture's page pointer and the object
    // pointers taken above are not used from here on. The restored circle is recognised by its
    // type, not by its address.
    PAGE_DATA* restored = document->currentPage;
    ASSERT_EQ(restored->root->children.size(), 1u);
    EXPECT_EQ(restored->root->children.front()->type, OBJECT_TYPE_SHAPE);
}

TEST_F(TextToolsTest, PathToolRefusesWhatHasNotOnePath) {
    struct Case {
        const char* name;
        int kind;  // 0 empty mat, 1 a group of two shapes, 2 one shape of two paths
    } cases[] = {{"empty mat", 0}, {"group of two shapes", 1}, {"compound outline", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPage();
        if (c.kind == 1) {
            auto* group = new CQZ_MivoObjectGroup;
            // The click at (2, 2.5) below falls on the left edge of this first rectangle, so the
            // refusal is due to the grouping and not to a miss.
            group->AddChild(Rect(2, 2, 3, 3));
            group->AddChild(Rect(3.5, 2, 4.5, 3));
            ASSERT_TRUE(page->AddObject(group, ADD_OBJECT_NONE, nullptr));
        } else if (c.kind == 2) {
            CQZ_MivoObjectShape* shape = Rect(2, 2, 4.5, 3);
            // A second rectangle inside the first makes one shape with two paths, again with the
            // outer left edge under the click.
            shape->outline.AddRectangle(
                BOX_2D{2.2 * kUnits, 2.2 * kUnits, 2.8 * kUnits, 2.8 * kUnits});
            shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
            ASSERT_TRUE(page->AddObject(shape, ADD_OBJECT_NONE, nullptr));
        }
        const size_t before = Objects().size();
        Choose(TOOL_TYPE_TEXT_PATH);
        // Choose leaves the error list alone, so the box from the previous case has to be dropped
        // here.
        workspace.errors.clear();
        ClickInches(2, 2.5);
        EXPECT_EQ(workspace.errors,
                  std::vector<std::string>{
                      "Text on path: Cannot create text for chosen path. Please choose an "
                      "ungrouped single line path to add text to."});
        EXPECT_EQ(Objects().size(), before);
        EXPECT_TRUE(workspace.steps.empty());
        if (before > 0) {
            // The object under the click must not have been wrapped in a text path group despite
            // the error.
            EXPECT_NE(Objects().front()->type, OBJECT_TYPE_GROUP_PATH);
        }
    }
}

TEST_F(TextToolsTest, PathToolOnAnExistingTextPathEditsItsText) {
    CQZ_MivoObjectShape* line = Rect(2, 2, 5, 3);
    ASSERT_TRUE(page->AddObject(line, ADD_OBJECT_NONE, nullptr));
    Choose(TOOL_TYPE_TEXT_PATH);
    ClickInches(2, 2.5);  // the left edge
    // Gives the text characters, so that it is not an empty text that would be removed when the
    // tool moves on.
    Type(u"ab");
    ASSERT_EQ(Objects().size(), 1u);
    CQZ_MivoObject* group = Objects().front();
    ASSERT_EQ(group->type, OBJECT_TYPE_GROUP_PATH);
    // With nothing selected, the next click has to find the group through its outline.
    page->ClearSelection();
    workspace.steps.clear();
    ClickInches(5, 2.5);  // the right edge, on the path
    EXPECT_EQ(Objects().size(), 1u);
    // The same group object, not a new one wrapped around it or put in its place.
    EXPECT_EQ(Objects().front(), group);
    EXPECT_TRUE(workspace.steps.empty());
    EXPECT_TRUE(workspace.errors.empty());
    EXPECT_TRUE(view.caretActive);
    EXPECT_EQ(CurrentTool(), TOOL_TYPE_TEXT_PATH);
}

TEST_F(TextToolsTest, HoverCursorsOfTheTextTools) {
    CQZ_MivoObjectGroupText* text = TypedText(TOOL_TYPE_TEXT, 2, 3, u"abc");
    ASSERT_NE(text, nullptr);
    struct Case {
        std::int32_t tool;
        // The cursor kind expected over empty mat, which differs by tool; over a text all four
        // tools are expected to show 19.
        std::int32_t empty;
    } cases[] = {{TOOL_TYPE_TEXT, 21},
                 {TOOL_TYPE_TEXT_VERT, 22},
                 {TOOL_TYPE_TEXT_PATH, 23},
                 {TOOL_TYPE_TEXT_ARCH, 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        Choose(c.tool);
        const BOX_2D& box = text->GetBounds();
        Move(ViewX((box.x0 + box.x1) / 2 / kUnits), ViewY((box.y0 + box.y1) / 2 / kUnits));
        EXPECT_EQ(view.cursorKind, 19);
        // Far from the text, which starts near (2, 3), so this tests the tool's own cursor after
        // the one over the text.
        Move(ViewX(5.5), ViewY(0.5));
        EXPECT_EQ(view.cursorKind, c.empty);
    }
}

}  // namespace
