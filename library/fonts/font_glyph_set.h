#pragma once
// The glyph strip of one font in the fonts library: glyph objects made on
// demand, one slot per character of the font, and the ordered list of the
// glyphs worth showing (no empty outlines, no outline repeating the one
// before). The list grows in steps so a font of thousands of characters is
// never loaded whole.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/text/font_info.h"
#include "model/text/glyph.h"

struct FONT_GLYPH_SET {
    std::u16string name;                                       // the font's face name
    std::vector<std::unique_ptr<CQZ_MivoObjectGlyph>> glyphs;  // one slot per character
    std::vector<CQZ_MivoObjectGlyph*> preview;                 // display order, not owned
    FONT_INFO font;  // a copy of the font the set was built for
    void* contentContext = nullptr;

    // With fullCharacterSet the characters are every code of the font's
    // character map (of 16 bits); without, the codes 0 to 254. The first 80
    // usable glyphs are loaded.
    bool Build(const FONT_INFO& source, void* context, bool fullCharacterSet);
    // The glyph of a slot, loaded on first use; null when it has no outline
    // (tried again on the next call) or the position is out of range.
    CQZ_MivoObjectGlyph* GetGlyph(int position);
    // The index-th glyph shown, extending the list by at least 40 glyphs when
    // the index lies beyond it; null past the font's last usable glyph.
    CQZ_MivoObjectGlyph* GetPreviewGlyph(int index);

private:
    bool IsWorthShowing(const CQZ_MivoObjectGlyph* glyph,
                        const CQZ_MivoObjectGlyph* previous) const;
};

// The character codes of the face's character map that fit 16 bits, in
// ascending order; empty without a face.
std::vector<std::uint16_t> FontCharacterCodes(FT_Face face);

// Shape categories of the import-shapes dialog, "<Select a Category>" first.
void FillShapeCategories(std::vector<std::u16string>& list);
// Position of the first exact match; 0 ("<Select a Category>") when none.
int FindCategoryIndex(const std::vector<std::u16string>& list, const std::u16string& text);

// Destroys every text and empties the list; FreeStringList also gives its
// storage back.
void ClearStringList(std::vector<std::u16string>& list);
void FreeStringList(std::vector<std::u16string>& list);

// The main window's groups of glyph sets; nothing adds one yet. A new
// project takes the first group of kind 0.
struct GLYPH_SET_GROUP {
    std::int32_t kind = 0;
    std::vector<std::unique_ptr<FONT_GLYPH_SET>> sets;
};
std::vector<std::unique_ptr<GLYPH_SET_GROUP>>& GlyphSetGroups();
// Destroys every group with its sets (when the main window closes).
void FreeGlyphSetGroups();

// Installs the object model's preview service, which builds these sets.
void InstallFontPreviewService();
