// Single text runs and text measuring.
#include "platform/winsys/gdi/gdi_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/text/utf.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/internal/gdi_paint.h"
#include "platform/winsys/gdi/internal/text_runs.h"

namespace platform {

namespace winsys {

namespace {

// Null text gives an empty view whatever the count, and a negative count reads up to the NUL. The
// view points into the caller's buffer, which must outlive it.
std::u16string_view TextOf(const char16_t* text, int count) {
    if (text == nullptr) return {};
    if (count < 0) return std::u16string_view(text, WideLength(text));
    return std::u16string_view(text, static_cast<std::size_t>(count));
}

// The scaled font for the context's mapping (its own for MM_TEXT).
cairo_scaled_font_t* DeviceFont(const DeviceContext& dc, const FontObject& font) {
    // Absolute values keep glyphs upright when an axis of the mapping is flipped; the sign only
    // affects where they are placed.
    const double sx = std::fabs(dc.ScaleX()), sy = std::fabs(dc.ScaleY());
    // Both paths hand back a reference that the caller must destroy, so the unscaled font gets an
    // extra one here.
    if (sx == 1.0 && sy == 1.0) return cairo_scaled_font_reference(font.scaled);
    cairo_matrix_t matrix, identity;
    cairo_scaled_font_get_font_matrix(font.scaled, &matrix);
    // The whole scale goes into the font matrix and the other matrix stays identity, because the
    // cairo context the glyphs are shown on carries only a translation.
    cairo_matrix_scale(&matrix, sx, sy);
    cairo_matrix_init_identity(&identity);
    return cairo_scaled_font_create(cairo_scaled_font_get_font_face(font.scaled), &matrix,
                                    &identity, FontOptions());
}

// This is the pen movement, not the ink width, so trailing spaces count.
double Advance(cairo_scaled_font_t* font, std::u16string_view text) {
    if (text.empty()) return 0;
    const std::string utf8 = Utf16ToUtf8(text);
    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents(font, utf8.c_str(), &extents);
    return extents.x_advance;
}

// Glyphs of the run, each placed at its device position.
std::vector<cairo_glyph_t> PlaceGlyphs(cairo_scaled_font_t* font, const DeviceContext& dc,
                                       const TextRun& run) {
    // Each character is converted on its own, so its position follows from `dx` and not from the
    // font's advances.
    std::vector<cairo_glyph_t> placed;
    double x = run.x;
    std::size_t i = 0;
    while (i < run.text.size()) {
        // One character (a surrogate pair stays whole).
        std::size_t length = 1;
        if (run.text[i] >= 0xD800 && run.text[i] < 0xDC00 && i + 1 < run.text.size()) length = 2;
        const std::string utf8 = Utf16ToUtf8(run.text.substr(i, length));
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        // A character that fails to convert adds no glyph, but x still moves on below, so the rest
        // keep their places.
        if (cairo_scaled_font_text_to_glyphs(font, x, run.baseline, utf8.c_str(),
                                             static_cast<int>(utf8.size()), &glyphs, &count,
                                             nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS) {
            placed.insert(placed.end(), glyphs, glyphs + count);
            cairo_glyph_free(glyphs);
        }
        if (run.dx != nullptr) {
            // `dx` is in logical units and has one entry per UTF-16 unit, so a surrogate pair uses
            // up two. With scale 1.5, x 100 and dx {10, 12}, the second character starts at 115
            // and a third at 133.
            x += run.dx[i] * dc.ScaleX();
            if (length == 2) x += run.dx[i + 1] * dc.ScaleX();
        } else {
            x += Advance(font, run.text.substr(i, length));
        }
        i += length;
    }
    return placed;
}

}  // namespace

// Measures with the unscaled font, in the units in which callers align text before mapping it to
// the device.
double TextAdvance(const FontObject& font, std::u16string_view text) {
    return Advance(font.scaled, text);
}

// Takes a run already placed in device pixels and answers its width in device pixels. The context
// must have a font selected, as it is dereferenced unchecked.
double DrawTextRun(DeviceContext& dc, const TextRun& run, const RECT* clip) {
    const FontObject& font = *dc.state.font;
    cairo_scaled_font_t* scaled = DeviceFont(dc, font);
    std::vector<cairo_glyph_t> glyphs;
    double width;
    if (run.dx == nullptr) {
        // Shaped as one run.
        const std::string utf8 = Utf16ToUtf8(run.text);
        cairo_glyph_t* list = nullptr;
        int count = 0;
        if (cairo_scaled_font_text_to_glyphs(scaled, run.x, run.baseline, utf8.c_str(),
                                             static_cast<int>(utf8.size()), &list, &count, nullptr,
                                             nullptr, nullptr) == CAIRO_STATUS_SUCCESS) {
            glyphs.assign(list, list + count);
            cairo_glyph_free(list);
        }
        width = Advance(scaled, run.text);
    } else {
        glyphs = PlaceGlyphs(scaled, dc, run);
        width = 0;
        // Sums the same scaled entries that PlaceGlyphs steps by, so the cell ends where the last
        // advance does.
        for (std::size_t i = 0; i < run.text.size(); ++i) width += run.dx[i] * dc.ScaleX();
    }
    const double sy = std::fabs(dc.ScaleY());
    const double ascent = font.ascent * sy, descent = font.descent * sy;
    // Rounds outwards to whole pixels: x 10.4 with width 20.3 gives a cell from 10 to 31.
    const RECT cell{static_cast<LONG>(std::floor(run.x)),
                    static_cast<LONG>(std::floor(run.baseline - ascent)),
                    static_cast<LONG>(std::ceil(run.x + width)),
                    static_cast<LONG>(std::ceil(run.baseline + descent))};
    // Slanted or wide glyphs can put ink outside their advance, so the touched bounds get half an
    // em more on each side: 8 pixels for a 16 pixel em.
    const LONG overhang = static_cast<LONG>(std::ceil(font.emSize * sy / 2));
    RECT bounds{cell.left - overhang, cell.top, cell.right + overhang, cell.bottom};
    if (clip != nullptr) IntersectRect(&bounds, &bounds, clip);
    {
        // The scope must cover every pixel drawn below; its destructor runs at the closing brace,
        // before the font reference is released.
        DrawScope scope(dc, bounds);
        cairo_t* cr = scope.cr();
        if (clip != nullptr) {
            cairo_rectangle(cr, clip->left, clip->top, RectWidth(*clip), RectHeight(*clip));
            cairo_clip(cr);
        }
        // Painted before the glyphs so that it lies under them, and over the cell only, without
        // the overhang.
        if (run.opaque) {
            SetSourceColor(cr, dc.state.backgroundColor);
            cairo_rectangle(cr, cell.left, cell.top, RectWidth(cell), RectHeight(cell));
            cairo_fill(cr);
        }
        SetSourceColor(cr, dc.state.textColor);
        cairo_set_scaled_font(cr, scaled);
        cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
        // Lines grow with the font but never vanish: a 16 pixel em gives 1 pixel, a 28 pixel em
        // gives 2.
        const double thickness = std::max(1.0, std::round(font.emSize * sy / 14));
        // A tenth of an em below the baseline, at least one pixel: with a 20 pixel em and baseline
        // 100 the line starts at 102.
        const double under = run.baseline + std::max(1.0, std::round(font.emSize * sy * 0.1));
        if (font.logFont.lfUnderline) {
            cairo_rectangle(cr, run.x, under, width, thickness);
        }
        if (font.logFont.lfStrikeOut) {
            cairo_rectangle(cr, run.x, std::round(run.baseline - ascent * 0.3), width, thickness);
        }
        // Underlines a single UTF-16 unit; a negative index means none. For index 1 in "File", the
        // line starts after the advance of "F" and is as wide as "i".
        if (run.underlineFrom >= 0 &&
            static_cast<std::size_t>(run.underlineFrom) < run.text.size()) {
            const double from = Advance(scaled, run.text.substr(0, run.underlineFrom));
            const double length = Advance(scaled, run.text.substr(run.underlineFrom, 1));
            cairo_rectangle(cr, std::round(run.x + from), under, std::round(length), thickness);
        }
        // One fill paints whichever of the three lines were added to the path, in the text colour
        // set above.
        cairo_fill(cr);
    }
    cairo_scaled_font_destroy(scaled);
    return width;
}

}  // namespace winsys

using namespace winsys;

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
    auto context = FindDc(dc);
    if (context == nullptr || metrics == nullptr) return false;
    const FontObject& font = *context->state.font;
    *metrics = TEXTMETRICW{};
    // Sizes are the font's own, without the context's mapping. Fields not set here keep the
    // struct's defaults, such as 96 for the digitized aspects.
    metrics->tmAscent = font.ascent;
    metrics->tmDescent = font.descent;
    metrics->tmHeight = font.ascent + font.descent;
    metrics->tmInternalLeading = font.internalLeading;
    metrics->tmExternalLeading = font.externalLeading;
    metrics->tmAveCharWidth = font.averageWidth;
    metrics->tmMaxCharWidth = font.maxWidth;
    // A weight of 0 in the log font means no preference and is reported as normal.
    metrics->tmWeight = font.logFont.lfWeight > 0 ? font.logFont.lfWeight : FW_NORMAL;
    metrics->tmItalic = font.logFont.lfItalic;
    metrics->tmUnderlined = font.logFont.lfUnderline;
    metrics->tmStruckOut = font.logFont.lfStrikeOut;
    metrics->tmPitchAndFamily = 0x07;  // variable pitch, outline font
    metrics->tmCharSet = font.logFont.lfCharSet;
    return true;
}

BOOL GetTextExtentPoint32W(HDC dc, const char16_t* text, int count, SIZE* size) {
    auto context = FindDc(dc);
    // Null text is fine with a count of 0, which measures as width 0 and full line height. A
    // negative count is refused here, although TextOf would accept it.
    if (context == nullptr || size == nullptr || count < 0 || (text == nullptr && count > 0)) {
        return false;
    }
    const FontObject& font = *context->state.font;
    // Rounded once for the whole text, so rounding errors do not add up per character.
    size->cx = static_cast<LONG>(std::lround(TextAdvance(font, TextOf(text, count))));
    size->cy = font.ascent + font.descent;
    return true;
}

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, const char16_t* text,
                 UINT count, const int* dx) {
    auto context = FindDc(dc);
    if (context == nullptr) return false;
    DeviceContext& d = *context;
    const std::u16string_view runText = TextOf(text, static_cast<int>(count));
    const FontObject& font = *d.state.font;
    const UINT align = d.state.textAlign;
    // With TA_UPDATECP the current position replaces the x and y arguments.
    if (align & TA_UPDATECP) {
        x = d.state.position.x;
        y = d.state.position.y;
    }
    // Alignment is worked out in logical units first; only the finished start point and baseline
    // are mapped to the device.
    double width = 0;
    if (dx != nullptr) {
        for (std::size_t i = 0; i < runText.size(); ++i) width += dx[i];
    } else {
        width = TextAdvance(font, runText);
    }
    double left = x;
    // TA_CENTER includes the TA_RIGHT bit, so it needs the full comparison and must be tested
    // first. With x 100 and width 40, centred text starts at 80 and right-aligned text at 60.
    if ((align & TA_CENTER) == TA_CENTER) {
        left = x - width / 2;
    } else if (align & TA_RIGHT) {
        left = x - width;
    }
    // With y 50, ascent 12 and descent 3, the baseline is 62 for top alignment, 50 for TA_BASELINE
    // and 47 for TA_BOTTOM. TA_BASELINE shares a bit with TA_BOTTOM, hence the order of the tests.
    double baseline = y + font.ascent;
    if ((align & TA_BASELINE) == TA_BASELINE) {
        baseline = y;
    } else if (align & TA_BOTTOM) {
        baseline = y - font.descent;
    }
    RECT deviceRect{};
    if (rect != nullptr) deviceRect = d.ToDevice(*rect);
    // Runs before the text and does not depend on it, so an empty string with ETO_OPAQUE is a
    // plain rectangle fill.
    if ((options & ETO_OPAQUE) && rect != nullptr) {
        BrushObject background;
        background.brush = LOGBRUSH{BS_SOLID, d.state.backgroundColor, 0};
        FillDeviceRect(d, deviceRect, background);
    }
    TextRun run;
    run.text = runText;
    run.x = d.ToDeviceX(left);
    run.baseline = d.ToDeviceY(baseline);
    run.dx = dx;
    run.opaque = d.state.backgroundMode == OPAQUE && !(options & ETO_OPAQUE);
    if (!runText.empty()) {
        DrawTextRun(d, run, (options & ETO_CLIPPED) && rect != nullptr ? &deviceRect : nullptr);
    }
    // Only left-aligned text moves the position, and only in x. It is stored in logical units:
    // left 10 plus width 25.6 becomes 36.
    if ((align & TA_UPDATECP) && !(align & (TA_RIGHT | TA_CENTER))) {
        d.state.position.x = static_cast<LONG>(std::lround(left + width));
    }
    return true;
}

BOOL TextOutW(HDC dc, int x, int y, const char16_t* text, int count) {
    // Checked before the cast, since a count of -1 would come out of ExtTextOutW's conversion as
    // "up to the NUL".
    if (count < 0) return false;
    return ExtTextOutW(dc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

}  // namespace platform
