// The previews of the mat view: the page as it will be cut, drawn, scored
// or printed (the kinds the preferences choose), the print margins, the
// registration marks with their measured distances, and the legend.
#include <cairo.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cutter/jobs/material_groups.h"
#include "cutter/models/cutter.h"
#include "cutter/regmarks/regmarks.h"
#include "foundation/prefs/preferences.h"
#include "foundation/text/wide_string.h"
#include "matview/view/mat_view.h"
#include "matview/view/mat_view_commands.h"
#include "matview/view/mat_view_internal.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/appearance_types.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "resources/resource_ids.h"

namespace {

// Page units per inch. Rectangles that arrive in inches are multiplied by it before drawing, so a
// mark edge at 0.5 inch lies at 48 units.
constexpr double kUnits = 96.0;

// Render flags of the passes.
constexpr RENDER_FLAGS kOwnColourNodes = RENDER_NODES | RENDER_SMALL_NODES;
// The stroke colour comes from the colour argument of Render, so a call with these flags has to
// pass one; RenderCutPreview hands over its grey.
constexpr RENDER_FLAGS kWeldedPass = RENDER_GREY_STROKE | RENDER_STROKE_COLOR_ARG;
constexpr RENDER_FLAGS kPreviewPass = RENDER_RHINESTONE_MODE | RENDER_CUT_VIEW;

// Cut kinds of CQZ_MivoObject::GetCutDrawType.
enum : int {
    kKindCut = 0,
    kKindDraw = 1,
    kKindScore = 2,
    kKindPrintAndCutCut = 3,
    kKindPrintAndCutPrint = 4,
    // Kinds 5 and 8 have no preference of their own, so PassesPreviewKindFilter lets them through
    // whatever the user has switched off.
    kKindAlways5 = 5,
    kKindFlexCut6 = 6,
    kKindFlexCut7 = 7,
    kKindAlways8 = 8,
};

// Grid and cake circles are left out of a preview's mat; the preferences
// come back when the guard ends.
class PlainMatGuard {
public:
    // The members are initialised in the order they are declared, so prefs is bound before grid
    // and cake read through it, and both old values are kept before the body overwrites them.
    PlainMatGuard()
        : prefs(CQZ_Preferences::Global()), grid(prefs.show_grid),
          cake(prefs.show_mat_cake_circles) {
        prefs.show_grid = false;
        prefs.show_mat_cake_circles = false;
    }
    // Runs however the enclosing block is left. The callers open a block just around
    // DrawMatBackground, so the user's own settings are back before the rest of the preview reads
    // preferences.
    ~PlainMatGuard() {
        prefs.show_grid = grid;
        prefs.show_mat_cake_circles = cake;
    }
    // A copy would write the saved values back a second time, possibly over a setting changed in
    // between.
    PlainMatGuard(const PlainMatGuard&) = delete;
    PlainMatGuard& operator=(const PlainMatGuard&) = delete;

private:
    // A reference, so that the constructor's writes reach the shared preferences and not a private
    // copy.
    CQZ_Preferences& prefs;
    bool grid, cake;
};

// The colour holds red in its low byte, then green, then blue: 0x0000FF gives red 1.0 with green
// and blue 0. Cairo wants each part from 0 to 1, hence the division by 255.
void SourceColor(cairo_t* cr, std::uint32_t colorref, double alpha) {
    cairo_set_source_rgba(cr, (colorref & 0xFF) / 255.0, ((colorref >> 8) & 0xFF) / 255.0,
                          ((colorref >> 16) & 0xFF) / 255.0, alpha);
}

// Text with its baseline starting at (x, y) in the context's units.
void ShowText(cairo_t* cr, const std::string& text, double size, double x, double y) {
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// Returns the advance, the distance to where a next letter would start, and not the width of the
// ink. The font size stays set on the context afterwards.
double TextWidth(cairo_t* cr, const std::string& text, double size) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents{};
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

}  // namespace

// Decides by preference whether an object appears in the preview. When the object gives no uniform
// kind, as a group of mixed kinds may, no single preference applies and it is let through;
// RenderPreviewObject then filters the children of a clip group one by one.
bool PassesPreviewKindFilter(CQZ_MivoObject* object) {
    int kind = 0;
    if (object->GetCutDrawType(kind) != QUERY_UNIFORM) return true;
    const CQZ_Preferences& p = CQZ_Preferences::Global();
    switch (kind) {
        case kKindCut:
        case kKindFlexCut6:
        // These kinds stay visible while either preference is on: with cut off and print on they
        // are still drawn, and they vanish when both are off.
        case kKindFlexCut7: return p.show_preview_cut || p.show_preview_print;
        case kKindDraw: return p.show_preview_draw;
        case kKindScore: return p.show_preview_score;
        case kKindPrintAndCutCut: return p.show_preview_cut;
        case kKindPrintAndCutPrint: return p.show_preview_print;
        case kKindAlways5:
        case kKindAlways8: return true;
        default: return true;  // a kind the filter does not know is not hidden
    }
}

// Draws one object, or a clip group by recursion. An object that is not a clip group goes to
// Render whole, so the kind filter is asked once for it and not for its children. The context must
// already carry the view transform.
void CQZ_MivoControlMatUI::RenderPreviewObject(CQZ_MivoObject* object, DRAW_SURFACE* surface,
                                               std::int32_t flags, RENDER_FLAGS renderFlags) {
    if (object == nullptr || surface == nullptr || surface->context == nullptr) return;
    if (!PassesPreviewKindFilter(object)) return;
    int clipMode = CLIP_MODE_NONE;
    // The test for children matters: the code below calls children.back(), which is undefined on
    // an empty list.
    const bool isClipGroup = object->GetClipMode(clipMode) == QUERY_UNIFORM &&
                             clipMode == CLIP_MODE_PATH && !object->children.empty();
    if (!isClipGroup) {
        // The node pass comes first, so the main pass paints over it.
        if ((flags & MAT_PREVIEW_NODES) != 0) {
            object->Render(surface, kOwnColourNodes, nullptr, nullptr);
        }
        object->Render(surface, renderFlags, nullptr, nullptr);
        return;
    }
    // The last child is the clip path of the others.
    object->children.back()->Render(surface, renderFlags | RENDER_PATH_ONLY, nullptr, nullptr);
    // The clip outline is built before the save. Cairo keeps the path outside the saved state, so
    // it is still there for cairo_clip, while the clip itself belongs to the state and ends with
    // the restore below.
    SaveSurfaceState(surface);
    cairo_clip(surface->context);
    cairo_new_path(surface->context);
    // Stops before the last child: with three children, 0 and 1 are drawn through the outline of
    // 2. Each one passes the null check and the kind filter again, and may itself be a clip group.
    for (std::size_t i = 0; i + 1 < object->children.size(); ++i) {
        RenderPreviewObject(object->children[i], surface, flags, renderFlags);
    }
    RestoreSurfaceState(surface);
}

// Paints from the bottom up into previewSurface: mat, margins, welded objects, visible objects,
// cut objects, registration marks. It then copies the result to the screen surface. The mode and
// flags it stores stay set, so RedrawView and OnScroll come back here instead of drawing the
// normal page.
void CQZ_MivoControlMatUI::RenderCutPreview(const std::vector<CQZ_MivoObject*>& objects,
                                            const std::vector<CQZ_MivoObject*>& cutObjects,
                                            std::int32_t flags) {
    // Has to be set before DrawRegMarks runs, which adds the measured distances only in preview
    // mode.
    previewMode = true;
    previewFlags = flags;
    SetCaretActive(false);
    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    std::vector<CQZ_MivoObject*> shown, shownCut;
    for (CQZ_MivoObject* o : objects) {
        if (o != nullptr && o->IsVisible()) shown.push_back(o);
    }
    for (CQZ_MivoObject* o : cutObjects) {
        if (o != nullptr && o->IsVisible()) shownCut.push_back(o);
    }
    {
        PlainMatGuard plain;
        DrawMatBackground(&previewSurface);
    }
    if (previewSurface.context != nullptr) {
        SaveSurfaceState(&previewSurface);
        // The scale is a field of the surface and not part of the cairo state, so
        // RestoreSurfaceState does not bring it back; it is kept here and put back by hand.
        const double scale = previewSurface.scale;
        ApplyViewTransform(&previewSurface);
        if (prefs.show_preview_print_margins) DrawPrintMargins(&previewSurface, nullptr);
        // The welded objects in grey.
        CQZ_Color grey{};
        grey.red = grey.green = grey.blue = 200.0 / 255.0;
        grey.alpha = 1.0;
        grey.model = COLOR_MODEL_RGB;
        // Walks the list as it was passed in, before the visibility test, so null entries have to
        // be skipped here. An object whose weld state is not uniform is left out of the grey pass.
        for (CQZ_MivoObject* o : objects) {
            std::uint8_t weld = 0;
            if (o == nullptr || o->GetWeld(weld) != QUERY_UNIFORM || weld == 0) continue;
            if (PassesPreviewKindFilter(o)) o->Render(&previewSurface, kWeldedPass, nullptr, &grey);
        }
        // Switching pen colours off adds a flag and removes none; the rest of the pass is the same
        // in both cases.
        const RENDER_FLAGS main =
            prefs.show_preview_pen_colors ? kPreviewPass : kPreviewPass | RENDER_NO_PEN_HALO;
        for (CQZ_MivoObject* o : shown) RenderPreviewObject(o, &previewSurface, flags, main);
        // These objects go straight to Render, without the kind filter and without the clip
        // handling of RenderPreviewObject; the print preference alone decides for the whole list.
        if (prefs.show_preview_print) {
            for (CQZ_MivoObject* o : shownCut) o->Render(&previewSurface, main, nullptr, nullptr);
        }
        // Both must agree: the caller asks for the marks through the flag, and the user can still
        // turn them off.
        if ((flags & MAT_PREVIEW_REG_MARKS) != 0 && prefs.show_preview_reg_marks) {
            DrawRegMarks(CurrentDocument(), &previewSurface);
        }
        previewSurface.scale = scale;
        RestoreSurfaceState(&previewSurface);
    }
    // The copy replaces the whole client area of the screen surface, so the ruler marks have to be
    // drawn after it and before Present.
    CopySurfaceImage(&previewSurface, &screenSurface, clientWidth, clientHeight);
    DrawRulerMarks(false);
    Present();
}

// Turns the preview flags into the bits RenderPreviewPage understands. The preference for
// registration marks is settled here; RenderPreviewPage tests only the bit, so a direct caller of
// it decides for itself.
void CQZ_MivoControlMatUI::RenderPreview(std::int32_t flags) {
    previewFlags = flags;
    previewMode = true;
    SetCaretActive(false);
    std::uint32_t renderFlags = 0xFF;
    if ((flags & MAT_PREVIEW_NODES) != 0) renderFlags |= kPreviewNodesFlag;
    if ((flags & MAT_PREVIEW_REG_MARKS) != 0 && CQZ_Preferences::Global().show_preview_reg_marks) {
        renderFlags |= kPreviewRegMarksFlag;
    }
    RenderPreviewPage(&previewSurface, renderFlags);
}

// Draws the mat, the margins and, if asked, the registration marks, but none of the page's
// objects. The rulers and the legend go onto the screen surface after the copy, so the given
// surface stays without them.
void CQZ_MivoControlMatUI::RenderPreviewPage(DRAW_SURFACE* surface, std::uint32_t renderFlags) {
    if (surface == nullptr) return;
    {
        PlainMatGuard plain;
        DrawMatBackground(surface);
    }
    if (surface->context != nullptr) {
        SaveSurfaceState(surface);
        const double scale = surface->scale;
        ApplyViewTransform(surface);
        if (CQZ_Preferences::Global().show_preview_print_margins) DrawPrintMargins(surface, nullptr);
        if ((renderFlags & kPreviewRegMarksFlag) != 0) DrawRegMarks(CurrentDocument(), surface);
        surface->scale = scale;
        RestoreSurfaceState(surface);
    }
    CopySurfaceImage(surface, &screenSurface, clientWidth, clientHeight);
    DrawRulerMarks(false);
    DrawPreviewLegend(&screenSurface);
    Present();
}

// Leaves previewMode as it finds it, unlike RenderPreview, so the next RedrawView draws whatever
// that mode already called for.
void CQZ_MivoControlMatUI::RenderPlainPreview() {
    SetCaretActive(false);
    RenderPrintPreview(&previewSurface, 255);
}

// Shows the cached mat image without drawing it anew: matSurface is copied to the given surface
// and from there to the screen. matSurface therefore has to be up to date for the current zoom and
// scroll.
void CQZ_MivoControlMatUI::RenderPrintPreview(DRAW_SURFACE* surface, std::uint32_t) {
    if (surface == nullptr) return;
    CopySurfaceImage(&matSurface, surface, clientWidth, clientHeight);
    CopySurfaceImage(surface, &screenSurface, clientWidth, clientHeight);
    DrawPreviewLegend(&screenSurface);
    DrawRulerMarks(false);
    Present();
}

// The panel is placed from the lower right corner of the client area. In a view of 800 by 600 it
// spans 710 to 790 across and 540 to 590 down, and it keeps its size at every zoom.
void CQZ_MivoControlMatUI::DrawPreviewLegend(DRAW_SURFACE* surface) {
    if (surface == nullptr || surface->context == nullptr) return;
    const int w = clientWidth;
    const int h = clientHeight;
    DrawSurfaceFillRectAlpha(surface, platform::RECT{w - 90, h - 60, w - 10, h - 10}, 0x888888,
                             0.5);
    // The size is set on the measuring context first, because SetDrawSurfaceFont takes the font
    // from there.
    surface->measureDC.SetFontSize(10);
    SetDrawSurfaceFont(surface, &surface->measureDC);
    DrawSurfaceFillRectAlpha(surface, platform::RECT{w - 86, h - 56, w - 70, h - 48}, 0x0000FF,
                             0.8);
    SetDrawSurfaceColor(surface, 0x000000);
    DrawSurfaceGdiText(surface, u"Cut", w - 62, h - 48);
    DrawSurfaceFillRectAlpha(surface, platform::RECT{w - 86, h - 44, w - 70, h - 36}, 0xFF0000,
                             0.8);
    SetDrawSurfaceColor(surface, 0x000000);
    DrawSurfaceGdiText(surface, u"Draw", w - 62, h - 36);
}

// Used by the normal page and by the previews, each time inside the caller's view transform. The
// page is the current one whatever document is passed. Without a cutter, or with marks of another
// type, nothing is drawn.
void CQZ_MivoControlMatUI::DrawRegMarks(PROJECT_DOCUMENT* document, DRAW_SURFACE* surface) {
    PAGE_DATA* page = CurrentPage();
    if (document == nullptr || page == nullptr || surface == nullptr ||
        surface->context == nullptr) {
        return;
    }
    CQZ_MivoCutter* cutter = FindPrimaryMivoCutter();
    auto* marks = cutter != nullptr ? dynamic_cast<CQZ_MivoRegMarks*>(cutter->GetRegMarks())
                                    : nullptr;
    if (marks == nullptr) return;
    // The marks are built for this document and page before they are drawn and before markRect is
    // read below, so the distances belong to the same layout.
    marks->BuildMarks(document, page);
    marks->DrawOnMat(surface);
    if (!previewMode) return;
    const double x0 = marks->markRect[0] * kUnits, y0 = marks->markRect[1] * kUnits;
    const double x1 = marks->markRect[2] * kUnits, y1 = marks->markRect[3] * kUnits;
    // Written as a negated comparison so that a value that is not a number also ends here, along
    // with an empty or reversed rectangle.
    if (!(x1 > x0) || !(y1 > y0)) return;
    DrawMarkDistances(surface, x0, y0, x1, y1);
}

void CQZ_MivoControlMatUI::DrawMarkDistances(DRAW_SURFACE* surface, double x0, double y0,
                                             double x1, double y1) {
    cairo_t* cr = surface->context;
    // The zoom divides the text size and line width below, so zero or a negative value is replaced
    // by 1.
    const double z = zoom > 0.0 ? zoom : 1.0;
    const char* unit = "inch";
    double factor = 1.0;
    if (PROJECT_DOCUMENT* document = CurrentDocument()) {
        if (document->displayUnits == UNITS_MILLIMETRES) {
            unit = "mm";
            factor = 25.4;
        } else if (document->displayUnits == UNITS_CENTIMETRES) {
            unit = "cm";
            factor = 2.54;
        }
    }
    const double half = kUnits / 2;  // the lines lie half an inch off the marks
    const double tick = 10.0;        // 20-unit end ticks
    // Divided by the zoom to keep the letters the same size on screen: at zoom 2 the size is 6
    // units, which the transform draws as 12 pixels. The ticks and gaps are plain units and grow
    // with the page.
    const double textSize = 12.0 / z;
    char text[64];
    cairo_save(cr);
    cairo_set_line_width(cr, 1.0 / z);
    SourceColor(cr, 0xAAAAAA, 1.0);
    for (const double y : {y0 - half, y1 + half}) {
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
        cairo_move_to(cr, x0, y - tick);
        cairo_line_to(cr, x0, y + tick);
        cairo_move_to(cr, x1, y - tick);
        cairo_line_to(cr, x1, y + tick);
    }
    for (const double x : {x0 - half, x1 + half}) {
        cairo_move_to(cr, x, y0);
        cairo_line_to(cr, x, y1);
        cairo_move_to(cr, x - tick, y0);
        cairo_line_to(cr, x + tick, y0);
        cairo_move_to(cr, x - tick, y1);
        cairo_line_to(cr, x + tick, y1);
    }
    cairo_stroke(cr);
    SourceColor(cr, 0x888888, 1.0);
    // Marks from 96 to 816 units are 720 apart, which reads "7.50 inch", "190.50 mm" or "19.05 cm"
    // depending on the document's unit.
    std::snprintf(text, sizeof text, "%.2f %s", factor * (x1 - x0) / kUnits, unit);
    const std::string width(text);
    const double ww = TextWidth(cr, width, textSize);
    const double cx = (x0 + x1) / 2 - ww / 2;
    ShowText(cr, width, textSize, cx, y0 - half - 10);
    // The text stands on its baseline, so below the line it needs more room than above: 30 units
    // leave space for the letters under the 10-unit tick.
    ShowText(cr, width, textSize, cx, y1 + half + 30);
    std::snprintf(text, sizeof text, "%.2f %s", factor * (y1 - y0) / kUnits, unit);
    const std::string height(text);
    const double hw = TextWidth(cr, height, textSize);
    // The turned text runs upwards, so it starts half its length below the middle. For marks from
    // 96 to 864 and a text 40 long it starts at 500 and ends at 460, centred on 480.
    const double cy = (y0 + y1) / 2 + hw / 2;
    for (const double x : {x0 - half - 10, x1 + half + 30}) {
        // Each side gets its own save, or the second label would be moved and turned on top of the
        // first one's transform.
        cairo_save(cr);
        cairo_translate(cr, x, cy);
        cairo_rotate(cr, -M_PI / 2);
        ShowText(cr, height, textSize, 0, 0);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

// Gives the printable area in page units. With 8.5 by 11 inch paper and margins of 0.25, a
// vertical mat gets 24, 24, 792, 1032 (left, top, right, bottom); layoutKind 1 exchanges the sides
// and gives 24, 24, 1032, 792.
bool ComputePrintMarginRect(const MAT_PRINT_LAYOUT& layout, bool verticalMat, double matHeight,
                            platform::RECT& out) {
    const double a = kUnits;
    const double W = layout.paperWidth * a, H = layout.paperHeight * a;
    const double L = layout.left * a, T = layout.top * a;
    const double R = layout.right * a, B = layout.bottom * a;
    const auto whole = [](double v) { return static_cast<int>(v); };
    // On a horizontal mat this is the bottom edge, and the top is found by going up from it. With
    // the same paper and a mat 12 inches high it is 1152 - 24 = 1128; the top is then 360, or 120
    // for layoutKind 1.
    const int u = whole(a * matHeight - L);
    if (verticalMat) {
        if (layout.layoutKind != 1) {
            out = {whole(L), whole(T), whole(W - R), whole(H - B)};
        } else {
            out = {whole(T), whole(R), whole(H - B - T + whole(T)), whole(W - L - R + whole(R))};
        }
    } else if (layout.layoutKind != 1) {
        out = {whole(T), whole(u - (W - L - R)), whole(H - T), u};
    } else {
        out = {whole(T), whole(u - (H - L - R)), whole(W - T - B + whole(T)), u};
    }
    return true;
}

// Without an offset the rectangle is drawn in page units and the context must carry the view
// transform, as both previews arrange. With an offset the method scales to view pixels itself, so
// the context must not scale again. If no print layout is available, nothing is drawn.
void CQZ_MivoControlMatUI::DrawPrintMargins(DRAW_SURFACE* surface, const platform::RECT* offset) {
    PROJECT_DOCUMENT* document = CurrentDocument();
    if (document == nullptr || surface == nullptr || surface->context == nullptr ||
        commands == nullptr) {
        return;
    }
    MAT_PRINT_LAYOUT layout;
    if (!commands->GetPrintLayout(layout)) return;
    platform::RECT r{};
    ComputePrintMarginRect(layout, document->orientation == MAT_VERTICAL, matHeight, r);
    double textSize = 16.0;
    if (offset != nullptr) {
        // In view pixels: the rectangle scaled by the zoom and moved by the
        // offset.
        const double z = zoom;
        // Each edge is scaled and cut to a whole pixel before the offset is added: at zoom 1.5 an
        // edge at 25 becomes 37, plus the offset.
        r = {static_cast<int>(r.left * z) + offset->left, static_cast<int>(r.top * z) + offset->top,
             static_cast<int>(r.right * z) + offset->left,
             static_cast<int>(r.bottom * z) + offset->top};
        textSize *= z;
    }
    cairo_t* cr = surface->context;
    cairo_save(cr);
    SourceColor(cr, 0x000000, 1.0);
    cairo_set_line_width(cr, 2.0);
    CQZ_String suffix;
    // A missing resource leaves the caption without a suffix; the margins are still drawn.
    if (!suffix.LoadResource(res::IDS_PRINT_MARGIN_SUFFIX)) suffix = CQZ_String();
    const std::string caption = layout.caption.ToUtf8String() + suffix.ToUtf8String();
    ShowText(cr, caption, textSize, r.left + 2, r.top - 2);
    const double dash[2] = {2.0, 2.0};
    cairo_set_dash(cr, dash, 2, 0.0);
    cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Writes whatever the last preview left in previewSurface, so a preview has to be rendered first.
// The legend and the rulers are drawn on the screen surface and do not appear in the picture.
bool CQZ_MivoControlMatUI::SavePreviewPng(const std::string& path) {
    return SaveDrawSurfacePng(&previewSurface, path);
}
