#include "platform/fonts/system_fonts.h"

#include <string>

namespace platform {

FONT_FACE_REQUEST RequestForLogFont(const LOGFONTW& font) {
    FONT_FACE_REQUEST request;
    request.family = std::u16string(LogFontFaceName(font));
    request.weight = font.lfWeight > 0 ? font.lfWeight : FW_NORMAL;
    request.italic = font.lfItalic != 0;
    return request;
}

bool MatchLogFont(const LOGFONTW& font, FONT_FACE_LOCATION& location) {
    return MatchFontFace(RequestForLogFont(font), location);
}

FontFileStatus OpenLogFontFace(const LOGFONTW& font, FontFace& face) {
    FONT_FACE_LOCATION location;
    if (!MatchLogFont(font, location)) return FontFileStatus::Missing;
    return face.Open(location.file, location.index);
}

bool GetLogFontMetrics(const LOGFONTW& font, TEXT_METRICS& metrics) {
    FontFace face;
    if (OpenLogFontFace(font, face) != FontFileStatus::Ok) {
        metrics = TEXT_METRICS{};
        return false;
    }
    return MeasureFace(face.face(), font.lfHeight, metrics);
}

std::vector<UNICODE_RANGE> GetLogFontUnicodeRanges(const LOGFONTW& font) {
    FontFace face;
    if (OpenLogFontFace(font, face) != FontFileStatus::Ok) return {};
    return GetFaceUnicodeRanges(face.face());
}

}  // namespace platform
