// Gradients, patterns and dashes of small drawings the test writes: imported
// and drawn by the PNG export they look as rsvg-convert draws the file, and
// the design's SVG and PDF exports look as its PNG export.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/run_command.h"
#include "svg_export_pictures.h"
#include "svg_stroke_set.h"
#include "tests/importexport/installed_fonts_test.h"

namespace svg_import_paint {

namespace fs = std::filesystem;

class SvgImportPaint : public image_test::InstalledFontsTest {
protected:
    // Dashed outlines point into the program's own stroke set.
    svg_test::StrokeSet dashes_;
};

std::string Svg(const std::string& body) {
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
           "width='200' height='200'>" +
           body + "</svg>";
}

struct ROW {
    const char* name;
    std::string svg;
    double allowed;  // share of differing pixels: the edges' anti-aliasing
    // The same for the PDF export: pdftocairo softens a ramp's sharp steps
    // (a repeat's) by about a pixel.
    double pdfAllowed = 0.01;
};

const ROW kRows[] = {
    // The box's units make the default circle an ellipse of the box.
    {"radial gradient of a flat box",
     Svg("<radialGradient id='g'><stop offset='0' stop-color='#009'/><stop offset='1' "
         "stop-color='lime'/></radialGradient><radialGradient id='f' cx='0.2' cy='0.3' "
         "fx='0.3' fy='0.4' r='0.5'><stop offset='0' stop-color='red'/><stop offset='1' "
         "stop-color='yellow'/></radialGradient><rect x='10' y='10' width='180' height='50' "
         "fill='url(#g)'/><rect x='10' y='80' width='180' height='110' fill='url(#f)'/>"),
     0.01},
    {"radial gradient stretched and skewed by its transform",
     Svg("<radialGradient id='g' gradientUnits='userSpaceOnUse' cx='50' cy='50' r='40' "
         "gradientTransform='translate(0 20) scale(1.8 0.6)'><stop offset='0' "
         "stop-color='white'/><stop offset='0.5' stop-color='navy'/><stop offset='1' "
         "stop-color='orange'/></radialGradient><radialGradient id='k' "
         "gradientUnits='userSpaceOnUse' cx='100' cy='150' r='45' "
         "gradientTransform='skewX(30) translate(-80 0)'><stop offset='0' stop-color='black'/>"
         "<stop offset='1' stop-color='#0cf'/></radialGradient><rect width='200' height='100' "
         "fill='url(#g)'/><rect y='100' width='200' height='100' fill='url(#k)'/>"),
     0.01},
    {"repeated radial gradient of a flat box",
     Svg("<radialGradient id='g' r='0.2' spreadMethod='repeat'><stop offset='0' "
         "stop-color='black'/><stop offset='1' stop-color='gold'/></radialGradient>"
         "<radialGradient id='f' r='0.25' spreadMethod='reflect'><stop offset='0' "
         "stop-color='purple'/><stop offset='1' stop-color='white'/></radialGradient>"
         "<rect x='10' y='10' width='180' height='60' fill='url(#g)'/><rect x='10' y='90' "
         "width='180' height='100' fill='url(#f)'/>"),
     0.02, 0.02},
    // A stop's offset is at least the one before it: a stop placed earlier
    // makes a step where the one before it stands.
    {"stops out of order and at one offset",
     Svg("<linearGradient id='g'><stop offset='0' stop-color='yellow'/><stop offset='0.25' "
         "stop-color='#f48'/><stop offset='0.5' stop-color='green'/><stop offset='0.1' "
         "stop-color='blue'/></linearGradient><linearGradient id='s'><stop offset='0' "
         "stop-color='red'/><stop offset='0.5' stop-color='red'/><stop offset='0.5' "
         "stop-color='navy'/><stop offset='1' stop-color='navy'/></linearGradient>"
         "<rect x='10' y='10' width='180' height='80' fill='url(#g)'/><rect x='10' y='110' "
         "width='180' height='80' fill='url(#s)'/>"),
     0.01},
    // Offsets in percent, and beyond the ends, held between 0 and 1.
    {"stop offsets in percent",
     Svg("<linearGradient id='g'><stop offset='5%' stop-color='white'/><stop offset='95%' "
         "stop-color='blue'/></linearGradient><linearGradient id='v' x2='0' y2='1'>"
         "<stop offset='-20%' stop-color='red'/><stop offset='40%' stop-color='orange'/>"
         "<stop offset='1.5' stop-color='green'/></linearGradient><rect x='10' y='10' "
         "width='180' height='80' fill='url(#g)'/><rect x='10' y='110' width='180' "
         "height='80' fill='url(#v)'/>"),
     0.01},
    // A gradient stroke comes in as the stroke's band filled with the
    // gradient, over the element's own box.
    {"gradient strokes",
     Svg("<linearGradient id='g' gradientUnits='userSpaceOnUse' x1='10' y1='0' x2='190' y2='0'>"
         "<stop offset='0' stop-color='blue'/><stop offset='1' stop-color='lime'/>"
         "</linearGradient><radialGradient id='r'><stop offset='0' stop-color='#e22'/>"
         "<stop offset='1' stop-color='#ff6'/></radialGradient><rect x='25' y='20' "
         "width='150' height='50' fill='none' stroke='url(#g)' stroke-width='16'/>"
         "<g transform='scale(1.2)'><rect x='25' y='80' width='130' height='50' fill='navy' "
         "stroke='url(#r)' stroke-width='16' stroke-opacity='0.7'/></g>"),
     0.01},
    // Each dash as long as its own length, with the stroke's round ends.
    {"dashes of unequal lengths",
     Svg("<path d='M10 40 L190 40' fill='none' stroke='teal' stroke-width='10' "
         "stroke-dasharray='2 8 20 6'/><path d='M20 120 L100 60 L180 120' fill='none' "
         "stroke='maroon' stroke-width='14' stroke-linecap='round' stroke-linejoin='round' "
         "stroke-dasharray='30 20 5 20'/>"),
     0.01},
    // The offset moves the pattern back along the path (forward when
    // negative): the design's dashes start at the path's start, turned.
    {"dash offsets",
     Svg("<g fill='none' stroke='black' stroke-width='12'><path d='M10 20 L190 20' "
         "stroke-dasharray='20 4' stroke-dashoffset='-5'/><path d='M10 50 L190 50' "
         "stroke-dasharray='10 10' stroke-dashoffset='10'/><path d='M10 80 L190 80' "
         "stroke-dasharray='25 6 4 6' stroke-dashoffset='40'/><path d='M10 110 L190 110' "
         "stroke-linecap='round' stroke-dasharray='30 15' stroke-dashoffset='12'/>"
         "<rect x='20' y='135' width='160' height='50' stroke='navy' stroke-dasharray='16 8' "
         "stroke-dashoffset='100'/></g>"),
     0.01},
};

TEST_F(SvgImportPaint, DrawsAsRsvgConvertDrawsIt) {
    if (testing_support::runCommand("rsvg-convert --version").exitCode != 0)
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    int index = 0;
    for (const ROW& row : kRows) {
        SCOPED_TRACE(row.name);
        const std::string stem = "row" + std::to_string(++index);
        const fs::path file = temp.write(stem + ".svg", row.svg);
        const fs::path reference = temp / (stem + "-reference.png");
        ASSERT_TRUE(svg_export_pictures::DrawnByRsvgConvert(file, "-b white", reference));
        const svg_export_pictures::RgbPicture wanted =
            svg_export_pictures::ReadPngOverWhite(reference);
        ASSERT_GT(wanted.width, 0);
        const fs::path exported = temp / (stem + "-exported.png");
        ASSERT_TRUE(svg_export_pictures::ExportAsThePageDrawsIt(file, wanted.width, wanted.height,
                                                                1.0, exported));
        EXPECT_LE(svg_export_pictures::DifferingShare(
                      svg_export_pictures::ReadPngOverWhite(exported), wanted),
                  row.allowed);
        if (const char* dump = std::getenv("ZV_SVG_EXPORT_DUMP")) {
            std::error_code error;
            for (const fs::path& picture : {exported, reference})
                fs::copy_file(picture, fs::path(dump) / picture.filename(),
                              fs::copy_options::overwrite_existing, error);
        }
    }
}

TEST_F(SvgImportPaint, ExportsDrawAsThePngExport) {
    if (testing_support::runCommand("rsvg-convert --version && pdftocairo -v 2>/dev/null")
            .exitCode != 0)
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) or pdftocairo (poppler-utils) is missing";
    int index = 0;
    for (const ROW& row : kRows) {
        SCOPED_TRACE(row.name);
        const fs::path file = temp.write("export" + std::to_string(++index) + ".svg", row.svg);
        const svg_export_pictures::EXPORT_SHARES shares =
            svg_export_pictures::ExportsBesideThePng(file, 200, 200, 1.0, temp.path());
        EXPECT_LE(shares.svg, 0.01) << "SVG export";
        EXPECT_LE(shares.pdf, row.pdfAllowed) << "PDF export";
        if (const char* dump = std::getenv("ZV_SVG_EXPORT_DUMP")) {
            std::error_code error;
            for (const char* name : {"own.png", "svg.png", "pdf.png", "export.svg", "export.pdf"})
                fs::copy_file(temp / name, fs::path(dump) / (file.stem().string() + "-" + name),
                              fs::copy_options::overwrite_existing, error);
        }
    }
}

}  // namespace svg_import_paint
