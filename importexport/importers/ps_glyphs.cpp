#include "importexport/importers/ps_glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdlib>

#include "foundation/text/wide_string.h"
#include "platform/fonts/font_catalog.h"
#include "platform/fonts/font_file.h"

namespace {

// A face's outline as contours of path points, in font units.
struct OUTLINE_BUILDER {
    std::vector<std::vector<POSTSCRIPT_PATH_POINT>>* contours;
    double lastX = 0, lastY = 0;
};

OUTLINE_BUILDER& Builder(void* user) {
    return *static_cast<OUTLINE_BUILDER*>(user);
}

int MoveTo(const FT_Vector* to, void* user) {
    OUTLINE_BUILDER& b = Builder(user);
    b.contours->push_back({{double(to->x), double(to->y), 0}});
    b.lastX = double(to->x), b.lastY = double(to->y);
    return 0;
}

int LineTo(const FT_Vector* to, void* user) {
    OUTLINE_BUILDER& b = Builder(user);
    if (b.contours->empty()) return 1;
    b.contours->back().push_back({double(to->x), double(to->y), 0});
    b.lastX = double(to->x), b.lastY = double(to->y);
    return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    OUTLINE_BUILDER& b = Builder(user);
    if (b.contours->empty()) return 1;
    std::vector<POSTSCRIPT_PATH_POINT>& contour = b.contours->back();
    contour.push_back({double(c1->x), double(c1->y), 1});
    contour.push_back({double(c2->x), double(c2->y), 1});
    contour.push_back({double(to->x), double(to->y), 0});
    b.lastX = double(to->x), b.lastY = double(to->y);
    return 0;
}

// A quadratic piece as the cubic that draws it.
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    OUTLINE_BUILDER& b = Builder(user);
    const double cx = double(control->x), cy = double(control->y);
    const FT_Vector c1{FT_Pos(b.lastX + 2.0 / 3.0 * (cx - b.lastX)),
                       FT_Pos(b.lastY + 2.0 / 3.0 * (cy - b.lastY))};
    const FT_Vector c2{FT_Pos(double(to->x) + 2.0 / 3.0 * (cx - double(to->x))),
                       FT_Pos(double(to->y) + 2.0 / 3.0 * (cy - double(to->y)))};
    return CubicTo(&c1, &c2, to, user);
}

// "Times-Bold@0" asks for family "Times", bold; the part after "@" is a
// re-encoding's mark.
void ParseFontName(const std::string& fontName, std::u16string& family, bool& bold, bool& italic) {
    std::string name = fontName.substr(0, fontName.find('@'));
    const std::size_t hyphen = name.find('-');
    const std::string style = hyphen == std::string::npos ? std::string() : name.substr(hyphen + 1);
    const std::string base = hyphen == std::string::npos ? name : name.substr(0, hyphen);
    bold = style.find("Bold") != std::string::npos || style.find("Demi") != std::string::npos ||
           style.find("Black") != std::string::npos || style.find("Heavy") != std::string::npos;
    italic = style.find("Italic") != std::string::npos ||
             style.find("Oblique") != std::string::npos;
    family = CQZ_String::FromUtf8(base).c_str();
}

// "Narrow" or "Condensed" when the style part of the font's name (after
// its first hyphen) names that width, else empty.
std::string WidthOfFontName(const std::string& fontName) {
    const std::string name = fontName.substr(0, fontName.find('@'));
    const std::size_t hyphen = name.find('-');
    if (hyphen == std::string::npos) return {};
    for (const char* width : {"Narrow", "Condensed"})
        if (name.find(width, hyphen) != std::string::npos) return width;
    return {};
}

// The glyph index of the name, else of the character it stands for, else
// of the code.
FT_UInt GlyphIndex(FT_Face face, const std::string& glyphName, int32_t code) {
    if (!glyphName.empty() && glyphName != ".notdef") {
        if (FT_HAS_GLYPH_NAMES(face)) {
            if (FT_UInt index = FT_Get_Name_Index(face, glyphName.c_str())) return index;
        }
        int32_t character = glyphName.size() == 1 ? static_cast<unsigned char>(glyphName[0]) : -1;
        if (character < 0 && glyphName.size() == 7 && glyphName.compare(0, 3, "uni") == 0)
            character = static_cast<int32_t>(std::strtol(glyphName.c_str() + 3, nullptr, 16));
        if (character < 0) character = PsLatin1CodeOfGlyphName(glyphName);
        if (character > 0) {
            if (FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(character)))
                return index;
        }
        return 0;
    }
    return glyphName.empty() ? FT_Get_Char_Index(face, static_cast<FT_ULong>(code)) : 0;
}

// The installed face of the font's name (the standard fonts' names find
// their metric look-alikes through fontconfig), else the default face.
bool OpenInstalledFace(const std::string& name, platform::FontFace& opened) {
    platform::FONT_FACE_LOCATION location;
    const std::u16string exact = CQZ_String::FromUtf8(name).c_str();
    bool found = !name.empty() && platform::FindFaceByPostScriptName(exact, location);
    if (!found) {
        platform::FONT_FACE_REQUEST request;
        bool bold = false, italic = false;
        ParseFontName(name, request.family, bold, italic);
        request.weight = bold ? 700 : 400;
        request.italic = italic;
        // "Helvetica-Narrow" is a family of its own, narrower than
        // "Helvetica": asked for by its whole name first, and taken only
        // when the face found is of that width.
        const std::string width = WidthOfFontName(name);
        if (!width.empty()) {
            platform::FONT_FACE_REQUEST narrow = request;
            narrow.family += CQZ_String::FromUtf8(" " + width).c_str();
            found = platform::MatchFontFace(narrow, location) &&
                    NarrowFromWide(location.family).find(width) != std::string::npos;
        }
        if (!found) found = platform::MatchFontFace(request, location);
    }
    return found && opened.Open(location.file, location.index) == platform::FontFileStatus::Ok;
}

// The glyph names of codes 0 to 255 in the face's selected map; empty when
// none of them has a glyph.
std::vector<std::string> GlyphNamesOfCodes(FT_Face face) {
    std::vector<std::string> names(256);
    bool any = false;
    char name[64];
    for (FT_ULong code = 0; code < 256; ++code) {
        const FT_UInt index = FT_Get_Char_Index(face, code);
        if (index != 0 && FT_Get_Glyph_Name(face, index, name, sizeof name) == 0) {
            names[code] = name;
            any = true;
        }
    }
    if (!any) names.clear();
    return names;
}

}  // namespace

CQZ_PostscriptFaceGlyphs::CQZ_PostscriptFaceGlyphs() = default;
CQZ_PostscriptFaceGlyphs::~CQZ_PostscriptFaceGlyphs() = default;

CQZ_PostscriptFaceGlyphs::FACE& CQZ_PostscriptFaceGlyphs::FaceOf(
    const std::string& fontName, const std::vector<uint8_t>* program) {
    // Past the cap every new name takes the default face (the empty name).
    const bool room = faces_.size() < kMaxPostscriptFaces || faces_.count(fontName) != 0;
    const std::string name = room ? fontName : std::string();
    auto [entry, added] = faces_.try_emplace(name);
    FACE& face = entry->second;
    if (!added) return face;
    auto opened = std::make_unique<platform::FontFace>();
    // The file's own program first: its glyphs are what its author drew.
    if (room && program && opened->OpenMemory(*program, 0) == platform::FontFileStatus::Ok) {
        face.face = std::move(opened);
        face.scale = 1.0;
        return face;
    }
    if (OpenInstalledFace(name, *opened)) {
        const FT_Face ft = opened->face();
        face.scale = ft->units_per_EM > 0 ? 1000.0 / ft->units_per_EM : 1.0;
        face.face = std::move(opened);
    }
    return face;
}

bool CQZ_PostscriptFaceGlyphs::FindGlyph(const std::string& fontName,
                                         const std::vector<uint8_t>* program,
                                         const std::string& glyphName, int32_t code,
                                         POSTSCRIPT_GLYPH& glyph) {
    auto key = std::make_pair(fontName, glyphName.empty() ? "#" + std::to_string(code) : glyphName);
    const auto known = glyphs_.find(key);
    if (known != glyphs_.end()) {
        if (!known->second) return false;
        glyph = *known->second;
        return true;
    }
    if (++lookups_ > kMaxPostscriptGlyphLookups) return false;
    std::unique_ptr<POSTSCRIPT_GLYPH> none;
    std::unique_ptr<POSTSCRIPT_GLYPH>& slot =
        glyphs_.size() < kMaxPostscriptKeptGlyphs ? glyphs_[key] : none;
    FACE& face = FaceOf(fontName, program);
    if (!face.face || !face.face->face()) return false;
    const FT_Face ft = face.face->face();
    const FT_UInt index = GlyphIndex(ft, glyphName, code);
    if (index == 0) return false;
    if (FT_Load_Glyph(ft, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        ft->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return false;
    }
    auto found = std::make_unique<POSTSCRIPT_GLYPH>();
    OUTLINE_BUILDER builder{&found->contours};
    FT_Outline_Funcs funcs{};
    funcs.move_to = MoveTo;
    funcs.line_to = LineTo;
    funcs.conic_to = ConicTo;
    funcs.cubic_to = CubicTo;
    if (FT_Outline_Decompose(&ft->glyph->outline, &funcs, &builder) != 0) return false;
    for (auto& contour : found->contours) {
        for (POSTSCRIPT_PATH_POINT& p : contour) {
            p.x *= face.scale;
            p.y *= face.scale;
        }
    }
    found->advance = double(ft->glyph->advance.x) * face.scale;
    glyph = *found;
    slot = std::move(found);
    return true;
}

bool CQZ_PostscriptFaceGlyphs::FindSymbolEncoding(const std::string& fontName,
                                                  std::vector<std::string>& names) {
    auto known = encodings_.find(fontName);
    if (known == encodings_.end()) {
        // Past the cap of faces a new name finds no encoding of its own.
        if (encodings_.size() >= kMaxPostscriptFaces) return false;
        std::vector<std::string> read;
        platform::FontFace face;
        // A symbol face carries its encoding as a custom one; a text face's
        // encoding is the standard one. An OpenType symbol face leaves its
        // custom map empty and maps the codes below 256 in its Unicode map.
        if (OpenInstalledFace(fontName.substr(0, fontName.find('@')), face) &&
            FT_HAS_GLYPH_NAMES(face.face()) &&
            FT_Select_Charmap(face.face(), FT_ENCODING_ADOBE_CUSTOM) == 0) {
            read = GlyphNamesOfCodes(face.face());
            if (read.empty() && FT_Select_Charmap(face.face(), FT_ENCODING_UNICODE) == 0)
                read = GlyphNamesOfCodes(face.face());
        }
        known = encodings_.emplace(fontName, std::move(read)).first;
    }
    if (known->second.empty()) return false;
    names = known->second;
    return true;
}
