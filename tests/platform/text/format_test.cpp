/*
 * Pins down the wide printf-style formatter, the list of argument kinds a format reads, and the
 * number helpers that must ignore the process locale. Cases compare whole results, so padding,
 * precision and text kept as written are checked together. The locale test alone changes process
 * state: it swaps LC_NUMERIC and puts the saved name back at its end.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "platform/text/c_locale.h"
#include "platform/text/wide_format.h"

using namespace platform;

TEST(WideFormat, ConversionsFollowWidePrintfConventions) {
    EXPECT_EQ(FormatWide(u"%d: %s", 5, u"gone"), u"5: gone");
    EXPECT_EQ(FormatWide(u"%S|%hs", "narrow", "x"), u"narrow|x");
    EXPECT_EQ(FormatWide(u"[%5s][%-4s][%.2s]", u"ab", u"c", u"wxyz"), u"[   ab][c   ][wx]");
    EXPECT_EQ(FormatWide(u"%c%C", u'\u00E9', 'A'), u"\u00E9A");
    EXPECT_EQ(FormatWide(u"%04x %X %o %u", 255, 255, 8, 4000000000u), u"00ff FF 10 4000000000");
    EXPECT_EQ(FormatWide(u"%I64d %lld %zu", 1LL << 40, -3LL, static_cast<std::size_t>(7)),
              u"1099511627776 -3 7");
    EXPECT_EQ(FormatWide(u"%.4f;%g;%e", 0.5, 0.25, 1234.5), u"0.5000;0.25;1.234500e+03");
    EXPECT_EQ(FormatWide(u"%*d|%-*d|", 4, 7, 3, 1), u"   7|1  |");
    EXPECT_EQ(FormatWide(u"100%% %s", static_cast<const char16_t*>(nullptr)), u"100% (null)");
}

TEST(WideFormat, UnknownOrTruncatedSpecsAreKeptAsText) {
    EXPECT_EQ(FormatWide(u"%y and %"), u"%y and %");
}

TEST(WideFormat, ArgumentKindsNameWhatEachConversionReads) {
    struct Case {
        const char16_t* format;
        const char* kinds;
    };
    // One letter per argument consumed, in order: in "%*.*f" the two stars take an int each before
    // the double, which gives "iid", while "%%" and unknown specs take nothing.
    const Case cases[] = {
        {u"%d: %s", "iW"},          {u"%S %hs %ls %ws %c", "NNWWi"},
        {u"%*.*f %Lg %e", "iidDd"}, {u"100%% %I64d %zu %lx %p", "Lzlp"},
        {u"%y and %", ""},          {nullptr, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatArgumentKinds(c.format), c.kinds);
}

TEST(WideFormat, HugeWrittenWidthsAreCapped) {
    // Neither an overflowing number nor a giant buffer.
    EXPECT_EQ(FormatWide(u"%99999999999999999999d", 7).size(), 4096u);
    EXPECT_EQ(FormatWide(u"%.99999999999999999999s|", u"ab"), u"ab|");
}

TEST(CLocale, NumbersIgnoreTheUserLocale) {
    // A decimal-comma locale must not change what files hold.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The next setlocale call may overwrite the returned string, so it is copied before the locale
    // changes.
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) std::setlocale(LC_NUMERIC, "C.UTF-8");
    EXPECT_EQ(FormatC("%.2f", 1.5), "1.50");
    // 2.25 is exact in binary, so the tie goes to the even digit: 2.2, not 2.3.
    EXPECT_EQ(FormatWide(u"%.1f", 2.25), u"2.2");
    std::size_t used = 0;
    EXPECT_DOUBLE_EQ(ParseDoubleC("3.75mm", &used), 3.75);
    EXPECT_EQ(used, 4u);
    EXPECT_EQ(ParseIntegerC("0x1F", 16), 31);
    EXPECT_EQ(ParseIntegerC("zz", 10, &used), 0);
    EXPECT_EQ(used, 0u);
    std::setlocale(LC_NUMERIC, saved.c_str());
}
