// Breaking texts apart: each part is a text of its own in a "<Text Folder>"
// (in front of the layer's objects for a straight or vertical text, which
// stays emptied; in the place of an arch text or a text on a path), and
// every glyph that is kept stays where it was shown on the page, also in a
// turned and moved text.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/group/group_folder.h"
#include "model/group/group_path.h"
#include "model/kinds/shape.h"
#include "model/object/object_matrix.h"
#include "model/text/group_text_arch.h"
#include "model/text/group_text_path.h"
#include "model/text/group_text_vertical.h"
#include "model/text/text_split.h"
#include "text_test_support.h"

namespace text_tests {
namespace {

// Splits texts held by one layer folder and compares each glyph's box from before the call with
// its box afterwards. A straight or vertical text is checked glyph by glyph through the glyph's
// address, because the parts take over the same glyph objects. Arch and path texts are checked by
// the order of their inked boxes instead. The cases of a table share the layer, so each of them
// empties it before building its own objects.
class TextSplitTest : public TextTest {
protected:
    // A text typed into the layer, after a shape that stays in front of it.
    CQZ_MivoObjectGroupText* MakeText(const std::u16string& characters, bool vertical) {
        // Index 0 puts the text behind whatever the layer already holds, since later children lie
        // in front. A non-fatal check is used because gtest's ASSERT macros cannot stand in a
        // function that returns a value.
        CQZ_MivoObjectGroupText* text =
            vertical ? new CQZ_MivoObjectGroupTextVertical : new CQZ_MivoObjectGroupText;
        EXPECT_TRUE(layer.InsertChild(text, 0));
        Type(*text, characters);
        return text;
    }
    // Keyed by address, so a glyph can be found again whichever part and index it ends up at. The
    // boxes are copies and keep the old positions when the glyphs are laid out anew.
    static std::map<CQZ_MivoObjectGlyph*, BOX_2D> ShownBoxes(CQZ_MivoObjectGroupText& text) {
        std::map<CQZ_MivoObjectGlyph*, BOX_2D> boxes;
        for (int i = 0; i < text.GlyphCount(); ++i)
            boxes[text.GlyphAt(i)] = text.GlyphAt(i)->GetBounds();
        return boxes;
    }

    CQZ_MivoObjectGroupFolder layer;
};

TEST_F(TextSplitTest, EachModeMakesItsPartsAndKeepsEveryGlyphInPlace) {
    struct CASE {
        const char* name;
        std::u16string characters;
        TEXT_SPLIT_FLAGS mode;
        bool vertical;
        bool turned;  // the text is rotated and moved before the split
        // The expected text of each part, in the order of the folder's children.
        std::vector<std::u16string> parts;
    };
    // Blanks between letters or words end up in no part: "ab  cd e" has eight characters but its
    // three parts hold five. Splitting by lines drops only the line break, so "ab c" keeps its
    // inner blank.
    const CASE cases[] = {
        {"letters", u"abc", TEXT_SPLIT_LETTERS, false, false, {u"a", u"b", u"c"}},
        {"letters without the blank",
         u"ab c",
         TEXT_SPLIT_LETTERS,
         false,
         false,
         {u"a", u"b", u"c"}},
        {"letters of a turned text", u"Tw o", TEXT_SPLIT_LETTERS, false, true, {u"T", u"w", u"o"}},
        {"words", u"ab  cd e", TEXT_SPLIT_WORDS, false, false, {u"ab", u"cd", u"e"}},
        {"lines", u"ab c\nde", TEXT_SPLIT_LINES, false, true, {u"ab c", u"de"}},
        {"whole", u"ab c", TEXT_SPLIT_WHOLE, false, false, {u"ab c"}},
        {"vertical letters", u"xyz", TEXT_SPLIT_LETTERS, true, true, {u"x", u"y", u"z"}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the objects of the previous case would still be there and the count of
        // three children below would fail.
        layer.ReleaseChildren(true);
        auto* front = new CQZ_MivoObjectGroupFolder;
        ASSERT_TRUE(layer.AddChild(front));
        CQZ_MivoObjectGroupText* text = MakeText(c.characters, c.vertical);
        if (c.turned) {
            MATRIX_3X3 turn = MATRIX_3X3::Identity();
            turn.Rotate(30.0);
            // The turn applies first and the move second, so the offset of 150, -40 is not itself
            // rotated.
            text->Transform(MatrixProduct(turn, TranslationMatrix(150.0, -40.0)), TRANSFORM_COMMIT);
            text->ShowGlyphs();
        }
        // Taken before the split, because the text has no glyphs left to ask afterwards.
        const std::map<CQZ_MivoObjectGlyph*, BOX_2D> before = ShownBoxes(*text);
        const int kind = text->textKind;

        const std::vector<CQZ_MivoObject*> folders = SplitTexts({text}, c.mode);

        ASSERT_EQ(folders.size(), 1u);
        ASSERT_EQ(layer.children.size(), 3u);
        EXPECT_EQ(layer.children[0], text);  // emptied, where it was
        EXPECT_EQ(text->GlyphCount(), 0);
        EXPECT_EQ(layer.children[1], front);
        EXPECT_EQ(layer.children[2], folders[0]);  // in front of the other objects
        EXPECT_EQ(folders[0]->name.ToUtf8String(), "<Text Folder>");
        ASSERT_EQ(folders[0]->children.size(), c.parts.size());
        for (std::size_t p = 0; p < c.parts.size(); ++p) {
            auto* part = dynamic_cast<CQZ_MivoObjectGroupText*>(folders[0]->children[p]);
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(part->textKind, kind);
            // Catches a lost or misplaced character; the loop below sees only the glyphs that did
            // arrive.
            EXPECT_EQ(TextOf(*part), c.parts[p]);
            for (int g = 0; g < part->GlyphCount(); ++g) {
                CQZ_MivoObjectGlyph* glyph = part->GlyphAt(g);
                // Fatal, because the lookup with at() below would throw for a glyph that the text
                // did not have.
                ASSERT_EQ(before.count(glyph), 1u) << "a glyph of the text is reused";
                // Bounds of turned outlines are measured on flattened curves:
                // a hundredth of a unit (about 0.0001 inch) apart at most.
                const double tolerance = c.turned ? 0.01 : 1e-6;
                const BOX_2D was = before.at(glyph);
                const BOX_2D& now = glyph->GetBounds();
                EXPECT_NEAR(now.x0, was.x0, tolerance);
                EXPECT_NEAR(now.y0, was.y0, tolerance);
                EXPECT_NEAR(now.x1, was.x1, tolerance);
                EXPECT_NEAR(now.y1, was.y1, tolerance);
            }
        }
    }
}

// The shown boxes of the texts' glyphs other than white space, in order.
std::vector<BOX_2D> InkBoxes(const std::vector<CQZ_MivoObjectGroupText*>& texts) {
    // Codes up to 32, the blank and the line break among them, are left out because a split may
    // drop them and shift the indices. "ab cd" gives four boxes both whole and as the parts "ab"
    // and "cd", so the two lists compare index by index.
    std::vector<BOX_2D> boxes;
    for (CQZ_MivoObjectGroupText* text : texts) {
        for (int i = 0; i < text->GlyphCount(); ++i) {
            if (text->GlyphAt(i)->code > 32) boxes.push_back(text->GlyphAt(i)->GetBounds());
        }
    }
    return boxes;
}

// The text of each part: itself, or the text of a group path.
std::vector<CQZ_MivoObjectGroupText*> PartTexts(CQZ_MivoObject* folder) {
    std::vector<CQZ_MivoObjectGroupText*> texts;
    for (CQZ_MivoObject* part : folder->children) {
        // Starts as the part itself and is replaced only when the part is a group path, where
        // FindPair sets it to the text of the pair.
        CQZ_MivoObject *text = part, *pathGiver = nullptr;
        if (auto* pair = dynamic_cast<CQZ_MivoObjectGroupPath*>(part)) {
            EXPECT_TRUE(pair->FindPair(text, pathGiver));
        }
        texts.push_back(dynamic_cast<CQZ_MivoObjectGroupText*>(text));
        EXPECT_NE(texts.back(), nullptr);
    }
    return texts;
}

TEST_F(TextSplitTest, ArchTextsAndTextsOnAPathKeepTheirGlyphsOnTheCurve) {
    struct CASE {
        const char* name;
        // Values below 2 build an arch text and the others a path text; the set-up and the kind
        // check both rely on this split.
        int kind;  // 0 outer arch, 1 inner arch, 2 on a line, 3 on a turned line
        TEXT_SPLIT_FLAGS mode;
        std::vector<std::u16string> parts;  // empty: nothing is split
    };
    const CASE cases[] = {
        {"outer arch by letters", 0, TEXT_SPLIT_LETTERS, {u"a", u"b", u"c", u"d"}},
        {"inner arch by words", 1, TEXT_SPLIT_WORDS, {u"ab", u"cd"}},
        {"arch by lines", 0, TEXT_SPLIT_LINES, {}},
        {"path by letters", 2, TEXT_SPLIT_LETTERS, {u"a", u"b", u"c", u"d"}},
        {"turned path by words", 3, TEXT_SPLIT_WORDS, {u"ab", u"cd"}},
        {"path by lines", 2, TEXT_SPLIT_LINES, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        layer.ReleaseChildren(true);
        CQZ_MivoObjectGroupText* text = nullptr;
        // What the layer holds and SplitTexts is given: the arch text itself, or the pair around a
        // path text.
        CQZ_MivoObject* listed = nullptr;
        if (c.kind < 2) {
            text = new CQZ_MivoObjectGroupTextArch(
                2.0, c.kind == 0 ? TEXT_ARCH_OUTER_BOTTOM : TEXT_ARCH_INNER_BOTTOM);
            ASSERT_TRUE(layer.AddChild(text));
            static_cast<CQZ_MivoObjectGroupTextArch*>(text)->SetArchAngle(20.0, true);
            listed = text;
        } else {
            auto* line = new BEZIER_PATH;
            line->MoveTo(100, 50);
            // Kind 2 runs level for 2000 units; kind 3 rises 850 over 1400, about 1638 units long.
            line->LineTo(c.kind == 3 ? 1500 : 2100, c.kind == 3 ? 900 : 50);
            auto* shape = new CQZ_MivoObjectShape;
            shape->outline.AddPath(line);
            ASSERT_TRUE(shape->MakePathObject(false));
            auto* pathText = new CQZ_MivoObjectGroupTextPath;
            auto* pair = new CQZ_MivoObjectGroupPath;
            ASSERT_TRUE(pair->AddChild(shape));
            ASSERT_TRUE(pair->AddChild(pathText));
            // The link is needed in both directions. The shape keeps the path object, and the text
            // only borrows the pointer to it.
            shape->Rare().pathObject->textObject = pathText;
            pathText->EditRare().pathPartner = shape->Rare().pathObject.get();
            ASSERT_TRUE(layer.AddChild(pair));
            text = pathText;
            listed = pair;
        }
        Type(*text, u"ab cd");
        if (c.kind >= 2) {
            // Set before the boxes are recorded, so that they already include its effect.
            ASSERT_TRUE(text->SetStartLength(30.0));
        }
        const std::vector<BOX_2D> before = InkBoxes({text});

        const std::vector<CQZ_MivoObject*> folders = SplitTexts({listed}, c.mode);

        // A mode that yields no parts must return no folder and leave the original object as the
        // layer's only child.
        if (c.parts.empty()) {
            EXPECT_TRUE(folders.empty());
            ASSERT_EQ(layer.children.size(), 1u);
            EXPECT_EQ(layer.children[0], listed);
            continue;
        }
        ASSERT_EQ(folders.size(), 1u);
        // The folder has taken the place of the listed object, unlike a straight text, which stays
        // behind emptied.
        ASSERT_EQ(layer.children.size(), 1u);
        EXPECT_EQ(layer.children[0], folders[0]);
        const std::vector<CQZ_MivoObjectGroupText*> texts = PartTexts(folders[0]);
        ASSERT_EQ(texts.size(), c.parts.size());
        for (std::size_t p = 0; p < texts.size(); ++p) {
            EXPECT_EQ(TextOf(*texts[p]), c.parts[p]);
            EXPECT_EQ(texts[p]->textKind, c.kind < 2 ? TEXT_KIND_ARCH : TEXT_KIND_PATH);
        }
        const std::vector<BOX_2D> after = InkBoxes(texts);
        // Fatal, since the loop indexes both lists with the same i.
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(after[i].x0, before[i].x0, 0.01);
            EXPECT_NEAR(after[i].y0, before[i].y0, 0.01);
            EXPECT_NEAR(after[i].x1, before[i].x1, 0.01);
            EXPECT_NEAR(after[i].y1, before[i].y1, 0.01);
        }
    }
}

TEST_F(TextSplitTest, TypingGoesOnAfterTheGlyphOfAPart) {
    CQZ_MivoObjectGroupText* text = MakeText(u"ab", false);
    const std::vector<CQZ_MivoObject*> folders = SplitTexts({text}, TEXT_SPLIT_LETTERS);
    ASSERT_EQ(folders.size(), 1u);
    auto* second = dynamic_cast<CQZ_MivoObjectGroupText*>(folders[0]->children[1]);
    ASSERT_NE(second, nullptr);
    // A copy, because typing lays the part out again.
    const BOX_2D b = second->GlyphAt(0)->GetBounds();
    // The cursor counts positions between glyphs, so the glyph count, here 1, is the place after
    // the b.
    second->SetCursor(second->GlyphCount());
    Type(*second, u"c");
    EXPECT_EQ(TextOf(*second), u"bc");
    // The b stays; the c follows it on the same line.
    EXPECT_NEAR(second->GlyphAt(0)->GetBounds().x0, b.x0, 1e-6);
    const BOX_2D c = second->GlyphAt(1)->GetBounds();
    // The c must start right of the b's left edge and less than one b-width past its right edge:
    // for a b from 10 to 20, between 10 and 30. The two y checks ask that the boxes overlap in
    // height.
    EXPECT_GT(c.x0, b.x0);
    EXPECT_LT(c.x0, b.x1 + (b.x1 - b.x0));
    EXPECT_LT(c.y0, b.y1);
    EXPECT_GT(c.y1, b.y0);
}

// Five entries that give no part, passed in one call: only blanks, no glyphs, no parent to take a
// folder, not a text, and null.
TEST_F(TextSplitTest, WhatCannotBeSplitStaysAsItWas) {
    CQZ_MivoObjectGroupText* blanks = MakeText(u"  ", false);
    auto* empty = new CQZ_MivoObjectGroupText;
    ASSERT_TRUE(layer.AddChild(empty));
    CQZ_MivoObjectGroupText loose;  // in no parent
    Type(loose, u"ab");
    auto* shape = new CQZ_MivoObjectGroupFolder;
    ASSERT_TRUE(layer.AddChild(shape));

    EXPECT_TRUE(
        SplitTexts({blanks, empty, &loose, shape, nullptr}, TEXT_SPLIT_LETTERS).empty());
    // Still the three objects added above, so no empty folder was left in the layer.
    ASSERT_EQ(layer.children.size(), 3u);
    EXPECT_EQ(layer.children[0], blanks);
    EXPECT_EQ(TextOf(*blanks), u"  ");
    EXPECT_EQ(TextOf(loose), u"ab");
}

}  // namespace
}  // namespace text_tests
