#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

#include "foundation/files/file_path.h"
#include "foundation/system/color.h"
#include "foundation/xml/xml_reader.h"
#include "platform/resources/xml_library.h"
#include "support/file_path_of.h"
#include "support/missing_library.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

// The first child element of the root, from a document in memory.
struct Loaded {
    explicit Loaded(const std::string& xml) {
        ok = reader.OpenMemory(xml.data(), xml.size()) && reader.GetRootElement(root);
        XML_CHILD_LIST list;
        root.GetChildList(list);
        if (ok && list.count) list.GetChild(0, first);
    }
    CQZ_XmlReader reader;
    CQZ_XmlElement root, first;
    bool ok = false;
};

std::string Laughs(const char* use) {
    std::string doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE x [\n<!ENTITY a0 \"lollollollollol\">\n";
    for (int i = 1; i < 12; ++i) {
        doc += "<!ENTITY a" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) doc += "&a" + std::to_string(i - 1) + ";";
        doc += "\">\n";
    }
    return doc + "]>\n" + use + "\n";
}

}  // namespace

TEST(XmlReader, TypedGettersGiveTheCLibraryAnswers) {
    Loaded doc(
        "<xml encoding=\"UTF-8\"><v/><n>12</n><h>0x1F</h><o>010</o><e></e><neg> -5x</neg>"
        "<big>99999999999</big><u>-1</u><d>1.5e-005</d><c>1<!-- note -->2<![CDATA[<&>]]></c>"
        "<a t=\"TRUE\" one=\"1\" empty=\"\" num=\" 42\"/></xml>");
    ASSERT_TRUE(doc.ok);
    EXPECT_EQ(doc.reader.encoding, XML_ENCODING_UTF8);
    XML_CHILD_LIST list;
    doc.root.GetChildList(list);
    ASSERT_EQ(list.count, 11u);
    auto child = [&](std::uint32_t i) {
        CQZ_XmlElement e;
        EXPECT_TRUE(list.GetChild(i, e));
        return e;
    };
    EXPECT_EQ(child(1).GetInt(-1), 12);
    EXPECT_EQ(child(2).GetInt(-1), 31);
    EXPECT_EQ(child(3).GetInt(-1), 8);
    EXPECT_EQ(child(4).GetInt(-1), 0);  // an empty element is 0, not the default
    EXPECT_EQ(child(5).GetInt(-1), -5);
    EXPECT_EQ(child(6).GetInt(-1), INT32_MAX);
    EXPECT_EQ(child(6).GetUInt(), 0xFFFFFFFFu);
    EXPECT_EQ(child(7).GetUInt(), 0xFFFFFFFFu);
    EXPECT_EQ(child(8).GetDouble(-1), 1.5e-5);
    EXPECT_EQ(child(9).GetTextString(), u"12<&>");
    EXPECT_FALSE(list.GetChild(11, doc.first));
    // Random access after walking still finds the right element.
    CQZ_String name;
    child(0).GetName(name);
    EXPECT_EQ(name.view(), u"v");

    CQZ_XmlElement a = child(10), value;
    ASSERT_TRUE(a.GetAttribute("t", value));
    EXPECT_TRUE(value.GetBool());
    ASSERT_TRUE(a.GetAttribute("one", value));
    EXPECT_FALSE(value.GetBool());
    ASSERT_TRUE(a.GetAttribute("empty", value));
    EXPECT_EQ(value.GetInt(7), 7);
    EXPECT_EQ(value.GetDouble(2.5), 2.5);
    std::uint32_t size = 1;
    EXPECT_EQ(value.GetBase64Data(size, true), nullptr);
    ASSERT_TRUE(a.GetAttribute("num", value));
    EXPECT_EQ(value.GetInt(7), 42);
    EXPECT_FALSE(a.GetAttribute("missing", value));
}

// Attribute numbers are read straight from the file's text (FindAttribute and
// the *FromText conversions) and element numbers without a copy: both must
// answer what a value cursor does for the same text.
TEST(XmlReader, NumbersReadFromTheTextMatchTheCursorGetters) {
    const char* texts[] = {"12",   "0x1F", "010",  "",       " -5x",   "99999999999", "-1",
                           "+",    "-",    "1.5e-005", "\t42", "-0x10", "1e400",  "nan",
                           "TRUE", "tRuE", "true ", "truex", "1",     "\303\2513",
                           "\xEF\xBC\x93", "4\xC2\xA0"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Loaded doc(std::string("<xml><e a=\"") + text + "\">" + text + "</e></xml>");
        ASSERT_TRUE(doc.ok);
        CQZ_XmlElement value;
        ASSERT_TRUE(doc.first.GetAttribute("a", value));
        const char* raw = doc.first.FindAttribute("a");
        ASSERT_NE(raw, nullptr);
        // Attribute values have their tabs turned into blanks by the parser.
        if (std::strchr(text, '\t') == nullptr) EXPECT_STREQ(raw, text);
        // An empty value cursor gives the defaults, which the callers pass as 0.
        EXPECT_EQ(CQZ_XmlElement::IntFromText(raw), value.GetInt(0));
        EXPECT_EQ(CQZ_XmlElement::UIntFromText(raw), value.GetUInt());
        const double cursor = value.GetDouble(0.0);
        const double direct = CQZ_XmlElement::DoubleFromText(raw);
        EXPECT_TRUE(direct == cursor || (direct != direct && cursor != cursor));
        EXPECT_EQ(CQZ_XmlElement::BoolFromText(raw), value.GetBool());
        // The element's own text reads the same, empty text included.
        EXPECT_EQ(doc.first.GetInt(-1), value.GetInt(0));
        EXPECT_EQ(doc.first.GetUInt(), value.GetUInt());
        const double element = doc.first.GetDouble(-1.0);
        EXPECT_TRUE(element == cursor || (element != element && cursor != cursor));
        EXPECT_EQ(doc.first.GetBool(), value.GetBool());
    }
    Loaded doc("<xml><e a=\"1\"/></xml>");
    EXPECT_EQ(doc.first.FindAttribute("b"), nullptr);
    EXPECT_EQ(doc.first.FindAttribute(nullptr), nullptr);
    CQZ_XmlElement value;
    ASSERT_TRUE(doc.first.GetAttribute("a", value));
    EXPECT_EQ(value.FindAttribute("a"), nullptr);  // a value cursor has no attributes
}

TEST(XmlReader, EncodingAndColoursFollowTheirExactTexts) {
    EXPECT_EQ(Loaded("<xml encoding=\"utf-8\"/>").reader.encoding, XML_ENCODING_UNKNOWN);
    EXPECT_EQ(Loaded("<xml encoding=\"UTF-16\"/>").reader.encoding, XML_ENCODING_UTF16);
    EXPECT_EQ(Loaded("<xml/>").reader.encoding, XML_ENCODING_UNKNOWN);

    struct Case {
        const char* text;
        bool result;
        std::int32_t model;
        double red;
    };
    const Case cases[] = {
        {"rgb;1;0;0", true, COLOR_MODEL_RGB, 1},
        {";;rgb;;0.5;0;0", true, COLOR_MODEL_RGB, 0.5},  // empty tokens are skipped
        {"hsv;1;1;1", true, COLOR_MODEL_GREY, 0.25},     // unknown model: unchanged
        {"cmyk;0.5", false, COLOR_MODEL_CMYK, 0.25},     // too few channels
        {"rgb;1;1", false, COLOR_MODEL_RGB, 0.25},
        {"", true, COLOR_MODEL_GREY, 0.25},
        {"cmyk;0;0;0;0", true, COLOR_MODEL_CMYK, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Loaded doc(std::string("<xml><c>") + c.text + "</c></xml>");
        ASSERT_TRUE(doc.ok);
        CQZ_Color color{};
        color.model = COLOR_MODEL_GREY;
        color.red = 0.25;
        EXPECT_EQ(doc.first.GetColor(color), c.result);
        EXPECT_EQ(color.model, c.model);
        EXPECT_EQ(color.red, c.red);
    }
}

TEST(XmlReader, DamagedDocumentsFailCleanly) {
    const std::string cases[] = {
        "",
        "<xml>",
        "<xml><a></xml>",
        "<xml attr=\"1></xml>",
        "<?xml version=\"1.0\"?>",
        "<xml></xml><second/>",
        std::string("<xml>\0</xml>", 12),
        "<xml>&undeclared;</xml>",
        "\xff\xfe<\0x\0",
        "<!DOCTYPE x [<!ENTITY e \"&e;\">]><x>&e;</x>",
    };
    for (const std::string& xml : cases) {
        SCOPED_TRACE(xml);
        CQZ_XmlReader reader;
        EXPECT_FALSE(reader.OpenMemory(xml.data(), xml.size()));
        CQZ_XmlElement root;
        EXPECT_FALSE(reader.GetRootElement(root));
    }
    TempDir dir;
    CQZ_XmlReader reader;
    CQZ_FilePath file;
    file.SetPathUtf8(dir.write("cut.xml", "<xml><shape id=\"1\">").string());
    EXPECT_FALSE(reader.OpenFile(file));
    file.SetPathUtf8((dir / "missing.xml").string());
    EXPECT_FALSE(reader.OpenFile(file));
    file.SetPathUtf8(dir.path().string());
    EXPECT_FALSE(reader.OpenFile(file));
    file.SetPathUtf8("/dev/zero");
    EXPECT_FALSE(reader.OpenFile(file));
}

TEST(XmlReader, EntitiesAreNeitherFetchedNorExpandedWithoutBound) {
    // Exponential expansion is refused, in element text and in attributes.
    for (const char* use : {"<x>&a11;</x>", "<x y=\"&a11;\">t</x>"}) {
        SCOPED_TRACE(use);
        const std::string xml = Laughs(use);
        CQZ_XmlReader reader;
        EXPECT_FALSE(reader.OpenMemory(xml.data(), xml.size()));
    }
    // Small internal entities still read, in text and attributes.
    Loaded small(
        "<!DOCTYPE x [<!ENTITY who \"W&amp;&#x41;\"><!ENTITY twice \"&who;&who;\">]>"
        "<x><e a=\"[&twice;]\">-&twice;-</e></x>");
    ASSERT_TRUE(small.ok);
    EXPECT_EQ(small.first.GetTextString(), u"-W&AW&A-");
    CQZ_XmlElement value;
    ASSERT_TRUE(small.first.GetAttribute("a", value));
    EXPECT_EQ(value.GetTextString(), u"[W&AW&A]");

    // An external entity is never read.
    TempDir dir;
    const auto secret = dir.write("secret.txt", "SECRET");
    Loaded external("<!DOCTYPE x [<!ENTITY ext SYSTEM \"file://" + secret.string() +
                    "\">]><x><e>&ext;</e></x>");
    if (external.ok) {
        EXPECT_EQ(external.first.GetTextString().find(u"SECRET"), std::u16string::npos);
    }
}

TEST(XmlReader, AParseStoppedByTheEntityBudgetFails) {
    // Thirty uses of a 1 MiB entity pass the budget of a 1 MiB document, so
    // the parser stops part-way: what it read so far is not the document.
    const auto document = [](int uses) {
        std::string xml = "<!DOCTYPE x [<!ENTITY a \"" + std::string(1 << 20, 'a') + "\">]><x>";
        for (int i = 0; i < uses; ++i) xml += "&a;";
        return xml + "<after/></x>";
    };
    const std::string bomb = document(30);
    CQZ_XmlReader reader;
    EXPECT_FALSE(reader.OpenMemory(bomb.data(), bomb.size()));
    CQZ_XmlElement root;
    EXPECT_FALSE(reader.GetRootElement(root));
    TempDir dir;
    EXPECT_FALSE(reader.OpenFile(testing_support::PathOf(dir.write("bomb.xml", bomb))));

    // Within the budget the same document reads whole.
    Loaded within(document(10));
    ASSERT_TRUE(within.ok);
    CQZ_String name;
    within.first.GetName(name);
    EXPECT_EQ(name.ToUtf8String(), "after");
}

TEST(XmlReader, FilesThatAreNotRegularFilesAreRefused) {
    testing_support::ExpectRefusesSpecialFiles([](const std::string& path) {
        CQZ_XmlReader reader;
        return reader.OpenFile(testing_support::PathOf(path));
    });
}

TEST(XmlReader, HugeAttributesStillRead) {
    // Embedded pictures run past the parser's default limit of 10,000,000 bytes.
    std::string xml = "<xml><preview data=\"";
    xml.append(12'000'000, 'Q');
    xml += "\">";
    xml.append(11'000'000, 'T');
    xml += "</preview></xml>";
    Loaded doc(xml);
    ASSERT_TRUE(doc.ok);
    CQZ_XmlElement value;
    ASSERT_TRUE(doc.first.GetAttribute("data", value));
    EXPECT_EQ(value.text.Length(), 12'000'000u);
    EXPECT_EQ(doc.first.GetTextString().size(), 11'000'000u);
}

TEST(XmlReader, ReleasedChildrenAreGoneAndTheRestReadsWhole) {
    // Enough children, some with large values, to fill many of the store's blocks.
    std::string xml = "<xml><list n=\"kept\">";
    for (int i = 0; i < 3000; ++i) {
        const std::string value = i % 100 == 7 ? std::string(100'000, 'v') : std::to_string(i);
        xml += "<c i=\"" + std::to_string(i) + "\" v=\"" + value + "\"><d>" + std::to_string(i) +
               "</d>t" + std::to_string(i) + "</c>";
    }
    xml += "</list><after/></xml>";
    Loaded doc(xml);
    ASSERT_TRUE(doc.ok);
    XML_CHILD_LIST list;
    doc.first.GetChildList(list);
    ASSERT_EQ(list.count, 3000u);
    CQZ_XmlElement child, value;
    for (std::uint32_t i = 0; i < list.count; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(list.GetChild(i, child));
        ASSERT_TRUE(child.GetAttribute("i", value));
        EXPECT_EQ(value.GetInt(-1), static_cast<std::int32_t>(i));
        EXPECT_EQ(child.GetTextString(),
                  u"t" + CQZ_String::FromUtf8(std::to_string(i)).ToWString());
        if (i % 500 == 499 && i + 1 < list.count) {
            list.ReleaseBefore(i + 1);
            EXPECT_FALSE(list.GetChild(i, child));
            EXPECT_FALSE(list.GetChild(0, child));
            // A list made now starts at the first child kept.
            XML_CHILD_LIST fresh;
            doc.first.GetChildList(fresh);
            EXPECT_EQ(fresh.count, 3000u - (i + 1));
            ASSERT_TRUE(fresh.GetChild(0, child));
            ASSERT_TRUE(child.GetAttribute("i", value));
            EXPECT_EQ(value.GetInt(-1), static_cast<std::int32_t>(i + 1));
        }
    }
    // The parent, its attributes and its siblings stay.
    ASSERT_TRUE(doc.first.GetAttribute("n", value));
    EXPECT_EQ(value.text.ToUtf8String(), "kept");
    XML_CHILD_LIST top;
    doc.root.GetChildList(top);
    ASSERT_TRUE(top.GetChild(1, child));
    CQZ_String name;
    child.GetName(name);
    EXPECT_EQ(name.ToUtf8String(), "after");
}

TEST(XmlReader, NamesPrefixesAndDeclaredDefaultsReadAsInLibxml2sTree) {
    Loaded doc(
        "<!DOCTYPE x [<!ATTLIST e d CDATA \"dv\"><!ATTLIST x encoding CDATA \"UTF-8\">]>"
        "<x xmlns:p=\"urn:p\"><e p:a=\"1\" q:b=\"2\" c=\"&#38;&amp;&lt;\"/><p:f/><q:g/></x>");
    ASSERT_TRUE(doc.ok);
    // A declared default is an attribute to the readers, but not the file's encoding.
    EXPECT_EQ(doc.reader.encoding, XML_ENCODING_UNKNOWN);
    CQZ_XmlElement value;
    ASSERT_TRUE(doc.root.GetAttribute("encoding", value));
    EXPECT_EQ(value.text.ToUtf8String(), "UTF-8");
    EXPECT_FALSE(doc.root.GetAttribute("xmlns", value));
    EXPECT_FALSE(doc.root.GetAttribute("p", value));

    struct Case {
        const char* attribute;
        const char* text;  // null: absent
    };
    const Case cases[] = {{"a", "1"},     {"p:a", nullptr}, {"q:b", "2"},
                          {"b", nullptr}, {"c", "&&<"},     {"d", "dv"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        EXPECT_EQ(doc.first.GetAttribute(c.attribute, value), c.text != nullptr);
        if (c.text) EXPECT_EQ(value.text.ToUtf8String(), c.text);
    }
    // A declared prefix drops from the name, an undeclared one stays.
    XML_CHILD_LIST list;
    doc.root.GetChildList(list);
    ASSERT_EQ(list.count, 3u);
    CQZ_XmlElement child;
    CQZ_String name;
    ASSERT_TRUE(list.GetChild(1, child));
    child.GetName(name);
    EXPECT_EQ(name.ToUtf8String(), "f");
    ASSERT_TRUE(list.GetChild(2, child));
    child.GetName(name);
    EXPECT_EQ(name.ToUtf8String(), "q:g");
}

// libxml2 is loaded on first use. Without it (missing, or a file that is not
// it) every open fails with the library's reason and no tree, a streamed
// open still closes its file, and a document read before keeps reading; with
// it back, the same reader opens the same file.
TEST(XmlReader, WithoutTheXmlLibraryEveryOpenFailsAndSaysWhy) {
    const auto openFiles = [] {
        const std::filesystem::directory_iterator fds("/proc/self/fd");
        return std::distance(begin(fds), end(fds));
    };
    const std::string xml = "<xml><shape id=\"7\"/></xml>";
    TempDir dir;
    const CQZ_FilePath file = testing_support::PathOf(dir.write("doc.xml", xml).string());
    Loaded before(xml);
    ASSERT_TRUE(before.ok);

    testing_support::MissingLibrary missing(SetXmlLibraryName);
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {{testing_support::kMissingLibrary, "The XML library could not be loaded"},
                 {"libz.so.1", "lacks a function"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        missing.Use(c.file);
        std::string why;
        EXPECT_EQ(GetXmlLibrary(&why), nullptr);
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_NE(why.find(c.file), std::string::npos) << why;

        CQZ_XmlReader reader;
        CQZ_XmlElement root;
        EXPECT_FALSE(reader.OpenMemory(xml.data(), xml.size()));
        EXPECT_EQ(reader.error, why);
        EXPECT_FALSE(reader.GetRootElement(root));
        reader.error.clear();
        EXPECT_FALSE(reader.OpenFile(file));
        EXPECT_EQ(reader.error, why);
        const auto open = openFiles();
        reader.error.clear();
        EXPECT_FALSE(reader.OpenFileStreamed(file));
        EXPECT_EQ(reader.error, why);
        EXPECT_EQ(openFiles(), open);
        EXPECT_FALSE(reader.Finish());
        EXPECT_FALSE(reader.GetRootElement(root));
    }
    EXPECT_EQ(before.first.FindAttribute("id"), std::string("7"));

    missing.Restore();
    CQZ_XmlReader reader;
    ASSERT_TRUE(reader.OpenFile(file));
    EXPECT_TRUE(reader.error.empty()) << reader.error;
    CQZ_XmlElement root;
    ASSERT_TRUE(reader.GetRootElement(root));
    ASSERT_TRUE(reader.OpenFileStreamed(file));
    EXPECT_TRUE(reader.Finish());
}
