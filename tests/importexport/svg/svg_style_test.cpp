// Colours, paints, style attributes against presentation attributes, the two
// kinds of style sheet, and the style callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "importexport/svg/svg_color.h"
#include "importexport/svg/svg_element.h"
#include "importexport/svg/svg_limits.h"
#include "importexport/svg/svg_parse_context.h"
#include "importexport/svg/svg_status.h"
#include "importexport/svg/svg_style_properties.h"
#include "importexport/svg/svg_style_sheet.h"
#include "svg_trace.h"

namespace {

using svg_trace::TraceOfTextWithStyles;
using svg_trace::TracingParser;

// Leaves the svg element open: each text built on this must add its own "</svg>". The attributes
// are in single quotes, which XML takes as well as double ones, so the C++ string needs no
// escapes.
const std::string kStyleOpen =
    "<svg xmlns='http://www.w3.org/2000/svg' "
    "xmlns:xlink='http://www.w3.org/1999/xlink'>";

TEST(SvgStyle, Colours) {
    struct Case {
        const char* text;
        int status;
        std::uint32_t rgb;
    };
    // How the less plain rows come out: "#1234" drops its fourth digit and doubles the others,
    // giving 11 22 33; "#12345678" drops its last two digits; 50% is 127.5, cut to 127 (7f). In
    // "rgb( 300 ,-4,7" the numbers are clamped to 255, 0 and 7, and the missing closing bracket is
    // accepted. An unknown name is no error: it reads as black with SVG_OK, while a bad rgb() list
    // reports SVG_PARSE_ERROR.
    const Case cases[] = {
        {"#f00", SVG_OK, 0xff0000},
        {"#ff0000", SVG_OK, 0xff0000},
        {"#12345678", SVG_OK, 0x123456},
        {"#ff", SVG_OK, 0x000000},
        {"#g0z", SVG_OK, 0x000000},  // not hexadecimal: 0
        {"#1234", SVG_OK, 0x112233},
        {"rgb(100%, 50%, 0)", SVG_OK, 0xfe7f00},  // 100 x 2.55 truncates to 254
        {"  rgb( 300 ,-4,7", SVG_OK, 0xff0007},
        {"rgb(1,x,3)", SVG_PARSE_ERROR, 0xabcdef},
        {"rgba(1,2,3,0.5)", SVG_PARSE_ERROR, 0xabcdef},
        {"BLUE", SVG_OK, 0x0000ff},
        {"LightGoldenRodYellow", SVG_OK, 0xfafad2},
        {"bleu", SVG_OK, 0x000000},
        {"red ", SVG_OK, 0x000000},  // the trailing space is kept, so no keyword
        {"", SVG_OK, 0x000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SVG_COLOR color;
        // A start value that no successful row expects. The rows with SVG_PARSE_ERROR expect it
        // back, which shows that a failed parse leaves the colour alone, while a row read as black
        // must really have written 0.
        color.rgb = 0xabcdef;
        EXPECT_EQ(ParseSvgColor(color, c.text), c.status);
        EXPECT_EQ(color.rgb, c.rgb);
        EXPECT_EQ(color.isCurrentColor, 0);
    }
    // The keyword only raises the flag. The rgb stays as it was, so the flag has to be looked at
    // before rgb is taken for the colour.
    SVG_COLOR current;
    current.rgb = 0x123456;
    EXPECT_EQ(ParseSvgColor(current, "currentColor"), SVG_OK);
    EXPECT_EQ(current.isCurrentColor, 1);
    EXPECT_EQ(current.rgb, 0x123456u);
}

// Runs each value through the whole reader as a presentation attribute and checks the callback it
// ends in, so parsing, unit handling and the passing on to the client are covered together.
TEST(SvgStyle, PropertyValues) {
    struct Case {
        const char* name;
        const char* value;
        const char* expected;  // the traced callback
    };
    // A dash list with an odd count is repeated to make it even: 5,3,2 becomes six numbers. "5px
    // 3px" stops at the first unit with only the 5 read, and that single number is doubled to 5 5.
    // Numeric weights are held between 100 and 900: 50 rises to 100, and -5, huge when compared as
    // unsigned, falls to 900. A word that is no weight ends at 100, and 650.7 loses its fraction.
    const Case cases[] = {
        {"stroke-dasharray", "5,3,2", "DashArray 5 3 2 5 3 2"},
        {"stroke-dasharray", "5px 3px", "DashArray 5 5"},  // a unit ends the list
        {"stroke-dasharray", "none", "DashArray"},
        {"font-weight", "bold", "FontWeight 700"},
        {"font-weight", "lighter", "FontWeight lighter"},  // steps from the parent's weight
        {"font-weight", "bolder", "FontWeight bolder"},
        {"font-weight", "-5", "FontWeight 900"},  // compared as unsigned
        {"font-weight", "50", "FontWeight 100"},
        {"font-weight", "650.7", "FontWeight 650"},
        {"font-weight", "heavy", "FontWeight 100"},
        {"opacity", "50%", "Opacity 0.5"},
        {"opacity", "2", "Opacity 2"},  // not clamped
        {"fill-opacity", ".25", "FillOpacity 0.25"},
        {"fill", "none", "Fill none"},
        {"stroke", "currentColor", "Stroke currentColor"},
        {"stroke-width", "2mm", "StrokeWidth 2mm"},
        {"font-size", "12pt", "FontSize 12pt"},
        {"font-size", "150%", "FontSize 150%"},
        {"font-size", "larger", "FontSize 1.2em"},
        {"font-size", "medium", "FontSize 16px"},
        {"font-size", "xx-large", "FontSize 32px"},
        {"font-family", "'Open Sans', serif", "FontFamily ['Open Sans', serif]"},
        {"stroke-linejoin", "bevel", "LineJoin 0"},
        {"stroke-linecap", "square", "LineCap 2"},
        {"stroke-miterlimit", "7", "MiterLimit 7"},
        {"text-anchor", "middle", "TextAnchor 1"},
        {"baseline-shift", "-70%", "BaselineShift -0.7em"},  // of the font size
        {"baseline-shift", "super", "BaselineShift 0.4em"},
        {"baseline-shift", "baseline", "BaselineShift 0px"},
        {"fill-rule", "evenodd", "FillRule 1"},
        {"font-style", "oblique", "FontStyle 2"},
        {"visibility", "hidden", "Visibility 0"},
        {"color", "#0a0b0c", "Color #0a0b0c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.value);
        // The value goes in double quotes, unlike the other attributes, because the font-family
        // row has apostrophes of its own that would end a single-quoted attribute.
        const std::string trace = TraceOfTextWithStyles(kStyleOpen + "<g><path " + c.name + "=\"" +
                                                        c.value + "\" d='M0 0'/></g></svg>");
        // An element without an id is traced as "-", and one without a transform still gets its
        // Transform line, as identity.
        EXPECT_NE(trace.find(std::string("BeginElement -\nTransform identity\n") + ""),
                  std::string::npos);
        const std::size_t element = trace.find("BeginElement");
        ASSERT_NE(element, std::string::npos);
        // The search starts at the element, so callbacks of the root or the group before it don't
        // count. The newline closes the expected text: without it "Opacity 2" would also accept
        // "Opacity 25", and the bare "DashArray" of "none" would accept a list with numbers.
        EXPECT_NE(trace.find(std::string(c.expected) + "\n", element), std::string::npos)
            << trace.substr(element);
    }
}

// "inherit" sets nothing on the element, as attribute or declaration: the
// client keeps the parent's value, and the element's other properties are
// still read.
TEST(SvgStyle, InheritLeavesThePropertyToTheParent) {
    // The space after a name keeps "Fill " from finding the FillOpacity line that each of these
    // elements has, and "Stroke " from finding StrokeWidth. DashArray goes without the space
    // because an empty list is traced as the bare word.
    const struct {
        const char* name;
        const char* callback;  // never called for the element
    } cases[] = {
        {"fill", "Fill "},
        {"stroke", "Stroke "},
        {"stroke-width", "StrokeWidth "},
        {"stroke-dasharray", "DashArray"},
        {"stroke-linecap", "LineCap "},
        {"fill-rule", "FillRule "},
        {"font-size", "FontSize "},
        {"color", "Color "},
    };
    for (const auto& c : cases) {
        for (const bool declared : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (declared ? " declared" : " attribute"));
            // Both ways of writing a property are tried, since a style declaration and a
            // presentation attribute reach the element by different syntax and must treat the
            // keyword alike.
            const std::string property = declared
                                             ? std::string("style='") + c.name + ": inherit'"
                                             : std::string(c.name) + "='inherit'";
            const std::string trace = TraceOfTextWithStyles(
                kStyleOpen + "<g><path " + property + " fill-opacity='0.5' d='M0 0'/></g></svg>");
            const std::size_t element = trace.find("BeginElement");
            ASSERT_NE(element, std::string::npos);
            const std::size_t end = trace.find("EndElement", element);
            // Cuts out the lines of this element alone. The root has defaults for several of these
            // properties, and their callbacks must not be taken for the path's.
            const std::string own = trace.substr(element, end - element);
            // The newline in front ties the name to the start of a trace line, so a longer
            // callback name that ends in the same word is not mistaken for it.
            EXPECT_EQ(own.find(std::string("\n") + c.callback), std::string::npos) << own;
            // Without this check the test would also pass for an element whose attributes were not
            // read at all.
            EXPECT_NE(own.find("FillOpacity 0.5\n"), std::string::npos) << own;
        }
    }
}

// The style of the element with the id, as read (render-time rules aside).
const SVG_STYLE* StyleOf(const TracingParser& tracing, const char* id) {
    // Goes through the id table of the parser's context, so an element that lost its id in reading
    // gives null even though it is still in the tree. The result points into the parsed element:
    // keep the TracingParser alive while using it.
    const SVG_ELEMENT* element = SvgIdTableLookup(tracing.parser.Context()->idTable, id);
    return element != nullptr ? &element->style : nullptr;
}

TEST(SvgStyle, StyleAttributeClassesAndPresentationAttributes) {
    // One file holds a shape for each rule, with the ids a to f in document order. The lookup of d
    // further down counts on that order, so a new shape belongs at the end.
    TracingParser tracing;
    ASSERT_TRUE(tracing.ParseText(
        kStyleOpen +
        "<path id='a' style='fill:red;stroke:blue' fill='green' d='M0 0'/>"
        "<path id='b' style='fill: red ;stroke-width:3' d='M0 0'/>"
        "<path id='c' style='stroke-width:3;fill:#00f' d='M0 0'/>"
        "<rect id='d' fill-rule='sideways' stroke='red' fill='blue'/>"
        "<path id='e' type='text/css' fill='red' d='M0 0'/>"
        "<path id='f' style='fill:nonsense(;opacity:0.5;bogus:1;;' d='M0 0'/></svg>"));
    const SVG_STYLE* a = StyleOf(tracing, "a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->fill.color.rgb, 0xff0000u);  // the style attribute wins
    EXPECT_EQ(a->stroke.color.rgb, 0x0000ffu);
    const SVG_STYLE* b = StyleOf(tracing, "b");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->Has(SVG_FLAG_FILL));
    EXPECT_EQ(b->fill.color.rgb, 0xff0000u);  // spaces around a value are no part of it
    EXPECT_EQ(b->strokeWidth.value, 3);
    const SVG_STYLE* c = StyleOf(tracing, "c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->fill.color.rgb, 0x0000ffu);
    // A bad presentation attribute stops the later ones and costs a shape
    // its id.
    EXPECT_EQ(StyleOf(tracing, "d"), nullptr);
    // d can't be found by its id, so it is reached through the tree: the root's fourth child, at
    // index 3 after a, b and c.
    const SVG_ELEMENT* root = tracing.parser.Context()->root.get();
    const SVG_STYLE& d = root->group->children[3]->style;
    EXPECT_TRUE(d.Has(SVG_FLAG_FILL));     // before fill-rule in table order
    EXPECT_FALSE(d.Has(SVG_FLAG_STROKE));  // after it
    const SVG_STYLE* e = StyleOf(tracing, "e");
    ASSERT_NE(e, nullptr);
    // The attribute type='text/css' keeps the fill of this path from being set, though the element
    // is still read and keeps its id.
    EXPECT_FALSE(e->Has(SVG_FLAG_FILL));
    const SVG_STYLE* f = StyleOf(tracing, "f");
    ASSERT_NE(f, nullptr);
    // Declarations are more forgiving than presentation attributes: the broken fill before opacity
    // and the unknown property after it neither stop the rest nor cost the path its id.
    EXPECT_EQ(f->opacity, 0.5);
}

TEST(SvgStyle, RootDefaults) {
    TracingParser tracing;
    // The root has no attributes here, so whatever its style holds is a default set by the reader.
    ASSERT_TRUE(tracing.ParseText("<svg><g/></svg>"));
    const SVG_ELEMENT* root = tracing.parser.Context()->root.get();
    ASSERT_NE(root, nullptr);
    const SVG_STYLE& style = root->style;
    // stop-color has a field of its own: the root's color stays black.
    EXPECT_EQ(style.color.rgb, 0u);
    EXPECT_TRUE(style.Has(SVG_FLAG_STOP_COLOR));
    EXPECT_EQ(style.stopColor.rgb, 0u);
    EXPECT_EQ(style.opacity, 1.0);
    EXPECT_EQ(style.stopOpacity, 1.0);
    EXPECT_EQ(style.fill.kind, SVG_PAINT_COLOR);
    EXPECT_EQ(style.fill.color.rgb, 0u);
    EXPECT_EQ(style.stroke.kind, SVG_PAINT_NONE);
    EXPECT_EQ(style.fontFamily, "sans-serif");
    EXPECT_EQ(style.fontWeight, 400);
    EXPECT_EQ(style.lineJoin, 1);
    // The width has a default although the stroke paint is none, so an element that only names a
    // stroke colour has a width to fall back on. A clip path has no default, and its flag stays
    // clear.
    EXPECT_TRUE(style.Has(SVG_FLAG_STROKE_WIDTH));
    EXPECT_FALSE(style.Has(SVG_FLAG_CLIP_PATH));
    // Nothing is inherited inside the reader.
    EXPECT_FALSE(root->group->children[0]->style.Has(SVG_FLAG_FILL));
}

TEST(SvgStyle, StyleSheets) {
    struct Case {
        const char* name;
        std::string body;
        const char* id;
        bool filled;  // the element's fill is red in the render pass
    };
    // Where two classes or sheets are involved, the other rule sets a stroke: red then shows that
    // the second rule arrived as well as the first. Rows that give a style attribute or class a
    // blue fill test which of two fills wins. The rows with the sheet after the element depend on
    // classes being looked up at rendering, not while the element is read.
    const Case cases[] = {
        {"text sheet read after the element still reaches it",
         "<path id='p' class='a' d='M0 0'/><style>.a { fill:red}</style>", "p", true},
        {"spaces around a value in a sheet are no part of it",
         "<style>.a { fill:red }</style><path id='p' class='a' d='M0 0'/>", "p", true},
        {"CDATA sheet read after the element reaches it too",
         "<path id='p' class='a' d='M0 0'/><style><![CDATA[.a{fill:red}]]></style>", "p", true},
        {"a style attribute read before the sheet still overrides the class",
         "<path id='p' class='a' style='fill:blue' d='M0 0'/><style>.a{fill:red}</style>", "p",
         false},
        {"CDATA sheet: '.a, .b' gives the keys 'a,' and 'b' (b)",
         "<style><![CDATA[.a, .b {fill:red}]]></style><path id='p' class='b' d='M0 0'/>", "p",
         true},
        {"CDATA sheet: '.a, .b' gives the keys 'a,' and 'b' (a)",
         "<style><![CDATA[.a, .b {fill:red}]]></style><path id='p' class='a' d='M0 0'/>", "p",
         false},
        {"CDATA sheet: a class list matches every class",
         "<style><![CDATA[.x{stroke:blue} .y{fill:red}]]></style>"
         "<path id='p' class='x y' d='M0 0'/>",
         "p", true},
        {"text sheet: a class list matches every class",
         "<style>.x{stroke:blue} .y{fill:red}</style><path id='p' class='x y' d='M0 0'/>", "p",
         true},
        {"text sheet read after the element: a class list matches every class",
         "<path id='p' class='x y' d='M0 0'/><style>.x{stroke:blue} .y{fill:red}</style>", "p",
         true},
        {"text sheet: selector lists and comments",
         "<style>/* .y{fill:blue} */ rect { fill:blue } .q,.y{fill:red}</style>"
         "<path id='p' class='y' d='M0 0'/>",
         "p", true},
        {"text sheet: a class after an id and a space is no rule of the class",
         "<style>#x .y{fill:red}</style><path id='p' class='y' d='M0 0'/>", "p", false},
        {"text sheet: a dot in another rule's block starts no class rule",
         "<style>rect { opacity: .5 } .y{fill:red}</style><path id='p' class='y' d='M0 0'/>",
         "p", true},
        {"text sheet: a class of a selector list after a type",
         "<style>rect, .y{fill:red}</style><path id='p' class='y' d='M0 0'/>", "p", true},
        {"text sheet: rules of one class add up",
         "<style>.y{stroke:blue;}.y{fill:red}</style><path id='p' class='y' d='M0 0'/>", "p", true},
        {"style of another type is not read",
         "<style type='text/xsl'>.y{fill:red}</style><path id='p' class='y' d='M0 0'/>", "p",
         false},
        {"a style attribute keeps the class",
         "<style><![CDATA[.y{fill:red}]]></style><path id='p' class='y' style='stroke:red' "
         "d='M0 0'/>",
         "p", true},
        {"a style attribute overrides the class",
         "<style><![CDATA[.y{fill:red}]]></style><path id='p' class='y' style='fill:blue' "
         "d='M0 0'/>",
         "p", false},
        {"both sheets reach the element",
         "<style>.x{fill:red}</style><style><![CDATA[.y{stroke:blue}]]></style>"
         "<path id='p' class='x y' d='M0 0'/>",
         "p", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string trace = TraceOfTextWithStyles(kStyleOpen + c.body + "</svg>");
        // The id with its newline must match in full, and the element has to be in the trace for
        // the false rows too, so a shape that was dropped can't pass as one that is merely not
        // red.
        const std::size_t element = trace.find(std::string("BeginElement ") + c.id + "\n");
        ASSERT_NE(element, std::string::npos) << trace;
        const std::size_t end = trace.find("EndElement", element);
        const std::string own = trace.substr(element, end - element);
        // Compares found with expected in both directions: a false row fails if the red fill turns
        // up.
        EXPECT_EQ(own.find("Fill #ff0000\n") != std::string::npos, c.filled) << own;
    }
}

TEST(SvgStyle, TextSheetKeysAndDeclarations) {
    SVG_STYLE_SHEET sheet;
    // Covers uneven spacing, two classes in one selector with a tab between them, an id rule and
    // an empty block.
    sheet.buffer = ".a { fill : red ; stroke: blue }\n .b\t.c{x:1} #id{y:2} .d {}";
    ParseSvgTextStyleSheet(sheet);
    // The expected texts are exact down to the blanks. Some blanks stay in the stored
    // declarations, such as the one after "blue"; they are dropped only when the value is read, as
    // the rows with spaces in StyleSheets show.
    EXPECT_EQ(LookupSvgStyleRule(sheet, "a"), "fill : red ;stroke:blue ");
    EXPECT_EQ(LookupSvgStyleRule(sheet, "b.c"), "x:1");
    // An id rule makes no class key. The missing key and the empty block of ".d" both compare
    // equal to empty text, so this lookup does not tell them apart.
    EXPECT_EQ(LookupSvgStyleRule(sheet, "id"), "");
    EXPECT_EQ(LookupSvgStyleRule(sheet, "d"), "");
    // Parsing uses up the buffer, and the rules live on only under their keys.
    EXPECT_TRUE(sheet.buffer.empty());

    SVG_STYLE_SHEET cdata;
    cdata.buffer = ".a, .b { fill:red } .u{background:url(data:x;base64,\\/*x) }.v{w:1}";
    ParseSvgCdataStyleSheet(cdata);
    // This parser splits selectors at blanks only, so the comma stays in the key "a,", and the
    // blanks just inside the braces stay in the declarations.
    EXPECT_EQ(LookupSvgStyleRule(cdata, "a,"), " fill:red ");
    EXPECT_EQ(LookupSvgStyleRule(cdata, "b"), " fill:red ");
    // After a backslash in Base64 data, "/*" starts no comment.
    EXPECT_EQ(LookupSvgStyleRule(cdata, "v"), "w:1");
    // Extra blanks between class names are skipped, and a ";" is put after each rule's text.
    // Without it " fill:red " and "w:1" would run together into one value. The expected text is a
    // std::string so that characters are compared and not addresses.
    EXPECT_EQ(ResolveSvgClassList(cdata, " b  v "), std::string(" fill:red ;w:1;"));
    // A list in which no class has a rule gives null and not empty text, so callers have to check
    // before reading it.
    EXPECT_EQ(ResolveSvgClassList(cdata, "zz"), nullptr);
}

// A reference to an element further down is looked up once the file is
// read; one to an element of the wrong kind is still refused.
TEST(SvgStyle, ReferencesReachTargetsBeforeAndAfterThem) {
    TracingParser tracing;
    // "early" stands before its users and "late" after them. The path a also names red as a
    // fallback, which must not be taken when the gradient is found. The clip-path of d points at a
    // gradient, the wrong kind of element.
    ASSERT_TRUE(tracing.ParseText(
        kStyleOpen +
        "<linearGradient id='early'/><path id='a' fill='url(#early) red' d='M0 0'/>"
        "<rect id='b' fill='url(#late)'/>"
        "<path id='c' style='fill:url(#late)' d='M0 0'/>"
        "<rect id='d' clip-path='url(#early)'/>"
        "<linearGradient id='late'/></svg>"));
    const SVG_STYLE* a = StyleOf(tracing, "a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->fill.kind, SVG_PAINT_GRADIENT);
    for (const char* id : {"b", "c"}) {
        SCOPED_TRACE(id);
        const SVG_STYLE* later = StyleOf(tracing, id);
        ASSERT_NE(later, nullptr);
        // While the target is unknown the fill counts as not set, and the reference waits in
        // pendingReferences. Code that looks at the flag before resolving sees no fill.
        EXPECT_FALSE(later->Has(SVG_FLAG_FILL));
        // Resolving changes the style it is given, so it is done on a copy and the parsed element
        // stays as it was read.
        SVG_STYLE drawn = *later;
        ResolvePendingSvgReferences(drawn);
        EXPECT_TRUE(drawn.Has(SVG_FLAG_FILL));
        EXPECT_EQ(drawn.fill.kind, SVG_PAINT_GRADIENT);
        EXPECT_TRUE(drawn.pendingReferences.empty());
    }
    EXPECT_EQ(StyleOf(tracing, "d"), nullptr);  // not a clipPath: status 7
}

TEST(SvgStyle, CallbacksOfClipPathsMasksAndVisibility) {
    const std::string trace =
        TraceOfTextWithStyles(kStyleOpen +
                              "<clipPath id='c'><rect width='1' height='1'/></clipPath>"
                              "<path clip-path='url(#c)' visibility='hidden' d='M0 0'/>"
                              "<g display='none'><path d='M1 1'/></g></svg>");
    // The clip path turns the shape into a group: opacity and visibility are given on the group,
    // then the clip shape is drawn, then the element itself. Hidden, the element has nothing
    // between its begin and end, yet the pair is still called. The clip's rect has Visibility 1,
    // so it does not take over the hidden state of the path it clips. Its unset lengths are traced
    // as 0px.
    const std::string expected =
        "Transform identity\nBeginClippedGroup -\nOpacity 1\nVisibility 0\nBeginClipPath c\n"
        "BeginElement -\nTransform identity\nOpacity 1\nVisibility 1\n"
        "RenderRect 0px 0px 1px 1px 0px 0px\nEndElement\nEndClipPath\nBeginElement -\n"
        "EndElement\nEndClippedGroup\n";
    EXPECT_NE(trace.find(expected), std::string::npos) << trace;
    // The path under display='none' is the only one that starts at 1 1, so this text would show
    // that the group's content was drawn after all.
    EXPECT_EQ(trace.find("MoveTo 1 1"), std::string::npos);
}

}  // namespace

namespace {

// Whether the element's fill is red once the sheet and body are read.
bool FilledRed(const std::string& sheet, const std::string& body, const std::string& id) {
    // The sheet goes in as plain XML text, not CDATA: ">" may be used freely in selectors, but "<"
    // or "&" would need escaping. An element that is not in the trace also gives false, so a row
    // expecting false relies on its body being well formed.
    const std::string trace =
        TraceOfTextWithStyles(kStyleOpen + "<style>" + sheet + "</style>" + body + "</svg>");
    const std::size_t element = trace.find("BeginElement " + id + "\n");
    if (element == std::string::npos) return false;
    const std::string own = trace.substr(element, trace.find("EndElement", element) - element);
    return own.find("Fill #ff0000\n") != std::string::npos;
}

}  // namespace

TEST(SvgStyle, ComplexSelectors) {
    struct Case {
        const char* name;
        const char* sheet;
        const char* body;
        bool filled;
    };
    // FilledRed puts the style element in front of the body, and it counts as a child of the root.
    // So a lone rect is the root's second child and matches nth-child(2), while a rect after desc
    // and title is the fourth and falls outside -n+2, which takes positions 1 and 2. The
    // only-child rows wrap the rect in a g for the same reason.
    const Case cases[] = {
        {"attribute present", "rect[rx] { fill: red }", "<rect id='p' rx='1' width='1' height='1'/>",
         true},
        {"attribute missing", "rect[ry] { fill: red }", "<rect id='p' rx='1' width='1' height='1'/>",
         false},
        {"dash-separated prefix", "[lang|=en] { fill: red }",
         "<rect id='p' lang='en-GB' width='1' height='1'/>", true},
        {"prefix is not a dash-separated one", "[lang|=en] { fill: red }",
         "<rect id='p' lang='eng' width='1' height='1'/>", false},
        {"child of a grandparent is not", "svg > rect { fill: red }",
         "<g><rect id='p' width='1' height='1'/></g>", false},
        // The nearest g has no parent g, a farther one has.
        {"child link found past the nearest ancestor", "g > g rect { fill: red }",
         "<g><g><g><rect id='p' width='1' height='1'/></g></g></g>", true},
        {"next sibling", "g + rect { fill: red }", "<g/><rect id='p' width='1' height='1'/>",
         true},
        {"next sibling is the one just before", "g + rect { fill: red }",
         "<g/><desc/><rect id='p' width='1' height='1'/>", false},
        {"a later sibling", "g ~ rect { fill: red }",
         "<g/><desc/><rect id='p' width='1' height='1'/>", true},
        {"a sibling after is no earlier sibling", "g ~ rect { fill: red }",
         "<rect id='p' width='1' height='1'/><g/>", false},
        {"a cousin is no sibling", "g ~ rect { fill: red }",
         "<g/><g><rect id='p' width='1' height='1'/></g>", false},
        {"the parent's sibling", "#a + g > rect { fill: red }",
         "<g id='a'/><g><rect id='p' width='1' height='1'/></g>", true},
        {"siblings in a chain", "#a + g + rect { fill: red }",
         "<g id='a'/><g/><rect id='p' width='1' height='1'/>", true},
        {"siblings in a chain, one missing", "#a + g + rect { fill: red }",
         "<g id='a'/><rect id='p' width='1' height='1'/>", false},
        // Matched once the parent ends, when the elements after are known.
        {"last child", "rect:last-child { fill: red }", "<rect id='p' width='1' height='1'/>",
         true},
        {"not the last child", "rect:last-child { fill: red }",
         "<rect id='p' width='1' height='1'/><desc/>", false},
        {"nth-last-child", "g > :nth-last-child(2) { fill: red }",
         "<g><rect id='p' width='1' height='1'/><desc/></g>", true},
        {"only of its type", "g > rect:only-of-type { fill: red }",
         "<g><circle r='1'/><rect id='p' width='1' height='1'/><desc/></g>", true},
        {"only child", "g > rect:only-child { fill: red }",
         "<g><rect id='p' width='1' height='1'/></g>", true},
        {"not the only child", "g > rect:only-child { fill: red }",
         "<g><rect id='p' width='1' height='1'/><desc/></g>", false},
        {"empty", "rect:empty { fill: red }", "<rect id='p' width='1' height='1'/>", true},
        {"not empty", "rect:empty { fill: red }", "<rect id='p' width='1' height='1'><desc/></rect>",
         false},
        {"the later sibling after the subject is not before it", "desc ~ rect:last-of-type { fill: red }",
         "<rect id='p' width='1' height='1'/><desc/>", false},
        {"an id alone", "#p { fill: red }", "<rect id='p' width='1' height='1'/>", true},
        {"an id of a type", "g#p { fill: red }", "<rect id='p' width='1' height='1'/>", false},
        {"the universal selector", "* { fill: red }", "<rect id='p' width='1' height='1'/>",
         true},
        {"a type rule beats the universal one read after it",
         "rect { fill: red } * { fill: blue }", "<rect id='p' width='1' height='1'/>", true},
        {"a type with a class", "rect.a { fill: red }",
         "<rect id='p' class='a' width='1' height='1'/>", true},
        {"a sheet rule beats a presentation attribute", "#p { fill: red }",
         "<rect id='p' fill='blue' width='1' height='1'/>", true},
        {"unread pseudo-class drops its selector only",
         "rect:hover, rect:nth-child(2) { fill: red }",
         "<rect id='p' width='1' height='1'/>", true},
        {"nth-child counts every element", "rect:nth-child(-n+2) { fill: red }",
         "<desc/><title/><rect id='p' width='1' height='1'/>", false},
        {"not() of a class", "rect:not(.a) { fill: red }",
         "<rect id='p' class='b' width='1' height='1'/>", true},
        {"style attribute beats a sheet rule", "g rect { fill: red }",
         "<g><rect id='p' style='fill: blue' width='1' height='1'/></g>", false},
        {"!important beats the style attribute", "g rect { fill: red !important }",
         "<g><rect id='p' style='fill: blue' width='1' height='1'/></g>", true},
        {"more specific rule wins over a later one",
         "g rect[id] { fill: red } g rect { fill: blue }",
         "<g><rect id='p' width='1' height='1'/></g>", true},
        {"equal specificity: the later wins", "g rect { fill: blue } svg rect { fill: red }",
         "<g><rect id='p' width='1' height='1'/></g>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FilledRed(c.sheet, c.body, "p"), c.filled);
    }
}

// Long descendant chains over a deep tree: the matcher's cost grows with
// parts times depth, and the sheet's budget stops it well before the
// rules times elements times depth a hostile file asks for.
TEST(SvgStyle, ComplexSelectorsOverDeepTreesStayBounded) {
    // A descendant chain over a deep path of nodes that all match: a
    // backtracking matcher tries every way of placing its compounds, this one
    // tests each compound at each depth at most once.
    std::string chain = "g";
    // Makes 31 compounds in all, each of which matches every node of the path below, the case with
    // the most ways to place them.
    for (int i = 0; i < 30; ++i) chain += " g";
    SVG_SELECTOR_RULE rule;
    ASSERT_TRUE(ParseSvgSelector(chain, rule));
    std::vector<SVG_SELECTOR_NODE> path(200);
    for (SVG_SELECTOR_NODE& node : path) {
        node.name = "g";
        node.index = node.typeIndex = 1;
    }
    SVG_STYLE_SHEET sheet;
    // The path is longer than the chain, 200 nodes against 31 compounds, so a match exists. The
    // work may reach at most 31 x 200 = 6200 steps, and it must be above zero, or the budget would
    // never be spent.
    EXPECT_TRUE(MatchSvgSelector(sheet, rule, path));
    EXPECT_GT(sheet.matchWork, 0U);
    EXPECT_LE(sheet.matchWork, rule.compounds.size() * path.size());
    // Past the document's budget nothing matches any more.
    sheet.matchWork = kSvgMaxSelectorWork + 1;
    // The same rule and path matched a moment ago, so only the spent budget can turn the answer to
    // false.
    EXPECT_FALSE(MatchSvgSelector(sheet, rule, path));

    // Later-sibling chains over a wide row of siblings: each compound walks
    // the row once, and the walk counts as work.
    std::string siblings = "g";
    for (int i = 0; i < 30; ++i) siblings += " ~ g";
    SVG_SELECTOR_RULE wide;
    ASSERT_TRUE(ParseSvgSelector(siblings, wide));
    // The first node is the element being matched and the second its parent: only the first gets
    // earlier siblings, and the rule needs thirty of them.
    std::vector<SVG_SELECTOR_NODE> row(2);
    for (SVG_SELECTOR_NODE& node : row) node.name = "g";
    row[0].earlier.resize(1000);
    for (SVG_SELECTOR_NODE& node : row[0].earlier) node.name = "g";
    // A fresh sheet, because the work is counted per sheet and the first one is already past its
    // budget.
    SVG_STYLE_SHEET wideSheet;
    EXPECT_TRUE(MatchSvgSelector(wideSheet, wide, row));
    // With 31 compounds and 1000 earlier siblings the limit is 2 x 31 x 1001 = 62062 steps. Trying
    // every placement of the compounds would go far beyond it.
    EXPECT_LE(wideSheet.matchWork, 2 * wide.compounds.size() * (row[0].earlier.size() + 1));

    // Ended siblings are kept within their own budget: a long flat file
    // spends it, and the open elements' attributes are still read.
    std::string flat;
    // The long title is there to fill the budget: 12000 siblings with 400 characters each make 4.8
    // million characters of attribute text.
    const std::string longPath = "<desc title='" + std::string(400, 'x') + "'/>";
    for (int i = 0; i < 12000; ++i) flat += longPath;
    // The rule needs the x attribute of the rect, which comes after all the siblings, so it
    // matches only if open elements keep their attributes once the sibling budget is gone.
    EXPECT_TRUE(FilledRed("rect[x='7'] { fill: red }",
                          flat + "<rect id='p' x='7' width='1' height='1'/>", "p"));

    // The sheet keeps only so many rules: those read first still apply.
    std::string sheetText = "svg > rect:first-of-type { fill: red }\n";
    // Writes 100 rules more than the sheet may keep, by turns with a child and a descendant link
    // at the end. Their subject is a g, so none can colour the rect: its red depends only on the
    // first rule surviving the overflow.
    for (std::size_t i = 0; i < kSvgMaxSelectorRules + 100; ++i)
        sheetText += chain + (i % 2 ? " > g" : " g") + " {fill:blue}\n";
    EXPECT_TRUE(FilledRed(sheetText, "<rect id='p' width='1' height='1'/><g><g/></g>", "p"));
}

TEST(SvgStyle, SelectorsThatAreNotRead) {
    // The texts fail for different reasons: a combinator with nothing on one side, a
    // pseudo-element, an attribute test left open or without a value, a not() inside a not(), a
    // malformed 2x step, and a quote that is never closed. In "a:last-child b" the position from
    // the end is asked of an ancestor, which is still open while its descendants are read.
    for (const char* text : {"a +", "~ b", "a::before", "a:last-child b", "a >", "> a",
                             "a[", "a[x=]", "a:not(:not(b))", "a:nth-child(2x)", "a[x=\"y]"}) {
        SCOPED_TRACE(text);
        SVG_SELECTOR_RULE rule;
        EXPECT_FALSE(ParseSvgSelector(text, rule));
    }
    SVG_SELECTOR_RULE rule;
    ASSERT_TRUE(ParseSvgSelector("svg > g#a.b[c] :nth-of-type(2n+1)", rule));
    EXPECT_EQ(rule.compounds.size(), 3U);
    // Specificity is packed into one number so that a plain comparison ranks rules: ids count from
    // bit 20, classes, attributes and pseudo-classes from bit 10, types from bit 0. Here that is
    // one id (#a), three of the middle kind (.b, [c] and :nth-of-type) and two types (svg and g).
    EXPECT_EQ(rule.specificity, (1U << 20) + (3U << 10) + 2U);
}
