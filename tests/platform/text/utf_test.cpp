/*
 * Checks the conversions between UTF-8, UTF-16 and Windows-1252, and the letter, space and
 * comparison helpers that work on UTF-16 units. Malformed input turns into U+FFFD instead of
 * stopping the conversion, and the UTF-8 decoder also reports it through a flag. The tests stand
 * alone; the letter test switches the process locale and restores it from a copy.
 */
#include "platform/text/utf.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace platform;

TEST(Utf, RoundTripsAcrossPlanesIncludingSurrogatePairs) {
    const std::string utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";  // a é € 😀 z
    bool valid = false;
    const std::u16string wide = Utf8ToUtf16(utf8, &valid);
    EXPECT_TRUE(valid);
    // U+1F600 needs a pair: less 0x10000 it is 0xF600, whose upper ten bits give 0xD800 + 0x3D =
    // 0xD83D and lower ten bits 0xDC00 + 0x200 = 0xDE00.
    EXPECT_EQ(wide, (std::u16string{u'a', 0xE9, 0x20AC, 0xD83D, 0xDE00, u'z'}));
    EXPECT_EQ(Utf16ToUtf8(wide), utf8);
}

TEST(Utf, InvalidUtf8BecomesReplacementCharacters) {
    struct Case {
        std::string input;
        std::u16string expected;
    };
    // The number of replacements is part of the contract: the overlong pair gives two, the encoded
    // surrogate one for its three bytes. Literals are split because a hex escape would swallow a
    // following hex digit such as "b".
    const Case cases[] = {
        {"\xC3", u"\xFFFD"},              // truncated two-byte sequence
        {"\xC0\xAF", u"\xFFFD\xFFFD"},    // overlong slash
        {"\xED\xA0\x80", u"\xFFFD"},      // encoded surrogate
        {"\xF4\x90\x80\x80", u"\xFFFD"},  // past U+10FFFF
        {"a\xFF"
         "b",
         u"a\xFFFD"
         "b"},  // stray byte
        {"\xE2\x82"
         "x",
         u"\xFFFD"
         "x"},  // sequence cut by an ASCII byte
    };
    for (const Case& c : cases) {
        bool valid = true;
        EXPECT_EQ(Utf8ToUtf16(c.input, &valid), c.expected) << c.input;
        EXPECT_FALSE(valid);
        EXPECT_FALSE(IsValidUtf8(c.input));
    }
}

TEST(Utf, UnpairedSurrogatesEncodeAsReplacement) {
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD800, u'a'}),
              "\xEF\xBF\xBD"
              "a");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xDC00}), "\xEF\xBF\xBD");
}

TEST(Utf, Windows1252MapsTheHighControlRange) {
    EXPECT_EQ(Cp1252ToUtf16("\x80\xE9\x81"), (std::u16string{0x20AC, 0xE9, 0xFFFD}));
    EXPECT_EQ(Utf16ToCp1252(std::u16string{0x20AC, 0xE9, 0x4E2D}), "\x80\xE9?");
    // ANSI text: UTF-8 when well formed, else Windows-1252.
    EXPECT_EQ(AnsiToUtf16("caf\xC3\xA9"), u"caf\u00E9");
    // A lone 0xE9 announces a three-byte sequence that does not follow, so the text is not UTF-8
    // and the byte is read as Windows-1252.
    EXPECT_EQ(AnsiToUtf16("caf\xE9"), u"caf\u00E9");
}

TEST(Utf, CaseInsensitiveCompareAndSpaces) {
    EXPECT_EQ(WideCompareNoCase(u"Stra\u00C9", u"stra\u00E9"), 0);
    EXPECT_LT(WideCompareNoCase(u"abc", u"ABD"), 0);
    EXPECT_GT(WideCompareNoCase(u"abcd", u"ABC"), 0);
    EXPECT_TRUE(IsWideSpace(u'\t'));
    EXPECT_TRUE(IsWideSpace(0x3000));
    EXPECT_FALSE(IsWideSpace(u'x'));
}

TEST(Utf, LettersOfEveryScriptAreLettersInTheCLocaleToo) {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    const struct {
        char16_t c;
        bool letter;
    } cases[] = {{u'a', true},      {u'Z', true},      {u'\u00e9', true}, {u'\u0416', true},
                 {u'\u4e2d', true}, {u'1', false},     {u'_', false},     {u' ', false},
                 {u'\u00b2', false}, {0xD800, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<int>(c.c));
        EXPECT_EQ(IsWideLetter(c.c), c.letter);
    }
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(Utf, WideTextOfBytesStopsAtTheTerminatorOrTheLastWholeUnit) {
    const char16_t stored[] = u"ab\0cd";
    struct Case {
        const char* name;
        const void* bytes;
        std::size_t size;
        std::u16string expected;
    };
    // The size counts bytes, not units: three bytes hold "a" and half of "b", so one unit is read,
    // and four bytes end before the terminator, so the size alone stops the reading.
    const Case cases[] = {
        {"null", nullptr, 8, u""},
        {"no bytes", stored, 0, u""},
        {"up to the terminator", stored, sizeof stored, u"ab"},
        {"an odd byte left over", stored, 3, u"a"},
        {"no terminator", stored, 4, u"ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WideTextOfBytes(c.bytes, c.size), c.expected);
    }
}
