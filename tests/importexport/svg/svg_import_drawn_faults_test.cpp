// Small drawings the test writes, each showing one thing the importer once
// drew wrong, imported and drawn by the PNG export beside rsvg-convert's
// picture of the same file: they differ in no more than their row allows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/text/font_cache.h"
#include "support/run_command.h"
#include "svg_drawn_rows.h"
#include "svg_stroke_set.h"
#include "tests/importexport/installed_fonts_test.h"

namespace svg_drawn_faults {

namespace fs = std::filesystem;

// Fixture for the drawn rows. Several rows set text in Liberation Sans and DejaVu Sans, and those
// compare letter shapes and positions between two programs, so the fixture builds on the
// installed-fonts base: importer and reference tool have to draw from the same faces, or a row
// would measure the fonts and not the import. The base also brings temp, the directory the test
// hands on. GoogleTest makes a new fixture object for each test, so a second test added here would
// start with its own base and its own stroke set, and nothing could be carried over from one to
// the next.
class SvgImportDrawnFaults : public image_test::InstalledFontsTest {
protected:
    // The test body never names this member; what it does, it does by being alive. It is built
    // after the base fixture and before the test body runs, and destroyed after the body has
    // returned but before the base goes, so it covers every import and export of the rows. Moving
    // it into a narrower scope, such as a block inside the test, would end it before the last row
    // had been drawn. Of the rows, "dashes" and "scaled dashes" are the ones that ask for
    // stroke-dasharray.
    svg_test::StrokeSet dashes_;
};

using svg_drawn_rows::Svg;

// No expected picture or number is stored: the reference is what rsvg-convert draws from the same
// text, so a row needs only a name, a document and an allowance. To cover another drawing, append
// a row; ids such as g, p and c may come again in other rows because each row is a whole document
// of its own. The style-sheet rows give competing rules different paints so that a wrong winner
// shows. In "specificity and importance", q is lime, since g rect[id] outranks the later g rect;
// q2 is blue by rect.k, and i is orange despite its red style attribute.
TEST_F(SvgImportDrawnFaults, DrawAsRsvgConvertDrawsThem) {
    // Without the tool there is nothing to compare with, so the test reports itself skipped,
    // neither passed nor failed. GTEST_SKIP returns from the function it stands in, which is why
    // the check belongs here in the test body and ahead of all other work; inside a helper it
    // would leave only the helper, and the rows would still be run.
    if (!svg_drawn_rows::HaveRsvgConvert())
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    // Each row is name, document, allowed difference; the allowances run from 0.005 to 0.02. Some
    // results can be worked out by hand. "scaled dashes" doubles a line from 10 to 90 with width 5
    // and dashes 10 5, which gives exactly the line of "dashes": 20 to 180, width 10, dashes 20
    // 10. Its 160 units hold five periods of 30 and a last dash cut to 10. "root view box aligned"
    // writes its own root instead of calling Svg: the scale is the smaller of 200/10 and 100/10,
    // so the square is 100 wide and spans 50 to 150.
    const svg_drawn_rows::DRAWN_ROW rows[] = {
        // y is the baseline: the letters stand on it.
        {"baseline",
         Svg("<text x='20' y='150' font-family='Liberation Sans' "
             "font-size='120'>H</text>"),
         0.02},
        {"anchored baseline",
         Svg("<text x='100' y='80' font-family='Liberation Sans' font-size='60' "
             "text-anchor='middle'>HI</text><text x='20' y='170' font-size='40' "
             "font-family='Liberation Sans' transform='rotate(-10 20 170)'>Hx</text>"),
         0.02},
        // Each pair of letters stands as the face's kerning table moves it.
        {"kerned pairs",
         Svg("<text x='5' y='80' font-family='DejaVu Sans' font-size='44'>AVAYA</text>"
             "<text x='100' y='170' font-family='DejaVu Sans' font-size='44' "
             "text-anchor='middle'>To Ty</text>"),
         0.01},
        // A run goes on where the one before it ended; a tspan's fill holds
        // for its own letters only.
        {"runs one after another",
         Svg("<text x='10' y='60' font-family='DejaVu Sans' font-size='30'>Ab<tspan "
             "fill='red'>Cd</tspan>Ef</text><text x='10' y='120' font-family='DejaVu Sans' "
             "font-size='30'>Gh<tspan y='150' fill='blue'>Ij</tspan>Kl</text>"),
         0.01},
        // New lines and runs of spaces are one space; the text's ends lose theirs.
        {"white space of runs",
         Svg("<text x='10' y='60' font-family='DejaVu Sans' font-size='30'>\n    Ab  "
             "<tspan>  Cd </tspan>\n   Ef\n  </text>"),
         0.01},
        // The anchor moves the whole chunk, its runs and shifts together.
        {"anchored chunk of runs",
         Svg("<text x='100' y='60' font-family='DejaVu Sans' font-size='30' "
             "text-anchor='middle'>Ab<tspan fill='red'>Cd</tspan></text><text x='190' y='120' "
             "font-family='DejaVu Sans' font-size='30' text-anchor='end'>Ef<tspan dx='10' "
             "dy='-10'>Gh</tspan></text>"),
         0.01},
        // dx and dy, in ems of the run's size too, move the pen on.
        {"shifts",
         Svg("<text x='10' y='40' font-family='DejaVu Sans' font-size='30'>Ab<tspan "
             "dy='1em'>Cd</tspan><tspan dx='0.5em' dy='1em'>Ef</tspan>Gh</text><text "
             "x='20' dx='30' dy='40' y='120' font-family='DejaVu Sans' font-size='30'>ij</text>"),
         0.01},
        // The family's bold and slanted faces.
        {"weight and slant",
         Svg("<g font-family='DejaVu Sans' font-size='36'><text x='10' y='50' "
             "font-weight='bold'>Bold</text><text x='10' y='110' "
             "font-style='italic'>Slant</text><text x='10' y='170' font-weight='700' "
             "font-style='oblique'>Both</text></g>"),
         0.01},
        {"stroke width",
         Svg("<rect x='30' y='30' width='140' height='100' fill='none' "
             "stroke='blue' stroke-width='20'/>"),
         0.01},
        {"thin stroke",
         Svg("<path d='M20 20 L180 40 L100 180 Z' fill='none' stroke='#c00' "
             "stroke-width='0.5'/><circle cx='100' cy='100' r='50' "
             "fill='yellow' stroke='black'/>"),
         0.01},
        {"scaled stroke",
         Svg("<g transform='scale(4)'><rect x='10' y='10' width='30' height='20' "
             "fill='none' stroke='green' stroke-width='2'/></g>"),
         0.01},
        {"round joins and caps",
         Svg("<path d='M30 160 L100 40 L170 160' fill='none' stroke='purple' stroke-width='24' "
             "stroke-linejoin='round' stroke-linecap='round'/>"),
         0.01},
        {"bevel join and square cap",
         Svg("<path d='M30 160 L100 40 L170 160' fill='none' stroke='purple' stroke-width='24' "
             "stroke-linejoin='bevel' stroke-linecap='square'/>"),
         0.01},
        {"zero stroke width",
         Svg("<rect x='30' y='30' width='140' height='100' fill='orange' "
             "stroke='black' stroke-width='0'/>"),
         0.005},
        {"dashes",
         Svg("<path d='M20 100 L180 100' stroke='black' stroke-width='10' "
             "stroke-dasharray='20 10'/>"),
         0.01},
        // Defined after the shapes that use them.
        {"later gradient",
         Svg("<rect x='20' y='20' width='160' height='160' "
             "fill='url(#g)'/><linearGradient id='g' x1='0' x2='1'>"
             "<stop offset='0' stop-color='blue'/><stop offset='1' "
             "stop-color='lime'/></linearGradient>"),
         0.02},
        {"later clip path with a transform",
         Svg("<rect width='200' height='200' fill='black'/><rect clip-path='url(#c)' "
             "width='200' height='200' fill='red'/><clipPath id='c' "
             "transform='translate(50 50)'><rect width='100' height='100'/></clipPath>"),
         0.01},
        // The referring gradient's own stops replace the referenced ones.
        {"referenced gradient's stops",
         Svg("<linearGradient id='a' x1='0' x2='1'><stop offset='0' stop-color='red'/>"
             "<stop offset='1' stop-color='yellow'/></linearGradient><linearGradient id='b' "
             "xlink:href='#a'><stop offset='0' stop-color='blue'/><stop offset='1' "
             "stop-color='white'/></linearGradient><linearGradient id='c' xlink:href='#a' "
             "y2='1'/><rect x='10' y='10' width='180' height='80' fill='url(#b)'/>"
             "<rect x='10' y='110' width='180' height='80' fill='url(#c)'/>"),
         0.02},
        // The box's units scale the diagonal unevenly.
        {"diagonal gradient in a flat box",
         Svg("<linearGradient id='g' x1='0' y1='0' x2='1' y2='1'><stop offset='0' "
             "stop-color='blue'/><stop offset='0.5' stop-color='white'/><stop offset='1' "
             "stop-color='green'/></linearGradient><rect x='10' y='60' width='180' height='60' "
             "fill='url(#g)'/><rect x='130' y='10' width='60' height='40' fill='url(#g)'/>"),
         0.02},
        // Copies of the tile over the whole shape, clipped by it.
        {"pattern fill",
         Svg("<pattern id='p' width='20' height='20' patternUnits='userSpaceOnUse'>"
             "<rect width='10' height='10' fill='blue'/><rect x='10' y='10' width='10' "
             "height='10' fill='orange'/></pattern><circle cx='100' cy='100' r='80' "
             "fill='url(#p)'/>"),
         0.02},
        {"pattern of the box, turned",
         Svg("<pattern id='p' width='0.25' height='0.5' patternTransform='rotate(20)'>"
             "<circle cx='10' cy='10' r='8' fill='purple'/></pattern><rect x='20' y='20' "
             "width='160' height='160' fill='url(#p)'/>"),
         0.02},
        // A mask's luminance and its shapes' own opacity both fade what it covers.
        {"mask with opacity",
         Svg("<linearGradient id='g'><stop offset='0' stop-color='white'/><stop offset='1' "
             "stop-color='white' stop-opacity='0.2'/></linearGradient><mask id='m' "
             "maskUnits='userSpaceOnUse' x='0' y='0' width='200' height='200'><rect width='200' "
             "height='90' fill='white' fill-opacity='0.5'/><rect y='110' width='200' height='90' "
             "fill='url(#g)'/></mask><rect width='200' height='200' fill='navy' "
             "mask='url(#m)'/>"),
         0.01},
        // Spreads as whole periods of the ramp over the shape.
        {"repeated and reflected gradients",
         Svg("<linearGradient id='r' x1='0.4' x2='0.6' spreadMethod='repeat'><stop offset='0' "
             "stop-color='red'/><stop offset='1' stop-color='yellow'/></linearGradient>"
             "<linearGradient id='f' gradientUnits='userSpaceOnUse' x1='60' y1='0' x2='90' y2='0' "
             "spreadMethod='reflect'><stop offset='0' stop-color='navy'/><stop offset='1' "
             "stop-color='white'/></linearGradient><radialGradient id='c' r='0.2' "
             "spreadMethod='repeat'><stop offset='0' stop-color='green'/><stop offset='1' "
             "stop-color='#ff0'/></radialGradient><rect width='200' height='60' fill='url(#r)'/>"
             "<rect y='70' width='200' height='40' fill='url(#f)'/><rect x='60' y='115' "
             "width='80' height='80' fill='url(#c)'/>"),
         0.02},
        {"pattern fill keeps its stroke",
         Svg("<pattern id='p' width='20' height='20' patternUnits='userSpaceOnUse'><rect "
             "width='10' height='10' fill='teal'/></pattern><circle cx='100' cy='100' r='70' "
             "fill='url(#p)' stroke='maroon' stroke-width='12'/>"),
         0.02},
        // Style-sheet rules whose selectors test attributes, ancestors and
        // places among siblings.
        {"attribute selectors",
         Svg("<style>rect[id] { fill: blue } rect[id='a'] { fill: red } "
             "rect[id|=\"b\"] { fill: orange } rect[id^=c] { fill: lime } "
             "rect[id$='d'] { fill: purple } rect[id*=\"e\"] { fill: teal } "
             "rect[class~=f] { fill: navy } rect[x='150'] { stroke: black; stroke-width: 6 "
             "}</style>"
             "<rect id='a' x='10' y='10' width='40' height='40'/>"
             "<rect id='b-x' x='60' y='10' width='40' height='40'/>"
             "<rect id='cq' x='110' y='10' width='40' height='40'/>"
             "<rect id='qd' x='10' y='60' width='40' height='40'/>"
             "<rect id='qeq' x='60' y='60' width='40' height='40'/>"
             "<rect id='z' x='110' y='60' width='40' height='40'/>"
             "<rect class='g f' x='10' y='110' width='40' height='40'/>"
             "<rect x='150' y='110' width='40' height='40'/>"),
         0.01},
        {"child and descendant combinators",
         Svg("<style>g > rect { fill: blue } svg g circle { fill: lime } "
             "svg > circle { fill: orange } g g > rect { fill: purple }</style>"
             "<g><rect x='10' y='10' width='40' height='40'/><g><rect x='60' y='10' "
             "width='40' height='40'/><circle cx='130' cy='30' r='20'/></g></g>"
             "<circle cx='30' cy='130' r='20'/><rect x='60' y='110' width='40' height='40'/>"),
         0.01},
        {"structural pseudo-classes",
         Svg("<style>g > rect:first-child { fill: red } g > :nth-child(2n) { fill: lime } "
             "g rect:nth-child(3) { fill: blue } circle:nth-of-type(2) { fill: orange } "
             "g > circle:not(.x) { stroke: black; stroke-width: 5 } "
             "svg:root > rect { fill: purple }</style>"
             "<g><rect x='10' y='10' width='40' height='40'/><rect x='60' y='10' width='40' "
             "height='40'/><rect x='110' y='10' width='40' height='40'/><circle cx='30' "
             "cy='80' r='20'/><circle class='x' cx='80' cy='80' r='20'/></g>"
             "<rect x='10' y='130' width='40' height='40'/>"),
         0.02},
        {"pseudo-classes of the elements after",
         Svg("<style>g > rect:last-child { fill: red } g > :nth-last-child(2) { fill: lime } "
             "circle:only-of-type { fill: blue } g:empty { display: none } "
             "rect:last-of-type { stroke: black; stroke-width: 4 }</style>"
             "<g><rect x='10' y='10' width='40' height='40'/><rect x='60' y='10' width='40' "
             "height='40'/><rect x='110' y='10' width='40' height='40'/></g>"
             "<g><circle cx='30' cy='100' r='20'/><rect x='60' y='80' width='40' height='40'/>"
             "</g><g/>"),
         0.01},
        // The more specific rule wins whatever its place; !important beats
        // any rule without it and the style attribute.
        {"specificity and importance",
         Svg("<style>g rect[id] { fill: lime } g rect { fill: red } "
             "svg > g > rect.k { fill: blue } g > rect[id='i'] { fill: orange !important } "
             "svg circle { fill: red } svg > circle:first-of-type { fill: purple }</style>"
             "<g><rect id='q' x='10' y='10' width='40' height='40'/><rect id='q2' class='k' "
             "x='60' y='10' width='40' height='40'/><rect id='i' class='k' style='fill: red' "
             "x='110' y='10' width='40' height='40'/></g><circle cx='30' cy='130' r='20'/>"
             "<circle cx='130' cy='130' r='20' style='fill: green'/>"),
         0.01},
        // Each inner viewport maps its view box by its alignment and clips
        // what lies outside it; percentages are of the viewport around them.
        {"nested svg viewports",
         Svg("<svg x='10' y='10' width='80' height='40' viewBox='0 0 10 10'>"
             "<rect width='10' height='10' fill='blue'/><circle cx='10' cy='5' r='4' "
             "fill='red'/></svg>"
             "<svg x='110' y='10' width='80' height='40' viewBox='0 0 10 10' "
             "preserveAspectRatio='xMinYMax slice'><rect width='10' height='10' fill='lime'/>"
             "<rect y='8' width='10' height='2' fill='black'/></svg>"
             "<svg x='10' y='110' width='80' height='60' viewBox='0 0 20 10' "
             "preserveAspectRatio='none'><circle cx='10' cy='5' r='5' fill='orange'/></svg>"
             "<svg x='110' y='110' width='80' height='80'><rect x='25%' y='50%' width='50%' "
             "height='25%' fill='purple'/><rect x='60' y='60' width='40' height='40' "
             "fill='red'/></svg>"),
         0.01},
        // The root keeps the view box's aspect and centres it.
        {"root view box aligned",
         "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100' "
         "viewBox='0 0 10 10'><rect width='10' height='10' fill='teal'/></svg>",
         0.01},
        {"sibling combinators and ids",
         Svg("<style>#a + rect { fill: blue } #a ~ circle { fill: lime } "
             "g#b > * { fill: orange } rect + rect + circle { stroke: black; stroke-width: 4 } "
             "* { stroke-width: 2 }</style>"
             "<rect id='a' x='10' y='10' width='40' height='40' fill='gray'/>"
             "<rect x='60' y='10' width='40' height='40'/><circle cx='130' cy='30' r='20'/>"
             "<g id='b'><rect x='10' y='110' width='40' height='40' fill='red'/></g>"),
         0.01},
        // A 4 x 2 picture in a box three times as wide as high.
        {"a picture keeps its aspect",
         Svg("<image x='10' y='10' width='180' height='60' xlink:href='data:image/png;base64,"
             "iVBORw0KGgoAAAANSUhEUgAAAAQAAAACCAIAAADwyuo0AAAAEElEQVR4nGM4wcAARwzIHABXmgZBuV9YqwAAAABJRU5ErkJggg=='/>"
             "<image x='10' y='100' width='90' height='90' preserveAspectRatio='xMaxYMax' "
             "xlink:href='data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAQAAAACCAIAAADwyuo0AAAAEElEQVR4nGM4wcAARwzIHABXmgZBuV9YqwAAAABJRU5ErkJggg=='/>"),
         0.01},
        {"scaled dashes", Svg("<g transform='scale(2)'><path d='M10 50 L90 50' stroke='black' "
                              "stroke-width='5' stroke-dasharray='10 5'/></g>"),
         0.01},
    };
    // The array goes in whole and without a count, so a new row is picked up by being listed. temp
    // must already hold any file that a row refers to by name. These rows need none, as their two
    // pictures are embedded in the text as data URIs; a row with a relative href would need its
    // file written to temp before this call, as the shapes test does with its striped picture.
    svg_drawn_rows::ExpectRowsDrawnAsRsvgConvertDrawsThem(temp, rows);
}

}  // namespace svg_drawn_faults
