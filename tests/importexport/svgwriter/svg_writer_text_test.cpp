// The writer's number and attribute text: numbers as a "C" output stream
// writes them whatever the user's locale, and ids escaped so that any text
// stays well-formed XML.
#include <gtest/gtest.h>

#include <string>

#include "importexport/svgwriter/svg_text_out.h"
#include "support/decimal_comma_locale.h"

namespace {

TEST(SvgWriterText, NumbersInTheDefaultStreamFormat) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {12.5, "12.5"},          {0.0001, "0.0001"},       {0.00001, "1e-05"},
        {123456, "123456"},      {1234567, "1.23457e+06"}, {0, "0"},
        {-2.5, "-2.5"},          {864.4, "864.4"},         {304800, "304800"},
        {1.0 / 3.0, "0.333333"}, {0.75, "0.75"},           {-0.000012345, "-1.2345e-05"},
        {1e100, "1e+100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(svgtk::SvgNumber(c.value), c.text);
    }
}

TEST(SvgWriterText, NumbersIgnoreADecimalCommaLocale) {
    testing_support::DecimalCommaLocale comma;
    ASSERT_TRUE(comma.adopted());
    EXPECT_EQ(svgtk::SvgNumber(12.5), "12.5");
    EXPECT_EQ(svgtk::SvgNumber(1234567), "1.23457e+06");
}

TEST(SvgWriterText, EscapingOfAttributeText) {
    const struct {
        std::u16string text;
        std::string written;
    } cases[] = {
        {u"a<b", "a&lt;b"},
        {u"\"'&<>", "&quot;&apos;&amp;&lt;&gt;"},
        {u"line\nbreak\r", "line&#x0a;break&#x0d;"},
        {u"caf\u00e9", "caf&#xe9;"},
        {u"\u20ac", "&#x20ac;"},
        // Bit 7 clear: the code unit goes out as UTF-8.
        {u"\u0100", "\xC4\x80"},
        {u"plain id-1", "plain id-1"},
        // A surrogate pair is one character reference of its code point.
        {u"\U0001F600", "&#x1f600;"},
        {u"a\U00010000b", "a&#x10000;b"},
        // A half alone cannot be carried by XML at all.
        {std::u16string(1, char16_t(0xDC80)), "&#xfffd;"},
        {std::u16string(1, char16_t(0xD800)) + u"x", "&#xfffd;x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        std::string out;
        svgtk::AppendEscaped(out, c.text);
        EXPECT_EQ(out, c.written);
    }
}

TEST(SvgWriterText, Utf8OfWideText) {
    std::string out;
    svgtk::AppendUtf8(out, u"A\u00e9\u20ac\U0001F600");
    EXPECT_EQ(out, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    out.clear();
    svgtk::AppendUtf8(out, std::u16string(1, char16_t(0xD83D)));
    EXPECT_EQ(out, "\xEF\xBF\xBD");
}

}  // namespace
