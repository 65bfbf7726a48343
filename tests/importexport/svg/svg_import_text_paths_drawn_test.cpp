// Small drawings of text, path data and use elements that the importer once
// drew wrong, imported and drawn by the PNG export beside rsvg-convert's
// picture of the same file.
#include <gtest/gtest.h>

#include <string>

#include "svg_drawn_rows.h"
#include "svg_stroke_set.h"
#include "tests/importexport/installed_fonts_test.h"

namespace svg_text_paths_drawn {

class SvgImportTextPathsDrawn : public image_test::InstalledFontsTest {
protected:
    svg_test::StrokeSet dashes_;
};

using svg_drawn_rows::Svg;

// A PNG picture 40 pixels wide and 20 high: four by two squares of ten
// pixels, each of its own colour.
constexpr const char* kFourByTwo =
    "iVBORw0KGgoAAAANSUhEUgAAACgAAAAUCAIAAABwJOjsAAAAO0lEQVRIx+3UsQ0AIBQCUXD"
    "/OVwTN6D5McbkaK94HY7aPMiJS116NGBg4P9h9xy1b+q/ls1zAQMDX9kBuusJyfLcNZIAAAAA"
    "SUVORK5CYII=";

TEST_F(SvgImportTextPathsDrawn, DrawAsRsvgConvertDrawsThem) {
    if (!svg_drawn_rows::HaveRsvgConvert())
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    const svg_drawn_rows::DRAWN_ROW rows[] = {
        // A subpath that goes nowhere still shows its caps: a square one as a
        // square along the user space's axes.
        {"zero-length subpaths with caps",
         "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200' viewBox='0 0 5 5'>"
         "<path d='m1 1 0 0' stroke='black' stroke-linecap='butt'/>"
         "<path d='m2.5 1 0 0' stroke='black' stroke-linecap='round'/>"
         "<path d='m4 1 0 0' stroke='black' stroke-linecap='square'/>"
         "<path d='M1 3.5 L1 3.5 M3 3.5 L3 3.5' stroke='navy' stroke-linecap='square' "
         "transform='rotate(30 2 3.5)'/></svg>",
         0.01},
        // A filled open subpath is filled as if closed; its stroke stays open.
        {"open subpaths filled and stroked",
         Svg("<path d='M20 20 L90 60 L20 100' fill='green' stroke='blue' stroke-width='8'/>"
             "<path d='M110 20 C190 20 190 100 110 100 M120 120 L180 180 L120 180' "
             "fill='lime' stroke='black' stroke-width='3'/>"),
         0.01},
        // A style sheet's rule for the root, read after the root began, reaches
        // it and what it holds; the root's style attribute still wins.
        {"rule for the root read after it began",
         "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'>"
         "<style>svg { font-family: DejaVu Sans; font-size: 40px; fill: blue }</style>"
         "<text x='10' y='60'>Tata</text><rect x='10' y='100' width='80' height='60'/></svg>",
         0.01},
        {"root's style attribute beats the sheet",
         "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200' style='fill: green' "
         "fill='red'><style>svg { fill: blue; stroke: black; stroke-width: 6 }</style>"
         "<rect x='20' y='20' width='120' height='120'/></svg>",
         0.01},
        // Elements before the sheet take its rules as if it came first: the
        // universal rule reaches the root, and the text's own rule beats it.
        {"rules of a sheet after the elements",
         Svg("<text x='10' y='40' font-family='DejaVu Sans' font-size='30'>Title</text>"
             "<g><rect x='10' y='60' width='50' height='50'/></g><rect class='c' x='80' y='60' "
             "width='50' height='50' style='fill: orange'/><style>* { stroke: red; "
             "stroke-width: 3 } text { stroke: none; fill: blue } g > rect { fill: green } "
             ".c { fill: purple; stroke: black }</style><rect x='10' y='130' width='50' "
             "height='50'/>"),
         0.01},
        // A picture that slices its box shows only the part inside it.
        {"pictures slicing their boxes",
         Svg("<image x='10' y='10' width='60' height='60' preserveAspectRatio='xMidYMid slice' "
             "xlink:href='data:image/png;base64," +
             std::string(kFourByTwo) +
             "'/>"
             "<image x='90' y='10' width='60' height='60' preserveAspectRatio='xMinYMin slice' "
             "xlink:href='data:image/png;base64," +
             kFourByTwo +
             "'/>"
             "<image x='10' y='100' width='40' height='90' preserveAspectRatio='xMaxYMax slice' "
             "xlink:href='data:image/png;base64," +
             kFourByTwo + "'/>"),
         0.02},
        // "bolder" and "lighter" step from the weight the text inherits.
        {"relative weights",
         Svg("<g font-family='DejaVu Sans' font-size='30'><g font-weight='normal'><text x='10' "
             "y='40' font-weight='bolder'>Bolder</text></g><g font-weight='bold'><text x='10' "
             "y='90' font-weight='lighter'>Lighter</text></g><g font-weight='900'><text x='10' "
             "y='140' font-weight='lighter'>Still bold</text></g><g font-weight='300'><text "
             "x='10' y='190' font-weight='bolder'>Normal</text></g></g>"),
         0.01},
        // A family that only a generic face answers for yields to a later one
        // with a face of its own.
        {"family list with a style-only name first",
         Svg("<text x='10' y='60' font-size='40' font-family=\"Georgia, 'Times New Roman', "
             "serif\">Times</text><text x='10' y='140' font-size='40' "
             "font-family='Georgia, serif'>Serif</text>"),
         0.01},
        // A run raised or lowered from the baseline; the text after it goes on
        // on the baseline.
        {"baseline shifts",
         Svg("<g font-family='DejaVu Sans' font-size='24'><text x='5' y='40'>Ab<tspan "
             "baseline-shift='7' fill='red'>Cd</tspan>Ef</text><text x='5' y='90'>Ab<tspan "
             "baseline-shift='-70%' fill='red'>Cd</tspan>Ef</text><text x='5' y='150'>Ab<tspan "
             "baseline-shift='sub' fill='red'>Cd</tspan><tspan baseline-shift='super' "
             "fill='blue'>Ef</tspan><tspan baseline-shift='baseline'>Gh</tspan></text></g>"),
         0.01},
    };
    svg_drawn_rows::ExpectRowsDrawnAsRsvgConvertDrawsThem(temp, rows);
}

}  // namespace svg_text_paths_drawn
