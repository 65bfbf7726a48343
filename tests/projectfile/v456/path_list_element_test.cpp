// The "path_list" element of versions 4 to 6: outlines that read back bit
// for bit through the coordinate offsets, fresh seeds on every save, the pts
// commands and their ends, malformed texts that set the error flag without
// losing the rest, and version 4's adding read.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "geometry/path/path_node.h"
#include "model/object/object.h"
#include "projectfile/context/mesk_context.h"
#include "tests/projectfile/v456/attribute_test_support.h"

namespace {

using attribute_test::Parsed;
using attribute_test::Written;

// Every call is a new save with its own seeds, so two calls on one unchanged object give different
// text. A test that both inspects and reads back an outline has to keep the returned string.
std::string PathListText(const MESK_V456_FORM& form, CQZ_MivoObject& object) {
    return Written([&](CQZ_XmlWriter& writer) { WritePathList(form, object, writer); });
}

// The return value and the error flag are separate results: ReadPathList is expected to return
// true here, and callers check context.error themselves. The ASSERT leaves only this helper, so
// after a parse failure the calling test goes on with an object that was never read.
void ReadText(const MESK_V456_FORM& form, const std::string& text, CQZ_MivoObject& object,
              MESK_CONTEXT& context) {
    Parsed parsed(text);
    ASSERT_TRUE(parsed.ok) << text;
    EXPECT_TRUE(ReadPathList(form, context, object, parsed.root));
}

// The tests fill this by position, as {x, y, kind, type}, so the order of the fields matters.
struct NodeSpec {
    double x, y;
    int kind;
    int type;
};

// Builds the path completely, nodes first and then the flags, before the outline receives it. The
// flag becomes the integer 1 or 0, and role is stored unchecked, which lets a test pass a value
// such as 7 that has no letter in the file.
BEZIER_PATH* AddPath(CQZ_MivoObject& object, const std::vector<NodeSpec>& nodes, bool closed,
                     int role) {
    auto* path = new BEZIER_PATH;
    for (const NodeSpec& n : nodes) {
        auto* node = new PATH_NODE(n.x, n.y, n.kind);
        node->nodeType = n.type;
        path->AppendNode(node);
    }
    path->closed = closed ? 1 : 0;
    path->role = role;
    object.outline.AddPath(path);
    return path;
}

// Awkward doubles: tiny, huge, negative, one bit away from round numbers.
const std::vector<double> kValues = {
    0.1,
    -0.3,
    1e-7,
    -123456.789012345,
    1e15 + 0.5,
    5e-324,
    std::nextafter(1.0, 2.0),
    std::nextafter(-4096.0, 0.0),
    std::numeric_limits<double>::max(),
    -std::numeric_limits<double>::min(),
    8190.0,
    0.0,
    // Seventeen digits with the offset's four before them, and the longest
    // fractions on either side of 28 places.
    0.12345678901234568,
    -98765.43210987654,
    1e-25 * 3.3,
    1.2345678901234567e-20,
};

// Runs in all three versions because the element name and the offset formula depend on the
// version. Equality is required down to the last bit, since adding and removing an offset in plain
// double arithmetic would round away the low digits of small values.
TEST(MeskV456PathList, CoordinatesRoundTripBitForBit) {
    for (int version : {4, 5, 6}) {
        SCOPED_TRACE(version);
        const MESK_V456_FORM form{version};
        CQZ_MivoObject source;
        // Two different values that are exact in binary, so that a swapped width and height would
        // show and a plain comparison is enough.
        source.EditGlyphFields().emWidth = 2.5;
        source.EditGlyphFields().emHeight = 0.75;
        std::vector<NodeSpec> open;
        for (std::size_t i = 0; i < kValues.size(); ++i) {
            // Pairs the list with its own reverse, so each value is tried once as x and once as y:
            // node 0 gets 0.1 and 1.2345678901234567e-20, node 15 the same two swapped. The node
            // types cycle through 0, 1, 2 and 3.
            open.push_back({kValues[i], kValues[kValues.size() - 1 - i], NODE_ANCHOR,
                            static_cast<int>(i % 4)});
        }
        AddPath(source, open, false, 1);
        // A curve: anchor, two handles, anchor; closed back onto its start.
        AddPath(source,
                {{0.1, 0.2, NODE_ANCHOR, 0},
                 {1e-9, 3.3, NODE_CONTROL, 0},
                 {-7.7, 1e12, NODE_CONTROL, 0},
                 {5.5, 6.6, NODE_ANCHOR, 2},
                 {0.1, 0.2, NODE_ANCHOR, 3}},
                true, 2);

        // Coordinates have to be written as plain decimals even at the extremes, so this text
        // holds numbers hundreds of digits long, such as the largest double with its 309 digits
        // before the point.
        const std::string text = PathListText(form, source);
        EXPECT_EQ(text.find("e-"), std::string::npos) << "no exponent anywhere: " << text;
        EXPECT_EQ(text.find("e+"), std::string::npos) << text;
        CQZ_MivoObject read;
        MESK_CONTEXT context;
        ReadText(form, text, read, context);
        EXPECT_EQ(context.error, 0);
        EXPECT_EQ(read.GlyphFields().emWidth, 2.5);
        EXPECT_EQ(read.GlyphFields().emHeight, 0.75);
        // Has to be an ASSERT, because the loop below indexes both paths; the same goes for the
        // node counts.
        ASSERT_EQ(read.outline.paths.size(), 2u) << text;
        for (std::size_t p = 0; p < 2; ++p) {
            const BEZIER_PATH& a = *source.outline.paths[p];
            const BEZIER_PATH& b = *read.outline.paths[p];
            EXPECT_EQ(b.role, a.role);
            EXPECT_EQ(b.closed, a.closed);
            ASSERT_EQ(b.nodes.size(), a.nodes.size());
            for (std::size_t n = 0; n < a.nodes.size(); ++n) {
                SCOPED_TRACE(testing::Message() << "path " << p << " node " << n);
                // Comparing bits also tells 0.0 from -0.0, which EXPECT_EQ on doubles would treat
                // as equal.
                EXPECT_EQ(std::bit_cast<std::uint64_t>(b.nodes[n]->storedX),
                          std::bit_cast<std::uint64_t>(a.nodes[n]->storedX));
                EXPECT_EQ(std::bit_cast<std::uint64_t>(b.nodes[n]->storedY),
                          std::bit_cast<std::uint64_t>(a.nodes[n]->storedY));
                // The working coordinate must agree with the stored one straight after a read.
                EXPECT_EQ(b.nodes[n]->x, b.nodes[n]->storedX);
                EXPECT_EQ(b.nodes[n]->kind, a.nodes[n]->kind);
                EXPECT_EQ(b.nodes[n]->nodeType, a.nodes[n]->nodeType);
            }
        }
    }
}

TEST(MeskV456PathList, CoordinatesAreHiddenAndEverySaveDiffers) {
    const MESK_V456_FORM form{5};
    CQZ_MivoObject source;
    AddPath(source, {{1.0, 2.0, NODE_ANCHOR, 0}, {3.0, 4.0, NODE_ANCHOR, 0}}, false, 0);
    const std::string first = PathListText(form, source);
    const std::string second = PathListText(form, source);
    EXPECT_NE(first, second);
    EXPECT_EQ(first.find("pts=\"Mp:1,2 "), std::string::npos) << first;
}

TEST(MeskV456PathList, OffsetsAreWholeNumbersInRange) {
    for (int version : {4, 5}) {
        const MESK_V456_FORM form{version};
        // The ends of the signed and unsigned ranges, where the formulas could overflow or turn
        // negative. The path seed wraps as unsigned arithmetic does: 0xFFFFFFFF * 7 + 3 gives
        // 0xFFFFFFFC.
        for (std::uint32_t seed : {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
            const MESK_PATH_SEEDS seeds{seed, seed * 7 + 3, seed % 5};
            double dx = 0, dy = 0;
            MeskPathBaseOffset(form, seeds, dx, dy);
            // Each offset stays within 0 to 4095, so base and point offset together add at most
            // 8190 to a coordinate. Being whole, they leave its fraction untouched.
            EXPECT_TRUE(dx >= 0 && dx <= 4095 && dx == std::floor(dx));
            EXPECT_TRUE(dy >= 0 && dy <= 4095 && dy == std::floor(dy));
            MeskPointOffset(form, seeds, seed % 11, dx, dy);
            EXPECT_TRUE(dx >= 0 && dx <= 4095 && dx == std::floor(dx));
            EXPECT_TRUE(dy >= 0 && dy <= 4095 && dy == std::floor(dy));
        }
    }
    double v4x = 0, v4y = 0, v5x = 0, v5y = 0;
    const MESK_PATH_SEEDS seeds{12345, 678, 2};
    MeskPathBaseOffset(MESK_V456_FORM{4}, seeds, v4x, v4y);
    MeskPathBaseOffset(MESK_V456_FORM{5}, seeds, v5x, v5y);
    // A difference in one axis is enough, as the two formulas may agree by chance in the other.
    EXPECT_TRUE(v4x != v5x || v4y != v5y) << "versions 4 and 5 use their own formulas";
}

TEST(MeskV456PathList, WrittenLayout) {
    const MESK_V456_FORM v5{5};
    CQZ_MivoObject empty;
    // An object without paths still writes the element, with its closing tag on a line of its own.
    const std::string none = PathListText(v5, empty);
    EXPECT_NE(none.find(" >\n</path_list>"), std::string::npos) << none;

    CQZ_MivoObject object;
    // Role 7 has no letter and so gives an empty t, while role 1 below gives "e". The second path
    // has one handle after its anchor, too few for a curve, which needs two handles and an end
    // anchor.
    AddPath(object, {}, false, 7);
    AddPath(object, {{0, 0, NODE_ANCHOR, 0}, {1, 1, NODE_CONTROL, 0}}, false, 1);
    const std::string text = PathListText(v5, object);
    EXPECT_NE(text.find("<pth i=\"1\" t=\"\" s=\""), std::string::npos) << text;
    EXPECT_NE(text.find("<pth i=\"2\" t=\"e\" s=\""), std::string::npos) << text;
    // The first match of the long form must also be the last match of the short one, which proves
    // that path 1 is written exactly once.
    EXPECT_EQ(text.find("<pth i=\"1\" t=\"\" s=\""), text.rfind("<pth i=\"1\""));
    // The first path has no pts; the second stops before its half curve.
    const std::size_t second = text.find("<pth i=\"2\"");
    EXPECT_EQ(text.substr(0, second).find("pts="), std::string::npos);
    EXPECT_EQ(text.find(" C"), std::string::npos) << text;
    EXPECT_NE(text.find(" ;\"/>"), std::string::npos) << text;

    const std::string v4 = PathListText(MESK_V456_FORM{4}, object);
    EXPECT_NE(v4.find("<path i=\"1\""), std::string::npos);
    EXPECT_EQ(v4.find("<pth"), std::string::npos);
}

// A path list whose one path element carries the pts text with seeds 0; the
// pts coordinates are offset by hand.
std::string OnePath(const MESK_V456_FORM& form, const std::string& pts,
                    const std::string& more = "") {
    // The zero seeds and the index 1 written here must match the seeds used in At, or the points
    // decode to other places. The "i" in t is what gives the finished path role 2.
    const char* word = form.version == 4 ? "path" : "pth";
    return std::string("<path_list emx=\"0\"><") + word + " i=\"1\" t=\"i\" s=\"0\" pts=\"" + pts +
           "\"/>" + more + "</path_list>";
}

// The text of the point number `point` of path 1 with seeds 0.
std::string At(const MESK_V456_FORM& form, std::uint32_t point, double x, double y) {
    // The fields are the list seed, the path seed and the path's index, the last being the i
    // attribute. Points for another path need their own index.
    const MESK_PATH_SEEDS seeds{0, 0, 1};
    double bx = 0, by = 0, px = 0, py = 0;
    MeskPathBaseOffset(form, seeds, bx, by);
    MeskPointOffset(form, seeds, point, px, py);
    // to_string gives six decimals, so 110 becomes "110.000000", then "110." and finally "110".
    // The point stops the stripping of zeros, which keeps 110 from turning into 11.
    auto text = [](double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    };
    return text(x + bx + px) + "," + text(y + by + py);
}

TEST(MeskV456PathList, PtsCommands) {
    const MESK_V456_FORM form{5};
    struct Case {
        const char* name;
        std::string pts;
        std::size_t paths;
        bool buildingLeft;  // a path still being built
        int role;           // of the last path in the list
    };
    // Points are numbered through the whole pts text and do not restart at a move, hence point 2
    // after the second move. Reading stops at the first semicolon, so whatever follows "Z;" is
    // ignored.
    const Case cases[] = {
        {"closed line",
         "Mp:" + At(form, 0, 0, 0) + " Lc:" + At(form, 1, 10, 0) + " Ls:" + At(form, 2, 10, 10) +
             " Z;",
         1, false, 2},
        {"only the first of two closed paths",
         "Mp:" + At(form, 0, 0, 0) + " Lp:" + At(form, 1, 5, 5) + " Z; Mp:" + At(form, 2, 9, 9) +
             " Lp:" + At(form, 3, 1, 1) + " Z;",
         1, false, 2},
        {"two moves: the first keeps role 0",
         "Mp:" + At(form, 0, 0, 0) + " Lp:" + At(form, 1, 5, 5) + " My:" + At(form, 2, 9, 9) +
             " Lp:" + At(form, 3, 1, 1) + " ;",
         2, false, 2},
        {"no end leaves the path being built",
         "Mp:" + At(form, 0, 0, 0) + " Lp:" + At(form, 1, 5, 5) + " ", 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so that a path left unfinished by one cannot be completed by
        // the next.
        CQZ_MivoObject object;
        MESK_CONTEXT context;
        ReadText(form, OnePath(form, c.pts), object, context);
        EXPECT_EQ(context.error, 0);
        EXPECT_EQ(object.outline.paths.size(), c.paths);
        EXPECT_EQ(object.outline.currentPath != nullptr, c.buildingLeft);
        // The unfinished case has an empty list, where back() and front() would be undefined; its
        // role is therefore not checked.
        if (!object.outline.paths.empty()) {
            EXPECT_EQ(object.outline.paths.back()->role, c.role);
            EXPECT_EQ(object.outline.paths.front()->role, c.paths == 2 ? 0 : c.role);
        }
    }
}

TEST(MeskV456PathList, BlankAfterCommaReadsTheSecondNumberAsZero) {
    const MESK_V456_FORM form{5};
    const std::string point = At(form, 0, 3, 4);
    const std::string x = point.substr(0, point.find(','));
    CQZ_MivoObject object;
    MESK_CONTEXT context;
    // The blank ends the second number before any digit, and the 77 after it is neither taken as y
    // nor reported as an error.
    ReadText(form, OnePath(form, "Mp:" + x + ", 77 ;"), object, context);
    EXPECT_EQ(context.error, 0);
    ASSERT_EQ(object.outline.paths.size(), 1u);
    const PATH_NODE* node = object.outline.paths[0]->nodes[0];
    EXPECT_EQ(node->x, 3.0);
    double bx = 0, by = 0, px = 0, py = 0;
    MeskPathBaseOffset(form, MESK_PATH_SEEDS{0, 0, 1}, bx, by);
    MeskPointOffset(form, MESK_PATH_SEEDS{0, 0, 1}, 0, px, py);
    EXPECT_EQ(node->y, -(by + py)) << "an empty number is 0 before its offset comes off";
}

TEST(MeskV456PathList, MalformedPtsSetTheErrorFlagAndTheRestIsRead) {
    const MESK_V456_FORM form{5};
    const std::string good = At(form, 0, 1, 1);
    // The fault lies inside pts each time, so the XML itself still parses. The last number has 500
    // digits, well past the 309 of the largest double.
    const struct {
        const char* name;
        std::string pts;
    } cases[] = {
        {"wrong type letter", "Mq:" + good + " ;"},
        {"no colon", "Mp" + good},
        {"a number ended by a letter", "Mp:12x,3 ;"},
        {"text ending inside a number", "Mp:12,34"},
        {"a line without its colon", "Mp:" + good + " Lp"},
        {"a number beyond any double's plain form", "Mp:" + std::string(500, '1') + ",1 ;"},
    };
    // Encodes the point 5,6 with index 2, which At cannot do because it is fixed to path 1. The
    // offsets are whole, so the casts to int lose nothing.
    const std::string secondPath = "<pth i=\"2\" t=\"e\" s=\"0\" pts=\"Mp:" + [&] {
        const MESK_PATH_SEEDS seeds{0, 0, 2};
        double bx = 0, by = 0, px = 0, py = 0;
        MeskPathBaseOffset(form, seeds, bx, by);
        MeskPointOffset(form, seeds, 0, px, py);
        return std::to_string(static_cast<int>(bx + px + 5)) + "," +
               std::to_string(static_cast<int>(by + py + 6));
    }() + " ;\"/>";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_MivoObject object;
        MESK_CONTEXT context;
        Parsed parsed(OnePath(form, c.pts, secondPath));
        ASSERT_TRUE(parsed.ok);
        EXPECT_TRUE(ReadPathList(form, context, object, parsed.root));
        // The good second element must not clear the flag set by the first.
        EXPECT_EQ(context.error, 1);
        // The second element is still read; it finishes what the first left.
        ASSERT_FALSE(object.outline.paths.empty());
        // Taken from the end, because a path left over from the first element may stand before it.
        const BEZIER_PATH* last = object.outline.paths.back();
        EXPECT_EQ(last->role, 1);
        EXPECT_EQ(last->nodes[0]->x, 5.0);
        EXPECT_EQ(last->nodes[0]->y, 6.0);
    }
}

TEST(MeskV456PathList, ReadingTwiceReplacesExceptInVersionFour) {
    for (int version : {4, 5, 6}) {
        SCOPED_TRACE(version);
        const MESK_V456_FORM form{version};
        CQZ_MivoObject source;
        AddPath(source, {{1, 2, NODE_ANCHOR, 0}, {3, 4, NODE_ANCHOR, 0}}, false, 0);
        const std::string text = PathListText(form, source);
        CQZ_MivoObject object;
        MESK_CONTEXT context;
        ReadText(form, text, object, context);
        // The seeds travel in the text, so both reads decode the same path; version 4 then holds
        // it twice.
        ReadText(form, text, object, context);
        EXPECT_EQ(object.outline.paths.size(), version == 4 ? 2u : 1u);
    }
}

TEST(MeskV456PathList, OtherChildrenAndEmptyPtsAddNothing) {
    const MESK_V456_FORM form{5};
    CQZ_MivoObject object;
    MESK_CONTEXT context;
    // None of the three children counts: one has no pts, one has an empty pts, and the last uses
    // the element name of version 4, which version 5 passes over without an error.
    ReadText(form,
             "<path_list><pth i=\"1\" t=\"u\" s=\"3\"/><pth i=\"2\" pts=\"\"/>"
             "<path i=\"3\" pts=\"Mp:1,1 ;\"/></path_list>",
             object, context);
    EXPECT_TRUE(object.outline.paths.empty());
    EXPECT_EQ(context.error, 0);
}

}  // namespace
