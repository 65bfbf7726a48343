// The pencil, brush and eraser tools.
#include "tools/draw/stroke_tools.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "editing/undo/undo_action.h"
#include "foundation/prefs/preferences.h"
#include "geometry/units.h"
#include "matview/view/mat_view.h"
#include "model/document/page_data.h"
#include "model/kinds/freehand.h"
#include "model/object/object_counters.h"
#include "model/object/style_record.h"
#include "tools/base/drag_state.h"
#include "tools/base/tool_workspace.h"

namespace {

// Turns pointer drags into new objects or page edits. A press creates a stroke object with its
// first point, moves add points and draw them straight onto the view's back buffer, and a release
// or cancel builds the result, applies it and redraws the view. The pencil class runs this
// sequence, and its subclasses replace steps of it through virtual calls. The brush and eraser
// share a saved patch of the back buffer under the tip outline, which has to be put back before
// new painting and taken again before the next outline.
constexpr double kTwoPi = 6.283185307179586;
// A pencil stroke that never leaves this many internal units around its
// press is a click: the shape tools take the same size as no drag.
constexpr double kSmallestStroke = 4;

// Whether every point of the stroke lies within kSmallestStroke of the first
// along both axes.
bool StaysAtPress(const std::vector<POINT_2D>& points) {
    if (points.empty()) return true;
    const POINT_2D& first = points.front();
    return std::all_of(points.begin(), points.end(), [&](const POINT_2D& p) {
        // The comparison is strict and measured from the first point, not between neighbours:
        // offsets of (3.9, 3.9) still make a click, while one point at (4, 0) makes a stroke, even
        // if the pointer then comes back.
        return std::fabs(p.x - first.x) < kSmallestStroke &&
               std::fabs(p.y - first.y) < kSmallestStroke;
    });
}

// The view's pixels of a rectangle in inches, clamped to the client area.
platform::RECT ClientRectOf(const CQZ_MivoControlMatUI& view, const BOX_2D& rect) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    view.DocumentToView(rect.x0, rect.y0, x0, y0);
    view.DocumentToView(rect.x1, rect.y1, x1, y1);
    platform::RECT out{};
    // The corners are sorted, then rounded outwards to include partly covered pixels: 10.3 to 20.2
    // becomes 10 to 21. A rectangle wholly outside the client area collapses to zero width or
    // height, which SaveTipArea tests for.
    out.left = std::clamp(static_cast<int>(std::floor(std::min(x0, x1))), 0, view.clientWidth);
    out.top = std::clamp(static_cast<int>(std::floor(std::min(y0, y1))), 0, view.clientHeight);
    out.right = std::clamp(static_cast<int>(std::ceil(std::max(x0, x1))), 0, view.clientWidth);
    out.bottom = std::clamp(static_cast<int>(std::ceil(std::max(y0, y1))), 0, view.clientHeight);
    return out;
}

}  // namespace

// --- The pencil ----------------------------------------------------------------------

CQZ_MivoToolUI_DrawFreehand::~CQZ_MivoToolUI_DrawFreehand() = default;

std::unique_ptr<CQZ_MivoObjectShapeFreehand> CQZ_MivoToolUI_DrawFreehand::NewStroke() const {
    return std::make_unique<CQZ_MivoObjectShapeFreehand>();
}

bool CQZ_MivoToolUI_DrawFreehand::OnMouseDown(std::int32_t, std::int32_t, std::uint32_t) {
    if (view == nullptr || drag == nullptr) return false;
    double x = 0, y = 0;
    PointerInches(x, y);
    StartDrag(x, y, DRAG_STROKE, nullptr);
    stroke = NewStroke();
    // The first point goes in before ShowPress, because the brush and eraser paint its stamps
    // there.
    stroke->AddPoint(x, y);
    ShowPress(x, y);
    return true;
}

bool CQZ_MivoToolUI_DrawFreehand::OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t) {
    if (drag == nullptr || drag->kind != DRAG_STROKE) return true;
    ExtendStroke(x, y);
    return false;
}

bool CQZ_MivoToolUI_DrawFreehand::OnMouseUp(std::int32_t, std::int32_t, std::uint32_t keys) {
    if (drag != nullptr && drag->kind == DRAG_STROKE) FinishStroke(keys);
    EndDrag(false);
    return true;
}

void CQZ_MivoToolUI_DrawFreehand::CancelDrag() {
    if (drag == nullptr || drag->kind != DRAG_STROKE) return;
    FinishStroke(0);
    EndDrag(false);
}

void CQZ_MivoToolUI_DrawFreehand::ExtendStroke(double x, double y) {
    if (view == nullptr || !stroke) return;
    double ix = 0, iy = 0;
    view->ViewToDocument(x, y, ix, iy);
    if (stroke->points.empty()) {
        stroke->AddPoint(ix, iy);
        return;
    }
    // The stroke has at least one point here, which the pencil's AddStrokePoint relies on when it
    // reads the last one.
    AddStrokePoint(ix, iy);
    if (drag != nullptr) {
        drag->lastX = ix;
        drag->lastY = iy;
        drag->moved = true;
    }
}

// Draws just the newest segment. The points are read back from the stroke because the arguments
// are inches, while the stored points are internal units, as the view transform expects. The
// previous point is copied, since growing the vector could invalidate a reference to it.
void CQZ_MivoToolUI_DrawFreehand::AddStrokePoint(double x, double y) {
    const POINT_2D previous = stroke->points.back();
    stroke->AddPoint(x, y);
    const POINT_2D added = stroke->points.back();
    cairo_t* cr = view->screenSurface.context;
    if (cr != nullptr) {
        cairo_save(cr);
        view->ApplyViewTransform(&view->screenSurface);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 1.0);
        cairo_move_to(cr, previous.x, previous.y);
        cairo_line_to(cr, added.x, added.y);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    view->Present();
}

// The cast separates two kinds of stroke: a stamped one gives a result even from a click, while a
// pencil click is dropped. BuildResult may return null; otherwise ApplyResult takes over the
// pointer. The stroke is released before AfterStroke redraws.
void CQZ_MivoToolUI_DrawFreehand::FinishStroke(std::uint32_t) {
    if (stroke) {
        if (auto* stamped = dynamic_cast<CQZ_MivoObjectShapeFreehandStamped*>(stroke.get())) {
            stamped->DrawPendingStamps(nullptr);  // stamps not shown yet still count
            if (CQZ_MivoObjectShape* shape = stroke->BuildResult()) ApplyResult(shape);
        } else if (!StaysAtPress(stroke->points)) {
            // A click leaves no line: a path of one point shows nothing and
            // would only fill the layers list and the undo steps.
            stroke->fittingTolerance = std::max(0.0, CQZ_Preferences::Global().freehand_smooth);
            if (CQZ_MivoObjectShape* shape = stroke->BuildResult()) ApplyResult(shape);
        }
    }
    stroke.reset();
    AfterStroke();
}

// Takes ownership of shape: the page has it once AddNewObject returns true; after a refusal, or
// without a workspace, it is deleted here.
void CQZ_MivoToolUI_DrawFreehand::ApplyResult(CQZ_MivoObjectShape* shape) {
    if (const STYLE_RECORD* style = GetDefaultStyle()) style->ApplyStrokeTo(shape);
    shape->SetFillType(0);
    if (workspace == nullptr || !workspace->AddNewObject(shape, PAGE_INSERT_NONE, 0, 0)) {
        delete shape;
    }
}

void CQZ_MivoToolUI_DrawFreehand::AfterStroke() {
    if (view != nullptr) view->RedrawView(MAT_REDRAW_NONE);
    ShowPointerPosition();
}

// --- The brush and the eraser ---------------------------------------------------------

CQZ_MivoToolUI_StampStroke::~CQZ_MivoToolUI_StampStroke() {
    DropSavedArea();
}

CQZ_MivoObjectShapeFreehandStamped* CQZ_MivoToolUI_StampStroke::Stamped() const {
    return dynamic_cast<CQZ_MivoObjectShapeFreehandStamped*>(stroke.get());
}

bool CQZ_MivoToolUI_StampStroke::OnMouseUp(std::int32_t x, std::int32_t y, std::uint32_t keys) {
    // The redraw that ends the stroke makes the saved patch out of date; putting it back later
    // would paint old pixels over the new picture.
    DropSavedArea();
    const bool handled = CQZ_MivoToolUI_DrawFreehand::OnMouseUp(x, y, keys);
    if (view != nullptr && view->screenSurface.context != nullptr) {
        cairo_set_fill_rule(view->screenSurface.context, CAIRO_FILL_RULE_EVEN_ODD);
    }
    return handled;
}

bool CQZ_MivoToolUI_StampStroke::OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t keys) {
    if (drag != nullptr && drag->kind == DRAG_STROKE) {
        return CQZ_MivoToolUI_DrawFreehand::OnMouseMove(x, y, keys);
    }
    if (view == nullptr) return true;
    // The old outline goes before the new area is saved, or its pixels would be kept as
    // background; the save precedes the drawing for the same reason. A single Present then shows
    // the whole change at once.
    RemoveTipOutline();
    double ix = 0, iy = 0;
    PointerInches(ix, iy);
    SaveTipArea(ix, iy);
    DrawTipOutline(ix, iy);
    PresentPreview();
    return true;
}

void CQZ_MivoToolUI_StampStroke::PaintStamps() {
    CQZ_MivoObjectShapeFreehandStamped* stamped = Stamped();
    if (stamped == nullptr || view == nullptr) return;
    cairo_t* cr = view->screenSurface.context;
    if (cr == nullptr) {
        stamped->DrawPendingStamps(nullptr);  // counted all the same
        return;
    }
    cairo_save(cr);
    view->ApplyViewTransform(&view->screenSurface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // With the winding rule, overlapping stamps that run the same way round in one path stay
    // solid; even-odd would leave holes where two of them overlap.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    PaintStampsOn(cr, *stamped);
    // cairo_restore doesn't bring back the path, so what the stamps left is cleared here;
    // otherwise it would join the next drawing. The eraser's clip, in contrast, ends with the
    // restore.
    cairo_new_path(cr);
    cairo_restore(cr);
}

void CQZ_MivoToolUI_StampStroke::PaintStampsOn(_cairo*,
                                               CQZ_MivoObjectShapeFreehandStamped& stamped) {
    stamped.DrawPendingStamps(&view->screenSurface);
}

void CQZ_MivoToolUI_StampStroke::DropSavedArea() {
    if (savedArea != nullptr) cairo_surface_destroy(savedArea);
    savedArea = nullptr;
    preview = BOX_2D{0, 0, 0, 0};
}

void CQZ_MivoToolUI_StampStroke::RemoveTipOutline() {
    cairo_t* cr = view != nullptr ? view->screenSurface.context : nullptr;
    if (savedArea != nullptr && cr != nullptr) {
        // The patch is placed in back buffer pixels, hence the identity matrix. The SOURCE
        // operator replaces what is there, alpha included, instead of blending, and the rectangle
        // confines it to the patch.
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, savedArea, savedLeft, savedTop);
        cairo_rectangle(cr, savedLeft, savedTop, cairo_image_surface_get_width(savedArea),
                        cairo_image_surface_get_height(savedArea));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    DropSavedArea();
}

void CQZ_MivoToolUI_StampStroke::SaveTipArea(double x, double y) {
    DropSavedArea();
    // The margin leaves room for the outline's line width and rounding. A 0.4 inch tip gives a
    // reach of 0.75 * 0.4 + 0.1 = 0.4 inch, against 0.2 for the outline itself.
    const double reach = 0.75 * TipSize() + 0.1;
    preview = BOX_2D{x - reach, y - reach, x + reach, y + reach};
    if (view == nullptr || view->screenSurface.surface == nullptr) return;
    const platform::RECT area = ClientRectOf(*view, preview);
    if (area.right <= area.left || area.bottom <= area.top) return;
    savedArea = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.right - area.left,
                                           area.bottom - area.top);
    // cairo reports a failed creation through an error surface, not null, so the status is tested.
    // The early returns leave savedArea null, which RemoveTipOutline accepts.
    if (cairo_surface_status(savedArea) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(savedArea);
        savedArea = nullptr;
        return;
    }
    cairo_surface_flush(view->screenSurface.surface);
    cairo_t* cr = cairo_create(savedArea);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // The negative offset moves the area's corner to the patch's (0, 0): with area.left at 120,
    // back buffer column 120 lands in column 0. savedLeft and savedTop record the way back.
    cairo_set_source_surface(cr, view->screenSurface.surface, -area.left, -area.top);
    cairo_paint(cr);
    cairo_destroy(cr);
    savedLeft = area.left;
    savedTop = area.top;
}

void CQZ_MivoToolUI_StampStroke::DrawTipOutline(double x, double y) {
    cairo_t* cr = view != nullptr ? view->screenSurface.context : nullptr;
    if (cr == nullptr) return;
    const double size = TipSize() * INTERNAL_UNITS_PER_INCH;
    const double cx = x * INTERNAL_UNITS_PER_INCH, cy = y * INTERNAL_UNITS_PER_INCH;
    cairo_save(cr);
    view->ApplyViewTransform(&view->screenSurface);
    cairo_new_path(cr);
    if (TipShape() == 0) {
        cairo_arc(cr, cx, cy, size / 2, 0, kTwoPi);
    } else {
        cairo_rectangle(cr, cx - size / 2, cy - size / 2, size, size);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    // Dividing by the zoom cancels the view's scale, so the line keeps its thickness on the
    // screen: at zoom 4 it is 0.25 units wide. A zoom of 0 or less falls back to 1.
    cairo_set_line_width(cr, view->zoom > 0 ? 1.0 / view->zoom : 1.0);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void CQZ_MivoToolUI_StampStroke::PresentPreview() {
    if (view != nullptr) view->Present();
}

void CQZ_MivoToolUI_StampStroke::AddStrokePoint(double x, double y) {
    // The outline has to go before the stamps are painted: its patch holds the earlier pixels, and
    // putting it back afterwards would wipe part of the new stamps. The next patch is saved after
    // painting so that it contains them.
    RemoveTipOutline();
    stroke->AddPoint(x, y);
    PaintStamps();
    SaveTipArea(x, y);
    DrawTipOutline(x, y);
    PresentPreview();
}

// --- The brush -------------------------------------------------------------------------

double CQZ_MivoToolUI_DrawBrush::TipSize() const {
    return CQZ_Preferences::Global().brush_thick;
}

// The brush's outline is always round; its stamps take brush_shape.
std::int32_t CQZ_MivoToolUI_DrawBrush::TipShape() const {
    return 0;
}

std::unique_ptr<CQZ_MivoObjectShapeFreehand> CQZ_MivoToolUI_DrawBrush::NewStroke() const {
    auto brush = std::make_unique<CQZ_MivoObjectShapeFreehandBrush>();
    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    brush->SetBrush(prefs.brush_shape, prefs.brush_thick);
    return brush;
}

void CQZ_MivoToolUI_DrawBrush::ShowPress(double x, double y) {
    RemoveTipOutline();
    // OnMouseDown has already added the first point, so its stamp is painted here and a plain
    // click shows a mark.
    PaintStamps();
    SaveTipArea(x, y);
    DrawTipOutline(x, y);
    PresentPreview();
}

void CQZ_MivoToolUI_DrawBrush::ApplyResult(CQZ_MivoObjectShape* shape) {
    if (const STYLE_RECORD* style = GetDefaultStyle()) {
        style->ApplyStrokeTo(shape);
        // Unlike the pencil's line, the brush's result takes the default style's fill as well as
        // its stroke.
        style->ApplyFillTo(shape);
    }
    if (workspace == nullptr || !workspace->AddNewObject(shape, PAGE_INSERT_NONE, 0, 0)) {
        delete shape;
    }
}

// --- The eraser ------------------------------------------------------------------------

double CQZ_MivoToolUI_Erase::TipSize() const {
    return CQZ_Preferences::Global().erase_thick;
}

std::int32_t CQZ_MivoToolUI_Erase::TipShape() const {
    return CQZ_Preferences::Global().erase_shape;
}

std::unique_ptr<CQZ_MivoObjectShapeFreehand> CQZ_MivoToolUI_Erase::NewStroke() const {
    auto eraser = std::make_unique<CQZ_MivoObjectShapeFreehandErase>();
    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    eraser->SetEraser(prefs.erase_shape, prefs.erase_thick, prefs.erase_inverse);
    return eraser;
}

void CQZ_MivoToolUI_Erase::ShowPress(double x, double y) {
    RemoveTipOutline();
    PaintStamps();
    SaveTipArea(x, y);
    // The patch is saved in both modes, but a normal erase shows no outline until the pointer
    // moves.
    if (CQZ_Preferences::Global().erase_inverse) DrawTipOutline(x, y);
    PresentPreview();
}

void CQZ_MivoToolUI_Erase::PaintStampsOn(_cairo* cr, CQZ_MivoObjectShapeFreehandStamped& stamped) {
    if (CQZ_Preferences::Global().erase_inverse) {
        CQZ_MivoToolUI_StampStroke::PaintStampsOn(cr, stamped);
        return;
    }
    // The swept area shows the clean mat through the stamps (not filled,
    // they stay the path to clip with).
    stamped.DrawPendingStamps(&view->screenSurface);
    // cairo_clip uses up the stamps' path, and the clip lasts until PaintStamps restores the
    // context. The identity matrix is needed because the mat surface lies over the back buffer
    // pixel for pixel from (0, 0).
    cairo_clip(cr);
    cairo_identity_matrix(cr);
    if (view->matSurface.surface != nullptr) {
        cairo_surface_flush(view->matSurface.surface);
        cairo_set_source_surface(cr, view->matSurface.surface, 0, 0);
    } else {
        cairo_set_source_rgb(cr, 1, 1, 1);
    }
    cairo_paint(cr);
}

void CQZ_MivoToolUI_Erase::ApplyResult(CQZ_MivoObjectShape* shape) {
    // Ownership is taken at once, so that the early return frees the shape too; the page calls
    // below get a borrowed pointer.
    std::unique_ptr<CQZ_MivoObjectShape> erasing(shape);
    PAGE_DATA* page = Page();
    if (page == nullptr || workspace == nullptr) return;
    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    page->ClearSelection();
    SetChangeCounter(0);
    std::unique_ptr<CQZ_UndoAction_Mivo> action =
        workspace->CreateUndoAction(CQZ_String::FromUtf8("Erase"), 0);
    if (action != nullptr) action->BeginEdit(UNDO_EDIT_SNAPSHOT);
    const int touched =
        prefs.erase_inverse
            ? page->WeldStroke(erasing.get())
            : page->EraseWithStroke(erasing.get(), prefs.erase_keep_closed, action.get());
    // When nothing was touched, the action is destroyed unfinished and no empty undo step appears.
    // With a null action, as without a document, the edit has still run but no step is recorded.
    if (touched != 0 && action != nullptr) {
        action->EndEdit(UNDO_EDIT_SNAPSHOT);
        workspace->AddUndoAction(std::move(action));
    }
}

void CQZ_MivoToolUI_Erase::AfterStroke() {
    CQZ_MivoToolUI_StampStroke::AfterStroke();
    if (workspace != nullptr) workspace->RefreshProperties(false);
}
