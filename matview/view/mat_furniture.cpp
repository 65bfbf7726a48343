// The furniture of a cutting mat that every mat artwork draws from: the
// user grid, the cake circles, the ticks and numbers of the edge bands, the
// caption, and the shading of what the machine cannot reach. View pixels;
// one-pixel lines sit on pixel centres (whole coordinates plus 0.5).
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/prefs/preferences.h"
#include "matview/view/mat_units.h"
#include "matview/view/mat_view.h"
#include "model/document/project_document.h"
#include "platform/text/utf.h"

using platform::RECT;

namespace {

// Lengths in inches times this and zoom are view pixels.
constexpr double kPixelsPerInch = 96.0;

// Splits a COLORREF, whose lowest byte is red, into cairo's 0 to 1 channels: 0x00FF8000 becomes
// red 0, green 128 / 255 and blue 1.
void SourceColor(cairo_t* cr, std::uint32_t colorref, double alpha = 1.0) {
    cairo_set_source_rgba(cr, (colorref & 0xFF) / 255.0, ((colorref >> 8) & 0xFF) / 255.0,
                          ((colorref >> 16) & 0xFF) / 255.0, alpha);
}

// Only adds to the current path. Nothing shows until the caller strokes, so many lines can share
// one cairo_stroke.
void Line(cairo_t* cr, double x1, double y1, double x2, double y2) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
}

// Puts a line in the middle of a pixel: 10.7 becomes 10.5. On a whole coordinate a one-pixel line
// would straddle two pixels and look blurred.
double PixelCentre(double position) {
    return static_cast<int>(position) + 0.5;
}

std::u16string Number(int value) {
    return platform::Utf8ToUtf16(std::to_string(value));
}

// Sets the surface's measuring font to the size and uses it.
void UseFontSize(DRAW_SURFACE* surface, int size) {
    // Sizes derived from zoom can be cut down to 0, for instance 18 * 0.05 = 0.9, so 1 is the
    // least.
    surface->measureDC.SetFontSize(std::max(size, 1));
    SetDrawSurfaceFont(surface, &surface->measureDC);
}

}  // namespace

// Draws the subdivision lines first and the unit lines over them. The one horizontal distance and
// subdivision count serve both directions, so the cells are square.
void CQZ_MivoControlMatUI::DrawGrid(const RECT& r, std::uint32_t minor, std::uint32_t major,
                                    DRAW_SURFACE* surface) {
    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    const double spacing = prefs.user_grid_hdistance;
    cairo_t* cr = surface != nullptr ? surface->context : nullptr;
    // Written as a negated comparison so that a NaN spacing is turned away along with zero and
    // negative ones.
    if (cr == nullptr || !prefs.show_grid || !(spacing > 0.0)) return;
    const double p = kPixelsPerInch * zoom;
    const double e = spacing * p;
    const int n = prefs.user_grid_hsubdivisions;
    // A grid finer than a pixel would only darken the mat.
    if (!(e >= 1.0) || !std::isfinite(e)) return;
    cairo_set_line_width(cr, 1.0);
    if (n > 0) {
        // A spacing of 1 inch with 4 subdivisions at zoom 1 gives e = 96 and v = 24: minor lines
        // at 24, 48 and 72, while 96 is left to the major pass.
        const double v = e / n;
        SourceColor(cr, minor);
        // When subdivisions fall closer than a pixel only they are dropped; the unit lines are
        // still drawn.
        if (v >= 1.0) {
            for (int k = 0;; ++k) {
                // Each position is worked out from k and not added up, so rounding errors do not
                // grow across the mat.
                const double x = r.left + k * v;
                if (!(x < r.left + p * matExtentX)) break;
                if (k % n != 0) Line(cr, PixelCentre(x), r.top, PixelCentre(x), r.bottom);
            }
            for (int k = 0;; ++k) {
                const double y = r.top + k * v;
                if (!(y < r.top + p * matExtentY)) break;
                if (k % n != 0) Line(cr, r.left, PixelCentre(y), r.right, PixelCentre(y));
            }
            // Cairo uses the colour in force at the stroke, so the minor lines must be stroked
            // before the major colour is set.
            cairo_stroke(cr);
        }
    }
    SourceColor(cr, major);
    // The number of whole units that fit: 1152 / 96 gives 12, and a width of 1200 gives 12 as
    // well.
    const int columns = static_cast<int>((r.right - r.left) / e);
    for (int k = 1; k <= columns; ++k) {
        const double x = PixelCentre(r.left + k * e);
        Line(cr, x, r.top, x, r.bottom);
    }
    // The outer lines are drawn on their own, which closes the grid even when the last unit does
    // not end on the edge.
    Line(cr, r.left + 0.5, r.top, r.left + 0.5, r.bottom);
    Line(cr, r.right + 0.5, r.top, r.right + 0.5, r.bottom);
    const int rows = static_cast<int>((r.bottom - r.top) / e);
    for (int k = 1; k <= rows; ++k) {
        const double y = PixelCentre(r.top + k * e);
        Line(cr, r.left, y, r.right, y);
    }
    Line(cr, r.left, r.top + 0.5, r.right, r.top + 0.5);
    Line(cr, r.left, r.bottom + 0.5, r.right, r.bottom + 0.5);
    cairo_stroke(cr);
}

// Draws circles round the centre of r, one inch apart, with fainter ones half an inch between
// them.
void CQZ_MivoControlMatUI::DrawCakeCircles(const RECT& r, std::uint32_t halfColor,
                                           std::uint32_t inchColor, DRAW_SURFACE* surface) {
    cairo_t* cr = surface != nullptr ? surface->context : nullptr;
    if (cr == nullptr || !CQZ_Preferences::Global().show_mat_cake_circles) return;
    const double cx = (r.left + r.right) / 2.0;
    const double cy = (r.top + r.bottom) / 2.0;
    const double inch = kPixelsPerInch * zoom;
    // On a 12 by 12 mat n is 5: whole circles have radii of 1 to 6 inches and half circles 1.5 to
    // 5.5. A shorter side below 2 inches makes n -1, and neither loop runs.
    const int n = std::min(matInchesX, matInchesY) / 2 - 1;
    cairo_set_line_width(cr, 1.0);
    SourceColor(cr, inchColor);
    for (int k = 1; k <= n + 1; ++k) {
        // Starts each circle afresh; otherwise cairo_arc would join it by a line to the end of the
        // circle before.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, k * inch, 0.0, 2 * M_PI);
    }
    cairo_stroke(cr);
    SourceColor(cr, halfColor, 0.7);
    for (int k = 1; k <= n; ++k) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, (k + 0.5) * inch, 0.0, 2 * M_PI);
    }
    cairo_stroke(cr);
}

// Works out the numbers and their boxes without drawing. DrawStandardMat's edgeRectX arrives as a
// and sets the side columns, its edgeRectY as b and sets the rows; p is pixels per inch.
MAT_EDGE_LABELS CQZ_MivoControlMatUI::ListEdgeNumbers(const RECT& a, const RECT& b,
                                                      double p) const {
    MAT_EDGE_LABELS labels;
    // A scale that is not positive, NaN included, gives empty lists.
    if (!(p > 0.0)) return labels;
    const MAT_DISPLAY_UNITS units = MatDisplayUnits(CurrentDocument(), zoom);
    const double t = p / units.unitsPerInch;  // pixels per unit
    // Top and bottom rows: boxes one unit wide centred on the unit lines.
    const int rowTop = b.top - edgeY;
    const int rowBottom = static_cast<int>(b.top - 2 * zoom);
    const int lowTop = static_cast<int>(b.bottom - 26 * zoom);
    const int lowBottom = lowTop + borderY - 3;
    const double rowEnd = b.left + p * matExtentX - t / 2;
    for (int k = 1;; ++k) {
        // The box is centred on the unit line: with b.left 0 and t 96, k = 1 spans 48 to 144. For
        // an extent of 12 inches rowEnd is 1104, so k = 11 is the last number and the one on the
        // far edge is left out.
        const double start = b.left + k * t - t / 2;
        if (!(start < rowEnd)) break;
        const int left = static_cast<int>(start);
        const int right = static_cast<int>(start + t);
        // The value counts in label steps: with a step of 5 the third unit line reads 15.
        labels.top.push_back({k * units.labelStep, RECT{left, rowTop, right, rowBottom}});
        labels.bottom.push_back({k * units.labelStep, RECT{left, lowTop, right, lowBottom}});
    }
    // Left and right columns: boxes one font size high on the unit lines.
    const double columnEnd = a.top + p * matExtentY;
    const int leftRight = static_cast<int>(a.left - zoom);
    // The boxes are two font sizes wide and lie just outside the edge band, to the left of a; the
    // right column mirrors them beyond a.right.
    const int leftLeft = static_cast<int>(a.left - zoom - 2 * edgeFontSize);
    for (int k = 1;; ++k) {
        // Centres a box one font size high on the line. The loop compares the top of the box, so
        // unlike in the rows a number on the far end line still passes: with a font size of 10, k
        // = 12 starts at 1147, below 1152.
        const double start = a.top + k * t - edgeFontSize / 2.0;
        if (!(start < columnEnd)) break;
        const int top = static_cast<int>(start);
        const int bottom = top + edgeFontSize;
        labels.left.push_back({k * units.labelStep, RECT{leftLeft, top, leftRight, bottom}});
        labels.right.push_back(
            {k * units.labelStep, RECT{a.right + 1, top, a.right + 2 * edgeFontSize + 1, bottom}});
    }
    return labels;
}

// Draws what ListEdgeNumbers lists, each number centred in its box.
void CQZ_MivoControlMatUI::DrawEdgeNumbers(const RECT& a, const RECT& b, std::uint32_t color,
                                           double p, DRAW_SURFACE* surface) {
    cairo_t* cr = surface != nullptr ? surface->context : nullptr;
    if (cr == nullptr) return;
    cairo_set_line_width(cr, 2.0);
    UseFontSize(surface, edgeFontSize);
    SetDrawSurfaceColor(surface, color);
    const MAT_EDGE_LABELS labels = ListEdgeNumbers(a, b, p);
    for (const auto* side : {&labels.top, &labels.bottom, &labels.left, &labels.right}) {
        for (const MAT_SCALE_LABEL& label : *side) {
            const std::u16string text = Number(label.value);
            DrawSurfaceTextInRect(surface, text.c_str(), label.box, DRAW_TEXT_CENTER);
        }
    }
}

// Draws ticks along all four edge bands with one stroke. Their length grows with zoom while their
// width stays one pixel.
void CQZ_MivoControlMatUI::DrawEdgeTicks(const RECT& a, const RECT& b, std::uint32_t color,
                                         double p, DRAW_SURFACE* surface) {
    cairo_t* cr = surface != nullptr ? surface->context : nullptr;
    if (cr == nullptr || !(p > 0.0)) return;
    const MAT_DISPLAY_UNITS units = MatDisplayUnits(CurrentDocument(), zoom);
    // Spacing of the ticks in pixels: 96 pixels per inch, 1 unit per inch and 8 ticks per unit
    // give 12.
    const double w = p / units.unitsPerInch / units.ticksPerUnit;
    const double length = tickLength * zoom;
    cairo_set_line_width(cr, 1.0);
    SourceColor(cr, color);
    // Counting from 1 and stopping short of the extent leaves out the ticks at both ends, where
    // the bands meet.
    for (int k = 1;; ++k) {
        const double x = b.left + k * w;
        if (!(x < b.left + p * matExtentX)) break;
        const double cx = PixelCentre(x);
        Line(cr, cx, b.top + 1, cx, b.top + 1 + length);
        // b.bottom - edgeY is the lower side of the cut area, so these ticks start 2 pixels beyond
        // it and run outwards.
        const double bottom = b.bottom - edgeY + 2;
        Line(cr, cx, bottom, cx, bottom + length);
    }
    for (int k = 1;; ++k) {
        const double y = a.top + k * w;
        if (!(y < a.top + p * matExtentY)) break;
        const double cy = PixelCentre(y);
        Line(cr, a.left + 1, cy, a.left + 1 + length, cy);
        const double right = a.right - edgeX + 2;
        Line(cr, right, cy, right + length, cy);
    }
    cairo_stroke(cr);
}

// Writes the caption into the four corners of r, left-aligned on one side and right-aligned on the
// other. An empty caption draws nothing.
void CQZ_MivoControlMatUI::DrawMatCaptions(const CQZ_String& text, const RECT& r,
                                           std::uint32_t color, DRAW_SURFACE* surface) {
    cairo_t* cr = surface != nullptr ? surface->context : nullptr;
    if (cr == nullptr || text.IsEmpty()) return;
    cairo_set_line_width(cr, 2.0);
    UseFontSize(surface, static_cast<int>(18 * zoom));
    SetDrawSurfaceColor(surface, color);
    const int topBottom = static_cast<int>(r.top + 16 * zoom);
    // The lower row ends 4 pixels above the bottom: for r.bottom 800 at zoom 1 it runs from 776 to
    // 796.
    const int lowTop = static_cast<int>(r.bottom - 4 - 20 * zoom);
    for (const auto& [top, bottom] : {std::pair{r.top, topBottom}, std::pair{lowTop, r.bottom - 4}}) {
        // The boxes are 400 pixels wide at every zoom; only the height and the font follow it.
        DrawSurfaceTextInRect(surface, text.c_str(), RECT{r.left + 4, top, r.left + 404, bottom},
                              DRAW_TEXT_LEFT);
        DrawSurfaceTextInRect(surface, text.c_str(),
                              RECT{r.right - 404, top, r.right - 4, bottom}, DRAW_TEXT_RIGHT);
    }
}

// Greys out the parts of the mat beyond the cut area and frames the rest. It uses the context as
// it finds it and adds no scroll translation of its own.
void CQZ_MivoControlMatUI::DrawCutAreaShade(const RECT& r, DRAW_SURFACE* surface) {
    cairo_t* cr = surface != nullptr ? surface->context : nullptr;
    if (cr == nullptr) return;
    const double c = kPixelsPerInch * zoom;
    // The excess of mat over cut area in pixels. It is negative when the cut area is the larger,
    // so the branches below test wider and taller before using it.
    const double dw = (matWidth - cutAreaWidth) * c;
    const double dh = (matHeight - cutAreaHeight) * c;
    const PROJECT_DOCUMENT* document = CurrentDocument();
    const bool vertical = document != nullptr && document->orientation == MAT_VERTICAL;
    const bool wider = matWidth > cutAreaWidth;
    const bool taller = matHeight > cutAreaHeight;
    auto shade = [cr](double x, double y, double width, double height) {
        cairo_rectangle(cr, x, y, width, height);
    };
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    SourceColor(cr, 0x666666, 0.5);
    const double fullWidth = r.right - r.left;
    const double fullHeight = r.bottom - r.top;
    if (wider && !taller) {
        shade(r.right - dw, r.top, dw, fullHeight);
    } else if (wider && vertical) {
        // On a vertical mat the two directions swap: the spare width lies at the bottom and the
        // spare height at the right. The second strip stops at the cut area's width, where the
        // first begins.
        shade(r.left, r.bottom - dw, matHeight * c, dw);
        shade(r.right - dh, r.top, dh, cutAreaWidth * c);
    } else if (wider) {
        // On a horizontal mat the spare height lies at the top across the full width, and the
        // right strip starts below it so that the two only meet.
        shade(r.right - dw, r.top + dh, dw, r.bottom - (r.top + dh));
        shade(r.left, r.top, fullWidth, dh);
    } else if (taller) {
        shade(r.left, vertical ? r.bottom - dh : r.top, fullWidth, dh);
    }
    // If the cut area covers the whole mat no rectangle was added, and the fill paints nothing.
    cairo_fill(cr);
    cairo_restore(cr);
    // The reachable part hangs from the top left corner on a vertical mat and stands on the bottom
    // left one otherwise. A cut area 11 wide and 23 high at zoom 1 gives a vertical frame of 2208
    // by 1056 pixels.
    const RECT frame = vertical ? RECT{r.left, r.top, static_cast<int>(r.left + c * cutAreaHeight),
                                       static_cast<int>(r.top + c * cutAreaWidth)}
                                : RECT{r.left, static_cast<int>(r.bottom - c * cutAreaHeight),
                                       static_cast<int>(r.left + c * cutAreaWidth), r.bottom};
    DrawSurfaceRectFrame(surface, frame, 0);
}

// Darkens fixed bands along the four sides of r. It applies the scroll itself, so r is given
// before the scroll and the context must not carry that translation already.
void CQZ_MivoControlMatUI::DrawRollerShade(const RECT& r, DRAW_SURFACE* surface) {
    cairo_t* cr = surface != nullptr ? surface->context : nullptr;
    if (cr == nullptr) return;
    const double b = kPixelsPerInch * zoom;
    const double left = 2.677165354330709 * b;     // 68 mm
    const double right = 3.1496062992125986 * b;   // 80 mm
    const double top = 0.48425196850393704 * b;    // 12.3 mm
    const double bottom = 0.49999999999999956 * b;  // 12.7 mm
    const double height = r.bottom - r.top;
    cairo_save(cr);
    cairo_translate(cr, -scrollX, -scrollY);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_rectangle(cr, r.left, r.top, left, height);
    cairo_rectangle(cr, r.right - right, r.top, right, height);
    // The top and bottom bands span only the gap between the side bands. At zoom 1 with r 1200
    // wide that is about 1200 - 302 - 257 = 641 pixels.
    cairo_rectangle(cr, r.left + left, r.top, r.right - right - (r.left + left), top);
    cairo_rectangle(cr, r.left + left, r.bottom - bottom, r.right - right - (r.left + left),
                    bottom);
    cairo_fill(cr);
    cairo_restore(cr);
}
