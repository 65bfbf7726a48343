// Drawing an image: its display copy on the mat, the whole picture for
// output, its silhouette, its outline in the outline modes, and a fitted
// thumbnail.
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "model/group/group.h"
#include "model/kinds/image.h"
#include "model/kinds/image_assets.h"
#include "model/kinds/picture_codec.h"
#include "model/kinds/picture_surface.h"
#include "model/render/preview_fit.h"
#include "model/render/render_flags.h"
#include "ui/draw/draw_surface.h"

namespace {

// Pictures drawn whole are read up to this size.
constexpr std::uint64_t kMaxPictureFileBytes = 1ull << 30;

bool SkippedBy(CQZ_MivoObjectImage& image, RENDER_FLAGS flags) {
    const bool selected = image.IsSelected();
    return ((flags & RENDER_SELECTED_ONLY) != 0 && !selected) ||
           ((flags & RENDER_UNSELECTED_ONLY) != 0 && selected) ||
           (!image.IsVisible() && (flags & RENDER_HIDDEN) == 0);
}

// A cairo save that the surface counts, undone when the scope ends.
class CountedSave {
public:
    explicit CountedSave(DRAW_SURFACE* surface) : surface_(surface) {
        cairo_save(surface_->context);
        ++surface_->saveDepth;
    }
    ~CountedSave() {
        cairo_restore(surface_->context);
        --surface_->saveDepth;
    }
    CountedSave(const CountedSave&) = delete;
    CountedSave& operator=(const CountedSave&) = delete;

private:
    DRAW_SURFACE* surface_;
};

void TransformBy(cairo_t* context, const MATRIX_3X3& m) {
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[2][0], m.m[2][1]);
    cairo_transform(context, &matrix);
}

// Paints the picture onto its own rectangle: its edge pixels are padded
// outwards before the clip, so that a magnified picture ends sharply at its
// outline instead of fading half a pixel beyond it. Unsmoothed, each pixel
// is drawn as the square it covers.
void PaintSurface(cairo_t* context, cairo_surface_t* surface, double opacity, bool smoothed) {
    cairo_rectangle(context, 0, 0, cairo_image_surface_get_width(surface),
                    cairo_image_surface_get_height(surface));
    cairo_clip(context);
    cairo_set_source_surface(context, surface, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(context), CAIRO_EXTEND_PAD);
    if (!smoothed) cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_NEAREST);
    if (opacity == 1.0) {
        cairo_paint(context);
    } else {
        cairo_paint_with_alpha(context, opacity);
    }
}

// The longest side cairo samples a picture along as it is: its sampling
// works in 16.16 fixed point, so a side of tens of thousands of pixels
// leaves the range.
constexpr std::uint32_t kLongestSampledSide = 8192;

// A very long picture drawn into pixels at a fraction of its size is first
// reduced by area averaging to twice the pixels it covers, and the context
// scaled to match: the output looks the same, and cairo's sampling of a
// picture tens of thousands of pixels along one side (as a colour ramp often
// is) leaves its fixed-point range and draws nothing. Any other picture is
// sampled by cairo alone, as other SVG and PDF readers draw it: two
// resamplings in a row soften its edges. Vector outputs (a PDF, a print)
// keep the whole picture. True with the reduced picture made; false where
// the picture is drawn as it is.
bool ReduceToOutputSize(cairo_t* context, const CQZ_Image& picture, CQZ_Image& reduced) {
    if (cairo_surface_get_type(cairo_get_target(context)) != CAIRO_SURFACE_TYPE_IMAGE) return false;
    if (std::max(picture.width, picture.height) <= kLongestSampledSide) return false;
    double ax = 1.0, ay = 0.0, bx = 0.0, by = 1.0;
    cairo_user_to_device_distance(context, &ax, &ay);
    cairo_user_to_device_distance(context, &bx, &by);
    const double across = std::hypot(ax, ay), down = std::hypot(bx, by);
    const auto wanted = [](std::uint32_t pixels, double scale) {
        const double size = std::ceil(pixels * scale * 2.0);
        return size >= pixels ? pixels : static_cast<std::uint32_t>(std::max(1.0, size));
    };
    const std::uint32_t width = wanted(picture.width, across);
    const std::uint32_t height = wanted(picture.height, down);
    if (width == picture.width && height == picture.height) return false;
    const double sx = double(picture.width) / width, sy = double(picture.height) / height;
    reduced = ResamplePicture(picture, width, height);
    cairo_scale(context, sx, sy);
    return true;
}

// The part of the picture, in its own pixels under the context's matrix,
// that painting into pixels can read: the clip's box widened by more than
// the reach of cairo's filter (a reduced picture's pixels each cover up to
// a few device pixels). The whole picture for vector outputs.
PICTURE_AREA ReadPictureArea(cairo_t* context, const CQZ_Image& picture) {
    const PICTURE_AREA whole{0, 0, picture.width, picture.height};
    if (cairo_surface_get_type(cairo_get_target(context)) != CAIRO_SURFACE_TYPE_IMAGE) return whole;
    double ax = 1.0, ay = 0.0, bx = 0.0, by = 1.0;
    cairo_device_to_user_distance(context, &ax, &ay);
    cairo_device_to_user_distance(context, &bx, &by);
    const double reach = std::max({1.0, std::hypot(ax, ay), std::hypot(bx, by)});
    if (!std::isfinite(reach)) return whole;
    const double margin = 4.0 + 4.0 * std::ceil(reach);
    double left = 0, top = 0, right = 0, bottom = 0;
    cairo_clip_extents(context, &left, &top, &right, &bottom);
    const auto clamped = [](double value, std::uint32_t size) {
        if (!(value > 0)) return std::uint32_t{0};
        return value >= size ? size : static_cast<std::uint32_t>(value);
    };
    return {clamped(std::floor(left - margin), picture.width),
            clamped(std::floor(top - margin), picture.height),
            clamped(std::ceil(right + margin), picture.width),
            clamped(std::ceil(bottom + margin), picture.height)};
}

bool CanDraw(DRAW_SURFACE* surface) {
    return surface != nullptr && surface->context != nullptr;
}

}  // namespace

void CQZ_CairoSurfaceDeleter::operator()(cairo_surface_t* surface) const {
    cairo_surface_destroy(surface);
}

void CQZ_MivoObjectImage::TakeDisplayCopy(CQZ_Image copy) {
    displayCopy = std::move(copy);
    displaySurface.reset();
}

bool CQZ_MivoObjectImage::EnsureDisplaySurface() {
    bool ok = true;
    if (reloadCount > 0 || !displayCopy.HasPixels()) {
        CQZ_Image decoded;
        ok = LoadImageFile(displayPath, decoded, nullptr, false);
        if (ok) TakeDisplayCopy(std::move(decoded));
    }
    reloadCount = 0;
    return ok;
}

bool CQZ_MivoObjectImage::PaintDisplayCopy(cairo_t* context, double opacity, bool silhouette) {
    if (!displayCopy.HasPixels()) return false;
    cairo_surface_t* surface = nullptr;
    std::unique_ptr<cairo_surface_t, CQZ_CairoSurfaceDeleter> white;
    if (silhouette) {
        white.reset(NewPictureSurface(displayCopy, true));
        surface = white.get();
    } else {
        if (!displaySurface) displaySurface.reset(NewPictureSurface(displayCopy));
        surface = displaySurface.get();
    }
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return false;
    // Display pixels to picture pixels, so that the copy fills the outline.
    const double scale = pictureWidth / displayCopy.width;
    TransformBy(context, imageMatrix);
    cairo_scale(context, scale, scale);
    // A reduced copy is smoothed all the same: its squares would be larger
    // than the picture's own pixels.
    PaintSurface(context, surface, opacity, smoothed || displayCopy.width != pictureWidth);
    return true;
}

bool CQZ_MivoObjectImage::PaintFullPicture(cairo_t* context, double opacity, bool silhouette) {
    CQZ_Image picture;
    // A picture still waiting for its file is drawn from memory, uncopied.
    const CQZ_Image* drawn = PendingPicture();
    if (drawn == nullptr) {
        drawn = &picture;
        std::vector<std::uint8_t> bytes;
        if (picturePath.IsEmpty()) return true;
        if (!ReadWholeFile(picturePath, bytes, kMaxPictureFileBytes)) return false;
        if (SniffPictureFormat(bytes) == PictureFormat::Unknown) return true;
        if (!DecodePicture(bytes, picture)) return false;
    }
    TransformBy(context, imageMatrix);
    CQZ_Image reduced;
    if (ReduceToOutputSize(context, *drawn, reduced)) drawn = &reduced;
    std::unique_ptr<cairo_surface_t, CQZ_CairoSurfaceDeleter> surface(
        NewPictureSurface(*drawn, ReadPictureArea(context, *drawn), silhouette));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
    PaintSurface(context, surface.get(), opacity, smoothed);
    return true;
}

bool CQZ_MivoObjectImage::Render(DRAW_SURFACE* surface, RENDER_FLAGS flags,
                                 const CQZ_Color* fillArg, const CQZ_Color* strokeArg) {
    if (!CanDraw(surface) || SkippedBy(*this, flags)) return true;
    if ((flags & (RENDER_LAYER_COLOR | RENDER_GREY_STROKE)) != 0) {
        // The outline of the picture's rectangle; a print-and-cut pair shows
        // its cut outline instead.
        auto* group = dynamic_cast<CQZ_MivoObjectGroup*>(parent);
        if (group == nullptr || !group->IsPcGroup())
            CQZ_MivoObject::Render(surface, WithoutFlags(flags, RENDER_FILL), fillArg, strokeArg);
        return true;
    }
    return PaintPicture(surface, flags, GetDisplayOpacity() * fillAlpha, false);
}

bool CQZ_MivoObjectImage::DrawSilhouette(DRAW_SURFACE* surface, RENDER_FLAGS flags) {
    if (!CanDraw(surface) || SkippedBy(*this, flags)) return true;
    return PaintPicture(surface, flags, fillAlpha, true);
}

bool CQZ_MivoObjectImage::PaintPicture(DRAW_SURFACE* surface, RENDER_FLAGS flags, double opacity,
                                       bool silhouette) {
    if ((flags & RENDER_FOR_OUTPUT) != 0) {
        CountedSave saved(surface);
        return PaintFullPicture(surface->context, opacity, silhouette);
    }
    if (!EnsureDisplaySurface()) return false;
    CountedSave saved(surface);
    return PaintDisplayCopy(surface->context, opacity, silhouette);
}

void CQZ_MivoObjectImage::DrawPlain(DRAW_SURFACE* surface, RENDER_FLAGS flags) {
    if (!CanDraw(surface) || (flags & RENDER_LAYER_COLOR) != 0 || !EnsureDisplaySurface()) return;
    CountedSave saved(surface);
    PaintDisplayCopy(surface->context, 1.0, false);
}

void CQZ_MivoObjectImage::DrawIntoRect(DRAW_SURFACE* surface, const platform::RECT& rectangle) {
    if (!BeginFittedDrawing(surface, FitIntoRect(*this, rectangle), rectangle)) return;
    const double keptScale = surface->scale;
    surface->scale = 1.0;
    Render(surface, RENDER_FILL, nullptr, nullptr);
    surface->scale = keptScale;
    EndFittedDrawing(surface);
}
