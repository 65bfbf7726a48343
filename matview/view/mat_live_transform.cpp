// Live move, resize, scale and rotation of the selection while a tool drags
// it: every call starts again from the transform states saved when the drag
// began, so rounding never accumulates; it snaps, draws the selection over
// the page image and shows the position and size in the status bar.
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "editing/selection/selection_set.h"
#include "editing/snap/snap_lines.h"
#include "foundation/prefs/preferences.h"
#include "geometry/units.h"
#include "matview/view/mat_view.h"
#include "matview/view/mat_view_commands.h"
#include "matview/view/mat_view_internal.h"
#include "model/document/page_data.h"

namespace {

// Frames here are in inches while snap lines and the boxes given to the snap search are in
// internal units. Values are multiplied by this on the way in and divided on the way out.
constexpr double kUnits = INTERNAL_UNITS_PER_INCH;
// The lower limit for both dimensions while resizing and scaling. A side dragged past the opposite
// one gives this size, not a zero, negative or mirrored one.
constexpr double kMinimumSize = 0.005;  // inches
constexpr int kFeedbackMargin = 8;      // pixels around what the feedback drew
constexpr RENDER_FLAGS kDragStyle =
    RENDER_STROKE | RENDER_CHILDREN | RENDER_LAYER_COLOR | RENDER_OWN_OUTLINE;

// The handle bits sit in the low byte of the flags. The centred flag is tested on the full value,
// before or apart from this mask.
constexpr std::int32_t kHandleMask = 0xFF;
// Each corner belongs to two of these four groups and so moves two edges; a middle handle belongs
// to one.
constexpr std::int32_t kTopHandles =
    MAT_HANDLE_TOP_LEFT | MAT_HANDLE_TOP_MIDDLE | MAT_HANDLE_TOP_RIGHT;
constexpr std::int32_t kBottomHandles =
    MAT_HANDLE_BOTTOM_LEFT | MAT_HANDLE_BOTTOM_MIDDLE | MAT_HANDLE_BOTTOM_RIGHT;
constexpr std::int32_t kLeftHandles =
    MAT_HANDLE_TOP_LEFT | MAT_HANDLE_MIDDLE_LEFT | MAT_HANDLE_BOTTOM_LEFT;
constexpr std::int32_t kRightHandles =
    MAT_HANDLE_TOP_RIGHT | MAT_HANDLE_MIDDLE_RIGHT | MAT_HANDLE_BOTTOM_RIGHT;

// A selection's bounds in inches.
struct Frame {
    double x = 0, y = 0, w = 0, h = 0;
};

// Reads the selection as it is now. Called right after RestoreTransform it gives the frame at the
// start of the drag; called after a change it gives the live one.
Frame FrameOf(SELECTION_SET& selection) {
    Frame f;
    selection.GetPosition(f.x, f.y);
    selection.GetSize(f.w, f.h);
    return f;
}

platform::RECT Widened(const platform::RECT& r, int by) {
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

platform::RECT Union(const platform::RECT& a, const platform::RECT& b) {
    // Empty rectangles get no special treatment: joining with {0, 0, 0, 0} would stretch the
    // result to the origin. Callers must test with IsEmpty first where that can happen.
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

bool IsEmpty(const platform::RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// The aspect lock of a resize: false is replaced by the free-transform
// preference together with the selection's own keep-aspect flag.
bool AspectLock(bool keepAspect, SELECTION_SET& selection) {
    if (keepAspect) return true;
    return CQZ_Preferences::Global().keep_proportions_free_transform &&
           selection.GetKeepAspectRatio();
}

// Applies the aspect lock to (w, h): the changed dimension decides, the
// other follows the reference ratio; a zero reference disables a direction.
void LockAspect(double& w, double& h, bool changesWidth, bool changesHeight, double refX,
                double refY) {
    if (changesWidth && changesHeight) {
        // For a corner the width decides unless it equals the reference. With a reference of 4 x
        // 2, a width of 6 gives height 3; a width still at 4 with a height of 3 gives width 6.
        if (w != refX) {
            if (refX != 0.0) h = w * refY / refX;
        } else if (refY != 0.0) {
            w = h * refX / refY;
        }
    } else if (changesWidth) {
        // A width equal to the reference leaves the height as it was passed in. The height branch
        // below mirrors this.
        if (w != refX && refX != 0.0) h = w * refY / refX;
    } else if (changesHeight) {
        if (h != refY && refY != 0.0) w = h * refX / refY;
    }
}

// The snap edge code of a handle bit.
SNAP_FLAGS EdgesOfHandle(std::int32_t handle) {
    // A corner sets one edge per axis, for example left and top. With no handle bits the result is
    // 0, and ResizeSelectionLive then skips its snap search.
    int edges = 0;
    if ((handle & kLeftHandles) != 0) edges |= SNAP_LEFT;
    if ((handle & kRightHandles) != 0) edges |= SNAP_RIGHT;
    if ((handle & kTopHandles) != 0) edges |= SNAP_TOP;
    if ((handle & kBottomHandles) != 0) edges |= SNAP_BOTTOM;
    return static_cast<SNAP_FLAGS>(edges);
}

// An angle in degrees to the nearest multiple of 45: the remainder of the
// truncated angle decides (23 and more up, -23 and less down, else towards
// zero).
double RoundTo45(double degrees) {
    const int whole = static_cast<int>(degrees);
    // The remainder takes the sign of the angle, hence the two mirrored tests. 67.9 is cut to 67,
    // remainder 22, and gives 45; 68 has remainder 23 and gives 90; -30 gives -45.
    const int rest = whole % 45;
    if (rest >= 23) return whole - rest + 45;
    if (rest <= -23) return whole - rest - 45;
    return whole - rest;
}

// 360 - angle brought into [0, 360).
double ShownAngle(double angle) {
    // The result of fmod takes the sign of its first argument: an angle of 400 leaves -40, which
    // the next line turns into 320.
    double shown = std::fmod(360.0 - angle, 360.0);
    if (shown < 0.0) shown += 360.0;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which must be shown as 0.
    if (shown >= 360.0) shown -= 360.0;
    return shown;
}

std::u16string Ascii(const char* text) {
    // Each byte becomes one UTF-16 unit, which is right only for ASCII text such as the readouts
    // built here.
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

// The hits of a snap kept apart from the page's scratch lines (which the
// next search overwrites).
struct KeptHits {
    // Slots 0 to 2 hold the low, high and centre line of the x axis, slots 3 to 5 those of the y
    // axis.
    std::array<SNAP_LINE, 6> lines{};
    // These pointers lead into the array above, in the same object. A copied KeptHits would still
    // point into the original, so pass it by reference.
    SNAP_HITS hits;

    void Keep(const SNAP_LINE* found, const SNAP_LINE*& slot, int index) {
        // A search that found nothing leaves the slot alone, so a line kept earlier stays.
        if (found == nullptr) return;
        lines[static_cast<std::size_t>(index)] = *found;
        slot = &lines[static_cast<std::size_t>(index)];
    }
};

// Snaps one axis of the proposed top-left: the first found of the low edge,
// the high edge and the centre decides the position; the others then count
// only where they touch a line exactly. Returns the new low coordinate.
double SettleAxis(SNAP_LINES& lines, bool horizontal, double low, double extent,
                  const SNAP_HITS& found, KeptHits& kept, double otherLow, double otherExtent) {
    // The references below choose the fields of one axis, so the same steps serve both. Here
    // horizontal means the x axis: left and right edges and vertical snap lines.
    const SNAP_LINE* lowHit = horizontal ? found.left : found.top;
    const SNAP_LINE* highHit = horizontal ? found.right : found.bottom;
    const SNAP_LINE* centerHit = horizontal ? found.centerX : found.centerY;
    const SNAP_LINE*& keptLow = horizontal ? kept.hits.left : kept.hits.top;
    const SNAP_LINE*& keptHigh = horizontal ? kept.hits.right : kept.hits.bottom;
    const SNAP_LINE*& keptCenter = horizontal ? kept.hits.centerX : kept.hits.centerY;
    const int base = horizontal ? 0 : 3;
    int settledBy = -1;
    if (lowHit != nullptr) {
        // Each branch works back from the line to the low edge. With an extent of 2 and a line at
        // 5 inches, a low hit gives 5, a high hit 3 and a centre hit 4.
        low = lowHit->position / kUnits;
        kept.Keep(lowHit, keptLow, base);
        settledBy = 0;
    } else if (highHit != nullptr) {
        low = highHit->position / kUnits - extent;
        kept.Keep(highHit, keptHigh, base + 1);
        settledBy = 1;
    } else if (centerHit != nullptr) {
        low = centerHit->position / kUnits - extent / 2;
        kept.Keep(centerHit, keptCenter, base + 2);
        settledBy = 2;
    }
    // No line is near on this axis, so the proposed coordinate is returned unchanged and nothing
    // is kept to draw.
    if (settledBy < 0) return low;
    // The other features of this axis that now lie exactly on a line.
    const BOX_2D rect = horizontal ? BOX_2D{low * kUnits, otherLow * kUnits,
                                            (low + extent) * kUnits,
                                            (otherLow + otherExtent) * kUnits}
                                   : BOX_2D{otherLow * kUnits, low * kUnits,
                                            (otherLow + otherExtent) * kUnits,
                                            (low + extent) * kUnits};
    // The second search runs on the settled rectangle. The line that decided was copied into kept
    // before it, so this search cannot change it.
    SNAP_HITS exact;
    const SNAP_FLAGS edges = horizontal ? SNAP_LEFT | SNAP_RIGHT : SNAP_TOP | SNAP_BOTTOM;
    SnapRectToGrid(lines, rect, edges | SNAP_EXACT, exact);
    // The feature that settled the axis already has its line, so only the other two are looked up.
    // Their lines are kept for drawing and no longer move the selection.
    if (settledBy != 0) kept.Keep(horizontal ? exact.left : exact.top, keptLow, base);
    if (settledBy != 1) kept.Keep(horizontal ? exact.right : exact.bottom, keptHigh, base + 1);
    if (settledBy != 2) {
        kept.Keep(horizontal ? exact.centerX : exact.centerY, keptCenter, base + 2);
    }
    return low;
}

}  // namespace

platform::RECT CQZ_MivoControlMatUI::SelectionViewRect(double x, double y, double w,
                                                       double h) const {
    // The frame is turned into two corners for the conversion. The margin added below makes room
    // for what is drawn slightly outside the bounds.
    const double inches[4] = {x, y, x + w, y + h};
    platform::RECT r{};
    DocumentRectToView(inches, r);
    return Widened(r, kFeedbackMargin);
}

void CQZ_MivoControlMatUI::ShowSelectionReadout(SELECTION_SET& selection) {
    if (commands == nullptr) return;
    // The geometry is read back from the selection, so the text shows the result after snapping
    // and limits, not the pointer's request. With a factor of 1 it reads like 1.00,2.00 (3.00 x
    // 4.00).
    const Frame f = FrameOf(selection);
    const double factor = GetUnitFactor();
    char text[128];
    std::snprintf(text, sizeof text, "%.2f,%.2f (%.2f x %.2f)", f.x * factor, f.y * factor,
                  f.w * factor, f.h * factor);
    commands->SetSelectionReadout(Ascii(text).c_str());
}

void CQZ_MivoControlMatUI::DrawLiveSelection(SELECTION_SET& selection, DRAW_SURFACE* surface,
                                             RENDER_FLAGS flags) {
    if (surface->context == nullptr) return;
    SaveSurfaceState(surface);
    // The scale is carried by hand beside the saved state, so the surface leaves with the value it
    // came with even if the view transform or the rendering changes it.
    const double scale = surface->scale;
    ApplyViewTransform(surface);
    selection.Render(surface, flags);
    surface->scale = scale;
    RestoreSurfaceState(surface);
}

void CQZ_MivoControlMatUI::PresentLiveFeedback(SELECTION_SET& selection, const SNAP_HITS* hits,
                                               const platform::RECT& startRect) {
    PAGE_DATA* page = CurrentPage();
    // The area drawn by the previous step is restored from the page image before anything new is
    // drawn. Whatever a step draws must therefore lie inside the dirtyRect it stores, or it stays
    // on the screen.
    const platform::RECT previous = dirtyRect;
    if (screenSurface.context != nullptr && !IsEmpty(previous)) {
        DrawSurfaceImageAt(&pageSurface, previous.left, previous.top, previous.left, previous.top,
                           previous.right - previous.left, previous.bottom - previous.top,
                           &screenSurface);
    }
    DrawLiveSelection(selection, &screenSurface, kDragStyle);
    const Frame now = FrameOf(selection);
    platform::RECT dirty = Union(startRect, SelectionViewRect(now.x, now.y, now.w, now.h));
    if (hits != nullptr && hits->Count() > 0 && page != nullptr && page->guidelines != nullptr &&
        screenSurface.context != nullptr) {
        cairo_save(screenSurface.context);
        const double scale = screenSurface.scale;
        ApplyViewTransform(&screenSurface);
        SNAP_LINES lines = SnapLinesOf(*page);
        SNAP_DIRTY_RECT drawn;
        // A snap line can reach far beyond the selection. The area DrawHits reports is converted
        // to view pixels and joined to the dirty area, so the next step erases the line as well.
        if (lines.DrawHits(selection, *hits, &screenSurface, drawn) > 0) {
            const platform::RECT units{drawn.x0, drawn.y0, drawn.x1, drawn.y1};
            platform::RECT view{};
            DocUnitsRectToView(units, view);
            dirty = Union(dirty, Widened(view, kFeedbackMargin));
        }
        screenSurface.scale = scale;
        cairo_restore(screenSurface.context);
    }
    // Only the new area is stored, while the old and the new one are both presented. If the old
    // spans 10 to 60 and the new 40 to 90, then 10 to 90 is shown now and 40 to 90 is erased next
    // time.
    dirtyRect = dirty;
    DrawRulerMarks(false);
    // On the first step there is no previous area, and joining with an empty one would stretch the
    // result to its corner.
    const platform::RECT shown = IsEmpty(previous) ? dirty : Union(previous, dirty);
    PresentRect(&shown);
}

// Moves the selection to a proposed top-left corner in inches, an absolute position and not an
// offset. The proposal passes through snapping, then the mat limits, then the 45 degree rule, and
// only the axes named in the flags are applied.
void CQZ_MivoControlMatUI::MoveSelectionLive(double x, double y, std::int32_t flags) {
    PAGE_DATA* page = CurrentPage();
    SELECTION_SET* selection = SelectionOf(page);
    if (selection == nullptr) return;
    selection->SetHighlight(1);
    selection->RestoreTransform();
    // The frame must be read after the restore; read before it, the result would be where the last
    // step left the selection. The direction of a 45 degree move is also measured from this frame.
    const Frame start = FrameOf(*selection);
    const double w = start.w;
    const double h = start.h;
    const platform::RECT startRect = SelectionViewRect(start.x, start.y, w, h);

    KeptHits kept;
    const SNAP_SETTINGS snap = ReadSnapSettings();
    if ((snap.snapToObjects || snap.snapToGrid || snap.snapToGuides) &&
        page->guidelines != nullptr) {
        SNAP_LINES lines = SnapLinesOf(*page);
        const BOX_2D rect{x * kUnits, y * kUnits, (x + w) * kUnits, (y + h) * kUnits};
        SNAP_HITS found;
        if (SnapRectToGrid(lines, rect, SNAP_LEFT | SNAP_TOP | SNAP_RIGHT | SNAP_BOTTOM, found) >
            0) {
            const double sx = SettleAxis(lines, true, x, w, found, kept, y, h);
            // The y axis is settled second and is given the settled x, so its exact search tests
            // the rectangle where it will really stand.
            const double sy = SettleAxis(lines, false, y, h, found, kept, sx, w);
            x = sx;
            y = sy;
        }
    }
    if (CQZ_Preferences::Global().keep_drag_objects_on_mat) {
        // The selection may leave the limits by at most its own size: with limits 0 to 10 and a
        // width of 2, x stays between -2 and 10. The inner max keeps the upper bound from falling
        // below the lower one, for which std::clamp is undefined.
        x = std::clamp(x, moveLimits[0] - w, std::max(moveLimits[0] - w, moveLimits[2]));
        y = std::clamp(y, moveLimits[1] - h, std::max(moveLimits[1] - h, moveLimits[3]));
    }
    if ((flags & MAT_MOVE_45_DEGREES) != 0) {
        const double cx0 = start.x + w / 2;
        const double cy0 = start.y + h / 2;
        const double vx = x + w / 2 - cx0;
        const double vy = y + h / 2 - cy0;
        // The direction of the centre's movement is rounded and its length kept. A move by (3, 1)
        // has length 3.16 and an angle of 18.4 degrees, which rounds to 0, so the selection goes
        // 3.16 to the right.
        const double length = std::hypot(vx, vy);
        const double angle = RoundTo45(std::atan2(vy, vx) * 180.0 / M_PI) * M_PI / 180.0;
        x = cx0 + length * std::cos(angle) - w / 2;
        y = cy0 + length * std::sin(angle) - h / 2;
        // A straight move stays exactly on its axis.
        if (std::fabs(std::sin(angle)) < 1e-12) y = start.y;
        if (std::fabs(std::cos(angle)) < 1e-12) x = start.x;
    }
    // With a single axis flag the other coordinate keeps its start value. With neither flag
    // nothing moves, but the feedback is still drawn.
    const bool moveX = (flags & MAT_MOVE_X) != 0;
    const bool moveY = (flags & MAT_MOVE_Y) != 0;
    if (moveX && moveY) {
        selection->MoveTo(x, y);
    } else if (moveX) {
        selection->SetX(x);
    } else if (moveY) {
        selection->SetY(y);
    }
    if (commands != nullptr) commands->RefreshSelectionGeometry();
    PresentLiveFeedback(*selection, &kept.hits, startRect);
    ShowSelectionReadout(*selection);
}

// The offset is in internal units and counts from the saved start, not from the last call: 10
// followed by 20 ends 20 away. No snapping or mat limits apply, and the drawing goes to the edit
// surface over the preview image.
void CQZ_MivoControlMatUI::MoveSelectionBy(double dx, double dy) {
    SELECTION_SET* selection = SelectionOf(CurrentPage());
    if (selection == nullptr) return;
    selection->SetHighlight(1);
    selection->RestoreTransform();
    const Frame start = FrameOf(*selection);
    selection->MoveTo(start.x + dx / kUnits, start.y + dy / kUnits);
    if (commands != nullptr) commands->RefreshSelectionGeometry();
    // The move has already been applied at this point; without an edit surface only the drawing is
    // left out.
    if (editSurface.context == nullptr) return;
    DrawSurfaceImageAt(&previewSurface, matRect.left, matRect.top, matRect.left, matRect.top,
                       matRect.right - matRect.left, matRect.bottom - matRect.top, &editSurface);
    DrawLiveSelection(*selection, &editSurface, RENDER_STROKE | RENDER_CHILDREN);
}

// The four amounts say how far, in inches, each side moves outwards from the start frame; negative
// amounts shrink it. The size is settled first, then the edges, then the snap, and the selection
// is changed once at the end.
void CQZ_MivoControlMatUI::ResizeSelectionLive(double growLeft, double growTop, double growRight,
                                               double growBottom, bool keepAspect,
                                               std::int32_t flags) {
    PAGE_DATA* page = CurrentPage();
    SELECTION_SET* selection = SelectionOf(page);
    if (selection == nullptr) return;
    const bool centered = (flags & MAT_HANDLE_CENTERED) != 0;
    const std::int32_t handle = flags & kHandleMask;
    // About the centre both sides take the right and bottom amounts. A start at 5 with width 4 and
    // growRight of 1 becomes width 6, and the left edge below moves to 4.
    if (centered) {
        growLeft = growRight;
        growTop = growBottom;
    }
    selection->SetHighlight(2);
    selection->RestoreTransform();
    const Frame start = FrameOf(*selection);
    if (start.w == 0.0) growRight = 0.0;
    if (start.h == 0.0) growBottom = 0.0;
    double w = growLeft + growRight + start.w;
    double h = growTop + growBottom + start.h;

    // A top or bottom middle handle alone does not change the width, and a left or right middle
    // handle alone does not change the height. Corners change both, which LockAspect needs to
    // know.
    const bool changesWidth = (handle & ~(MAT_HANDLE_TOP_MIDDLE | MAT_HANDLE_BOTTOM_MIDDLE)) != 0;
    const bool changesHeight = (handle & ~(MAT_HANDLE_MIDDLE_LEFT | MAT_HANDLE_MIDDLE_RIGHT)) != 0;
    const bool locked = AspectLock(keepAspect, *selection);
    if (locked) LockAspect(w, h, changesWidth, changesHeight, scaleRefX, scaleRefY);
    // The minimum comes after the aspect lock, so for very small sizes it wins over the ratio.
    w = std::max(w, kMinimumSize);
    h = std::max(h, kMinimumSize);

    // The edges: the handle's sides move, about the centre both by half.
    double left = start.x, top = start.y;
    if (centered) {
        left -= (w - start.w) / 2;
        top -= (h - start.h) / 2;
    } else {
        // Moving the low edge by the change in size keeps the opposite edge in place: 5 to 9 grown
        // to width 6 from a left handle becomes 3 to 9. From a right handle the left edge stays at
        // 5.
        if ((handle & kLeftHandles) != 0) left -= w - start.w;
        if ((handle & kTopHandles) != 0) top -= h - start.h;
    }
    double right = left + w, bottom = top + h;

    KeptHits kept;
    if (ReadSnapSettings().snapToObjects && page->guidelines != nullptr) {
        SNAP_LINES lines = SnapLinesOf(*page);
        SNAP_HITS found;
        // Only the edges the handle moves take part in the search, so a fixed edge cannot pull the
        // selection to a line.
        const SNAP_FLAGS edges = EdgesOfHandle(handle);
        const BOX_2D rect{left * kUnits, top * kUnits, right * kUnits, bottom * kUnits};
        if (edges != SNAP_NONE && SnapRectToGrid(lines, rect, edges, found) > 0) {
            // One moving edge to its line; about the centre the opposite
            // edge mirrors the move.
            const auto snapX = [&](bool applyLeft) {
                // The hit is not tested for null, so the caller must choose a side that was found.
                // Passing found.left != nullptr after xHit does that, and prefers the left edge if
                // both were hit.
                const SNAP_LINE* hit = applyLeft ? found.left : found.right;
                double& edge = applyLeft ? left : right;
                double& opposite = applyLeft ? right : left;
                // The edge goes exactly onto the line. For edges at 4.1 and 9.9 with a line at 10,
                // the right edge moves by 0.1, and about the centre the left one goes to 4.0.
                const double moved = hit->position / kUnits - edge;
                edge += moved;
                if (centered) opposite -= moved;
                kept.Keep(hit, applyLeft ? kept.hits.left : kept.hits.right, applyLeft ? 0 : 1);
            };
            const auto snapY = [&](bool applyTop) {
                const SNAP_LINE* hit = applyTop ? found.top : found.bottom;
                double& edge = applyTop ? top : bottom;
                double& opposite = applyTop ? bottom : top;
                const double moved = hit->position / kUnits - edge;
                edge += moved;
                if (centered) opposite -= moved;
                kept.Keep(hit, applyTop ? kept.hits.top : kept.hits.bottom, applyTop ? 3 : 4);
            };
            const bool xHit = found.left != nullptr || found.right != nullptr;
            const bool yHit = found.top != nullptr || found.bottom != nullptr;
            if (!locked) {
                if (xHit) snapX(found.left != nullptr);
                if (yHit) snapY(found.top != nullptr);
            } else if (yHit && scaleRefY != 0.0) {
                // The horizontal edge decides; the width follows the ratio.
                snapY(found.top != nullptr);
                // With a reference of 4 x 2, a height snapped to 3 asks for a width of 6. That
                // width is spread about the centre, or grows from the right edge for a left handle
                // and from the left edge otherwise.
                const double nw = (bottom - top) * scaleRefX / scaleRefY;
                if (centered) {
                    const double c = (left + right) / 2;
                    left = c - nw / 2;
                    right = c + nw / 2;
                } else if ((handle & kLeftHandles) != 0) {
                    left = right - nw;
                } else {
                    right = left + nw;
                }
            } else if (xHit && scaleRefX != 0.0) {
                // Under the lock only one axis can follow a line, so the vertical edge gets its
                // turn only when the branch above did not apply.
                snapX(found.left != nullptr);
                const double nh = (right - left) * scaleRefY / scaleRefX;
                if (centered) {
                    const double c = (top + bottom) / 2;
                    top = c - nh / 2;
                    bottom = c + nh / 2;
                } else if ((handle & kTopHandles) != 0) {
                    top = bottom - nh;
                } else {
                    bottom = top + nh;
                }
            }
            // Snapping changed the edges, so the size is taken from them again and the minimum
            // applied once more, in case a line pulled two edges together.
            w = std::max(right - left, kMinimumSize);
            h = std::max(bottom - top, kMinimumSize);
        }
    }
    const platform::RECT startRect = SelectionViewRect(start.x, start.y, start.w, start.h);
    selection->Resize(w, h, false, CQZ_Preferences::Global().scale_stroke);
    // The position is set after the size, so the final corner does not depend on which point
    // Resize holds fixed.
    selection->MoveTo(left, top);
    if (commands != nullptr) commands->RefreshSelectionGeometry();
    PresentLiveFeedback(*selection, &kept.hits, startRect);
    ShowSelectionReadout(*selection);
}

void CQZ_MivoControlMatUI::ScaleSelectionLive(double factorX, double factorY, bool keepAspect,
                                              std::int32_t flags) {
    SELECTION_SET* selection = SelectionOf(CurrentPage());
    if (selection == nullptr) return;
    selection->RestoreTransform();
    const Frame start = FrameOf(*selection);
    double w = start.w * factorX;
    double h = start.h * factorY;
    const std::int32_t handle = flags & kHandleMask;
    constexpr std::int32_t widthHandles = MAT_HANDLE_TOP_LEFT | MAT_HANDLE_MIDDLE_LEFT |
                                          MAT_HANDLE_MIDDLE_RIGHT | MAT_HANDLE_BOTTOM_RIGHT;
    constexpr std::int32_t heightHandles = MAT_HANDLE_TOP_LEFT | MAT_HANDLE_TOP_MIDDLE |
                                           MAT_HANDLE_BOTTOM_MIDDLE | MAT_HANDLE_BOTTOM_RIGHT;
    if (AspectLock(keepAspect, *selection)) {
        LockAspect(w, h, (handle & widthHandles) != 0, (handle & heightHandles) != 0, scaleRefX,
                   scaleRefY);
    }
    w = std::max(w, kMinimumSize);
    h = std::max(h, kMinimumSize);
    selection->Resize(w, h, keepAspect, CQZ_Preferences::Global().scale_stroke);
    double left = start.x, top = start.y;
    if ((flags & MAT_HANDLE_CENTERED) != 0) {
        // Half the change goes to each side: a start at 5 growing from width 4 to 6 moves to 4.
        // Without the centred flag the top-left corner stays where it was.
        left -= (w - start.w) / 2;
        top -= (h - start.h) / 2;
    }
    selection->MoveTo(left, top);
    if (commands != nullptr) commands->RefreshSelectionGeometry();
    if (screenSurface.context != nullptr) {
        const platform::RECT r = SelectionViewRect(start.x, start.y, start.w, start.h);
        DrawSurfaceImageAt(&pageSurface, r.left, r.top, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, &screenSurface);
    }
    DrawLiveSelection(*selection, &screenSurface, kDragStyle);
    DrawRulerMarks(false);
    PresentRect(nullptr);
    ShowSelectionReadout(*selection);
}

// Turns or skews the selection to an angle in degrees measured from its saved state, and returns
// the angle to show, which runs the opposite way and lies in [0, 360).
double CQZ_MivoControlMatUI::RotateToAngle(double angle, std::int32_t flags) {
    SELECTION_SET* selection = SelectionOf(CurrentPage());
    if (IsControlDown()) {
        // With Control held the angle is cut to whole degrees and then to a multiple of the step,
        // towards zero and not to the nearest. With a step of 15, 52.8 becomes 45 and -20 becomes
        // -15.
        const int step = static_cast<int>(CQZ_Preferences::Global().angle_constrain);
        // A step below one degree would divide by zero: no constraint then.
        if (step >= 1) angle = static_cast<double>(static_cast<int>(angle) / step * step);
    }
    // The angle is still answered without a selection, so RotateSelectionLive can show it.
    if (selection == nullptr) return ShownAngle(angle);
    selection->SetHighlight(3);
    selection->RestoreTransform();
    // The horizontal skew flag is tested first and wins if both are set. Any other flags, such as
    // the MAT_ROTATE that RotateSelectionBy passes, mean a rotation.
    if ((flags & MAT_SKEW_HORIZONTAL) != 0) {
        selection->Skew(angle, 0.0);
    } else if ((flags & MAT_SKEW_VERTICAL) != 0) {
        selection->Skew(0.0, angle);
    } else {
        selection->Rotate(angle);
    }
    if (commands != nullptr) commands->RefreshSelectionGeometry();
    // The whole client area is refreshed from the page image, so this path needs no record of what
    // the last step drew and leaves dirtyRect alone.
    CopySurfaceImage(&pageSurface, &screenSurface, clientWidth, clientHeight);
    DrawLiveSelection(*selection, &screenSurface, kDragStyle | RENDER_HAIRLINE);
    DrawRulerMarks(false);
    PresentRect(nullptr);
    return ShownAngle(angle);
}

void CQZ_MivoControlMatUI::RotateSelectionLive(double dx, double dy, std::int32_t flags) {
    // The vector (dx, dy) is turned into degrees and taken from the start angle. With a start of 0
    // and the vector (0, 1) the selection is turned to -90 and 90 is shown.
    const double shown = RotateToAngle(rotationStart - std::atan2(dy, dx) * 180.0 / M_PI, flags);
    SELECTION_SET* selection = SelectionOf(CurrentPage());
    if (selection == nullptr) return;
    if (commands != nullptr) {
        char text[64];
        std::snprintf(text, sizeof text, "Rotate (%.2f)", shown);
        commands->SetRotationText(Ascii(text).c_str());
    }
    ShowSelectionReadout(*selection);
}

double CQZ_MivoControlMatUI::RotateSelectionBy(double delta) {
    // The delta counts from rotationStart, not from the last call. With a start of 0, a delta of
    // 30 turns to -30 and returns 30.
    return RotateToAngle(rotationStart - delta, MAT_ROTATE);
}
