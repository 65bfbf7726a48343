// The points text of a path being drawn and its undo items: exact numbers
// through the items file, the floating segment taken off when read and put
// back on the restored path.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editing/undo/draw_path_items.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "geometry/path/path_node.h"
#include "foundation/xml/xml_reader.h"
#include "projectfile/base/mesk_xml_writer.h"
#include "projectfile/v456/mesk_v456.h"
#include "support/file_path_of.h"
#include "tests/editing/undo/undo_test_support.h"

namespace {

// Checks how a path turns into points text and back, and how undo items rebuild an unfinished path
// from that text. Paths are written as lists of plain Node values: PathOf builds a path from such
// a list, NodesOf reads one back, and ExpectSameNodes compares two lists. The fixture adds Encode,
// which passes the text through a real file, and DrawnShape, which puts a shape with an unfinished
// path on the page.
struct Node {
    double x;
    double y;
    int kind;
    int type;
};

// Copies the values out, so a list taken before an undo stays valid after the path it came from is
// replaced.
std::vector<Node> NodesOf(const BEZIER_PATH& path) {
    std::vector<Node> nodes;
    for (const PATH_NODE* node : path.nodes) {
        nodes.push_back({node->storedX, node->storedY, node->kind, node->nodeType});
    }
    return nodes;
}

void ExpectSameNodes(const std::vector<Node>& actual, const std::vector<Node>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("node " + std::to_string(i));
        EXPECT_EQ(actual[i].x, expected[i].x);  // exactly: no digits lost on the way
        EXPECT_EQ(actual[i].y, expected[i].y);
        EXPECT_EQ(actual[i].kind, expected[i].kind);
        // The points text has one type letter per segment, that of its end anchor, so the type of
        // a control node is not carried and cannot be compared.
        if (actual[i].kind == NODE_ANCHOR) {
            EXPECT_EQ(actual[i].type, expected[i].type);
        }
    }
}

// A path of anchors and curves from a list of nodes.
std::unique_ptr<BEZIER_PATH> PathOf(const std::vector<Node>& nodes) {
    auto path = std::make_unique<BEZIER_PATH>();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        auto* node = new PATH_NODE(nodes[i].x, nodes[i].y, nodes[i].kind);
        node->nodeType = nodes[i].type;
        if (i == 0) {
            path->AppendNode(node);
        } else if (nodes[i].kind == NODE_CONTROL) {
            // A control node must be followed in the list by a second control and an anchor, as
            // both are read here without a bounds check.
            auto* second = new PATH_NODE(nodes[i + 1].x, nodes[i + 1].y, NODE_CONTROL);
            auto* end = new PATH_NODE(nodes[i + 2].x, nodes[i + 2].y, NODE_ANCHOR);
            end->nodeType = nodes[i + 2].type;
            path->CurveToNodes(node, second, end);
            // Together with the loop's own step this passes the whole curve: one starting at index
            // 2 uses 2, 3 and 4, and the loop goes on at 5.
            i += 2;
        } else {
            path->LineToNode(node);
        }
    }
    return path;
}

class DrawPathItemsTest : public undo_test::UndoTest {
protected:
    // Wraps the text in a one-attribute element because EncodePathPoints writes to an XML writer,
    // then cuts the value out of the closed file. The value ends at the next double quote, so the
    // text must not contain one.
    std::string Encode(const BEZIER_PATH* path) {
        const std::filesystem::path file = temp.path() / "points.xml";
        CQZ_MivoMeskXmlWriter writer;
        XML_WRITE_OPTIONS options;
        EXPECT_TRUE(writer.Open(testing_support::PathOf(file), &options, true));
        writer << "<p pts=\"";
        EncodePathPoints(writer, path);
        writer << "\" />";
        EXPECT_TRUE(writer.Close());
        std::ifstream in(file);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        const std::size_t from = text.find("pts=\"") + 5;
        return text.substr(from, text.find('"', from) - from);
    }

    // A shape whose path is being drawn: the nodes and the floating segment.
    CQZ_MivoObject* DrawnShape(const std::vector<Node>& nodes) {
        auto* shape = new CQZ_MivoObjectShape;
        BEZIER_PATH* path = PathOf(nodes).release();
        shape->outline.AddPath(path);
        // Needs the last drawn node, so nodes.back() is taken before the floating segment adds its
        // own nodes behind it.
        shape->outline.ContinuePathAt(path, path->nodes.back(), true);
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        Page()->AddObject(shape, ADD_OBJECT_NONE, nullptr);
        return shape;
    }

    BEZIER_PATH& FirstPath(CQZ_MivoObject* object) {
        return *object->GetOwnPathList()->paths.front();
    }
};

TEST_F(DrawPathItemsTest, PointsTextOfLinesAndCurves) {
    const auto path = PathOf({{0, 0, NODE_ANCHOR, NODE_CUSP},
                              {10, 0, NODE_ANCHOR, NODE_CUSP},
                              {12, 0, NODE_CONTROL, NODE_CUSP},
                              {18, 5, NODE_CONTROL, NODE_CUSP},
                              {20, 5, NODE_ANCHOR, NODE_SYMMETRIC}});
    // The first letter is the command and the second the node type, here p for a cusp and y for a
    // symmetric node. The curve lists its two control points before its end point.
    EXPECT_EQ(Encode(path.get()), "Mp:0,0 Lp:10,0 Cy:12,0,18,5,20,5 ;");
    path->Close();
    EXPECT_EQ(Encode(path.get()).substr(Encode(path.get()).size() - 3), " Z;");
    EXPECT_EQ(Encode(nullptr), "");
    const BEZIER_PATH empty;
    EXPECT_EQ(Encode(&empty), "");
}

TEST_F(DrawPathItemsTest, NumbersComeBackExactlyAndWithoutExponent) {
    // Mixes sizes that common number formatting would write with an exponent, such as 1e-5 and
    // 1e7, with 1.0 / 3.0, which returns as the same double only when enough digits are written.
    const std::vector<Node> nodes{{12345.678, 1e-5, NODE_ANCHOR, NODE_CORNER},
                                  {1e7, -0.1, NODE_ANCHOR, NODE_SMOOTH},
                                  {1.0 / 3.0, 2e-7, NODE_CONTROL, NODE_CUSP},
                                  {-98765.4321, 5e6, NODE_CONTROL, NODE_CUSP},
                                  {0.000123456789, 7, NODE_ANCHOR, NODE_SYMMETRIC}};
    const std::string text = Encode(PathOf(nodes).get());
    EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    const auto back = ParsePathPoints(std::u16string(text.begin(), text.end()));
    ASSERT_NE(back, nullptr) << text;
    ExpectSameNodes(NodesOf(*back), nodes);
}

TEST_F(DrawPathItemsTest, ParsingPointsTexts) {
    struct Case {
        const char16_t* text;
        bool readable;
        std::size_t nodes;
        bool closed;
    };
    // The two closing cases differ only in the last point: 0.4 from the start closes the path, 0.5
    // does not, and the text stays readable with three nodes either way.
    const Case cases[] = {
        {u"", true, 0, false},
        {u"Mp:0,0 Lp:10,0 ;", true, 2, false},
        {u"Mp:0,0 Lc:10,0 Cs:12,0,18,5,20,5 ;", true, 5, false},
        {u"Mp:1e-5,1.5E+3 Ly:1e7,-2e-3 ;", true, 2, false},  // exponents are read too
        {u"Mp:0,0 Lp:10,0 Lp:0.4,0 Z;", true, 3, true},
        {u"Mp:0,0 Lp:10,0 Lp:0.5,0 Z;", true, 3, false},  // too far from the start to close
        {u"Mq:0,0 ;", false, 0, false},                   // unknown type letter
        {u"Mp0,0 ;", false, 0, false},                    // no ':'
        {u"Mp:0;0 ;", false, 0, false},                   // no ','
        {u"Mp:0,0", false, 0, false},                     // ends inside a pair
        {u"Mp:0,0 Cp:1,1,2,2 ;", false, 0, false},        // a curve of two points
        {u"Mp:0x1,0 ;", false, 0, false},
        {u"Mp:1e999,0 ;", false, 0, false},  // not finite
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        const auto path = ParsePathPoints(c.text);
        ASSERT_EQ(path != nullptr, c.readable);
        if (!path) continue;
        EXPECT_EQ(path->nodes.size(), c.nodes);
        EXPECT_EQ(path->closed != 0, c.closed);
    }
    // Two hundred ones make a value near 1.1e199, which a double can hold, so this number is
    // refused for its length and not, like 1e999, for its size.
    std::u16string longNumber = u"Mp:" + std::u16string(200, u'1') + u",0 ;";
    EXPECT_EQ(ParsePathPoints(longNumber), nullptr);
}

TEST_F(DrawPathItemsTest, PenStepsUndoAndRedoNodeByNode) {
    // Each step adds a node; the path always ends in the floating segment.
    const std::vector<std::vector<Node>> steps{
        {{12345.678, 1e-5, NODE_ANCHOR, NODE_CUSP}},
        {{12345.678, 1e-5, NODE_ANCHOR, NODE_CUSP}, {1e7, 2.5, NODE_ANCHOR, NODE_CORNER}},
        {{12345.678, 1e-5, NODE_ANCHOR, NODE_CUSP},
         {1e7, 2.5, NODE_ANCHOR, NODE_CORNER},
         {1e7 + 1, 3, NODE_CONTROL, NODE_CUSP},
         {-4.25, 1e-5, NODE_CONTROL, NODE_CUSP},
         {0.1, 0.2, NODE_ANCHOR, NODE_SYMMETRIC}},
    };
    CQZ_MivoObject* shape = DrawnShape(steps[0]);
    const std::int32_t id = static_cast<std::int32_t>(shape->id);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        Edit("Draw path", UNDO_EDIT_ITEMS, [&](CQZ_UndoAction_Mivo& action) {
            // The item has to be made before Clear, while the shape still holds the path that undo
            // must bring back.
            action.AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_DrawBezierPath>(shape));
            shape->outline.Clear();
            BEZIER_PATH* path = PathOf(steps[i]).release();
            shape->outline.AddPath(path);
            shape->outline.ContinuePathAt(path, path->nodes.back(), true);
        });
    }
    auto expectStep = [&](std::size_t step) {
        SCOPED_TRACE("step " + std::to_string(step));
        CQZ_MivoObject* live = FindUndoObject(Page(), id);
        ASSERT_NE(live, nullptr);
        EXPECT_EQ(document->drawingObject, live);
        EXPECT_EQ(document->continueDrawing, 1);
        BEZIER_PATH& path = FirstPath(live);
        // The restored path carries a new floating segment at its last node.
        const std::vector<Node> nodes = NodesOf(path);
        // The floating segment counts three nodes: step 0 gives 1 + 3 = 4 and step 2 gives 5 + 3 =
        // 8.
        ASSERT_EQ(nodes.size(), steps[step].size() + 3);
        ExpectSameNodes({nodes.begin(), nodes.begin() + static_cast<long>(steps[step].size())},
                        steps[step]);
        // Drawing goes on from the last real node, index 4 in step 2, and not from the end of the
        // floating segment.
        EXPECT_EQ(path.activeNode, path.nodes[steps[step].size() - 1]);
        EXPECT_EQ(nodes.back().x, steps[step].back().x);
        EXPECT_EQ(nodes.back().y, steps[step].back().y);
    };
    for (std::size_t step = steps.size() - 1; step > 0; --step) {
        ASSERT_TRUE(Manager().Undo());
        expectStep(step - 1);
    }
    for (std::size_t step = 1; step < steps.size(); ++step) {
        ASSERT_TRUE(Manager().Redo());
        expectStep(step);
    }
}

TEST_F(DrawPathItemsTest, ReadingTakesOffTheFloatingSegmentAndUnreadableSidesChangeNothing) {
    CQZ_MivoObject* shape = DrawnShape({{1, 1, NODE_ANCHOR, NODE_CUSP}});
    struct Case {
        const char* name;
        const char* path0;
        std::size_t nodesAfterUndo;  // 0: unchanged
    };
    // Reading drops the last segment as the floating one: of the two nodes in the first text only
    // 0,0 stays, and undo adds three floating nodes, giving 4.
    const Case cases[] = {
        {"a line read back loses it", "Mp:0,0 Lp:10,0 ;", 1 + 3},
        {"an empty side", "", 0},
        {"an unreadable side", "Mp:0,0 Lp:1;0 ;", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, since the shape keeps what the first case put on it and the
        // later ones must leave that in place.
        const std::vector<Node> before = NodesOf(FirstPath(shape));
        // path0 is the side that Undo applies and path1 the one for Redo; the ids are those of the
        // live page and shape, so that the item finds its target.
        const std::string text = "<item t=\"16\" pg=\"" + std::to_string(Page()->id) + "\" oid=\"" +
                                 std::to_string(shape->id) + "\">\n<path0 pts=\"" + c.path0 +
                                 "\" />\n<path1 pts=\"\" />\n</item>\n";
        CQZ_XmlReader reader;
        ASSERT_TRUE(reader.OpenMemory(text.data(), text.size()));
        CQZ_XmlElement root;
        ASSERT_TRUE(reader.GetRootElement(root));
        auto item = CreateUndoItem(UNDO_ITEM_DRAW_PATH);
        CQZ_MivoMeskV5 mesk;
        ASSERT_TRUE(item->Read(root, mesk));
        item->Undo(document.get(), mesk);
        const std::vector<Node> now = NodesOf(FirstPath(shape));
        if (c.nodesAfterUndo == 0) {
            ExpectSameNodes(now, before);
        } else {
            ASSERT_EQ(now.size(), c.nodesAfterUndo);
            EXPECT_EQ(now[0].x, 0.0);
            EXPECT_EQ(document->drawingObject, shape);
        }
        item->Redo(document.get(), mesk);  // no path after: nothing happens
        EXPECT_EQ(NodesOf(FirstPath(shape)).size(), now.size());
    }
}

}  // namespace
