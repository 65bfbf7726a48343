// Font and size changes over several selected texts, and arch settings,
// undone and redone through the items files of the undo actions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editing/selection/selection_set.h"
#include "editing/undo/text_items.h"
#include "model/text/font_cache.h"
#include "model/text/glyph_attributes.h"
#include "model/text/group_text_arch.h"
#include "model/text/text_justify_format.h"
#include "projectfile/v456/mesk_v456.h"
#include "tests/editing/undo/text_undo_support.h"

namespace undo_test {
namespace {

// Runs edits on selected texts through the undo manager and compares the model after each undo and
// redo with what it was at that point. TwoSelectedTexts() builds the usual starting page, State()
// flattens the document and its glyphs into strings, and RoundTrip() drives a list of edits all
// the way back and forward again. Tests that look at single values or disturb the page between
// edit and undo call Edit() and the manager themselves. Changes made with a null action are not
// recorded, and the tests use them to set a starting point that an undo must return to.
class TextItemsTest : public TextUndoTest {
protected:
    // Two texts, "ab" and "cde", both selected.
    void TwoSelectedTexts() {
        Type(u"ab");
        // Typing goes into the selected text, so without this the second run would extend the
        // first text to "abcde" instead of starting a new one.
        Page()->ClearSelection();
        Type(u"cde");
        ASSERT_EQ(Characters(TextAt(0)), "ab");
        ASSERT_EQ(Characters(TextAt(1)), "cde");
        // Typing leaves its own selection behind; clearing it gives a list of exactly these two
        // texts in page order.
        Selection().Clear();
        Selection().Add(TextAt(0), false, false);
        Selection().Add(TextAt(1), false, false);
    }

    SELECTION_SET& Selection() { return *GetPageSelection(Page()); }

    // The model with every glyph's size, width and size mode. A font shows
    // in the glyphs' outlines and bounds; its record comes back from an
    // undo file only through a font cache, which these tests have none of.
    std::vector<std::string> State() {
        std::vector<std::string> state = Describe(*document);
        // TextAt() returns null past the last child and also for a child that is not a text, so
        // the walk ends at the first such object. Texts placed after another kind of object would
        // not be described.
        for (std::size_t i = 0; TextAt(i) != nullptr; ++i) {
            std::string line = "text " + Characters(TextAt(i));
            for (CQZ_MivoObject* child : TextAt(i)->children) {
                const auto& glyph = *dynamic_cast<CQZ_MivoObjectGlyph*>(child);
                line += " [" + Number(glyph.fontSize) + " " + Number(glyph.width) + " " +
                        std::to_string(glyph.fixedSizeMode) + "]";
            }
            state.push_back(line);
        }
        return state;
    }

    // Runs each edit as one action, then undoes them all and redoes them all,
    // comparing the model with the state after each step.
    void RoundTrip(
        const std::vector<std::pair<const char*, std::function<void(CQZ_UndoAction_Mivo&)>>>&
            edits) {
        // Entry 0 is the state before any edit and entry n the state after edit n, so six edits
        // leave seven states.
        std::vector<std::vector<std::string>> states{State()};
        for (const auto& edit : edits) {
            Edit(edit.first, UNDO_EDIT_ITEMS, edit.second);
            states.push_back(State());
            // An edit without effect would let the undo and redo comparisons pass without proving
            // anything.
            EXPECT_NE(states.back(), states[states.size() - 2]) << edit.first << " changed nothing";
        }
        // Counts down with step as a 1-based edit number: with six edits, the first undo takes
        // back edit 6 and must give states[5], the last takes back edit 1 and must give states[0].
        for (std::size_t step = edits.size(); step > 0; --step) {
            SCOPED_TRACE(std::string("undo of ") + edits[step - 1].first);
            ASSERT_TRUE(Manager().Undo());
            EXPECT_EQ(State(), states[step - 1]);
        }
        for (std::size_t step = 1; step <= edits.size(); ++step) {
            SCOPED_TRACE(std::string("redo of ") + edits[step - 1].first);
            ASSERT_TRUE(Manager().Redo());
            EXPECT_EQ(State(), states[step]);
        }
    }
};

TEST_F(TextItemsTest, FontAndSizeChangesOverSeveralTextsUndoAndRedo) {
    TwoSelectedTexts();
    FONT_INFO other;
    ASSERT_TRUE(other.LoadFromFile(testing_support::PathOf(testing_support::kLiberationSans)));
    // The edits build on each other, and each must alter something State() shows. Mode 2 comes
    // before mode 1 so that the second mode change is visible whatever mode the glyphs began with.
    RoundTrip({
        {"Size", [&](CQZ_UndoAction_Mivo& a) { Selection().SetGlyphSize(2.5, true, &a); }},
        {"Width", [&](CQZ_UndoAction_Mivo& a) { Selection().SetGlyphWidth(1.75, true, &a); }},
        {"Proportional size",
         [&](CQZ_UndoAction_Mivo& a) { Selection().SetGlyphSizeMode(2, true, &a); }},
        {"Fixed size", [&](CQZ_UndoAction_Mivo& a) { Selection().SetGlyphSizeMode(1, true, &a); }},
        {"Font",
         [&](CQZ_UndoAction_Mivo& a) {
             // The result counts texts, not glyphs: two texts with five glyphs between them give
             // 2.
             EXPECT_EQ(Selection().SetFont(&other, nullptr, true, &a), 2);
         }},
        {"Tracking", [&](CQZ_UndoAction_Mivo& a) { Selection().SetGlyphTracking(1.5, true, &a); }},
    });
}

TEST_F(TextItemsTest, UndoOfASizeModeChangeBringsBackTheModeBefore) {
    TwoSelectedTexts();
    // Set without an action, so the manager knows nothing of it. The undo below has to find mode 2
    // in what the recorded edit saved, not fall back to a default.
    Selection().SetGlyphSizeMode(2, true, nullptr);
    Edit("Fixed size", UNDO_EDIT_ITEMS,
         [&](CQZ_UndoAction_Mivo& a) { Selection().SetGlyphSizeMode(1, true, &a); });
    ASSERT_TRUE(Manager().Undo());
    for (std::size_t i = 0; i < 2; ++i) {
        for (CQZ_MivoObject* child : TextAt(i)->children) {
            EXPECT_EQ(dynamic_cast<CQZ_MivoObjectGlyph*>(child)->fixedSizeMode, 2);
        }
    }
}

TEST_F(TextItemsTest, AnEditTextItemWhoseTextIsGoneChangesNothing) {
    TwoSelectedTexts();
    Edit("Size", UNDO_EDIT_ITEMS,
         [&](CQZ_UndoAction_Mivo& a) { Selection().SetGlyphSize(3.0, true, &a); });
    // The selection still lists the text about to be deleted, so it is emptied first.
    Selection().Clear();
    CQZ_MivoObject* gone = TextAt(1);
    // Taken out of its parent before the delete, so the page keeps no pointer to freed memory.
    gone->RemoveFromParent();
    delete gone;
    // Taken after the deletion, so the comparisons below show the effect of the undo alone.
    const std::vector<std::string> before = State();
    ASSERT_TRUE(Manager().Undo());
    // The other text is still restored.
    std::vector<std::string> after = State();
    // The same number of lines means the undo did not recreate the deleted text; the difference
    // checked next is the remaining text getting its old size back.
    EXPECT_EQ(after.size(), before.size());
    EXPECT_NE(after, before);
}

TEST_F(TextItemsTest, ArchValuesComeBackAsWritten) {
    auto* arch = new CQZ_MivoObjectGroupTextArch(2.0, 0);
    Page()->AddObject(arch, ADD_OBJECT_NONE, nullptr);
    Selection().Clear();
    // With the arch selected, the typed glyphs go into it instead of into a new text, which the
    // glyph count confirms.
    Selection().Add(arch, false, false);
    Type(u"arc");
    ASSERT_EQ(arch->GlyphCount(), 3);
    // An unrecorded starting angle that differs from the constructor's 0, so undoing the angle
    // step must restore 12.5 and not the initial value.
    ASSERT_TRUE(Selection().SetArchAngle(12.5, nullptr));
    struct Step {
        const char* name;
        std::function<bool(CQZ_UndoAction_Mivo&)> edit;
        // The expected values are cumulative: each step lists all three settings as they stand
        // after it, including those it leaves alone.
        double radius;
        double angle;
        std::int32_t type;
    };
    const Step steps[] = {
        {"Radius", [&](CQZ_UndoAction_Mivo& a) { return Selection().SetArchRadius(3.25, &a); },
         3.25, 12.5, 0},
        {"Angle", [&](CQZ_UndoAction_Mivo& a) { return Selection().SetArchAngle(-400.5, &a); },
         3.25, -40.5, 0},
        {"Type", [&](CQZ_UndoAction_Mivo& a) { return Selection().SetArchType(3, &a); }, 3.25,
         -40.5, 3},
    };
    for (const Step& step : steps) {
        Edit(step.name, UNDO_EDIT_ITEMS,
             [&](CQZ_UndoAction_Mivo& a) { EXPECT_TRUE(step.edit(a)); });
    }
    double radius = 2.0, angle = 12.5;
    std::int32_t type = 0;
    // Undoing step i must leave the values of step i - 1, or the starting values 2.0, 12.5 and 0
    // when i is 0. For i = 2 the type returns from 3 to 0 while radius 3.25 and angle -40.5 stay.
    for (int i = 2; i >= 0; --i) {
        SCOPED_TRACE(std::string("undo of ") + steps[i].name);
        ASSERT_TRUE(Manager().Undo());
        radius = i > 0 ? steps[i - 1].radius : 2.0;
        angle = i > 0 ? steps[i - 1].angle : 12.5;
        type = i > 0 ? steps[i - 1].type : 0;
        // Exact comparison is intended, as the values must pass through the undo file without
        // rounding.
        EXPECT_EQ(arch->archRadius, radius);
        EXPECT_EQ(arch->archAngle, angle);
        EXPECT_EQ(arch->archType, type);
    }
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string("redo of ") + step.name);
        ASSERT_TRUE(Manager().Redo());
        EXPECT_EQ(arch->archRadius, step.radius);
        EXPECT_EQ(arch->archAngle, step.angle);
        EXPECT_EQ(arch->archType, step.type);
    }
}

TEST_F(TextItemsTest, RemovingEmptyTextsIsUndone) {
    TwoSelectedTexts();
    auto* empty = new CQZ_MivoObjectGroupText;
    Page()->AddObject(empty, ADD_OBJECT_NONE, nullptr);
    Selection().Add(empty, false, false);
    const std::vector<std::string> before = State();
    Edit("Remove empty", UNDO_EDIT_ITEMS,
         [&](CQZ_UndoAction_Mivo& a) { EXPECT_TRUE(Selection().RemoveEmptyTexts(Page(), &a)); });
    EXPECT_EQ(Page()->root->children.size(), 2u);
    // The whole selection is emptied, including the two texts that stay on the page.
    EXPECT_TRUE(Selection().GetObjects().empty());
    // With no empty text left to remove, the call reports false.
    EXPECT_FALSE(Selection().RemoveEmptyTexts(Page(), nullptr));
    ASSERT_TRUE(Manager().Undo());
    EXPECT_EQ(State(), before);
}

// The text format queries and setters of the selection: the common justify
// format of the straight texts, the glyph summary of every text, the end of
// editing and the font cache around a font change.
TEST_F(TextItemsTest, TextFormatOfTheSelection) {
    TwoSelectedTexts();
    CQZ_MivoObjectGroupText& first = *TextAt(0);
    CQZ_MivoObjectGroupText& second = *TextAt(1);

    TEXT_JUSTIFY_FORMAT common;
    common.customWidth = 7.0;
    SELECTION_SET empty(nullptr);
    // The results seen in this test are 1 for no texts, 0 for a common format, which is copied
    // out, and 2 for formats that differ.
    EXPECT_EQ(empty.GetCommonTextFormat(common), 1);
    EXPECT_EQ(common.customWidth, 7.0);  // untouched without texts

    TEXT_JUSTIFY_FORMAT wide;
    wide.widthMode = TEXT_WIDTH_CUSTOM;
    wide.customWidth = 4.0;
    Selection().SetTextFormatRecord(wide);
    EXPECT_EQ(Selection().GetCommonTextFormat(common), 0);
    EXPECT_EQ(common.customWidth, 4.0);
    // Only the first four values count: a difference after them is common.
    TEXT_JUSTIFY_FORMAT extraOnly = wide;
    extraOnly.extra[0] = 9.0;
    // Assigned to one text only, so the two formats now really differ, though just in the extra
    // values.
    first.justifyFormat = extraOnly;
    EXPECT_EQ(Selection().GetCommonTextFormat(common), 0);
    TEXT_JUSTIFY_FORMAT narrow = wide;
    narrow.customWidth = 2.0;
    second.SetJustifyFormat(narrow);
    EXPECT_EQ(Selection().GetCommonTextFormat(common), 2);

    GLYPH_ATTRIBUTES summary;
    Selection().SetGlyphSize(2.0, true, nullptr);
    Selection().CollectTextFonts(summary);
    // Two glyphs of "ab" and three of "cde".
    EXPECT_EQ(summary.glyphs.size(), 5u);
    EXPECT_EQ(summary.fontSize, 2.0);
    EXPECT_FALSE(summary.IsMixed(GLYPH_ATTRIBUTE_FONT_SIZE));
    // Changes the last glyph of "cde" alone, so the sizes are 2, 2, 2, 2 and 3 and the summary
    // must report them as mixed.
    second.GlyphAt(2)->SetFontSize(3.0, false, GLYPH_SIZE_NONE);
    Selection().CollectTextFonts(summary);
    EXPECT_EQ(summary.glyphs.size(), 5u);  // emptied first, not added to
    EXPECT_TRUE(summary.IsMixed(GLYPH_ATTRIBUTE_FONT_SIZE));

    first.editing = second.editing = true;
    Selection().EndTextEditing();
    EXPECT_FALSE(first.editing);
    EXPECT_FALSE(second.editing);

    FONT_CACHE cache;
    cache.AddTextFonts(&first);
    cache.AddTextFonts(&second);
    ASSERT_GE(cache.FindInList(font, FONT_LIST_DOCUMENT), 0);
    FONT_INFO other;
    ASSERT_TRUE(other.LoadFromFile(testing_support::PathOf(testing_support::kLiberationSans)));
    EXPECT_EQ(Selection().SetFont(&other, nullptr, true, nullptr, &cache), 2);
    // A negative index means not listed: once both texts have moved to the other font, the
    // document list drops the old one and gains the new.
    EXPECT_LT(cache.FindInList(font, FONT_LIST_DOCUMENT), 0);
    EXPECT_GE(cache.FindInList(other, FONT_LIST_DOCUMENT), 0);
}

}  // namespace
}  // namespace undo_test
