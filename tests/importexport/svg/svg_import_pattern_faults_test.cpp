// Small drawings of pattern and gradient fills the importer once drew
// wrong, imported and drawn by the PNG export beside rsvg-convert's picture
// of the same file.
#include <gtest/gtest.h>

#include <string>

#include "svg_drawn_rows.h"
#include "tests/importexport/installed_fonts_test.h"

namespace svg_pattern_faults {

using svg_drawn_rows::Svg;

class SvgImportPatternFaults : public image_test::InstalledFontsTest {};

TEST_F(SvgImportPatternFaults, DrawAsRsvgConvertDrawsThem) {
    if (!svg_drawn_rows::HaveRsvgConvert())
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    const svg_drawn_rows::DRAWN_ROW rows[] = {
        // The tile's view box scales its content to the tile.
        {"tile view box",
         Svg("<defs><pattern id='p' patternUnits='userSpaceOnUse' width='50' height='50' "
             "viewBox='0 0 10 10'><circle cx='5' cy='5' r='3' fill='navy'/></pattern></defs>"
             "<rect x='0' y='0' width='200' height='150' fill='url(#p)'/>"),
         0.01},
        // A tile sized by the shape's box, its view box stretched to it.
        {"tile view box stretched",
         Svg("<defs><pattern id='q' width='0.5' height='0.5' viewBox='0 0 2 2' "
             "preserveAspectRatio='none'><rect width='1' height='1' fill='orange'/></pattern>"
             "</defs><rect x='20' y='100' width='160' height='80' fill='url(#q)'/>"),
         0.01},
        // Box content units scale the content by the shape's box.
        {"content in box units",
         Svg("<defs><pattern id='p' width='0.25' height='0.5' "
             "patternContentUnits='objectBoundingBox'><rect width='0.125' height='0.25' "
             "fill='purple'/></pattern></defs>"
             "<rect x='20' y='20' width='160' height='120' fill='url(#p)'/>"),
         0.01},
        // A pattern with children of its own draws them, with the size,
        // units and view box it takes from the pattern it points to.
        {"own children over referenced attributes",
         Svg("<defs><pattern id='a' patternUnits='userSpaceOnUse' width='100' height='100' "
             "viewBox='0 0 10 10'><circle cx='5' cy='5' r='2' fill='red'/></pattern>"
             "<pattern id='b' xlink:href='#a' y='30'><circle cx='5' cy='2' r='2' "
             "fill='lime'/></pattern></defs><rect width='200' height='200' fill='url(#b)'/>"),
         0.01},
        // Without children a pattern draws those of the nearest pattern down
        // its chain that has some.
        {"children through a chain",
         Svg("<defs><pattern id='a' patternUnits='userSpaceOnUse' width='50' height='50' "
             "viewBox='0 0 10 10'/><pattern id='b' xlink:href='#a'/>"
             "<pattern id='c' xlink:href='#b'><circle cx='5' cy='5' r='3' "
             "fill='green'/></pattern><pattern id='d' xlink:href='#c'/></defs>"
             "<rect width='100' height='200' fill='url(#c)'/>"
             "<rect x='100' width='100' height='200' fill='url(#d)'/>"),
         0.01},
        // A tile of no area paints nothing: the fallback colour after the
        // url() stands in, as it does for an id that names nothing.
        {"empty tiles fall back",
         Svg("<defs><pattern id='none'><rect width='100%' height='100%' fill='red'/>"
             "</pattern><pattern id='flat' width='0.5' height='0' "
             "patternContentUnits='objectBoundingBox'><rect width='1' height='1' "
             "fill='red'/></pattern><pattern id='broken' xlink:href='#missing'>"
             "<rect width='10' height='10' fill='red'/></pattern></defs>"
             "<g stroke='black' fill='black'><rect x='10' y='10' width='80' height='80' "
             "fill='url(#none) lime'/><rect x='110' y='10' width='80' height='80' "
             "fill='url(#flat) lime'/><rect x='10' y='110' width='80' height='80' "
             "fill='url(#broken) lime'/><rect x='110' y='110' width='80' height='80' "
             "fill='url(#nothing) lime'/></g><rect x='40' y='40' width='20' height='20' "
             "fill='url(#none)'/>"),
         0.01},
        // A fallback given with a reference to a pattern read later.
        {"fallback of a later pattern",
         Svg("<rect x='10' y='10' width='180' height='80' fill='url(#later) blue'/>"
             "<rect x='10' y='110' width='180' height='80' fill='url(#good) blue'/>"
             "<defs><pattern id='later' width='0' height='0'><rect width='5' height='5' "
             "fill='red'/></pattern><pattern id='good' patternUnits='userSpaceOnUse' "
             "width='20' height='20'><rect width='10' height='10' fill='olive'/></pattern>"
             "</defs>"),
         0.01},
    };
    svg_drawn_rows::ExpectRowsDrawnAsRsvgConvertDrawsThem(temp, rows);
}

TEST_F(SvgImportPatternFaults, GradientStopsDrawAsRsvgConvertDrawsThem) {
    if (!svg_drawn_rows::HaveRsvgConvert())
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    const svg_drawn_rows::DRAWN_ROW rows[] = {
        // "inherit" takes the gradient's stop colour and opacity, which
        // may inherit them in turn from the gradient's own parents (not
        // from the shape it fills).
        {"stop colour and opacity inherited",
         Svg("<g stop-color='#f48' stop-opacity='0.5'><linearGradient id='a' "
             "stop-color='inherit'><stop offset='0' stop-color='green'/><stop offset='1' "
             "stop-color='inherit'/></linearGradient><linearGradient id='b' "
             "stop-opacity='inherit'><stop offset='0' stop-color='green'/><stop offset='1' "
             "stop-color='green' stop-opacity='inherit'/></linearGradient></g>"
             "<g stop-color='blue' stop-opacity='1'><rect width='100' height='100' "
             "fill='url(#a)'/><rect x='100' width='100' height='100' fill='url(#b)'/></g>"),
         0.01},
        // A stop without a colour is black, whatever its parents give; its
        // currentColor is the color it inherits; a group's stop-opacity
        // fades none of its shapes.
        {"stop defaults and current colour",
         Svg("<g color='yellow' stop-color='red' stop-opacity='0.2'><linearGradient id='c'>"
             "<stop offset='0' stop-color='green'/><stop offset='1'/></linearGradient>"
             "<linearGradient id='d'><stop offset='0' stop-color='green'/><stop offset='1' "
             "stop-color='currentColor'/></linearGradient>"
             "<rect y='100' width='100' height='100' fill='purple'/></g>"
             "<rect width='100' height='100' fill='url(#c)'/>"
             "<rect x='100' width='100' height='100' fill='url(#d)'/>"),
         0.01},
        // A style sheet's stop colour wins over the stop's attribute.
        {"stop colour from a style sheet",
         Svg("<style>stop.late { stop-color: blue; stop-opacity: 0.5 }</style>"
             "<linearGradient id='e'><stop offset='0' stop-color='white'/><stop offset='1' "
             "class='late' stop-color='red' stop-opacity='1'/></linearGradient>"
             "<rect width='200' height='200' fill='url(#e)'/>"),
         0.01},
        // Lines of equal colour stay parallel under a shape's or a group's
        // uneven scale, and so stand across the vector as they map.
        {"slanted gradient scaled unevenly",
         Svg("<defs><linearGradient id='s' gradientUnits='userSpaceOnUse' x1='0' y1='0' "
             "x2='200' y2='50' gradientTransform='rotate(-30)'><stop offset='0' "
             "stop-color='blue'/><stop offset='0.5' stop-color='yellow'/><stop offset='1' "
             "stop-color='blue'/></linearGradient></defs>"
             "<rect width='400' height='80' fill='url(#s)' transform='scale(0.5 1)'/>"
             "<g transform='translate(0 100) scale(0.5 1.2)'><rect width='400' height='80' "
             "fill='url(#s)'/></g>"),
         0.01},
        // A gradient stroke of letters, beside a plain one; a group's scale
        // widens it once.
        {"gradient stroke of text",
         Svg("<linearGradient id='t' gradientUnits='userSpaceOnUse' x1='0' x2='200'><stop "
             "offset='0' stop-color='blue'/><stop offset='1' stop-color='lime'/>"
             "</linearGradient><g transform='scale(1 1.5)'><text x='10' y='50' "
             "font-family='DejaVu Sans' font-size='40' fill='none' stroke='url(#t)' "
             "stroke-width='4'>Hi</text></g><text x='110' y='80' font-family='DejaVu Sans' "
             "font-size='60' fill='yellow' stroke='url(#t)' stroke-width='3'>Hi</text>"
             "<text x='10' y='170' "
             "font-family='DejaVu Sans' font-size='60' fill='none' stroke='blue' "
             "stroke-width='4'>Hi</text>"),
         0.01},
    };
    svg_drawn_rows::ExpectRowsDrawnAsRsvgConvertDrawsThem(temp, rows);
}

}  // namespace svg_pattern_faults
