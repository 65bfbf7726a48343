#pragma once
// Text shown in a Type 3 font: each glyph's content stream runs as a small
// form under the glyph's matrix (the font matrix, the size and spacings, the
// line's place and the text matrix), in the font's resources, and the line
// advances by the widths the font gives.

struct PDF_PAGE_READER;
struct PDF_TEXT_OBJECT;

// False when the text's font is no Type 3 font with glyphs (the caller shows
// it as other text); true once its glyphs are drawn and the text object's
// line advance holds their widths.
bool ShowType3Text(PDF_PAGE_READER& reader, PDF_TEXT_OBJECT& text);
