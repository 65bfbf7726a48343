// Guidelines on the mat: drawn across the mat under the view transform, and
// created, moved and deleted by dragging from the ruler strips.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "matview/view/mat_view.h"
#include "model/document/guideline_list.h"
#include "model/document/project_document.h"

using namespace platform;

namespace {

// Guideline positions are stored in inches, and this factor turns them into pixels at zoom 1: a
// guideline at 2.5 inches is stroked at 240.
constexpr double kPixelsPerInch = 96.0;
constexpr double kPickTolerance = 2.0;  // view pixels
constexpr std::int32_t kMoveThreshold = 2;  // pixels before a new guideline appears
constexpr std::int32_t kBandHalf = 10;      // the band restored around the last line
constexpr double kGuidelineOverhang = 100.0;

// The first guideline of the list within the pick tolerance of the
// position (inches) along its axis.
CQZ_MivoGuideline* PickGuideline(const std::vector<std::unique_ptr<CQZ_MivoGuideline>>& list,
                                 bool horizontal, double position, double zoom) {
    for (const auto& guideline : list) {
        const double at = horizontal ? guideline->y : guideline->x;
        // The distance is compared in zoomed pixels, so the pick tolerance looks the same at every
        // zoom. A guideline at 1.00 and a press at 1.02 inches are 1.92 pixels apart at zoom 1 and
        // match; at zoom 2 they are 3.84 apart and do not.
        if (std::fabs(kPixelsPerInch * at * zoom - kPixelsPerInch * position * zoom) <
            kPickTolerance) {
            // The list keeps ownership, so the pointer is good only while the entry stays in the
            // list. The first match wins even if a later guideline is nearer.
            return guideline.get();
        }
    }
    return nullptr;
}

// The dashed blue line a guideline drag shows, one pixel wide.
void DashedDragLine(DRAW_SURFACE* surface, double x0, double y0, double x1, double y1) {
    cairo_t* cr = surface->context;
    if (cr == nullptr) return;
    const double dash[] = {2.0, 2.0};
    cairo_save(cr);
    // With the identity matrix the coordinates are surface pixels, so neither the line width nor
    // the dashes change with the zoom. The save and restore pair puts the caller's matrix, colour
    // and dash back.
    cairo_identity_matrix(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_set_line_width(cr, 1.0);
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Copies the rectangle of the source's image into the target.
void RestoreRect(DRAW_SURFACE* source, DRAW_SURFACE* target, const RECT& r) {
    if (source->surface == nullptr || target->context == nullptr) return;
    cairo_t* cr = target->context;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    // The source operator replaces pixels instead of blending them, so an old drag line disappears
    // even where the source image is transparent.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // The image is anchored at the origin, so each pixel returns to its own position; both
    // surfaces must share the same layout.
    cairo_set_source_surface(cr, source->surface, 0, 0);
    cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

// The view position (x, y) gives the document position to search at, while the hot-spot position
// only decides which strip was pressed. A hit starts a move of that guideline; a miss arms a new
// one, which DragGuideline creates later.
void CQZ_MivoControlMatUI::OnRulerPress(std::int32_t x, std::int32_t y, std::int32_t hotX,
                                        std::int32_t hotY) {
    PAGE_DATA* page = CurrentPage();
    if (CurrentDocument() == nullptr || page == nullptr || !page->guides ||
        page->guidelines == nullptr) {
        return;
    }
    GUIDELINE_LIST& list = *page->guidelines;
    double dx = 0, dy = 0;
    ViewToDocument(x, y, dx, dy);
    // Only the left strip is tested and everything else counts as the top strip, so the caller
    // must already know that the press hit one of the two, as OnLButtonDown does.
    const bool left = hotX >= vRulerRect.left && hotX <= vRulerRect.right &&
                      hotY >= vRulerRect.top && hotY <= vRulerRect.bottom;
    std::int32_t mode = 0;
    if (left) {
        // Height along the left strip is a y position, so an existing horizontal guideline can be
        // picked here. Pulling away from the same strip makes a vertical one.
        list.active = PickGuideline(list.horizontal, true, dy, zoom);
        mode = list.active != nullptr ? kDragHorizontalGuideline : kDragNewVerticalGuideline;
    } else {
        list.active = PickGuideline(list.vertical, false, dx, zoom);
        mode = list.active != nullptr ? kDragVerticalGuideline : kDragNewHorizontalGuideline;
    }
    guidelineMoved = false;
    BeginDrag(mode, hotX, hotY);
}

void CQZ_MivoControlMatUI::DragHorizontalGuideline(std::int32_t x, std::int32_t y) {
    DragGuideline(true, x, y);
}

void CQZ_MivoControlMatUI::DragVerticalGuideline(std::int32_t x, std::int32_t y) {
    DragGuideline(false, x, y);
}

// One step of a guideline drag for either direction. Only the dashed line follows the pointer; an
// existing guideline keeps its stored position until DropGuideline writes the new one.
void CQZ_MivoControlMatUI::DragGuideline(bool horizontal, std::int32_t x, std::int32_t y) {
    PAGE_DATA* page = CurrentPage();
    if (page == nullptr || page->guidelines == nullptr) return;
    const std::int32_t pending = horizontal ? kDragNewHorizontalGuideline : kDragNewVerticalGuideline;
    const std::int32_t dragging = horizontal ? kDragHorizontalGuideline : kDragVerticalGuideline;
    double dx = 0, dy = 0;
    ViewToDocument(x, y, dx, dy);
    // The sign is kept, so only movement to the right or down creates a guideline. With a start at
    // 10, a pointer at 12 gives 2 and still waits, while 13 gives 3 and creates it.
    const double moved = horizontal ? y - dragStartY : x - dragStartX;
    if (dragMode == pending && moved > kMoveThreshold) {
        dragMode = dragging;
        auto guideline = std::make_unique<CQZ_MivoGuideline>();
        guideline->direction = horizontal ? GUIDELINE_HORIZONTAL : GUIDELINE_VERTICAL;
        guideline->x = dx;
        guideline->y = dy;
        // The raw pointer is taken before Add, which may empty the unique_ptr. If Add refuses,
        // active becomes null and the drop changes nothing in the list.
        CQZ_MivoGuideline* made = guideline.get();
        page->guidelines->active = page->guidelines->Add(guideline) ? made : nullptr;
    }
    if (dragMode != dragging) return;
    // Positions across the line: view y for a horizontal guideline, x for a
    // vertical one; the line spans the whole client area along it.
    const std::int32_t span = horizontal ? clientWidth : clientHeight;
    double vx = 0, vy = 0;
    DocumentToView(dx, dy, vx, vy);
    // Floor picks the pixel row or column for negative positions too: -0.5 becomes -1, where a
    // plain cast would give 0.
    const auto line = static_cast<std::int32_t>(std::floor(horizontal ? vy : vx));
    std::int32_t shownFrom = line - 2, shownTo = line + 2;
    // From the second step on, the previous line is erased first. Restoring the band also wipes
    // the overlay inside it, so the overlay is drawn again before the new line goes on top.
    if (guidelineMoved) {
        double px = 0, py = 0;
        DocumentToView(dragLastX, dragLastY, px, py);
        const auto last = static_cast<std::int32_t>(std::floor(horizontal ? py : px));
        const RECT band = horizontal ? RECT{0, last - kBandHalf, span, last + kBandHalf}
                                     : RECT{last - kBandHalf, 0, last + kBandHalf, span};
        RestoreRect(&pageSurface, &screenSurface, band);
        DrawOverlay(&screenSurface);
        // The presented range must cover both the erased and the new line: a last line at 50 and a
        // new one at 80 give 40 to 82.
        shownFrom = std::min(last - kBandHalf, shownFrom);
        shownTo = std::max(last + kBandHalf, shownTo);
    }
    if (horizontal) {
        // The half pixel puts the centre of the stroke in the middle of a pixel, so a one pixel
        // line fills one row instead of blurring over two.
        DashedDragLine(&screenSurface, 0, line + 0.5, span, line + 0.5);
    } else {
        DashedDragLine(&screenSurface, line + 0.5, 0, line + 0.5, span);
    }
    RECT shown = horizontal ? RECT{-2, shownFrom, span + 2, shownTo}
                            : RECT{shownFrom, -2, shownTo, span + 2};
    PresentRect(&shown);
    // These hold document positions from here on, although BeginDrag filled them with pixels. The
    // guidelineMoved flag keeps the pixel values from being read as document positions on the
    // first step.
    dragLastX = dx;
    dragLastY = dy;
    guidelineMoved = true;
}

void CQZ_MivoControlMatUI::DropGuideline(std::int32_t x, std::int32_t y) {
    double dx = 0, dy = 0;
    ViewToDocument(x, y, dx, dy);
    PAGE_DATA* page = CurrentPage();
    if (page != nullptr && page->guidelines != nullptr) {
        GUIDELINE_LIST& list = *page->guidelines;
        if (CQZ_MivoGuideline* active = list.active) {
            active->x = dx;
            active->y = dy;
            const bool onTopStrip =
                active->IsHorizontal() && y < hRulerRect.bottom - hRulerRect.top;
            const bool onLeftStrip =
                !active->IsHorizontal() && x < vRulerRect.right - vRulerRect.left;
            // A guideline dropped back on the strip it is parallel to is deleted: with a top strip
            // 20 pixels high, y = 19 removes a horizontal guideline and y = 20 keeps it. The
            // list's active pointer is cleared below, so it cannot outlive the entry.
            if (onTopStrip || onLeftStrip) list.Remove(active);
        }
        list.active = nullptr;
    }
    guidelineMoved = false;
    // The drag ends before the redraw, so the view is redrawn with dragMode already back at 0.
    EndDrag(true);
    RedrawView(MAT_REDRAW_NONE);
    RestoreBaseTool();
}

void CQZ_MivoControlMatUI::DrawGuidelines(DRAW_SURFACE* surface) {
    PAGE_DATA* page = CurrentPage();
    if (CurrentDocument() == nullptr || page == nullptr || page->guidelines == nullptr ||
        surface == nullptr || surface->context == nullptr) {
        return;
    }
    cairo_t* cr = surface->context;
    const double dash[] = {2.0, 2.0};
    cairo_save(cr);
    // Cairo measures width and dashes in user units, so here they scale with the matrix the caller
    // has set, unlike the line in DashedDragLine.
    cairo_set_line_width(cr, 1.0);
    cairo_set_dash(cr, dash, 2, 0);
    auto stroke = [&](const CQZ_MivoGuideline& g, double x0, double y0, double x1, double y1) {
        SetDrawSurfaceColorRecord(surface, g.colour);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_stroke(cr);
    };
    for (const auto& g : page->guidelines->horizontal) {
        if (!g->visible) continue;
        stroke(*g, -kGuidelineOverhang, g->y * kPixelsPerInch,
               (matExtentX + kGuidelineOverhang) * kPixelsPerInch, g->y * kPixelsPerInch);
    }
    for (const auto& g : page->guidelines->vertical) {
        if (!g->visible) continue;
        stroke(*g, g->x * kPixelsPerInch, -kGuidelineOverhang, g->x * kPixelsPerInch,
               (matExtentY + kGuidelineOverhang) * kPixelsPerInch);
    }
    cairo_restore(cr);
}
