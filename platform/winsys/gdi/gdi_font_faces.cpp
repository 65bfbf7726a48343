#include "platform/winsys/gdi/internal/gdi_font_faces.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#include "platform/core/library_allocations.h"
#include "platform/fonts/system_fonts.h"

namespace platform::winsys {

namespace {

// A face file, its index and the styles cairo adds to it.
using FaceKey = std::tuple<std::string, long, unsigned>;

struct FaceCache {
    std::mutex lock;
    std::map<FaceKey, cairo_font_face_t*> faces;  // one reference each, kept for the process
};

FaceCache& Cache() {
    static FaceCache* cache = new FaceCache();
    return *cache;
}

// What the matched face lacks of the request: a bold asked of a regular
// face, an italic asked of an upright one.
unsigned SynthesizedStyles(const FONT_FACE_REQUEST& request, const FONT_FACE_LOCATION& face) {
    unsigned styles = 0;
    if (request.weight >= FW_SEMIBOLD && face.weight < FW_SEMIBOLD) {
        styles |= CAIRO_FT_SYNTHESIZE_BOLD;
    }
    if (request.italic && !face.italic) styles |= CAIRO_FT_SYNTHESIZE_OBLIQUE;
    return styles;
}

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};

// cairo opens the file itself; the pattern only names it.
cairo_font_face_t* LoadFace(const FaceKey& key) {
    const auto& [file, index, styles] = key;
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    if (!pattern) return nullptr;
    FcPatternAddString(pattern.get(), FC_FILE, reinterpret_cast<const FcChar8*>(file.c_str()));
    FcPatternAddInteger(pattern.get(), FC_INDEX, static_cast<int>(index));
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern.get());
    if (face != nullptr && styles != 0) cairo_ft_font_face_set_synthesize(face, styles);
    return face;
}

cairo_font_face_t* DefaultFace() {
    // cairo loses the pattern behind each toy face it makes; a face itself
    // stays in cairo's table of toy faces while it is referenced.
    const UNCHECKED_LIBRARY_ALLOCATIONS cairosOwn;
    return cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                      CAIRO_FONT_WEIGHT_NORMAL);
}

}  // namespace

cairo_font_face_t* LogFontFace(const LOGFONTW& font) {
    const FONT_FACE_REQUEST request = RequestForLogFont(font);
    FONT_FACE_LOCATION location;
    if (!MatchFontFace(request, location)) return DefaultFace();
    const FaceKey key{location.file, location.index, SynthesizedStyles(request, location)};
    FaceCache& cache = Cache();
    std::lock_guard<std::mutex> guard(cache.lock);
    auto found = cache.faces.find(key);
    if (found == cache.faces.end()) {
        cairo_font_face_t* face = LoadFace(key);
        if (face == nullptr) return DefaultFace();
        found = cache.faces.emplace(key, face).first;
    }
    return cairo_font_face_reference(found->second);
}

TEXT_METRICS LogFontMetrics(const LOGFONTW& logFont) {
    constexpr double kMinEm = 1, kMaxEm = 4000;
    TEXT_METRICS metrics;
    if (GetLogFontMetrics(logFont, metrics)) {
        if (metrics.emPixels >= kMinEm && metrics.emPixels <= kMaxEm) return metrics;
        LOGFONTW kept = logFont;
        kept.lfHeight = -static_cast<std::int32_t>(std::clamp(metrics.emPixels, kMinEm, kMaxEm));
        if (GetLogFontMetrics(kept, metrics)) return metrics;
    }
    // No face installed: a nominal cell.
    double em = DEFAULT_CELL_HEIGHT;
    if (logFont.lfHeight != 0) em = std::fabs(static_cast<double>(logFont.lfHeight));
    em = std::clamp(em, kMinEm, kMaxEm);
    metrics = TEXT_METRICS{};
    metrics.emPixels = em;
    metrics.tmAscent = static_cast<std::int32_t>(std::lround(em * 0.8));
    metrics.tmDescent = static_cast<std::int32_t>(std::lround(em * 0.2));
    metrics.tmHeight = metrics.tmAscent + metrics.tmDescent;
    metrics.tmAveCharWidth = static_cast<std::int32_t>(std::lround(em / 2));
    metrics.tmMaxCharWidth = static_cast<std::int32_t>(std::lround(em));
    return metrics;
}

}  // namespace platform::winsys
