/*
 * Writes XML files with CQZ_XmlWriter and checks their exact bytes, runs xmllint over some of them
 * and reads one back through CQZ_XmlReader. A file is opened with options, filled by raw and
 * escaped output, and becomes visible under its name when Close succeeds; until then an older file
 * of that name stays as it was. The remaining cases cover the number format, which must not follow
 * the user's locale, the escaping rules, and relative and full paths.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <cstdlib>
#include <string>

#include "foundation/files/file_path.h"
#include "foundation/system/color.h"
#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "support/temp_dir.h"
#include "support/xml_lint.h"

namespace {

using testing_support::XmlLintAccepts;

using testing_support::TempDir;

CQZ_FilePath PathOf(const std::filesystem::path& p) {
    return CQZ_FilePath(p.u16string());
}

// Writes one value between raw text with a fresh writer; returns what the
// value became.
template <typename Write>
std::string Written(Write write) {
    TempDir dir;
    CQZ_XmlWriter writer;
    XML_WRITE_OPTIONS options;
    options.header = 0;
    EXPECT_TRUE(writer.Open(PathOf(dir / "v.xml"), &options, true));
    writer << "[";
    write(writer);
    writer << "]";
    EXPECT_TRUE(writer.Close());
    const std::string text = dir.read("v.xml");
    return text.substr(1, text.size() - 3);  // without the brackets and the final line feed
}

}  // namespace

TEST(XmlWriter, DefaultFileHasTheRootWrapperAndPassesXmllint) {
    TempDir dir;
    const auto path = dir / "doc.xml";
    {
        CQZ_XmlWriter writer;
        ASSERT_TRUE(writer.Open(PathOf(path), nullptr, true));
        // With false the tag stays open for attributes, which are streamed raw, so the quotes and
        // the closing bracket are up to the caller. With true the element is finished at once, as
        // "<point />".
        writer.BeginTag(u"shape", false);
        writer << "id=\"";
        writer.AddInt32(7) << "\" name=\"";
        writer.WriteEscapedWide(u"a<b & \"c\"\n\u00e9");
        writer << "\" >\n";
        writer.BeginTag(u"point", true);
        writer << "</shape>";
        // The file has to be closed before it is read: Close adds the end of the wrapper and puts
        // the file in place.
        ASSERT_TRUE(writer.Close());
    }
    const std::string text = dir.read("doc.xml");
    // By default the first line is an ordinary element named xml and not a declaration, which is
    // why the file has to end with </xml>.
    EXPECT_EQ(text.rfind("<xml version=\"1.0\" encoding=\"UTF-8\">\n", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 8), "\n</xml>\n");
    EXPECT_EQ(text.find('\r'), std::string::npos);
    // The line feed inside the attribute becomes a character reference, because a parser would
    // read a raw one back as a space. The accented letter goes out as its two UTF-8 bytes.
    EXPECT_NE(text.find("name=\"a&lt;b &amp; &quot;c&quot;&#x0a;\xc3\xa9\""), std::string::npos);
    EXPECT_NE(text.find("<point />\n"), std::string::npos);
    EXPECT_TRUE(XmlLintAccepts(path));

    XML_WRITE_OPTIONS declaration;
    // Here the first line is a real XML declaration and no wrapper is written, so the caller
    // supplies the root element.
    declaration.declaration = 1;
    CQZ_XmlWriter writer;
    ASSERT_TRUE(writer.Open(PathOf(dir / "decl.xml"), &declaration, true));
    writer << "<root/>";
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(dir.read("decl.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<root/>\n");
    EXPECT_TRUE(XmlLintAccepts(dir / "decl.xml"));
}

TEST(XmlWriter, NumbersUseTheFilesFormInAnyLocale) {
    // A user locale with a decimal comma and digit grouping must not leak into the files.
    struct CommaPunct : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale object takes ownership of the facet, so there is no delete for it. The old global
    // locale is kept, to be put back at the end of the test.
    const std::locale previousGlobal =
        std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The text is copied because a later setlocale call may overwrite the string behind the
    // returned pointer.
    const std::string saved = previous ? previous : "C";
    // A locale built from a single facet has no name, so std::locale::global does not touch the
    // locale of the C library, and it has to be set separately. If this one is not installed the
    // call changes nothing and the C++ locale alone is put to the test.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    struct Case {
        double value;
        const char* text;
    };
    // The file's form has six significant digits and an exponent of at least three, so 1e-5 is
    // written as "1e-005" and 1234567 as "1.23457e+006". An exponent that already has three digits
    // is not padded further.
    const Case doubles[] = {
        {1e-5, "1e-005"},   {-2.5, "-2.5"},    {1234567, "1.23457e+006"},
        {0.5, "0.5"},       {72, "72"},        {123.456789, "123.457"},
        {0.0001, "0.0001"}, {1e100, "1e+100"}, {-1e-300, "-1e-300"},
        {0, "0"},
    };
    for (const Case& c : doubles) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Written([&](CQZ_XmlWriter& w) { w.AddDouble(c.value); }), c.text);
    }
    EXPECT_EQ(Written([](CQZ_XmlWriter& w) { w.AddFloat(0.25f); }), "0.25");
    EXPECT_EQ(Written([](CQZ_XmlWriter& w) {
                  // The calls add no separators, so the three numbers run together in the expected
                  // text.
                  w.AddInt32(-1234567).AddUInt32(4000000000u).AddInt64(-9000000000LL);
              }),
              "-12345674000000000-9000000000");
    EXPECT_EQ(Written([](CQZ_XmlWriter& w) {
                  w.AddInt16(-32768).AddUInt16(65535).AddBool(true).AddBool(false);
              }),
              "-3276865535truefalse");
    // A single wide character is written as its number: U+00E9 is 233.
    EXPECT_EQ(Written([](CQZ_XmlWriter& w) { w.WriteWideChar(u'\u00e9'); }), "233");
    // Both locales belong to the whole process, so they are put back for the tests that follow.
    std::setlocale(LC_ALL, saved.c_str());
    std::locale::global(previousGlobal);
}

TEST(XmlWriter, EscapingFollowsTheFilesRules) {
    // The literal is split because the compiler would otherwise read the c as another digit of the
    // hex escape. Tab and carriage return become references, while the control character 1 is
    // dropped.
    EXPECT_EQ(EscapeXmlText("a\tb\x01"
                            "c\r",
                            true),
              "a&#x09;bc&#x0d;");
    // With false the byte E9 is taken as a character of its own and becomes a reference. With true
    // the text is taken as UTF-8 and the two bytes of the letter pass unchanged.
    EXPECT_EQ(EscapeXmlText("\xe9", false), "&#xe9;");
    EXPECT_EQ(EscapeXmlText("\xc3\xa9'", true), "\xc3\xa9&apos;");
    EXPECT_EQ(Written([](CQZ_XmlWriter& w) {
                  // Null texts write nothing and do not make Close fail.
                  w.WriteEscaped(nullptr, true);
                  w.AddText(nullptr).AddWideText(nullptr);
              }),
              "");
    // The Add calls for text and characters write markup unescaped, so a caller with free text has
    // to use the escaping calls.
    EXPECT_EQ(Written([](CQZ_XmlWriter& w) { w.AddWideText(u"<\u00e9>").AddChar('&'); }),
              "<\xc3\xa9>&");
}

TEST(XmlWriter, Base64AndColoursRoundTripThroughTheReader) {
    TempDir dir;
    const auto path = dir / "values.xml";
    std::string blob(1000, '\0');
    // 31 is odd, so the bytes run through all 256 values before they repeat.
    for (std::size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<char>(i * 31 + 7);
    CQZ_Color red{};
    red.model = COLOR_MODEL_RGB;
    red.SetRgb(1, 0, 0);
    CQZ_Color ink{};
    ink.model = COLOR_MODEL_CMYK;
    ink.SetCmyk(0.1, 0.25, 0.5, 0.75);
    {
        CQZ_XmlWriter writer;
        ASSERT_TRUE(writer.Open(PathOf(path), nullptr, true));
        writer << "<v blob=\"";
        // The result is the number of characters written: 1,000 bytes make 334 groups of three,
        // the last one padded, and 334 times 4 is 1336. One byte still takes a full group of 4,
        // and null data gives 0 whatever its length.
        EXPECT_EQ(writer.WriteBase64(blob.data(), static_cast<std::uint32_t>(blob.size())), 1336u);
        writer << "\" one=\"";
        EXPECT_EQ(writer.WriteBase64("x", 1), 4u);
        EXPECT_EQ(writer.WriteBase64(nullptr, 5), 0u);
        writer << "\" red=\"";
        writer.WriteColor(red);
        writer << "\" ink=\"";
        writer.WriteColor(ink);
        writer << "\" small=\"";
        writer.AddDouble(1e-5) << "\" text=\"";
        writer.WriteEscapedString(CQZ_String(u"line\nbreak\t& \u2713"));
        writer << "\">";
        // This goes into the element's text and not into an attribute: three UTF-16 units make 6
        // bytes, low byte first, as the comparison at the end shows.
        writer.WriteWideAsBase64(u"\u00e9t\u00e9");
        writer << "</v>";
        ASSERT_TRUE(writer.Close());
    }
    EXPECT_TRUE(XmlLintAccepts(path));
    EXPECT_NE(dir.read("values.xml").find("one=\"eA==\""), std::string::npos);
    EXPECT_NE(dir.read("values.xml").find("red=\"rgb;1.0000;0.0000;0.0000\""), std::string::npos);
    EXPECT_NE(dir.read("values.xml").find("ink=\"cmyk;0.1000;0.2500;0.5000;0.7500\""),
              std::string::npos);

    CQZ_XmlReader reader;
    ASSERT_TRUE(reader.OpenFile(PathOf(path)));
    EXPECT_EQ(reader.encoding, XML_ENCODING_UTF8);
    CQZ_XmlElement root, v, value;
    ASSERT_TRUE(reader.GetRootElement(root));
    XML_CHILD_LIST children;
    root.GetChildList(children);
    // The root is the wrapper element, so v is its single child.
    ASSERT_EQ(children.count, 1u);
    ASSERT_TRUE(children.GetChild(0, v));
    ASSERT_TRUE(v.GetAttribute("blob", value));
    std::uint32_t size = 0;
    std::unique_ptr<std::uint8_t[]> decoded(value.GetBase64Data(size, true));
    ASSERT_EQ(size, blob.size());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(decoded.get()), size), blob);
    // A zero byte follows the decoded data and is not counted in size.
    EXPECT_EQ(decoded[size], 0);

    CQZ_Color color{};
    ASSERT_TRUE(v.GetAttribute("red", value));
    EXPECT_TRUE(value.GetColor(color));
    EXPECT_EQ(color.model, COLOR_MODEL_RGB);
    // The components have no more than four decimals, which is what the file keeps, so the colour
    // read back equals the one written.
    EXPECT_TRUE(color.IsEqual(red));
    ASSERT_TRUE(v.GetAttribute("ink", value));
    EXPECT_TRUE(value.GetColor(color));
    EXPECT_EQ(color.model, COLOR_MODEL_CMYK);
    EXPECT_TRUE(color.IsEqual(ink));
    ASSERT_TRUE(v.GetAttribute("small", value));
    EXPECT_EQ(value.GetDouble(0), 1e-5);
    ASSERT_TRUE(v.GetAttribute("text", value));
    // Line feed and tab survive because they were written as references; raw ones would have come
    // back as spaces.
    EXPECT_EQ(value.GetTextString(), u"line\nbreak\t& \u2713");

    decoded.reset(v.GetBase64Data(size, false));
    ASSERT_EQ(size, 6u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(decoded.get()), 6),
              std::string("\xe9\0t\0\xe9\0", 6));
}

TEST(XmlWriter, AFailedSaveLeavesTheOldFileWhole) {
    TempDir dir;
    const auto path = dir.write("keep.xml", "old contents");
    CQZ_XmlWriter writer;
    // With false as the last argument an existing file is not replaced, and Open fails. The Close
    // that follows reports failure too, so a caller who missed the first result still learns that
    // nothing was saved.
    EXPECT_FALSE(writer.Open(PathOf(path), nullptr, false));
    EXPECT_FALSE(writer.Close());  // nothing was saved
    EXPECT_EQ(dir.read("keep.xml"), "old contents");
    EXPECT_FALSE(writer.Open(PathOf(dir.path()), nullptr, true));  // a folder
    EXPECT_FALSE(writer.Close());

    // Replacing: the old file stays until the new one is complete.
    ASSERT_TRUE(writer.Open(PathOf(path), nullptr, true));
    writer << "<a/>";
    EXPECT_EQ(dir.read("keep.xml"), "old contents");
    // The stream fails after Open succeeded, and Close is the call that reports it. The same
    // writer can be opened again afterwards.
    writer.Stream().setstate(std::ios::badbit);  // as a full disk would
    EXPECT_FALSE(writer.Close());
    EXPECT_EQ(dir.read("keep.xml"), "old contents");

    ASSERT_TRUE(writer.Open(PathOf(path), nullptr, true));
    writer << "<b/>";
    // Discard drops the new contents on purpose and leaves the old file in place.
    writer.Discard();
    EXPECT_EQ(dir.read("keep.xml"), "old contents");

    ASSERT_TRUE(writer.Open(PathOf(path), nullptr, true));
    writer << "<c/>";
    EXPECT_TRUE(writer.Close());
    EXPECT_TRUE(writer.Close());  // a closed writer ignores further calls
    EXPECT_NE(dir.read("keep.xml").find("<c/>"), std::string::npos);
    // No temporary files are left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(XmlWriter, PathsAreRelativeToTheDocumentWhenAsked) {
    TempDir dir;
    dir.write("img/p.png", "x");
    const CQZ_FilePath picture = PathOf(dir / "img/p.png");
    for (const bool relative : {true, false}) {
        CQZ_XmlWriter writer;
        XML_WRITE_OPTIONS options;
        // Without the header the path is the first thing in the file, so the checks can look for
        // it at position 0 and leave the final line feed aside.
        options.header = 0;
        options.relativePaths = relative ? 1 : 0;
        ASSERT_TRUE(writer.Open(PathOf(dir / "doc.xml"), &options, true));
        writer.AddPath(picture);
        ASSERT_TRUE(writer.Close());
        const std::string text = dir.read("doc.xml");
        if (relative)
            EXPECT_EQ(text.rfind("./img/p.png", 0), 0u) << text;
        else
            EXPECT_EQ(text.rfind((dir / "img/p.png").string(), 0), 0u) << text;
    }
}
