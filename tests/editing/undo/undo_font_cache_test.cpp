// Glyphs read back from the undo files find their fonts again by name in
// the fonts the undo manager was given.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/text/font_cache.h"
#include "model/text/font_list.h"
#include "tests/editing/undo/text_undo_support.h"

namespace undo_test {
namespace {

class UndoFontCacheTest : public TextUndoTest {
protected:
    // The font name of every glyph of the page, in order; "?" for a glyph
    // whose font record lost its face.
    std::vector<std::string> GlyphFonts() {
        std::vector<std::string> names;
        for (CQZ_MivoObject* object : Page()->root->children) {
            for (CQZ_MivoObject* member : object->children) {
                auto* glyph = dynamic_cast<CQZ_MivoObjectGlyph*>(member);
                if (glyph == nullptr) continue;
                names.push_back(glyph->font.name.IsEmpty() ? "?" : glyph->font.name.ToUtf8String());
            }
        }
        return names;
    }
};

TEST_F(UndoFontCacheTest, GlyphFontRecordSurvivesUndoAndRedo) {
    ASSERT_FALSE(font.name.IsEmpty());
    FONT_CACHE fonts;
    fonts.allFonts.push_back(CopyOfFont(font));
    Manager().SetFontCache(&fonts);
    const std::string name = font.name.ToUtf8String();

    struct Case {
        const char* name;
        std::function<void()> edit;
        std::vector<std::string> before;  // after the undo
        std::vector<std::string> after;   // after the redo
    };
    const std::vector<Case> cases = {
        // Items: the redo reads the typed glyph back from the items file.
        {"typing", [&] { Type(u"B"); }, {name}, {name, name}},
        // A page snapshot: undo and redo read every glyph of the page back.
        {"page snapshot",
         [&] {
             Edit("Rename", UNDO_EDIT_SNAPSHOT,
                  [&](CQZ_UndoAction_Mivo&) { TextAt(0)->name.Assign(u"renamed"); });
         },
         {name, name},
         {name, name}},
    };
    Type(u"A");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.edit();
        ASSERT_TRUE(Manager().Undo());
        EXPECT_EQ(GlyphFonts(), c.before);
        ASSERT_TRUE(Manager().Redo());
        EXPECT_EQ(GlyphFonts(), c.after);
        // The glyph takes the whole record, its file included.
        for (CQZ_MivoObject* member : TextAt(0)->children) {
            auto* glyph = dynamic_cast<CQZ_MivoObjectGlyph*>(member);
            ASSERT_NE(glyph, nullptr);
            EXPECT_EQ(glyph->font.filePath.GetPath(), font.filePath.GetPath());
        }
    }
}

}  // namespace
}  // namespace undo_test
