// Drawings the test writes, imported onto a page of their size: the page's
// SVG export drawn by rsvg-convert and its PDF export drawn by pdftocairo
// look as the page's own PNG export, and the SVG export imported again
// comes back at the size it was written.
#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "importexport/exporters/svg_exporter.h"
#include "importexport/pdf_export/pdf_exporter.h"
#include "model/text/font_cache.h"
#include "support/run_command.h"
#include "svg_export_pictures.h"
#include "tests/importexport/installed_fonts_test.h"

namespace svg_round_trip {

namespace fs = std::filesystem;

// Runs small drawings through import and export and holds the results against the page they came
// from. The picture tests take the page's own PNG export as the reference, have outside tools draw
// the other exports, and allow one pixel in a hundred to differ. A drawing that fails ends as an
// empty picture or a share of 1, so it fails the same expectation as a wrong one. The last test
// compares object sizes instead of pixels and needs no outside tool.
constexpr int kSide = 192;  // pixels at 96 dpi: a page of two inches

// Adds nothing of its own: the temp folder the tests write into comes from the base class.
class SvgExportRoundTrip : public image_test::InstalledFontsTest {};

// The file imported one user unit to a pixel, on a page as large as it.
struct ImportedPage {
    // A failed import doesn't stop the constructor; it leaves the page without the design, so a
    // test that needs the object has to look for it.
    explicit ImportedPage(const fs::path& svg) {
        // Mat sizes are in thousandths of an inch: 192 * 1000 / 96 = 2000. The division is in
        // integers, so a side that doesn't divide evenly would make the page slightly smaller than
        // the picture.
        page.document.matWidth = page.document.matHeight = kSide * 1000 / 96;
        CQZ_MivoObjectImporterSvg importer;
        std::unique_ptr<CQZ_MivoObject> result(
            importer.ImportFile(CQZ_FilePath(svg.u16string()), 0x48));
        // The page takes over ownership, so the design lives as long as this struct does.
        if (result != nullptr) page.Add(std::move(result));
    }
    export_test::ExportPage page;
};

// Draws the page's first two inches at 96 dpi, which gives kSide pixels each way, and reads the
// file back. A failed export returns an empty picture of width 0, which the caller's check on the
// width catches.
svg_export_pictures::RgbPicture OwnPng(ImportedPage& imported, const fs::path& png) {
    BITMAP_RENDERER renderer;
    renderer.document = &imported.page.document;
    renderer.page = imported.page.page;
    renderer.options.resolution_x = renderer.options.resolution_y = 96;
    renderer.options.use_area = 1;
    // Area bounds are in inches: 192 / 96.0 = 2. The floating divisor keeps a fraction that
    // integer division would cut off.
    renderer.options.area_right = renderer.options.area_bottom = kSide / 96.0;
    if (!ExportBitmapAsPng(&renderer, testing_support::PathOf(png))) return {};
    return svg_export_pictures::ReadPngOverWhite(png);
}

// At a resolution of 96 the exports have the same pixel size as the PNG they are compared with.
// The size test starts from these options too and changes only the resolution.
EXPORTER_OPTIONS PixelOptions() {
    EXPORTER_OPTIONS options;
    options.resolution = 96;
    options.units_mode = 0;
    return options;
}

// Takes the outcome of the drawing as its first argument, so the tool has already run by the time
// the file is read. After a failure the file isn't opened, and the empty picture scores a share of
// 1.
svg_export_pictures::RgbPicture Drawn(bool drawn, const fs::path& png) {
    if (!drawn) return {};
    return svg_export_pictures::ReadPngOverWhite(png);
}

// A checkerboard picture of side pixels in squares of square pixels.
void WriteCheckerPng(const fs::path& png, int side, int square) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
    cairo_t* cr = cairo_create(surface);
    // White goes down first because the loop below adds only the black squares.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // Every other row starts one square further in: with squares of 16, row y = 0 starts at x = 0
    // and row y = 16 at x = 16, both stepping by 32. The rectangles gather in one path and meet
    // only at corners, so a single fill draws them all.
    for (int y = 0; y < side; y += square)
        for (int x = (y / square) % 2 * square; x < side; x += 2 * square)
            cairo_rectangle(cr, x, y, square, square);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, png.c_str());
    cairo_surface_destroy(surface);
}

// Each row goes through import, PNG export, SVG export and PDF export in turn. The exports must
// succeed for the test to go on, while the picture comparisons only record a failure, so one
// differing row doesn't hide the others.
TEST_F(SvgExportRoundTrip, SvgAndPdfExportsDrawAsThePngExport) {
    // The && makes the exit code nonzero when either tool is missing, and the test is then skipped
    // instead of failed.
    if (testing_support::runCommand("rsvg-convert --version && pdftocairo -v 2>/dev/null")
            .exitCode != 0)
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) or pdftocairo (poppler-utils) is missing";
    // Has to lie beside the row files, since the image elements link to it by bare name. Drawn 97
    // pixels wide, its 256 pixels shrink so that a square of 16 covers about 6, small enough for
    // blurred edges to show in the share.
    WriteCheckerPng(temp / "checker.png", 256, 16);
    // The width and height written here must agree with kSide, which sizes the page and the PNG
    // area.
    const std::string open =
        "<svg xmlns='http://www.w3.org/2000/svg' width='192' height='192'>";
    struct Row {
        const char* name;
        std::string svg;
    };
    // Each row keeps to one feature, so a failure names what broke. The text after the opening tag
    // has to close the svg element itself.
    const Row rows[] = {
        // An icon's shadow: faded by the element's opacity.
        {"element opacity", open + "<rect x='20' y='20' width='150' height='150' fill='navy'/>"
                                   "<circle cx='96' cy='96' r='60' fill='#000' "
                                   "style='opacity:0.2'/></svg>"},
        {"fill and stroke opacity",
         open + "<rect x='10' y='10' width='120' height='120' fill='red'/><rect x='60' y='60' "
                "width='120' height='120' fill='blue' fill-opacity='0.5' stroke='lime' "
                "stroke-width='16' stroke-opacity='0.4'/></svg>"},
        {"stop opacity",
         open + "<linearGradient id='g' x1='0' x2='1'><stop offset='0' stop-color='#000' "
                "stop-opacity='0.9'/><stop offset='1' stop-color='#000' stop-opacity='0'/>"
                "</linearGradient><rect x='10' y='10' width='172' height='172' "
                "fill='url(#g)'/></svg>"},
        {"radial stop opacity",
         open + "<radialGradient id='g'><stop offset='0' stop-color='#036' stop-opacity='1'/>"
                "<stop offset='1' stop-color='#f80' stop-opacity='0.1'/></radialGradient>"
                "<rect x='0' y='80' width='192' height='30' fill='green'/><circle cx='96' "
                "cy='96' r='80' fill='url(#g)'/></svg>"},
        {"caps, joins, miters and dashes",
         open + "<g fill='none' stroke-width='20'><path d='M30 30 L90 30 L40 80' stroke='navy' "
                "stroke-linecap='round' stroke-linejoin='bevel'/><path d='M110 20 L180 45 "
                "L110 70' stroke='teal' stroke-miterlimit='10'/><path d='M20 120 L180 120' "
                "stroke='maroon' stroke-linecap='square' stroke-dasharray='16 24'/><path "
                "d='M30 170 L90 150 L160 175' stroke='olive' stroke-linejoin='round'/></g></svg>"},
        // Open paths of a filled shape are stroked, not filled.
        {"open path in a filled shape",
         open + "<path d='M20 150 L96 40 L170 150' fill='orange' stroke='black' "
                "stroke-width='6'/><path d='M20 180 L170 170' fill='blue'/></svg>"},
        {"mask of luminance and opacity",
         open + "<mask id='m' maskUnits='userSpaceOnUse' x='0' y='0' width='192' height='192'>"
                "<rect width='192' height='90' fill='#888'/><circle cx='96' cy='140' r='50' "
                "fill='white' fill-opacity='0.4'/></mask><rect width='192' height='192' "
                "fill='navy' mask='url(#m)'/></svg>"},
        // The masked line's box has no height: the mask still covers it.
        {"mask over a level line",
         open + "<mask id='m'><rect width='192' height='192' fill='white'/></mask><g "
                "mask='url(#m)'><path d='M10 96 L180 96' stroke='black' stroke-width='20'/></g>"
                "</svg>"},
        // Subpaths of one point: round and square caps draw them.
        {"dots of caps",
         open + "<g stroke='black' stroke-width='40'><path d='M40 60 l0 0' "
                "stroke-linecap='round'/><path d='M150 60 l0 0' stroke-linecap='square'/>"
                "<path d='M96 150 l0 0 M40 150 l0 0' stroke-linecap='round'/></g></svg>"},
        // A wallpaper's glow: its focus far from its centre.
        {"radial focus off the centre",
         open + "<radialGradient id='g' gradientUnits='userSpaceOnUse' cx='60' cy='96' r='120' "
                "fx='150' fy='80'><stop offset='0' stop-color='#3e86ad'/><stop offset='1' "
                "stop-color='#000'/></radialGradient><rect width='192' height='192' "
                "fill='url(#g)'/></svg>"},
        // A picture drawn at a fraction of its size: its squares keep their
        // edges.
        {"picture drawn smaller",
         open + "<image x='10' y='10' width='97' height='97' xlink:href='checker.png' "
                "xmlns:xlink='http://www.w3.org/1999/xlink'/><image x='100' y='100' width='80' "
                "height='60' preserveAspectRatio='none' xlink:href='checker.png' "
                "xmlns:xlink='http://www.w3.org/1999/xlink'/></svg>"},
        // A clip whose outline has a hole: the hole stays open.
        {"clip with a hole",
         open + "<clipPath id='c'><path d='M10 10 H180 V180 H10 Z M60 60 H130 V130 H60 Z' "
                "clip-rule='evenodd'/></clipPath><rect width='192' height='192' fill='navy' "
                "clip-path='url(#c)'/></svg>"},
        // A clip holding a shape that has a clip of its own, after another.
        {"clipped shape inside a clip",
         open + "<clipPath id='in'><circle cx='60' cy='60' r='50'/></clipPath><clipPath id='c'>"
                "<rect x='120' y='120' width='60' height='60'/><circle cx='80' cy='80' r='60' "
                "clip-path='url(#in)'/></clipPath><rect width='192' height='192' fill='navy' "
                "clip-path='url(#c)'/></svg>"},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A number per row keeps the files of all rows side by side in the temp folder, from row1
        // upwards.
        const std::string stem = "row" + std::to_string(++index);
        const fs::path file = temp.write(stem + ".svg", row.svg);
        ImportedPage imported(file);
        const svg_export_pictures::RgbPicture own = OwnPng(imported, temp / (stem + "-own.png"));
        // Stops before any comparison when the reference itself is missing; otherwise the failure
        // would be reported as a difference in the SVG and PDF exports.
        ASSERT_EQ(own.width, kSide);

        CQZ_MivoObjectExporterSvg svgExporter;
        const fs::path svg = temp / (stem + "-export.svg");
        ASSERT_TRUE(svgExporter.Export(&imported.page.document, imported.page.page,
                                       testing_support::PathOf(svg), PixelOptions()));
        const fs::path svgPng = temp / (stem + "-svg.png");
        // The white background matches the PNG export, which is read over white as well. No size
        // is passed, so the picture comes out at the size the export states, and a wrong one gives
        // a share of 1.
        const svg_export_pictures::RgbPicture fromSvg =
            Drawn(svg_export_pictures::DrawnByRsvgConvert(svg, "-b white", svgPng), svgPng);
        // Of 192 * 192 = 36864 pixels, 368 may differ; 369 are already too many.
        EXPECT_LE(svg_export_pictures::DifferingShare(fromSvg, own), 0.01) << "SVG export";

        CQZ_MivoObjectExporterPdf pdfExporter;
        const fs::path pdf = temp / (stem + "-export.pdf");
        ASSERT_TRUE(pdfExporter.Export(&imported.page.document, imported.page.page,
                                       testing_support::PathOf(pdf), PixelOptions()));
        // Has to come between the export and the drawing: the kept picture is looked up by the
        // file's content, which would otherwise change with every run.
        ASSERT_TRUE(svg_export_pictures::WithoutTimeAndIdentifier(pdf));
        const fs::path pdfPng = temp / (stem + "-pdf.png");
        // Drawn at the picture's own size, 2 inches at 96 dpi, without the finer drawing and
        // reduction that ExportsBesideThePng applies.
        const svg_export_pictures::RgbPicture fromPdf =
            Drawn(testing_support::MakeReference({testing_support::kPdftocairoVersion,
                                                  {pdf},
                                                  "pdftocairo -png -singlefile -r 96 @IN@ - > @OUT@",
                                                  {}},
                                                 pdfPng),
                  pdfPng);
        EXPECT_LE(svg_export_pictures::DifferingShare(fromPdf, own), 0.01) << "PDF export";
        // Setting this variable to an existing folder keeps the pictures for looking at. The
        // copies come after the comparisons, which don't end the test, so a differing row is
        // copied too. The error code is ignored on purpose of the loop: a picture that was never
        // drawn is passed over without an exception.
        if (const char* dump = std::getenv("ZV_SVG_EXPORT_DUMP")) {
            std::error_code error;
            for (const char* suffix : {"-own.png", "-svg.png", "-pdf.png", "-export.svg"})
                fs::copy_file(temp / (stem + suffix), fs::path(dump) / (stem + suffix),
                              fs::copy_options::overwrite_existing, error);
        }
    }
}

// Outlines whose anti-aliased edges meet or lie on each other: the PDF
// export drawn finer than the picture (as the real-file tables draw it)
// looks as the PNG export drawn as finely.
TEST_F(SvgExportRoundTrip, SharedEdgesDrawAsThePngExportFinerDrawn) {
    // Without the tools the shares would keep their starting value of 1 and the test would fail
    // rather than skip.
    if (testing_support::runCommand("rsvg-convert --version && pdftocairo -v 2>/dev/null")
            .exitCode != 0)
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) or pdftocairo (poppler-utils) is missing";
    const std::string open = "<svg xmlns='http://www.w3.org/2000/svg' width='192' height='192'>";
    struct Row {
        const char* name;
        std::string svg;
    };
    std::string grid = open + "<g fill='none' stroke='black'>";
    // Nine rectangles, at x = 10, 30 up to 170, each 20 wide: the right edge of one is the left
    // edge of the next, so the eight rules between them are stroked twice. The last ends at 190,
    // inside the picture.
    for (int x = 10; x < 180; x += 20)
        grid += "<rect x='" + std::to_string(x) + "' y='10' width='20' height='170'/>";
    // In the second row the black stroke covers the red one exactly, so any red that remains comes
    // from blended edge pixels.
    const Row rows[] = {
        {"rules sharing their edges", grid + "</g></svg>"},
        {"a stroke over another of its shape",
         open + "<g fill='none' stroke-width='3'><path d='M10 20 H180 M10 60 H180 M10 100 "
                "C60 40 120 160 180 100' stroke='red'/><path d='M10 20 H180 M10 60 H180 M10 100 "
                "C60 40 120 160 180 100' stroke='black'/></g></svg>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row reuses this name, and the export files in the folder are overwritten as well;
        // that works because each call finishes with its files before the next row starts.
        const fs::path file = temp.write("shared.svg", row.svg);
        // At zoom 1 the PNG and SVG are compared at 192 pixels a side, while the PDF and its
        // reference are drawn at 768 and reduced by 4.
        const svg_export_pictures::EXPORT_SHARES shares =
            svg_export_pictures::ExportsBesideThePng(file, kSide, kSide, 1.0, temp.path());
        // No separate check for failed exports is needed, since each share stays at 1 until its
        // comparison has been made.
        EXPECT_LE(shares.svg, 0.01) << "SVG export";
        EXPECT_LE(shares.pdf, 0.01) << "PDF export";
    }
}

// The import job's own import (no unit asked for) of the program's SVG
// export: the design comes back at its size, whatever resolution the export
// wrote its pixels at.
TEST_F(SvgExportRoundTrip, SvgExportReadsBackAtItsSize) {
    // The sides differ, 96 by 48, so a mix-up of width and height would show.
    const fs::path file = temp.write(
        "design.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='192' height='192'><rect x='24' y='48' "
        "width='96' height='48' fill='green'/></svg>");
    // An inch is 72 pixels at 72 dpi and 300 at 300 dpi. If pixels written at 300 were read back
    // as 96 to the inch, the design would return 300 / 96 = 3.125 times too large.
    for (double resolution : {96.0, 72.0, 300.0}) {
        SCOPED_TRACE(resolution);
        ImportedPage imported(file);
        // The root's last child is taken as the imported design. Calling back() on an empty list
        // is undefined, so a page that received nothing gives null and stops at the assertion
        // below.
        CQZ_MivoObject* design = imported.page.page->root->children.empty()
                                     ? nullptr
                                     : imported.page.page->root->children.back();
        ASSERT_NE(design, nullptr);
        // Measured on the imported object rather than taken from the SVG text, so both sides of
        // the comparison are in the same units.
        const double width = design->GetWidth(), height = design->GetHeight();
        EXPORTER_OPTIONS options = PixelOptions();
        options.resolution = resolution;
        CQZ_MivoObjectExporterSvg exporter;
        const fs::path svg = temp / "export.svg";
        ASSERT_TRUE(exporter.Export(&imported.page.document, imported.page.page,
                                    testing_support::PathOf(svg), options));
        CQZ_MivoObjectImporterSvg importer;
        // Passes 0 where ImportedPage passes 0x48, so the size has to come from what the exported
        // file itself says.
        std::unique_ptr<CQZ_MivoObject> back(
            importer.ImportFile(testing_support::PathOf(svg), 0));
        ASSERT_NE(back, nullptr);
        // The tolerance leaves room for numbers rounded when written as text.
        EXPECT_NEAR(back->GetWidth(), width, 1e-3);
        EXPECT_NEAR(back->GetHeight(), height, 1e-3);
    }
}

}  // namespace svg_round_trip
