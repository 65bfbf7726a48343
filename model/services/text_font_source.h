#pragma once
// What the font cache needs to know of design objects to follow the fonts of
// a document's texts: which objects are texts (type code 8) and texts on a
// path, the children of an object, and the font of each glyph of a text.
// The object model implements it; the font cache walks object trees with it.
#include <vector>

class CQZ_MivoObject;
struct FONT_INFO;

class CQZ_TextFontSource {
public:
    virtual ~CQZ_TextFontSource() = default;
    virtual bool IsText(const CQZ_MivoObject& object) = 0;
    virtual bool IsTextOnPath(const CQZ_MivoObject& object) = 0;
    virtual std::vector<const CQZ_MivoObject*> Children(const CQZ_MivoObject& object) = 0;
    // The fonts of the text's glyphs, in glyph order.
    virtual std::vector<const FONT_INFO*> GlyphFonts(const CQZ_MivoObject& text) = 0;
};

// The caller keeps ownership; null removes the source.
void SetTextFontSource(CQZ_TextFontSource* source);
CQZ_TextFontSource* GetTextFontSource();
