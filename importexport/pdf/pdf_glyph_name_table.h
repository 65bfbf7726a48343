#pragma once
// The table behind PdfGlyphNameText (pdf_glyph_names.h): standard glyph
// names and their characters, sorted by the names' bytes.
#include <cstddef>

struct PDF_GLYPH_NAME {
    const char* name;
    char16_t unit;
};

extern const PDF_GLYPH_NAME kPdfGlyphNames[];
extern const std::size_t kPdfGlyphNameCount;
