// PDF function objects and the calculator of type 4 functions, built from
// dictionaries of small in-memory files.

#include <gtest/gtest.h>

#include <podofo/podofo.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "importexport/pdf/pdf_function.h"
#include "tests/importexport/pdf/pdf_test_files.h"

namespace {

// A document holding the given objects (numbered from 5, as in OnePagePdf)
// with the function to test as object 5.
class PdfFunctionFixture {
public:
    explicit PdfFunctionFixture(const std::vector<std::string>& objects) {
        pdf_test::PdfPageDescription described;
        described.content = "";
        described.objects = objects;
        const std::string bytes = pdf_test::OnePagePdf(described);
        document_.LoadFromBuffer(bytes.data(), static_cast<long>(bytes.size()));
    }
    // Gives null when CreatePdfFunction refuses the object, so callers must check before they
    // evaluate. The caller owns the result.
    std::unique_ptr<CQZ_PDFParser_Function> Make(int number = 5) {
        const PoDoFo::PdfObject* object =
            document_.GetObjects().GetObject(PoDoFo::PdfReference(number, 0));
        return std::unique_ptr<CQZ_PDFParser_Function>(
            CreatePdfFunction(object, &document_, nullptr));
    }

private:
    PoDoFo::PdfMemDocument document_;
};

// Passes the address of a single number as the input array, so it fits only functions of one
// input. The output starts empty and stays so when the function gives nothing, which the cycle
// tests rely on.
std::vector<double> EvaluateAt(const CQZ_PDFParser_Function& function, double x) {
    std::vector<double> output;
    function.Evaluate(&x, output);
    return output;
}

// A failed ASSERT leaves this helper, so the loop cannot read past the end of expected; it does
// not stop the calling test.
void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-12) << i;
}

TEST(PdfFunction, EvaluatesAsDefined) {
    // At x this gives (1 - x, x, 0) and greenToBlue gives (0, 1 - x, x), so except at green, where
    // the two meet, the output tells which segment ran and at which input.
    const std::string redToGreen =
        "<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 1 0] /N 1 >>";
    const std::string greenToBlue =
        "<< /FunctionType 2 /Domain [0 1] /C0 [0 1 0] /C1 [0 0 1] /N 1 >>";
    // An exponential function gives C0 + x^N * (C1 - C0): at 0.25 the first case has 1 - 0.25 =
    // 0.75 for red and 0.25 for blue. Stitching finds the segment, then maps x linearly from its
    // bounds to its /Encode pair: 0.75 lies in [0.5, 1], becomes 0.5, and greenToBlue gives (0,
    // 0.5, 0.5). With /Encode [1 0], 0.25 becomes 0.75. With bounds [0.5 0.5], 0.4 lies in the
    // first segment and becomes 0.8.
    struct Case {
        const char* name;
        std::vector<std::string> objects;
        double x;
        std::vector<double> expected;
    } cases[] = {
        {"exponential, linear",
         {"<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >>"},
         0.25,
         {0.75, 0, 0.25}},
        {"exponential clips its input to the domain",
         {"<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >>"},
         -3,
         {1, 0, 0}},
        {"exponential, squared",
         {"<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 2 >>"},
         0.5,
         {0.25}},
        {"Range clamps each output",
         {"<< /FunctionType 2 /Domain [0 1] /Range [0 0.5 0.2 1] /C0 [0 0] /C1 [1 0] /N 1 >>"},
         1,
         {0.5, 0.2}},
        {"without C0 and C1 the defaults 0 and 1",
         {"<< /FunctionType 2 /Domain [0 1] /N 1 >>"},
         0.75,
         {0.75}},
        {"stitching: a bound belongs to the segment on its right",
         {"<< /FunctionType 3 /Domain [0 1] /Functions [6 0 R 7 0 R] /Bounds [0.5] "
          "/Encode [0 1 0 1] >>",
          redToGreen, greenToBlue},
         0.5,
         {0, 1, 0}},
        {"stitching maps into the segment's encode",
         {"<< /FunctionType 3 /Domain [0 1] /Functions [6 0 R 7 0 R] /Bounds [0.5] "
          "/Encode [0 1 0 1] >>",
          redToGreen, greenToBlue},
         0.75,
         {0, 0.5, 0.5}},
        {"stitching: reversed encode",
         {"<< /FunctionType 3 /Domain [0 1] /Functions [6 0 R] /Encode [1 0] >>", redToGreen},
         0.25,
         {0.25, 0.75, 0}},
        {"equal bounds give a slope of 0",
         {"<< /FunctionType 3 /Domain [0 1] /Functions [6 0 R 7 0 R 7 0 R] /Bounds [0.5 0.5] "
          "/Encode [0 1 0.25 1 0 1] >>",
          redToGreen, greenToBlue},
         0.4,
         {0.2, 0.8, 0}},
        {"sampled passes its input through",
         {"<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 8 >>"},
         0.3,
         {0.3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfFunctionFixture fixture(c.objects);
        auto function = fixture.Make();
        ASSERT_NE(function, nullptr);
        ExpectNear(EvaluateAt(*function, c.x), c.expected);
    }
}

TEST(PdfFunction, RefusesWhatItCannotHold) {
    std::string thousand = "[";
    for (int i = 0; i < 1000; ++i) thousand += "0 ";
    thousand += "]";
    // All the references name the same small function, so the list is long while the file needs
    // just one more object.
    std::string manySegments = "[";
    for (int i = 0; i < 1000; ++i) manySegments += "6 0 R ";
    manySegments += "]";
    // Refusal means a null function, not a shortened one. For k segments /Bounds needs k - 1
    // numbers and /Encode 2k, so two segments take one bound and four encode values; the last two
    // cases break one rule each.
    struct Case {
        const char* name;
        std::vector<std::string> objects;
    } cases[] = {
        {"type 1", {"<< /FunctionType 1 /Domain [0 1] >>"}},
        {"no type", {"<< /Domain [0 1] >>"}},
        {"type not a number", {"<< /FunctionType /Two >>"}},
        {"not a dictionary", {"[1 2 3]"}},
        {"C0 of 1,000 values", {"<< /FunctionType 2 /Domain [0 1] /C0 " + thousand + " /N 1 >>"}},
        {"C1 of 1,000 values", {"<< /FunctionType 2 /Domain [0 1] /C1 " + thousand + " /N 1 >>"}},
        {"Domain of 500 pairs", {"<< /FunctionType 2 /Domain " + thousand + " /N 1 >>"}},
        {"Range of 500 pairs", {"<< /FunctionType 2 /Domain [0 1] /Range " + thousand + " >>"}},
        {"1,000 segments",
         {"<< /FunctionType 3 /Domain [0 1] /Functions " + manySegments + " >>",
          "<< /FunctionType 2 /N 1 >>"}},
        {"Bounds of the wrong length",
         {"<< /FunctionType 3 /Domain [0 1] /Functions [6 0 R 6 0 R] /Bounds [0.2 0.4] "
          "/Encode [0 1 0 1] >>",
          "<< /FunctionType 2 /N 1 >>"}},
        {"Encode of the wrong length",
         {"<< /FunctionType 3 /Domain [0 1] /Functions [6 0 R 6 0 R] /Bounds [0.5] "
          "/Encode [0 1] >>",
          "<< /FunctionType 2 /N 1 >>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfFunctionFixture fixture(c.objects);
        EXPECT_EQ(fixture.Make(), nullptr);
    }
}

TEST(PdfFunction, StitchingThatContainsItselfEnds) {
    // In the second case object 5 builds 6, whose segment names 5 again while 5 is still being
    // built. That segment stays empty, so 6 gives nothing and neither does 5.
    struct Case {
        const char* name;
        std::vector<std::string> objects;
    } cases[] = {
        {"itself", {"<< /FunctionType 3 /Domain [0 1] /Functions [5 0 R] /Encode [0 1] >>"}},
        {"through another",
         {"<< /FunctionType 3 /Domain [0 1] /Functions [6 0 R] /Encode [0 1] >>",
          "<< /FunctionType 3 /Domain [0 1] /Functions [5 0 R] /Encode [0 1] >>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfFunctionFixture fixture(c.objects);
        auto function = fixture.Make();
        // The outer function stands; the segment that closes the cycle is
        // empty and gives nothing.
        ASSERT_NE(function, nullptr);
        EXPECT_TRUE(EvaluateAt(*function, 0.5).empty());
    }
    // A chain deeper than the bound: the innermost segments are dropped.
    std::vector<std::string> chain;
    // Objects 5 to 24 each stitch the next one, and the function pushed after the loop becomes
    // object 25. It alone in the chain makes a value itself, so an empty output shows that it was
    // not reached.
    for (int i = 0; i < 20; ++i)
        chain.push_back("<< /FunctionType 3 /Domain [0 1] /Functions [" + std::to_string(6 + i) +
                        " 0 R] /Encode [0 1] >>");
    chain.push_back("<< /FunctionType 2 /N 1 >>");
    PdfFunctionFixture fixture(chain);
    auto function = fixture.Make();
    ASSERT_NE(function, nullptr);
    EXPECT_TRUE(EvaluateAt(*function, 0.5).empty());
}

// A sub-function written into the array itself, not by reference, is not built, yet its place
// stays as a null entry. Whoever walks the list of segments must expect null.
TEST(PdfFunction, DirectSubFunctionsLeaveTheirSegmentsEmpty) {
    PdfFunctionFixture fixture(
        {"<< /FunctionType 3 /Domain [0 1] /Functions "
         "[<< /FunctionType 2 /N 1 >>] /Encode [0 1] >>"});
    auto function = fixture.Make();
    ASSERT_NE(function, nullptr);
    // The cast is unchecked and holds because the object has /FunctionType 3.
    const auto& stitching = static_cast<const CQZ_PDFParser_FunctionStitching&>(*function);
    ASSERT_EQ(stitching.functions.size(), 1u);
    EXPECT_EQ(stitching.functions[0], nullptr);
}

TEST(PdfCalculator, RunsTheSubset) {
    // The inputs are on the stack when the program starts, so programs that work on their own
    // numbers pop the input first. Booleans left at the end come out as 0 and 1. The arithmetic
    // case runs 1 * 2 + 3 - 4 = 1, then 1 / 2 = 0.5. In the nested ifelse, 0.7 is not below 0.5,
    // so the second procedure runs and finds it below 0.9, which gives 0.5. An if that is not
    // taken leaves an empty stack and still succeeds.
    struct Case {
        const char* name;
        const char* program;
        std::vector<double> inputs;
        std::vector<double> expected;
    } cases[] = {
        {"pop and push, braces", "{ pop 0 0 0 1 }", {1}, {0, 0, 0, 1}},
        {"without braces", "pop 0 0 0 1", {1}, {0, 0, 0, 1}},
        {"arithmetic", "{ 2 mul 3 add 4 sub 2 div }", {1}, {0.5}},
        {"integer division and remainder", "{ pop 7 2 idiv 7 2 mod }", {1}, {3, 1}},
        {"negation, absolute value, rounding",
         "{ neg abs 2.5 round 2.7 truncate -2.5 floor }",
         {0.5},
         {0.5, 3, 2, -3}},
        {"square root, exponent, logarithms",
         "{ pop 16 sqrt 2 10 exp 100 log 1 ln }",
         {0},
         {4, 1024, 2, 0}},
        {"trigonometry in degrees", "{ pop 90 sin 0 cos 1 1 atan }", {0}, {1, 1, 45}},
        {"stack operators", "{ dup 2 copy exch pop 3 1 roll 1 index }", {5}, {5, 5, 5, 5}},
        {"roll", "{ pop 1 2 3 3 1 roll }", {0}, {3, 1, 2}},
        {"if taken", "{ 0.5 gt { 1 } if }", {1}, {1}},
        {"if not taken", "{ 0.5 gt { 1 } if }", {0}, {}},
        {"ifelse", "{ 0.5 lt { 0 } { 1 } ifelse }", {1}, {1}},
        {"nested ifelse",
         "{ dup 0.5 lt { pop 0 } { 0.9 lt { 0.5 } { 1 } ifelse } ifelse }",
         {0.7},
         {0.5}},
        {"booleans", "{ pop true false or true and not { 1 } { 0 } ifelse }", {0}, {0}},
        {"bits",
         "{ pop 12 10 and 12 10 or 12 10 xor 1 4 bitshift 16 -2 bitshift }",
         {0},
         {8, 14, 6, 16, 4}},
        {"comparison", "{ pop 1 2 eq 2 2 ge 1 2 le 3 2 ne }", {0}, {0, 1, 1, 1}},
        {"conversions", "{ pop 3.7 cvi 2 cvr }", {0}, {3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> stack;
        ASSERT_TRUE(RunPdfCalculator(c.program, std::strlen(c.program), c.inputs, stack));
        ExpectNear(stack, c.expected);
    }
}

TEST(PdfCalculator, HostileProgramsFail) {
    std::string flood = "{";
    for (int i = 0; i < 1000; ++i) flood += " 1";
    flood += " }";
    // Each dup adds one value, so with the input the stack would reach 201.
    std::string doubling = "{";
    for (int i = 0; i < 200; ++i) doubling += " dup";
    doubling += " }";
    std::string deep;
    for (int i = 0; i < 200; ++i) deep += "{ true ";
    for (int i = 0; i < 200; ++i) deep += "} if";
    // Each program starts with a single 1 on the stack, from the inputs passed below. So the
    // second pop of { pop pop } finds nothing, and { 999 100 roll } asks for 999 values where
    // there is one.
    const std::string cases[] = {
        flood,
        doubling,
        deep,
        "{ pop pop }",     // an empty stack
        "{ 1 0 div }",     // division by zero
        "{ 1.5 2 idiv }",  // idiv on reals
        "{ (text) }",      // not in the subset
        "{ /name }",
        "{ 1 { 2 } repeat }",  // no loops
        "{ currentfile closefile }",
        "{ 1 if }",  // if without a procedure
        "{ 1 2 ",    // unclosed
        "{ 1 } }",   // a stray brace
        "{ 0 ln }",
        "{ 1e999 }",
        "{ 999 100 roll }",
        "{ -1 index }",
    };
    for (const std::string& program : cases) {
        SCOPED_TRACE(program.substr(0, 40));
        std::vector<double> stack;
        EXPECT_FALSE(RunPdfCalculator(program.data(), program.size(), {1}, stack));
    }
}

TEST(PdfCalculator, ProgramStopsAtItsFirstNul) {
    // The octal escape ends at the g, so this is one NUL followed by text with open parentheses,
    // which are not in the subset and would fail if they were read.
    const char program[] = "{ pop 0.5 }\0garbage (((";
    std::vector<double> stack;
    // Taking one from sizeof drops just the literal's own terminator, so the length covers the
    // inner NUL and the garbage. With strlen the length would end at the NUL and the test would
    // prove nothing.
    ASSERT_TRUE(RunPdfCalculator(program, sizeof program - 1, {1}, stack));
    ExpectNear(stack, {0.5});
}

}  // namespace
