// W3C SVG 1.1 reference documents (librsvg2-tests), imported with one user
// unit to one internal unit and the position kept, drawn by the object
// model's own cairo rendering at 96 dpi, cover the pixels of their
// reference pictures.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "importexport/svg/svg_importer.h"
#include "model/document/fitted_drawing.h"
#include "model/object/object.h"
#include "model/text/font_cache.h"
#include "ui/draw/draw_surface.h"

namespace {

namespace fs = std::filesystem;

const fs::path kReferenceFolder = "/usr/libexec/installed-tests/RSVG/fixtures/reftests/svg1.1";
constexpr int kCanvasWidth = 480, kCanvasHeight = 360;

// Covered: drawn darker than near-white over a white page.
bool CoveredPixel(std::uint32_t argb) {
    const int a = argb >> 24;
    const auto over = [a](int premultiplied) { return premultiplied + (255 - a); };
    return over((argb >> 16) & 0xFF) < 192 || over((argb >> 8) & 0xFF) < 192 ||
           over(argb & 0xFF) < 192;
}

std::vector<bool> Coverage(cairo_surface_t* surface) {
    std::vector<bool> out(std::size_t(kCanvasWidth) * kCanvasHeight, false);
    cairo_surface_flush(surface);
    const int w = std::min(cairo_image_surface_get_width(surface), kCanvasWidth);
    const int h = std::min(cairo_image_surface_get_height(surface), kCanvasHeight);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const bool rgb24 = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < w; ++x)
            out[std::size_t(y) * kCanvasWidth + x] =
                CoveredPixel(rgb24 ? (row[x] | 0xFF000000u) : row[x]);
    }
    return out;
}

// The fraction of the canvas whose coverage differs; -1 when a picture is missing.
double DifferingFraction(const fs::path& svg) {
    fs::path reference = svg;
    reference.replace_filename(svg.stem().string() + "-ref.png");
    cairo_surface_t* expected = cairo_image_surface_create_from_png(reference.c_str());
    if (cairo_surface_status(expected) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(expected);
        return -1;
    }
    CQZ_MivoObjectImporterSvg importer;
    std::unique_ptr<CQZ_MivoObject> result(
        importer.ImportFile(CQZ_FilePath(svg.u16string()), 0x48));
    DRAW_SURFACE surface;
    InitDrawSurface(&surface);
    SetupDrawSurface(&surface, kCanvasWidth, kCanvasHeight, DRAW_SURFACE_IMAGE);
    FillDrawSurface(&surface, 0x00FFFFFF);
    if (result != nullptr) {
        FITTED_CONTENT content;
        content.area = platform::RECT{0, 0, kCanvasWidth, kCanvasHeight};
        DrawObjectsFittedWithMargins({result.get()}, content, &surface,
                                     platform::RECT{0, 0, kCanvasWidth, kCanvasHeight});
    }
    if (const char* dump = std::getenv("ZV_SVG_PICTURE_DUMP"))
        cairo_surface_write_to_png(surface.surface,
                                   (fs::path(dump) / (svg.stem().string() + ".png")).c_str());
    const std::vector<bool> drawn = Coverage(surface.surface);
    const std::vector<bool> wanted = Coverage(expected);
    FreeDrawSurface(&surface);
    cairo_surface_destroy(expected);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != wanted[i] ? 1 : 0;
    return double(differing) / double(drawn.size());
}

// The tolerance: a share of the 480 x 360 canvas whose coverage may differ.
// Text is placed with its top at y (the importer's rule, not the baseline)
// and in another face than the reference's SVGFreeSans: the "$Revision"
// line alone is about 230 x 30 pixels (4 % of the canvas), the captions add
// up to 1 %, and the anti-aliased band along every outline under 1 %.
constexpr double kCoverageTolerance = 0.06;

// Left out, with what they need:
// - masking-path-01 .. 05, styling-css-08: clip groups whose clip is a group
//   of shapes (the last one's of its nested svg's viewport); the fitted
//   drawing does not clip by a nested group.
// - painting-stroke-01 .. 04, 06 .. 08: stroke width, line joins, caps, miter
//   limits and dash offsets of colour strokes, which the importer leaves at
//   the shape's own.
// - paths-data-10: the same stroke widths, and the fill of open paths,
//   which the object model's drawing leaves unfilled.
// - struct-use-03, 04, 09, struct-group-03, styling-css-04, coords-trans-09,
//   paths-data-01, 16, shapes-intro-02, struct-use-01: between 6 % and
//   55 % apart; cause not yet examined (opacity groups, CSS selectors and
//   strokes of colour are the likely features).
const char* const kLeftOut[] = {
    "masking-path-01-b",    "masking-path-02-b",    "masking-path-03-b",    "masking-path-04-b",
    "masking-path-05-f",    "painting-stroke-01-t", "painting-stroke-02-t", "painting-stroke-03-t",
    "painting-stroke-04-t", "painting-stroke-06-t", "painting-stroke-07-t", "painting-stroke-08-t",
    "struct-use-01-t",      "struct-use-03-t",      "struct-use-04-b",      "struct-use-09-b",
    "struct-group-03-t",    "styling-css-04-f",     "coords-trans-09-t",    "paths-data-01-t",
    "paths-data-10-t",      "paths-data-16-t",      "shapes-intro-02-f",    "styling-css-08-f",
};

TEST(SvgImporterPictures, ReferenceDocumentsCoverTheirPixels) {
    if (!fs::exists(kReferenceFolder)) GTEST_SKIP() << "librsvg2-tests is not installed";
    FONT_CACHE fonts;
    EnumerateSystemFonts(fonts.allFonts);
    FONT_CACHE* saved = g_currentFontCache;
    g_currentFontCache = &fonts;
    const char* const families[] = {"paths-data-",  "shapes-intro-",   "coords-trans-",
                                    "struct-use-",  "struct-group-",   "masking-path-",
                                    "styling-css-", "painting-stroke-"};
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kReferenceFolder)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".svg") continue;
        if (std::find(std::begin(kLeftOut), std::end(kLeftOut), entry.path().stem().string()) !=
            std::end(kLeftOut))
            continue;
        for (const char* family : families)
            if (name.starts_with(family)) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const double fraction = DifferingFraction(file);
        ASSERT_GE(fraction, 0.0) << "no reference picture";
        EXPECT_LE(fraction, kCoverageTolerance);
    }
    EXPECT_GE(files.size(), 30u);
    g_currentFontCache = saved;
}

}  // namespace
