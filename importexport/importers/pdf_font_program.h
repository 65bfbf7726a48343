#pragma once
// An embedded TrueType program made loadable by the characters of the text:
// subset fonts in PDF files often map their glyphs only through a symbol
// (3,0) or Macintosh (1,0) character map of the PDF's codes, or through no
// map at all, so that a look-up of the text's characters finds nothing but
// the missing glyph. The glyph of each code is found as PDF readers find it
// (the font's own maps, the encoding's glyph names, a CID font's glyph
// numbers), and the program gets a Unicode map from the characters the
// codes show to those glyphs in place of its own (the characters of its own
// Unicode map that no code shows keep their glyphs).
#include <cstdint>
#include <map>
#include <vector>

struct ZV_PDF_FONT;

// The program with its new character map, or empty when it is no TrueType
// or OpenType program (a bare CFF or Type 1 program is kept as it is), when
// it cannot be read, or when no code finds a glyph.
std::vector<std::uint8_t> RemapPdfFontProgram(const ZV_PDF_FONT& font);

// The characters of a simple font's codes that its Type 1 or CFF program
// has no glyph for (TeX fonts leave out the encoding and show a ligature or
// a dash by a code of their own), each with the character the program's
// Unicode map gives the glyph that the code's glyph name or the program's
// own encoding names. Empty for other programs, or when none is needed.
std::map<char16_t, char16_t> PdfFontProgramCharacters(const ZV_PDF_FONT& font);

// The glyphs of a bare Type 1 or CFF program for the characters whose glyph
// its Unicode map does not give: a CID-keyed program's by the code's CID,
// a simple font's by the code's glyph name or in the program's encoding.
// Empty for other programs.
std::map<std::uint16_t, std::uint32_t> PdfFontProgramGlyphs(const ZV_PDF_FONT& font);
