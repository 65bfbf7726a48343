/*
 * Paints a grey band along the top, then one down the left, each with ticks and numbers at the
 * pixel places the caller worked out, and finishes with the corner square and frames. The order
 * matters, since each later fill covers what the earlier band left where the two cross. The number
 * drawn is the index in the vector, so the first entry is labelled 0.
 */
#include "appcontrols/preview/preview_rulers.h"

#include <cmath>
#include <string>

#include "foundation/system/measure_dc.h"

using platform::RECT;

namespace {

constexpr std::uint32_t kRulerGrey = 0xDDDDDD;
constexpr int kTickLength = 4;
constexpr int kLabelGap = 6;

int Floor(double value) {
    return static_cast<int>(std::floor(value));
}

// Decimal digits are ASCII, so each char widens to one UTF-16 unit without conversion.
std::u16string Label(std::size_t number) {
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

void DrawPreviewInchRulers(DRAW_SURFACE* target, const RECT& rect, int rulerSize,
                           double inchPixels, const std::vector<double>& across,
                           const std::vector<double>& down) {
    cairo_t* cr = target->context;
    if (cr == nullptr) return;
    const double p = inchPixels;
    FillDrawSurfaceRect(target, RECT{rect.left, rect.top, rect.right, rect.top + rulerSize},
                        kRulerGrey);
    // Set up after the null test, so the early return has nothing to release.
    CQZ_MeasureDC measure;
    measure.Init();
    measure.SetFontSize(8);
    SetDrawSurfaceFont(target, &measure);
    SetDrawSurfaceColor(target, 0x000000);
    cairo_set_line_width(cr, 1.0);
    for (std::size_t i = 0; i < across.size(); ++i) {
        const double x = across[i];
        // The half pixel centres a one pixel line on a pixel column and keeps it sharp. With a
        // ruler of 20 the tick runs from 20 up to 16 and the label box ends at 14.
        cairo_move_to(cr, x + 0.5, rulerSize);
        cairo_line_to(cr, x + 0.5, rulerSize - kTickLength);
        // The box is one inch wide around the tick: x = 100 with 50 pixels per inch gives 75 to
        // 125.
        DrawSurfaceTextInRect(target, Label(i).c_str(),
                              RECT{Floor(x - p / 2), 0, Floor(x + p / 2), rulerSize - kLabelGap},
                              DRAW_TEXT_CENTER);
    }
    SetDrawSurfaceColor(target, 0x000000);
    cairo_stroke(cr);

    FillDrawSurfaceRect(target, RECT{rect.left, rect.top, rect.left + rulerSize, rect.bottom},
                        kRulerGrey);
    SetDrawSurfaceColor(target, 0x000000);
    for (std::size_t j = 0; j < down.size(); ++j) {
        const double y = down[j];
        // Eight pixels high around the tick: y = 100 gives 96 to 104.
        DrawSurfaceTextInRect(target, Label(j).c_str(),
                              RECT{0, Floor(y - 4), rulerSize - kLabelGap, Floor(y + 4)},
                              DRAW_TEXT_RIGHT);
        cairo_move_to(cr, rulerSize, y + 0.5);
        cairo_line_to(cr, rulerSize - kTickLength, y + 0.5);
    }
    SetDrawSurfaceColor(target, 0x000000);
    cairo_stroke(cr);

    DrawPreviewRulerCorner(target, rect, rulerSize);
    measure.Release();
}

void DrawPreviewRulerCorner(DRAW_SURFACE* target, const RECT& rect, int rulerSize) {
    cairo_t* cr = target->context;
    FillDrawSurfaceRect(target, RECT{0, 0, rulerSize, rulerSize}, kRulerGrey);
    SetDrawSurfaceColor(target, 0x000000);
    // Inset by half a pixel and one pixel shorter, the outline stays inside the band: a width of
    // 200 starting at 0 is stroked from 0.5 to 199.5.
    cairo_rectangle(cr, rect.left + 0.5, rect.top + 0.5, rect.right - rect.left - 1, rulerSize - 1);
    cairo_rectangle(cr, rect.left + 0.5, rect.top + 0.5, rulerSize - 1, rect.bottom - rect.top - 1);
    cairo_stroke(cr);
}
