// The page rendering of raster export and printing: object collection, the
// bitmap size, the mat transform and the object trees.
#include "importexport/image_export/bitmap_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>

#include "cutter/models/cutter_list.h"
#include "cutter/paths/cut_path_processor.h"
#include "cutter/regmarks/regmarks.h"
#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/root.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/document/project_document.h"
#include "model/kinds/picture_codec.h"
#include "model/object/object.h"
#include "model/object/appearance_types.h"
#include "model/object/object_types.h"
#include "model/render/render_flags.h"

namespace {

constexpr double kUnitsPerInch = INTERNAL_UNITS_PER_INCH;

// The object render flags of output drawing: stroke, fill, the display
// opacity (1 during a rendering) and output mode; printing adds the
// rhinestone mode.
constexpr std::uint32_t kImageExportFlags = 0x80023;
constexpr std::uint32_t kPrintFlags = 0x80823;
// Used for the shadows of image exports and prints alike.
constexpr std::uint32_t kShadowFlags = 0x8081B;

void SetRenderError(BITMAP_RENDERER* renderer, BITMAP_RENDER_ERROR error, std::string text) {
    renderer->error = error;
    renderer->error_text = std::move(text);
}

// Starting from CLIP_MODE_NONE makes an object that reports nothing count as unclipped.
int ClipModeOfObject(CQZ_MivoObject& object) {
    int mode = CLIP_MODE_NONE;
    object.GetClipMode(mode);
    return mode;
}

// Checks a pixel count in doubles before anything is converted or allocated.
bool CheckedPixels(BITMAP_RENDERER* renderer, double width, double height) {
    if (!std::isfinite(width) || !std::isfinite(height) || width < 0.0 || height < 0.0) {
        SetRenderError(renderer, BITMAP_RENDER_BAD_SIZE,
                       "The picture size is not a number of pixels; check the resolution, "
                       "the borders and the shadow.");
        return false;
    }
    // Sizes below one pixel are raised to one, so an empty crop still gives a 1 x 1 picture
    // instead of an error.
    const double w = std::max(1.0, std::floor(width));
    const double h = std::max(1.0, std::floor(height));
    // The product is taken in doubles, where it cannot wrap as an integer product could. Each side
    // is also held to the 32-bit range, since ComputeBitmapLayout casts it to int32.
    if (w * h > static_cast<double>(kMaxPicturePixels) || w > 2147483647.0 || h > 2147483647.0) {
        char text[200];
        // A huge double prints with hundreds of digits; snprintf then cuts the message at the
        // buffer's end.
        std::snprintf(text, sizeof text,
                      "The picture would be %.0f x %.0f pixels, more than the %llu pixels a "
                      "picture may have; lower the resolution.",
                      w, h, static_cast<unsigned long long>(kMaxPicturePixels));
        SetRenderError(renderer, BITMAP_RENDER_TOO_LARGE, text);
        return false;
    }
    return true;
}

}  // namespace

// The surface has to be initialised here because the destructor passes it to FreeDrawSurface even
// if nothing was ever rendered.
BITMAP_RENDERER::BITMAP_RENDERER() {
    InitDrawSurface(&surface);
    InitExportImageOptions(&options);
}

BITMAP_RENDERER::~BITMAP_RENDERER() {
    DestroyBitmapRenderer(this);
}

// Releases what the renderer holds, not the renderer itself; the document and page are left alone.
void DestroyBitmapRenderer(BITMAP_RENDERER* renderer) {
    if (renderer == nullptr) return;
    FreeDrawSurface(&renderer->surface);
    renderer->box_sizes.clear();
}

// Writes its result to `layout` and only the error fields to the renderer; RenderObjectsToBitmap
// copies the mat size and origin over afterwards. On a refusal `layout` may be partly filled, so
// use it only after true.
bool ComputeBitmapLayout(BITMAP_RENDERER* renderer, const std::vector<CQZ_MivoObject*>& objects,
                         BITMAP_LAYOUT& layout) {
    if (renderer->document == nullptr || renderer->page == nullptr) {
        SetRenderError(renderer, BITMAP_RENDER_NO_PAGE, "There is no page to render.");
        return false;
    }
    const EXPORT_IMAGE_OPTIONS& o = renderer->options;
    const double rx = o.resolution_x, ry = o.resolution_y;
    // Written as !(rx > 0.0) so that NaN, which fails every comparison, is refused as well.
    if (!(rx > 0.0) || !(ry > 0.0) || !std::isfinite(rx) || !std::isfinite(ry)) {
        SetRenderError(renderer, BITMAP_RENDER_BAD_SIZE,
                       "The resolution must be a positive number of dots per inch.");
        return false;
    }
    const double matW = renderer->document->matWidth / 1000.0;
    const double matH = renderer->document->matHeight / 1000.0;
    const bool vertical = renderer->document->orientation == MAT_VERTICAL;
    // The reset also gives the zero origin that a whole-mat rendering keeps.
    layout = BITMAP_LAYOUT{};
    // The two sides are swapped on purpose: the picture's width runs along matHeight. With
    // matWidth 12000 and matHeight 24000 at 96 dpi, the whole mat is 2304 x 1152 pixels.
    layout.mat_width = matH;
    layout.mat_height = matW;
    double width = 0.0, height = 0.0;
    if (o.crop_to_objects != 0) {
        BOX_2D b{0.0, 0.0, 0.0, 0.0};
        UnionObjectBounds(objects, b);
        const double bw = b.x1 - b.x0, bh = b.y1 - b.y0;
        const double ox = std::fabs(o.shadow_offset_x), oy = std::fabs(o.shadow_offset_y);
        if (vertical) {
            width = (2.0 * o.crop_border_x + bw) * rx;
            height = (bh + 2.0 * o.crop_border_y) * ry;
            // Moves the left edge of the objects to the border's distance from the picture's edge.
            // Objects from 2 to 5 inches with a 0.25 inch border at 96 dpi give a width of 336
            // pixels and an origin of -1.75 inches, so drawing starts at pixel 24.
            layout.origin_x = kUnitsPerInch * (o.crop_border_x - b.x0);
            layout.origin_y = kUnitsPerInch * (o.crop_border_y - b.y0);
            if (o.drop_shadow != 0) {
                // A shadow cast to the left or upwards needs room before the objects, so they move
                // by the size of the offset. A positive offset needs only the extra width or
                // height added below.
                if (o.shadow_offset_x < 0.0) layout.origin_x += kUnitsPerInch * ox;
                if (o.shadow_offset_y < 0.0) layout.origin_y += kUnitsPerInch * oy;
            }
        } else {
            // On a horizontal mat the quarter turn sends design y across the picture and design x
            // down it, so box width and height change places.
            width = (bh + 2.0 * o.crop_border_x) * rx;
            height = (2.0 * o.crop_border_y + bw) * ry;
            layout.origin_x = kUnitsPerInch * (o.crop_border_y - b.x0);
            // After the turn, the largest y lies at the left of the picture. With matH 24, b.y1 10
            // and a border of 0.25, the origin is 13.75 inches; the point y = 10 lands at 24 -
            // 23.75 = 0.25 inch from the left.
            layout.origin_y = kUnitsPerInch * (matH - b.y1 - o.crop_border_x);
            if (o.drop_shadow != 0) {
                // The sign is reversed here because a smaller design y origin moves the objects to
                // the right once turned.
                if (o.shadow_offset_x < 0.0) layout.origin_y -= kUnitsPerInch * ox;
                if (o.shadow_offset_y < 0.0) layout.origin_x += kUnitsPerInch * oy;
            }
        }
        if (o.drop_shadow != 0) {
            if (!std::isfinite(o.shadow_blur) || !std::isfinite(ox * rx + width) ||
                !std::isfinite(oy * ry + height)) {
                // Passing NAN reuses the bad-size error of CheckedPixels, so this return is false.
                return CheckedPixels(renderer, NAN, NAN);
            }
            // The offset and the blur's reach widen the picture.
            width = o.shadow_blur + 2.0 + std::trunc(ox * rx + width);
            height = o.shadow_blur + 2.0 + std::trunc(oy * ry + height);
        }
    } else {
        width = rx * matH;
        height = matW * ry;
        if (o.use_area != 0) {
            layout.origin_x = -kUnitsPerInch * o.area_left;
            layout.origin_y = -kUnitsPerInch * o.area_top;
            // The area can only shrink the picture, never extend it past the mat. From 1 to 5
            // inches at 300 dpi gives 1200 pixels; a right edge left of the left edge gives a
            // negative size, which CheckedPixels refuses.
            width = std::min(width, (o.area_right - o.area_left) * rx);
            height = std::min(height, (o.area_bottom - o.area_top) * ry);
        }
    }
    if (!CheckedPixels(renderer, width, height)) return false;
    // The casts stay in range only because CheckedPixels has already bounded both values.
    layout.width = std::max(1, static_cast<std::int32_t>(width));
    layout.height = std::max(1, static_cast<std::int32_t>(height));
    return true;
}

// Cairo applies the last call to a point first: origin shift, scale, turn, then the move. The
// renderer's scale, origin and mat width must therefore be set beforehand, and callers wrap this
// in cairo_save and cairo_restore because it adds to the current matrix.
void ApplyMatTransform(BITMAP_RENDERER* renderer, cairo_t* context) {
    if (renderer->document != nullptr && renderer->document->orientation != MAT_VERTICAL) {
        // The quarter turn maps (x, y) to (-y, x), which puts the mat left of the surface; this
        // shift by the mat's width brings it back into view.
        cairo_translate(context, kUnitsPerInch * renderer->mat_width * renderer->pixels_per_unit_x,
                        0.0);
        cairo_rotate(context, std::numbers::pi / 2.0);
    }
    cairo_scale(context, renderer->pixels_per_unit_x, renderer->pixels_per_unit_y);
    cairo_translate(context, renderer->origin_x, renderer->origin_y);
}

// Recurses with the flags it was given, adding one only for the child that serves as clip or mask.
// The surface's context must already carry the mat transform.
void RenderObjectTree(BITMAP_RENDERER* renderer, CQZ_MivoObject* object, DRAW_SURFACE* surface,
                      std::uint32_t flags, bool shadowColor) {
    if (object == nullptr) return;
    const int clip = ClipModeOfObject(*object);
    int cutDrawType = 0;
    object->GetCutDrawType(cutDrawType);
    // The print part of a print-and-cut object is no mask or clip outline.
    if ((flags & RENDER_FOR_OUTPUT) != 0 && (flags & RENDER_GREYSCALE) != 0 &&
        (flags & RENDER_PATH_ONLY) == 0 && clip == CLIP_MODE_NONE &&
        cutDrawType == CUT_DRAW_TYPE_PRINTCUT_CUT) {
        return;
    }
    // Null means no colour override; otherwise the pointer refers to the renderer's own options,
    // which must stay unchanged while the tree is drawn.
    const CQZ_Color* colour = shadowColor ? &renderer->options.shadow_color : nullptr;
    const auto renderFlags = static_cast<RENDER_FLAGS>(flags);
    if (object->children.empty()) {
        object->Render(surface, renderFlags, colour, colour);
        return;
    }
    cairo_t* cr = surface->context;
    const CHILD_LIST& children = object->children;
    // The last child is the clip or mask shape, so the loops below stop before it. A clip group
    // with a single child therefore draws nothing.
    CQZ_MivoObject* shape = children.back();
    // Inside a clip's outline a clipped group gives its content's outline,
    // as the SVG and PDF exports write it: a clip of its own there would
    // take up the outlines gathered before it.
    if (clip == CLIP_MODE_PATH && (flags & RENDER_PATH_ONLY) != 0) {
        for (size_t i = 0; i + 1 < children.size(); ++i) {
            RenderObjectTree(renderer, children[i], surface, flags, shadowColor);
        }
        return;
    }
    if (clip == CLIP_MODE_PATH) {
        // Only gathers the shape's outline as cairo's current path. The path is not part of the
        // state cairo_save stores, so it is still there for cairo_clip; the restore afterwards
        // lifts the clip for the objects that follow.
        RenderObjectTree(renderer, shape, surface, flags | RENDER_PATH_ONLY, shadowColor);
        cairo_save(cr);
        cairo_clip(cr);
        cairo_new_path(cr);
        for (size_t i = 0; i + 1 < children.size(); ++i) {
            RenderObjectTree(renderer, children[i], surface, flags, shadowColor);
        }
        cairo_restore(cr);
        return;
    }
    if (clip == CLIP_MODE_MASK) {
        // The shape is drawn into a temporary group and kept as a pattern. The content goes into a
        // second group so that the mask is applied once to the combined picture, not to each child
        // in turn.
        cairo_push_group(cr);
        RenderObjectTree(renderer, shape, surface, flags | RENDER_GREYSCALE, shadowColor);
        cairo_pattern_t* mask = cairo_pop_group(cr);
        cairo_push_group(cr);
        for (size_t i = 0; i + 1 < children.size(); ++i) {
            RenderObjectTree(renderer, children[i], surface, flags, shadowColor);
        }
        cairo_pop_group_to_source(cr);
        cairo_mask(cr, mask);
        // cairo_pop_group hands over a reference, which has to be released here.
        cairo_pattern_destroy(mask);
        return;
    }
    for (CQZ_MivoObject* child : children) {
        RenderObjectTree(renderer, child, surface, flags, shadowColor);
    }
}

namespace {

// Expects the mat transform to be on the context already. No current marks, or marks of another
// type, simply draw nothing.
void DrawRegistrationMarks(BITMAP_RENDERER* renderer, DRAW_SURFACE* surface, bool guides) {
    auto* marks = dynamic_cast<CQZ_MivoRegMarks*>(GetCurrentRegMarks());
    if (marks == nullptr) return;
    // The marks are rebuilt for this document and page before drawing, since the current marks
    // object does not belong to this renderer.
    marks->BuildMarks(renderer->document, renderer->page);
    marks->DrawForOutput(surface);
    if (guides) marks->DrawFeedTicks(surface, renderer->document);
}

// What an image export draws: what a print draws, and the print-and-cut
// cut lines beside it. A print leaves those to the cutter; a picture of the
// design shows them as the mat does. The walk is the stroke-check one:
// folders and plain groups pass it on, clip and mask groups stand whole.
void CollectExportedObjects(CQZ_MivoObject* object, std::vector<CQZ_MivoObject*>& out) {
    const bool folder = dynamic_cast<CQZ_MivoObjectGroupFolder*>(object) != nullptr ||
                        dynamic_cast<CQZ_MivoObjectRoot*>(object) != nullptr;
    int clipMode = CLIP_MODE_NONE;
    object->GetClipMode(clipMode);
    const bool plainGroup = dynamic_cast<CQZ_MivoObjectGroup*>(object) != nullptr &&
                            clipMode != CLIP_MODE_PATH && clipMode != CLIP_MODE_MASK;
    if (folder || plainGroup) {
        for (CQZ_MivoObject* child : object->children) CollectExportedObjects(child, out);
        return;
    }
    // The colour-layer key cuts are such cut lines too: the mat shows them.
    const bool cutLine = (object->cutDrawType == CUT_DRAW_TYPE_PRINTCUT_CUT ||
                          object->cutDrawType == CUT_DRAW_TYPE_COLORLAYERKEY_CUT) &&
                         object->Rare().pathObject == nullptr && object->visible;
    // One test for both reasons, so an object that qualifies twice is still listed once.
    if (object->IsStrokeCheckCandidate() || cutLine) out.push_back(object);
}

// Whether the mat shows the object: it and every group and layer above it
// are visible. An object drawn into a hidden layer keeps its own flag set,
// and the mat stops at the layer.
bool ShownOnMat(const CQZ_MivoObject* object) {
    for (; object != nullptr; object = object->parent)
        if (!object->visible) return false;
    return true;
}

// The objects a rendering draws, in drawing order; the processor keeps what
// it made for them.
void CollectRenderObjects(BITMAP_RENDERER* renderer, CUT_PATH_PROCESSOR& processor,
                          std::vector<CQZ_MivoObject*>& objects) {
    // Done before the early return, so the processor is initialised even for a page without a
    // root, which renders as background alone.
    InitCutPathProcessor(processor);
    if (renderer->page->root == nullptr) return;
    const bool imageExport = renderer->options.image_export != 0;
    std::vector<CQZ_MivoObject*> candidates;
    if (imageExport) {
        CollectExportedObjects(renderer->page->root.get(), candidates);
    } else {
        renderer->page->root->CollectStrokeCheckObjects(candidates);
    }
    // remove_if keeps the order of what remains, and that order is the drawing order.
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [](const CQZ_MivoObject* o) { return !ShownOnMat(o); }),
                     candidates.end());
    AddCutPathObjects(processor, candidates);
    CUT_PATH_OPTIONS options;
    options.x0 = 0.0;
    options.x1 = 12.0;
    options.y0 = 0.0;
    options.y1 = 12.0;
    options.simplifyThreshold = 0.2;
    options.simplify = 0;
    options.weldPass = 1;
    options.cropPass = 0;
    options.dashPass = 1;
    options.includeImages = 0;
    ProcessCutPaths(processor, options);
    CUT_COLLECT_FLAGS flags = imageExport ? CUT_COLLECT_ALL : CUT_COLLECT_SKIP_PRINTCUT_CUT;
    // The selection is applied only when collecting, after the passes have run on every visible
    // candidate.
    if (renderer->options.selection_only != 0) flags = flags | CUT_COLLECT_SELECTED_ONLY;
    CollectCutPathObjects(processor, objects, flags);
}

// Paints the shadow surface onto the main one at (0, 0).
void PaintLayer(DRAW_SURFACE* layer, DRAW_SURFACE* target) {
    // The blur and opacity steps work on the layer's pixels, so pending drawing is finished before
    // it is used as a source. Call this without the mat transform, or the layer would be scaled
    // and turned a second time; the restore also drops the source's hold on the layer before it is
    // freed.
    cairo_surface_flush(layer->surface);
    cairo_save(target->context);
    cairo_set_source_surface(target->context, layer->surface, 0.0, 0.0);
    cairo_paint(target->context);
    cairo_restore(target->context);
}

}  // namespace

// Runs in a fixed order: collect the objects, compute the layout, prepare the surface, paint the
// background, set the scale, then draw shadows, objects and marks. The picture stays in the
// renderer's surface for the caller to read.
bool RenderObjectsToBitmap(BITMAP_RENDERER* renderer) {
    if (renderer == nullptr) return false;
    renderer->error = BITMAP_RENDER_OK;
    renderer->error_text.clear();
    if (renderer->page == nullptr || renderer->document == nullptr) {
        SetRenderError(renderer, BITMAP_RENDER_NO_PAGE, "There is no page to render.");
        return false;
    }
    const EXPORT_IMAGE_OPTIONS& o = renderer->options;
    // This rendering's own opacity and resolution, on this thread only.
    CQZ_ScopedOutputValues outputValues(1.0, o.resolution_x, o.resolution_y);

    // Must live until drawing ends, because `objects` may point to objects that the processor made
    // and keeps.
    CUT_PATH_PROCESSOR processor;
    std::vector<CQZ_MivoObject*> objects;
    CollectRenderObjects(renderer, processor, objects);

    BITMAP_LAYOUT layout;
    // A refusal returns before the surface is touched, so the last picture is still in it.
    if (!ComputeBitmapLayout(renderer, objects, layout)) return false;
    renderer->mat_width = layout.mat_width;
    renderer->mat_height = layout.mat_height;
    renderer->origin_x = layout.origin_x;
    renderer->origin_y = layout.origin_y;

    const std::uint32_t kind = o.render_to_dib != 0 ? DRAW_SURFACE_WINDOW : DRAW_SURFACE_IMAGE;
    // A store of the other kind is released first, so a renderer can be used for a print and then
    // for an image export.
    if (renderer->surface.surface != nullptr && renderer->surface.kind != kind) {
        FreeDrawSurface(&renderer->surface);
    }
    if (!SetupDrawSurface(&renderer->surface, layout.width, layout.height, kind)) {
        SetRenderError(renderer, BITMAP_RENDER_NO_SURFACE,
                       "There is not enough memory for a picture of this size.");
        return false;
    }
    DRAW_SURFACE* surface = &renderer->surface;
    cairo_t* cr = surface->context;
    cairo_save(cr);
    // CLEAR and SOURCE replace pixels instead of blending with them, so nothing of an earlier
    // picture shows through. The restore brings back the normal operator for the drawing that
    // follows.
    if (o.transparent_background != 0) {
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    } else {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, o.background_color.red, o.background_color.green,
                             o.background_color.blue);
    }
    cairo_paint(cr);
    cairo_restore(cr);

    surface->dpiX = o.resolution_x;
    surface->dpiY = o.resolution_y;
    // Set before any drawing, since ApplyMatTransform and RenderShadowLayer both read them. One
    // inch of design, kUnitsPerInch units, then covers resolution_x pixels.
    renderer->pixels_per_unit_x = o.resolution_x / kUnitsPerInch;
    renderer->pixels_per_unit_y = o.resolution_y / kUnitsPerInch;
    surface->scale = renderer->pixels_per_unit_x;
    const std::uint32_t flags = o.image_export != 0 ? kImageExportFlags : kPrintFlags;

    if (o.drop_shadow != 0) {
        DRAW_SURFACE layer;
        InitDrawSurface(&layer);
        // The layer has the picture's size, so PaintLayer can lay it down at (0, 0) without an
        // offset.
        if (!SetupDrawSurface(&layer, layout.width, layout.height, DRAW_SURFACE_IMAGE)) {
            SetRenderError(renderer, BITMAP_RENDER_NO_SURFACE,
                           "There is not enough memory for the shadow of this picture.");
            return false;
        }
        // Shadow and object alternate, so each shadow falls on the objects drawn before it. The
        // one layer serves them all because RenderShadowLayer clears it each time.
        if (o.shadow_per_object != 0) {
            for (CQZ_MivoObject* object : objects) {
                RenderShadowLayer(renderer, &layer, {object});
                PaintLayer(&layer, surface);
                cairo_save(cr);
                ApplyMatTransform(renderer, cr);
                RenderObjectTree(renderer, object, surface, flags, false);
                cairo_restore(cr);
            }
            if (o.show_reg_marks != 0) {
                cairo_save(cr);
                ApplyMatTransform(renderer, cr);
                DrawRegistrationMarks(renderer, surface, false);
                cairo_restore(cr);
            }
            FreeDrawSurface(&layer);
            cairo_surface_flush(surface->surface);
            // Returns here because the objects are already drawn; going on would draw them again
            // over the shadows.
            return true;
        }
        RenderShadowLayer(renderer, &layer, objects);
        PaintLayer(&layer, surface);
        FreeDrawSurface(&layer);
    }
    cairo_save(cr);
    ApplyMatTransform(renderer, cr);
    for (CQZ_MivoObject* object : objects)
        RenderObjectTree(renderer, object, surface, flags, false);
    // Drawn last so that no object covers the marks.
    if (o.show_reg_marks != 0)
        DrawRegistrationMarks(renderer, surface, o.show_reg_mark_guides != 0);
    cairo_restore(cr);
    // Finishes pending drawing so that code reading the pixels directly, as the file export does,
    // sees the whole picture.
    cairo_surface_flush(surface->surface);
    return true;
}

// Draws the objects in the shadow colour, sets their opacity, then blurs. It reads the scale and
// origin that RenderObjectsToBitmap stored and needs a document; the clearing lets one layer be
// used repeatedly.
void RenderShadowLayer(BITMAP_RENDERER* renderer, DRAW_SURFACE* surface,
                       const std::vector<CQZ_MivoObject*>& objects) {
    const EXPORT_IMAGE_OPTIONS& o = renderer->options;
    cairo_t* cr = surface->context;
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    surface->dpiX = o.resolution_x;
    surface->dpiY = o.resolution_y;
    surface->scale = renderer->pixels_per_unit_x;
    ApplyMatTransform(renderer, cr);
    if (renderer->document->orientation == MAT_VERTICAL) {
        cairo_translate(cr, kUnitsPerInch * o.shadow_offset_x, kUnitsPerInch * o.shadow_offset_y);
    } else {
        // The offset is meant in picture directions, so the turn has to be undone. An offset of
        // 0.5 right and 0.1 down becomes (0.1, -0.5) in design inches, which the quarter turn maps
        // back to (0.5, 0.1).
        cairo_translate(cr, kUnitsPerInch * o.shadow_offset_y, -kUnitsPerInch * o.shadow_offset_x);
    }
    for (CQZ_MivoObject* object : objects) {
        RenderObjectTree(renderer, object, surface, kShadowFlags, true);
    }
    cairo_restore(cr);
    cairo_surface_flush(surface->surface);
    // The loop takes alpha from the top byte of 32-bit pixels, which holds only for ARGB32.
    if (o.shadow_opacity != 1.0 &&
        cairo_image_surface_get_format(surface->surface) == CAIRO_FORMAT_ARGB32) {
        // The shadow's alpha becomes the shadow opacity wherever it is drawn;
        // the colour stays premultiplied within the new alpha.
        const int alpha = static_cast<int>(std::clamp(o.shadow_opacity, 0.0, 1.0) * 255.0);
        unsigned char* data = cairo_image_surface_get_data(surface->surface);
        const int stride = cairo_image_surface_get_stride(surface->surface);
        const int w = cairo_image_surface_get_width(surface->surface);
        const int h = cairo_image_surface_get_height(surface->surface);
        for (int y = 0; y < h; ++y) {
            // The stride counts bytes, so the row is found on the byte pointer before the cast to
            // pixels.
            auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = row[x];
                const std::uint32_t a = p >> 24;
                // Leaves empty pixels transparent and keeps the division below from dividing by
                // zero.
                if (a == 0) continue;
                std::uint32_t out = static_cast<std::uint32_t>(alpha) << 24;
                for (int shift = 0; shift < 24; shift += 8) {
                    const std::uint32_t c = (p >> shift) & 0xFF;
                    // Rescales from the old alpha to the new: channel 64 at alpha 128 becomes 64 *
                    // 127 / 128 = 63. The minimum keeps a channel from exceeding its alpha, as
                    // premultiplied pixels require.
                    const std::uint32_t v = std::min<std::uint32_t>(c * alpha / a, alpha);
                    out |= v << shift;
                }
                row[x] = out;
            }
        }
        // Tells cairo that the pixels were changed behind its back, so it does not draw from stale
        // copies.
        cairo_surface_mark_dirty(surface->surface);
    }
    // Has to come last: the loop above gives every drawn pixel the same alpha and would flatten
    // the soft edges of a blur made earlier.
    BlurShadowLayer(renderer, surface);
}
