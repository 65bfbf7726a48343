#pragma once
// A vertical text: glyphs stacked in one column from top to bottom, each
// centred on the column (x = 0 of the text's frame). All glyphs stay on line
// 1; a new line is an ordinary glyph of the column. Typing steps down by each
// glyph's tracking times its font size; there is no layout pass: each edit
// moves the glyphs it affects.
#include "model/text/group_text.h"

class CQZ_MivoObjectGroupTextVertical : public CQZ_MivoObjectGroupText {
public:
    CQZ_MivoObjectGroupTextVertical() { textKind = TEXT_KIND_VERTICAL; }

    CQZ_MivoObject* CreateInstance() override { return new CQZ_MivoObjectGroupTextVertical; }
    bool InsertGlyph(CQZ_MivoObjectGlyph* glyph) override;
    bool InsertTypedGlyph(CQZ_MivoObjectGlyph* glyph, CQZ_UndoAction* action, int value) override;
    int DeleteAtCursor(TEXT_DELETE_FLAGS flags, CQZ_UndoAction* action) override;
    TEXT_CARET GetCaret() override;
    bool SetFixMode(int mode, bool wholeText) override;
    bool SetFont(const FONT_INFO* font, void* fontRequest, bool wholeText) override;
    bool SetFontSize(double size, TEXT_SETTER_FLAGS flags, bool wholeText) override;
    bool SetFontWidth(double width, TEXT_SETTER_FLAGS flags, bool wholeText) override;
    bool SetTracking(double factor, bool wholeText) override;
};
