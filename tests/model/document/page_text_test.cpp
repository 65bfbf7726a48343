// Typing glyphs into a page.
#include <gtest/gtest.h>

#include <memory>

#include "model/document/data_list.h"
#include "model/group/group_path.h"
#include "model/kinds/shape.h"
#include "model/text/glyph_test_support.h"
#include "model/text/group_text_path.h"
#include "page_test_support.h"
#include "support/installed_fonts.h"

using service_fakes::RecordingUndoAction;
using namespace page_test;

namespace {

// Adds glyph loading from one font file to the page fixture. The tests type by passing new glyphs
// to AddObject, and the page decides which text they join.
class PageTextTest : public PageTest {
protected:
    void TearDown() override {
        PageTest::TearDown();
        // The face cache is shared by the whole process, so faces loaded in one test would still
        // be there in the next.
        GlobalFontFaceCache().Clear();
    }
    CQZ_MivoObjectGlyph* NewGlyph(char16_t code, std::int32_t kind = GLYPH_TYPE_HORIZONTAL) {
        GLYPH_LOAD_REQUEST request;
        request.glyphType = kind;
        // The raw pointer carries ownership: the page takes the glyph when AddObject succeeds, and
        // a refused glyph stays with the caller.
        return glyph_tests::LoadGlyph(*font, code, request).release();
    }
    std::unique_ptr<FONT_INFO> font = glyph_tests::FontFile(testing_support::kDejaVuSans);
};

TEST_F(PageTextTest, FirstGlyphMakesASelectedTextAtTheInsertionPoint) {
    document.textInsertX = 2.0;
    document.textInsertY = 3.0;
    RecordingUndoAction action;
    CQZ_MivoObjectGlyph* first = NewGlyph(u'H');
    ASSERT_TRUE(page->AddObject(first, ADD_OBJECT_NONE, &action));
    ASSERT_EQ(Root().children.size(), 1u);
    auto* text = dynamic_cast<CQZ_MivoObjectGroupText*>(Root().children[0]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(first->parent, text);
    EXPECT_EQ(Selection().GetObjects(), (Objects{text}));
    // The insertion point is in inches and the transform in units, so 2.0 becomes 192 across and
    // 3.0 becomes 288 down.
    EXPECT_DOUBLE_EQ(text->transform.Get().m[2][0], 2.0 * 96);
    EXPECT_DOUBLE_EQ(text->transform.Get().m[2][1], 3.0 * 96);
    CQZ_MivoObjectGlyph* second = NewGlyph(u'i');
    // The text made by the first glyph is selected, which is how the second one finds it instead
    // of starting another text. The name follows the typed characters.
    ASSERT_TRUE(page->AddObject(second, ADD_OBJECT_NONE, &action));
    EXPECT_EQ(text->GlyphCount(), 2);
    EXPECT_EQ(text->name.ToUtf8String(), "Hi");
    // The first glyph is recorded as a whole new layer, the second as a glyph within it. Recording
    // the first glyph separately would list the same addition twice.
    const std::vector<std::string> items{"add layer " + std::to_string(text->id),
                                         "add glyph " + std::to_string(second->id)};
    EXPECT_EQ(action.items, items);
    // The glyphs show the text's placement.
    EXPECT_NEAR(second->bounds.x0, 2.0 * 96 + first->advance * 96 + second->emBox.xMin, 1e-6);
}

TEST_F(PageTextTest, ATextUsesTheInsertionPointOfItsOwnDocument) {
    // Another document is the current one: the text's own document gives the
    // caret's start and takes the insertion point's moves; the current one is
    // left alone.
    CQZ_MivoDataList* list = CQZ_MivoDataList::Create();
    ASSERT_NE(list, nullptr);
    PROJECT_DOCUMENT current;
    current.textInsertX = 5.0;
    current.textInsertY = 6.0;
    list->currentDocument = &current;
    document.textInsertX = 2.0;
    document.textInsertY = 3.0;
    ASSERT_TRUE(page->AddObject(NewGlyph(u'H'), ADD_OBJECT_NONE, nullptr));
    auto* text = dynamic_cast<CQZ_MivoObjectGroupText*>(Root().children[0]);
    ASSERT_NE(text, nullptr);
    // This is 192 from the text's own document; the current document would have given 480.
    EXPECT_DOUBLE_EQ(text->storedCaret.x0, 2.0 * 96);
    CQZ_MivoObjectGlyph* placed = NewGlyph(u'i');
    ASSERT_TRUE(text->InsertGlyph(placed));
    // The caret still stood at 2.0 after the first glyph, so the insertion point moves by the
    // advance of `i` alone.
    EXPECT_DOUBLE_EQ(document.textInsertX, 2.0 + placed->advance);
    EXPECT_DOUBLE_EQ(document.textInsertY, 3.0);
    EXPECT_EQ(current.textInsertX, 5.0);
    EXPECT_EQ(current.textInsertY, 6.0);
    // The current document is a local of this test, so the list lets go of it before the lists are
    // destroyed.
    list->currentDocument = nullptr;
    DestroyDataLists();
}

TEST_F(PageTextTest, TextOnAPathNeedsOneSelectedPath) {
    CQZ_MivoObjectGlyph* glyph = NewGlyph(u'a', GLYPH_TYPE_PATH);
    // The refusal leaves the glyph unowned and unchanged, so the same one can be added again
    // below.
    EXPECT_FALSE(page->AddObject(glyph, ADD_OBJECT_NONE, nullptr));  // nothing selected
    EXPECT_TRUE(Root().children.empty());

    auto* line = new BEZIER_PATH;
    line->MoveTo(0, 0);
    line->LineTo(500, 0);
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddPath(line);
    AddLayers(shape);
    Selection().Add(shape, false, false);
    RecordingUndoAction action;
    ASSERT_TRUE(page->AddObject(glyph, ADD_OBJECT_NONE, &action));
    // Still one layer: the selected shape has moved from the root into the new group path, beside
    // the text.
    ASSERT_EQ(Root().children.size(), 1u);
    auto* groupPath = dynamic_cast<CQZ_MivoObjectGroupPath*>(Root().children[0]);
    ASSERT_NE(groupPath, nullptr);
    CQZ_MivoObject *text = nullptr, *pathGiver = nullptr;
    ASSERT_TRUE(groupPath->FindPair(text, pathGiver));
    EXPECT_EQ(pathGiver, shape);
    EXPECT_EQ(glyph->parent, text);
    // The link runs both ways: the group finds the pair, and the shape itself points at the text
    // that follows it.
    EXPECT_EQ(shape->Rare().pathObject->textObject, text);
    // The new text is what the first glyph added, not the group path that
    // also holds the user's shape.
    EXPECT_EQ(action.items, (std::vector<std::string>{"add layer " + std::to_string(text->id)}));
    // Further glyphs go to the text of the selected group path.
    ASSERT_TRUE(page->AddObject(NewGlyph(u'b', GLYPH_TYPE_PATH), ADD_OBJECT_NONE, nullptr));
    EXPECT_EQ(text->children.size(), 2u);
}

}  // namespace
