#include "platform/fonts/text_metrics.h"

#include <ft2build.h>
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The vertical design metrics that GDI uses, in font units.
struct DesignMetrics {
    double ascent = 0;        // above the baseline
    double descent = 0;       // below it, positive
    double lineGap = 0;       // the gap a line wants below the cell
    double averageWidth = 0;  // 0 when the font does not say
};

DesignMetrics ReadDesignMetrics(FT_Face face) {
    DesignMetrics design;
    const double faceSpan = face->ascender - face->descender;
    design.ascent = face->ascender;
    design.descent = -face->descender;
    design.lineGap = std::max(0.0, face->height - faceSpan);
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF) {
        if (os2->usWinAscent + os2->usWinDescent > 0) {
            design.ascent = os2->usWinAscent;
            design.descent = os2->usWinDescent;
        }
        design.averageWidth = std::max<FT_Short>(os2->xAvgCharWidth, 0);
    }
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    const double hheaSpan = hhea ? hhea->Ascender - hhea->Descender : faceSpan;
    const double lineGap = hhea ? hhea->Line_Gap : design.lineGap;
    // GDI keeps only the part of the gap that the Windows cell does not already cover.
    design.lineGap = lineGap - ((design.ascent + design.descent) - hheaSpan);
    return design;
}

std::int32_t RoundPixels(double value) {
    constexpr double kLimit = 1 << 30;  // a hostile height must not overflow
    return static_cast<std::int32_t>(std::lround(std::clamp(value, -kLimit, kLimit)));
}

}  // namespace

double EmPixelsOfLogHeight(FT_Face face, std::int32_t logHeight) {
    if (logHeight < 0) return -static_cast<double>(logHeight);
    const double cellPixels = logHeight > 0 ? logHeight : DEFAULT_CELL_HEIGHT;
    if (!face || face->units_per_EM == 0) return cellPixels;
    const DesignMetrics design = ReadDesignMetrics(face);
    const double cell = design.ascent + design.descent;
    return cell > 0 ? cellPixels * face->units_per_EM / cell : cellPixels;
}

bool MeasureFace(FT_Face face, std::int32_t logHeight, TEXT_METRICS& metrics) {
    metrics = TEXT_METRICS{};
    if (!face || face->units_per_EM == 0) return false;
    const DesignMetrics design = ReadDesignMetrics(face);
    const double emPixels = EmPixelsOfLogHeight(face, logHeight);
    const double scale = emPixels / face->units_per_EM;
    metrics.tmAscent = RoundPixels(design.ascent * scale);
    metrics.tmDescent = RoundPixels(design.descent * scale);
    // Each part is clamped on its own; their sum and difference are too, in
    // floating point, so extreme metrics cannot overflow.
    metrics.tmHeight = RoundPixels(static_cast<double>(metrics.tmAscent) + metrics.tmDescent);
    metrics.tmInternalLeading =
        RoundPixels(static_cast<double>(metrics.tmHeight) - RoundPixels(emPixels));
    metrics.tmExternalLeading = std::max(0, RoundPixels(design.lineGap * scale));
    metrics.tmAveCharWidth =
        RoundPixels(design.averageWidth > 0 ? design.averageWidth * scale : emPixels / 2);
    metrics.tmMaxCharWidth =
        RoundPixels((static_cast<double>(face->bbox.xMax) - face->bbox.xMin) * scale);
    metrics.emPixels = emPixels;
    return true;
}

std::vector<UNICODE_RANGE> GetFaceUnicodeRanges(FT_Face face) {
    std::vector<UNICODE_RANGE> ranges;
    if (!face || FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) return ranges;
    FT_UInt glyph = 0;
    for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0 && code <= 0xFFFF;
         code = FT_Get_Next_Char(face, code, &glyph)) {
        if (!ranges.empty() && ranges.back().count < 0xFFFF &&
            static_cast<FT_ULong>(ranges.back().low) + ranges.back().count == code) {
            ++ranges.back().count;
        } else {
            ranges.push_back(UNICODE_RANGE{static_cast<char16_t>(code), 1});
        }
    }
    return ranges;
}

}  // namespace platform
