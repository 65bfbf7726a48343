// Glyph outlines of any font file: a few characters loaded into glyphs, as
// closed outlines (".ttf") and as open strokes of a single-line font
// (".opf"). Seed the corpus with installed fonts of each format, for example
// /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf and
// /usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreheros-regular.otf.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "foundation/files/file_path.h"
#include "model/text/font_face_cache.h"
#include "model/text/glyph_loading.h"

namespace {

// A private folder for the font files of this run.
std::string FontFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/glyph-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = FontFolder();
    if (folder.empty()) return 0;
    for (const char* name : {"/font.ttf", "/font.opf"}) {
        const std::string path = folder + name;
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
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
