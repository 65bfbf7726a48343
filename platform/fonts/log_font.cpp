/*
 * Fills and reads the fixed-size LOGFONTW record and scales integers by a fraction with rounding.
 */
#include "platform/fonts/log_font.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <limits>

namespace platform {

void SetLogFontFaceName(LOGFONTW& font, std::u16string_view name) {
    const std::size_t count = std::min(name.size(), LF_FACESIZE - 1);
    std::copy_n(name.data(), count, font.lfFaceName);
    // Clears the whole tail, so a shorter name leaves nothing of a longer one; a 40-unit name
    // keeps 31 units and a terminator.
    std::fill(font.lfFaceName + count, font.lfFaceName + LF_FACESIZE, u'\0');
}

// The view points into `font`, which must outlive it.
std::u16string_view LogFontFaceName(const LOGFONTW& font) {
    // A record read from elsewhere may lack its terminator.
    const char16_t* end = std::find(font.lfFaceName, font.lfFaceName + LF_FACESIZE, u'\0');
    return std::u16string_view(font.lfFaceName, static_cast<std::size_t>(end - font.lfFaceName));
}

LOGFONTW StockSystemLogFont() {
    LOGFONTW font{};
    font.lfHeight = 16;
    font.lfWidth = 7;
    font.lfWeight = FW_BOLD;
    font.lfCharSet = ANSI_CHARSET;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    SetLogFontFaceName(font, u"System");
    return font;
}

std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
    if (c == 0) return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    // Half the divisor is added to magnitudes, so both signs round alike: -5 * 1 / 2 gives (5 + 1)
    // / 2 = 3, then -3.
    const std::int64_t magnitude =
        (std::abs(product) + std::abs(static_cast<std::int64_t>(c)) / 2) /
        std::abs(static_cast<std::int64_t>(c));
    const std::int64_t result = ((product < 0) != (c < 0)) ? -magnitude : magnitude;
    if (result > std::numeric_limits<std::int32_t>::max() ||
        result < std::numeric_limits<std::int32_t>::min()) {
        return -1;
    }
    return static_cast<std::int32_t>(result);
}

}  // namespace platform
