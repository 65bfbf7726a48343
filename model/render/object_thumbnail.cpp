// The layer list's thumbnail of an object: a small framed picture of what the
// layer holds, drawn through the preview content and redrawn only after a
// change.
#include <cairo.h>

#include <vector>

#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/render/preview_content.h"
#include "model/render/render_flags.h"
#include "ui/draw/draw_surface.h"

namespace {

constexpr int kThumbnailSide = 26;
// The objects are fitted this far inside the edge, clear of the frame.
constexpr int kThumbnailInset = 2;
constexpr uint32_t kThumbnailBackground = 0xFFFFFF;
constexpr RENDER_FLAGS kThumbnailRenderFlags =
    RENDER_STROKE | RENDER_FILL | RENDER_CHILDREN | RENDER_DISPLAY_OPACITY | RENDER_HIDDEN;

// Containers whose thumbnail shows their children rather than themselves.
bool ShowsChildrenInThumbnail(CQZ_MivoObject& object) {
    if (object.type != OBJECT_TYPE_GROUP && object.type != OBJECT_TYPE_FOLDER &&
        object.type != OBJECT_TYPE_ROOT) {
        return false;
    }
    int clipMode = CLIP_MODE_NONE;
    object.GetClipMode(clipMode);
    return clipMode == CLIP_MODE_NONE;
}

}  // namespace

DRAW_SURFACE* CQZ_MivoObject::GetThumbnail() {
    if (!thumbnail) {
        thumbnail.reset(new DRAW_SURFACE);
        InitDrawSurface(thumbnail.get());
    }
    DRAW_SURFACE* surface = thumbnail.get();
    if (surface->context == nullptr || surface->right != kThumbnailSide ||
        surface->bottom != kThumbnailSide) {
        if (!SetupDrawSurface(surface, kThumbnailSide, kThumbnailSide, DRAW_SURFACE_IMAGE)) {
            return surface;
        }
        thumbnailDirty = true;
    }
    if (!thumbnailDirty) return surface;

    FillDrawSurface(surface, kThumbnailBackground);
    cairo_t* cr = surface->context;
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_set_line_width(cr, 1.0);
    // On the pixel centres, so the frame is one whole pixel wide.
    cairo_rectangle(cr, 0.5, 0.5, kThumbnailSide - 1.0, kThumbnailSide - 1.0);
    cairo_stroke(cr);
    cairo_restore(cr);

    PREVIEW_CONTENT content;
    if (ShowsChildrenInThumbnail(*this)) {
        PREVIEW_CONTENT::CollectObjects(content.objects, children, true);
    } else {
        content.objects.push_back(this);
    }
    const platform::RECT inner{kThumbnailInset, kThumbnailInset, kThumbnailSide - kThumbnailInset,
                               kThumbnailSide - kThumbnailInset};
    content.DrawObjects(surface, inner, kThumbnailRenderFlags);
    thumbnailDirty = false;
    return surface;
}
