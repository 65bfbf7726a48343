// Documents read through the whole reader: the callback stream of each is
// compared with its expected trace.
#include <gtest/gtest.h>

#include <string>

#include "importexport/svg/svg_parse_context.h"
#include "importexport/svg/svg_status.h"
#include "svg_trace.h"

namespace {

using svg_trace::TraceOfText;
using svg_trace::TracingParser;

// The xlink prefix is declared because the documents refer through xlink:href. With no width,
// height or viewBox, the root reports a viewport of 100% by 100% and an identity transform.
const std::string kOpen =
    "<svg xmlns='http://www.w3.org/2000/svg' "
    "xmlns:xlink='http://www.w3.org/1999/xlink'>";
const std::string kRootBegin = "BeginGroup 1 -\nViewport 100% 100%\nTransform identity\n";
const std::string kRootEnd = "EndGroup\n";

// Each body is wrapped in the same root and the whole callback stream is compared as text, so an
// extra, missing or reordered callback fails the row. An element that renders need not be
// reusable: a path with bad data or without d is still drawn, but a use of it yields an empty
// group. A symbol gives an empty element where it stands, and its content appears in the group of
// the use.
TEST(SvgReader, TableOfDocuments) {
    struct Case {
        const char* name;
        std::string body;   // inside the root svg
        // "-" stands for an element without an id, while an empty id prints as nothing. Numbers
        // print with about six digits. In the row with scale(2), x='10' y='20mm', the lengths
        // become pixels first, 20 * 96 / 25.4 = 75.5906, and the use's own scale then doubles the
        // move to 20 and 151.181.
        std::string trace;  // between the root's opening and closing
    };
    // The marker at the end of the path sits on (10, 10), where the path runs downwards: its
    // matrix 0 2 -2 0 14 8 takes the reference point (1, 2) to -4 + 14 = 10 and 2 + 8 = 10. With
    // userSpaceOnUse the stroke width of 3 plays no part: the box scales by 2 / 10, the reference
    // point (5, 5) becomes (1, 1), and the quarter turn puts it on the vertex (4, 0). The line
    // beside it has no middle vertex and so gets no marker.
    const Case cases[] = {
        {"path", "<path id='p' d='M1 2 L3 4 z'/>",
         "BeginElement p\nTransform identity\nMoveTo 1 2\nLineTo 3 4\nClosePath\n"
         "RenderPath\nEndElement\n"},
        {"group with transform", "<g id='g1' transform='translate(5)'><path d='M0 0'/></g>",
         "BeginGroup 1 g1\nTransform 1 0 0 1 5 0\nBeginElement -\nTransform identity\n"
         "MoveTo 0 0\nRenderPath\nEndElement\nEndGroup\n"},
        {"unknown elements are skipped with their subtree",
         "<title>t</title><desc><path d='M1 1'/></desc><metadata><g><g/></g></metadata>"
         "<path d='M2 2'/>",
         "BeginElement -\nTransform identity\nMoveTo 2 2\nRenderPath\nEndElement\n"},
        {"a is transparent; a switch is a group that draws its first child",
         "<a><path d='M1 1'/></a><switch><path d='M2 2'/><path d='M3 3'/></switch>",
         "BeginElement -\nTransform identity\nMoveTo 1 1\nRenderPath\nEndElement\n"
         "BeginGroup 1 -\nTransform identity\n"
         "BeginElement -\nTransform identity\nMoveTo 2 2\nRenderPath\nEndElement\n"
         "EndGroup\n"},
        {"a switch passes over the children whose conditions fail",
         "<switch transform='translate(1 2)'><path requiredExtensions='x' d='M2 2'/>"
         "<path systemLanguage='x-none' d='M3 3'/><path d='M4 4'/><path d='M5 5'/></switch>",
         "BeginGroup 1 -\nTransform 1 0 0 1 1 2\n"
         "BeginElement -\nTransform identity\nMoveTo 4 4\nRenderPath\nEndElement\n"
         "EndGroup\n"},
        {"a path with bad data stays and the file goes on",
         "<path id='bad' d='M1 1 X'/><use xlink:href='#bad'/><path d='M4 4'/>",
         "BeginElement bad\nTransform identity\nMoveTo 1 1\nRenderPath\nEndElement\n"
         "BeginGroup 1 -\nTransform identity\nEndGroup\n"
         "BeginElement -\nTransform identity\nMoveTo 4 4\nRenderPath\nEndElement\n"},
        {"a path without d", "<path id='n'/><use xlink:href='#n'/>",
         "BeginElement n\nTransform identity\nRenderPath\nEndElement\n"
         "BeginGroup 1 -\nTransform identity\nEndGroup\n"},
        {"a bad transform leaves the id unread",
         "<g id='t' transform='rotate(1 2)'/><use xlink:href='#t'/>",
         "BeginGroup 1 -\nTransform identity\nEndGroup\n"
         "BeginGroup 1 -\nTransform identity\nEndGroup\n"},
        {"duplicate ids resolve to the first",
         "<defs><path id='d' d='M1 1'/><path id='d' d='M2 2'/></defs><use xlink:href='#d'/>",
         "BeginGroup 1 -\nTransform identity\nBeginElement d\nTransform identity\n"
         "MoveTo 1 1\nRenderPath\nEndElement\nEndGroup\n"},
        {"use translates by x and y and renders the copy",
         "<defs><g id='s'><path d='M0 0'/></g></defs>"
         "<use xlink:href='#s' x='10' y='20mm' transform='scale(2)'/>",
         "BeginGroup 1 -\nTransform 2 0 0 2 20 151.181\nBeginGroup 1 s\nTransform identity\n"
         "BeginElement -\nTransform identity\nMoveTo 0 0\nRenderPath\nEndElement\n"
         "EndGroup\nEndGroup\n"},
        {"a forward use resolves through a second reading",
         "<use xlink:href='#later'/><path id='later' d='M7 7'/>",
         "BeginGroup 1 -\nTransform identity\nBeginElement later\nTransform identity\n"
         "MoveTo 7 7\nRenderPath\nEndElement\nEndGroup\n"
         "BeginElement later\nTransform identity\nMoveTo 7 7\nRenderPath\nEndElement\n"},
        {"a use of nothing is an empty group", "<use xlink:href='#nowhere'/>",
         "BeginGroup 1 -\nTransform identity\nEndGroup\n"},
        {"an empty href names nothing", "<path id='' d='M1 1'/><use xlink:href=''/>",
         "BeginElement \nTransform identity\nMoveTo 1 1\nRenderPath\nEndElement\n"
         "BeginGroup 1 -\nTransform identity\nEndGroup\n"},
        {"a symbol renders only through use",
         "<symbol id='sym' viewBox='0 0 10 10'><path d='M1 1'/></symbol>"
         "<use xlink:href='#sym' width='50' height='60'/>",
         "BeginElement sym\nTransform identity\nEndElement\n"
         // Its viewport clips it; its view box meets the viewport's middle.
         "BeginGroup 1 -\nTransform identity\nBeginGroup 1 sym\n"
         "Transform identity\nBeginClippedGroup -\nBeginClipPath -\n"
         "BeginElement -\nTransform identity\nRenderRect 0px 0px 50px 60px 0px 0px\nEndElement\n"
         "EndClipPath\nBeginGroup 1 -\nTransform 5 0 0 5 0 5\n"
         "BeginElement -\nTransform identity\nMoveTo 1 1\nRenderPath\nEndElement\n"
         "EndGroup\nEndClippedGroup\nEndGroup\nEndGroup\n"},
        {"a symbol without viewBox stays a symbol in the copy",
         "<symbol id='q'><path d='M1 1'/></symbol><use xlink:href='#q'/>",
         "BeginElement q\nTransform identity\nEndElement\n"
         "BeginGroup 1 -\nTransform identity\nBeginElement q\nTransform identity\n"
         "BeginElement -\nTransform identity\nMoveTo 1 1\nRenderPath\nEndElement\n"
         "EndElement\nEndGroup\n"},
        {"defs render nothing", "<defs><path d='M1 1'/></defs>", ""},
        {"clip paths and masks render only through references",
         "<clipPath id='c'><path d='M1 1'/></clipPath><mask id='m'><path d='M1 1'/></mask>", ""},
        {"a marker renders only on the shapes that refer to it",
         "<marker><path d='M5 5'/></marker>", ""},
        // On each vertex, after the shape: the reference point on the vertex,
        // scaled by the stroke width, turned along the path.
        {"markers on the vertices of a path",
         "<marker id='m' refX='1' refY='2' markerWidth='4' markerHeight='6' orient='auto'>"
         "<path d='M0 0'/></marker><path stroke-width='2' marker-start='url(#m)' "
         "marker-end='url(#m)' d='M0 0 L10 0 L10 10'/>",
         "BeginElement -\nTransform identity\nMoveTo 0 0\nLineTo 10 0\nLineTo 10 10\n"
         "RenderPath\nEndElement\n"
         "BeginGroup 1 m\nTransform 2 0 0 2 -2 -4\nBeginClippedGroup -\nBeginClipPath -\n"
         "BeginElement -\nTransform identity\nRenderRect 0px 0px 4px 6px 0px 0px\nEndElement\n"
         "EndClipPath\nBeginGroup 1 -\nTransform identity\n"
         "BeginElement -\nTransform identity\nMoveTo 0 0\nRenderPath\nEndElement\n"
         "EndGroup\nEndClippedGroup\nEndGroup\n"
         "BeginGroup 1 m\nTransform 0 2 -2 0 14 8\nBeginClippedGroup -\nBeginClipPath -\n"
         "BeginElement -\nTransform identity\nRenderRect 0px 0px 4px 6px 0px 0px\nEndElement\n"
         "EndClipPath\nBeginGroup 1 -\nTransform identity\n"
         "BeginElement -\nTransform identity\nMoveTo 0 0\nRenderPath\nEndElement\n"
         "EndGroup\nEndClippedGroup\nEndGroup\n"},
        // Inherited from the group; a view box maps onto the marker's
        // viewport; user units; a fixed angle; overflow visible.
        {"markers a group gives, in user units",
         "<marker id='v' viewBox='0 0 10 10' refX='5' refY='5' markerWidth='2' "
         "markerHeight='2' markerUnits='userSpaceOnUse' orient='90' overflow='visible'>"
         "<path d='M0 0'/></marker><g stroke-width='3' marker-mid='url(#v)'>"
         "<line x1='0' y1='0' x2='8' y2='0'/><path d='M0 0 L4 0 L4 4'/></g>",
         "BeginGroup 1 -\nTransform identity\n"
         "BeginElement -\nTransform identity\nRenderLine 0px 0px 8px 0px\nEndElement\n"
         "BeginElement -\nTransform identity\nMoveTo 0 0\nLineTo 4 0\nLineTo 4 4\n"
         "RenderPath\nEndElement\n"
         "BeginGroup 1 v\nTransform 0 1 -1 0 5 -1\nBeginGroup 1 -\nTransform 0.2 0 0 0.2 0 0\n"
         "BeginElement -\nTransform identity\nMoveTo 0 0\nRenderPath\nEndElement\n"
         "EndGroup\nEndGroup\nEndGroup\n"},
        {"nested svg",
         "<svg id='in' width='5mm' height='6' viewBox='0 0 1 1' "
         "preserveAspectRatio='xMidYMid slice'/>",
         "BeginGroup 1 in\nViewport 5mm 6px\n"
         "Transform identity\nBeginClippedGroup -\nBeginClipPath -\n"
         "BeginElement -\nTransform identity\nRenderRect 0px 0px 5mm 6px 0px 0px\nEndElement\n"
         "EndClipPath\nBeginGroup 1 -\nTransform 18.8976 0 0 18.8976 0 -6.44882\n"
         "EndGroup\nEndClippedGroup\nEndGroup\n"},
        {"nested svg without a view box, its overflow visible",
         "<svg x='10' y='2' width='50' height='8' overflow='visible'>"
         "<rect width='50%' height='100%'/></svg>",
         "BeginGroup 1 -\nViewport 50px 8px\nTransform identity\n"
         "BeginGroup 1 -\nTransform 1 0 0 1 10 2\n"
         "BeginElement -\nTransform identity\nRenderRect 0px 0px 25px 8px 0px 0px\nEndElement\n"
         "EndGroup\nEndGroup\n"},
    };
    // For the viewports among these rows, the symbol's 10 x 10 box meets 50 x 60 at scale 5 and
    // half the spare 10 moves it down by 5. The nested svg slices a 1 x 1 box over 5mm by 6: the
    // larger side, 18.8976 pixels, gives the scale, and (6 - 18.8976) / 2 = -6.44882 centres it. A
    // visible overflow drops the clipping groups, and percentages inside a nested svg refer to its
    // own viewport: 50% of 50 is 25px.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TraceOfText(kOpen + c.body + "</svg>"), kRootBegin + c.trace + kRootEnd);
    }
}

TEST(SvgReader, RootViewBoxAndDimensions) {
    // The root hands its view box to the callback with the lengths still in their own units, where
    // a nested svg gets a finished matrix instead. The aspect 22 is the default: alignment 6,
    // which is xMidYMid, joined with 16 for meet.
    EXPECT_EQ(TraceOfText("<svg width='12.5mm' height='2in' viewBox='0 0 50 20'/>"),
              "BeginGroup 1 -\nViewport 12.5mm 2in\n"
              "ApplyViewBox 0 0 50 20 aspect 22 at 0px 0px size 12.5mm 2in\nEndGroup\n");
    // The parser object is kept here, since the element tree is reached through its context once
    // the parse is over.
    TracingParser tracing;
    ASSERT_TRUE(tracing.ParseText("<svg viewBox='1 2 3 4'/>"));
    // The pointer is borrowed from the context that `tracing` holds, so it must not be used beyond
    // it.
    const SVG_ELEMENT* root = tracing.parser.Context()->root.get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->group->viewBox.width, 3);
    EXPECT_TRUE(root->group->viewBox.IsPresent());
}

// The result of ParseText does not tell whether the XML was well formed: it is true for both texts
// here, and ReadStatus carries the error.
TEST(SvgReader, MalformedXmlRendersWhatWasRead) {
    TracingParser tracing;
    // The closing svg tag meets an open g, so the fault comes after both paths were read. The
    // second one lies inside the unclosed group and is rendered all the same.
    EXPECT_TRUE(tracing.ParseText(kOpen + "<path d='M1 1'/><g><path d='M2 2'/></svg>"));
    EXPECT_EQ(tracing.parser.ReadStatus(), SVG_PARSE_ERROR);
    EXPECT_NE(tracing.trace.find("MoveTo 2 2"), std::string::npos);
    // Emptied by hand, so that the search below cannot find a "Begin" left from the first text.
    tracing.trace.clear();
    // The same parser takes a second text after a failed one. With no root element there is
    // nothing to render, yet the call succeeds.
    EXPECT_TRUE(tracing.ParseText("not xml at all"));
    EXPECT_EQ(tracing.parser.ReadStatus(), SVG_PARSE_ERROR);
    EXPECT_EQ(tracing.trace.find("Begin"), std::string::npos);
}

// A name of 10000 characters must be neither cut nor upset the reader. As an unknown element it is
// skipped together with the path inside it, and its closing tag has to match for the next path to
// be read.
TEST(SvgReader, ElementNamesOfAnyLength) {
    const std::string name(10000, 'q');
    TracingParser tracing;
    ASSERT_TRUE(tracing.ParseText(kOpen + "<" + name + "><path d='M1 1'/></" + name +
                                  "><path d='M2 2'/></svg>"));
    // The state holds the name of the element begun last, with nothing left over from the long
    // one.
    EXPECT_EQ(tracing.parser.Context()->state.currentElementName, "path");
    EXPECT_EQ(tracing.trace, kRootBegin +
                                 "BeginElement -\nTransform identity\nMoveTo 2 2\nRenderPath\n"
                                 "EndElement\n" +
                                 kRootEnd);
}

// Line feeds are removed and do not count as blanks, so "one\ntwo" joins into one word. Runs of
// spaces and tabs shrink to one space, even across a removed line feed: "x \n y" becomes "x y".
// Carriage returns stay, and nothing is trimmed, so two tabs leave one space and not an empty
// text.
TEST(SvgReader, CharacterDataCollapsesBlanksAndDropsLineFeeds) {
    struct Case {
        std::string text;
        std::string collapsed;
    };
    const Case cases[] = {
        {"a  \t b", "a b"}, {"one\ntwo", "onetwo"}, {"x \n y", "x y"},
        {"r\r\n", "r\r"},   {"\t\t", " "},          {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The text goes in as a pointer and a length, so the row with the empty string tests a
        // length of 0.
        EXPECT_EQ(CollapseSvgCharacterData(c.text.data(), static_cast<int>(c.text.size())),
                  c.collapsed);
    }
}

}  // namespace
