// Basic shapes whose corners and fills the importer once
// drew otherwise than the file asks, imported and drawn by the PNG export
// beside rsvg-convert's picture of the same file.
#include <gtest/gtest.h>

#include "svg_drawn_rows.h"
#include "tests/importexport/installed_fonts_test.h"

namespace svg_drawn_shapes {

class SvgImportDrawnShapes : public image_test::InstalledFontsTest {};

using svg_drawn_rows::Svg;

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
    };
    svg_drawn_rows::ExpectRowsDrawnAsRsvgConvertDrawsThem(temp, rows);
}

}  // namespace svg_drawn_shapes
