/*
 * Writes small XML files into a temporary folder and pulls their elements back one at a time
 * through ReadNext, which gives null at the end of the document and also at the first damage. The
 * cases cover how far ahead the reader reads, decoding of base64 attributes, moving an element out
 * of the reader, damaged input and nesting. An element handed out belongs to the reader until the
 * next call, so a test that wants to keep one moves it out first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "foundation/codecs/base64.h"
#include "foundation/files/file_path.h"
#include "foundation/xml/xml_sax_reader.h"
#include "support/file_path_of.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

// The folder deletes its files when it goes out of scope, so the TempDir has to outlive the reader
// that opens the returned path. A second write under one name replaces the first file, which the
// loops below rely on.
CQZ_FilePath Write(const TempDir& dir, const std::string& name, const std::string& bytes) {
    CQZ_FilePath file;
    file.SetPathUtf8(dir.write(name, bytes).string());
    return file;
}

// Names of every element the reader reports, in order.
std::string Names(CQZ_XmlReaderSAX& reader) {
    // Each name is followed by a space, so "<a><b/></a>" gives "a b ". The loop stops at the first
    // null, which looks the same for a finished document and a damaged one.
    std::string names;
    while (XML_SAX_ELEMENT* e = reader.ReadNext()) names += e->name.ToUtf8String() + " ";
    return names;
}

}  // namespace

TEST(XmlReaderSAX, FindsAnElementNearTheStartWithoutReadingTheWholeFile) {
    TempDir dir;
    // The title holds an entity on purpose: the attribute has to come back decoded as "T&C", not
    // as it stands in the file.
    std::string xml = "<xml version=\"1.0\">\n<header title=\"T&amp;C\" n=\"3\"/>\n<shapes>\n";
    for (int i = 0; i < 20000; ++i)
        xml += "  <shape id=\"" + std::to_string(i) + "\"><pt x=\"1\"/></shape>\n";
    xml += "</shapes>\n<preview data=\"Zm9v\"/>\n</xml>\n";
    const CQZ_FilePath file = Write(dir, "big.xml", xml);

    CQZ_XmlReaderSAX reader;
    ASSERT_TRUE(reader.OpenFile(file));
    XML_SAX_ELEMENT* first = reader.ReadNext();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsNamed("xml"));
    XML_SAX_ELEMENT* header = reader.ReadNext();
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->IsNamed("header"));
    ASSERT_NE(header->FindAttribute("title"), nullptr);
    EXPECT_STREQ(header->FindAttribute("title"), "T&C");
    EXPECT_EQ(header->FindAttribute("missing"), nullptr);
    // Two elements have been handed out and exactly one chunk was taken from the file, although
    // 20,000 shapes still follow. A reader that loads the whole file first would fail here.
    EXPECT_EQ(reader.BytesRead(), CQZ_XmlReaderSAX::kChunkSize);

    // Walking a long flat list keeps the stack small.
    std::size_t deepest = 0;
    XML_SAX_ELEMENT* e = nullptr;
    // The open elements are at most xml, shapes, shape and pt, four levels, so the bound of 6
    // leaves a little room. A reader that kept finished shapes on its stack would climb towards
    // 20,000.
    while ((e = reader.ReadNext()) && !e->IsNamed("preview"))
        deepest = std::max(deepest, reader.StackDepth());
    ASSERT_NE(e, nullptr);
    EXPECT_LE(deepest, 6u);
    std::uint32_t size = 0;
    // The array is owned by the caller, hence the unique_ptr. "Zm9v" decodes to the three bytes
    // "foo", and the string comparison below also needs a zero byte behind them that size does not
    // count.
    std::unique_ptr<std::uint8_t[]> data(e->GetDataAttribute(size));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, 3u);
    EXPECT_STREQ(reinterpret_cast<char*>(data.get()), "foo");
    // The end is a lasting state: a further call gives null again. By then the byte count has
    // reached the size of the file.
    EXPECT_EQ(reader.ReadNext(), nullptr);
    EXPECT_EQ(reader.ReadNext(), nullptr);
    EXPECT_EQ(reader.BytesRead(), xml.size());
}

TEST(XmlReaderSAX, DataAttributeDecodesAcrossLineBreaks) {
    TempDir dir;
    std::string block(500, '\0');
    // 13 shares no factor with 256, so the first 256 bytes already take on every byte value, zero
    // included.
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 13);
    CQZ_ByteVector encoded;
    Base64Encode(block.data(), block.size(), encoded);
    const std::string text(encoded.begin(), encoded.end());
    std::string broken;
    // 500 bytes encode to 668 characters, cut here into nine pieces of at most 76. The break is
    // written as a character reference because an XML parser turns a literal line feed in an
    // attribute into a space, while the reference arrives as a real line feed.
    for (std::size_t i = 0; i < text.size(); i += 76) broken += text.substr(i, 76) + "&#10;";

    for (const std::string& data : {text, broken}) {
        CQZ_XmlReaderSAX reader;
        ASSERT_TRUE(reader.OpenFile(Write(dir, "p.xml", "<preview data=\"" + data + "\"/>")));
        XML_SAX_ELEMENT* e = reader.ReadNext();
        ASSERT_NE(e, nullptr);
        std::uint32_t size = 0;
        std::unique_ptr<std::uint8_t[]> bytes(e->GetDataAttribute(size));
        ASSERT_NE(bytes, nullptr);
        // The size has to be passed to the string, since the block starts with a zero byte and
        // would otherwise compare as empty.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes.get()), size), block);
    }
    CQZ_XmlReaderSAX reader;
    // Padding characters alone carry no data, and the result is then null instead of an empty
    // array.
    ASSERT_TRUE(reader.OpenFile(Write(dir, "e.xml", "<preview data=\"====\"/>")));
    std::uint32_t size = 7;
    EXPECT_EQ(reader.ReadNext()->GetDataAttribute(size), nullptr);
}

// An element's attribute pointers point into its own text: a copy would
// dangle once the reader moves on, so only moves are allowed, and they keep
// short (in-place) and long texts readable.
static_assert(!std::is_copy_constructible_v<XML_SAX_ELEMENT>);
static_assert(!std::is_copy_assignable_v<XML_SAX_ELEMENT>);

TEST(XmlReaderSAX, AMovedElementKeepsItsAttributes) {
    TempDir dir;
    // One value of a single character and one of 200 cover both ways a string may store its text,
    // in place and on the heap. A move changes the address of in-place text, so pointers into it
    // have to be set anew.
    const std::string longValue(200, 'v');
    CQZ_XmlReaderSAX reader;
    ASSERT_TRUE(reader.OpenFile(
        Write(dir, "m.xml", "<a s=\"x\" l=\"" + longValue + "\"><b t=\"y\"/></a>")));
    XML_SAX_ELEMENT* first = reader.ReadNext();
    ASSERT_NE(first, nullptr);
    // The element is moved twice, once by construction and once by assignment to an element that
    // already exists. The reader then has to go on to <b> although its own element was emptied,
    // and after Close the moved one must still hold its name and both attributes.
    XML_SAX_ELEMENT kept = std::move(*first);
    XML_SAX_ELEMENT assigned;
    assigned = std::move(kept);
    ASSERT_NE(reader.ReadNext(), nullptr);
    EXPECT_EQ(reader.ReadNext(), nullptr);
    reader.Close();
    ASSERT_NE(assigned.FindAttribute("s"), nullptr);
    EXPECT_STREQ(assigned.FindAttribute("s"), "x");
    ASSERT_NE(assigned.FindAttribute("l"), nullptr);
    EXPECT_EQ(assigned.FindAttribute("l"), longValue);
    EXPECT_TRUE(assigned.IsNamed("a"));
}

TEST(XmlReaderSAX, DamagedFilesGiveTheElementsBeforeTheDamageThenNull) {
    struct Case {
        std::string xml;
        std::string names;
    };
    // An element counts as soon as its start tag is complete: in "<a><b></a>" both a and b are
    // reported before the wrong end tag is met. With the unclosed quote the tag of b never
    // completes, so the names stop at a. A second root and an undeclared or self-referring entity
    // also end the reading.
    const Case cases[] = {
        {"", ""},
        {"<a><b x=\"1\"/><c>", "a b c "},
        {"<a><b></a>", "a b "},
        {"<a><b x=\"1></b></a>", "a "},
        {"<a/><a/>", "a "},
        {"<a>&undeclared;<b/></a>", "a "},
        {std::string("<a><b/>\0<c/></a>", 16), "a b "},
        {"<!DOCTYPE a [<!ENTITY e \"&e;\">]><a><b/>&e;<c/></a>", "a b "},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        CQZ_XmlReaderSAX reader;
        // Opening succeeds even for the empty file, so damage in the contents shows up in ReadNext
        // and not here.
        ASSERT_TRUE(reader.OpenFile(Write(dir, "d.xml", c.xml)));
        EXPECT_EQ(Names(reader), c.names);
        EXPECT_EQ(reader.ReadNext(), nullptr);
    }
    CQZ_XmlReaderSAX reader;
    CQZ_FilePath missing;
    missing.SetPathUtf8((dir / "missing.xml").string());
    // A missing file is refused on opening, and ReadNext on a reader with no open file answers
    // null.
    EXPECT_FALSE(reader.OpenFile(missing));
    EXPECT_EQ(reader.ReadNext(), nullptr);
}

TEST(XmlReaderSAX, FilesThatAreNotRegularFilesAreRefused) {
    // The callback answers whether the reader opened the path. The reader lives inside the
    // callback, so nothing stays open between two paths.
    testing_support::ExpectRefusesSpecialFiles([](const std::string& path) {
        CQZ_XmlReaderSAX reader;
        return reader.OpenFile(testing_support::PathOf(path));
    });
}

TEST(XmlReaderSAX, NestedElementsOfOneNameEndInOrder) {
    TempDir dir;
    CQZ_XmlReaderSAX reader;
    ASSERT_TRUE(reader.OpenFile(Write(dir, "n.xml", "<g><g><g/></g><g/></g>")));
    // Four elements share one name, so an end tag can be matched by its place in the nesting but
    // not by its name. At most three are open at once, and a reader that failed to take one off
    // its stack would exceed that depth.
    EXPECT_EQ(Names(reader), "g g g g ");
    EXPECT_LE(reader.StackDepth(), 3u);
}
