#pragma once
// The GDI font services for installed fonts described by a LOGFONTW: the
// face a description selects (by face name through fontconfig's aliases,
// weight and italic, as GDI chooses), its metrics (GetTextMetricsW) and the
// characters it maps (GetFontUnicodeRanges).
#include <functional>
#include <vector>

#include "platform/fonts/font_catalog.h"
#include "platform/fonts/font_file.h"
#include "platform/fonts/log_font.h"
#include "platform/fonts/text_metrics.h"

namespace platform {

FONT_FACE_REQUEST RequestForLogFont(const LOGFONTW& font);

// Runs `use` on the installed face the description selects, one of a few
// faces kept open; other threads wait while it runs. False when no face can
// be opened.
bool WithLogFontFace(const LOGFONTW& font, const std::function<void(FT_Face)>& use);

// The installed face the description selects.
bool MatchLogFont(const LOGFONTW& font, FONT_FACE_LOCATION& location);
FontFileStatus OpenLogFontFace(const LOGFONTW& font, FontFace& face);

// At the description's height; false when no installed face can be opened.
bool GetLogFontMetrics(const LOGFONTW& font, TEXT_METRICS& metrics);

// Empty when no face can be opened or it has no Unicode character map.
std::vector<UNICODE_RANGE> GetLogFontUnicodeRanges(const LOGFONTW& font);

}  // namespace platform
