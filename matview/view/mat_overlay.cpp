// The selection overlay over the page image: the dashed frame with its
// centre cross and, for the select tool, the eight grips (squares or icons by
// the grip_mode preference); the crop tool's shaded frame and the distort
// tool's four-corner frame with their square grips.
#include <cairo.h>

#include <cmath>

#include "editing/selection/selection_set.h"
#include "foundation/prefs/preferences.h"
#include "matview/view/mat_view.h"
#include "matview/view/mat_view_internal.h"
#include "matview/view/mat_view_tool.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "platform/winsys/gdi/gdi_icons.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/window_class.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

// GetSelectionGrips divides the selection bounds by this to get inches, then multiplies by it
// again with the zoom to get view pixels, so at zoom 1 one bounds unit is one pixel.
constexpr double kPixelsPerInch = 96.0;
constexpr double kThinExtent = 0.05;  // inches a frame of no width or height gets
constexpr std::uint32_t kGrey = 0x888888;
constexpr std::uint32_t kActiveGrip = 0xFF0000;  // blue
constexpr std::uint32_t kCropShade = 0x505050;
// Serves the select tool's square grips only; the crop and distort overlays take their size from
// GetGripSize of their tool. Both grip sizes here are even, so the integer halves in
// SelectionGripRects lose nothing.
constexpr int kSquareGrip = 6;
constexpr int kIconGrip = 32;
constexpr double kCrossHalf = 7.0;  // the centre cross is 14 pixels long

// The grip icons in the order LoadAllGripIcons keeps them.
constexpr std::uint32_t kGripIconIds[] = {
    res::IDI_MAT_GRIP_TOP_LEFT,          res::IDI_MAT_GRIP_MIDDLE_LEFT,
    res::IDI_MAT_GRIP_TOP_MIDDLE,        res::IDI_MAT_GRIP_BOTTOM_LEFT,
    res::IDI_MAT_GRIP_BOTTOM_RIGHT,      res::IDI_MAT_GRIP_MIDDLE_RIGHT,
    res::IDI_MAT_GRIP_BOTTOM_MIDDLE,     res::IDI_MAT_GRIP_TOP_RIGHT,
    res::IDI_MAT_GRIP_CENTRE,            res::IDI_MAT_GRIP_FRAME,
    res::IDI_MAT_GRIP_ROTATE_BOTTOM_LEFT, res::IDI_MAT_GRIP_SKEW_MIDDLE_LEFT,
    res::IDI_MAT_GRIP_SKEW_TOP_MIDDLE,   res::IDI_MAT_GRIP_ROTATE_TOP_LEFT,
    res::IDI_MAT_GRIP_ROTATE_TOP_RIGHT,  res::IDI_MAT_GRIP_ROTATE_BOTTOM_RIGHT,
    res::IDI_MAT_GRIP_SKEW_MIDDLE_RIGHT, res::IDI_MAT_GRIP_SKEW_BOTTOM_MIDDLE,
    res::IDI_MAT_GRIP_RING,
};

// The standard icon of each grip (MAT_GRIP - 1), which DrawOverlay draws.
constexpr std::uint32_t kStandardGripIcons[kMatGripCount] = {
    res::IDI_MAT_GRIP_TOP_LEFT,     res::IDI_MAT_GRIP_TOP_MIDDLE,
    res::IDI_MAT_GRIP_TOP_RIGHT,    res::IDI_MAT_GRIP_MIDDLE_RIGHT,
    res::IDI_MAT_GRIP_BOTTOM_RIGHT, res::IDI_MAT_GRIP_BOTTOM_MIDDLE,
    res::IDI_MAT_GRIP_BOTTOM_LEFT,  res::IDI_MAT_GRIP_MIDDLE_LEFT,
};

// gripIconOrder of each set: top-left, top-middle, top-right, middle-left,
// middle-right, bottom-left, bottom-middle, bottom-right.
constexpr std::uint32_t kGripOrder[2][kMatGripCount] = {
    {res::IDI_MAT_GRIP_TOP_LEFT, res::IDI_MAT_GRIP_TOP_MIDDLE, res::IDI_MAT_GRIP_TOP_RIGHT,
     res::IDI_MAT_GRIP_MIDDLE_LEFT, res::IDI_MAT_GRIP_MIDDLE_RIGHT, res::IDI_MAT_GRIP_BOTTOM_LEFT,
     res::IDI_MAT_GRIP_BOTTOM_MIDDLE, res::IDI_MAT_GRIP_BOTTOM_RIGHT},
    {res::IDI_MAT_GRIP_ROTATE_TOP_LEFT, res::IDI_MAT_GRIP_SKEW_TOP_MIDDLE,
     res::IDI_MAT_GRIP_ROTATE_TOP_RIGHT, res::IDI_MAT_GRIP_SKEW_MIDDLE_LEFT,
     res::IDI_MAT_GRIP_MIDDLE_RIGHT, res::IDI_MAT_GRIP_ROTATE_BOTTOM_LEFT,
     res::IDI_MAT_GRIP_BOTTOM_MIDDLE, res::IDI_MAT_GRIP_BOTTOM_RIGHT},
};

// Counts leaves, not containers: a group holding two shapes and a subgroup of three counts 5. An
// empty group or folder counts 0, so selecting nothing but empty groups shows no overlay.
int CountMembers(const CQZ_MivoObject* object) {
    if (!IsGroupOrFolderType(object->type)) return 1;
    int count = 0;
    for (const CQZ_MivoObject* child : object->children) count += CountMembers(child);
    return count;
}

// The eight points of a frame in grip order: corners and edge midpoints.
std::array<std::array<double, 2>, kMatGripCount> FramePoints(double x0, double y0, double x1,
                                                             double y1) {
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // Clockwise from the top left. The index plus one is the grip number that HitTestGripRects
    // returns and DrawSquareGrips compares with the active grip, so the order must not change on
    // its own.
    return {{{x0, y0}, {cx, y0}, {x1, y0}, {x1, cy}, {x1, y1}, {cx, y1}, {x0, y1}, {x0, cy}}};
}

// A square grip of size s centred on the point.
RECT SquareAt(double x, double y, int s) {
    // The cast drops the fraction, and the right and bottom edges are built from the result, so
    // the square stays exactly s pixels wide wherever the point falls: x = 10.7 with s = 6 gives 7
    // to 13.
    const int left = static_cast<int>(x - s / 2.0);
    const int top = static_cast<int>(y - s / 2.0);
    return RECT{left, top, left + s, top + s};
}

void SetDash(cairo_t* cr, bool on) {
    const double dash[] = {2.0, 2.0};
    // A dash count of 0 makes cairo draw solid lines again.
    cairo_set_dash(cr, dash, on ? 2 : 0, 0);
}

// Saves the state and sets up a one-pixel grey dashed stroke in view pixels;
// EndDashedStroke strokes the path and restores.
cairo_t* BeginDashedStroke(DRAW_SURFACE* surface) {
    cairo_t* cr = surface->context;
    cairo_save(cr);
    // With the identity matrix, path coordinates and the line width are plain surface pixels,
    // whatever transform the caller had set. Callers must therefore pass points already converted
    // to view pixels.
    cairo_identity_matrix(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgb(cr, 136 / 255.0, 136 / 255.0, 136 / 255.0);  // 0x888888
    SetDash(cr, true);
    return cr;
}

// Must follow each BeginDashedStroke, or the saved state stays on the cairo stack. The stroke has
// to come before the restore, which brings back the caller's line width, colour and matrix.
void EndDashedStroke(cairo_t* cr) {
    cairo_stroke(cr);
    SetDash(cr, false);
    cairo_restore(cr);
}

// The square grips, the active one (1-based, 0 none) in blue.
void DrawSquareGrips(DRAW_SURFACE* surface,
                     const std::array<std::array<double, 2>, kMatGripCount>& points, int count,
                     int size, int active) {
    for (int i = 0; i < count; ++i) {
        const RECT r = SquareAt(points[i][0], points[i][1], size);
        FillDrawSurfaceRect(surface, r, i + 1 == active ? kActiveGrip : kGrey);
    }
}

// Pairs handle and id by position, so icons must be in the order of kGripIconIds. Returns null for
// an unknown id, for an icon that failed to load, and for any id while the list is empty.
HICON IconOf(const std::vector<HICON>& icons, std::uint32_t id) {
    for (std::size_t i = 0; i < std::size(kGripIconIds) && i < icons.size(); ++i) {
        if (kGripIconIds[i] == id) return icons[i];
    }
    return nullptr;
}

}  // namespace

// Sums the leaves of the selected objects, so one selected group of four shapes gives 4. A page
// without a selection set gives 0.
int CountSelectedObjects(PAGE_DATA* page) {
    SELECTION_SET* selection = SelectionOf(page);
    if (selection == nullptr) return 0;
    int count = 0;
    for (const CQZ_MivoObject* object : selection->GetObjects()) count += CountMembers(object);
    return count;
}

// The frame comes as left d, top b, width u and height a in view pixels. A gripMode of 1 gives
// small squares centred on the frame points; any other value gives icon-sized rectangles outside
// the frame. For a frame at 100, 50 of 200 by 100, the top-left grip is 97, 47 to 103, 53 as a
// square and 68, 18 to 100, 50 as an icon.
std::array<RECT, kMatGripCount> SelectionGripRects(double d, double b, double u, double a,
                                                   std::int32_t gripMode) {
    std::array<RECT, kMatGripCount> grips{};
    const auto points = FramePoints(d, b, d + u, b + a);
    if (gripMode == 1) {
        for (int i = 0; i < kMatGripCount; ++i) {
            const int left = static_cast<int>(points[i][0] - kSquareGrip / 2);
            const int top = static_cast<int>(points[i][1] - kSquareGrip / 2);
            grips[i] = RECT{left, top, left + kSquareGrip, top + kSquareGrip};
        }
        return grips;
    }
    // Icons lie outside the frame: corners diagonally off it, edge icons
    // centred on their edge.
    const double cx = d + u / 2, cy = b + a / 2;
    // Same clockwise order as FramePoints. With the frame at 100, 50 of 200 by 100, the right edge
    // icon starts at 300, 84, which is half an icon above the middle at y = 100.
    const double at[kMatGripCount][2] = {
        {d - kIconGrip, b - kIconGrip}, {cx - kIconGrip / 2, b - kIconGrip},
        {d + u, b - kIconGrip},         {d + u, cy - kIconGrip / 2},
        {d + u, b + a},                 {cx - kIconGrip / 2, b + a},
        {d - kIconGrip, b + a},         {d - kIconGrip, cy - kIconGrip / 2},
    };
    for (int i = 0; i < kMatGripCount; ++i) {
        const int left = static_cast<int>(at[i][0]);
        const int top = static_cast<int>(at[i][1]);
        grips[i] = RECT{left, top, left + kIconGrip, top + kIconGrip};
    }
    return grips;
}

// Returns the 1-based grip under the point. Where grips overlap, the first in grip order wins:
// icons on a frame narrower than 32 pixels overlap along the top, and the shared strip there goes
// to the top-left corner, not the top middle.
std::int32_t HitTestGripRects(const std::array<RECT, kMatGripCount>& grips, std::int32_t x,
                              std::int32_t y) {
    for (int i = 0; i < kMatGripCount; ++i) {
        const RECT& r = grips[i];
        // Right and bottom edges are exclusive, so a grip from 97 to 103 is hit at 97 through 102
        // and adjoining grips don't share a pixel.
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return i + 1;
    }
    return MAT_GRIP_NONE;
}

// Fills frame with left, top, width and height in view pixels, and grips with the matching
// rectangles. Both are left untouched when it returns false, so callers must check the result
// before using them.
bool CQZ_MivoControlMatUI::GetSelectionGrips(double frame[4], std::array<RECT, kMatGripCount>& grips) {
    // While any of the three object lists holds something, there are no selection grips;
    // DrawOverlay makes the same test before it draws any frame.
    if (!frontObjects.empty() || !middleObjects.empty() || !backObjects.empty()) return false;
    PAGE_DATA* page = CurrentPage();
    if (CurrentDocument() == nullptr || page == nullptr || CountSelectedObjects(page) == 0) {
        return false;
    }
    SELECTION_SET* selection = SelectionOf(page);
    BOX_2D bounds{0.0, 0.0, 0.0, 0.0};
    selection->GetBounds(bounds, SELECTION_BOUNDS_ALL);
    const double left = bounds.x0 / kPixelsPerInch, top = bounds.y0 / kPixelsPerInch;
    double width = (bounds.x1 - bounds.x0) / kPixelsPerInch;
    double height = (bounds.y1 - bounds.y0) / kPixelsPerInch;
    // A horizontal or vertical line has bounds with no height or width. At zoom 1 the substitute
    // gives 0.05 * 96 = 4.8 pixels, growing right or down because left and top stay put.
    if (width == 0) width = kThinExtent;
    if (height == 0) height = kThinExtent;
    // Only the document position scales with the zoom; origin and scroll are added as pixels.
    // Bounds starting at 192 with zoom 2, origin 20 and scroll 50 give 192 * 2 + 20 - 50 = 354.
    frame[0] = kPixelsPerInch * left * zoom + matOriginX - scrollX;
    frame[1] = kPixelsPerInch * top * zoom + matOriginY - scrollY;
    frame[2] = kPixelsPerInch * width * zoom;
    frame[3] = kPixelsPerInch * height * zoom;
    grips = SelectionGripRects(frame[0], frame[1], frame[2], frame[3],
                               CQZ_Preferences::Global().grip_mode);
    return true;
}

// The distort tool branches off before the selection frame is computed, so it gets its own
// four-corner frame instead of this one. Other tools get the dashed frame and cross, and only the
// arrow tool adds grips.
void CQZ_MivoControlMatUI::DrawOverlay(DRAW_SURFACE* surface) {
    if (surface == nullptr || surface->context == nullptr) return;
    if (!frontObjects.empty() || !middleObjects.empty() || !backObjects.empty()) return;
    if (toolType == TOOL_TYPE_DISTORT) {
        DrawDistortOverlay(surface);
        return;
    }
    double frame[4];
    std::array<RECT, kMatGripCount> grips{};
    if (!GetSelectionGrips(frame, grips)) return;
    const double d = frame[0], b = frame[1], u = frame[2], a = frame[3];
    cairo_t* cr = BeginDashedStroke(surface);
    // On pixel centres, so that the one-pixel lines stay sharp.
    const double x0 = std::floor(d) + 0.5, y0 = std::floor(b) + 0.5;
    // The size is floored too, so the far edges also fall on pixel centres: left 10.7 and width
    // 50.4 give lines at 10.5 and 60.5.
    cairo_rectangle(cr, x0, y0, std::floor(u), std::floor(a));
    const double cx = std::floor(d + u / 2) + 0.5, cy = std::floor(b + a / 2) + 0.5;
    cairo_move_to(cr, cx - kCrossHalf, cy);
    cairo_line_to(cr, cx + kCrossHalf, cy);
    cairo_move_to(cr, cx, cy - kCrossHalf);
    cairo_line_to(cr, cx, cy + kCrossHalf);
    EndDashedStroke(cr);
    if (toolType != TOOL_TYPE_ARROW) return;
    // GetSelectionGrips sized the rectangles by this same preference, so both places must agree on
    // what the value 1 means.
    if (CQZ_Preferences::Global().grip_mode == 1) {
        for (const RECT& r : grips) {
            FillDrawSurfaceRect(surface, r, 0xFFFFFF);
            DrawSurfaceRectFrame(surface, r, 0x000000);
        }
        return;
    }
    for (int i = 0; i < kMatGripCount; ++i) {
        HICON icon = IconOf(gripIcons, kStandardGripIcons[i]);
        // A missing icon leaves its grip undrawn, while the others still appear.
        if (icon != nullptr) {
            DrawSurfaceIcon(surface, icon, grips[i].left, grips[i].top, kIconGrip, kIconGrip);
        }
    }
}

void CQZ_MivoControlMatUI::DrawDistortOverlay(DRAW_SURFACE* surface) {
    if (surface == nullptr || surface->context == nullptr) return;
    if (CountSelectedObjects(CurrentPage()) == 0 || distortTool == nullptr) return;
    double corners[8];
    if (!distortTool->GetCornerPoints(corners)) return;
    std::array<std::array<double, 2>, kMatGripCount> points{};
    // Only the first four of the eight slots are filled, hence the count of 4 passed to
    // DrawSquareGrips below.
    for (int i = 0; i < 4; ++i) {
        DocumentToView(corners[2 * i], corners[2 * i + 1], points[i][0], points[i][1]);
    }
    cairo_t* cr = BeginDashedStroke(surface);
    cairo_move_to(cr, points[0][0], points[0][1]);
    for (int i = 1; i < 4; ++i) cairo_line_to(cr, points[i][0], points[i][1]);
    cairo_close_path(cr);
    EndDashedStroke(cr);
    // Drawn after the stroke so that the grips cover the dashed lines at the corners.
    DrawSquareGrips(surface, points, 4, distortTool->GetGripSize(), distortTool->GetActiveGrip());
}

// Takes rect as left, top, right, bottom in document coordinates; the bands below rely on that
// order.
void CQZ_MivoControlMatUI::DrawCropOverlay(DRAW_SURFACE* surface, const double rect[4]) {
    if (CurrentDocument() == nullptr || CurrentPage() == nullptr || surface == nullptr ||
        surface->context == nullptr) {
        return;
    }
    double vx0 = 0, vy0 = 0, vx1 = 0, vy1 = 0;
    DocumentToView(rect[0], rect[1], vx0, vy0);
    DocumentToView(rect[2], rect[3], vx1, vy1);
    CopySurfaceImage(&pageSurface, &screenSurface, clientWidth, clientHeight);
    const int l = static_cast<int>(vx0), t = static_cast<int>(vy0);
    const int r = static_cast<int>(vx1), btm = static_cast<int>(vy1);
    // Left and right bands run the full height, while top and bottom fill only the gap between
    // them, so no pixel is shaded twice and the corners don't turn darker. In an 800 by 600 client
    // with a crop from 100, 50 to 500, 400, the top band covers 100 to 500 across and 0 to 50
    // down.
    DrawSurfaceFillRectAlpha(surface, RECT{0, 0, l, clientHeight}, kCropShade, 0.5);
    DrawSurfaceFillRectAlpha(surface, RECT{r, 0, clientWidth, clientHeight}, kCropShade, 0.5);
    DrawSurfaceFillRectAlpha(surface, RECT{l, 0, r, t}, kCropShade, 0.5);
    DrawSurfaceFillRectAlpha(surface, RECT{l, btm, r, clientHeight}, kCropShade, 0.5);
    cairo_t* cr = BeginDashedStroke(surface);
    cairo_rectangle(cr, vx0, vy0, vx1 - vx0, vy1 - vy0);
    EndDashedStroke(cr);
    const int size = cropTool != nullptr ? cropTool->GetGripSize() : 8;
    // Grip numbers start at 1, so 0 leaves all of them grey.
    const int active = cropTool != nullptr ? cropTool->GetActiveGrip() : 0;
    DrawSquareGrips(surface, FramePoints(vx0, vy0, vx1, vy1), kMatGripCount, size, active);
}

// Returns false if any icon failed to load, but keeps the ones that did, so the overlay can still
// draw those.
bool CQZ_MivoControlMatUI::LoadAllGripIcons() {
    FreeGripIcons();
    HINSTANCE program = GetModuleHandleW(nullptr);
    bool complete = true;
    for (std::uint32_t id : kGripIconIds) {
        HICON icon = LoadIconW(program, MAKEINTRESOURCEW(id));
        if (icon == nullptr) complete = false;
        // Null handles are stored as well; skipping one would shift the later icons against
        // kGripIconIds and make IconOf return the wrong picture.
        gripIcons.push_back(icon);
    }
    // FreeGripIcons has cleared gripIconOrder, so it is filled again here, once the whole list is
    // loaded, from the set chosen earlier.
    LoadGripIcons(gripIconSet);
    return complete;
}

// Any value other than 1 selects set 0, which keeps the index within kGripOrder. The result
// follows the row order of that table, not the grip numbers: index 3 is middle-left here but
// middle-right in FramePoints.
void CQZ_MivoControlMatUI::LoadGripIcons(std::int32_t set) {
    gripIconSet = set == 1 ? 1 : 0;
    for (int i = 0; i < kMatGripCount; ++i) {
        gripIconOrder[i] = IconOf(gripIcons, kGripOrder[gripIconSet][i]);
    }
}

void CQZ_MivoControlMatUI::FreeGripIcons() {
    for (HICON icon : gripIcons) {
        if (icon != nullptr) DestroyIcon(icon);
    }
    gripIcons.clear();
    // These entries are copies of handles in gripIcons and must not outlive them. gripIconSet is
    // kept, so a later LoadAllGripIcons restores the same set.
    gripIconOrder.fill(nullptr);
}
