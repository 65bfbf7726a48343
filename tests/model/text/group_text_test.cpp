#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/object/appearance_types.h"
#include "model/object/bounds_rect.h"
#include "model/object/clone_flags.h"
#include "model/object/object_matrix.h"
#include "model/object/transform_flags.h"
#include "model/render/gradient.h"
#include "model/text/font_replacements.h"
#include "platform/text/c_locale.h"
#include "tests/model/services/document_service_fakes.h"
#include "tests/model/services/scoped_model_services.h"
#include "tests/model/services/svg_export_fakes.h"
#include "text_test_support.h"

using namespace text_tests;
using service_fakes::RecordingUndoAction;

namespace {

constexpr double kTolerance = 1e-9;

class GroupTextTest : public TextTest {
protected:
    // The sum of the advances of glyphs [first, end).
    double Advances(int first, int end) {
        double sum = 0;
        for (int i = first; i < end; ++i) sum += text.GlyphAt(i)->advance;
        return sum;
    }
    void ExpectAllFinite() {
        for (int i = 0; i < text.GlyphCount(); ++i) {
            const CQZ_MivoObjectGlyph& glyph = *text.GlyphAt(i);
            for (const BEZIER_PATH* path : glyph.outline.paths) {
                for (const PATH_NODE* node : path->nodes) {
                    ASSERT_TRUE(std::isfinite(node->x) && std::isfinite(node->y)) << i;
                }
            }
            ASSERT_TRUE(std::isfinite(glyph.justification.x) &&
                        std::isfinite(glyph.distribution.x) && std::isfinite(glyph.advance))
                << i;
        }
    }
    // Positions, offsets and shown outlines of every glyph, and the bounds.
    static std::vector<double> Standing(CQZ_MivoObjectGroupText& text) {
        std::vector<double> out;
        for (int i = 0; i < text.GlyphCount(); ++i) {
            const CQZ_MivoObjectGlyph& glyph = *text.GlyphAt(i);
            out.insert(out.end(),
                       {GlyphX(glyph), GlyphY(glyph), glyph.justification.x, glyph.distribution.x});
            const CQZ_MivoObject* parts[] = {&glyph, glyph.highlightBox.get()};
            for (const CQZ_MivoObject* object : parts) {
                for (const BEZIER_PATH* path : object->outline.paths) {
                    for (const PATH_NODE* node : path->nodes) {
                        out.insert(out.end(), {node->x, node->y});
                    }
                }
            }
        }
        for (const BOX_2D& box : {text.bounds, text.outlineBounds}) {
            out.insert(out.end(), {box.x0, box.y0, box.x1, box.y1});
        }
        return out;
    }
    // Seven lines, the one numbered widestLine (from 0) wider than the
    // others: the text, where that line's glyphs start and end, and the end
    // of a narrow line.
    struct LINES_WITH_A_WIDEST {
        std::u16string all;
        int widestStart = 0, widestEnd = 0, narrowEnd = 0;
    };
    static LINES_WITH_A_WIDEST LinesWithAWidest(int widestLine) {
        constexpr int kLines = 7;
        const std::u16string widest = u"the widest line of them", narrow = u"short";
        LINES_WITH_A_WIDEST out;
        for (int line = 0; line < kLines; ++line) {
            if (line == widestLine) out.widestStart = static_cast<int>(out.all.size());
            out.all += line == widestLine ? widest : narrow;
            if (line + 1 < kLines) out.all += u'\n';
        }
        out.widestEnd = out.widestStart + static_cast<int>(widest.size());
        out.narrowEnd = widestLine == 0 ? out.widestEnd + 1 + static_cast<int>(narrow.size())
                                        : static_cast<int>(narrow.size());
        return out;
    }
    // Keystrokes at a cursor: the characters typed, then the backspaces.
    struct KEYSTROKES {
        int cursor;
        const char16_t* characters;
        int backspaces;
    };
    void Press(CQZ_MivoObjectGroupText& typed, const KEYSTROKES& keys) {
        typed.SetCursor(keys.cursor);
        Type(typed, keys.characters);
        for (int i = 0; i < keys.backspaces; ++i) {
            typed.DeleteAtCursor(TEXT_DELETE_BACKSPACE, nullptr);
        }
    }
    CQZ_MivoObjectGroupText text;
};

TEST_F(GroupTextTest, TypingANewLineStartsTheNextLineOneLineLower) {
    Type(text, u"ab\nc");
    ASSERT_EQ(text.GlyphCount(), 4);
    const std::vector<int> lines{1, 1, 1, 2};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(text.GlyphAt(i)->line, lines[i]) << i;
    const CQZ_MivoObjectGlyph &a = *text.GlyphAt(0), &b = *text.GlyphAt(1), &c = *text.GlyphAt(3);
    EXPECT_NEAR(X(a), 0, kTolerance);
    EXPECT_NEAR(X(b), a.advance, kTolerance);
    EXPECT_NEAR(X(c), 0, kTolerance);
    // The first baseline is the text's origin; the next lies below it by the
    // first line's descent and leading and the second's ascent.
    EXPECT_NEAR(Baseline(a), 0, kTolerance);
    EXPECT_NEAR(Baseline(c) - Baseline(a), a.descent + a.leading + c.ascent, kTolerance);
    EXPECT_EQ(text.cursorStart, 4);
    EXPECT_EQ(text.cursorEnd, 4);
    // The glyphs are shown where they stand: the outline follows the transform.
    EXPECT_NEAR(c.highlightBox->bounds.y0 / kUnits, Top(c), 1e-6);
}

TEST_F(GroupTextTest, TypingInsideALinePushesTheRestOfTheLine) {
    Type(text, u"ac\nd");
    text.SetCursor(1);
    Type(text, u"b");
    EXPECT_EQ(TextOf(text), u"abc\nd");
    EXPECT_NEAR(X(*text.GlyphAt(2)), Advances(0, 2), kTolerance);
    EXPECT_NEAR(X(*text.GlyphAt(4)), 0, kTolerance);  // the next line stays
}

// A keystroke shows again only the glyphs it moved and widens the bounds in
// place: after every edit, showing the whole text afresh must change nothing.
TEST_F(GroupTextTest, TypingShowsTheTextAsAFullRelayoutWould) {
    struct SHOWN {
        std::vector<double> coordinates;
        BOX_2D bounds, outlineBounds;
    };
    auto shown = [this] {
        SHOWN out{{}, text.bounds, text.outlineBounds};
        for (int i = 0; i < text.GlyphCount(); ++i) {
            const CQZ_MivoObjectGlyph& glyph = *text.GlyphAt(i);
            const CQZ_MivoObject* parts[] = {&glyph, glyph.highlightBox.get()};
            for (const CQZ_MivoObject* object : parts) {
                for (const BEZIER_PATH* path : object->outline.paths) {
                    for (const PATH_NODE* node : path->nodes) {
                        out.coordinates.push_back(node->x);
                        out.coordinates.push_back(node->y);
                    }
                }
                const BOX_2D& box = object->bounds;
                out.coordinates.insert(out.coordinates.end(), {box.x0, box.y0, box.x1, box.y1});
            }
        }
        return out;
    };
    const struct {
        int justification;
        int cursor;  // -1: at the end
        const char16_t* typed;
        bool backspace;
    } steps[] = {
        {TEXT_JUSTIFY_LEFT, -1, u"Hello world\nsecond line", false},
        {TEXT_JUSTIFY_LEFT, 3, u"XYZ", false},
        {TEXT_JUSTIFY_LEFT, 5, u"", true},
        {TEXT_JUSTIFY_LEFT, 0, u"\n", false},
        {TEXT_JUSTIFY_LEFT, 1, u"", true},
        {TEXT_JUSTIFY_CENTER, 8, u"wide", false},
        {TEXT_JUSTIFY_CENTER, 20, u"", true},
        {TEXT_JUSTIFY_RIGHT, 2, u"q\n", false},
        {TEXT_JUSTIFY_LEFT, -1, u"", true},
        // The last glyph alone reaches the right edge, then the bottom one.
        {TEXT_JUSTIFY_LEFT, -1, u"\nthis is by far the longest line of all!", false},
        {TEXT_JUSTIFY_LEFT, -1, u"", true},
        {TEXT_JUSTIFY_LEFT, -1, u"\ng", false},
        {TEXT_JUSTIFY_LEFT, -1, u"", true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(static_cast<int>(&step - steps));
        text.SetJustification(step.justification);
        text.SetCursor(step.cursor < 0 ? text.GlyphCount() : step.cursor);
        Type(text, step.typed);
        if (step.backspace) text.DeleteAtCursor(TEXT_DELETE_BACKSPACE, nullptr);
        const SHOWN incremental = shown();
        text.ShowGlyphs();
        const SHOWN full = shown();
        EXPECT_EQ(incremental.coordinates, full.coordinates);
        EXPECT_EQ(incremental.bounds.x0, full.bounds.x0);
        EXPECT_EQ(incremental.bounds.x1, full.bounds.x1);
        EXPECT_EQ(incremental.bounds.y0, full.bounds.y0);
        EXPECT_EQ(incremental.bounds.y1, full.bounds.y1);
        EXPECT_EQ(incremental.outlineBounds.x1, full.outlineBounds.x1);
        EXPECT_EQ(incremental.outlineBounds.y1, full.outlineBounds.y1);
    }
}

// The text's boxes are kept up from its lines' boxes over many keystrokes,
// never shown whole between them: when the widest line (the first, one in
// the middle, the last) grows, shrinks below the others, breaks and joins,
// the boxes are those of the same text shown whole.
TEST_F(GroupTextTest, ManyKeystrokesKeepTheBoxesOfTheTextShownWhole) {
    const struct {
        int widestLine;
    } cases[] = {{0}, {3}, {6}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.widestLine);
        const LINES_WITH_A_WIDEST lines = LinesWithAWidest(each.widestLine);
        const int widestStart = lines.widestStart, widestEnd = lines.widestEnd;
        CQZ_MivoObjectGroupText typed;
        Type(typed, lines.all);
        const KEYSTROKES steps[] = {
            {widestEnd, u"WW", 0},       // the widest line grows
            {widestEnd + 2, u"", 2},     // and shrinks back
            {widestEnd, u"", 20},        // below the narrow lines
            {lines.narrowEnd, u"x", 0},  // a narrow line is now the widest
            {widestStart, u"\n", 0},     // a line more
            {widestStart + 1, u"", 1},   // and one less
            {widestStart + 3, u"long line", 0},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(static_cast<int>(&step - steps));
            Press(typed, step);
            CQZ_MivoObjectGroupText whole;
            Type(whole, TextOf(typed));
            whole.ShowGlyphs();
            const BOX_2D got[] = {typed.bounds, typed.outlineBounds};
            const BOX_2D want[] = {whole.bounds, whole.outlineBounds};
            for (int box = 0; box < 2; ++box) {
                EXPECT_EQ(got[box].x0, want[box].x0) << box;
                EXPECT_EQ(got[box].y0, want[box].y0) << box;
                EXPECT_EQ(got[box].x1, want[box].x1) << box;
                EXPECT_EQ(got[box].y1, want[box].y1) << box;
            }
        }
    }
}

// Centred and right-aligned texts align every line to the longest one, kept
// over keystrokes: when the longest line (the first, one in the middle, the
// last) grows, shrinks below the others, or another line outgrows it, or a
// line comes and goes, every line's offset is the one a whole alignment of
// the same text gives.
TEST_F(GroupTextTest, KeystrokesAlignToTheLongestLineAsAWholeAlignmentWould) {
    const struct {
        int justification;
        int widestLine;
    } cases[] = {{TEXT_JUSTIFY_CENTER, 0}, {TEXT_JUSTIFY_CENTER, 3}, {TEXT_JUSTIFY_CENTER, 6},
                 {TEXT_JUSTIFY_RIGHT, 0},  {TEXT_JUSTIFY_RIGHT, 3},  {TEXT_JUSTIFY_RIGHT, 6}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.justification * 10 + each.widestLine);
        const LINES_WITH_A_WIDEST lines = LinesWithAWidest(each.widestLine);
        const int widestStart = lines.widestStart, widestEnd = lines.widestEnd;
        CQZ_MivoObjectGroupText typed;
        typed.SetJustification(each.justification);
        Type(typed, lines.all);
        const KEYSTROKES steps[] = {
            {widestEnd, u"WW", 0},          // the longest line grows
            {widestEnd + 2, u"", 20},       // and shrinks below the others
            {lines.narrowEnd, u"xx", 0},    // another line is now the longest
            {lines.narrowEnd + 2, u"", 1},  // and shrinks, still the longest
            {widestStart, u"\n", 0},        // a line more
            {widestStart + 1, u"", 1},      // and one less
            {widestStart + 3, u"much longer than the rest", 0},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(static_cast<int>(&step - steps));
            Press(typed, step);
            CQZ_MivoObjectGroupText whole;
            whole.SetJustification(each.justification);
            Type(whole, TextOf(typed));
            whole.LayoutLines(1);
            whole.ApplyJustification();
            whole.ShowGlyphs();
            ASSERT_EQ(typed.GlyphCount(), whole.GlyphCount());
            for (int i = 0; i < typed.GlyphCount(); ++i) {
                ASSERT_NEAR(typed.GlyphAt(i)->justification.x, whole.GlyphAt(i)->justification.x,
                            1e-9)
                    << i;
            }
        }
    }
}

// A keystroke lays out and aligns only the lines it changed or moved and
// stops at the first later line that stays: after every edit, the text must
// stand as one that is laid out, aligned and shown whole after each edit.
// Lines of different heights make the lines below move when a line grows,
// shrinks, breaks or joins.
TEST_F(GroupTextTest, TypingLaysTheTextOutAsAWholeLayoutWould) {
    enum EDIT { TYPE, BACKSPACE, DELETE_AHEAD, DELETE_RANGE };
    const struct {
        EDIT edit;
        int cursor;  // -1: at the end
        const char16_t* typed;
        double size;   // of the typed glyphs
        int rangeEnd;  // above 0: the selection is [cursor, rangeEnd)
    } steps[] = {
        {TYPE, -1, u"first line\nsecond\nthe third line\nfour\nfive five\nsix\nseven", 1, 0},
        {TYPE, 25, u"Big", 2, 0},    // the third line grows: the rest goes down
        {TYPE, 12, u"small", 1, 0},  // inside the second line only
        {BACKSPACE, 33, u"", 1, 0},  // the tall glyphs go one by one
        {BACKSPACE, 32, u"", 1, 0},
        {BACKSPACE, 31, u"", 1, 0},
        {TYPE, 4, u"\n", 1, 0},     // a break in the first line
        {TYPE, 40, u"W", 2, 0},     // a tall glyph in the fifth line
        {BACKSPACE, 5, u"", 1, 0},  // the break goes: the lines join
        {TYPE, 20, u"\n", 1, 0},    // a break in the second line
        {BACKSPACE, 21, u"", 1, 0},
        {BACKSPACE, 38, u"", 1, 0},     // joining lines of two heights
        {DELETE_AHEAD, 10, u"", 1, 0},  // the first line's new line
        {DELETE_RANGE, 6, u"", 1, 30},  // across lines
        {TYPE, -1, u"\nlongest line of them all", 1, 0},
        {BACKSPACE, -1, u"", 1, 0},
        {DELETE_RANGE, 0, u"", 1, 3},  // from the first glyph
        {TYPE, 0, u"X", 2, 0},
        {TYPE, 27, u"Q", 2, 0},
        // Over a new line and the tall glyph after it: the later lines keep
        // their numbers but move up.
        {TYPE, 23, u"\n", 1, 28},
    };
    const struct {
        int justification;
        int fillMethod;
        int widthMode;
    } alignments[] = {
        {TEXT_JUSTIFY_LEFT, TEXT_FILL_WORD, TEXT_WIDTH_LONGEST_LINE},
        {TEXT_JUSTIFY_CENTER, TEXT_FILL_WORD, TEXT_WIDTH_LONGEST_LINE},
        {TEXT_JUSTIFY_RIGHT, TEXT_FILL_WORD, TEXT_WIDTH_LONGEST_LINE},
        {TEXT_JUSTIFY_FULL, TEXT_FILL_WORD, TEXT_WIDTH_LONGEST_LINE},
        {TEXT_JUSTIFY_FULL, TEXT_FILL_CHAR_AND_WORD, TEXT_WIDTH_CUSTOM},
    };
    for (const auto& alignment : alignments) {
        SCOPED_TRACE(alignment.justification * 10 + alignment.fillMethod);
        // `typed` only types; `whole` is laid out, aligned and shown whole
        // after every step.
        CQZ_MivoObjectGroupText typed, whole;
        for (CQZ_MivoObjectGroupText* text : {&typed, &whole}) {
            TEXT_JUSTIFY_FORMAT format;
            format.fillMethod = alignment.fillMethod;
            format.widthMode = alignment.widthMode;
            format.customWidth = 9;
            text->SetJustifyFormat(format);
            text->SetJustification(alignment.justification);
        }
        for (const auto& step : steps) {
            SCOPED_TRACE(static_cast<int>(&step - steps));
            for (CQZ_MivoObjectGroupText* text : {&typed, &whole}) {
                const int cursor = step.cursor < 0 ? text->GlyphCount() : step.cursor;
                text->SetCursorRange(cursor, step.rangeEnd > 0 ? step.rangeEnd : cursor);
            }
            // Each glyph is loaded for both texts in turn: a new line takes
            // the metrics of the glyph loaded before it.
            for (char16_t code : std::u16string(step.typed)) {
                for (CQZ_MivoObjectGroupText* text : {&typed, &whole}) {
                    CQZ_MivoObjectGlyph* glyph = NewGlyph(code);
                    glyph->SetFontSize(step.size, false, GLYPH_SIZE_NONE);
                    ASSERT_TRUE(text->InsertTypedGlyph(glyph, nullptr, 0));
                }
            }
            for (CQZ_MivoObjectGroupText* text : {&typed, &whole}) {
                if (step.edit == BACKSPACE) text->DeleteAtCursor(TEXT_DELETE_BACKSPACE, nullptr);
                if (step.edit == DELETE_AHEAD || step.edit == DELETE_RANGE) {
                    text->DeleteAtCursor(TEXT_DELETE_NONE, nullptr);
                }
            }
            whole.LayoutLines(1);
            whole.ApplyJustification();
            whole.ShowGlyphs();
            ASSERT_EQ(TextOf(typed), TextOf(whole));
            const std::vector<double> got = Standing(typed), want = Standing(whole);
            ASSERT_EQ(got.size(), want.size());
            // Internal units, a few thousand at most: the same sums taken in
            // another order differ in the last bits only.
            for (size_t i = 0; i < got.size(); ++i) ASSERT_NEAR(got[i], want[i], 1e-7) << i;
        }
    }
}

// A keystroke after a change the text's kept lines did not see (its
// transform changed without showing the glyphs, a glyph taken out through
// the plain child list) lays out and shows the text as a whole layout would.
TEST_F(GroupTextTest, TypingAfterAChangeBehindTheTextShowsItWhole) {
    const struct {
        const char* name;
        void (*change)(CQZ_MivoObjectGroupText& text);
    } changes[] = {
        {"transform",
         [](CQZ_MivoObjectGroupText& text) {
             text.Transform(MatrixProduct(ScalingMatrix(1.5, 0.5), TranslationMatrix(40, 10)),
                            TRANSFORM_NONE);
         }},
        // The tall glyph of the last line: that line becomes lower.
        {"glyph taken out",
         [](CQZ_MivoObjectGroupText& text) {
             text.RemoveChild(text.GlyphAt(text.GlyphCount() - 1), true, nullptr);
         }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        CQZ_MivoObjectGroupText text;
        Type(text, u"one\ntwo\nthree\nfour");
        CQZ_MivoObjectGlyph* tall = NewGlyph(u'T');
        tall->SetFontSize(3, false, GLYPH_SIZE_NONE);
        ASSERT_TRUE(text.InsertTypedGlyph(tall, nullptr, 0));
        change.change(text);
        text.SetCursor(2);
        Type(text, u"x");
        const std::vector<double> typed = Standing(text);
        text.LayoutLines(1);
        text.ApplyJustification();
        text.ShowGlyphs();
        const std::vector<double> whole = Standing(text);
        ASSERT_EQ(typed.size(), whole.size());
        for (size_t i = 0; i < typed.size(); ++i) ASSERT_NEAR(typed[i], whole[i], 1e-7) << i;
    }
}

TEST_F(GroupTextTest, LineSpacingAddsToTheDistanceOfBaselines) {
    Type(text, u"a\nb");
    const double plain = Baseline(*text.GlyphAt(2)) - Baseline(*text.GlyphAt(0));
    text.SetLineSpacing(0.25);
    EXPECT_NEAR(Baseline(*text.GlyphAt(2)) - Baseline(*text.GlyphAt(0)), plain + 0.25, kTolerance);
    EXPECT_NEAR(Baseline(*text.GlyphAt(0)), 0, kTolerance);  // line 1 never moves
}

TEST_F(GroupTextTest, BackspaceAtALineStartJoinsTheLines) {
    Type(text, u"ab\ncd");
    const double newLineX = X(*text.GlyphAt(2));
    const double firstBaseline = Baseline(*text.GlyphAt(0));
    text.SetCursor(3);
    EXPECT_EQ(text.DeleteAtCursor(TEXT_DELETE_BACKSPACE, nullptr), 1);
    EXPECT_EQ(TextOf(text), u"abcd");
    EXPECT_EQ(text.cursorStart, 2);
    for (int i = 2; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text.GlyphAt(i)->line, 1);
        EXPECT_NEAR(Baseline(*text.GlyphAt(i)), firstBaseline, kTolerance);
    }
    EXPECT_NEAR(X(*text.GlyphAt(2)), newLineX, kTolerance);
    EXPECT_NEAR(X(*text.GlyphAt(3)), newLineX + text.GlyphAt(2)->advance, kTolerance);
}

TEST_F(GroupTextTest, DeletingAcrossTwoNewLinesLiftsTheRest) {
    Type(text, u"a\nb\nc\nd");
    const double lineTwoBaseline = Baseline(*text.GlyphAt(2));
    text.SetCursorRange(2, 6);  // "b\nc\n"
    EXPECT_EQ(text.DeleteAtCursor(TEXT_DELETE_NONE, nullptr), 4);
    EXPECT_EQ(TextOf(text), u"a\nd");
    EXPECT_EQ(text.GlyphAt(2)->line, 2);
    EXPECT_NEAR(Baseline(*text.GlyphAt(2)), lineTwoBaseline, kTolerance);
}

TEST_F(GroupTextTest, DeletionsGoToTheUndoActionLastGlyphFirst) {
    Type(text, u"abcd");
    std::vector<uint32_t> ids;
    for (int i = 0; i < 4; ++i) ids.push_back(text.GlyphAt(i)->id);
    RecordingUndoAction action;
    text.SetCursorRange(3, 1);  // either order names the range [1, 3)
    EXPECT_EQ(text.DeleteAtCursor(TEXT_DELETE_NONE, &action), 2);
    text.SetCursor(2);
    EXPECT_EQ(text.DeleteAtCursor(TEXT_DELETE_BACKSPACE, &action), 1);
    const std::vector<std::string> expected{"delete glyph " + std::to_string(ids[2]),
                                            "delete glyph " + std::to_string(ids[1]),
                                            "delete glyph " + std::to_string(ids[3])};
    EXPECT_EQ(action.items, expected);
    // Each item noted the glyph's place in the text before it left.
    ASSERT_EQ(action.layers.size(), 3u);
    EXPECT_EQ(action.layers[0].index, 2);
    EXPECT_EQ(action.layers[1].index, 1);
    EXPECT_EQ(action.layers[2].index, 1);
    EXPECT_EQ(action.layers[0].parentId, text.id);
    // The glyphs live on in the items, out of the text.
    ASSERT_EQ(action.keptObjects.size(), 3u);
    for (const auto& kept : action.keptObjects) EXPECT_EQ(kept->parent, nullptr);
    EXPECT_EQ(TextOf(text), u"a");
}

TEST_F(GroupTextTest, DeletingAtTheEdgesRemovesNothing) {
    EXPECT_EQ(text.DeleteAtCursor(TEXT_DELETE_BACKSPACE, nullptr), 0);
    Type(text, u"ab");
    EXPECT_EQ(text.DeleteAtCursor(TEXT_DELETE_NONE, nullptr), 0);  // forward at the end
    text.SetCursor(0);
    EXPECT_EQ(text.DeleteAtCursor(TEXT_DELETE_BACKSPACE, nullptr), 0);
    EXPECT_EQ(TextOf(text), u"ab");
}

TEST_F(GroupTextTest, TypingOverASelectionReplacesIt) {
    Type(text, u"abcd");
    text.SetCursorRange(1, 3);
    Type(text, u"x");
    EXPECT_EQ(TextOf(text), u"axd");
    EXPECT_NEAR(X(*text.GlyphAt(2)), Advances(0, 2), kTolerance);
}

TEST_F(GroupTextTest, JustificationMovesShorterLinesToTheLongest) {
    Type(text, u"il\nmmmm");
    const double width1 = Advances(0, 1) + text.GlyphAt(1)->GetWidth();
    const double width2 = Advances(3, 6) + text.GlyphAt(6)->GetWidth();
    ASSERT_GT(width2, width1);
    const struct {
        int justification;
        double firstLineShift;
    } cases[] = {{TEXT_JUSTIFY_LEFT, 0},
                 {TEXT_JUSTIFY_CENTER, (width2 - width1) / 2},
                 {TEXT_JUSTIFY_RIGHT, width2 - width1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.justification);
        text.SetJustification(c.justification);
        for (int i = 0; i < text.GlyphCount(); ++i) {
            const double shift = text.GlyphAt(i)->line == 1 ? c.firstLineShift : 0.0;
            EXPECT_NEAR(text.GlyphAt(i)->justification.x, shift * kUnits, 1e-9) << i;
        }
    }
}

TEST_F(GroupTextTest, FullJustificationFillMethods) {
    Type(text, u"abcd");
    const double width = Advances(0, 3) + text.GlyphAt(3)->GetWidth();
    TEXT_JUSTIFY_FORMAT format;
    format.widthMode = TEXT_WIDTH_CUSTOM;
    format.customWidth = width + 3;
    text.SetJustification(TEXT_JUSTIFY_FULL);

    // One word: "Char and word" spreads the letters 1 apart, "word" leaves it.
    format.fillMethod = TEXT_FILL_CHAR_AND_WORD;
    text.SetJustifyFormat(format);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(text.GlyphAt(i)->distribution.x, i * kUnits, 1e-9);
    format.fillMethod = TEXT_FILL_WORD;
    text.SetJustifyFormat(format);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(text.GlyphAt(i)->distribution.x, 0) << i;

    // "char width" stretches every letter by target / width.
    const double ratio = format.customWidth / width;
    const double advance0 = text.GlyphAt(0)->advance;
    format.fillMethod = TEXT_FILL_CHAR_WIDTH;
    text.SetJustifyFormat(format);
    EXPECT_NEAR(text.GlyphAt(0)->width, ratio, 1e-9);
    EXPECT_NEAR(text.GlyphAt(0)->advance, advance0 * ratio, 1e-9);
    ExpectAllFinite();
}

TEST_F(GroupTextTest, CharSizeFillGrowsEveryLetter) {
    Type(text, u"ab");
    const double width = Advances(0, 1) + text.GlyphAt(1)->GetWidth();
    TEXT_JUSTIFY_FORMAT format;
    format.widthMode = TEXT_WIDTH_CUSTOM;
    format.customWidth = 2 * width;
    format.fillMethod = TEXT_FILL_CHAR_SIZE;
    text.SetJustifyFormat(format);
    text.SetJustification(TEXT_JUSTIFY_FULL);
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(text.GlyphAt(i)->fontSize, 2, 1e-9) << i;
}

TEST_F(GroupTextTest, LongestLineModeOverwritesTheCustomWidth) {
    Type(text, u"ab\nabcd");
    TEXT_JUSTIFY_FORMAT format;
    format.customWidth = 42;
    format.widthMode = TEXT_WIDTH_LONGEST_LINE;
    text.SetJustifyFormat(format);
    text.SetJustification(TEXT_JUSTIFY_FULL);
    EXPECT_NEAR(text.GetJustifyFormat().customWidth, text.GetLongestLineWidth(), 1e-12);
}

// Lines of a lone new line, or of a single letter, have nothing to spread
// into: every method leaves them finite.
TEST_F(GroupTextTest, FullJustificationOfDegenerateLinesStaysFinite) {
    for (int method :
         {TEXT_FILL_CHAR_AND_WORD, TEXT_FILL_WORD, TEXT_FILL_CHAR_WIDTH, TEXT_FILL_CHAR_SIZE}) {
        SCOPED_TRACE(method);
        CQZ_MivoObjectGroupText degenerate;
        Type(degenerate, u"\n\nx\nabc");
        TEXT_JUSTIFY_FORMAT format;
        format.fillMethod = method;
        degenerate.SetJustifyFormat(format);
        degenerate.SetJustification(TEXT_JUSTIFY_FULL);
        for (int i = 0; i < degenerate.GlyphCount(); ++i) {
            const CQZ_MivoObjectGlyph& glyph = *degenerate.GlyphAt(i);
            EXPECT_TRUE(std::isfinite(glyph.distribution.x) && std::isfinite(glyph.advance) &&
                        std::isfinite(glyph.width) && std::isfinite(glyph.fontSize) &&
                        std::isfinite(GlyphX(glyph)) && std::isfinite(glyph.bounds.x0))
                << i;
        }
    }
}

TEST_F(GroupTextTest, TrackingMovesTheRestOfTheLineByTheOldAdvance) {
    Type(text, u"abc");
    const double advance = text.GlyphAt(0)->advance;
    const double cx = X(*text.GlyphAt(2));
    text.SetCursorRange(0, 1);
    text.SetTracking(2, false);
    EXPECT_NEAR(text.GlyphAt(0)->advance, 2 * advance, 1e-12);
    EXPECT_NEAR(X(*text.GlyphAt(2)), cx + advance, kTolerance);
}

TEST_F(GroupTextTest, FontChangeKeepsFixedSizeModes) {
    Type(text, u"abcd");
    const std::vector<int> modes{1, 1, 2, 2};
    for (int i = 0; i < 4; ++i) {
        text.SetCursorRange(i, i + 1);
        text.SetFixMode(modes[i], false);
    }
    auto other = FontFile(testing_support::kLiberationSans);
    ASSERT_TRUE(text.SetFont(other.get(), nullptr, true));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(text.GlyphAt(i)->fixedSizeMode, modes[i]) << i;
        EXPECT_EQ(text.GlyphAt(i)->font.name.ToUtf8String(), other->name.ToUtf8String());
    }
    EXPECT_NEAR(X(*text.GlyphAt(1)), text.GlyphAt(0)->advance, kTolerance);
}

TEST_F(GroupTextTest, CursorUpAndDownFollowTheLines) {
    Type(text, u"abc\nabc");
    text.SetCursor(6);  // before the second line's "c"
    text.CursorUp(false);
    EXPECT_EQ(text.cursorStart, 2);
    text.CursorDown(false);
    EXPECT_EQ(text.cursorStart, 6);
    text.CursorDown(false);  // on the last line: to the end
    EXPECT_EQ(text.cursorStart, 7);
    text.SetCursor(1);
    text.CursorUp(false);  // on the first line: to the start
    EXPECT_EQ(text.cursorStart, 0);
}

TEST_F(GroupTextTest, PointerPlacesTheCursorBySide) {
    Type(text, u"ab");
    const BOX_2D cell = text.GlyphAt(1)->highlightBox->bounds;
    const double y = (cell.y0 + cell.y1) / 2 / kUnits;
    const struct {
        double x;
        int cursor;
    } cases[] = {{cell.x0 + (cell.x1 - cell.x0) * 0.25, 1},
                 {cell.x0 + (cell.x1 - cell.x0) * 0.75, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(text.PlaceCursorAt(c.x / kUnits, y), text.GlyphAt(1));
        EXPECT_EQ(text.cursorStart, c.cursor);
    }
    EXPECT_EQ(text.PlaceCursorAt(-5, -5), nullptr);
    EXPECT_EQ(text.cursorStart, 2);  // unchanged
}

TEST_F(GroupTextTest, CaretFollowsTheCursor) {
    Type(text, u"ab");
    text.SetCursor(1);
    const TEXT_CARET caret = text.GetCaret();
    const PATH_NODE* right = text.GlyphAt(0)->highlightBox->topRight;
    EXPECT_NEAR(caret.x0, right->x, 1e-9);
    EXPECT_NEAR(caret.x0, text.GlyphAt(0)->advance * kUnits, 1e-6);
}

TEST_F(GroupTextTest, WrapBreaksBeforeTheWordThatPassesTheWidth) {
    Type(text, u"ab cd");
    const double firstWordAndSpace = Advances(0, 3);
    text.WrapToWidth(firstWordAndSpace + text.GlyphAt(3)->advance * 0.5);
    EXPECT_EQ(TextOf(text), u"ab \ncd");
    EXPECT_EQ(text.GlyphAt(4)->line, 2);
    EXPECT_NEAR(X(*text.GlyphAt(4)), 0, kTolerance);
}

TEST_F(GroupTextTest, WrapGivesAWideWordOneLine) {
    Type(text, u"mmmm mm");
    text.WrapToWidth(text.GlyphAt(0)->advance * 1.5);  // narrower than every word
    EXPECT_EQ(TextOf(text), u"mmmm \nmm");
}

TEST_F(GroupTextTest, CopiesKeepLayoutSettingsButNotTheShownSelection) {
    Type(text, u"ab\nc");
    TEXT_JUSTIFY_FORMAT format;
    format.fillMethod = TEXT_FILL_CHAR_WIDTH;
    text.SetJustifyFormat(format);
    text.SetJustification(TEXT_JUSTIFY_RIGHT);
    text.SetLineSpacing(0.5);
    text.SelectAll();
    std::unique_ptr<CQZ_MivoObject> clone(text.Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
    auto* copy = dynamic_cast<CQZ_MivoObjectGroupText*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(TextOf(*copy), u"ab\nc");
    EXPECT_EQ(copy->justification, TEXT_JUSTIFY_RIGHT);
    EXPECT_EQ(copy->lineSpacing, 0.5);
    EXPECT_EQ(copy->justifyFormat.fillMethod, TEXT_FILL_CHAR_WIDTH);
    EXPECT_EQ(copy->selectionShown, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(GlyphY(*copy->GlyphAt(i)), GlyphY(*text.GlyphAt(i)), 1e-9) << i;
    }
}

TEST_F(GroupTextTest, ACopyNamesItselfFromItsFirstEightGlyphs) {
    // Spaces and controls become '_'; letters of any script stay.
    const struct {
        std::u16string typed;
        std::string name;
    } cases[] = {
        {u"Hello world!", "Hello_wo"},
        {u"ab\nc", "ab_c"},
        {u"!}~\x7f", "!}~_"},
        {u"Gr\u00fc\u00dfe \u00e4\u00f6\u00fc", "Gr\xC3\xBC\xC3\x9F" "e_\xC3\xA4\xC3\xB6"},
        {u"a\u00a0b\x85" u"c", "a_b_c"},
        {u"\U0001F600x", "__x"},
        {u"12345678", "12345678"},
        {u"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_MivoObjectGroupText source;
        Type(source, c.typed);
        source.name.Assign(u"Old name");
        std::unique_ptr<CQZ_MivoObject> copy(source.Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
        copy->AfterCopy();
        EXPECT_EQ(copy->name.ToUtf8String(), c.name);
        EXPECT_EQ(source.name.ToUtf8String(), "Old name");
    }
    // Other objects keep the name they were copied with.
    CQZ_MivoObjectGroup group;
    group.name.Assign(u"Group 1");
    std::unique_ptr<CQZ_MivoObject> copy(group.Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
    copy->AfterCopy();
    EXPECT_EQ(copy->name.ToUtf8String(), "Group 1");
}

TEST_F(GroupTextTest, OnlyGlyphsBecomeChildren) {
    auto* group = new CQZ_MivoObjectGroup;
    EXPECT_FALSE(text.AddChild(group));
    EXPECT_EQ(text.GlyphCount(), 0);
    delete group;
}

// A text put in within one glyph batch (as an import or a paste builds it)
// is laid out once at the close, and comes out as typing each glyph lays it
// out: every glyph, the text's boxes and the caret, for each alignment, over
// several lines, with glyphs spaced after they are put in and glyphs typed
// after the batch.
TEST_F(GroupTextTest, ATextBuiltInOneBatchEqualsItTypedGlyphByGlyph) {
    const std::u16string words = u"Cut the banner\nin two lines, then\n\nthree";
    for (const int justification :
         {TEXT_JUSTIFY_LEFT, TEXT_JUSTIFY_CENTER, TEXT_JUSTIFY_RIGHT, TEXT_JUSTIFY_FULL}) {
        SCOPED_TRACE(justification);
        CQZ_MivoObjectGroupText typed, batched;
        typed.SetJustification(justification);
        batched.SetJustification(justification);
        // Each "e" spaced wider once it is in, as the PDF importer spaces
        // glyphs to the widths the file gives.
        const auto put = [&](CQZ_MivoObjectGroupText& text) {
            for (const char16_t code : words) {
                Type(text, std::u16string(1, code));
                if (code == u'e') text.GlyphAt(text.GlyphCount() - 1)->SetFontTracking(1.5);
            }
        };
        put(typed);
        {
            TEXT_GLYPH_BATCH batch(batched);
            put(batched);
        }
        for (CQZ_MivoObjectGroupText* text : {&typed, &batched}) Type(*text, u"!");
        ASSERT_EQ(batched.GlyphCount(), typed.GlyphCount());
        for (int i = 0; i < typed.GlyphCount(); ++i) {
            SCOPED_TRACE(i);
            const CQZ_MivoObjectGlyph &a = *typed.GlyphAt(i), &b = *batched.GlyphAt(i);
            EXPECT_EQ(b.line, a.line);
            EXPECT_DOUBLE_EQ(X(b), X(a));
            EXPECT_DOUBLE_EQ(Top(b), Top(a));
            EXPECT_TRUE(SameRect(b.bounds, a.bounds));
        }
        EXPECT_TRUE(SameRect(batched.bounds, typed.bounds));
        EXPECT_TRUE(SameRect(batched.outlineBounds, typed.outlineBounds));
        EXPECT_DOUBLE_EQ(batched.storedCaret.y0, typed.storedCaret.y0);
        EXPECT_DOUBLE_EQ(batched.storedCaret.x0, typed.storedCaret.x0);
    }
}

// A long line typed glyph by glyph at its end, each keystroke laying out
// only what it changed, stands as the same line built in one batch and laid
// out once: every glyph's place and box and the text's boxes, for each
// alignment, as the first line and under a short one, with a glyph three
// times the size part way along and an "e" spaced wider after it is in.
TEST_F(GroupTextTest, ALongLineTypedAtItsEndEqualsItBuiltInOneBatch) {
    const std::u16string sample = u"Cut the banner in two, then three. ";
    std::u16string line;
    while (line.size() < 400) line += sample;
    for (const std::u16string heading : {u"", u"Title\n"}) {
        const std::u16string words = heading + line;
        for (const int justification :
             {TEXT_JUSTIFY_LEFT, TEXT_JUSTIFY_CENTER, TEXT_JUSTIFY_RIGHT}) {
            SCOPED_TRACE(justification);
            SCOPED_TRACE(heading.size());
            CQZ_MivoObjectGroupText typed, batched;
            typed.SetJustification(justification);
            batched.SetJustification(justification);
            const auto put = [&](CQZ_MivoObjectGroupText& text) {
                for (size_t i = 0; i < words.size(); ++i) {
                    CQZ_MivoObjectGlyph* glyph = NewGlyph(words[i]);
                    if (i == heading.size() + 150) {
                        ASSERT_TRUE(glyph->SetFontSize(3, false, GLYPH_SIZE_NONE));
                    }
                    ASSERT_TRUE(text.InsertTypedGlyph(glyph, nullptr, 0));
                    if (words[i] == u'e') glyph->SetFontTracking(1.5);
                }
            };
            put(typed);
            {
                TEXT_GLYPH_BATCH batch(batched);
                put(batched);
            }
            ASSERT_EQ(batched.GlyphCount(), typed.GlyphCount());
            const int lineNumber = heading.empty() ? 1 : 2;
            ASSERT_EQ(typed.GlyphAt(typed.GlyphCount() - 1)->line, lineNumber);
            for (int i = 0; i < typed.GlyphCount(); ++i) {
                SCOPED_TRACE(i);
                const CQZ_MivoObjectGlyph &a = *typed.GlyphAt(i), &b = *batched.GlyphAt(i);
                ASSERT_EQ(b.line, a.line);
                ASSERT_DOUBLE_EQ(X(b), X(a));
                ASSERT_DOUBLE_EQ(Top(b), Top(a));
                ASSERT_DOUBLE_EQ(b.justification.x, a.justification.x);
                ASSERT_TRUE(SameRect(b.bounds, a.bounds));
            }
            EXPECT_TRUE(SameRect(batched.bounds, typed.bounds));
            EXPECT_TRUE(SameRect(batched.outlineBounds, typed.outlineBounds));
            // The glyphs follow one another along the long line.
            const int start = static_cast<int>(heading.size());
            const CQZ_MivoObjectGlyph& first = *typed.GlyphAt(start);
            for (int i = start + 1; i < typed.GlyphCount(); ++i) {
                ASSERT_LT(X(*typed.GlyphAt(i - 1)), X(*typed.GlyphAt(i))) << i;
            }
            // The big glyph made the long line taller than the heading.
            if (!heading.empty()) {
                EXPECT_GT(Baseline(first) - Baseline(*typed.GlyphAt(0)),
                          2 * (first.ascent + first.descent + first.leading));
            }
        }
    }
}

}  // namespace

TEST_F(GroupTextTest, MissingFontsAreReplacedRunByRun) {
    Type(text, u"abcdef");
    const std::vector<std::u16string> names{u"Gone", u"Gone", u"Kept", u"Gone", u"Gone", u"Lost"};
    for (int i = 0; i < 6; ++i) text.GlyphAt(i)->font.name = CQZ_String(names[i]);
    auto chosen = FontFile(testing_support::kLiberationSans);
    FONT_REPLACEMENTS replacements;
    replacements.fonts[u"Gone"] = chosen.get();
    replacements.fonts[u"Lost"] = nullptr;
    text.SetCursorRange(2, 4);

    text.ApplyTextSetting(&replacements, nullptr);

    const std::u16string replaced = chosen->name.ToWString();
    const std::vector<std::u16string> expected{replaced, replaced, u"Kept",
                                               replaced, replaced, u""};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(text.GlyphAt(i)->font.name.ToWString(), expected[i]) << i;
    }
    // The replaced glyphs were laid out again with the new font's advances.
    EXPECT_NEAR(X(*text.GlyphAt(1)), text.GlyphAt(0)->advance, kTolerance);
    EXPECT_NEAR(X(*text.GlyphAt(4)), Advances(0, 4), kTolerance);
    EXPECT_EQ(text.cursorStart, 0);
    EXPECT_EQ(text.cursorEnd, 0);
}

// A reader gives glyphs of a missing font a stand-in font and keeps the
// face name they were made with; the replacement finds them by that name.
TEST_F(GroupTextTest, MissingFontsAreFoundByTheFaceNameBehindAStandIn) {
    Type(text, u"abc");
    const std::u16string standIn = text.GlyphAt(0)->font.name.ToWString();
    for (int i = 0; i < 3; ++i)
        text.GlyphAt(i)->EditGlyphFields().altName = CQZ_String(i < 2 ? u"Gone" : u"");
    auto chosen = FontFile(testing_support::kLiberationSans);
    FONT_REPLACEMENTS replacements;
    replacements.fonts[u"Gone"] = chosen.get();

    text.ApplyTextSetting(&replacements, nullptr);

    const std::u16string replaced = chosen->name.ToWString();
    ASSERT_NE(replaced, standIn);
    EXPECT_EQ(text.GlyphAt(0)->font.name.ToWString(), replaced);
    EXPECT_EQ(text.GlyphAt(1)->font.name.ToWString(), replaced);
    EXPECT_EQ(text.GlyphAt(2)->font.name.ToWString(), standIn);
}

TEST_F(GroupTextTest, FontReplacementWithoutAMatchKeepsTheCursor) {
    Type(text, u"ab");
    FONT_REPLACEMENTS replacements;
    replacements.fonts[u"Elsewhere"] = nullptr;
    text.SetCursorRange(0, 2);
    text.ApplyTextSetting(&replacements, nullptr);
    text.ApplyTextSetting(nullptr, nullptr);
    EXPECT_EQ(text.cursorStart, 0);
    EXPECT_EQ(text.cursorEnd, 2);
    EXPECT_FALSE(text.GlyphAt(0)->font.name.IsEmpty());
}

TEST_F(GroupTextTest, ColoursAndCutTypeReachTheTextAndEveryGlyph) {
    Type(text, u"ab");
    CQZ_Color colour = text.FillColor();
    colour.SetRgb(0.25, 0.5, 0.75);
    struct Case {
        const char* name;
        void (CQZ_MivoObject::*set)(const CQZ_Color&);
        int (CQZ_MivoObject::*get)(CQZ_Color&);
        const CQZ_Color& (*stored)(const CQZ_MivoObject&);
    };
    const Case cases[] = {
        {"fill", &CQZ_MivoObject::SetFillColor, &CQZ_MivoObject::GetFillColor,
         [](const CQZ_MivoObject& o) -> const CQZ_Color& { return o.FillColor(); }},
        {"stroke", &CQZ_MivoObject::SetStrokeColor, &CQZ_MivoObject::GetStrokeColor,
         [](const CQZ_MivoObject& o) -> const CQZ_Color& { return o.StrokeColor(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (text.*c.set)(colour);
        EXPECT_TRUE(c.stored(text).IsEqual(colour));
        CQZ_Color answer = text.FillColor();
        EXPECT_EQ((text.*c.get)(answer), QUERY_UNIFORM);
        EXPECT_TRUE(answer.IsEqual(colour));
        for (int i = 0; i < 2; ++i) EXPECT_TRUE(c.stored(*text.GlyphAt(i)).IsEqual(colour)) << i;
        // The answer is read from the glyphs, not from the text's own value.
        CQZ_Color other = colour;
        other.SetRgb(1, 0, 0);
        (text.GlyphAt(1)->*c.set)(other);
        EXPECT_EQ((text.*c.get)(answer), QUERY_MIXED);
    }
    text.SetCutDrawType(1);
    EXPECT_EQ(text.cutDrawType, 1);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(text.GlyphAt(i)->cutDrawType, 1) << i;
}

TEST_F(GroupTextTest, StyleAndShadowTypeAreTheFirstGlyphs) {
    int answer = -1;
    EXPECT_EQ(text.GetStyle(answer), QUERY_EMPTY);
    EXPECT_EQ(text.GetShadowType(answer), QUERY_EMPTY);
    Type(text, u"ab");
    text.GlyphAt(0)->style = 2;
    text.GlyphAt(1)->style = 0;
    text.GlyphAt(0)->shadowType = 0;
    text.GlyphAt(1)->shadowType = 2;
    EXPECT_EQ(text.GetStyle(answer), QUERY_UNIFORM);
    EXPECT_EQ(answer, 2);
    EXPECT_EQ(text.GetShadowType(answer), QUERY_UNIFORM);
    EXPECT_EQ(answer, 0);
}

class TextTransformTest : public GroupTextTest {
protected:
    void SetUp() override {
        Type(text, u"ab");
        text.GlyphAt(0)->EditRare().gradient = std::make_unique<CQZ_MivoGradient>();
        gradient().SetEndPoints(0, 0, 1, 0);
        shift.Translate(10, 5);
    }
    CQZ_MivoGradient& gradient() { return *text.GlyphAt(0)->Rare().gradient; }
    static void ExpectPoint(const POINT_2D& point, double x, double y) {
        EXPECT_NEAR(point.x, x, kTolerance);
        EXPECT_NEAR(point.y, y, kTolerance);
    }
    MATRIX_3X3 shift = MATRIX_3X3::Identity();
};

TEST_F(TextTransformTest, GlyphGradientsFollowShownAndCommittedChanges) {
    const POINT_2D start = gradient().geometry.applied.start;
    text.ApplyTransform(shift, TRANSFORM_NONE);
    ExpectPoint(gradient().geometry.drawn.start, start.x + 10, start.y + 5);
    ExpectPoint(gradient().geometry.applied.start, start.x, start.y);
    text.ApplyTransform(shift, TRANSFORM_COMMIT);
    ExpectPoint(gradient().geometry.applied.start, start.x + 10, start.y + 5);
    EXPECT_NEAR(text.transform.Get().m[2][0], 10, kTolerance);
}

TEST_F(TextTransformTest, TransformLeavesGlyphsAndSettlesTheirGradients) {
    const POINT_2D start = gradient().geometry.applied.start;
    const BOX_2D before = text.GlyphAt(1)->bounds;
    text.ApplyTransform(shift, TRANSFORM_NONE);  // shown, not committed
    text.Transform(shift, TRANSFORM_NONE);
    EXPECT_NEAR(text.transform.Get().m[2][0], 10, kTolerance);
    EXPECT_NEAR(text.GlyphAt(1)->bounds.x0, before.x0 + 10, 1e-6);  // as last shown
    // The shown gradient geometry is now its resting one with no transform.
    ExpectPoint(gradient().geometry.applied.start, start.x + 10, start.y + 5);
    EXPECT_TRUE(IsIdentityMatrix(gradient().transform));
}

TEST_F(TextTransformTest, RestoringTheStateUndoesACommittedChange) {
    const POINT_2D start = gradient().geometry.applied.start;
    const BOX_2D before = text.GlyphAt(1)->bounds;
    text.SaveTransformState();
    text.ApplyTransform(shift, TRANSFORM_COMMIT);
    EXPECT_NEAR(text.GlyphAt(1)->bounds.x0, before.x0 + 10, 1e-6);

    text.RestoreTransformState();
    EXPECT_TRUE(IsIdentityMatrix(text.transform));
    ExpectPoint(gradient().geometry.applied.start, start.x, start.y);
    EXPECT_NEAR(text.GlyphAt(1)->bounds.x0, before.x0, 1e-6);
    EXPECT_NEAR(text.GlyphAt(1)->bounds.y1, before.y1, 1e-6);
}

TEST_F(TextTransformTest, BakingIntoTheFrameLeavesTheGlyphsAlone) {
    const MATRIX_3X3 glyphTransform = text.GlyphAt(1)->transform;
    text.BakeTransform(shift, BAKE_INTO_TEXT_FRAME);
    EXPECT_NEAR(text.transform.Get().m[2][0], 10, kTolerance);
    EXPECT_NEAR(text.transform.Get().m[2][1], 5, kTolerance);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            EXPECT_EQ(text.GlyphAt(1)->transform.Get().m[row][col], glyphTransform.m[row][col]);
        }
    }
}

class TextSvgTest : public GroupTextTest {
protected:
    service_fakes::FakeSvgFactory factory;
    ScopedModelServices scoped{&MODEL_SERVICES::svgElementFactory, &factory};
    service_fakes::FakeSvgGroup writer, collector;
};

TEST_F(TextSvgTest, GlyphOutlinesGoIntoOneGroup) {
    Type(text, u"ab");
    CQZ_Color colour = text.FillColor();
    colour.SetRgb(1, 0, 0);
    text.SetFillColor(colour);
    ASSERT_TRUE(text.ExportSvgStyle(&writer, &collector, 0));
    EXPECT_TRUE(writer.elements.empty());
    ASSERT_EQ(collector.elements.size(), 1u);
    const auto& group = static_cast<const service_fakes::FakeSvgGroup&>(*collector.elements[0]);
    std::size_t pathCount = 0;
    for (int i = 0; i < 2; ++i) pathCount += text.GlyphAt(i)->outline.paths.size();
    ASSERT_EQ(group.elements.size(), pathCount);
    for (const auto& element : group.elements) {
        EXPECT_EQ(service_fakes::AsPath(element).FillText(), "#ff0000");
    }
    // The paths stand where the glyphs are shown, in pixels at 96 to the inch.
    const PATH_NODE& first = *text.GlyphAt(0)->outline.paths[0]->nodes[0];
    const std::string& data = service_fakes::AsPath(group.elements[0]).data;
    EXPECT_EQ(data.rfind("M ", 0), 0u) << data;
    EXPECT_NEAR(platform::ParseDoubleC(data.substr(2)), first.x, 1e-9);
}

TEST_F(TextSvgTest, WithoutACollectorTheWriterTakesTheGroup) {
    Type(text, u"a");
    ASSERT_TRUE(text.ExportSvgStyle(&writer, nullptr, 0));
    EXPECT_EQ(writer.elements.size(), 1u);
}

TEST_F(TextSvgTest, AWeldedTextExportsNothingWithOptionFlags) {
    Type(text, u"a");
    text.weld = true;
    ASSERT_TRUE(text.ExportSvgStyle(&writer, &collector, 1));
    EXPECT_TRUE(collector.elements.empty());
    ASSERT_TRUE(text.ExportSvgStyle(&writer, &collector, 0));
    EXPECT_EQ(collector.elements.size(), 1u);
}
