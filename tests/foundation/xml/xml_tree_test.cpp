/*
 * Loads XML from memory into an editable tree, changes it and prints it back as text. Loading goes
 * through an input stream and a parser that are both released before the tree is used, so the tree
 * has to stand on its own, and the caller frees it with FreeXmlTree. Damaged or too deeply nested
 * input gives null in place of a partial tree. An element callback can watch the load and stop it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "foundation/xml/xml_tree.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

// Loads a text through a C file, as the callers do.
XML_TREE* Load(const std::string& xml) {
    // The stream reads straight from the string's bytes, so the string has to live until the load
    // is done. The cast is needed by the signature of fmemopen; mode "r" does not write to the
    // buffer.
    std::FILE* file = fmemopen(const_cast<char*>(xml.data()), xml.size(), "r");
    // An implementation may refuse a buffer of size zero, so empty input comes from an empty
    // temporary file instead.
    if (xml.empty()) file = std::tmpfile();
    XML_TREE_STREAM* input = OpenXmlTreeInput(file);
    XML_TREE_PARSER* parser = CreateXmlTreeParser();
    XML_TREE* tree = LoadXmlTree(parser, input);
    FreeXmlTreeParser(parser);
    // Two steps are needed: destroy releases what the stream holds, and free then releases the
    // stream structure itself.
    input->destroy(input);
    std::free(input);
    return tree;
}

// With indent, width is the number of spaces for each level. The output is closed before the file
// is read back, since text may still sit in a buffer until then, and the result of close tells
// whether it was written.
std::string Print(const XML_TREE* tree, bool indent, int width = 3) {
    TempDir dir;
    const auto path = dir / "out.xml";
    XML_TREE_STREAM* output = OpenXmlTreeOutput(std::fopen(path.c_str(), "w"));
    XML_TREE_PRINTER printer{indent, 0, width, output};
    EXPECT_TRUE(PrintXmlTree(&printer, tree));
    EXPECT_TRUE(output->close(output));
    output->destroy(output);
    std::free(output);
    return dir.read("out.xml");
}

}  // namespace

TEST(XmlTree, LoadsEditsAndPrintsWithIndentation) {
    XML_TREE* tree = Load(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<!-- made by hand -->\n"
        "<svg width=\"10\" a=\"x &amp; y\">\n  <metadata><old/></metadata>\n"
        "  <g>   </g>\n  <text>hello\n</text>tail</svg>\n");
    ASSERT_NE(tree, nullptr);
    EXPECT_STREQ(tree->preamble, "<!-- made by hand -->");
    EXPECT_EQ(tree->standalone, 2);
    ASSERT_NE(tree->root, nullptr);
    // The three children are metadata, g and text.
    EXPECT_EQ(tree->root->childCount, 3u);
    EXPECT_STREQ(tree->root->contents, "tail");
    // White space alone does not count as contents, so g has none, and the line feed behind
    // "hello" is dropped. "tail" stands after the last child but belongs to the root.
    EXPECT_EQ(FindXmlChild(tree->root, "g")->contents, nullptr);
    EXPECT_STREQ(FindXmlChild(tree->root, "text")->contents, "hello");
    EXPECT_STREQ(FindXmlAttribute(tree->root, "a")->value, "x & y");

    // Freeing an element also takes it out of its parent, as the count falling from 3 to 2 shows.
    // The new metadata is then added at the end and so is printed after text.
    FreeXmlTreeElement(FindXmlChild(tree->root, "metadata"));
    EXPECT_EQ(tree->root->childCount, 2u);
    XML_TREE_ELEMENT* meta = AddXmlChild(tree->root, "metadata");
    ASSERT_NE(meta, nullptr);
    SetXmlAttribute(meta, "title", "Rock & \"Roll\"\t<1>");
    SetXmlAttribute(meta, "artist", "me");
    // Setting title again replaces its value and keeps its place, so there are two attributes and
    // title is still printed before artist.
    SetXmlAttribute(meta, "title", "Rock & Roll\t'x'");
    EXPECT_EQ(meta->attributeCount, 2u);
    AddXmlChild(AddXmlChild(meta, "keywords"), "keyword")->contents = strdup("cut");

    // An element's own text is printed before its children, so "tail" moves to the front. An
    // element with text alone stays on one line, and one with neither text nor children is written
    // as <g/>. In an attribute the ampersand and the apostrophe are escaped, while the tab is
    // written as it is.
    EXPECT_EQ(Print(tree, true),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n\n"
              "<!-- made by hand -->\n\n"
              "<svg width=\"10\" a=\"x &amp; y\">\n"
              "   tail\n"
              "   <g/>\n"
              "   <text>hello</text>\n"
              "   <metadata title=\"Rock &amp; Roll\t&apos;x&apos;\" artist=\"me\">\n"
              "      <keywords>\n"
              "         <keyword>cut</keyword>\n"
              "      </keywords>\n"
              "   </metadata>\n"
              "</svg>\n");
    // A value of 0 leaves the standalone attribute out of the declaration, where 2 printed "yes".
    tree->standalone = 0;
    FreeXmlTreeElement(FindXmlChild(tree->root, "metadata"));
    // Without indentation the printer adds no line breaks at all, not even after the declaration
    // or the comment.
    EXPECT_EQ(Print(tree, false),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- made by hand --><svg width=\"10\" "
              "a=\"x &amp; y\">"
              "tail<g/><text>hello</text></svg>");
    FreeXmlTree(tree);
}

TEST(XmlTree, WhiteSpaceChunksBetweenElementsChangeNothing) {
    std::string xml = "<a><b>1</b>";
    // The run of spaces is long enough to reach the loader in several pieces. No piece may end up
    // in the contents of a, which must stay null.
    xml.append(3000, ' ');
    xml += "<c>2</c></a>";
    XML_TREE* tree = Load(xml);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->root->childCount, 2u);
    EXPECT_EQ(tree->root->contents, nullptr);
    EXPECT_EQ(
        Print(tree, true),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<a>\n   <b>1</b>\n   <c>2</c>\n</a>\n");
    FreeXmlTree(tree);
}

TEST(XmlTree, DamagedInputFailsAndFreesThePartialTree) {
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<d>";
    // Well-formed but nested past the cap, once ending in an empty element
    // (whose end the parser reports even after the start was refused).
    std::string nested, nestedEmpty;
    // The opened levels reach exactly the cap, and e lies one level deeper. Each start has its
    // end, so the depth is the one thing wrong with these two documents.
    for (std::uint32_t i = 0; i < kXmlTreeMaxDepth; ++i) nested += "<d>";
    nestedEmpty = nested + "<e/>";
    nested += "<e></e>";
    for (std::uint32_t i = 0; i < kXmlTreeMaxDepth; ++i) {
        nested += "</d>";
        nestedEmpty += "</d>";
    }
    const std::string cases[] = {
        "",
        "   ",
        "<a>",
        "<a><b></a>",
        "<a x=\"1></a>",
        "<a/><b/>",
        std::string("<a>\0</a>", 8),
        deep,
        nested,
        nestedEmpty,
        "<!DOCTYPE a [<!ENTITY e \"&e;\">]><a x=\"&e;\"/>",
    };
    for (const std::string& xml : cases) {
        SCOPED_TRACE(xml.substr(0, 40));
        // Null is the whole report of a failure, so a caller has no partial tree to free.
        EXPECT_EQ(Load(xml), nullptr);
    }
}

TEST(XmlTree, CallbacksSeeElementsAndMayStopTheLoad) {
    struct Seen {
        std::string names;
        bool refuse;
    };
    const std::string xml = "<a><b/><c><d/></c></a>";
    for (bool refuse : {false, true}) {
        Seen seen{"", refuse};
        std::FILE* file = fmemopen(const_cast<char*>(xml.data()), xml.size(), "r");
        XML_TREE_STREAM* input = OpenXmlTreeInput(file);
        XML_TREE_PARSER* parser = CreateXmlTreeParser();
        // The callback runs when an element ends, so children come before their parent: the
        // document gives b, d, c, a. Returning false stops the load at once.
        parser->elementCallback = [](XML_TREE_PARSER*, XML_TREE_ELEMENT* e, void* user) {
            auto* s = static_cast<Seen*>(user);
            s->names += e->name;
            return !(s->refuse && std::string(e->name) == "d");
        };
        // The parser gets a plain pointer to seen, which therefore has to outlive the load.
        parser->elementUser = &seen;
        XML_TREE* tree = LoadXmlTree(parser, input);
        EXPECT_EQ(tree == nullptr, refuse);
        // When d is refused, c and a are never reported, and the elements already built are not
        // handed out, as the load gives null.
        EXPECT_EQ(seen.names, refuse ? "bd" : "bdca");
        // This is reached in both rounds, with a null tree after the refused load.
        FreeXmlTree(tree);
        FreeXmlTreeParser(parser);
        input->destroy(input);
        std::free(input);
    }
}
