#pragma once
// BITMAP_RENDERER: draws a page of a project into a drawing surface at the
// asked resolution (the whole mat, a crop around the objects or a print
// area), with background, drop shadow and registration marks, for raster
// export, printing and the PDF importer's rendered pages.
//
// A rendering draws with its own output resolution and an object opacity of
// 1 (CQZ_ScopedOutputValues on the rendering thread); the mat view's values
// are never touched, so renderings may run on several threads at once.
#include <cstdint>
#include <string>
#include <vector>

#include "importexport/image_export/export_image_options.h"
#include "ui/draw/draw_surface.h"

class CQZ_MivoObject;
struct PROJECT_DOCUMENT;
struct PAGE_DATA;

enum BITMAP_RENDER_ERROR : int {
    BITMAP_RENDER_OK = 0,
    BITMAP_RENDER_NO_PAGE,       // no document or no page
    BITMAP_RENDER_BAD_SIZE,      // a resolution or size that is not a positive number
    BITMAP_RENDER_TOO_LARGE,     // more pixels than a picture may have
    BITMAP_RENDER_NO_SURFACE,    // the store could not be made
    BITMAP_RENDER_WRITE_FAILED,  // the file could not be written
};

struct BITMAP_RENDERER {
    BITMAP_RENDERER();
    ~BITMAP_RENDERER();
    BITMAP_RENDERER(const BITMAP_RENDERER&) = delete;
    BITMAP_RENDERER& operator=(const BITMAP_RENDERER&) = delete;

    std::vector<std::int32_t> box_sizes;  // widths of the three blur boxes
    DRAW_SURFACE surface;                 // owned
    PROJECT_DOCUMENT* document = nullptr;
    PAGE_DATA* page = nullptr;
    double pixels_per_unit_x = 1.0;  // device pixels per internal unit
    double pixels_per_unit_y = 1.0;
    double mat_width = 0.0;  // inches, for the quarter turn of a horizontal mat
    double mat_height = 0.0;
    double origin_x = 0.0;  // internal units
    double origin_y = 0.0;
    EXPORT_IMAGE_OPTIONS options;
    // Why the last rendering or export failed; its message in error_text.
    BITMAP_RENDER_ERROR error = BITMAP_RENDER_OK;
    std::string error_text;
};

// Frees the surface and the box list.
void DestroyBitmapRenderer(BITMAP_RENDERER* renderer);

// The bitmap size of a rendering of the renderer's page with its options,
// and the origin it draws from. False (with error and error_text set) when
// there is no page, a size is not a number, or the picture would exceed the
// picture size cap; nothing is allocated.
struct BITMAP_LAYOUT {
    std::int32_t width = 1;
    std::int32_t height = 1;
    double origin_x = 0.0, origin_y = 0.0;
    double mat_width = 0.0, mat_height = 0.0;
};
bool ComputeBitmapLayout(BITMAP_RENDERER* renderer, const std::vector<CQZ_MivoObject*>& objects,
                         BITMAP_LAYOUT& layout);

// Renders the page into `surface`; false without page or document, or when
// the size is refused (see ComputeBitmapLayout).
bool RenderObjectsToBitmap(BITMAP_RENDERER* renderer);

// The design's placement on the surface: the quarter turn of a horizontal
// mat, the scale to pixels and the origin.
void ApplyMatTransform(BITMAP_RENDERER* renderer, cairo_t* context);

// Draws one object tree: leaves by their own Render, clip groups clipped by
// their last child, mask groups masked by it.
void RenderObjectTree(BITMAP_RENDERER* renderer, CQZ_MivoObject* object, DRAW_SURFACE* surface,
                      std::uint32_t flags, bool shadowColor);

// The drop shadow of the objects into `surface` (cleared first), blurred.
void RenderShadowLayer(BITMAP_RENDERER* renderer, DRAW_SURFACE* surface,
                       const std::vector<CQZ_MivoObject*>& objects);
void BlurShadowLayer(BITMAP_RENDERER* renderer, DRAW_SURFACE* surface);

// The widths of n boxes whose successive box blurs approximate a Gaussian of
// standard deviation sigma.
void ComputeBlurBoxSizes(std::vector<std::int32_t>& boxes, double sigma, int n);
// One box pass over 32-bit pixels (four channels), rows or columns, with the
// window cut at the picture's edges; source and target must differ.
void BoxBlurRows(const std::uint8_t* source, std::uint8_t* target, int width, int height,
                 int stride, int radius);
void BoxBlurColumns(const std::uint8_t* source, std::uint8_t* target, int width, int height,
                    int stride, int radius);
