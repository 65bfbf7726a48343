// The distort tool.
#include "tools/edit/distort_tool.h"

#include <cmath>
#include <utility>
#include <vector>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "foundation/prefs/preferences.h"
#include "geometry/units.h"
#include "matview/view/mat_view.h"
#include "model/document/page_data.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "model/object/object_matrix.h"
#include "tools/base/back_buffer.h"
#include "tools/base/band_overlay.h"
#include "tools/base/drag_state.h"
#include "tools/base/tool_workspace.h"
#include "tools/select/object_under_point.h"
#include "shapeops/clipper_outline.h"

namespace {

// Stretches the selected shapes through a four-cornered frame: a press starts a corner drag, a
// move of the whole frame, a new selection or a rubber band, and each drag move of the frame
// rebuilds one projective map and sends the shapes through it. InitCorners sets corners and
// reference together, BeginDistortion opens the undo step and reduces the selection to shapes, and
// OnDeactivate fixes the mapped nodes and records the step. Between those two, reference must not
// change, since CurrentMap measures the corners against it. Nudge closes the step and opens
// another without disturbing the frame.
constexpr double kU = INTERNAL_UNITS_PER_INCH;
constexpr std::uint32_t kShiftBit = 4;
constexpr int kBorderSteps = 30;  // halvings of a corner's move onto the convex border

bool SelectionEmpty(SELECTION_SET* selection) {
    return selection == nullptr || selection->GetObjects().empty();
}

// The inverse of a projective map (row vectors, up to scale); false when it
// has none.
bool InvertProjective(const MATRIX_3X3& a, MATRIX_3X3& out) {
    const double(&m)[3][3] = a.m;
    MATRIX_3X3 adj{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // The cyclic indices give the transposed cofactors with their signs already right, so
            // no alternating sign is applied. For r = 0, c = 1 they pick rows 2, 0 and columns 1,
            // 2, which yields m[2][1] * m[0][2] - m[2][2] * m[0][1].
            const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            adj.m[r][c] = m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1];
        }
    }
    const double det = m[0][0] * adj.m[0][0] + m[0][1] * adj.m[1][0] + m[0][2] * adj.m[2][0];
    if (det == 0 || !std::isfinite(det)) return false;
    for (auto& row : adj.m) {
        for (double& v : row) {
            v /= det;
            if (!std::isfinite(v)) return false;
        }
    }
    // Written only after every entry proved finite, so a false return leaves the caller's matrix
    // as it was.
    out = adj;
    return true;
}

}  // namespace

// Chains three maps: the reference bounds onto the unit square, a perspective that keeps three of
// its corners and moves the fourth, and an affine placement onto C1, C2 and C4. The order of the
// products matters, because points are row vectors and the leftmost matrix acts first.
bool DistortionMatrix(const double c[8], const double ref[4], MATRIX_3X3& out) {
    const double w = ref[2], h = ref[3];
    // The negated comparisons also turn away NaN, which a plain w <= 0 would let through.
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return false;
    const double p1x = c[0] * kU, p1y = c[1] * kU;
    const double e1x = c[2] * kU - p1x, e1y = c[3] * kU - p1y;
    const double dx = c[4] * kU - p1x, dy = c[5] * kU - p1y;
    const double e2x = c[6] * kU - p1x, e2y = c[7] * kU - p1y;
    const double det = e1x * e2y - e2x * e1y;
    if (det == 0 || !std::isfinite(det)) return false;
    // C3 expressed in the axes C1 to C2 and C1 to C4. A parallelogram gives alpha = beta = 1, so
    // omega is 1, a and b are 1 and the perspective is the identity. For a unit square with C3
    // pulled to (2, 2), alpha = beta = 2, omega = 3 and a = b = 2/3; the corner (1, 1) then
    // becomes (2/3, 2/3) over a weight of 1/3, which is (2, 2).
    const double alpha = (dx * e2y - e2x * dy) / det;
    const double beta = (e1x * dy - e1y * dx) / det;
    const double omega = alpha + beta - 1;
    // Omega is 0 when C3 lies on the line through C2 and C4; the divisions below would then have
    // no finite result.
    if (omega == 0 || !std::isfinite(omega)) return false;
    const double a = alpha / omega, b = beta / omega;
    MATRIX_3X3 normalise{
        {{1 / (kU * w), 0, 0}, {0, 1 / (kU * h), 0}, {-ref[0] / w, -ref[1] / h, 1}}};
    const MATRIX_3X3 perspective{{{a, 0, a - 1}, {0, b, b - 1}, {0, 0, 1}}};
    const MATRIX_3X3 place{{{e1x, e1y, 0}, {e2x, e2y, 0}, {p1x, p1y, 1}}};
    normalise.Multiply(perspective);
    normalise.Multiply(place);
    for (const auto& row : normalise.m) {
        for (double v : row) {
            if (!std::isfinite(v)) return false;
        }
    }
    out = normalise;
    return true;
}

// Looks at the turn at each corner through the cross product of the two edges meeting there. Turns
// of both signs mean a dent or a crossing, and no turn at all means a flat figure; both give
// false. A zero turn counts for neither side, so a corner on a straight edge is accepted here,
// although DistortionMatrix may still refuse the same corners.
bool IsConvexQuad(const double c[8]) {
    int positive = 0, negative = 0;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4, k = (i + 2) % 4;
        const double ax = c[2 * j] - c[2 * i], ay = c[2 * j + 1] - c[2 * i + 1];
        const double bx = c[2 * k] - c[2 * j], by = c[2 * k + 1] - c[2 * j + 1];
        const double cross = ax * by - ay * bx;
        if (cross > 0) ++positive;
        if (cross < 0) ++negative;
    }
    return (positive > 0) != (negative > 0);
}

CQZ_MivoToolUI_Distort::~CQZ_MivoToolUI_Distort() = default;

bool CQZ_MivoToolUI_Distort::GetCornerPoints(double points[8]) const {
    for (int i = 0; i < 8; ++i) points[i] = corners[i];
    return true;
}

// Without a selection the box stays zero, so the reference has no size and BeginDistortion will
// not open on it. Corners run C1 top-left, C2 top-right, C3 bottom-right, C4 bottom-left, the
// order DistortionMatrix relies on.
void CQZ_MivoToolUI_Distort::InitCorners() {
    // The shapes are mapped from the reference, so replacing it in the middle of a distortion
    // would make them jump.
    if (distortionOpen) return;
    hoveredCorner = 0;
    BOX_2D box{0, 0, 0, 0};
    SELECTION_SET* selection = Selection();
    if (!SelectionEmpty(selection)) selection->GetBounds(box, SELECTION_BOUNDS_ALL);
    const double x0 = box.x0 / kU, y0 = box.y0 / kU;
    const double w = (box.x1 - box.x0) / kU, h = (box.y1 - box.y0) / kU;
    const double points[8] = {x0, y0, x0 + w, y0, x0 + w, y0 + h, x0, y0 + h};
    for (int i = 0; i < 8; ++i) corners[i] = points[i];
    reference[0] = x0;
    reference[1] = y0;
    reference[2] = w;
    reference[3] = h;
}

bool CQZ_MivoToolUI_Distort::IsValidQuad() const {
    return IsConvexQuad(corners);
}

std::int32_t CQZ_MivoToolUI_Distort::HitCorner(double x, double y) const {
    if (view == nullptr || SelectionEmpty(Selection()) || !(view->zoom > 0)) return 0;
    // The square keeps its size on screen, so its reach in the drawing shrinks with the zoom: a
    // handleSize of 8 at zoom 2 gives a half width of 2 internal units. Where squares overlap, the
    // lowest corner number wins.
    const double half = handleSize / view->zoom / 2;  // internal units
    for (std::int32_t corner = 1; corner <= 4; ++corner) {
        if (std::fabs(x * kU - corners[2 * corner - 2] * kU) <= half &&
            std::fabs(y * kU - corners[2 * corner - 1] * kU) <= half) {
            return corner;
        }
    }
    return 0;
}

// Runs at the start of each corner drag or move, but only the first opens anything; later drags
// join the same step. A missing undo action does not stop the distortion, it only goes unrecorded.
void CQZ_MivoToolUI_Distort::BeginDistortion() {
    SELECTION_SET* selection = Selection();
    PAGE_DATA* page = Page();
    if (distortionOpen || selection == nullptr || page == nullptr || workspace == nullptr) return;
    // A flat selection cannot be mapped: no distortion opens.
    if (!(reference[2] > 0) || !(reference[3] > 0)) return;
    distortionAction = workspace->CreateUndoAction(CQZ_String::FromUtf8("Distort"), 0);
    // The snapshot begins before the transforms are baked and the selection is rebuilt, so these
    // changes belong to the step too.
    if (distortionAction != nullptr) distortionAction->BeginEdit(UNDO_EDIT_SNAPSHOT);
    selection->BakeParentTransforms(TRANSFORM_BAKE);
    // The shapes below the selected objects are what the map moves; texts
    // and images drop out of the selection.
    std::vector<CQZ_MivoObject*> leaves;
    // The leaves are gathered before the selection is cleared, as they are reached through its
    // objects.
    for (CQZ_MivoObject* object : selection->GetObjects()) CollectShapeLeaves(object, leaves);
    page->ClearSelection();
    for (CQZ_MivoObject* leaf : leaves) {
        leaf->ApplyIdentityTransform(TRANSFORM_BAKE);  // stored positions as shown
        selection->Add(leaf, false, false);
    }
    preMap = MATRIX_3X3::Identity();
    nudgeX = nudgeY = 0;
    changedSinceOpen = true;  // the conversion to paths
    distortionOpen = true;
}

// Reads from left to right for row vectors: stored nodes back to the reference space, then through
// the quadrilateral, then the nudges' offset. Until the first nudge preMap is the identity and the
// offset is 0, which leaves the quadrilateral's map alone.
bool CQZ_MivoToolUI_Distort::CurrentMap(MATRIX_3X3& out) const {
    MATRIX_3X3 quad{};
    if (!DistortionMatrix(corners, reference, quad)) return false;
    MATRIX_3X3 map = preMap;
    map.Multiply(quad);
    map.Multiply(TranslationMatrix(nudgeX, nudgeY));
    for (const auto& row : map.m) {
        for (double v : row) {
            if (!std::isfinite(v)) return false;
        }
    }
    out = map;
    return true;
}

// Starts from the stored nodes each time and leaves them unsaved, so the many moves of one drag do
// not pile up on each other. RecordOpenStep is what makes the result permanent.
bool CQZ_MivoToolUI_Distort::ApplyDistortion(std::int32_t) {
    SELECTION_SET* selection = Selection();
    MATRIX_3X3 matrix{};
    if (selection == nullptr || !CurrentMap(matrix)) return false;
    for (CQZ_MivoObject* object : selection->GetObjects()) {
        object->TransformPaths(matrix, TRANSFORM_NONE);
    }
    changedSinceOpen = true;
    if (view != nullptr) view->RedrawView(MAT_REDRAW_NONE);
    return true;
}

// Leaves distortionOpen, preMap and the nudge offsets alone; the caller must reset or rebuild
// them, because the nodes now already contain the map.
void CQZ_MivoToolUI_Distort::RecordOpenStep(const MATRIX_3X3& map) {
    SELECTION_SET* selection = Selection();
    if (selection != nullptr) {
        // The mapped positions become the shapes' own.
        for (CQZ_MivoObject* object : selection->GetObjects()) {
            object->TransformPaths(map, TRANSFORM_SAVE_NODES);
        }
    }
    // The edit ends after the nodes are saved, so the step holds their final positions. An
    // unchanged step is dropped by the reset below.
    if (distortionAction != nullptr && workspace != nullptr && changedSinceOpen) {
        distortionAction->EndEdit(UNDO_EDIT_SNAPSHOT);
        workspace->AddUndoAction(std::move(distortionAction));
    }
    distortionAction.reset();
}

// Also called inside the tool before the selection changes, since the map has to reach the shapes
// that are still selected. With no distortion open it merely resets the state, and the corners
// keep their values until InitCorners.
void CQZ_MivoToolUI_Distort::OnDeactivate() {
    if (distortionOpen) {
        MATRIX_3X3 map{};
        if (CurrentMap(map)) {
            RecordOpenStep(map);
        } else {
            if (distortionAction != nullptr && workspace != nullptr && changedSinceOpen) {
                distortionAction->EndEdit(UNDO_EDIT_SNAPSHOT);
                workspace->AddUndoAction(std::move(distortionAction));
            }
            distortionAction.reset();
        }
    }
    preMap = MATRIX_3X3::Identity();
    nudgeX = nudgeY = 0;
    distortionOpen = false;
    hoveredCorner = 0;
}

void CQZ_MivoToolUI_Distort::ShowOverlay() {
    if (view == nullptr) return;
    RestoreBackBuffer(*view);
    view->DrawDistortOverlay(&view->screenSurface);
    view->Present();
}

bool CQZ_MivoToolUI_Distort::OnMouseDown(std::int32_t, std::int32_t, std::uint32_t keys) {
    PAGE_DATA* page = Page();
    SELECTION_SET* selection = Selection();
    if (page == nullptr || selection == nullptr || view == nullptr || drag == nullptr) return true;
    double x = 0, y = 0;
    PointerInches(x, y);
    // Corners are tested before objects, because their squares can lie over the shapes.
    if (const std::int32_t corner = HitCorner(x, y)) {
        BeginCornerDrag(x, y, corner);
        return false;
    }
    CQZ_MivoObject* object = FindObjectUnderPoint(page, selection, x, y, SEARCH_PRESS);
    if (object != nullptr && object->selected) {
        BeginMove(x, y);
        return false;
    }
    if (object != nullptr) {
        // The order counts: closing walks the old selection, so it precedes ClearSelection, and
        // InitCorners would do nothing while the distortion is open. With Shift the old selection
        // is kept and the object joins it.
        OnDeactivate();
        if ((keys & kShiftBit) == 0) page->ClearSelection();
        selection->Add(object, true, false);
        InitCorners();
        if (workspace != nullptr) workspace->OnSelectionChanged(selection, true);
        ShowOverlay();
        return false;
    }
    if (!SelectionEmpty(selection)) {
        OnDeactivate();
        page->ClearSelection();
        if (workspace != nullptr) workspace->OnSelectionChanged(selection, true);
    }
    ShowOverlay();
    StartDrag(x, y, DRAG_BAND, nullptr);
    return true;
}

void CQZ_MivoToolUI_Distort::BeginCornerDrag(double x, double y, std::int32_t corner) {
    // The drag kind carries the corner as an even number, which OnMouseMove halves again: corner 3
    // is kind 6 and its coordinates are corners[4] and corners[5].
    StartDrag(x, y, 2 * corner, nullptr);
    // Remembers where inside the square the press landed, so the corner does not jump to the
    // pointer on the first move.
    drag->offsetX = x - corners[2 * corner - 2];
    drag->offsetY = y - corners[2 * corner - 1];
    BeginDistortion();
}

void CQZ_MivoToolUI_Distort::BeginMove(double x, double y) {
    StartDrag(x, y, DRAG_CROP_MOVE, nullptr);
    drag->offsetX = x - corners[0];
    drag->offsetY = y - corners[1];
    BeginDistortion();
}

void CQZ_MivoToolUI_Distort::HoverCorner(double x, double y) {
    const std::int32_t corner = HitCorner(x, y);
    if (corner == hoveredCorner) return;
    hoveredCorner = corner;
    ShowOverlay();
}

void CQZ_MivoToolUI_Distort::DragRubberBand() {
    double x = 0, y = 0;
    PointerInches(x, y);
    // While Space is held the band stands still, but the pointer position is still shown.
    if (!CQZ_MivoControlMatUI::IsSpaceDown()) {
        FollowBand(*drag, x, y, false);
        double band[4];
        BandCorners(*view, *drag, band);
        DrawBandOverlay(*view, drag->band, band[0], band[1], band[2], band[3]);
    }
    ShowPointerPosition();
}

// Ends the drag but not the distortion, so the next drag continues the same undo step.
void CQZ_MivoToolUI_Distort::FinishCornerDrag() {
    ApplyDistortion(2);
    if (workspace != nullptr) workspace->RefreshProperties(false);
}

// Tries the pointer's position directly in corners, since the validity test reads them there, and
// applies the map only once a usable position is found.
void CQZ_MivoToolUI_Distort::DragCorner(std::int32_t corner) {
    double x = 0, y = 0;
    PointerInches(x, y);
    double* c = &corners[2 * corner - 2];
    const double oldX = c[0], oldY = c[1];
    const double newX = x - drag->offsetX, newY = y - drag->offsetY;
    MATRIX_3X3 matrix{};
    auto valid = [&]() { return IsValidQuad() && DistortionMatrix(corners, reference, matrix); };
    c[0] = newX;
    c[1] = newY;
    if (!valid()) {
        // Stopped on the border of the positions that keep it convex.
        double good = 0, bad = 1;
        // Bisects the way from the old position to the new one, keeping the last fraction that was
        // valid. With a unit square and C3 dragged from (1, 1) to (0, 0), 0.5 fails because C3
        // meets the line C2 to C4, 0.25 and 0.375 pass, and the corner settles just short of (0.5,
        // 0.5).
        for (int step = 0; step < kBorderSteps; ++step) {
            const double t = (good + bad) / 2;
            c[0] = oldX + (newX - oldX) * t;
            c[1] = oldY + (newY - oldY) * t;
            (valid() ? good : bad) = t;
        }
        c[0] = oldX + (newX - oldX) * good;
        c[1] = oldY + (newY - oldY) * good;
        // If no fraction passed, as with flat reference bounds, the corner goes back and the
        // shapes are not touched.
        if (good == 0 || !valid()) {
            c[0] = oldX;
            c[1] = oldY;
            return;
        }
    }
    ApplyDistortion(1);
}

void CQZ_MivoToolUI_Distort::MoveQuad() {
    double x = 0, y = 0;
    PointerInches(x, y);
    // Works on the distance since the last move, so lastX and lastY must be updated afterwards or
    // the same distance would be added again. Shifting all four corners alike keeps their shape,
    // so convexity needs no new test.
    const double dx = x - drag->lastX, dy = y - drag->lastY;
    for (int i = 0; i < 4; ++i) {
        corners[2 * i] += dx;
        corners[2 * i + 1] += dy;
    }
    ApplyDistortion(1);
    drag->lastX = x;
    drag->lastY = y;
}

bool CQZ_MivoToolUI_Distort::OnMouseMove(std::int32_t, std::int32_t, std::uint32_t) {
    if (view == nullptr || drag == nullptr) return false;
    const std::int32_t kind = drag->kind;
    if (kind == 2 || kind == 4 || kind == 6 || kind == 8) {
        DragCorner(kind / 2);
        return true;
    }
    if (kind == DRAG_CROP_MOVE) {
        MoveQuad();
        return true;
    }
    if (kind == DRAG_BAND) {
        DragRubberBand();
        return false;
    }
    double x = 0, y = 0;
    PointerInches(x, y);
    HoverCorner(x, y);
    return false;
}

void CQZ_MivoToolUI_Distort::FinishRubberBand() {
    PAGE_DATA* page = Page();
    if (view != nullptr) EraseBandOverlay(*view, drag->band);
    if (page == nullptr) return;
    // The band may be drawn in any direction: from (5, 4) to (2, 1) it becomes the corner (2, 1)
    // with width 3 and height 3.
    const double x0 = std::min(drag->startX, drag->lastX), y0 = std::min(drag->startY, drag->lastY);
    const double x1 = std::max(drag->startX, drag->lastX), y1 = std::max(drag->startY, drag->lastY);
    page->ClearSelection();
    page->SelectInRect(x0, y0, x1 - x0, y1 - y0);
    InitCorners();
    ShowOverlay();
    if (workspace != nullptr) workspace->OnSelectionChanged(Selection(), false);
}

bool CQZ_MivoToolUI_Distort::OnMouseUp(std::int32_t, std::int32_t, std::uint32_t) {
    if (drag == nullptr) return true;
    const std::int32_t kind = drag->kind;
    if (kind == DRAG_BAND) {
        FinishRubberBand();
    } else if ((kind >= 2 && kind <= 9) || kind == DRAG_CROP_MOVE) {
        // The finishing methods read the drag's data, so they come before EndDrag.
        FinishCornerDrag();
    }
    EndDrag(false);
    ShowOverlay();
    return true;
}

void CQZ_MivoToolUI_Distort::CancelDrag() {
    if (drag == nullptr || drag->kind == DRAG_NONE) return;
    // The band selects and a corner stays where the last move put it, as a
    // release would; a move stays where it is.
    if (drag->kind == DRAG_BAND) {
        FinishRubberBand();
    } else if (drag->kind >= 2 && drag->kind <= 9) {
        if (workspace != nullptr) workspace->UpdatePropertiesPanel();
        FinishCornerDrag();
    }
    EndDrag(false);
    ShowOverlay();
}

void CQZ_MivoToolUI_Distort::Nudge(std::int32_t direction) {
    SELECTION_SET* selection = Selection();
    if (selection == nullptr) return;
    const double step = CQZ_Preferences::Global().arrow_key_increment;
    const double dx[4] = {-step, step, 0, 0}, dy[4] = {0, 0, -step, step};
    void (SELECTION_SET::*const moves[4])(double) = {
        &SELECTION_SET::NudgeLeft, &SELECTION_SET::NudgeRight, &SELECTION_SET::NudgeUp,
        &SELECTION_SET::NudgeDown};
    // The direction indexes dx, dy and moves alike, so the three tables must keep the same order;
    // other values leave before any of them is read.
    if (direction < 0 || direction > 3) return;
    // The quadrilateral's map now and its inverse, to go on from the nudged
    // shapes; without them the distortion closes first.
    MATRIX_3X3 shown{}, quad{}, back{};
    // All three matrices are needed to carry on: the full map to save the nodes, and the
    // quadrilateral's map to get its inverse.
    bool keepOpen = distortionOpen && CurrentMap(shown) &&
                    DistortionMatrix(corners, reference, quad) && InvertProjective(quad, back);
    if (distortionOpen && !keepOpen) OnDeactivate();
    if (keepOpen) {
        // The distortion so far is its own step before the nudge's.
        RecordOpenStep(shown);
    } else {
        selection->PromoteToTopLevel();
    }

    // The counter is cleared around the move to learn whether the nudge altered anything; if not,
    // its action is discarded with the pointer.
    SetChangeCounter(0);
    std::unique_ptr<CQZ_UndoAction_Mivo> action =
        workspace != nullptr ? workspace->CreateUndoAction(CQZ_String::FromUtf8("Distort"), 0)
                             : nullptr;
    if (action != nullptr) action->BeginEdit(UNDO_EDIT_ITEMS);
    selection->BeginTransform();
    (selection->*moves[direction])(step);
    selection->transformInProgress = false;
    const bool changed = GetChangeCounter() != 0;
    SetChangeCounter(0);
    if (changed && action != nullptr) {
        selection->RecordTransformItems(*action);
        action->CommitItems();
        action->EndEdit(UNDO_EDIT_ITEMS);
        workspace->AddUndoAction(std::move(action));
    }

    if (keepOpen) {
        // The next step starts from the nudged shapes: its snapshot holds
        // them with the nudge in their transforms, as the nudge's undo
        // expects; then the nudge joins their nodes, and the map takes the
        // nodes back through it and the quadrilateral before applying both
        // again.
        if (workspace != nullptr) {
            distortionAction = workspace->CreateUndoAction(CQZ_String::FromUtf8("Distort"), 0);
            if (distortionAction != nullptr) distortionAction->BeginEdit(UNDO_EDIT_SNAPSHOT);
        }
        for (CQZ_MivoObject* object : selection->GetObjects()) {
            object->ApplyIdentityTransform(TRANSFORM_BAKE);
        }
        nudgeX += dx[direction] * kU;
        nudgeY += dy[direction] * kU;
        // Replaced rather than extended, because the saved nodes already hold all earlier maps and
        // the total offset. After two nudges right by 0.1 inch it takes off 0.2 inch and then
        // undoes the quadrilateral, so CurrentMap is the identity, up to rounding, until a corner
        // moves.
        preMap = TranslationMatrix(-nudgeX, -nudgeY);
        preMap.Multiply(back);
        changedSinceOpen = false;
    }
    if (workspace != nullptr) {
        workspace->RefreshProperties(false);
        workspace->RedrawMat(MAT_REDRAW_NONE);
    }
}

void CQZ_MivoToolUI_Distort::OnDeletePressed() {
    OnDeactivate();
    CQZ_MivoTool::OnDeletePressed();
}
