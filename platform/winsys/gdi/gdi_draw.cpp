// Shapes on a device context: rectangles, frames, lines, polygons,
// ellipses, pixels and 3-D edges, drawn without smoothing.
#include "platform/winsys/gdi/gdi_draw.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/winsys/gdi/gdi_bitmaps.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/gdi/internal/gdi_paint.h"
#include "platform/winsys/gdi/sys_colors.h"

namespace platform {

using namespace winsys;

namespace {

using PathBuilder = std::function<void(cairo_t*)>;

// Swaps reversed edges so that left <= right and top <= bottom, as in (10, 5, 2, 9) becoming (2,
// 5, 10, 9). Equal edges stay equal, so an empty rectangle stays empty and callers still have to
// test for it.
RECT Normalised(RECT r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

// Smallest box around device points, grown on each side to leave room for the pen. Needs at least
// one point, since the start values only make sense once a point has replaced them; the callers
// here pass two or more. Points (2, 3) and (8, 3) with margin 1 give m = 2 and the box (0, 1, 10,
// 5).
RECT PointsBounds(const std::vector<POINT>& points, double margin) {
    RECT box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const POINT& p : points) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    // The extra 1 is needed even for a zero margin: right and bottom are exclusive, so without it
    // the pixels of the rightmost and lowest points would fall outside.
    const LONG m = static_cast<LONG>(std::ceil(margin)) + 1;
    return RECT{box.left - m, box.top - m, box.right + m, box.bottom + m};
}

// Fills and strokes a path built in device pixels: the brush fills when
// `fill`, the pen strokes when `stroke`; a binary raster mode other than
// R2_COPYPEN changes the pixels under the pen's shape instead.
void DrawShape(DeviceContext& dc, const RECT& bounds, const PathBuilder& path, bool fill,
               bool stroke) {
    const PenObject& pen = *dc.state.pen;
    const BrushObject& brush = *dc.state.brush;
    // Cairo paints colours over the target, while these modes combine with the pixels already
    // there. The shape is therefore drawn into an alpha mask first, and the raster operation then
    // runs only where the mask is set.
    if (dc.state.rop2 != R2_COPYPEN) {
        // At least one pixel each way, so that the mask is a real surface even for a degenerate
        // box.
        const int w = std::max<int>(RectWidth(bounds), 1), h = std::max<int>(RectHeight(bounds), 1);
        cairo_surface_t* mask = CreateImageLike(dc.target, CAIRO_FORMAT_A8, w, h);
        cairo_t* cr = cairo_create(mask);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        // The path is in device pixels but the mask starts at the corner of the bounds, so the
        // origin is moved to match.
        cairo_translate(cr, -bounds.left, -bounds.top);
        path(cr);
        if (fill) cairo_fill_preserve(cr);
        if (stroke && SetPenSource(cr, dc, pen)) cairo_stroke(cr);
        cairo_destroy(cr);
        ApplyRasterOp(dc, bounds, nullptr, PenColor(dc, pen), RopForRop2(dc.state.rop2), mask);
        cairo_surface_destroy(mask);
        return;
    }
    DrawScope scope(dc, bounds);
    cairo_t* cr = scope.cr();
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // Even-odd leaves areas enclosed twice unfilled: the centre of a five-pointed star drawn as
    // one crossing polygon stays open.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    path(cr);
    // The fill must keep the path, because the stroke that follows uses the same one; stroking
    // second puts the outline on top of the interior.
    if (fill && SetBrushSource(cr, dc, brush)) cairo_fill_preserve(cr);
    if (stroke && SetPenSource(cr, dc, pen)) cairo_stroke_preserve(cr);
    cairo_new_path(cr);
}

// The outline of a closed figure in a device rectangle: centred on the
// edge pixels for thin pens, inside the rectangle for wide ones.
double OutlineInset(const DeviceContext& dc) {
    if (dc.state.pen->pen.lopnStyle == PS_NULL) return 0;
    // A pen 1 pixel wide gives 0.5, the centre of the edge pixels; one 3 pixels wide gives 1.5, so
    // the outer side of the stroke lies exactly on the rectangle's edge.
    return PenDeviceWidth(dc, *dc.state.pen) / 2.0;
}

// Looks up the context and runs f on it. The answer is false only for an unknown handle: an early
// return inside f, for an empty rectangle say, still reports true.
template <class F>
BOOL WithDc(HDC handle, F&& f) {
    auto dc = FindDc(handle);
    if (dc == nullptr) return false;
    f(*dc);
    return true;
}

// The brush is a local object that is never selected, so the context's own brush stays as it was.
void FillSolid(DeviceContext& dc, const RECT& device, COLORREF color) {
    BrushObject brush;
    brush.brush = LOGBRUSH{BS_SOLID, color, 0};
    FillDeviceRect(dc, device, brush);
}

// Draws one ring of an edge, one pixel thick, on the requested sides. Top and left lines stop a
// pixel short while bottom and right lines run the full length, so the top-right and bottom-left
// corners take the bottomRight colour. For (0, 0, 10, 10) the top line covers x 0 to 8 and the
// bottom line x 0 to 9.
void DrawEdgeLines(DeviceContext& dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight,
                   UINT sides) {
    if (sides & BF_TOP) FillSolid(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    if (sides & BF_LEFT) FillSolid(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    if (sides & BF_BOTTOM)
        FillSolid(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    if (sides & BF_RIGHT) FillSolid(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

// Moves in only the sides that were drawn, so the next ring or the middle still reaches the
// rectangle's border on a side left out.
void Shrink(RECT& r, UINT sides) {
    if (sides & BF_LEFT) ++r.left;
    if (sides & BF_TOP) ++r.top;
    if (sides & BF_RIGHT) --r.right;
    if (sides & BF_BOTTOM) --r.bottom;
}

// A polyline, or a closed polygon filled with the brush.
BOOL DrawPoints(HDC handle, const POINT* points, int count, bool closed) {
    if (points == nullptr || count < 2) return false;
    return WithDc(handle, [&](DeviceContext& dc) {
        std::vector<POINT> device(static_cast<std::size_t>(count));
        // Points are mapped before the path is built, so the bounds and the path share the same
        // rounded device coordinates.
        for (int i = 0; i < count; ++i) device[i] = dc.ToDevice(points[i]);
        DrawShape(
            dc, PointsBounds(device, PenDeviceWidth(dc, *dc.state.pen)),
            [&](cairo_t* cr) {
                // Half a pixel moves the path to pixel centres. A one-pixel line then covers whole
                // pixels instead of straddling the boundary between two rows or columns.
                cairo_move_to(cr, device[0].x + 0.5, device[0].y + 0.5);
                for (int i = 1; i < count; ++i)
                    cairo_line_to(cr, device[i].x + 0.5, device[i].y + 0.5);
                // Closing adds the side back to the first point and joins the corner there, so
                // callers need not repeat that point.
                if (closed) cairo_close_path(cr);
            },
            closed, true);
    });
}

}  // namespace

int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
    auto dc = FindDc(handle);
    auto object = FindBrush(brush);
    if (dc == nullptr || rect == nullptr || object == nullptr) return 0;
    FillDeviceRect(*dc, dc->ToDevice(Normalised(*rect)), *object);
    return 1;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brush) {
    auto dc = FindDc(handle);
    auto object = FindBrush(brush);
    if (dc == nullptr || rect == nullptr || object == nullptr) return 0;
    const RECT r = dc->ToDevice(Normalised(*rect));
    // An empty rectangle has no frame to draw but counts as success.
    if (IsRectEmpty(&r)) return 1;
    // The frame is one device pixel thick whatever the mapping mode. Top and bottom rows take the
    // full width and the sides only the rows between: in a 10 x 6 rectangle at the origin, rows 0
    // and 5, then rows 1 to 4 at x = 0 and x = 9.
    FillDeviceRect(*dc, RECT{r.left, r.top, r.right, r.top + 1}, *object);
    FillDeviceRect(*dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, *object);
    FillDeviceRect(*dc, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, *object);
    FillDeviceRect(*dc, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, *object);
    return 1;
}

BOOL InvertRect(HDC handle, const RECT* rect) {
    if (rect == nullptr) return false;
    return WithDc(handle, [&](DeviceContext& dc) {
        // DSTINVERT depends on the destination alone, hence no source and a colour of 0. Inverting
        // the same rectangle again restores it.
        ApplyRasterOp(dc, dc.ToDevice(Normalised(*rect)), nullptr, 0, DSTINVERT);
    });
}

BOOL DrawFocusRect(HDC handle, const RECT* rect) {
    if (rect == nullptr) return false;
    return WithDc(handle, [&](DeviceContext& dc) {
        const RECT r = dc.ToDevice(Normalised(*rect));
        const int w = RectWidth(r), h = RectHeight(r);
        if (w <= 0 || h <= 0) return;
        // Every other pixel of the one-pixel frame, inverted.
        cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
        // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards;
        // otherwise it may work from stale contents.
        cairo_surface_flush(mask);
        unsigned char* data = cairo_image_surface_get_data(mask);
        // Cairo pads the rows of an A8 image, so the stride can be larger than w and must be used
        // to step between rows.
        const int stride = cairo_image_surface_get_stride(mask);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
                // The pattern counts from the rectangle's own corner: a top row 5 pixels wide gets
                // dots at x = 0, 2 and 4. The same rectangle therefore hits the same pixels each
                // time, which lets a second call erase the first.
                if (edge && ((x + y) & 1) == 0) data[y * stride + x] = 0xFF;
            }
        }
        cairo_surface_mark_dirty(mask);
        ApplyRasterOp(dc, r, nullptr, 0, DSTINVERT, mask);
        cairo_surface_destroy(mask);
    });
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
    return WithDc(handle, [&](DeviceContext& dc) {
        RECT r = dc.ToDevice(Normalised(RECT{left, top, right, bottom}));
        // Without a pen the filled area loses its right and bottom pixels.
        if (dc.state.pen->pen.lopnStyle == PS_NULL) {
            r.right -= 1;
            r.bottom -= 1;
        }
        // Tested after the reduction above, since a rectangle one pixel wide becomes empty when
        // there is no pen.
        if (IsRectEmpty(&r)) return;
        const double inset = OutlineInset(dc);
        DrawShape(
            dc, r,
            [&](cairo_t* cr) {
                // With a one-pixel pen, edges at 0 and 10 give a path from 0.5 to 9.5, and the
                // stroke covers exactly pixels 0 to 9.
                cairo_rectangle(cr, r.left + inset, r.top + inset, RectWidth(r) - 2 * inset,
                                RectHeight(r) - 2 * inset);
            },
            true, true);
    });
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
    return WithDc(handle, [&](DeviceContext& dc) {
        const RECT r = dc.ToDevice(Normalised(RECT{left, top, right, bottom}));
        if (IsRectEmpty(&r)) return;
        // At least half a pixel even without a pen, unlike Rectangle, which uses the plain inset.
        const double inset = std::max(OutlineInset(dc), 0.5);
        DrawShape(
            dc, r,
            [&](cairo_t* cr) {
                const double rx = RectWidth(r) / 2.0 - inset, ry = RectHeight(r) / 2.0 - inset;
                // Leaves the path empty, so nothing is filled or stroked. It also keeps a zero
                // scale away from cairo, which would put the context into an error state.
                if (rx <= 0 || ry <= 0) return;
                // A unit circle is stretched to the ellipse. The scale is undone before DrawShape
                // strokes, or the pen would be stretched too. A 20 x 10 rectangle with inset 0.5
                // gives radii 9.5 and 4.5 around its centre (10, 5).
                cairo_save(cr);
                cairo_translate(cr, r.left + RectWidth(r) / 2.0, r.top + RectHeight(r) / 2.0);
                cairo_scale(cr, rx, ry);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
            },
            true, true);
    });
}

BOOL RoundRect(HDC handle, int left, int top, int right, int bottom, int width, int height) {
    return WithDc(handle, [&](DeviceContext& dc) {
        const RECT r = dc.ToDevice(Normalised(RECT{left, top, right, bottom}));
        if (IsRectEmpty(&r)) return;
        const double inset = std::max(OutlineInset(dc), 0.5);
        // width and height are full diameters of the corner ellipse, so they are halved, then
        // capped at half the rectangle so that opposite corners cannot overlap. A width of 40 on a
        // rectangle 30 pixels wide, at scale 1, gives min(20, 15) = 15.
        const double rx = std::min(std::fabs(width * dc.ScaleX()) / 2, RectWidth(r) / 2.0);
        const double ry = std::min(std::fabs(height * dc.ScaleY()) / 2, RectHeight(r) / 2.0);
        DrawShape(
            dc, r,
            [&](cairo_t* cr) {
                const double x0 = r.left + inset, y0 = r.top + inset;
                const double x1 = r.right - inset, y1 = r.bottom - inset;
                auto corner = [&](double cx, double cy, double a0) {
                    cairo_save(cr);
                    cairo_translate(cr, cx, cy);
                    // The lower limit keeps the matrix invertible when a radius is 0; the corner
                    // then looks square.
                    cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
                    cairo_arc(cr, 0, 0, 1, a0, a0 + M_PI / 2);
                    cairo_restore(cr);
                };
                // Starts without a current point, so no stray line leads into the first arc. Each
                // later arc is joined to the one before by a straight line, which forms the sides;
                // the order of the corners therefore matters.
                cairo_new_sub_path(cr);
                corner(x1 - rx, y0 + ry, -M_PI / 2);
                corner(x1 - rx, y1 - ry, 0);
                corner(x0 + rx, y1 - ry, M_PI / 2);
                corner(x0 + rx, y0 + ry, M_PI);
                cairo_close_path(cr);
            },
            true, true);
    });
}

BOOL MoveToEx(HDC handle, int x, int y, POINT* previous) {
    return WithDc(handle, [&](DeviceContext& dc) {
        if (previous != nullptr) *previous = dc.state.position;
        // Kept in logical units and mapped only when LineTo uses it, so a change of mapping in
        // between affects where the line starts.
        dc.state.position = POINT{x, y};
    });
}

BOOL LineTo(HDC handle, int x, int y) {
    return WithDc(handle, [&](DeviceContext& dc) {
        const POINT a = dc.ToDevice(dc.state.position);
        const POINT b = dc.ToDevice(POINT{x, y});
        // Updated after the old position has been read as the start, so successive calls draw
        // connected segments.
        dc.state.position = POINT{x, y};
        const double width = PenDeviceWidth(dc, *dc.state.pen);
        DrawShape(
            dc, PointsBounds({a, b}, width),
            [&](cairo_t* cr) {
                cairo_move_to(cr, a.x + 0.5, a.y + 0.5);
                cairo_line_to(cr, b.x + 0.5, b.y + 0.5);
            },
            false, true);
    });
}

BOOL Polyline(HDC handle, const POINT* points, int count) {
    return DrawPoints(handle, points, count, false);
}

BOOL Polygon(HDC handle, const POINT* points, int count) {
    return DrawPoints(handle, points, count, true);
}

// Uses a pen of the same colour as the brush, so the outline pixels belong to the filled shape.
BOOL FillSolidPolygon(HDC dc, const POINT* points, int count, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    const BOOL drawn = Polygon(dc, points, count);
    // The old objects go back in before the temporary ones are deleted, so neither is deleted
    // while still selected.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
    return drawn;
}

BOOL PolyBezier(HDC handle, const POINT* points, DWORD count) {
    // One start point plus three for each piece: 4, 7 and 10 points are accepted, 5 and 6 are not.
    if (points == nullptr || count < 4 || (count - 1) % 3 != 0) return false;
    return WithDc(handle, [&](DeviceContext& dc) {
        std::vector<POINT> device(count);
        for (DWORD i = 0; i < count; ++i) device[i] = dc.ToDevice(points[i]);
        // The bounds include the control points. A Bezier curve stays within the hull of its
        // points, so the curve itself fits without being measured.
        DrawShape(
            dc, PointsBounds(device, PenDeviceWidth(dc, *dc.state.pen)),
            [&](cairo_t* cr) {
                cairo_move_to(cr, device[0].x + 0.5, device[0].y + 0.5);
                // Each piece starts at the current point, the end of the previous one. With 7
                // points the loop runs for i = 1 and i = 4.
                for (DWORD i = 1; i + 2 < count; i += 3) {
                    cairo_curve_to(cr, device[i].x + 0.5, device[i].y + 0.5, device[i + 1].x + 0.5,
                                   device[i + 1].y + 0.5, device[i + 2].x + 0.5,
                                   device[i + 2].y + 0.5);
                }
            },
            false, true);
    });
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
    auto dc = FindDc(handle);
    if (dc == nullptr) return CLR_INVALID;
    const POINT p = dc->ToDevice(POINT{x, y});
    // Exactly one device pixel, even where a logical unit spans several. The answer is the colour
    // asked for, not one read back.
    FillSolid(*dc, RECT{p.x, p.y, p.x + 1, p.y + 1}, color);
    return color;
}

COLORREF GetPixel(HDC handle, int x, int y) {
    auto dc = FindDc(handle);
    if (dc == nullptr) return CLR_INVALID;
    const POINT p = dc->ToDevice(POINT{x, y});
    // The region belongs to this function, so it is destroyed before any of the returns below.
    cairo_region_t* clip = dc->EffectiveClip();
    const bool inside = cairo_region_contains_point(clip, p.x, p.y);
    cairo_region_destroy(clip);
    // Only image surfaces have pixels to read; a context on a PDF page answers CLR_INVALID.
    if (!inside || cairo_surface_get_type(dc->target) != CAIRO_SURFACE_TYPE_IMAGE) {
        return CLR_INVALID;
    }
    if (dc->kind == DeviceContext::Kind::Memory && dc->state.bitmap != nullptr) {
        // Brings in what the program may have written straight into the bitmap's memory, for this
        // one pixel, before the surface is read.
        dc->state.bitmap->PullFromMemory(RECT{p.x, p.y, p.x + 1, p.y + 1});
    }
    cairo_surface_flush(dc->target);
    // The first store pixel of the device pixel (a scaled store has more).
    double scaleX = 1, scaleY = 1;
    cairo_surface_get_device_scale(dc->target, &scaleX, &scaleY);
    // With origin 0 and a device scale of 2, device pixel 5 is read at store pixel 10.
    const int sx = static_cast<int>((dc->origin.x + p.x) * scaleX);
    const int sy = static_cast<int>((dc->origin.y + p.y) * scaleY);
    if (sx < 0 || sy < 0 || sx >= cairo_image_surface_get_width(dc->target) ||
        sy >= cairo_image_surface_get_height(dc->target)) {
        return CLR_INVALID;
    }
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(dc->target) + sy * cairo_image_surface_get_stride(dc->target));
    const std::uint32_t pixel = row[sx];
    // Cairo keeps red in bits 16 to 23, a COLORREF in the lowest byte: 0xFF102030 becomes
    // 0x00302010.
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

BOOL DrawEdge(HDC handle, RECT* rect, UINT edge, UINT flags) {
    if (rect == nullptr) return false;
    return WithDc(handle, [&](DeviceContext& dc) {
        RECT r = dc.ToDevice(Normalised(*rect));
        const UINT sides = flags & BF_RECT;
        const bool mono = flags & BF_MONO, flat = flags & BF_FLAT;
        // Both helpers answer the top-left colour first, then the bottom-right one. Mono takes
        // precedence over flat.
        auto outer = [&](bool raised) {
            if (mono)
                return std::pair{GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME)};
            if (flat) return std::pair{GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DSHADOW)};
            return raised ? std::pair{GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW)}
                          : std::pair{GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHIGHLIGHT)};
        };
        auto inner = [&](bool raised) {
            if (mono || flat) {
                const COLORREF face = GetSysColor(mono ? COLOR_WINDOW : COLOR_3DFACE);
                return std::pair{face, face};
            }
            return raised ? std::pair{GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_3DSHADOW)}
                          : std::pair{GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT)};
        };
        // The outer ring comes first and shrinks r, so the inner ring lands just inside it.
        // EDGE_RAISED with BF_RECT on a 20 x 20 square draws pixels 0 and 19, then 1 and 18,
        // leaving 2 to 17 for the middle. If both bits of a pair are set, raised wins.
        if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
            const auto colours = outer((edge & BDR_RAISEDOUTER) != 0);
            DrawEdgeLines(dc, r, colours.first, colours.second, sides);
            Shrink(r, sides);
        }
        if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
            const auto colours = inner((edge & BDR_RAISEDINNER) != 0);
            DrawEdgeLines(dc, r, colours.first, colours.second, sides);
            Shrink(r, sides);
        }
        if (flags & BF_MIDDLE) {
            FillSolid(dc, r, GetSysColor(mono || flat ? COLOR_WINDOW : COLOR_3DFACE));
        }
        if (flags & BF_ADJUST) {
            // Back to logical units by the same offsets.
            const RECT original = dc.ToDevice(Normalised(*rect));
            rect->left += r.left - original.left;
            rect->top += r.top - original.top;
            rect->right += r.right - original.right;
            rect->bottom += r.bottom - original.bottom;
        }
    });
}

}  // namespace platform
