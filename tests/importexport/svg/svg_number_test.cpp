// Numbers, lengths, path data, transforms and view boxes as the reader
// parses them from attribute texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

#include "importexport/svg/svg_number.h"
#include "importexport/svg/svg_path.h"
#include "importexport/svg/svg_status.h"
#include "importexport/svg/svg_transform.h"
#include "importexport/svg/svg_view_box.h"
#include "platform/text/c_locale.h"

namespace {

// Each text is parsed over a length preset to 7 pt, vertical, so the rows show both what a parse
// writes and what a failure leaves alone. A unit counts when it follows the number directly, in
// lower case, with nothing but blanks behind it: "12.5mm  " is millimetres, while "12.5 mm",
// "12.5MM" and "50%x" keep their number and fall back to px.
TEST(SvgLength, UnitsAndMalformedTexts) {
    struct Case {
        const char* text;
        int status;
        double value;
        int unit;
    };
    // " -1e2px" shows that a leading blank and an exponent belong to the number, "0x10" that
    // hexadecimal reads as 16. The last three texts have no number at the front, which is the
    // failing case; an unknown unit is not.
    const Case cases[] = {
        {"12.5mm", SVG_OK, 12.5, SVG_UNIT_MM},     {"12.5mm  ", SVG_OK, 12.5, SVG_UNIT_MM},
        {"12.5 mm", SVG_OK, 12.5, SVG_UNIT_PX},    {"12.5MM", SVG_OK, 12.5, SVG_UNIT_PX},
        {"12.5foo", SVG_OK, 12.5, SVG_UNIT_PX},    {"50%", SVG_OK, 50, SVG_UNIT_PERCENT},
        {"50% ", SVG_OK, 50, SVG_UNIT_PERCENT},    {"50%x", SVG_OK, 50, SVG_UNIT_PX},
        {"3in", SVG_OK, 3, SVG_UNIT_IN},           {"2cm", SVG_OK, 2, SVG_UNIT_CM},
        {"1pc", SVG_OK, 1, SVG_UNIT_PC},           {"9pt", SVG_OK, 9, SVG_UNIT_PT},
        {"2em", SVG_OK, 2, SVG_UNIT_EM},           {"2ex", SVG_OK, 2, SVG_UNIT_EX},
        {" -1e2px", SVG_OK, -100, SVG_UNIT_PX},    {"0x10", SVG_OK, 16, SVG_UNIT_PX},
        {"%50", SVG_PARSE_ERROR, 7, SVG_UNIT_PT},  {"", SVG_PARSE_ERROR, 7, SVG_UNIT_PT},
        {"auto", SVG_PARSE_ERROR, 7, SVG_UNIT_PT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A failed parse must leave 7 and pt in place. The preset unit is not px, so an untouched
        // unit cannot pass for the fallback.
        SVG_LENGTH length{7, SVG_UNIT_PT, SVG_VERTICAL};
        EXPECT_EQ(ParseSvgLength(length, c.text), c.status);
        EXPECT_EQ(length.value, c.value);
        EXPECT_EQ(length.unit, c.unit);
        // The orientation is the caller's: parsing keeps it on success and on failure alike.
        EXPECT_EQ(length.orientation, SVG_VERTICAL);
    }
}

TEST(SvgLength, AttributeDefaultsAndAbsence) {
    // Names and values alternate and a null pointer ends the list. "x" is present with an empty
    // value and "y" is missing, two cases that the status tells apart.
    const char* const attributes[] = {"width", "auto", "height", "3cm", "x", "", nullptr};
    SVG_LENGTH length;
    // "auto" is present but holds no number, so the default text "100%" is parsed in its place and
    // the status is still SVG_OK.
    EXPECT_EQ(GetSvgLengthAttribute(attributes, "width", length, "100%"), SVG_OK);
    EXPECT_EQ(length.value, 100);
    EXPECT_EQ(length.unit, SVG_UNIT_PERCENT);
    EXPECT_EQ(GetSvgLengthAttribute(attributes, "height", length, "100%"), SVG_OK);
    EXPECT_EQ(length.value, 3);
    EXPECT_EQ(length.unit, SVG_UNIT_CM);
    // A missing attribute is reported as absent, yet the default is stored, so the length is
    // usable whichever of the two statuses comes back.
    EXPECT_EQ(GetSvgLengthAttribute(attributes, "y", length, "5"), SVG_ATTRIBUTE_ABSENT);
    EXPECT_EQ(length.value, 5);
    // An empty value counts as present: the default "0" replaces the 5 left by the call before,
    // and the status does not say that the default was used.
    EXPECT_EQ(GetSvgLengthAttribute(attributes, "x", length, "0"), SVG_OK);
    EXPECT_EQ(length.value, 0);

    // Numbers take no default text. An absent attribute leaves the caller's 42, "3cm" gives 3 with
    // the unit passed over, and the unreadable "auto" stores 0 with SVG_OK instead of keeping the
    // 3 before it.
    double number = 42;
    EXPECT_EQ(GetSvgNumberAttribute(attributes, "y", number), SVG_ATTRIBUTE_ABSENT);
    EXPECT_EQ(number, 42);
    EXPECT_EQ(GetSvgNumberAttribute(attributes, "height", number), SVG_OK);
    EXPECT_EQ(number, 3);
    EXPECT_EQ(GetSvgNumberAttribute(attributes, "width", number), SVG_OK);
    EXPECT_EQ(number, 0);
}

// A locale whose decimal point is a comma must not change how numbers read.
TEST(SvgNumber, ReadsTheSameUnderACommaLocale) {
    // The name is copied because later setlocale calls may overwrite the buffer that the returned
    // pointer refers to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // A setlocale call that returns null changes nothing, so the skip below has no locale to
    // restore.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    std::size_t used = 0;
    // A reader that followed the locale would stop at the point, with 12 and 2 characters used.
    // The comma must end the number here, although it is the decimal sign of the active locale.
    const double value = SvgReadNumber("12.75,3", &used);
    // The numeric locale belongs to the whole process, so it is put back straight after the read,
    // before it can reach other tests.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(value, 12.75);
    EXPECT_EQ(used, 5u);
}

// The extent is the count of characters up to the end of the number, leading blanks included: "
// \t7" uses 3. An unfinished tail is given back: "1e+" uses 1, "0x" only its zero, and "nan("
// stops at 3 because the bracket never closes.
TEST(SvgNumber, ExtentOfEveryForm) {
    struct Case {
        const char* text;
        std::size_t used;
    };
    const Case cases[] = {
        {"1-2", 1},  {"-.5e-3x", 6}, {"1e", 1},       {"1e+", 1},     {"0x1p3z", 5},
        {"0x", 1},   {"inf,", 3},    {"infinity", 8}, {"nan(12)", 7}, {"nan(", 3},
        {" \t7", 3}, {".", 0},       {"+", 0},        {"e5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // 99 is no row's answer, so the rows that expect 0 prove that the reader writes the extent
        // even when it finds no number.
        std::size_t used = 99;
        SvgReadNumber(c.text, &used);
        EXPECT_EQ(used, c.used);
    }
}

// The operations of a path as text, one per line.
std::string Operations(const SVG_PATH& path) {
    std::string out;
    // The argument count of the code bounds how far `v` may be read. As the table below shows, 0
    // moves (2 values), 2 draws a line (2), 8 a cubic curve (6), 12 a quadratic one (4), 16 an arc
    // (7) and 18 closes the path with none.
    ForEachSvgPathOperation(path, [&](int code, const double* v) {
        out += std::to_string(code);
        for (int i = 0; i < SvgPathArgumentCount(code); ++i)
            out += " " + platform::FormatC("%g", v[i]);
        out += "\n";
    });
    return out;
}

// Operations are stored in absolute coordinates with the shorthands written out: further pairs
// after a move become lines, h and v become lines, S and T become full curves. In "M1 1 h5 v5 H0
// V0 z l1 1" the close returns to (1, 1), so the last line ends at (2, 2).
TEST(SvgPathData, TableOfPaths) {
    struct Case {
        const char* data;
        int status;
        const char* operations;
    };
    // S and T mirror the last control point about the current point. After "Q5 5 10 0", T20 0 gets
    // 2*10-5 = 15 and 2*0-5 = -5, and the next t mirrors that again to (25, 5). With no matching
    // curve before it, the control point is the current point, as in "L5 5 S10 10 20 0". An
    // incomplete "L10" is dropped with SVG_OK, while an unknown letter or a flag of 2 is an error.
    const Case cases[] = {
        {"M10 20 30 40 50 60", SVG_OK, "0 10 20\n2 30 40\n2 50 60\n"},
        {"m10 20 30 40", SVG_OK, "0 10 20\n2 40 60\n"},
        {"M0 0 L10", SVG_OK, "0 0 0\n"},
        {"M0 0 X5", SVG_PARSE_ERROR, "0 0 0\n"},
        {"M0,0 C 0,10 10,10 10,0 S 20,-10 20,0", SVG_OK,
         "0 0 0\n8 0 10 10 10 10 0\n8 10 -10 20 -10 20 0\n"},
        {"M0 0 T10 0", SVG_OK, "0 0 0\n12 0 0 10 0\n"},
        // Flags are one character each and need no separator.
        {"M0 0 A5 5 0 0110 10", SVG_OK, "0 0 0\n16 5 5 0 0 1 10 10\n"},
        {"M0 0 a7 7 0 100 14", SVG_OK, "0 0 0\n16 7 7 0 1 0 0 14\n"},
        {"M0 0 a7,7,0,1,1,0,14a7 7 0 1114-14", SVG_OK,
         "0 0 0\n16 7 7 0 1 1 0 14\n16 7 7 0 1 1 14 0\n"},
        {"M0 0 A5 5 0 2 0 10 10", SVG_PARSE_ERROR, "0 0 0\n"},
        {"M0 0 A5 5 30 1 0 10 10 a1 2 0 0 1 5 5", SVG_OK,
         "0 0 0\n16 5 5 30 1 0 10 10\n16 1 2 0 0 1 15 15\n"},
        {"M1 1 h5 v5 H0 V0 z l1 1", SVG_OK, "0 1 1\n2 6 1\n2 6 6\n2 0 6\n2 0 0\n18\n2 2 2\n"},
        {"M0 0 Q5 5 10 0 T20 0 t10 0", SVG_OK, "0 0 0\n12 5 5 10 0\n12 15 -5 20 0\n12 25 5 30 0\n"},
        {"M0 0 L5 5 S10 10 20 0", SVG_OK, "0 0 0\n2 5 5\n8 5 5 10 10 20 0\n"},
        {"m1 1 c1 1 2 2 3 3 s1 1 2 2", SVG_OK, "0 1 1\n8 2 2 3 3 4 4\n8 5 5 5 5 6 6\n"},
        {"M1-2-3-4", SVG_OK, "0 1 -2\n2 -3 -4\n"},
        {"M.5.5", SVG_OK, "0 0.5 0.5\n"},
        {"  ", SVG_OK, ""},
        {"10 10", SVG_PARSE_ERROR, ""},
        {"M 1 2 z z", SVG_OK, "0 1 2\n18\n18\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        SVG_PATH path;
        EXPECT_EQ(ParseSvgPathData(path, c.data), c.status);
        // Compared for failing rows too: the operations read before the fault stay in the path.
        EXPECT_EQ(Operations(path), c.operations);
    }
}

// A long path spans many chunks; its copy replays every operation, and the
// arguments of one operation never straddle two chunks.
TEST(SvgPathData, LongPathsCopyWhole) {
    std::string data = "M0 0";
    for (int i = 1; i <= 500; ++i) {
        data += " C" + std::to_string(i) + " 1 2 3 4 " + std::to_string(i) + " L" +
                std::to_string(i) + " 0";
    }
    SVG_PATH path;
    ASSERT_EQ(ParseSvgPathData(path, data), SVG_OK);
    // With a single chunk the copy would cross no chunk border and the test would show nothing.
    EXPECT_GT(path.operations.size(), 1u);
    for (const auto& chunk : path.arguments) EXPECT_LE(chunk->count, kSvgPathChunkSize);
    SVG_PATH copy;
    ASSERT_EQ(CopySvgPath(copy, path), SVG_OK);
    EXPECT_EQ(Operations(copy), Operations(path));
    const std::string replayed = Operations(copy);
    // One move, 500 curves and 500 lines make 1001 lines of text. The count is needed because two
    // lists cut short in the same way would still compare equal.
    EXPECT_EQ(std::count(replayed.begin(), replayed.end(), '\n'), 1001);
}

// %g rounds to six digits, which hides the error in the tangent of 45 degrees but would print the
// cosine of 90 degrees as a tiny number instead of 0. Successful rotations are therefore compared
// with a tolerance, outside the table.
std::string Matrix(const SVG_MATRIX& m) {
    return platform::FormatC("%g %g %g %g %g %g", m.a, m.b, m.c, m.d, m.e, m.f);
}

TEST(SvgTransform, TableOfLists) {
    struct Case {
        const char* text;
        int status;
        const char* matrix;
    };
    // A list multiplies from left to right and its last transform acts on a point first. Argument
    // counts are strict: matrix takes six, rotate one or three. A faulty entry ends the list but
    // keeps the product so far, so "scale(2) rotate(90 5)" fails and leaves the scale of 2.
    const Case cases[] = {
        {"translate(10)", SVG_OK, "1 0 0 1 10 0"},
        {"translate(5,5) scale(2)", SVG_OK, "2 0 0 2 5 5"},
        {"rotate(90 5)", SVG_PARSE_ERROR, "1 0 0 1 0 0"},
        {"scale(2) rotate(90 5)", SVG_PARSE_ERROR, "2 0 0 2 0 0"},
        {"scale(2,3)", SVG_OK, "2 0 0 3 0 0"},
        {"matrix(1 2 3 4 5 6)", SVG_OK, "1 2 3 4 5 6"},
        {"matrix(1 2 3 4 5)", SVG_PARSE_ERROR, "1 0 0 1 0 0"},
        {"matrix(1 2 3 4 5 6 7)", SVG_PARSE_ERROR, "1 0 0 1 0 0"},
        {"skewX(45)", SVG_OK, "1 0 1 1 0 0"},
        {"skewY(45)", SVG_OK, "1 1 0 1 0 0"},
        {" , translate ( 1 , 2 ) ,", SVG_OK, "1 0 0 1 1 2"},
        {"translate(1", SVG_PARSE_ERROR, "1 0 0 1 0 0"},
        {"translate 1", SVG_PARSE_ERROR, "1 0 0 1 0 0"},
        {"frobnicate(1)", SVG_PARSE_ERROR, "1 0 0 1 0 0"},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa(1)", SVG_PARSE_ERROR, "1 0 0 1 0 0"},
        {"", SVG_OK, "1 0 0 1 0 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The nines show that the parser starts from the identity itself: an empty text and an
        // early failure both end with 1 0 0 1 0 0.
        SVG_MATRIX m{9, 9, 9, 9, 9, 9};
        EXPECT_EQ(ParseSvgTransform(m, c.text), c.status);
        EXPECT_EQ(Matrix(m), c.matrix);
    }
    SVG_MATRIX m;
    ASSERT_EQ(ParseSvgTransform(m, "translate(5,5) scale(2)"), SVG_OK);
    // The point (1, 1) is doubled first and moved after: 2 * 1 + 5 = 7. In the other order it
    // would land on 12.
    EXPECT_EQ(m.a * 1 + m.c * 1 + m.e, 7);
    EXPECT_EQ(m.b * 1 + m.d * 1 + m.f, 7);
    ASSERT_EQ(ParseSvgTransform(m, "rotate(90)"), SVG_OK);
    EXPECT_NEAR(m.a, 0, 1e-12);
    EXPECT_NEAR(m.b, 1, 1e-12);
    EXPECT_NEAR(m.c, -1, 1e-12);
    // About a centre: the centre stays, (6, 5) turns to (5, 6); a scale
    // before it scales the turned points.
    const auto Maps = [&](double x, double y, double ex, double ey) {
        // `m` is captured by reference, so each call checks the matrix parsed last.
        EXPECT_NEAR(m.a * x + m.c * y + m.e, ex, 1e-12);
        EXPECT_NEAR(m.b * x + m.d * y + m.f, ey, 1e-12);
    };
    ASSERT_EQ(ParseSvgTransform(m, "rotate(90 5 5)"), SVG_OK);
    Maps(5, 5, 5, 5);
    Maps(6, 5, 5, 6);
    ASSERT_EQ(ParseSvgTransform(m, "scale(2) rotate(90, 5, 5)"), SVG_OK);
    Maps(5, 5, 10, 10);
    Maps(6, 5, 10, 12);
}

TEST(SvgViewBox, NumbersAndAspectRatio) {
    // -1 marks an output that the parser has not written.
    double x = -1, y = -1, w = -1, h = -1;
    EXPECT_EQ(ParseSvgViewBox("0, 0 ,100 50", x, y, w, h), SVG_OK);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 50);
    x = y = w = h = -1;
    // The outputs are filled one by one as the numbers are read, so a failure may leave some of
    // them changed: here only the height keeps its mark.
    EXPECT_EQ(ParseSvgViewBox("1 2 3", x, y, w, h), SVG_PARSE_ERROR);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, -1);

    // Each text read over the default a viewBox starts with.
    constexpr std::uint32_t kDefault = SVG_ASPECT_XMID_YMID | SVG_ASPECT_MEET;
    struct Case {
        const char* text;
        std::uint32_t aspect;
    };
    // The aspect joins an alignment number with a meet or slice flag. "defer" is passed over, the
    // blank before "slice" may be missing, and an unknown second word means meet. An unknown first
    // word leaves the aspect as it was.
    const Case cases[] = {
        {"xMidYMid slice", 6 | SVG_ASPECT_SLICE},
        {"xMaxYMax meet", 10 | SVG_ASPECT_MEET},
        {"xMinYMin", 2 | SVG_ASPECT_MEET},
        {"defer xMinYMax", 8 | SVG_ASPECT_MEET},
        {"none", 1 | SVG_ASPECT_MEET},
        {" none slice", 1 | SVG_ASPECT_SLICE},
        {"xMidYMidslice", 6 | SVG_ASPECT_SLICE},
        {"xMidYMid  other", 6 | SVG_ASPECT_MEET},
        {"other", kDefault},
        {"", kDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SVG_VIEW_BOX box;
        box.aspect = kDefault;
        ParseSvgAspectRatio(c.text, box);
        EXPECT_EQ(box.aspect, c.aspect);
    }
}

// A 40 x 20 box (from 10, 10) on a 100 x 100 viewport at (5, 5).
TEST(SvgViewBox, MatrixPlacesTheBoxByItsAlignment) {
    struct Case {
        std::uint32_t aspect;
        SVG_MATRIX matrix;
    };
    // The ratios are 100 / 40 = 2.5 across and 100 / 20 = 5 down. None takes both, meet the
    // smaller, slice the larger. The move is 5, plus the share of the spare room, minus the box's
    // origin times the scale: meet leaves 100 - 50 = 50 down, of which mid takes 25 and max 50;
    // slice overruns by 100 across, so mid takes -50 and max -100.
    const Case cases[] = {
        {SVG_ASPECT_NONE, {2.5, 0, 0, 5, 5 - 25, 5 - 50}},
        {SVG_ASPECT_XMIN_YMIN | SVG_ASPECT_MEET, {2.5, 0, 0, 2.5, 5 - 25, 5 - 25}},
        {SVG_ASPECT_XMID_YMID | SVG_ASPECT_MEET, {2.5, 0, 0, 2.5, 5 - 25, 5 + 25 - 25}},
        {SVG_ASPECT_XMAX_YMAX | SVG_ASPECT_MEET, {2.5, 0, 0, 2.5, 5 - 25, 5 + 50 - 25}},
        {SVG_ASPECT_XMID_YMID | SVG_ASPECT_SLICE, {5, 0, 0, 5, 5 - 50 - 50, 5 - 50}},
        {SVG_ASPECT_XMAX_YMIN | SVG_ASPECT_SLICE, {5, 0, 0, 5, 5 - 100 - 50, 5 - 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aspect);
        SVG_VIEW_BOX box{10, 10, 40, 20, c.aspect};
        const SVG_MATRIX m = SvgViewBoxMatrix(box, 5, 5, 100, 100);
        EXPECT_DOUBLE_EQ(m.a, c.matrix.a);
        EXPECT_DOUBLE_EQ(m.d, c.matrix.d);
        EXPECT_DOUBLE_EQ(m.e, c.matrix.e);
        EXPECT_DOUBLE_EQ(m.f, c.matrix.f);
        EXPECT_EQ(m.b, 0);
        EXPECT_EQ(m.c, 0);
    }
    // No box, or one of no area: only the move.
    for (const SVG_VIEW_BOX box : {SVG_VIEW_BOX{}, SVG_VIEW_BOX{0, 0, 0, 20, SVG_ASPECT_NONE}}) {
        // A width of 0 gives no ratio to scale by, so the scale stays 1 even when the height is
        // usable.
        const SVG_MATRIX m = SvgViewBoxMatrix(box, 7, 8, 100, 100);
        EXPECT_EQ(m.a, 1);
        EXPECT_EQ(m.d, 1);
        EXPECT_EQ(m.e, 7);
        EXPECT_EQ(m.f, 8);
    }
}

}  // namespace
