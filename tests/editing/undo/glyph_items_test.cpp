// Typing into a text and deleting from it, undone and redone glyph by glyph
// through the items files of the undo actions.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editing/undo/glyph_items.h"
#include "projectfile/v456/mesk_v456.h"
#include "tests/editing/undo/text_undo_support.h"

namespace {

using undo_test::Describe;

// Drives edits on a live document through the undo manager and compares whole snapshots of the
// model. State takes such a snapshot; the first test stores one after every edit, then steps undo
// back and redo forward through the stored list. The other tests look at single items: the ids and
// index they hold, the text they write, and what happens when their target cannot be found.
class GlyphItemsTest : public undo_test::TextUndoTest {
protected:
    CQZ_MivoObjectGroupText* Text() { return TextAt(0); }

    std::u16string Characters() {
        const std::string characters = TextUndoTest::Characters(Text());
        return std::u16string(characters.begin(), characters.end());
    }

    // What the model looks like, with the text's characters. The text's
    // name is left out: typing names the text after its glyphs, and undoing
    // a glyph keeps the name.
    std::vector<std::string> State() {
        std::vector<std::string> state = Describe(*document);
        for (std::string& line : state) {
            if (line.rfind("0 type 8 ", 0) != 0) continue;
            // Cuts from the space before the name up to its closing quote, so " name 'Hijk' fill"
            // becomes " fill".
            const std::size_t from = line.find(" name '");
            const std::size_t to = line.find("' fill");
            if (from != std::string::npos && to != std::string::npos)
                line.erase(from, to + 1 - from);
        }
        // Runs also while no text exists, as in the first snapshot, so Characters must accept what
        // Text() returns then.
        state.push_back("text " + TextUndoTest::Characters(Text()));
        return state;
    }
};

TEST_F(GlyphItemsTest, TypingAndDeletingUndoAndRedoGlyphByGlyph) {
    std::vector<std::vector<std::string>> states{State()};
    Type(u"H");  // makes the text: an added object
    states.push_back(State());
    Type(u"ijk");  // three glyphs into the existing text: one action of three items
    states.push_back(State());
    ASSERT_EQ(Characters(), u"Hijk");
    // Index 0 is the action that made the text, so 1 is the one that typed ijk.
    ASSERT_TRUE(Manager().GetAction(1)->IsTyping());

    Edit("Backspace", UNDO_EDIT_ITEMS, [&](CQZ_UndoAction_Mivo& action) {
        Text()->SetCursor(2);
        ASSERT_EQ(Text()->DeleteAtCursor(TEXT_DELETE_BACKSPACE, &action), 1);
    });
    states.push_back(State());
    Edit("Delete range", UNDO_EDIT_ITEMS, [&](CQZ_UndoAction_Mivo& action) {
        // Three glyphs are left after the backspace, and the range covers indices 1 and 2, which
        // leaves only H.
        Text()->SetCursorRange(1, 3);
        ASSERT_EQ(Text()->DeleteAtCursor(TEXT_DELETE_NONE, &action), 2);
    });
    states.push_back(State());
    ASSERT_EQ(Characters(), u"H");
    Type(u"o");
    states.push_back(State());
    ASSERT_EQ(Characters(), u"Ho");

    // Six snapshots lie around five edits, so five undos lead back to the one without a text; ijk
    // goes in a single undo.
    for (std::size_t step = states.size() - 1; step > 0; --step) {
        SCOPED_TRACE("undo to state " + std::to_string(step - 1));
        ASSERT_TRUE(Manager().Undo());
        EXPECT_EQ(State(), states[step - 1]);
    }
    for (std::size_t step = 1; step < states.size(); ++step) {
        SCOPED_TRACE("redo to state " + std::to_string(step));
        ASSERT_TRUE(Manager().Redo());
        EXPECT_EQ(State(), states[step]);
    }
}

TEST_F(GlyphItemsTest, ItemsCarryTheTextItsIdAndTheGlyphIndex) {
    Type(u"ab");
    CQZ_MivoObjectGroupText* text = Text();
    ASSERT_NE(text, nullptr);
    CQZ_UndoActionItem_Mivo_AddGlyph added(text->GlyphAt(1));
    EXPECT_EQ(added.type, UNDO_ITEM_ADD_GLYPH);
    EXPECT_EQ(added.pageId, -1);  // no selection block for typing
    EXPECT_EQ(added.textPageId, Page()->id);
    EXPECT_EQ(added.textId, static_cast<std::int32_t>(text->id));
    EXPECT_EQ(added.index, 1);

    // Recorded while the glyph still lies in its text, before it goes.
    auto action = NewAction("Delete");
    // With the cursor at 0 the first glyph is the one deleted, which is why the item written below
    // has i="0".
    text->SetCursor(0);
    ASSERT_EQ(text->DeleteAtCursor(TEXT_DELETE_NONE, action.get()), 1);
    ASSERT_TRUE(action->CommitItems());
    std::ifstream items(action->itemsFile.GetPathUtf8());
    const std::string written{std::istreambuf_iterator<char>(items), {}};
    const std::string head = "<item t=\"12\" pg=\"" + std::to_string(Page()->id) + "\" p=\"" +
                             std::to_string(text->id) + "\" i=\"0\">\n<glyph";
    EXPECT_NE(written.find(head), std::string::npos) << written;
}

TEST_F(GlyphItemsTest, ItemsForATextThatIsGoneChangeNothing) {
    Type(u"ab");
    const std::vector<std::string> before = State();
    struct Case {
        const char* name;
        std::int32_t pageId;
        std::int32_t textId;
        std::int32_t index;
    };
    const std::int32_t textId = static_cast<std::int32_t>(Text()->id);
    // Each case breaks a different part of the lookup: the third id exists but belongs to an
    // object that is no text, and the text has only the indices 0 and 1.
    const Case cases[] = {
        {"no such page", Page()->id + 7, textId, 0},
        {"no such text", Page()->id, textId + 1000, 0},
        {"the page root is no text", Page()->id, static_cast<std::int32_t>(Page()->root->id), 0},
        {"index past the end", Page()->id, textId, 5},
    };
    CQZ_MivoMeskV5 mesk;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_UndoActionItem_Mivo_AddGlyph added(nullptr);
        added.textPageId = c.pageId;
        added.textId = c.textId;
        added.index = c.index;
        // Undoing an added glyph removes it, so an item that hit a real glyph would show up as a
        // changed State.
        added.Undo(document.get(), mesk);
        EXPECT_EQ(State(), before);
    }
}

}  // namespace
