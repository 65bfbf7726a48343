// The number form of project and undo files: shortest exact doubles without
// an exponent, read back in both the new and the old form, in any locale.
#include "projectfile/base/mesk_numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <limits>

#include "projectfile/base/mesk_xml_writer.h"
#include "support/decimal_comma_locale.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

namespace {

TEST(MeskNumbers, DoublesAreShortestExactAndWithoutExponent) {
    struct Case {
        double value;
        const char* text;  // null: only the round trip is checked
    };
    // Negative zero is written as plain "0", so its sign is lost; the round trip still passes
    // because -0.0 == 0.0. The extremes have no expected text since without an exponent they run
    // to hundreds of digits, so for them the round trip and the absence of an "e" are the whole
    // check.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {123456789.125, "123456789.125"},
        {1e-5, "0.00001"},
        {1.5e-7, "0.00000015"},
        {1e21, "1000000000000000000000"},
        {96.00000000000001, "96.00000000000001"},
        {DBL_MIN, nullptr},
        {std::numeric_limits<double>::denorm_min(), nullptr},
        {DBL_MAX, nullptr},
        {-DBL_MAX, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string text = FormatMeskDouble(c.value);
        if (c.text) {
            EXPECT_EQ(text, c.text);
        }
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        // Starts at a value no case uses, so a parse that reports success without storing anything
        // fails the comparison.
        double back = 42.0;
        ASSERT_TRUE(ParseMeskDouble(text, back)) << text;
        EXPECT_EQ(back, c.value);
    }
    // These two are checked as text only: a NaN never equals itself, and the reader refuses "nan"
    // and "inf", as the table in ReadersTakeBothFormsAndNothingElse shows.
    EXPECT_EQ(FormatMeskDouble(std::nan("")), "nan");
    EXPECT_EQ(FormatMeskDouble(-INFINITY), "-inf");
}

TEST(MeskNumbers, FloatsAreShortestForTheirOwnPrecision) {
    // 16777217 is 2^24 + 1, which a float cannot hold, so that literal is already rounded to
    // 16777216.
    for (const float value : {0.1f, 1.0f / 3.0f, 1e-6f, 16777217.0f, -3.75f}) {
        SCOPED_TRACE(value);
        const std::string text = FormatMeskFloat(value);
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos);
        double back = 0.0;
        ASSERT_TRUE(ParseMeskDouble(text, back));
        // The shortest float text names another double than the widened float does: "0.1" reads as
        // 0.1, while 0.1f widens to about 0.10000000149. They agree again once the result is
        // narrowed.
        EXPECT_EQ(static_cast<float>(back), value);
    }
    EXPECT_EQ(FormatMeskFloat(0.1f), "0.1");
}

TEST(MeskNumbers, ReadersTakeBothFormsAndNothingElse) {
    struct Case {
        const char* text;
        bool parses;
        double value;
    };
    const Case cases[] = {
        {"1.5e-005", true, 1.5e-5},  // the old six-digit form
        {"1.23457e+006", true, 1234570.0},
        {"-7", true, -7.0},
        {"+.5", true, 0.5},
        {"3.", true, 3.0},
        {"0.30000000000000004", true, 0.30000000000000004},
        {"", false, 0},
        {"-", false, 0},
        {".", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"1,5", false, 0},
        {"0x10", false, 0},
        {"nan", false, 0},
        {"inf", false, 0},
        {"1e400", false, 0},  // not finite
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A refused text must leave the caller's value alone, so -99 has to survive every failing
        // case.
        double value = -99.0;
        EXPECT_EQ(ParseMeskDouble(c.text, value), c.parses);
        EXPECT_EQ(value, c.parses ? c.value : -99.0);
    }
}

TEST(MeskNumbers, DecimalCommaLocaleChangesNothing) {
    // In force until the end of the test, so it covers the file written below too.
    testing_support::DecimalCommaLocale comma;
    EXPECT_EQ(FormatMeskDouble(2.5), "2.5");
    EXPECT_EQ(FormatMeskFloat(0.25f), "0.25");
    double value = 0.0;
    ASSERT_TRUE(ParseMeskDouble("2.5", value));
    EXPECT_EQ(value, 2.5);
    EXPECT_FALSE(ParseMeskDouble("2,5", value));

    testing_support::TempDir dir;
    CQZ_MivoMeskXmlWriter writer;
    XML_WRITE_OPTIONS options;
    options.header = 0;
    ASSERT_TRUE(writer.Open(testing_support::PathOf(dir / "n.xml"), &options, true));
    writer << "<n a=\"";
    writer.AddDouble(0.1).AddText("\" b=\"").AddFloat(1e-6f).AddText("\" c=\"");
    writer.AddInt32(-12) << "\" />";
    // The text streamed in has no newline, yet the file is expected to end with one, so it comes
    // from the writer. Closing comes before the file is read back so that the output is complete.
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(dir.read("n.xml"), "<n a=\"0.1\" b=\"0.000001\" c=\"-12\" />\n");
}

}  // namespace
