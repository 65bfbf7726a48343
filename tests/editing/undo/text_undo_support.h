#pragma once
// The undo tests of texts: glyphs loaded from a font file and typed into the
// page as the text tool types them, each typing run one undo action.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/text/font_info.h"
#include "model/text/glyph.h"
#include "model/text/glyph_loading.h"
#include "model/text/group_text.h"
#include "support/file_path_of.h"
#include "support/installed_fonts.h"
#include "tests/editing/undo/undo_test_support.h"

namespace undo_test {

class TextUndoTest : public UndoTest {
protected:
    TextUndoTest() {
        EXPECT_TRUE(font.LoadFromFile(testing_support::PathOf(testing_support::kDejaVuSans)));
        Manager().SetActionLimit(50);  // every step of a test stays undoable
    }

    CQZ_MivoObjectGlyph* NewGlyph(char16_t code) {
        GLYPH_LOAD_REQUEST request;
        request.code = code;
        request.font = &font;
        auto glyph = std::make_unique<CQZ_MivoObjectGlyph>();
        EXPECT_TRUE(LoadGlyphOutline(*glyph, request)) << char(code);
        return glyph.release();
    }

    // Types the characters as the page's typing does, all in one action:
    // into the selected text, or into a new one when none is selected.
    void Type(const std::u16string& characters) {
        Edit("Typing", UNDO_EDIT_ITEMS, [&](CQZ_UndoAction_Mivo& action) {
            for (char16_t code : characters) {
                ASSERT_TRUE(Page()->AddObject(NewGlyph(code), ADD_OBJECT_NONE, &action));
            }
        });
    }

    CQZ_MivoObjectGroupText* TextAt(std::size_t index) {
        if (Page()->root->children.size() <= index) return nullptr;
        return dynamic_cast<CQZ_MivoObjectGroupText*>(Page()->root->children[index]);
    }

    static std::string Characters(CQZ_MivoObjectGroupText* text) {
        std::u16string out;
        if (text != nullptr) text->GetText(out, 0, false);
        return std::string(out.begin(), out.end());
    }

    FONT_INFO font;
};

}  // namespace undo_test
