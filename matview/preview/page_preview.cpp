// The mat picture of project files, drawn in the picture's own pixels.
#include "matview/preview/page_preview.h"

#include <cairo.h>

#include <string>

#include "model/document/project_document.h"
#include "platform/text/utf.h"

namespace {

constexpr std::uint32_t kPaper = platform::RGB(255, 248, 219);
constexpr std::uint32_t kMatBlue = platform::RGB(195, 218, 234);
constexpr std::uint32_t kMatDark = platform::RGB(114, 162, 197);
constexpr std::uint32_t kWhite = platform::RGB(255, 255, 255);
constexpr std::uint32_t kBlack = platform::RGB(0, 0, 0);

// The packed colour holds red in its low byte, green in the next and blue in the third. Each byte
// is divided by 255.0 because cairo takes components from 0 to 1, so 195, 218, 234 becomes about
// 0.76, 0.85, 0.92.
void SourceColor(cairo_t* cr, std::uint32_t colorref) {
    cairo_set_source_rgb(cr, (colorref & 0xFF) / 255.0, ((colorref >> 8) & 0xFF) / 255.0,
                         ((colorref >> 16) & 0xFF) / 255.0);
}

// Each side moves inwards, so the width shrinks by twice dx and the height by twice dy.
platform::RECT Inset(const platform::RECT& r, int dx, int dy) {
    return platform::RECT{r.left + dx, r.top + dy, r.right - dx, r.bottom - dy};
}

// Only adds a separate segment to the current path. The caller strokes it, and cairo applies the
// colour and width in force at that stroke, so several lines can share one stroke as long as they
// look alike.
void Line(cairo_t* cr, double x1, double y1, double x2, double y2) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
}

// Filling consumes the whole current path, so nothing unpainted may be left on it when this is
// called.
void FillTriangle(cairo_t* cr, double x1, double y1, double x2, double y2, double x3, double y3) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_line_to(cr, x3, y3);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The reachable area: each side dashed on its own.
void DrawReachableArea(cairo_t* cr, const platform::RECT& c, double p,
                       const PROJECT_DOCUMENT* document) {
    // Without a document the offsets are 0 and the dashed box coincides with the cut area.
    const double left = document != nullptr ? document->cutAreaLeft : 0.0;
    const double top = document != nullptr ? document->cutAreaTop : 0.0;
    // The offsets are inches scaled by p and then cut to whole pixels. With p = 48, c running from
    // 0 to 576 and a left offset of 0.25, x1 is 12 and x2 is 564: the same offset comes off both
    // opposite sides.
    const int x1 = static_cast<int>(left * p + c.left);
    const int y1 = static_cast<int>(top * p + c.top);
    const int x2 = static_cast<int>(c.right - left * p);
    const int y2 = static_cast<int>(c.bottom - top * p);
    const double dash[2] = {2.0, 2.0};
    SourceColor(cr, kMatDark);
    cairo_set_line_width(cr, 1.0);
    // Clockwise from the top left: top, right, bottom, left, each starting where the one before
    // ended.
    const int sides[4][4] = {{x1, y1, x2, y1}, {x2, y1, x2, y2}, {x2, y2, x1, y2}, {x1, y2, x1, y1}};
    for (const auto& side : sides) {
        cairo_set_dash(cr, dash, 2, 0.0);
        Line(cr, side[0], side[1], side[2], side[3]);
        cairo_stroke(cr);
    }
    // The dash pattern is part of the context's state and DrawEdgeTicks strokes next on the same
    // context, so solid lines must be put back here.
    cairo_set_dash(cr, nullptr, 0, 0.0);
}

// Puts a tick at each quarter inch along all four sides of c. The loops run from 1 to 4n - 1,
// which leaves out the corners: 12 inches give i = 1 to 47, with the whole inches at 4, 8 and so
// on up to 44. A size of 0 inches gives no ticks.
void DrawEdgeTicks(PAGE_PREVIEW_RENDERER& r, cairo_t* cr, const platform::RECT& m,
                   const platform::RECT& c, double p) {
    const double quarter = p / 4.0;
    // Each tick is stroked alone, since colour and width change between whole inches and quarters
    // and would otherwise apply to the entire path.
    auto tick = [&](int i, double x1, double y1, double x2, double y2) {
        const bool whole = i % 4 == 0;
        SourceColor(cr, whole ? kMatDark : kMatBlue);
        cairo_set_line_width(cr, whole ? 2.0 : 1.0);
        Line(cr, x1, y1, x2, y2);
        cairo_stroke(cr);
    };
    const double topY = m.top + r.borderY + 1;
    const double bottomY = m.bottom - r.borderY - r.edgeY + 2;
    for (int i = 1; i <= 4 * r.inchesX - 1; ++i) {
        const double x = c.left + i * quarter;
        tick(i, x, topY, x, topY + r.tickLength);
        tick(i, x, bottomY, x, bottomY + r.tickLength);
    }
    const double leftX = m.left + r.borderX + 1;
    const double rightX = m.right - r.borderX - r.edgeX + 2;
    for (int i = 1; i <= 4 * r.inchesY - 1; ++i) {
        const double y = c.top + i * quarter;
        tick(i, leftX, y, leftX + r.tickLength, y);
        tick(i, rightX, y, rightX + r.tickLength, y);
    }
}

// Edge numbers need a font; the mat-only picture has none and shows none.
void DrawEdgeNumbers(PAGE_PREVIEW_RENDERER& r, const platform::RECT& m, const platform::RECT& c,
                     double p) {
    // A zoom below 0.1 ends here too, because 10 times the zoom is then truncated to 0.
    if (r.fontSize <= 0) return;
    DRAW_SURFACE* s = &r.surface;
    CQZ_MeasureDC dc;
    // Without a measuring context only the numbers are lost; the rest of the picture is still
    // drawn.
    if (!dc.Init()) return;
    dc.SetFontSize(r.fontSize);
    SetDrawSurfaceFont(s, &dc);
    SetDrawSurfaceColor(s, kMatDark);
    const double half = p / 2.0;
    std::u16string text;
    for (int i = 1; i <= r.inchesX; ++i) {
        text = platform::Utf8ToUtf16(std::to_string(i));
        // The text cell is one inch wide and starts half an inch before the inch line, so its
        // middle lies on the line. With p = 48, number 1 gets c.left + 24 to c.left + 72, centred
        // on c.left + 48.
        const int left = static_cast<int>(c.left + half + (i - 1) * p);
        const int right = left + static_cast<int>(p);
        DrawSurfaceTextInRect(s, text.c_str(),
                              platform::RECT{left, m.top + r.borderY - r.edgeY, right,
                                             static_cast<int>(m.top + r.borderY - 2 * r.zoomFactor)},
                              DRAW_TEXT_CENTER);
        DrawSurfaceTextInRect(s, text.c_str(),
                              platform::RECT{left, m.bottom - r.borderY, right, m.bottom - 3},
                              DRAW_TEXT_CENTER);
    }
    for (int k = 1; k <= r.inchesY; ++k) {
        text = platform::Utf8ToUtf16(std::to_string(k));
        // Half the font size is taken off so that the row of text straddles inch line k.
        const int top = static_cast<int>(c.top + k * p - r.fontSize / 2.0);
        const int bottom = top + r.fontSize;
        const int innerLeft = static_cast<int>(m.left + r.borderX - r.zoomFactor);
        DrawSurfaceTextInRect(s, text.c_str(),
                              platform::RECT{innerLeft - r.fontSize, top, innerLeft, bottom},
                              DRAW_TEXT_CENTER);
        DrawSurfaceTextInRect(s, text.c_str(),
                              platform::RECT{m.right - r.borderX + 1, top,
                                             m.right - r.borderX + r.fontSize + 1, bottom},
                              DRAW_TEXT_CENTER);
    }
    // The surface was given a pointer to dc as its font source, so the release waits until the
    // last number is drawn.
    dc.Release();
}

// A nonzero orientation puts the arrow at the top pointing up and the origin triangle in the lower
// left corner of c. Zero turns both a quarter to the left: the arrow points left and the triangle
// sits in the lower right corner.
void DrawFeedArrowAndOrigin(PAGE_PREVIEW_RENDERER& r, cairo_t* cr, const platform::RECT& m,
                            const platform::RECT& c, double half, std::int32_t orientation) {
    SourceColor(cr, kMatDark);
    if (orientation != 0) {
        // x0 is the left end of the base, not the middle. The base spans 2 * half, which is one
        // inch, while the tip stands a fixed 16 pixels out whatever the zoom.
        const double x0 = (m.right - m.left) / 2 + m.left - half;
        const double y0 = m.top + r.borderX / 2 + 4;
        FillTriangle(cr, x0, y0, x0 + half, y0 - 16, x0 + 2 * half, y0);
        FillTriangle(cr, c.left, c.bottom, c.left + half, c.bottom, c.left, c.bottom - half);
    } else {
        const double x0 = m.left + r.borderX / 2 + 8;
        // y0 is the lower end of the base; y grows downwards, so the other points subtract from
        // it.
        const double y0 = (m.bottom - m.top) / 2 + m.top + half;
        FillTriangle(cr, x0, y0, x0 - 16, y0 - half, x0, y0 - 2 * half);
        FillTriangle(cr, c.right, c.bottom, c.right - half, c.bottom, c.right, c.bottom - half);
    }
}

}  // namespace

// Only zoomFactor and matOnly carry input into the drawing; RenderPagePreview derives the rest of
// the layout from them, so this has to run before it.
void InitPagePreviewRenderer(PAGE_PREVIEW_RENDERER& renderer, double zoomFactor, bool matOnly) {
    InitDrawSurface(&renderer.surface);
    renderer.inchesX = renderer.inchesY = 0;
    renderer.pageRect = platform::RECT{};
    renderer.originX = renderer.originY = 0;
    renderer.landscape = false;
    renderer.marginX = renderer.marginY = renderer.borderX = renderer.borderY = 0;
    renderer.edgeX = renderer.edgeY = renderer.tickLength = renderer.fontSize = 0;
    renderer.rulerSize = 0;
    renderer.zoomFactor = zoomFactor;
    renderer.matOnly = matOnly;
}

// The margins, borders and edges must already be set, as they are added on both sides of the inch
// area. At zoom 0.5 they are 18, 20 and 6, so 12 inches give 576 + 88 = 664 pixels, or just 576
// when matOnly has zeroed them.
void ComputePreviewLayout(PAGE_PREVIEW_RENDERER& r, std::int32_t inchesX, std::int32_t inchesY,
                          platform::RECT& rect) {
    const double p = 96.0 * r.zoomFactor;
    r.inchesX = inchesX;
    r.inchesY = inchesY;
    rect = platform::RECT{
        0, 0, static_cast<int>(inchesX * p + 2 * r.marginX + 2 * r.borderX + 2 * r.edgeX),
        static_cast<int>(inchesY * p + 2 * r.marginY + 2 * r.borderY + 2 * r.edgeY)};
    r.pageRect = rect;
    // This is the top left corner of the cut area, the same point DrawPreviewMat reaches by its
    // insets: 18 + 20 + 6 = 44 at zoom 0.5.
    r.originX = r.edgeX + r.marginX + r.borderX;
    r.originY = r.borderY + r.edgeY + r.marginY;
}

bool RenderPagePreview(PAGE_PREVIEW_RENDERER& r, double width, double height, bool landscape,
                       const PROJECT_DOCUMENT* document) {
    r.rulerSize = 20;
    r.landscape = landscape;
    r.tickLength = 6;
    r.marginX = r.marginY = static_cast<int>(36 * r.zoomFactor);
    r.borderX = r.borderY = static_cast<int>(40 * r.zoomFactor);
    r.edgeX = r.edgeY = static_cast<int>(12 * r.zoomFactor);
    r.fontSize = static_cast<int>(10 * r.zoomFactor);
    // The zeroing must follow the scaled values above and precede ComputePreviewLayout, which
    // reads them. tickLength is kept, while a fontSize of 0 makes DrawEdgeNumbers return at once.
    if (r.matOnly) {
        r.marginX = r.marginY = r.borderX = r.borderY = r.edgeX = r.edgeY = r.fontSize = 0;
    }
    // Sizes beyond any mat are cut down so that the picture stays small.
    auto wholeInches = [](double inches) {
        // Written as a negated test so that NaN also gives 0; it would slip past a plain "<= 0"
        // and reach the integer cast.
        if (!(inches > 0.0)) return 0;
        return static_cast<int>(inches < 1000.0 ? inches : 1000.0);
    };
    // For a 12 by 24 mat, landscape gives 12 along x and 24 along y; otherwise the two are
    // exchanged.
    const int ix = wholeInches(landscape ? width : height);
    const int iy = wholeInches(landscape ? height : width);
    platform::RECT rect{};
    ComputePreviewLayout(r, ix, iy, rect);
    // The layout fields are already filled in when this fails, but nothing has been drawn.
    if (!SetupDrawSurface(&r.surface, rect.right, rect.bottom, DRAW_SURFACE_IMAGE)) return false;
    if (r.matOnly) {
        DrawPreviewMat(r, document);
    } else {
        // With matOnly off the picture is only sized and cleared here; the mat itself takes a
        // separate call to DrawPreviewMat.
        FillDrawSurface(&r.surface, kWhite);
    }
    return true;
}

// Line lengths come from the stored inch counts and the zoom, not from the box's right and bottom,
// so the box has to match the layout.
void DrawPreviewGrid(PAGE_PREVIEW_RENDERER& r, const platform::RECT& box) {
    cairo_t* cr = r.surface.context;
    if (cr == nullptr) return;
    const double p = 96.0 * r.zoomFactor;
    const double width = r.inchesX * p, height = r.inchesY * p;
    cairo_set_line_width(cr, 1.0);
    SourceColor(cr, kMatBlue);
    for (int i = 0; i <= r.inchesX; ++i) {
        // The half pixel centres a one-pixel line on a pixel column; on a whole coordinate cairo
        // would smear it over two.
        const double x = static_cast<int>(box.left + i * p) + 0.5;
        Line(cr, x, box.top, x, box.top + height);
    }
    for (int j = 0; j <= r.inchesY; ++j) {
        const double y = static_cast<int>(box.top + j * p) + 0.5;
        Line(cr, box.left, y, box.left + width, y);
    }
    // The pale lines must be stroked before the colour changes, since cairo colours the path at
    // the stroke.
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_set_line_width(cr, 1.0);
    SourceColor(cr, kMatDark);
    for (int k = 0; k <= 2; ++k) {
        // The halving is an integer division, which keeps the dark lines on whole inches: 12 gives
        // 0, 6 and 12, while 15 gives 0, 7 and 14.
        const double x = static_cast<int>(box.left + k * (r.inchesX / 2) * p) + 0.5;
        Line(cr, x, box.top, x, box.top + height);
        const double y = static_cast<int>(box.top + k * (r.inchesY / 2) * p) + 0.5;
        Line(cr, box.left, y, box.left + width, y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Paints from back to front, so the order of calls decides what covers what. It relies on the
// layout and surface that RenderPagePreview prepares, and does nothing without a context.
void DrawPreviewMat(PAGE_PREVIEW_RENDERER& r, const PROJECT_DOCUMENT* document) {
    DRAW_SURFACE* s = &r.surface;
    cairo_t* cr = s->context;
    if (cr == nullptr) return;
    const double p = 96.0 * r.zoomFactor;
    cairo_save(cr);
    FillDrawSurface(s, kPaper);

    const platform::RECT m = Inset(r.pageRect, r.marginX, r.marginY);
    // The outline is a black shape one pixel larger on each side, of which the blue mat drawn next
    // leaves only the rim.
    DrawSurfaceRoundRect(s, platform::RECT{m.left - 1, m.top - 1, m.right + 1, m.bottom + 1}, 10,
                         kBlack);
    DrawSurfaceRoundRect(s, m, 10, kMatBlue);
    // Two crossing white shapes, one wider and one taller, overlap in the cut area c. Their arms
    // form the bands for the ticks, while the corners between them stay blue.
    DrawSurfaceRoundRect(s, Inset(m, r.borderX, r.borderY + r.edgeY), 8, kWhite);
    DrawSurfaceRoundRect(s, Inset(m, r.borderX + r.edgeX, r.borderY), 8, kWhite);
    const platform::RECT c = Inset(m, r.borderX + r.edgeX, r.borderY + r.edgeY);

    DrawPreviewGrid(r, c);
    DrawReachableArea(cr, c, p, document);
    DrawEdgeTicks(r, cr, m, c, p);
    DrawEdgeNumbers(r, m, c, p);
    DrawFeedArrowAndOrigin(r, cr, m, c, p / 2.0,
                           document != nullptr ? document->orientation : MAT_VERTICAL);
    cairo_restore(cr);
}

bool CQZ_PagePreviewService::RenderPagePreview(DRAW_SURFACE* surface, double scale,
                                               double matWidth, double matHeight, bool landscape,
                                               PROJECT_DOCUMENT* document) {
    if (surface == nullptr) return false;
    PAGE_PREVIEW_RENDERER renderer;
    InitPagePreviewRenderer(renderer, scale, true);
    // The leading colons pick the free function; inside the class the bare name would find this
    // method instead.
    bool drawn = ::RenderPagePreview(renderer, matWidth, matHeight, landscape, document);
    if (drawn) {
        const platform::RECT& rect = renderer.pageRect;
        // The caller's surface is sized only after the picture has succeeded, so a failed drawing
        // leaves it as it was.
        drawn = SetupDrawSurface(surface, rect.right, rect.bottom, DRAW_SURFACE_IMAGE);
        if (drawn && surface->context != nullptr) {
            // Finishes pending drawing before the surface is read as a source.
            cairo_surface_flush(renderer.surface.surface);
            cairo_save(surface->context);
            // Replaces the target's pixels, alpha included, instead of blending over what is
            // there. The save and restore around it keep the operator from staying on the caller's
            // context.
            cairo_set_operator(surface->context, CAIRO_OPERATOR_SOURCE);
            cairo_set_source_surface(surface->context, renderer.surface.surface, 0, 0);
            cairo_paint(surface->context);
            cairo_restore(surface->context);
        }
    }
    // Runs on success and failure alike, and only after the copy, which reads this surface.
    FreeDrawSurface(&renderer.surface);
    return drawn;
}

void InstallPagePreviewService() {
    // A static object outlives the call, so the pointer handed over stays valid, and repeated
    // calls pass the same one.
    static CQZ_PagePreviewService service;
    SetMatPreviewRenderer(&service);
}
