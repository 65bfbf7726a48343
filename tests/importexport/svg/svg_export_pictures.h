#pragma once
// An SVG file imported and drawn by the program's own PNG export beside
// rsvg-convert's picture of it at the same size, or beside the page's SVG
// and PDF exports drawn by rsvg-convert and pdftocairo, and the share of
// pixels where two pictures differ by more than a tenth of a channel.
#include <cairo.h>

#include <cctype>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../image_export/export_page.h"
#include "foundation/files/file_path.h"
#include "importexport/exporters/svg_exporter.h"
#include "importexport/image_export/bitmap_export.h"
#include "importexport/pdf_export/pdf_exporter.h"
#include "importexport/svg/svg_importer.h"
#include "model/object/object.h"
#include "support/file_path_of.h"
#include "support/reference_cache.h"
#include "support/run_command.h"

namespace svg_export_pictures {

// A picture read back as 8-bit RGB over white; empty when unreadable.
struct RgbPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};

RgbPicture SurfaceOverWhite(cairo_surface_t* surface);

inline RgbPicture ReadPngOverWhite(const std::filesystem::path& png) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    RgbPicture picture = SurfaceOverWhite(surface);
    cairo_surface_destroy(surface);
    return picture;
}

// The SVG file and the local files it links to (pictures, other SVG files),
// all of which rsvg-convert reads to draw it.
inline std::vector<std::filesystem::path> SvgAndLinkedFiles(const std::filesystem::path& svg) {
    std::vector<std::filesystem::path> files{svg};
    std::ifstream in(svg, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t at = text.find("href"); at != std::string::npos;
         at = text.find("href", at + 4)) {
        std::size_t open = at + 4;
        while (open < text.size() && (text[open] == ' ' || text[open] == '=')) ++open;
        if (open >= text.size() || (text[open] != '"' && text[open] != '\'')) continue;
        const std::size_t close = text.find(text[open], open + 1);
        if (close == std::string::npos) break;
        std::string link = text.substr(open + 1, close - open - 1);
        link = link.substr(0, link.find('#'));
        if (link.rfind("file://", 0) == 0) link.erase(0, 7);
        if (link.empty() || link.find(':') != std::string::npos) continue;
        const std::filesystem::path file = svg.parent_path() / link;
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) files.push_back(file);
    }
    return files;
}

// rsvg-convert's picture of the SVG file (with `options`, such as "-b white")
// written to `png`, kept between runs.
inline bool DrawnByRsvgConvert(const std::filesystem::path& svg, const std::string& options,
                               const std::filesystem::path& png) {
    return testing_support::MakeReference(
        {testing_support::kRsvgConvertVersion, SvgAndLinkedFiles(svg), "rsvg-convert " + options + " -o @OUT@ @IN@",
         {}},
        png);
}

// The PDF export writes the time it was made and a file identifier drawn
// from it, which no reader draws: both written as zeros, their lengths kept
// (and so the offsets of the objects), so that the same page exported again
// is the same file and finds the picture kept of it.
inline bool WithoutTimeAndIdentifier(const std::filesystem::path& pdf) {
    std::string bytes;
    {
        std::ifstream in(pdf, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) return false;
    }
    const auto zeroed = [&bytes](const std::string& opening, char closing, char zero) {
        for (std::size_t at = bytes.find(opening); at != std::string::npos;
             at = bytes.find(opening, at + 1))
            for (std::size_t k = at + opening.size(); k < bytes.size() && bytes[k] != closing; ++k)
                if (std::isalnum(static_cast<unsigned char>(bytes[k]))) bytes[k] = zero;
    };
    zeroed("/CreationDate(D:", ')', '0');
    zeroed("/ModDate(D:", ')', '0');
    zeroed("/ID[", ']', '0');
    std::ofstream out(pdf, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return out.good();
}

// The share of pixels of which a channel differs by more than a tenth.
double DifferingShare(const RgbPicture& a, const RgbPicture& b);

// The picture's top left width x height pixels; empty when it is smaller.
RgbPicture TopLeft(const RgbPicture& picture, int width, int height);

// Each factor x factor block of pixels as their mean.
RgbPicture Reduced(const RgbPicture& picture, int factor);

// Sets the renderer to draw the page's top left width x height pixels at
// 96 x zoom dpi.
inline void DrawPageArea(BITMAP_RENDERER& renderer, export_test::ExportPage& page, int width,
                         int height, double zoom) {
    renderer.document = &page.document;
    renderer.page = page.page;
    renderer.options.resolution_x = renderer.options.resolution_y = 96 * zoom;
    renderer.options.use_area = 1;
    renderer.options.area_right = width / (96 * zoom);
    renderer.options.area_bottom = height / (96 * zoom);
}

// The file as the program's own PNG export draws it: imported with one user
// unit to one pixel at 96 dpi and its position kept, placed on a page, and
// the area from the origin that makes width x height pixels exported at
// 96 x zoom dpi.
inline bool ExportAsThePageDrawsIt(const std::filesystem::path& svg, int width, int height,
                                   double zoom, const std::filesystem::path& png) {
    CQZ_MivoObjectImporterSvg importer;
    std::unique_ptr<CQZ_MivoObject> result(
        importer.ImportFile(CQZ_FilePath(svg.u16string()), 0x48));
    export_test::ExportPage page;
    page.document.matWidth = page.document.matHeight = 60000;  // room for a wallpaper
    if (result != nullptr) page.Add(std::move(result));
    BITMAP_RENDERER renderer;
    DrawPageArea(renderer, page, width, height, zoom);
    return ExportBitmapAsPng(&renderer, testing_support::PathOf(png));
}

// The shares of pixels by which the page's SVG export drawn by rsvg-convert
// and its PDF export drawn by pdftocairo differ from the page's own PNG
// export, each drawn at width x height pixels (96 x zoom dpi); 1 for an
// export or a drawing that failed.
struct EXPORT_SHARES {
    double svg = 1.0, pdf = 1.0;
};

// pdftocairo draws a stroke thinner than a device pixel a whole pixel wide
// and moves it onto the pixel grid, as PDF viewers do on screen, whatever
// the file asks: the PDF is drawn this many times finer and reduced, so that
// only strokes under a quarter of a pixel still are.
constexpr int kPdfFactor = 4;

inline EXPORT_SHARES ExportsBesideThePng(const std::filesystem::path& svg, int width, int height,
                                         double zoom, const std::filesystem::path& folder) {
    EXPORT_SHARES shares;
    CQZ_MivoObjectImporterSvg importer;
    std::unique_ptr<CQZ_MivoObject> result(
        importer.ImportFile(CQZ_FilePath(svg.u16string()), 0x48));
    export_test::ExportPage page;
    // The page as large as the picture, to the thousandth of an inch; the
    // exports lay an upright mat's width across.
    page.document.matHeight = static_cast<std::int32_t>(std::ceil(width * 1000 / (96 * zoom)));
    page.document.matWidth = static_cast<std::int32_t>(std::ceil(height * 1000 / (96 * zoom)));
    if (result != nullptr) page.Add(std::move(result));
    BITMAP_RENDERER renderer;
    DrawPageArea(renderer, page, width, height, zoom);
    const std::filesystem::path own = folder / "own.png";
    if (!ExportBitmapAsPng(&renderer, testing_support::PathOf(own))) return shares;
    const RgbPicture ownPicture = ReadPngOverWhite(own);
    EXPORTER_OPTIONS options;
    options.resolution = 96;
    // Both exports are drawn at the same zoom as the PNG export, and their
    // top left width x height pixels kept: the page, whole thousandths of an
    // inch, may be a fraction of a pixel larger than the picture, and scaling
    // it to the picture's size would draw it smaller. The zoom in thousandths
    // and the resolution as a whole number of thousandths: no decimal point
    // for the readers' locale to change.
    const long zoomThousandths = std::lround(zoom * 1000);
    const std::filesystem::path svgFile = folder / "export.svg", svgPng = folder / "svg.png";
    CQZ_MivoObjectExporterSvg svgExporter;
    if (svgExporter.Export(&page.document, page.page, testing_support::PathOf(svgFile), options) &&
        DrawnByRsvgConvert(svgFile, "-b white -z " + std::to_string(zoomThousandths) + "e-3",
                           svgPng))
        shares.svg = DifferingShare(TopLeft(ReadPngOverWhite(svgPng), width, height), ownPicture);
    // The PDF, drawn finer and reduced, is measured against the PNG export
    // drawn as finely and reduced the same way (from its pixels in memory):
    // at the picture's own size the anti-aliased edges of outlines that meet
    // or lie on each other are laid one over the other (rules sharing their
    // edges come out darker, a stroke over another of its shape keeps a
    // fringe of it), finer they are not.
    BITMAP_RENDERER fineRenderer;
    DrawPageArea(fineRenderer, page, kPdfFactor * width, kPdfFactor * height, kPdfFactor * zoom);
    if (!RenderObjectsToBitmap(&fineRenderer)) return shares;
    const RgbPicture finePicture =
        Reduced(SurfaceOverWhite(fineRenderer.surface.surface), kPdfFactor);
    const std::filesystem::path pdfFile = folder / "export.pdf", pdfPng = folder / "pdf.png";
    CQZ_MivoObjectExporterPdf pdfExporter;
    if (pdfExporter.Export(&page.document, page.page, testing_support::PathOf(pdfFile), options) &&
        WithoutTimeAndIdentifier(pdfFile) &&
        testing_support::MakeReference(
            {testing_support::kPdftocairoVersion,
             {pdfFile},
             "pdftocairo -png -singlefile -r " + std::to_string(kPdfFactor * 96 * zoomThousandths) +
                 "e-3 -x 0 -y 0 -W " + std::to_string(kPdfFactor * width) + " -H " +
                 std::to_string(kPdfFactor * height) + " @IN@ - > @OUT@",
             {}},
            pdfPng))
        shares.pdf = DifferingShare(Reduced(ReadPngOverWhite(pdfPng), kPdfFactor), finePicture);
    return shares;
}

}  // namespace svg_export_pictures
