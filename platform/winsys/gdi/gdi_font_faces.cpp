#include "platform/winsys/gdi/internal/gdi_font_faces.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <map>
#include <mutex>
#include <tuple>

#include "platform/text/utf.h"

namespace platform::winsys {

namespace {

using FaceKey = std::tuple<std::u16string, int, bool>;

struct FaceCache {
    std::mutex lock;
    std::map<FaceKey, cairo_font_face_t*> faces;  // one reference each, kept for the process
};

FaceCache& Cache() {
    static FaceCache* cache = new FaceCache();
    return *cache;
}

std::u16string FoldedName(const std::u16string& name) {
    std::u16string folded(name);
    for (char16_t& c : folded) c = WideToLower(c);
    return folded;
}

cairo_font_face_t* LoadFace(const std::u16string& faceName, int weight, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    const std::string family = faceName.empty() ? std::string("sans-serif") : Utf16ToUtf8(faceName);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight > 0 ? weight : 400));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr)
        return cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                          CAIRO_FONT_WEIGHT_NORMAL);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
    return face;
}

}  // namespace

cairo_font_face_t* MatchFontFace(const std::u16string& faceName, int weight, bool italic) {
    FaceCache& cache = Cache();
    const FaceKey key{FoldedName(faceName), weight >= 600 ? 700 : 400, italic};
    std::lock_guard<std::mutex> guard(cache.lock);
    auto found = cache.faces.find(key);
    if (found == cache.faces.end()) {
        found = cache.faces.emplace(key, LoadFace(faceName, std::get<1>(key), italic)).first;
    }
    return cairo_font_face_reference(found->second);
}

bool ReadFaceMetrics(cairo_scaled_font_t* font, FaceMetrics& metrics) {
    if (cairo_scaled_font_get_type(font) != CAIRO_FONT_TYPE_FT) return false;
    FT_Face face = cairo_ft_scaled_font_lock_face(font);
    if (face == nullptr) return false;
    bool ok = false;
    if (FT_IS_SCALABLE(face) && face->units_per_EM > 0) {
        metrics.unitsPerEm = face->units_per_EM;
        metrics.ascent = face->ascender;
        metrics.descent = -face->descender;
        metrics.maxWidth = static_cast<double>(face->bbox.xMax - face->bbox.xMin);
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        if (os2 != nullptr && os2->version != 0xFFFF) {
            // The ascent and descent the platform's text metrics are built on.
            if (os2->usWinAscent + os2->usWinDescent > 0) {
                metrics.ascent = os2->usWinAscent;
                metrics.descent = os2->usWinDescent;
            }
            metrics.averageWidth = os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : 0;
        }
        ok = true;
    }
    cairo_ft_scaled_font_unlock_face(font);
    return ok;
}

}  // namespace platform::winsys
