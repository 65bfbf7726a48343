// Replacing the missing fonts of a text run by run.
#include "model/text/font_replacements.h"
#include "model/text/group_text.h"

void CQZ_MivoObjectGroupText::ApplyTextSetting(const FONT_REPLACEMENTS* replacements,
                                               void* fontSource) {
    if (!replacements) return;
    bool anyRun = false;
    int index = 0;
    while (index < GlyphCount()) {
        const std::u16string name = GlyphAt(index)->font.name.ToWString();
        const auto found = replacements->fonts.find(name);
        if (found == replacements->fonts.end()) {
            ++index;
            continue;
        }
        int end = index + 1;
        while (end < GlyphCount() && GlyphAt(end)->font.name.view() == name) ++end;
        anyRun = true;
        SetCursorRange(index, end);
        if (found->second) {
            SetFont(found->second, fontSource, false);
        } else {
            for (int i = index; i < end; ++i) GlyphAt(i)->font.name = CQZ_String();
        }
        index = end;
    }
    if (anyRun) SetCursorRange(0, 0);
}
