// A text's letters as the reader reports them: white space handled as SVG
// lays it out, and a piece of its own wherever a letter has a position or a
// shift, from the text's lists or its tspan's; and the lists' bounds.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "importexport/svg/svg_limits.h"
#include "importexport/svg/svg_status.h"
#include "importexport/svg/svg_text_layout.h"
#include "svg_trace.h"

namespace {

// The text callbacks of the trace, one a line.
std::string TextCalls(const std::string& body) {
    const std::string trace = svg_trace::TraceOfText(
        "<svg xmlns='http://www.w3.org/2000/svg'>" + body + "</svg>");
    std::istringstream lines(trace);
    std::string calls;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("RenderText", 0) == 0 || line.rfind("ShiftText", 0) == 0)
            calls += line + "\n";
    return calls;
}

TEST(SvgTextLayout, PiecesOfATextsRuns) {
    struct Case {
        const char* name;
        const char* body;
        const char* calls;
    };
    const Case cases[] = {
        {"new lines go, spaces collapse across runs, the ends are trimmed",
         "<text x='1' y='2'>\n    Normal<tspan>  shift </tspan>  text\n  </text>",
         "RenderText 1px 2px [Normal]\nRenderText - - [ shift ]\nRenderText - - [text]\n"},
        {"a space before a tspan keeps its own and drops the tspan's",
         "<text>hello <tspan> world</tspan></text>",
         "RenderText 0px 0px [hello ]\nRenderText - - [world]\n"},
        {"tabs are spaces", "<text>a\t\tb</text>", "RenderText 0px 0px [a b]\n"},
        {"preserved space keeps every space, new line and tab",
         "<text xml:space='preserve'> a\t b\n</text>", "RenderText 0px 0px [ a  b ]\n"},
        {"a text of spaces draws nothing", "<text>   \n </text>", ""},
        {"the text's x list runs over its tspans",
         "<text x='1 2 3'>a<tspan>bc</tspan>d</text>",
         "RenderText 1px 0px [a]\nRenderText 2px - [b]\nRenderText 3px - [c]\n"
         "RenderText - - [d]\n"},
        {"a tspan's own list comes first for its letters",
         "<text x='1 2 3' y='5'>a<tspan x='9'>bc</tspan></text>",
         "RenderText 1px 5px [a]\nRenderText 9px - [b]\nRenderText 3px - [c]\n"},
        {"shifts by letter, the last value for the last letter only",
         "<text dx='1,2' dy='0.5em'>abc</text>",
         "ShiftText 1px 0.5em\nRenderText 0px 0px [a]\nShiftText 2px -\nRenderText - - [bc]\n"},
        {"a letter of several bytes is one letter", "<text x='1 2'>\xC3\xA9\x62</text>",
         "RenderText 1px 0px [\xC3\xA9]\nRenderText 2px - [b]\n"},
        {"a list stops at what is no number", "<text x='1 q 3'>abc</text>",
         "RenderText 1px 0px [abc]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextCalls(c.body), c.calls);
    }
}

// Per-letter lists are bounded: one keeps at most its limit of values, and
// the letters they would split off count against the document's element
// budget, past which reading stops.
TEST(SvgTextLayout, LetterListsAreBounded) {
    std::string values;
    for (std::size_t i = 0; i < kSvgMaxTextPositions + 10; ++i) values += "1 ";
    EXPECT_EQ(ReadSvgLengthList(values, SVG_HORIZONTAL).size(), kSvgMaxTextPositions);
    std::string texts;
    const std::size_t needed = kSvgMaxElements / (kSvgMaxTextPositions - 1) + 1;
    for (std::size_t i = 0; i < needed; ++i) texts += "<text x='" + values + "'>ab</text>";
    svg_trace::TracingParser tracing;
    ASSERT_TRUE(tracing.ParseText("<svg xmlns='http://www.w3.org/2000/svg'>" + texts + "</svg>"));
    EXPECT_EQ(tracing.parser.ReadStatus(), SVG_LIMIT_REACHED);
}

}  // namespace
