// PREVIEW_CONTENT: fitting objects into a preview rectangle and drawing them,
// their cut objects, the tile grid and overlays.
#include "model/render/preview_content.h"

#include <cmath>

#include "geometry/units.h"
#include "model/document/tiling_data_record.h"
#include "model/object/color_values.h"
#include "model/object/object_types.h"
#include "model/render/cairo_outline.h"
#include "model/render/preview_fit.h"
#include "model/render/render_flags.h"
#include "model/document/tiling_data_record.h"
#include "model/object/cut_substitute_key.h"
#include "ui/draw/draw_surface.h"

namespace {

// One factor serves three conversions: the fit works in inches, while tile rectangles, offsets and
// cairo's user space are in internal units.
constexpr double kUnits = INTERNAL_UNITS_PER_INCH;

// Containers that previews open into their children (unless they clip).
bool IsOpenedContainer(CQZ_MivoObject& object) {
    return IsGroupLikeType(object.type) || object.type == OBJECT_TYPE_ROOT;
}

int ClipModeOf(CQZ_MivoObject& object) {
    int mode = CLIP_MODE_NONE;
    object.GetClipMode(mode);
    return mode;
}

}  // namespace

void PREVIEW_CONTENT::CollectObjects(std::vector<CQZ_MivoObject*>& out,
                                     const CHILD_LIST& children,
                                     bool includeHidden) {
    for (CQZ_MivoObject* child : children) {
        CollectObject(out, child, includeHidden);
    }
}

// CollectObjects calls back here for each child of an opened container, so nested containers
// flatten depth first and the drawing order is kept. A container skipped as hidden takes its whole
// subtree with it, and an opened one without children adds nothing.
void PREVIEW_CONTENT::CollectObject(std::vector<CQZ_MivoObject*>& out, CQZ_MivoObject* object,
                                    bool includeHidden) {
    if (object == nullptr || (!includeHidden && !object->IsVisible())) {
        return;
    }
    const int clip = ClipModeOf(*object);
    // A clipping or masking group has to stay whole: its last child is the clip or mask shape, and
    // DrawPreviewObject could not tell it from content once the children stood singly in the list.
    if (IsOpenedContainer(*object) && clip != CLIP_MODE_PATH && clip != CLIP_MODE_MASK) {
        CollectObjects(out, object->children, includeHidden);
    } else {
        out.push_back(object);
    }
}

// Common start of the fitted draws, which also records the transform for DrawTileOverlay. After
// false the members keep the values of the previous fit and EndFittedDrawing must not be called;
// after true it must be called once.
bool PREVIEW_CONTENT::BeginFit(DRAW_SURFACE* surface, const platform::RECT& rectangle,
                               bool useTiles) {
    if (surface == nullptr || surface->context == nullptr) {
        return false;
    }
    double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
    MeasureObjects(objects, left, top, width, height);
    if (useTiles && tilingData != nullptr) {
        // The tiles decide, so the grid and the objects line up.
        const platform::RECT tiles = tilingData->GetTilesBounds();
        // Tile bounds are in internal units and the fit expects inches. OneIfZero is not applied
        // to them, so bounds of zero width give no finite scale and BeginFittedDrawing refuses to
        // draw.
        left = tiles.left / kUnits;
        top = tiles.top / kUnits;
        width = (tiles.right - tiles.left) / kUnits;
        height = (tiles.bottom - tiles.top) / kUnits;
    }
    const PREVIEW_FIT fit = FitSizeIntoRect(left, top, width, height, rectangle);
    if (!BeginFittedDrawing(surface, fit, rectangle, &offsetX, &offsetY)) {
        return false;
    }
    scale = scaleX = scaleY = fit.Scale();
    surface->scale = scale;
    // Half the free space, turned from inches back into pixels and cut to an int: a drawing fitted
    // to 151 pixels in a 200 pixel wide rectangle leaves 24.5, stored as 24.
    marginX = static_cast<int>((fit.rectWidth - fit.fitWidth) * 0.5 * kUnits);
    marginY = static_cast<int>((fit.rectHeight - fit.fitHeight) * 0.5 * kUnits);
    return true;
}

void PREVIEW_CONTENT::DrawObjects(DRAW_SURFACE* surface, const platform::RECT& rectangle,
                                  RENDER_FLAGS flags) {
    if (!BeginFit(surface, rectangle, true)) {
        return;
    }
    for (CQZ_MivoObject* object : objects) {
        DrawPreviewObject(object, surface, flags);
    }
    EndFittedDrawing(surface);
}

// Walks the tree recursively. An object with children is not rendered itself unless it serves as a
// clip or mask shape; its children are drawn in its place.
void PREVIEW_CONTENT::DrawPreviewObject(CQZ_MivoObject* object, DRAW_SURFACE* surface,
                                        RENDER_FLAGS flags) {
    if (object == nullptr) {
        return;
    }
    if (object->children.empty()) {
        // The flags decide whether the two colours count: RENDER_FILL_COLOR_ARG for this black,
        // RENDER_STROKE_COLOR_ARG for the stroke colour.
        const CQZ_Color black = MakeRgbColor(0.0, 0.0, 0.0);
        object->Render(surface, flags, &black, &strokeArgColour);
        return;
    }
    cairo_t* cr = surface->context;
    const CHILD_LIST& children = object->children;
    // The return for childless objects above makes back() and end() - 1 valid. A lone child is the
    // shape, leaving the content empty.
    CQZ_MivoObject* shape = children.back();
    const std::vector<CQZ_MivoObject*> content(children.begin(), children.end() - 1);
    switch (ClipModeOf(*object)) {
    case CLIP_MODE_PATH:
        shape->Render(surface, flags | RENDER_PATH_ONLY, nullptr, nullptr);
        // A cairo clip can only be narrowed, so this save is what lets the restore bring the full
        // area back for the siblings that follow. Nested clip groups intersect.
        cairo_save(cr);
        ++surface->saveDepth;
        cairo_clip(cr);
        cairo_new_path(cr);
        for (CQZ_MivoObject* child : content) DrawPreviewObject(child, surface, flags);
        cairo_restore(cr);
        --surface->saveDepth;
        return;
    case CLIP_MODE_MASK: {
        // The last child in greyscale is a luminance mask over the others.
        cairo_push_group(cr);
        // cairo_mask reads only alpha, and the greyscale flag turns luminance into opacity: an
        // opaque white shape shows the content fully, a black one hides it.
        shape->Render(surface, flags | RENDER_GREYSCALE, nullptr, nullptr);
        cairo_pattern_t* mask = cairo_pop_group(cr);
        // The content gets a group of its own so that the mask is applied once to the finished
        // picture, not to each child.
        cairo_push_group(cr);
        for (CQZ_MivoObject* child : content) DrawPreviewObject(child, surface, flags);
        cairo_pop_group_to_source(cr);
        cairo_mask(cr, mask);
        // The popped mask pattern is owned here and must be released; the content group went
        // straight to the context as its source.
        cairo_pattern_destroy(mask);
        return;
    }
    default:
        for (CQZ_MivoObject* child : children) DrawPreviewObject(child, surface, flags);
        return;
    }
}

// The fit is measured from the original objects or the tiles, not from the cut objects, so these
// land where DrawObjects places the originals in the same rectangle. An object whose GetCutObject
// gives null leaves a gap.
void PREVIEW_CONTENT::DrawCutObjects(const CQZ_CutSubstituteKey* cutKey, DRAW_SURFACE* surface,
                                     const platform::RECT& rectangle, RENDER_FLAGS flags,
                                     const CQZ_Color* strokeColour) {
    if (!BeginFit(surface, rectangle, true)) {
        return;
    }
    for (CQZ_MivoObject* object : objects) {
        CQZ_MivoObject* cut =
            object != nullptr ? object->GetCutObject(CUT_OBJECT_NONE, cutKey) : nullptr;
        if (cut != nullptr) cut->Render(surface, flags, nullptr, strokeColour);
    }
    EndFittedDrawing(surface);
}

void PREVIEW_CONTENT::DrawOverlay(CQZ_PreviewOverlay* overlay, DRAW_SURFACE* surface,
                                  const platform::RECT& rectangle) {
    // This fit ignores the tiles and replaces the stored transform, so a DrawTileOverlay called
    // afterwards would follow it.
    if (!BeginFit(surface, rectangle, false)) {
        return;
    }
    SetDrawSurfaceColor(surface, 0x0000FF);
    if (overlay != nullptr) overlay->Draw(surface);
    EndFittedDrawing(surface);
}

void PREVIEW_CONTENT::DrawPath(const BEZIER_PATH* path, uint32_t colorref, DRAW_SURFACE* surface,
                               const platform::RECT& rectangle) {
    if (!BeginFit(surface, rectangle, false)) {
        return;
    }
    SetDrawSurfaceColor(surface, colorref);
    if (path != nullptr) path->StrokeToCairo(surface);
    EndFittedDrawing(surface);
}

// Rebuilds the transform from the members instead of fitting, so a successful DrawObjects or
// DrawCutObjects has to come first for the grid to line up with the objects.
void PREVIEW_CONTENT::DrawTileOverlay(DRAW_SURFACE* surface) {
    if (tilingData == nullptr || surface == nullptr || surface->context == nullptr ||
        !std::isfinite(scale) || !(scale > 0.0)) {
        return;
    }
    cairo_t* cr = surface->context;
    cairo_save(cr);
    ++surface->saveDepth;
    surface->scale = scale;
    cairo_scale(cr, scaleX, scaleY);
    // The translation has to follow the scale because the offsets are in internal units: at scale
    // 0.5 an offset of 60 moves the grid 30 pixels.
    cairo_translate(cr, offsetX, offsetY);
    // Undoes the scale for the line width: at scale 0.25 it is 4 units, which is one pixel.
    cairo_set_line_width(cr, 1.0 / scale);
    for (const TILING_TILE_VIEW& tile : tilingData->GetTileViews()) {
        const platform::RECT& r = tile.rect;
        cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
        if (!tile.enabled) {
            SetSurfaceSourceRgba(surface, 0.0, 0.0, 0.0, 0.85);
            // Darkens a disabled tile but keeps the rectangle as the current path, which the
            // stroke below still needs.
            cairo_fill_preserve(cr);
        }
        SetDrawSurfaceColor(surface, 0x0000FF);
        cairo_stroke(cr);
    }
    // Comes after the loop so that the red lines of neighbouring tiles cannot cover the green
    // frame.
    if (const platform::RECT* edited = tilingData->GetEditedTileRect()) {
        cairo_rectangle(cr, edited->left, edited->top, edited->right - edited->left,
                        edited->bottom - edited->top);
        SetDrawSurfaceColor(surface, 0x00FF00);
        cairo_stroke(cr);
    }
    // Called before the restore because the guides need this transform and line width, and the
    // restore then drops their dash pattern.
    DrawOverlapGuides(cr);
    cairo_restore(cr);
    --surface->saveDepth;
}

// Dashed blue guides where each tile's overlap with its neighbours ends.
void PREVIEW_CONTENT::DrawOverlapGuides(cairo_t* cr) const {
    const TILING_OVERLAP_VIEW overlap = tilingData->GetOverlapView();
    const bool horizontal = overlap.horizontalOn && overlap.horizontal > 0.0;
    const bool vertical = overlap.verticalOn && overlap.vertical > 0.0;
    const std::vector<TILING_TILE_VIEW> tiles = tilingData->GetTileViews();
    if ((!horizontal && !vertical) || tiles.size() < 2) {
        return;
    }
    const double ox = overlap.horizontalOn ? overlap.horizontal * kUnits : 0.0;
    const double oy = overlap.verticalOn ? overlap.vertical * kUnits : 0.0;
    const platform::RECT all = tilingData->GetTilesBounds();
    cairo_set_source_rgb(cr, 0.0, 0.0, 1.0);
    // Dash lengths are in internal units, so they shrink with the scale while the line stays one
    // pixel wide.
    const double dashes[2] = {2.0, 2.0};
    cairo_set_dash(cr, dashes, 2, 0.0);
    // Only adds a segment to the path; the single stroke at the end draws them all.
    auto guide = [cr](bool wanted, double x0, double y0, double x1, double y1) {
        if (!wanted) return;
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
    };
    for (const TILING_TILE_VIEW& tile : tiles) {
        const platform::RECT& r = tile.rect;
        // An edge on the outer bounds has no neighbour, so it is neither moved nor given a guide.
        const bool hasLeft = r.left > all.left, hasRight = r.right < all.right;
        const bool hasTop = r.top > all.top, hasBottom = r.bottom < all.bottom;
        // Inner edges move outwards into the neighbour: a tile from 100 to 200 within bounds 0 to
        // 300, with an overlap of 10 units, gets guides at 90 and 210.
        const double left = hasLeft ? r.left - ox : r.left;
        const double right = hasRight ? r.right + ox : r.right;
        const double top = hasTop ? r.top - oy : r.top;
        const double bottom = hasBottom ? r.bottom + oy : r.bottom;
        guide(overlap.verticalOn && hasTop, left, top, right, top);
        guide(overlap.verticalOn && hasBottom, left, bottom, right, bottom);
        guide(overlap.horizontalOn && hasLeft, left, top, left, bottom);
        guide(overlap.horizontalOn && hasRight, right, top, right, bottom);
    }
    cairo_stroke(cr);
}
