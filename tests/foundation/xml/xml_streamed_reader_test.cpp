/*
 * Compares the streamed way of reading an XML file with the way that loads it whole. A document is
 * turned into one line of text by walking it through the cursors, and for well-formed input both
 * ways must give the same line, whether or not children are released during the walk. For damaged
 * input the streamed reader may open the file and deliver elements, so the verdict comes from
 * Finish, which has to be asked after the walk. Further tests check that reading goes no farther
 * than the cursors ask and which paths are refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/files/file_path.h"
#include "foundation/xml/xml_reader.h"
#include "support/file_path_of.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

namespace {

using testing_support::PathOf;
using testing_support::TempDir;

// Long texts by their size and ends.
std::string Shown(const std::string& text) {
    // A value of 90,000 letters v becomes "90000:v...v", which keeps the message of a failed
    // comparison readable.
    if (text.size() < 1000) return text;
    return std::to_string(text.size()) + ":" + text.front() + "..." + text.back();
}

// Every element below `element` as "name[a=v,...](children){text}", read
// through the cursors, at most `depth` levels deep; with `release` the
// children are let go as they are read, as a project's object lists do.
std::string Describe(const CQZ_XmlElement& element, bool release, int depth = 100) {
    // The names a, b and id are the attributes the test documents use; one that is absent adds
    // nothing to the line. For example <c id="1">t</c> becomes "c[id=1,](){t}".
    CQZ_String name;
    element.GetName(name);
    std::string out = name.ToUtf8String() + "[";
    for (const char* attribute : {"a", "b", "id"}) {
        CQZ_XmlElement value;
        if (element.GetAttribute(attribute, value))
            out += std::string(attribute) + "=" + Shown(value.text.ToUtf8String()) + ",";
    }
    out += "](";
    if (depth == 0) return out + "...)";
    XML_CHILD_LIST children;
    element.GetChildList(children);
    CQZ_XmlElement child;
    // The loop runs until GetChild fails instead of counting up to children.count, because in a
    // streamed document the count covers just the children built so far.
    for (std::uint32_t i = 0; children.GetChild(i, child); ++i) {
        out += Describe(child, release, depth - 1);
        // Child i is let go after its whole subtree has been described. Releasing it before the
        // recursive call would take away the element that call is reading.
        if (release) children.ReleaseBefore(i + 1);
    }
    // The text is read last because it can stand behind the children, as "t5" does in
    // <c><d/>t5</c>.
    CQZ_String text;
    element.GetText(text);
    return out + "){" + Shown(text.ToUtf8String()) + "}";
}

struct Walked {
    bool opened = false;
    bool finished = false;
    std::string tree;
};

// Finish is called after the walk and also when opening failed, so both flags are set in each
// case. A document counts as read when both are true, since damage may lie behind a root that
// could be opened.
Walked WalkStreamed(const std::string& path, bool release) {
    Walked walked;
    CQZ_XmlReader reader;
    CQZ_XmlElement root;
    walked.opened = reader.OpenFileStreamed(PathOf(path)) && reader.GetRootElement(root);
    if (walked.opened) walked.tree = Describe(root, release);
    walked.finished = reader.Finish();
    return walked;
}

std::string ManyChildren(int count) {
    std::string xml = "<xml a=\"top\"><list b=\"kept\">";
    for (int i = 0; i < count; ++i) {
        // Children 5, 102, 199 and so on get a value of 90,000 characters, so long attributes turn
        // up among short ones. With 4,000 children there are 42 of them, close to 3.8 million
        // characters.
        const std::string value = i % 97 == 5 ? std::string(90'000, 'v') : std::to_string(i * 7);
        xml += "<c id=\"" + std::to_string(i) + "\" a=\"" + value + "\"><d b=\"" +
               std::to_string(i) + "\"/>t" + std::to_string(i) + "</c>";
    }
    return xml + "</list><after/></xml>";
}

}  // namespace

TEST(XmlStreamedReader, ReadsWhatTheWholeReaderReadsOrFailsWhereItFails) {
    struct Case {
        const char* what;
        std::string xml;
        bool wellFormed;
    };
    // Each entity names the one before it ten times, so a11 stands for 10 to the power of 11
    // copies of a0. The element ok comes first, so a streamed reader can hand it out before the
    // bomb is met.
    const std::string laughs = [] {
        std::string doc = "<!DOCTYPE x [<!ENTITY a0 \"lollollollollol\">\n";
        for (int i = 1; i < 12; ++i) {
            doc += "<!ENTITY a" + std::to_string(i) + " \"";
            for (int k = 0; k < 10; ++k) doc += "&a" + std::to_string(i - 1) + ";";
            doc += "\">\n";
        }
        return doc + "]><x><ok a=\"1\"/>&a11;</x>";
    }();
    std::string deep;
    for (int i = 0; i < 70'000; ++i) deep += "<d>";
    const Case cases[] = {
        {"well formed", ManyChildren(4000), true},
        {"entities and declared defaults",
         "<!DOCTYPE x [<!ATTLIST c b CDATA \"dv\"><!ENTITY who \"W&amp;&#x41;\">]>"
         "<x a=\"[&who;]\"><c id=\"1\">-&who;-<![CDATA[<c>]]></c><!-- no --><c b=\"2\"/></x>",
         true},
        {"UTF-16 with a byte order mark",
         [] {
             // The first two bytes mark little-endian UTF-16. A zero byte after each character is
             // enough here because the characters used lie below U+0100, so E9 becomes the pair E9
             // 00.
             std::string utf16 = "\xff\xfe";
             for (char c : std::string("<x a=\"\xe9\"><c id=\"2\">t</c></x>"))
                 utf16 += std::string{c, '\0'};
             return utf16;
         }(),
         true},
        {"a declared single-byte encoding",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><x a=\"\xe9\"><c b=\"\xfc\"/></x>", true},
        {"an attribute and a text past the parser's default limits",
         "<xml><p a=\"" + std::string(11'000'000, 'Q') + "\">" + std::string(11'000'000, 'T') +
             "</p></xml>",
         true},
        {"cut inside the last element",
         ManyChildren(3000).substr(0, ManyChildren(3000).size() - 20), false},
        {"cut after the root's start", "<xml a=\"1\"><c id=\"1\"/>", false},
        {"a wrong end tag near the end", ManyChildren(2000) + "</wrong>", false},
        {"a second root", "<xml><c/></xml><xml/>", false},
        {"a depth bomb", "<xml>" + deep, false},
        {"an entity bomb after good elements", laughs, false},
        {"nothing but a declaration", "<?xml version=\"1.0\"?>", false},
        {"empty", "", false},
        {"a bad byte", std::string("<xml><c>\0</c></xml>", 19), false},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.write("doc.xml", c.xml).string();
        CQZ_XmlReader whole;
        CQZ_XmlElement root;
        // The whole reader is the yardstick for the streamed one, and checking it against the
        // table first makes sure that the two do not merely agree on a wrong answer.
        const bool wellFormed = whole.OpenFile(PathOf(path)) && whole.GetRootElement(root);
        ASSERT_EQ(wellFormed, c.wellFormed);
        // A document loaded whole is complete from the start.
        EXPECT_EQ(whole.Finish(), wellFormed);
        for (bool release : {false, true}) {
            SCOPED_TRACE(release ? "released while read" : "kept");
            const Walked walked = WalkStreamed(path, release);
            // A streamed reader may succeed in opening a damaged document, so the two flags are
            // judged together. The trees are compared for well-formed documents alone, as a broken
            // one has no agreed result.
            EXPECT_EQ(walked.opened && walked.finished, wellFormed);
            // The whole document is described without releasing, because the same root is walked
            // again in the second round.
            if (wellFormed) EXPECT_EQ(walked.tree, Describe(root, false));
        }
    }
}

TEST(XmlStreamedReader, ReadsOnlyAsFarAsTheCursorsAsk) {
    // A fault far behind the first elements is not seen while they are read:
    // they are built before the rest of the file is read at all.
    TempDir dir;
    std::string xml = "<xml><first a=\"1\"/>";
    for (int i = 0; i < 40'000; ++i) xml += "<filler a=\"" + std::to_string(i) + "\"/>";
    // The fault is the missing end tag of broken, which shows when </xml> arrives. Its start tag
    // is in order, so broken itself still counts as a child.
    xml += "<broken></xml>";
    const auto path = dir.write("late.xml", xml);
    CQZ_XmlReader reader;
    CQZ_XmlElement root, first, value;
    ASSERT_TRUE(reader.OpenFileStreamed(PathOf(path)));
    ASSERT_TRUE(reader.GetRootElement(root));
    XML_CHILD_LIST children;
    root.GetChildList(children);
    ASSERT_TRUE(children.GetChild(0, first));
    // After the first child was asked for, count tells how many children have been built, which
    // must be fewer than the fillers in the file.
    EXPECT_LT(children.count, 40'000u);
    ASSERT_TRUE(first.GetAttribute("a", value));
    EXPECT_EQ(value.GetInt(0), 1);
    // Walking on stops at the fault, and the document is reported broken.
    std::uint32_t read = 0;
    for (CQZ_XmlElement child; children.GetChild(read, child); ++read) {
        // This lets go of children already read, beginning with the one that first points at, so
        // its attribute had to be checked before the loop.
        children.ReleaseBefore(read + 1);
    }
    // One first, 40,000 fillers and broken make 40,002.
    EXPECT_EQ(read, 40'002u);
    EXPECT_FALSE(reader.Finish());
    // Asking again must not change the answer.
    EXPECT_FALSE(reader.Finish());
}

TEST(XmlStreamedReader, RefusesWhatTheWholeReaderRefuses) {
    testing_support::ExpectRefusesSpecialFiles([](const std::string& path) {
        CQZ_XmlReader reader;
        return reader.OpenFileStreamed(PathOf(path));
    });
    TempDir dir;
    CQZ_XmlReader reader;
    EXPECT_FALSE(reader.OpenFileStreamed(PathOf((dir / "missing.xml").string())));
    // The path of a folder is refused as well. One reader object is used for both attempts, and
    // Finish then reports failure because no document was opened.
    EXPECT_FALSE(reader.OpenFileStreamed(PathOf(dir.path().string())));
    EXPECT_FALSE(reader.Finish());
}
