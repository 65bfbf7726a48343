// Replacing the missing fonts of a text run by run.
#include "model/text/font_replacements.h"
#include "model/text/glyph.h"
#include "model/text/group_text.h"

namespace {

// The missing font a glyph stands for: its font's name, or, when a reader
// gave it a stand-in font, the face name it was made with.
const std::u16string* MissingFontKey(const FONT_REPLACEMENTS& replacements,
                                     const CQZ_MivoObjectGlyph& glyph) {
    for (const CQZ_String* name : {&glyph.font.name, &glyph.GlyphFields().altName}) {
        const auto found = replacements.fonts.find(name->ToWString());
        if (found != replacements.fonts.end()) return &found->first;
    }
    return nullptr;
}

}  // namespace

void CQZ_MivoObjectGroupText::ApplyTextSetting(const FONT_REPLACEMENTS* replacements,
                                               void* fontSource) {
    if (!replacements) return;
    bool anyRun = false;
    int index = 0;
    while (index < GlyphCount()) {
        const std::u16string* key = MissingFontKey(*replacements, *GlyphAt(index));
        if (key == nullptr) {
            ++index;
            continue;
        }
        int end = index + 1;
        while (end < GlyphCount() && MissingFontKey(*replacements, *GlyphAt(end)) == key) ++end;
        anyRun = true;
        SetCursorRange(index, end);
        const FONT_INFO* chosen = replacements->fonts.at(*key);
        if (chosen) {
            SetFont(chosen, fontSource, false);
        } else {
            for (int i = index; i < end; ++i) GlyphAt(i)->font.name = CQZ_String();
        }
        index = end;
    }
    if (anyRun) SetCursorRange(0, 0);
}
