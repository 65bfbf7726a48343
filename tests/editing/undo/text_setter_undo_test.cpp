// Every text setter of the selection on every kind of text, undone and
// redone through the undo files: the document the project writer saves
// after the undo is the one before the edit, after the redo the one after.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "editing/selection/selection_set.h"
#include "model/group/group_path.h"
#include "model/kinds/shape.h"
#include "model/text/font_cache.h"
#include "model/text/font_list.h"
#include "projectfile/choice/mesk_choice.h"
#include "projectfile/v456/mesk_v456.h"
#include "support/temp_dir.h"
#include "tests/editing/undo/text_undo_support.h"
#include "tests/projectfile/v456/saved_text.h"

namespace undo_test {
namespace {

using saved_text::WithoutDrawnNumbers;

class TextSetterUndoTest : public TextUndoTest {
protected:
    TextSetterUndoTest() {
        InstallMeskV456Factory();  // the project files by extension, as the program has them
        EXPECT_TRUE(other.LoadFromFile(testing_support::PathOf(testing_support::kLiberationSans)));
        // The program's fonts, in which glyphs read back find theirs by name.
        fonts.allFonts.push_back(CopyOfFont(font));
        fonts.allFonts.push_back(CopyOfFont(other));
    }
    // The manager keeps a pointer to the fonts: the document goes first.
    ~TextSetterUndoTest() override { document.reset(); }

    // A fresh document (and undo manager) holding one selected text of the
    // glyph type's kind: "Wavy" typed as the text tools type it. A text on
    // a path runs along a rectangle, the pair is what is selected.
    void StartWithText(std::int32_t glyphType) {
        document.reset();
        document = std::make_unique<PROJECT_DOCUMENT>();
        document->pages.push_back(std::make_unique<PAGE_DATA>(document.get()));
        document->currentPage = document->pages.back().get();
        Manager().SetActionLimit(50);
        Manager().SetFontCache(&fonts);
        if (glyphType == GLYPH_TYPE_PATH) {
            CQZ_MivoObject* carrier = Rect(1, 1, 7, 3);
            Page()->AddObject(carrier, ADD_OBJECT_NONE, nullptr);
            Selection().Clear();
            Selection().Add(carrier, false, false);
        } else {
            Page()->ClearSelection();
        }
        Edit("Typing", UNDO_EDIT_ITEMS, [&](CQZ_UndoAction_Mivo& action) {
            for (char16_t code : std::u16string(u"Wavy")) {
                CQZ_MivoObjectGlyph* glyph = NewGlyph(code);
                glyph->glyphType = glyphType;
                ASSERT_TRUE(Page()->AddObject(glyph, ADD_OBJECT_NONE, &action));
            }
        });
        ASSERT_EQ(Page()->root->children.size(), 1u);
        CQZ_MivoObject* made = Page()->root->children[0];
        ASSERT_EQ(made->type,
                  glyphType == GLYPH_TYPE_PATH ? OBJECT_TYPE_GROUP_PATH : OBJECT_TYPE_TEXT);
        Selection().Clear();
        Selection().Add(made, false, false);
    }

    SELECTION_SET& Selection() { return *GetPageSelection(Page()); }

    // The document as the program saves it under the version-5 extension,
    // without the numbers drawn for the save.
    std::string Saved() {
        const std::filesystem::path file = temp.path() / "saved.mesk5";
        std::filesystem::remove(file);
        std::unique_ptr<CQZ_MivoMesk> writer = SelectMeskWriter(testing_support::PathOf(file));
        EXPECT_NE(writer, nullptr);
        if (writer == nullptr) return {};
        EXPECT_TRUE(
            writer->Write(testing_support::PathOf(file), document.get(), MESK_WRITE_NO_PREVIEW));
        return WithoutDrawnNumbers(testing_support::readFile(file));
    }

    FONT_INFO other;
    FONT_CACHE fonts;
};

TEST_F(TextSetterUndoTest, EachSetterOnEachTextKindUndoesAndRedoesToTheSavedDocument) {
    struct Kind {
        const char* name;
        std::int32_t glyphType;
    };
    const Kind kinds[] = {
        {"straight", GLYPH_TYPE_HORIZONTAL},
        {"vertical", GLYPH_TYPE_VERTICAL},
        {"arched", GLYPH_TYPE_ARCH},
        {"on a path", GLYPH_TYPE_PATH},
    };
    struct Setter {
        const char* name;
        bool onPathOnly;  // the others refuse it and record nothing
        std::function<bool(SELECTION_SET&, CQZ_UndoAction_Mivo&)> set;
    };
    const Setter setters[] = {
        {"font size", false,
         [](SELECTION_SET& s, CQZ_UndoAction_Mivo& a) { return s.SetGlyphSize(2.5, true, &a); }},
        {"font", false,
         [&](SELECTION_SET& s, CQZ_UndoAction_Mivo& a) {
             return s.SetFont(&other, nullptr, true, &a) == 1;
         }},
        {"width", false,
         [](SELECTION_SET& s, CQZ_UndoAction_Mivo& a) { return s.SetGlyphWidth(1.5, true, &a); }},
        {"tracking", false,
         [](SELECTION_SET& s, CQZ_UndoAction_Mivo& a) {
             return s.SetGlyphTracking(1.25, true, &a);
         }},
        {"rotation", false,
         [](SELECTION_SET& s, CQZ_UndoAction_Mivo& a) {
             return s.SetGlyphRotation(15.0, true, &a);
         }},
        {"start offset", true,
         [](SELECTION_SET& s, CQZ_UndoAction_Mivo& a) {
             return s.SetTextOnPathStart(1.5 * kUnits, &a);
         }},
    };
    for (const Kind& kind : kinds) {
        for (const Setter& setter : setters) {
            SCOPED_TRACE(std::string(setter.name) + " on a text " + kind.name);
            ASSERT_NO_FATAL_FAILURE(StartWithText(kind.glyphType));
            const std::string before = Saved();
            const bool applies = !setter.onPathOnly || kind.glyphType == GLYPH_TYPE_PATH;
            Edit(setter.name, UNDO_EDIT_ITEMS, [&](CQZ_UndoAction_Mivo& action) {
                EXPECT_EQ(setter.set(Selection(), action), applies);
            });
            const std::string after = Saved();
            if (applies) {
                ASSERT_NE(after, before) << "the setter changed nothing";
            }
            ASSERT_TRUE(Manager().Undo());
            EXPECT_EQ(Saved(), before);
            ASSERT_TRUE(Manager().Redo());
            EXPECT_EQ(Saved(), after);
            // And once more: the files are read again on every step.
            ASSERT_TRUE(Manager().Undo());
            EXPECT_EQ(Saved(), before);
        }
    }
}

}  // namespace
}  // namespace undo_test
