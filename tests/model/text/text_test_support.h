#pragma once
// Helpers of the text group tests: texts typed from strings in a font file,
// and where each glyph stands in the text's own frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "glyph_test_support.h"
#include "model/text/group_text.h"
#include "support/installed_fonts.h"

namespace text_tests {

using namespace glyph_tests;

constexpr double kUnits = 96.0;

class TextTest : public GlyphTest {
protected:
    // A new glyph for the character, loaded in the test font.
    CQZ_MivoObjectGlyph* NewGlyph(char16_t code, GLYPH_LOAD_REQUEST request = {}) {
        std::unique_ptr<CQZ_MivoObjectGlyph> glyph = LoadGlyph(*font, code, request);
        EXPECT_NE(glyph, nullptr) << char(code);
        return glyph.release();
    }
    // Types the characters at the cursor, one glyph each.
    void Type(CQZ_MivoObjectGroupText& text, const std::u16string& characters,
              CQZ_UndoAction* action = nullptr, GLYPH_LOAD_REQUEST request = {}) {
        for (char16_t code : characters) {
            ASSERT_TRUE(text.InsertTypedGlyph(NewGlyph(code, request), action, 0));
        }
    }
    std::u16string TextOf(CQZ_MivoObjectGroupText& text) {
        std::u16string out;
        text.GetText(out, 0, false);
        return out;
    }
    // The glyph's left and top in the text's frame, inches.
    static double X(const CQZ_MivoObjectGlyph& glyph) { return GlyphX(glyph) / kUnits; }
    static double Top(const CQZ_MivoObjectGlyph& glyph) { return GlyphY(glyph) / kUnits; }
    static double Baseline(const CQZ_MivoObjectGlyph& glyph) { return Top(glyph) + glyph.ascent; }

    std::unique_ptr<FONT_INFO> font = FontFile(testing_support::kDejaVuSans);
};

}  // namespace text_tests
