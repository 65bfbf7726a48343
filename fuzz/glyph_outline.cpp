// Glyph outlines of any font file: a few characters loaded into glyphs, as
// closed outlines (".ttf") and as open strokes of a single-line font
// (".opf"). Seeds: fuzz/seeds/font (from scripts/make-fuzz-seeds.py);
// installed fonts of other formats widen the corpus, for example
// /usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreheros-regular.otf.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/files/file_path.h"
#include "fuzz/fuzz_files.h"
#include "model/text/font_face_cache.h"
#include "model/text/glyph_loading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = fuzz_files::Folder("glyph");
    for (const char* name : {"/font.ttf", "/font.opf"}) {
        const std::string path = folder + name;
        fuzz_files::Write(path, data, size);
        CQZ_FilePath file;
        file.SetPathUtf8(path);
        FONT_INFO font;
        if (!font.LoadFromFile(file)) continue;
        GLYPH_LOAD_REQUEST request;
        request.font = &font;
        request.fixedSizeMode = GLYPH_FIXED_SIZE_PROPORTIONAL;
        for (char16_t code : {u'A', u'g', u' ', char16_t(10), char16_t(0x378)}) {
            CQZ_MivoObjectGlyph glyph;
            request.code = code;
            LoadGlyphOutline(glyph, request);
        }
        GlobalFontFaceCache().Clear();
    }
    return 0;
}
