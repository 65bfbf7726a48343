// Shapes, text, gradients, patterns and use copies read through the whole
// reader: each document's callback stream against its expected trace.
#include <gtest/gtest.h>

#include <string>

#include "importexport/svg/svg_element.h"
#include "importexport/svg/svg_id_table.h"
#include "importexport/svg/svg_limits.h"
#include "importexport/svg/svg_parse_context.h"
#include "importexport/svg/svg_status.h"
#include "support/temp_dir.h"
#include "svg_trace.h"

namespace {

using svg_trace::TraceOfText;
using svg_trace::TracingParser;

const std::string kKindsOpen =
    "<svg xmlns='http://www.w3.org/2000/svg' "
    "xmlns:xlink='http://www.w3.org/1999/xlink'>";
const std::string kKindsRootBegin = "BeginGroup 1 -\nViewport 100% 100%\nTransform identity\n";
const std::string kKindsRootEnd = "EndGroup\n";

// An element's callbacks around its content.
std::string Element(const std::string& id, const std::string& content) {
    return "BeginElement " + id + "\nTransform identity\n" + content + "EndElement\n";
}

// A pattern drawn as a fill: its group stays open, its content comes with
// the pattern transform, and a reference draws the content it refers to.
TEST(SvgElementKinds, PatternsDrawAsAFill) {
    struct Case {
        const char* name;
        std::string body;
        const char* id;
        std::string trace;
    };
    const Case cases[] = {
        {"its content with its transform",
         "<pattern id='p' patternTransform='translate(3)'><rect width='1' height='1'/></pattern>",
         "p",
         "BeginGroup 1 p\nTransform identity\nBeginGroup 1 -\nTransform 1 0 0 1 3 0\n" +
             Element("-", "RenderRect 0px 0px 1px 1px 0px 0px\n") + "EndGroup\n"},
        {"the content of the pattern it refers to",
         "<pattern id='a'><line x2='1'/></pattern>"
         "<pattern id='b' xlink:href='#a' patternTransform='scale(2)'/>",
         "b",
         "BeginGroup 1 b\nTransform identity\nBeginGroup 1 -\nTransform 2 0 0 2 0 0\n" +
             Element("-", "RenderLine 0px 0px 1px 0px\n") + "EndGroup\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TracingParser tracing;
        tracing.ParseText(kKindsOpen + c.body + "</svg>");
        ASSERT_NE(tracing.parser.Context(), nullptr);
        const SVG_ELEMENT* pattern = SvgIdTableLookup(tracing.parser.Context()->idTable, c.id);
        ASSERT_NE(pattern, nullptr);
        tracing.trace.clear();
        qzsvgparser::RenderSvgElement(*pattern, tracing.parser);
        EXPECT_EQ(tracing.trace, c.trace);
    }
}

TEST(SvgElementKinds, TableOfDocuments) {
    struct Case {
        const char* name;
        std::string body;
        std::string trace;
    };
    const Case cases[] = {
        {"circle without r is 100 percent wide", "<circle cx='10' cy='10'/>",
         Element("-", "RenderEllipse 10px 10px 100% 100%\n")},
        {"circle with a negative r keeps its radius unread: nothing drawn",
         "<circle id='c' cx='3' r='-1'/>", Element("-", "")},
        {"circle and ellipse of radius 0 draw nothing", "<circle r='0'/><ellipse rx='4' ry='0'/>",
         Element("-", "") + Element("-", "")},
        {"ellipse", "<ellipse cx='1' cy='2' rx='3mm' ry='4'/>",
         Element("-", "RenderEllipse 1px 2px 3mm 4px\n")},
        {"line defaults", "<line x2='7'/>", Element("-", "RenderLine 0px 0px 7px 0px\n")},
        {"rect with only rx", "<rect width='5' height='6' rx='5'/>",
         Element("-", "RenderRect 0px 0px 5px 6px 5px 5px\n")},
        {"rect with only ry takes its unit too", "<rect x='1' width='5' height='6' ry='3mm'/>",
         Element("-", "RenderRect 1px 0px 5px 6px 3mm 3mm\n")},
        {"polyline cut inside a pair keeps the pairs read", "<polyline points='0,0 10,0 10'/>",
         Element("-", "MoveTo 0 0\nLineTo 10 0\nRenderPath\n")},
        {"polygon closes", "<polygon points='1 1 5 1 5 5'/>",
         Element("-", "MoveTo 1 1\nLineTo 5 1\nLineTo 5 5\nClosePath\nRenderPath\n")},
        {"polyline without points makes nothing", "<polyline/>", ""},
        // Runs without a position of their own go on where the one before
        // ended; a tspan's letters stand in an element of their own.
        {"text runs and tspan positions", "<text x='5' y='9'>A<tspan y='20'>B</tspan>C</text>",
         Element("-", "RenderText 5px 9px [A]\n" + Element("-", "RenderText - 20px [B]\n") +
                          "RenderText - - [C]\n")},
        {"tspan with its own x", "<text x='1' y='2'><tspan x='7mm'>D</tspan></text>",
         Element("-", Element("-", "RenderText 7mm 2px [D]\n"))},
        {"per-letter lists and shifts",
         "<text x='1 2' dy='3'>EF<tspan dx='1em'>GH</tspan></text>",
         Element("-", "ShiftText - 3px\nRenderText 1px 0px [E]\nRenderText 2px - [F]\n" +
                          Element("-", "ShiftText 1em -\nRenderText - - [GH]\n"))},
        {"text keeps only runs: a shape inside it is dropped",
         "<text>E<rect width='1' height='1'/></text>", Element("-", "RenderText 0px 0px [E]\n")},
        {"tspan outside a text is an error", "<tspan>F</tspan><path d='M1 1'/>",
         Element("-", "MoveTo 1 1\nRenderPath\n")},
        {"symbol with a viewBox through use",
         "<defs><symbol id='s' viewBox='0 0 10 10'><path d='M1 1'/></symbol></defs>"
         "<use xlink:href='#s' width='20' height='30'/>",
         "BeginGroup 1 -\nTransform identity\nBeginGroup 1 s\n"
         "Transform identity\nBeginClippedGroup -\nBeginClipPath -\n" +
             Element("-", "RenderRect 0px 0px 20px 30px 0px 0px\n") +
             "EndClipPath\nBeginGroup 1 -\nTransform 2 0 0 2 0 5\n" +
             Element("-", "MoveTo 1 1\nRenderPath\n") +
             "EndGroup\nEndClippedGroup\nEndGroup\nEndGroup\n"},
        {"markers in defs render nothing", "<defs><marker><path d='M1 1'/></marker></defs>", ""},
        // Drawn there, it would leave a group open that swallows what follows.
        {"a pattern met in the tree draws nothing, outside defs too",
         "<pattern id='p'><rect width='1' height='1'/></pattern><g id='after'/>",
         "BeginGroup 1 after\nTransform identity\nEndGroup\n"},
        {"gradients and style elements draw nothing",
         "<linearGradient id='g'><stop offset='0'/></linearGradient><style>.a{fill:red}</style>",
         Element("g", "") + Element("-", "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TraceOfText(kKindsOpen + c.body + "</svg>"),
                  kKindsRootBegin + c.trace + kKindsRootEnd);
    }
}

// The gradient record of the element with the id.
const SVG_GRADIENT* GradientOf(const TracingParser& tracing, const char* id) {
    const SVG_ELEMENT* element = SvgIdTableLookup(tracing.parser.Context()->idTable, id);
    return element != nullptr ? element->gradient.get() : nullptr;
}

TEST(SvgElementKinds, GradientStopsAndInheritance) {
    TracingParser tracing;
    ASSERT_TRUE(tracing.ParseText(
        kKindsOpen +
        "<radialGradient id='r' gradientUnits='userSpaceOnUse' spreadMethod='reflect' "
        "gradientTransform='scale(2)' cx='1' r='4'>"
        "<stop offset='50%' stop-color='#f00' stop-opacity='0.5'/>"
        "<stop offset='1' style='stop-color:blue'/></radialGradient>"
        "<linearGradient id='l' xlink:href='#r' x2='7'/>"
        "<radialGradient id='r2' xlink:href='#r' fx='3'><stop offset='2'/></radialGradient>"
        "<linearGradient id='c' color='#00ff00'><stop stop-color='currentColor'/>"
        "</linearGradient></svg>"));
    const SVG_GRADIENT* radial = GradientOf(tracing, "r");
    ASSERT_NE(radial, nullptr);
    ASSERT_EQ(radial->stops.size(), 2u);
    EXPECT_EQ(radial->stops[0].offset, 0.5);  // a percentage
    EXPECT_EQ(radial->stops[0].color.rgb, 0xff0000u);
    EXPECT_EQ(radial->stops[0].opacity, 0.5);
    EXPECT_EQ(radial->stops[1].color.rgb, 0x0000ffu);
    EXPECT_EQ(radial->lengths[3].value, 1);  // fx copies cx
    EXPECT_EQ(radial->lengths[3].unit, SVG_UNIT_PX);

    // Stops, units, spread and transform from the radial one; still linear,
    // with its own coordinates and their defaults.
    const SVG_GRADIENT* linear = GradientOf(tracing, "l");
    ASSERT_NE(linear, nullptr);
    EXPECT_EQ(linear->kind, SVG_GRADIENT_LINEAR);
    EXPECT_EQ(linear->stops.size(), 2u);
    EXPECT_EQ(linear->units, SVG_UNITS_USER_SPACE);
    EXPECT_EQ(linear->spread, 2);
    EXPECT_EQ(linear->transform.a, 2);
    EXPECT_EQ(svg_trace::FormatSvgLength(&linear->lengths[0]), "0%");
    EXPECT_EQ(svg_trace::FormatSvgLength(&linear->lengths[2]), "7px");

    // Of the same kind, absent coordinates come from the referenced one.
    const SVG_GRADIENT* radial2 = GradientOf(tracing, "r2");
    ASSERT_NE(radial2, nullptr);
    // Its own stop replaces the referenced ones.
    ASSERT_EQ(radial2->stops.size(), 1u);
    EXPECT_EQ(radial2->stops[0].offset, 1);  // held between 0 and 1
    EXPECT_EQ(radial2->lengths[0].value, 1);
    EXPECT_EQ(radial2->lengths[2].value, 4);
    EXPECT_EQ(radial2->lengths[3].value, 3);
    EXPECT_EQ(radial2->lengths[3].orientation, SVG_HORIZONTAL);  // fx
    EXPECT_EQ(radial2->lengths[4].orientation, SVG_VERTICAL);    // fy

    const SVG_GRADIENT* current = GradientOf(tracing, "c");
    ASSERT_NE(current, nullptr);
    ASSERT_EQ(current->stops.size(), 1u);
    EXPECT_EQ(current->stops[0].color.rgb, 0x00ff00u);
    EXPECT_EQ(current->stops[0].color.isCurrentColor, 0);
}

TEST(SvgElementKinds, ShortPointsKeepTheElementWithoutStyleOrId) {
    TracingParser tracing;
    ASSERT_TRUE(
        tracing.ParseText(kKindsOpen + "<polyline id='q' fill='red' points='0,0 10,0 10'/></svg>"));
    EXPECT_EQ(SvgIdTableLookup(tracing.parser.Context()->idTable, "q"), nullptr);
    const SVG_ELEMENT& polyline = *tracing.parser.Context()->root->group->children[0];
    EXPECT_FALSE(polyline.style.Has(SVG_FLAG_FILL));
}

// Each run sends its style callbacks before its text. What a tspan sets
// holds for its own letters only: they stand in an element of their own,
// whose end takes the settings back before the run after it.
TEST(SvgElementKinds, TextRunsSendTheirStyles) {
    const std::string trace = svg_trace::TraceOfTextWithStyles(
        kKindsOpen + "<text x='5' y='9'>A<tspan y='20' fill='red'>B</tspan>C</text></svg>");
    EXPECT_NE(trace.find("Opacity 1\nVisibility 1\nRenderText 5px 9px [A]\nBeginElement -\n"),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find("Fill #ff0000\nOpacity 1\nVisibility 1\nRenderText - 20px [B]\n"
                         "EndElement\nOpacity 1\nVisibility 1\nRenderText - - [C]\nEndElement\n"),
              std::string::npos)
        << trace;
}

TEST(SvgElementKinds, UnknownGradientKeywordEndsItsAttributes) {
    TracingParser tracing;
    ASSERT_TRUE(tracing.ParseText(kKindsOpen +
                                  "<linearGradient id='g' gradientUnits='bogus' x1='5'/></svg>"));
    // The failing element keeps no id.
    EXPECT_EQ(GradientOf(tracing, "g"), nullptr);
}

// Chains of references end however they are built: gradients copy only
// what was read before them, patterns stop at a pattern met before.
TEST(SvgElementKinds, ReferenceCyclesEnd) {
    const std::string documents[] = {
        "<linearGradient id='a' xlink:href='#b'/><linearGradient id='b' xlink:href='#a'/>"
        "<linearGradient id='c' xlink:href='#c'/><rect fill='url(#a)' width='1' height='1'/>",
        "<pattern id='a' xlink:href='#b'><path d='M1 1'/></pattern>"
        "<pattern id='b' xlink:href='#a'><path d='M2 2'/></pattern>",
        "<pattern id='s' xlink:href='#s'/>",
        "<pattern id='o'><pattern id='i' xlink:href='#o'/></pattern>",
        "<mask id='m'><path mask='url(#m)' d='M1 1'/></mask><g mask='url(#m)'/>",
        "<clipPath id='c'><path clip-path='url(#c)' d='M1 1'/></clipPath>"
        "<path clip-path='url(#c)' d='M0 0'/>",
    };
    for (const std::string& body : documents) {
        SCOPED_TRACE(body);
        TracingParser tracing;
        ASSERT_TRUE(tracing.ParseText(kKindsOpen + body + "</svg>"));
        EXPECT_EQ(tracing.parser.ReadStatus(), SVG_OK);
        EXPECT_TRUE(tracing.trace.ends_with("EndGroup\n"));
    }
}

TEST(SvgElementKinds, MaskInsideItselfRendersItsContentOnce) {
    const std::string trace =
        TraceOfText(kKindsOpen +
                    "<mask id='m'><path mask='url(#m)' d='M1 1'/></mask><g mask='url(#m)'/></svg>");
    EXPECT_EQ(trace, kKindsRootBegin +
                         "Transform identity\nBeginMaskedGroup -\nBeginGroup 1 -\nBeginMask m\n"
                         "Transform identity\nBeginMaskedGroup -\nBeginMask m\nEndMask\n"
                         "BeginElement -\nMoveTo 1 1\nRenderPath\nEndElement\nEndMaskedGroup\n"
                         "EndMask\nEndGroup\nEndMaskedGroup\n" +
                         kKindsRootEnd);
}

// Masks that refer twice each to the next multiply their content at every
// level; the render pass stops at its limit instead of running for ever.
TEST(SvgElementKinds, NestedReferencesAreBounded) {
    std::string body = "<mask id='m0'><path d='M1 1'/></mask>";
    for (int i = 1; i <= 40; ++i) {
        const std::string previous = "m" + std::to_string(i - 1);
        body += "<mask id='m" + std::to_string(i) + "'><g mask='url(#" + previous +
                ")'/><g mask='url(#" + previous + ")'/></mask>";
    }
    body += "<g mask='url(#m40)'/>";
    const std::string text = kKindsOpen + body + "</svg>";
    struct Counts {
        long masks = 0;
        int rootGroupsClosed = 0;
    } counts;
    qzsvgparser::CQZ_SvgParser parser;
    parser.ClientData = &counts;
    parser.callbacks.BeginMask = [](void* c, const char*) {
        ++static_cast<Counts*>(c)->masks;
        return 0;
    };
    ASSERT_TRUE(parser.SvgParserParseMemory(text.data(), static_cast<int>(text.size())));
    EXPECT_GT(counts.masks, 1000);
    // Past the limit every pending reference returns at once.
    EXPECT_LE(parser.renderedElements, kSvgMaxRenderedElements + 1000);
}

// A use of an element read later copies it from the second reading of the
// file, whose clip paths its style refers to: they live as long as the copy.
TEST(SvgElementKinds, ForwardUseKeepsWhatItsStyleRefersTo) {
    testing_support::TempDir folder;
    const auto file = folder.write(
        "forward.svg", kKindsOpen +
                           "<clipPath id='c'><rect width='1' height='1'/></clipPath>"
                           "<use xlink:href='#later'/><g id='later' clip-path='url(#c)'/></svg>");
    TracingParser tracing;
    ASSERT_TRUE(tracing.ParseFile(file.string()));
    std::size_t clips = 0;
    for (std::size_t at = tracing.trace.find("BeginClipPath c\nBeginElement -\nTransform identity\n"
                                             "RenderRect");
         at != std::string::npos; at = tracing.trace.find("BeginClipPath c", at + 1)) {
        ++clips;
    }
    EXPECT_EQ(clips, 2u) << tracing.trace;  // the copy and the original
}

TEST(SvgElementKinds, UseCopiesPatternsAndImagesWithoutPixels) {
    TracingParser tracing;
    ASSERT_TRUE(tracing.ParseText(kKindsOpen +
                                  "<g id='g'><pattern id='p'><rect width='2' height='2'/></pattern>"
                                  "<image id='i' width='3' height='4' xlink:href='x.png'/>"
                                  "<text x='1'>T</text></g><use xlink:href='#g'/></svg>"));
    const SVG_ELEMENT* root = tracing.parser.Context()->root.get();
    ASSERT_EQ(root->group->children.size(), 2u);
    const SVG_ELEMENT& use = *root->group->children[1];
    ASSERT_EQ(use.group->children.size(), 1u);
    const SVG_ELEMENT& copy = *use.group->children[0];
    ASSERT_EQ(copy.group->children.size(), 3u);
    const SVG_ELEMENT& pattern = *copy.group->children[0];
    ASSERT_TRUE(pattern.pattern && pattern.pattern->content);
    EXPECT_EQ(pattern.pattern->content->group->children.size(), 1u);
    EXPECT_EQ(copy.group->children[1]->image->reference, "x.png");
    EXPECT_TRUE(copy.group->children[1]->image->pixels.empty());
    // A copied text has its position but no runs.
    EXPECT_EQ(copy.group->children[2]->text->x.value, 1);
    EXPECT_TRUE(copy.group->children[2]->text->runs.empty());
}

}  // namespace
