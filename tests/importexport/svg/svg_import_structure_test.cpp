// Small drawings of the document's structure (switch, markers, group
// opacity, masks) the test writes, imported and drawn by the PNG export
// beside rsvg-convert's picture of the same file.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "importexport/svg/svg_conditions.h"
#include "importexport/svg/svg_marker_vertices.h"
#include "importexport/svg/svg_path.h"
#include "svg_drawn_rows.h"
#include "tests/importexport/installed_fonts_test.h"

namespace svg_structure {

using svg_drawn_rows::Svg;

class SvgImportStructure : public image_test::InstalledFontsTest {};

TEST_F(SvgImportStructure, DrawAsRsvgConvertDrawsThem) {
    if (!svg_drawn_rows::HaveRsvgConvert())
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    const svg_drawn_rows::DRAWN_ROW rows[] = {
        // Only the first child whose conditions pass is drawn, with the
        // switch's own transform.
        {"switch of extensions and features",
         Svg("<switch><rect requiredExtensions='http://example.org/bogus' width='100' "
             "height='100' fill='red'/><rect requiredFeatures='http://www.w3.org/TR/SVG11/"
             "feature#SVGDOM' width='100' height='100' fill='orange'/><rect "
             "requiredFeatures='http://www.w3.org/TR/SVG11/feature#Shape' width='100' "
             "height='100' fill='lime'/><rect width='100' height='100' fill='blue'/></switch>"
             "<switch transform='translate(100 100)'><g><circle cx='50' cy='50' r='40' "
             "fill='navy'/></g><rect width='100' height='100' fill='red'/></switch>"),
         0.01},
        // The user's language is read alike by both; a made-up one never matches.
        {"switch of languages",
         Svg("<switch><rect systemLanguage='x-none' width='200' height='100' fill='red'/>"
             "<rect systemLanguage='tr, en, de, fr' width='200' height='100' fill='teal'/>"
             "<rect width='200' height='100' fill='purple'/></switch>"),
         0.01},
        // Markers on every kind of vertex: turned along lines, curves and
        // arcs, scaled by the stroke width, their view box mapped, the
        // reference point on the vertex, clipped to their viewport.
        {"markers along a path",
         Svg("<marker id='a' viewBox='0 0 10 10' refX='2' refY='5' markerWidth='4' "
             "markerHeight='4' orient='auto'><path d='M0 0 L10 5 L0 10 Z' fill='navy'/>"
             "</marker><marker id='d' markerWidth='16' markerHeight='16' refX='8' refY='8' "
             "markerUnits='userSpaceOnUse'><circle cx='8' cy='8' r='12' fill='red'/></marker>"
             "<path d='M20 30 L100 30 Q160 30 160 90 C160 140 60 120 60 170 A30 40 0 0 1 "
             "120 180' fill='none' stroke='gray' stroke-width='5' marker-start='url(#d)' "
             "marker-mid='url(#a)' marker-end='url(#a)'/>"),
         0.01},
        {"markers of a closed path and a line, inherited",
         Svg("<marker id='s' viewBox='-5 -5 10 10' markerWidth='6' markerHeight='6' "
             "orient='auto'><rect x='-5' y='-2' width='10' height='4' fill='green'/></marker>"
             "<g marker-start='url(#s)' marker-mid='url(#s)' marker-end='url(#s)' "
             "stroke='black' stroke-width='4'><path d='M30 30 L170 30 L100 150 Z' fill='none'/>"
             "<line x1='20' y1='180' x2='180' y2='170' marker-mid='none'/></g>"),
         0.01},
        // Its content takes the styles of the marker's own parents.
        {"marker content inherits from the marker's parents",
         Svg("<g fill='orange' stroke='blue' stroke-width='1'><marker id='k' "
             "markerWidth='20' markerHeight='20' refX='10' refY='10' "
             "markerUnits='userSpaceOnUse'><circle cx='10' cy='10' r='8'/></marker></g>"
             "<g fill='red' stroke='purple'><path d='M30 100 L100 100 L170 100' "
             "marker-mid='url(#k)' marker-start='url(#k)'/></g>"),
         0.01},
        // "inherit" leaves the property to the parent's value.
        {"inherit",
         Svg("<g fill='lime' stroke='navy' stroke-width='8' stroke-dasharray='10 5' "
             "stroke-linecap='round' fill-rule='evenodd'><rect x='10' y='10' width='80' "
             "height='80' fill='inherit' stroke='inherit'/><path d='M110 20 L190 20 L190 90' "
             "fill='none' stroke-width='inherit' stroke-dasharray='inherit' "
             "stroke-linecap='inherit' stroke='green'/><polygon points='60,110 100,190 20,140 "
             "100,140 20,190' fill-rule='inherit' stroke='none'/><rect x='120' y='120' "
             "width='60' height='60' style='fill: inherit; stroke: inherit'/></g>"),
         0.01},
        // The color property in force, the group's or the element's own.
        {"currentColor",
         Svg("<g color='lime'><rect x='10' y='10' width='80' height='80' fill='currentColor'/>"
             "<rect x='110' y='10' width='80' height='80' color='navy' fill='currentColor' "
             "stroke='orange' stroke-width='10'/><g color='purple'><circle cx='50' cy='150' "
             "r='35' fill='none' stroke='currentColor' stroke-width='12'/></g></g>"),
         0.01},
        // Strokes of a mask count, in the units of its content.
        {"stroked mask content",
         Svg("<mask id='u' maskUnits='userSpaceOnUse' x='0' y='0' width='200' height='200'>"
             "<circle cx='50' cy='50' r='30' fill='#444' stroke='white' stroke-width='16'/>"
             "</mask><rect width='100' height='100' fill='navy' mask='url(#u)'/>"
             "<mask id='b' maskContentUnits='objectBoundingBox'><circle cx='0.5' cy='0.5' "
             "r='0.25' fill='#444' stroke='white' stroke-width='0.2'/></mask><rect x='100' "
             "y='100' width='100' height='100' fill='green' mask='url(#b)'/>"),
         0.01},
        // A data URL without a media type: the bytes say PNG.
        {"picture of no media type",
         Svg("<image x='10' y='10' width='180' height='90' preserveAspectRatio='none' "
             "xlink:href='data:;base64,iVBORw0KGgoAAAANSUhEUgAAAAQAAAACCAIAAADwyuo0AAAAEElEQVR4"
             "nGM4wcAARwzIHABXmgZBuV9YqwAAAABJRU5ErkJggg=='/>"),
         0.01},
    };
    svg_drawn_rows::ExpectRowsDrawnAsRsvgConvertDrawsThem(temp, rows);
}

TEST(SvgConditions, LanguageListsMatchTheLanguageOrATagItBegins) {
    struct Row {
        const char* list;
        const char* language;
        bool matches;
    };
    const Row rows[] = {
        {"en", "en", true},       {"en-US", "en", true},    {"fr, en-GB", "en", true},
        {" de ,tr ", "tr", true}, {"EN", "en", true},       {"eng", "en", false},
        {"fr", "en", false},      {"en", "", false},        {"", "en", false},
        {"x-en", "en", false},    {"en-US", "en-US", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.list) + " / " + row.language);
        EXPECT_EQ(SvgLanguageListMatches(row.list, row.language), row.matches);
    }
}

TEST(SvgConditions, FeaturesAndExtensionsDecideAsTheReaderCan) {
    struct Row {
        const char* name;
        const char* value;
        bool passes;
    };
    const Row rows[] = {
        {"requiredFeatures", "http://www.w3.org/TR/SVG11/feature#Shape", true},
        {"requiredFeatures",
         "http://www.w3.org/TR/SVG11/feature#Shape http://www.w3.org/TR/SVG11/feature#Gradient",
         true},
        {"requiredFeatures",
         "http://www.w3.org/TR/SVG11/feature#Shape http://www.w3.org/TR/SVG11/feature#SVGDOM",
         false},
        {"requiredFeatures", "http://example.org/feature#Shape", false},
        {"requiredFeatures", "", false},
        {"requiredExtensions", "http://example.org/bogus", false},
        {"requiredExtensions", "", false},
        {"systemLanguage", "x-none", false},
        {"fill", "red", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + "=" + row.value);
        const char* attributes[] = {row.name, row.value, nullptr};
        EXPECT_EQ(SvgConditionsPass(attributes), row.passes);
    }
}

// The vertices of a path data text, each as "x,y in/out" in degrees ("-"
// for a direction there is not).
std::string VerticesOf(const char* data) {
    SVG_PATH path;
    ParseSvgPathData(path, data);
    std::string text;
    const auto degrees = [](bool has, double radians) {
        if (!has) return std::string("-");
        return std::to_string(static_cast<int>(std::lround(radians * 180 / 3.14159265358979)));
    };
    for (const SVG_MARKER_VERTEX& v : SvgMarkerVertices(path)) {
        text += std::to_string(static_cast<int>(std::lround(v.x))) + "," +
                std::to_string(static_cast<int>(std::lround(v.y))) + " " + degrees(v.hasIn, v.in) +
                "/" + degrees(v.hasOut, v.out) + " ";
    }
    return text;
}

TEST(SvgMarkerVertices, DirectionsAtEveryKindOfVertex) {
    struct Row {
        const char* data;
        const char* vertices;
    };
    const Row rows[] = {
        {"M0 0 L10 0 L10 10", "0,0 -/0 10,0 0/90 10,10 90/- "},
        // A control point on its end: the direction comes from the next one.
        {"M0 0 C0 0 0 0 10 10", "0,0 -/45 10,10 45/- "},
        {"M0 0 C10 10 10 10 10 10", "0,0 -/45 10,10 45/- "},
        {"M0 0 Q10 0 10 10", "0,0 -/0 10,10 90/- "},
        // A half circle clockwise on the screen, and the other way.
        {"M0 0 A5 5 0 0 1 10 0", "0,0 -/-90 10,0 90/- "},
        {"M0 0 A5 5 0 0 0 10 0", "0,0 -/90 10,0 -90/- "},
        {"M0 0 A0 5 0 0 0 10 0", "0,0 -/0 10,0 0/- "},
        // The closing vertex leaves as the subpath began; its start arrives
        // as it closes.
        {"M0 0 L10 0 L10 10 Z", "0,0 -135/0 10,0 0/90 10,10 90/-135 0,0 -135/0 "},
        {"M0 0 L10 0 M20 0 L20 10", "0,0 -/0 10,0 0/- 20,0 -/90 20,10 90/- "},
        // A segment of no length keeps the way it came.
        {"M0 0 L10 0 L10 0", "0,0 -/0 10,0 0/- 10,0 0/- "},
        {"M5 5", "5,5 -/- "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.data);
        EXPECT_EQ(VerticesOf(row.data), row.vertices);
    }
}

TEST(SvgMarkerVertices, AutoAngleHalvesTheTurn) {
    struct Row {
        SVG_MARKER_VERTEX vertex;
        double degrees;
    };
    const double quarter = 3.14159265358979 / 2;
    const Row rows[] = {
        {{0, 0, true, true, 0, quarter}, 45},
        {{0, 0, true, true, quarter * 1.5, -quarter * 1.5}, -180},
        {{0, 0, true, false, quarter, 0}, 90},
        {{0, 0, false, true, 0, -quarter}, -90},
        {{0, 0, false, false, 1, 1}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.degrees);
        EXPECT_NEAR(SvgMarkerAutoAngle(row.vertex) * 180 / 3.14159265358979, row.degrees, 1e-9);
    }
}

}  // namespace svg_structure
