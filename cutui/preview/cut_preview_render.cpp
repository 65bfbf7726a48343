// One frame of the cut preview: grey around the mat, the machine's back,
// the mat, the paths (shifted to the origin corner, mirrored, in copies) or
// the head marker, the machine's front, the feed arrows and the rulers.
#include <algorithm>
#include <cstdio>
#include <string>

#include "appcontrols/preview/preview_rulers.h"
#include "cutter/jobs/cut_job_list.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/preview/cut_preview.h"
#include "cutui/preview/cut_preview_data.h"
#include "cutui/preview/cut_preview_machine.h"
#include "device/devices/mivo_device.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/render/render_flags.h"

using namespace platform;

namespace {

// Drawing units per inch. Mat sizes, offsets and spacings are kept in inches and multiplied by
// this, while the object bounds arrive already multiplied and are divided by it to get inches.
constexpr double kRenderPixelsPerInch = 96.0;
constexpr std::uint32_t kAroundMat = 0x777777;
constexpr std::uint32_t kRulerGrey = 0xDDDDDD;
constexpr std::uint32_t kHeadRed = 0x0000FF;  // COLORREF: red

// A save on the surface's context that keeps its nesting counter in step.
class PreviewSave {
public:
    explicit PreviewSave(DRAW_SURFACE* surface) : surface(surface) {
        cairo_save(surface->context);
        ++surface->saveDepth;
    }
    // Brings back the cairo state (matrix, colour, line width) at the end of the block, in the
    // reverse order of the constructor. The surface's scale field is not part of that state, so a
    // value set inside the block stays.
    ~PreviewSave() {
        --surface->saveDepth;
        cairo_restore(surface->context);
    }
    PreviewSave(const PreviewSave&) = delete;
    PreviewSave& operator=(const PreviewSave&) = delete;

private:
    DRAW_SURFACE* surface;
};

// Adds a segment to the current path without painting it, so several calls can share one
// cairo_stroke, which uses the line width set at that moment.
void PreviewLine(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}

}  // namespace

// Resizes the surface if needed, then paints back to front, with later passes covering earlier
// ones. The passes over the mat each set up the same origin and zoom in their own saved block, so
// a shift or mirror made for the paths does not reach the machine's front or the rulers. Bit 2 of
// flags keeps the current zoom and scroll when the surface has to be resized.
void CQZ_MivoControlCutPreview::Render(std::uint32_t flags) {
    int cw = 0, ch = 0;
    ClientSize(cw, ch);
    int sx = 0, sy = 0;
    ScrollPosition(sx, sy);
    // A collapsed window reports a zero size; the surface is still made at least one pixel each
    // way.
    cw = std::max(cw, 1);
    ch = std::max(ch, 1);
    if (surface.context == nullptr || cw != SurfaceWidth() || ch != SurfaceHeight()) {
        ResizeSurface(cw, ch);
        // The mat is stored in thousandths of an inch, so 12000 gives 12.0. The height goes first
        // because a is the horizontal extent in this view.
        const double a = document != nullptr ? document->matHeight / 1000.0 : 0.0;
        const double b = document != nullptr ? document->matWidth / 1000.0 : 0.0;
        SetMediaSize(a, b, extent);
        if ((flags & 2) == 0) {
            Zoom = FitZoom();
            // Replaces the local scroll values for this frame, in pixels: an offset of 0.5 inch at
            // zoom 2 gives 96 * 0.5 * 2 = 96.
            sx = static_cast<int>(kRenderPixelsPerInch * MediaOffsetX * Zoom);
            sy = static_cast<int>(kRenderPixelsPerInch * MediaOffsetY * Zoom);
        }
    }
    // Placed after the resize so that the surface gets its size even without data; from here on
    // data is used without further checks.
    if (data == nullptr || surface.context == nullptr) return;
    const std::int32_t cutMode = EffectiveCutMode();
    double a = 0.0, b = 0.0;
    // Runs on each frame, not just after a resize; RenderJobs needs these a and b, in inches, as
    // the mat's extents for mirroring.
    GetMediaExtents(a, b);
    SetMediaSize(a, b, extent);
    cairo_t* cr = surface.context;
    FillDrawSurface(&surface, kAroundMat);

    {
        PreviewSave save(&surface);
        // Translating before scaling keeps the origin and scroll in screen pixels, while what is
        // drawn afterwards is in drawing units: a point p lands at OriginX - sx + p * Zoom.
        cairo_translate(cr, OriginX - sx, OriginY - sy);
        cairo_scale(cr, Zoom, Zoom);
        surface.scale = Zoom;
        if (machine) machine->DrawBack(&surface);
        FillMedia(&surface);
        DrawMediaOverlay(&surface, MediaRect);
    }

    BOX_2D bounds{};
    // On failure the box is set back to zeros, so no half-filled bounds reach the shift and mirror
    // sums.
    if (!data->GetBounds(bounds)) bounds = BOX_2D{};
    {
        PreviewSave save(&surface);
        cairo_translate(cr, OriginX - sx, OriginY - sy);
        cairo_scale(cr, Zoom, Zoom);
        double k = 0.0, l = 0.0;
        // In other modes k and l stay zero and the paths keep their own place on the mat.
        if (Mode == 0 && cutMode == CQZ_MivoCutterSettings::CUTMODE_ORIGIN)
            GetOriginShift(bounds, k, l);
        // The shift is added as it is, being in drawing units already, while the media offset is
        // in inches and has to be multiplied first.
        cairo_translate(cr, k + kRenderPixelsPerInch * MediaOffsetX,
                        l + kRenderPixelsPerInch * MediaOffsetY);
        if (Mode == 1) {
            DrawHeadMarker(&surface);
        } else {
            RenderJobs(&surface, bounds, a, b);
        }
    }

    {
        PreviewSave save(&surface);
        cairo_translate(cr, OriginX - sx, OriginY - sy);
        cairo_scale(cr, Zoom, Zoom);
        DrawMachineFront(&surface);
        // The far side wins when both bits are set: a value of 3 draws the far arrows alone.
        if ((FeedArrowFlags & 1) != 0) {
            DrawFeedArrowsFar(&surface);
        } else if ((FeedArrowFlags & 2) != 0) {
            DrawFeedArrowsNear(&surface);
        }
    }
    // Has to run after the saved blocks have closed, because the rulers are laid out in unscaled
    // window pixels.
    DrawRulers(&surface, RECT{0, 0, SurfaceWidth(), SurfaceHeight()});
}

// Sets up the mirroring on the context's matrix, then draws the objects once or as a grid of
// copies. The bounds are in drawing units, a and b in inches. The mirror transforms are not undone
// here, so the caller must hold a save around the call.
void CQZ_MivoControlCutPreview::RenderJobs(DRAW_SURFACE* target, const BOX_2D& bounds, double a,
                                           double b) {
    cairo_t* cr = target->context;
    CQZ_MivoCutJobList* jobs = data->GetJobList();
    const bool copies = jobs != nullptr && jobs->copiesEnabled;
    // When the mat is turned, the screen axes swap roles: columns then use the down count and row
    // spacing, and the horizontal flip comes from the vertical mirror flag.
    const bool upright = Orientation() == 1;
    const double x0 = bounds.x0 / kRenderPixelsPerInch, y0 = bounds.y0 / kRenderPixelsPerInch;
    const double x1 = bounds.x1 / kRenderPixelsPerInch, y1 = bounds.y1 / kRenderPixelsPerInch;
    const double spacingX = jobs != nullptr ? jobs->columnSpacing : 0.0;
    const double spacingY = jobs != nullptr ? jobs->rowSpacing : 0.0;
    // A count of zero or less still means one copy.
    const int across = jobs != nullptr ? std::max(1, jobs->copiesAcross) : 1;
    const int down = jobs != nullptr ? std::max(1, jobs->copiesDown) : 1;
    const bool mirrorH = data->GetMirrorH(), mirrorV = data->GetMirrorV();
    const bool mx = upright ? mirrorH : mirrorV;
    const bool my = upright ? mirrorV : mirrorH;
    if (mx) {
        cairo_translate(cr, kRenderPixelsPerInch * a, 0.0);
        cairo_scale(cr, -1.0, 1.0);
        // Together the three steps flip the paths inside their own bounds, not across the mat: x
        // becomes x0 + x1 - x. With a = 12, x0 = 1 and x1 = 4 this line shifts by +7, so the point
        // 1 goes to 8, is negated to -8, and with 12 added lands on 4, while 4 lands on 1.
        cairo_translate(cr, -kRenderPixelsPerInch * (x0 - (a - x1)), 0.0);
        if (copies) {
            const double s = upright ? spacingX : spacingY;
            const int n = upright ? across : down;
            cairo_translate(cr, kRenderPixelsPerInch * ((x1 - x0) + s) * (n - 1), 0.0);
        }
    }
    if (my) {
        // The same flip for the vertical axis: y becomes y0 + y1 - y.
        cairo_translate(cr, 0.0, kRenderPixelsPerInch * b);
        cairo_scale(cr, 1.0, -1.0);
        cairo_translate(cr, 0.0, -kRenderPixelsPerInch * (y0 - (b - y1)));
        if (copies) {
            if (upright)
                cairo_translate(cr, 0.0,
                                kRenderPixelsPerInch * ((y1 - y0) + spacingY) * (down - 1));
            else
                cairo_translate(cr, 0.0,
                                -kRenderPixelsPerInch * ((y1 - y0) + spacingX) * (across - 1));
        }
    }
    RENDER_FLAGS rf = static_cast<RENDER_FLAGS>(GetRenderFlags());
    if (data->GetCutSelection()) rf = rf | RENDER_SELECTED_ONLY;
    const std::vector<CQZ_MivoObject*>& objects = data->GetObjects();
    // Draws the whole set at the current matrix, so a copy is made by moving the matrix and
    // calling this again. Null entries are skipped.
    auto renderAll = [&] {
        for (CQZ_MivoObject* object : objects)
            if (object != nullptr) object->Render(target, rf, nullptr, nullptr);
    };
    if (!copies) {
        renderAll();
        return;
    }
    // The distance from one copy to the next is the size plus the gap, cut to whole drawing units:
    // 1.0 wide with a 0.255 gap gives 120.48, so 120.
    int stepX =
        static_cast<int>(((x1 - x0) + (upright ? spacingX : spacingY)) * kRenderPixelsPerInch);
    int stepY =
        static_cast<int>(((y1 - y0) + (upright ? spacingY : spacingX)) * kRenderPixelsPerInch);
    const int rows = upright ? down : across;
    const int columns = upright ? across : down;
    if (upright) {
        // The grid grows away from the origin corner: a negative stepX adds columns to the left
        // and a negative stepY adds rows upwards, as seen in the current axes, which may be
        // mirrored.
        if (OriginCorner == 1 || OriginCorner == 3) stepX = -stepX;
        if (OriginCorner == 2 || OriginCorner == 3) stepY = -stepY;
    } else {
        // Turned mat: 1 top-left, 3 top-right, 0 bottom-left, 2 bottom-right.
        if (OriginCorner == 3 || OriginCorner == 2) stepX = -stepX;
        if (OriginCorner == 0 || OriginCorner == 2) stepY = -stepY;
    }
    PreviewSave save(target);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            renderAll();
            cairo_translate(cr, stepX, 0.0);
        }
        // Rows are walked back and forth. After the last copy the matrix stands one step too far,
        // so the sign is turned and one step taken back while moving to the next row. With three
        // columns and a step of 100, the first row draws at 0, 100 and 200 and stops at 300; the
        // next starts at 200 and runs back to 0.
        stepX = -stepX;
        cairo_translate(cr, stepX, stepY);
    }
}

// Draws the marker at the device's origin offset. The caller has already moved the matrix to the
// mat's offset, so the position counts from there.
void CQZ_MivoControlCutPreview::DrawHeadMarker(DRAW_SURFACE* target) {
    CQZ_MivoDevice* device = data->GetDevice();
    if (device == nullptr) return;
    double u = 0.0, v = 0.0;
    device->GetOriginOffset(&u, &v);
    // The two offsets, in inches, change places: u = 1 and v = 2 give px = 192 and py = 96.
    const double px = kRenderPixelsPerInch * v, py = kRenderPixelsPerInch * u;
    cairo_t* cr = target->context;
    SetDrawSurfaceColor(target, kHeadRed);
    cairo_rectangle(cr, px - 6, py - 6, 12, 12);
    cairo_fill(cr);
    cairo_set_line_width(cr, 8);
    // In origin mode the marker has arms to the right and down with a thinner diagonal between
    // them, showing a corner; otherwise it has arms on all four sides.
    if (EffectiveCutMode() == CQZ_MivoCutterSettings::CUTMODE_ORIGIN) {
        PreviewLine(cr, px + 20, py, px + 60, py);
        PreviewLine(cr, px, py + 20, px, py + 60);
        // Stroked before the width changes, since cairo applies the width when stroking and the
        // thick arms would otherwise come out thin.
        cairo_stroke(cr);
        cairo_set_line_width(cr, 4);
        PreviewLine(cr, px + 20, py + 20, px + 40, py + 40);
        cairo_stroke(cr);
        return;
    }
    PreviewLine(cr, px - 15, py, px - 45, py);
    PreviewLine(cr, px + 15, py, px + 45, py);
    PreviewLine(cr, px, py - 15, px, py - 45);
    PreviewLine(cr, px, py + 15, px, py + 45);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 4);
    // The four diagonals, each from 15 to 30 units out along both axes.
    for (int dx : {-1, 1})
        for (int dy : {-1, 1})
            PreviewLine(cr, px + dx * 15, py + dy * 15, px + dx * 30, py + dy * 30);
    cairo_stroke(cr);
}

// --- Feed arrows -------------------------------------------------------------------------

namespace {

void FillFeedArrows(DRAW_SURFACE* target) {
    cairo_t* cr = target->context;
    cairo_set_source_rgb(cr, 30 / 255.0, 85 / 255.0, 152 / 255.0);
    // The path is kept after filling so that the stroke below can outline the same triangles; that
    // stroke then clears it.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

}  // namespace

// Puts a row of triangles just outside the bottom edge, or the right edge when the mat is turned,
// pointing away from it. The triangles are gathered in one path and painted together at the end.
void CQZ_MivoControlCutPreview::DrawFeedArrowsFar(DRAW_SURFACE* target) {
    cairo_t* cr = target->context;
    // A zoom that is not positive counts as 1, which keeps the divisions below valid.
    const double z = Zoom > 0.0 ? Zoom : 1.0;
    const double b = 4.0 / z;
    // Dividing by the zoom keeps the arrows near 10 pixels on screen with 8 between them. Both are
    // cut to whole units: zoom 2 gives 5 and 4, zoom 3 gives 3 and 2.
    const int e = static_cast<int>(10.0 / z), gap = static_cast<int>(8.0 / z);
    if (Orientation() == 1) {
        const int y = static_cast<int>(b + MediaRect.bottom);
        // One arrow for each 18 screen pixels of the edge (10 for the arrow, 8 for the gap): 960
        // units at zoom 2 give 1920 / 18 = 106.
        const int n = static_cast<int>((MediaRect.right - MediaRect.left) * z) / 18;
        int x = MediaRect.left;
        for (int i = 0; i < n; ++i, x += e + gap) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + e, y);
            cairo_line_to(cr, x + e / 2, y + e);
            cairo_close_path(cr);
        }
    } else {
        const int x = static_cast<int>(b + MediaRect.right);
        const int n = static_cast<int>((MediaRect.bottom - MediaRect.top) * z) / 18;
        int y = MediaRect.top;
        for (int i = 0; i < n; ++i, y += e + gap) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + e);
            cairo_line_to(cr, x + e, y + e / 2);
            cairo_close_path(cr);
        }
    }
    FillFeedArrows(target);
}

// The counterpart for the top edge, or the left one on a turned mat: the gap and the triangle's
// tip are subtracted instead of added, so the arrows again point away from the mat.
void CQZ_MivoControlCutPreview::DrawFeedArrowsNear(DRAW_SURFACE* target) {
    cairo_t* cr = target->context;
    const double z = Zoom > 0.0 ? Zoom : 1.0;
    const double b = 4.0 / z;
    const int e = static_cast<int>(10.0 / z), gap = static_cast<int>(8.0 / z);
    if (Orientation() == 1) {
        const int y = static_cast<int>(MediaRect.top - b);
        const int n = static_cast<int>((MediaRect.right - MediaRect.left) * z) / 18;
        int x = MediaRect.left;
        for (int i = 0; i < n; ++i, x += e + gap) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + e, y);
            cairo_line_to(cr, x + e / 2, y - e);
            cairo_close_path(cr);
        }
    } else {
        const int x = static_cast<int>(MediaRect.left - b);
        const int n = static_cast<int>((MediaRect.bottom - MediaRect.top) * z) / 18;
        int y = MediaRect.top;
        for (int i = 0; i < n; ++i, y += e + gap) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + e);
            cairo_line_to(cr, x - e, y + e / 2);
            cairo_close_path(cr);
        }
    }
    FillFeedArrows(target);
}

// --- Rulers ---------------------------------------------------------------------------------

void CQZ_MivoControlCutPreview::DrawRulers(DRAW_SURFACE* target, const RECT& rect) {
    cairo_t* cr = target->context;
    int sx = 0, sy = 0;
    ScrollPosition(sx, sy);
    FillDrawSurfaceRect(target, RECT{rect.left, rect.top, rect.right, rect.top + RulerSize},
                        kRulerGrey);
    const int step = RulerLabelStep();
    const double f = RulerTicksPerInch();
    // Pixels between ticks: 96 at zoom 1 in inches, and 96 / 2.54 = 37.8, one centimetre, in the
    // metric units.
    const double u = kRenderPixelsPerInch * Zoom / f;
    CQZ_MeasureDC measure;
    measure.Init();
    measure.SetFontSize(8);
    SetDrawSurfaceFont(target, &measure);
    char label[32];
    // Digits and the minus sign are plain ASCII, so widening char by char gives valid UTF-16. The
    // result is a string of its own, so the shared buffer can be used again.
    auto labelText = [&](int i) {
        std::snprintf(label, sizeof label, "%d", i * step);
        return std::u16string(label, label + std::char_traits<char>::length(label));
    };

    SetDrawSurfaceColor(target, 0x000000);
    cairo_set_line_width(cr, 1.0);
    double x = MarginX - sx + kRenderPixelsPerInch * Zoom * MediaOffsetX;
    const int lastTop = RulerLastTick(MediaWidth);
    // x stays fractional and is cut to whole pixels just for the label box, so rounding does not
    // add up along the ruler. The test on u draws no ticks at zoom zero, where they would all fall
    // on one spot.
    for (int i = 0; i <= lastTop && u > 0.0; ++i, x += u) {
        // The half pixel puts a one-pixel line on the pixel's centre, so it is not smeared over
        // two columns.
        PreviewLine(cr, x + 0.5, RulerSize, x + 0.5, RulerSize - 4);
        cairo_stroke(cr);
        const std::u16string text = labelText(i);
        // The box is one tick distance wide, centred on the tick, and ends above the four-pixel
        // mark.
        DrawSurfaceTextInRect(
            target, text.c_str(),
            RECT{static_cast<int>(x - u / 2), 0, static_cast<int>(x + u / 2), RulerSize - 6},
            DRAW_TEXT_CENTER);
    }
    SetDrawSurfaceColor(target, 0x000000);
    cairo_stroke(cr);

    FillDrawSurfaceRect(target, RECT{rect.left, rect.top, rect.left + RulerSize, rect.bottom},
                        kRulerGrey);
    SetDrawSurfaceColor(target, 0x000000);
    double y = MarginY - sy + kRenderPixelsPerInch * Zoom * MediaOffsetY;
    const int lastLeft = RulerLastTick(MediaHeight);
    for (int i = 0; i <= lastLeft && u > 0.0; ++i, y += u) {
        const std::u16string text = labelText(i);
        DrawSurfaceTextInRect(
            target, text.c_str(),
            RECT{0, static_cast<int>(y - 4), RulerSize - 6, static_cast<int>(y + 4)},
            DRAW_TEXT_RIGHT);
        PreviewLine(cr, RulerSize, y + 0.5, RulerSize - 4, y + 0.5);
        cairo_stroke(cr);
    }
    SetDrawSurfaceColor(target, 0x000000);
    cairo_stroke(cr);

    DrawPreviewRulerCorner(target, rect, RulerSize);
    measure.Release();
}

// Millimetres use the same centimetre ticks as centimetres but number them in tens: tick 3 reads
// 30 instead of 3.
int CQZ_MivoControlCutPreview::RulerLabelStep() const {
    return document != nullptr && document->displayUnits == UNITS_MILLIMETRES ? 10 : 1;
}

// Without a document, or with any other unit, the ruler counts in inches.
double CQZ_MivoControlCutPreview::RulerTicksPerInch() const {
    const std::int32_t units = document != nullptr ? document->displayUnits : UNITS_INCHES;
    return units == UNITS_MILLIMETRES || units == UNITS_CENTIMETRES ? 2.54 : 1.0;
}

int CQZ_MivoControlCutPreview::RulerLastTick(double extent) const {
    // The largest i with i <= ticks per inch x extent; a hair of slack so
    // that 2.54 x 5 still reaches 12.7's whole part whatever the rounding.
    const double last = RulerTicksPerInch() * extent;
    // A negative extent gives -1, so the tick loops do not run at all; zero still gives the tick
    // at 0.
    return last >= 0.0 ? static_cast<int>(last + 1e-9) : -1;
}
