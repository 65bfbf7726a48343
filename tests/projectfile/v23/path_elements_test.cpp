// The transform and both outline forms of versions 2 and 3: outlines that
// come back node for node and bit for bit through the hidden coordinates,
// the "pts" grammar with its errors, and the readers' edge cases.
#include <gtest/gtest.h>

#include <cctype>

#include <string>
#include <vector>

#include "projectfile/v23/coordinate_hiding.h"
#include "tests/projectfile/v23/v23_test_support.h"

namespace {

using v23_test::Parse;
using v23_test::RoundTrip;
using v23_test::SameBits;

PATH_NODE* Node(double x, double y, int kind = NODE_ANCHOR, int type = NODE_CUSP) {
    auto* node = new PATH_NODE(x, y, kind);
    node->nodeType = type;
    return node;
}

// A closed polygon with every node type, an open path of lines and curves,
// and a path of one node; coordinates that no short decimal holds.
void BuildOutline(CQZ_MivoObject& object) {
    auto* polygon = new BEZIER_PATH;
    polygon->StartWithNode(Node(10.1, 20.2, NODE_ANCHOR, NODE_CORNER));
    polygon->LineToNode(Node(30.3, 20.2, NODE_ANCHOR, NODE_SMOOTH));
    polygon->LineToNode(Node(1.0 / 3.0, -40.4e-5, NODE_ANCHOR, NODE_SYMMETRIC));
    polygon->LineToNode(Node(10.1, 20.2, NODE_ANCHOR, NODE_CUSP));
    polygon->closed = 1;
    polygon->role = 1;
    object.outline.AddPath(polygon);

    auto* curves = new BEZIER_PATH;
    curves->StartWithNode(Node(-100.125, 7e-7));
    curves->CurveToNodes(Node(-90.5, 12.75, NODE_CONTROL), Node(-80.0, 12.0, NODE_CONTROL),
                         Node(-70.123456789, 1e6 + 0.5, NODE_ANCHOR, NODE_SMOOTH));
    curves->LineToNode(Node(123456.789, -98765.4321, NODE_ANCHOR, NODE_CORNER));
    curves->CurveToNodes(Node(2.0 / 3.0, 0.1, NODE_CONTROL), Node(0.2, 0.3, NODE_CONTROL),
                         Node(0.7, -0.7, NODE_ANCHOR, NODE_SYMMETRIC));
    curves->role = 2;
    object.outline.AddPath(curves);

    auto* single = new BEZIER_PATH;
    single->StartWithNode(Node(5.5, 6.6));
    single->closed = 1;  // its end is its start: both readers find it closed
    object.outline.AddPath(single);
    object.EditGlyphFields().emWidth = 1234.5;
    object.EditGlyphFields().emHeight = 0.1;
}

void ExpectSameOutline(CQZ_MivoObject& read, CQZ_MivoObject& written) {
    ASSERT_EQ(read.outline.paths.size(), written.outline.paths.size());
    EXPECT_TRUE(SameBits(read.GlyphFields().emWidth, written.GlyphFields().emWidth));
    EXPECT_TRUE(SameBits(read.GlyphFields().emHeight, written.GlyphFields().emHeight));
    for (std::size_t p = 0; p < written.outline.paths.size(); ++p) {
        SCOPED_TRACE(testing::Message() << "path " << p);
        const BEZIER_PATH& a = *read.outline.paths[p];
        const BEZIER_PATH& b = *written.outline.paths[p];
        EXPECT_EQ(a.role, b.role);
        EXPECT_EQ(a.closed, b.closed);
        ASSERT_EQ(a.nodes.size(), b.nodes.size());
        for (std::size_t n = 0; n < b.nodes.size(); ++n) {
            SCOPED_TRACE(testing::Message() << "node " << n);
            EXPECT_TRUE(SameBits(a.nodes[n]->storedX, b.nodes[n]->storedX))
                << a.nodes[n]->storedX << " " << b.nodes[n]->storedX;
            EXPECT_TRUE(SameBits(a.nodes[n]->storedY, b.nodes[n]->storedY))
                << a.nodes[n]->storedY << " " << b.nodes[n]->storedY;
            EXPECT_TRUE(SameBits(a.nodes[n]->x, b.nodes[n]->storedX));
            EXPECT_EQ(a.nodes[n]->kind, b.nodes[n]->kind);
            EXPECT_EQ(a.nodes[n]->nodeType, b.nodes[n]->nodeType);
        }
    }
}

// Whether the number stands in the text as a number of its own, not as the
// tail of a larger one (a hidden 110.1 holds the characters "10.1").
bool StandsAlone(const std::string& text, const std::string& number) {
    for (std::size_t at = text.find(number); at != std::string::npos;
         at = text.find(number, at + 1)) {
        const bool partBefore = at > 0 && (std::isdigit(static_cast<unsigned char>(text[at - 1])) ||
                                           text[at - 1] == '.');
        const std::size_t end = at + number.size();
        const bool partAfter =
            end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]));
        if (!partBefore && !partAfter) return true;
    }
    return false;
}

TEST(MeskV23Paths, BothOutlineFormsRoundTripBitForBit) {
    struct Form {
        const char* name;
        void (*write)(CQZ_MivoObject*, CQZ_XmlWriter&);
        bool (*read)(CQZ_MivoObject*, const CQZ_XmlElement&);
        const char* element;
    } forms[] = {{"outlines", WritePathListV23, ReadPathListV23, "<outlines "},
                 {"path_list", WritePathList3, ReadPathList3, "<path_list "}};
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        CQZ_MivoObject written;
        BuildOutline(written);
        auto file = RoundTrip([&](CQZ_XmlWriter& writer) { form.write(&written, writer); });
        EXPECT_NE(file->text.find(form.element), std::string::npos);
        EXPECT_FALSE(StandsAlone(file->text, "10.1")) << "coordinates are hidden";
        CQZ_MivoObject read;
        EXPECT_TRUE(form.read(&read, file->element));
        ExpectSameOutline(read, written);
        EXPECT_LT(read.bounds.x0, read.bounds.x1);
    }
}

TEST(MeskV23Paths, TwoSavesHideDifferently) {
    CQZ_MivoObject object;
    BuildOutline(object);
    auto first = RoundTrip([&](CQZ_XmlWriter& writer) { WritePathList3(&object, writer); });
    auto second = RoundTrip([&](CQZ_XmlWriter& writer) { WritePathList3(&object, writer); });
    EXPECT_NE(first->text, second->text);
}

TEST(MeskV23Paths, PathListWriterLayout) {
    CQZ_MivoObject object;
    auto* path = new BEZIER_PATH;
    path->StartWithNode(Node(1, 2));
    path->LineToNode(Node(3, 4, NODE_ANCHOR, NODE_CORNER));
    path->LineToNode(Node(5, 6, NODE_CONTROL));  // a control node without its curve
    object.outline.AddPath(path);
    object.outline.AddPath(new BEZIER_PATH);  // no nodes
    auto file = RoundTrip([&](CQZ_XmlWriter& writer) { WritePathList3(&object, writer); });
    const std::string& text = file->text;
    const std::size_t pts = text.find("pts=\"Mp:");
    ASSERT_NE(pts, std::string::npos) << text;
    const std::size_t end = text.find('"', pts + 5);
    const std::string points = text.substr(pts + 5, end - pts - 5);
    EXPECT_NE(points.find(" Lc:"), std::string::npos) << points;
    EXPECT_EQ(points.find(" C"), std::string::npos) << points;
    EXPECT_EQ(points.substr(points.size() - 2), " ;") << points;
    EXPECT_NE(text.find("\"/>\n"), std::string::npos);
    // The empty path is written without "pts" and read back as no path.
    EXPECT_NE(text.find("<path i=\"2\" t=\"u\" s=\""), std::string::npos) << text;
    CQZ_MivoObject read;
    ASSERT_TRUE(ReadPathList3(&read, file->element));
    ASSERT_EQ(read.outline.paths.size(), 1u);
    EXPECT_EQ(read.outline.paths[0]->nodes.size(), 2u);
}

// One hidden "x,y" pair of node j of a path.
std::string Pair(std::uint32_t emx, std::uint32_t s, std::uint32_t index, std::uint32_t j, double x,
                 double y) {
    const COORDINATE_OFFSETS path = PathHidingOffsets(emx, s, index);
    const COORDINATE_OFFSETS node = NodeHidingOffsets(emx, s, j);
    return HideCoordinate(x, path.x + node.x) + "," + HideCoordinate(y, path.y + node.y);
}

TEST(MeskV23Paths, PointsGrammar) {
    const std::uint32_t emx = 77, s = 901, index = 3;
    auto pair = [&](std::uint32_t j, double x, double y) { return Pair(emx, s, index, j, x, y); };
    struct Case {
        const char* name;
        std::string pts;
        bool parsed;
        std::size_t paths;  // in the list afterwards, an open one included
        std::size_t nodes;  // of the last path
        bool closed;
    } cases[] = {
        {"closed near its start",
         "Mp:" + pair(1, 0, 0) + " Lp:" + pair(2, 10, 0) + " Lp:" + pair(3, 0.3, 0.2) + " Z;", true,
         1, 3, true},
        {"Z far from the start", "Mp:" + pair(1, 0, 0) + " Lp:" + pair(2, 10, 0) + " Z;", true, 1,
         2, false},
        {"; never closes", "Mp:" + pair(1, 0, 0) + " Lp:" + pair(2, 0.1, 0) + " ;", true, 1, 2,
         false},
        {"a curve",
         "Ms:" + pair(1, 0, 0) + " Cy:" + pair(2, 1, 1) + "," + pair(3, 2, 2) + "," +
             pair(4, 3, 0) + " ;",
         true, 1, 4, false},
        {"text after the end is ignored", "Mp:" + pair(1, 0, 0) + " ; Mp:" + pair(2, 5, 5) + " ;",
         true, 1, 1, false},
        {"two moves make two paths", "Mp:" + pair(1, 0, 0) + " Mp:" + pair(2, 5, 5) + " ;", true, 2,
         1, false},
        {"no end leaves the path open", "Mp:" + pair(1, 0, 0) + " Lp:" + pair(2, 4, 4) + " ", true,
         1, 2, false},
        {"junk between commands is skipped",
         "Mp:" + pair(1, 0, 0) + " xx Lp:" + pair(2, 4, 4) + " ;", true, 1, 2, false},
        {"a wrong type letter", "Mq:" + pair(1, 0, 0) + " ;", false, 0, 0, false},
        {"no colon", "Mp", false, 0, 0, false},
        {"an exponent", "Mp:1.5e+06,1 ;", false, 0, 0, false},
        {"a number not ended", "Mp:1,2", false, 0, 0, false},
        {"a number too long", "Mp:" + std::string(401, '1') + ",1 ;", false, 0, 0, false},
        {"a curve cut short", "Mp:" + pair(1, 0, 0) + " Cp:" + pair(2, 1, 1) + ";", false, 1, 1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_MivoObject object;
        BEZIER_PATH* begun =
            ParsePathPoints(&object, CQZ_String::FromUtf8(c.pts).ToWString(), emx, s, index);
        EXPECT_EQ(begun != nullptr, c.parsed);
        object.outline.EndCurrentPath(END_PATH_NONE);
        ASSERT_EQ(object.outline.paths.size(), c.paths);
        if (c.paths == 0) continue;
        const BEZIER_PATH& last = *object.outline.paths.back();
        EXPECT_EQ(last.nodes.size(), c.nodes);
        EXPECT_EQ(last.closed != 0, c.closed);
        if (c.parsed) {
            EXPECT_TRUE(SameBits(last.nodes[0]->storedX, c.paths == 2 ? 5.0 : 0.0));
        }
    }
}

TEST(MeskV23Paths, OutlinesReaderEdgeCases) {
    struct Case {
        const char* name;
        std::string points;
        std::vector<std::pair<double, int>> nodes;  // x and kind of the nodes read
    } cases[] = {
        {"c is an on-curve node, co a control node",
         "<pt x=\"0\" y=\"0\" t=\"l\"/><pt x=\"1\" y=\"0\" t=\"c\"/><pt x=\"2\" y=\"0\" t=\"co\"/>"
         "<pt x=\"3\" y=\"0\" t=\"co\"/><pt x=\"4\" y=\"0\" t=\"l\"/>",
         {{0, NODE_ANCHOR},
          {1, NODE_ANCHOR},
          {2, NODE_CONTROL},
          {3, NODE_CONTROL},
          {4, NODE_ANCHOR}}},
        {"one control node drops the next on-curve node",
         "<pt x=\"0\" y=\"0\"/><pt x=\"1\" y=\"0\" t=\"co\"/><pt x=\"2\" y=\"0\"/>"
         "<pt x=\"3\" y=\"0\"/>",
         {{0, NODE_ANCHOR}, {3, NODE_ANCHOR}}},
        {"three control nodes drop the on-curve node",
         "<pt x=\"0\" y=\"0\"/><pt x=\"1\" y=\"0\" t=\"co\"/><pt x=\"2\" y=\"0\" t=\"co\"/>"
         "<pt x=\"3\" y=\"0\" t=\"co\"/><pt x=\"4\" y=\"0\"/><pt x=\"5\" y=\"0\"/>",
         {{0, NODE_ANCHOR}, {5, NODE_ANCHOR}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without "emx" the coordinates are taken as they stand.
        auto parsed = Parse("<outlines emw=\"2\"><path i=\"1\" t=\"i\" s=\"5\">" + c.points +
                            "</path><other/></outlines>");
        CQZ_MivoObject object;
        EXPECT_TRUE(ReadPathListV23(&object, parsed->element));
        EXPECT_EQ(object.GlyphFields().emWidth, 2.0);
        ASSERT_EQ(object.outline.paths.size(), 1u);
        const BEZIER_PATH& path = *object.outline.paths[0];
        EXPECT_EQ(path.role, 2);
        ASSERT_EQ(path.nodes.size(), c.nodes.size());
        for (std::size_t k = 0; k < c.nodes.size(); ++k) {
            EXPECT_EQ(path.nodes[k]->storedX, c.nodes[k].first);
            EXPECT_EQ(path.nodes[k]->kind, c.nodes[k].second);
        }
    }
}

TEST(MeskV23Paths, PathListWithoutChildrenIsRefused) {
    auto parsed = Parse("<path_list emw=\"1\" emh=\"1\" emx=\"5\"></path_list>");
    CQZ_MivoObject object;
    EXPECT_FALSE(ReadPathList3(&object, parsed->element));
    EXPECT_TRUE(object.outline.paths.empty());
}

TEST(MeskV23Paths, Transform) {
    struct Case {
        const char* name;
        std::string attributes;
        double expected[9];
    } cases[] = {
        {"all nine -1 are the identity",
         "a=\"-1\" b=\"-1\" c=\"-1\" d=\"-1\" e=\"-1\" f=\"-1\" g=\"-1\" h=\"-1\" i=\"-1\"",
         {1, 0, 0, 0, 1, 0, 0, 0, 1}},
        {"eight -1 and a 0 stay",
         "a=\"-1\" b=\"-1\" c=\"-1\" d=\"-1\" e=\"-1\" f=\"-1\" g=\"-1\" h=\"-1\" i=\"0\"",
         {-1, -1, -1, -1, -1, -1, -1, -1, 0}},
        {"absent values keep the matrix, empty ones are 0",
         "a=\"2\" g=\"\" h=\"7.5\"",
         {2, 0, 0, 0, 1, 0, 0, 7.5, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = Parse("<transform " + c.attributes + " />");
        CQZ_MivoObject object;
        EXPECT_TRUE(ReadTransformV23(&object, parsed->element));
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ(object.transform.Get().m[k / 3][k % 3], c.expected[k]);
    }

    CQZ_MivoObject written;
    const double values[9] = {0.1, -2.5e-7, 0, 1.0 / 3.0, 1e6 + 0.25, 0, -123.456, 987654.321, 1};
    for (int k = 0; k < 9; ++k) written.transform.Edit().m[k / 3][k % 3] = values[k];
    auto file = RoundTrip([&](CQZ_XmlWriter& writer) { WriteTransformV23(&written, writer); });
    EXPECT_EQ(file->text.find("<transform a=\""), file->text.find('\n') + 1) << file->text;
    CQZ_MivoObject read;
    ReadTransformV23(&read, file->element);
    for (int k = 0; k < 9; ++k)
        EXPECT_TRUE(SameBits(read.transform.Get().m[k / 3][k % 3], values[k]));
}

}  // namespace
