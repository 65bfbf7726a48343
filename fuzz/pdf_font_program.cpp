// The embedded TrueType programs of PDF fonts: the input as a program whose
// 256 codes show Latin-1 characters, remapped as the importer remaps it,
// and the result opened again with FreeType. The input's size picks whether
// the font is symbolic and whether the codes name their glyphs, so that font
// files serve as seeds as they are.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "importexport/importers/pdf_font_program.h"
#include "importexport/pdf_module/pdf_module_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20)) return 0;
    std::vector<ZV_PDF_FONT_CODE> codes;
    for (std::uint32_t code = 0; code < 256; ++code)
        codes.push_back(ZV_PDF_FONT_CODE{code, static_cast<char16_t>(code), code == 65 ? "A" : nullptr,
                                         (size & 2) != 0 ? code : kZvPdfNoGlyph});
    ZV_PDF_FONT font{};
    font.baseName = "Fuzz";
    font.program = data;
    font.programBytes = size;
    font.simple = true;
    font.symbolic = (size & 1) != 0;
    font.codes = codes.data();
    font.codeCount = codes.size();
    const std::vector<std::uint8_t> remapped = RemapPdfFontProgram(font);
    if (remapped.empty()) return 0;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return 0;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, remapped.data(), static_cast<FT_Long>(remapped.size()), 0,
                           &face) == 0) {
        for (std::uint32_t character = 0; character < 256; ++character)
            FT_Load_Glyph(face, FT_Get_Char_Index(face, character), FT_LOAD_NO_SCALE);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return 0;
}
