#pragma once
// Real files imported and compared with another program's rendering at the
// same size: the import drawn as the raster export draws objects, and the
// share of pixels where the two pictures differ, aligned at their ink.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "geometry/units.h"
#include "importexport/image_export/bitmap_renderer.h"
#include "importexport/image_export/export_image_options.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/render/render_flags.h"
#include "ui/draw/draw_surface.h"

namespace real_file_pictures {

inline constexpr int kDpi = 72;

struct PICTURE {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // over white
    const std::uint8_t* At(int x, int y) const { return &rgb[(std::size_t(y) * width + x) * 3]; }
};

inline bool ReadPng(const std::string& path, PICTURE& picture) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_surface_flush(surface);
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    picture.rgb.resize(std::size_t(picture.width) * picture.height * 3);
    for (int y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = alpha ? p >> 24 : 255;
            for (int c = 0; c < 3; ++c) {
                // Premultiplied over white.
                const unsigned v = (p >> (16 - 8 * c)) & 0xff;
                picture.rgb[(std::size_t(y) * picture.width + x) * 3 + c] =
                    static_cast<std::uint8_t>(std::min(255u, v + (255 - a)));
            }
        }
    }
    cairo_surface_destroy(surface);
    return true;
}

inline bool IsInk(const std::uint8_t* p) {
    return p[0] < 235 || p[1] < 235 || p[2] < 235;
}

struct INK_BOX {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive
    int Width() const { return x1 - x0 + 1; }
    int Height() const { return y1 - y0 + 1; }
};

inline INK_BOX InkBox(const PICTURE& picture) {
    INK_BOX box{picture.width, picture.height, -1, -1};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (IsInk(picture.At(x, y))) {
                box.x0 = std::min(box.x0, x), box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x), box.y1 = std::max(box.y1, y);
            }
    return box;
}

// Colours that differ by no more than `tolerance` of 255 in each channel.
inline bool Near(const std::uint8_t* a, const std::uint8_t* b, int tolerance) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(a[c]) - int(b[c])) > tolerance) return false;
    return true;
}

// The share of the ink box's pixels where neither picture has a pixel of
// the other's colour within one pixel, the two aligned at their ink.
inline double Difference(const PICTURE& ours, const PICTURE& theirs, int tolerance = 64) {
    const INK_BOX a = InkBox(ours), b = InkBox(theirs);
    if (a.x1 < 0 || b.x1 < 0) return a.x1 < 0 && b.x1 < 0 ? 0.0 : 1.0;
    const int width = std::max(a.Width(), b.Width()), height = std::max(a.Height(), b.Height());
    static const std::uint8_t kWhite[3] = {255, 255, 255};
    const auto pixel = [](const PICTURE& p, const INK_BOX& box, int x, int y) {
        x += box.x0, y += box.y0;
        return x >= 0 && y >= 0 && x < p.width && y < p.height ? p.At(x, y) : kWhite;
    };
    const auto matched = [&](const PICTURE& p, const INK_BOX& pb, const PICTURE& q,
                             const INK_BOX& qb, int x, int y) {
        const std::uint8_t* want = pixel(p, pb, x, y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (Near(want, pixel(q, qb, x + dx, y + dy), tolerance)) return true;
        return false;
    };
    std::size_t differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (!matched(ours, a, theirs, b, x, y) || !matched(theirs, b, ours, a, x, y))
                ++differing;
    return double(differing) / (double(width) * height);
}

// The widest stroke among the object's leaves, in inches.
inline double WidestStroke(CQZ_MivoObject* object) {
    double widest = 0.0;
    for (CQZ_MivoObject* child : object->children) widest = std::max(widest, WidestStroke(child));
    int type = 0;
    double width = 0.0;
    object->GetStrokeType(type);
    if (object->children.empty() && type != 0) {
        object->GetStrokeWidth(width);
        if (std::isfinite(width)) widest = std::max(widest, std::abs(width) / INTERNAL_UNITS_PER_INCH);
    }
    return widest;
}

// The imported page drawn as the raster export draws objects, the content
// at true size. (The export itself still leaves pictures out of what it
// collects: its object tree drawing is used directly.)
inline bool RenderImport(CQZ_MivoObject* root, const std::string& png) {
    double width = 0, height = 0;
    root->GetSize(width, height);
    PROJECT_DOCUMENT document;
    document.orientation = MAT_VERTICAL;
    const double side = std::ceil(std::max(width, height) * 1000.0) + 1000.0;
    document.matWidth = document.matHeight = static_cast<std::int32_t>(side);
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    PAGE_DATA* page = document.pages.back().get();
    document.currentPage = page;
    // A margin on every side for strokes, whose width the object's size
    // leaves out: a quarter of an inch, and as much as the widest stroke
    // (its half, and as far again for a miter) so that none is cut off; in
    // whole pixels, so that the drawing falls on the pixels as before.
    const double margin = std::ceil((0.25 + WidestStroke(root)) * kDpi) / kDpi;
    root->SetPosition(margin, margin);
    width += 2 * margin, height += 2 * margin;
    if (!page->AddObject(root, ADD_OBJECT_NONE, nullptr)) return false;
    CQZ_ScopedOutputValues outputValues(1.0, kDpi, kDpi);
    BITMAP_RENDERER renderer;
    InitExportImageOptions(&renderer.options);
    renderer.document = &document;
    renderer.page = page;
    DRAW_SURFACE surface;
    InitDrawSurface(&surface);
    if (!SetupDrawSurface(&surface, static_cast<std::int32_t>(std::ceil(width * kDpi)),
                          static_cast<std::int32_t>(std::ceil(height * kDpi)), DRAW_SURFACE_IMAGE))
        return false;
    cairo_t* cr = surface.context;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const double scale = kDpi / 96.0;
    cairo_scale(cr, scale, scale);
    surface.scale = scale;
    RenderObjectTree(&renderer, root, &surface,
                     RENDER_FOR_OUTPUT | RENDER_DISPLAY_OPACITY | RENDER_FILL | RENDER_STROKE, false);
    const bool saved = SaveDrawSurfaceImage(&surface, png);
    FreeDrawSurface(&surface);
    return saved;
}

// The import drawn into `stem`-ours.png against the other program's picture
// `stem`-theirs.png: they differ in no more than `maxDifference` of the
// pixels.
inline void ExpectDrawnLikeTheirs(CQZ_MivoObject* root, const std::string& stem,
                                  double maxDifference) {
    ASSERT_TRUE(RenderImport(root, stem + "-ours.png"));
    PICTURE ours, theirs;
    ASSERT_TRUE(ReadPng(stem + "-ours.png", ours));
    ASSERT_TRUE(ReadPng(stem + "-theirs.png", theirs));
    EXPECT_LE(Difference(ours, theirs), maxDifference);
}

}  // namespace real_file_pictures
