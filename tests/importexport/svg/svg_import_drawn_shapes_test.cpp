// Basic shapes whose corners, fills and placed pictures the importer once
// drew otherwise than the file asks, imported and drawn by the PNG export
// beside rsvg-convert's picture of the same file.
#include <cairo.h>
#include <gtest/gtest.h>

#include "svg_drawn_rows.h"
#include "tests/importexport/installed_fonts_test.h"

namespace svg_drawn_shapes {

class SvgImportDrawnShapes : public image_test::InstalledFontsTest {};

using svg_drawn_rows::Svg;

// An 80 x 40 picture beside the drawings, in blocks of 10 x 10 pixels: a
// colour per column of blocks, the lower half in the reverse order, so that
// each part of it looks its own.
void WriteStripedPicture(const std::filesystem::path& png) {
    static const double kColours[8][3] = {{1, 0, 0},   {0, 0.6, 0},   {0, 0, 1}, {1, 0.8, 0},
                                          {0.5, 0, 1}, {0, 0.8, 0.8}, {0, 0, 0}, {1, 0.5, 0.7}};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 80, 40);
    cairo_t* cr = cairo_create(surface);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            const double* c = kColours[y < 2 ? x : 7 - x];
            cairo_set_source_rgb(cr, c[0], c[1], c[2]);
            cairo_rectangle(cr, x * 10, y * 10, 10, 10);
            cairo_fill(cr);
        }
    cairo_destroy(cr);
    ASSERT_EQ(cairo_surface_write_to_png(surface, png.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
}

TEST_F(SvgImportDrawnShapes, DrawAsRsvgConvertDrawsThem) {
    if (!svg_drawn_rows::HaveRsvgConvert())
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    const svg_drawn_rows::DRAWN_ROW rows[] = {
        // A radius missing takes the other's; each is at most half the side.
        {"rounded corners",
         Svg("<rect x='10' y='10' width='80' height='60' rx='20' fill='teal'/>"
             "<rect x='110' y='10' width='80' height='60' rx='60' ry='12' fill='navy'/>"
             "<rect x='10' y='110' width='40' height='40' ry='20' fill='orange'/>"
             "<rect x='110' y='110' width='70' height='70' rx='15' fill='none' stroke='purple' "
             "stroke-width='8'/>"),
         0.01},
        {"rounded corners under a transform",
         Svg("<g transform='translate(100 100) rotate(30) scale(1.5 0.8)'><rect x='-50' y='-50' "
             "width='100' height='100' rx='25' fill='green'/>"
             "</g>"),
         0.01},
        // An open outline is filled as if closed; its stroke stays open.
        {"filled and stroked open outlines",
         Svg("<polyline points='10,20 40,100 70,20 100,100 130,20 130,60 10,60' fill='gold' "
             "stroke='black' stroke-width='3'/><path d='M20 190 L60 120 L100 190 M110 190 "
             "L150 120 L190 190 Z' fill='teal' stroke='navy' stroke-width='6' "
             "stroke-linejoin='round'/><path d='M150 20 L190 60 L150 100' fill='red' "
             "fill-opacity='0.5' stroke='blue' stroke-opacity='0.5' stroke-width='8'/>"),
         0.01},
        // A picture that covers its box (slice) shows only the part inside it.
        {"pictures that slice their boxes",
         Svg("<image x='10' y='10' width='30' height='60' preserveAspectRatio='xMinYMin slice' "
             "xlink:href='striped.png'/><image x='60' y='10' width='30' height='60' "
             "preserveAspectRatio='xMidYMid slice' xlink:href='striped.png'/><image x='110' "
             "y='10' width='30' height='60' preserveAspectRatio='xMaxYMax slice' "
             "xlink:href='striped.png'/><image x='20' y='100' width='160' height='20' "
             "preserveAspectRatio='xMidYMax slice' xlink:href='striped.png'/><g "
             "transform='translate(20 140) rotate(10)'><image width='160' height='20' "
             "preserveAspectRatio='xMinYMin slice' xlink:href='striped.png'/></g>"),
         0.01},
    };
    WriteStripedPicture(temp / "striped.png");
    svg_drawn_rows::ExpectRowsDrawnAsRsvgConvertDrawsThem(temp, rows);
}

}  // namespace svg_drawn_shapes
